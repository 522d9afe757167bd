/*
 * Holds a document's elements and keeps every lookup in step with them. One map owns the objects
 * by id, while the order, kind and category indexes point into it by a creation sequence number,
 * so lists come out in creation order. Additions and deletions have to update all of these
 * together. A reverse index of references is built lazily when a deletion needs it, and it goes
 * stale on structural changes and on change notifications. Snapshots turn the elements into
 * archive records and put them back under the same ids.
 */
#include "VexoModel/Document.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbPropertyWalker.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/ElementDefaultImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/Regenerator.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace vexo {

// Who depends on whom: for every element the elements that report it as a weak or strong parent
// or store its id. Built from the elements when it is needed and no longer current: a change
// notification anywhere, or an element added, may have changed what an element names. What an
// element reports and stores depends on its own data only (IElement::ReportParents).
class Document::Dependents {
public:
    // Bits, because one element can name the same target in several ways: a strong parent whose id
    // is also stored gives 2 | 4 = 6.
    enum Kind : std::uint8_t { Weak = 1, Strong = 2, Stored = 4 };
    using Referrers = std::unordered_map<std::int64_t, std::uint8_t>;

    bool IsCurrent() const { return m_current && m_changes == NdbDataChangeUtils::GetChangeCount(); }
    void Invalidate() { m_current = false; }
    // Takes the present change count as the baseline, so notifications sent before this call count
    // as already reflected. Call it just when the index really matches the elements.
    void MarkCurrent()
    {
        m_current = true;
        m_changes = NdbDataChangeUtils::GetChangeCount();
    }
    void Rebuild(const std::map<std::uint64_t, IElement*>& elements)
    {
        m_referrers.clear();
        m_targets.clear();
        m_referrers.reserve(elements.size());
        m_targets.reserve(elements.size());
        for (const auto& [sequence, element] : elements) Add(*element);
        MarkCurrent();
    }
    // Stores each edge in both directions: m_referrers answers who names a target, and m_targets
    // lets Remove find those entries again without scanning the whole index.
    void Add(const IElement& element)
    {
        const std::int64_t self = element.GetElementId().AsInt64();
        ElementParentCollector parents;
        element.ReportParents(parents);
        std::vector<std::pair<std::int64_t, std::uint8_t>> edges;
        for (const ElementId& p : parents.weak) edges.emplace_back(p.AsInt64(), Weak);
        for (const ElementId& p : parents.strong) edges.emplace_back(p.AsInt64(), Strong);
        for (const ElementId& p : NdbPropertyWalker::ReferencedIds(*element.AsNdbObject())) edges.emplace_back(p.AsInt64(), Stored);
        std::vector<std::int64_t>& targets = m_targets[self];
        for (const auto& [target, kind] : edges) {
            // An element naming itself must not turn up as its own dependent, and an unset
            // reference has no target to file it under.
            if (target == self || !ElementId(target).GetIsValidId()) continue;
            // A new entry starts at 0, which is how the first mention is told from later ones.
            // Weak and then Stored for the same target give 1 | 4 = 5 but a single entry in the
            // target list.
            std::uint8_t& kinds = m_referrers[target][self];
            if (!kinds) targets.push_back(target);
            kinds |= kind;
        }
    }
    // Forgets what `id` names and what names it. What others named of it stays in their target
    // lists: looked up later, it is found gone.
    void Remove(const ElementId& id)
    {
        m_referrers.erase(id.AsInt64());
        auto targets = m_targets.find(id.AsInt64());
        if (targets != m_targets.end()) {
            for (std::int64_t target : targets->second) {
                auto referrers = m_referrers.find(target);
                if (referrers == m_referrers.end()) continue;
                referrers->second.erase(id.AsInt64());
                // Targets that nobody names any more lose their entry, so ReferrersOf gives null
                // for them and not an empty map.
                if (referrers->second.empty()) m_referrers.erase(referrers);
            }
            m_targets.erase(targets);
        }
    }
    // The pointer leads into the index itself: a Rebuild, or a Remove of the same id, ends its
    // validity.
    const Referrers* ReferrersOf(const ElementId& id) const
    {
        auto it = m_referrers.find(id.AsInt64());
        return it == m_referrers.end() ? nullptr : &it->second;
    }

private:
    bool m_current = false;
    std::uint64_t m_changes = 0;
    // Target id to the ids that name it, each with its Kind bits.
    std::unordered_map<std::int64_t, Referrers> m_referrers;
    // Element id to the distinct targets it names, the way back that Remove follows.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> m_targets;
};

OwnerPtr<Document> Document::Create(Kind kind) { return OwnerPtr<Document>(new Document(kind)); }

namespace {
// Atomic, so that documents made on different threads still get different ids. The increment comes
// before the read, so the first document gets 1.
std::atomic<int> g_lastRuntimeId{0};

// The elements an index (by kind or by category) holds under `key`, in creation order.
template <typename Index, typename Key>
std::vector<IElement*> ElementsUnder(const Index& index, const Key& key)
{
    std::vector<IElement*> out;
    auto found = index.find(key);
    if (found == index.end()) return out;
    out.reserve(found->second.size());
    for (const auto& [sequence, element] : found->second) out.push_back(element);
    return out;
}

// Takes the element made `sequence`th out of the index under `key`, and the key with its last element.
template <typename Index, typename Key>
void Unindex(Index& index, const Key& key, std::uint64_t sequence)
{
    auto found = index.find(key);
    // A key that is not there is ignored, so callers need not check first.
    if (found == index.end()) return;
    found->second.erase(sequence);
    if (found->second.empty()) index.erase(found);
}
} // namespace

Document::Document(Kind kind)
    : m_kind(kind), m_runtimeId(++g_lastRuntimeId), m_dependents(std::make_unique<Dependents>()),
      m_regenerator(std::make_unique<Regenerator>(this))
{
}

Document::~Document()
{
    // Services may refer to elements: they go first, then the elements.
    m_services.clear();
    // Done here and not left to the member destructors, so that the regenerator and the indexes
    // still exist while the elements are destroyed.
    RemoveAllElements();
}

// Erasing from m_elements destroys the objects, so the pointers in the other indexes dangle until
// they are cleared below. The id counters and the dependents index are left to the caller.
void Document::RemoveAllElements()
{
    // Newest first, so that nothing outlives what it was made after.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) m_elements.erase(it->second->GetElementId());
    m_order.clear();
    m_byKind.clear();
    m_byCategory.clear();
}

void Document::SaveAs(const std::wstring& path, bool keepOwnPath, DocumentSaveResult& result)
{
    result = DocumentSaveResult{};
    if (path.empty()) {
        result = {DocumentSaveResult::NoPath, L"no path to save to"};
        return;
    }
    std::vector<NdbArchiveObject> records;
    std::wstring why;
    if (!DocumentFile::Archive(*this, records, &why)) {
        result = {DocumentSaveResult::CannotArchive, why};
        return;
    }
    if (!DocumentFile::Write(records, IsFamilyDocument(), StringUtil::ToString(path), &why)) {
        result = {DocumentSaveResult::CannotWrite, why};
        return;
    }
    // The new path is adopted after the write has succeeded, so a failed save leaves the document
    // with the path it had.
    if (!keepOwnPath) m_filePath = path;
}

bool Document::TakeSnapshot(DocumentSnapshot& snapshot, std::wstring& error) const
{
    snapshot = DocumentSnapshot{};
    snapshot.nextId = m_nextId;
    snapshot.reuseFrom = m_reuseFrom;
    return DocumentFile::Archive(*this, snapshot.records, &error);
}

bool Document::RestoreSnapshot(const DocumentSnapshot& snapshot, std::wstring& error)
{
    // Everything is restored before anything goes, so that a record that fails changes nothing.
    NdbArchive archive(snapshot.records);
    std::vector<std::pair<OwnerPtr<NdbObject>, ElementId>> restored;
    for (std::int64_t recordId : archive.TopLevel()) {
        OwnerPtr<NdbObject> object = archive.Restore(recordId, error);
        const IElement* element = object ? QueryAs<IElement>(object.get()) : nullptr;
        if (!element) {
            if (object) error = L"a snapshot object is no element";
            return false;
        }
        // The id is read before the object is moved away, so that AddElement can be asked for the
        // same one.
        const ElementId id = element->GetElementId();
        restored.emplace_back(std::move(object), id);
    }
    // Element pointers obtained before this point are invalid afterwards; ids are what callers can
    // carry across a restore.
    RemoveAllElements();
    m_nextId = 1;
    m_reuseFrom = 1;
    for (auto& [object, id] : restored) AddElement(std::move(object), id);
    // AddElement has moved the counter just past the largest restored id, which can be too low. If
    // 1 to 5 were made and 5 deleted before the snapshot, the elements alone give 5, while the
    // saved counter is 6 and keeps id 5 from being given again.
    m_nextId = snapshot.nextId;
    m_reuseFrom = snapshot.reuseFrom;
    m_dependents->Invalidate();
    ++m_structureChanges;
    HostJournal::Get().Record("document-restored", this, {}, static_cast<std::int64_t>(restored.size()));
    // Comes last, when every element is back in place and the counters are set.
    m_regenerator->RegenerateAll();
    return true;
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
    for (const auto& [sequence, element] : m_order) out.push_back(element);
    return out;
}

// The general answer, a scan over all elements; Document overrides it with a lookup in its kind
// index.
std::vector<IElement*> IDocument::GetElementsOfKind(const char* objectKind) const
{
    std::vector<IElement*> out;
    for (IElement* e : GetAllElements())
        if (e->AsNdbObject()->ObjectKind() == objectKind) out.push_back(e);
    return out;
}

std::vector<IElement*> Document::GetElementsOfKind(const char* objectKind) const { return ElementsUnder(m_byKind, objectKind); }

std::vector<IElement*> Document::GetElementsByCategory(const UniIdentity& category) const
{
    return ElementsUnder(m_byCategory, category.GetGuid());
}

// To be called once the element already has its new category, with the old one as `before`: the
// entry is taken out under the old key and filed under the one the element reports now. Keeping
// the sequence number keeps its place in creation order.
void Document::OnCategoryChanged(const IElement& element, const Guid& before)
{
    auto entry = m_elements.find(element.GetElementId());
    // Another object may carry an id that is in use here, so the pointer is compared too; an
    // element this document does not hold is ignored.
    if (entry == m_elements.end() || entry->second.element != &element) return;
    const std::uint64_t sequence = entry->second.sequence;
    Unindex(m_byCategory, before, sequence);
    m_byCategory[element.GetBasicInformation()->GetCategoryUid().GetGuid()].emplace(sequence, entry->second.element);
}

// Does not reserve the id: m_nextId moves on in AddElement, when the element is really taken in.
ElementId Document::NextFreeId()
{
    if (m_nextId <= ElementId::MaxValue) return ElementId(m_nextId);
    // The range is used up to its end: the lowest free id from where the last search stopped.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int64_t candidate = m_reuseFrom; candidate <= ElementId::MaxValue; ++candidate)
            if (!m_elements.count(ElementId(candidate))) {
                m_reuseFrom = candidate + 1;
                return ElementId(candidate);
            }
        // The second pass starts over from 1. With m_reuseFrom at 8 and 3 the one free id, the
        // first pass finds nothing, the second returns 3 and leaves the next search at 4. When
        // both passes fail, every id is taken.
        m_reuseFrom = 1;
    }
    return ElementId::InvalidID;
}

// Takes ownership in any case: an object that is refused is destroyed on return. A valid `wanted`
// id is used as it is or refused, not replaced by another; an invalid one asks for a new id.
ElementId Document::AddElement(OwnerPtr<NdbObject> object, const ElementId& wanted)
{
    auto* element = dynamic_cast<ElementDefaultImpl<IElement>*>(object.get());
    if (!element) return ElementId::InvalidID;
    ElementId id = wanted;
    if (id.GetIsValidId()) {
        if (!id.IsInDocumentRange() || m_elements.count(id)) return ElementId::InvalidID;
    } else {
        id = NextFreeId();
        if (!id.GetIsValidId()) return ElementId::InvalidID;
    }
    // An id in range is at most MaxValue, so the next one is still a number.
    m_nextId = std::max(m_nextId, id.AsInt64() + 1);
    // The element learns its document and id before it is entered anywhere, so whatever finds it
    // through an index finds it attached.
    element->AttachToDocument(this, id);
    const std::uint64_t sequence = m_nextSequence++;
    // Moving the owner does not move the object, so `element` stays valid for the lines below.
    m_elements.emplace(id, Entry{std::move(object), element, sequence});
    m_order.emplace(sequence, element);
    m_byKind[element->AsNdbObject()->ObjectKind()].emplace(sequence, element);
    // Filed under the category the element has at this moment; a later change has to reach
    // OnCategoryChanged, or the element stays listed under the old one.
    m_byCategory[element->GetBasicInformation()->GetCategoryUid().GetGuid()].emplace(sequence, element);
    ++m_structureChanges;
    // What the new element names is set by its maker after this, often without announcement.
    m_dependents->Invalidate();
    HostJournal::Get().Record("add-element", element, {}, id.AsInt64());
    return id;
}

Document::Dependents& Document::CurrentDependents()
{
    // Building on demand means that a run of additions costs one rebuild at the next deletion, not
    // one for each addition.
    if (!m_dependents->IsCurrent()) m_dependents->Rebuild(m_order);
    return *m_dependents;
}

// Every id must name an element of the document, since `at` throws for one that does not. The ids
// come out of hash maps in no fixed order; sorting them makes a deletion run the same way each
// time.
std::vector<ElementId> Document::InCreationOrder(std::vector<ElementId> ids) const
{
    std::sort(ids.begin(), ids.end(),
              [&](const ElementId& a, const ElementId& b) { return m_elements.at(a).sequence < m_elements.at(b).sequence; });
    return ids;
}

void Document::ClearReferences(IElement& element, const std::set<ElementId>& deleted) const
{
    NdbObject* object = element.AsNdbObject();
    bool announced = false;
    std::vector<std::pair<NdbVectorBase*, std::size_t>> erasures;
    NdbPropertyWalker::Walk(*object, [&](const NdbPropertyWalker::Value& v) {
        if (!NdbPropertyWalker::IsElementReference(v.property)) return true;
        auto* id = static_cast<ElementId*>(v.address);
        if (!deleted.count(*id)) return true;
        // Announced before the first write and once per element; one that no longer stores a
        // deleted id sends no notification.
        if (!announced) {
            NdbDataChangeUtils::ValidatePropertyChange(object);
            NdbDataChangeUtils::NotifyElementPreChange(object);
            announced = true;
        }
        // List items are just noted here, because erasing one would shift the list under the walk.
        // Any other reference is overwritten in place.
        if (v.vector && v.vector->GetItemClassId() == NdbElementIdItem::GetClassId()) erasures.emplace_back(v.vector, v.item);
        else *id = ElementId::InvalidID;
        return true;
    });
    // Later items first, so that the earlier indices still hold.
    std::sort(erasures.begin(), erasures.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // With items 1 and 3 of a list to go, 3 is erased first and 1 still means the same item; the
    // other way round, 3 would have moved to 2. Entries of different lists may interleave without
    // harm.
    for (const auto& [vector, item] : erasures) vector->EraseItem(item);
    if (announced) NdbDataChangeUtils::NotifyElementPostChange(object);
}

// Works in phases: collect what goes and who refers to it, tell the weak dependents, clear the ids
// still stored, then remove. All reading of the dependents index and all sorting happens before
// the first element is told, because that call may change the document.
bool Document::DeleteElement(const ElementId& id)
{
    if (!m_elements.count(id)) return false;
    Dependents& dependents = CurrentDependents();
    const std::uint64_t structure = m_structureChanges;

    // The element and, depth first in creation order, whatever holds a doomed element as strong parent.
    std::vector<ElementId> doomed;
    std::unordered_set<std::int64_t> doomedIds;
    std::vector<ElementId> stack{id};
    while (!stack.empty()) {
        const ElementId next = stack.back();
        stack.pop_back();
        // An element with two doomed strong parents can be pushed twice; the second time it is
        // skipped.
        if (!doomedIds.insert(next.AsInt64()).second) continue;
        doomed.push_back(next);
        std::vector<ElementId> children;
        if (const Dependents::Referrers* referrers = dependents.ReferrersOf(next))
            for (const auto& [referrer, kinds] : *referrers)
                if ((kinds & Dependents::Strong) && !doomedIds.count(referrer)) children.emplace_back(referrer);
        children = InCreationOrder(std::move(children));
        // Pushed in reverse, so that the oldest child is popped first: children 5 and 7 go on as
        // 7, 5 and come off as 5, 7.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    const std::set<ElementId> deleted(doomed.begin(), doomed.end());

    std::vector<ElementId> told, storing;
    {
        std::unordered_set<std::int64_t> toldIds, storingIds;
        for (const ElementId& d : doomed)
            if (const Dependents::Referrers* referrers = dependents.ReferrersOf(d))
                for (const auto& [referrer, kinds] : *referrers) {
                    // Doomed elements are not told about each other. Strong dependents are all
                    // doomed by now, so the survivors are left with weak and stored references.
                    if (doomedIds.count(referrer)) continue;
                    if ((kinds & Dependents::Weak) && toldIds.insert(referrer).second) told.emplace_back(referrer);
                    if ((kinds & Dependents::Stored) && storingIds.insert(referrer).second) storing.emplace_back(referrer);
                }
    }
    told = InCreationOrder(std::move(told));
    storing = InCreationOrder(std::move(storing));
    // Looked up again by id, since an element told earlier may have deleted this one.
    for (const ElementId& t : told)
        if (IElement* e = GetElement(t)) e->UpdateForWeakParentDeletion(deleted);
    for (const ElementId& s : storing)
        if (IElement* e = GetElement(s)) ClearReferences(*e, deleted);

    for (const ElementId& d : doomed) {
        auto it = m_elements.find(d);
        // A deletion started by one of the told elements may already have taken this one.
        if (it == m_elements.end()) continue;
        HostJournal::Get().Record("delete-element", nullptr, {}, d.AsInt64());
        // The indexes are cleaned before the entry goes, because the object itself supplies the
        // kind and category keys.
        m_order.erase(it->second.sequence);
        Unindex(m_byKind, it->second.object->ObjectKind(), it->second.sequence);
        Unindex(m_byCategory, it->second.element->GetBasicInformation()->GetCategoryUid().GetGuid(), it->second.sequence);
        m_elements.erase(it);
        dependents.Remove(d);
    }
    // Counts once however many elements went. From 10 the count reaches 11 and the index stays
    // usable; if a told element had added another, it would be 12 and the index is dropped.
    ++m_structureChanges;
    // The told and cleared elements changed only what they named of the deleted ones, which the
    // index has forgotten with them; anything else that happened meanwhile (an element added or
    // deleted by one of them) makes the index stale.
    if (m_structureChanges == structure + 1) dependents.MarkCurrent();
    else dependents.Invalidate();
    return true;
}

IDocumentService* Document::GetService(const std::string& key) const
{
    auto it = m_services.find(key);
    return it == m_services.end() ? nullptr : it->second.get();
}

// A null service takes the key out, so the map holds no null entries.
void Document::SetService(const std::string& key, OwnerPtr<IDocumentService> service)
{
    if (service) m_services[key] = std::move(service);
    else m_services.erase(key);
}

} // namespace vexo
