// Small plane helpers shared by the roof's wavefront, surface and outline check.
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <algorithm>
#include <cmath>

namespace vexo::roof {

// Vector2d's own length is exact to the last bit and far slower; the roof needs no more than this.
inline double Norm(const Vector2d& v) { return std::sqrt(v.SqrLength()); }

inline Vector2d LeftNormal(const Vector2d& d) { return {-d.Y(), d.X()}; }

inline double DistanceToSegment(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    const Vector2d ab = b - a;
    const double l2 = ab.SqrLength();
    const double s = l2 > 0.0 ? std::clamp((p - a).Dot(ab) / l2, 0.0, 1.0) : 0.0;
    return Norm(p - (a + ab * s));
}

// One step of the even-odd test: whether the edge from a to b crosses the ray from p towards +x.
inline bool CrossesRayFrom(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    return (a.Y() > p.Y()) != (b.Y() > p.Y()) && p.X() < (b.X() - a.X()) * (p.Y() - a.Y()) / (b.Y() - a.Y()) + a.X();
}

} // namespace vexo::roof
