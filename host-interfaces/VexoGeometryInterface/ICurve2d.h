// A bounded curve of the plane: a piece of a poly-curve, and so of a polygon's loop. Lines, arcs
// and ellipse arcs are the kinds the host knows; the kind tells which interface to cast to.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoMathInterface/Vector2d.h"

namespace vexo {

enum class Curve2dType : int {
    Line = 0,    // ILine2d
    Arc = 1,     // IArc2d
    Ellipse = 2, // IEllipse2d
};

class ICurve2d {
public:
    virtual ~ICurve2d() = default;

    virtual Curve2dType GetType() const = 0;
    virtual OwnerPtr<ICurve2d> Clone() const = 0;
    virtual Vector2d GetStartPoint() const = 0;
    virtual Vector2d GetEndPoint() const = 0;
    virtual double GetLength() const = 0;
    // The point at `t` in [0, 1] of the way from the start point to the end point.
    virtual Vector2d GetPointAt(double t) const = 0;
    // False for non-finite data and for curves that shrink to a point (shorter than
    // GeometryTolerances::POINT_EPS).
    virtual bool IsValid() const = 0;

protected:
    ICurve2d() = default;
    ICurve2d(const ICurve2d&) = default;
    ICurve2d& operator=(const ICurve2d&) = default;
};

} // namespace vexo
