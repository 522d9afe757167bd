// The stair's graphics calculator: it computes the stair's model shape from its base coordinate
// system and, in a family document, from the family parameters.
#pragma once

#include "FamStair.h"
#include "FormRegeneration.h"

namespace tesk {

class FamStairGRepCalculator : public regen::PlacedFormGRepCalculator<FamStair> {
public:
    using PlacedFormGRepCalculator::PlacedFormGRepCalculator;
    std::wstring GetCalculatorName() const override { return L"FamStairGRepCalculator"; }

protected:
    void Compute(FamStair& stair) override { stair.ComputeGRep(); }
};

vexo::OwnerPtr<vexo::ICalculator> CreateFamStairGRepCalculator(vexo::IDocument* document, const RegenDataId& id);

} // namespace tesk
