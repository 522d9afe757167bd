// A slope arrow of a 2-D family sketch: a straight line that sets the slope of the boundary curve
// linked to it (IFamily2DSketchCurve::SetSlopeArrowId). The implementation class
// tesk::Family2DSketchSlopeLine tells how the slope is defined.
#pragma once

#include "OxaFamilyService/IFamily2DSketchCurve.h"

namespace tesk {

class IFamily2DSketchSlopeLine : public IFamily2DSketchCurve {
public:
    static const char* ClassType();

    // As IFamily2DSketchLine::Create; the arrow starts defined by end heights, both 0.
    static IFamily2DSketchSlopeLine* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                            const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& start,
                                            const vexo::Vector3d& end);

    virtual bool SetStartAndEndPoint(const vexo::Vector3d& start, const vexo::Vector3d& end) = 0;
};

} // namespace tesk
