// The architecture floor and slope floor from an empty family document (made outside the timing)
// to their solved, regenerated solid: the initialiser (which builds, saves and loads the built-in
// profile), the body builder, the solve and the regeneration. Then the same with the document
// already initialised, to tell the body's share from the profile's file work, and next to them the
// bare kernel calls for the same solid: a cylinder of radius 100 and 400 high, and the slope
// floor's column cut by two half-spaces.
#include "FamArchitectureTemplateUtility.h"
#include "FamilyBodyBench.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Arch = tesk::FamArchitectureTemplateUtility;

// The logs folder the built-in profile is saved into, made once.
void UseBenchLogs()
{
    static const bool made = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = std::string(tmp ? tmp : "/tmp") + "/oxa-bench-arch-floors";
        std::filesystem::create_directories(folder);
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(folder));
        return true;
    }();
    (void)made;
}

using Init = bool (*)(vexo::IDocument*);
using Body = void (*)(vexo::IDocument*);

// `withInit`: the initialiser inside the timing; otherwise it runs before.
void FloorToSolid(benchmark::State& state, Init init, Body body, bool withInit)
{
    UseBenchLogs();
    if (withInit) {
        familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, [&](vexo::IDocument* doc) {
            if (!init(doc)) state.SkipWithError("the initialiser refused the document");
            body(doc);
        });
        return; // volume: pi * 100^2 * 400
    }
    double volume = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, L"bench");
        if (!init(doc.get())) state.SkipWithError("the initialiser refused the document");
        state.ResumeTiming();
        body(doc.get());
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the document does not solve");
        doc->GetRegenerator()->RegenerateDocument();
        state.PauseTiming();
        volume = familybench::SolidVolume(doc.get());
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["volume"] = volume; // pi * 100^2 * 400
}

void BM_FloorFromEmptyDocument(benchmark::State& state)
{
    FloorToSolid(state, &Arch::InitFloorFamilyDocument, &Arch::CreateFloorBody, true);
}
BENCHMARK(BM_FloorFromEmptyDocument)->Unit(benchmark::kMicrosecond);

void BM_SlopeFloorFromEmptyDocument(benchmark::State& state)
{
    FloorToSolid(state, &Arch::InitSlopeFloorFamilyDocument, &Arch::CreateSlopeFloorBody, true);
}
BENCHMARK(BM_SlopeFloorFromEmptyDocument)->Unit(benchmark::kMicrosecond);

void BM_FloorBodyOnly(benchmark::State& state)
{
    FloorToSolid(state, &Arch::InitFloorFamilyDocument, &Arch::CreateFloorBody, false);
}
BENCHMARK(BM_FloorBodyOnly)->Unit(benchmark::kMicrosecond);

void BM_SlopeFloorBodyOnly(benchmark::State& state)
{
    FloorToSolid(state, &Arch::InitSlopeFloorFamilyDocument, &Arch::CreateSlopeFloorBody, false);
}
BENCHMARK(BM_SlopeFloorBodyOnly)->Unit(benchmark::kMicrosecond);

// The floor's solid: the disc extruded 400 down from the level.
void BM_FloorKernel(benchmark::State& state)
{
    double volume = 0;
    for (auto _ : state) {
        const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -400), gp_Dir(0, 0, 1)), 100, 400).Shape();
        benchmark::DoNotOptimize(cylinder);
        state.PauseTiming();
        GProp_GProps props;
        BRepGProp::VolumeProperties(cylinder, props);
        volume = props.Mass();
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_FloorKernel)->Unit(benchmark::kMicrosecond);

// The half-space of the level plane at `z` on the side of the point at height `inside`.
TopoDS_Solid HalfSpace(double z, double inside)
{
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), -1e6, 1e6, -1e6, 1e6).Face();
    return BRepPrimAPI_MakeHalfSpace(face, gp_Pnt(0, 0, inside)).Solid();
}

// The slope floor's solid: the column 200 000 high about the level, with what lies above z = 0 and
// below z = -400 cut away.
void BM_SlopeFloorKernel(benchmark::State& state)
{
    double volume = 0;
    for (auto _ : state) {
        const TopoDS_Shape column =
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -100000), gp_Dir(0, 0, 1)), 100, 200000).Shape();
        const TopoDS_Shape belowTop = BRepAlgoAPI_Cut(column, HalfSpace(0, 1)).Shape();
        const TopoDS_Shape slab = BRepAlgoAPI_Cut(belowTop, HalfSpace(-400, -401)).Shape();
        benchmark::DoNotOptimize(slab);
        state.PauseTiming();
        GProp_GProps props;
        BRepGProp::VolumeProperties(slab, props);
        volume = props.Mass();
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_SlopeFloorKernel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
