/*
 * Ties a roof to copying, moving and regeneration. Copies and moves are passed on to the sketch
 * the roof stands on, since the solid is derived from it. Regeneration uses up to two calculators,
 * linked by the roof's Thickness data id: the thickness calculator is created for that id and the
 * graphics calculator reports it as an input. Neither keeps a pointer to the roof; they look it up
 * by id on each call.
 */
#include "FamRoofCalculators.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ICopyStrategy.h"
#include "VexoModel/IElementModelShape.h"

namespace tesk {

namespace {

// Null both for a null element and for one that is not a roof, so callers need a single test.
const FamRoof* RoofOf(const vexo::IElement* element)
{
    return element ? vexo::QueryAs<FamRoof>(element->AsNdbObject()) : nullptr;
}

// Forwards a move of the roof to the transformation component of its sketch's element.
template <typename Move>
bool MoveSketch(const vexo::IElement* owner, Move&& move)
{
    const FamRoof* roof = RoofOf(owner);
    if (!roof) return false;
    const IFamilySketch2D* sketch = roof->GetSketch();
    if (!sketch) return true;
    // Only the sketch's element is moved. The roof's body is not touched here; it depends on the
    // sketch through the data id that the graphics calculator reports.
    vexo::IElement* element = sketch->GetElement();
    vexo::IElementTransformationComponent* component = element ? element->GetElementTransformationComponent() : nullptr;
    return component ? move(*component) : false;
}

// The family manager the thickness calculator reads, with a warning for what is missing; null,
// without warning, outside family documents.
IFamilyManager* FamilyManagerOf(const FamRoof* roof)
{
    if (!roof) {
        VEXO_DEBUG_WARN(L"pFamRoof为无效参数");
        return nullptr;
    }
    vexo::IDocument* document = roof->GetDocument();
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为无效参数");
        return nullptr;
    }
    if (!document->IsFamilyDocument()) return nullptr;
    IFamilyManager* fm = IFamilyManager::Get(document);
    if (!fm) VEXO_DEBUG_WARN(L"pFamilyManager为无效参数");
    return fm;
}

} // namespace

void FamRoofCopyStrategyComponent::Report(const vexo::ICopyContext& context, vexo::ICopyStrategyReporter& reporter) const
{
    FamFormCopyStrategyComponent::Report(context, reporter);
    const FamRoof* roof = vexo::DocUtil::GetElement<FamRoof>(GetDocument(), GetOwnerElementId());
    if (!roof) {
        VEXO_DEBUG_WARN(L"获取到的Element指针不应该为空");
        return;
    }
    reporter.ReportToCopy(roof->GetSketchId());
}

void FamRoofRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const FamRoof* roof = RoofOf(GetOwnerElement());
    // The base class gets its turn before the tests below, so its part does not depend on the
    // owner being a roof.
    vexo::ElementRegenerationBehavior::GetCalculators(calculators);
    if (!roof || !calculators) return;
    vexo::IDocument* document = roof->GetDocument();
    // Without this calculator ComputeGRep does not run, so a roof whose sketch is being edited
    // keeps its last body and its success flag.
    if (!roof->GetIsEditingSketch())
        if (const vexo::IElementModelShape* shape = roof->GetElementModelShape())
            calculators->AddCalculator(std::make_unique<FamRoofGRepCalculator>(document, shape->GetRegenDataId()), nullptr);
    if (!document) {
        VEXO_DEBUG_WARN(L"无效参数");
        return;
    }
    // Also while the sketch is edited: the thickness follows the family either way.
    if (document->IsFamilyDocument())
        calculators->AddCalculator(std::make_unique<FamRoofThicknessParaCalculator>(document, roof->GetThicknessRdId()),
                                   nullptr);
}

bool FamRoofTransformationComponent::Translate(const vexo::IElementMoveContext& move)
{
    return MoveSketch(GetOwnerElement(), [&](vexo::IElementTransformationComponent& c) { return c.Translate(move); });
}

bool FamRoofTransformationComponent::Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle)
{
    return MoveSketch(GetOwnerElement(),
                      [&](vexo::IElementTransformationComponent& c) { return c.Rotate(point, axis, angle); });
}

bool FamRoofTransformationComponent::Transform(const vexo::Matrix4d& matrix)
{
    return MoveSketch(GetOwnerElement(), [&](vexo::IElementTransformationComponent& c) { return c.Transform(matrix); });
}

FamRoof* FamRoofCalculatorBase::GetTarget() const
{
    // Both calculators are created with a data id taken from the roof, so the ObjectId in it leads
    // back to that roof's element.
    return vexo::DocUtil::GetElement<FamRoof>(GetDocument(), vexo::ElementId(GetRegenDataId().ObjectId));
}

void FamRoofGRepCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
{
    const FamRoof* roof = GetTarget();
    if (!roof) {
        VEXO_DEBUG_WARN(L"无效参数");
        return;
    }
    ids.push_back(roof->GetIsEditingSketchRdId());
    // The sketch's own id stands for changes within the sketch, and the SketchId data id below for
    // a switch to another sketch; both are needed to notice either.
    if (const IFamilySketch2D* sketch = roof->GetSketch()) ids.push_back(sketch->GetRegenDataId());
    ids.push_back(roof->GetSketchIdRdId());
    // This is the id the thickness calculator is created for, so a thickness taken from the family
    // leads to a new body.
    ids.push_back(roof->GetThicknessRdId());
}

void FamRoofGRepCalculator::Execute()
{
    FamRoof* roof = GetTarget();
    if (!roof) {
        VEXO_DEBUG_WARN(L"无效参数");
        return;
    }
    // No result comes back from here: whether a body was built shows only in the roof's success
    // flag.
    roof->ComputeGRep();
}

void FamRoofThicknessParaCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
{
    const IFamilyManager* fm = FamilyManagerOf(GetTarget());
    if (!fm) return;
    ids.push_back(fm->GetRegenDataId());
    // Without a current type the manager's id is the only input.
    if (const IFamilyType* type = fm->GetCurrentFamilyType()) ids.push_back(type->GetRegenDataId());
}

void FamRoofThicknessParaCalculator::Execute()
{
    FamRoof* roof = GetTarget();
    const IFamilyManager* fm = FamilyManagerOf(roof);
    // FamilyManagerOf gives null for a null roof, so from here on `roof` can be used without a
    // test of its own.
    if (!fm) return;
    const IFamilyParameterDefinition* definition =
        fm->GetFamilyParameterDefinition(GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(L"pFamParameterDefinition为无效参数");
        return;
    }
    // Asked separately from the value below, so that a parameter with nothing stored gives a
    // warning, while one holding something other than a number does not.
    if (!fm->GetParameterValueStorage(definition)) {
        VEXO_DEBUG_WARN(L"pPO为null");
        return;
    }
    // A value that is no number is not taken, silently.
    double thickness = 0.0;
    // Set only after a successful read; otherwise the 0.0 above would wipe out the roof's
    // thickness.
    if (fm->GetDoubleValue(definition, thickness)) roof->SetThickness(thickness);
}

} // namespace tesk
