// The host's document. Documents are made by Document::Create (a family document or a project
// document) and own their elements and regenerator.
#pragma once

#include "VexoModel/IDocument.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace vexo {

class Regenerator;

class Document final : public IDocument {
public:
    enum class Kind { Project, Family };
    static OwnerPtr<Document> Create(Kind kind);
    ~Document() override;

    bool IsFamilyDocument() const override { return m_kind == Kind::Family; }
    IRegenerator* GetRegenerator() const override;

    IElement* GetElement(const ElementId& id) const override;
    std::vector<IElement*> GetAllElements() const override;
    std::vector<IElement*> GetElementsByCategory(const UniIdentity& category) const override;
    ElementId AddElement(OwnerPtr<NdbObject> element, const ElementId& id = ElementId::InvalidID) override;
    bool DeleteElement(const ElementId& id) override;

    IDocumentService* GetService(const std::string& key) const override;
    void SetService(const std::string& key, OwnerPtr<IDocumentService> service) override;

    void RecordTransactionError(PostedTransactionError error) override { m_errors.push_back(std::move(error)); }
    const std::vector<PostedTransactionError>& GetTransactionErrors() const override { return m_errors; }

private:
    explicit Document(Kind kind);
    struct Entry {
        OwnerPtr<NdbObject> object;
        IElement* element = nullptr;
    };
    void CollectDeletion(const ElementId& id, std::vector<ElementId>& order) const;

    Kind m_kind;
    std::int64_t m_nextId = 1;
    std::map<ElementId, Entry> m_elements;
    std::vector<ElementId> m_order;
    std::unique_ptr<Regenerator> m_regenerator;
    std::map<std::string, OwnerPtr<IDocumentService>> m_services;
    std::vector<PostedTransactionError> m_errors;
};

} // namespace vexo
