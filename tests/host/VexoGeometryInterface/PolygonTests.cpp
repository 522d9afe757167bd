/*
 * Checks chains of plane curves, the polygons whose loops they form, and the arcs and ellipses
 * they are made of. Small builders turn point lists or single curves into chains and polygons,
 * which tables of cases then put to the test. Polygon validity is examined three ways: by named
 * cases, against a slow reference on random outlines, and on a very long staircase. The test that
 * makes creation fail resets the host before and after, since it arms a fault in shared state.
 */
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace vexo;

namespace {

using Loop = std::vector<Vector2d>;
constexpr double kPi = Constants::MATH_PI;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A point list need not repeat its first point. Three points give two line curves, and the polygon
// takes the edge from the last point to the first as implied.
OwnerPtr<IPolygon> PolygonOf(const std::vector<Loop>& loops)
{
    auto polygon = IPolygon::Create();
    for (const Loop& l : loops) polygon->AddLoop(IPolyCurve::Create(l));
    return polygon;
}

// Moves each curve into the chain and ignores what AddCurve answers, so tests can also build
// broken chains and ask IsValid about them afterwards.
OwnerPtr<IPolyCurve> ChainOf(std::vector<OwnerPtr<ICurve2d>> curves)
{
    auto chain = IPolyCurve::Create();
    for (auto& c : curves) chain->AddCurve(std::move(c));
    return chain;
}

OwnerPtr<IPolygon> PolygonOf(OwnerPtr<IPolyCurve> loop)
{
    auto polygon = IPolygon::Create();
    polygon->AddLoop(std::move(loop));
    return polygon;
}

// Filled with push_back because the elements of a braced list are constant and cannot be moved out
// of it. A null second curve is left out.
std::vector<OwnerPtr<ICurve2d>> Curves(OwnerPtr<ICurve2d> a, OwnerPtr<ICurve2d> b = nullptr)
{
    std::vector<OwnerPtr<ICurve2d>> v;
    v.push_back(std::move(a));
    if (b) v.push_back(std::move(b));
    return v;
}

TEST(IPolyCurve, DropsConsecutiveDuplicatePoints)
{
    // The expected number of curves is one less than the number of points left after dropping.
    struct Case { const char* name; Loop points; int curves; };
    // Points 5e-7 apart merge and points 2e-6 apart do not. A point is compared with its neighbour
    // and not with all earlier ones, so going out and back to the start keeps both lines.
    const Case cases[] = {
        {"distinct", {{0, 0}, {10, 0}, {10, 10}}, 2},
        {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, 2},
        {"repeat within the tolerance", {{0, 0}, {10, 0}, {10, 5e-7}, {10, 10}}, 2},
        {"repeat just beyond the tolerance", {{0, 0}, {10, 0}, {10, 2e-6}, {10, 10}}, 3},
        {"one point", {{3, 4}}, 0},
        {"one point twice", {{3, 4}, {3, 4}}, 0},
        {"a return to the first point is kept", {{0, 0}, {10, 0}, {0, 0}}, 2},
    };
    for (const Case& c : cases) {
        auto chain = IPolyCurve::Create(c.points);
        EXPECT_EQ(chain->GetCurveCount(), c.curves) << c.name;
        // With a single point left there is no curve at all, and such a chain is not valid.
        EXPECT_EQ(chain->IsValid(), c.curves > 0) << c.name;
    }
}

TEST(IPolyCurve, IsValidOnlyForChainedFiniteCurves)
{
    EXPECT_FALSE(IPolyCurve::Create()->IsValid()); // empty
    EXPECT_FALSE(IPolyCurve::Create()->AddCurve(nullptr));

    // The arc has its centre at (10, 5) and starts at -90 degrees, which is (10, 0), exactly where
    // the line ends.
    auto chained = ChainOf(Curves(ILine2d::Create({0, 0}, {10, 0}), IArc2d::Create({10, 5}, 5, -kPi / 2, kPi / 2, true)));
    EXPECT_TRUE(chained->IsValid());

    auto gap = ChainOf(Curves(ILine2d::Create({0, 0}, {10, 0}), ILine2d::Create({10, 0.001}, {10, 10})));
    EXPECT_FALSE(gap->IsValid());

    EXPECT_FALSE(ChainOf(Curves(IArc2d::Create({0, 0}, 0.0, 0, 1, true)))->IsValid());           // zero radius
    EXPECT_FALSE(ChainOf(Curves(IEllipse2d::Create({0, 0}, {0, 0}, 2, 1, 0, 1, true)))->IsValid()); // no axis
    // Comparisons with NaN are false, so a distance check that only looks for "too far" would let
    // this point through.
    EXPECT_FALSE(IPolyCurve::Create({{0, 0}, {kNaN, 1}, {2, 2}})->IsValid());
}

TEST(IPolyCurve, RefusedCreationGivesNoChain)
{
    vexo::testing::ResetHost();
    // Of the creations that follow, the second fails and the third works again, so the fault fires
    // once. A chain counts as one creation together with the line inside it.
    FaultInjection::Get().FailNth("curve-creation", 2);
    EXPECT_NE(IPolyCurve::Create({{0, 0}, {1, 0}}), nullptr);
    EXPECT_EQ(IPolyCurve::Create({{0, 0}, {1, 0}}), nullptr);
    EXPECT_NE(IPolyCurve::Create({{0, 0}, {1, 0}}), nullptr);
    // Creating an empty chain goes through the same fault point as creating one from points.
    FaultInjection::Get().FailNth("curve-creation", 1);
    EXPECT_EQ(IPolyCurve::Create(), nullptr);
    // The checks above are EXPECT and not ASSERT, so this line is reached even when one fails and
    // the fault settings do not leak into later tests.
    vexo::testing::ResetHost();
}

TEST(IPolygon, ValidityTest)
{
    // The polygon is built by a function, so a row can use point lists, curves or no loop at all.
    struct Case { const char* name; std::function<OwnerPtr<IPolygon>()> make; bool valid; };
    // Either direction of travel is valid, and so is an open chain whose ends the implied edge
    // joins, such as the half disc. Touching is refused as much as crossing. The sliver has an
    // area of 0.0015 and a perimeter of about 2000, a ratio of 7.5e-7, too thin to count as an
    // area.
    const Case cases[] = {
        {"square", [] { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}); }, true},
        {"square closed by repeating its first point", [] { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}); }, true},
        {"clockwise square", [] { return PolygonOf({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}); }, true},
        {"collinear points on an edge", [] { return PolygonOf({{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}}); }, true},
        {"concave L", [] { return PolygonOf({{{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {0, 20}}}); }, true},
        {"two disjoint loops", [] { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}}); }, true},
        {"loop with a hole", [] { return PolygonOf({{{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {{5, 5}, {15, 5}, {15, 10}, {5, 10}}}); }, true},
        {"full ellipse", [] { return PolygonOf(ChainOf(Curves(IEllipse2d::Create({0, 0}, {1, 0}, 20, 15, 0, 2 * kPi, true)))); }, true},
        {"half disc", [] { return PolygonOf(ChainOf(Curves(IArc2d::Create({0, 0}, 10, 0, kPi, true)))); }, true},
        {"no loop", [] { return IPolygon::Create(); }, false},
        {"NaN coordinate", [] { return PolygonOf({{{0, 0}, {10, kNaN}, {10, 10}, {0, 10}}}); }, false},
        {"infinite coordinate", [] { return PolygonOf({{{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {10, 10}}}); }, false},
        {"two points", [] { return PolygonOf({{{0, 0}, {10, 0}}}); }, false},
        {"two distinct points repeated", [] { return PolygonOf({{{0, 0}, {10, 0}, {0, 0}, {10, 0}}}); }, false},
        {"three collinear points", [] { return PolygonOf({{{0, 0}, {5, 0}, {10, 0}}}); }, false},
        {"sliver whose mean width is below the tolerance", [] { return PolygonOf({{{0, 0}, {1000, 0}, {1000, 1.5e-6}, {0, 1.5e-6}}}); }, false},
        {"bow-tie", [] { return PolygonOf({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}); }, false},
        {"spike folding back over an edge", [] { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {10, 5}, {0, 10}}}); }, false},
        {"loop touching itself at a vertex", [] { return PolygonOf({{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}}); }, false},
        {"loops crossing each other", [] { return PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}); }, false},
        {"hole touching the outer loop", [] { return PolygonOf({{{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {{0, 5}, {10, 5}, {10, 10}, {0, 10}}}); }, false},
        {"a chain with a gap", [] { return PolygonOf(ChainOf(Curves(ILine2d::Create({0, 0}, {10, 0}), ILine2d::Create({10, 1}, {0, 10})))); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.make()->IsValid(), c.valid) << c.name;
}

// The validity rule tested the slow way: every pair of segments of all loops.
bool ValidByEveryPair(const std::vector<Loop>& loops)
{
    // One tolerance serves for folds, thin outlines and the clearance between segments.
    constexpr double eps = Constants::DOUBLE_EPS;
    // Distance from p to the segment from a to b, not to the endless line: t is held between 0 and
    // 1. For p = (12, 0) and the segment (0, 0) to (10, 0), t is cut from 1.2 to 1 and the
    // distance is 2. A segment of no length counts as the point a.
    auto dist = [](const Vector2d& p, const Vector2d& a, const Vector2d& b) {
        const Vector2d ab = b - a;
        const double t = std::clamp(ab.SqrLength() > 0 ? (p - a).Dot(ab) / ab.SqrLength() : 0.0, 0.0, 1.0);
        return (p - (a + ab * t)).Length();
    };
    // Gives 1 when p lies left of the direction from a to b, -1 when it lies right, and 0 when it
    // is on the line.
    auto side = [](const Vector2d& a, const Vector2d& b, const Vector2d& p) {
        const double c = (b - a).Cross(p - a);
        return c > 0 ? 1 : (c < 0 ? -1 : 0);
    };
    // Besides its ends, a segment keeps its loop, its place i in it and the loop's size n, which
    // the pair test needs to recognise neighbours.
    struct Seg { Vector2d a, b; size_t loop, i, n; };
    std::vector<Seg> segs;
    for (size_t l = 0; l < loops.size(); ++l) {
        const Loop& p = loops[l];
        const size_t n = p.size();
        if (n < 3) return false;
        double area = 0, perimeter = 0;
        for (size_t i = 0; i < n; ++i) {
            // Sums the signed area, negative for a clockwise loop. That is why the test after the
            // loop takes its absolute value.
            area += p[i].Cross(p[(i + 1) % n]) / 2;
            perimeter += (p[(i + 1) % n] - p[i]).Length();
            segs.push_back({p[i], p[(i + 1) % n], l, i, n});
            // no fold back over the segment before
            const Vector2d &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
            // Neighbours share the point b, so the pair test below has to skip them and a fold
            // must be caught here. For (10, 0), (10, 10), (10, 5) the point c lies on the segment
            // a to b, at distance 0. Repeated points fail here too.
            if (dist(c, a, b) <= eps || dist(a, b, c) <= eps) return false;
        }
        // Compares area with perimeter, so a long thin loop fails however large its area. Written
        // as "not greater" so that a NaN area fails as well.
        if (!(std::fabs(area) > eps * perimeter)) return false;
    }
    for (size_t i = 0; i < segs.size(); ++i)
        for (size_t j = i + 1; j < segs.size(); ++j) {
            const Seg &s = segs[i], &t = segs[j];
            // Neighbours differ by 1 in place, or by n - 1 for the last and first segment of a
            // loop. The subtraction cannot wrap round, because within one loop t always comes
            // after s.
            if (s.loop == t.loop && (t.i - s.i == 1 || t.i - s.i == s.n - 1)) continue;
            // A true crossing has the ends of each segment strictly on opposite sides of the
            // other. A mere touch makes one product 0 and is left to the distances below.
            const bool cross = side(s.a, s.b, t.a) * side(s.a, s.b, t.b) < 0 && side(t.a, t.b, s.a) * side(t.a, t.b, s.b) < 0;
            // Two segments that do not cross are closest at an end of one of them, so these four
            // distances are enough.
            if (cross || std::min({dist(s.a, t.a, t.b), dist(s.b, t.a, t.b), dist(t.a, s.a, s.b), dist(t.b, s.a, s.b)}) <= eps)
                return false;
        }
    return true;
}

TEST(IPolygon, ValidityAgreesWithTestingEveryPairOfSegments)
{
    // The fixed seed gives the same outlines on each run with the same standard library, so a
    // failing case number can be looked up again.
    std::mt19937 random(20240517);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_int_distribution<int> size(3, 30);
    // Draws 3 to 30 points in a square of side 100, shifted by dx along x. Left in random order
    // they mostly cross themselves, and sorted by angle they mostly do not.
    auto randomLoop = [&](bool starShaped, double dx) {
        Loop loop(static_cast<size_t>(size(random)));
        for (Vector2d& p : loop) p = {coordinate(random) + dx, coordinate(random)};
        if (starShaped) {
            // sorted by angle about the centre: simple unless two points line up with it
            Vector2d c;
            for (const Vector2d& p : loop) c += p / static_cast<double>(loop.size());
            std::sort(loop.begin(), loop.end(), [&](const Vector2d& a, const Vector2d& b) {
                return std::atan2(a.Y() - c.Y(), a.X() - c.X()) < std::atan2(b.Y() - c.Y(), b.X() - c.X());
            });
        }
        return loop;
    };
    int valid = 0, invalid = 0;
    for (int k = 0; k < 600; ++k) {
        // Two out of three outlines are sorted by angle, which keeps both verdicts frequent.
        std::vector<Loop> loops{randomLoop(k % 3 != 0, 0)};
        // One case in four gets a second loop. Shifted by 150 it covers x from 150 to 250, clear
        // of the first loop's 0 to 100. Shifted by 50 it shares the range from 50 to 100.
        if (k % 4 == 1) loops.push_back(randomLoop(true, k % 8 == 1 ? 150 : 50)); // apart, or overlapping
        const bool expected = ValidByEveryPair(loops);
        (expected ? valid : invalid)++;
        EXPECT_EQ(PolygonOf(loops)->IsValid(), expected) << "case " << k;
    }
    // Both verdicts were put to the test.
    EXPECT_GT(valid, 100);
    EXPECT_GT(invalid, 100);
}

TEST(IPolygon, LongStaircaseOutlinesAreTestedAgainstTheirLongEdges)
{
    // 2000 steps of 200 by 150 over a soffit 120 below the pitch line: the soffit and the floor
    // span the whole outline, the steps each a short stretch of it.
    auto staircase = [](int raised) {
        // The soffit lies 120 below the pitch line measured square to the slope. A step is 250
        // along the slope for 200 across, so straight down that is 120 * 250 / 200 = 150, and the
        // outline starts at (0, -150).
        Loop loop{{0, -120 * 250.0 / 200}};
        for (int k = 0; k < 2000; ++k) {
            loop.push_back({200.0 * k, 150.0 * (k + 1)});
            // The step whose number equals raised has its outer corner lowered by 400. Passing -1
            // matches no step and leaves the staircase as it is.
            loop.push_back({200.0 * (k + 1), 150.0 * (k + 1) + (k == raised ? -400 : 0)});
        }
        loop.push_back({200.0 * 2000, 150.0 * 2000 - 120 * 250.0 / 200});
        // The first point stays in place and the others are reversed. The soffit thus becomes the
        // first edge, the steps follow from the top down, and the implied closing edge is the
        // short one at x = 0.
        std::reverse(loop.begin() + 1, loop.end());
        return loop;
    };
    EXPECT_TRUE(PolygonOf({staircase(-1)})->IsValid());
    // One step corner pushed down through the soffit, far from either end.
    EXPECT_FALSE(PolygonOf({staircase(1234)})->IsValid());
}

TEST(IPolygon, LoopsAreOwnedAndCopiedWithTheirCurves)
{
    auto polygon = PolygonOf({{{0, 0}, {10, 0}, {10, 10}}});
    // A refused null loop must not be counted, as the next check confirms.
    EXPECT_FALSE(polygon->AddLoop(nullptr));
    ASSERT_EQ(polygon->GetLoopCount(), 1);
    // An index past either end gives null.
    EXPECT_EQ(polygon->GetLoop(1), nullptr);
    EXPECT_EQ(polygon->GetLoop(-1), nullptr);

    // The loop added to the original afterwards must not show up in the copy, which has loops of
    // its own.
    auto copy = polygon->Clone();
    polygon->AddLoop(IPolyCurve::Create({{20, 0}, {30, 0}, {30, 10}}));
    EXPECT_EQ(copy->GetLoopCount(), 1);
    EXPECT_EQ(copy->GetLoop(0)->GetCurve(1)->GetEndPoint(), Vector2d(10, 10));
}

TEST(IPolygon, TextFormNamesEveryCurveWithExactNumbers)
{
    // The value 0.1 has no exact binary form, yet the text must read 0.1 and not a long row of
    // digits. The loop prints two lines for its three points, as the implied closing edge is not a
    // curve.
    auto polygon = PolygonOf({{{0, 0}, {0.1, 0}, {0.1, 2.5}}});
    auto arcLoop = ChainOf(Curves(IArc2d::Create({1, 2}, 3, 0, 0.5, true)));
    polygon->AddLoop(std::move(arcLoop));
    EXPECT_EQ(polygon->ToString(), L"Polygon{Loop{Line(0, 0; 0.1, 0) Line(0.1, 0; 0.1, 2.5)}"
                                   L"Loop{Arc(1, 2; r 3; a 0; span 0.5)}}");
    EXPECT_EQ(IPolygon::Create()->ToString(), L"Polygon{}");
}

TEST(Curve2d, ArcAndEllipseSpansAndEndPoints)
{
    const double tol = 1e-12;
    // The span is signed, positive for counter-clockwise and negative for clockwise, and its size
    // never exceeds a full turn in these cases.
    struct ArcCase { double a0, a1; bool ccw; double span; };
    const ArcCase arcs[] = {
        {0, kPi / 2, true, kPi / 2},
        {0, kPi / 2, false, -3 * kPi / 2},   // clockwise the long way round
        {kPi, 0, false, -kPi},
        {0, 0, true, 2 * kPi},               // equal angles: the full circle
        {0, 5 * kPi / 2, true, kPi / 2},     // taken modulo 2 pi
    };
    for (const ArcCase& c : arcs) {
        auto arc = IArc2d::Create({1, 1}, 2, c.a0, c.a1, c.ccw);
        EXPECT_NEAR(arc->GetSpan(), c.span, tol);
        // Length is radius times the size of the span: the clockwise arc from 0 to pi / 2 measures
        // 2 * 3 * pi / 2 = 3 * pi.
        EXPECT_NEAR(arc->GetLength(), 2 * std::fabs(c.span), tol);
        // The ends follow from the angles as they were given, since whole turns do not move a
        // point on the circle.
        EXPECT_TRUE(arc->GetStartPoint().IsAlmostEqualTo(Vector2d(1 + 2 * std::cos(c.a0), 1 + 2 * std::sin(c.a0)), tol));
        EXPECT_TRUE(arc->GetEndPoint().IsAlmostEqualTo(Vector2d(1 + 2 * std::cos(c.a1), 1 + 2 * std::sin(c.a1)), tol));
    }
    auto half = IArc2d::Create({0, 0}, 10, 0, kPi, true);
    // Half of the span of pi is a quarter turn, which puts the middle at the top of the circle.
    EXPECT_TRUE(half->GetMiddlePoint().IsAlmostEqualTo({0, 10}, tol));

    // The first semi-axis lies along the given direction, whichever is larger.
    auto e = IEllipse2d::Create({5, 0}, {0, 2}, 3, 8, 0, kPi / 2, true);
    EXPECT_TRUE(e->GetAxisDirection().IsAlmostEqualTo({0, 1}, tol));
    EXPECT_TRUE(e->GetStartPoint().IsAlmostEqualTo({5, 3}, tol));
    EXPECT_TRUE(e->GetEndPoint().IsAlmostEqualTo({-3, 0}, tol)); // cross axis points to -x
    // A full circle drawn as an ellipse has the circle's length.
    EXPECT_NEAR(IEllipse2d::Create({0, 0}, {1, 0}, 4, 4, 0, 2 * kPi, true)->GetLength(), 8 * kPi, 1e-9);
}

} // namespace
