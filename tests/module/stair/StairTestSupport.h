// What the stair builder tests share: the comparison of a built body with hand-computed volume,
// solid count, face count and bounding box (every body also passing the kernel's validity check),
// point-list comparisons, and small stair records whose numbers keep the hand computation short.
#pragma once

#include "StairBulider.h"
#include "StairStepBulider.h"

#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace stairtest {

using vexo::Vector2d;
using vexo::Vector3d;

// Stated tolerances: volumes relative, lengths absolute (mm).
constexpr double kVolumeRelTol = 1e-9;
constexpr double kLengthTol = 1e-6;

struct Expected {
    double volume;
    int solids;
    int faces;
    Vector3d min, max;
};

inline void ExpectBody(const vexo::IGraphicsBRepBody* body, const Expected& e, const std::string& what)
{
    ASSERT_NE(body, nullptr) << what;
    const vexo::IBody* g = body->GetGeometry();
    ASSERT_NE(g, nullptr) << what;
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g)) << what;
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), e.volume, kVolumeRelTol * std::max(1.0, e.volume)) << what;
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(g), e.solids) << what;
    EXPECT_EQ(g->GetFaceCount(), e.faces) << what;
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo(e.min, kLengthTol))
        << what << ": min " << box.GetMin().X() << ", " << box.GetMin().Y() << ", " << box.GetMin().Z();
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo(e.max, kLengthTol))
        << what << ": max " << box.GetMax().X() << ", " << box.GetMax().Y() << ", " << box.GetMax().Z();
}

inline std::string Text(const std::vector<Vector2d>& points)
{
    std::ostringstream out;
    for (const Vector2d& p : points) out << " (" << p.X() << ", " << p.Y() << ")";
    return out.str();
}

inline void ExpectPoints(const std::vector<Vector2d>& actual, const std::vector<Vector2d>& expected,
                         const std::string& what, double tol = kLengthTol)
{
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) same = actual[i].IsAlmostEqualTo(expected[i], tol);
    EXPECT_TRUE(same) << what << "\n  actual:  " << Text(actual) << "\n  expected:" << Text(expected);
}

inline std::vector<Vector2d> Flat(const std::vector<Vector3d>& points)
{
    std::vector<Vector2d> out;
    for (const Vector3d& p : points) out.emplace_back(p.X(), p.Y());
    return out;
}

// A body that stands for "whatever the caller had in its slot": a unit cube.
inline vexo::OwnerPtr<vexo::IGraphicsBRepBody> MarkerBody()
{
    auto section = tesk::StairSection::Section({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return vexo::GBodyCreator::CreateExtrudeBody(vexo::Coordinate3d(), section.get(), {0, 0, 1}, 1);
}

// A small stair whose numbers make the hand computation short: riser 150 and tread 200 give a
// pitch of 3 : 4 with hypotenuse 250, so the flight structure depth 120 moves the soffit by
// (72, -96), which is 120 * 250 / 150 = 200 along a level line.
inline tesk::StairData SmallStair()
{
    tesk::StairData d;
    d.StairRiserNum = 6;
    d.UndersideRiserNum = 3;
    d.UpsideRiserNum = 3;
    d.StairRiserHeight = 150;
    d.StairTreadDepth = 200;
    d.StairTreadThickness = 30;
    d.StairRiserThickness = 20;
    d.StairNosing = 0;
    d.LandingThickness = 60;
    d.FlightStructureDepth = 120;
    d.StairWidth = 1200;
    d.FlightWidth = 500;
    d.LandingWidth = 600;
    d.StairHeight = 900;
    return d;
}

// The stair of a new family: the record's defaults with the riser height its 3000 height over 18
// risers gives.
inline tesk::StairData DefaultStair()
{
    tesk::StairData d;
    d.StairRiserHeight = 3000.0 / 18;
    return d;
}

} // namespace stairtest
