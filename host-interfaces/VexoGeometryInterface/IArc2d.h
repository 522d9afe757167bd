// A circular arc of the plane: centre, radius, and the angles (radians, from the x axis) at which
// it starts and ends, run counter-clockwise or clockwise. A span of 2 pi or more is the full circle.
#pragma once

#include "VexoGeometryInterface/ICurve2d.h"

namespace vexo {

class IArc2d : public ICurve2d {
public:
    // Runs from `startAngle` to `endAngle` counter-clockwise when `counterClockwise`, else
    // clockwise; the span is taken modulo 2 pi (equal angles give the full circle).
    static OwnerPtr<IArc2d> Create(const Vector2d& center, double radius, double startAngle, double endAngle,
                                   bool counterClockwise);

    virtual Vector2d GetCenter() const = 0;
    virtual double GetRadius() const = 0;
    virtual double GetStartAngle() const = 0;
    // The swept angle, positive counter-clockwise, in (-2 pi, 2 pi] ; |span| = 2 pi is the full circle.
    virtual double GetSpan() const = 0;
    virtual Vector2d GetMiddlePoint() const = 0;
};

} // namespace vexo
