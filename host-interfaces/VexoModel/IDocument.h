// A host document: the elements it owns, its regenerator, the transaction errors posted to it,
// and service slots through which higher host libraries attach what they keep per document (the
// family manager of a family document, for one).
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoFoundation/UniIdentity.h"

#include <string>
#include <vector>

namespace vexo {

class IElement;
class IRegenerator;
class NdbObject;

// Something a higher library keeps per document.
class IDocumentService {
public:
    virtual ~IDocumentService() = default;
};

// What a save-as answers: code 0 and no text on success, otherwise one of the codes below and why.
struct DocumentSaveResult {
    enum Code : int { Saved = 0, NoPath = 1, CannotArchive = 2, CannotWrite = 3 };
    int code = Saved;
    std::wstring message;
};

struct PostedTransactionError {
    std::string entryPoint; // "UserTransactionUtils" or "TransactionUtil"
    int type = 0;
    std::wstring text;
};

class IDocument {
public:
    virtual ~IDocument() = default;

    virtual bool IsFamilyDocument() const = 0;
    // Unique among the documents of the process, never reused; the document manager knows open
    // documents by it.
    virtual int GetRuntimeId() const = 0;
    virtual IRegenerator* GetRegenerator() const = 0;

    virtual IElement* GetElement(const ElementId& id) const = 0;
    // Elements in creation order.
    virtual std::vector<IElement*> GetAllElements() const = 0;
    virtual std::vector<IElement*> GetElementsByCategory(const UniIdentity& category) const = 0;

    // Takes a persisted element object, gives it a fresh id (or `id` when it is valid and free)
    // and answers its id; InvalidID when the object is no element or the id is taken.
    virtual ElementId AddElement(OwnerPtr<NdbObject> element, const ElementId& id = ElementId::InvalidID) = 0;
    // Deletes the element, the elements that hold it as strong parent, and tells the elements
    // that hold any of them as weak parent. False when there is no such element.
    virtual bool DeleteElement(const ElementId& id) = 0;

    virtual IDocumentService* GetService(const std::string& key) const = 0;
    virtual void SetService(const std::string& key, OwnerPtr<IDocumentService> service) = 0;

    // Writes the document as a document file to `path` (UTF-8 when narrowed), whole or not at all:
    // a failed save leaves a previous file at `path` as it was. Unless `keepOwnPath`, a successful
    // save makes `path` the document's own (GetFilePath). `result` receives the outcome.
    virtual void SaveAs(const std::wstring& path, bool keepOwnPath, DocumentSaveResult& result) = 0;
    // Where the document was last saved to or loaded from; empty for a new one.
    virtual const std::wstring& GetFilePath() const = 0;
    virtual void SetFilePath(const std::wstring& path) = 0;

    virtual void RecordTransactionError(PostedTransactionError error) = 0;
    virtual const std::vector<PostedTransactionError>& GetTransactionErrors() const = 0;
};

} // namespace vexo
