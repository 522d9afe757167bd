// Registration of the host's own persisted classes (the module classes register theirs through
// their own pattern). Host schemas carry the host's module identity.
#pragma once

#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbPropertyType.h"
#include "VexoDevService/UniqueString.h"

#include <cstring>
#include <new>

namespace vexo {

const Guid& GetHostModuleGuid();
const std::wstring& GetHostModuleName();

// The zero-filled storage, default construction and owning pointer that schema factories give.
template <typename T>
OwnerPtr<NdbObject> CreateZeroFilledObject()
{
    void* storage = ::operator new(sizeof(T));
    std::memset(storage, 0, sizeof(T));
    return OwnerPtr<NdbObject>(new (storage) T());
}

// Interns a class-type text once; the pointer is what QueryObject compares.
inline const char* InternClassType(const char* qualifiedName)
{
    return UniqueString::Find(qualifiedName, true)->GetCStr();
}

// Creates the schema of host class T, with a factory when T is concrete.
template <typename T, typename Parent>
NdbClassSchema* RegisterHostClassSchema(const wchar_t* parentName, const wchar_t* name)
{
    NdbClassSchema::Factory factory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) factory = &CreateZeroFilledObject<T>;
    return NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
        Parent::GetClassId(), T::GetClassId(), parentName, name, std::move(factory), GetHostModuleGuid(),
        GetHostModuleName(), sizeof(T));
}

// Registers one property of a host class with the codes of its member type.
template <typename M>
int AddHostPropertySchema(NdbClassSchema* schema, const wchar_t* name, std::size_t offset,
                          const wchar_t* typeText = NdbPropertyTypeTraits<M>::typeText)
{
    constexpr NdbPropertyCodes c = NdbPropertyTypeTraits<M>::codes;
    return NdbClassSchema::AddPropertySchema(c.kind, c.numberKind, c.integerBase, c.width, schema, name, typeText,
                                             offset, 0x111);
}

} // namespace vexo

// offsetof of a member of a polymorphic class: well-defined on this compiler for classes without
// virtual bases, which persisted classes never have.
#define VEXO_MEMBER_OFFSET(Class, member)                                                       \
    ([]() constexpr {                                                                           \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
        return offsetof(Class, member);                                                         \
        _Pragma("GCC diagnostic pop")                                                           \
    }())

// The class-level members of a host persisted class: interned class type, class id, schema and
// the overrides answering them. `Parent` is the schema parent.
#define VEXO_NDB_HOST_CLASS_STATICS(Class, QualifiedName, ClassIdText)                                 \
public:                                                                                               \
    static const char* ClassType()                                                                    \
    {                                                                                                 \
        static const char* const s_type = ::vexo::InternClassType(QualifiedName);                     \
        return s_type;                                                                                \
    }                                                                                                 \
    static const ::vexo::ClassId& GetClassId()                                                        \
    {                                                                                                 \
        static const ::vexo::ClassId s_id(ClassIdText);                                               \
        return s_id;                                                                                  \
    }                                                                                                 \
    static ::vexo::NdbClassSchema* GetStaticClassSchema()                                             \
    {                                                                                                 \
        return const_cast<::vexo::NdbClassSchema*>(                                                   \
            ::vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(GetClassId()));             \
    }                                                                                                 \
    const char* ObjectKind() const override { return ClassType(); }                                   \
    const ::vexo::NdbClassSchema* GetClassSchema() const override { return GetStaticClassSchema(); }

#define VEXO_NDB_HOST_CLASS(Class, QualifiedName, Parent, ClassIdText)                                 \
    VEXO_NDB_HOST_CLASS_STATICS(Class, QualifiedName, ClassIdText)                                     \
    void* QueryObject(const char* classType) const override                                           \
    {                                                                                                 \
        if (classType == nullptr) return nullptr;                                                     \
        if (classType == ClassType()) return const_cast<Class*>(this);                                \
        return Parent::QueryObject(classType);                                                        \
    }                                                                                                 \
                                                                                                      \
private:
