// The railing builder next to the host calls that make the same bodies without it: the same body
// creations, placements, handrail cuts and the final merge, with every position worked out
// beforehand. The difference between a pair of lines is the builder's own cost (trace
// preparation, layout, reference levels, the copies it keeps). Straight traces of 1000, 10000 and
// 100000 give 11, 101 and 1001 balusters and posts; polylines of 10, 100 and 1000 traces of 1000
// turn by a right angle at every joint (11 a trace).
#include "RailingBuilder.h"

#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"
#include "VexoMathInterface/Matrix4d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace vexo;

namespace {

using Bodies = std::vector<OwnerPtr<IGraphicsBRepBody>>;
using Curves = std::vector<OwnerPtr<IGraphicsCurve3d>>;

Curves Straight(double length)
{
    Curves c;
    c.push_back(IGraphicsLine::Create({0, 0, 0}, {length, 0, 0}));
    return c;
}

// Alternately 1000 along x and 1000 along y.
Curves Polyline(int traces)
{
    Curves c;
    Vector3d p(0, 0, 0);
    for (int i = 0; i < traces; ++i) {
        const Vector3d q = p + (i % 2 ? Vector3d(0, 1000, 0) : Vector3d(1000, 0, 0));
        c.push_back(IGraphicsLine::Create(p, q));
        p = q;
    }
    return c;
}

std::vector<const IGraphicsCurve3d*> View(const Curves& c)
{
    std::vector<const IGraphicsCurve3d*> out;
    for (const auto& t : c) out.push_back(t.get());
    return out;
}

void ShowSolid(benchmark::State& state, const OwnerPtr<IGraphicsBRepBody>& body, std::size_t bodies)
{
    const IBody* g = body ? body->GetGeometry() : nullptr;
    state.counters["volume"] = GBodyMeasure::GetVolume(g);
    state.counters["solids"] = GBodyMeasure::GetSolidCount(g);
    state.counters["bodies"] = static_cast<double>(bodies);
}

void Module(benchmark::State& state, const Curves& traces)
{
    auto view = View(traces);
    const tesk::RailingData type;
    OwnerPtr<IGraphicsBRepBody> merged;
    std::size_t count = 0;
    for (auto _ : state) {
        tesk::RailingBuilder builder;
        Bodies bodies;
        benchmark::DoNotOptimize(builder.CreateRailing(bodies, view, type));
        count = bodies.size();
        merged.reset();
        builder.MergeBodies(bodies, merged);
    }
    ShowSolid(state, merged, count);
}

// One baluster or post as the builder leaves it: its section and levels, where it stands and
// which way its trace runs.
struct Baluster {
    bool round;
    double along, across; // section extents (a round one: its diameter)
    double bottom, top;
    Vector3d at;
    double angle;
};

// One handrail piece: its section, the trace and the two cut normals.
struct Handrail {
    bool round;
    double width, height, top;
    Vector3d start, end, startNormal, endNormal;
};

// What the default type makes on the traces, worked out once (from a build: the bodies' boxes
// give the balusters; the handrails follow the type and the joints).
struct Plan {
    std::vector<Handrail> handrails;
    std::vector<Baluster> balusters;
};

Plan PlanOf(const Curves& traces)
{
    Plan plan;
    auto dir = [&](std::size_t i) { return (traces[i]->GetEndPoint() - traces[i]->GetStartPoint()).GetNormalized(); };
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const Vector3d s = i == 0 ? dir(0) : (dir(i - 1) + dir(i)).GetNormalized();
        const Vector3d e = i + 1 == traces.size() ? dir(i) : (dir(i) + dir(i + 1)).GetNormalized();
        plan.handrails.push_back({false, 50, 50, 900, traces[i]->GetStartPoint(), traces[i]->GetEndPoint(), s, e});
        plan.handrails.push_back({true, 25, 25, 100, traces[i]->GetStartPoint(), traces[i]->GetEndPoint(), s, e});
    }
    auto view = View(traces);
    Bodies bodies;
    tesk::RailingBuilder builder;
    builder.CreateRailing(bodies, view, tesk::RailingData());
    for (std::size_t i = plan.handrails.size(); i < bodies.size(); ++i) {
        const Box3d b = GBodyMeasure::GetBoundingBox(bodies[i]->GetGeometry());
        const Vector3d size = b.GetSize(), c = b.GetCenter();
        const bool round = std::fabs(size.X() - size.Y()) < 1e-6;
        const bool alongX = size.X() <= size.Y();
        plan.balusters.push_back({round, alongX ? size.X() : size.Y(), alongX ? size.Y() : size.X(), b.GetMin().Z(),
                                  b.GetMax().Z(), Vector3d(c.X(), c.Y(), 0), alongX ? 0.0 : M_PI / 2});
    }
    return plan;
}

OwnerPtr<IGraphicsBRepBody> HostHandrail(const Handrail& h)
{
    const Vector3d chord = h.end - h.start;
    const double length = chord.Length();
    const double margin = 200; // past both cut planes
    OwnerPtr<IGraphicsBRepBody> piece =
        h.round ? GBodyCreator::CreateSolidCylinder({-margin, 0, h.top - h.height / 2}, {length + margin, 0, h.top - h.height / 2},
                                                    h.height / 2)
                : GBodyCreator::CreateExtrudeBodyByPoints({{-margin, -h.width / 2, h.top - h.height},
                                                           {-margin, h.width / 2, h.top - h.height},
                                                           {-margin, h.width / 2, h.top},
                                                           {-margin, -h.width / 2, h.top}},
                                                          Vector3d::UnitX, length + 2 * margin);
    Matrix4d rotate, move;
    rotate.MakeRotate(Vector3d::Zero, Vector3d::UnitZ, std::atan2(chord.Y(), chord.X()));
    move.MakeTranslate(h.start);
    piece->Transform(move * rotate);
    const Intervald all(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
    auto plane = IGraphicsPlane::Create();
    plane->Set(h.start + Vector3d(0, 0, h.top), h.startNormal, all, all);
    OwnerPtr<IGraphicsBRepBody> kept, rest;
    GBodyTopologyOperator::SplitBody(plane.get(), piece.get(), kept, rest);
    plane->Set(h.end + Vector3d(0, 0, h.top), h.endNormal, all, all);
    GBodyTopologyOperator::SplitBody(plane.get(), kept.get(), rest, piece);
    return piece;
}

OwnerPtr<IGraphicsBRepBody> HostBaluster(const Baluster& b)
{
    OwnerPtr<IGraphicsBRepBody> body =
        b.round ? GBodyCreator::CreateSolidCylinder({0, 0, b.bottom}, {0, 0, b.top}, b.along / 2)
                : GBodyCreator::CreateExtrudeBodyByPoints({{-b.along / 2, -b.across / 2, b.bottom},
                                                           {b.along / 2, -b.across / 2, b.bottom},
                                                           {b.along / 2, b.across / 2, b.bottom},
                                                           {-b.along / 2, b.across / 2, b.bottom}},
                                                          Vector3d::UnitZ, b.top - b.bottom);
    // Placed in two steps, as along a trace and then by the trace.
    Matrix4d rotate, move;
    rotate.MakeRotate(Vector3d::Zero, Vector3d::UnitZ, b.angle);
    move.MakeTranslate(b.at);
    body->Transform(rotate);
    body->Transform(move);
    return body;
}

void HostCalls(benchmark::State& state, const Curves& traces)
{
    const Plan plan = PlanOf(traces);
    OwnerPtr<IGraphicsBRepBody> merged;
    std::size_t count = 0;
    for (auto _ : state) {
        Bodies bodies;
        for (const Handrail& h : plan.handrails) bodies.push_back(HostHandrail(h));
        for (const Baluster& b : plan.balusters) bodies.push_back(HostBaluster(b));
        count = bodies.size();
        merged = std::move(bodies.front());
        bodies.erase(bodies.begin());
        merged->Merge(bodies);
    }
    ShowSolid(state, merged, count);
}

void Straight_Module(benchmark::State& state) { Module(state, Straight(static_cast<double>(state.range(0)))); }
void Straight_HostCalls(benchmark::State& state) { HostCalls(state, Straight(static_cast<double>(state.range(0)))); }
void Polyline_Module(benchmark::State& state) { Module(state, Polyline(static_cast<int>(state.range(0)))); }
void Polyline_HostCalls(benchmark::State& state) { HostCalls(state, Polyline(static_cast<int>(state.range(0)))); }

} // namespace

BENCHMARK(Straight_Module)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Straight_HostCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Polyline_Module)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Polyline_HostCalls)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
