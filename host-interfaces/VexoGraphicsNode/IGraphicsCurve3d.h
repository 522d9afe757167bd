// A bounded curve in space that the host draws or keeps: a sketch's curve, a railing's trace. The
// clone of a curve is cast to the kind needed (IGraphicsLine, IGraphicsArc).
#pragma once

#include "VexoGraphicsNode/IGraphicsNode.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class IGraphicsCurve3d : public IGraphicsNode {
public:
    virtual double GetLength() const = 0;
    virtual Vector3d GetStartPoint() const = 0;
    virtual Vector3d GetEndPoint() const = 0;

protected:
    IGraphicsCurve3d() = default;
    IGraphicsCurve3d(const IGraphicsCurve3d&) = default;
    IGraphicsCurve3d& operator=(const IGraphicsCurve3d&) = default;
};

} // namespace vexo
