// The elbow: its bend drawn at 45 degrees and brought by the solve to its parameters, then
// opened, closed and widened; the transition: thirteen planes that its offsets do not move.
#include "MepFixture.h"

namespace {

using namespace meptest;
using vexo::GNRT_CenterPoint;
using vexo::GNRT_EndPoint;
using vexo::GNRT_StartPoint;
using vexo::GNRT_Whole;

// ExpectBend rebuilds the whole expected shape from r and a alone, so a test states two numbers
// after a solve and gets planes, lines, arc and measured angle checked together.
class Elbow : public MepTest {
protected:
    // The bend of centre radius r through angle a, as the constraints put it: L = r tan(a / 2),
    // the centre (-L, r) on both planes, the radius 01 down to the plane y = 0 that carries the leg
    // 02 to the junction (0, 0), the leg 03 from there to the bend's end
    // (-L + r sin a, r (1 - cos a)), the radius 04 back to the centre and the arc 05.
    // Each solve lands there to rounding, not only to the solver's tolerance.
    void ExpectBend(double r, double a)
    {
        // A thousand times tighter than kTol, the default of Near, so a solve that merely stops
        // inside a 1e-6 tolerance fails here.
        constexpr double kLanded = 1e-9;
        const double l = r * std::tan(a / 2);
        // With r = 450 and a = 45 degrees: l = 186.40, centre (-186.40, 450), foot (-186.40, 0)
        // and bend (131.80, 131.80), which is 186.40 from the junction, the same as the foot.
        const Vector3d centre(-l, r, 0), foot(-l, 0, 0), junction(0, 0, 0), bend(-l + r * std::sin(a), r * (1 - std::cos(a)), 0);
        const std::vector<vexo::IReferencePlane*> planes = OwnPlanes();
        // A failed ASSERT leaves this helper before the list is indexed, but the calling test goes
        // on.
        ASSERT_EQ(planes.size(), 2u);
        EXPECT_TRUE(Near(planes[0]->GetOrigin(), {-l, 0, 0}, kLanded));
        EXPECT_TRUE(Near(planes[1]->GetOrigin(), {0, r, 0}, kLanded));
        const std::vector<tesk::FamilyReferenceLine*> lines = Lines();
        ASSERT_EQ(lines.size(), 5u);
        // Creation order and drawing direction both count. The first four lines run head to tail
        // and close at the centre; the fifth, the arc, runs from the foot to the bend's end, so a
        // reversed arc fails.
        const std::pair<Vector3d, Vector3d> ends[] = {{centre, foot}, {foot, junction}, {junction, bend}, {bend, centre}, {foot, bend}};
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE("line 0" + std::to_string(i + 1));
            EXPECT_TRUE(Near(Start(lines[i]), ends[i].first, kLanded));
            EXPECT_TRUE(Near(End(lines[i]), ends[i].second, kLanded));
        }
        // The fifth line must really be an arc: its two ends alone would also fit a straight
        // chord, and centre and radius can be read from the arc interface only.
        const auto* arc = dynamic_cast<const vexo::IGraphicsArc*>(lines[4]->GetGeometryCurve());
        ASSERT_NE(arc, nullptr);
        EXPECT_TRUE(Near(arc->GetCenter(), centre, kLanded));
        EXPECT_NEAR(arc->GetRadius(), r, kLanded);
        // The leg 03 is as long as the leg 02: both tangents of the bend.
        EXPECT_NEAR((End(lines[2]) - Start(lines[2])).Length(), l, kLanded);
        // Measured works from the referenced geometry, not from the parameter, so this shows that
        // the lines themselves enclose the angle a, in radians.
        const auto angles = ConstraintsOf(tesk::FCT_Angle);
        ASSERT_EQ(angles.size(), 1u);
        EXPECT_NEAR(Measured(angles[0]), a, 1e-9);
    }
};

// Rows() keeps creation order and vectors compare element by element, so an added, missing or
// reordered row fails as much as a wrong value.
TEST_F(Elbow, TheRowsAreRadiusAngleAndTheTangentLegByFormula)
{
    tesk::FamMEPTemplates::InitElbowFamilyDocument(doc.get());
    // The angle is held in radians. The leg's value is expected to be evaluated from its formula
    // already: 450 tan(22.5 degrees) = 186.396.
    const std::vector<Row> expected = {
        Length(L"中心半径", 450),
        {L"角度", kPi / 4, L"", 3, 3, true},
        {L"长度1", 450 * std::tan(kPi / 8), L"中心半径*tan(角度/2)", 4, 2, true}, // 186.396...
        Length(L"内衬厚度", 0),
        Length(L"隔热层厚度", 0),
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ComponentName(), L"MEPElbowComponent");
}

// Compares the full list of constraints, so one too many or two swapped fail as well. The order of
// the references inside a constraint counts too.
TEST_F(Elbow, ItsLinesAreTiedEndToEndAndToThePlanesAndItsRadiiByTheAngle)
{
    tesk::FamMEPTemplates::InitElbowFamilyDocument(doc.get());
    ASSERT_TRUE(Warnings().empty());
    // In creation order the first plane is the one at x = -L and the second the one at y = r, the
    // same order ExpectBend relies on.
    const vexo::ElementId leg = OwnPlanes()[0]->GetElementId(), radius = OwnPlanes()[1]->GetElementId();
    const vexo::ElementId p3 = DefaultPlane(vexo::PRTRP_DefaultX)->GetElementId(), p4 = DefaultPlane(vexo::PRTRP_DefaultY)->GetElementId();
    std::vector<vexo::ElementId> l;
    for (const tesk::FamilyReferenceLine* line : Lines()) l.push_back(line->GetElementId());
    ASSERT_EQ(l.size(), 5u);
    // The first element's end meets the second one's start, which suits lines drawn head to tail.
    const std::vector<int> endToStart = {GNRT_EndPoint, GNRT_StartPoint};
    const std::vector<int> whole = {GNRT_Whole, GNRT_Whole};
    const std::vector<Tie> expected = {
        {tesk::FCT_Distance, {p3, radius}, whole, L"中心半径"},
        {tesk::FCT_Distance, {p4, leg}, whole, L"长度1"},
        {tesk::FCT_CoincidentPoints, {l[0], l[1]}, endToStart, L""},
        {tesk::FCT_CoincidentPoints, {l[1], l[2]}, endToStart, L""},
        {tesk::FCT_CoincidentPoints, {l[2], l[3]}, endToStart, L""},
        {tesk::FCT_CoincidentPoints, {l[3], l[0]}, endToStart, L""},
        {tesk::FCT_CoincidentPoints, {l[0], l[4]}, endToStart, L""},
        {tesk::FCT_CoincidentPoints, {l[4], l[3]}, endToStart, L""},
        {tesk::FCT_LiesOn, {leg, l[0]}, whole, L""},
        {tesk::FCT_LiesOn, {p3, l[1]}, whole, L""},
        {tesk::FCT_LiesOn, {radius, l[0]}, {GNRT_Whole, GNRT_StartPoint}, L""},
        {tesk::FCT_LiesOn, {leg, l[4]}, {GNRT_Whole, GNRT_CenterPoint}, L""},
        {tesk::FCT_LiesOn, {radius, l[4]}, {GNRT_Whole, GNRT_CenterPoint}, L""},
        {tesk::FCT_Angle, {l[0], l[3]}, whole, L"角度"},
    };
    EXPECT_EQ(Ties(), expected);
    // The dimension radius, its mode and the creation flag are read through the concrete angle
    // type, hence the cast from the general constraint.
    const auto* angle = dynamic_cast<const tesk::FamilyAngleConstraint*>(ConstraintsOf(tesk::FCT_Angle)[0]);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->GetDimensionRadius(), 1200.0);
    EXPECT_EQ(angle->GetDimensionMode(), 2);
    EXPECT_FALSE(angle->IsCreationFinished());
    // Dimensions are listed apart from the constraints. Their positions are compared exactly,
    // without a tolerance.
    const auto dimensions = DimensionList();
    ASSERT_EQ(dimensions.size(), 2u);
    EXPECT_EQ(dimensions[0]->GetPosition(), Vector3d(-1200, 0, 0));
    EXPECT_EQ(dimensions[1]->GetPosition(), Vector3d(0, 1200, 0));
}

// Uses two documents: the first gets the line builder alone, without planes or a solve, to show
// the raw drawing; the second gets the whole fitting, to show where the solve takes it.
TEST_F(Elbow, TheBuilderDrawsA45DegreeBendOfRadius450AndTheFirstSolveMovesItOntoItsPlanes)
{
    // Drawn alone: centre (-L, 0), L = 450 tan(pi/8), its end at 45 degrees past the foot.
    const vexo::IModelView* view = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), L"BMVI_BaseLevel");
    // The builder hands its lines back through the interface type, which is why IsActive below
    // needs a cast to the concrete class.
    std::vector<tesk::IFamilyReferenceLine*> lines;
    Access::CreateElbowReferenceLine(doc.get(), lines, view);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(Warnings().empty());
    // l = 186.40 is the tangent leg and s = 318.20 is both the sine and the cosine leg of the
    // radius at 45 degrees.
    const double l = 450 * std::tan(kPi / 8), s = 450 * std::sqrt(0.5);
    // This is the bend of ExpectBend shifted down by 450: the centre is at y = 0 instead of 450,
    // and the bend's end at -318.20 instead of 131.80.
    const Vector3d centre(-l, 0, 0), foot(-l, -450, 0), corner(0, -450, 0), bend(s - l, -s, 0); // bend about (131.80, -318.20)
    const std::pair<Vector3d, Vector3d> drawn[] = {{centre, foot}, {foot, corner}, {corner, bend}, {bend, centre}, {foot, bend}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(Start(lines[i]), drawn[i].first));
        EXPECT_TRUE(Near(End(lines[i]), drawn[i].second));
        EXPECT_FALSE(dynamic_cast<tesk::FamilyReferenceLine*>(lines[i])->IsActive());
    }
    // The line builder makes all six end-to-end ties itself, before any plane, distance or angle
    // constraint is there.
    EXPECT_EQ(ConstraintsOf(tesk::FCT_CoincidentPoints).size(), 6u);

    // The whole fitting: the first solve lifts the drawing by R = 450, onto its planes.
    NewDocument();
    // NewDocument has replaced doc and fm, so the readers below see nothing of the lines drawn
    // above, and those pointers are not used again.
    tesk::FamMEPTemplates::InitElbowFamilyDocument(doc.get());
    // One entry means exactly one solve ran on this document; a second run would lengthen the list
    // even if it succeeded.
    EXPECT_EQ(Solves(), std::vector<std::int64_t>{0});
    ExpectBend(450, kPi / 4);
}

// The steps run on one document without a reset, so each solve starts from the shape the step
// before left.
TEST_F(Elbow, ARightAnObtuseAngleAndAWiderRadiusReshapeTheBendAboutItsFreeJunction)
{
    tesk::FamMEPTemplates::InitElbowFamilyDocument(doc.get());
    // One parameter is set per step, while r and a give the full state expected afterwards,
    // including the value that was not touched.
    struct Step {
        const wchar_t* parameter;
        double value;
        double r, a;
        double leg; // 长度1 by its formula
    };
    // The third step widens the radius while the angle stays at 120 degrees. The bend's end is
    // then (-1039.23 + 519.62, 600 * 1.5) = (-519.62, 900), back past the junction, a case that
    // angles up to 90 degrees never reach.
    const Step steps[] = {
        {L"角度", kPi / 2, 450, kPi / 2, 450},                               // 450 tan(pi/4)
        {L"角度", 2 * kPi / 3, 450, 2 * kPi / 3, 450 * std::sqrt(3.0)},      // 450 tan(pi/3) = 779.42
        {L"中心半径", 600, 600, 2 * kPi / 3, 600 * std::sqrt(3.0)},          // 1039.23
        {L"角度", kPi / 4, 600, kPi / 4, 600 * (std::sqrt(2.0) - 1)},        // 600 tan(pi/8) = 248.53
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(vexo::StringUtil::ToString(s.parameter) + " " + std::to_string(s.value));
        ASSERT_TRUE(Set(s.parameter, s.value));
        // Read before Solve(), so the formula has to follow from setting the parameter alone; the
        // geometry is checked after the solve.
        EXPECT_NEAR(fm->GetDoubleValue(Parameter(L"长度1")), s.leg, 1e-9);
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ExpectBend(s.r, s.a);
    }
}

TEST_F(Elbow, LineNamesStandWhateverTheTranslationAndFormulasUseTheTranslatedNames)
{
    // The table has to be filled before the fitting creates its parameters. The entries for 01 and
    // 05 are there to be ignored: a line name that went through the translator would come out as
    // One or Five.
    Translate({{L"中心半径", L"Radius"},
               {L"角度", L"Angle"},
               {L"长度1", L"Leg%%1"},
               {L"01", L"One"},
               {L"05", L"Five"}});
    tesk::FamMEPTemplates::InitElbowFamilyDocument(doc.get());
    EXPECT_TRUE(Warnings().empty());
    std::vector<std::wstring> names;
    for (const tesk::FamilyReferenceLine* line : Lines()) names.push_back(line->GetElement()->GetBasicInformation()->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"01", L"02", L"03", L"04", L"05"}));
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, L"Radius");
    EXPECT_EQ(rows[1].name, L"Angle");
    // The percent signs must come through unchanged, and the formula must name the translated
    // parameters and still give 186.396.
    EXPECT_EQ(rows[2], (Row{L"Leg%%1", 450 * std::tan(kPi / 8), L"Radius*tan(Angle/2)", 4, 2, true}));
    ExpectBend(450, kPi / 4);
}

// ---- transition ---------------------------------------------------------------------------

class Transition : public MepTest {};

// The offset rows exist as parameters but drive no constraint, so the same plane table has to hold
// before and after they change.
TEST_F(Transition, ThirteenPlanesTwoHeldAt3000AndRowsThatMoveNothing)
{
    tesk::FamMEPTemplates::InitTransitionFamilyDocument(doc.get());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Rows(), (std::vector<Row>{Length(L"偏移宽度", 300), Length(L"偏移高度", 300), Length(L"内衬厚度", 0),
                                        Length(L"隔热层厚度", 0)}));
    EXPECT_EQ(ComponentName(), L"MEPTransitionComponent");

    // The expected planes stand in creation order. The extents lower and upper are
    // two-dimensional, in the plane's own axes about its origin.
    struct PlaneCase {
        Vector3d origin;
        Vector3d normal; // segment × direction
        std::wstring name;
        vexo::Vector2d lower, upper;
    };
    const Vector3d toFront(0, -1, 0), down(0, 0, -1);
    // The fifth and eleventh entries are the far planes at 3000, the two that get a distance
    // constraint. The planes at 300 match the offset rows' starting values without being tied to
    // them.
    const PlaneCase planes[] = {
        {{0, 300, 0}, toFront, L"参照平面", {-2250, -1500}, {2250, 1500}},
        {{0, 150, 0}, toFront, L"参照平面", {-2250, -1800}, {2250, 1800}},
        {{0, -150, 0}, toFront, L"参照平面", {-2250, -1800}, {2250, 1800}},
        {{0, -300, 0}, toFront, L"参照平面", {-2250, -1500}, {2250, 1500}},
        {{0, -3000, 0}, toFront, L"参照平面", {-2250, -2250}, {2250, 2250}},
        {{300, 0, 0}, Vector3d::UnitX, L"参照平面", {-1800, -2250}, {1800, 2250}},
        {{0, 0, 300}, down, L"参照平面", {-1500, -2250}, {1500, 2250}},
        {{0, 0, 150}, down, L"参照平面", {-1800, -2250}, {1800, 2250}},
        {{0, 0, -150}, down, L"参照平面", {-1800, -2250}, {1800, 2250}},
        {{0, 0, -300}, down, L"参照平面", {-1500, -2250}, {1500, 2250}},
        {{0, 0, -3000}, down, L"参照平面", {-2250, -2250}, {2250, 2250}},
        // Where the default planes y = 0 and z = 0 stand, with the host's own extent: the square
        // of their 4500 long segment.
        {{0, 0, 0}, Vector3d::UnitY, L"另一端宽度中心面", {-2250, -2250}, {2250, 2250}},
        {{0, 0, 0}, down, L"另一端高度中心面", {-2250, -2250}, {2250, 2250}},
    };
    // Reads the planes anew on each call, so the second call sees what the solve left. Origins and
    // normals get a tolerance; extents and names must match exactly.
    auto expectPlanes = [&] {
        const std::vector<vexo::IReferencePlane*> made = OwnPlanes();
        ASSERT_EQ(made.size(), 13u);
        for (std::size_t i = 0; i < 13; ++i) {
            SCOPED_TRACE("plane " + std::to_string(i + 1));
            EXPECT_TRUE(Near(made[i]->GetOrigin(), planes[i].origin, 1e-9));
            EXPECT_TRUE(Near(made[i]->GetNormal(), planes[i].normal, 1e-12));
            EXPECT_EQ(made[i]->GetBasicInformation()->GetName(), planes[i].name);
            EXPECT_EQ(made[i]->GetMinPoint(), planes[i].lower);
            EXPECT_EQ(made[i]->GetMaxPoint(), planes[i].upper);
        }
    };
    expectPlanes();

    const std::vector<vexo::IReferencePlane*> made = OwnPlanes();
    const vexo::ElementId p3 = DefaultPlane(vexo::PRTRP_DefaultX)->GetElementId(), p5 = DefaultPlane(vexo::PRTRP_DefaultZ)->GetElementId();
    const std::vector<int> whole = {GNRT_Whole, GNRT_Whole};
    // Both distances have an empty driver, so no parameter can change the 3000. As Ties() lists
    // every constraint, this also shows that the other eleven planes are tied to nothing.
    EXPECT_EQ(Ties(), (std::vector<Tie>{{tesk::FCT_Distance, {p3, made[4]->GetElementId()}, whole, L""},
                                        {tesk::FCT_Distance, {p5, made[10]->GetElementId()}, whole, L""}}));
    const auto distances = ConstraintsOf(tesk::FCT_Distance);
    EXPECT_EQ(distances[0]->GetCoordinate().Z(), Vector3d::UnitZ); // the base level's
    // (1, 0, 0) × (0, 0, 1) = (0, -1, 0), which is toFront.
    EXPECT_EQ(distances[1]->GetCoordinate().Z(), toFront);         // X × Z
    for (const tesk::IFamilyConstraint* c : distances) {
        // The value stored in the constraint and the distance measured from the planes are checked
        // separately, since either could be off alone.
        EXPECT_NEAR(dynamic_cast<const tesk::IFamilyDimensionConstraint*>(c)->GetMeasure().value, 3000, 1e-9);
        EXPECT_NEAR(Measured(c), 3000, 1e-9);
    }
    for (const tesk::FamilyMultiDistanceDimension* d : DimensionList()) EXPECT_EQ(d->GetPosition(), Vector3d(-2800, 0, 0));

    // Both values differ from the initial 300 and from each other, so a plane that followed either
    // row would show up in expectPlanes().
    ASSERT_TRUE(Set(L"偏移宽度", 450));
    ASSERT_TRUE(Set(L"偏移高度", 600));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    expectPlanes();
}

TEST_F(Transition, ARefusedPlaneEndsTheBuilderAndTheFarPlanesItDidNotMakeEndTheFitting)
{
    for (int refused = 1; refused <= 13; ++refused) {
        SCOPED_TRACE("plane " + std::to_string(refused));
        // Without the reset the warnings of earlier passes would pile up and the single expected
        // message would not match.
        vexo::testing::ResetHost();
        NewDocument();
        // Armed after NewDocument, so the default planes are not counted and the number refers to
        // the fitting's own planes.
        vexo::FaultInjection::Get().FailNth("reference-plane-creation", refused);
        tesk::FamMEPTemplates::InitTransitionFamilyDocument(doc.get());
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"创建参照平面失败"});
        // The planes made before the refusal stay and none is tried after it within that builder:
        // a refusal at 8 leaves 7.
        EXPECT_EQ(OwnPlanes().size(), static_cast<std::size_t>(refused - 1));
        // Plane 5 is the first far plane, plane 11 the second.
        const std::size_t distances = (refused > 5 ? 1u : 0u) + (refused > 11 ? 1u : 0u);
        EXPECT_EQ(ConstraintsOf(tesk::FCT_Distance).size(), distances);
        // A refusal at 12 or 13 comes after both far planes, so both distances are made and the
        // solve still runs; at 11 or earlier the fitting ends without one.
        EXPECT_EQ(Solves(), distances == 2 ? std::vector<std::int64_t>{0} : std::vector<std::int64_t>{});
    }
}

TEST_F(Transition, ARefusedRowEndsTheFittingBeforeItsThicknesses)
{
    // A row of the same name is put in first, so that the fitting's own attempt to add it is
    // refused.
    ASSERT_NE(Access::AddFamilyParameter(fm, L"偏移高度", 1, vexo::GetUnitUid_Length(), false, L""), nullptr);
    vexo::testing::ResetHost();
    tesk::FamMEPTemplates::InitTransitionFamilyDocument(doc.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"参数添加不成功! ", L"创建“偏移高度”参数不成功"}));
    // The existing row comes first and keeps its value 1. The width row, made before the refusal,
    // is not taken back, and the two thickness rows are never reached.
    EXPECT_EQ(Rows(), (std::vector<Row>{Length(L"偏移高度", 1), Length(L"偏移宽度", 300)}));
    EXPECT_TRUE(OwnPlanes().empty());
    EXPECT_TRUE(Solves().empty());
}

} // namespace
