// A sloped extrusion: the closed loops of a profile sketch (chained as IFamilyExtrusion chains
// them) swept along a direction tilted away from the sketch plane's normal. The direction is the
// normal turned by `tiltAboutX` about the sketch's X axis, after turning it by `tiltAboutY` about
// its Y axis (radians, right-hand rule); the section starts `startOffset` along that direction
// from the sketch plane and runs `length` along it. (0, 0, 0, L) is a straight prism L long along
// the sketch normal.
#pragma once

#include "OxaFamilyService/IFamilyForm.h"
#include "VexoMathInterface/Coordinate3d.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;

class IFamilySlopedExtrusion : public IFamilyForm {
public:
    static const char* ClassType();

    // A new sloped extrusion of the sketch `sketchId`; `coordinate` is kept as the system the form
    // was placed in and does not enter its body. Null for a null document, an id that names no
    // 2-D family sketch, non-finite numbers, or a refused creation ("form-creation"). A direction
    // that lies in the sketch plane, or no length, gives the form without a body.
    static IFamilySlopedExtrusion* Create(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                          const vexo::ElementId& sketchId, double startOffset, double tiltAboutX,
                                          double tiltAboutY, double length);

    virtual void SetIsVoid(bool isVoid) = 0;
    // Null when its element is gone.
    virtual IFamilySketch2D* GetProfileSketch() const = 0;
    virtual const vexo::Coordinate3d& GetCoordinate() const = 0;
    // The unit direction of the sweep, in space; the sketch normal when the sketch is gone.
    virtual vexo::Vector3d GetDirection() const = 0;
};

} // namespace tesk
