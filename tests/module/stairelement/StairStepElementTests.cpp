/*
 * Drives a stair step element inside a family document: its data struct goes out to named family
 * parameters and back, its solid is regenerated, its base is moved, and unusable documents or
 * values must end in a warning. The tests that need parameters add the rows first and create the
 * step afterwards, because creation writes into rows that exist. Geometry is looked at only after
 * a regeneration, which is what turns parameters and base into a body. A refused build is recorded
 * in the document's transaction errors while the regeneration still returns true, so both are
 * checked.
 */
#include "StairFamilyFixture.h"

#include "FamStairStepCalculators.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IRegenerator.h"

#include <cstring>
#include <limits>

namespace {

using stairtest::StairFamilyTest;
using tesk::FamStairStep;
using tesk::StairStepData;

// Values distinct from each other and from the defaults (the flags: from the defaults of a family
// whose start flag is off), true to the formulas: riser height 1540 / 11, real depth 285 + 20.
StairStepData DistinctStep()
{
    StairStepData d;
    d.InsertPoint = 1;
    d.BottomSurfaceType = 2;
    d.StartPointConnentType = 3;
    d.EndPointConnentType = 4;
    d.Height = 1540;
    d.Width = 1200;
    d.StairRiserNum = 11;
    d.StairRiserHeight = 140;
    d.StairRiserThickness = 45; // no parameter: reads back as 30
    d.StairTreadDepth = 285;
    // Written as 45 like the riser thickness, so a reader that handed the given value back could
    // not be mistaken for one that gives 30.
    d.StairTreadThickness = 45;
    d.StairTreadNosing = 20;
    d.StairTreadRealDepth = 305;
    // The two flags differ from each other, so a mix-up of start and end shows in the read-back.
    d.IsStartAtRiser = true;
    d.IsEndAtRiser = false;
    d.StructureDepth = 160;
    return d;
}

TEST_F(StairFamilyTest, TheStepsFourteenParametersRoundTripAndThicknessesReadAs30)
{
    // The rows start from a default-constructed struct, so the distinct values read below must
    // have been written by Create.
    stairtest::AddStairStepParameters(doc.get(), StairStepData());
    FamStairStep* step = FamStairStep::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(),
                                              DistinctStep());
    ASSERT_NE(step, nullptr);
    // Each value lands in its own parameter, not only back in its field.
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairStepStairRiserHeightBuiltInParameter()), 140);
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairStepStairTreadDepthBuiltInParameter()), 285);
    // The reader is static and takes only the document, so it cannot copy fields from the step and
    // has to go through the family's parameters.
    const StairStepData read = FamStairStep::GetStairDataValuesFromParameter(doc.get());
    const StairStepData d = DistinctStep();
    EXPECT_EQ(read.InsertPoint, d.InsertPoint);
    EXPECT_EQ(read.BottomSurfaceType, d.BottomSurfaceType);
    EXPECT_EQ(read.StartPointConnentType, d.StartPointConnentType);
    EXPECT_EQ(read.EndPointConnentType, d.EndPointConnentType);
    EXPECT_EQ(read.Height, d.Height);
    EXPECT_EQ(read.Width, d.Width);
    EXPECT_EQ(read.StairRiserNum, d.StairRiserNum);
    EXPECT_EQ(read.StairRiserHeight, d.StairRiserHeight);
    EXPECT_EQ(read.StairTreadDepth, d.StairTreadDepth);
    EXPECT_EQ(read.StairTreadNosing, d.StairTreadNosing);
    EXPECT_EQ(read.StairTreadRealDepth, d.StairTreadRealDepth);
    EXPECT_EQ(read.IsStartAtRiser, d.IsStartAtRiser);
    EXPECT_EQ(read.IsEndAtRiser, d.IsEndAtRiser);
    EXPECT_EQ(read.StructureDepth, d.StructureDepth);
    // Neither thickness has a row in the family, so the 45 given to Create does not come back and
    // the reader supplies 30 for both.
    EXPECT_EQ(read.StairRiserThickness, 30);
    EXPECT_EQ(read.StairTreadThickness, 30);
    EXPECT_EQ(step->GetClassificationUid(), FamStairStep::GetClassId().GetGuid());

    // A project document has no family manager. The reader then returns a default struct and
    // leaves one warning.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const StairStepData fallback = FamStairStep::GetStairDataValuesFromParameter(project.get());
    EXPECT_EQ(fallback.Height, StairStepData().Height);
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"族管理器为空"}));
}

TEST_F(StairFamilyTest, TheStepRegeneratesStyledByItsSubCategoryAndReportsItsRefusalThroughTheOtherEntry)
{
    stairtest::AddStairStepParameters(doc.get(), stairtest::BuildableStep());
    FamStairStep* step = FamStairStep::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(),
                                              stairtest::BuildableStep());
    ASSERT_NE(step, nullptr);
    vexo::IRegenerator* regen = doc->GetRegenerator();
    ASSERT_TRUE(regen->RegenerateDocument());
    // A real body has to exist first, because the refusal at the end is judged by what happens to
    // it.
    ASSERT_GT(stairtest::FormVolume(*step), 0.0);
    const auto* shape = step->GetElementModelShape()->GetGraphicsElementShape();
    ASSERT_NE(shape, nullptr);
    // Styled by the form's sub-category (none here), not by the element's category.
    EXPECT_EQ(shape->GetGraphicsStyleId(),
              vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), step->GetSubCategoryId(), 0, L""));

    // The calculator is set up by hand with the shape's own regeneration id, so its inputs can be
    // listed without building anything.
    tesk::FamStairStepGRepCalculator calc(doc.get(), step->GetElementModelShape()->GetRegenDataId());
    std::vector<RegenDataId> ids;
    calc.ReportInputDataIds(ids);
    // With a family manager there are three inputs. Without one, only the id of the base is
    // reported, as a later test shows.
    EXPECT_EQ(ids.size(), 3u);

    const double before = stairtest::FormVolume(*step);
    // The parameter itself takes 1001 risers, so this call succeeds. It is the build that turns
    // the number down.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairStepStairRiserNumBuiltInParameter(), 1001));
    // The refusal does not make the regeneration return false. It appears as one transaction
    // error, and the last valid body stays, which the equal volume shows.
    ASSERT_TRUE(regen->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(doc->GetTransactionErrors()[0].entryPoint, "TransactionUtil");
    EXPECT_EQ(doc->GetTransactionErrors()[0].text, L"输入数据非法，造型可能会有问题");
    EXPECT_EQ(stairtest::FormVolume(*step), before);
}

// The step's 14 parameter rows: parameter, field, the template's default and formula.
struct StepRow {
    const wchar_t* name;
    // Exactly one of the three member pointers is set in each row, and FieldOf chooses by it. A
    // row with none set would make it go through a null flag pointer.
    std::int32_t StairStepData::*whole;
    double StairStepData::*real;
    bool StairStepData::*flag;
    // Held as a double for all three kinds; a flag is 1 or 0, as FieldOf gives it.
    double templateDefault;
    // Empty for a row without a formula. Otherwise it refers to other rows by their names, so
    // renaming a row means changing the formulas that use it.
    const wchar_t* formula;
};

// The defaults satisfy the formulas: 1800 / 12 = 150 and 300 + 0 = 300. Keep them so when changing
// a number, since the test expects the reader to return the default of a formula row too. The
// operands of each formula stand above it in the table.
const StepRow kStepRows[] = {
    {L"StairStepInsertPoint", &StairStepData::InsertPoint, nullptr, nullptr, 0, L""},
    {L"StairStepBottomSurfaceType", &StairStepData::BottomSurfaceType, nullptr, nullptr, 0, L""},
    {L"StairStepStartPointConnentType", &StairStepData::StartPointConnentType, nullptr, nullptr, 0, L""},
    {L"StairStepEndPointConnentType", &StairStepData::EndPointConnentType, nullptr, nullptr, 0, L""},
    {L"StairStepHeight", nullptr, &StairStepData::Height, nullptr, 1800, L""},
    {L"StairStepWidthType", nullptr, &StairStepData::Width, nullptr, 1000, L""},
    {L"StairStepStairRiserNum", &StairStepData::StairRiserNum, nullptr, nullptr, 12, L""},
    {L"StairStepStairRiserHeight", nullptr, &StairStepData::StairRiserHeight, nullptr, 150,
     L"StairStepHeight / StairStepStairRiserNum"},
    {L"StairStepStairTreadDepth", nullptr, &StairStepData::StairTreadDepth, nullptr, 300, L""},
    {L"StairStepStairTreadNosing", nullptr, &StairStepData::StairTreadNosing, nullptr, 0, L""},
    {L"StairStepStairTreadRealDepth", nullptr, &StairStepData::StairTreadRealDepth, nullptr, 300,
     L"StairStepStairTreadDepth+StairStepStairTreadNosing"},
    {L"IsStairStepStartAtRiser", nullptr, nullptr, &StairStepData::IsStartAtRiser, 1, L""},
    {L"IsStairStepEndAtRiser", nullptr, nullptr, &StairStepData::IsEndAtRiser, 1, L""},
    {L"StairStepStructureDepth", nullptr, &StairStepData::StructureDepth, nullptr, 150, L""},
};

// Whole numbers and flags are widened to double without loss, so rows of every kind can be
// compared with exact equality.
double FieldOf(const StairStepData& d, const StepRow& row)
{
    return row.whole ? d.*row.whole : row.real ? d.*row.real : (d.*row.flag ? 1.0 : 0.0);
}

// A step family with the fourteen rows: the template's defaults and formulas, or, where `values`
// is given, no formulas and those values.
vexo::OwnerPtr<vexo::Document> StepFamily(const StairStepData* values)
{
    auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    std::vector<stairtest::TemplateRow> rows;
    // Rows are added in table order, so the operands of a formula are in place before the row that
    // uses them.
    for (const StepRow& row : kStepRows)
        rows.push_back({row.name, values ? FieldOf(*values, row) : row.templateDefault, values ? L"" : row.formula});
    stairtest::AddTemplateRows(family.get(), rows);
    return family;
}

TEST_F(StairFamilyTest, EveryStepParameterRowIsWrittenAndReadByName)
{
    // The template's document: its defaults and formulas are what the reader gives.
    auto templated = StepFamily(nullptr);
    // No step is created in this document, so the values can come only from the template rows.
    const StairStepData read = FamStairStep::GetStairDataValuesFromParameter(templated.get());
    for (const StepRow& row : kStepRows) EXPECT_EQ(FieldOf(read, row), row.templateDefault) << vexo::StringUtil::ToString(row.name);

    // A family whose start flag is off, so that both flags are written the other way round.
    StairStepData start;
    start.IsStartAtRiser = false;
    const StairStepData distinct = DistinctStep();
    // Given values come without formulas, so riser height 140 and real depth 305 have to be
    // written by Create and cannot be the result of an evaluation.
    auto family = StepFamily(&start);
    ASSERT_NE(FamStairStep::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(), distinct),
              nullptr);
    const tesk::IFamilyManager* m = tesk::IFamilyManager::Get(family.get());
    const StairStepData back = FamStairStep::GetStairDataValuesFromParameter(family.get());
    // Each row is checked twice, by asking the manager for its name and through the reader. If
    // Create and the reader agreed on the same wrong parameter, the reader's check would still
    // pass but the one by name would fail.
    for (const StepRow& row : kStepRows) {
        // No field of the distinct step is -1, so a read that leaves the variable alone fails the
        // comparison.
        double value = -1;
        EXPECT_TRUE(m->GetDoubleValue(m->GetFamilyParameterDefinitionByName(row.name), value));
        EXPECT_EQ(value, FieldOf(distinct, row)) << vexo::StringUtil::ToString(row.name);
        EXPECT_EQ(FieldOf(back, row), FieldOf(distinct, row)) << vexo::StringUtil::ToString(row.name);
    }
}

// Rows and step get the same data, so the family agrees with the step from the start. The rows
// must come first, for Create to find them.
FamStairStep* MakeStep(vexo::IDocument* document, const StairStepData& data = stairtest::BuildableStep())
{
    stairtest::AddStairStepParameters(document, data);
    return FamStairStep::Create(document, vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(), data);
}

TEST_F(StairFamilyTest, TheStepMovesByItsBaseAndRebuildsThere)
{
    FamStairStep* step = MakeStep(doc.get());
    vexo::IRegenerator* regen = doc->GetRegenerator();
    ASSERT_TRUE(regen->RegenerateDocument());
    // The step still stands on the default base, so this box is the reference for both the shift
    // and the turn.
    const vexo::Box3d before = vexo::GBodyMeasure::GetBoundingBox(step->GetGraphicsBRepBody()->GetGeometry());
    vexo::IElementTransformationComponent* move = step->GetElementTransformationComponent();

    // A translation moves only the origin and marks the base's data id.
    vexo::HostJournal::Get().Clear();
    ASSERT_TRUE(move->Translate(vexo::ElementMoveContext({500, -250, 100})));
    EXPECT_EQ(step->GetBaseCoord().Origin(), vexo::Vector3d(500, -250, 100));
    EXPECT_EQ(step->GetBaseCoord().X(), vexo::Vector3d::UnitX);
    // The journal was emptied just before the move, so the single mark belongs to the translation.
    EXPECT_EQ(vexo::testing::JournalKinds({"mark"}), (std::vector<std::string>{"mark"}));
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d moved = vexo::GBodyMeasure::GetBoundingBox(step->GetGraphicsBRepBody()->GetGeometry());
    // The body is rebuilt on the new base, so its low corner shifts by the vector given, up to
    // rounding.
    EXPECT_TRUE((moved.GetMin() - before.GetMin()).IsAlmostEqualTo({500, -250, 100}, 1e-6));

    // A quarter turn about the base's own origin keeps the origin and turns the axes; the run
    // turns with them.
    ASSERT_TRUE(move->Rotate(step->GetBaseCoord().Origin(), {0, 0, 1}, vexo::Constants::MATH_PI / 2));
    EXPECT_EQ(step->GetBaseCoord().Origin(), vexo::Vector3d(500, -250, 100));
    EXPECT_TRUE(step->GetBaseCoord().X().IsAlmostEqualTo(vexo::Vector3d::UnitY, 1e-12));
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d turned = vexo::GBodyMeasure::GetBoundingBox(step->GetGraphicsBRepBody()->GetGeometry());
    // The run's width now lies along y, its length along -x.
    EXPECT_NEAR(turned.GetMax().Y() - turned.GetMin().Y(), before.GetMax().X() - before.GetMin().X(), 1e-6);
    EXPECT_NEAR(turned.GetMax().X() - turned.GetMin().X(), before.GetMax().Y() - before.GetMin().Y(), 1e-6);

    // A scaling is no rigid motion, a move by no finite vector no move: nothing is stored.
    const vexo::Coordinate3d placed = step->GetBaseCoord();
    // Doubles every length about the origin. A base has to keep unit axes, so this cannot be
    // applied to it.
    vexo::Matrix4d scale;
    scale.MakeScale({0, 0, 0}, 2.0);
    // Emptied again, so that entries of the accepted moves above do not count against the refused
    // ones.
    vexo::HostJournal::Get().Clear();
    EXPECT_FALSE(move->Transform(scale));
    EXPECT_FALSE(move->Translate(vexo::ElementMoveContext({std::numeric_limits<double>::quiet_NaN(), 0, 0})));
    // The bad number sits in y here and in x above, so looking at the first component alone would
    // not be enough.
    EXPECT_FALSE(move->Translate(vexo::ElementMoveContext({0, std::numeric_limits<double>::infinity(), 0})));
    EXPECT_EQ(step->GetBaseCoord(), placed);
    // A refused move has to stop before it touches the step: the base is unchanged and neither a
    // change nor a mark is recorded.
    EXPECT_TRUE(vexo::testing::JournalKinds({"post-change", "mark"}).empty());

    // Components without a step.
    tesk::FamStairStepTransformationComponent orphan;
    EXPECT_FALSE(orphan.Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_FALSE(orphan.Rotate({0, 0, 0}, {0, 0, 1}, 1.0));
}

TEST_F(StairFamilyTest, TheStepShapeTakesTheStyleOfItsFormsSubCategory)
{
    FamStairStep* step = MakeStep(doc.get());
    const vexo::UniIdentity subCategory = vexo::BuiltInCategoryUniIdentities::BICU_RAILING;
    // Set before the first regeneration, so the shape is built with this sub-category while the
    // element's own category remains stair.
    ASSERT_TRUE(vexo::NdbPropertyAccess::Set<vexo::Guid>(*step, L"SubCategoryId", subCategory.GetGuid()));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const auto* shape = step->GetElementModelShape()->GetGraphicsElementShape();
    ASSERT_NE(shape, nullptr);
    const vexo::ElementId bySubCategory = vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), subCategory, 0, L"");
    const vexo::ElementId byCategory =
        vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, 0, L"");
    // If both categories had the same style, the last check would pass even for a shape styled by
    // the element's category.
    ASSERT_NE(bySubCategory, byCategory);
    EXPECT_EQ(shape->GetGraphicsStyleId(), bySubCategory);
}

TEST_F(StairFamilyTest, TheStepWarnsWithoutDocumentOrFamilyManager)
{
    // A step the host made without a document reports the form's parents and warns.
    auto made = FamStairStep::GetStaticClassSchema()->CreateObject();
    auto* alone = vexo::QueryAs<FamStairStep>(made.get());
    ASSERT_NE(alone, nullptr);
    vexo::ElementParentCollector parents;
    alone->ReportParents(parents);
    EXPECT_TRUE(parents.weak.empty());
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"无效参数"});

    // A family document whose family manager is missing: the base's data id, then the warning.
    vexo::testing::ResetHost();
    // Created directly, this family document has no manager, which the assertion below confirms
    // before the test relies on it.
    auto bare = vexo::Document::Create(vexo::Document::Kind::Family);
    ASSERT_EQ(tesk::IFamilyManager::Get(bare.get()), nullptr);
    auto* step = vexo::DocUtil::CreateElement<FamStairStep>(bare.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(step, nullptr);
    tesk::FamStairStepGRepCalculator calc(bare.get(), step->GetElementModelShape()->GetRegenDataId());
    std::vector<RegenDataId> ids;
    calc.ReportInputDataIds(ids);
    // The base is reported before the manager is looked up, so its id is there although no
    // parameter id can follow.
    EXPECT_EQ(ids, (std::vector<RegenDataId>{step->GetBaseCoordRdId()}));
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"pFamilyManager为无效参数"});
    parents = vexo::ElementParentCollector();
    step->ReportParents(parents);
    EXPECT_TRUE(parents.weak.empty()); // no manager, no family element, no further warning
    EXPECT_EQ(vexo::testing::WarningMessages().size(), 1u);
}

TEST_F(StairFamilyTest, TheStepRefusesABaseThatIsNoCoordinateSystem)
{
    FamStairStep* step = MakeStep(doc.get());
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    // The address is kept, not the volume, so the later check shows that the same body object
    // stays and not an equal one built anew.
    const vexo::IGraphicsBRepBody* built = step->GetGraphicsBRepBody();
    ASSERT_NE(built, nullptr);
    vexo::testing::ResetHost();
    // Skewed axes, as a document file may restore them.
    vexo::Coordinate3d skewed;
    // The third triple has length 1, as 0.36 + 0.64 = 1, but its product with the second is 0.6
    // and not 0. Only the right angle between two axes is broken.
    const double raw[12] = {0, 0, 0, 1, 0, 0, 0.6, 0.8, 0, 0, 0, 1};
    // Copying the bytes goes round the constructors. The count is the size of the object, so the
    // array has to be at least that large: twelve doubles, 96 bytes.
    std::memcpy(static_cast<void*>(&skewed), raw, sizeof skewed);
    step->SetBaseCoord(skewed);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(doc->GetTransactionErrors()[0].entryPoint, "TransactionUtil");
    EXPECT_EQ(step->GetGraphicsBRepBody(), built);
    EXPECT_EQ(vexo::testing::WarningMessages(),
              std::vector<std::wstring>{L"the base coordinate system must have a finite origin and orthonormal axes"});
}

TEST_F(StairFamilyTest, AStepParameterOfAKindItsFieldCannotTakeKeepsTheDefaultAndIsNamed)
{
    MakeStep(doc.get());
    // The text replaces the flag's value after the step was created, so the reader meets a kind
    // that Create did not write.
    ASSERT_TRUE(fm->SetParameterValueStorage(
        fm->GetFamilyParameterDefinition(GetParamDef_IsStairStepStartAtRiserBuiltInParameter()->GetUid()),
        std::make_unique<vexo::ParameterValueString>(L"maybe")));
    const StairStepData read = FamStairStep::GetStairDataValuesFromParameter(doc.get());
    EXPECT_EQ(read.IsStartAtRiser, StairStepData().IsStartAtRiser);
    EXPECT_EQ(vexo::testing::WarningMessages(),
              std::vector<std::wstring>{
                  L"the parameter IsStairStepStartAtRiser cannot be read as yes or no; its field keeps its default"});
}

} // namespace
