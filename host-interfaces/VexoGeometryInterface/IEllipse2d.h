// An arc of an ellipse in the plane. The ellipse is given by its centre, the direction of its first
// axis and the semi-axes along and across that direction (either may be the larger); a point at
// parameter angle t is centre + a cos(t) u + b sin(t) v, with v the first axis turned a quarter
// counter-clockwise.
#pragma once

#include "VexoGeometryInterface/ICurve2d.h"

namespace vexo {

class IEllipse2d : public ICurve2d {
public:
    // Runs from parameter angle `startAngle` to `endAngle`, counter-clockwise when
    // `counterClockwise`, else clockwise; the span is taken modulo 2 pi, so 0 to 2 pi (or equal
    // angles) is the whole ellipse. A zero axis direction gives an invalid curve (IsValid false).
    static OwnerPtr<IEllipse2d> Create(const Vector2d& center, const Vector2d& axisDirection, double axisRadius,
                                       double crossRadius, double startAngle, double endAngle,
                                       bool counterClockwise);

    virtual Vector2d GetCenter() const = 0;
    // Unit direction of the first axis.
    virtual Vector2d GetAxisDirection() const = 0;
    virtual double GetAxisRadius() const = 0;
    virtual double GetCrossRadius() const = 0;
    virtual double GetStartAngle() const = 0;
    // The swept parameter angle, positive counter-clockwise; |span| = 2 pi is the whole ellipse.
    virtual double GetSpan() const = 0;
};

} // namespace vexo
