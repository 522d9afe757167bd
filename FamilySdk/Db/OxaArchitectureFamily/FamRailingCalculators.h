// The railing's graphics calculator: it computes the railing's model shape from its profile
// sketch, the sketch-editing flag and, in a family document, the family parameters that hold its
// railing type.
#pragma once

#include "FamRailing.h"

#include "VexoModel/ICalculator.h"

namespace tesk {

class FamRailingGRepCalculator : public vexo::VexoCalculatorBase {
public:
    using VexoCalculatorBase::VexoCalculatorBase;

    // The editing flag's and the sketch id's data ids, the sketch's own when there is one, and
    // in a family document the family manager's two; nothing, with "目标为空", without target.
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
    void Execute() override;
    std::wstring GetCalculatorName() const override { return L"FamRailingGRepCalculator"; }
    vexo::IElement* GetTargetElement() const override { return GetTarget(); }
    // The railing its data id names; null when there is none.
    FamRailing* GetTarget() const;
};

vexo::OwnerPtr<vexo::ICalculator> CreateFamRailingGRepCalculator(vexo::IDocument* document, const RegenDataId& id);

} // namespace tesk
