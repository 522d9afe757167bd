/*
 * Keeps a stair's dimensions in the family's parameters and builds its solid from them. Tables of
 * rows pair each built-in parameter with a StairData field, and reading and writing go through the
 * same rows, so a value comes back to the field it was written from. The stair type decides which
 * rows apply and which builder runs. On regeneration ComputeGRep reads the parameters back, hands
 * them to the builder and installs the body, or posts a transaction error and installs nothing.
 * Moves go through the basecoord functions.
 */
#include "FamStair.h"

#include "BaseCoordMoves.h"
#include "FamStairCalculators.h"
#include "FormRegeneration.h"
#include "OxaFamilyService/FamilyManager.h"
#include "StairBulider.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/TransactionError.h"

namespace tesk {

namespace {

// One family parameter of the stair and the field it fills. Exactly one of `real` and `whole`
// is set.
struct ParameterRow {
    // A function and not the definition itself: it is called at each use, so the tables can be set
    // up without any definition existing yet.
    const vexo::IParameterDefinition* (*definition)();
    double StairData::*real;
    std::int32_t StairData::*whole;
};

// Rows 1 to 14, in reading and writing order.
const ParameterRow kCommonRows[] = {
    {&GetParamDef_StairInsertPointBuiltInParameter, nullptr, &StairData::InsertPoint},
    {&GetParamDef_StairHeightBuiltInParameter, &StairData::StairHeight, nullptr},
    {&GetParamDef_StairWidthBuiltInParameter, &StairData::StairWidth, nullptr},
    {&GetParamDef_StairFlightsWidthBuiltInParameter, &StairData::FlightWidth, nullptr},
    {&GetParamDef_StairLandingWidthBuiltInParameter, &StairData::LandingWidth, nullptr},
    {&GetParamDef_StairTotalStepsBuiltInParameter, nullptr, &StairData::StairRiserNum},
    {&GetParamDef_StairRiserHeightBuiltInParameter, &StairData::StairRiserHeight, nullptr},
    {&GetParamDef_StairTreadWidthBuiltInParameter, &StairData::StairTreadDepth, nullptr},
    {&GetParamDef_StairUpStepsBuiltInParameter, nullptr, &StairData::UpsideRiserNum},
    {&GetParamDef_StairLowerStepsBuiltInParameter, nullptr, &StairData::UndersideRiserNum},
    {&GetParamDef_StairLandingUpOffsetBuiltInParameter, &StairData::LandingTopOffset, nullptr},
    {&GetParamDef_StairLandingLowerOffsetBuiltInParameter, &StairData::LandingBottomOffset, nullptr},
    {&GetParamDef_StairTreadNosingBuiltInParameter, &StairData::StairNosing, nullptr},
    {&GetParamDef_StairFlightStructureDepthBuiltInParameter, &StairData::FlightStructureDepth, nullptr},
};

// Row 16.
const ParameterRow kRealDepthRow = {&GetParamDef_StairTreadRealWidthBuiltInParameter, &StairData::StairTreadRealDepth,
                                    nullptr};

// Rows 17 to 25: the assembled stair only.
const ParameterRow kAssembledRows[] = {
    {&GetParamDef_StairRiserTypeBuiltInParameter, nullptr, &StairData::RiserType},
    {&GetParamDef_StairBeamTypeBuiltInParameter, nullptr, &StairData::StairBeamType},
    {&GetParamDef_StairRiserThicknessBuiltInParameter, &StairData::StairRiserThickness, nullptr},
    {&GetParamDef_StairTreadThicknessBuiltInParameter, &StairData::StairTreadThickness, nullptr},
    {&GetParamDef_StairLandingThicknessBuiltInParameter, &StairData::LandingThickness, nullptr},
    {&GetParamDef_StairBeamHeightBuiltInParameter, &StairData::StairBeamHeight, nullptr},
    {&GetParamDef_StairBeamWidthBuiltInParameter, &StairData::StairBeamWidth, nullptr},
    {&GetParamDef_StairLeftStairBeamOffsetBuiltInParameter, &StairData::LeftStairBeamOffset, nullptr},
    {&GetParamDef_StairRightStairBeamOffsetBuiltInParameter, &StairData::RightStairBeamOffset, nullptr},
};

// Null when there is no built-in definition or the family does not hold it; both callers then skip
// the row. The manager is used untested, so it must not be null.
IFamilyParameterDefinition* Definition(const IFamilyManager* fm, const vexo::IParameterDefinition* (*definition)())
{
    const vexo::IParameterDefinition* builtIn = definition();
    return builtIn ? fm->GetFamilyParameterDefinition(builtIn->GetUid()) : nullptr;
}

// A parameter the document lacks leaves the field as it is; one it holds in a kind the field
// cannot take does so with a warning.
void ReadRow(const IFamilyManager* fm, const ParameterRow& row, StairData& data, double StairData::*real)
{
    const IFamilyParameterDefinition* d = Definition(fm, row.definition);
    if (!d) return;
    // The argument decides, not row.real, because row 15 names no field of its own and gets it
    // from the caller.
    if (real) {
        double v;
        // The field is written only after a successful read, so a value of the wrong kind leaves
        // what StairData started with.
        if (fm->GetDoubleValue(d, v)) data.*real = v;
        else regen::WarnUnreadable(*d, L"a number");
    } else {
        int v;
        if (fm->GetIntValue(d, v)) data.*row.whole = v;
        else regen::WarnUnreadable(*d, L"a whole number");
    }
}

// A parameter the document lacks is skipped.
void WriteRow(IFamilyManager* fm, const ParameterRow& row, const StairData& data, double StairData::*real)
{
    IFamilyParameterDefinition* d = Definition(fm, row.definition);
    if (!d) return;
    // As in ReadRow, the argument picks the kind. With a null `real`, row.whole must be set, which
    // holds for every whole-number row in the tables.
    if (real) fm->SetDoubleValue(d, data.*real);
    else fm->SetIntValue(d, data.*row.whole);
}

// Both fields are null because the field depends on the stair type. Callers pass the choice of
// LandingDepthField as `real`, which is never null, so row.whole is not followed.
const ParameterRow kLandingDepthRow = {&GetParamDef_StairLandingStructureDepthBuiltInParameter, nullptr, nullptr};

// Row 15 fills the landing structure depth of the assembled stair and the slab thickness of
// every other type.
double StairData::*LandingDepthField(std::int32_t stairType)
{
    // For type 0 the landing thickness has a row of its own in kAssembledRows, so row 15 must go
    // elsewhere or the two would share one field. For a type such as 1 that table is not used, and
    // row 15 is the one that fills LandingThickness.
    return stairType == 0 ? &StairData::LandingStructureDepth : &StairData::LandingThickness;
}

FamStair* StairOf(const vexo::IElement* element)
{
    return element ? vexo::QueryAs<FamStair>(element->AsNdbObject()) : nullptr;
}

} // namespace

FamStair::FamStair() : FamForm() { InitializeObject(); }

void FamStair::InitializeObject()
{
    regen::InstallComponents<FamStairTransformationComponent, FamStairRegenerationBehavior>(*this, GetClassId());
}

FamStair* FamStair::Create(vexo::IDocument* document, const vexo::UniIdentity& category, StairData::EnStairType stairType,
                           const vexo::Coordinate3d& baseCoord, const StairData& stairData)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return nullptr;
    }
    FamStair* stair = vexo::DocUtil::CreateElement<FamStair>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                             vexo::UniIdentity(vexo::GuidUtils::GetInvalid()));
    if (!stair) return nullptr;
    stair->SetBaseCoord(baseCoord);
    // Must come before UpdateStairParameter, which reads the type back from the stair to choose
    // the field of row 15 and to decide whether the assembled rows are written.
    stair->SetStairType__(static_cast<std::int32_t>(stairType));
    // The dimensions go into the family's parameters, not into the stair. Where there is no family
    // manager to write to, they are not stored.
    stair->UpdateStairParameter(stairData);
    stair->GetBasicInformation()->SetCategoryUid(category);
    return stair;
}

// A plain cast without a range check; ComputeGRep is where a number that names no known type is
// refused.
StairData::EnStairType FamStair::GetStairType() { return static_cast<StairData::EnStairType>(GetStairTypeFW__()); }

void FamStair::ReportParents(vexo::IElementParentReporter& reporter) const
{
    FamForm::ReportParents(reporter);
    regen::ReportFamilyParent(*this, reporter);
}

StairData FamStair::GetStairDataValuesFromParameter(vexo::IDocument* document, StairData::EnStairType stairType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        // Failure is answered with a default StairData, here and below, so the caller gets a
        // usable object but no sign of the failure other than the warning.
        return StairData();
    }
    const IFamilyManager* fm = IFamilyManager::Get(document);
    if (!fm) {
        VEXO_DEBUG_WARN(L"族管理器为空");
        return StairData();
    }
    StairData data;
    // Rows are handled in the order 1 to 14, 15, 16 and then 17 to 25; UpdateStairParameter keeps
    // to the same order.
    for (const ParameterRow& row : kCommonRows) ReadRow(fm, row, data, row.real);
    ReadRow(fm, kLandingDepthRow, data, LandingDepthField(stairType));
    // The riser type has its row among the assembled ones, which other types do not read, so they
    // get the fixed value 1 here.
    if (stairType != 0) data.RiserType = 1;
    ReadRow(fm, kRealDepthRow, data, kRealDepthRow.real);
    if (stairType == 0)
        for (const ParameterRow& row : kAssembledRows) ReadRow(fm, row, data, row.real);
    return data;
}

void FamStair::UpdateStairParameter(const StairData& data)
{
    // Null means there is nothing to write to, and the call ends without a change.
    IFamilyManager* fm = regen::FamilyManagerToWrite(*this);
    if (!fm) return;
    for (const ParameterRow& row : kCommonRows) WriteRow(fm, row, data, row.real);
    const std::int32_t stairType = GetStairTypeFW__();
    // The same choice as in reading: what type 1 writes from LandingThickness comes back into
    // LandingThickness.
    WriteRow(fm, kLandingDepthRow, data, LandingDepthField(stairType));
    WriteRow(fm, kRealDepthRow, data, kRealDepthRow.real);
    // For other types these parameters are left alone, so values the family already holds for them
    // survive, the riser type included.
    if (stairType == 0)
        for (const ParameterRow& row : kAssembledRows) WriteRow(fm, row, data, row.real);
}

void FamStair::ComputeGRep()
{
    vexo::IDocument* document = GetDocument();
    const std::int32_t stairType = StairType;
    vexo::OwnerPtr<StairBulider> builder;
    // A type that matches neither leaves the builder null and ends in the error branch below,
    // without the parameters being read.
    if (stairType == StairData::UTypeAssembly) builder = std::make_unique<UTypeAssemblyStairBuilder>(this);
    else if (stairType == StairData::UTypeCasting) builder = std::make_unique<UTypeCastingStairBuilder>(this);

    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    bool built = false;
    if (builder) {
        builder->SetStairData(GetStairDataValuesFromParameter(document, static_cast<StairData::EnStairType>(stairType)));
        const vexo::Coordinate3d baseCoord = GetBaseCoord();
        // The order matters: an unusable base coordinate keeps the builder from running at all,
        // and the last test catches a builder that reports success but hands over no body.
        built = regen::IsUsableBase(baseCoord) && builder->CreateStair(baseCoord, body) && body;
    }
    if (!built) {
        // An unknown stair type is refused like dimensions the builder cannot build.
        vexo::UserTransactionUtils::PostTransactionError(document, regen::InvalidInputError());
        // Leaving before InstallBody means that a body from an earlier regeneration is not
        // replaced.
        return;
    }
    regen::InstallBody(*this, std::move(body), GetBasicInformation()->GetCategoryUid());
}

void FamStairRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const FamStair* stair = StairOf(GetOwnerElement());
    // Called before the tests, so the base class's part does not depend on the owner being a
    // stair.
    vexo::ElementRegenerationBehavior::GetCalculators(calculators);
    if (!stair || !calculators) return;
    // The calculator is created for the data id of the stair's model shape, the thing that
    // ComputeGRep renews.
    calculators->AddCalculator(
        CreateFamStairGRepCalculator(stair->GetDocument(), stair->GetElementModelShape()->GetRegenDataId()), nullptr);
}

bool FamStairTransformationComponent::Translate(const vexo::IElementMoveContext& move)
{
    return basecoord::Translate(StairOf(GetOwnerElement()), move);
}

bool FamStairTransformationComponent::Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle)
{
    // The rotation is turned into a matrix and takes the path of Transform, so both kinds of move
    // treat the stair alike.
    return Transform(basecoord::Rotation(point, axis, angle));
}

bool FamStairTransformationComponent::Transform(const vexo::Matrix4d& matrix)
{
    return basecoord::Transform(StairOf(GetOwnerElement()), matrix);
}

} // namespace tesk
