// The beam bodies: the rectangular section and its sloped extrusion, the tapered road that builds
// nothing, the arc beam's sweep, the T section and the customized outline, each solved and measured
// against hand-computed figures, and the warnings of every step that can fail.
#include "BeamFixture.h"

#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/Document.h"

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::BeamTest;
using archtest::Expected;
using archtest::ExpectBody;
using archtest::NoRegeneratorDocument;
using archtest::Warnings;
using templatetest::BuiltIn;
using vexo::Vector3d;

using Init = bool (*)(vexo::IDocument*);

constexpr double kPi = vexo::Constants::MATH_PI;
// The section's frame: sketch x runs along world +Y and sketch y along world +Z, so the sketch
// plane stands across the beam, whose length runs along +X.
const vexo::Coordinate3d kAcross(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);

class BeamBody : public BeamTest {
protected:
    // The sketch lines of the section the family's one form was made from, in the order drawn.
    std::vector<tesk::IFamily2DSketchCurve*> SectionLines() const
    {
        const auto extrusions = All<tesk::IFamilySlopedExtrusion>();
        // With no extrusion, or more than one, the list comes back empty, so a caller's count
        // check fails cleanly instead of front() being called on an empty vector.
        return extrusions.size() == 1 ? CurvesOf(extrusions.front()->GetProfileSketch())
                                      : std::vector<tesk::IFamily2DSketchCurve*>{};
    }
    // The straight distance between the end points, which is the true length for the straight
    // edges measured here but would be only the chord of an arc.
    static double Length(const tesk::IFamily2DSketchCurve* c) { return (c->GetEndPoint() - c->GetStartPoint()).Length(); }
    // What the rectangular section shows once solved: width, height, top, centre.
    void ExpectRectangle(const std::vector<tesk::IFamily2DSketchCurve*>& lines, double width, double height) const
    {
        // A fatal assertion in a helper leaves the helper only. It protects the indexing below,
        // while the calling test carries on with its next statement.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NEAR(Length(lines[0]), width, 1e-6);
        EXPECT_NEAR(Length(lines[1]), height, 1e-6);
        EXPECT_NEAR(lines[2]->GetStartPoint().Z(), 0, 1e-6); // the top on the level
        EXPECT_NEAR(lines[2]->GetEndPoint().Z(), 0, 1e-6);
        EXPECT_NEAR(lines[1]->GetStartPoint().Y(), width / 2, 1e-6); // centred
        EXPECT_NEAR(lines[3]->GetStartPoint().Y(), -width / 2, 1e-6);
        // Every line must start in the plane x = 0, so solving may resize the section but not push
        // it along the beam.
        for (const auto* l : lines) EXPECT_NEAR(l->GetStartPoint().X(), 0, 1e-9);
    }
    // The constraints of the document that reference the element `id`, of one kind.
    std::vector<tesk::IFamilyConstraint*> ConstraintsOn(const vexo::ElementId& id, tesk::FamilyConstraintType type) const
    {
        // Matches on the element alone, not on which of its nodes is referenced. Callers that care
        // about the node, such as the axis test, look at the reference themselves.
        std::vector<tesk::IFamilyConstraint*> out;
        for (tesk::IFamilyConstraint* c : Constraints()) {
            if (c->GetConstraintType() != type) continue;
            for (const vexo::IGraphicsNodeReference* r : c->GetReferences())
                if (r->GetElementId() == id) {
                    out.push_back(c);
                    // One matching reference is enough. Without the break a constraint that refers
                    // to the element twice would be listed twice and upset the callers' size
                    // checks.
                    break;
                }
        }
        return out;
    }
};

// ---- the rectangular beam ----

TEST_F(BeamBody, TheRectangularSectionFollowsWidthAndHeightAndRunsTheLength)
{
    struct Case {
        const char* name;
        double width, height, length; // set before the body
    };
    // The second row changes all three values at once, making the section wider than it is high,
    // so a swap of width and height shows up: 800 * 450 * 2500 = 900,000,000, with y from -400 to
    // 400 and z from -450 to 0.
    const Case cases[] = {{"defaults", 600, 1000, 4000}, {"changed", 800, 450, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts on a cleared host and a new document, so warnings and elements of the
        // previous row cannot count towards this one.
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
        ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, c.width));
        ASSERT_TRUE(Set(&GetParamDef_RectSectionHeightBuiltInParameter, c.height));
        // The length has to be set before the body is made, because the straight body takes its
        // number at that moment. Width and height drive dimensions of the sketch and are applied
        // by the solve.
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, c.length));
        Arch::CreateBeamBody(doc.get(), false);
        EXPECT_TRUE(Warnings().empty());
        // The section is drawn at a fixed starting size, so the measurements below hold only after
        // the constraints are solved and the form is rebuilt.
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);

        const auto extrusions = All<tesk::IFamilySlopedExtrusion>();
        ASSERT_EQ(extrusions.size(), 1u);
        EXPECT_TRUE(extrusions[0]->GetDirection().IsAlmostEqualTo(Vector3d::UnitX, 1e-12));
        // The sketch must have been closed by the time the body is finished; the extrusion's own
        // test checks that this happens even when no regenerator is available.
        EXPECT_FALSE(extrusions[0]->GetProfileSketch()->IsActive());
        ExpectRectangle(SectionLines(), c.width, c.height);
        // width * height * length, under the level, centred on y = 0
        ExpectBody(Solid(), {c.width * c.height * c.length, 1, 6, {0, -c.width / 2, -c.height}, {c.length, c.width / 2, 0}},
                   c.name);
    }
}

TEST_F(BeamBody, TheLengthIsReadOnceWhenTheBodyIsMade)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    // The order is the point of this test: one length before the body, another after it. Set both
    // before and the two ways of following the length could not be told apart.
    ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, 3000));
    Arch::CreateBeamBody(doc.get(), false);
    ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, 5000));
    ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
    // Index 0 asks for the plane's x position. The plane moves to 5000 while the solid still ends
    // at 3000, which shows that the extrusion is not tied to the plane.
    EXPECT_NEAR(At(L"右", 0), 5000, 1e-6); // the planes follow
    // the body keeps the 3000 it was made with: 600 * 1000 * 3000
    ExpectBody(Solid(), {600.0 * 1000 * 3000, 1, 6, {0, -300, -1000}, {3000, 300, 0}}, "made at 3000");
}

TEST_F(BeamBody, ASectionSystemWhoseXAxisStandsVerticalSwapsTheAxisNodes)
{
    // The last two fields are the expected node ids of the sketch plane's axes: the one lying
    // level in the world, which holds the top line, and the one standing upright, about which the
    // sides are centred.
    struct Case {
        const char* name;
        vexo::Coordinate3d coordinate;
        vexo::GraphicsNodeId horizontal, vertical;
    };
    // With x along +Y, node 0 is level and node 1 upright. With x along +Z the roles swap, so a
    // section that always took node 0 for the top would pin the top line to the upright axis.
    const Case cases[] = {
        {"x axis along +Y", kAcross, 0, 1},
        {"x axis along +Z", vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitZ, Vector3d::UnitY), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
        // Called directly rather than through CreateBeamBody, since only here can the test choose
        // the coordinate system. The invalid offset id asks for the top to lie on the level.
        tesk::FamilySketch2D* sketch =
            Access::CreateRectBeamProfile(doc.get(), c.coordinate, ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter),
                                          ParameterId(&GetParamDef_RectSectionHeightBuiltInParameter), vexo::ElementId::InvalidID);
        ASSERT_NE(sketch, nullptr);
        EXPECT_TRUE(Warnings().empty());
        const vexo::ElementId planeId = sketch->GetSketchPlaneId();
        const auto onAxis = ConstraintsOn(planeId, tesk::FCT_LiesOn);
        ASSERT_EQ(onAxis.size(), 1u);
        // The order of references matters: the axis comes first and the line laid on it second.
        EXPECT_EQ(onAxis[0]->GetReferences()[0]->GetGraphicsNodeId(), c.horizontal);
        EXPECT_EQ(onAxis[0]->GetReferences()[1]->GetElementId(), CurvesOf(sketch)[2]->GetElementId()); // the top
        const auto centring = ConstraintsOn(planeId, tesk::FCT_DistanceRatio);
        ASSERT_EQ(centring.size(), 1u);
        // In the ratio the axis is reference 1; its node must be the upright one, or the sides
        // would be balanced about the level instead of about y = 0.
        EXPECT_EQ(centring[0]->GetReferences()[1]->GetGraphicsNodeId(), c.vertical);
        // the same world corners, and once solved the same section
        const auto lines = CurvesOf(sketch);
        ASSERT_EQ(lines.size(), 4u);
        // Exact equality works because nothing has been solved yet: these are the corners as
        // drawn, a section 300 wide and 600 high. Both coordinate systems must give the same world
        // points, so sketch coordinates have to be swapped along with the axes.
        EXPECT_EQ(lines[0]->GetStartPoint(), Vector3d(0, -150, -600));
        EXPECT_EQ(lines[2]->GetStartPoint(), Vector3d(0, 150, 0));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        // The curves are fetched again after the solve, which has taken the section from 300 by
        // 600 to 600 by 1000.
        ExpectRectangle(CurvesOf(sketch), 600, 1000);
    }
}

TEST_F(BeamBody, AValidOffsetIdHoldsTheTopThatFarAboveTheLevelInsteadOfOnIt)
{
    // The sloped document carries a start offset but no section height, which is why the call
    // below passes an invalid id for the height.
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), true));
    ASSERT_TRUE(Set(&GetParamDef_StartOffsetBuiltInParameter, 250));
    tesk::FamilySketch2D* sketch = Access::CreateRectBeamProfile(
        doc.get(), kAcross, ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter), vexo::ElementId::InvalidID,
        ParameterId(&GetParamDef_StartOffsetBuiltInParameter));
    ASSERT_NE(sketch, nullptr);
    // The two ways of placing the top exclude each other: a top held on the level at z = 0 could
    // not also stand 250 above it.
    EXPECT_TRUE(ConstraintsOn(sketch->GetSketchPlaneId(), tesk::FCT_LiesOn).empty());
    // The offset is measured from the reference plane itself, not from an axis of the sketch
    // plane, so it is looked up by the plane's element id.
    const auto offset = ConstraintsOn(Plane(L"上下中心")->GetElementId(), tesk::FCT_Distance);
    ASSERT_EQ(offset.size(), 1u);
    // The distance must be driven by the offset parameter. A plain number would give the right
    // position now and stay behind when the parameter changes.
    EXPECT_EQ(dynamic_cast<tesk::IFamilyDimensionConstraint*>(offset[0])->GetDrivingParameterId(),
              ParameterId(&GetParamDef_StartOffsetBuiltInParameter));
    ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
    const auto lines = CurvesOf(sketch);
    // With the top at 250 and the height left at 600, the bottom comes to rest at -350: the
    // section moves as a whole and is not stretched.
    EXPECT_NEAR(lines[2]->GetStartPoint().Z(), 250, 1e-6);
    EXPECT_NEAR(Length(lines[0]), 600, 1e-6);
    EXPECT_NEAR(Length(lines[1]), 600, 1e-6); // no height drives it: as drawn

    // The offset's distance refused (the width's, the height's and the centring's dimensions come
    // first): the section ends after the toolkit's warning.
    vexo::testing::ResetHost();
    // The height's dimension is created even without a parameter to drive it, so it still takes
    // its place in the count: width 1, height 2, centring 3, offset 4.
    vexo::FaultInjection::Get().FailNth("dimension-creation", 4);
    EXPECT_EQ(Access::CreateRectBeamProfile(doc.get(), kAcross, ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter),
                                            vexo::ElementId::InvalidID, ParameterId(&GetParamDef_StartOffsetBuiltInParameter)),
              nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"距离约束创建失败! "});
}

TEST_F(BeamBody, TheTaperedRoadChecksAndBuildsNothing)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    // Taken after the initialisation, so the comparison covers only what the body call does to the
    // document.
    const templatetest::Footprint before = Print();
    Arch::CreateBeamBody(doc.get(), true);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Print(), before);
    EXPECT_TRUE(All<tesk::IFamilySlopedExtrusion>().empty());

    // The sloped document lacks a height: the straight road stops, the tapered one does not care.
    vexo::testing::ResetHost();
    NewBeamDocument();
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), true));
    const templatetest::Footprint sloped = Print();
    // Two calls, one warning expected: it belongs to the straight call. The height is thus looked
    // up on the straight road only, whereas a missing width stops both, as the table of warnings
    // below shows.
    Arch::CreateBeamBody(doc.get(), false);
    Arch::CreateBeamBody(doc.get(), true);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"无法获得截面高度参数"});
    EXPECT_EQ(Print(), sloped);
}

TEST_F(BeamBody, TheRectangularBeamsWarningsInOrder)
{
    using Setup = void (*)(BeamBody&);
    // The sketch count tells how far a row got. It is 0 when the section fails before its sketch
    // exists and 1 when it fails later, because an abandoned sketch stays in the document.
    struct Case {
        const char* name;
        Setup setup;
        bool tapered;
        std::vector<std::wstring> warnings;
        std::size_t sketches; // afterwards
    };
    // Rows follow the order of the steps. A failure within the section gives its own warning and a
    // null sketch, which the caller then reports as pSectionSketch为空. The extrusion's row lacks
    // that second warning because its section was completed. The fault numbers count creations:
    // sketch curve 4 is the last side, and dimensions 1 to 3 are width, height and centring. An
    // added step shifts these numbers.
    const Case cases[] = {
        {"no width", [](BeamBody& t) { t.Drop(&GetParamDef_RectSectionWidthBuiltInParameter); }, false, {L"无法获得截面宽度参数"}, 0},
        {"no width, tapered", [](BeamBody& t) { t.Drop(&GetParamDef_RectSectionWidthBuiltInParameter); }, true,
         {L"无法获得截面宽度参数"}, 0},
        {"no plane 前", [](BeamBody& t) { t.Plane(L"前")->GetBasicInformation()->SetName(L"front"); }, false,
         {L"参照平面获取失败！", L"pSectionSketch为空"}, 0},
        {"no sketch plane", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); }, false,
         {L"无法创建SketchPlane", L"pSectionSketch为空"}, 0},
        {"no sketch", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); }, false,
         {L"无法创建Sketch", L"pSectionSketch为空"}, 0},
        // a line of the rectangle missing ends the section before any step uses it
        {"a rectangle line", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 4); }, false,
         {L"pFamLine为空", L"pSectionSketch为空"}, 1},
        {"the height's dimension", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("dimension-creation", 2); }, false,
         {L"距离约束创建失败! ", L"pFamDistanceW或者pFamDistanceH为空", L"pSectionSketch为空"}, 1},
        {"the centring dimension", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("dimension-creation", 3); }, false,
         {L"pMultiDistDim为空", L"pSectionSketch为空"}, 1},
        {"the centring ratio", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("constraint-creation", 11); }, false,
         {L"pDistEqualConstraint为空", L"pSectionSketch为空"}, 1},
        {"the extrusion", [](BeamBody&) { vexo::FaultInjection::Get().FailNth("form-creation", 1); }, false, {L"pSlopedExtrusion为空!"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
        // The setup comes after the initialisation, so a dropped row, a renamed plane or an armed
        // fault hits the body's steps and not the making of the document.
        c.setup(*this);
        Arch::CreateBeamBody(doc.get(), c.tapered);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), c.sketches);
        EXPECT_TRUE(All<tesk::IFamilySlopedExtrusion>().empty());
    }

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // Both roads must give the same pair of warnings, which places the checks for the document and
    // its family manager ahead of the choice between straight and tapered. The project document is
    // valid but has no family manager.
    for (bool tapered : {false, true}) {
        Arch::CreateBeamBody(nullptr, tapered);
        Arch::CreateBeamBody(project.get(), tapered);
    }
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"无法获得FamilyManager", L"pDbDoc为空", L"无法获得FamilyManager"}));
    // The document is checked before the parameter ids, so a null document is reported even though
    // all three ids are invalid too.
    EXPECT_EQ(Access::CreateRectBeamProfile(nullptr, kAcross, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID,
                                            vexo::ElementId::InvalidID),
              nullptr);
    EXPECT_EQ(Warnings().back(), L"pDbDoc为空");
}

TEST_F(BeamBody, TheExtrusionsOwnWarningsAndADocumentWithoutRegenerator)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    // A finished section is made once and handed to each failing call, so every refusal comes from
    // the extrusion step alone.
    tesk::FamilySketch2D* section =
        Access::CreateRectBeamProfile(doc.get(), kAcross, ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter),
                                      ParameterId(&GetParamDef_RectSectionHeightBuiltInParameter), vexo::ElementId::InvalidID);
    ASSERT_NE(section, nullptr);
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // Each call breaks one precondition, in the order the warnings are listed: document, section,
    // family manager, length parameter. The length is dropped only just before the last call, so
    // the earlier ones cannot fail for its sake.
    EXPECT_EQ(Access::CreateBeamBodyBySlopedExtrusion(nullptr, section), nullptr);
    EXPECT_EQ(Access::CreateBeamBodyBySlopedExtrusion(doc.get(), nullptr), nullptr);
    EXPECT_EQ(Access::CreateBeamBodyBySlopedExtrusion(project.get(), section), nullptr);
    Drop(&GetParamDef_LineFamilyLengthBuiltInParameter);
    EXPECT_EQ(Access::CreateBeamBodyBySlopedExtrusion(doc.get(), section), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc不存在", L"横截面草图不存在", L"pFamilyManager为空", L"线式族长度参数不存在"}));
    EXPECT_TRUE(All<tesk::IFamilySlopedExtrusion>().empty());

    // Without a regenerator the extrusion is made and handed back unbuilt.
    vexo::testing::ResetHost();
    // Puts back the length row dropped above. ResetHost clears the recorded warnings but leaves
    // this document and its section in use, so without the row the call would stop at the missing
    // length again.
    ASSERT_TRUE(Row(&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true));
    // Wraps the same document and withholds only the regenerator, so whatever is created through
    // it can still be found in doc.
    NoRegeneratorDocument handed(*doc);
    tesk::IFamilySlopedExtrusion* extrusion = Access::CreateBeamBodyBySlopedExtrusion(&handed, section);
    ASSERT_NE(extrusion, nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pRegenerator为空"});
    // The section is closed although the regenerator is missing, so a caller who gets this unbuilt
    // extrusion does not also inherit an open sketch.
    EXPECT_FALSE(section->IsActive());
    EXPECT_EQ(Solid(), nullptr);
}

// ---- the arc beam ----

TEST_F(BeamBody, TheArcBeamSweepsItsSectionAlongAPathThatFollowsTheRightPlane)
{
    // Two lengths, because the default alone would not show that the path follows: a path left at
    // 4000 would pass the first round and fail the second.
    for (const double length : {4000.0, 5500.0}) {
        SCOPED_TRACE(length);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitArcBeamFamilyDocument(doc.get()));
        Arch::CreateArcBeamBody(doc.get());
        EXPECT_TRUE(Warnings().empty());
        // Set after the body is made, the opposite of the straight beam. The sweep can still
        // follow because its path ends on a plane that the length moves.
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, length));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);

        const auto sweeps = All<tesk::IFamilySweep>();
        ASSERT_EQ(sweeps.size(), 1u);
        // The sweep's first sketch is the path and its second the section.
        const tesk::IFamilySketch2D* path = sweeps[0]->GetFirstSketch();
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->IsActive());
        EXPECT_FALSE(sweeps[0]->GetSecondSketch()->IsActive());
        const auto pathLines = CurvesOf(path);
        ASSERT_EQ(pathLines.size(), 1u);
        EXPECT_TRUE(pathLines[0]->GetStartPoint().IsAlmostEqualTo({0, 0, 0}, 1e-6));
        EXPECT_TRUE(pathLines[0]->GetEndPoint().IsAlmostEqualTo({length, 0, 0}, 1e-6));
        // Exactly two constraints, one for each end: the start is held on the plane 左右中心 and the
        // end on 右. Only the second end moves with the length.
        const auto ends = ConstraintsOf(path);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ReferenceNames({ends[0]->GetReferences()[0], ends[1]->GetReferences()[0]}),
                  (std::vector<std::wstring>{L"左右中心", L"右"}));
        ExpectRectangle(CurvesOf(sweeps[0]->GetSecondSketch()), 600, 1000);
        // 600 * 1000 * length
        ExpectBody(Solid(), {600.0 * 1000 * length, 1, 6, {0, -300, -1000}, {length, 300, 0}}, "arc beam");
    }
}

TEST_F(BeamBody, TheArcBeamsWarningsInOrder)
{
    using Setup = void (*)(BeamBody&);
    // The count of lies-on constraints marks the step reached: 0 before the path is tied down, 2
    // once both its ends are held, 3 when the section's top is on the level as well.
    struct Case {
        const char* name;
        Init init;
        Setup setup;
        std::vector<std::wstring> warnings;
        std::size_t lying; // lies-on constraints left: the path's ends, the section's top
    };
    const Setup none = [](BeamBody&) {};
    const Init arc = &Arch::InitArcBeamFamilyDocument;
    // Leaves the new document uninitialised, so the plane 右 is missing. The expected 0 shows that
    // the path's start is not tied either when the other end has no plane.
    const Init nothing = [](vexo::IDocument*) { return true; };
    // The path is made before the section, which fixes the fault numbers: sketch plane 1 belongs
    // to the path and sketch plane 2 to the section. Width and height are looked up once the path
    // is tied, hence the 2 in those rows.
    const Case cases[] = {
        {"no path plane", arc, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); },
         {L"路径草图平面创建失败"}, 0},
        {"no path sketch", arc, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); }, {L"路径草图创建失败！"}, 0},
        {"no path line", arc, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 1); }, {L"pBodyLine为空"}, 0},
        {"no plane 右", nothing, none, {L"参照平面获取失败！"}, 0},
        // the T document has the planes but no rectangular section
        {"no width", &Arch::InitModelTBeamFamilyDocument, none, {L"无法获得截面宽度参数"}, 2},
        {"no height", arc, [](BeamBody& t) { t.Drop(&GetParamDef_RectSectionHeightBuiltInParameter); }, {L"无法获得截面高度参数"}, 2},
        {"no section", arc, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 2); },
         {L"无法创建SketchPlane", L"profileSketch为空"}, 2},
        {"no sweep", arc, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("form-creation", 1); }, {L"放样体创建失败! "}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(c.init(doc.get()));
        c.setup(*this);
        Arch::CreateArcBeamBody(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_TRUE(All<tesk::IFamilySweep>().empty());
        std::size_t lying = 0;
        // Counts over the whole document, so constraints left behind by a failed body are
        // included.
        for (const tesk::IFamilyConstraint* k : Constraints()) lying += k->GetConstraintType() == tesk::FCT_LiesOn ? 1 : 0;
        EXPECT_EQ(lying, c.lying);
    }

    vexo::testing::ResetHost();
    Arch::CreateArcBeamBody(nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDbDoc为空"});

    vexo::testing::ResetHost();
    NewBeamDocument();
    ASSERT_TRUE(Arch::InitArcBeamFamilyDocument(doc.get()));
    NoRegeneratorDocument handed(*doc);
    Arch::CreateArcBeamBody(&handed);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pRegenerator为空"});
    // As with the extrusion, the missing regenerator is reported after the form exists, so the
    // sweep stays in the document.
    EXPECT_EQ(All<tesk::IFamilySweep>().size(), 1u);
}

// ---- the T beam ----

struct TSection {
    // breadth is the full width of the flange; height1 and height2 are its thicknesses in front
    // and behind; web is the web's width; depth is how far the web reaches below the back flange;
    // offset shifts the web. The positional initialisers of the cases depend on this order.
    double breadth, height1, height2, web, depth, offset;
};

// The T's area: the front flange half from the front edge to the web's front face, h1 thick; the
// back half from the web's back face to the back edge, h2 thick; the web w wide from the top to
// h2 + depth. "前后中心" faces -Y, so a positive web offset moves the web to the front.
double TArea(const TSection& t)
{
    // For an offset of 50 the centre is at y = -50. The formula holds only while the web stays
    // within the breadth; beyond an edge, front or back would turn negative and subtract area.
    const double webCentre = -t.offset;
    // With breadth 800, web 300 and offset 50 the front is (-50 - 150) - (-400) = 200 and the back
    // is 400 - (-50 + 150) = 300; with the web's 300 they add up to the breadth again.
    const double front = (webCentre - t.web / 2) - (-t.breadth / 2);
    const double back = t.breadth / 2 - (webCentre + t.web / 2);
    return front * t.height1 + back * t.height2 + t.web * (t.height2 + t.depth);
}

TEST_F(BeamBody, TheTSectionFollowsItsSixParameters)
{
    struct Case {
        const char* name;
        TSection t;
        double area; // by hand
    };
    // The second row gives front and back different thicknesses and moves the web off centre, so a
    // swapped flange or an offset of the wrong sign changes the area. In the symmetric defaults
    // neither would be noticed.
    const Case cases[] = {
        // 200 * 200 + 200 * 200 + 200 * 600
        {"defaults", {600, 200, 200, 200, 400, 0}, 200000},
        // web from y = -200 to 100: front (-200 - -400) * 150 + back (400 - 100) * 250 + 300 * (250 + 500)
        {"changed", {800, 150, 250, 300, 500, 50}, 330000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks the formula against the figure worked by hand first, so a slip in either is not
        // mistaken for a fault of the body.
        ASSERT_DOUBLE_EQ(TArea(c.t), c.area);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitModelTBeamFamilyDocument(doc.get()));
        // Pairs each built-in parameter with its field. The web's width is ProfileBreadthPart1 and
        // the depth below the back flange is ProfileHeightPart3, which the names alone do not make
        // plain.
        const std::pair<BuiltIn, double> values[] = {
            {&GetParamDef_ProfileBreadthBuiltInParameter, c.t.breadth},    {&GetParamDef_ProfileHeightPart1BuiltInParameter, c.t.height1},
            {&GetParamDef_ProfileHeightPart2BuiltInParameter, c.t.height2}, {&GetParamDef_ProfileBreadthPart1BuiltInParameter, c.t.web},
            {&GetParamDef_ProfileHeightPart3BuiltInParameter, c.t.depth},  {&GetParamDef_ProfileBreadthOffsetBuiltInParameter, c.t.offset},
        };
        for (const auto& [parameter, value] : values) ASSERT_TRUE(Set(parameter, value));
        Arch::CreateModelTBeamBody(doc.get());
        EXPECT_TRUE(Warnings().empty());
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);

        const auto lines = SectionLines();
        // One reference line and eight edges. The reference line bounds nothing, so the solid has
        // eight side faces and two ends, the 10 expected below.
        ASSERT_EQ(lines.size(), 9u); // the web's centre line, then the outline
        EXPECT_TRUE(lines[0]->IsReferenceLine());
        EXPECT_EQ(lines[0]->GetElement()->GetBasicInformation()->GetName(), L"前后中心定位线");
        // An offset of 50 puts the centre line at y = -50, and a web of 300 then has its back face
        // at -50 + 150 = 100.
        EXPECT_NEAR(lines[0]->GetStartPoint().Y(), -c.t.offset, 1e-6);
        EXPECT_NEAR(lines[4]->GetStartPoint().Y(), -c.t.offset + c.t.web / 2, 1e-6); // L3, the web's back face
        // Index 1 asks for the planes' y positions. The planes 前 and 后 must stand as far apart as
        // the flange is broad, so the document's planes and the section agree.
        EXPECT_NEAR(At(L"后", 1) - At(L"前", 1), c.t.breadth, 1e-6);
        // a flange B wide on the level, h2 + depth deep at the web, along 4000
        ExpectBody(Solid(),
                   {c.area * 4000, 1, 10, {0, -c.t.breadth / 2, -(c.t.height2 + c.t.depth)}, {4000, c.t.breadth / 2, 0}},
                   c.name);
    }
}

TEST_F(BeamBody, TheTSectionsWarningsInOrder)
{
    using Setup = void (*)(BeamBody&);
    // When init is false the document keeps its new state, without the T's parameter rows, and the
    // first parameter looked up, the breadth, is the one reported.
    struct Case {
        const char* name;
        bool init;
        Setup setup;
        std::vector<std::wstring> warnings;
    };
    // Sketch curve 1 is the web's centre line, so curve 5 is the fourth line of the outline. Every
    // row also expects the caller's pSectionSketch为空, because each failure hands back a null
    // section.
    const Case cases[] = {
        {"no sketch plane", true, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); },
         {L"pProfileSketchPlane为空", L"pSectionSketch为空"}},
        {"no sketch", true, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); },
         {L"pProfileSketch为空", L"pSectionSketch为空"}},
        {"no front-back centre plane", true, [](BeamBody& t) { t.Plane(L"前后中心")->GetBasicInformation()->SetName(L"y = 0"); },
         {L"pTopBottomCenterPlane && pFrontBackCenterPlane为空", L"pSectionSketch为空"}},
        {"no centre line", true, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 1); },
         {L"pFrontBackCenterLocationLine为空", L"pSectionSketch为空"}},
        // a missing outline line ends the section before any step uses it
        {"an outline line", true, [](BeamBody&) { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 5); },
         {L"pFamLine为空", L"pSectionSketch为空"}},
        {"no rows", false, [](BeamBody&) {}, {L"pBreadthParameter为空", L"pSectionSketch为空"}},
        {"no front flange thickness", true, [](BeamBody& t) { t.Drop(&GetParamDef_ProfileHeightPart1BuiltInParameter); },
         {L"pHeight1Parameter为空", L"pSectionSketch为空"}},
        {"no web width", true, [](BeamBody& t) { t.Drop(&GetParamDef_ProfileBreadthPart1BuiltInParameter); },
         {L"pBreadth1Parameter为空", L"pSectionSketch为空"}},
        {"no back flange thickness", true, [](BeamBody& t) { t.Drop(&GetParamDef_ProfileHeightPart2BuiltInParameter); },
         {L"pHeight2Parameter为空", L"pSectionSketch为空"}},
        {"no web depth", true, [](BeamBody& t) { t.Drop(&GetParamDef_ProfileHeightPart3BuiltInParameter); },
         {L"pHeightFParameter为空", L"pSectionSketch为空"}},
        {"no web offset", true, [](BeamBody& t) { t.Drop(&GetParamDef_ProfileBreadthOffsetBuiltInParameter); },
         {L"pBreadth1Parameter为空", L"pSectionSketch为空"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        if (c.init) {
            ASSERT_TRUE(Arch::InitModelTBeamFamilyDocument(doc.get()));
        }
        c.setup(*this);
        Arch::CreateModelTBeamBody(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_TRUE(All<tesk::IFamilySlopedExtrusion>().empty());
    }

    // Without its rows the outline and the first constraints are made before the first dimension stops it.
    vexo::testing::ResetHost();
    NewBeamDocument();
    // The section is called without the body around it, so the null result can be seen directly
    // and the sketch left in the document examined.
    ASSERT_EQ(Access::CreateModelTBeamProfile(doc.get()), nullptr);
    const auto sketches = Sketches();
    ASSERT_EQ(sketches.size(), 1u);
    EXPECT_EQ(CurvesOf(sketches[0]).size(), 9u);

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // The null document gives one warning, from the body's own check. The project document passes
    // that check and fails inside the section, which adds the section's warning and then the
    // caller's.
    Arch::CreateModelTBeamBody(nullptr);
    Arch::CreateModelTBeamBody(project.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空", L"pSectionSketch为空"}));
}

TEST_F(BeamBody, ASecondTBodyMakesASecondSectionAndForm)
{
    ASSERT_TRUE(Arch::InitModelTBeamFamilyDocument(doc.get()));
    // The calls share one document with no reset between them. The body neither looks for an
    // earlier section nor replaces it, so a caller who wants a single body has to call it once.
    Arch::CreateModelTBeamBody(doc.get());
    Arch::CreateModelTBeamBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(All<tesk::IFamilySlopedExtrusion>().size(), 2u);
    EXPECT_EQ(Sketches().size(), 2u);
}

// ---- the customized-profile beam ----

vexo::OwnerPtr<vexo::ICurve2d> Line(double x0, double y0, double x1, double y1)
{
    return vexo::ILine2d::Create({x0, y0}, {x1, y1});
}

// The curves come from a function because they are owned objects that the profile takes over. A
// table holding the curves themselves could not give them away from a const array, so each call
// builds a new set.
struct Outline {
    const char* name;
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> (*curves)();
    double area; // by hand
    Vector3d min, max;
    int faces;
};

// Curves are listed in order, each starting where the one before it ends, and the last closing the
// loop. The face count is the number of curves plus the two ends: 4 + 2 = 6 for the first two
// outlines and 3 + 2 = 5 for the sector.
const Outline kOutlines[] = {
    {"the rectangle (-150, -400) .. (150, 0)",
     [] {
         std::vector<vexo::OwnerPtr<vexo::ICurve2d>> c;
         c.push_back(Line(-150, -400, 150, -400));
         c.push_back(Line(150, -400, 150, 0));
         c.push_back(Line(150, 0, -150, 0));
         c.push_back(Line(-150, 0, -150, -400));
         return c;
     },
     300.0 * 400, {0, -150, -400}, {4000, 150, 0}, 6},
    // a half disc of radius 150 on top of the rectangle: 300 * 400 + pi 150^2 / 2
    {"the rectangle under a half circle",
     [] {
         std::vector<vexo::OwnerPtr<vexo::ICurve2d>> c;
         c.push_back(Line(-150, -400, 150, -400));
         c.push_back(Line(150, -400, 150, 0));
         // Replaces the straight top by an arc from (150, 0) over (0, 150) to (-150, 0), which
         // raises the upper bound to z = 150. The area is 120000 + 35342.9, about 155342.9.
         c.push_back(vexo::IArc2d::Create({0, 0}, 150, 0, kPi, true));
         c.push_back(Line(-150, 0, -150, -400));
         return c;
     },
     300.0 * 400 + kPi * 150 * 150 / 2, {0, -150, -400}, {4000, 150, 150}, 6},
    // a quarter of the ellipse 150 by 100 from (150, 0) to (0, 100): pi 150 100 / 4
    {"an elliptic sector",
     [] {
         std::vector<vexo::OwnerPtr<vexo::ICurve2d>> c;
         // The sector is the one outline not symmetric about x = 0. Its x runs from 0 to 150 while
         // the expected body runs from y = -150 to 0, so the outline's x axis points along world
         // -Y. The rectangles would look the same either way.
         c.push_back(vexo::IEllipse2d::Create({0, 0}, {1, 0}, 150, 100, 0, kPi / 2, true));
         c.push_back(Line(0, 100, 0, 0));
         c.push_back(Line(0, 0, 150, 0));
         return c;
     },
     kPi * 150 * 100 / 4, {0, -150, 0}, {4000, 0, 100}, 5},
};

TEST_F(BeamBody, TheCustomizedBeamIsItsOutlinesAreaTimesTheLength)
{
    for (const Outline& o : kOutlines) {
        SCOPED_TRACE(o.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitCustomizedProfileBeamFamilyDocument(doc.get()));
        auto profile = vexo::IPolyCurve::Create();
        // Moving hands each curve to the profile; the check catches a curve it refuses, which
        // would otherwise leave a gap in the outline and blur the later failures.
        for (auto& c : o.curves()) ASSERT_TRUE(profile->AddCurve(std::move(c)));
        // The body gets a plain pointer and the test keeps the profile, whose curve count is still
        // needed further down.
        Arch::CreateCustomizedProfileBeamBody(doc.get(), profile.get());
        EXPECT_TRUE(Warnings().empty());
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        const auto lines = SectionLines();
        // One sketch line for each curve, with no reference line added as in the T section.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(profile->GetCurveCount()));
        // With no constraints to solve, the outline keeps the shape it was given, so the expected
        // bounds are simply the drawn coordinates.
        EXPECT_TRUE(ConstraintsOf(All<tesk::IFamilySlopedExtrusion>()[0]->GetProfileSketch()).empty());
        ExpectBody(Solid(), {o.area * 4000, 1, o.faces, o.min, o.max}, o.name);
    }
}

TEST_F(BeamBody, ACustomizedBeamWithoutCurvesOrOutlineHasNoBody)
{
    ASSERT_TRUE(Arch::InitCustomizedProfileBeamFamilyDocument(doc.get()));
    auto empty = vexo::IPolyCurve::Create();
    // An outline without curves is accepted: the sketch is made empty, the extrusion exists and no
    // warning is given. Only the missing solid shows that there was nothing to build.
    Arch::CreateCustomizedProfileBeamBody(doc.get(), empty.get());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(All<tesk::IFamilySlopedExtrusion>().size(), 1u); // attempted from the empty sketch
    EXPECT_EQ(Solid(), nullptr);

    // A null outline, unlike an empty one, is refused: the section warns and returns null, and the
    // body reports that in turn. The null document in the next call is stopped earlier, with a
    // single warning.
    Arch::CreateCustomizedProfileBeamBody(doc.get(), nullptr);
    Arch::CreateCustomizedProfileBeamBody(nullptr, empty.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"无效参数", L"pSectionSketch为空", L"pDbDoc为空"}));
    // Still the one extrusion from the empty outline, so neither refused call added a form.
    EXPECT_EQ(All<tesk::IFamilySlopedExtrusion>().size(), 1u);
}

} // namespace
