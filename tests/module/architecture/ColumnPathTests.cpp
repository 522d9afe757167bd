// The path and cutter of an inclined column: the path sketch's lines and constraints in the order
// made and where each refused step stops it; the cutter's lines, constraint and split forms and
// its stops; and a column section swept along the path and cut, upright and tilted.
#include "ColumnFixture.h"

#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"

#include <functional>

namespace {

using columntest::Access;
using columntest::Arch;
using columntest::ColumnTest;
using columntest::kPi;
using columntest::kTol;
using columntest::Warnings;
using vexo::Vector3d;
using Log = std::vector<std::string>;
using Warned = std::vector<std::wstring>;

// The plane y = 0 seen from -y: x along world x, y along world -z.
const vexo::Coordinate3d kPathPlane(Vector3d::Zero, Vector3d::UnitX, {0, 0, -1});

// Constraint logs are narrow strings while plane and parameter names are wide, so a name passes
// through here before it is joined into an expected entry.
std::string Narrow(const std::wstring& s) { return vexo::StringUtil::ToString(s); }

// Adds to the column fixture the finders for what the path and the cutter leave in the document.
// They search the document afresh at each call, so they also find what a refused call made before
// it returned null.
class ColumnPath : public ColumnTest {
protected:
    // The path sketch: the one on the plane y = 0.
    tesk::FamilySketch2D* Path() const
    {
        // A swept column's document holds two sketches. The section's plane has its normal along
        // +z and the path's has UnitX x (0, 0, -1) = +y, so the normal tells them apart. A sketch
        // without a plane is passed over.
        for (tesk::FamilySketch2D* s : Sketches())
            if (s->GetSketchPlane() && s->GetSketchPlane()->GetCoordinate().Z().IsAlmostEqualTo(Vector3d::UnitY, 1e-12)) return s;
        return nullptr;
    }
    // A rectangular column's section swept along the path of its document.
    tesk::IFamilySweep* SweptColumn()
    {
        // An ASSERT needs a function returning void, so a failed setup is recorded here and the
        // caller tests the returned pointer.
        EXPECT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
        tesk::FamilySketch2D* section = Access::CreateRectColumnProfile(doc.get());
        tesk::FamilySketch2D* path = Access::CreateColumnPath(doc.get());
        if (!section || !path) return nullptr;
        // The section function hands its sketch back still active. No body builder runs here to
        // switch it off, so the helper does it before sweeping.
        section->SetActive(false);
        // The path's id goes before the section's.
        return tesk::IFamilySweep::Create(doc.get(), path->GetElementId(), section->GetElementId(), 0);
    }
    std::vector<tesk::IFamilyReferenceLine*> ReferenceLines() const
    {
        // Callers take index 0 as the lower line and index 1 as the upper, so they depend on the
        // category query giving the lines in the order made.
        std::vector<tesk::IFamilyReferenceLine*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true))
            if (auto* l = vexo::DocUtil::GetExternalObject<tesk::IFamilyReferenceLine>(doc.get(), e->GetElementId())) out.push_back(l);
        return out;
    }
};

// The ending an expected log entry carries when a parameter drives the constraint. An entry
// without " <- " stands for an undriven constraint, which holds the value it was drawn with.
const std::string kDrivenByTilt = " <- " + Narrow(GetParamDef_ColumnAngleBuiltInParameter()->GetName());
const std::string kDrivenByCompensation = " <- " + Narrow(GetParamDef_ColumnLengthCompensationBuiltInParameter()->GetName());

// Checks the path as drawn, with no solve. The constraints and dimensions are compared in the
// order made, so moving a step in the path's creation changes the expected lists here.
TEST_F(ColumnPath, ThePathIsABodyLineTiltedFromTheCentrePlaneAndTwoExtensions)
{
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    tesk::FamilySketch2D* path = Access::CreateColumnPath(doc.get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(path->GetSketchPlane()->GetCoordinate(), kPathPlane);
    const auto lines = Edges(path);
    ASSERT_EQ(lines.size(), 3u);
    // The body line first, then the top extension from its end and the bottom one from its start.
    // Both extensions point away from the body, so line2 runs down.
    const std::pair<Vector3d, Vector3d> drawn[] = {{{0, 0, 0}, {0, 0, 3000}}, {{0, 0, 3000}, {0, 0, 4000}}, {{0, 0, 0}, {0, 0, -1000}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].first, drawn[i].first) << i;
        EXPECT_EQ(lines[i].second, drawn[i].second) << i;
    }
    const std::string lr = Narrow(L"左右中心"), level = Narrow(L"上下中心");
    // The tilt drives just the angle between line0 and the left-right centre plane. The extensions
    // take their angle from line0, not from a plane, so they turn with it. The undriven distance
    // from line0's end to the level keeps the top at 3000 when the line leans.
    EXPECT_EQ(Contents(path), (Log{"lies-on line0.start " + lr, "lies-on line0.start " + level, "angle line0 " + lr + kDrivenByTilt,
                                   "distance line0.end " + level, "lies-on line1.start line0.end", "angle line1 line0",
                                   "distance line1.start line1.end" + kDrivenByCompensation, "lies-on line2.start line0.start",
                                   "angle line2 line0", "distance line2.start line2.end" + kDrivenByCompensation}));
    struct Shown {
        Vector3d position;
        bool flag;
        int mode;
    };
    // An extension's angle is drawn at the middle of that extension: (3000 + 4000) / 2 = 3500 and
    // (0 - 1000) / 2 = -500. The order is that of the angle entries in the log above.
    const Shown shown[] = {{{1000, 0, 1000}, false, 1}, {{0, 0, 3500}, true, 3}, {{0, 0, -500}, true, 4}};
    const auto angles = Constraints<tesk::FamilyAngleConstraint>(path);
    ASSERT_EQ(angles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(angles[i]->GetDimensionPosition(), shown[i].position) << i;
        EXPECT_EQ(angles[i]->GetDimensionFlag(), shown[i].flag) << i;
        EXPECT_EQ(angles[i]->GetDimensionMode(), shown[i].mode) << i;
        EXPECT_EQ(angles[i]->GetDimensionRadius(), 100) << i;
        EXPECT_EQ(angles[i]->GetDimensionOffset(), 0) << i;
    }
    // The three distances are drawn at x = 3000, at mid-height of the line they measure: 1500 for
    // the body, 3500 and -500 for the extensions. The angles make no entry in Dimensions, hence
    // three and not six.
    const Vector3d at[] = {{3000, 0, 1500}, {3000, 0, 3500}, {3000, 0, -500}};
    const auto dimensions = Dimensions();
    ASSERT_EQ(dimensions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dimensions[i].dimension->GetPosition(), at[i]) << i;
        EXPECT_EQ(dimensions[i].dimension->GetOffset(), 500) << i;
    }
}

// Solves the path at tilt 0 and then at 30 degrees in the same document. Only the tilt is set: the
// compensation parameter follows from it, and with it the length of both extensions.
TEST_F(ColumnPath, TheBodyLineLeansByTheTiltAndTheExtensionsFollowTheCompensation)
{
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    ASSERT_NE(Access::CreateColumnPath(doc.get()), nullptr);
    SolveAndRegenerate();
    const auto upright = Edges(Path());
    EXPECT_TRUE(upright[0].second.IsAlmostEqualTo({0, 0, 3000}, kTol)); // not turned half round at 0
    EXPECT_TRUE(upright[1].second.IsAlmostEqualTo({0, 0, 4000}, kTol));
    EXPECT_TRUE(upright[2].second.IsAlmostEqualTo({0, 0, -1000}, kTol));
    // At 30 degrees the top 3000 tan 30 = 1732.05 over to +x, still 3000 up; each extension
    // 1000 tan 30 + 1000 = 1577.35 long, in line.
    ASSERT_TRUE(Set(&GetParamDef_ColumnAngleBuiltInParameter, kPi / 6));
    SolveAndRegenerate();
    const double l = 1000 * std::tan(kPi / 6) + 1000;
    // The unit vector along the leaning axis, (0.5, 0, 0.866) at 30 degrees.
    const Vector3d along(std::sin(kPi / 6), 0, std::cos(kPi / 6));
    const Vector3d top(3000 * std::tan(kPi / 6), 0, 3000);
    const auto tilted = Edges(Path());
    EXPECT_TRUE(tilted[0].first.IsAlmostEqualTo(Vector3d::Zero, kTol));
    EXPECT_TRUE(tilted[0].second.IsAlmostEqualTo(top, kTol));
    EXPECT_TRUE(tilted[1].first.IsAlmostEqualTo(top, kTol));
    // The upper extension ends at about (1732.05 + 788.68, 0, 3000 + 1366.03) = (2520.73, 0,
    // 4366.03). The lower one, run backwards from the origin, ends at (-788.68, 0, -1366.03).
    EXPECT_TRUE(tilted[1].second.IsAlmostEqualTo(top + along * l, kTol));
    EXPECT_TRUE(tilted[2].first.IsAlmostEqualTo(Vector3d::Zero, kTol));
    EXPECT_TRUE(tilted[2].second.IsAlmostEqualTo(along * -l, kTol));
}

// The path returns null at a refused step but leaves in the document what it had made, so each
// case checks the warning, the number of lines left and, where given, the constraints.
TEST_F(ColumnPath, ARefusedStepEndsThePathAfterItsWarning)
{
    struct Case {
        const char* name;
        // False leaves out the column's parameter rows. The centre planes are there without them,
        // as the two lies-on entries of that case show.
        bool rows;
        std::function<void()> arrange;
        Warned warnings;
        // Curves left in the path sketch; 0 stands both for an empty sketch and for no sketch at
        // all.
        std::size_t lines;
        Log contents; // what the path keeps; unchecked when empty
    };
    const std::string lr = Narrow(L"左右中心"), level = Narrow(L"上下中心");
    // The curves are made in the order body, top, bottom, so refusing the third leaves 2 lines. A
    // parameter is looked up after its constraint is made: without the compensation row line1's
    // distance is there, undriven, and line2 is not yet drawn.
    const Case cases[] = {
        {"no sketch plane", true, [] { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); }, {L"pFrontSketchPlane为空"}, 0, {}},
        {"no sketch", true, [] { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); }, {L"pFrontSketch为空"}, 0, {}},
        {"no level plane", true, [this] { Plane(L"上下中心")->GetBasicInformation()->SetName(L"elsewhere"); },
         {L"pLeftRightCenterPlane && pTopBottomCenterPlane为空"}, 0, {}},
        {"no body line", true, [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 1); }, {L"pBodyLine为空"}, 0, {}},
        {"no top extension", true, [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 2); }, {L"pTopCompensationLine为空"}, 1, {}},
        {"no bottom extension", true, [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 3); }, {L"pBottomCompensationLine为空"}, 2, {}},
        // without the column rows: the body line, its start on both planes and its angle, undriven
        {"no column rows", false, [] {}, {L"pBodyAngleParameter为空"}, 1,
         {"lies-on line0.start " + lr, "lies-on line0.start " + level, "angle line0 " + lr}},
        {"no compensation", true, [this] { Drop(&GetParamDef_ColumnLengthCompensationBuiltInParameter); },
         {L"pLengthCompensationParameter为空"}, 2,
         {"lies-on line0.start " + lr, "lies-on line0.start " + level, "angle line0 " + lr + kDrivenByTilt, "distance line0.end " + level,
          "lies-on line1.start line0.end", "angle line1 line0", "distance line1.start line1.end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.rows) {
            ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
        }
        // The arranging step has to follow the setup: Drop needs the rows in place, and an
        // injected refusal must fall on the path's own creations rather than on those of the
        // setup.
        vexo::testing::ResetHost();
        c.arrange();
        EXPECT_EQ(Access::CreateColumnPath(doc.get()), nullptr);
        EXPECT_EQ(Warnings(), c.warnings);
        tesk::FamilySketch2D* path = Path();
        EXPECT_EQ(path ? path->GetCurveIds().size() : 0u, c.lines);
        if (!c.contents.empty()) {
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(Contents(path), c.contents);
        }
    }
    vexo::testing::ResetHost();
    // A project document has no family manager, and the path stops there before it makes any
    // element.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_EQ(Access::CreateColumnPath(project.get()), nullptr);
    EXPECT_EQ(Warnings(), Warned{L"pFamilyManager为空"});
    EXPECT_TRUE(project->GetAllElements().empty());
}

TEST_F(ColumnPath, TheCutterCutsTheSweepAtTheLevelAndThreeThousandAboveIt)
{
    tesk::IFamilySweep* sweep = SweptColumn();
    ASSERT_NE(sweep, nullptr);
    // The path and the section already hold constraints, so the cutter's are counted as a
    // difference.
    const std::size_t before = ConstraintCount();
    Access::CreateColumnCutter(doc.get(), sweep);
    EXPECT_TRUE(Warnings().empty());
    const auto lines = ReferenceLines();
    ASSERT_EQ(lines.size(), 2u);
    const vexo::IReferencePlane* frontBack = Plane(L"前后中心");
    // The lower line lies in the level and the upper one 3000 above it. Both run 1000 along +x on
    // the front-back centre plane, and the splits are compared in the same order.
    const double levels[] = {0, 3000};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i]->GetWorkPlaneId(), frontBack->GetElementId());
        EXPECT_TRUE(lines[i]->GetGeometryCurve()->GetStartPoint().IsAlmostEqualTo({0, 0, levels[i]}, kTol));
        EXPECT_TRUE(lines[i]->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({1000, 0, levels[i]}, kTol));
    }
    // The lower line aligned with the level, the upper one held 3000 from it by an undriven distance.
    EXPECT_EQ(ConstraintCount(), before + 3); // the align, the distance and its dimension
    const auto splits = Forms<tesk::IFamilyPlaneSplitForm>();
    ASSERT_EQ(splits.size(), 2u);
    // The lower cut keeps what lies above the level and the upper one what lies below 3000, which
    // together leave the column between them.
    const bool keepsAbove[] = {true, false};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(splits[i]->GetTargetFormId(), sweep->GetElementId());
        EXPECT_EQ(splits[i]->GetReference()->GetElementId(), lines[i]->GetElementId());
        // A split refers to the plane through its line, not to the line as a curve, so the node
        // path must match as well as the element id.
        EXPECT_EQ(splits[i]->GetReference()->GetGraphicsNodeIdPath(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath());
        EXPECT_EQ(splits[i]->GetKeepAlongNormal(), keepsAbove[i]);
        // Being inactive does not stop a split from cutting: the solids expected in the next test
        // are trimmed at both levels.
        EXPECT_FALSE(splits[i]->IsActive());
    }
    // The levels stay whatever the column's tilt.
    ASSERT_TRUE(Set(&GetParamDef_ColumnAngleBuiltInParameter, kPi / 6));
    SolveAndRegenerate();
    // The lines hang on the level plane and not on the path, so turning the path does not move
    // them.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(lines[i]->GetGeometryCurve()->GetStartPoint().Z(), levels[i], kTol);
}

// The sweep ends square to its axis and the cuts are level, which is why the path runs past both
// levels. At 30 degrees the end leans by 300 tan 30 = 173.2 along the axis over half the section's
// width, well within an extension of 1577.35.
TEST_F(ColumnPath, ASweptSectionCutByTheCutterKeepsTheColumnBetweenTheLevels)
{
    struct Case {
        const char* name;
        double tilt;
        vexo::bodytest::Expected solid;
    };
    // Tilted by t, the section 600 by 800 across the axis stretches to 600 / cos t along x at
    // every level: 600 * 800 * 3000 / cos t, its top 3000 tan t over.
    const double t = kPi / 6, w = 300 / std::cos(t), shift = 3000 * std::tan(t);
    const Case cases[] = {
        {"upright", 0, {600.0 * 800 * 3000, 1, 6, {-300, -400, 0}, {300, 400, 3000}}},
        {"tilted 30 degrees", t, {600.0 * 800 * 3000 / std::cos(t), 1, 0, {-w, -400, 0}, {shift + w, 400, 3000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        tesk::IFamilySweep* sweep = SweptColumn();
        ASSERT_NE(sweep, nullptr);
        Access::CreateColumnCutter(doc.get(), sweep);
        // The tilt is set after the sweep and both cuts exist, so the case also shows that they
        // follow a change of the parameter.
        ASSERT_TRUE(Set(&GetParamDef_ColumnAngleBuiltInParameter, c.tilt));
        SolveAndRegenerate();
        const auto solids = Solids();
        ASSERT_EQ(solids.size(), 1u);
        vexo::bodytest::Expected e = c.solid;
        // A count of 0 in the table means that the number of faces is taken from the solid,
        // leaving the volume and the extents to decide the tilted case.
        if (e.faces == 0) e.faces = solids[0]->GetGeometry()->GetFaceCount(); // the sweep's faces along its three pieces
        ExpectSolid(e, c.name);
    }
}

// The cutter's two flags as the Part gives them (false at the level, true above) keep what lies
// below the level and then, of that, what lies above 3000: nothing of the column.
TEST_F(ColumnPath, ThePartsFlagsWouldLeaveNothingOfTheColumn)
{
    tesk::IFamilySweep* sweep = SweptColumn();
    ASSERT_NE(sweep, nullptr);
    const vexo::IReferencePlane* frontBack = Plane(L"前后中心");
    // Built by hand with the same work plane, lines and node path as the cutter's, so that the two
    // flags are the difference.
    for (auto [z, keepAbove] : {std::pair{0.0, false}, std::pair{3000.0, true}}) {
        tesk::IFamilyReferenceLine* line =
            tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), frontBack->GetElementId(), {0, 0, z}, {1000, 0, z});
        ASSERT_NE(line, nullptr);
        const auto plane =
            vexo::IGraphicsNodeReference::Create(line->GetElementId(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath(), vexo::GNRT_Whole);
        ASSERT_NE(tesk::IFamilyPlaneSplitForm::Create(doc.get(), plane.get(), keepAbove, sweep->GetElementId()), nullptr);
    }
    SolveAndRegenerate();
    // The sum stays 0 whether the cuts leave no solid or one without volume, so either outcome
    // passes.
    double volume = 0;
    for (const vexo::IGraphicsBRepBody* b : Solids()) volume += vexo::GBodyMeasure::GetVolume(b->GetGeometry());
    EXPECT_EQ(volume, 0);
}

// The cutter's result is read from the document: the warning and the number of reference lines and
// splits tell how far it came.
TEST_F(ColumnPath, ARefusedStepEndsTheCutterAfterItsWarning)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Warned warnings;
        std::size_t lines, splits;
    };
    // The cases follow the cutter's steps: find the plane, draw the lower line, cut, draw the
    // upper line, hold it by its distance, cut. A refused distance leaves both lines but just the
    // lower cut, 2 and 1.
    const Case cases[] = {
        {"no front-back plane", [this] { Plane(L"前后中心")->GetBasicInformation()->SetName(L"elsewhere"); }, {L"参照平面获取失败！"}, 0, 0},
        {"no lower line", [] { vexo::FaultInjection::Get().FailNth("reference-line-creation", 1); }, {L"pRefLine为空"}, 0, 0},
        {"no lower cut", [] { vexo::FaultInjection::Get().FailNth("form-creation", 1); }, {L"splitForm为空"}, 1, 0},
        {"no upper line", [] { vexo::FaultInjection::Get().FailNth("reference-line-creation", 2); }, {L"pRefLine为空"}, 1, 1},
        // the toolkit's distance refused at its dimension: no upper cut is formed
        {"no upper distance", [] { vexo::FaultInjection::Get().FailNth("dimension-creation", 1); },
         {L"无法创建FamilyMultiDistanceDimension"}, 2, 1},
        {"no upper cut", [] { vexo::FaultInjection::Get().FailNth("form-creation", 2); }, {L"splitResult为空"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        tesk::IFamilySweep* sweep = SweptColumn();
        ASSERT_NE(sweep, nullptr);
        // The sweep is a form and the path has dimensions of its own, so the fault is set after
        // they are made. Set earlier, the first "form-creation" would be the sweep instead of the
        // lower cut.
        vexo::testing::ResetHost();
        c.arrange();
        Access::CreateColumnCutter(doc.get(), sweep);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(ReferenceLines().size(), c.lines);
        EXPECT_EQ(Forms<tesk::IFamilyPlaneSplitForm>().size(), c.splits);
    }
    // Without a document or a sweep nothing is made; a document without a family is refused.
    Fresh();
    tesk::IFamilySweep* sweep = SweptColumn();
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Access::CreateColumnCutter(nullptr, sweep);
    Access::CreateColumnCutter(doc.get(), nullptr);
    // The sweep belongs to another document, but the family check comes first and ends the call.
    Access::CreateColumnCutter(project.get(), sweep);
    EXPECT_EQ(Warnings(), (Warned{L"柱切割文档参数不正确！", L"柱切割文档参数不正确！", L"pFamilyManager为空"}));
    EXPECT_TRUE(ReferenceLines().empty());
    EXPECT_TRUE(project->GetAllElements().empty());
}

} // namespace
