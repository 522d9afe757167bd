// Base of every object the host's object database knows. A persisted class answers its kind
// through an interned class-type text (QueryObject compares pointers, never texts) and names its
// class schema, through whose factory the host creates its objects.
#pragma once

#include "VexoDatabase/ClassId.h"

namespace vexo {

class NdbClassSchema;

class NdbObject {
public:
    NdbObject() = default;
    NdbObject(const NdbObject&) = default;
    NdbObject(NdbObject&&) = default;
    NdbObject& operator=(const NdbObject&) = default;
    NdbObject& operator=(NdbObject&&) = default;
    virtual ~NdbObject() = default;

    static const char* ClassType();
    static const ClassId& GetClassId();

    virtual const char* ObjectKind() const { return ClassType(); }
    // This object as the class whose ClassType() pointer is given; null for null or another class.
    virtual void* QueryObject(const char* classType) const;
    virtual const NdbClassSchema* GetClassSchema() const { return nullptr; }
    virtual bool CheckClassInheritanceRelationship() const { return true; }

    // Host behaviour that persisted classes keep as it is.
    virtual const NdbObject* GetTopOwnerObject() const { return this; }
    virtual bool IsComplete() const { return true; }
    virtual void OnCloned() {}
    virtual void OnUnserialized() {}
};

class NdbObjectSchematic : public NdbObject {
public:
    static const char* ClassType();
    static const ClassId& GetClassId();
    static NdbClassSchema* GetStaticClassSchema();

    const char* ObjectKind() const override { return ClassType(); }
    void* QueryObject(const char* classType) const override;
    const NdbClassSchema* GetClassSchema() const override { return GetStaticClassSchema(); }
};

// Ask an object for a class: typed QueryObject.
template <typename T>
T* QueryAs(const NdbObject* object)
{
    return object ? static_cast<T*>(object->QueryObject(T::ClassType())) : nullptr;
}

} // namespace vexo
