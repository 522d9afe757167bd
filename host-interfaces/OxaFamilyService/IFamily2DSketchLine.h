// A straight curve of a 2-D family sketch (see IFamily2DSketchCurve).
#pragma once

#include "OxaFamilyService/IFamily2DSketchCurve.h"

namespace tesk {

class IFamily2DSketchLine : public IFamily2DSketchCurve {
public:
    static const char* ClassType();

    // A new line of the sketch `sketchId` from `start` to `end` (projected onto the sketch plane).
    // `sketchPlaneId` may be InvalidID; a valid one must name the sketch's plane. Null for a null
    // document, no such sketch, another plane, non-finite points, points that coincide once
    // projected (closer than GeometryTolerances::POINT_EPS), or a refused creation
    // ("sketch-curve-creation").
    static IFamily2DSketchLine* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                       const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& start,
                                       const vexo::Vector3d& end);
    // The same, made as a reference line of the sketch; it carries no boundary parameters.
    static IFamily2DSketchLine* CreateAsReference(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                  const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& start,
                                                  const vexo::Vector3d& end);

    // Moves the line's ends (projected onto the plane); false, with nothing changed, for
    // non-finite points.
    virtual bool SetStartAndEndPoint(const vexo::Vector3d& start, const vexo::Vector3d& end) = 0;
};

} // namespace tesk
