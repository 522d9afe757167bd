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

// The faces of a body that carry one graphics node id: how many, their area and centre of area.
struct TaggedFaces {
    int count = 0;
    double area = 0;
    Vector3d centroid;
};

inline TaggedFaces FacesWithId(const IGraphicsBRepBody* body, std::int64_t id)
{
    TaggedFaces out;
    const IBody* g = body ? body->GetGeometry() : nullptr;
    for (int i = 0; g && i < g->GetFaceCount(); ++i) {
        if (g->GetFace(i)->GetGraphicsNodeId() != GraphicsNodeId(id)) continue;
        double area = 0;
        Vector3d c;
        if (!GBodyMeasure::GetFaceAreaAndCentroid(g, i, area, c)) continue;
        out.centroid = (out.centroid * out.area + c * area) / (out.area + area);
        out.area += area;
        ++out.count;
    }
    return out;
}

// The distinct graphics node ids the faces of a body carry, in order (-1 for faces without one).
inline std::vector<std::int64_t> FaceIdsOf(const IGraphicsBRepBody* body)
{
    std::vector<std::int64_t> ids;
    const IBody* g = body ? body->GetGeometry() : nullptr;
    for (int i = 0; g && i < g->GetFaceCount(); ++i) ids.push_back(g->GetFace(i)->GetGraphicsNodeId().AsInt64());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

inline std::vector<std::int64_t> IdRun(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> ids;
    for (std::int64_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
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
