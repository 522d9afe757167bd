// An element's model shape: the graphics it shows, computed by its graphics calculator. Its
// regeneration data id names the element (object id) and the shape datum.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/RegenDataId.h"

namespace vexo {

class IElementModelShape {
public:
    virtual ~IElementModelShape() = default;
    virtual RegenDataId GetRegenDataId() const = 0;
    // Replaces the previous shape.
    virtual void SetGraphicsElementShape(OwnerPtr<IGraphicsElementShape> shape) = 0;
    virtual const IGraphicsElementShape* GetGraphicsElementShape() const = 0;
};

} // namespace vexo
