// What the railing builder tests share: traces made of lines and arcs, a probe that opens the
// builder's stages, and readers of the bodies it hands out (plan positions in body order,
// volumes, the kernel's validity check).
#pragma once

#include "RailingBuilder.h"

#include "Testing/HostTesting.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace railingtest {

using vexo::OwnerPtr;
using vexo::Vector2d;
using vexo::Vector3d;
using Bodies = std::vector<OwnerPtr<vexo::IGraphicsBRepBody>>;
using Curves = std::vector<OwnerPtr<vexo::IGraphicsCurve3d>>;

constexpr double kLengthTol = 1e-6;
constexpr double kVolumeRelTol = 1e-9;

// Lines through the points in order (z = 0 unless given).
inline Curves Path(const std::vector<Vector3d>& points)
{
    Curves out;
    for (std::size_t i = 1; i < points.size(); ++i) out.push_back(vexo::IGraphicsLine::Create(points[i - 1], points[i]));
    return out;
}

inline OwnerPtr<vexo::IGraphicsCurve3d> Arc(const Vector3d& centre, double radius, double start, double end)
{
    return vexo::IGraphicsArc::Create(vexo::Coordinate3d(centre, Vector3d::UnitX, Vector3d::UnitY), radius, start, end);
}

inline std::vector<const vexo::IGraphicsCurve3d*> View(const Curves& curves)
{
    std::vector<const vexo::IGraphicsCurve3d*> out;
    for (const auto& c : curves) out.push_back(c.get());
    return out;
}

// Opens the builder's stages to the tests.
class Probe : public tesk::RailingBuilder {
public:
    using RailingBuilder::BeamSegments;
    using RailingBuilder::CreateBaluster;
    using RailingBuilder::CreateHandrails;
    using RailingBuilder::CreateSectionBalustersAtEnd;
    using RailingBuilder::EndCornerAngle;
    using RailingBuilder::GetBalusterBottomExtend;
    using RailingBuilder::GetBalusterBottomLevel;
    using RailingBuilder::GetBalusterTopLevel;
    using RailingBuilder::GetHandrailCutPlaneNorm;
    using RailingBuilder::GetSectionType;
    using RailingBuilder::GetTraceCornerAngleInRad;
    using RailingBuilder::HasCornerBaluster;
    using RailingBuilder::HasEndBaluster;
    using RailingBuilder::InitData;
    using RailingBuilder::LaidLength;
    using RailingBuilder::StartCornerAngle;
    using RailingBuilder::TraceElevations;
    using RailingBuilder::Traces;
    using RailingBuilder::WorkingData;

    // Copies of the curves and the type, as CreateRailing takes them, without the preparation.
    void Take(const Curves& curves, const tesk::RailingData& data)
    {
        Traces.clear();
        for (const auto& c : curves) Traces.push_back(vexo::CloneAs<vexo::IGraphicsCurve3d>(c.get()));
        WorkingData = data;
        TraceElevations.assign(Traces.size(), tesk::TraceElevation{});
    }
};

inline const vexo::IBody* Geometry(const OwnerPtr<vexo::IGraphicsBRepBody>& b) { return b ? b->GetGeometry() : nullptr; }

inline double Volume(const OwnerPtr<vexo::IGraphicsBRepBody>& b) { return vexo::GBodyMeasure::GetVolume(Geometry(b)); }

inline double TotalVolume(const Bodies& bodies)
{
    double v = 0;
    for (const auto& b : bodies) v += Volume(b);
    return v;
}

inline vexo::Box3d Box(const OwnerPtr<vexo::IGraphicsBRepBody>& b) { return vexo::GBodyMeasure::GetBoundingBox(Geometry(b)); }

// Every body is there and passes the kernel's validity check.
inline void ExpectAllValid(const Bodies& bodies, const std::string& what)
{
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        ASSERT_NE(Geometry(bodies[i]), nullptr) << what << ": body " << i;
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(Geometry(bodies[i]))) << what << ": body " << i;
    }
}

// Plan centres of bodies[first ..] in order.
inline std::vector<Vector2d> Centres(const Bodies& bodies, std::size_t first = 0)
{
    std::vector<Vector2d> out;
    for (std::size_t i = first; i < bodies.size(); ++i) {
        const Vector3d c = Box(bodies[i]).GetCenter();
        out.emplace_back(c.X(), c.Y());
    }
    return out;
}

inline std::string Text(const std::vector<Vector2d>& points)
{
    std::ostringstream out;
    for (const Vector2d& p : points) out << " (" << p.X() << ", " << p.Y() << ")";
    return out.str();
}

inline void ExpectPositions(const std::vector<Vector2d>& actual, const std::vector<Vector2d>& expected,
                            const std::string& what, double tol = kLengthTol)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) same = actual[i].IsAlmostEqualTo(expected[i], tol);
    EXPECT_TRUE(same) << what << "\n  actual:  " << Text(actual) << "\n  expected:" << Text(expected);
}

// Positions along the x axis at y = `y`.
inline std::vector<Vector2d> AlongX(const std::vector<double>& xs, double y = 0)
{
    std::vector<Vector2d> out;
    for (double x : xs) out.emplace_back(x, y);
    return out;
}

// from, from + step, ..., up to `to` inclusive.
inline std::vector<double> Steps(double from, double to, double step)
{
    std::vector<double> out;
    for (double x = from; x <= to + 1e-9; x += step) out.push_back(x);
    return out;
}

inline std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace railingtest
