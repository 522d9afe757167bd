/*
 * Checks family sketches from their creation to their deletion: the plane a sketch stands on, the
 * curves drawn in it, the parameters and links those curves carry, and the reference lines that
 * lie directly in a work plane. The tests build on a document fixture that supplies views, named
 * planes and helpers such as SketchOn and Line. Refused input is tested by its null result and by
 * an unchanged element count, and injected faults make a chosen creation fail. Dependence on a
 * sketch is tested with a SketchReader, whose run counter shows whether a change was passed on
 * through regeneration.
 */
#include "FamilyDocumentFixture.h"
#include "SketchReader.h"

#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/IElementComponents.h"
#include "VexoModel/IElementMoveContext.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using familydoc::FamilyDocumentTest;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;
// Absolute tolerance for coordinates that should come out exact but for rounding; arc lengths in
// the curve table get the wider 1e-7.
constexpr double kTol = 1e-9;

class Sketches : public FamilyDocumentTest {};

// The plane and the sketch point at each other: the plane holds the sketch's id and the sketch
// returns the plane. The plane also keeps the id of the reference plane behind the view's work
// plane, here the one named in the check.
TEST_F(Sketches, ASketchStandsOnAPlaneMadeOnAViewsWorkPlane)
{
    const Sketch s = SketchOn(L"BMVI_Front");
    ASSERT_NE(s.sketch, nullptr);
    EXPECT_EQ(s.plane->GetCoordinate(), vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(View(L"BMVI_Front")));
    EXPECT_EQ(s.plane->GetSketchId(), s.Id());
    EXPECT_EQ(s.plane->GetReferencePlaneId(), Plane(L"前后中心")->GetElementId());
    EXPECT_EQ(s.sketch->GetSketchPlane(), s.plane);
    EXPECT_EQ(s.plane->GetElement()->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE);
    EXPECT_EQ(s.sketch->GetElement()->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH);
    // The same object must be found through the derived and the base interface, since callers may
    // look a sketch up by either.
    EXPECT_EQ(vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(doc.get(), s.Id()), s.sketch);
    EXPECT_EQ(vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc.get(), s.Id()), s.sketch);
    EXPECT_TRUE(s.sketch->IsActive());
    EXPECT_EQ(s.sketch->GetOwnerElementId(), vexo::ElementId::InvalidID);
    EXPECT_TRUE(s.sketch->GetAllCurves().empty());

    // Graphics nodes 0 and 1 are the X and Y axes.
    auto x = s.plane->GetAxis(0), y = s.plane->GetAxis(1);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(x->GetDirection().IsAlmostEqualTo(Vector3d::UnitX, kTol));
    EXPECT_TRUE(y->GetDirection().IsAlmostEqualTo(Vector3d::UnitZ, kTol));
    // Two axes exist, so index 2 is past the end and gives null.
    EXPECT_EQ(s.plane->GetAxis(2), nullptr);
}

TEST_F(Sketches, SketchesAndPlanesAreRefusedWithoutWhatTheyNeed)
{
    EXPECT_EQ(tesk::IFamilySketchPlane::Create(nullptr, {}), nullptr);
    // The id belongs to an existing element, but that element is a reference plane and not a
    // sketch plane, so its mere existence is not enough.
    EXPECT_EQ(tesk::FamilySketch2D::Create(doc.get(), Plane(L"上下中心")->GetElementId()), nullptr); // no sketch plane
    EXPECT_EQ(tesk::FamilySketch2D::Create(nullptr, vexo::ElementId(1)), nullptr);
    // The fault hits the first creation after this line and no later one: the same call returns
    // null once and then succeeds. The sketch creation below is tested in the same way.
    vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1);
    EXPECT_EQ(tesk::IFamilySketchPlane::Create(doc.get(), {}), nullptr);
    tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc.get(), {});
    ASSERT_NE(plane, nullptr);
    vexo::FaultInjection::Get().FailNth("sketch-creation", 1);
    EXPECT_EQ(tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId()), nullptr);
    EXPECT_NE(tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId()), nullptr);
}

struct CurveRow {
    const char* name;
    tesk::IFamily2DSketchCurve* curve;
    Vector3d start, end;
    // Expected length of the curve in space; 0 means that the length is not checked, as for the
    // ellipse.
    double length;
};

TEST_F(Sketches, CurvesLieInTheSketchPlaneAndGiveTheirGeometryInSpace)
{
    const Sketch front = SketchOn(L"BMVI_Front"); // the plane y = 0, axes +X and +Z
    const Vector3d off(0, 30, 0);
    // The start is given 30 off the plane along its normal. Projection drops that part, so (-750,
    // 30, 0) becomes (-750, 0, 0) and the length is 1500.
    tesk::IFamily2DSketchCurve* line = Line(front, Vector3d(-750, 0, 0) + off, {750, 0, 0});
    tesk::IFamily2DSketchCurve* arc3 =
        tesk::IFamily2DSketchArc::Create(doc.get(), front.Id(), front.PlaneId(), {100, 0, 0}, {-100, 0, 0}, {0, 0, 100});
    // The first vector is the normal of the ellipse and the second its major direction. With the
    // centre at z = 500 and a major radius of 200, the angles 0 and pi give the ends x = 200 and x
    // = -200.
    tesk::IFamily2DSketchCurve* ellipse = tesk::IFamily2DSketchEllipse::Create(
        doc.get(), front.Id(), front.PlaneId(), {0, 0, 500}, Vector3d::NegaUnitY, Vector3d::UnitX, 200, 100, 0, kPi, true);
    // A column's section plane: x along +Y, y along -X, so the sketch lies in z = 0.
    tesk::IFamilySketchPlane* columnPlane =
        tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}));
    tesk::FamilySketch2D* column = tesk::FamilySketch2D::Create(doc.get(), columnPlane->GetElementId());
    const vexo::Coordinate3d& c = columnPlane->GetCoordinate();
    // With x along +Y and y along -X, the angle -pi/2 gives -300 * y = (300, 0, 0) and pi/2 gives
    // (-300, 0, 0). Angle 0 lies between them, so the arc passes through (0, 300, 0).
    auto* half = tesk::IFamily2DSketchArc::Create(doc.get(), column->GetElementId(), columnPlane->GetElementId(), {0, 0, 0}, c.X(),
                                                  c.Y(), 300, -kPi / 2, kPi / 2, true);
    // The same half circle given in the frame turned over and run clockwise.
    auto* mirrored = tesk::IFamily2DSketchArc::Create(doc.get(), column->GetElementId(), vexo::ElementId::InvalidID, {0, 0, 0},
                                                      c.X(), -c.Y(), 300, kPi / 2, -kPi / 2, false);
    // The rows below dereference these pointers, so the test stops here if a creation failed.
    ASSERT_TRUE(line && arc3 && ellipse && half && mirrored);

    const CurveRow rows[] = {
        {"line, start projected onto the plane", line, {-750, 0, 0}, {750, 0, 0}, 1500},
        {"arc through three points", arc3, {100, 0, 0}, {-100, 0, 0}, 100 * kPi},
        {"half ellipse", ellipse, {200, 0, 500}, {-200, 0, 500}, 0},
        {"arc by centre and angles", half, {300, 0, 0}, {-300, 0, 0}, 300 * kPi},
        {"the same arc given mirrored", mirrored, {300, 0, 0}, {-300, 0, 0}, 300 * kPi},
    };
    // Each curve is asked twice, directly and through its graphics curve, so that the two answers
    // cannot drift apart unnoticed.
    for (const CurveRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.curve->GetStartPoint().IsAlmostEqualTo(row.start, kTol));
        EXPECT_TRUE(row.curve->GetEndPoint().IsAlmostEqualTo(row.end, kTol));
        const vexo::IGraphicsCurve3d* g = row.curve->GetGeometryCurve();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetId(), vexo::GraphicsNodeId(tesk::IFamily2DSketchCurve::CurveNodeId));
        EXPECT_TRUE(g->GetStartPoint().IsAlmostEqualTo(row.start, kTol));
        EXPECT_TRUE(g->GetEndPoint().IsAlmostEqualTo(row.end, kTol));
        if (row.length > 0) {
            EXPECT_NEAR(g->GetLength(), row.length, 1e-7);
        }
    }
    // The three-point arc bulges through its middle point; the column arc through +Y.
    EXPECT_TRUE(dynamic_cast<const vexo::IGraphicsArc*>(arc3->GetGeometryCurve())->GetMiddlePoint().IsAlmostEqualTo({0, 0, 100}, kTol));
    EXPECT_TRUE(dynamic_cast<const vexo::IGraphicsArc*>(half->GetGeometryCurve())->GetMiddlePoint().IsAlmostEqualTo({0, 300, 0}, kTol));
    EXPECT_TRUE(dynamic_cast<const vexo::IGraphicsArc*>(mirrored->GetGeometryCurve())->GetMiddlePoint().IsAlmostEqualTo({0, 300, 0}, kTol));
    // In the plane's own coordinates the line runs along x.
    auto flat = line->GetCurve2d();
    EXPECT_TRUE(flat->GetStartPoint().IsAlmostEqualTo({-750, 0}, kTol));
    // Curves are listed in the order they were created, and the two arcs of the column's sketch do
    // not appear among them.
    EXPECT_EQ(front.sketch->GetAllCurves(), (std::vector<tesk::IFamily2DSketchCurve*>{line, arc3, ellipse}));
}

struct RefusedCurveRow {
    const char* name;
    // Holds the creation call back until the loop runs it, after the elements have been counted.
    // The void pointer lets rows that create lines, arcs and ellipses share one type.
    std::function<void*()> make;
};

TEST_F(Sketches, CurvesThatCannotBeDrawnAreRefusedAndTheSketchStaysAsItWas)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    const Sketch other = SketchOn(L"BMVI_Left");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vexo::IDocument* d = doc.get();
    // The rows cover wrong owners, degenerate shapes and bad numbers. For example, (5, 5, 0) and
    // (5, 5, 80) differ in space but fall on one point of the plane z = 0, which leaves a line
    // without length.
    const RefusedCurveRow rows[] = {
        {"no such sketch", [&] { return (void*)tesk::IFamily2DSketchLine::Create(d, s.PlaneId(), s.PlaneId(), {0, 0, 0}, {1, 0, 0}); }},
        {"another sketch's plane", [&] { return (void*)tesk::IFamily2DSketchLine::Create(d, s.Id(), other.PlaneId(), {0, 0, 0}, {1, 0, 0}); }},
        {"ends that meet once projected", [&] { return (void*)tesk::IFamily2DSketchLine::Create(d, s.Id(), s.PlaneId(), {5, 5, 0}, {5, 5, 80}); }},
        {"a non-finite end", [&] { return (void*)tesk::IFamily2DSketchLine::Create(d, s.Id(), s.PlaneId(), {nan, 0, 0}, {1, 0, 0}); }},
        {"three points on a line", [&] { return (void*)tesk::IFamily2DSketchArc::Create(d, s.Id(), s.PlaneId(), {0, 0, 0}, {2, 0, 0}, {1, 0, 0}); }},
        {"a zero radius", [&] { return (void*)tesk::IFamily2DSketchArc::Create(d, s.Id(), s.PlaneId(), {0, 0, 0}, Vector3d::UnitX, Vector3d::UnitY, 0, 0, 1, true); }},
        {"an ellipse off the plane", [&] { return (void*)tesk::IFamily2DSketchEllipse::Create(d, s.Id(), s.PlaneId(), {0, 0, 0}, Vector3d::UnitX, Vector3d::UnitY, 2, 1, 0, 1, true); }},
        {"no document", [&] { return (void*)tesk::IFamily2DSketchSlopeLine::Create(nullptr, s.Id(), s.PlaneId(), {0, 0, 0}, {1, 0, 0}); }},
    };
    // Counted after both sketches exist, so a difference after the loop could come only from an
    // element that a refused creation left behind.
    const std::size_t before = doc->GetAllElements().size();
    for (const RefusedCurveRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.make(), nullptr);
    }
    EXPECT_EQ(doc->GetAllElements().size(), before);
    EXPECT_TRUE(s.sketch->GetCurveIds().empty());

    // The second of the three creations fails. The first and third lines are made, and the sketch
    // lists two curves with no trace of the failed one.
    vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 2);
    EXPECT_NE(Line(s, {0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(tesk::IFamily2DSketchLine::Create(d, s.Id(), s.PlaneId(), {1, 0, 0}, {1, 1, 0}), nullptr);
    EXPECT_NE(Line(s, {1, 1, 0}, {0, 0, 0}), nullptr);
    EXPECT_EQ(s.sketch->GetCurveIds().size(), 2u);
}

TEST_F(Sketches, CurvesCarryTheirOwnerCoedgeIdAndBoundaryParameters)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchCurve* a = Line(s, {0, 0, 0}, {1000, 0, 0});
    tesk::IFamily2DSketchCurve* b = Line(s, {1000, 0, 0}, {1000, 1000, 0});
    auto* arrow = tesk::IFamily2DSketchSlopeLine::Create(doc.get(), s.Id(), s.PlaneId(), {500, 0, 0}, {500, 500, 0});
    auto* axis = tesk::IFamily2DSketchLine::CreateAsReference(doc.get(), s.Id(), s.PlaneId(), {0, 0, 0}, {0, 100, 0});
    ASSERT_TRUE(arrow && axis);
    EXPECT_EQ(a->GetOwnerElement(), a->GetElement());
    EXPECT_EQ(doc->GetElement(a->GetElementId()), a->GetElement());
    EXPECT_EQ(a->GetSketch(), s.sketch);
    EXPECT_EQ(a->GetElement()->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_CURVE);
    // Coedge ids count up from 0 in the order of creation, and slope arrows and reference lines
    // take a number as boundary lines do.
    EXPECT_EQ((std::vector<int>{a->GetCoedgeId(), b->GetCoedgeId(), arrow->GetCoedgeId(), axis->GetCoedgeId()}),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(axis->IsReferenceLine());
    EXPECT_FALSE(a->IsReferenceLine());

    const vexo::UniIdentity offset = GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid();
    const vexo::UniIdentity defineSlope = GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter()->GetUid();
    const vexo::UniIdentity slopeAngle = GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter()->GetUid();
    vexo::IElementParameters* params = a->GetOwnerElement()->GetElementParameters();
    ASSERT_NE(params, nullptr);
    // The order of the uids is checked too: offset, define slope, slope angle.
    EXPECT_EQ(params->GetParameterUids(), (std::vector<vexo::UniIdentity>{offset, defineSlope, slopeAngle}));
    EXPECT_TRUE(params->GetParameterByUid(offset)->IsValidParameter());
    EXPECT_EQ(params->GetParameterByUid(offset)->GetValueAsDouble(), 0.0);
    EXPECT_FALSE(params->GetParameterByUid(defineSlope)->GetValueAsBool());
    EXPECT_EQ(params->GetParameterByUid(slopeAngle)->GetValueAsDouble(), 0.0);
    // Slope arrows and reference lines are no boundary curves.
    for (tesk::IFamily2DSketchCurve* notBoundary : {static_cast<tesk::IFamily2DSketchCurve*>(arrow), static_cast<tesk::IFamily2DSketchCurve*>(axis)})
        EXPECT_FALSE(notBoundary->GetOwnerElement()->GetElementParameters()->GetParameterByUid(offset)->IsValidParameter());

    // A boundary curve links to the arrow that sets its slope; deleting the arrow unlinks it.
    a->SetSlopeArrowId(arrow->GetElementId());
    EXPECT_EQ(a->GetSlopeArrowId(), arrow->GetElementId());
    EXPECT_EQ(vexo::DocUtil::GetExternalObject<tesk::IFamily2DSketchSlopeLine>(doc.get(), a->GetSlopeArrowId()), arrow);
    // The id on the curve must not outlive the arrow: after the deletion it reads as invalid, so
    // nobody follows it to an element that is gone.
    ASSERT_TRUE(doc->DeleteElement(arrow->GetElementId()));
    EXPECT_EQ(a->GetSlopeArrowId(), vexo::ElementId::InvalidID);

    // Values of a parameter keep its kind.
    EXPECT_TRUE(params->SetParameter(offset, vexo::NewOwnerPtr<vexo::ParameterValueDouble>(600.0)));
    EXPECT_EQ(params->GetParameterByUid(offset)->GetValueAsDouble(), 600.0);
    // The offset holds a double, so a string is refused even though its text is a number. An
    // identity that names none of the parameters is refused as well, and the 600 set before stays.
    EXPECT_FALSE(params->SetParameter(offset, vexo::NewOwnerPtr<vexo::ParameterValueString>(L"600")));
    EXPECT_FALSE(params->SetParameter(vexo::UniIdentity(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(1.0)));
    EXPECT_EQ(params->GetParameterByUid(offset)->GetValueAsDouble(), 600.0);
}

TEST_F(Sketches, TheSlopeArrowKeepsHowItDefinesItsSlope)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    // The cast to the concrete class is needed for the slope settings used below. The arrow from
    // (0, 0) to (300, 400) is 500 long, as sqrt(300 * 300 + 400 * 400) = 500.
    auto* arrow = dynamic_cast<tesk::Family2DSketchSlopeLine*>(
        tesk::IFamily2DSketchSlopeLine::Create(doc.get(), s.Id(), s.PlaneId(), {0, 0, 0}, {300, 400, 0}));
    ASSERT_NE(arrow, nullptr);
    // A new arrow starts out defined by the heights of its ends; the heights and the angle are set
    // separately from the mode.
    EXPECT_EQ(arrow->GetDefinitionMode(), tesk::Family2DSketchSlopeLine::ByEndHeights);
    arrow->SetStartHeight(100);
    arrow->SetEndHeight(600);
    EXPECT_EQ(arrow->GetEndHeight() - arrow->GetStartHeight(), 500);
    EXPECT_NEAR((arrow->GetEndPoint() - arrow->GetStartPoint()).Length(), 500, kTol);
    arrow->SetDefinitionMode(tesk::Family2DSketchSlopeLine::BySlopeAngle);
    arrow->SetSlopeAngle(kPi / 6);
    // The mode is compared with the bare number 1, so a change to the enumerator's value fails
    // here.
    EXPECT_EQ(arrow->GetDefinitionMode(), 1);
    EXPECT_EQ(arrow->GetSlopeAngle(), kPi / 6);
}

TEST_F(Sketches, EveryChangeOfACurveMarksTheSketchSoThatItsReaderRunsAgain)
{
    familydoc::SketchReader::Register();
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchLine* line = Line(s, {0, 0, 0}, {1000, 0, 0});
    auto* reader = vexo::DocUtil::CreateElement<familydoc::SketchReader>(doc.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(reader, nullptr);
    // The reader depends on the sketch's data id alone, not on the curves' ids. A change to a
    // curve can therefore reach it only if the sketch itself is marked.
    reader->input = s.sketch->GetRegenDataId();
    vexo::IRegenerator* regenerator = doc->GetRegenerator();
    // Applies one change, regenerates the document and returns how many runs that added. A result
    // of 0 means that the change was not passed on, and 2 that the reader ran more than once for
    // it.
    auto runsAfter = [&](const std::function<void()>& change) {
        const int before = reader->runs;
        change();
        EXPECT_TRUE(regenerator->RegenerateDocument());
        return reader->runs - before;
    };
    EXPECT_EQ(runsAfter([] {}), 1); // the first regeneration
    // An idle regeneration must not run the reader, or the counts of 1 below would prove nothing.
    EXPECT_EQ(runsAfter([] {}), 0);
    EXPECT_EQ(runsAfter([&] { line->SetStartAndEndPoint({0, 0, 0}, {2000, 0, 0}); }), 1);
    EXPECT_EQ(runsAfter([&] {
                  line->GetOwnerElement()->GetElementParameters()->SetParameter(
                      GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(250.0));
              }),
              1);
    // Adding a curve counts as a change of the sketch, and so do a new coedge id and a deletion in
    // the next two checks.
    EXPECT_EQ(runsAfter([&] { Line(s, {2000, 0, 0}, {2000, 500, 0}); }), 1);
    EXPECT_EQ(runsAfter([&] { line->SetCoedgeId(9); }), 1);
    EXPECT_EQ(runsAfter([&] { doc->DeleteElement(line->GetElementId()); }), 1);
    // The line added two steps above is the one left, and the move below is checked on it.
    EXPECT_EQ(s.sketch->GetCurveIds().size(), 1u);
    // Moving the sketch's element moves its plane and every curve.
    tesk::IFamily2DSketchCurve* rest = s.sketch->GetAllCurves().front();
    // The plane and the curve move together, yet the reader runs once. Both ends of the remaining
    // line rise from z = 0 to z = 300, in the curve and in its graphics.
    EXPECT_EQ(runsAfter([&] {
                  EXPECT_TRUE(s.sketch->GetElement()->GetElementTransformationComponent()->Translate(
                      vexo::ElementMoveContext({0, 0, 300})));
              }),
              1);
    EXPECT_TRUE(rest->GetStartPoint().IsAlmostEqualTo({2000, 0, 300}, kTol));
    EXPECT_TRUE(rest->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({2000, 500, 300}, kTol));
    // A curve alone is not moved out of its sketch.
    EXPECT_FALSE(rest->GetElement()->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({0, 0, 1})));
}

TEST_F(Sketches, DeletingThePlaneDeletesTheSketchAndItsCurves)
{
    const Sketch s = SketchOn(L"BMVI_Left");
    // Ids are kept instead of pointers, because after the deletion they can still be looked up.
    const vexo::ElementId a = Line(s, {0, 0, 0}, {0, 10, 0})->GetElementId();
    const vexo::ElementId b = Line(s, {0, 10, 0}, {0, 10, 10})->GetElementId();
    auto* named = s.sketch->GetAllCurves()[1];
    named->GetElement()->GetBasicInformation()->SetName(L"Top");
    // A name is searched among the sketch's curves, and one that no curve has gives null.
    EXPECT_EQ(s.sketch->GetCurveByName(L"Top"), named);
    EXPECT_EQ(s.sketch->GetCurveByName(L"Bottom"), nullptr);
    const vexo::ElementId sketchId = s.Id();
    ASSERT_TRUE(doc->DeleteElement(s.PlaneId()));
    for (const vexo::ElementId& gone : {sketchId, a, b}) EXPECT_EQ(doc->GetElement(gone), nullptr);
}

TEST_F(Sketches, ReferenceLinesLieInTheirWorkPlaneAndMoveWithIt)
{
    const vexo::ElementId level = vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(View(L"BMVI_BaseLevel"));
    // The leg of an elbow with angle a and radius 450: tan(pi / 8) * 450 is about 186.4, so the
    // arc's centre lies at x = -186.4.
    const double a = kPi / 4, l = std::tan(a / 2) * 450;
    tesk::IFamilyReferenceLine* radius = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), level, {-l, 0, 0}, {-l, -450, 0});
    // The angles run from 3 * pi / 2, straight below the centre, to 2 * pi - pi / 4. That is a
    // sweep of pi / 4 and a length of about 353.43.
    tesk::IFamilyReferenceLine* arc = tesk::IFamilyReferenceLine::CreateAsArcByAngle(doc.get(), level, {-l, 0, 0}, 450, 3 * kPi / 2,
                                                                                    2 * kPi - a, 1);
    ASSERT_TRUE(radius && arc);
    EXPECT_EQ(radius->GetElement()->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE);
    EXPECT_EQ(radius->GetGeometryCurve()->GetId(), vexo::GraphicsNodeId(1));
    EXPECT_TRUE(arc->IsArc());
    // The arc starts where the radius ends and sweeps pi/2 - a.
    EXPECT_TRUE(arc->GetGeometryCurve()->GetStartPoint().IsAlmostEqualTo(radius->GetGeometryCurve()->GetEndPoint(), kTol));
    EXPECT_TRUE(arc->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({450 * std::cos(a) - l, -450 * std::sin(a), 0}, kTol));
    EXPECT_NEAR(arc->GetGeometryCurve()->GetLength(), 450 * (kPi / 2 - a), 1e-9);
    // {101, 6}: the vertical plane through the line.
    EXPECT_EQ(tesk::IFamilyReferenceLine::PlaneThroughLineNodePath(), (std::vector<vexo::GraphicsNodeId>{101, 6}));
    auto through = radius->GetPlaneThroughLine();
    ASSERT_NE(through, nullptr);
    // The line runs along y, so the vertical plane through it faces x. The absolute value leaves
    // open which way the normal points, and the next check puts the line's start on the plane.
    EXPECT_NEAR(std::fabs(through->GetNormal().Dot(Vector3d::UnitX)), 1.0, kTol);
    EXPECT_NEAR(through->GetNormal().Dot(Vector3d(-l, 0, 0) - through->GetOrigin()), 0.0, kTol);
    // An arc determines no single vertical plane, so the result is null and callers have to test
    // for it.
    EXPECT_EQ(arc->GetPlaneThroughLine(), nullptr);
    radius->SetActive(false);
    EXPECT_FALSE(radius->IsActive());

    // On a plane of its own, the line follows the plane.
    vexo::IReferencePlane* shelf = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {0, 0, 1000}, {1, 0, 1000}, Vector3d::UnitY);
    // The start is given 100 below the shelf and is projected onto it, to z = 1000. Moving the
    // shelf by 200 along its normal then takes the line to z = 1200.
    tesk::IFamilyReferenceLine* onShelf =
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), shelf->GetElementId(), {0, 0, 900}, {100, 0, 1000});
    ASSERT_NE(onShelf, nullptr);
    EXPECT_TRUE(onShelf->GetGeometryCurve()->GetStartPoint().IsAlmostEqualTo({0, 0, 1000}, kTol));
    shelf->MoveAlongNormal(200);
    EXPECT_TRUE(onShelf->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({100, 0, 1200}, kTol));

    // The id of a reference line does not stand for a work plane, and a radius of 0 makes no arc;
    // both are refused with null.
    EXPECT_EQ(tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), radius->GetElementId(), {0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(tesk::IFamilyReferenceLine::CreateAsArcByAngle(doc.get(), level, {0, 0, 0}, 0, 0, 1, 1), nullptr);
    vexo::FaultInjection::Get().FailNth("reference-line-creation", 1);
    EXPECT_EQ(tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), level, {0, 0, 0}, {1, 0, 0}), nullptr);
    // Deleting the work plane deletes the lines on it.
    const vexo::ElementId shelfLine = onShelf->GetElementId();
    ASSERT_TRUE(doc->DeleteElement(shelf->GetElementId()));
    EXPECT_EQ(doc->GetElement(shelfLine), nullptr);
}

} // namespace
