// Distances and meeting points of lines in space.
#pragma once

#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/ILine3d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class GGeoDistance {
public:
    // Whether the two lines meet, and where. With `extend` the lines are unbounded; without it the
    // meeting point must lie on both segments (within `tolerance` of their ends). The lines meet when
    // they are not parallel and pass within `tolerance` of each other; the point written is the
    // middle of their closest points. On false `point` is left unchanged (parallel, coincident, skew
    // or null lines, or a meeting point off a segment).
    static bool IsLineLineIntersected(const ILine3d* line1, const ILine3d* line2, Vector3d& point, bool extend = true,
                                      double tolerance = Constants::DOUBLE_EPS);
};

} // namespace vexo
