/*
 * Checks the stair element from its creation in a family document to the inputs its graphics
 * calculator reports. Create puts the placement into the element and the dimensions into family
 * parameters, and GetStairDataValuesFromParameter turns those parameters back into a StairData, so
 * several tests write through one and read through the other. Assembled and cast stairs share
 * sixteen parameters, nine more belong to the assembled stair alone, and row 15 stands for a
 * different field in each type. The host's journal, injected faults and warning list carry over
 * from call to call, so the order of calls inside a test matters.
 */
#include "StairFamilyFixture.h"

#include "FamStairCalculators.h"
#include "VexoDevService/Assert.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"

#include <limits>

namespace {

using stairtest::StairFamilyTest;
using tesk::FamStair;
using tesk::StairData;

// Replays the host journal of a single Create call and compares it with the expected sequence in
// two parts: a fixed opening of eleven entries, then the parameter writes with repeats merged.
TEST_F(StairFamilyTest, CreateMakesTheElementThenPlacementTypeParametersAndCategoryInThatOrder)
{
    // The parameters have to exist before Create runs, since writes to missing ones are skipped
    // and would leave no family marks. Clearing the journal afterwards keeps the marks of this
    // preparation out of the comparison.
    stairtest::AddStairParameters(doc.get(), StairData::UTypeCasting, StairData());
    vexo::HostJournal::Get().Clear();
    // Differs from the default Coordinate3d that a new stair starts with, so the check of
    // GetBaseCoord fails if Create drops the placement.
    const vexo::Coordinate3d placed({100, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    FamStair* stair = FamStair::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, StairData::UTypeCasting,
                                       placed, StairData());
    ASSERT_NE(stair, nullptr);
    // The stair's own journal: classification (made while constructing), element, placement with
    // its mark, type, parameter writes, category.
    std::vector<std::string> own;
    // Marks and add-element entries are taken whatever object they name, the other kinds only when
    // they belong to the stair. A mark whose b is the data id of the base coordinate is the
    // placement's; the remaining marks are counted as the family's.
    for (const auto& e : vexo::HostJournal::Get().Entries())
        if (e.object == static_cast<const vexo::NdbObject*>(stair) || e.kind == "mark" || e.kind == "add-element")
            own.push_back(e.kind + (e.kind == "mark" ? (e.b == stair->GetBaseCoordRdId().DataId ? ":placement" : ":family") : ""));
    EXPECT_EQ(stair->GetBaseCoord(), placed);
    EXPECT_EQ(stair->GetStairType(), StairData::UTypeCasting);
    EXPECT_EQ(stair->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR);
    const std::vector<std::string> placement = {"validate", "pre-change", "post-change", "add-element", "validate",
                                                "pre-change", "post-change", "mark:placement", "validate", "pre-change",
                                                "post-change"};
    // Stops the test on a short journal, because begin() + placement.size() below would otherwise
    // run past the end of own.
    ASSERT_GE(own.size(), placement.size() + 3);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + placement.size()), placement);
    // Then the parameter writes (family marks), the type read through the writable accessor
    // between rows 14 and 15, more writes, and the category last.
    std::vector<std::string> rest(own.begin() + placement.size(), own.end());
    // unique merges neighbouring repeats only. A run of family marks shrinks to one entry however
    // many rows were written, while the validate and pre-change pair that splits the writes stays
    // visible. Adding a parameter row therefore leaves the expected seven entries as they are.
    rest.erase(std::unique(rest.begin(), rest.end()), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"mark:family", "validate", "pre-change", "mark:family", "validate",
                                              "pre-change", "post-change"}));
}

// Covers two failures, a null document and a host that refuses to make the element. Both return
// null, and the second must leave the document with as many elements as before.
TEST_F(StairFamilyTest, CreateFailsCleanly)
{
    EXPECT_EQ(FamStair::Create(nullptr, vexo::BuiltInCategoryUniIdentities::BICU_STAIR, StairData::UTypeAssembly,
                               vexo::Coordinate3d(), StairData()),
              nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"文档为空"}));
    const std::size_t before = doc->GetAllElements().size();
    // Makes the next element creation fail, so the document is valid and Create gets past the
    // check that the first call tripped.
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_EQ(FamStair::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, StairData::UTypeAssembly,
                               vexo::Coordinate3d(), StairData()),
              nullptr);
    EXPECT_EQ(doc->GetAllElements().size(), before);
    // Warnings add up over the test: the one counted here is still the null document's.
    EXPECT_EQ(vexo::testing::WarningMessages().size(), 1u); // no message of its own
}

// Makes stairs straight from the class schema, without Create or a document, to see what
// initialization alone installs. It runs once normally, once without element parameters and once
// without the element implementation.
TEST_F(StairFamilyTest, InitializeObjectInstallsComponentsOrWarns)
{
    // made owns the object and stair merely points into it, so made has to outlive the checks.
    auto made = FamStair::GetStaticClassSchema()->CreateObject();
    auto* stair = vexo::QueryAs<FamStair>(made.get());
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->GetStairType(), 0); // the zero fill
    EXPECT_EQ(stair->GetBaseCoord(), vexo::Coordinate3d());
    ASSERT_NE(stair->GetElementTransformationComponent(), nullptr);
    ASSERT_NE(stair->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(stair->GetElementRegenerationComponent()->GetOwnerElement(), static_cast<vexo::IElement*>(stair));
    EXPECT_NE(stair->GetElementParameters()->GetCustomizer(), nullptr);
    EXPECT_EQ(stair->GetClassificationUid(), FamStair::GetClassId().GetGuid());

    // Losing the parameters must not stop the rest: the regeneration component and the
    // classification are still set.
    vexo::FaultInjection::Get().FailNth("element-parameters", 1);
    auto noParameters = FamStair::GetStaticClassSchema()->CreateObject();
    auto* s2 = vexo::QueryAs<FamStair>(noParameters.get());
    EXPECT_EQ(s2->GetElementParameters(), nullptr);
    EXPECT_NE(s2->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(s2->GetClassificationUid(), FamStair::GetClassId().GetGuid());

    // Without the implementation nothing can be installed, so both components stay null and the
    // classification keeps its zero Guid.
    vexo::FaultInjection::Get().FailNth("element-impl", 1);
    auto noImpl = FamStair::GetStaticClassSchema()->CreateObject();
    auto* s3 = vexo::QueryAs<FamStair>(noImpl.get());
    EXPECT_EQ(s3->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(s3->GetElementTransformationComponent(), nullptr);
    EXPECT_EQ(s3->GetClassificationUid(), vexo::Guid{});
    // One message for three objects: the missing implementation warns, while the missing
    // parameters before it passed silently.
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"GetElementImpl() 返回空指针"}));
}

// Compares the registered schema and classification with literal names, type texts and order.
// Renaming a property, changing how its type is written or swapping the two breaks this test even
// if the stair still works.
TEST_F(StairFamilyTest, RegistrationsCarryTheStairIdentity)
{
    const vexo::NdbClassSchema* s = FamStair::GetStaticClassSchema();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassName(), L"FamStair");
    // The parent's name is registered with its namespace, the class's own name without it.
    EXPECT_EQ(s->GetParentClassName(), L"tesk::FamForm");
    EXPECT_EQ(s->GetParentClassId(), tesk::FamForm::GetClassId());
    ASSERT_EQ(s->GetPropertySchemas().size(), 2u);
    EXPECT_EQ(s->GetPropertySchemas()[0].name, L"BaseCoord");
    EXPECT_EQ(s->GetPropertySchemas()[0].typeText, L"vexo::Coordinate3d");
    EXPECT_EQ(s->GetPropertySchemas()[1].name, L"StairType");
    EXPECT_EQ(s->GetPropertySchemas()[1].typeText, L"int32_t");
    const auto* c = vexo::IElementClassificationManager::Get()->Find(FamStair::GetClassId().GetGuid());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, L"FamStair");
    EXPECT_EQ(c->parentGuid, tesk::FamForm::GetClassId().GetGuid());
    EXPECT_NE(tesk::FamStairRegenerationBehavior::GetStaticClassSchema(), nullptr);
    EXPECT_NE(tesk::FamStairTransformationComponent::GetStaticClassSchema(), nullptr);
    // The stair step has no classification entry of its own, in contrast to the stair.
    EXPECT_EQ(vexo::IElementClassificationManager::Get()->Find(tesk::FamStairStep::GetClassId().GetGuid()), nullptr);
}

// Values distinct from each other, from the template defaults and from the record's own, and
// true to the formulas (3100 / 21, 21 - 8, 280 + 15): a row read into or written from another
// field, or left out, shows.
StairData Distinct()
{
    StairData d;
    d.InsertPoint = 2;
    d.StairHeight = 3100;
    d.StairWidth = 2300;
    d.FlightWidth = 1050;
    d.LandingWidth = 1150;
    d.StairRiserNum = 21;
    d.StairRiserHeight = 3100.0 / 21;
    d.StairTreadDepth = 280;
    d.UpsideRiserNum = 13;
    d.UndersideRiserNum = 8;
    d.LandingTopOffset = 5;
    d.LandingBottomOffset = 6;
    d.StairNosing = 15;
    d.FlightStructureDepth = 160;
    // Kept apart from the 70 of LandingThickness because row 15 takes this field for an assembled
    // stair and that one for a cast stair; 170 or 70 in the parameter tells which was used.
    d.LandingStructureDepth = 170;
    d.StairTreadRealDepth = 295;
    // Neither the template's 0 nor the 1 that reading a cast stair yields, so a value that really
    // came from the parameter can be recognized.
    d.RiserType = 2;
    d.StairBeamType = 1;
    d.StairRiserThickness = 22;
    d.StairTreadThickness = 33;
    d.LandingThickness = 70;
    d.StairBeamHeight = 320;
    d.StairBeamWidth = 55;
    d.LeftStairBeamOffset = 7;
    d.RightStairBeamOffset = 8;
    return d;
}

// The stair's 25 parameter rows: parameter, field (row 15 fills another field for the cast
// stair), the template's default and formula, and whether only the assembled stair has it.
struct StairRow {
    const wchar_t* name;
    // Each row sets exactly one of real and whole and leaves the other null. FieldOf relies on
    // this: it tests real and otherwise goes through whole unchecked.
    double StairData::*real;
    std::int32_t StairData::*whole;
    double templateDefault;
    // An empty text means the parameter has no formula.
    const wchar_t* formula;
    bool assembledOnly;
    // Set for row 15 alone; null means that both stair types use the same field.
    double StairData::*castReal = nullptr;
};

// The position in this table is the row number used in the comments: sixteen shared rows, then
// nine for the assembled stair. Defaults of rows with a formula must equal its result, as in 18 -
// 9 = 9 for StairUpSteps or 275 + 0 = 275 for StairTreadRealWidth. Formulas refer to other rows by
// name, even to a later one (row 9 uses row 10), so a renamed parameter has to be changed there
// too.
const StairRow kStairRows[] = {
    {L"StairInsertPoint", nullptr, &StairData::InsertPoint, 1, L"", false},
    {L"StairHeight", &StairData::StairHeight, nullptr, 3000, L"", false},
    {L"StairWidth", &StairData::StairWidth, nullptr, 2250, L"", false},
    {L"StairFlightsWidth", &StairData::FlightWidth, nullptr, 1000, L"", false},
    {L"StairLandingWidth", &StairData::LandingWidth, nullptr, 1000, L"", false},
    {L"StairTotalSteps", nullptr, &StairData::StairRiserNum, 18, L"", false},
    {L"StairRiserHeight", &StairData::StairRiserHeight, nullptr, 3000.0 / 18, L"StairHeight / StairTotalSteps", false},
    {L"StairTreadWidth", &StairData::StairTreadDepth, nullptr, 275, L"", false},
    {L"StairUpSteps", nullptr, &StairData::UpsideRiserNum, 9, L"StairTotalSteps - StairLowerSteps", false},
    {L"StairLowerSteps", nullptr, &StairData::UndersideRiserNum, 9, L"", false},
    {L"StairLandingUpOffset", &StairData::LandingTopOffset, nullptr, 0, L"", false},
    {L"StairLandingLowerOffset", &StairData::LandingBottomOffset, nullptr, 0, L"", false},
    {L"StairTreadNosing", &StairData::StairNosing, nullptr, 0, L"", false},
    {L"StairFlightStructureDepth", &StairData::FlightStructureDepth, nullptr, 150, L"", false},
    {L"StairLandingStructureDepth", &StairData::LandingStructureDepth, nullptr, 150, L"", false, &StairData::LandingThickness},
    {L"StairTreadRealWidth", &StairData::StairTreadRealDepth, nullptr, 275, L"StairTreadWidth+StairTreadNosing", false},
    {L"StairRiserType", nullptr, &StairData::RiserType, 0, L"", true},
    {L"StairBeamType", nullptr, &StairData::StairBeamType, 0, L"", true},
    {L"StairRiserThickness", &StairData::StairRiserThickness, nullptr, 30, L"", true},
    {L"StairTreadThickness", &StairData::StairTreadThickness, nullptr, 30, L"", true},
    {L"StairLandingThickness", &StairData::LandingThickness, nullptr, 30, L"", true},
    {L"StairBeamHeight", &StairData::StairBeamHeight, nullptr, 300, L"", true},
    {L"StairBeamWidth", &StairData::StairBeamWidth, nullptr, 50, L"", true},
    {L"StairLeftStairBeamOffset", &StairData::LeftStairBeamOffset, nullptr, 0, L"", true},
    {L"StairRightStairBeamOffset", &StairData::RightStairBeamOffset, nullptr, 0, L"", true},
};

// Gives the field behind a row as a double, whole numbers included, so that one comparison serves
// the entire table. castReal is looked at first, as row 15 also has a real: with Distinct() that
// row gives 170 for the assembled stair and 70 for the cast one.
double FieldOf(const StairData& d, const StairRow& row, StairData::EnStairType type)
{
    if (type != StairData::UTypeAssembly && row.castReal) return d.*row.castReal;
    return row.real ? d.*row.real : d.*row.whole;
}

// A family document with the rows of `type`, each with its template default or, where `values`
// is given, with no formula and the field's value there.
vexo::OwnerPtr<vexo::Document> StairFamily(StairData::EnStairType type, const StairData* values)
{
    auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    std::vector<stairtest::TemplateRow> rows;
    // A cast family gets 16 of the 25 rows, an assembled one gets them all.
    for (const StairRow& row : kStairRows)
        if (!(row.assembledOnly && type != StairData::UTypeAssembly))
            rows.push_back({row.name, values ? FieldOf(*values, row, type) : row.templateDefault, values ? L"" : row.formula});
    stairtest::AddTemplateRows(family.get(), rows);
    return family;
}

double ValueByName(vexo::IDocument* family, const wchar_t* name)
{
    const tesk::IFamilyManager* m = tesk::IFamilyManager::Get(family);
    // The result of the read is not looked at. NaN equals nothing, itself included, so if the read
    // leaves v untouched, the caller's comparison fails instead of passing on a leftover number.
    double v = std::numeric_limits<double>::quiet_NaN();
    m->GetDoubleValue(m->GetFamilyParameterDefinitionByName(name), v);
    return v;
}

// Runs the table through both directions for each type. First a family with template defaults is
// read; then Distinct() is written over a family holding the record's defaults and read back.
// Checking the parameter by name as well as the field keeps two mistakes that cancel out, such as
// the same swap in writer and reader, from passing.
TEST_F(StairFamilyTest, EveryStairParameterRowIsWrittenAndReadByName)
{
    const StairData distinct = Distinct();
    const StairData defaults;

    for (StairData::EnStairType type : {StairData::UTypeAssembly, StairData::UTypeCasting}) {
        // The template's document: its defaults and formulas are what the reader gives.
        auto templated = StairFamily(type, nullptr);
        // Rows with a formula are read here as well, so the reader has to deliver computed values
        // such as 3000 / 18.
        const StairData read = FamStair::GetStairDataValuesFromParameter(templated.get(), type);
        for (const StairRow& row : kStairRows) {
            const std::string what = vexo::StringUtil::ToString(row.name) + (type == 0 ? ", assembled" : ", cast");
            if (row.assembledOnly && type != StairData::UTypeAssembly) {
                // Not in a cast family: the record's default, but riser type 1 always and the
                // slab thickness from row 15.
                const double expected = row.whole == &StairData::RiserType ? 1.0
                                        : row.real == &StairData::LandingThickness ? 150.0
                                                                                   : FieldOf(defaults, row, type);
                // For the landing thickness the 150 is row 15's template default, reached through
                // castReal, not the 30 of row 21, which this family does not have.
                EXPECT_EQ(FieldOf(read, row, type), expected) << what;
                continue;
            }
            // The first check looks at the document, the second at the reader, so a failure shows
            // which side is off. The small tolerance allows for rounding where a formula computes
            // the value.
            EXPECT_NEAR(ValueByName(templated.get(), row.name), row.templateDefault, 1e-12) << what;
            EXPECT_NEAR(FieldOf(read, row, type), row.templateDefault, 1e-12) << what;
        }

        // Create writes every row of its type from its field, by name; the reader gives them back.
        auto family = StairFamily(type, &defaults);
        // The family starts from the record's defaults and has no formulas. A row that Create
        // leaves out keeps its default and differs from Distinct() below.
        ASSERT_NE(FamStair::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type, vexo::Coordinate3d(),
                                   distinct),
                  nullptr);
        const StairData back = FamStair::GetStairDataValuesFromParameter(family.get(), type);
        for (const StairRow& row : kStairRows) {
            if (row.assembledOnly && type != StairData::UTypeAssembly) continue;
            const std::string what = vexo::StringUtil::ToString(row.name) + (type == 0 ? ", assembled" : ", cast");
            // Exact equality is right here: the number is stored and fetched without any
            // computation, even 3100.0 / 21.
            EXPECT_EQ(ValueByName(family.get(), row.name), FieldOf(distinct, row, type)) << what;
            EXPECT_EQ(FieldOf(back, row, type), FieldOf(distinct, row, type)) << what;
        }
    }
}

// Spells out the mapping field by field, independently of kStairRows, so an error in that table
// cannot hide one in the reader. It then writes the record back and reads it again.
TEST_F(StairFamilyTest, ParametersMapToFieldsForBothTypes)
{
    struct Case { StairData::EnStairType type; };
    for (const Case c : {Case{StairData::UTypeAssembly}, Case{StairData::UTypeCasting}}) {
        auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        stairtest::AddStairParameters(family.get(), c.type, Distinct());
        const StairData read = FamStair::GetStairDataValuesFromParameter(family.get(), c.type);
        const StairData defaults;
        const StairData distinct = Distinct();
        EXPECT_EQ(read.StairHeight, 3100);
        EXPECT_EQ(read.StairRiserNum, 21);
        EXPECT_EQ(read.UpsideRiserNum, 13);
        EXPECT_EQ(read.StairTreadDepth, 280);
        EXPECT_EQ(read.StairTreadRealDepth, 295);
        if (c.type == StairData::UTypeAssembly) {
            // The two landing depths are separate parameters of an assembled stair: 170 goes to
            // the structure depth and 70 to the slab thickness.
            EXPECT_EQ(read.LandingStructureDepth, 170); // row 15
            EXPECT_EQ(read.LandingThickness, 70);       // row 21
            EXPECT_EQ(read.RiserType, 2);
            EXPECT_EQ(read.StairBeamWidth, 55);
            EXPECT_EQ(read.RightStairBeamOffset, 8);
        } else {
            // Row 15 is the slab thickness of a cast stair; the board and beam sizes keep the defaults.
            EXPECT_EQ(read.LandingThickness, distinct.LandingThickness);
            // Row 15 went to the slab thickness, so nothing in a cast document fills this field.
            EXPECT_EQ(read.LandingStructureDepth, defaults.LandingStructureDepth);
            // The 2 in Distinct() does not come through, because a cast stair reads as riser type
            // 1 whatever the record held.
            EXPECT_EQ(read.RiserType, 1);
            EXPECT_EQ(read.StairRiserThickness, defaults.StairRiserThickness);
            EXPECT_EQ(read.StairTreadThickness, defaults.StairTreadThickness);
            EXPECT_EQ(read.StairBeamType, defaults.StairBeamType);
            EXPECT_EQ(read.StairBeamHeight, defaults.StairBeamHeight);
            EXPECT_EQ(read.LeftStairBeamOffset, defaults.LeftStairBeamOffset);
        }
        // Writing back what was read changes no parameter of the type.
        auto* stair = FamStair::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, c.type,
                                       vexo::Coordinate3d(), read);
        ASSERT_NE(stair, nullptr);
        // For the cast stair this closes the loop through row 15: thickness 70 is written to the
        // structure depth parameter and comes back as thickness, not as structure depth.
        const StairData again = FamStair::GetStairDataValuesFromParameter(family.get(), c.type);
        EXPECT_EQ(again.LandingThickness, read.LandingThickness);
        EXPECT_EQ(again.LandingStructureDepth, read.LandingStructureDepth);
        EXPECT_EQ(again.StairHeight, read.StairHeight);
        EXPECT_EQ(again.InsertPoint, read.InsertPoint);
    }
}

// Crosses the types: a cast stair is written into a document with all the rows, and an assembled
// one is read from and written to a document with sixteen.
TEST_F(StairFamilyTest, TheCastWriterTouchesSixteenParametersAndMissingOnesAreSkipped)
{
    // A document prepared for the assembled stair receives a cast one.
    stairtest::AddStairParameters(doc.get(), StairData::UTypeAssembly, StairData());
    StairData cast = Distinct();
    auto* stair = FamStair::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, StairData::UTypeCasting,
                                   vexo::Coordinate3d(), cast);
    ASSERT_NE(stair, nullptr);
    // The cast writer fills this parameter from LandingThickness, hence 70 and not the 170 of
    // LandingStructureDepth.
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairLandingStructureDepthBuiltInParameter()), 70);
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairLandingThicknessBuiltInParameter()), 60); // untouched
    // Distinct() has 55 for the beam width; the 50 still comes from the StairData() the document
    // was prepared with.
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairBeamWidthBuiltInParameter()), 50);

    // And the other way: a cast document lacks the nine assembled rows.
    auto castDoc = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    stairtest::AddStairParameters(castDoc.get(), StairData::UTypeCasting, Distinct());
    // The type passed in decides which rows are looked for, not what the document contains. The
    // nine that are missing leave their fields at the record's defaults.
    const StairData read = FamStair::GetStairDataValuesFromParameter(castDoc.get(), StairData::UTypeAssembly);
    EXPECT_EQ(read.StairBeamWidth, StairData().StairBeamWidth); // the field's default
    EXPECT_EQ(read.StairHeight, 3100);
    auto* assembled = FamStair::Create(castDoc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR,
                                       StairData::UTypeAssembly, vexo::Coordinate3d(), Distinct());
    EXPECT_NE(assembled, nullptr);
    // Covers both halves of the test: parameters missing on reading or writing are skipped without
    // a message.
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

// A project document has no family manager and a null one has nothing to ask. The two cases have
// different messages, and the reader still returns a usable record for the project.
TEST_F(StairFamilyTest, ReadingOutsideAFamilyGivesTheDefaultsAfterOneWarning)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const StairData read = FamStair::GetStairDataValuesFromParameter(project.get(), StairData::UTypeAssembly);
    EXPECT_EQ(read.StairHeight, StairData().StairHeight);
    // Compared before the null call below, so the list must hold exactly this one message; after
    // that call only the last entry is looked at.
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"族管理器为空"}));
    FamStair::GetStairDataValuesFromParameter(nullptr, StairData::UTypeAssembly);
    EXPECT_EQ(vexo::testing::WarningMessages().back(), L"文档为空");
}

// Follows the dependencies of a stair: the data its graphics calculator reads, in order, and the
// elements it reports as parents. The calculator is given the data id of the stair's model shape
// and finds the stair from it.
TEST_F(StairFamilyTest, InputsAndParents)
{
    FamStair* stair = MakeStair(StairData::UTypeAssembly);
    tesk::FamStairGRepCalculator calc(doc.get(), stair->GetElementModelShape()->GetRegenDataId());
    std::vector<RegenDataId> ids;
    calc.ReportInputDataIds(ids);
    // Stops here on a wrong count, since the lines below index three entries.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], stair->GetBaseCoordRdId());
    // The dimensions live in the family's parameters, so besides the placement the calculator
    // depends on the family manager and the current family type. Without these two inputs a
    // changed parameter or type would not be among the causes for recalculating the shape.
    EXPECT_EQ(ids[1], fm->GetRegenDataId());
    EXPECT_EQ(ids[2], fm->GetCurrentFamilyType()->GetRegenDataId());

    vexo::ElementParentCollector parents;
    stair->ReportParents(parents);
    // The family element is a weak parent, and the only weak one.
    EXPECT_EQ(parents.weak, (std::vector<vexo::ElementId>{fm->GetFamilyElementId()}));

    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // Made directly through DocUtil, without Create and its parameter writes, as a project has no
    // family manager. The placement is then the sole input, and its absence of family data is no
    // reason for a warning.
    auto* other = vexo::DocUtil::CreateElement<FamStair>(project.get(), 0, nullptr, vexo::UniIdentity());
    tesk::FamStairGRepCalculator projectCalc(project.get(), other->GetElementModelShape()->GetRegenDataId());
    ids.clear();
    projectCalc.ReportInputDataIds(ids);
    EXPECT_EQ(ids, (std::vector<RegenDataId>{other->GetBaseCoordRdId()}));
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // A calculator whose data id names no stair warns and reports nothing.
    tesk::FamStairGRepCalculator lost(doc.get(), RegenDataId{9999, 0, -1});
    ids.clear();
    lost.ReportInputDataIds(ids);
    lost.Execute();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"目标为空", L"目标为空"}));
}

} // namespace
