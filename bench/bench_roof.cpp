// Roof solids from outlines of growing edge counts: the whole build and the weighted skeleton
// alone, for a star (every other vertex reflex, all events meeting in the middle), the same star
// with its radii changed by up to 1 % (no two events at one height) and a zigzag strip (reflex
// vertices along both sides, split events all along).
#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"
#include "VexoGeometryInterface/roof/SkeletonSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using vexo::Vector2d;

std::vector<Vector2d> Star(int edges)
{
    std::vector<Vector2d> p;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / edges, r = i % 2 ? 9000.0 : 12000.0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// The star with each radius changed by up to 1 %, the same every run.
std::vector<Vector2d> JitteredStar(int edges)
{
    std::mt19937 random(20240613);
    std::uniform_real_distribution<double> change(-0.01, 0.01);
    std::vector<Vector2d> p;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / edges, r = (i % 2 ? 9000.0 : 12000.0) * (1.0 + change(random));
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A strip 3000 wide whose two sides zigzag in step, 2000 per run and 1500 up and down.
std::vector<Vector2d> Zigzag(int edges)
{
    const int runs = (edges - 2) / 2;
    std::vector<Vector2d> p;
    for (int i = 0; i <= runs; ++i) p.push_back({2000.0 * i, 1500.0 * (i % 2)});
    for (int i = runs; i >= 0; --i) p.push_back({2000.0 * i, 1500.0 * (i % 2) + 3000.0});
    return p;
}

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
