// The stair step's graphics calculator: it computes the step's model shape from its base
// coordinate system and, in a family document, from the family parameters.
#pragma once

#include "FamStairStep.h"
#include "FormRegeneration.h"

namespace tesk {

class FamStairStepGRepCalculator : public regen::PlacedFormGRepCalculator<FamStairStep> {
public:
    using PlacedFormGRepCalculator::PlacedFormGRepCalculator;
    std::wstring GetCalculatorName() const override { return L"FamStairStepGRepCalculator"; }

protected:
    void Compute(FamStairStep& step) override { step.ComputeGRep(); }
};

vexo::OwnerPtr<vexo::ICalculator> CreateFamStairStepGRepCalculator(vexo::IDocument* document, const RegenDataId& id);

} // namespace tesk
