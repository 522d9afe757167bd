// The architecture column families from an empty document to their solid (initialiser, body,
// solve, regeneration; the document made outside the timing), each next to the kernel's prism of
// the same section; the customized column with outlines of 4, 40 and 400 edges for its growth;
// and the Z column's section solve, first as drawn and then flipped back and forth.
#include "FamArchitectureTemplateUtility.h"
#include "FamilyBodyBench.h"

#include "OxaFamilyService/FamilyManager.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Circ.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Arch = tesk::FamArchitectureTemplateUtility;
constexpr double kPi = vexo::Constants::MATH_PI;

// Pairs a template's initialiser with its body builder. Both run inside the timed part of every
// iteration, on a document made while the timer is paused, and so do the solve and regeneration
// that follow. The lambda copies the two function pointers.
void Column(benchmark::State& state, bool (*init)(vexo::IDocument*), void (*body)(vexo::IDocument*))
{
    familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, [=](vexo::IDocument* doc) {
        init(doc);
        body(doc);
    });
}

void BM_RectColumn(benchmark::State& state) { Column(state, &Arch::InitRectColumnFamilyDocument, &Arch::CreateRectColumnBody); }
void BM_CircleColumn(benchmark::State& state) { Column(state, &Arch::InitCircleColumnFamilyDocument, &Arch::CreateCircleColumnBody); }
void BM_LColumn(benchmark::State& state) { Column(state, &Arch::InitModelLColumnFamilyDocument, &Arch::CreateModelLColumnBody); }
void BM_TColumn(benchmark::State& state) { Column(state, &Arch::InitModelTColumnFamilyDocument, &Arch::CreateModelTColumnBody); }
void BM_ZColumn(benchmark::State& state) { Column(state, &Arch::InitModelZColumnFamilyDocument, &Arch::CreateModelZColumnBody); }
BENCHMARK(BM_RectColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZColumn)->Unit(benchmark::kMillisecond);

// The corners of a regular polygon of n edges about the origin, radius 300.
std::vector<vexo::Vector2d> RegularCorners(int n)
{
    std::vector<vexo::Vector2d> corners;
    // Corner i lies at angle 2*pi*i/n, and the loop stops before n, so the first corner is not
    // repeated: n = 4 gives about (300,0), (0,300), (-300,0), (0,-300), counter-clockwise. A
    // caller that needs a closed list has to add the first corner itself.
    for (int i = 0; i < n; ++i)
        corners.emplace_back(300 * std::cos(2 * kPi * i / n), 300 * std::sin(2 * kPi * i / n));
    return corners;
}

void BM_CustomizedColumn(benchmark::State& state)
{
    std::vector<vexo::Vector2d> closed = RegularCorners(static_cast<int>(state.range(0)));
    // Repeats the first corner so that the list ends where it starts: 4 edges take 5 points, 400
    // edges take 401.
    closed.push_back(closed.front());
    // Made once, outside the timing. The lambda holds it by reference and hands out its raw
    // pointer, so it must outlive the call below; it does, as that call runs the lambda only
    // before it returns.
    const auto outline = vexo::IPolyCurve::Create(closed);
    familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, [&outline](vexo::IDocument* doc) {
        Arch::InitCustomizedProfileColumnFamilyDocument(doc, outline.get());
        Arch::CreateCustomizedProfileColumnBody(doc, outline.get());
    });
}
BENCHMARK(BM_CustomizedColumn)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// The Z section's constraints and formula parameters solved: the first solve of a new column,
// and the solve that mirrors it when ProfileFlip changes (the column built outside the timing).
void BM_ZColumnSectionSolve(benchmark::State& state)
{
    const bool flipping = state.range(0) != 0;
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, L"bench");
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    tesk::IFamilyParameterDefinition* flip = nullptr;
    bool flipped = false;
    for (auto _ : state) {
        state.PauseTiming();
        // With flip:0 this branch runs in every iteration, so each timed solve is the first one of
        // a new column. With flip:1 it runs only while flip is still null, that is once, and the
        // later iterations reuse the same document.
        if (!flipping || !flip) {
            doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, L"bench");
            // The manager and the flip parameter belong with one document, so both are fetched
            // again whenever doc is replaced.
            fm = tesk::IFamilyManager::Get(doc.get());
            Arch::InitModelZColumnFamilyDocument(doc.get());
            Arch::CreateModelZColumnBody(doc.get());
            flip = fm->GetFamilyParameterDefinition(GetParamDef_ProfileFlipBuiltInParameter()->GetUid());
            // An untimed solve of the new column. Without it the first flip:1 measurement would
            // hold the initial solve as well as the change of the flip.
            if (flipping && tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
                state.SkipWithError("the document does not solve");
        }
        // The assignment toggles the value as it passes it: true in the first iteration, then
        // false, then true. So each timed solve meets a changed parameter, and the cost of setting
        // it stays in the paused part.
        if (flipping) fm->SetBoolValue(flip, flipped = !flipped);
        state.ResumeTiming();
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the document does not solve");
    }
}
BENCHMARK(BM_ZColumnSectionSolve)->ArgName("flip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the kernel's prisms of the same sections, 3000 up from the level ----

TopoDS_Shape KernelPrism(const std::vector<vexo::Vector2d>& corners)
{
    // Builds the section at z = 0 and sweeps it straight up. Close() adds the edge from the last
    // corner back to the first, so the corners must come without a repeated first point.
    BRepBuilderAPI_MakePolygon polygon;
    for (const vexo::Vector2d& p : corners) polygon.Add(gp_Pnt(p.X(), p.Y(), 0));
    polygon.Close();
    // The wire is made into a face before the sweep because a prism of a face is a solid, while a
    // prism of a bare wire would be only a shell.
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, 3000)).Shape();
}

void BM_RectColumnKernel(benchmark::State& state)
{
    // A 600 by 800 rectangle about the origin, so the prism's volume is 600 * 800 * 3000 = 1.44e9.
    for (auto _ : state) benchmark::DoNotOptimize(KernelPrism({{-300, -400}, {300, -400}, {300, 400}, {-300, 400}}));
}
BENCHMARK(BM_RectColumnKernel)->Unit(benchmark::kMillisecond);

void BM_CircleColumnKernel(benchmark::State& state)
{
    for (auto _ : state) {
        // One closed edge on a true circle, not a polygon, so the prism gets a single cylindrical
        // side. Its volume is pi * 300^2 * 3000, about 8.48e8.
        const TopoDS_Edge circle = BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 300)).Edge();
        const TopoDS_Face face = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(circle).Wire()).Face();
        benchmark::DoNotOptimize(BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 3000)).Shape());
    }
}
BENCHMARK(BM_CircleColumnKernel)->Unit(benchmark::kMillisecond);

void BM_LColumnKernel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KernelPrism({{-100, 100}, {500, 100}, {500, -100}, {100, -100}, {100, -500}, {-100, -500}}));
}
BENCHMARK(BM_LColumnKernel)->Unit(benchmark::kMillisecond);

void BM_TColumnKernel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KernelPrism({{-300, 100}, {300, 100}, {300, -100}, {100, -100}, {100, -500}, {-100, -500}, {-100, -100}, {-300, -100}}));
}
BENCHMARK(BM_TColumnKernel)->Unit(benchmark::kMillisecond);

void BM_ZColumnKernel(benchmark::State& state)
{
    // The web is 200 by 825, the upper flange adds 360 by 300 and the lower one 320 by 150: 165000
    // + 108000 + 48000 = 321000 of area.
    for (auto _ : state)
        benchmark::DoNotOptimize(KernelPrism({{-100, 487.5}, {460, 487.5}, {460, 187.5}, {100, 187.5}, {100, -337.5}, {-420, -337.5},
                                              {-420, -187.5}, {-100, -187.5}}));
}
BENCHMARK(BM_ZColumnKernel)->Unit(benchmark::kMillisecond);

void BM_CustomizedColumnKernel(benchmark::State& state)
{
    // Computed before the loop, so only the kernel calls are timed. The list stays open, since
    // KernelPrism closes it.
    const std::vector<vexo::Vector2d> corners = RegularCorners(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(KernelPrism(corners));
}
BENCHMARK(BM_CustomizedColumnKernel)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
