/*
 * Checks the line, arc and plane nodes on their own, with values small enough to work out by hand.
 * The line tests move its end points and then compare the node with the geometry object it hands
 * out, since the two have to agree after each setter. Bad input is refused in two ways: creating
 * an arc gives null, while the plane's setter returns false and keeps its former state.
 */
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GIntersector.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vexo;

namespace {

// For results that pass through a division, a root or trigonometry; values compared with EXPECT_EQ
// have to come out exact.
constexpr double kTol = 1e-12;
constexpr double kPi = Constants::MATH_PI;

TEST(IGraphicsLine, EndPointsDirectionAndItsLineStayInStep)
{
    auto line = IGraphicsLine::Create({0, 0, 0}, {3, 4, 0});
    EXPECT_EQ(line->GetLength(), 5);
    EXPECT_TRUE(line->GetDirection().IsAlmostEqualTo({0.6, 0.8, 0}, kTol));
    EXPECT_EQ(line->GetBasePoint(), Vector3d(0, 0, 0));

    line->SetEndPoint({3, 4, 12});
    EXPECT_EQ(line->GetLength(), 13);
    // The end stays at (3, 4, 12) while the start moves, and the base point has to follow in both
    // the node and its geometry.
    line->SetStartPoint({3, 4, 2});
    EXPECT_EQ(line->GetBasePoint(), Vector3d(3, 4, 2));
    EXPECT_EQ(line->GetGeometry()->GetStartPoint(), Vector3d(3, 4, 2));
    line->SetStartAndEndPoint({10, 0, 0}, {0, 0, 0});
    EXPECT_EQ(line->GetDirection(), Vector3d(-1, 0, 0));
    EXPECT_EQ(line->GetGeometry()->GetEndPoint(), Vector3d(0, 0, 0));

    // A parameter from the intersection service gives the point by the line's own base point and direction.
    auto other = IGraphicsLine::Create({4, -1, 0}, {4, 1, 0});
    double t1 = 0, t2 = 0;
    // The line now starts at (10, 0, 0) and runs along (-1, 0, 0), so the crossing at x = 4 needs
    // t1 = 6: 10 - 6 = 4.
    ASSERT_TRUE(GIntersector::IntersectWithExtendable(line->GetGeometry(), other->GetGeometry(), t1, t2));
    EXPECT_TRUE((line->GetBasePoint() + line->GetDirection() * t1).IsAlmostEqualTo({4, 0, 0}, kTol));
}

TEST(IGraphicsLine, ClonesAreIndependentAndCastToTheirKinds)
{
    auto line = IGraphicsLine::Create({0, 0, 0}, {1, 0, 0});
    // Set before cloning, so that the copy's id below shows the id is carried over.
    line->SetId(12);
    auto copy = CloneAs<IGraphicsLine>(line.get());
    ASSERT_NE(copy, nullptr);
    copy->SetEndPoint({5, 0, 0});
    EXPECT_EQ(line->GetEndPoint(), Vector3d(1, 0, 0));
    EXPECT_EQ(copy->GetId(), GraphicsNodeId(12));
    EXPECT_NE(CloneAs<IGraphicsCurve3d>(line.get()), nullptr);
    // The cast to the curve base succeeds, but a kind the node is not gives null.
    EXPECT_EQ(CloneAs<IGraphicsArc>(line.get()), nullptr);
    EXPECT_EQ(CloneAs<IGraphicsBRepBody>(line.get()), nullptr);
}

TEST(IGraphicsArc, PointsAndLengthInItsFrame)
{
    // Frame at (1, 2, 3) whose x-y plane is the world's y-z plane: x -> y, y -> z.
    const Coordinate3d frame({1, 2, 3}, {0, 1, 0}, {0, 0, 1});
    // Angle 0 lies on the frame's x axis, so the start is 2 along world y from the centre and the
    // quarter turn ends 2 along world z. Halfway, each offset is 2 cos 45 degrees = sqrt 2.
    auto arc = IGraphicsArc::Create(frame, 2, 0, kPi / 2);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetLength(), kPi, kTol);
    EXPECT_TRUE(arc->GetStartPoint().IsAlmostEqualTo({1, 4, 3}, kTol));
    EXPECT_TRUE(arc->GetEndPoint().IsAlmostEqualTo({1, 2, 5}, kTol));
    EXPECT_TRUE(arc->GetMiddlePoint().IsAlmostEqualTo({1, 2 + std::sqrt(2.0), 3 + std::sqrt(2.0)}, kTol));
    EXPECT_EQ(arc->GetNormal(), Vector3d(1, 0, 0));
    EXPECT_NE(CloneAs<IGraphicsArc>(arc.get()), nullptr);

    EXPECT_NEAR(IGraphicsArc::Create(frame, 1, 0, 10)->GetLength(), 2 * kPi, kTol); // cut to the full circle
    // Zero radius, equal angles, an end angle below the start and a NaN radius each give null.
    EXPECT_EQ(IGraphicsArc::Create(frame, 0, 0, 1), nullptr);
    EXPECT_EQ(IGraphicsArc::Create(frame, 1, 1, 1), nullptr);
    EXPECT_EQ(IGraphicsArc::Create(frame, 1, 1, 0), nullptr);
    EXPECT_EQ(IGraphicsArc::Create(frame, std::numeric_limits<double>::quiet_NaN(), 0, 1), nullptr);
}

TEST(IGraphicsPlane, TakesAnyNonZeroNormalAndUnboundedRanges)
{
    auto plane = IGraphicsPlane::Create();
    EXPECT_EQ(plane->GetNormal(), Vector3d(0, 0, 1));
    EXPECT_EQ(plane->GetURange().GetMin(), Constants::MATH_NEGINFINITY);
    EXPECT_EQ(plane->GetVRange().GetMax(), Constants::MATH_INFINITY);

    // The normal's length of 5 is divided out. This normal and the u range 0 to 10 are the state
    // the refused calls must leave alone.
    ASSERT_TRUE(plane->Set({1, 2, 3}, {0, 0, -5}, {0, 10}, {Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY}));
    EXPECT_EQ(plane->GetNormal(), Vector3d(0, 0, -1));
    EXPECT_EQ(plane->GetOrigin(), Vector3d(1, 2, 3));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Intervald all(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
    EXPECT_FALSE(plane->Set({0, 0, 0}, {0, 0, 0}, all, all));
    EXPECT_FALSE(plane->Set({0, 0, 0}, {nan, 0, 1}, all, all));
    EXPECT_FALSE(plane->Set({nan, 0, 0}, {0, 0, 1}, all, all));
    EXPECT_FALSE(plane->Set({0, 0, 0}, {0, 0, 1}, {5, 1}, all));
    // NaN compares false with every number, so a check for min > max alone would let this range
    // through.
    EXPECT_FALSE(plane->Set({0, 0, 0}, {0, 0, 1}, all, {nan, 1}));
    EXPECT_EQ(plane->GetNormal(), Vector3d(0, 0, -1)); // unchanged by the refusals
    EXPECT_EQ(plane->GetURange(), Intervald(0, 10));
}

TEST(IGraphicsPlane, InPlaneAxesAreOrthonormalAroundTheNormal)
{
    // A fixed helper axis breaks down for a normal parallel to it, hence world x, both vertical
    // directions and one 0.001 off vertical.
    const Vector3d normals[] = {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {1, 1, 1}, {0, -3, 0.1}, {1e-3, 0, 1}};
    for (const Vector3d& n : normals) {
        auto plane = IGraphicsPlane::Create();
        ASSERT_TRUE(plane->Set({0, 0, 0}, n, {-1, 1}, {-1, 1}));
        const Coordinate3d c = plane->GetCoordinate();
        EXPECT_TRUE(c.Z().IsAlmostEqualTo(n.GetNormalized(), 1e-12));
        EXPECT_NEAR(c.X().Length(), 1, 1e-12);
        EXPECT_NEAR(c.X().Dot(c.Y()), 0, 1e-12);
        EXPECT_NEAR(c.X().Dot(n), 0, 1e-12);
        // Holds for (1, 0, 0), (1, 1, 1) with z 0.577 and (0, -3, 0.1) with z 0.033. Close to
        // vertical, the direction of u is left open.
        if (std::fabs(n.GetNormalized().Z()) < 0.9) {
            EXPECT_NEAR(c.X().Z(), 0, 1e-12); // u horizontal
        }
    }
}

} // namespace
