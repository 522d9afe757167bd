/*
 * Walks an object depth first by mutual recursion: Object goes through the class levels, Property
 * acts on the kind of each property, and Nested enters a contained object and comes back to
 * Object. The visitor sees plain values only; containers show up as steps of the path. A false
 * answer from the visitor, or an object whose levels cannot be found, passes up through all calls
 * and ends the walk. ReferencedIds is one such walk.
 */
#include "VexoDatabase/NdbPropertyWalker.h"

#include "VexoDatabase/NdbClassLevels.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDatabase/NdbVector.h"

#include <new>

namespace vexo {

namespace {

// The offset counts from the base of the class level that registered the property. T is the
// untyped base of the real member, so it must begin at the member's own address.
template <typename T>
T* At(char* base, const NdbPropertySchema& p)
{
    return std::launder(reinterpret_cast<T*>(base + p.offset));
}

class Walker {
public:
    explicit Walker(const NdbPropertyWalker::Visitor& visit) : m_visit(visit) {}

    bool Object(const NdbObject& object, NdbVectorBase* vector, std::size_t item)
    {
        std::vector<NdbClassLevels::Level> levels;
        std::wstring error;
        if (!NdbClassLevels::Of(object, levels, error)) return false;
        // Runs backwards through the list that Of filled. Each level brings its own base address,
        // and a property's offset is valid only with the base of its level.
        for (auto level = levels.rbegin(); level != levels.rend(); ++level)
            for (const NdbPropertySchema& p : level->schema->GetPropertySchemas())
                if (!Property(level->base, p, vector, item)) return false;
        return true;
    }

private:
    bool Property(char* base, const NdbPropertySchema& p, NdbVectorBase* vector, std::size_t item)
    {
        switch (p.kind) {
        case NDB_PROPERTY_VALUE:
        case NDB_PROPERTY_ELEMENT_ID:
        case NDB_PROPERTY_WSTRING:
            // The value refers to m_path itself, which changes as the walk goes on, so a visitor
            // that needs the path later must copy it or take PathText at once.
            return m_visit(NdbPropertyWalker::Value{p, base + p.offset, m_path, vector, item});
        case NDB_PROPERTY_VECTOR: {
            auto* v = At<NdbVectorBase>(base, p);
            for (std::size_t i = 0; i < v->GetCount(); ++i)
                if (!Nested(p, static_cast<std::int64_t>(i), *v->GetItem(i), v, i)) return false;
            return true;
        }
        case NDB_PROPERTY_OWNED_OBJECT: {
            const NdbObject* owned = At<NdbOwnedObjectBase>(base, p)->GetObject();
            // An empty member counts as success. Index -1 marks a step that has no item number.
            return !owned || Nested(p, -1, *owned, nullptr, 0);
        }
        case NDB_PROPERTY_OWNER_VECTOR: {
            const auto* v = At<NdbOwnerVectorBase>(base, p);
            // The index goes into the path only; the vector is passed as null because
            // Value::vector is for NdbVectorBase items.
            for (std::size_t i = 0; i < v->GetCount(); ++i)
                if (!Nested(p, static_cast<std::int64_t>(i), *v->GetObject(i), nullptr, 0)) return false;
            return true;
        }
        default: return true; // not stored
        }
    }
    bool Nested(const NdbPropertySchema& p, std::int64_t index, const NdbObject& object, NdbVectorBase* vector,
                std::size_t item)
    {
        // The step is removed on failure too, so the path always matches the current depth.
        m_path.push_back(NdbPropertyWalker::Step{&p, index});
        const bool ok = Object(object, vector, item);
        m_path.pop_back();
        return ok;
    }

    const NdbPropertyWalker::Visitor& m_visit;
    std::vector<NdbPropertyWalker::Step> m_path;
};

} // namespace

std::wstring NdbPropertyWalker::Value::PathText() const
{
    std::wstring text;
    // Steps {Items, 2} and {Owner, -1} with the property Id give "Items[2].Owner.Id".
    for (const Step& s : path) {
        text += s.property->name;
        if (s.index >= 0) text += L"[" + std::to_wstring(s.index) + L"]";
        text += L".";
    }
    return text + property.name;
}

bool NdbPropertyWalker::Walk(const NdbObject& object, const Visitor& visit)
{
    return Walker(visit).Object(object, nullptr, 0);
}

bool NdbPropertyWalker::IsElementReference(const NdbPropertySchema& property)
{
    return property.kind == NDB_PROPERTY_ELEMENT_ID && !(property.flags & NDB_PROPERTY_FLAG_ELEMENT_IDENTITY);
}

int NdbPropertyWalker::DoubleCount(const NdbPropertySchema& property)
{
    if (property.kind != NDB_PROPERTY_VALUE) return 0;
    // A double gives 8 / 8 = 1 and a Vector3d 24 / 8 = 3.
    if (property.numberKind == NDB_NUMBER_FLOAT) return property.width / static_cast<int>(sizeof(double));
    // Coordinate systems are registered with integer codes but hold an origin and three axes.
    if (property.typeText == L"vexo::Coordinate3d" && property.width == 12 * static_cast<int>(sizeof(double))) return 12;
    return 0;
}

std::vector<ElementId> NdbPropertyWalker::ReferencedIds(const NdbObject& object)
{
    // Ids come in walk order, and one that several properties hold appears several times.
    std::vector<ElementId> ids;
    Walk(object, [&](const Value& v) {
        if (IsElementReference(v.property)) {
            const ElementId id = *static_cast<const ElementId*>(v.address);
            if (id.GetIsValidId()) ids.push_back(id);
        }
        return true;
    });
    return ids;
}

} // namespace vexo
