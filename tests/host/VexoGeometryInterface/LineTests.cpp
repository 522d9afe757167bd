/*
 * Checks 3D line segments and two ways of finding where two of them meet: GGeoDistance gives the
 * meeting point, GIntersector gives a parameter along each line. Both run over the same table of
 * pairs, so their verdicts on extended lines have to agree. The last test narrows down how far
 * apart two lines may pass and still count as meeting.
 */
#include "VexoGeometryInterface/GGeoDistance.h"
#include "VexoGeometryInterface/GIntersector.h"
#include "VexoGeometryInterface/ILine3d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vexo;

namespace {

constexpr double kTol = 1e-9;

TEST(ILine3d, ParametrisationRunsFromTheStartInLengthUnits)
{
    // The line is 10 long and its direction has unit length, so parameter 4 lies 4 above the
    // start: z = 3 + 4 = 7.
    auto line = ILine3d::Create({1, 2, 3}, {1, 2, 13});
    EXPECT_EQ(line->GetBasePoint(), Vector3d(1, 2, 3));
    EXPECT_EQ(line->GetDirection(), Vector3d(0, 0, 1));
    EXPECT_EQ(line->GetRange(), Intervald(0, 10));
    EXPECT_EQ(line->GetPoint(4), Vector3d(1, 2, 7));
    // The end stays at z = 13 while the start jumps past it to 23, so the direction flips.
    line->SetStartPoint({1, 2, 23});
    EXPECT_EQ(line->GetDirection(), Vector3d(0, 0, -1));
    line->Set({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(line->GetDirection(), Vector3d(0, 0, 0)); // degenerate: no direction
}

// One pair of segments, s1 to e1 and s2 to e2. The flag meetExtended treats both as endless lines,
// while meetOnSegments wants the point within both segments, so it can hold only where the first
// one does.
struct LinePair {
    const char* name;
    Vector3d s1, e1, s2, e2;
    bool meetExtended;
    bool meetOnSegments;
    Vector3d point; // where they meet, when they do
};

// Hand-made pairs: the meeting point follows from the coordinates.
const LinePair kPairs[] = {
    {"crossing inside both", {0, 0, 0}, {10, 0, 0}, {4, -5, 0}, {4, 5, 0}, true, true, {4, 0, 0}},
    {"meeting beyond both ends", {0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {20, 15, 0}, true, false, {20, 0, 0}},
    {"meeting at an end point", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, true, true, {10, 0, 0}},
    {"oblique in space", {0, 0, 0}, {2, 2, 2}, {2, 0, 4}, {2, 4, 0}, true, true, {2, 2, 2}},
    {"skew", {0, 0, 0}, {10, 0, 0}, {5, -5, 1}, {5, 5, 1}, false, false, {}},
    {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, false, {}},
    {"coincident", {0, 0, 0}, {10, 0, 0}, {2, 0, 0}, {5, 0, 0}, false, false, {}},
    {"anti-parallel", {0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {0, 3, 0}, false, false, {}},
    {"zero-length line", {0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {4, 0, 0}, false, false, {}},
};

TEST(GGeoDistance, MeetingPointOfTwoLines)
{
    for (const LinePair& c : kPairs) {
        auto a = ILine3d::Create(c.s1, c.e1);
        auto b = ILine3d::Create(c.s2, c.e2);
        // A marker that is no expected meeting point. It shows that a call answering false leaves
        // the caller's point as it was.
        const Vector3d untouched(-7, -7, -7);
        Vector3d p = untouched;
        // With true the lines may be extended. In the pair "meeting beyond both ends" the first
        // line must go on from x = 10 to x = 20, so this call finds (20, 0, 0) and the one below,
        // with false, finds nothing.
        EXPECT_EQ(GGeoDistance::IsLineLineIntersected(a.get(), b.get(), p, true, 1e-6), c.meetExtended) << c.name;
        EXPECT_TRUE(p.IsAlmostEqualTo(c.meetExtended ? c.point : untouched, kTol)) << c.name;

        Vector3d q = untouched;
        EXPECT_EQ(GGeoDistance::IsLineLineIntersected(a.get(), b.get(), q, false, 1e-6), c.meetOnSegments) << c.name;
        EXPECT_TRUE(q.IsAlmostEqualTo(c.meetOnSegments ? c.point : untouched, kTol)) << c.name;
    }
    Vector3d p;
    auto a = ILine3d::Create({0, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(GGeoDistance::IsLineLineIntersected(nullptr, a.get(), p));
}

TEST(GIntersector, ParametersGiveTheMeetingPointOnEachLine)
{
    for (const LinePair& c : kPairs) {
        auto a = ILine3d::Create(c.s1, c.e1);
        auto b = ILine3d::Create(c.s2, c.e2);
        // No pair in the table meets at parameter -1 on either line, so the value shows below
        // whether a failed call wrote to the parameters.
        double t1 = -1, t2 = -1;
        ASSERT_EQ(GIntersector::IntersectWithExtendable(a.get(), b.get(), t1, t2), c.meetExtended) << c.name;
        if (!c.meetExtended) {
            EXPECT_EQ(t1, -1) << c.name;
            EXPECT_EQ(t2, -1) << c.name;
            continue;
        }
        // Works as base plus direction times t because t is a length. In the oblique pair t1 is
        // the distance from (0, 0, 0) to (2, 2, 2), about 3.46.
        EXPECT_TRUE((a->GetBasePoint() + a->GetDirection() * t1).IsAlmostEqualTo(c.point, kTol)) << c.name;
        EXPECT_TRUE((b->GetBasePoint() + b->GetDirection() * t2).IsAlmostEqualTo(c.point, kTol)) << c.name;
    }
    // The parameters are lengths from each start: 20 along the first line, -5 along the second.
    auto a = ILine3d::Create({0, 0, 0}, {10, 0, 0});
    auto b = ILine3d::Create({20, 5, 0}, {20, 15, 0});
    double t1 = 0, t2 = 0;
    ASSERT_TRUE(GIntersector::IntersectWithExtendable(a.get(), b.get(), t1, t2));
    EXPECT_NEAR(t1, 20, kTol);
    EXPECT_NEAR(t2, -5, kTol);
    EXPECT_FALSE(GIntersector::IntersectWithExtendable(a.get(), nullptr, t1, t2));
}

TEST(GIntersector, LinesMissingByMoreThanThePointToleranceDoNotMeet)
{
    auto a = ILine3d::Create({0, 0, 0}, {10, 0, 0});
    double t1 = 0, t2 = 0;
    // Seen from above, both pairs cross at (5, 0), so the height alone decides. A gap of 5e-7
    // still counts as meeting and 2e-6 does not, which places the limit between the two.
    auto near = ILine3d::Create({5, -5, 5e-7}, {5, 5, 5e-7});
    EXPECT_TRUE(GIntersector::IntersectWithExtendable(a.get(), near.get(), t1, t2));
    auto off = ILine3d::Create({5, -5, 2e-6}, {5, 5, 2e-6});
    EXPECT_FALSE(GIntersector::IntersectWithExtendable(a.get(), off.get(), t1, t2));
}

} // namespace
