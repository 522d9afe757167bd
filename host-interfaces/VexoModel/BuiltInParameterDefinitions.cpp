/*
 * Turns the parameter list of the header into one table of definitions and into the accessor
 * functions. The table is built once, on first use, and the library's lookups by identity, by name
 * or as a whole all read it. Identities are hashed from names, so no GUID is stored anywhere and
 * renaming a parameter changes its identity. The pointers handed out belong to the table and stay
 * valid until static objects are destroyed at exit.
 */
#include "VexoModel/BuiltInParameterDefinitions.h"

#include "VexoDevService/StringUtil.h"

#include <map>
#include <memory>

namespace vexo {

namespace {

// A GUID made from a name: the same name always gives the same identity, in every process.
Guid NameGuid(const std::string& name)
{
    // Xors each byte in and then multiplies, wrapping modulo 2^64. The unsigned char keeps bytes
    // above 127 from being sign-extended, which would make the hash depend on the platform.
    auto fnv = [&](std::uint64_t h) {
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    // The second pass is seeded with the first result, so the two halves differ though they read
    // the same name.
    const std::uint64_t hi = fnv(1469598103934665603ull), lo = fnv(0x84222325cbf29ce4ull ^ hi);
    Guid g;
    g.Data1 = static_cast<std::uint32_t>(hi >> 32);
    g.Data2 = static_cast<std::uint16_t>(hi >> 16);
    // Keeps 12 hash bits and sets the version digit to 5: low bits 0xABC give 0x5ABC. Data4[0]
    // below gets the standard variant bits 10 in the same way.
    g.Data3 = static_cast<std::uint16_t>((hi & 0x0FFF) | 0x5000);
    // Writes lo from its highest byte down, by shifts, so the result does not depend on the
    // machine's byte order.
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(lo >> (8 * (7 - i)));
    g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    return g;
}

class BuiltInDefinition final : public IParameterDefinition {
public:
    BuiltInDefinition(const char* name, ParameterStorageType kind, int type)
        : m_name(StringUtil::ToWString(name)), m_uid(NameGuid(std::string("vexo.builtin-parameter.") + name), m_name),
          m_kind(kind), m_type(type)
    {
    }
    const UniIdentity& GetUid() const override { return m_uid; }
    const std::wstring& GetName() const override { return m_name; }
    ParameterStorageType GetStorageType() const override { return m_kind; }
    int GetDefaultFamilyParameterType() const override { return m_type; }

private:
    // Must stay declared before m_uid: members are initialised in declaration order, and m_uid's
    // initialiser reads m_name.
    std::wstring m_name;
    UniIdentity m_uid;
    ParameterStorageType m_kind;
    int m_type;
};

// Owns the definitions and indexes them twice. Each one is allocated separately, so the raw
// pointers in the maps survive growth of the vector and a move of the table.
struct Table {
    std::vector<std::unique_ptr<BuiltInDefinition>> all;
    std::map<Guid, const BuiltInDefinition*> byUid;
    std::map<std::wstring, const BuiltInDefinition*> byName;
    const BuiltInDefinition* Add(const char* name, ParameterStorageType kind, int type)
    {
        all.push_back(std::make_unique<BuiltInDefinition>(name, kind, type));
        const BuiltInDefinition* d = all.back().get();
        // A repeated name would replace the earlier entry in both maps while `all` kept the two,
        // so names in the list have to be unique.
        byUid[d->GetUid().GetGuid()] = d;
        byName[d->GetName()] = d;
        return d;
    }
};

Table& Definitions()
{
    // A local static, so the first caller fills it, even during static initialisation, and
    // concurrent first calls wait for it.
    static Table table = [] {
        Table t;
#define VEXO_ADD_BUILTIN_PARAMETER(Name, Kind, Type) t.Add(#Name, ParameterStorageType::Kind, Type);
        VEXO_BUILTIN_PARAMETERS(VEXO_ADD_BUILTIN_PARAMETER)
#undef VEXO_ADD_BUILTIN_PARAMETER
        return t;
    }();
    return table;
}

UniIdentity NamedIdentity(const char* name) { return UniIdentity(NameGuid(name), StringUtil::ToWString(name)); }

} // namespace

ParameterDefinitionLibrary* ParameterDefinitionLibrary::GetParameterDefinitionLibrary(const IDocument* document, int* resultCode)
{
    // One library serves all documents; it has no state of its own, and the document is only
    // tested for null. The result code is 0 on success and 1 for a null document.
    static ParameterDefinitionLibrary library;
    if (resultCode) *resultCode = document ? 0 : 1;
    return document ? &library : nullptr;
}

const IParameterDefinition* ParameterDefinitionLibrary::GetParameterDefinitionByUid(const UniIdentity& uid) const
{
    auto it = Definitions().byUid.find(uid.GetGuid());
    return it == Definitions().byUid.end() ? nullptr : it->second;
}

const IParameterDefinition* ParameterDefinitionLibrary::GetParameterDefinitionByName(const std::wstring& name) const
{
    auto it = Definitions().byName.find(name);
    return it == Definitions().byName.end() ? nullptr : it->second;
}

std::vector<const IParameterDefinition*> ParameterDefinitionLibrary::GetAll() const
{
    std::vector<const IParameterDefinition*> out;
    for (const auto& d : Definitions().all) out.push_back(d.get());
    return out;
}

const UniIdentity& GetUnitUid_Length()
{
    static const UniIdentity uid = NamedIdentity("vexo.unit.length");
    return uid;
}
const UniIdentity& GetUnitUid_Angle()
{
    static const UniIdentity uid = NamedIdentity("vexo.unit.angle");
    return uid;
}
const UniIdentity& GetUnitUid_None()
{
    static const UniIdentity uid = NamedIdentity("vexo.unit.none");
    return uid;
}
const UniIdentity& GetParameterTypeId_None()
{
    static const UniIdentity uid = NamedIdentity("vexo.parameter-type.none");
    return uid;
}

} // namespace vexo

// L"" joined to the stringised name makes a wide literal, matching the table's keys. Each accessor
// looks its definition up once and keeps the pointer.
#define VEXO_DEFINE_BUILTIN_PARAMETER(Name, Kind, Type)                                     \
    const vexo::IParameterDefinition* GetParamDef_##Name##BuiltInParameter()                \
    {                                                                                       \
        static const vexo::IParameterDefinition* const d =                                 \
            vexo::ParameterDefinitionLibrary().GetParameterDefinitionByName(L"" #Name);     \
        return d;                                                                           \
    }
VEXO_BUILTIN_PARAMETERS(VEXO_DEFINE_BUILTIN_PARAMETER)
#undef VEXO_DEFINE_BUILTIN_PARAMETER

const vexo::IParameterDefinition* GetParamDef_InstancePlacementTypeBuiltInParamter()
{
    // Forwards to the generated accessor, so both spellings answer the same pointer.
    return GetParamDef_InstancePlacementTypeBuiltInParameter();
}
