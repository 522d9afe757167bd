// An extrusion: the closed loops of a profile sketch swept along the sketch plane's normal from
// `start` to `end` (distances along the normal from the sketch plane). The profile's lines, arcs
// and ellipses (reference lines and slope arrows aside) are chained into loops by their end
// points, in any order and direction; loops inside loops are holes, loops apart separate solids.
//
// Its end-face sketch lies on a plane through the profile plane's origin spanned by the profile's
// X axis and the extrusion direction (sketch X: the profile's X, sketch Y: its normal). It holds
// the two location lines, reference lines across the profile's extent along X: the bottom line
// at `start`, the top line at `end`. The extrusion takes its start and end from where those lines
// are, so constraints on them (a plane they lie on, a distance between them) move its ends; to the
// solver each line is one unknown that moves only along the extrusion direction.
#pragma once

#include "OxaFamilyService/IFamilyForm.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;
class IFamily2DSketchLine;

class IFamilyExtrusion : public IFamilyForm {
public:
    static const char* ClassType();
    // The names of the location lines' elements (IFamilySketch2D::GetCurveByName finds them).
    static constexpr const wchar_t* BottomLocationLineName = L"BottomLocationLine";
    static constexpr const wchar_t* TopLocationLineName = L"TopLocationLine";

    // A new extrusion of the sketch `sketchId`, with its end-face sketch and location lines. Null
    // for a null document, an id that names no 2-D family sketch, a non-finite start or end, or a
    // refused creation ("form-creation"; nothing is left behind when the end-face sketch cannot
    // be made). A profile that gives no solid (no closed loop, start equal to end) still gives the
    // extrusion; it then has no body, and says why.
    static IFamilyExtrusion* Create(vexo::IDocument* document, const vexo::ElementId& sketchId, double start, double end);

    virtual void SetIsVoid(bool isVoid) = 0;
    // Each null when its element is gone.
    virtual IFamilySketch2D* GetProfileSketch() const = 0;
    virtual IFamilySketch2D* GetEndFaceSketch() const = 0;
    virtual IFamily2DSketchLine* GetBottomLocationLine() const = 0;
    virtual IFamily2DSketchLine* GetTopLocationLine() const = 0;
    // Where the location lines are now, along the extrusion direction (the values kept last when a
    // line is gone).
    virtual double GetStart() const = 0;
    virtual double GetEnd() const = 0;
};

} // namespace tesk
