// Parallel (5), perpendicular (8), coincident points (12) and lies-on (20) constraints, made by
// tesk::ConstraintUtility.
#pragma once

#include "OxaFamilyService/IFamilyGeometryConstraint.h"
#include "OxaModelFamily/FamilyConstraintImpl.h"

namespace tesk {

class FamilyGeometryConstraint final : public FamilyConstraintImpl<IFamilyGeometryConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyGeometryConstraint, "tesk::FamilyGeometryConstraint", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C714")
public:
    // Null for a null document, another kind or a refused creation ("constraint-creation").
    static FamilyGeometryConstraint* Create(vexo::IDocument* document, FamilyConstraintType type, const vexo::ElementId& sketchId,
                                            const vexo::ElementId& sketchPlaneId, const vexo::Coordinate3d& coordinate);
    FamilyGeometryConstraint() = default;
    void* QueryObject(const char* classType) const override;

private:
    friend void RegisterModelFamilySchemas();
};

} // namespace tesk
