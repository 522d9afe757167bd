/*
 * Runs the constraint solver on small documents of planes, sketches and reference lines whose
 * dimensions are tied to family parameters. The usual course is to draw geometry that does not yet
 * fit, add constraints, solve and compare positions, then change a parameter and solve again.
 * Setting a parameter does not by itself move the geometry; the solve does. Besides positions, the
 * tests check which elements are reported as moved or marked for regeneration, what stays in place
 * when constraints leave it free, and that a failed solve changes nothing.
 */
#include "ConstraintScene.h"
#include "DocumentText.h"
#include "SketchReader.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "Vorsolver/VorSolver3dFactory.h"

#include <cmath>

namespace {

using familydoc::ConstraintScene;
using familydoc::DocumentText;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;
// Tolerance for solved positions, wider than the 1e-9 used where directions and angles are
// compared.
constexpr double kTol = 1e-6;

class SolverScenes : public ConstraintScene {
protected:
    // Planes "左" and "右" the width W apart, centred on the plane x = 0 (the door template's width).
    void SymmetricPlanes(double left, double right, double width)
    {
        w = Parameter(L"W", tesk::FPT_Length, width);
        l = PlaneX(left, L"左");
        r = PlaneX(right, L"右");
        centre = Plane(L"左右中心");
        widthConstraint = Distance(Front(), l->GetElementId(), r->GetElementId(), w);
        spacing = EqualSpacing(Front(), l->GetElementId(), centre->GetElementId(), r->GetElementId());
    }
    // These stay null until SymmetricPlanes has run, so a test calls it before using them.
    tesk::IFamilyParameterDefinition* w = nullptr;
    vexo::IReferencePlane *l = nullptr, *r = nullptr, *centre = nullptr;
    tesk::FamilyDistanceConstraint* widthConstraint = nullptr;
    tesk::FamilyDistanceRatioConstraint* spacing = nullptr;
};

TEST_F(SolverScenes, PlanesAWidthApartStayCentredWhenTheWidthChanges)
{
    // The planes are already 1000 apart, but their middle is at x = 200. The solve has to shift
    // both by -200 to meet the equal spacing without losing the width.
    SymmetricPlanes(-300, 700, 1000); // drawn off centre
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(l), -500, kTol);
    EXPECT_NEAR(X(r), 500, kTol);

    // Emptied so that the marks looked up below come from the new width and its solve, not from
    // building the scene.
    vexo::HostJournal::Get().Clear();
    ASSERT_TRUE(fm->SetDoubleValue(w, 1600));
    std::vector<vexo::ElementId> moved;
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), nullptr, nullptr, &moved), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(l), -800, kTol);
    EXPECT_NEAR(X(r), 800, kTol);
    // The solver reports just the two planes that moved, in this order; the centre plane takes
    // part in the spacing but is not among them.
    EXPECT_EQ(moved, (std::vector<vexo::ElementId>{l->GetElementId(), r->GetElementId()}));
    EXPECT_TRUE(Marked(l->GetRegenDataId()));
    EXPECT_TRUE(Marked(r->GetRegenDataId()));
    EXPECT_FALSE(Marked(centre->GetRegenDataId())); // a default plane stays

    // Solving again moves nothing and marks nothing.
    vexo::HostJournal::Get().Clear();
    // Both the journal and the list are emptied before the second solve, so anything found in them
    // afterwards would be its doing.
    moved.clear();
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), nullptr, nullptr, &moved), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(Marked(l->GetRegenDataId()));
}

TEST_F(SolverScenes, APlaneDrivenThroughAFormulaFollowsTheFormulasOperand)
{
    // The elbow's tangent leg: L = R * tan(A / 2).
    tesk::IFamilyParameterDefinition* radius = Parameter(L"R", tesk::FPT_Length, 450);
    tesk::IFamilyParameterDefinition* angle = Parameter(L"A", tesk::FPT_Angle, kPi / 4);
    // The 0 is not the leg's value: the formula supplies it, 450 * tan(pi / 8) or about 186.4. The
    // angle is in radians.
    tesk::IFamilyParameterDefinition* leg = Parameter(L"L", tesk::FPT_Length, 0, L"R*tan(A/2)");
    (void)radius;
    // Drawn close to the solution and on the negative side. A distance has no sign, so x = 186.4
    // would satisfy it as well; the starting position decides which side is kept.
    vexo::IReferencePlane* p = PlaneX(-186.4, L"参照平面");
    Distance(Plan(), Plane(L"左右中心")->GetElementId(), p->GetElementId(), leg);
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(p), -450 * std::tan(kPi / 8), kTol);
    // Only the angle is changed. The formula turns that into a leg of 450 * tan(pi / 4) = 450,
    // which the next solve applies to the plane.
    ASSERT_TRUE(fm->SetDoubleValue(angle, kPi / 2));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(p), -450, kTol); // on the side it started on
}

// Three things are linked here: parameters drive planes, planes carry the sides of a rectangle,
// and the change of its lines must mark the sketch that a reader depends on.
TEST_F(SolverScenes, ARectangleTiedToFourPlanesFollowsThemAndMarksItsSketch)
{
    SymmetricPlanes(-500, 500, 1000);
    tesk::IFamilyParameterDefinition* h = Parameter(L"H", tesk::FPT_Length, 1500);
    // Drawn at 1200 while H is 1500, so the first solve has to raise it by 300.
    vexo::IReferencePlane* top = PlaneZ(1200, L"顶");
    vexo::IReferencePlane* level = Plane(L"上下中心");
    Distance(Front(), top->GetElementId(), level->GetElementId(), h);

    const Sketch s = SketchOn(L"BMVI_Front");
    // The corners run round from the lower left, and side i starts at corner i: 0 is the bottom, 1
    // the right, 2 the top and 3 the left side. The table of planes below relies on this
    // numbering.
    const Vector3d corners[4] = {{-750, 0, 0}, {750, 0, 0}, {750, 0, 1000}, {-750, 0, 1000}};
    std::vector<tesk::IFamily2DSketchLine*> lines = Rectangle(s, corners);
    // Each side lies on its plane (kind 20: the second reference lies on the first).
    const std::pair<vexo::IReferencePlane*, int> sides[] = {{l, 3}, {top, 2}, {r, 1}, {level, 0}};
    for (const auto& [plane, side] : sides)
        ASSERT_NE(tesk::ConstraintUtility::AddGeometryConstraint(doc.get(), tesk::FCT_LiesOn, Ref(plane->GetElementId()).get(),
                                                                 Ref(lines[static_cast<std::size_t>(side)]->GetElementId()).get(),
                                                                 s.PlaneId(), s.Id(), s.plane->GetCoordinate()),
                  nullptr);
    familydoc::SketchReader::Register();
    auto* reader = vexo::DocUtil::CreateElement<familydoc::SketchReader>(doc.get(), 0, nullptr, vexo::UniIdentity());
    reader->input = s.sketch->GetRegenDataId();
    // The reader's first run happens here. Its count is stored afterwards, so the check at the end
    // measures only what the solves caused.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    const int runs = reader->runs;

    auto corner = [&](int i) { return lines[static_cast<std::size_t>(i)]->GetStartPoint(); };
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    // A corner lies where two planes cross, for example corner 2 at x = 500 on the right plane and
    // z = 1500 on the top one, although it was drawn at (750, 0, 1000).
    const Vector3d expected[4] = {{-500, 0, 0}, {500, 0, 0}, {500, 0, 1500}, {-500, 0, 1500}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(corner(i).IsAlmostEqualTo(expected[i], kTol)) << "corner " << i;

    vexo::HostJournal::Get().Clear();
    ASSERT_TRUE(fm->SetDoubleValue(w, 1200));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    // A width of 1200 puts the planes at -600 and 600; the height is not touched and stays 1500.
    EXPECT_TRUE(corner(1).IsAlmostEqualTo({600, 0, 0}, kTol));
    EXPECT_TRUE(corner(3).IsAlmostEqualTo({-600, 0, 1500}, kTol));
    EXPECT_TRUE(Marked(s.sketch->GetRegenDataId()));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    // Several lines changed over two solves, but the test regenerates once after them, and the
    // reader runs once.
    EXPECT_EQ(reader->runs, runs + 1);
}

TEST_F(SolverScenes, AnUndrivenDistanceHoldsItsValueWhileADrivenOneChanges)
{
    vexo::IReferencePlane* a = PlaneX(100, L"A");
    vexo::IReferencePlane* b = PlaneX(400, L"B");
    tesk::IFamilyParameterDefinition* d = Parameter(L"D", tesk::FPT_Length, 300);
    // No parameter is passed, so this distance keeps what it measures between the drawn planes,
    // 100 from the centre to A.
    tesk::FamilyDistanceConstraint* held = Distance(Front(), Plane(L"左右中心")->GetElementId(), a->GetElementId());
    Distance(Front(), a->GetElementId(), b->GetElementId(), d);
    EXPECT_NEAR(held->GetMeasure().value, 100, 1e-12);
    // A stays at 100 because the undriven distance holds it, so the whole change falls on B: 100 +
    // 550 = 650.
    ASSERT_TRUE(fm->SetDoubleValue(d, 550));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(a), 100, kTol);
    EXPECT_NEAR(X(b), 650, kTol);

    // Once its parameter is deleted, the driven distance holds the value measured when it was finished.
    ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(d));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(b), 400, kTol);
}

// Three constraints act on two unknown positions. The solver must accept the surplus one as long
// as it agrees with the others, and must go on doing so after a change.
TEST_F(SolverScenes, ARedundantButConsistentSystemSolves)
{
    SymmetricPlanes(-400, 500, 1000);
    // The half width from the centre as well: implied by the other two.
    tesk::IFamilyParameterDefinition* half = Parameter(L"Half", tesk::FPT_Length, 0, L"W/2");
    Distance(Front(), centre->GetElementId(), r->GetElementId(), half);
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    ASSERT_TRUE(fm->SetDoubleValue(w, 3000));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(l), -1500, kTol);
    EXPECT_NEAR(X(r), 1500, kTol);
}

TEST_F(SolverScenes, AnInconsistentSystemFailsAndLeavesTheDocumentAsItWas)
{
    SymmetricPlanes(-300, 700, 1000);
    tesk::IFamilyParameterDefinition* other = Parameter(L"Other", tesk::FPT_Length, 1200);
    // The same two planes are now to be 1000 and 1200 apart at once, which no position can
    // satisfy.
    tesk::FamilyDistanceConstraint* clash = Distance(Front(), l->GetElementId(), r->GetElementId(), other);
    // The text is taken when the scene is complete and before the solve, so comparing it
    // afterwards covers the whole document that DocumentText writes out and not just the two
    // planes.
    const std::wstring before = DocumentText(doc.get());
    vexo::HostJournal::Get().Clear();
    std::set<vexo::ElementId> failed;
    EXPECT_EQ(Solve(&failed), tesk::OXA_SOLVE_INCONSISTENT);
    EXPECT_EQ(DocumentText(doc.get()), before);
    // An unchanged text would also result from changing and restoring. The empty journal shows
    // more: nothing was marked or announced for change during the failed solve.
    EXPECT_TRUE(vexo::HostJournal::Get().Filter({"mark", "pre-change"}).empty());
    // Both distances are reported, not just the one added last, since either of them could be the
    // one to correct.
    EXPECT_EQ(failed.count(clash->GetElementId()), 1u);
    EXPECT_EQ(failed.count(widthConstraint->GetElementId()), 1u);
    // Agreeing again, it solves.
    ASSERT_TRUE(fm->SetDoubleValue(other, 1000));
    EXPECT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
}

TEST_F(SolverScenes, FreePointsOfAnUnderConstrainedSketchStayInPlace)
{
    const Sketch s = SketchOn(L"BMVI_Front");
    // The bottom side is drawn slanted, from z = 10 on the left to z = -10 on the right, and has
    // to come level on z = 0. Nothing fixes the x positions or the top side.
    const Vector3d corners[4] = {{-750, 0, 10}, {750, 0, -10}, {750, 0, 1000}, {-750, 0, 1000}};
    std::vector<tesk::IFamily2DSketchLine*> lines = Rectangle(s, corners);
    Collinear(s, Plane(L"上下中心")->GetElementId(), lines[0]->GetElementId());
    // Stored before the solve. The checks on the top side compare for equality without a
    // tolerance, so a free point may not shift even by a rounding error.
    const Vector3d topRight = lines[2]->GetStartPoint(), topLeft = lines[2]->GetEndPoint();
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(lines[0]->GetStartPoint().Z(), 0, kTol);
    EXPECT_NEAR(lines[0]->GetEndPoint().Z(), 0, kTol);
    // The bottom corners only move up or down, the top ones not at all.
    EXPECT_NEAR(lines[0]->GetStartPoint().X(), -750, kTol);
    // The left side ends where the bottom side starts, so it has to follow that corner down
    // without moving sideways.
    EXPECT_NEAR(lines[3]->GetEndPoint().X(), -750, kTol);
    EXPECT_EQ(lines[2]->GetStartPoint(), topRight);
    EXPECT_EQ(lines[2]->GetEndPoint(), topLeft);
    EXPECT_TRUE(lines[1]->GetEndPoint().IsAlmostEqualTo(topRight, 1e-12));
}

TEST_F(SolverScenes, ParallelPerpendicularAndAPointOnACurve)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchLine* a = Line(s, {0, 0, 0}, {1000, 50, 0});
    tesk::IFamily2DSketchLine* b = Line(s, {0, 500, 0}, {1000, 400, 0});
    tesk::IFamily2DSketchLine* c = Line(s, {-100, 0, 0}, {-50, 900, 0});
    auto* arc = tesk::IFamily2DSketchArc::Create(doc.get(), s.Id(), s.PlaneId(), {2000, 0, 0}, Vector3d::UnitX, Vector3d::UnitY,
                                                 300, 0, kPi, true);
    // The spoke's end is about 461 from the arc's centre at (2000, 0), as sqrt(100 * 100 + 450 *
    // 450) is about 461. It has to come to 300 to lie on the arc.
    tesk::IFamily2DSketchLine* spoke = Line(s, {2100, 50, 0}, {2100, 450, 0});
    auto add = [&](tesk::FamilyConstraintType type, const vexo::ElementId& x, vor::EnDimRefType px, const vexo::ElementId& y,
                   vor::EnDimRefType py) {
        return tesk::ConstraintUtility::AddConstraint(doc.get(), type, x, px, y, py, s.plane, s.sketch, -1);
    };
    ASSERT_NE(add(tesk::FCT_Parallel, a->GetElementId(), vor::DRT_Whole, b->GetElementId(), vor::DRT_Whole), nullptr);
    ASSERT_NE(add(tesk::FCT_Perpendicular, a->GetElementId(), vor::DRT_Whole, c->GetElementId(), vor::DRT_Whole), nullptr);
    ASSERT_NE(add(tesk::FCT_LiesOn, arc->GetElementId(), vor::DRT_Whole, spoke->GetElementId(), vor::DRT_EndPoint), nullptr);
    vor::VorSolver3dFactory factory;
    // This calls the solver for the one sketch with a solver from the factory, whereas the other
    // tests solve the document.
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketch(factory.GetSolver3d(), s.sketch, nullptr), tesk::OXA_SOLVE_SUCCESS);
    // Directions are normalised, so the cross and dot products below are the sine and cosine of
    // the angle between the lines and do not grow with their length.
    auto dir = [](const tesk::IFamily2DSketchLine* x) { return (x->GetEndPoint() - x->GetStartPoint()).GetNormalized(); };
    EXPECT_NEAR(dir(a).Cross(dir(b)).Z(), 0, 1e-9);
    EXPECT_NEAR(dir(a).Dot(dir(c)), 0, 1e-9);
    EXPECT_NEAR((spoke->GetEndPoint() - arc->GetCenter()).Length(), arc->GetRadius(), kTol);
    EXPECT_EQ(spoke->GetStartPoint(), Vector3d(2100, 50, 0)); // untouched
}

TEST_F(SolverScenes, AnAngleConstraintTurnsALine)
{
    // Two radii from a centre on the plane x = 0: the angle between them, driven, opens them.
    const vexo::ElementId level = Plane(L"上下中心")->GetElementId();
    const vexo::ElementId x0 = Plane(L"左右中心")->GetElementId();
    tesk::IFamilyReferenceLine* first = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), level, {0, 0, 0}, {0, -450, 0});
    // Drawn towards the centre, so its end and not its start is the shared point; the coincidence
    // below joins the start of the first line to it. Its far end is at 45 degrees from the first
    // line, rounded to one decimal.
    tesk::IFamilyReferenceLine* second = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), level, {318.2, -318.2, 0}, {0, 0, 0});
    tesk::IFamilyParameterDefinition* opening = Parameter(L"角度", tesk::FPT_Angle, kPi / 4);
    // The reference names the node of the line's curve, taken from the curve itself.
    auto lineRef = [&](tesk::IFamilyReferenceLine* line) {
        return Ref(line->GetElementId(), line->GetGeometryCurve()->GetId().AsInt64());
    };
    tesk::ConstraintUtility::AddGeometryConstraint(doc.get(), tesk::FCT_LiesOn, Ref(x0).get(), lineRef(first).get(),
                                                   vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, Plan());
    tesk::ConstraintUtility::AddCoincidentConstraintOutOfSketch(doc.get(), Plan(), first->GetElementId(), vor::DRT_StartPoint, 1,
                                                                second->GetElementId(), vor::DRT_EndPoint, 1);
    auto* angle = tesk::FamilyAngleConstraint::Create(doc.get(), vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, Plan());
    angle->AddReference(lineRef(first));
    angle->AddReference(lineRef(second));
    angle->SetDimensionRadius(1200);
    angle->SetDimensionMode(2);
    angle->SetDrivingParameterId(opening->GetElementId());
    // Measures the angle from the constraint's own references, so it reflects where the lines are
    // now and not the parameter's value.
    auto measured = [&] {
        tesk::FamilyDimensionMeasure m;
        EXPECT_TRUE(tesk::FamilySolverHelper::MeasureReferences(doc.get(), tesk::FCT_Angle, angle->GetReferences(), Plan(), m));
        return m.value;
    };
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(measured(), kPi / 4, 1e-9);
    ASSERT_TRUE(fm->SetDoubleValue(opening, kPi / 2));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(measured(), kPi / 2, 1e-9);
    // The first radius lay on x = 0 throughout, the second turned about the shared centre.
    auto* g = first->GetGeometryCurve();
    EXPECT_NEAR(g->GetStartPoint().X(), 0, kTol);
    EXPECT_NEAR(g->GetEndPoint().X(), 0, kTol);
    EXPECT_TRUE(second->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo(g->GetStartPoint(), kTol));
    // Runs from the shared centre to the far end of the second line. At pi / 2 it is perpendicular
    // to the first line and could point to +x or -x; it must keep the +x side it was drawn on.
    const Vector3d ray = second->GetGeometryCurve()->GetStartPoint() - g->GetStartPoint();
    EXPECT_NEAR(ray.Dot(g->GetEndPoint() - g->GetStartPoint()), 0, 1e-6);
    EXPECT_GT(ray.X(), 0); // it opened the way it started
}

TEST_F(SolverScenes, ALineTurnsCounterClockwiseFromASketchAxisOrAPlanesTrace)
{
    // A line from the origin at the angle a to an axis without ends, its start held and its length
    // kept: at a = 0 it stays as drawn, against the axis's direction; at a > 0 it turns
    // counter-clockwise about the sketch's normal.
    struct Case {
        const char* name;
        vexo::Coordinate3d plane;
        Vector3d end;     // drawn
        bool againstAxis; // the sketch plane's axis 0; else the plane "左右中心"
        Vector3d turned;  // the end at 30 degrees
    };
    // The line is 1000 long, so at 30 degrees its end is about 866 along its old direction and 500
    // to the side.
    const double c = 1000 * std::cos(kPi / 6), s = 1000 * std::sin(kPi / 6);
    const Case cases[] = {
        // axis 0 runs +y, the line -y; about +z, -y turns towards +x
        {"a sketch axis", vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitY, {-1, 0, 0}), {0, -1000, 0}, true, {s, -c, 0}},
        // the plane x = 0 seen on the plane y = 0 (normal +y): the line up +z turns towards +x
        {"a plane's trace", vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitX, {0, 0, -1}), {0, 0, 1000}, false, {s, 0, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sketch sk;
        sk.plane = tesk::IFamilySketchPlane::Create(doc.get(), k.plane);
        sk.sketch = tesk::FamilySketch2D::Create(doc.get(), sk.plane->GetElementId());
        // Here the plane is told its sketch by hand, since the sketch is put together without the
        // SketchOn helper.
        sk.plane->SetSketchId(sk.Id());
        tesk::IFamily2DSketchLine* line = Line(sk, Vector3d::Zero, k.end);
        // Lying on both axes of the sketch plane, the start can only be at the origin, where they
        // cross. The line is then free to turn about it.
        for (std::int64_t axis : {0, 1})
            tesk::ConstraintUtility::AddGeometryConstraint(doc.get(), tesk::FCT_LiesOn, Ref(sk.PlaneId(), axis).get(),
                                                           Ref(line->GetElementId(), 1, vexo::GNRT_StartPoint).get(), sk.PlaneId(),
                                                           sk.Id(), k.plane);
        // Without a driving parameter the distance from start to end keeps its measured 1000. Both
        // references are added before FinishCreation, because that is when the value is measured.
        auto* length = tesk::FamilyDistanceConstraint::Create(doc.get(), sk.Id(), sk.PlaneId(), vexo::ElementId::InvalidID, k.plane);
        length->AddReference(Ref(line->GetElementId(), 1, vexo::GNRT_StartPoint));
        length->AddReference(Ref(line->GetElementId(), 1, vexo::GNRT_EndPoint));
        length->FinishCreation();
        // The two cases share one document, so their parameters have different names.
        tesk::IFamilyParameterDefinition* a = Parameter(k.againstAxis ? L"A" : L"B", tesk::FPT_Angle, 0);
        auto* angle = tesk::FamilyAngleConstraint::Create(doc.get(), sk.Id(), sk.PlaneId(), k.plane);
        angle->AddReference(Ref(line->GetElementId()));
        angle->AddReference(k.againstAxis ? Ref(sk.PlaneId(), 0) : Ref(Plane(L"左右中心")->GetElementId()));
        angle->SetDrivingParameterId(a->GetElementId());
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        // At 0 the line must not flip. In the first case it points against the axis, and lying
        // along the axis in either direction counts as the angle 0.
        EXPECT_TRUE(line->GetEndPoint().IsAlmostEqualTo(k.end, kTol));
        ASSERT_TRUE(fm->SetDoubleValue(a, kPi / 6));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        EXPECT_TRUE(line->GetEndPoint().IsAlmostEqualTo(k.turned, kTol)) << line->GetEndPoint().X() << " " << line->GetEndPoint().Y()
                                                                         << " " << line->GetEndPoint().Z();
        EXPECT_TRUE(line->GetStartPoint().IsAlmostEqualTo(Vector3d::Zero, kTol));
    }
}

TEST_F(SolverScenes, TheElbowSkeletonFollowsItsAngleThroughTheFormulaOfItsLeg)
{
    // Planes, five reference lines and the constraints of an elbow fitting: radius R, angle A,
    // tangent leg L = R * tan(A / 2).
    const double a = kPi / 4, l = std::tan(a / 2) * 450;
    tesk::IFamilyParameterDefinition* radius = Parameter(L"中心半径", tesk::FPT_Length, 450);
    tesk::IFamilyParameterDefinition* angle = Parameter(L"角度", tesk::FPT_Angle, a);
    tesk::IFamilyParameterDefinition* leg = Parameter(L"长度1", tesk::FPT_Length, 0, L"中心半径*tan(角度/2)");
    vexo::IReferencePlane* first = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-l, -1800, 0}, {-l, 1800, 0}, Vector3d::UnitZ);
    vexo::IReferencePlane* second = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-1800, 450, 0}, {1800, 450, 0}, Vector3d::UnitZ);
    vexo::IReferencePlane* p3 = Plane(L"前后中心");
    vexo::IReferencePlane* p4 = Plane(L"左右中心");
    const vexo::IModelView* view = View(L"BMVI_BaseLevel");
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    const vexo::ElementId workPlane = vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view);
    Distance(work, p3->GetElementId(), second->GetElementId(), radius);
    Distance(work, p4->GetElementId(), first->GetElementId(), leg);

    // The skeleton is drawn about a centre at y = 0, but the constraints put the centre on the
    // plane y = 450. The first solve therefore has to lift it by 450 as a whole.
    const Vector3d c(-l, 0, 0), bend(450 * std::cos(a) - l, -450 * std::sin(a), 0);
    tesk::IFamilyReferenceLine* lines[5] = {
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), workPlane, c, {-l, -450, 0}),
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), workPlane, {-l, -450, 0}, {0, -450, 0}),
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), workPlane, {0, -450, 0}, bend),
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), workPlane, bend, c),
        tesk::IFamilyReferenceLine::CreateAsArcByAngle(doc.get(), workPlane, c, 450, 3 * kPi / 2, 2 * kPi - a, 1),
    };
    auto id = [&](int i) { return lines[i]->GetElementId(); };
    const std::pair<int, vor::EnDimRefType> ends[][2] = {
        {{0, vor::DRT_EndPoint}, {1, vor::DRT_StartPoint}}, {{1, vor::DRT_EndPoint}, {2, vor::DRT_StartPoint}},
        {{2, vor::DRT_EndPoint}, {3, vor::DRT_StartPoint}}, {{3, vor::DRT_EndPoint}, {0, vor::DRT_StartPoint}},
        {{0, vor::DRT_EndPoint}, {4, vor::DRT_StartPoint}}, {{4, vor::DRT_EndPoint}, {3, vor::DRT_StartPoint}},
    };
    for (const auto& e : ends)
        tesk::ConstraintUtility::AddCoincidentConstraintOutOfSketch(doc.get(), work, id(e[0].first), e[0].second, 1, id(e[1].first),
                                                                    e[1].second, 1);
    auto liesOn = [&](const vexo::IReferencePlane* plane, int line, vexo::GraphicsNodeReferenceType part) {
        tesk::ConstraintUtility::AddGeometryConstraint(doc.get(), tesk::FCT_LiesOn, Ref(plane->GetElementId()).get(),
                                                       Ref(id(line), 1, part).get(), vexo::ElementId::InvalidID,
                                                       vexo::ElementId::InvalidID, work);
    };
    liesOn(first, 0, vexo::GNRT_Whole);
    liesOn(p3, 1, vexo::GNRT_Whole);
    liesOn(second, 0, vexo::GNRT_StartPoint);
    liesOn(first, 4, vexo::GNRT_CenterPoint);
    liesOn(second, 4, vexo::GNRT_CenterPoint);
    auto* opening = tesk::FamilyAngleConstraint::Create(doc.get(), vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, work);
    opening->AddReference(Ref(id(0)));
    opening->AddReference(Ref(id(3)));
    opening->SetDrivingParameterId(angle->GetElementId());

    // Works the expected positions out from the angle alone. For pi / 4 the leg is about 186.4 and
    // the arc about 353.43 long; for pi / 2 the leg is 450, the centre (-450, 450, 0) and the arc
    // about 706.86.
    auto check = [&](double bendAngle) {
        const double leg1 = 450 * std::tan(bendAngle / 2);
        const Vector3d centre(-leg1, 450, 0);
        EXPECT_NEAR(X(first), -leg1, kTol);
        EXPECT_NEAR(second->GetOrigin().Y(), 450, kTol);
        const vexo::IGraphicsCurve3d* r1 = lines[0]->GetGeometryCurve();
        EXPECT_TRUE(r1->GetStartPoint().IsAlmostEqualTo(centre, kTol));
        EXPECT_TRUE(r1->GetEndPoint().IsAlmostEqualTo({-leg1, 0, 0}, kTol)); // line 02 lies on y = 0
        const auto* arc = dynamic_cast<const vexo::IGraphicsArc*>(lines[4]->GetGeometryCurve());
        ASSERT_NE(arc, nullptr);
        EXPECT_TRUE(arc->GetCenter().IsAlmostEqualTo(centre, kTol));
        EXPECT_NEAR(arc->GetRadius(), 450, kTol);
        const Vector3d down = (r1->GetEndPoint() - centre).GetNormalized();
        const Vector3d out = (lines[3]->GetGeometryCurve()->GetStartPoint() - centre).GetNormalized();
        // Both vectors are of unit length, so the arc cosine of their product is the angle between
        // the radii. It is measured from the lines and so tests the angle constraint apart from
        // the arc.
        EXPECT_NEAR(std::acos(down.Dot(out)), bendAngle, 1e-6);
        EXPECT_NEAR(arc->GetLength(), 450 * bendAngle, 1e-5);
    };
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    check(a);
    ASSERT_TRUE(fm->SetDoubleValue(angle, kPi / 2));
    // The formula already gives the new leg before the solve; the planes and lines follow only
    // with the call below.
    EXPECT_NEAR(fm->GetDoubleValue(leg), 450, 1e-9);
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    check(kPi / 2);
}

} // namespace
