/*
 * Links the railing to regeneration: the calculator names the data the geometry depends on, and
 * when executed it hands over to the railing's ComputeGRep. It keeps no railing pointer but looks
 * the element up at each call.
 */
#include "FamRailingCalculators.h"

#include "FormRegeneration.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"

namespace tesk {

void FamRailingGRepCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
{
    const FamRailing* railing = GetTarget();
    if (!railing) {
        VEXO_DEBUG_WARN(L"目标为空");
        return;
    }
    ids.push_back(railing->GetIsEditingSketchRdId());
    ids.push_back(railing->GetProfileSketchIdRdId());
    // The id is an input itself, so a switch to another sketch counts as a change; the sketch's
    // own data can be added only while the id resolves.
    if (railing->GetProfileSketchId().GetIsValidId())
        if (const IFamilySketch2D* sketch = railing->GetProfileSketch()) ids.push_back(sketch->GetRegenDataId());
    if (vexo::IDocument* document = GetDocument(); document && document->IsFamilyDocument())
        regen::ReportFamilyManagerInputs(document, ids);
}

void FamRailingGRepCalculator::Execute()
{
    FamRailing* railing = GetTarget();
    if (!railing) {
        VEXO_DEBUG_WARN(L"目标为空");
        return;
    }
    railing->ComputeGRep();
}

FamRailing* FamRailingGRepCalculator::GetTarget() const
{
    // The object id within the output's data id is the railing's element id.
    return vexo::DocUtil::GetElement<FamRailing>(GetDocument(), vexo::ElementId(GetRegenDataId().ObjectId));
}

vexo::OwnerPtr<vexo::ICalculator> CreateFamRailingGRepCalculator(vexo::IDocument* document, const RegenDataId& id)
{
    return std::make_unique<FamRailingGRepCalculator>(document, id);
}

} // namespace tesk
