/*
 * Checks the extrusions and cylinders of GBodyCreator against solids worked out by hand. PrismRows
 * is the shared table: three tests run through it, with the loops as drawn, with the loops
 * reversed and with the frames moved, so a new row must hold in all three. Further tables cover
 * outlines given as points in space, input that must give no body, and coordinates past the model
 * range. A section is held in a local while the creator reads it through a raw pointer. The range
 * test also reads the host journal and clears it before each row, so that an entry can be tied to
 * one call.
 */
#include "BodyExpect.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoMathInterface/Matrix4d.h"

#include <functional>
#include <limits>

using namespace vexo;
using namespace vexo::bodytest;

namespace {

constexpr double kPi = Constants::MATH_PI;
// At namespace scope, so the table lambdas can use it without capturing anything.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tilted about x so that cos = 0.8 and sin = 0.6: y axis (0, .8, .6), z axis (0, -.6, .8).
const Coordinate3d kTilted({0, 0, 0}, {1, 0, 0}, {0, 0.8, 0.6});
// The default frame; the rows that use it give their bounds directly in section coordinates, with
// the sweep along z.
const Coordinate3d kWorld;

// Wraps a single curve as a polygon of one loop. Ownership moves from the curve to the chain and
// from the chain to the polygon, so the caller holds just the result. The curve need not be
// closed: the half disc passes an open arc.
OwnerPtr<IPolygon> CurveLoop(OwnerPtr<ICurve2d> curve)
{
    auto chain = IPolyCurve::Create();
    chain->AddCurve(std::move(curve));
    auto polygon = IPolygon::Create();
    polygon->AddLoop(std::move(chain));
    return polygon;
}

// The angles have to be swapped together with the direction flag. Running counter-clockwise from
// pi to 0 would pass through the bottom and give the lower half, with bounds of -10 to 0 in y.
OwnerPtr<IPolygon> UpperHalfDisc(bool clockwise)
{
    // Counter-clockwise from (10, 0) over the top, or clockwise from (-10, 0) over the top; the
    // closing diameter is implied either way.
    return CurveLoop(clockwise ? IArc2d::Create({0, 0}, 10, kPi, 0, false) : IArc2d::Create({0, 0}, 10, 0, kPi, true));
}

// One extrusion and the solid it must give.
struct PrismRow {
    const char* name;
    Coordinate3d frame;
    // Builds a new polygon on each call; true asks for the same outline with its loops running the
    // other way.
    std::function<OwnerPtr<IPolygon>(bool reversed)> section;
    // Given in world space, not in the frame's axes, which is why the tilted rows pass
    // kTilted.Z(). Its length carries no meaning: (0, 0, 5) sweeps as far as (0, 0, 1).
    Vector3d direction;
    // The distance along the direction; a negative one sweeps to the opposite side, so 10 becomes
    // -10..0 in z.
    double length;
    Expected expected;
};

const Loop kRect{{0, 0}, {30, 0}, {30, 20}, {0, 20}};
// Area 30*10 + 10*10 = 400. The inner corner at (10, 10) makes it concave, so a convex hull would
// come out too large.
const Loop kL{{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {0, 20}};

// Face counts follow one pattern: a side face for each edge of each loop, plus two end faces for
// each solid. A whole ellipse is one edge and gives 3, while a half disc has its arc and the
// implied diameter and gives 4.
std::vector<PrismRow> PrismRows()
{
    return {
        {"rectangle", kWorld, [](bool r) { return PolygonOf({kRect}, r); }, {0, 0, 1}, 10,
         {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}}, // 30*20*10
        {"negative length", kWorld, [](bool r) { return PolygonOf({kRect}, r); }, {0, 0, 1}, -10,
         {6000, 1, 6, {0, 0, -10}, {30, 20, 0}}},
        {"direction of any length", kWorld, [](bool r) { return PolygonOf({kRect}, r); }, {0, 0, 5}, 10,
         {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}},
        // y: 20*.8 = 16 down to -10*.6 = -6; z: up to 20*.6 + 10*.8 = 20
        {"tilted frame", kTilted, [](bool r) { return PolygonOf({kRect}, r); }, kTilted.Z(), 10,
         {6000, 1, 6, {0, -6, 0}, {30, 16, 20}}},
        // sheared along x: base 30*20, height 10
        {"oblique sweep", kWorld, [](bool r) { return PolygonOf({kRect}, r); }, {1, 0, 1}, 10 * std::sqrt(2.0),
         {6000, 1, 6, {0, 0, 0}, {40, 20, 10}}},
        {"hole", kWorld, [](bool r) { return PolygonOf({kRect, {{5, 5}, {15, 5}, {15, 10}, {5, 10}}}, r); }, {0, 0, 1}, 25,
         {13750, 1, 10, {0, 0, 0}, {30, 20, 25}}}, // 30*20*25 - 10*5*25; 4 + 4 + 2 faces
        {"two disjoint loops", kWorld,
         [](bool r) { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}}, r); },
         {0, 0, 1}, 5, {1000, 2, 12, {0, 0, 0}, {30, 10, 5}}}, // 2 * 10*10*5
        {"island in a hole", kWorld,
         [](bool r) {
             // All three loops run counter-clockwise here, so the hole must be found from the
             // nesting and not from its direction. The ring is 900 - 400 = 500 and the island 100;
             // 600 * 4 gives 2400. The ring has 4 + 4 + 2 faces and the island 6, in two separate
             // solids.
             return PolygonOf({{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{5, 5}, {25, 5}, {25, 25}, {5, 25}},
                               {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, r);
         },
         {0, 0, 1}, 4, {2400, 2, 16, {0, 0, 0}, {30, 30, 4}}}, // (30*30 - 20*20 + 10*10)*4; 10 + 6 faces
        {"collinear points stay edges", kWorld,
         [](bool r) { return PolygonOf({{{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}}}, r); }, {0, 0, 1}, 3,
         {600, 1, 7, {0, 0, 0}, {20, 10, 3}}}, // 20*10*3; 5 edges + 2
        {"duplicate and closing points", kWorld,
         [](bool r) { return PolygonOf({{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, r); }, {0, 0, 1}, 2,
         {200, 1, 6, {0, 0, 0}, {10, 10, 2}}},
        {"concave L in the tilted frame", kTilted, [](bool r) { return PolygonOf({kL}, r); }, kTilted.Z(), 10,
         {4000, 1, 8, {0, -6, 0}, {30, 16, 20}}}, // (30*10 + 10*10)*10
        {"ellipse", kWorld,
         [](bool r) { return CurveLoop(IEllipse2d::Create({0, 0}, {1, 0}, 20, 15, 0, 2 * kPi, !r)); }, {0, 0, 1}, 10,
         {3000 * kPi, 1, 3, {-20, -15, 0}, {20, 15, 10}}}, // pi*20*15*10
        {"ellipse with the larger semi-axis across", kWorld,
         [](bool r) { return CurveLoop(IEllipse2d::Create({0, 0}, {1, 0}, 15, 20, 0, 2 * kPi, !r)); }, {0, 0, 1}, 10,
         {3000 * kPi, 1, 3, {-15, -20, 0}, {15, 20, 10}}},
        {"ellipse on a turned axis", kWorld,
         [](bool r) { return CurveLoop(IEllipse2d::Create({0, 0}, {0, 3}, 20, 15, 0, 2 * kPi, !r)); }, {0, 0, 1}, 10,
         {3000 * kPi, 1, 3, {-15, -20, 0}, {15, 20, 10}}},
        {"half disc", kWorld, [](bool r) { return UpperHalfDisc(r); }, {0, 0, 1}, 10,
         {500 * kPi, 1, 4, {-10, 0, 0}, {10, 10, 10}}}, // pi*10*10/2*10
        {"half disc drawn clockwise", kWorld, [](bool r) { return UpperHalfDisc(!r); }, {0, 0, 1}, 10,
         {500 * kPi, 1, 4, {-10, 0, 0}, {10, 10, 10}}},
    };
}

class BodyCreatorTest : public vexo::testing::HostTest {};

// The base case of the table: frames and loops exactly as written in the rows.
TEST_F(BodyCreatorTest, ExtrudesSectionsToHandComputedSolids)
{
    for (const PrismRow& row : PrismRows()) {
        auto section = row.section(false);
        auto body = GBodyCreator::CreateExtrudeBody(row.frame, section.get(), row.direction, row.length);
        ExpectBody(body.get(), row.expected, row.name);
    }
}

// The direction in which a loop is drawn must not matter. The expected values are the same as for
// the loops as drawn, so a negative volume or a solid on the wrong side of the section would fail.
TEST_F(BodyCreatorTest, ReversedLoopsGiveTheSameSolids)
{
    for (const PrismRow& row : PrismRows()) {
        auto section = row.section(true);
        auto body = GBodyCreator::CreateExtrudeBody(row.frame, section.get(), row.direction, row.length);
        ExpectBody(body.get(), row.expected, std::string(row.name) + ", loops reversed");
    }
}

// Moves the frame in three ways and expects the solid to follow rigidly: volume, solids and faces
// stay, and the bounds move along. The section stays in its own 2D coordinates and is reused for
// all three.
TEST_F(BodyCreatorTest, MovedFramesMoveTheSolidsOnly)
{
    const Vector3d shift(1000, -500, 250);
    Matrix4d quarter; // about z through the origin: (x, y) -> (-y, x)
    ASSERT_TRUE(quarter.MakeRotate({0, 0, 0}, {0, 0, 1}, kPi / 2));
    Matrix4d oblique;
    // An axis and angle that line up with nothing, so the faces of the rows leave the coordinate
    // planes.
    ASSERT_TRUE(oblique.MakeRotate({5, -3, 2}, {1, 2, 3}, 0.7));

    for (const PrismRow& row : PrismRows()) {
        auto section = row.section(false);
        const Expected& e = row.expected;

        Coordinate3d moved = row.frame;
        // Changes the origin and keeps the axes, so the direction of the row can be passed on as
        // it is.
        moved.SetOrigin(row.frame.Origin() + shift);
        // The temporary body lives until the end of the whole statement, so the raw pointer from
        // get() stays valid while ExpectBody works.
        ExpectBody(GBodyCreator::CreateExtrudeBody(moved, section.get(), row.direction, row.length).get(),
                   {e.volume, e.solids, e.faces, e.min + shift, e.max + shift}, std::string(row.name) + ", translated");

        Coordinate3d turned = row.frame;
        ASSERT_TRUE(turned.Transform(quarter));
        // The direction is in world space and must be turned along with the frame; left alone, it
        // could end up in the section's plane. For the bounds, x takes the negated y range and y
        // the old x range: 0..30 by 0..20 becomes -20..0 by 0..30.
        ExpectBody(GBodyCreator::CreateExtrudeBody(turned, section.get(), quarter.TransformVector(row.direction), row.length).get(),
                   {e.volume, e.solids, e.faces, {-e.max.Y(), e.min.X(), e.min.Z()}, {-e.min.Y(), e.max.X(), e.max.Z()}},
                   std::string(row.name) + ", quarter turn");

        Coordinate3d rotated = row.frame;
        ASSERT_TRUE(rotated.Transform(oblique));
        // No bounds are compared here, because the box around an obliquely turned solid does not
        // follow from the old box. Validity, volume and face count do not depend on the position
        // and are checked instead.
        auto body = GBodyCreator::CreateExtrudeBody(rotated, section.get(), oblique.TransformVector(row.direction), row.length);
        // Ends the test on null, since the lines below read through the pointer.
        ASSERT_NE(body, nullptr) << row.name;
        EXPECT_TRUE(GBodyMeasure::IsValid(body->GetGeometry())) << row.name;
        // The tolerance is multiplied by the volume, so small and large rows are held to the same
        // relative precision.
        EXPECT_NEAR(GBodyMeasure::GetVolume(body->GetGeometry()), e.volume, kVolumeRelTol * e.volume) << row.name;
        EXPECT_EQ(body->GetGeometry()->GetFaceCount(), e.faces) << row.name;
    }
}

// There is no frame here: the plane has to be found from the points themselves, so the table
// includes one outline in a plane that is not parallel to any axis.
TEST_F(BodyCreatorTest, ExtrudesOutlinesGivenByPointsInSpace)
{
    // Also the length of (1, 1, 1). Sweeping by it along that direction moves each point by
    // exactly 1 in x, y and z, which takes the upper bounds from 10 to 11, or the lower ones from
    // 0 to -1 when swept backwards. The volume is 50 * sqrt(3) * sqrt(3) = 150.
    const double r3 = std::sqrt(3.0);
    struct Row { const char* name; std::vector<Vector3d> points; Vector3d direction; double length; Expected expected; };
    // In the last row the repeated first point is dropped while the collinear one stays a corner:
    // 5 edges and 2 ends make 7 faces.
    const Row rows[] = {
        {"rectangle across the x axis", {{0, -25, -50}, {0, 25, -50}, {0, 25, 0}, {0, -25, 0}}, {1, 0, 0}, 3000,
         {7.5e6, 1, 6, {0, -25, -50}, {3000, 25, 0}}}, // 50*50*3000
        {"upright box", {{-6, -25, 0}, {6, -25, 0}, {6, 25, 0}, {-6, 25, 0}}, {0, 0, 1}, 875,
         {525000, 1, 6, {-6, -25, 0}, {6, 25, 875}}}, // 12*50*875
        // triangle of area 50*sqrt(3) swept sqrt(3) along its normal
        {"triangle in an oblique plane", {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}, {1, 1, 1}, r3,
         {150, 1, 5, {0, 0, 0}, {11, 11, 11}}},
        {"the same swept backwards", {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}, {1, 1, 1}, -r3,
         {150, 1, 5, {-1, -1, -1}, {10, 10, 10}}},
        {"collinear point and closing point", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         {0, 0, 1}, 1, {100, 1, 7, {0, 0, 0}, {10, 10, 1}}},
    };
    for (const Row& row : rows)
        ExpectBody(GBodyCreator::CreateExtrudeBodyByPoints(row.points, row.direction, row.length).get(), row.expected,
                   row.name);
}

// Bad input must give a null body instead of an exception or a broken solid, for all three
// creators.
TEST_F(BodyCreatorTest, RejectedInputsGiveNoBody)
{
    // Shared by the rows whose section is fine and whose length or direction is not. Those lambdas
    // capture it by reference, so it has to outlive the loop below.
    auto square = PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    struct Row { const char* name; std::function<OwnerPtr<IGraphicsBRepBody>()> make; };
    // Some rows need a second look. The bow-tie crosses itself at (5, 5), and its two halves
    // cancel to a signed area of 0. The row named "points: two" lists three, but the last repeats
    // the first. The cylinder centres 1e-7 apart and the length of -5e-7 are not zero, yet too
    // short to count; the negative sign shows that the size of the length matters. A direction of
    // (1, 1, 0) lies in the section's plane and would sweep no volume.
    const Row rows[] = {
        {"NaN coordinate", [] { auto p = PolygonOf({{{0, 0}, {kNaN, 0}, {10, 10}}}); return GBodyCreator::CreateExtrudeBody(kWorld, p.get(), {0, 0, 1}, 5); }},
        {"two points", [] { auto p = PolygonOf({{{0, 0}, {10, 0}}}); return GBodyCreator::CreateExtrudeBody(kWorld, p.get(), {0, 0, 1}, 5); }},
        {"zero area", [] { auto p = PolygonOf({{{0, 0}, {5, 0}, {10, 0}}}); return GBodyCreator::CreateExtrudeBody(kWorld, p.get(), {0, 0, 1}, 5); }},
        {"bow-tie", [] { auto p = PolygonOf({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}); return GBodyCreator::CreateExtrudeBody(kWorld, p.get(), {0, 0, 1}, 5); }},
        {"no loop", [] { auto p = IPolygon::Create(); return GBodyCreator::CreateExtrudeBody(kWorld, p.get(), {0, 0, 1}, 5); }},
        {"null polygon", [] { return GBodyCreator::CreateExtrudeBody(kWorld, nullptr, {0, 0, 1}, 5); }},
        {"zero length", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, 0); }},
        {"length within the point tolerance", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, -5e-7); }},
        {"NaN length", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, kNaN); }},
        {"infinite length", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, Constants::MATH_INFINITY); }},
        {"zero direction", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 0}, 5); }},
        {"direction in the section's plane", [&] { return GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {1, 1, 0}, 5); }},
        {"points: NaN", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {1, 0, kNaN}, {1, 1, 0}}, {0, 0, 1}, 5); }},
        {"points: two", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 0, 1}, 5); }},
        {"points: collinear", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 1}, 5); }},
        {"points: bow-tie", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 0, 1}, 5); }},
        {"points: not in one plane", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}}, {0, 0, 1}, 5); }},
        {"points: zero length", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0, 0, 1}, 0); }},
        {"cylinder: zero radius", [] { return GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 10}, 0); }},
        {"cylinder: negative radius", [] { return GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 10}, -1); }},
        {"cylinder: NaN radius", [] { return GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 10}, kNaN); }},
        {"cylinder: one centre", [] { return GBodyCreator::CreateSolidCylinder({1, 2, 3}, {1, 2, 3 + 1e-7}, 5); }},
        {"cylinder: NaN centre", [] { return GBodyCreator::CreateSolidCylinder({kNaN, 0, 0}, {0, 0, 10}, 5); }},
    };
    for (const Row& row : rows) EXPECT_EQ(row.make(), nullptr) << row.name;
    // The journal must hold no kernel failure after all the rows, so the input has to be turned
    // down without the kernel failing on it.
    EXPECT_TRUE(vexo::testing::JournalKinds({"kernel-failure"}).empty());
}

// A refusal for range differs from plain bad input in that it leaves one journal entry with its
// reason. A transform past the range is refused as well and must leave the body in place.
TEST_F(BodyCreatorTest, BodiesBeyondTheModelRangeAreRefusedWithTheirReason)
{
    // The range is 1e9 along every axis: a square at 1e9 - 20 fits, swept 30 beyond it does not.
    auto square = PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    // The sweep of 10 ends at 1e9 - 10 and fits; the sweep of 30 would end at 1e9 + 10.
    const Coordinate3d edge({0, 0, 1e9 - 20}, {1, 0, 0}, {0, 1, 0});
    EXPECT_NE(GBodyCreator::CreateExtrudeBody(edge, square.get(), {0, 0, 1}, 10), nullptr);
    // A body that fits must leave no refusal behind.
    EXPECT_TRUE(vexo::testing::JournalKinds({"body-refused"}).empty());
    struct Row { const char* name; std::function<OwnerPtr<IGraphicsBRepBody>()> make; const wchar_t* reason; };
    const Row rows[] = {
        {"swept beyond", [&] { return GBodyCreator::CreateExtrudeBody(edge, square.get(), {0, 0, 1}, 30); },
         L"extrusion: a coordinate lies beyond the model range"},
        {"section beyond", [&] {
             // Lies past the limit on the negative side, so the range has to be tested by absolute
             // value.
             return GBodyCreator::CreateExtrudeBody(Coordinate3d({-2e9, 0, 0}, {1, 0, 0}, {0, 1, 0}), square.get(), {0, 0, 1}, 5);
         },
         L"extrusion: a coordinate lies beyond the model range"},
        {"points beyond", [] { return GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {3e9, 0, 0}, {0, 1, 0}}, {0, 0, 1}, 5); },
         L"extrusion: a coordinate lies beyond the model range"},
        {"cylinder beyond", [] { return GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 1e9}, 5); },
         L"cylinder: a coordinate lies beyond the model range"},
    };
    for (const Row& row : rows) {
        // Without this, the entries of earlier rows would add up and the count of one below would
        // fail from the second row on.
        vexo::HostJournal::Get().Clear();
        EXPECT_EQ(row.make(), nullptr) << row.name;
        const auto refused = vexo::HostJournal::Get().Filter({"body-refused"});
        // Fatal on purpose, because the next line reads element 0.
        ASSERT_EQ(refused.size(), 1u) << row.name;
        EXPECT_EQ(refused[0].text, row.reason) << row.name;
    }
    // A body moved out of the range stays where it was.
    auto body = GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, 5);
    Matrix4d far;
    // The box itself is small and near the origin; it is the move that would take it out of range.
    far.MakeTranslate({0, 2e9, 0});
    EXPECT_FALSE(body->Transform(far));
    ExpectBody(body.get(), {500, 1, 6, {0, 0, 0}, {10, 10, 5}}, "not moved");
}

// The end discs are square to the axis, so on a slanted axis they reach past the centres and widen
// the bounds. Along a coordinate axis they add nothing in that direction.
TEST_F(BodyCreatorTest, CylindersOnAnyAxis)
{
    // sqrt(1 - 1/3) is the sine of the angle between the diagonal and a coordinate axis, and 3 *
    // sqrt(2/3) = sqrt(6), about 2.45, is the reach of the disc on each axis.
    const double s6 = std::sqrt(6.0); // 3 * sqrt(1 - 1/3): a disc of radius 3 across (1, 1, 1)
    struct Row { const char* name; Vector3d base, top; double radius; Expected expected; };
    // The upside-down row swaps base and top and must give the same solid as the upright one. For
    // the slanted row the volume is pi * 25 * 50 = 1250 * pi. All have 3 faces: the side and two
    // discs.
    const Row rows[] = {
        {"upright", {0, 0, 0}, {0, 0, 100}, 10, {10000 * kPi, 1, 3, {-10, -10, 0}, {10, 10, 100}}}, // pi*10^2*100
        {"upside down", {0, 0, 100}, {0, 0, 0}, 10, {10000 * kPi, 1, 3, {-10, -10, 0}, {10, 10, 100}}},
        // axis (.6, 0, .8), length 50: the end discs reach 5*.8 along x, 5 along y, 5*.6 along z
        {"slanted in x-z", {0, 0, 0}, {30, 0, 40}, 5, {1250 * kPi, 1, 3, {-4, -5, -3}, {34, 5, 43}}},
        {"along the diagonal", {0, 0, 0}, {10, 10, 10}, 3,
         {90 * std::sqrt(3.0) * kPi, 1, 3, {-s6, -s6, -s6}, {10 + s6, 10 + s6, 10 + s6}}}, // pi*9*10*sqrt(3)
    };
    for (const Row& row : rows)
        ExpectBody(GBodyCreator::CreateSolidCylinder(row.base, row.top, row.radius).get(), row.expected, row.name);
}

// The three creators count on one shared "body-creation" counter, so the order of the calls
// decides which one fails.
TEST_F(BodyCreatorTest, InjectedFailureGivesNoBodyOnce)
{
    auto square = PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    // The first extrusion is call 1 and passes, the cylinder is call 2 and gives null, and the
    // extrusion by points is call 3 and passes again. The inputs are all valid, so the null can
    // come from the injected failure alone.
    FaultInjection::Get().FailNth("body-creation", 2);
    EXPECT_NE(GBodyCreator::CreateExtrudeBody(kWorld, square.get(), {0, 0, 1}, 5), nullptr);
    EXPECT_EQ(GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 1}, 1), nullptr);
    EXPECT_NE(GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 1}, 1), nullptr);
}

} // namespace
