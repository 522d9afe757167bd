/*
 * Finds the closest points of two unbounded lines in space and decides by the gap between them
 * whether the lines meet. One query holds the gap to POINT_EPS and returns the parameters; the
 * other uses the caller's tolerance, can also demand that both points lie in the lines' ranges,
 * and returns the point midway. The caller's outputs are written only on success.
 */
#include "VexoGeometryInterface/GGeoDistance.h"
#include "VexoGeometryInterface/GIntersector.h"

#include "VexoGeometryInterface/GeometryTolerances.h"

#include <cmath>

namespace vexo {
namespace {

// Closest points of two unbounded lines, as parameters on each; false when they are parallel.
bool ClosestParameters(const ILine3d& a, const ILine3d& b, double& ta, double& tb)
{
    const Vector3d u = a.GetDirection();
    const Vector3d v = b.GetDirection();
    if (u.IsZero(0.5) || v.IsZero(0.5)) return false;
    const Vector3d w = a.GetBasePoint() - b.GetBasePoint();
    if (!w.IsFinite()) return false;
    const double c = u.Dot(v);
    const double denom = 1.0 - c * c; // sin^2 of the angle between unit directions
    // The negated comparison also turns away a NaN, and the divisions below need a denominator
    // well clear of zero.
    if (!(denom > GeometryTolerances::PARALLEL_EPS * GeometryTolerances::PARALLEL_EPS)) return false;
    const double d = u.Dot(w);
    const double e = v.Dot(w);
    // For a along x from the origin and b along y from (3, -2, 0): w = (-3, 2, 0), c = 0, d = -3,
    // e = 2, so ta = 3 and tb = 2, both giving (3, 0, 0).
    ta = (c * e - d) / denom;
    tb = (e - c * d) / denom;
    return std::isfinite(ta) && std::isfinite(tb);
}

} // namespace

bool GIntersector::IntersectWithExtendable(const ILine3d* line1, const ILine3d* line2, double& t1, double& t2)
{
    if (!line1 || !line2) return false;
    double a = 0, b = 0;
    if (!ClosestParameters(*line1, *line2, a, b)) return false;
    // Skew lines have closest points too, so only the gap tells a real meeting.
    if ((line1->GetPoint(a) - line2->GetPoint(b)).Length() > GeometryTolerances::POINT_EPS) return false;
    t1 = a;
    t2 = b;
    return true;
}

bool GGeoDistance::IsLineLineIntersected(const ILine3d* line1, const ILine3d* line2, Vector3d& point, bool extend,
                                         double tolerance)
{
    if (!line1 || !line2) return false;
    double a = 0, b = 0;
    if (!ClosestParameters(*line1, *line2, a, b)) return false;
    const Vector3d pa = line1->GetPoint(a);
    const Vector3d pb = line2->GetPoint(b);
    if ((pa - pb).Length() > tolerance) return false;
    if (!extend && (!line1->GetRange().Contains(a, tolerance) || !line2->GetRange().Contains(b, tolerance)))
        return false;
    point = (pa + pb) * 0.5;
    return true;
}

} // namespace vexo
