/*
 * Checks how a stair turns its parameters and base coordinate system into a body and a display
 * shape. The usual path is to add parameters, create the stair, regenerate the document and then
 * compare volumes, boxes or pointers. Regeneration returns true even when the stair refuses to
 * build, so refusals are read from the document's transaction errors, and from host warnings or
 * the host journal. The journal and the warnings are shared by the whole host, so tests clear them
 * just before the step they measure. Pointer comparisons tell a kept body or shape from a replaced
 * one.
 */
#include "StairFamilyFixture.h"

#include "StairBulider.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IRegenerator.h"

#include <array>
#include <cstring>
#include <limits>

namespace {

using stairtest::StairFamilyTest;
using tesk::FamStair;
using tesk::StairData;

// What the stair's own builder makes of the dimensions, at the world system.
double BuilderVolume(StairData::EnStairType type, const StairData& data)
{
    // This runs the builder directly, with no stair element or regeneration, to give an
    // independent figure to compare with. A failed build returns -1, which cannot be taken for a
    // volume and fails the caller's check for more than 0.
    vexo::OwnerPtr<tesk::StairBulider> builder;
    if (type == StairData::UTypeAssembly) builder = std::make_unique<tesk::UTypeAssemblyStairBuilder>(nullptr);
    else builder = std::make_unique<tesk::UTypeCastingStairBuilder>(nullptr);
    StairData d = data;
    // A cast stair's document has no riser type row, so the record read from it carries no stored
    // choice. The value is set to 1 on a copy, leaving the caller's record unchanged.
    if (type == StairData::UTypeCasting) d.RiserType = 1;
    builder->SetStairData(d);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    if (!builder->CreateStair(vexo::Coordinate3d(), body) || !body) return -1.0;
    return vexo::GBodyMeasure::GetVolume(body->GetGeometry());
}

// The stair must have its model shape component, as it is used without a check. The graphics shape
// itself may be null, so tests assert on it or compare its pointer.
const vexo::IGraphicsElementShape* Shape(const FamStair& stair)
{
    return stair.GetElementModelShape()->GetGraphicsElementShape();
}

TEST_F(StairFamilyTest, RegenerationBuildsTheBodyOfEachType)
{
    for (StairData::EnStairType type : {StairData::UTypeAssembly, StairData::UTypeCasting}) {
        // Each type gets its own document, so the two parameter sets do not collide and the error
        // list at the end belongs to one stair.
        auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        stairtest::AddStairParameters(family.get(), type, stairtest::BuildableStair());
        FamStair* stair = FamStair::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type,
                                           vexo::Coordinate3d(), stairtest::BuildableStair());
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument());
        // The expected volume comes from the parameters read back from the document, not from the
        // record passed in, so this also covers the way from parameters to dimensions.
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
        // The true result of the regeneration above does not show that the stair was built without
        // complaint; the empty error list does.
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
    // The riser height must follow the new height: 18 risers of 3300 / 18, about 183.33, reach
    // 3300, while the old 166.67 would reach just 3000. Both values are set before regenerating,
    // so the builder sees them together.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairRiserHeightBuiltInParameter(), 3300.0 / 18));
    ASSERT_TRUE(regen->RegenerateDocument());
    const double taller = stairtest::FormVolume(*stair);
    EXPECT_GT(taller, first);
    // These two pointers are kept to prove below that a refused build leaves the very same objects
    // in place, not equal copies.
    const vexo::IGraphicsBRepBody* tallerBody = stair->GetGraphicsBRepBody();
    const vexo::IGraphicsElementShape* tallerShape = Shape(*stair);
    EXPECT_NE(tallerShape, firstShape);

    // Too few risers: refused, one error, the body and shape stay.
    ASSERT_TRUE(stairtest::SetParameterValue(doc.get(), GetParamDef_StairTotalStepsBuiltInParameter(), 4));
    // Four risers are refused, yet the regeneration as a whole still succeeds; the refusal shows
    // up as a transaction error.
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
    // The count is still 1 because the earlier error stays in the list and the good build adds
    // none.
    EXPECT_EQ(doc->GetTransactionErrors().size(), 1u);
    // The height and riser height are still those of the taller stair, so restoring the riser
    // count must bring back that volume and not the first one.
    EXPECT_NEAR(stairtest::FormVolume(*stair), taller, taller * 1e-9);
    EXPECT_NE(Shape(*stair), tallerShape);
}

TEST_F(StairFamilyTest, AnUnknownStairTypeIsRefusedLikeBadDimensions)
{
    // Parameters and dimensions are good for an assembled stair, so the type number written next
    // is the sole reason for the refusal.
    FamStair* stair = MakeStair(StairData::UTypeAssembly, stairtest::BuildableStair());
    // A stored file may carry any number in the type.
    ASSERT_TRUE(vexo::NdbPropertyAccess::Set<std::int32_t>(*stair, L"StairType", 7));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    // No regeneration came before the bad type, so there is no earlier body to keep and the stair
    // stays without one.
    EXPECT_EQ(stair->GetGraphicsBRepBody(), nullptr);
}

TEST_F(StairFamilyTest, MovesChangeOnlyThePlacementAndTheStairRebuildsThere)
{
    FamStair* stair = MakeStair(StairData::UTypeCasting, stairtest::BuildableStair());
    vexo::IRegenerator* regen = doc->GetRegenerator();
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d before = vexo::GBodyMeasure::GetBoundingBox(stair->GetGraphicsBRepBody()->GetGeometry());
    vexo::IElementTransformationComponent* move = stair->GetElementTransformationComponent();

    // The move is stored in the base at once, which the next two checks see before any
    // regeneration. The body's geometry follows when the document regenerates.
    ASSERT_TRUE(move->Translate(vexo::ElementMoveContext({1000, 2000, 300})));
    EXPECT_EQ(stair->GetBaseCoord().Origin(), vexo::Vector3d(1000, 2000, 300));
    EXPECT_EQ(stair->GetBaseCoord().X(), vexo::Vector3d::UnitX);
    ASSERT_TRUE(regen->RegenerateDocument());
    const vexo::Box3d after = vexo::GBodyMeasure::GetBoundingBox(stair->GetGraphicsBRepBody()->GetGeometry());
    // Both corners of the box must shift by the same vector, which shows that the body moved
    // without turning or changing size.
    EXPECT_TRUE((after.GetMin() - before.GetMin()).IsAlmostEqualTo({1000, 2000, 300}, 1e-6));
    EXPECT_TRUE((after.GetMax() - before.GetMax()).IsAlmostEqualTo({1000, 2000, 300}, 1e-6));

    // A rotation by zero still stores and marks.
    vexo::HostJournal::Get().Clear();
    // The journal was cleared just before, so a list of exactly one mark belongs to this call. A
    // shortcut that skipped zero angles would leave the list empty.
    ASSERT_TRUE(move->Rotate({0, 0, 0}, {0, 0, 1}, 0.0));
    EXPECT_EQ(vexo::testing::JournalKinds({"mark"}), (std::vector<std::string>{"mark"}));

    // A quarter turn about the origin turns the axes; a scaling matrix is refused and stores nothing.
    ASSERT_TRUE(move->Rotate(stair->GetBaseCoord().Origin(), {0, 0, 1}, vexo::Constants::MATH_PI / 2));
    // X goes from (1, 0, 0) to (0, 1, 0). The tolerance is needed because the cosine of a rounded
    // pi / 2 is not exactly 0.
    EXPECT_TRUE(stair->GetBaseCoord().X().IsAlmostEqualTo(vexo::Vector3d::UnitY, 1e-12));
    const vexo::Coordinate3d turned = stair->GetBaseCoord();
    vexo::Matrix4d scale;
    scale.MakeScale({0, 0, 0}, 2.0);
    vexo::HostJournal::Get().Clear();
    EXPECT_FALSE(move->Transform(scale));
    // The comparison is exact, as a refused transform must leave every number of the base as it
    // was.
    EXPECT_EQ(stair->GetBaseCoord(), turned);
    EXPECT_TRUE(vexo::testing::JournalKinds({"mark", "post-change"}).empty());
    // Moves belong to the base alone: the height parameter still reads 3000 after the translation,
    // the rotations and the refused scaling.
    EXPECT_EQ(stairtest::ParameterValue(doc.get(), GetParamDef_StairHeightBuiltInParameter()), 3000);
}

// A base as a document file restores it: twelve raw numbers, origin then X, Y, Z.
vexo::Coordinate3d RawBase(const std::array<double, 12>& values)
{
    vexo::Coordinate3d c;
    std::memcpy(static_cast<void*>(&c), values.data(), sizeof c);
    return c;
}

TEST_F(StairFamilyTest, ABaseThatIsNoCoordinateSystemIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        vexo::Coordinate3d base;
        const char* refusal; // null: built
    };
    // The rows share this one pointer and the check below compares addresses, not text. A new row
    // must use the variable, not a literal with the same letters.
    const char* frame = "frame";
    // Each bad frame breaks a different rule. The skewed Y of (0.6, 0.8, 0) has length 1, since
    // 0.36 + 0.64 = 1, but its dot product with X is 0.6, not 0. The scaled axes are perpendicular
    // but of length 2. The left-handed set has unit, perpendicular axes, yet Z is the opposite of
    // X cross Y. The first row is a proper quarter turn and must build.
    const Row rows[] = {
        {"a turned and raised base", vexo::Coordinate3d({100, 200, 300}, {0, 1, 0}, {-1, 0, 0}), nullptr},
        {"NaN origin", RawBase({nan, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}), frame},
        {"zero axes", RawBase({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), frame},
        {"skewed axes", RawBase({0, 0, 0, 1, 0, 0, 0.6, 0.8, 0, 0, 0, 1}), frame},
        {"scaled axes", RawBase({0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2}), frame},
        {"left-handed axes", RawBase({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1}), frame},
        // A base beyond the model range of 1e9: the host makes no body there, and says why.
        {"far beyond the model range", vexo::Coordinate3d({2e9, 0, 0}, {1, 0, 0}, {0, 1, 0}), "range"},
    };
    for (StairData::EnStairType type : {StairData::UTypeAssembly, StairData::UTypeCasting}) {
        for (const Row& row : rows) {
            vexo::testing::ResetHost();
            auto family = tesk::FamilyDocumentUtils::CreateFamilyDocument();
            stairtest::AddStairParameters(family.get(), type, stairtest::BuildableStair());
            FamStair* stair = FamStair::Create(family.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type,
                                               vexo::Coordinate3d(), stairtest::BuildableStair());
            ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument());
            const vexo::IGraphicsBRepBody* before = stair->GetGraphicsBRepBody();
            const double volume = stairtest::FormVolume(*stair);
            ASSERT_GT(volume, 0.0);
            // The host is reset again after the good build, so the warnings and journal entries
            // checked below come from the new base alone.
            vexo::testing::ResetHost();

            // The base is set directly instead of through a move, and the refusal is expected from
            // the regeneration that follows, not from this call.
            stair->SetBaseCoord(row.base);
            ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument());
            const std::string what = std::string(row.name) + (type == 0 ? ", assembled" : ", cast");
            if (!row.refusal) {
                EXPECT_TRUE(family->GetTransactionErrors().empty()) << what;
                EXPECT_NE(stair->GetGraphicsBRepBody(), before) << what;
                // Turning and raising a solid keeps its volume, so the body must be a new one of
                // the same size.
                EXPECT_NEAR(stairtest::FormVolume(*stair), volume, volume * 1e-9) << what;
                EXPECT_TRUE(vexo::GBodyMeasure::IsValid(stair->GetGraphicsBRepBody()->GetGeometry())) << what;
                continue;
            }
            ASSERT_EQ(family->GetTransactionErrors().size(), 1u) << what;
            EXPECT_EQ(family->GetTransactionErrors()[0].text, L"输入数据非法，造型可能会有问题") << what;
            EXPECT_EQ(stair->GetGraphicsBRepBody(), before) << what; // the last good body stays
            // Both refusals leave one transaction error, but they differ in their trace. A bad
            // frame gives exactly one warning with a fixed text, while a base out of range leaves
            // a body-refused entry in the journal.
            if (row.refusal == frame) {
                EXPECT_EQ(vexo::testing::WarningMessages(),
                          std::vector<std::wstring>{L"the base coordinate system must have a finite origin and orthonormal axes"})
                    << what;
            } else {
                EXPECT_FALSE(vexo::testing::JournalKinds({"body-refused"}).empty()) << what;
            }
        }
    }
}

TEST_F(StairFamilyTest, AMoveByNoFiniteVectorStoresNothing)
{
    FamStair* stair = MakeStair(StairData::UTypeCasting, stairtest::BuildableStair());
    const vexo::Coordinate3d placed = stair->GetBaseCoord();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // One bad component is enough, so each vector has a single NaN or infinity, on a different
    // axis and with both signs of infinity.
    for (const vexo::Vector3d& by : {vexo::Vector3d(nan, 0, 0), vexo::Vector3d(0, inf, 0), vexo::Vector3d(0, 0, -inf)}) {
        vexo::HostJournal::Get().Clear();
        EXPECT_FALSE(stair->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext(by)));
        EXPECT_EQ(stair->GetBaseCoord(), placed);
        // Not even a pre-change entry may appear, so the vector has to be checked before the
        // element is opened for a change.
        EXPECT_TRUE(vexo::testing::JournalKinds({"pre-change", "post-change", "mark"}).empty());
    }
    // Nor one that carries the origin beyond the finite numbers.
    ASSERT_TRUE(stair->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({1e308, 0, 0})));
    EXPECT_FALSE(stair->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({1e308, 0, 0})));
    EXPECT_EQ(stair->GetBaseCoord().Origin(), vexo::Vector3d(1e308, 0, 0));
}

TEST_F(StairFamilyTest, AParameterOfAKindItsFieldCannotTakeKeepsTheDefaultAndIsNamed)
{
    stairtest::AddStairParameters(doc.get(), StairData::UTypeAssembly, stairtest::BuildableStair());
    // Text where a length is wanted, and a count beyond any whole number the field can hold, as
    // a document file may restore them.
    auto definition = [&](const vexo::IParameterDefinition* builtIn) { return fm->GetFamilyParameterDefinition(builtIn->GetUid()); };
    // The value storage is replaced as a whole, because SetDoubleValue could not put text into the
    // parameter.
    ASSERT_TRUE(fm->SetParameterValueStorage(definition(GetParamDef_StairHeightBuiltInParameter()),
                                             std::make_unique<vexo::ParameterValueString>(L"tall")));
    // This value is of the right kind, a double, and fails on its size alone, so it takes a
    // different path from the text above.
    ASSERT_TRUE(fm->SetParameterValueStorage(definition(GetParamDef_StairTotalStepsBuiltInParameter()),
                                             std::make_unique<vexo::ParameterValueDouble>(1e12)));
    // The record is read without creating a stair or regenerating, and one unreadable parameter
    // must not stop the others from being read.
    const StairData read = FamStair::GetStairDataValuesFromParameter(doc.get(), StairData::UTypeAssembly);
    EXPECT_EQ(read.StairHeight, StairData().StairHeight);
    EXPECT_EQ(read.StairRiserNum, StairData().StairRiserNum);
    EXPECT_EQ(read.StairWidth, stairtest::BuildableStair().StairWidth); // the others are read
    // The list is compared in order, height before step count, and must hold nothing else. The
    // messages use the parameter's name, StairTotalSteps, not that of the field, StairRiserNum.
    EXPECT_EQ(vexo::testing::WarningMessages(),
              (std::vector<std::wstring>{
                  L"the parameter StairHeight cannot be read as a number; its field keeps its default",
                  L"the parameter StairTotalSteps cannot be read as a whole number; its field keeps its default"}));
}

TEST_F(StairFamilyTest, ComponentsWithoutAStairAnswerFalseOrNothing)
{
    // These components are made on their own, with no owner element set, so each call has to
    // notice the missing stair before using it.
    tesk::FamStairTransformationComponent orphanMove;
    EXPECT_FALSE(orphanMove.Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_FALSE(orphanMove.Rotate({0, 0, 0}, {0, 0, 1}, 1.0));
    tesk::FamStairRegenerationBehavior orphanRegen;
    // Counts what it is offered and lets each calculator go when the call returns, as the count is
    // all the test needs.
    struct Collect : vexo::ICalculatorCollection {
        int added = 0;
        void AddCalculator(vexo::OwnerPtr<vexo::ICalculator>, const void*) override { ++added; }
    } collection;
    orphanRegen.GetCalculators(&collection);
    EXPECT_EQ(collection.added, 0);
    // A foreign owner is no stair either.
    auto step = tesk::FamStairStep::GetStaticClassSchema()->CreateObject();
    // The step is an element but not a stair, so a check for a null owner is not enough; the
    // owner's type must be tested as well.
    orphanRegen.SetOwnerElement(vexo::QueryAs<vexo::IElement>(step.get()));
    orphanRegen.GetCalculators(&collection);
    EXPECT_EQ(collection.added, 0);
}

TEST_F(StairFamilyTest, ASavedStairFamilyRegeneratesToTheSameSolid)
{
    FamStair* stair = MakeStair(StairData::UTypeAssembly, stairtest::BuildableStair());
    // The stair is moved off the origin first, so the equal base after loading proves that the
    // placement was saved and is not just the default.
    ASSERT_TRUE(stair->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({10, 20, 30})));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const double volume = stairtest::FormVolume(*stair);
    const std::string path = vexo::testing::MakeTempFolder("stair-family") + "/stair.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error));
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    // The element is looked up in the loaded document by the id it had in the saved one, so ids
    // must survive the round trip.
    auto* again = vexo::DocUtil::GetElement<FamStair>(loaded.get(), stair->GetElementId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetStairType(), StairData::UTypeAssembly);
    EXPECT_EQ(again->GetBaseCoord(), stair->GetBaseCoord());
    // The loaded document is regenerated before measuring, so the solid is rebuilt from the
    // restored type, base and parameters.
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateDocument());
    EXPECT_NEAR(stairtest::FormVolume(*again), volume, volume * 1e-9);
}

} // namespace
