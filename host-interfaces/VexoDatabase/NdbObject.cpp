/*
 * Gives the host's module identity and the class identities of the two base classes, and registers
 * the schema of NdbObjectSchematic while the library loads. Names, ids and the schema are
 * function-local statics made on first use, so they do not depend on the order in which source
 * files are initialised. A class query climbs from NdbObjectSchematic to NdbObject, comparing
 * interned pointers on the way.
 */
#include "VexoDatabase/NdbObject.h"

#include "VexoDatabase/NdbHostClasses.h"

namespace vexo {

const Guid& GetHostModuleGuid()
{
    static const Guid guid = ClassId(L"3B0C5E1A-7D2F-4C86-9A41-0E6F2B8D7C53").GetGuid();
    return guid;
}

const std::wstring& GetHostModuleName()
{
    static const std::wstring name = L"VexoHost";
    return name;
}

const char* NdbObject::ClassType()
{
    static const char* type = InternClassType("vexo::NdbObject");
    return type;
}

const ClassId& NdbObject::GetClassId()
{
    static const ClassId id(L"A0D6F4E2-1B57-4C0B-8E93-6D21C7F05B11");
    return id;
}

void* NdbObject::QueryObject(const char* classType) const
{
    if (classType && classType == NdbObject::ClassType()) return const_cast<NdbObject*>(this);
    return nullptr;
}

const char* NdbObjectSchematic::ClassType()
{
    static const char* type = InternClassType("vexo::NdbObjectSchematic");
    return type;
}

const ClassId& NdbObjectSchematic::GetClassId()
{
    static const ClassId id(L"5C8E2B71-93D4-4F0A-B6E5-2A17D9C34E08");
    return id;
}

NdbClassSchema* NdbObjectSchematic::GetStaticClassSchema()
{
    // CreateClassSchema answers null for an id that is already registered, so the static keeps the
    // pointer from the single registering call for all later callers.
    static NdbClassSchema* schema = RegisterHostClassSchema<NdbObjectSchematic, NdbObject>(L"vexo::NdbObject", L"NdbObjectSchematic");
    return schema;
}

void* NdbObjectSchematic::QueryObject(const char* classType) const
{
    if (!classType) return nullptr;
    if (classType == NdbObjectSchematic::ClassType()) return const_cast<NdbObjectSchematic*>(this);
    return NdbObject::QueryObject(classType);
}

namespace {
// The host's own schemas exist as soon as the database library is loaded.
const struct HostSchemaRegistrar {
    HostSchemaRegistrar() { NdbObjectSchematic::GetStaticClassSchema(); }
} g_hostSchemaRegistrar;
} // namespace

} // namespace vexo
