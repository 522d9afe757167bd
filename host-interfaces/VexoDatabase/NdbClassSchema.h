// Class and property schemas: what the object database knows of a persisted class. A schema is
// created once per class id in the schema library; its factory makes the class's objects and its
// property schemas (in registration order) say where each persisted member lies and how it is
// stored, which is all the document archive needs to save and restore an object.
#pragma once

#include "VexoDatabase/ClassId.h"
#include "VexoFoundation/OwnerPtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vexo {

class NdbObject;

// Property-schema kinds (first code of a property registration).
enum NdbPropertyKind : int {
    NDB_PROPERTY_VALUE = 1,     // a fixed-width value stored as its bytes
    NDB_PROPERTY_ELEMENT_ID = 2,
    NDB_PROPERTY_WSTRING = 3,
    NDB_PROPERTY_VECTOR = 10,   // an NdbVector of persisted objects
    NDB_PROPERTY_OWNED_OBJECT = 11, // an NdbOwnedObject: one owned object of any class
    NDB_PROPERTY_OWNER_VECTOR = 12, // an NdbOwnerVector: owned objects of any class, in order
};

// Integer-or-float kinds (second code).
enum NdbNumberKind : int {
    NDB_NUMBER_NONE = 0,
    NDB_NUMBER_FLOAT = 2,
    NDB_NUMBER_BOOL = 3,
    NDB_NUMBER_INT = 9,
    NDB_NUMBER_ID = 10,
};

// Answers of NdbClassSchema::AddPropertySchema.
enum NdbPropertyResult : int {
    NDB_PROPERTY_OK = 0,
    NDB_PROPERTY_NO_SCHEMA = 1,
    NDB_PROPERTY_DUPLICATE_NAME = 2,
    NDB_PROPERTY_OUT_OF_OBJECT = 3,
    NDB_PROPERTY_BAD_CODES = 4,
    NDB_PROPERTY_RAW_POINTER = 7, // a raw pointer other than vexo::IDocument* or vexo::IElement*
};

// Host flag of a property (beside the flags a registration passes): the element-id property that
// holds an element's own identity, which refers to no other element.
constexpr std::uint32_t NDB_PROPERTY_FLAG_ELEMENT_IDENTITY = 0x10000;

struct NdbPropertySchema {
    int kind = 0;
    int numberKind = 0;
    int integerBase = 0;
    int width = 0;
    std::wstring name;
    std::wstring typeText;
    std::size_t offset = 0;
    std::uint32_t flags = 0;
};

class NdbClassSchema {
public:
    using Factory = std::function<OwnerPtr<NdbObject>()>;

    NdbClassSchema(const ClassId& parentId, const ClassId& id, std::wstring parentName, std::wstring name,
                   Factory factory, const Guid& moduleGuid, std::wstring moduleName, std::size_t objectSize);

    const ClassId& GetParentClassId() const { return m_parentId; }
    const ClassId& GetClassId() const { return m_id; }
    const std::wstring& GetParentClassName() const { return m_parentName; }
    const std::wstring& GetClassName() const { return m_name; }
    const Guid& GetModuleGuid() const { return m_moduleGuid; }
    const std::wstring& GetModuleName() const { return m_moduleName; }
    std::size_t GetObjectSize() const { return m_objectSize; }
    bool HasFactory() const { return static_cast<bool>(m_factory); }

    const std::vector<NdbPropertySchema>& GetPropertySchemas() const { return m_properties; }
    const NdbPropertySchema* FindPropertySchema(const std::wstring& name) const;

    // A new object of the class through its factory; null for a class without factory or when
    // the factory fails.
    OwnerPtr<NdbObject> CreateObject() const;

    // Registers a property of `schema` (see NdbPropertyResult for the answers).
    static int AddPropertySchema(int kind, int numberKind, int integerBase, int width, NdbClassSchema* schema,
                                 const std::wstring& name, const std::wstring& typeText, std::size_t offset,
                                 std::uint32_t flags);

private:
    ClassId m_parentId;
    ClassId m_id;
    std::wstring m_parentName;
    std::wstring m_name;
    Factory m_factory;
    Guid m_moduleGuid;
    std::wstring m_moduleName;
    std::size_t m_objectSize = 0;
    std::vector<NdbPropertySchema> m_properties;
};

} // namespace vexo
