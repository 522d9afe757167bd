/*
 * Flattens a tree of persisted objects into a list of records and rebuilds the objects from such a
 * list. Both directions rest on the class levels of an object, which pair each schema with the
 * address its property offsets count from. Contained objects become records of their own, tied to
 * their holder by parent id, slot name and ordinal. When reading, CheckStructure belongs before
 * Restore, because Restore follows children recursively and does not itself test for loops or
 * depth.
 */
#include "VexoDatabase/NdbArchive.h"

#include "VexoDatabase/NdbClassLevels.h"
#include "VexoDatabase/NdbPropertyAccess.h"

#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDevService/UniqueString.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vexo {

// Appends the levels from the object's own class up to the last registered ancestor. `error` is
// set only when the object has no schema, and then no level is added.
bool NdbClassLevels::Of(const NdbObject& object, std::vector<Level>& levels, std::wstring& error)
{
    const NdbClassSchema* schema = object.GetClassSchema();
    if (!schema) {
        error = L"an object of kind " + StringUtil::ToWString(object.ObjectKind()) + L" has no class schema";
        return false;
    }
    auto* library = NdbClassSchemaLibraryOfCode::GetInstance();
    char* base = static_cast<char*>(object.QueryObject(object.ObjectKind()));
    // Casting to void pointer gives the start of the complete object, the fallback when the object
    // does not answer to its own kind.
    if (!base) base = static_cast<char*>(const_cast<void*>(dynamic_cast<const void*>(&object)));
    while (schema) {
        levels.push_back(Level{schema, base});
        const NdbClassSchema* parent = library->GetSchema(schema->GetParentClassId());
        // A parent without a registered schema ends the chain without an error.
        if (!parent) break;
        const UniqueString* parentType = UniqueString::Find(StringUtil::ToString(schema->GetParentClassName()), false);
        void* parentBase = parentType ? object.QueryObject(parentType->GetCStr()) : nullptr;
        // With several base classes a parent part can start elsewhere than the derived object. If
        // the object is at 1000 and the parent part at 1016, a parent property with offset 8 lies
        // at 1024, not 1008. When no address is found, the derived one is kept.
        if (parentBase) base = static_cast<char*>(parentBase);
        schema = parent;
    }
    return true;
}

namespace {

using Level = NdbClassLevels::Level;
bool LevelsOf(const NdbObject& object, std::vector<Level>& levels, std::wstring& error)
{
    return NdbClassLevels::Of(object, levels, error);
}

// T must match what really lies at the offset. For containers T is the common base class, which
// therefore has to sit at the very start of the member.
template <typename T>
T* At(char* base, const NdbPropertySchema& p)
{
    return std::launder(reinterpret_cast<T*>(base + p.offset));
}

// Searches only the level whose class the record names, so equal property names in a base and a
// derived class stay apart. `base` is meaningful only when the result is not null.
const NdbPropertySchema* FindProperty(const std::vector<Level>& levels, const NdbArchiveProperty& a, char*& base)
{
    for (const Level& l : levels) {
        if (l.schema->GetClassName() != a.ownerClass) continue;
        base = l.base;
        return l.schema->FindPropertySchema(a.name);
    }
    return nullptr;
}

} // namespace

// Writes the object first and its contents after it. An object with a vector of two items,
// flattened into an empty list, gives records 1, 2 and 3, where 2 and 3 have parent 1 and ordinals
// 0 and 1. On failure the records written so far stay in `out`, so the caller must discard them.
bool NdbArchive::Flatten(const NdbObject& object, std::int64_t parent, const std::wstring& slot, std::int64_t ordinal,
                         std::vector<NdbArchiveObject>& out, std::wstring& error)
{
    std::vector<Level> levels;
    if (!LevelsOf(object, levels, error)) return false;
    const std::size_t index = out.size();
    // Ids are positions plus one, which leaves 0 free to mean "no parent".
    out.push_back(NdbArchiveObject{static_cast<std::int64_t>(index + 1), parent, slot, ordinal,
                                   object.GetClassSchema()->GetClassId(), {}});
    const std::int64_t id = out[index].id;
    // Root levels first, so that a reader fills base parts before derived ones.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        for (const NdbPropertySchema& p : level->schema->GetPropertySchemas()) {
            NdbArchiveProperty a;
            a.ownerClass = level->schema->GetClassName();
            a.name = p.name;
            a.kind = p.kind;
            a.typeText = p.typeText;
            a.width = p.width;
            char* base = level->base;
            switch (p.kind) {
            case NDB_PROPERTY_VALUE:
                a.bytes.assign(reinterpret_cast<const std::uint8_t*>(base + p.offset),
                               reinterpret_cast<const std::uint8_t*>(base + p.offset) + p.width);
                break;
            case NDB_PROPERTY_ELEMENT_ID: {
                std::int64_t v;
                // Copies the id as raw bytes, which relies on ElementId being laid out as one
                // 64-bit integer.
                std::memcpy(&v, base + p.offset, sizeof v);
                a.integer = v;
                break;
            }
            case NDB_PROPERTY_WSTRING: a.text = *At<std::wstring>(base, p); break;
            case NDB_PROPERTY_VECTOR: {
                const NdbVectorBase* v = At<NdbVectorBase>(base, p);
                // The count is stored beside the item records so that reading can tell when some
                // are missing.
                a.integer = static_cast<std::int64_t>(v->GetCount());
                for (std::size_t i = 0; i < v->GetCount(); ++i)
                    if (!Flatten(*v->GetItem(i), id, p.name, static_cast<std::int64_t>(i), out, error)) return false;
                break;
            }
            case NDB_PROPERTY_OWNED_OBJECT: {
                const NdbObject* owned = At<NdbOwnedObjectBase>(base, p)->GetObject();
                a.integer = owned ? 1 : 0;
                if (owned && !Flatten(*owned, id, p.name, 0, out, error)) return false;
                break;
            }
            case NDB_PROPERTY_OWNER_VECTOR: {
                const NdbOwnerVectorBase* v = At<NdbOwnerVectorBase>(base, p);
                a.integer = static_cast<std::int64_t>(v->GetCount());
                // Each entry is dereferenced, so an owner vector must hold no null objects when it
                // is flattened.
                for (std::size_t i = 0; i < v->GetCount(); ++i)
                    if (!Flatten(*v->GetObject(i), id, p.name, static_cast<std::int64_t>(i), out, error)) return false;
                break;
            }
            default:
                // Pointers and other non-archivable members are registered but not stored.
                continue;
            }
            // Indexed afresh instead of through a kept reference, because the nested calls above
            // append to `out` and may move its contents.
            out[index].properties.push_back(std::move(a));
        }
    }
    return true;
}

// The maps keep pointers into `m_records`, so the records must not move or change in number while
// the archive is in use. If two records share an id, the later one is found by it.
NdbArchive::NdbArchive(const std::vector<NdbArchiveObject>& records) : m_records(records)
{
    m_byId.reserve(m_records.size());
    for (const auto& r : m_records) {
        m_byId[r.id] = &r;
        if (r.parent != 0) m_children[r.parent].push_back(&r);
    }
    // Children of all slots of a parent share one list, sorted once here; ChildrenOf then only
    // filters it. Equal ordinals keep their order in the file.
    for (auto& [parent, children] : m_children)
        std::stable_sort(children.begin(), children.end(), [](auto* a, auto* b) { return a->ordinal < b->ordinal; });
}

// Falls back to the GUID text for a class that is not registered, so error messages can still name
// it.
std::wstring NdbArchive::ClassNameOf(const NdbArchiveObject& record)
{
    const NdbClassSchema* schema = NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(record.classId);
    return schema ? schema->GetClassName() : record.classId.ToString();
}

// First checks that every parent exists, then walks down from the top-level records, testing slots
// and depth, and last looks for records the walk did not reach. It stops at the first problem and
// describes it in `error`.
bool NdbArchive::CheckStructure(std::wstring& error) const
{
    auto name = [](const NdbArchiveObject& r) { return L"object " + std::to_wstring(r.id) + L" (" + ClassNameOf(r) + L")"; };
    for (const auto& r : m_records)
        if (r.parent != 0 && !m_byId.count(r.parent)) {
            error = name(r) + L" belongs to object " + std::to_wstring(r.parent) + L", which the file does not hold";
            return false;
        }
    std::unordered_map<std::int64_t, int> depth;
    depth.reserve(m_records.size());
    std::vector<const NdbArchiveObject*> queue;
    for (const auto& r : m_records)
        if (r.parent == 0) {
            depth[r.id] = 0;
            queue.push_back(&r);
        }
    // Runs by index because the queue grows during the walk, which could invalidate iterators.
    // `parent` refers to the record itself, so it stays valid.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const NdbArchiveObject& parent = *queue[next];
        auto children = m_children.find(parent.id);
        if (children == m_children.end()) continue;
        for (const NdbArchiveObject* child : children->second) {
            // Only the slot name is compared, since a child record does not say which class level
            // of its parent declares the slot.
            const bool holdsObjects = std::any_of(parent.properties.begin(), parent.properties.end(), [&](const auto& p) {
                return p.name == child->slot && (p.kind == NDB_PROPERTY_VECTOR || p.kind == NDB_PROPERTY_OWNED_OBJECT ||
                                                 p.kind == NDB_PROPERTY_OWNER_VECTOR);
            });
            if (!holdsObjects) {
                error = name(*child) + L" sits in " + name(parent) + L"." + child->slot + L", which holds no objects";
                return false;
            }
            // Top-level records have depth 0, so a child at exactly kMaxNesting passes and one
            // level more is refused.
            const int d = depth[parent.id] + 1;
            if (d > kMaxNesting) {
                error = name(*child) + L" nests deeper than " + std::to_wstring(kMaxNesting) + L" levels";
                return false;
            }
            depth[child->id] = d;
            queue.push_back(child);
        }
    }
    // All parents exist by now, so a record that was not reached lies in a loop or below one. With
    // 1 at the top and 2 and 3 naming each other as parent, the queue holds one of three records
    // and the error names 2.
    if (queue.size() == m_records.size()) return true;
    for (const auto& r : m_records)
        if (!depth.count(r.id)) {
            error = name(r) + L" is reached from no top-level object: its parents form a loop";
            return false;
        }
    return true;
}

// Follows the stored ordinals, not the order of the records in the file.
std::vector<std::int64_t> NdbArchive::TopLevel() const
{
    std::vector<const NdbArchiveObject*> top;
    for (const auto& r : m_records)
        if (r.parent == 0) top.push_back(&r);
    std::stable_sort(top.begin(), top.end(), [](auto* a, auto* b) { return a->ordinal < b->ordinal; });
    std::vector<std::int64_t> ids;
    for (auto* r : top) ids.push_back(r->id);
    return ids;
}

const NdbArchiveObject* NdbArchive::GetRecord(std::int64_t id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

std::vector<const NdbArchiveObject*> NdbArchive::ChildrenOf(std::int64_t id, const std::wstring& slot) const
{
    std::vector<const NdbArchiveObject*> out;
    auto children = m_children.find(id);
    if (children == m_children.end()) return out;
    for (const NdbArchiveObject* r : children->second)
        if (r->slot == slot) out.push_back(r);
    return out;
}

// Builds the object with everything below it. Any failure returns null with `error` set, and the
// half-filled object is destroyed with its owner pointer.
OwnerPtr<NdbObject> NdbArchive::Restore(std::int64_t id, std::wstring& error) const
{
    auto it = m_byId.find(id);
    if (it == m_byId.end()) {
        error = L"record " + std::to_wstring(id) + L" is missing";
        return nullptr;
    }
    const NdbArchiveObject& record = *it->second;
    const NdbClassSchema* schema = NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(record.classId);
    if (!schema) {
        error = L"class " + record.classId.ToString() + L" is not registered (written by a module that is not loaded)";
        return nullptr;
    }
    OwnerPtr<NdbObject> object = schema->CreateObject();
    if (!object) {
        error = L"class " + schema->GetClassName() + L" cannot be created";
        return nullptr;
    }
    if (!RestoreInto(*object, record, error)) return nullptr;
    // Comes after all members are filled. Owned objects went through Restore themselves, so they
    // are told before their holder; items of a plain vector are filled in place and get no call
    // from here.
    object->OnUnserialized();
    return object;
}

// Goes by the stored properties, so a registered property that the record lacks keeps its
// constructed value. A failure midway leaves the object partly filled.
bool NdbArchive::RestoreInto(NdbObject& object, const NdbArchiveObject& record, std::wstring& error) const
{
    std::vector<Level> levels;
    if (!LevelsOf(object, levels, error)) return false;
    for (const NdbArchiveProperty& a : record.properties) {
        char* base = nullptr;
        const NdbPropertySchema* p = FindProperty(levels, a, base);
        if (!p) {
            error = L"property " + a.ownerClass + L"." + a.name + L" is not registered";
            return false;
        }
        // The copies below write straight into the member, so what was stored must agree with the
        // registration before a byte is touched.
        if (p->kind != a.kind || p->typeText != a.typeText || p->width != a.width) {
            // The width is named too: a type text alone can read the same for both.
            auto shape = [](const std::wstring& type, int width) { return type + L" (" + std::to_wstring(width) + L" bytes)"; };
            error = L"property " + a.ownerClass + L"." + a.name + L" was stored as " + shape(a.typeText, a.width) +
                    L" but is registered as " + shape(p->typeText, p->width);
            return false;
        }
        switch (p->kind) {
        case NDB_PROPERTY_VALUE:
            // Checked apart from the recorded width: a width of 8 with only 5 bytes would make the
            // copy read past the data.
            if (a.bytes.size() != static_cast<std::size_t>(p->width)) {
                error = L"property " + a.ownerClass + L"." + a.name + L" has a value of the wrong size";
                return false;
            }
            std::memcpy(base + p->offset, a.bytes.data(), a.bytes.size());
            break;
        case NDB_PROPERTY_ELEMENT_ID: std::memcpy(base + p->offset, &a.integer, sizeof a.integer); break;
        case NDB_PROPERTY_WSTRING: *At<std::wstring>(base, *p) = a.text; break;
        case NDB_PROPERTY_VECTOR: {
            NdbVectorBase* v = At<NdbVectorBase>(base, *p);
            // The constructor may have added items; without clearing, the stored ones would come
            // after them.
            v->ClearItems();
            const auto children = ChildrenOf(record.id, a.name);
            if (static_cast<std::int64_t>(children.size()) != a.integer) {
                error = L"property " + a.ownerClass + L"." + a.name + L" lost items";
                return false;
            }
            for (const NdbArchiveObject* child : children) {
                // Items are made in place by the vector and are all of its item class, so a record
                // of another class cannot be read into one.
                if (child->classId != v->GetItemClassId()) {
                    error = L"an item of " + a.ownerClass + L"." + a.name + L" has another class";
                    return false;
                }
                if (!RestoreInto(*v->AppendDefaultItem(), *child, error)) return false;
            }
            break;
        }
        case NDB_PROPERTY_OWNED_OBJECT: {
            const auto children = ChildrenOf(record.id, a.name);
            // The stored count is 0 or 1. A count of 1 without a child record is refused, and so
            // is more than one child.
            if (static_cast<std::int64_t>(children.size()) != a.integer || children.size() > 1) {
                error = L"property " + a.ownerClass + L"." + a.name + L" lost its object";
                return false;
            }
            OwnerPtr<NdbObject> owned;
            // Without a child the restore is skipped and `owned` stays null, so the reset below
            // also removes an object the constructor may have made.
            if (!children.empty() && !(owned = Restore(children[0]->id, error))) return false;
            if (!At<NdbOwnedObjectBase>(base, *p)->ResetObject(std::move(owned))) {
                error = L"property " + a.ownerClass + L"." + a.name + L" holds an object of another class";
                return false;
            }
            break;
        }
        case NDB_PROPERTY_OWNER_VECTOR: {
            NdbOwnerVectorBase* v = At<NdbOwnerVectorBase>(base, *p);
            v->ClearObjects();
            const auto children = ChildrenOf(record.id, a.name);
            if (static_cast<std::int64_t>(children.size()) != a.integer) {
                error = L"property " + a.ownerClass + L"." + a.name + L" lost items";
                return false;
            }
            for (const NdbArchiveObject* child : children) {
                // Unlike plain vector items, each object is created from the class its own record
                // names; AppendObject then decides whether the vector takes it.
                OwnerPtr<NdbObject> item = Restore(child->id, error);
                if (!item) return false;
                if (!v->AppendObject(std::move(item))) {
                    error = L"an item of " + a.ownerClass + L"." + a.name + L" has another class";
                    return false;
                }
            }
            break;
        }
        // Flatten stores no property of such a kind, so a record that has one did not come from
        // it.
        default:
            error = L"property " + a.ownerClass + L"." + a.name + L" has an unknown kind";
            return false;
        }
    }
    return true;
}

} // namespace vexo

namespace vexo {

// Gives the address of a member inside the live object, valid as long as the object is. Levels run
// from derived to base, so a derived property hides a base one of the same name. If nothing is
// found the answer is null and `schema` is left untouched.
void* NdbPropertyAccess::Locate(const NdbObject& object, const std::wstring& name, const NdbPropertySchema** schema)
{
    std::vector<NdbClassLevels::Level> levels;
    std::wstring error;
    if (!NdbClassLevels::Of(object, levels, error)) return nullptr;
    for (const auto& level : levels)
        if (const NdbPropertySchema* p = level.schema->FindPropertySchema(name)) {
            if (schema) *schema = p;
            return level.base + p->offset;
        }
    return nullptr;
}

} // namespace vexo
