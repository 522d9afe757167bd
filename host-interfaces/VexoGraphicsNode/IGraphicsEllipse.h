// An arc of an ellipse in space: in the x-y plane of a frame, about its origin, with semi-axes
// along the frame's x and y axes; the point at parameter angle t is origin + a cos(t) x + b sin(t) y,
// run counter-clockwise about the frame's z axis from a start to an end angle.
#pragma once

#include "VexoGraphicsNode/IGraphicsCurve3d.h"
#include "VexoMathInterface/Coordinate3d.h"

namespace vexo {

class IGraphicsEllipse : public IGraphicsCurve3d {
public:
    // Null for semi-axes that are not finite or not above GeometryTolerances::POINT_EPS, non-finite
    // angles, or an end angle not above the start angle; a span above 2 pi is cut to the whole ellipse.
    static OwnerPtr<IGraphicsEllipse> Create(const Coordinate3d& frame, double axisRadius, double crossRadius,
                                             double startAngle, double endAngle);

    virtual Vector3d GetCenter() const = 0;
    virtual Vector3d GetNormal() const = 0;
    virtual Vector3d GetAxisDirection() const = 0;
    virtual double GetAxisRadius() const = 0;
    virtual double GetCrossRadius() const = 0;
    virtual Vector3d GetPointAt(double angle) const = 0;

protected:
    IGraphicsEllipse() = default;
    IGraphicsEllipse(const IGraphicsEllipse&) = default;
    IGraphicsEllipse& operator=(const IGraphicsEllipse&) = default;
};

} // namespace vexo
