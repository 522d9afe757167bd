/*
 * Keeps a stair step's dimensions in its document's family parameters and turns them into a solid.
 * One table pairs parameters with fields of StairStepData, and both directions run over it:
 * UpdateStairParameter writes the fields out and GetStairDataValuesFromParameter reads them back.
 * Create makes the element in the document, then stores its placement, dimensions and category. On
 * regeneration the behaviour hands out a calculator whose Compute calls ComputeGRep, which reads
 * the parameters afresh, builds the body at the base coordinate system and installs it. Moves go
 * through the basecoord helpers.
 */
#include "FamStairStep.h"

#include "BaseCoordMoves.h"
#include "FamStairStepCalculators.h"
#include "FormRegeneration.h"
#include "OxaFamilyService/FamilyManager.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"

namespace tesk {

namespace {

// One step parameter and its field; exactly one of the three field pointers is set.
struct StepRow {
    // An accessor rather than the definition itself, so the table holds only addresses and the
    // definition is fetched at each lookup.
    const vexo::IParameterDefinition* (*definition)();
    std::int32_t StairStepData::*whole;
    double StairStepData::*real;
    bool StairStepData::*flag;
};

// Reading and writing share this table, so a further dimension with its own parameter needs a row
// here and no change in either loop. The pointer that is set picks the getter and setter: whole
// for integers, real for doubles, flag for booleans.
const StepRow kStepRows[] = {
    {&GetParamDef_StairStepInsertPointBuiltInParameter, &StairStepData::InsertPoint, nullptr, nullptr},
    {&GetParamDef_StairStepBottomSurfaceTypeBuiltInParameter, &StairStepData::BottomSurfaceType, nullptr, nullptr},
    {&GetParamDef_StairStepStartPointConnentTypeBuiltInParameter, &StairStepData::StartPointConnentType, nullptr, nullptr},
    {&GetParamDef_StairStepEndPointConnentTypeBuiltInParameter, &StairStepData::EndPointConnentType, nullptr, nullptr},
    {&GetParamDef_StairStepHeightBuiltInParameter, nullptr, &StairStepData::Height, nullptr},
    {&GetParamDef_StairStepWidthTypeBuiltInParameter, nullptr, &StairStepData::Width, nullptr},
    {&GetParamDef_StairStepStairRiserNumBuiltInParameter, &StairStepData::StairRiserNum, nullptr, nullptr},
    {&GetParamDef_StairStepStairRiserHeightBuiltInParameter, nullptr, &StairStepData::StairRiserHeight, nullptr},
    {&GetParamDef_StairStepStairTreadDepthBuiltInParameter, nullptr, &StairStepData::StairTreadDepth, nullptr},
    {&GetParamDef_StairStepStairTreadNosingBuiltInParameter, nullptr, &StairStepData::StairTreadNosing, nullptr},
    {&GetParamDef_StairStepStairTreadRealDepthBuiltInParameter, nullptr, &StairStepData::StairTreadRealDepth, nullptr},
    {&GetParamDef_IsStairStepStartAtRiserBuiltInParameter, nullptr, nullptr, &StairStepData::IsStartAtRiser},
    {&GetParamDef_IsStairStepEndAtRiserBuiltInParameter, nullptr, nullptr, &StairStepData::IsEndAtRiser},
    {&GetParamDef_StairStepStructureDepthBuiltInParameter, nullptr, &StairStepData::StructureDepth, nullptr},
};

// The thicknesses have no parameter: every value read from a document carries these.
constexpr double kBoardThickness = 30.0;

// Null when the built-in definition is missing or when the family manager knows no parameter with
// its uid; both loops skip the row then.
IFamilyParameterDefinition* Definition(const IFamilyManager* fm, const StepRow& row)
{
    const vexo::IParameterDefinition* builtIn = row.definition();
    return builtIn ? fm->GetFamilyParameterDefinition(builtIn->GetUid()) : nullptr;
}

FamStairStep* StepOf(const vexo::IElement* element)
{
    // Null for an absent element as well as for one of another class, so callers need a single
    // check.
    return element ? vexo::QueryAs<FamStairStep>(element->AsNdbObject()) : nullptr;
}

} // namespace

FamStairStep::FamStairStep() : FamForm() { InitializeObject(); }

void FamStairStep::InitializeObject()
{
    regen::InstallComponents<FamStairStepTransformationComponent, FamStairStepRegenerationBehavior>(*this, GetClassId());
}

FamStairStep* FamStairStep::Create(vexo::IDocument* document, const vexo::UniIdentity& category,
                                   const vexo::Coordinate3d& baseCoord, const StairStepData& data)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return nullptr;
    }
    FamStairStep* step = vexo::DocUtil::CreateElement<FamStairStep>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                                    vexo::UniIdentity(vexo::GuidUtils::GetInvalid()));
    if (!step) return nullptr;
    step->SetBaseCoord(baseCoord);
    // Has to follow the creation of the element, since the values go to the family manager of the
    // step's document and not into the step.
    step->UpdateStairParameter(data);
    step->GetBasicInformation()->SetCategoryUid(category);
    return step;
}

void FamStairStep::ReportParents(vexo::IElementParentReporter& reporter) const
{
    FamForm::ReportParents(reporter);
    regen::ReportFamilyParent(*this, reporter);
}

StairStepData FamStairStep::GetStairDataValuesFromParameter(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return StairStepData();
    }
    const IFamilyManager* fm = IFamilyManager::Get(document);
    if (!fm) {
        VEXO_DEBUG_WARN(L"族管理器为空");
        return StairStepData();
    }
    StairStepData data;
    for (const StepRow& row : kStepRows) {
        const IFamilyParameterDefinition* d = Definition(fm, row);
        if (!d) continue;
        if (row.whole) {
            // The local has no initial value, so it is copied only once the getter reports
            // success; otherwise the field keeps what the default constructor gave it.
            int v;
            if (fm->GetIntValue(d, v)) data.*row.whole = v;
            else regen::WarnUnreadable(*d, L"a whole number");
        } else if (row.real) {
            double v;
            if (fm->GetDoubleValue(d, v)) data.*row.real = v;
            else regen::WarnUnreadable(*d, L"a number");
        } else {
            bool v;
            if (fm->GetBoolValue(d, v)) data.*row.flag = v;
            else regen::WarnUnreadable(*d, L"yes or no");
        }
    }
    // Set after the loop because no row covers them. The early returns above do not reach this
    // point, so they carry the thicknesses of a default-constructed StairStepData.
    data.StairRiserThickness = kBoardThickness;
    data.StairTreadThickness = kBoardThickness;
    return data;
}

void FamStairStep::UpdateStairParameter(const StairStepData& data)
{
    IFamilyManager* fm = regen::FamilyManagerToWrite(*this);
    if (!fm) return;
    for (const StepRow& row : kStepRows) {
        IFamilyParameterDefinition* d = Definition(fm, row);
        if (!d) continue;
        if (row.whole) fm->SetIntValue(d, data.*row.whole);
        else if (row.real) fm->SetDoubleValue(d, data.*row.real);
        else fm->SetBoolValue(d, data.*row.flag);
    }
}

void FamStairStep::ComputeGRep()
{
    vexo::IDocument* document = GetDocument();
    StairStepBulider builder(this);
    builder.SetStairStepData(GetStairDataValuesFromParameter(document));
    const vexo::Coordinate3d baseCoord = GetBaseCoord();
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    // The tests run left to right: an unusable base keeps the builder from being called, and a
    // builder that reports success but leaves no body still counts as a failure. In each case an
    // error is posted to the transaction and InstallBody is not reached.
    if (!regen::IsUsableBase(baseCoord) || !builder.CreateStairStep(baseCoord, body) || !body) {
        vexo::TransactionUtil::PostTransactionError(document, regen::InvalidInputError());
        return;
    }
    regen::InstallBody(*this, std::move(body), GetSubCategoryId());
}

void FamStairStepRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const FamStairStep* step = StepOf(GetOwnerElement());
    // Called before the owner is tested, so the base class gets its turn even when the owner is no
    // stair step.
    vexo::ElementRegenerationBehavior::GetCalculators(calculators);
    if (!step || !calculators) return;
    calculators->AddCalculator(
        CreateFamStairStepGRepCalculator(step->GetDocument(), step->GetElementModelShape()->GetRegenDataId()), nullptr);
}

bool FamStairStepTransformationComponent::Translate(const vexo::IElementMoveContext& move)
{
    return basecoord::Translate(StepOf(GetOwnerElement()), move);
}

bool FamStairStepTransformationComponent::Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle)
{
    // The rotation becomes a matrix and takes the same path as other rigid motions, so the checks
    // made for Transform apply to it too.
    return Transform(basecoord::Rotation(point, axis, angle));
}

bool FamStairStepTransformationComponent::Transform(const vexo::Matrix4d& matrix)
{
    return basecoord::Transform(StepOf(GetOwnerElement()), matrix);
}

} // namespace tesk
