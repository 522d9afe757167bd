// The constraints an element takes part in: a constraint that references the element registers
// its id here, so that the element can name the constraints that hold it.
#pragma once

#include "VexoFoundation/ElementId.h"

#include <vector>

namespace vexo {

class IElementConstraintBehavior {
public:
    virtual ~IElementConstraintBehavior() = default;
    // False for an invalid id or one already registered; the list is unchanged then.
    virtual bool AddConstraintId(const ElementId& constraintId) = 0;
    virtual bool RemoveConstraintId(const ElementId& constraintId) = 0;
    // In registration order. Ids of constraints deleted since stay until removed.
    virtual std::vector<ElementId> GetConstraintIds() const = 0;
};

} // namespace vexo
