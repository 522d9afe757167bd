// Roof solids from outlines of growing edge counts: the whole build and the weighted skeleton
// alone, for a star (every other vertex reflex, all events meeting in the middle), the same star
// with its radii changed by up to 1 % (no two events at one height) and a zigzag strip (reflex
// vertices along both sides, split events all along).
#include "RoofOutlines.h"
#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"
#include "VexoGeometryInterface/roof/SkeletonSurface.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using vexo::Vector2d;

using roofbench::JitteredStar;
using roofbench::Star;
using roofbench::Zigzag;

vexo::roof::RoofSolidInput Roof(std::vector<Vector2d> outline)
{
    vexo::roof::RoofSolidInput in;
    const std::size_t n = outline.size();
    in.loops = {std::move(outline)};
    in.angles.assign(n, 0.5);
    in.heights.assign(n, 0.0);
    in.coedgeIds.assign(n, 0);
    in.thickness = 200;
    return in;
}

template <std::vector<Vector2d> (*Outline)(int)>
void BM_RoofSolid(benchmark::State& state)
{
    const vexo::roof::RoofSolidInput in = Roof(Outline(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        vexo::roof::RoofSolidResult r = vexo::roof::RoofSolidBuilder::Build(in);
        if (r.solid.IsNull()) state.SkipWithError("no roof");
        benchmark::DoNotOptimize(r);
    }
    state.counters["edges"] = static_cast<double>(in.loops[0].size());
}

template <std::vector<Vector2d> (*Outline)(int)>
void BM_RoofSkeleton(benchmark::State& state)
{
    const std::vector<Vector2d> outline = Outline(static_cast<int>(state.range(0)));
    std::vector<vexo::roof::SkeletonEdge> edges(outline.size());
    for (auto& e : edges) e.run = 1.0 / std::tan(0.5);
    for (auto _ : state) {
        vexo::roof::SkeletonSurface surface;
        std::wstring reason;
        if (!vexo::roof::BuildSkeletonSurface(outline, edges, 1e-5, surface, reason)) state.SkipWithError("no surface");
        benchmark::DoNotOptimize(surface);
    }
    state.counters["edges"] = static_cast<double>(outline.size());
}

BENCHMARK_TEMPLATE(BM_RoofSolid, Star)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofSolid, JitteredStar)->Arg(40)->Arg(400)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofSolid, Zigzag)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofSkeleton, Star)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofSkeleton, JitteredStar)->Arg(40)->Arg(400)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofSkeleton, Zigzag)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
