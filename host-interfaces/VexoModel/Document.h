// The host's document. Documents are made by Document::Create (a family document or a project
// document) and own their elements and regenerator.
//
// Ids: a new element gets the id after the largest one so far; once that passes
// ElementId::MaxValue, the lowest free one. Deletion: who depends on whom (reported parents and the
// element ids an element stores) is indexed once and kept up to date while nothing else changes,
// so deleting costs time in what is deleted and what refers to it, not in the document's size.
// References that the deleted elements leave behind are cleared (see DeleteElement).
#pragma once

#include "VexoDatabase/NdbArchive.h"
#include "VexoModel/IDocument.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace vexo {

class Regenerator;

// Everything a document persists, as it stood when taken: what a transaction rolls back to.
struct DocumentSnapshot {
    std::vector<NdbArchiveObject> records;
    std::int64_t nextId = 1;
    std::int64_t reuseFrom = 1;
};

class Document final : public IDocument {
public:
    enum class Kind { Project, Family };
    static OwnerPtr<Document> Create(Kind kind);
    ~Document() override;

    bool IsFamilyDocument() const override { return m_kind == Kind::Family; }
    int GetRuntimeId() const override { return m_runtimeId; }
    IRegenerator* GetRegenerator() const override;

    IElement* GetElement(const ElementId& id) const override;
    std::vector<IElement*> GetAllElements() const override;
    std::vector<IElement*> GetElementsByCategory(const UniIdentity& category) const override;
    // InvalidID also for a wanted id beyond ElementId::MaxValue, and when no id is free.
    ElementId AddElement(OwnerPtr<NdbObject> element, const ElementId& id = ElementId::InvalidID) override;
    // Besides what IDocument says: an element that still stores the id of a deleted element after
    // being told (or that was not told, because it does not report it as a parent) has the id
    // cleared, announced as a change of that element: it is set to the invalid id, and an item of
    // a plain id list is removed. So no element is left naming an element that is gone.
    bool DeleteElement(const ElementId& id) override;

    IDocumentService* GetService(const std::string& key) const override;
    void SetService(const std::string& key, OwnerPtr<IDocumentService> service) override;

    void SaveAs(const std::wstring& path, bool keepOwnPath, DocumentSaveResult& result) override;
    const std::wstring& GetFilePath() const override { return m_filePath; }
    void SetFilePath(const std::wstring& path) override { m_filePath = path; }

    // False with a reason, and `snapshot` incomplete, when an element cannot be archived.
    bool TakeSnapshot(DocumentSnapshot& snapshot, std::wstring& error) const;
    // Replaces every element by the snapshot's, with the ids they had, and regenerates all, so
    // that the solids are back too. Services, transaction errors and the file path stay. False
    // with a reason, the document unchanged, when a record cannot be restored.
    bool RestoreSnapshot(const DocumentSnapshot& snapshot, std::wstring& error);

    void RecordTransactionError(PostedTransactionError error) override { m_errors.push_back(std::move(error)); }
    const std::vector<PostedTransactionError>& GetTransactionErrors() const override { return m_errors; }

private:
    explicit Document(Kind kind);
    struct Entry {
        OwnerPtr<NdbObject> object;
        IElement* element = nullptr;
        std::uint64_t sequence = 0; // creation order
    };
    class Dependents;
    ElementId NextFreeId();
    Dependents& CurrentDependents();
    std::vector<ElementId> InCreationOrder(std::vector<ElementId> ids) const;
    void ClearReferences(IElement& element, const std::set<ElementId>& deleted) const;

    void RemoveAllElements();

    Kind m_kind;
    int m_runtimeId;
    std::wstring m_filePath;
    std::int64_t m_nextId = 1;
    std::int64_t m_reuseFrom = 1; // where the search for a free id goes on once the range is used up
    std::uint64_t m_nextSequence = 0;
    std::uint64_t m_structureChanges = 0; // additions and deletions
    std::unordered_map<ElementId, Entry> m_elements;
    std::map<std::uint64_t, IElement*> m_order;
    std::unique_ptr<Dependents> m_dependents;
    std::unique_ptr<Regenerator> m_regenerator;
    std::map<std::string, OwnerPtr<IDocumentService>> m_services;
    std::vector<PostedTransactionError> m_errors;
};

} // namespace vexo
