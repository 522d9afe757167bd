// The documents open in the host. The manager owns what it is given and knows each document by
// its runtime id; closing a document destroys it, and whatever was left open goes when the
// manager is cleared (CloseAllDocuments) or ends.
#pragma once

#include "VexoModel/Document.h"

#include <map>
#include <string>
#include <vector>

namespace vexo {

class IDocumentManager {
public:
    static IDocumentManager* Get();
    virtual ~IDocumentManager() = default;

    // Takes the document and answers it; null for a null document.
    virtual IDocument* AddDocument(OwnerPtr<Document> document) = 0;
    // The open documents, in the order they were added.
    virtual std::vector<IDocument*> GetOpenDocuments() const = 0;
    // Null when no open document has that id.
    virtual IDocument* GetDocument(int runtimeId) const = 0;
    // Destroys the document; false when no open document has that id.
    virtual bool CloseDocument(int runtimeId) = 0;
    virtual void CloseAllDocuments() = 0;
    // The file name suffix of family documents, dot included.
    virtual std::wstring GetFamilyDocumentFileSuffix() const = 0;
};

class DocumentManager final : public IDocumentManager {
public:
    static DocumentManager* Get();
    ~DocumentManager() override;

    IDocument* AddDocument(OwnerPtr<Document> document) override;
    std::vector<IDocument*> GetOpenDocuments() const override;
    IDocument* GetDocument(int runtimeId) const override;
    bool CloseDocument(int runtimeId) override;
    void CloseAllDocuments() override;
    std::wstring GetFamilyDocumentFileSuffix() const override;

private:
    DocumentManager() = default;
    // Runtime ids grow, so the map keeps the order of adding.
    std::map<int, OwnerPtr<Document>> m_documents;
};

} // namespace vexo
