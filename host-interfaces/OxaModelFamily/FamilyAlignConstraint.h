// The external object behind tesk::IFamilyAlignConstraint.
#pragma once

#include "OxaModelFamily/FamilyConstraintImpl.h"
#include "OxaModelFamily/IFamilyAlignConstraint.h"

namespace tesk {

// Gives align constraints their concrete class: storage, references and parent reporting come from
// the shared template, and only QueryObject is its own, answering also for the more general
// constraint interfaces.
class FamilyAlignConstraint final : public FamilyConstraintImpl<IFamilyAlignConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyAlignConstraint, "tesk::FamilyAlignConstraint", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C715")
public:
    FamilyAlignConstraint() = default;
    void* QueryObject(const char* classType) const override;

private:
    friend void RegisterModelFamilySchemas();
};

} // namespace tesk
