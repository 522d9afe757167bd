// Intersection of lines in space.
#pragma once

#include "VexoGeometryInterface/ILine3d.h"

namespace vexo {

class GIntersector {
public:
    // Whether the two lines, extended without bound, meet: they are not parallel and pass within
    // GeometryTolerances::POINT_EPS of each other. On true, t1 and t2 are the parameters of the
    // meeting point on each line (ILine3d parametrisation; they may lie outside the segments).
    // Skew, parallel or coincident lines, null or zero-length lines answer false and leave t1 and
    // t2 unchanged.
    static bool IntersectWithExtendable(const ILine3d* line1, const ILine3d* line2, double& t1, double& t2);
};

} // namespace vexo
