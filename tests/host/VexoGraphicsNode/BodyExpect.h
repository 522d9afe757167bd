// What the body tests compare: hand-computed volume, solids, faces and bounding box, each body
// also passing the kernel's validity check.
#pragma once

#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vexo::bodytest {

// Stated tolerances: volumes relative, lengths absolute (mm).
constexpr double kVolumeRelTol = 1e-9;
constexpr double kLengthTol = 1e-6;

struct Expected {
    double volume;
    int solids;
    int faces;
    Vector3d min, max;
};

inline void ExpectBody(const IGraphicsBRepBody* body, const Expected& e, const std::string& what)
{
    ASSERT_NE(body, nullptr) << what;
    const IBody* g = body->GetGeometry();
    ASSERT_NE(g, nullptr) << what;
    EXPECT_TRUE(GBodyMeasure::IsValid(g)) << what;
    EXPECT_NEAR(GBodyMeasure::GetVolume(g), e.volume, kVolumeRelTol * std::max(1.0, e.volume)) << what;
    EXPECT_EQ(GBodyMeasure::GetSolidCount(g), e.solids) << what;
    EXPECT_EQ(g->GetFaceCount(), e.faces) << what;
    const Box3d box = GBodyMeasure::GetBoundingBox(g);
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo(e.min, kLengthTol))
        << what << ": min " << box.GetMin().X() << ", " << box.GetMin().Y() << ", " << box.GetMin().Z();
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo(e.max, kLengthTol))
        << what << ": max " << box.GetMax().X() << ", " << box.GetMax().Y() << ", " << box.GetMax().Z();
}

using Loop = std::vector<Vector2d>;

inline OwnerPtr<IPolygon> PolygonOf(std::vector<Loop> loops, bool reversed = false)
{
    auto polygon = IPolygon::Create();
    for (Loop& l : loops) {
        if (reversed) std::reverse(l.begin(), l.end());
        polygon->AddLoop(IPolyCurve::Create(l));
    }
    return polygon;
}

// An axis-aligned box as an extrusion of its footprint.
inline OwnerPtr<IGraphicsBRepBody> Box(const Vector3d& min, const Vector3d& max)
{
    auto section = PolygonOf({{{min.X(), min.Y()}, {max.X(), min.Y()}, {max.X(), max.Y()}, {min.X(), max.Y()}}});
    return GBodyCreator::CreateExtrudeBody(Coordinate3d({0, 0, min.Z()}, {1, 0, 0}, {0, 1, 0}), section.get(),
                                           {0, 0, 1}, max.Z() - min.Z());
}

} // namespace vexo::bodytest
