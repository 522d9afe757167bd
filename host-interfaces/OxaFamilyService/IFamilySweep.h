// A sweep: the closed loops of a profile sketch (chained as IFamilyExtrusion chains them) carried
// along a path, the lines and arcs of a path sketch chained by their end points into one chain
// (open, or closed on itself) that runs the way the path's first curve was drawn. The profile is
// taken where its plane first meets the chain, turned there by the least rotation onto the plane
// perpendicular to the chain (a level x axis stays level under a rising chain), and kept
// perpendicular to the chain's tangent all along it, with mitred corners (GBodyCreator::CreateSweepBody); the start face is the one at the
// chain's start.
#pragma once

#include "OxaFamilyService/IFamilyForm.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;

class IFamilySweep : public IFamilyForm {
public:
    static const char* ClassType();

    // A new sweep of the profile sketch along the path sketch; `option` is kept and has no effect.
    // Null for a null document, ids that name no 2-D family sketch, or a refused creation
    // ("form-creation"). A path that does not chain, or a profile its plane cannot take from the
    // path, gives the form without a body.
    static IFamilySweep* Create(vexo::IDocument* document, const vexo::ElementId& pathSketchId,
                                const vexo::ElementId& profileSketchId, int option);

    virtual void SetIsVoid(bool isVoid) = 0;
    // The path sketch and the profile sketch; each null when its element is gone.
    virtual IFamilySketch2D* GetFirstSketch() const = 0;
    virtual IFamilySketch2D* GetSecondSketch() const = 0;
    virtual int GetOption() const = 0;
};

} // namespace tesk
