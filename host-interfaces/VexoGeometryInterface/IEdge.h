// An edge of a body, reached by its index in the body. It carries the graphics node id by which its
// owner finds it again; a new body's edges carry none (an invalid id).
#pragma once

#include "VexoFoundation/GraphicsNodeId.h"

namespace vexo {

class IEdge {
public:
    virtual ~IEdge() = default;

    virtual int GetIndex() const = 0;
    virtual GraphicsNodeId GetGraphicsNodeId() const = 0;
    virtual void SetGraphicsNodeId(const GraphicsNodeId& id) = 0;

protected:
    IEdge() = default;
    IEdge(const IEdge&) = default;
    IEdge& operator=(const IEdge&) = default;
};

} // namespace vexo
