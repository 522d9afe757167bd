/*
 * Builds sweeps and plane splits and checks their bodies by volume, box, face count and face ids.
 * The sweep tests chain paths of lines and arcs and give the reasons for paths and profiles that
 * yield no body. The split tests cut extrusions and a sweep by reference planes or by the plane
 * through a reference line, alone and in chains where each split cuts what the one before it left.
 * Forms that get no body do not fail the regeneration; they carry a reason instead. Most tests
 * edit the document first and regenerate before they read a body.
 */
#include "FormFixture.h"

#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"

#include <cmath>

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
const Coordinate3d kYZ(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
// The default frame is the world's own: sketches lie in z = 0, and an extrusion from 0 to 1000
// goes up.
const Coordinate3d kXY;
const Coordinate3d kXZ(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// The helpers are public because the drawing functions in the path table are plain functions that
// reach them through a Sweeps reference.
class Sweeps : public FormTest {
public:
    // The wall's section: 200 wide, 3000 high in the plane x = 0; its lines bottom, y = 100, top,
    // y = -100 (side ids 3, 4, 5, 6).
    Sketch WallSection()
    {
        // Each call draws a new sketch, because a form becomes the owner of the sketches it is
        // made from and two forms should not share one.
        const Sketch s = SketchAt(kYZ);
        Loop(s, Rect(-100, 0, 100, 3000));
        return s;
    }
    tesk::IFamilySweep* Sweep(const Sketch& path, const Sketch& profile)
    {
        // The last argument is the option that GetOption gives back.
        tesk::IFamilySweep* sweep = tesk::IFamilySweep::Create(doc.get(), path.Id(), profile.Id(), 0);
        EXPECT_NE(sweep, nullptr);
        return sweep;
    }
    void Segment(const Sketch& s, const Vector3d& a, const Vector3d& b) { Line(s, a, b); }
};

TEST_F(Sweeps, TheWallSweepsItsSectionAlongItsPathAndNamesItsFaces)
{
    const Sketch path = SketchAt(kXY);
    Segment(path, {0, 0, 0}, {4000, 0, 0});
    const Sketch section = WallSection();
    tesk::IFamilySweep* wall = Sweep(path, section);
    EXPECT_EQ(wall->GetFirstSketch(), path.sketch);
    EXPECT_EQ(wall->GetSecondSketch(), section.sketch);
    EXPECT_EQ(path.sketch->GetOwnerElementId(), wall->GetElementId());
    EXPECT_EQ(section.sketch->GetOwnerElementId(), wall->GetElementId());
    EXPECT_EQ(wall->GetOption(), 0);

    // The straight sweep equals the extrusion of the same section.
    const Sketch same = WallSection();
    // The normal of the section's frame is +x, the direction of the path, so extruding from 0 to
    // 4000 covers the same space as the sweep.
    tesk::IFamilyExtrusion* extrusion = tesk::IFamilyExtrusion::Create(doc.get(), same.Id(), 0, 4000);
    ASSERT_TRUE(RegenerateAll());
    // Volume, solids, faces, then the lowest and highest corner of the box. The six faces are two
    // ends and one side for each of the section's four lines.
    const Expected box{200.0 * 3000 * 4000, 1, 6, {0, -100, 0}, {4000, 100, 3000}};
    ExpectBody(wall->GetBody(), box, "wall");
    ExpectBody(extrusion->GetBody(), box, "extrusion");
    EXPECT_EQ(FaceIdsOf(wall->GetBody()), IdRun(1, 6));
    // Ids 1 and 2 are the start and end faces, and 3 to 6 follow the section's lines in the order
    // they were drawn. The centroids pin each id to its place, which a matching set of ids alone
    // would not do, and the extrusion has to number its faces the same way.
    struct Row {
        std::int64_t id;
        Vector3d centroid;
    };
    // 6 is the exterior face the wall template tags, 4 the interior one.
    const Row rows[] = {{1, {0, 0, 1500}}, {2, {4000, 0, 1500}}, {3, {2000, 0, 0}},
                        {4, {2000, 100, 1500}}, {5, {2000, 0, 3000}}, {6, {2000, -100, 1500}}};
    for (const Row& r : rows) {
        EXPECT_TRUE(FacesWithId(wall->GetBody(), r.id).centroid.IsAlmostEqualTo(r.centroid, 1e-6)) << r.id;
        EXPECT_TRUE(FacesWithId(extrusion->GetBody(), r.id).centroid.IsAlmostEqualTo(r.centroid, 1e-6)) << r.id;
    }
}

TEST_F(Sweeps, PathsOfLinesAndArcsChainedWhateverTheOrderTheyWereDrawnIn)
{
    struct Row {
        const char* name;
        // A plain function pointer, so the drawing lambdas capture nothing and get the fixture and
        // the sketch as arguments.
        void (*draw)(Sweeps&, const Sketch&);
        Expected expected;
        Vector3d end; // where the end face lies
    };
    const Row rows[] = {
        // The second leg drawn first, the first leg backwards: the path still starts at the origin.
        {"an L given out of order",
         [](Sweeps& t, const Sketch& s) {
             // The legs are 4000 and 3000 long. The section is centred on the path, so what the
             // corner adds outside it loses inside, and the volume is the section times 7000. The
             // faces are 2 ends and 4 sides for each of 2 legs, 10 in all, and the box reaches x =
             // 4100, half the wall's width beyond the second leg.
             t.Segment(s, {4000, 0, 0}, {4000, 3000, 0});
             t.Segment(s, {4000, 0, 0}, {0, 0, 0});
         },
         {200.0 * 3000 * 7000, 1, 10, {0, -100, 0}, {4100, 3000, 3000}},
         {4000, 3000, 1500}},
        // 4000 + a quarter turn of radius 1000 + 2000
        {"an arc in the path",
         [](Sweeps& t, const Sketch& s) {
             // A quarter turn of radius 1000 is 500 * pi long, and as the section is centred on
             // the arc its volume is again section times length. Three pieces of path give 2 + 3 *
             // 4 = 14 faces. The arc is drawn last although it belongs in the middle.
             t.Segment(s, {0, 0, 0}, {4000, 0, 0});
             t.Segment(s, {5000, 1000, 0}, {5000, 3000, 0});
             t.Arc(s, {4000, 1000}, 1000, -0.5 * kPi, 0);
         },
         {200.0 * 3000 * (6000 + 500 * kPi), 1, 14, {0, -100, 0}, {5100, 3000, 3000}},
         {5000, 3000, 1500}},
    };
    for (const Row& row : rows) {
        const Sketch path = SketchAt(kXY);
        row.draw(*this, path);
        tesk::IFamilySweep* sweep = Sweep(path, WallSection());
        // Regenerates this one sweep by its id, not the whole document.
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateElement(sweep->GetElementId())) << row.name;
        ExpectBody(sweep->GetBody(), row.expected, row.name);
        // Face 1 must lie at the origin in both rows, at half the wall's height. This shows which
        // end was taken as the start, which volume and box would not.
        EXPECT_TRUE(FacesWithId(sweep->GetBody(), 1).centroid.IsAlmostEqualTo({0, 0, 1500}, 1e-6)) << row.name;
        EXPECT_TRUE(FacesWithId(sweep->GetBody(), 2).centroid.IsAlmostEqualTo(row.end, 1e-6)) << row.name;
    }
}

TEST_F(Sweeps, APathThatDoesNotChainOrAProfileWithoutLoopGivesNoBody)
{
    const Sketch branch = SketchAt(kXY);
    Segment(branch, {0, 0, 0}, {4000, 0, 0});
    // Three curves have an end at (4000, 0): this one, the line before it and the one after it. A
    // chain allows two at a point, so the path has no single way on.
    Segment(branch, {2000, 0, 0}, {4000, 0, 0});
    Segment(branch, {4000, 0, 0}, {4000, 1000, 0});
    tesk::IFamilySweep* a = Sweep(branch, WallSection());
    const Sketch straight = SketchAt(kXY);
    Segment(straight, {0, 0, 0}, {4000, 0, 0});
    const Sketch open = SketchAt(kYZ);
    // A single line encloses nothing, so the profile has no loop to sweep although the path is
    // sound.
    Line(open, {0, -100, 0}, {0, 100, 0});
    tesk::IFamilySweep* b = Sweep(straight, open);
    const Sketch away = SketchAt(kXY);
    Segment(away, {1000, 0, 0}, {4000, 0, 0});
    tesk::IFamilySweep* c = Sweep(away, WallSection()); // the plane x = 0 misses the path
    // The regeneration succeeds even though none of the three sweeps gets a body; what went wrong
    // is read from each form.
    ASSERT_TRUE(RegenerateAll());
    EXPECT_EQ(a->GetBody(), nullptr);
    EXPECT_EQ(a->GetBodyFailureReason(), L"the path does not chain: more than two curves meet at one point");
    EXPECT_EQ(b->GetBody(), nullptr);
    EXPECT_EQ(b->GetBodyFailureReason(), L"the profile has no closed loop: the curves do not close into loops");
    EXPECT_EQ(c->GetBody(), nullptr);
    EXPECT_NE(c->GetBodyFailureReason().find(L"meets the path nowhere"), std::wstring::npos);
}

class Splits : public Sweeps {
public:
    // The box x 0 to 1000, y -500 to 500, z 0 to 1000.
    tesk::IFamilyExtrusion* Box()
    {
        const Sketch s = SketchAt(kXY);
        Loop(s, Rect(0, -500, 1000, 500));
        tesk::IFamilyExtrusion* box = tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 1000);
        EXPECT_NE(box, nullptr);
        return box;
    }
    // With keepAlongNormal false the part below the plane stays, with true the part above. The
    // target may be the extrusion itself or an earlier split.
    tesk::IFamilyPlaneSplitForm* Split(const vexo::ElementId& element, bool keepAlongNormal, const tesk::IFamilyForm* target,
                                       bool throughLine = false)
    {
        // A plane is named by node 1 of a reference plane's element, or by a path of its own for
        // the plane through a reference line. The flag has to suit the kind of element; a test
        // further down mixes them and gets splits without a body.
        const auto reference = throughLine
                                   ? vexo::IGraphicsNodeReference::Create(element, tesk::IFamilyReferenceLine::PlaneThroughLineNodePath(),
                                                                          vexo::GNRT_Whole)
                                   : vexo::IGraphicsNodeReference::Create(element, 1, vexo::GNRT_Whole);
        tesk::IFamilyPlaneSplitForm* split =
            tesk::IFamilyPlaneSplitForm::Create(doc.get(), reference.get(), keepAlongNormal, target->GetElementId());
        EXPECT_NE(split, nullptr);
        return split;
    }
    tesk::IFamilyReferenceLine* LineOnCentrePlane(const Vector3d& a, const Vector3d& b)
    {
        // The line lies in the plane y = 0, and the plane through it runs across the box in y, so
        // a cut looks the same at every y from -500 to 500.
        auto* line = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), Plane(L"前后中心")->GetElementId(), a, b);
        EXPECT_NE(line, nullptr);
        return line;
    }
};

TEST_F(Splits, ABoxCutByALevelPlaneOrThePlaneThroughASlopedLineKeepsTheSideItsFlagSays)
{
    struct Row {
        const char* name;
        // Called inside the loop, so a row's plane or line is created when its turn comes and not
        // when the table is built.
        std::function<vexo::ElementId()> cut;
        bool throughLine;
        Expected below, above;
    };
    const Row rows[] = {
        {"level plane", [this] { return PlaneZ(400, L"切")->GetElementId(); }, false,
         {1000.0 * 1000 * 400, 1, 6, {0, -500, 0}, {1000, 500, 400}}, {1000.0 * 1000 * 600, 1, 6, {0, -500, 400}, {1000, 500, 1000}}},
        // Its own normal points down: the side rule turns it up.
        {"level plane made upside down",
         [this] {
             // The direction from the first point to the second is -x, and -x cross +y is -z,
             // which is why this normal points down. The expected parts equal those of the row
             // above.
             return vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {2500, 0, 400}, {-2500, 0, 400}, Vector3d::UnitY)->GetElementId();
         },
         false, {1000.0 * 1000 * 400, 1, 6, {0, -500, 0}, {1000, 500, 400}}, {1000.0 * 1000 * 600, 1, 6, {0, -500, 400}, {1000, 500, 1000}}},
        // z = 200 + x / 2 across the box: below it (200 + 700) / 2 * 1000 * 1000
        {"the plane through a sloped line", [this] { return LineOnCentrePlane({0, 0, 200}, {1000, 0, 700})->GetElementId(); },
         true, {4.5e8, 1, 6, {0, -500, 0}, {1000, 500, 700}}, {5.5e8, 1, 6, {0, -500, 200}, {1000, 500, 1000}}},
        {"that line drawn the other way", [this] { return LineOnCentrePlane({1000, 0, 700}, {0, 0, 200})->GetElementId(); },
         true, {4.5e8, 1, 6, {0, -500, 0}, {1000, 500, 700}}, {5.5e8, 1, 6, {0, -500, 200}, {1000, 500, 1000}}},
        // Steep, nearly upright (x = 400 + z / 5): still the part under it for false, which is the
        // part on the right.
        {"a steep line", [this] { return LineOnCentrePlane({400, 0, 0}, {600, 0, 1000})->GetElementId(); }, true,
         {5e8, 1, 6, {400, -500, 0}, {1000, 500, 1000}}, {5e8, 1, 6, {0, -500, 0}, {600, 500, 1000}}},
    };
    for (const Row& row : rows) {
        tesk::IFamilyExtrusion* box = Box();
        const vexo::ElementId cut = row.cut();
        tesk::IFamilyPlaneSplitForm* below = Split(cut, false, box, row.throughLine);
        // The second split gets a box of its own, because two splits of one box would form a chain
        // and the second would cut what the first had left.
        tesk::IFamilyExtrusion* other = Box();
        tesk::IFamilyPlaneSplitForm* above = Split(cut, true, other, row.throughLine);
        ASSERT_TRUE(RegenerateAll()) << row.name;
        // The count stays at six: the cut removes one of the box's faces entirely and adds its
        // own. At z = 400 the lower part loses the top and gains face 7.
        ExpectBody(below->GetBody(), row.below, std::string(row.name) + ", below");
        ExpectBody(above->GetBody(), row.above, std::string(row.name) + ", above");
        // The cut face takes the id after the box's six.
        EXPECT_EQ(FacesWithId(below->GetBody(), 7).count, 1) << row.name;
        EXPECT_EQ(FacesWithId(above->GetBody(), 7).count, 1) << row.name;
        // For the first link of a chain the root and the target are the same form. They part when
        // a split is made on another split.
        EXPECT_EQ(below->GetRootFormId(), box->GetElementId());
        EXPECT_EQ(below->GetTargetFormId(), box->GetElementId());
        EXPECT_FALSE(below->GetKeepAlongNormal());
        EXPECT_TRUE(above->GetKeepAlongNormal());
        // A split has a body of its own and leaves its target's as it was, which is what lets
        // several forms refer to one root.
        ExpectBody(box->GetBody(), {1e9, 1, 6, {0, -500, 0}, {1000, 500, 1000}}, "the root keeps its own body");
    }
}

TEST_F(Splits, AChainOfTwoLeavesTheSlabWhereverItsPlanesGo)
{
    // The slope floor: a column through the level, cut below the upper plane, then above the
    // lower one, the second split made on the first; the beam makes both on the root instead.
    for (bool onTheRoot : {false, true}) {
        const Sketch s = SketchAt(kXY);
        Loop(s, Rect(0, 0, 4000, 3000));
        tesk::IFamilyExtrusion* column = tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), -100000, 100000);
        vexo::IReferencePlane* upper = PlaneZ(0, L"上切面");
        vexo::IReferencePlane* lower = PlaneZ(-1000, L"下切面");
        tesk::IFamilyPlaneSplitForm* first = Split(upper->GetElementId(), false, column);
        // The cast gives both branches the common form type. Made on the column or on the first
        // split, the second has to yield the same slab: a split named on the root still cuts after
        // the splits already there.
        tesk::IFamilyPlaneSplitForm* second = Split(lower->GetElementId(), true, onTheRoot ? static_cast<tesk::IFamilyForm*>(column) : first);
        EXPECT_EQ(second->GetRootFormId(), column->GetElementId());
        ASSERT_TRUE(RegenerateAll());
        ExpectBody(second->GetBody(), {4000.0 * 3000 * 1000, 1, 6, {0, 0, -1000}, {4000, 3000, 0}}, "slab");
        // Both ends of the column, ids 1 and 2, are cut away. Its four sides keep 3 to 6, and the
        // cuts take 7 and 8 in the order the splits were made.
        EXPECT_EQ(FaceIdsOf(second->GetBody()), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8}));

        // The thickness brings the planes to 400 apart; both splits are built again, the column not.
        Distance(kXZ, upper->GetElementId(), lower->GetElementId(), Parameter(onTheRoot ? L"T2" : L"T1", tesk::FPT_Length, 400));
        // The solve moves the planes from 1000 to 400 apart, and the regeneration after it cuts
        // again. The column reads neither plane, so it must be missing from the ids that ran, and
        // the first split must come before the second.
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        EXPECT_EQ(Executed(), (std::vector<std::int64_t>{Id(first), Id(second)}));
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(second->GetBody()->GetGeometry()), 4000.0 * 3000 * 400, 1e-9 * 4.8e9);
        // Only the gap is checked, since the distance does not say which of the two planes has to
        // move.
        EXPECT_NEAR(upper->GetOrigin().Z() - lower->GetOrigin().Z(), 400, 1e-6);

        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        ASSERT_TRUE(tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids));
        EXPECT_EQ(solids, (std::vector<const vexo::IGraphicsBRepBody*>{second->GetBody()})) << "the chain's last body, once";
        EXPECT_TRUE(voids.empty());
        // The id is noted before the deletion, since the split goes with its column and must not
        // be read through its pointer afterwards.
        const vexo::ElementId secondId = second->GetElementId();
        // This also clears the document for the second pass, whose list of solids is expected to
        // hold that pass's slab and nothing else.
        doc->DeleteElement(column->GetElementId()); // with its split forms
        EXPECT_EQ(doc->GetElement(secondId), nullptr);
    }
}

TEST_F(Splits, ALinkThatGoesLeavesTheChainToTheLinksBeforeIt)
{
    // Three cuts of one box: below 800, above 200, above 100; the last keeps 200 to 800.
    tesk::IFamilyExtrusion* box = Box();
    tesk::IFamilyPlaneSplitForm* first = Split(PlaneZ(800, L"a")->GetElementId(), false, box);
    tesk::IFamilyPlaneSplitForm* second = Split(PlaneZ(200, L"b")->GetElementId(), true, box);
    tesk::IFamilyPlaneSplitForm* last = Split(PlaneZ(100, L"c")->GetElementId(), true, box);
    ASSERT_TRUE(RegenerateAll());
    // Reads the body anew at each call, because a regeneration may put another one in its place.
    const auto volume = [&] { return vexo::GBodyMeasure::GetVolume(last->GetBody()->GetGeometry()); };
    // The highest lower bound and the only upper one count: 800 - 200 = 600, on a base of 1000 by
    // 1000. The cut at 100 takes nothing more away yet.
    EXPECT_NEAR(volume(), 1e6 * 600, 1e-3);
    // Without the second it cuts what the first left, 100 to 800; without both, the box: 100 to 1000.
    const struct {
        const tesk::IFamilyPlaneSplitForm* gone;
        double height;
    } steps[] = {{second, 700}, {first, 900}};
    // The deletions add up, so the order of the table matters: once the second split is gone its
    // 200 no longer hides the 100, and once the first is gone the box's own top at 1000 is the
    // limit.
    for (const auto& step : steps) {
        ASSERT_TRUE(doc->DeleteElement(step.gone->GetElementId()));
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        // Deleting a link makes the split after it run again, while the box, which depends on no
        // split, stays as it is.
        EXPECT_EQ(Executed(), (std::vector<std::int64_t>{Id(last)}));
        EXPECT_NEAR(volume(), 1e6 * step.height, 1e-3);
    }
}

TEST_F(Splits, TheSlopedBeamSweptAlongItsExtendedPathEndsInUprightFaces)
{
    // The path runs 4000 along the beam, 400 up, and on 4000 beyond each end; the section is met
    // at the beam's start, mid-chain, and set across the sloped path.
    const Sketch path = SketchAt(kXZ);
    // The middle piece is drawn first and the extensions after it, so the section's plane x = 0
    // meets the path where two pieces join and not at an end of the chain.
    Segment(path, {0, 0, 0}, {4000, 0, 400});
    Segment(path, {-4000, 0, -400}, {0, 0, 0});
    Segment(path, {4000, 0, 400}, {8000, 0, 800});
    const Sketch section = SketchAt(kYZ);
    Loop(section, Rect(-150, -600, 150, 0));
    tesk::IFamilySweep* beam = Sweep(path, section);
    // The reference lines are upright, so neither side is above the plane. Here true keeps the
    // side of greater x and false the side of smaller x, which leaves x from 0 to 4000 between the
    // two cuts.
    tesk::IFamilyPlaneSplitForm* start = Split(LineOnCentrePlane({0, 0, 0}, {0, 0, 1000})->GetElementId(), true, beam, true);
    tesk::IFamilyPlaneSplitForm* end = Split(LineOnCentrePlane({4000, 0, 0}, {4000, 0, 1000})->GetElementId(), false, beam, true);
    ASSERT_TRUE(RegenerateAll());
    // The section 300 by 600 across the axis, the axis between the cuts sqrt(4000^2 + 400^2) long.
    const double axis = std::sqrt(4000.0 * 4000 + 400 * 400);
    ASSERT_NE(beam->GetBody(), nullptr);
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(beam->GetBody()->GetGeometry()), 300.0 * 600 * 3 * axis, 1e-6 * 300 * 600 * 3 * axis);
    ASSERT_NE(end->GetBody(), nullptr) << vexo::StringUtil::ToString(end->GetBodyFailureReason());
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(end->GetBody()->GetGeometry()));
    // The two cuts are parallel, so what one takes from the section's prism the other gives back,
    // and the volume is exactly 300 * 600 times the axis. A section left upright would give 300 *
    // 600 * 4000, which the tolerance tells apart.
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(end->GetBody()->GetGeometry()), 300.0 * 600 * axis, 1e-6 * 300 * 600 * axis);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(end->GetBody()->GetGeometry());
    EXPECT_NEAR(box.GetMin().X(), 0, 1e-6);
    EXPECT_NEAR(box.GetMax().X(), 4000, 1e-6);
    // The cut faces, 7 and 8, stand upright at the two ends.
    EXPECT_NEAR(FacesWithId(end->GetBody(), 7).centroid.X(), 0, 1e-6);
    EXPECT_NEAR(FacesWithId(end->GetBody(), 8).centroid.X(), 4000, 1e-6);
    EXPECT_EQ(start->GetRootFormId(), beam->GetElementId());
}

TEST_F(Splits, APlaneThatMissesKeepsTheBodyWholeOrLeavesNothing)
{
    tesk::IFamilyExtrusion* box = Box();
    vexo::IReferencePlane* high = PlaneZ(5000, L"高");
    tesk::IFamilyPlaneSplitForm* under = Split(high->GetElementId(), false, box);
    tesk::IFamilyExtrusion* other = Box();
    tesk::IFamilyPlaneSplitForm* over = Split(high->GetElementId(), true, other);
    // Made on a split that will have no body, to show that the want of a body passes down the
    // chain with a reason of its own.
    tesk::IFamilyPlaneSplitForm* after = Split(PlaneZ(500, L"中")->GetElementId(), false, over);
    ASSERT_TRUE(RegenerateAll());
    ExpectBody(under->GetBody(), {1e9, 1, 6, {0, -500, 0}, {1000, 500, 1000}}, "all of it below");
    // A plane that misses the body adds no face, so there is no id 7.
    EXPECT_EQ(FaceIdsOf(under->GetBody()), IdRun(1, 6));
    EXPECT_EQ(over->GetBody(), nullptr);
    EXPECT_EQ(over->GetBodyFailureReason(), L"nothing of the body lies on the kept side of the plane");
    EXPECT_EQ(after->GetBody(), nullptr);
    EXPECT_EQ(after->GetBodyFailureReason(), L"the form it cuts has no body");
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    ASSERT_TRUE(tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids));
    // The second box does have a body, but its chain ends in a split without one, and the uncut
    // box is not given in its place.
    EXPECT_EQ(solids, (std::vector<const vexo::IGraphicsBRepBody*>{under->GetBody()})) << "a chain without its last body gives nothing";
}

TEST_F(Splits, AReferenceThatIsNoPlaneGivesTheFormWithoutABody)
{
    tesk::IFamilyExtrusion* box = Box();
    tesk::IFamilySketch2D* profile = box->GetProfileSketch();
    // A line of the box's own profile: a line, but a sketch curve and not a reference line.
    const vexo::ElementId sideLine = profile->GetCurveIds().front();
    tesk::IFamilyReferenceLine* line = LineOnCentrePlane({0, 0, 200}, {1000, 0, 700});
    vexo::IReferencePlane* plane = PlaneZ(400, L"切");
    // Each cuts a box of its own: on one box they would make one chain.
    tesk::IFamilyPlaneSplitForm* bySketchLine = Split(sideLine, false, box, true);
    // Node 1 of a reference line is no plane; the plane through it has to be asked for by its own
    // path. The next split makes the opposite mistake and asks a reference plane for the plane
    // through a line.
    tesk::IFamilyPlaneSplitForm* byTheLineItself = Split(line->GetElementId(), false, Box());
    tesk::IFamilyPlaneSplitForm* byAPlaneNode = Split(PlaneZ(300, L"切")->GetElementId(), false, Box(), true);
    tesk::IFamilyPlaneSplitForm* byAGonePlane = Split(plane->GetElementId(), false, Box());
    ASSERT_TRUE(RegenerateAll());
    // This split has to work before its plane is deleted, so that the missing body afterwards is
    // the deletion's doing.
    ASSERT_NE(byAGonePlane->GetBody(), nullptr);
    ASSERT_TRUE(doc->DeleteElement(plane->GetElementId()));
    // The split outlives the plane it refers to. Running again it finds no element, and the body
    // it had must go and not linger from the earlier run.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    for (const tesk::IFamilyPlaneSplitForm* split : {bySketchLine, byTheLineItself, byAPlaneNode}) {
        EXPECT_EQ(split->GetBody(), nullptr);
        EXPECT_EQ(split->GetBodyFailureReason(), L"the cutting reference names no plane");
    }
    EXPECT_EQ(byAGonePlane->GetBody(), nullptr);
    EXPECT_EQ(byAGonePlane->GetBodyFailureReason(), L"the cutting reference names no element");
}

TEST_F(Splits, SwitchingASplitOffChangesNoGeometry)
{
    tesk::IFamilyExtrusion* box = Box();
    tesk::IFamilyPlaneSplitForm* split = Split(PlaneZ(400, L"切")->GetElementId(), false, box);
    EXPECT_TRUE(split->IsActive());
    ASSERT_TRUE(RegenerateAll());
    // Kept to compare the pointer itself: the same body object must still be there, not merely an
    // equal one built again.
    const vexo::IGraphicsBRepBody* before = split->GetBody();
    split->SetActive(false);
    EXPECT_FALSE(split->IsActive());
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    // The switch marks nothing for regeneration, so a caller that wants the uncut shape cannot get
    // it by turning the split off.
    EXPECT_TRUE(Executed().empty());
    EXPECT_EQ(split->GetBody(), before);
    ExpectBody(split->GetBody(), {4e8, 1, 6, {0, -500, 0}, {1000, 500, 400}}, "still cut");
}

} // namespace
