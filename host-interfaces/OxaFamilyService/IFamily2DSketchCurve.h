// Curves of a 2-D family sketch. A curve is the external object of a generic element of the
// category BICU_SKETCH_CURVE; that element is the curve's owner and carries the curve's element
// parameters (each curve but a slope line starts with the roof boundary parameters
// RoofBoundaryCurveOffset 0, RoofBoundaryCurveDefineSlope false and RoofBoundaryCurveSlopeAngle 0).
// A curve lies in its sketch's plane: points given in space are projected onto it. Every change
// of a curve, or of its owner's parameters, marks the sketch's data id. Deleting the sketch
// deletes its curves.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/ICurve2d.h"
#include "VexoGraphicsNode/IGraphicsCurve3d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {
class IDocument;
class IElement;
} // namespace vexo

namespace tesk {

class IFamilySketch2D;

enum class FamilySketchCurveType : int { Line = 0, Arc = 1, Ellipse = 2, SlopeLine = 3 };

class IFamily2DSketchCurve {
public:
    static const char* ClassType();
    // The graphics node id of every curve's geometry: references name a curve by it.
    static constexpr std::int64_t CurveNodeId = 1;

    virtual ~IFamily2DSketchCurve() = default;

    virtual FamilySketchCurveType GetCurveType() const = 0;
    // The element that carries (owns) the curve.
    virtual vexo::ElementId GetElementId() const = 0;
    virtual vexo::IElement* GetElement() const = 0;
    virtual vexo::IElement* GetOwnerElement() const = 0;
    virtual vexo::ElementId GetSketchId() const = 0;
    // Null when the sketch is gone.
    virtual IFamilySketch2D* GetSketch() const = 0;

    // The curve in space (graphics node CurveNodeId); null for a curve that shrank to nothing. The
    // pointer stays valid until the curve or its sketch plane changes.
    virtual const vexo::IGraphicsCurve3d* GetGeometryCurve() const = 0;
    // The curve in the coordinates of its sketch plane.
    virtual vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const = 0;
    virtual vexo::Vector3d GetStartPoint() const = 0;
    virtual vexo::Vector3d GetEndPoint() const = 0;

    // The coedge id a body made from the curve gives the faces it makes: the curve's position in
    // its sketch when it was made.
    virtual int GetCoedgeId() const = 0;
    virtual void SetCoedgeId(int coedgeId) = 0;
    // The element of the slope arrow that sets this boundary curve's slope; InvalidID for none
    // (deleting that element clears it).
    virtual vexo::ElementId GetSlopeArrowId() const = 0;
    virtual void SetSlopeArrowId(const vexo::ElementId& slopeArrowId) = 0;
    // A reference line of the sketch (a location line, for one) rather than a drawn curve.
    virtual bool IsReferenceLine() const = 0;
};

} // namespace tesk
