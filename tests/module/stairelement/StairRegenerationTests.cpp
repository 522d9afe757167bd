#include "StairFamilyFixture.h"

#include "StairBulider.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IRegenerator.h"

namespace {

using stairtest::StairFamilyTest;
using tesk::FamStair;
using tesk::StairData;

// What the stair's own builder makes of the dimensions, at the world system.
double BuilderVolume(StairData::EnStairType type, const StairData& data)
{
    vexo::OwnerPtr<tesk::StairBulider> builder;
    if (type == StairData::UTypeAssembly) builder = std::make_unique<tesk::UTypeAssemblyStairBuilder>(nullptr);
    else builder = std::make_unique<tesk::UTypeCastingStairBuilder>(nullptr);
    StairData d = data;
    if (type == StairData::UTypeCasting) d.RiserType = 1;
    builder->SetStairData(d);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    if (!builder->CreateStair(vexo::Coordinate3d(), body) || !body) return -1.0;
    return vexo::GBodyMeasure::GetVolume(body->GetGeometry());
}

const vexo::IGraphicsElementShape* Shape(const FamStair& stair)
{
    return stair.GetElementModelShape()->GetGraphicsElementShape();
}

TEST_F(StairFamilyTest, RegenerationBuildsTheBodyOfEachType)
{
    for (StairData::EnStairType type : {StairData::UTypeAssembly, StairData::UTypeCasting}) {
        auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        stairtest::AddStairParameters(family.get(), type, stairtest::BuildableStair());
        FamStair* stair = FamStair::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type,
                                           vexo::Coordinate3d(), stairtest::BuildableStair());
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument());
        const double expected = BuilderVolume(type, FamStair::GetStairDataValuesFromParameter(family.get(), type));
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(stairtest::FormVolume(*stair), expected, expected * 1e-9) << "type " << type;
        ASSERT_NE(Shape(*stair), nullptr);
        ASSERT_EQ(Shape(*stair)->GetChildCount(), 1u);
        // The shape holds a clone, not the form's body.
        EXPECT_NE(Shape(*stair)->GetChild(0), stair->GetGraphicsBRepBody());
        EXPECT_EQ(Shape(*stair)->GetElementId(), stair->GetElementId());
        EXPECT_EQ(Shape(*stair)->GetGraphicsStyleId(),
                  vexo::GraphicsSettingsElement::CategoryIdToGStyleId(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, 0, L""));
        EXPECT_TRUE(family->GetTransactionErrors().empty());
    }
}

TEST_F(StairFamilyTest, AParameterChangeRebuildsARefusedBuildKeepsTheLastBody)
{
    FamStair* stair = MakeStair(StairData::UTypeCasting, stairtest::BuildableStair());
    vexo::IRegenerator* regen = doc->GetRegenerator();
    ASSERT_TRUE(regen->RegenerateDocument());
    const double first = stairtest::FormVolume(*stair);
    const vexo::IGraphicsElementShape* firstShape = Shape(*stair);

    // A taller stair: the height datum is marked and the body rebuilt.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairHeightBuiltInParameter(), 3300));
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairRiserHeightBuiltInParameter(), 3300.0 / 18));
    ASSERT_TRUE(regen->RegenerateDocument());
    const double taller = stairtest::FormVolume(*stair);
    EXPECT_GT(taller, first);
    const vexo::IGraphicsBRepBody* tallerBody = stair->GetGraphicsBRepBody();
    const vexo::IGraphicsElementShape* tallerShape = Shape(*stair);
    EXPECT_NE(tallerShape, firstShape);

    // Too few risers: refused, one error, the body and shape stay.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairTotalStepsBuiltInParameter(), 4));
    ASSERT_TRUE(regen->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(doc->GetTransactionErrors()[0].type, 3);
    EXPECT_EQ(doc->GetTransactionErrors()[0].text, L"输入数据非法，造型可能会有问题");
    EXPECT_EQ(doc->GetTransactionErrors()[0].entryPoint, "UserTransactionUtils");
    EXPECT_EQ(stair->GetGraphicsBRepBody(), tallerBody);
    EXPECT_EQ(Shape(*stair), tallerShape);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty()); // a refusal is no warning

    // Good dimensions again: both are replaced.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairTotalStepsBuiltInParameter(), 18));
    ASSERT_TRUE(regen->RegenerateDocument());
    EXPECT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_NEAR(stairtest::FormVolume(*stair), taller, taller * 1e-9);
    EXPECT_NE(Shape(*stair), tallerShape);
}

TEST_F(StairFamilyTest, AnUnknownStairTypeIsRefusedLikeBadDimensions)
{
    FamStair* stair = MakeStair(StairData::UTypeAssembly, stairtest::BuildableStair());
    // A stored file may carry any number in the type.
    ASSERT_TRUE(vexo::NdbPropertyAccess::Set<std::int32_t>(*stair, L"StairType", 7));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(stair->GetGraphicsBRepBody(), nullptr);
}

TEST_F(StairFamilyTest, MovesChangeOnlyThePlacementAndTheStairRebuildsThere)
{
    FamStair* stair = MakeStair(StairData::UTypeCasting, stairtest::BuildableStair());
    vexo::IRegenerator* regen = doc->GetRegenerator();
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d before = vexo::GBodyMeasure::GetBoundingBox(stair->GetGraphicsBRepBody()->GetGeometry());
    vexo::IElementTransformationComponent* move = stair->GetElementTransformationComponent();

    ASSERT_TRUE(move->Translate(vexo::ElementMoveContext({1000, 2000, 300})));
    EXPECT_EQ(stair->GetBaseCoord().Origin(), vexo::Vector3d(1000, 2000, 300));
    EXPECT_EQ(stair->GetBaseCoord().X(), vexo::Vector3d::UnitX);
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d after = vexo::GBodyMeasure::GetBoundingBox(stair->GetGraphicsBRepBody()->GetGeometry());
    EXPECT_TRUE((after.GetMin() - before.GetMin()).IsAlmostEqualTo({1000, 2000, 300}, 1e-6));
    EXPECT_TRUE((after.GetMax() - before.GetMax()).IsAlmostEqualTo({1000, 2000, 300}, 1e-6));

    // A rotation by zero still stores and marks.
    vexo::HostJournal::Get().Clear();
    ASSERT_TRUE(move->Rotate({0, 0, 0}, {0, 0, 1}, 0.0));
    EXPECT_EQ(vexo::testing::JournalKinds({"mark"}), (std::vector<std::string>{"mark"}));

    // A quarter turn about the origin turns the axes; a scaling matrix is refused and stores nothing.
    ASSERT_TRUE(move->Rotate(stair->GetBaseCoord().Origin(), {0, 0, 1}, vexo::Constants::MATH_PI / 2));
    EXPECT_TRUE(stair->GetBaseCoord().X().IsAlmostEqualTo(vexo::Vector3d::UnitY, 1e-12));
    const vexo::Coordinate3d turned = stair->GetBaseCoord();
    vexo::Matrix4d scale;
    scale.MakeScale({0, 0, 0}, 2.0);
    vexo::HostJournal::Get().Clear();
    EXPECT_FALSE(move->Transform(scale));
    EXPECT_EQ(stair->GetBaseCoord(), turned);
    EXPECT_TRUE(vexo::testing::JournalKinds({"mark", "post-change"}).empty());
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairHeightBuiltInParameter()), 3000);
}

TEST_F(StairFamilyTest, ComponentsWithoutAStairAnswerFalseOrNothing)
{
    tesk::FamStairTransformationComponent orphanMove;
    EXPECT_FALSE(orphanMove.Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_FALSE(orphanMove.Rotate({0, 0, 0}, {0, 0, 1}, 1.0));
    tesk::FamStairRegenerationBehavior orphanRegen;
    struct Collect : vexo::ICalculatorCollection {
        int added = 0;
        void AddCalculator(vexo::OwnerPtr<vexo::ICalculator>, const void*) override { ++added; }
    } collection;
    orphanRegen.GetCalculators(&collection);
    EXPECT_EQ(collection.added, 0);
    // A foreign owner is no stair either.
    auto step = tesk::FamStairStep::GetStaticClassSchema()->CreateObject();
    orphanRegen.SetOwnerElement(vexo::QueryAs<vexo::IElement>(step.get()));
    orphanRegen.GetCalculators(&collection);
    EXPECT_EQ(collection.added, 0);
}

TEST_F(StairFamilyTest, ASavedStairFamilyRegeneratesToTheSameSolid)
{
    FamStair* stair = MakeStair(StairData::UTypeAssembly, stairtest::BuildableStair());
    ASSERT_TRUE(stair->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({10, 20, 30})));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const double volume = stairtest::FormVolume(*stair);
    const std::string path = vexo::testing::MakeTempFolder("stair-family") + "/stair.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error));
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    auto* again = vexo::DocUtil::GetElement<FamStair>(loaded.get(), stair->GetElementId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetStairType(), StairData::UTypeAssembly);
    EXPECT_EQ(again->GetBaseCoord(), stair->GetBaseCoord());
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateDocument());
    EXPECT_NEAR(stairtest::FormVolume(*again), volume, volume * 1e-9);
}

} // namespace
