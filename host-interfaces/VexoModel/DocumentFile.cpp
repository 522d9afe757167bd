#include "VexoModel/DocumentFile.h"

#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/IElement.h"

namespace vexo {

namespace {
constexpr const wchar_t* kElementSlot = L"element";

bool Fail(std::wstring* error, const std::wstring& why)
{
    if (error) *error = why;
    return false;
}
} // namespace

const std::string& DocumentFile::FamilyDocumentSuffix()
{
    static const std::string suffix = ".oxafam";
    return suffix;
}

bool DocumentFile::Save(const IDocument& document, const std::string& path, std::wstring* error)
{
    std::vector<NdbArchiveObject> records;
    std::wstring why;
    std::int64_t ordinal = 0;
    for (const IElement* e : document.GetAllElements())
        if (!NdbArchive::Flatten(*e->AsNdbObject(), 0, kElementSlot, ordinal++, records, why))
            return Fail(error, L"cannot save element " + std::to_wstring(e->GetElementId().AsInt64()) + L": " + why);
    const std::map<std::string, std::string> meta{{"document-kind", document.IsFamilyDocument() ? "family" : "project"}};
    if (!NdbArchiveFile::Write(path, meta, records, why)) return Fail(error, why);
    return true;
}

OwnerPtr<Document> DocumentFile::Load(const std::string& path, std::wstring* error)
{
    std::map<std::string, std::string> meta;
    std::vector<NdbArchiveObject> records;
    std::wstring why;
    if (!NdbArchiveFile::Read(path, meta, records, why)) return Fail(error, why), nullptr;
    const std::string kind = meta["document-kind"];
    if (kind != "family" && kind != "project") return Fail(error, L"the file names no document kind"), nullptr;

    auto document = Document::Create(kind == "family" ? Document::Kind::Family : Document::Kind::Project);
    NdbArchive archive(records);
    for (std::int64_t id : archive.TopLevel()) {
        OwnerPtr<NdbObject> object = archive.Restore(id, why);
        if (!object) return Fail(error, why), nullptr;
        const IElement* element = QueryAs<IElement>(object.get());
        if (!element) return Fail(error, L"a stored object is no element"), nullptr;
        const ElementId elementId = element->GetElementId();
        if (!document->AddElement(std::move(object), elementId).GetIsValidId())
            return Fail(error, L"element id " + std::to_wstring(elementId.AsInt64()) + L" is stored twice or is invalid"), nullptr;
    }
    return document;
}

} // namespace vexo
