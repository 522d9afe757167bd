/*
 * Fills a family document with stair or stair step parameters, and reads or changes them by their
 * built-in definition. The two record-driven functions pass one field at a time to a shared helper
 * that makes a definition, adds it to the document's family manager and then sets its value. The
 * template path does the same from names and sets formulas in a second pass. No state is kept
 * here, as the manager is looked up from the document on every call. Parameters must be added
 * before they are read or set, and nothing here regenerates: the caller runs the regenerator after
 * a change.
 */
#include "StairFamilyFixture.h"

#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"

namespace stairtest {

namespace {

// The value goes in as a double whatever the field's own type, so counts, enums and flags convert
// on the call. The function returns void because the ASSERT macros need that. A failed ASSERT
// leaves this helper alone: the test is marked as failed, but the caller goes on to its next row.
void AddRow(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, double value)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    auto* d = tesk::IFamilyParameterDefinition::Create(
        document, builtIn, static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), true, L"");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
    ASSERT_TRUE(fm->SetDoubleValue(d, value));
}

} // namespace

// The rows down to the tread's real width are added for both kinds of stair, and the rest for type
// 0 alone. The values are stored as they come, with no check that they fit together, so a test can
// also pass dimensions that a builder refuses.
void AddStairParameters(vexo::IDocument* document, tesk::StairData::EnStairType stairType, const tesk::StairData& v)
{
    AddRow(document, GetParamDef_StairInsertPointBuiltInParameter(), v.InsertPoint);
    AddRow(document, GetParamDef_StairHeightBuiltInParameter(), v.StairHeight);
    AddRow(document, GetParamDef_StairWidthBuiltInParameter(), v.StairWidth);
    AddRow(document, GetParamDef_StairFlightsWidthBuiltInParameter(), v.FlightWidth);
    AddRow(document, GetParamDef_StairLandingWidthBuiltInParameter(), v.LandingWidth);
    AddRow(document, GetParamDef_StairTotalStepsBuiltInParameter(), v.StairRiserNum);
    AddRow(document, GetParamDef_StairRiserHeightBuiltInParameter(), v.StairRiserHeight);
    AddRow(document, GetParamDef_StairTreadWidthBuiltInParameter(), v.StairTreadDepth);
    AddRow(document, GetParamDef_StairUpStepsBuiltInParameter(), v.UpsideRiserNum);
    AddRow(document, GetParamDef_StairLowerStepsBuiltInParameter(), v.UndersideRiserNum);
    AddRow(document, GetParamDef_StairLandingUpOffsetBuiltInParameter(), v.LandingTopOffset);
    AddRow(document, GetParamDef_StairLandingLowerOffsetBuiltInParameter(), v.LandingBottomOffset);
    AddRow(document, GetParamDef_StairTreadNosingBuiltInParameter(), v.StairNosing);
    AddRow(document, GetParamDef_StairFlightStructureDepthBuiltInParameter(), v.FlightStructureDepth);
    // One parameter takes a different field by type: type 0 stores LandingStructureDepth here and
    // has a separate row for LandingThickness below, while the other type stores LandingThickness
    // here and gets no such row.
    AddRow(document, GetParamDef_StairLandingStructureDepthBuiltInParameter(),
           stairType == 0 ? v.LandingStructureDepth : v.LandingThickness);
    AddRow(document, GetParamDef_StairTreadRealWidthBuiltInParameter(), v.StairTreadRealDepth);
    // Any type but 0 stops here, so a lookup of one of the parameters below finds no row in its
    // document.
    if (stairType != 0) return;
    AddRow(document, GetParamDef_StairRiserTypeBuiltInParameter(), v.RiserType);
    AddRow(document, GetParamDef_StairBeamTypeBuiltInParameter(), v.StairBeamType);
    AddRow(document, GetParamDef_StairRiserThicknessBuiltInParameter(), v.StairRiserThickness);
    AddRow(document, GetParamDef_StairTreadThicknessBuiltInParameter(), v.StairTreadThickness);
    AddRow(document, GetParamDef_StairLandingThicknessBuiltInParameter(), v.LandingThickness);
    AddRow(document, GetParamDef_StairBeamHeightBuiltInParameter(), v.StairBeamHeight);
    AddRow(document, GetParamDef_StairBeamWidthBuiltInParameter(), v.StairBeamWidth);
    AddRow(document, GetParamDef_StairLeftStairBeamOffsetBuiltInParameter(), v.LeftStairBeamOffset);
    AddRow(document, GetParamDef_StairRightStairBeamOffsetBuiltInParameter(), v.RightStairBeamOffset);
}

// The step has no variants, so all its rows are added each time. The two flags are written as 1 or
// 0 because a row holds a double.
void AddStairStepParameters(vexo::IDocument* document, const tesk::StairStepData& v)
{
    AddRow(document, GetParamDef_StairStepInsertPointBuiltInParameter(), v.InsertPoint);
    AddRow(document, GetParamDef_StairStepBottomSurfaceTypeBuiltInParameter(), v.BottomSurfaceType);
    AddRow(document, GetParamDef_StairStepStartPointConnentTypeBuiltInParameter(), v.StartPointConnentType);
    AddRow(document, GetParamDef_StairStepEndPointConnentTypeBuiltInParameter(), v.EndPointConnentType);
    AddRow(document, GetParamDef_StairStepHeightBuiltInParameter(), v.Height);
    AddRow(document, GetParamDef_StairStepWidthTypeBuiltInParameter(), v.Width);
    AddRow(document, GetParamDef_StairStepStairRiserNumBuiltInParameter(), v.StairRiserNum);
    AddRow(document, GetParamDef_StairStepStairRiserHeightBuiltInParameter(), v.StairRiserHeight);
    AddRow(document, GetParamDef_StairStepStairTreadDepthBuiltInParameter(), v.StairTreadDepth);
    AddRow(document, GetParamDef_StairStepStairTreadNosingBuiltInParameter(), v.StairTreadNosing);
    AddRow(document, GetParamDef_StairStepStairTreadRealDepthBuiltInParameter(), v.StairTreadRealDepth);
    AddRow(document, GetParamDef_IsStairStepStartAtRiserBuiltInParameter(), v.IsStartAtRiser ? 1 : 0);
    AddRow(document, GetParamDef_IsStairStepEndAtRiserBuiltInParameter(), v.IsEndAtRiser ? 1 : 0);
    AddRow(document, GetParamDef_StairStepStructureDepthBuiltInParameter(), v.StructureDepth);
}

// Each name must be known to the document's parameter library, or the function stops at that row
// with the name in the failure message, leaving later rows and all formulas unset.
void AddTemplateRows(vexo::IDocument* document, const std::vector<TemplateRow>& rows)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    for (const TemplateRow& row : rows) {
        const auto* builtIn =
            vexo::ParameterDefinitionLibrary::GetParameterDefinitionLibrary(document)->GetParameterDefinitionByName(row.name);
        ASSERT_NE(builtIn, nullptr) << vexo::StringUtil::ToString(row.name);
        auto* d = tesk::IFamilyParameterDefinition::Create(
            document, builtIn, static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), true, L"");
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(d)) << vexo::StringUtil::ToString(row.name);
        ASSERT_TRUE(fm->SetDoubleValue(d, row.value)) << vexo::StringUtil::ToString(row.name);
    }
    // The second pass lets a formula name a row further down the list. If row A is computed from
    // row B and B comes after A, both definitions exist by now, whatever their order.
    for (const TemplateRow& row : rows) {
        if (row.formula.empty()) continue;
        auto* d = fm->GetFamilyParameterDefinitionByName(row.name);
        ASSERT_TRUE(fm->SetParameterFormula(d, row.formula)) << vexo::StringUtil::ToString(row.name);
        // The process type changes after the formula is accepted, so a refused formula leaves the
        // parameter as a plain value.
        fm->SetParameterProcessType(d, vexo::PPT_Formula);
    }
}

double ParameterValue(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    // The result of the read is not passed on. If the read leaves v untouched, the caller gets
    // -99999, which no expected dimension in the tests equals.
    double v = -99999.0;
    fm->GetDoubleValue(fm->GetFamilyParameterDefinition(builtIn->GetUid()), v);
    return v;
}

// Returns the manager's own answer, so a test can assert that the value was taken. The stair's
// body stays as it is until the next regeneration.
bool SetParameterValue(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, double value)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    return fm->SetDoubleValue(fm->GetFamilyParameterDefinition(builtIn->GetUid()), value);
}

double FormVolume(const tesk::FamForm& form)
{
    const vexo::IGraphicsBRepBody* body = form.GetGraphicsBRepBody();
    // A missing body gives 0, so a check for a volume above 0 also proves that there is a body.
    return body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0.0;
}

tesk::StairData BuildableStair()
{
    tesk::StairData d;
    // The riser height is derived so that all risers together make up the full height: 3000 over
    // 18 risers gives about 166.67 each. A test that changes the height or the riser count has to
    // keep this relation itself.
    d.StairRiserHeight = d.StairHeight / d.StairRiserNum;
    return d;
}

// The step's default record is used as it is, with no derived value to adjust.
tesk::StairStepData BuildableStep()
{
    return tesk::StairStepData();
}

} // namespace stairtest
