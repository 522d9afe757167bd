/*
 * Keeps the registry of persisted classes and the list of properties each one registers.
 * CreateClassSchema must come first, since AddPropertySchema needs the schema it returns. The
 * library owns the schemas in registration order and also indexes them by class id; both are
 * updated together. Removed schemas are retired instead of destroyed, so pointers handed out
 * earlier stay valid.
 */
#include "VexoDatabase/NdbClassSchema.h"

#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"

#include <algorithm>

namespace vexo {

NdbClassSchema::NdbClassSchema(const ClassId& parentId, const ClassId& id, std::wstring parentName, std::wstring name,
                               Factory factory, const Guid& moduleGuid, std::wstring moduleName, std::size_t objectSize)
    : m_parentId(parentId), m_id(id), m_parentName(std::move(parentName)), m_name(std::move(name)),
      m_factory(std::move(factory)), m_moduleGuid(moduleGuid), m_moduleName(std::move(moduleName)),
      m_objectSize(objectSize)
{
}

// Searches this class level alone, not its ancestors. The pointer leads into the property vector,
// so registering another property can invalidate it.
const NdbPropertySchema* NdbClassSchema::FindPropertySchema(const std::wstring& name) const
{
    for (const auto& p : m_properties)
        if (p.name == name) return &p;
    return nullptr;
}

OwnerPtr<NdbObject> NdbClassSchema::CreateObject() const
{
    if (!m_factory) return nullptr;
    return m_factory();
}

namespace {
// Spaces are dropped before comparing, so "IElement *" counts as the permitted "IElement*", while
// "Foo*" is a raw pointer.
bool IsRawPointer(const std::wstring& typeText)
{
    if (typeText.empty() || typeText.back() != L'*') return false;
    std::wstring t;
    for (wchar_t c : typeText)
        if (c != L' ') t.push_back(c);
    return t != L"vexo::IDocument*" && t != L"vexo::IElement*" && t != L"IElement*" && t != L"IDocument*";
}
} // namespace

// The first failed test decides the answer, and a refused property leaves the schema unchanged.
// Names must be unique within one class level; an ancestor may have the same name.
int NdbClassSchema::AddPropertySchema(int kind, int numberKind, int integerBase, int width, NdbClassSchema* schema,
                                      const std::wstring& name, const std::wstring& typeText, std::size_t offset,
                                      std::uint32_t flags)
{
    if (!schema) return NDB_PROPERTY_NO_SCHEMA;
    if (IsRawPointer(typeText)) return NDB_PROPERTY_RAW_POINTER;
    // Must come before the bounds test, where a negative width would turn into a huge unsigned
    // number.
    if (width <= 0 || name.empty()) return NDB_PROPERTY_BAD_CODES;
    if (schema->FindPropertySchema(name)) return NDB_PROPERTY_DUPLICATE_NAME;
    // A property may end exactly at the object's end: with size 24, offset 16 and width 8 fit,
    // while offset 20 and width 8 reach 28 and are refused.
    if (offset + static_cast<std::size_t>(width) > schema->m_objectSize) return NDB_PROPERTY_OUT_OF_OBJECT;
    schema->m_properties.push_back(NdbPropertySchema{kind, numberKind, integerBase, width, name, typeText, offset, flags});
    HostJournal::Get().Record("property-schema", schema, name, static_cast<std::int64_t>(offset));
    return NDB_PROPERTY_OK;
}

NdbClassSchemaLibraryOfCode* NdbClassSchemaLibraryOfCode::GetInstance()
{
    static NdbClassSchemaLibraryOfCode library;
    return &library;
}

NdbClassSchema* NdbClassSchemaLibraryOfCode::CreateClassSchema(const ClassId& parentId, const ClassId& id,
                                                               const std::wstring& parentName,
                                                               const std::wstring& name,
                                                               NdbClassSchema::Factory factory, const Guid& moduleGuid,
                                                               const std::wstring& moduleName, std::size_t objectSize)
{
    // An id can be registered once at a time. The parent isn't looked up, so it may be registered
    // later or not at all.
    if (!id.IsValid() || m_byId.count(id) || FaultInjection::Get().ShouldFail("class-schema")) return nullptr;
    auto schema = std::make_unique<NdbClassSchema>(parentId, id, parentName, name, std::move(factory), moduleGuid,
                                                   moduleName, objectSize);
    NdbClassSchema* raw = schema.get();
    m_schemas.push_back(std::move(schema));
    m_byId.emplace(id, raw);
    HostJournal::Get().Record("class-schema", raw, name);
    return raw;
}

const NdbClassSchema* NdbClassSchemaLibraryOfCode::GetSchema(const ClassId& id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

const NdbClassSchema* NdbClassSchemaLibraryOfCode::GetSchemaByName(const std::wstring& name) const
{
    // Names needn't be unique; the class registered first wins.
    for (const auto& s : m_schemas)
        if (s->GetClassName() == name) return s.get();
    return nullptr;
}

std::vector<const NdbClassSchema*> NdbClassSchemaLibraryOfCode::GetSchemas() const
{
    std::vector<const NdbClassSchema*> out;
    for (const auto& s : m_schemas) out.push_back(s.get());
    return out;
}

std::vector<const NdbClassSchema*> NdbClassSchemaLibraryOfCode::GetSchemasOfModule(const Guid& moduleGuid) const
{
    std::vector<const NdbClassSchema*> out;
    for (const auto& s : m_schemas)
        if (s->GetModuleGuid() == moduleGuid) out.push_back(s.get());
    return out;
}

// A class counts as derived from itself, even when its id isn't registered.
bool NdbClassSchemaLibraryOfCode::IsDerivedFrom(const ClassId& id, const ClassId& baseId) const
{
    ClassId cur = id;
    // Allows one round more than there are schemas, because the last parent may be unregistered.
    // With A under B under C and only A and B registered, the third round compares C.
    for (std::size_t guard = 0; guard <= m_schemas.size(); ++guard) {
        if (cur == baseId) return true;
        const NdbClassSchema* s = GetSchema(cur);
        if (!s) return false;
        cur = s->GetParentClassId();
    }
    return false; // a parent cycle
}

OwnerPtr<NdbObject> NdbClassSchemaLibraryOfCode::CreateObject(const ClassId& id) const
{
    const NdbClassSchema* s = GetSchema(id);
    return s ? s->CreateObject() : nullptr;
}

bool NdbClassSchemaLibraryOfCode::RemoveClassSchema(const ClassId& id)
{
    auto it = m_byId.find(id);
    if (it == m_byId.end()) return false;
    NdbClassSchema* raw = it->second;
    m_byId.erase(it);
    auto pos = std::find_if(m_schemas.begin(), m_schemas.end(), [&](const auto& p) { return p.get() == raw; });
    // The schema moves out before its emptied slot is erased. Its id is then free to be registered
    // again.
    m_retired.push_back(std::move(*pos));
    m_schemas.erase(pos);
    return true;
}

void NdbClassSchemaLibraryOfCode::RemoveModule(const Guid& moduleGuid)
{
    // Loops over a copy of the list, since each removal changes m_schemas. The id is passed by
    // reference from inside the schema, which retiring keeps alive.
    for (const NdbClassSchema* s : GetSchemasOfModule(moduleGuid)) RemoveClassSchema(s->GetClassId());
}

} // namespace vexo
