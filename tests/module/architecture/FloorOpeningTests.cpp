// The floor opening: its document based on the built-in profile, its void through the level
// outlined by the profile instance, the two ends held from the level by no parameter, every stop
// of its builder, and a saved document.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/IFamilyExtrusion.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/Document.h"

namespace {

using archtest::Arch;
using archtest::Bodies;
using archtest::BuilderStops;
using archtest::Footprint;
using archtest::Measured;
using archtest::ProfileTest;
using archtest::Warnings;
using Ids = vexo::BuiltInCategoryUniIdentities;

// The built-in profile's disc (radius 100) from 500 above to 500 below the level: pi * 100^2 * 1000.
const Measured kThroughTheLevel{vexo::Constants::MATH_PI * 100 * 100 * 1000, 3, {-100, -100, -500}, {100, 100, 500}, true};

class FloorOpening : public ProfileTest {};

TEST_F(FloorOpening, TheDocumentHasNoRowsAndIsBasedOnTheProfile)
{
    ASSERT_TRUE(Arch::InitFloorHoleFamilyDocument(doc.get()));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Print(), (Footprint{2, 3, 0, 0, 6})); // placement 2, then 6 by the profile
    EXPECT_TRUE(CoordinateSystem()->GetPoints().empty());
    EXPECT_NE(ProfileType(), nullptr);

    // Without a placement type the opening goes on, and so does the profile part until it needs it.
    vexo::testing::ResetHost();
    NewDocument(Ids::BICU_FLOOR);
    Drop(&GetParamDef_InstancePlacementTypeBuiltInParamter);
    EXPECT_TRUE(Arch::InitFloorHoleFamilyDocument(doc.get()));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"parameter为空", L"InstancePlacementTypeBuiltInParamter参数定义为空"}));
    EXPECT_EQ(ProfileType(), nullptr);

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(Arch::InitFloorHoleFamilyDocument(nullptr));
    EXPECT_FALSE(Arch::InitFloorHoleFamilyDocument(project.get()));
    EXPECT_TRUE(project->GetAllElements().empty());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空"}));
}

TEST_F(FloorOpening, AVoidThroughTheLevelWhoseEndsAreHeldFromIt)
{
    ASSERT_TRUE(Arch::InitFloorHoleFamilyDocument(doc.get()));
    Arch::CreateFloorHole(doc.get());
    EXPECT_TRUE(Warnings().empty());
    SolveAndRegenerate();
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {kThroughTheLevel}}));
    ASSERT_EQ(Extrusions().size(), 1u);
    tesk::IFamilyExtrusion* hole = Extrusions()[0];
    EXPECT_TRUE(hole->IsVoid());
    ASSERT_EQ(Instances().size(), 1u);
    EXPECT_EQ(Instances()[0]->GetBasicInformation()->GetName(), L"拉伸体轮廓");
    EXPECT_EQ(Instances()[0]->GetInstanceTypeId(), ProfileType()->GetElementId());

    // Both ends dimensioned from the level, finished, driven by nothing.
    const auto dims = Dimensions();
    ASSERT_EQ(dims.size(), 2u);
    const std::wstring ends[] = {tesk::IFamilyExtrusion::BottomLocationLineName, tesk::IFamilyExtrusion::TopLocationLineName};
    const double positions[] = {-250, 250};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReferenceNames(dims[i].constraint->GetReferences()), (std::vector<std::wstring>{L"上下中心", ends[i]}));
        EXPECT_TRUE(dims[i].constraint->IsCreationFinished());
        EXPECT_FALSE(dims[i].constraint->GetDrivingParameterId().GetIsValidId());
        EXPECT_NEAR(dims[i].constraint->GetMeasure().value, 500, 1e-9);
        EXPECT_EQ(dims[i].dimension->GetPosition(), vexo::Vector3d(-200, 0, positions[i]));
        EXPECT_EQ(dims[i].constraint->GetSketchId(), hole->GetEndFaceSketch()->GetElementId());
    }

    // An end pushed further: the solve brings it back to 500 from the level.
    tesk::IFamily2DSketchLine* top = hole->GetTopLocationLine();
    const vexo::Vector3d down = hole->GetProfileSketch()->GetSketchPlane()->GetCoordinate().Z() * 300;
    ASSERT_TRUE(top->SetStartAndEndPoint(top->GetStartPoint() + down, top->GetEndPoint() + down));
    SolveAndRegenerate();
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {kThroughTheLevel}}));

    SaveAndLoad("floor-opening");
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {kThroughTheLevel}}));
}

class FloorOpeningStops : public BuilderStops {};

TEST_F(FloorOpeningStops, TheBuilderStopsInItsOrder)
{
    Run(&Arch::InitFloorHoleFamilyDocument, &Arch::CreateFloorHole,
        {
            {"no sketch plane", nullptr, "sketch-plane-creation", 1, {L"sketchPlane创建失败！"}, 0, 0, 0, 0, 0},
            {"no sketch", nullptr, "sketch-creation", 1, {L"famSketch创建失败！"}, 0, 0, 0, 0, 0},
            {"no extrusion", nullptr, "form-creation", 1, {L"创建拉伸体失败! "}, 1, 0, 0, 0, 0},
            {"no owner element", nullptr, "form-owner-element", 1, {L"pOwnerElement为空？ "}, 2, 1, 0, 0, 0, false},
            {"no level plane", &BuilderStops::RenameLevel, nullptr, 0, {L"pTopBottomCenterPlane为空"}, 2, 1, 0, 0, 0},
            {"the first end's dimension refused", nullptr, "dimension-creation", 1, {L"pMultiDistDim为空"}, 2, 1, 0, 0, 0},
            {"the second end's constraint refused", nullptr, "constraint-creation", 2, {L"pDistanceConstraint为空"}, 2, 1, 2, 0,
             0},
            {"no profile type", &BuilderStops::NoProfileType, nullptr, 0, {L"pInstanceType为空"}, 2, 1, 2, 0, 0},
            {"the instance refused", nullptr, "element-creation", 0, {L"pInstance为空"}, 2, 1, 2, 0, 0},
            {"the instance without parameters", nullptr, "element-parameters", 0, {L"没有预期的坐标参数参数"}, 2, 1, 2, 1, 0},
        });
    // A stop before the void is made leaves a solid extrusion behind, not a void.
    ASSERT_EQ(Extrusions().size(), 1u);
    EXPECT_FALSE(Extrusions()[0]->IsVoid());

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Arch::CreateFloorHole(nullptr);
    Arch::CreateFloorHole(project.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空"}));
    EXPECT_TRUE(project->GetAllElements().empty());
}

} // namespace
