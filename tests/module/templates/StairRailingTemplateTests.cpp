// The stair family template with its formulas and built-in stair bodies, and the railing family
// template with the default railing type.
#include "TemplateFixture.h"

#include "FamStair.h"
#include "RailingData.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoDatabase/NdbPropertyAccess.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/IRegenerator.h"

#include <functional>

namespace {

using templatetest::BuiltIn;
using templatetest::Footprint;
using templatetest::TemplateTest;
using templatetest::Warnings;
using Utility = tesk::FamTemplateUtility;
using Ids = vexo::BuiltInCategoryUniIdentities;

// One expected parameter row: which built-in definition it belongs to and what the family manager
// should report for it. The stair and the railing tables share this shape, so one checker serves
// both.
struct ExpectedRow {
    // Held as a callable and not as a definition: the checks call it to get the name for the
    // trace, and pass it on as it is to look the row up in the current document.
    BuiltIn parameter;
    // A double for every storage kind, so integer and yes/no rows are written here as plain
    // numbers too. For a formula row this is the evaluated result.
    double value;
    bool isInstance;
    std::wstring formula;
    vexo::ParameterProcessType processType;
    tesk::FamilyParameterType parameterType;
    vexo::ParameterStorageType kind;
    // Set on the rows that must be absent from a stair that is not of the assembled type. It comes
    // last with a default, so a row can leave it out.
    bool assembledOnly = false;
};

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;

// There are 25 rows, nine of them marked as assembled only, which leaves 16 for the other stair
// type; the tests below use both counts. A new row has to be reflected in those numbers and in the
// old-job table. Each row is looked up by its definition, so the order in this table is not itself
// checked.
const std::vector<ExpectedRow> kStairRows = {
    {&GetParamDef_StairInsertPointBuiltInParameter, 1, false, L"", vexo::PPT_Value, tesk::FPT_Length, kInt},
    {&GetParamDef_StairRiserTypeBuiltInParameter, 0, false, L"", vexo::PPT_Value, tesk::FPT_Length, kInt, true},
    {&GetParamDef_StairBeamTypeBuiltInParameter, 0, false, L"", vexo::PPT_Value, tesk::FPT_Length, kInt, true},
    {&GetParamDef_StairHeightBuiltInParameter, 3000, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairWidthBuiltInParameter, 2250, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairFlightsWidthBuiltInParameter, 1000, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairLandingWidthBuiltInParameter, 1000, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairTotalStepsBuiltInParameter, 18, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_StairRiserHeightBuiltInParameter, 3000.0 / 18, true, L"StairHeight / StairTotalSteps", vexo::PPT_Formula,
     tesk::FPT_Length, kDouble},
    {&GetParamDef_StairTreadWidthBuiltInParameter, 275, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairLowerStepsBuiltInParameter, 9, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_StairUpStepsBuiltInParameter, 9, true, L"StairTotalSteps - StairLowerSteps", vexo::PPT_Formula,
     tesk::FPT_Integer, kInt}, // 18 - 9
    {&GetParamDef_StairLandingUpOffsetBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairLandingLowerOffsetBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairTreadThicknessBuiltInParameter, 30, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairTreadNosingBuiltInParameter, 0, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairRiserThicknessBuiltInParameter, 30, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairLandingThicknessBuiltInParameter, 30, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairBeamHeightBuiltInParameter, 300, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairBeamWidthBuiltInParameter, 50, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairFlightStructureDepthBuiltInParameter, 150, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairLandingStructureDepthBuiltInParameter, 150, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_StairLeftStairBeamOffsetBuiltInParameter, 0, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairRightStairBeamOffsetBuiltInParameter, 0, false, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble, true},
    {&GetParamDef_StairTreadRealWidthBuiltInParameter, 275, true, L"StairTreadWidth+StairTreadNosing", vexo::PPT_Formula,
     tesk::FPT_Length, kDouble}, // 275 + 0
};

// Shared base for the stair and railing suites: it compares a whole table with the fixture's
// current document and collects the stairs in it.
class TemplateRows : public TemplateTest {
protected:
    // The assembled flag says which variant the document was built as. It matters only for rows
    // marked assembledOnly; the railing table has none.
    void ExpectRows(const std::vector<ExpectedRow>& rows, bool assembled)
    {
        for (const ExpectedRow& r : rows) {
            SCOPED_TRACE(vexo::StringUtil::ToString(r.parameter()->GetName()));
            tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
            // For the other stair type the row has to be missing altogether; a definition holding
            // a zero value would fail here.
            if (r.assembledOnly && !assembled) {
                EXPECT_EQ(d, nullptr);
                continue;
            }
            // A fatal check returns from this helper only: the rows after it go unchecked, while
            // the calling test carries on.
            ASSERT_NE(d, nullptr);
            // Exact comparison, also for the divided riser height: the table computes 3000.0 / 18
            // in doubles, and the formula has to give that same double.
            EXPECT_EQ(Number(r.parameter), r.value);
            // The value check compares numbers, so 18 stored as an integer and 18 stored as a
            // double would look alike there. The storage type is what separates them.
            EXPECT_EQ(fm->GetParameterValueStorage(d)->GetStorageType(), r.kind);
            EXPECT_EQ(d->IsInstance(), r.isInstance);
            EXPECT_EQ(d->GetFormula(), r.formula);
            EXPECT_EQ(d->GetProcessType(), r.processType);
            EXPECT_EQ(d->GetParameterType(), r.parameterType);
        }
    }
    // Walks every element of the fixture's document and keeps those that can be queried as a
    // stair, so a test can count them as well as inspect them.
    std::vector<tesk::FamStair*> Stairs() const
    {
        std::vector<tesk::FamStair*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* s = vexo::QueryAs<tesk::FamStair>(e->AsNdbObject())) out.push_back(s);
        return out;
    }
};

class StairTemplate : public TemplateRows {};

// Runs the template once per stair type, each time on a new document, and compares the counts,
// then the full table.
TEST_F(StairTemplate, BothTypesGetTheirRowsFormulasAndPlacementType)
{
    struct Case {
        tesk::StairData::EnStairType type;
        std::size_t rows;
    };
    // The value 7 is neither of the two types beside it. It is expected to give the same 16 rows
    // as the cast stair, so only the assembled type brings in the nine extra rows.
    for (const Case& c : {Case{tesk::StairData::UTypeAssembly, 25}, Case{tesk::StairData::UTypeCasting, 16},
                          Case{static_cast<tesk::StairData::EnStairType>(7), 16}}) {
        SCOPED_TRACE("stair type " + std::to_string(c.type));
        // Every case expects an empty warning list and exact counts, so each one starts from a
        // reset host and its own document.
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_STAIR);
        Utility::InitStairFamilyDocument(doc.get(), c.type);
        EXPECT_TRUE(Warnings().empty());
        // The fixture's document already holds two default definitions, so the totals are 25 + 2 =
        // 27 and 16 + 2 = 18. The last number is the placement type, 4 for stairs.
        EXPECT_EQ(Print(), (Footprint{c.rows + 2, 3, 0, 0, 4}));
        ExpectRows(kStairRows, c.type == tesk::StairData::UTypeAssembly);
    }
    // Reads the document left by the last case and pins the quotient as a literal, independent of
    // the division written in the table.
    EXPECT_EQ(Number(&GetParamDef_StairRiserHeightBuiltInParameter), 166.66666666666666);
}

TEST_F(StairTemplate, TheFormulasFollowTheirOperands)
{
    Utility::InitStairFamilyDocument(doc.get(), tesk::StairData::UTypeAssembly);
    // One change and the three formula results expected after it. All three are checked at each
    // step, so a formula that reacts to the wrong operand shows up too.
    struct Step {
        BuiltIn changed;
        double to;
        double riserHeight, upSteps, realWidth;
    };
    // The steps build on one another in a single document and cannot be reordered. The third one
    // still expects a riser height of 180 because the height of 3600 and the 20 steps set before
    // it remain in force.
    const Step steps[] = {
        {&GetParamDef_StairHeightBuiltInParameter, 3600, 200, 9, 275},     // 3600 / 18
        {&GetParamDef_StairTotalStepsBuiltInParameter, 20, 180, 11, 275},  // 3600 / 20, 20 - 9
        {&GetParamDef_StairLowerStepsBuiltInParameter, 8, 180, 12, 275},   // 20 - 8
        {&GetParamDef_StairTreadNosingBuiltInParameter, 25, 180, 12, 300}, // 275 + 25
        {&GetParamDef_StairTreadWidthBuiltInParameter, 260, 180, 12, 285}, // 260 + 25
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(vexo::StringUtil::ToString(s.changed()->GetName()));
        ASSERT_TRUE(Set(s.changed, s.to));
        // The quotient is compared with a small rounding allowance; the two results below come
        // from whole-number sums and differences and are compared exactly.
        EXPECT_DOUBLE_EQ(Number(&GetParamDef_StairRiserHeightBuiltInParameter), s.riserHeight);
        EXPECT_EQ(Number(&GetParamDef_StairUpStepsBuiltInParameter), s.upSteps);
        EXPECT_EQ(Number(&GetParamDef_StairTreadRealWidthBuiltInParameter), s.realWidth);
    }
}

TEST_F(StairTemplate, AFailedRowEndsTheTemplateBeforeTheLaterRowsAndThePlacementType)
{
    // Takes the name of the total-steps row with an ordinary user parameter, so the template's own
    // attempt to add that row is refused.
    ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"StairTotalSteps", tesk::FPT_Integer, true, L"",
                                                      vexo::UniIdentity(), vexo::UniIdentity()));
    Utility::InitStairFamilyDocument(doc.get(), tesk::StairData::UTypeAssembly);
    // One refused row leaves three messages, from the inside out: the add is rejected because the
    // name exists, the resulting definition is null, and the template names the row it was
    // creating.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空",
                                                     L"创建踢面总数参数有问题"}));
    // Insert point, riser and beam types, height, width, flights and landing widths: 7, with the two
    // defaults and the user parameter.
    EXPECT_EQ(Print(), (Footprint{10, 3, 0, 0, 0}));
    // Both of these rows follow total steps, so finding either would mean the template had carried
    // on after the failure.
    EXPECT_EQ(Definition(&GetParamDef_StairRiserHeightBuiltInParameter), nullptr);
    EXPECT_EQ(Definition(&GetParamDef_StairTreadRealWidthBuiltInParameter), nullptr);
}

// The formula text is put together from the operands' names. With the height's name missing it
// could come out as " / StairTotalSteps", so the template has to give up on the riser height row
// instead.
TEST_F(StairTemplate, AFormulaIsNeverJoinedFromAMissingName)
{
    struct Case {
        const char* what;
        // Receives the height definition made beforehand and spoils it in the way the case
        // describes.
        std::function<void(tesk::IFamilyParameterDefinition*)> hide;
    };
    // The two cases break the name at different points: in the first the lookup yields an invalid
    // id, in the second the definition is found but its name is empty.
    const Case cases[] = {
        {"the operand's definition cannot be found",
         [this](tesk::IFamilyParameterDefinition* height) {
             // The height row still finds it; the operand lookup then finds nothing.
             vexo::testing::AnswerLookupsWith(doc.get(), GetParamDef_StairHeightBuiltInParameter()->GetUid(),
                                              {height->GetElementId(), vexo::ElementId::InvalidID});
         }},
        {"the operand has no name", [](tesk::IFamilyParameterDefinition* height) { height->GetBasicInformation()->SetName(L""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_STAIR);
        // The height row is made before the template runs, so there is something to hide. The
        // template accepts this existing built-in row without a warning, unlike a user parameter
        // that merely has the same name.
        ASSERT_TRUE(Row(&GetParamDef_StairHeightBuiltInParameter, 3000, true));
        // The definition is looked up before hide is entered, so this lookup uses up none of the
        // prepared answers. Another height lookup between here and the template call would take
        // the first answer and shift the sequence.
        c.hide(Definition(&GetParamDef_StairHeightBuiltInParameter));
        Utility::InitStairFamilyDocument(doc.get(), tesk::StairData::UTypeCasting);
        // Only the row's own message appears. The messages of a refused add are absent, so the
        // template stopped before trying to add a row with a broken formula.
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"创建踢面高度参数有问题"});
        EXPECT_EQ(Definition(&GetParamDef_StairRiserHeightBuiltInParameter), nullptr);
        // Tread width has no formula and does not depend on the height. It is missing only because
        // it comes after the failed row.
        EXPECT_EQ(Definition(&GetParamDef_StairTreadWidthBuiltInParameter), nullptr);
        EXPECT_EQ(Print().placement, 0);
    }
}

TEST_F(StairTemplate, WithoutAPlacementDefinitionEveryRowIsMadeAndTheTemplateWarns)
{
    // Created directly and not through the fixture, so it has no placement definition.
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitStairFamilyDocument(bare.get(), tesk::StairData::UTypeAssembly);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"InstancePlacementTypeBuiltInParamter参数定义为空"});
    // Exactly 25 and not 27: the two default definitions of the fixture's documents are not here,
    // and the missing placement definition costs no row.
    EXPECT_EQ(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().size(), 25u);

    // A null document gives one warning per call and nothing else. The template and the two body
    // functions word it differently, so the expected list also shows which call spoke.
    vexo::testing::ResetHost();
    Utility::InitStairFamilyDocument(nullptr, tesk::StairData::UTypeAssembly);
    Utility::CreateBuiltInAssemblyStairBody(nullptr);
    Utility::CreateBuiltInCastingStairBody(nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pDoc为空", L"pDoc为空"}));
}

// The stair family as the main job made it before it had the stair template: the host's own rows.
void OldMainJobStair(vexo::IDocument* doc, tesk::StairData::EnStairType type)
{
    // The name is used to find the built-in definition in the parameter library. An empty formula
    // means the value is written; otherwise the value is ignored.
    struct Row {
        const char* name;
        double value;
        const wchar_t* formula;
    };
    // The order carries meaning: the first 16 rows are common to both types and the last nine
    // belong to the assembled stair. Each formula also stands after its operands, for instance the
    // riser height after the height and the total steps.
    const Row rows[] = {
        {"StairInsertPoint", 1, L""}, {"StairHeight", 3000, L""}, {"StairWidth", 2250, L""}, {"StairFlightsWidth", 1000, L""},
        {"StairLandingWidth", 1000, L""}, {"StairTotalSteps", 18, L""}, {"StairRiserHeight", 0, L"StairHeight / StairTotalSteps"},
        {"StairTreadWidth", 275, L""}, {"StairLowerSteps", 9, L""}, {"StairUpSteps", 0, L"StairTotalSteps - StairLowerSteps"},
        {"StairLandingUpOffset", 0, L""}, {"StairLandingLowerOffset", 0, L""}, {"StairTreadNosing", 0, L""},
        {"StairFlightStructureDepth", 150, L""}, {"StairLandingStructureDepth", 150, L""},
        {"StairTreadRealWidth", 0, L"StairTreadWidth+StairTreadNosing"},
        // the assembled stair's
        {"StairRiserType", 0, L""}, {"StairBeamType", 0, L""}, {"StairTreadThickness", 30, L""}, {"StairRiserThickness", 30, L""},
        {"StairLandingThickness", 30, L""}, {"StairBeamHeight", 300, L""}, {"StairBeamWidth", 50, L""},
        {"StairLeftStairBeamOffset", 0, L""}, {"StairRightStairBeamOffset", 0, L""},
    };
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
    // The cast stair takes just the leading 16 rows, so a new common row must go before the
    // assembled ones and this number must grow with it.
    const std::size_t count = type == tesk::StairData::UTypeAssembly ? std::size(rows) : 16;
    for (std::size_t i = 0; i < count; ++i) {
        const vexo::IParameterDefinition* builtIn =
            vexo::ParameterDefinitionLibrary::GetParameterDefinitionLibrary(doc)->GetParameterDefinitionByName(
                vexo::StringUtil::ToWString(rows[i].name));
        // Every row is made as an instance parameter with the library's default type, whereas the
        // template makes some rows type parameters. This document therefore serves to compare the
        // geometry, not the rows.
        auto* d = tesk::IFamilyParameterDefinition::Create(
            doc, builtIn, static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), true, rows[i].formula);
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
        // The zeros beside the formulas in the table are placeholders that are never written; such
        // a row gets its value from its formula.
        if (!*rows[i].formula) {
            ASSERT_TRUE(fm->SetDoubleValue(d, rows[i].value));
        }
    }
    // The stair is created once all its parameters exist, and its type is then stored through the
    // property interface.
    auto* stair = vexo::DocUtil::CreateElement<tesk::FamStair>(doc, 0, nullptr, Ids::BICU_STAIR);
    ASSERT_NE(stair, nullptr);
    ASSERT_TRUE(vexo::NdbPropertyAccess::Set<std::int32_t>(*stair, L"StairType", type));
}

// The figures by which two stair bodies are compared without matching their faces one by one.
struct Solid {
    int solids = 0;
    int faces = 0;
    double volume = 0;
    vexo::Box3d box;
};

// Reduces a stair to comparable figures. A null stair, or one without a graphics body, ends up as
// a null body pointer.
Solid Measure(const tesk::FamStair* stair)
{
    const vexo::IBody* body = stair && stair->GetGraphicsBRepBody() ? stair->GetGraphicsBRepBody()->GetGeometry() : nullptr;
    // The values fill Solid by position, so their order has to follow its fields. The face count
    // is a member call on the body and needs its own null check; the other figures come from
    // static functions that are handed the pointer.
    return {vexo::GBodyMeasure::GetSolidCount(body), body ? body->GetFaceCount() : 0, vexo::GBodyMeasure::GetVolume(body),
            vexo::GBodyMeasure::GetBoundingBox(body)};
}

class StairBodies : public TemplateRows {};

// Builds each stair twice, through the template and through the old job's steps, and requires
// matching geometry.
TEST_F(StairBodies, EachBodyMakesOneStairOfItsTypeAtTheOriginAsTheMainJobBuiltIt)
{
    struct Case {
        tesk::StairData::EnStairType type;
        // A pointer to the body function, so that both types run through the same checks.
        void (*body)(vexo::IDocument*);
    };
    for (const Case& c : {Case{tesk::StairData::UTypeAssembly, &Utility::CreateBuiltInAssemblyStairBody},
                          Case{tesk::StairData::UTypeCasting, &Utility::CreateBuiltInCastingStairBody}}) {
        SCOPED_TRACE("stair type " + std::to_string(c.type));
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_STAIR);
        Utility::InitStairFamilyDocument(doc.get(), c.type);
        c.body(doc.get());
        ASSERT_EQ(Stairs().size(), 1u);
        tesk::FamStair* stair = Stairs()[0];
        EXPECT_EQ(stair->GetStairType(), c.type);
        EXPECT_EQ(stair->GetBaseCoord(), vexo::Coordinate3d());
        EXPECT_EQ(stair->GetBasicInformation()->GetCategoryUid(), Ids::BICU_STAIR);
        ExpectRows(kStairRows, c.type == tesk::StairData::UTypeAssembly); // written back unchanged
        // Both documents are regenerated before they are measured, so the two bodies are compared
        // at the same stage.
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        EXPECT_TRUE(doc->GetTransactionErrors().empty());
        const Solid made = Measure(stair);

        auto before = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        OldMainJobStair(before.get(), c.type);
        ASSERT_TRUE(before->GetRegenerator()->RegenerateDocument());
        // Stays null if no stair is found. Measure accepts that, and the solid count check below
        // then stops the test.
        const tesk::FamStair* old = nullptr;
        for (vexo::IElement* e : before->GetAllElements())
            if (auto* s = vexo::QueryAs<tesk::FamStair>(e->AsNdbObject())) old = s;
        const Solid expected = Measure(old);
        // Without this, two stairs that both failed to produce a body would agree on every figure
        // and pass.
        ASSERT_GT(expected.solids, 0);
        EXPECT_EQ(made.solids, expected.solids);
        EXPECT_EQ(made.faces, expected.faces);
        // The tolerance scales with the volume: an expected volume of 1e9 allows a difference of
        // 1000. The corners of the box below have a fixed tolerance of 1e-6.
        EXPECT_NEAR(made.volume, expected.volume, 1e-6 * expected.volume);
        EXPECT_TRUE(made.box.GetMin().IsAlmostEqualTo(expected.box.GetMin(), 1e-6));
        EXPECT_TRUE(made.box.GetMax().IsAlmostEqualTo(expected.box.GetMax(), 1e-6));

        // A second call adds another stair beside the first and does not replace it. The warning
        // check after it covers the whole case, both calls included.
        c.body(doc.get());
        EXPECT_EQ(Stairs().size(), 2u);
        EXPECT_TRUE(Warnings().empty());
    }
}

// The cast document lacks the nine assembled-only rows. The assembled body must still be made,
// without a warning and without adding those rows.
TEST_F(StairBodies, TheAssembledBodyOnACastDocumentKeepsTheDefaultsOfTheNineMissingFields)
{
    Utility::InitStairFamilyDocument(doc.get(), tesk::StairData::UTypeCasting);
    // Moves the height away from the template's 3000, so that reading 3300 back proves the value
    // came from the document.
    ASSERT_TRUE(Set(&GetParamDef_StairHeightBuiltInParameter, 3300));
    Utility::CreateBuiltInAssemblyStairBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    ASSERT_EQ(Stairs().size(), 1u);
    EXPECT_EQ(Stairs()[0]->GetStairType(), tesk::StairData::UTypeAssembly);
    const tesk::StairData read = tesk::FamStair::GetStairDataValuesFromParameter(doc.get(), tesk::StairData::UTypeAssembly);
    // A default-constructed set of values is the reference here, not the expected table, because
    // the missing rows leave the structure's own defaults in place.
    const tesk::StairData defaults;
    EXPECT_EQ(read.StairHeight, 3300);
    EXPECT_EQ(read.StairRiserThickness, defaults.StairRiserThickness);
    EXPECT_EQ(read.LandingThickness, defaults.LandingThickness);
    EXPECT_EQ(read.StairBeamHeight, defaults.StairBeamHeight);
    EXPECT_EQ(read.RiserType, defaults.RiserType);
    EXPECT_EQ(Definition(&GetParamDef_StairRiserThicknessBuiltInParameter), nullptr); // nothing written for them
}

// These are the 18 numeric and yes/no rows, all of them instance parameters. The type text is a
// separate 19th row with its own checks. The top handrail height is the exception in process type:
// it is marked as a formula row, yet its formula is empty and it holds a settable value of 900.
const std::vector<ExpectedRow> kRailingRows = {
    {&GetParamDef_RailingTrimLocationBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_RailingTrimAngleBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingAlignmentTypeBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_RailingTopHandrailHeightBuiltInParameter, 900, true, L"", vexo::PPT_Formula, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingRiserHeightBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingUpSideRiserNumBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_RailingUnderSideRiserNumBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_RailingLandingWidthBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingTreadDepthBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingPlaceModeBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Integer, kInt},
    {&GetParamDef_RailingOffsetRevertBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Bool,
     vexo::ParameterStorageType::Bool},
    {&GetParamDef_RailingBeamWidthBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingBeamHeightBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingFlightStructureDepthBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingLandingStructureDepthBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingTreadThicknessBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingLandingThicknessBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
    {&GetParamDef_RailingRiserThicknessBuiltInParameter, 0, true, L"", vexo::PPT_Value, tesk::FPT_Length, kDouble},
};

class RailingTemplate : public TemplateRows {
protected:
    // Reads the railing type text from the current document.
    std::wstring TypeText() const
    {
        std::wstring text;
        fm->GetStringValue(Definition(&GetParamDef_RailingAllStructureDataBuiltInParameter), text);
        return text;
    }
    // Produces the expected text by writing a default-constructed RailingData, so no copy of the
    // format is kept here. The result depends on the translations in force at the time of the
    // call.
    static std::wstring WriterText()
    {
        std::wstring text;
        tesk::RailingData().WriteRailingDataToString(text);
        return text;
    }
    // Null when the stored value is of another kind, so a test has to check the pointer before it
    // looks at the points.
    const vexo::ParameterValueCurveByPoints* CoordinateSystem() const
    {
        return dynamic_cast<const vexo::ParameterValueCurveByPoints*>(
            fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter)));
    }
};

TEST_F(RailingTemplate, TheRowsTheDefaultTypeTextAnEmptyCoordinateSystemAndPlacementThree)
{
    // Whatever the coordinate system held, it is emptied.
    ASSERT_TRUE(fm->SetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter),
                                             vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(vexo::Coordinate3d(),
                                                                                                 vexo::Coordinate3d())));
    // The type text is written under the translations in force.
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"扶栏1", L"Handrail 1");
    // Has to follow the translation above, since the handrail name goes into the text while the
    // template runs.
    Utility::InitRailingFamilyDocument(doc.get());
    EXPECT_TRUE(Warnings().empty());
    // 21 is the 18 table rows, the type text and the two default definitions; the last 3 is the
    // railing's placement type.
    EXPECT_EQ(Print(), (Footprint{21, 3, 0, 0, 3}));
    ExpectRows(kRailingRows, true);
    tesk::IFamilyParameterDefinition* type = Definition(&GetParamDef_RailingAllStructureDataBuiltInParameter);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(type->IsInstance());
    EXPECT_EQ(type->GetParameterType(), tesk::FPT_Text);
    EXPECT_EQ(type->GetProcessType(), vexo::PPT_Value);
    EXPECT_EQ(TypeText(), WriterText());
    // The comparison above would also hold if both texts were left untranslated. Finding the
    // translated name shows that the translation really reached the stored text.
    EXPECT_NE(TypeText().find(L"Handrail 1"), std::wstring::npos);
    ASSERT_NE(CoordinateSystem(), nullptr);
    EXPECT_TRUE(CoordinateSystem()->GetPoints().empty());
    EXPECT_TRUE(CoordinateSystem()->GetPointTypes().empty());
}

// Running the template again on the same document restores the defaults and reuses the definitions
// that are already there.
TEST_F(RailingTemplate, ASecondRunResetsEveryValueAndKeepsTheDefinitions)
{
    Utility::InitRailingFamilyDocument(doc.get());
    // Three kinds of value are changed, a length, a yes/no and the text, so the reset is seen on
    // each of them.
    ASSERT_TRUE(Set(&GetParamDef_RailingTopHandrailHeightBuiltInParameter, 1100));
    ASSERT_TRUE(Set(&GetParamDef_RailingOffsetRevertBuiltInParameter, 1));
    ASSERT_TRUE(fm->SetStringValue(Definition(&GetParamDef_RailingAllStructureDataBuiltInParameter), L"changed#"));
    // Kept as a separate value, so the comparison after the second run shows whether a definition
    // was added, dropped or replaced.
    const auto before = fm->GetFamilyParameterDefinitions();
    Utility::InitRailingFamilyDocument(doc.get());
    EXPECT_EQ(fm->GetFamilyParameterDefinitions(), before);
    ExpectRows(kRailingRows, true);
    EXPECT_EQ(TypeText(), WriterText());
}

TEST_F(RailingTemplate, AFailedRowEndsTheTemplateWithItsOwnWarning)
{
    struct Case {
        BuiltIn taken;
        const wchar_t* warning;
        // The number of template rows that come before the taken one. Place mode is the tenth row,
        // so nine are made; the type text follows all 18.
        std::size_t rowsMade;
    };
    const Case cases[] = {
        {&GetParamDef_RailingPlaceModeBuiltInParameter, L"创建扶手放置方式参数有问题", 9},
        {&GetParamDef_RailingOffsetRevertBuiltInParameter, L"创建扶手偏移反转参数有问题", 10},
        {&GetParamDef_RailingAllStructureDataBuiltInParameter, L"创建栏杆字符串参数有问题", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.taken()->GetName()));
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_RAILING);
        // Only the name clashes with the template's row, and that is enough for the add to be
        // refused.
        ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), c.taken()->GetName(), tesk::FPT_Integer, true, L"",
                                                          vexo::UniIdentity(), vexo::UniIdentity()));
        Utility::InitRailingFamilyDocument(doc.get());
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空", c.warning}));
        // The 3 stands for the two default definitions and the user parameter, so the first case
        // expects 3 + 9 = 12. Placement stays 0 because the template ends before setting it.
        EXPECT_EQ(Print(), (Footprint{3 + c.rowsMade, 3, 0, 0, 0}));
    }

    // Not a family document: the first row fails and nothing is made.
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitRailingFamilyDocument(project.get());
    Utility::InitRailingFamilyDocument(nullptr);
    // The project document accounts for the first three messages, which end at the first row, and
    // the null document for the last one.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pFamilyManager为空", L"pFamParameterDefinition为空", L"创建截断位置参数有问题",
                                                     L"pDbDoc为空"}));
    EXPECT_TRUE(project->GetAllElements().empty());

    // Without a coordinate-system definition every row is made; the placement type is not reached.
    vexo::testing::ResetHost();
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitRailingFamilyDocument(bare.get());
    // This document has no placement definition either, yet only the coordinate system is
    // reported, which shows that the template ends there. The count of 19 is the 18 table rows and
    // the type text, all made before that point.
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"CoordinateSystemBuiltInParameter参数定义为空"});
    EXPECT_EQ(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().size(), 19u);
}

} // namespace
