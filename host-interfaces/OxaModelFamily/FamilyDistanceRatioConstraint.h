// A distance ratio over three references first, middle, last: the distance first-middle is the
// ratio times the distance first-last, both measured from the first (so 0.5 keeps the middle one
// halfway, and a negative ratio puts it on the other side of the first). The ratio is what it holds.
#pragma once

#include "OxaModelFamily/FamilyConstraintImpl.h"

namespace tesk {

class FamilyDistanceRatioConstraint final : public FamilyDimensionConstraintImpl<IFamilyDimensionConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyDistanceRatioConstraint, "tesk::FamilyDistanceRatioConstraint",
                                L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C711")
public:
    // As FamilyDistanceConstraint::Create; the ratio starts at 0.5.
    static FamilyDistanceRatioConstraint* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                 const vexo::ElementId& sketchPlaneId, const vexo::ElementId& dimensionId,
                                                 const vexo::Coordinate3d& coordinate);
    FamilyDistanceRatioConstraint() = default;
    void* QueryObject(const char* classType) const override;

    // The two are one: the ratio held. A non-finite ratio is refused (nothing changes).
    void SetRatio(double ratio);
    void SetDistanceRatio(double ratio) { SetRatio(ratio); }
    double GetRatio() const { return m_dimension.value; }

private:
    friend void RegisterModelFamilySchemas();
};

} // namespace tesk
