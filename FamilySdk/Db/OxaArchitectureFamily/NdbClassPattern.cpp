/*
 * Does the non-template work behind the persisted-class macros, so that each class's AddNdbSchema
 * expands to calls into this code. The declared class and parent names are checked first, then the
 * schema is created, then each property is added to it in turn. A failed check raises an assertion
 * but does not stop the registration.
 */
#include "NdbClassPattern.h"

#include "VexoDevService/Assert.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"

#include <cstring>

namespace tesk::ndb {

namespace {

// Assertion text as the assert expression spells it: !"..." with the sentence inside the quotes.
void RaiseAssertion(const std::string& sentence, const char* file, int line, const char* function)
{
    const std::string text = "!\"" + sentence + "\"";
    if (vexo::IsAssertEnabled())
        vexo::AssertHelper::GetInstance()->Assert(vexo::StringUtil::ToWString(text), vexo::StringUtil::ToWString(file),
                                                  line);
    else
        vexo::DumpAssertToLog(text, file, line, function);
}

// Cuts after the last colon: "tesk::Item" gives "Item", and a name without a colon comes back
// whole. The result points into the argument and lives only as long as it does.
const char* ShortName(const char* qualifiedName)
{
    const char* last = std::strrchr(qualifiedName, ':');
    return last ? last + 1 : qualifiedName;
}

} // namespace

void CheckDeclaredName(const char* declaredName, const std::string& runtimeName, const char* file, int line,
                       const char* function)
{
    // The run-time name must carry the "class " prefix: declared "tesk::Item" matches "class
    // tesk::Item", while a bare "Item" does not.
    if (std::string("class ") + declaredName == runtimeName) return;
    RaiseAssertion(std::string("Please declare \"\"") + declaredName + "\"\" with full namespace", file, line, function);
}

vexo::NdbClassSchema* CreateSchema(const vexo::ClassId& parentId, const vexo::ClassId& id, const char* parentName,
                                   const char* qualifiedName, vexo::NdbClassSchema::Factory factory,
                                   std::size_t objectSize)
{
    // Only the class's own name is shortened; the parent's is passed on with its namespace.
    return vexo::NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
        parentId, id, vexo::StringUtil::ToWString(parentName), vexo::StringUtil::ToWString(ShortName(qualifiedName)),
        std::move(factory), ArchitectureFamilyModule::GetGuid(), ArchitectureFamilyModule::Name, objectSize);
}

void AddProperty(vexo::NdbClassSchema* schema, const vexo::NdbPropertyCodes& codes, const wchar_t* name,
                 const std::wstring& typeText, std::size_t offset, bool tracked, const char* file, int line,
                 const char* function)
{
    // The adder that calls this goes on to the next property regardless, so a missing schema warns
    // once per property.
    if (!schema) {
        vexo::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(file, line, function, L"pClassSchema是空？");
        return;
    }
    const int answer = vexo::NdbClassSchema::AddPropertySchema(codes.kind, codes.numberKind, codes.integerBase,
                                                               codes.width, schema, name, typeText, offset, 0x111);
    // The property type is judged by the host's answer, after the call. Here `tracked` affects
    // nothing but the wording of the assertion.
    if (answer == vexo::NDB_PROPERTY_RAW_POINTER)
        RaiseAssertion(tracked ? "Raw pointer as property who supports archive must be only vexo::IDocument* or vexo::IElement*"
                               : "Raw pointer as property who supports archive must be only vexo::IDocument* or IElement*",
                       file, line, function);
}

std::wstring VectorTypeText(const char* itemQualifiedName)
{
    // The item's namespace is dropped: "tesk::Item" gives "vexo::NdbVector<Item>".
    return L"vexo::NdbVector<" + vexo::StringUtil::ToWString(ShortName(itemQualifiedName)) + L">";
}

} // namespace tesk::ndb
