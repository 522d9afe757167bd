/*
 * Checks the rotations, coordinate systems and vector angles of the math library against cases
 * worked out by hand. Several tests walk a table of rows, and refusals are checked by a false
 * return and by an object that must stay as it was. Coordinate3d is filled through Set, through
 * its constructor, and as raw memory by Raw, which lets invalid values in for IsOrthonormal to
 * judge.
 */
#include "VexoFoundation/Constants.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector3dUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using vexo::Constants;
using vexo::Coordinate3d;
using vexo::Matrix4d;
using vexo::Vector2d;
using vexo::Vector3d;

namespace {

// Fits results that are exact up to rounding near one. Checks with larger numbers or longer chains
// of operations pass 1e-9 instead.
constexpr double kTol = 1e-12;

// Compares each component by itself with an absolute tolerance, so a failure shows which axis is
// off and a NaN in a result fails too.
void ExpectNear(const Vector3d& a, const Vector3d& b, double tol = kTol)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

TEST(Matrix4d, RotationFollowsTheRightHandRule)
{
    struct Case { Vector3d point, axis; double angle; Vector3d in, out; };
    const double q = Constants::MATH_PI / 2;
    // In the last row the point (2,1) lies (1,0) from the line through (1,1). The half turn makes
    // that (-1,0), giving (0,1), and z stays 5 along the axis.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, q, {1, 0, 0}, {0, 1, 0}},       // x turns onto y about +z
        {{0, 0, 0}, {1, 0, 0}, q, {0, 1, 0}, {0, 0, 1}},       // y onto z about +x
        {{0, 0, 0}, {0, 1, 0}, q, {0, 0, 1}, {1, 0, 0}},       // z onto x about +y
        {{0, 0, 0}, {0, 0, -2}, q, {1, 0, 0}, {0, -1, 0}},     // axis length does not matter
        {{1, 1, 0}, {0, 0, 1}, Constants::MATH_PI, {2, 1, 5}, {0, 1, 5}}, // about a line through (1,1)
    };
    for (const Case& c : cases) {
        Matrix4d m;
        ASSERT_TRUE(m.MakeRotate(c.point, c.axis, c.angle));
        ExpectNear(m.TransformPoint(c.in), c.out);
        EXPECT_TRUE(m.IsRigid());
    }
}

TEST(Matrix4d, RejectsZeroAxisAndInvertsAffineMaps)
{
    Matrix4d m;
    // The matrix gets a visible content first, so a refused rotation that reset or partly
    // overwrote it would show.
    m.MakeTranslate({5, 0, 0});
    EXPECT_FALSE(m.MakeRotate({0, 0, 0}, {0, 0, 0}, 1.0));
    ExpectNear(m.TransformPoint({0, 0, 0}), {5, 0, 0}); // unchanged by the refused rotation

    Matrix4d r;
    ASSERT_TRUE(r.MakeRotate({3, -2, 7}, {1, 2, 3}, 0.7));
    const Matrix4d a = r * m;
    Matrix4d inv;
    ASSERT_TRUE(a.GetInverse(inv));
    ExpectNear((inv * a).TransformPoint({1.5, -4, 9}), {1.5, -4, 9}, 1e-9);

    Matrix4d singular;
    singular.MakeScale({0, 0, 0}, 0.0);
    EXPECT_FALSE(singular.GetInverse(inv));
}

TEST(Coordinate3d, SetDerivesZAndNormalisesAxes)
{
    Coordinate3d c;
    // X becomes (0,1,0), Y becomes (0,0,1), and Z is their cross product (1,0,0). Local (1,1,1) is
    // then the origin (1,2,3) plus one step along each axis, that is (2,3,4).
    ASSERT_TRUE(c.Set({1, 2, 3}, {0, 2, 0}, {0, 0, 5}));
    ExpectNear(c.X(), {0, 1, 0});
    ExpectNear(c.Y(), {0, 0, 1});
    ExpectNear(c.Z(), {1, 0, 0});
    ExpectNear(c.GetWorldPoint({1, 1, 1}), {2, 3, 4});
    ExpectNear(c.GetLocalPoint({2, 3, 4}), {1, 1, 1});
    ExpectNear(c.GetWorldMatrix().TransformPoint({1, 1, 1}), {2, 3, 4});

    const Coordinate3d before = c;
    EXPECT_FALSE(c.Set({0, 0, 0}, {1, 0, 0}, {-2, 0, 0})); // parallel axes
    EXPECT_FALSE(c.Set({0, 0, 0}, {0, 0, 0}, {0, 1, 0}));  // zero axis
    EXPECT_EQ(c, before);
    // Twelve doubles of 8 bytes and nothing else. Raw copies sizeof c bytes out of an array of
    // twelve doubles, so a larger class would read past its end.
    EXPECT_EQ(sizeof(Coordinate3d), 96u);
}

// A system as a document file restores it: twelve raw numbers, origin then X, Y, Z.
Coordinate3d Raw(const std::array<double, 12>& values)
{
    Coordinate3d c;
    // Copying the bytes goes round the constructor, so scaled, skewed or NaN axes arrive
    // unchanged.
    std::memcpy(static_cast<void*>(&c), values.data(), sizeof c);
    return c;
}

TEST(Coordinate3d, TheConstructorReportsAxesThatMakeNoSystem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The field made is what the constructor reports, and world says whether the result equals the
    // default system, which stands in for input that cannot be used. The skewed pair has both
    // false.
    struct Row { const char* name; Vector3d origin, x, y; bool made; bool world; };
    const Row rows[] = {
        {"world axes elsewhere", {5, 6, 7}, {1, 0, 0}, {0, 1, 0}, true, false},
        {"turned and scaled axes", {0, 0, 0}, {0, 3, 0}, {-2, 0, 0}, true, false},
        {"zero x axis", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, false, true},
        {"parallel axes", {0, 0, 0}, {1, 1, 0}, {-2, -2, 0}, false, true},
        {"NaN origin", {nan, 0, 0}, {1, 0, 0}, {0, 1, 0}, false, true},
        {"infinite axis", {0, 0, 0}, {1, 0, 0}, {0, std::numeric_limits<double>::infinity(), 0}, false, true},
        // kept as given, but reported: Y is not square to X
        {"skewed axes", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, false, false},
    };
    for (const Row& row : rows) {
        // Starts as the opposite of the expected value, so a constructor that never writes the
        // flag fails the row.
        bool made = !row.made;
        const Coordinate3d c(row.origin, row.x, row.y, &made);
        EXPECT_EQ(made, row.made) << row.name;
        EXPECT_EQ(c.IsOrthonormal(), row.made || row.world) << row.name; // the world system is one
        EXPECT_EQ(c == Coordinate3d(), row.world) << row.name;
    }
    EXPECT_EQ(Coordinate3d({0, 0, 0}, {0, 0, 0}, {0, 1, 0}), Coordinate3d()); // callers without the report
}

TEST(Coordinate3d, IsOrthonormalJudgesRestoredValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row { const char* name; std::array<double, 12> values; bool orthonormal; };
    // The skewed Y axis (0.6, 0.8, 0) still has length 1, since 0.36 + 0.64 = 1, so only its dot
    // product 0.6 with X gives it away. The left-handed row has unit axes at right angles, but Z
    // points opposite to X cross Y.
    const Row rows[] = {
        {"world", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
        {"turned about z by a quarter", {9, 9, 9, 0, 1, 0, -1, 0, 0, 0, 0, 1}, true},
        {"within the tolerance", {0, 0, 0, 1 + 5e-10, 0, 0, 0, 1, 0, 0, 0, 1}, true},
        {"NaN origin", {nan, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, false},
        {"zero axes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"scaled x axis", {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1}, false},
        {"skewed y axis", {0, 0, 0, 1, 0, 0, 0.6, 0.8, 0, 0, 0, 1}, false},
        {"left-handed", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1}, false},
        {"NaN axis", {0, 0, 0, 1, 0, 0, 0, nan, 0, 0, 0, 1}, false},
    };
    for (const Row& row : rows) EXPECT_EQ(Raw(row.values).IsOrthonormal(), row.orthonormal) << row.name;
}

TEST(Coordinate3d, TransformAcceptsRigidMotionsOnly)
{
    Coordinate3d c({1, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Matrix4d rot;
    ASSERT_TRUE(rot.MakeRotate({0, 0, 0}, {0, 0, 1}, Constants::MATH_PI / 2));
    ASSERT_TRUE(c.Transform(rot));
    ExpectNear(c.Origin(), {0, 1, 0});
    ExpectNear(c.X(), {0, 1, 0});
    ExpectNear(c.Y(), {-1, 0, 0});
    ExpectNear(c.Z(), {0, 0, 1});

    const Coordinate3d before = c;
    Matrix4d scale;
    scale.MakeScale({0, 0, 0}, 2.0);
    EXPECT_FALSE(c.Transform(scale));
    Matrix4d mirror;
    mirror.Set(0, 0, -1.0);
    EXPECT_FALSE(c.Transform(mirror));
    Matrix4d nan;
    // Comparisons with NaN are false, so a check that only looks for an error above a tolerance
    // would let this matrix through.
    nan.Set(1, 3, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(c.Transform(nan));
    EXPECT_EQ(c, before);
}

TEST(Vector3dUtils, AnglesParallelismAndRotation)
{
    struct Case { Vector3d a, b; double angle; bool parallel; };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, 0.0, true},
        {{1, 0, 0}, {-3, 0, 0}, Constants::MATH_PI, true}, // anti-parallel counts as parallel
        {{1, 0, 0}, {0, 2, 0}, Constants::MATH_PI / 2, false},
        {{1, 1, 0}, {1, 0, 0}, Constants::MATH_PI / 4, false},
        {{1, 0, 0}, {1, 1e-12, 0}, 1e-12, true},
        {{0, 0, 0}, {1, 0, 0}, 0.0, false}, // a zero vector is parallel to nothing
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(vexo::Vector3dUtils::GetAngle(c.a, c.b), c.angle, 1e-12);
        EXPECT_EQ(vexo::Vector3dUtils::IsParallel(c.a, c.b, Constants::DOUBLE_EPS), c.parallel);
    }
    // A quarter turn clockwise about +z takes the pitch direction (TD, RH) to (RH, -TD).
    const Vector3d pitch(275, 150, 0);
    ExpectNear(vexo::Vector3dUtils::RotateVectorAroundAxis(pitch, {0, 0, 1}, Constants::MATH_2PI * -0.25),
               {150, -275, 0}, 1e-9);
}

TEST(Vector2dUtils, AngleIsCounterClockwiseFromTheFirstVector)
{
    struct Case { Vector2d from, to; double angle; };
    const double pi = Constants::MATH_PI;
    // The angle runs on past pi instead of turning negative: from (1,0) to (0,-1) it is 3*pi/2.
    // Swapping the two arguments therefore changes the result, as the first and fourth rows show.
    const Case cases[] = {
        {{1, 0}, {0, 1}, pi / 2},
        {{1, 0}, {0, -1}, 3 * pi / 2},
        {{1, 0}, {-1, 0}, pi},
        {{0, 1}, {1, 0}, 3 * pi / 2},
        {{1, 0}, {1, 0}, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(vexo::Vector2dUtils::GetAngle(c.from, c.to), c.angle, 1e-12);
}

} // namespace
