// A chain of plane curves, each starting where the one before ends: one loop of a polygon, or an
// open path. A loop need not repeat its first point; the polygon closes it. Each Create is a
// request of the fault-injection kind "curve-creation", which makes it answer null.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/ICurve2d.h"
#include "VexoMathInterface/Box3d.h"
#include "VexoMathInterface/Vector2d.h"

#include <vector>

namespace vexo {

class IPolyCurve {
public:
    virtual ~IPolyCurve() = default;

    // An empty chain, filled with AddCurve.
    static OwnerPtr<IPolyCurve> Create();
    // Straight segments through `points` in order. A point within GeometryTolerances::POINT_EPS of
    // the one kept before it is dropped; fewer than two distinct points give an empty chain.
    static OwnerPtr<IPolyCurve> Create(const std::vector<Vector2d>& points);

    virtual OwnerPtr<IPolyCurve> Clone() const = 0;
    // Appends the curve to the chain; false (and nothing added) for a null curve.
    virtual bool AddCurve(OwnerPtr<ICurve2d> curve) = 0;
    virtual int GetCurveCount() const = 0;
    // Null outside 0 .. GetCurveCount() - 1.
    virtual const ICurve2d* GetCurve(int index) const = 0;
    // True when the chain has at least one curve, every curve is valid (ICurve2d::IsValid) and each
    // curve starts within GeometryTolerances::POINT_EPS of the end of the one before.
    virtual bool IsValid() const = 0;
    // The box of the curves as they run, in the plane z = 0: the ends of lines, and the ends and
    // the points farthest out along x and y of arcs and elliptic arcs (a curve of another kind
    // counts with its ends). Empty for a chain without curves.
    virtual Box3d GetBox() const = 0;

protected:
    IPolyCurve() = default;
    IPolyCurve(const IPolyCurve&) = default;
    IPolyCurve& operator=(const IPolyCurve&) = default;
};

} // namespace vexo
