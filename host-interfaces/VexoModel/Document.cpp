#include "VexoModel/Document.h"

#include "VexoFoundation/HostJournal.h"
#include "VexoModel/ElementDefaultImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/Regenerator.h"

#include <algorithm>
#include <set>

namespace vexo {

OwnerPtr<Document> Document::Create(Kind kind) { return OwnerPtr<Document>(new Document(kind)); }

Document::Document(Kind kind) : m_kind(kind), m_regenerator(std::make_unique<Regenerator>(this)) {}

Document::~Document()
{
    // Services may refer to elements: they go first, then the elements, newest first.
    m_services.clear();
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) m_elements.erase(*it);
}

IRegenerator* Document::GetRegenerator() const { return m_regenerator.get(); }

IElement* Document::GetElement(const ElementId& id) const
{
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : it->second.element;
}

std::vector<IElement*> Document::GetAllElements() const
{
    std::vector<IElement*> out;
    out.reserve(m_order.size());
    for (const ElementId& id : m_order) out.push_back(m_elements.at(id).element);
    return out;
}

std::vector<IElement*> Document::GetElementsByCategory(const UniIdentity& category) const
{
    std::vector<IElement*> out;
    for (const ElementId& id : m_order) {
        IElement* e = m_elements.at(id).element;
        if (e->GetBasicInformation()->GetCategoryUid() == category) out.push_back(e);
    }
    return out;
}

ElementId Document::AddElement(OwnerPtr<NdbObject> object, const ElementId& wanted)
{
    auto* element = dynamic_cast<ElementDefaultImpl<IElement>*>(object.get());
    if (!element) return ElementId::InvalidID;
    ElementId id = wanted;
    if (id.GetIsValidId()) {
        if (m_elements.count(id)) return ElementId::InvalidID;
    } else {
        id = ElementId(m_nextId);
    }
    m_nextId = std::max(m_nextId, id.AsInt64() + 1);
    element->AttachToDocument(this, id);
    m_elements.emplace(id, Entry{std::move(object), element});
    m_order.push_back(id);
    HostJournal::Get().Record("add-element", element, {}, id.AsInt64());
    return id;
}

void Document::CollectDeletion(const ElementId& id, std::vector<ElementId>& order) const
{
    if (std::find(order.begin(), order.end(), id) != order.end()) return;
    order.push_back(id);
    for (const ElementId& other : m_order) {
        ElementParentCollector parents;
        m_elements.at(other).element->ReportParents(parents);
        if (std::find(parents.strong.begin(), parents.strong.end(), id) != parents.strong.end())
            CollectDeletion(other, order);
    }
}

bool Document::DeleteElement(const ElementId& id)
{
    if (!m_elements.count(id)) return false;
    std::vector<ElementId> doomed;
    CollectDeletion(id, doomed);
    const std::set<ElementId> deleted(doomed.begin(), doomed.end());

    for (const ElementId& other : m_order) {
        if (deleted.count(other)) continue;
        ElementParentCollector parents;
        IElement* e = m_elements.at(other).element;
        e->ReportParents(parents);
        if (std::any_of(parents.weak.begin(), parents.weak.end(), [&](const ElementId& p) { return deleted.count(p) > 0; }))
            e->UpdateForWeakParentDeletion(deleted);
    }
    for (const ElementId& d : doomed) {
        HostJournal::Get().Record("delete-element", nullptr, {}, d.AsInt64());
        m_elements.erase(d);
        m_order.erase(std::find(m_order.begin(), m_order.end(), d));
    }
    return true;
}

IDocumentService* Document::GetService(const std::string& key) const
{
    auto it = m_services.find(key);
    return it == m_services.end() ? nullptr : it->second.get();
}

void Document::SetService(const std::string& key, OwnerPtr<IDocumentService> service)
{
    if (service) m_services[key] = std::move(service);
    else m_services.erase(key);
}

} // namespace vexo
