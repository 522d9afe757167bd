// A circular arc of a 2-D family sketch (see IFamily2DSketchCurve). Its angles are measured in
// the sketch plane's coordinate system, from its X axis; the arc runs from the start angle to the
// end angle counter-clockwise about the plane's normal, or clockwise.
#pragma once

#include "OxaFamilyService/IFamily2DSketchCurve.h"

namespace tesk {

class IFamily2DSketchArc : public IFamily2DSketchCurve {
public:
    static const char* ClassType();

    // The arc from `start` through `middle` to `end`. Null (besides the cases of
    // IFamily2DSketchLine::Create) for three points on one line or two that coincide.
    static IFamily2DSketchArc* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                      const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& start,
                                      const vexo::Vector3d& end, const vexo::Vector3d& middle);
    // The arc about `center` with `radius` from `startAngle` to `endAngle`, the angles measured in
    // the frame of `xAxis` and `yAxis` (which lie in the sketch plane), counter-clockwise about
    // xAxis x yAxis when `counterClockwise`. Equal angles give the full circle. Null for a radius
    // not above GeometryTolerances::POINT_EPS, zero or parallel axes, non-finite input.
    static IFamily2DSketchArc* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                      const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& center,
                                      const vexo::Vector3d& xAxis, const vexo::Vector3d& yAxis, double radius,
                                      double startAngle, double endAngle, bool counterClockwise);

    virtual vexo::Vector3d GetCenter() const = 0;
    virtual double GetRadius() const = 0;
    virtual double GetStartAngle() const = 0;
    virtual double GetEndAngle() const = 0;
    virtual bool IsCounterClockwise() const = 0;
    // Changes centre (projected onto the plane), radius and angles; false, with nothing changed,
    // for non-finite input or a radius not above GeometryTolerances::POINT_EPS.
    virtual bool SetArc(const vexo::Vector3d& center, double radius, double startAngle, double endAngle) = 0;
};

} // namespace tesk
