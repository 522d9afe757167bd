#include "StairFamilyFixture.h"

#include "FamStairStepCalculators.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

namespace {

using stairtest::StairFamilyTest;
using tesk::FamStairStep;
using tesk::StairStepData;

StairStepData DistinctStep()
{
    StairStepData d;
    d.InsertPoint = 1;
    d.BottomSurfaceType = 2;
    d.StartPointConnentType = 3;
    d.EndPointConnentType = 4;
    d.Height = 1500;
    d.Width = 1200;
    d.StairRiserNum = 10;
    d.StairRiserHeight = 150;
    d.StairRiserThickness = 45; // no parameter: reads back as 30
    d.StairTreadDepth = 280;
    d.StairTreadThickness = 45;
    d.StairTreadNosing = 20;
    d.StairTreadRealDepth = 300;
    d.IsStartAtRiser = false;
    d.IsEndAtRiser = true;
    d.StructureDepth = 160;
    return d;
}

TEST_F(StairFamilyTest, TheStepsFourteenParametersRoundTripAndThicknessesReadAs30)
{
    stairtest::AddStairStepParameters(doc.get(), StairStepData());
    FamStairStep* step = FamStairStep::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(),
                                              DistinctStep());
    ASSERT_NE(step, nullptr);
    // Each value lands in its own parameter, not only back in its field.
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairStepStairRiserHeightBuiltInParameter()), 150);
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairStepStairTreadDepthBuiltInParameter()), 280);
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
    EXPECT_EQ(read.StairRiserThickness, 30);
    EXPECT_EQ(read.StairTreadThickness, 30);
    EXPECT_EQ(step->GetClassificationUid(), FamStairStep::GetClassId().GetGuid());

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
    ASSERT_GT(stairtest::FormVolume(*step), 0.0);
    const auto* shape = step->GetElementModelShape()->GetGraphicsElementShape();
    ASSERT_NE(shape, nullptr);
    // Styled by the form's sub-category (none here), not by the element's category.
    EXPECT_EQ(shape->GetGraphicsStyleId(),
              vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), step->GetSubCategoryId(), 0, L""));

    tesk::FamStairStepGRepCalculator calc(doc.get(), step->GetElementModelShape()->GetRegenDataId());
    std::vector<RegenDataId> ids;
    calc.ReportInputDataIds(ids);
    EXPECT_EQ(ids.size(), 3u);

    const double before = stairtest::FormVolume(*step);
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairStepStairRiserNumBuiltInParameter(), 1001));
    ASSERT_TRUE(regen->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(doc->GetTransactionErrors()[0].entryPoint, "TransactionUtil");
    EXPECT_EQ(doc->GetTransactionErrors()[0].text, L"输入数据非法，造型可能会有问题");
    EXPECT_EQ(stairtest::FormVolume(*step), before);
}

} // namespace
