/*
 * Turns a document into archive records and a file, and a file back into a document. Saving
 * flattens all elements first and writes afterwards. Loading restores and adds the elements one by
 * one, then checks what needs the whole document: references, the registered checks and the
 * numbers. The first problem ends the load with a reason, and the half-built document is destroyed
 * on return.
 */
#include "VexoModel/DocumentFile.h"

#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoDatabase/NdbClassSchema.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbPropertyWalker.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/IElement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace vexo {

namespace {
constexpr const wchar_t* kElementSlot = L"element";

// Returns false throughout, so a caller can report and return in one statement; Load uses the
// comma operator to turn that into a null document.
bool Fail(std::wstring* error, const std::wstring& why)
{
    if (error) *error = why;
    return false;
}

std::vector<DocumentFile::LoadCheck>& LoadChecks()
{
    // Created at first use, so a library can add its check during its own static initialization,
    // whatever order the libraries start in.
    static std::vector<DocumentFile::LoadCheck> checks;
    return checks;
}

std::wstring ClassNameOf(const NdbObject& object)
{
    const NdbClassSchema* schema = object.GetClassSchema();
    // An object without a class schema is named by its kind, so a message has a name either way.
    return schema ? schema->GetClassName() : StringUtil::ToWString(object.ObjectKind());
}

std::wstring NameOf(const IElement& element)
{
    return L"element " + std::to_wstring(element.GetElementId().AsInt64()) + L" (" + ClassNameOf(*element.AsNdbObject()) + L")";
}

// The ids the top-level records give their elements must be ids a document holds, each once.
bool CheckElementId(const NdbArchiveObject& record, const ElementId& id,
                    std::unordered_map<std::int64_t, std::int64_t>& recordOfId, std::wstring& error)
{
    const std::wstring object = L"object " + std::to_wstring(record.id) + L" (" + NdbArchive::ClassNameOf(record) + L")";
    const std::wstring value = std::to_wstring(id.AsInt64());
    if (!id.GetIsValidId()) {
        error = object + L" has the element id " + value + L", which is no valid id (ids are positive)";
        return false;
    }
    if (!id.IsInDocumentRange()) {
        error = object + L" has the element id " + value + L", beyond the largest id a document holds (" +
                std::to_wstring(ElementId::MaxValue) + L")";
        return false;
    }
    // `emplace` keeps the first record for an id, so the message can name both: objects 4 and 9
    // that share id 12 are reported as "objects 4 and 9".
    auto [it, added] = recordOfId.emplace(id.AsInt64(), record.id);
    if (!added) {
        error = L"element id " + value + L" is stored twice (objects " + std::to_wstring(it->second) + L" and " +
                std::to_wstring(record.id) + L")";
        return false;
    }
    return true;
}

// Every element id an element stores names an element of the document.
bool CheckReferences(const IDocument& document, const IElement& element, std::wstring& error)
{
    return NdbPropertyWalker::Walk(*element.AsNdbObject(), [&](const NdbPropertyWalker::Value& v) {
        if (!NdbPropertyWalker::IsElementReference(v.property)) return true;
        ElementId id;
        std::memcpy(&id, v.address, sizeof id);
        // A reference that is not set is fine. One that is set must resolve, so this can run just
        // when all elements have been added.
        if (!id.GetIsValidId() || document.GetElement(id)) return true;
        error = NameOf(element) + L": " + v.PathText() + L" names element " + std::to_wstring(id.AsInt64()) +
                L", which the file does not hold";
        return false;
    });
}

bool CheckNumbers(const IElement& element, std::wstring& error)
{
    return NdbPropertyWalker::Walk(*element.AsNdbObject(), [&](const NdbPropertyWalker::Value& v) {
        // A property may hold several numbers in a row: a count of 3 reads three doubles one after
        // the other, and a count of 0 passes straight through.
        const int count = NdbPropertyWalker::DoubleCount(v.property);
        for (int i = 0; i < count; ++i) {
            double d;
            std::memcpy(&d, static_cast<const char*>(v.address) + i * sizeof d, sizeof d);
            if (std::isfinite(d)) continue;
            error = NameOf(element) + L": " + v.PathText() + L" holds " + StringUtil::ToWString(d, 17) +
                    L", which is no finite number";
            return false;
        }
        return true;
    });
}

} // namespace

const std::string& DocumentFile::FamilyDocumentSuffix()
{
    static const std::string suffix = ".oxafam";
    return suffix;
}

void DocumentFile::AddLoadCheck(LoadCheck check)
{
    auto& checks = LoadChecks();
    // Null is dropped here because Load calls each entry without testing it.
    if (check && std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
}

bool DocumentFile::Save(const IDocument& document, const std::string& path, std::wstring* error)
{
    std::vector<NdbArchiveObject> records;
    // The records are complete before the file is touched; an element that cannot be archived
    // stops the save before Write.
    return Archive(document, records, error) && Write(records, document.IsFamilyDocument(), path, error);
}

bool DocumentFile::Archive(const IDocument& document, std::vector<NdbArchiveObject>& records, std::wstring* error)
{
    std::wstring why;
    std::int64_t ordinal = 0;
    // Ordinals follow creation order. On failure `records` keeps what was flattened so far, so the
    // caller must not use it.
    for (const IElement* e : document.GetAllElements())
        if (!NdbArchive::Flatten(*e->AsNdbObject(), 0, kElementSlot, ordinal++, records, why))
            return Fail(error, L"cannot save element " + std::to_wstring(e->GetElementId().AsInt64()) + L": " + why);
    return true;
}

bool DocumentFile::Write(const std::vector<NdbArchiveObject>& records, bool isFamilyDocument, const std::string& path,
                         std::wstring* error)
{
    // The kind goes into the file's metadata because the element records do not carry it, and Load
    // needs it before it can create the document.
    const std::map<std::string, std::string> meta{{"document-kind", isFamilyDocument ? "family" : "project"}};
    std::wstring why;
    if (!NdbArchiveFile::Write(path, meta, records, why)) return Fail(error, why);
    return true;
}

OwnerPtr<Document> DocumentFile::Load(const std::string& path, std::wstring* error)
{
    std::map<std::string, std::string> meta;
    std::vector<NdbArchiveObject> records;
    std::wstring why;
    if (!NdbArchiveFile::Read(path, meta, records, why)) return Fail(error, why), nullptr;
    // A missing entry reads as an empty string, which the next test refuses like any unknown kind.
    const std::string kind = meta["document-kind"];
    if (kind != "family" && kind != "project") return Fail(error, L"the file names no document kind"), nullptr;

    NdbArchive archive(records);
    // Comes before the first Restore, so that objects are built from records whose structure has
    // been checked.
    if (!archive.CheckStructure(why)) return Fail(error, why), nullptr;
    auto document = Document::Create(kind == "family" ? Document::Kind::Family : Document::Kind::Project);
    std::unordered_map<std::int64_t, std::int64_t> recordOfId;
    recordOfId.reserve(records.size());
    for (std::int64_t recordId : archive.TopLevel()) {
        OwnerPtr<NdbObject> object = archive.Restore(recordId, why);
        if (!object) return Fail(error, why), nullptr;
        const IElement* element = QueryAs<IElement>(object.get());
        if (!element) return Fail(error, L"a stored object is no element"), nullptr;
        const ElementId elementId = element->GetElementId();
        // Checked before AddElement, which would take an invalid id as a request for a new one and
        // so quietly renumber the element.
        if (!CheckElementId(*archive.GetRecord(recordId), elementId, recordOfId, why)) return Fail(error, why), nullptr;
        if (!document->AddElement(std::move(object), elementId).GetIsValidId())
            return Fail(error, L"element id " + std::to_wstring(elementId.AsInt64()) + L" cannot be given"), nullptr;
    }
    // A separate pass after all additions, since an element may name one stored later in the file.
    // The list is also used after the registered checks, so a check must not delete elements.
    const std::vector<IElement*> elements = document->GetAllElements();
    for (const IElement* e : elements)
        if (!CheckReferences(*document, *e, why)) return Fail(error, why), nullptr;
    for (LoadCheck check : LoadChecks())
        if (!check(*document, why)) return Fail(error, why), nullptr;
    // Runs after the registered checks, which get a modifiable document, so numbers they set in
    // these elements are covered as well.
    for (const IElement* e : elements)
        if (!CheckNumbers(*e, why)) return Fail(error, why), nullptr;
    document->SetFilePath(StringUtil::ToWString(path));
    return document;
}

} // namespace vexo
