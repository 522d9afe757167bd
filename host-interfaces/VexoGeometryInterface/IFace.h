// A face of a body, reached by its index in the body. It carries the graphics node id by which its
// owner finds it again; a new body's faces carry none (an invalid id).
#pragma once

#include "VexoFoundation/GraphicsNodeId.h"

namespace vexo {

class IFace {
public:
    virtual ~IFace() = default;

    virtual int GetIndex() const = 0;
    virtual GraphicsNodeId GetGraphicsNodeId() const = 0;
    virtual void SetGraphicsNodeId(const GraphicsNodeId& id) = 0;

protected:
    IFace() = default;
    IFace(const IFace&) = default;
    IFace& operator=(const IFace&) = default;
};

} // namespace vexo
