// The structural family templates with what follows them in the main job: the wall (plain and
// with its sloped top) and the beam with their built-in bodies, the rectangular column; each a
// new document (made outside the timing) prepared, solved and regenerated. Next to them the bare
// kernel calls that make the same solids: the section swept along the path, and for the sloped
// wall the split under the plane through its reference line. (The rectangular column template
// repeated before one solve is in TemplateBench.)
#include "FamTemplateUtility.h"
#include "FamilyBodyBench.h"

#include "VexoModel/BuiltInCategoryUniIdentities.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

namespace {

using familybench::PreparedSolvedRegenerated;

void BM_WallTemplateBodySolveRegenerate(benchmark::State& state)
{
    const bool sloped = state.range(0) != 0;
    state.SetLabel(sloped ? "sloped" : "plain");
    PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_WALL, [sloped](vexo::IDocument* doc) {
        tesk::FamTemplateUtility::InitWallFamilyDocument(doc, false, sloped);
    });
}
BENCHMARK(BM_WallTemplateBodySolveRegenerate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BeamTemplateBodySolveRegenerate(benchmark::State& state)
{
    PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_BEAM, [](vexo::IDocument* doc) {
        tesk::FamTemplateUtility::InitBeamFamilyDocument(doc, false);
        tesk::FamTemplateUtility::CreateBuiltInGeneralBeamBody(doc);
    });
}
BENCHMARK(BM_BeamTemplateBodySolveRegenerate)->Unit(benchmark::kMillisecond);

void BM_RectangularColumnTemplateSolveRegenerate(benchmark::State& state)
{
    PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, [](vexo::IDocument* doc) {
        tesk::FamTemplateUtility::InitRectangleColumnFamilyDocument(doc, false);
    });
}
BENCHMARK(BM_RectangularColumnTemplateSolveRegenerate)->Unit(benchmark::kMillisecond);

// ---- the kernel calls for the same solids ----

TopoDS_Shape KernelSweep(double width, double bottom, double top, double length)
{
    const double half = width / 2;
    BRepOffsetAPI_MakePipeShell pipe(BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(length, 0, 0)).Wire());
    pipe.Add(BRepBuilderAPI_MakePolygon(gp_Pnt(0, -half, bottom), gp_Pnt(0, half, bottom), gp_Pnt(0, half, top),
                                        gp_Pnt(0, -half, top), Standard_True)
                 .Wire());
    pipe.Build();
    pipe.MakeSolid();
    return pipe.Shape();
}

// The part under the plane through (0, 0, 2000) and (4000, 0, 2500) that contains y.
TopoDS_Shape KernelCutUnderSlope(const TopoDS_Shape& wall)
{
    const gp_Pln plane(gp_Pnt(0, 0, 2000), gp_Dir(-500, 0, 4000));
    TopTools_ListOfShape args, tools;
    args.Append(wall);
    const TopoDS_Shape cut = BRepBuilderAPI_MakeFace(plane, -10000, 10000, -10000, 10000).Face();
    tools.Append(cut);
    BRepAlgoAPI_Splitter splitter;
    splitter.SetArguments(args);
    splitter.SetTools(tools);
    splitter.SetNonDestructive(Standard_True);
    splitter.SetRunParallel(Standard_False);
    splitter.Build();
    TopoDS_Shape kept;
    for (TopExp_Explorer e(splitter.Shape(), TopAbs_SOLID); e.More(); e.Next()) {
        GProp_GProps props;
        BRepGProp::VolumeProperties(e.Current(), props);
        const gp_Pnt c = props.CentreOfMass();
        if (plane.Axis().Direction().XYZ().Dot(c.XYZ() - plane.Location().XYZ()) < 0) kept = e.Current();
    }
    return kept;
}

void BM_WallKernel(benchmark::State& state)
{
    const bool sloped = state.range(0) != 0;
    state.SetLabel(sloped ? "sloped" : "plain");
    for (auto _ : state) {
        const TopoDS_Shape wall = KernelSweep(200, 0, 3000, 4000);
        benchmark::DoNotOptimize(sloped ? KernelCutUnderSlope(wall) : wall);
    }
}
BENCHMARK(BM_WallKernel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BeamKernel(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(KernelSweep(600, -1000, 0, 4000));
}
BENCHMARK(BM_BeamKernel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
