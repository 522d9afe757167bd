// The diameter of a sketch arc.
#pragma once

#include "OxaModelFamily/FamilyConstraintImpl.h"

namespace tesk {

class FamilyDiameterConstraint final : public FamilyDimensionConstraintImpl<IFamilyDimensionConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyDiameterConstraint, "tesk::FamilyDiameterConstraint", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C713")
public:
    // A diameter constraint of the arc `arcId` (its one reference, node 1), its dimension drawn at
    // `position` with `offset`, measured at once. Null for a null document, an id that names no
    // sketch arc, or a refused creation.
    static FamilyDiameterConstraint* Create(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                            const vexo::ElementId& arcId, const vexo::ElementId& sketchId,
                                            const vexo::ElementId& sketchPlaneId, const vexo::Coordinate3d& coordinate,
                                            int options = 0);
    FamilyDiameterConstraint() = default;
    void* QueryObject(const char* classType) const override;
    const vexo::Vector3d& GetDimensionPosition() const { return m_position; }
    double GetDimensionOffset() const { return m_offset; }

private:
    friend void RegisterModelFamilySchemas();
    vexo::Vector3d m_position;
    double m_offset = 0.0;
};

} // namespace tesk
