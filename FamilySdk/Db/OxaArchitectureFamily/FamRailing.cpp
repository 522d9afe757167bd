/*
 * Turns a sketch and a set of family parameters into railing geometry, and keeps the element, its
 * parameters and its sketch linked. Create writes a RailingData into the document's family
 * parameters and stores the sketch id; from then on the parameters, not the element, hold the
 * type. On regeneration the behavior supplies a calculator that runs ComputeGRep, which resolves
 * the sketch, reads the parameters back and passes curves and data to RailingBuilder. Copying,
 * moving and parent reporting go through the same stored sketch id, so that id has to be set
 * before any of them can reach the sketch.
 */
#include "FamRailing.h"

#include "FamRailingCalculators.h"
#include "FormRegeneration.h"
#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "RailingBuilder.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/ICopyStrategy.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementModelShape.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/TransactionError.h"

namespace tesk {

namespace {

// One scalar family parameter of the railing type and the field it fills, as a double (integer
// and flag values convert exactly).
struct ScalarRow {
    // Held as a function rather than as its result, so the built-in definition is fetched when a
    // row is read and not while the static table is being initialised.
    const vexo::IParameterDefinition* (*definition)();
    // Selects which typed getter of the family manager ReadRow calls; it has to agree with the
    // parameter's storage type, whatever the type of the target field.
    enum Kind { Real, Whole, Flag } kind;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*store)(RailingData&, double);
};

#define OXA_RAILING_FIELD(Field, Type) [](RailingData& d, double v) { d.Field = static_cast<Type>(v); }

// Rows 2 to 18, in reading order; the railing writes none of them but the last three.
const ScalarRow kScalarRows[] = {
    {&GetParamDef_RailingRiserHeightBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(RiserHeight, double)},
    {&GetParamDef_RailingUpSideRiserNumBuiltInParameter, ScalarRow::Whole, OXA_RAILING_FIELD(UpsideRiserNum, std::int32_t)},
    {&GetParamDef_RailingUnderSideRiserNumBuiltInParameter, ScalarRow::Whole,
     OXA_RAILING_FIELD(UndersideRiserNum, std::int32_t)},
    {&GetParamDef_RailingLandingWidthBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(LandingWidth, double)},
    {&GetParamDef_RailingTreadDepthBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(TreadDepth, double)},
    {&GetParamDef_RailingPlaceModeBuiltInParameter, ScalarRow::Whole,
     OXA_RAILING_FIELD(PlaceMode, RailingData::EnRailingPlaceMode)},
    {&GetParamDef_RailingOffsetRevertBuiltInParameter, ScalarRow::Flag, [](RailingData& d, double v) { d.OffsetRevert = v != 0; }},
    {&GetParamDef_RailingBeamWidthBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(BeamWidth, double)},
    {&GetParamDef_RailingBeamHeightBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(BeamHeight, double)},
    {&GetParamDef_RailingFlightStructureDepthBuiltInParameter, ScalarRow::Real,
     OXA_RAILING_FIELD(FlightStructureDepth, double)},
    {&GetParamDef_RailingLandingStructureDepthBuiltInParameter, ScalarRow::Real,
     OXA_RAILING_FIELD(LandingStructureDepth, double)},
    {&GetParamDef_RailingTreadThicknessBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(TreadThickness, double)},
    {&GetParamDef_RailingLandingThicknessBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(LandingThickness, double)},
    {&GetParamDef_RailingRiserThicknessBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(RiserThickness, double)},
    {&GetParamDef_RailingTrimLocationBuiltInParameter, ScalarRow::Whole,
     OXA_RAILING_FIELD(CutPosStyle, RailingData::EnCutPosStyle)},
    {&GetParamDef_RailingTrimAngleBuiltInParameter, ScalarRow::Real, OXA_RAILING_FIELD(CutPosStyleAngle, double)},
    {&GetParamDef_RailingAlignmentTypeBuiltInParameter, ScalarRow::Whole,
     OXA_RAILING_FIELD(AlignStyleItem, RailingData::EnAlignStyle)},
};

#undef OXA_RAILING_FIELD

// Goes from a built-in definition to the document's own parameter by uid. The result is null when
// the built-in definition is not available or the document has no such parameter, so writers test
// it first. The family manager itself is not tested here; callers must have one.
IFamilyParameterDefinition* Definition(const IFamilyManager* fm, const vexo::IParameterDefinition* (*definition)())
{
    const vexo::IParameterDefinition* builtIn = definition();
    return builtIn ? fm->GetFamilyParameterDefinition(builtIn->GetUid()) : nullptr;
}

// A parameter the document lacks leaves the field as it is.
void ReadRow(const IFamilyManager* fm, const ScalarRow& row, RailingData& data)
{
    const IFamilyParameterDefinition* d = Definition(fm, row.definition);
    // Each case declares its local without a value and reads it only after the getter has returned
    // true, so a failed read never reaches the field.
    switch (row.kind) {
    case ScalarRow::Real: {
        double v;
        if (fm->GetDoubleValue(d, v)) row.store(data, v);
        break;
    }
    case ScalarRow::Whole: {
        int v;
        if (fm->GetIntValue(d, v)) row.store(data, v);
        break;
    }
    case ScalarRow::Flag: {
        bool v;
        if (fm->GetBoolValue(d, v)) row.store(data, v ? 1.0 : 0.0);
        break;
    }
    }
}

// Gives null both for a null element and for one of another class, so callers need a single test.
FamRailing* RailingOf(const vexo::IElement* element)
{
    return element ? vexo::QueryAs<FamRailing>(element->AsNdbObject()) : nullptr;
}

// The sketch element's transformation component of the owner railing, through `move`: true when
// the railing has no sketch, false for no railing or an element that cannot be moved.
template <typename Move>
bool MoveSketch(vexo::IElement* owner, Move move)
{
    const FamRailing* railing = RailingOf(owner);
    if (!railing) return false;
    IFamilySketch2D* sketch = GetFamilySketchOfGenericElement(railing->GetDocument(), railing->GetProfileSketchId());
    // A railing without a sketch has nothing to move, and this counts as success. A sketch that
    // exists but has no element or no transformation component gives false below.
    if (!sketch) return true;
    vexo::IElement* element = sketch->GetElement();
    vexo::IElementTransformationComponent* component = element ? element->GetElementTransformationComponent() : nullptr;
    return component && move(*component);
}

// The text returned is the source text for the translator, not the final message; ComputeGRep
// translates it before posting. Error types without their own case share the general modelling
// failure text.
const wchar_t* BuilderErrorText(EnRailingBuilderErrorType error)
{
    switch (error) {
    case TraceCountError: return L"迹线数目不正确！";
    case TraceDataError: return L"迹线数据不正确！";
    default: return L"造型失败！";
    }
}

} // namespace

IFamilySketch2D* GetFamilySketchOfGenericElement(vexo::IDocument* document, vexo::ElementId id)
{
    if (!document) return nullptr;
    vexo::IElement* element = document->GetElement(id);
    if (!element) return nullptr;
    // QueryObject is asked for exactly the class that the cast names. The two must be changed
    // together, since static_cast does no check of its own; the same holds for the sketch query
    // below.
    auto* generic = static_cast<vexo::IGenericElement*>(element->QueryObject(vexo::IGenericElement::ClassType()));
    if (!generic) return nullptr;
    vexo::IExternalObject* external = generic->GetExternalObject();
    if (!external) return nullptr;
    return static_cast<IFamilySketch2D*>(external->QueryObject(IFamilySketch2D::ClassType()));
}

// ---------------------------------------------------------------------------------------------
// The element

FamRailing::FamRailing() : FamGeneralForm()
{
    // A new railing starts with no sketch, and ComputeGRep recognises this state by the invalid id
    // until Create or a later setter supplies one.
    ProfileSketchId = vexo::ElementId::InvalidID;
    InitializeObject();
}

void FamRailing::InitializeObject()
{
    regen::InstallSketchFormComponents<FamRailingCopyStrategyComponent, FamRailingTransformationComponent,
                                       FamRailingRegenerationBehavior>(*this, GetClassId());
}

FamRailing* FamRailing::Create(vexo::IDocument* document, const vexo::ElementId& profileSketchId,
                               const RailingData& railingData)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return nullptr;
    }
    // The element comes back already belonging to the document, which the steps below depend on:
    // the parameter write and the sketch lookup both start from the railing's own document.
    FamRailing* railing = vexo::DocUtil::CreateElement<FamRailing>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                                   vexo::UniIdentity(vexo::GuidUtils::GetInvalid()));
    if (!railing) return nullptr;
    railing->UpdateRailingParameter(railingData);
    railing->SetProfileSketchId(profileSketchId);
    railing->GetBasicInformation()->SetCategoryUid(vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
    // Outside a family document there is no family category to take.
    if (const IFamilyManager* fm = IFamilyManager::Get(document))
        if (const IFamilyCategoryInfo* category = fm->GetCategoryInfo())
            railing->SetSubCategoryId__(category->GetCategoryUid());
    // Must follow SetProfileSketchId, because the lookup uses the id just stored. This gives the
    // sketch its link back to the railing.
    if (IFamilySketch2D* sketch = railing->GetProfileSketchFW()) sketch->SetOwnerElementId(railing->GetElementId());
    return railing;
}

const IFamilySketch2D* FamRailing::GetProfileSketch() const
{
    return GetFamilySketchOfGenericElement(GetDocument(), GetProfileSketchId());
}

IFamilySketch2D* FamRailing::GetProfileSketchFW()
{
    return GetFamilySketchOfGenericElement(GetDocument(), GetProfileSketchId());
}

std::vector<vexo::ElementId> FamRailing::GetProfileSketchIds() const { return {GetProfileSketchId()}; }

void FamRailing::ReportParents(vexo::IElementParentReporter& reporter) const
{
    FamForm::ReportParents(reporter);
    reporter.ReportParent(GetProfileSketchId());
    regen::ReportFamilyParent(*this, reporter);
}

void FamRailing::UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds)
{
    FamForm::UpdateForWeakParentDeletion(deletedIds);
    // Clearing the id keeps later lookups, copies and parent reports from using a deleted element.
    // Deletions of other parents leave it alone.
    if (deletedIds.count(GetProfileSketchId())) SetProfileSketchId(vexo::ElementId::InvalidID);
}

RailingData FamRailing::GetRailingDataValuesFromParameter(vexo::IDocument* document) const
{
    RailingData data;
    const IFamilyManager* fm = document ? IFamilyManager::Get(document) : nullptr;
    if (!fm) {
        VEXO_DEBUG_WARN(L"文档为空");
        return data;
    }
    // The text parameter decides whether anything is read at all: without it the default data is
    // returned and the scalar rows are not consulted.
    const IFamilyParameterDefinition* text = Definition(fm, &GetParamDef_RailingAllStructureDataBuiltInParameter);
    if (!text) {
        VEXO_DEBUG_WARN(L"pFamParameterDefinition为空");
        return data;
    }
    std::wstring value;
    if (fm->GetStringValue(text, value)) data.ReadRailingDataFromString(value);
    // The scalars come after the text so that they win where both carry a value. If the text gave
    // a trim angle of 30 and the scalar parameter holds 45, the result is 45. Reversing the order
    // would let stale text override a parameter edited on its own.
    for (const ScalarRow& row : kScalarRows) ReadRow(fm, row, data);
    return data;
}

void FamRailing::UpdateRailingParameter(const RailingData& railingData)
{
    IFamilyManager* fm = regen::FamilyManagerToWrite(*this);
    if (!fm) return;
    // The trim location, trim angle and alignment are written as scalars besides the text because
    // reading applies these scalars last; with the text alone, the old scalar values would come
    // back at the next read.
    if (IFamilyParameterDefinition* d = Definition(fm, &GetParamDef_RailingTrimLocationBuiltInParameter))
        fm->SetIntValue(d, railingData.CutPosStyle);
    if (IFamilyParameterDefinition* d = Definition(fm, &GetParamDef_RailingTrimAngleBuiltInParameter))
        fm->SetDoubleValue(d, railingData.CutPosStyleAngle);
    if (IFamilyParameterDefinition* d = Definition(fm, &GetParamDef_RailingAlignmentTypeBuiltInParameter))
        fm->SetIntValue(d, railingData.AlignStyleItem);
    // Written only: no scalar row reads this parameter back, so editing it does not change the
    // handrail height used for building.
    if (IFamilyParameterDefinition* d = Definition(fm, &GetParamDef_RailingTopHandrailHeightBuiltInParameter))
        fm->SetDoubleValue(d, railingData.GetTopHandrailHeight());
    std::wstring text;
    railingData.WriteRailingDataToString(text);
    if (IFamilyParameterDefinition* d = Definition(fm, &GetParamDef_RailingAllStructureDataBuiltInParameter))
        fm->SetStringValue(d, text);
}

// Works in two stages: gather the traces and the type, then build and publish. Each early return
// comes before the shape and body are set, so a missing sketch, a missing plane, an empty sketch
// or a refused build leaves the previous geometry in place.
void FamRailing::ComputeGRep()
{
    vexo::IDocument* document = GetDocument();
    const vexo::ElementId sketchId = GetProfileSketchId();
    if (!sketchId.GetIsValidId()) {
        VEXO_DEBUG_WARN(L"sketchID无效");
        return;
    }
    const IFamilySketch2D* sketch = GetFamilySketchOfGenericElement(document, sketchId);
    if (!sketch) {
        VEXO_DEBUG_WARN(L"轮廓草图为空");
        return;
    }
    if (!sketch->GetSketchPlane()) {
        VEXO_DEBUG_WARN(L"轮廓草图平面为空");
        return;
    }
    const std::vector<IFamily2DSketchCurve*> curves = sketch->GetAllCurves();
    if (curves.empty()) return;
    std::vector<const vexo::IGraphicsCurve3d*> traces;
    // A null curve keeps its place as a null trace, so the number and order of traces match the
    // sketch and the builder can judge them.
    for (const IFamily2DSketchCurve* curve : curves) traces.push_back(curve ? curve->GetGeometryCurve() : nullptr);

    // If the parameters cannot be read this is the default type, and the build goes on with it.
    const RailingData railingData = GetRailingDataValuesFromParameter(document);
    RailingBuilder builder;
    std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>> bodies;
    // On failure the builder holds the reason, which is read from the same instance and posted to
    // the document as a translated transaction error.
    if (!builder.CreateRailing(bodies, traces, railingData)) {
        const std::wstring text = vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain,
                                                                            BuilderErrorText(builder.GetBuilderError()));
        vexo::UserTransactionUtils::PostTransactionError(document, vexo::ITransactionError::CreateGeneralError(3, text));
        return;
    }
    auto shape = vexo::IGraphicsElementShape::Create(0);
    // The shape gets clones because the original bodies are still needed for the merge below. The
    // shape shows the separate bodies, while the form's body is the merged one.
    for (const auto& body : bodies) shape->AddChild(body->Clone());
    shape->SetElementId(GetElementId());
    // The graphics style follows the element's category, which Create sets, so changing the
    // category changes the style at the next rebuild.
    shape->SetGraphicsStyleId(vexo::GraphicsSettingsElement::CategoryIdToGStyleId(
        document, GetBasicInformation()->GetCategoryUid(), 0, std::wstring()));
    GetElementModelShape()->SetGraphicsElementShape(std::move(shape));
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> merged;
    builder.MergeBodies(bodies, merged);
    SetGraphicsBRepBody(std::move(merged));
}

// ---------------------------------------------------------------------------------------------
// Components

void FamRailingCopyStrategyComponent::Report(const vexo::ICopyContext& context, vexo::ICopyStrategyReporter& reporter) const
{
    FamFormCopyStrategyComponent::Report(context, reporter);
    // The railing is looked up through the document and owner id; the base report has already been
    // made by then, so a miss loses only the sketch.
    const FamRailing* railing = vexo::DocUtil::GetElement<FamRailing>(GetDocument(), GetOwnerElementId());
    if (!railing) {
        VEXO_DEBUG_WARN(L"获取到的Element指针不应该为空");
        return;
    }
    reporter.ReportToCopy(railing->GetProfileSketchId());
}

void FamRailingRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const FamRailing* railing = RailingOf(GetOwnerElement());
    vexo::ElementRegenerationBehavior::GetCalculators(calculators);
    if (!railing || !calculators) return;
    // While the sketch is being edited no graphics calculator is added, so half-drawn curves are
    // not built. The calculator lists the editing flag among its inputs.
    if (railing->GetIsEditingSketch()) return;
    // The id passed is that of the model shape's data, the output the calculator produces. The
    // calculator later finds the railing again from the object id inside it.
    calculators->AddCalculator(
        CreateFamRailingGRepCalculator(railing->GetDocument(), railing->GetElementModelShape()->GetRegenDataId()), nullptr);
}

bool FamRailingTransformationComponent::Translate(const vexo::IElementMoveContext& move)
{
    return MoveSketch(GetOwnerElement(), [&](vexo::IElementTransformationComponent& c) { return c.Translate(move); });
}

bool FamRailingTransformationComponent::Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle)
{
    return MoveSketch(GetOwnerElement(),
                      [&](vexo::IElementTransformationComponent& c) { return c.Rotate(point, axis, angle); });
}

bool FamRailingTransformationComponent::Transform(const vexo::Matrix4d& matrix)
{
    return MoveSketch(GetOwnerElement(), [&](vexo::IElementTransformationComponent& c) { return c.Transform(matrix); });
}

} // namespace tesk
