// The railing's regeneration in a family document: its bodies as shape and form body, rebuilds
// after a parameter change and a move, refused builds that keep the geometry, and the same
// bodies after saving, loading and a partial regeneration.
#include "RailingFamilyFixture.h"

#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementModelShape.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IRegenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using railingtest::RailingFamilyTest;
using tesk::FamRailing;
using tesk::RailingData;

// Some tests keep this pointer across a regeneration and compare it by address, so it must be the
// railing's own shape object and not a copy. The model shape is dereferenced unchecked, which
// means the railing must already have one when this is called.
const vexo::IGraphicsElementShape* Shape(const FamRailing& railing)
{
    return railing.GetElementModelShape()->GetGraphicsElementShape();
}

// Checks the kind and entry point of each posted error on the way and returns just the texts.
// Callers compare the result with a one-element vector, which also pins the number of errors: a
// second error in the same regeneration fails the comparison even if its text is the same.
std::vector<std::wstring> ErrorTexts(const vexo::IDocument& doc)
{
    std::vector<std::wstring> out;
    for (const auto& e : doc.GetTransactionErrors()) {
        EXPECT_EQ(e.type, 3);
        EXPECT_EQ(e.entryPoint, "UserTransactionUtils");
        out.push_back(e.text);
    }
    return out;
}

// The stair edge of five traces: flight, three landing edges, flight.
const std::vector<vexo::Vector3d> kStairEdge = {{0, 0, 0},       {2700, 0, 0}, {2700, 1000, 0},
                                                 {2700, 2000, 0}, {0, 2000, 0}, {0, 3000, 0}};

// Compares the two outputs of one build with each other and with volumes worked out by hand. The
// shape holds a separate body per part, while the form body holds the same 33 parts as solids of
// one body, so counts and volumes must agree although the objects differ.
TEST_F(RailingFamilyTest, DefaultTypeOnOneTraceBecomesShapeAndFormBody)
{
    FamRailing* railing = MakeRailing(3000);
    ASSERT_NE(railing, nullptr);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(doc->GetTransactionErrors().empty());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // 2 handrails, 29 balusters, 2 posts: copies in the shape, one merged form body.
    const vexo::IGraphicsElementShape* shape = Shape(*railing);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetChildCount(), 33u);
    // Summed from the shape's children and used twice below: against the merged form body, and
    // against the hand calculation.
    double children = 0;
    for (std::size_t i = 0; i < shape->GetChildCount(); ++i) {
        // The cast is asserted before the geometry is read, because a child of another node type
        // would give a null pointer here.
        const auto* body = dynamic_cast<const vexo::IGraphicsBRepBody*>(shape->GetChild(i));
        ASSERT_NE(body, nullptr) << i;
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body->GetGeometry())) << i;
        // A child must own geometry apart from the form body's; sharing one geometry object
        // between shape and form would pass the volume checks but fail here.
        EXPECT_NE(body->GetGeometry(), railing->GetGraphicsBRepBody()->GetGeometry());
        children += vexo::GBodyMeasure::GetVolume(body->GetGeometry());
    }
    EXPECT_EQ(shape->GetElementId(), railing->GetElementId());
    EXPECT_EQ(shape->GetGraphicsStyleId(),
              vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_RAILING,
                                                                  0, L""));
    // Merging puts the parts into one body without uniting them: 2 + 29 + 2 parts stay 33 solids
    // even where they touch.
    EXPECT_EQ(railingtest::FormSolids(*railing), 33);
    EXPECT_NEAR(railingtest::FormVolume(*railing), children, 1e-9 * children);
    // Hand check of the whole: the top rail 3000 x 50 x 50, the bottom rail pi 12.5^2 3000, 14
    // panels and 2 posts 12 x 50 x 875, 15 round balusters pi 12.5^2 787.5.
    const double expected = 3000.0 * 50 * 50 + M_PI * 12.5 * 12.5 * 3000 + 16 * 12.0 * 50 * 875 +
                            15 * M_PI * 12.5 * 12.5 * 787.5;
    // The 14 panels and 2 posts share one size, hence the factor 16. The terms are 7,500,000 +
    // 1,472,622 + 8,400,000 + 5,798,447, about 23,171,069, and the relative tolerance of 1e-6
    // leaves roughly 23 cubic units of slack.
    EXPECT_NEAR(children, expected, 1e-6 * expected);
}

TEST_F(RailingFamilyTest, ParameterChangeAndMovedSketchRebuild)
{
    // 3100 long: start alignment lays 30 balusters (the exceed unit's panel at 3000), centre
    // alignment 31 (units from 50; the exceed unit's panel at 3050).
    FamRailing* railing = MakeRailing(3100);
    ASSERT_NE(railing, nullptr);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    // The counts are written as handrails + balusters + posts. Start alignment gives 34 children
    // and centre alignment 35, so the one extra baluster shows that the changed parameter reached
    // the build.
    EXPECT_EQ(Shape(*railing)->GetChildCount(), 2u + 30u + 2u);
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter(), 1));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(Shape(*railing)->GetChildCount(), 2u + 31u + 2u);

    // Taken after the alignment change, so the later comparison isolates the move. The volume and
    // the box are held as values, since the next regeneration may replace the body they were
    // measured on.
    const double volume = railingtest::FormVolume(*railing);
    const vexo::Box3d before = vexo::GBodyMeasure::GetBoundingBox(railing->GetGraphicsBRepBody()->GetGeometry());
    ASSERT_TRUE(railing->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({0, 500, 0})));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const vexo::Box3d after = vexo::GBodyMeasure::GetBoundingBox(railing->GetGraphicsBRepBody()->GetGeometry());
    // Both corners of the box must shift by the same 500 in y. Together with the unchanged volume
    // this tells a rigid move from a rebuild that stretched the railing or left part of it behind.
    EXPECT_TRUE(after.GetMin().IsAlmostEqualTo(before.GetMin() + vexo::Vector3d(0, 500, 0), 1e-6));
    EXPECT_TRUE(after.GetMax().IsAlmostEqualTo(before.GetMax() + vexo::Vector3d(0, 500, 0), 1e-6));
    EXPECT_NEAR(railingtest::FormVolume(*railing), volume, 1e-9 * volume);
    EXPECT_TRUE(doc->GetTransactionErrors().empty());
}

// A build that cannot be made is reported through the document's transaction errors, while
// RegenerateDocument itself still returns true. The geometry of the last good build must stay in
// place, which is checked by address and not by measure.
TEST_F(RailingFamilyTest, RefusedBuildsPostTheirErrorAndKeepTheGeometry)
{
    struct Case {
        const char* what;
        // Applied after a first good build, so that there is geometry to keep when the second
        // build is refused.
        std::function<void(vexo::IDocument*)> refuse;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"place mode 1 with one trace",
         [](vexo::IDocument* d) { railingtest::SetIntParameter(d, GetParamDef_RailingPlaceModeBuiltInParameter(), 1); },
         L"迹线数目不正确！"},
        {"a type of two posts",
         [](vexo::IDocument* d) {
             railingtest::SetTextParameter(
                 d, GetParamDef_RailingAllStructureDataBuiltInParameter(),
                 L"0$900$扶栏2$1$-1$0$1@#0$6$0$0$起点$2$主体$顶部扶栏图元$-1@0$0$0$0$转角$2$主体$顶部扶栏图元$-1@0$-6$0$0$终点@#"
                 L"0$100$0$0$常规栏杆$2$主体$顶部扶栏图元$-1@#1#500#1#");
             // The end post has five fields and is dropped: the text reads, with two posts.
         },
         L"造型失败！"},
    };
    // A new family per case keeps one refused parameter from reaching the next case, and the error
    // list compared at the end belongs to that family alone.
    for (const Case& c : cases) {
        vexo::testing::ResetHost();
        auto family = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
        railingtest::AddRailingParameters(family.get());
        tesk::FamilySketch2D* sketch = railingtest::MakeSketch(family.get(), {{0, 0, 0}, {3000, 0, 0}});
        FamRailing* railing = FamRailing::Create(family.get(), sketch->GetElementId(), RailingData());
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument()) << c.what;
        // The addresses of the last good shape and body. A refused build that rebuilt equal
        // geometry would still be caught, because the new objects would have other addresses.
        const vexo::IGraphicsElementShape* shape = Shape(*railing);
        const vexo::IGraphicsBRepBody* body = railing->GetGraphicsBRepBody();
        c.refuse(family.get());
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument()) << c.what;
        EXPECT_EQ(ErrorTexts(*family), std::vector<std::wstring>{c.error}) << c.what;
        EXPECT_EQ(Shape(*railing), shape) << c.what;
        EXPECT_EQ(railing->GetGraphicsBRepBody(), body) << c.what;
    }
}

// Place mode 0 accepts either sketch, so the same traces first give a good build. The switch to a
// stair mode is then the one change that can cause the refusal. The first case fails on the number
// of traces, the second has the right number and fails on their kind.
TEST_F(RailingFamilyTest, StairPlaceModesCountAndCheckTheirTraces)
{
    // Four traces for a stair: one "迹线数目不正确！". Five with an arc on the beam: "迹线数据不正确！".
    // The previous shape and body stay in both.
    struct Case {
        const char* what;
        int placeMode;
        bool arc;
        std::size_t traces;
        const wchar_t* error;
    } cases[] = {
        {"four traces on the treads", 1, false, 4, L"迹线数目不正确！"},
        {"an arc among five on the beam", 2, true, 5, L"迹线数据不正确！"},
    };
    for (const Case& c : cases) {
        vexo::testing::ResetHost();
        auto family = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
        railingtest::AddRailingParameters(family.get());
        // A chain of n traces has n + 1 points: four traces take the first five points and five
        // take all six. A row with more than five traces would read past the end of kStairEdge.
        const std::vector<vexo::Vector3d> points(kStairEdge.begin(), kStairEdge.begin() + c.traces + 1);
        // Counted from 0, trace 2 runs from (2700, 1000) to (2700, 2000), and the extra point
        // (3200, 1500) lies 500 to the side of its middle.
        tesk::FamilySketch2D* sketch = c.arc ? railingtest::MakeSketchWithArc(family.get(), points, 2, {3200, 1500, 0})
                                             : railingtest::MakeSketch(family.get(), points);
        ASSERT_NE(sketch, nullptr) << c.what;
        FamRailing* railing = FamRailing::Create(family.get(), sketch->GetElementId(), RailingData());
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument()) << c.what; // place mode 0 builds
        const vexo::IGraphicsElementShape* shape = Shape(*railing);
        const vexo::IGraphicsBRepBody* body = railing->GetGraphicsBRepBody();
        ASSERT_NE(body, nullptr) << c.what;
        ASSERT_TRUE(railingtest::SetIntParameter(family.get(), GetParamDef_RailingPlaceModeBuiltInParameter(), c.placeMode));
        ASSERT_TRUE(family->GetRegenerator()->RegenerateDocument()) << c.what;
        EXPECT_EQ(ErrorTexts(*family), std::vector<std::wstring>{c.error}) << c.what;
        EXPECT_EQ(Shape(*railing), shape) << c.what;
        EXPECT_EQ(railing->GetGraphicsBRepBody(), body) << c.what;
    }
}

// Stair parameters are set before the first regeneration, so the railing is built once, directly
// as a stair railing, and no earlier geometry can hide a refused build.
TEST_F(RailingFamilyTest, StairRailingBuildsOnFiveTraces)
{
    tesk::FamilySketch2D* sketch = railingtest::MakeSketch(doc.get(), kStairEdge);
    FamRailing* railing = FamRailing::Create(doc.get(), sketch->GetElementId(), RailingData());
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingPlaceModeBuiltInParameter(), 1));
    // The numbers have to fit the sketch and the expected height: 10 + 10 risers of 150 climb
    // 3000, and 10 times the tread depth of 270 is 2700, the length of the two long traces in
    // kStairEdge.
    ASSERT_TRUE(railingtest::SetDoubleParameter(doc.get(), GetParamDef_RailingRiserHeightBuiltInParameter(), 150));
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingUnderSideRiserNumBuiltInParameter(), 10));
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingUpSideRiserNumBuiltInParameter(), 10));
    ASSERT_TRUE(railingtest::SetDoubleParameter(doc.get(), GetParamDef_RailingTreadDepthBuiltInParameter(), 270));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(doc->GetTransactionErrors().empty());
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(railing->GetGraphicsBRepBody()->GetGeometry());
    // The upper flight ends 3000 up, its top rail 900 above that.
    EXPECT_NEAR(box.GetMax().Z(), 3900, 1.0);
    // The first trace runs along +x at y = 0, so right of it is -y. The shift puts the rail's axis
    // at y = -25 and half of its 50 width takes its edge to -50.
    EXPECT_NEAR(box.GetMin().Y(), -25 - 25, 1e-6); // moved 25 right; the top rail 25 to either side
}

// The railing outlives its sketch. The lost sketch is a warning and not a transaction error,
// unlike the refused builds above, and the body keeps its address.
TEST_F(RailingFamilyTest, DeletedSketchWarnsAndKeepsTheGeometry)
{
    FamRailing* railing = MakeRailing();
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const vexo::IGraphicsBRepBody* body = railing->GetGraphicsBRepBody();
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), railing->GetProfileSketchId()));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"sketchID无效"});
    EXPECT_EQ(railing->GetGraphicsBRepBody(), body);
    EXPECT_TRUE(doc->GetTransactionErrors().empty());
}

// Covers two further ways to lose the profile, which differ in what they report: a sketch left
// without curves gives no warning, an id that names some other element gives one.
TEST_F(RailingFamilyTest, SketchWithoutCurvesOrPlaneKeepsTheGeometry)
{
    FamRailing* railing = MakeRailing();
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const vexo::IGraphicsBRepBody* body = railing->GetGraphicsBRepBody();
    tesk::IFamilySketch2D* sketch = railing->GetProfileSketchFW();
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), sketch->GetCurveIds()[0]));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty()); // no curves: silently kept
    EXPECT_EQ(railing->GetGraphicsBRepBody(), body);

    // An id that names no sketch.
    vexo::testing::ResetHost();
    // The railing's own id is valid and names an existing element, so the lookup gets further than
    // with a deleted sketch and the warning is a different one.
    railing->SetProfileSketchId(railing->GetElementId());
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"轮廓草图为空"});
    EXPECT_EQ(railing->GetGraphicsBRepBody(), body);
}

// The original document stays open beside the loaded one. Volume and solid count are taken from
// the original before saving, and the copy must match them after its own regeneration.
TEST_F(RailingFamilyTest, SavedAndLoadedFamilyRegeneratesToTheSameBodies)
{
    FamRailing* railing = MakeRailing(2400);
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter(), 2));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const double volume = railingtest::FormVolume(*railing);
    const int solids = railingtest::FormSolids(*railing);
    const std::string path = vexo::testing::MakeTempFolder("railing-family") + "/railing.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    // Element ids survive the file, so the id from the original document finds the counterpart in
    // the loaded one.
    auto* again = vexo::DocUtil::GetElement<FamRailing>(loaded.get(), railing->GetElementId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetProfileSketchId(), railing->GetProfileSketchId());
    // The stored id alone is not enough: the sketch must also be found through it in the loaded
    // document.
    ASSERT_NE(again->GetProfileSketch(), nullptr);
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(railingtest::FormSolids(*again), solids);
    EXPECT_NEAR(railingtest::FormVolume(*again), volume, 1e-9 * volume);
}

TEST_F(RailingFamilyTest, PartialRegenerationEqualsAFullOne)
{
    FamRailing* railing = MakeRailing(3000);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingTrimLocationBuiltInParameter(), 0));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    // Proves that the parameter change really made the calculator run; without this, a partial
    // regeneration that did nothing would compare equal to stale geometry. The iterators come from
    // separate GetLastReport calls, so the report must be returned by reference.
    EXPECT_NE(std::find(doc->GetRegenerator()->GetLastReport().executed.begin(),
                        doc->GetRegenerator()->GetLastReport().executed.end(), L"FamRailingGRepCalculator"),
              doc->GetRegenerator()->GetLastReport().executed.end());
    // Read before RegenerateAll, which builds the railing anew and would otherwise be compared
    // with itself.
    const double partial = railingtest::FormVolume(*railing);
    const int partialSolids = railingtest::FormSolids(*railing);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    EXPECT_EQ(railingtest::FormSolids(*railing), partialSolids);
    EXPECT_NEAR(railingtest::FormVolume(*railing), partial, 1e-9 * partial);
    EXPECT_TRUE(doc->GetRegenerator()->GetLastReport().errors.empty());

    // Nothing marked: nothing of the railing runs again.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(doc->GetRegenerator()->GetLastReport().executed.empty());
}

// While the sketch is being edited, a parameter change must not replace the body. After the flag
// is cleared, one regeneration without any further parameter change must bring a new body.
TEST_F(RailingFamilyTest, EditedSketchKeepsTheLastGeometry)
{
    FamRailing* railing = MakeRailing(3000);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const vexo::IGraphicsBRepBody* body = railing->GetGraphicsBRepBody();
    railing->SetIsEditingSketch(true);
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter(), 1));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(railing->GetGraphicsBRepBody(), body);
    railing->SetIsEditingSketch(false);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_NE(railing->GetGraphicsBRepBody(), body);
}

} // namespace
