// A distance between two references (planes, lines, points; see IFamilyDimensionConstraint for
// the value it holds). Between a plane or line and anything it is measured along the plane's
// normal or across the line in its plane, to the other's point (a line's middle, a circle's
// centre); between points it is the distance of the points.
#pragma once

#include "OxaModelFamily/FamilyConstraintImpl.h"

namespace tesk {

class FamilyDistanceConstraint final : public FamilyDimensionConstraintImpl<IFamilyDimensionConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyDistanceConstraint, "tesk::FamilyDistanceConstraint", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C710")
public:
    // A new distance constraint without references, shown by the dimension `dimensionId`. The two
    // ids name the sketch it lives in and that sketch's plane (InvalidID in space). Null for a null
    // document or a refused creation ("constraint-creation").
    static FamilyDistanceConstraint* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                            const vexo::ElementId& sketchPlaneId, const vexo::ElementId& dimensionId,
                                            const vexo::Coordinate3d& coordinate);
    FamilyDistanceConstraint() = default;
    void* QueryObject(const char* classType) const override;

private:
    friend void RegisterModelFamilySchemas();
};

} // namespace tesk
