// The architecture wall families and the strip foundation, each from a new document (made outside
// the timing) to the solved, regenerated solid: the split-top wall's three height parameters the
// host makes, initialiser, body, solve, regeneration. Next to them the bare kernel calls
// that make the same solids: the section extruded along the path as a prism, and for the
// split-top wall the two half-space cuts of its split forms (along the sweep's top, then under the
// sloped line).
#include "FamArchitectureTemplateUtility.h"
#include "FamilyBodyBench.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>


namespace {

using Arch = tesk::FamArchitectureTemplateUtility;

void MakeSplitTopParameters(vexo::IDocument* doc)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
    auto add = [&](tesk::IFamilyParameterDefinition* d, double value) {
        fm->AddFamilyParameterDefinition(d);
        fm->SetDoubleValue(d, value);
    };
    add(tesk::IFamilyParameterDefinition::Create(doc, GetParamDef_WallHeightBuiltInParameter(), tesk::FPT_Length, true, L""), 3000);
    add(tesk::IFamilyParameterDefinition::Create(doc, L"StartTopHeight", tesk::FPT_Length, true, L""), 2000);
    add(tesk::IFamilyParameterDefinition::Create(doc, L"EndTopHeight", tesk::FPT_Length, true, L""), 2500);
}

void BM_ArchWallFamily(benchmark::State& state)
{
    const bool splitTop = state.range(0) != 0;
    state.SetLabel(splitTop ? "split top" : "plain");
    familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_WALL, [splitTop](vexo::IDocument* doc) {
        if (splitTop) MakeSplitTopParameters(doc);
        Arch::InitWallFamilyDocument(doc, splitTop);
    });
}
BENCHMARK(BM_ArchWallFamily)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StripFoundationFamily(benchmark::State& state)
{
    familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION, [](vexo::IDocument* doc) {
        Arch::InitStripFoundationFamilyDocument(doc);
        Arch::CreateStripFoundationBody(doc);
    });
}
BENCHMARK(BM_StripFoundationFamily)->Unit(benchmark::kMillisecond);

// ---- the kernel calls for the same solids ----

// The section y from -half to half, z from bottom to top in the plane x = 0, extruded along +X.
TopoDS_Shape Prism(double width, double bottom, double top, double length)
{
    const double half = width / 2;
    const TopoDS_Face section = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(gp_Pnt(0, -half, bottom), gp_Pnt(0, half, bottom),
                                                                                   gp_Pnt(0, half, top), gp_Pnt(0, -half, top),
                                                                                   Standard_True)
                                                            .Wire())
                                    .Face();
    return BRepPrimAPI_MakePrism(section, gp_Vec(length, 0, 0)).Shape();
}

// What lies below the plane through `point` with the upward normal `normal`.
TopoDS_Shape Below(const TopoDS_Shape& body, const gp_Pnt& point, const gp_Dir& normal)
{
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(point, normal), -1e5, 1e5, -1e5, 1e5).Face();
    const TopoDS_Shape above = BRepPrimAPI_MakeHalfSpace(face, point.Translated(gp_Vec(normal) * 1000)).Solid();
    return BRepAlgoAPI_Cut(body, above).Shape();
}

double Volume(const TopoDS_Shape& shape)
{
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

void BM_ArchWallKernel(benchmark::State& state)
{
    const bool splitTop = state.range(0) != 0;
    state.SetLabel(splitTop ? "split top" : "plain");
    double volume = 0;
    for (auto _ : state) {
        TopoDS_Shape wall = Prism(200, 0, 3000, 4000);
        if (splitTop) {
            wall = Below(wall, gp_Pnt(0, 0, 3000), gp_Dir(0, 0, 1));
            wall = Below(wall, gp_Pnt(0, 0, 2000), gp_Dir(-500, 0, 4000));
        }
        benchmark::DoNotOptimize(wall);
        state.PauseTiming();
        volume = Volume(wall);
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
}
BENCHMARK(BM_ArchWallKernel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StripFoundationKernel(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Prism(500, -300, 0, 1000));
}
BENCHMARK(BM_StripFoundationKernel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
