/*
 * Tests straight and sloped extrusions from the profile sketch to the finished body. A test draws
 * loops in a sketch, creates the form on it, regenerates, and then compares volume, solid and face
 * counts, bounding box and face ids with values worked out by hand. Creating a form and building
 * its body are separate steps: creation can succeed on a profile that gives no body, and the
 * reason is then kept on the form. Other tests cover location lines, voids, refused input and
 * injected failures.
 */
#include "FormFixture.h"

#include "OxaModelFamily/FamilyExtrusion.h"
#include "VexoFoundation/Constants.h"
#include "VexoMathInterface/Matrix4d.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using familydoc::FormTest;
using vexo::Coordinate3d;
using vexo::Vector2d;
using vexo::Vector3d;
using vexo::bodytest::Expected;
using vexo::bodytest::ExpectBody;
using vexo::bodytest::FaceIdsOf;
using vexo::bodytest::FacesWithId;
using vexo::bodytest::IdRun;

constexpr double kPi = vexo::Constants::MATH_PI;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class Extrusions : public FormTest {
protected:
    // Start and end are distances from the sketch plane along its normal, so either may be
    // negative. A failed creation is recorded here but null is still returned, so callers that go
    // on to use the form assert on it first or rely on it having been made.
    tesk::IFamilyExtrusion* Extrude(const Sketch& s, double start, double end)
    {
        tesk::IFamilyExtrusion* e = tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), start, end);
        EXPECT_NE(e, nullptr);
        return e;
    }
};

// One profile with its extent and the body it must give. Expected lists volume, number of solids,
// number of faces over all solids, and the two corners of the bounding box.
struct ExtrusionRow {
    const char* name;
    // Draws the profile into the given sketch. The flag reverses the direction of the curves
    // without changing the shape, so the same expected body holds for both directions.
    std::function<void(FormTest&, const FormTest::Sketch&, bool reversed)> draw;
    double start, end;
    Expected expected; // in the sketch plane's coordinates, which are the world's for the first run
};

// Each row is drawn in the world plan, then in a moved and in a turned sketch plane, and with
// its loops drawn the other way round.
class ExtrusionTable : public Extrusions {};

const ExtrusionRow kRows[] = {
    {"rectangle", [](FormTest& t, const auto& s, bool r) { t.Loop(s, FormTest::Rect(0, 0, 30, 20), r); }, 0, 10,
     {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}}, // 30*20*10
    {"rectangle with a hole",
     [](FormTest& t, const auto& s, bool r) {
         t.Loop(s, FormTest::Rect(0, 0, 30, 20), r);
         t.Loop(s, FormTest::Rect(10, 5, 20, 15), !r);
     },
     0, 10, {5000, 1, 10, {0, 0, 0}, {30, 20, 10}}}, // (30*20 - 10*10)*10
    {"two disjoint loops",
     [](FormTest& t, const auto& s, bool r) {
         t.Loop(s, FormTest::Rect(0, 0, 30, 20), r);
         t.Loop(s, FormTest::Rect(50, 0, 60, 10), r);
     },
     0, 10, {7000, 2, 12, {0, 0, 0}, {60, 20, 10}}}, // 6000 + 10*10*10
    {"loops out of order",
     [](FormTest& t, const auto& s, bool r) {
         // The hole's and the outline's sides drawn alternately, some of them backwards.
         auto line = [&](Vector2d a, Vector2d b) {
             // The points are taken by value, so the swap turns just this one side. The order in
             // which the sides are drawn stays the same in both runs, and they have to be joined
             // by their end points, not by their sequence.
             if (r) std::swap(a, b);
             t.Line(s, FormTest::World(s, a), FormTest::World(s, b));
         };
         // Three sides of each loop run clockwise and one runs against them: here (10, 15) to (10,
         // 5) for the hole, and the last line, (0, 0) to (30, 0), for the outline.
         line({10, 15}, {10, 5});
         line({30, 20}, {30, 0});
         line({20, 5}, {10, 5});
         line({0, 20}, {30, 20});
         line({20, 15}, {20, 5});
         line({0, 0}, {0, 20});
         line({10, 15}, {20, 15});
         line({0, 0}, {30, 0});
     },
     0, 10, {5000, 1, 10, {0, 0, 0}, {30, 20, 10}}},
    {"arcs",
     [](FormTest& t, const auto& s, bool r) {
         // A slot: two sides joined by half circles of radius 50 about (100, 50) and (0, 50).
         const double h = 0.5 * kPi;
         // With h a quarter turn, the first arc goes from (100, 0) through (150, 50) to (100,
         // 100), and the second from (0, 100) through (-50, 50) to (0, 0). Each curve starts where
         // the one before ends, and the outermost arc points give the box its x range of -50 to
         // 150.
         if (!r) {
             t.Line(s, FormTest::World(s, {0, 0}), FormTest::World(s, {100, 0}));
             t.Arc(s, {100, 50}, 50, -h, h);
             t.Line(s, FormTest::World(s, {100, 100}), FormTest::World(s, {0, 100}));
             t.Arc(s, {0, 50}, 50, h, 3 * h);
         } else {
             // The same slot run clockwise: the angles are exchanged and the last argument turns
             // the sense. Exchanging the angles alone would describe the other half of each
             // circle.
             t.Arc(s, {0, 50}, 50, 3 * h, h, false);
             t.Line(s, FormTest::World(s, {0, 100}), FormTest::World(s, {100, 100}));
             t.Arc(s, {100, 50}, 50, h, -h, false);
             t.Line(s, FormTest::World(s, {100, 0}), FormTest::World(s, {0, 0}));
         }
     },
     0, 10, {(100 * 100 + kPi * 50 * 50) * 10, 1, 6, {-50, 0, 0}, {150, 100, 10}}},
    {"a full circle", [](FormTest& t, const auto& s, bool r) { t.Arc(s, {0, 0}, 10, 0, 0, !r); }, 0, 10,
     {kPi * 10 * 10 * 10, 1, 3, {-10, -10, 0}, {10, 10, 10}}},
    {"a negative start", [](FormTest& t, const auto& s, bool r) { t.Loop(s, FormTest::Rect(0, 0, 30, 20), r); }, -5, 10,
     {9000, 1, 6, {0, 0, -5}, {30, 20, 10}}}, // 30*20*15
    {"ends given the other way", [](FormTest& t, const auto& s, bool r) { t.Loop(s, FormTest::Rect(0, 0, 30, 20), r); }, 10, -5,
     {9000, 1, 6, {0, 0, -5}, {30, 20, 10}}},
};

// Runs 8 profiles in 3 frames and 2 directions, 48 forms in one document. Every run gets its own
// sketch and regenerates just its own form, so the earlier forms are not rebuilt each time.
TEST_F(ExtrusionTable, ProfilesOfLoopsExtrudeIntoTheirSolids)
{
    const Coordinate3d moved({100, 200, 300}, {1, 0, 0}, {0, 1, 0});
    // The axes are perpendicular unit vectors, since 0.6² + 0.8² = 1, so lengths and volumes are
    // kept. The normal is x cross y = (0.8, -0.6, 0), which is no world axis.
    const Coordinate3d turned({100, 200, 300}, {0.6, 0.8, 0}, {0, 0, 1});
    for (const ExtrusionRow& row : kRows) {
        for (const Coordinate3d& frame : {Coordinate3d(), moved, turned}) {
            for (bool reversed : {false, true}) {
                const std::string what = std::string(row.name) + (frame == moved ? ", moved" : frame == turned ? ", turned" : "") +
                                         (reversed ? ", reversed" : "");
                const Sketch s = SketchAt(frame);
                row.draw(*this, s, reversed);
                tesk::IFamilyExtrusion* e = Extrude(s, row.start, row.end);
                ASSERT_NE(e, nullptr) << what;
                ASSERT_TRUE(doc->GetRegenerator()->RegenerateElement(e->GetElementId())) << what;
                const Expected& x = row.expected;
                // In the turned frame the expected box cannot be found by adding the origin,
                // because its sides no longer follow the world axes. Validity, volume and face
                // count do not depend on the frame and are compared instead, the volume with a
                // tolerance relative to its size.
                if (frame == turned) {
                    ASSERT_NE(e->GetBody(), nullptr) << what;
                    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(e->GetBody()->GetGeometry())) << what;
                    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(e->GetBody()->GetGeometry()), x.volume, 1e-9 * x.volume) << what;
                    EXPECT_EQ(e->GetBody()->GetGeometry()->GetFaceCount(), x.faces) << what;
                } else {
                    // The moved frame keeps the world's axes, so shifting both corners by its
                    // origin gives the expected box.
                    ExpectBody(e->GetBody(), {x.volume, x.solids, x.faces, x.min + frame.Origin(), x.max + frame.Origin()}, what);
                }
                EXPECT_EQ(e->GetBodyFailureReason(), L"") << what;
                // Start face 1 and end face 2 (on every solid), one id each side after them.
                EXPECT_EQ(FaceIdsOf(e->GetBody()), IdRun(1, x.faces - 2 * (x.solids - 1))) << what;
            }
        }
    }
}

TEST_F(Extrusions, StartAndEndFacesAndTheSidesOfTheProfileCurvesCarryTheirIds)
{
    // A front-view profile (the plane y = 0, normal -y): the extrusion runs towards -y.
    const Sketch s = SketchOn(L"BMVI_Front");
    // Sketch x is world x and sketch y is world z here. From -5 to 10 along -y, the body reaches
    // from y = 5 to y = -10, so the side faces have their centroids at y = -2.5.
    Loop(s, Rect(0, 0, 30, 20));
    tesk::IFamilyExtrusion* e = Extrude(s, -5, 10);
    ASSERT_TRUE(RegenerateAll());
    ExpectBody(e->GetBody(), {30 * 20 * 15, 1, 6, {0, -10, 0}, {30, 5, 20}}, "front");
    struct Row {
        std::int64_t id;
        Vector3d centroid;
    };
    // Sides in the order the profile's curves were drawn: bottom, right, top, left.
    const Row rows[] = {{1, {15, 5, 10}}, {2, {15, -10, 10}}, {3, {15, -2.5, 0}}, {4, {30, -2.5, 10}}, {5, {15, -2.5, 20}},
                        {6, {0, -2.5, 10}}};
    for (const Row& r : rows) {
        // The count comes first because a centroid identifies a single face just when exactly one
        // face carries the id.
        EXPECT_EQ(FacesWithId(e->GetBody(), r.id).count, 1) << r.id;
        EXPECT_TRUE(FacesWithId(e->GetBody(), r.id).centroid.IsAlmostEqualTo(r.centroid, 1e-9)) << r.id;
    }
}

TEST_F(Extrusions, TheEndFaceSketchHoldsTheTwoLocationLinesAtTheEnds)
{
    const Sketch s = SketchOn(L"BMVI_Front");
    Loop(s, Rect(-750, 0, 750, 1000));
    tesk::IFamilyExtrusion* e = Extrude(s, -100, 100);
    ASSERT_NE(e, nullptr);
    // Creation ties the form and its sketches together: the form owns itself, and it becomes the
    // owner of both the profile sketch and the end-face sketch it makes.
    EXPECT_EQ(e->GetOwnerElement()->GetElementId(), e->GetElementId());
    EXPECT_EQ(e->GetProfileSketch(), s.sketch);
    EXPECT_EQ(s.sketch->GetOwnerElementId(), e->GetElementId());

    tesk::IFamilySketch2D* endFace = e->GetEndFaceSketch();
    ASSERT_NE(endFace, nullptr);
    EXPECT_EQ(endFace->GetOwnerElementId(), e->GetElementId());
    // The order matters: the profile comes first and the end-face sketch after it.
    EXPECT_EQ(e->GetSketchIds(), (std::vector<vexo::ElementId>{s.Id(), endFace->GetElementId()}));
    // Through the profile's origin, spanned by its X axis and the extrusion direction (-y).
    const Coordinate3d& plane = endFace->GetSketchPlane()->GetCoordinate();
    EXPECT_TRUE(plane.Origin().IsAlmostEqualTo({0, 0, 0}, 1e-12));
    EXPECT_TRUE(plane.X().IsAlmostEqualTo({1, 0, 0}, 1e-12));
    EXPECT_TRUE(plane.Y().IsAlmostEqualTo({0, -1, 0}, 1e-12));
    EXPECT_EQ(endFace->GetSketchPlane()->GetSketchId(), endFace->GetElementId());

    tesk::IFamily2DSketchLine* bottom = e->GetBottomLocationLine();
    tesk::IFamily2DSketchLine* top = e->GetTopLocationLine();
    ASSERT_TRUE(bottom && top);
    // The lines are also found by name in the end-face sketch, and must be the very objects the
    // form returns, not copies.
    EXPECT_EQ(endFace->GetCurveByName(tesk::IFamilyExtrusion::BottomLocationLineName), bottom);
    EXPECT_EQ(endFace->GetCurveByName(tesk::IFamilyExtrusion::TopLocationLineName), top);
    EXPECT_TRUE(bottom->IsReferenceLine() && top->IsReferenceLine());
    // Across the profile, at the start (y = 100) and at the end (y = -100).
    EXPECT_TRUE(bottom->GetStartPoint().IsAlmostEqualTo({-750, 100, 0}, 1e-9));
    EXPECT_TRUE(bottom->GetEndPoint().IsAlmostEqualTo({750, 100, 0}, 1e-9));
    EXPECT_TRUE(top->GetStartPoint().IsAlmostEqualTo({-750, -100, 0}, 1e-9));
    EXPECT_DOUBLE_EQ(e->GetStart(), -100);
    EXPECT_DOUBLE_EQ(e->GetEnd(), 100);

    // Moved by hand, the lines move the ends.
    ASSERT_TRUE(top->SetStartAndEndPoint({-750, -250, 0}, {750, -250, 0}));
    // The end is already 250 before regeneration, as it follows the line: the direction is -y, so
    // y = -250 lies 250 along it. The body follows with the regeneration below, and its length is
    // then 250 - (-100) = 350.
    EXPECT_DOUBLE_EQ(e->GetEnd(), 250);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(e->GetBody(), {1500.0 * 1000 * 350, 1, 6, {-750, -250, 0}, {750, 100, 1000}}, "after the move");
}

TEST_F(Extrusions, AVoidIsKeptApartFromTheSolids)
{
    const Sketch a = SketchOn(L"BMVI_BaseLevel");
    Loop(a, Rect(0, 0, 30, 20));
    tesk::IFamilyExtrusion* solid = Extrude(a, 0, 10);
    const Sketch b = SketchOn(L"BMVI_BaseLevel");
    Loop(b, Rect(10, 5, 20, 15));
    tesk::IFamilyExtrusion* opening = Extrude(b, -50, 50);
    // The second form passes right through the first, so if voids were cut from solids during
    // regeneration, the solid's volume and face count below would change.
    opening->SetIsVoid(true);
    EXPECT_TRUE(opening->IsVoid());
    EXPECT_FALSE(solid->IsVoid());
    ASSERT_TRUE(RegenerateAll());

    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    ASSERT_TRUE(tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids));
    EXPECT_EQ(solids, (std::vector<const vexo::IGraphicsBRepBody*>{solid->GetBody()}));
    EXPECT_EQ(voids, (std::vector<const vexo::IGraphicsBRepBody*>{opening->GetBody()}));
    // The void does not cut the family's own solid.
    ExpectBody(solid->GetBody(), {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}, "solid");
    ExpectBody(opening->GetBody(), {10 * 10 * 100, 1, 6, {10, 5, -50}, {20, 15, 50}}, "void");
    // Both lists still hold a body from the call above, so finding them empty shows that a failing
    // call clears its output too.
    EXPECT_FALSE(tesk::FamilyFormUtils::GetFamilyBodies(nullptr, solids, voids));
    EXPECT_TRUE(solids.empty() && voids.empty());
}

TEST_F(Extrusions, ASlopedExtrusionTiltsItsDirectionAboutTheSketchAxes)
{
    // The beam body's call: a section in the plane x = 0 and (0, 0, 0, L), a prism along +x.
    const Coordinate3d yz({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
    // The frame's x is world y and its y is world z, so the normal is world x. The section covers
    // y from -300 to 300 and z from -1000 to 0, and the beam runs from x = 0 to x = 4000.
    const Sketch section = SketchAt(yz);
    Loop(section, Rect(-300, -1000, 300, 0));
    auto* beam = tesk::IFamilySlopedExtrusion::Create(doc.get(), yz, section.Id(), 0, 0, 0, 4000);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetProfileSketch(), section.sketch);
    EXPECT_TRUE(beam->GetCoordinate() == yz);

    // Tilted about the sketch's X axis by b (sin 0.6, cos 0.8), started 10 along the direction:
    // d = (0, -0.6, 0.8), the section moved by (0, -6, 8), then swept by (0, -30, 40).
    const Sketch plan = SketchAt(Coordinate3d());
    Loop(plan, Rect(0, 0, 30, 20));
    // The last argument is the length along the direction, not an end position: the start of 10 is
    // not taken off the 50. With z = 0.8 per unit, the body begins at 8 and ends at 8 + 40 = 48.
    auto* tilted = tesk::IFamilySlopedExtrusion::Create(doc.get(), Coordinate3d(), plan.Id(), 10, std::atan2(0.6, 0.8), 0, 50);
    // Tilted about Y by c instead: d = (0.6, 0, 0.8).
    const Sketch plan2 = SketchAt(Coordinate3d());
    Loop(plan2, Rect(0, 0, 30, 20));
    auto* leaning = tesk::IFamilySlopedExtrusion::Create(doc.get(), Coordinate3d(), plan2.Id(), 0, 0, std::atan2(0.6, 0.8), 50);
    ASSERT_TRUE(tilted && leaning);
    EXPECT_TRUE(tilted->GetDirection().IsAlmostEqualTo({0, -0.6, 0.8}, 1e-12));
    EXPECT_TRUE(leaning->GetDirection().IsAlmostEqualTo({0.6, 0, 0.8}, 1e-12));
    ASSERT_TRUE(RegenerateAll());
    // The factor 600.0 makes the product a double. In int arithmetic 600 * 1000 * 4000 =
    // 2,400,000,000 would exceed the range of a 32-bit int.
    ExpectBody(beam->GetBody(), {600.0 * 1000 * 4000, 1, 6, {0, -300, -1000}, {4000, 300, 0}}, "straight");
    // 30*20 * 50 * 0.8 both
    ExpectBody(tilted->GetBody(), {24000, 1, 6, {0, -36, 8}, {30, 14, 48}}, "tilted about x");
    ExpectBody(leaning->GetBody(), {24000, 1, 6, {0, 0, 0}, {60, 20, 40}}, "tilted about y");
    EXPECT_EQ(FaceIdsOf(tilted->GetBody()), IdRun(1, 6));
    // The section's centre (15, 10, 0) moved by (0, -6, 8) is (15, 4, 8), so id 1 is on the start
    // face of a sloped extrusion as well.
    EXPECT_TRUE(FacesWithId(tilted->GetBody(), 1).centroid.IsAlmostEqualTo({15, 4, 8}, 1e-9));
}

TEST_F(Extrusions, CreationAnswersNullForMissingOrUnusableInput)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    Loop(s, Rect(0, 0, 30, 20));
    const vexo::ElementId plane = Plane(L"上下中心")->GetElementId();
    const Coordinate3d world;
    EXPECT_EQ(tesk::IFamilyExtrusion::Create(nullptr, s.Id(), 0, 10), nullptr);
    EXPECT_EQ(tesk::IFamilyExtrusion::Create(doc.get(), plane, 0, 10), nullptr); // no sketch
    EXPECT_EQ(tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), kNaN, 10), nullptr);
    EXPECT_EQ(tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, HUGE_VAL), nullptr);
    EXPECT_EQ(tesk::IFamilySlopedExtrusion::Create(nullptr, world, s.Id(), 0, 0, 0, 10), nullptr);
    EXPECT_EQ(tesk::IFamilySlopedExtrusion::Create(doc.get(), world, plane, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(tesk::IFamilySlopedExtrusion::Create(doc.get(), world, s.Id(), 0, kNaN, 0, 10), nullptr);
    EXPECT_EQ(tesk::IFamilySweep::Create(nullptr, s.Id(), s.Id(), 0), nullptr);
    EXPECT_EQ(tesk::IFamilySweep::Create(doc.get(), plane, s.Id(), 0), nullptr);
    EXPECT_EQ(tesk::IFamilySweep::Create(doc.get(), s.Id(), vexo::ElementId(9999), 0), nullptr);
    const auto reference = vexo::IGraphicsNodeReference::Create(plane, 1, vexo::GNRT_Whole);
    // The last argument must name a form to be split; a sketch id is refused.
    EXPECT_EQ(tesk::IFamilyPlaneSplitForm::Create(doc.get(), reference.get(), false, s.Id()), nullptr); // no form
    // Counted after the sketch and its loop are drawn, so any difference later comes from the
    // creations that fail below.
    const std::size_t before = doc->GetAllElements().size();

    // A refused creation, or an end-face sketch that cannot be made, leaves nothing behind.
    vexo::FaultInjection::Get().FailNth("form-creation", 1);
    EXPECT_EQ(tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 10), nullptr);
    for (const char* kind : {"sketch-plane-creation", "sketch-creation", "sketch-curve-creation"}) {
        // For the curves the second one is made to fail. By then the form, the end-face sketch and
        // one location line have been created, so this case checks that a partly finished creation
        // is taken back. Comparing with std::string compares the text instead of the pointers.
        vexo::FaultInjection::Get().FailNth(kind, kind == std::string("sketch-curve-creation") ? 2 : 1);
        EXPECT_EQ(tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 10), nullptr) << kind;
    }
    EXPECT_EQ(doc->GetAllElements().size(), before);
    // The profile sketch must not stay claimed by a form that was never finished; the successful
    // creation that follows uses this same sketch.
    EXPECT_EQ(s.sketch->GetOwnerElementId(), vexo::ElementId::InvalidID);
    tesk::IFamilyExtrusion* e = Extrude(s, 0, 10);
    vexo::FaultInjection::Get().FailNth("form-creation", 1);
    EXPECT_EQ(tesk::IFamilySweep::Create(doc.get(), s.Id(), s.Id(), 0), nullptr);
    // The fault was used up by the sweep, so it is set again for the split.
    vexo::FaultInjection::Get().FailNth("form-creation", 1);
    EXPECT_EQ(tesk::IFamilyPlaneSplitForm::Create(doc.get(), reference.get(), false, e->GetElementId()), nullptr);
    EXPECT_EQ(tesk::IFamilyPlaneSplitForm::Create(doc.get(), nullptr, false, e->GetElementId()), nullptr);
}

TEST_F(Extrusions, ABodyThatCannotBeBuiltLeavesNoneAndSaysWhyUntilTheNextGoodBuild)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    std::vector<tesk::IFamily2DSketchLine*> sides = Loop(s, Rect(0, 0, 30, 20));
    tesk::IFamilyExtrusion* e = Extrude(s, 0, 10);
    const Sketch empty = SketchOn(L"BMVI_BaseLevel");
    // An empty profile is accepted at creation and shows up later as a missing body with a reason,
    // so a form can be made before its outline is drawn.
    tesk::IFamilyExtrusion* nothing = Extrude(empty, 0, 500); // a floor's extrusion: its outline comes later
    const Sketch flat = SketchOn(L"BMVI_BaseLevel");
    Loop(flat, Rect(0, 0, 30, 20));
    tesk::IFamilyExtrusion* noLength = Extrude(flat, 5, 5);
    ASSERT_TRUE(nothing && noLength);
    // Regeneration counts as successful although two of the three forms get no body. A missing
    // body is a state of the form, read through GetBody and GetBodyFailureReason.
    ASSERT_TRUE(RegenerateAll());
    ASSERT_NE(e->GetBody(), nullptr);
    EXPECT_EQ(nothing->GetBody(), nullptr);
    EXPECT_EQ(nothing->GetBodyFailureReason(), L"the profile sketch has no curves");
    EXPECT_EQ(noLength->GetBody(), nullptr);
    EXPECT_EQ(noLength->GetBodyFailureReason(), L"the extrusion has no length: it starts where it ends");

    // An open profile: no body, the reason kept and journalled.
    vexo::HostJournal::Get().Clear();
    // Side 2 is the top, drawn from (30, 20) to (0, 20). Ending it at x = 5 leaves a gap of 5
    // before the left side, which opens the loop.
    ASSERT_TRUE(sides[2]->SetStartAndEndPoint({30, 20, 0}, {5, 20, 0}));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(e->GetBody(), nullptr);
    EXPECT_EQ(e->GetBodyFailureReason(), L"the profile has no closed loop: the curves do not close into loops");
    const auto failures = vexo::HostJournal::Get().Filter({"form-body-failure"});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].a, e->GetElementId().AsInt64());

    // Closed again, the next build replaces the missing body.
    ASSERT_TRUE(sides[2]->SetStartAndEndPoint({30, 20, 0}, {0, 20, 0}));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(e->GetBody(), {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}, "closed again");
    // A good build also clears the reason, so an old message cannot stay beside a valid body.
    EXPECT_EQ(e->GetBodyFailureReason(), L"");

    // A refused build and a kernel that gives nothing.
    const struct {
        const char* kind;
        const wchar_t* why;
    } refusals[] = {{"form-body", L"the build was refused"}, {"body-creation", L"the kernel could not extrude the profile"}};
    // Each fault hits one build. The first regeneration loses the body that was there and gives
    // the reason for that stage; the second, with nothing else changed, builds it again. The two
    // reasons differ, so a refusal can be told from a kernel that returns nothing.
    for (const auto& r : refusals) {
        vexo::FaultInjection::Get().FailNth(r.kind, 1);
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateElement(e->GetElementId()));
        EXPECT_EQ(e->GetBody(), nullptr) << r.kind;
        EXPECT_EQ(e->GetBodyFailureReason(), r.why) << r.kind;
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateElement(e->GetElementId()));
        EXPECT_NE(e->GetBody(), nullptr) << r.kind;
    }
}

} // namespace
