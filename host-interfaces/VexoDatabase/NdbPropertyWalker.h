// A walk over every stored value of a persisted object and of everything it owns, through the
// class schemas (every level of the class chain, the items of its vectors and its owned objects),
// for checks and fixes that must cover every class without knowing it: the element ids an object
// refers to, the numbers it holds.
#pragma once

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoFoundation/ElementId.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vexo {

class NdbObject;
class NdbVectorBase;

class NdbPropertyWalker {
public:
    // Where a value lies: the properties that lead to it from the walked object, each with the item
    // index inside a vector (-1 outside one).
    struct Step {
        const NdbPropertySchema* property;
        std::int64_t index;
    };
    struct Value {
        const NdbPropertySchema& property;
        void* address;                    // the member; writes to it must be announced by the caller
        const std::vector<Step>& path;    // the containing properties, outermost first
        NdbVectorBase* vector;            // the vector whose item holds the value, or null
        std::size_t item;                 // that item's index
        // "Values[3].Value.Value": the path and the property, for messages.
        std::wstring PathText() const;
    };
    // Answers false to stop the walk.
    using Visitor = std::function<bool(const Value&)>;

    // Visits the fixed-width, element-id and text properties of `object` and of what it owns, in
    // archive order. False when the visitor stopped the walk or an object has no schema.
    static bool Walk(const NdbObject& object, const Visitor& visit);

    // An element-id property that refers to another element: every element-id property but the
    // one that holds an element's own identity.
    static bool IsElementReference(const NdbPropertySchema& property);
    // How many doubles a fixed-width property holds (a double, a vector, a coordinate system),
    // 0 for other values.
    static int DoubleCount(const NdbPropertySchema& property);
    // The element ids that `object` refers to, valid ones only.
    static std::vector<ElementId> ReferencedIds(const NdbObject& object);
};

} // namespace vexo
