// A circular arc in space: in the x-y plane of a frame, about its origin, counter-clockwise about
// its z axis from a start angle to an end angle (radians from the frame's x axis).
#pragma once

#include "VexoGraphicsNode/IGraphicsCurve3d.h"
#include "VexoMathInterface/Coordinate3d.h"

namespace vexo {

class IGraphicsArc : public IGraphicsCurve3d {
public:
    // Null for a radius that is not finite or not above GeometryTolerances::POINT_EPS, non-finite
    // angles, or an end angle not above the start angle; a span above 2 pi is cut to the full circle.
    static OwnerPtr<IGraphicsArc> Create(const Coordinate3d& frame, double radius, double startAngle, double endAngle);

    virtual Vector3d GetCenter() const = 0;
    virtual Vector3d GetNormal() const = 0;
    virtual double GetRadius() const = 0;
    virtual Vector3d GetMiddlePoint() const = 0;

protected:
    IGraphicsArc() = default;
    IGraphicsArc(const IGraphicsArc&) = default;
    IGraphicsArc& operator=(const IGraphicsArc&) = default;
};

} // namespace vexo
