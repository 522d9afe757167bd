// An elliptic arc of a 2-D family sketch (see IFamily2DSketchCurve).
#pragma once

#include "OxaFamilyService/IFamily2DSketchCurve.h"

namespace tesk {

class IFamily2DSketchEllipse : public IFamily2DSketchCurve {
public:
    static const char* ClassType();

    // The ellipse about `center` whose first axis runs along `axis` with the semi-axis
    // `axisRadius` and whose second axis (normal x axis) has `crossRadius`; the point at parameter
    // angle t is center + axisRadius cos(t) axis + crossRadius sin(t) (normal x axis), run from
    // `startAngle` to `endAngle` counter-clockwise about `normal` when `counterClockwise`. Equal
    // angles give the whole ellipse. Null for radii not above GeometryTolerances::POINT_EPS, a
    // zero axis or normal, an axis along the normal, or a normal off the sketch plane's.
    static IFamily2DSketchEllipse* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                          const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& center,
                                          const vexo::Vector3d& normal, const vexo::Vector3d& axis, double axisRadius,
                                          double crossRadius, double startAngle, double endAngle,
                                          bool counterClockwise);

    virtual vexo::Vector3d GetCenter() const = 0;
    virtual vexo::Vector3d GetAxisDirection() const = 0;
    virtual double GetAxisRadius() const = 0;
    virtual double GetCrossRadius() const = 0;
    // Moves the ellipse to `center` (projected onto the plane); false for a non-finite point.
    virtual bool SetCenter(const vexo::Vector3d& center) = 0;
};

} // namespace tesk
