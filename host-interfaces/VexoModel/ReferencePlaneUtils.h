// Making reference planes and finding the ones a view shows.
#pragma once

#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/IReferencePlane.h"

#include <vector>

namespace vexo {

class IDocument;

struct ReferencePlaneUtils {
    // A new plane of `document` through `start` and `end` that contains `direction` (see
    // IReferencePlane for its coordinate system). Its display rectangle starts as the square of
    // the segment's length about the origin. Null for a null document, non-finite input, points
    // closer than GeometryTolerances::POINT_EPS, a direction that is zero or parallel to the
    // segment, or a refused creation ("reference-plane-creation").
    static IReferencePlane* CreateByPoints(IDocument* document, const Vector3d& start, const Vector3d& end,
                                           const Vector3d& direction, int options = 0);

    // Clears `planes`, then lists the planes of `document` that a view with the coordinate system
    // `coordinate` shows edge-on: those whose normal lies in the system's XY plane, in document
    // order. Elements of the plane category that are no planes are passed over. False only for a
    // null document.
    static bool GetVisibleReferencePlanes(const IDocument* document, const Coordinate3d& coordinate,
                                          std::vector<IReferencePlane*>& planes);
};

} // namespace vexo
