// The host's body services next to the bare kernel calls that make the same solid, so the cost
// the host adds (validation, loop tests, wrapping) can be read off line by line.
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyExport.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace vexo;

namespace {

// One stair tread: 300 deep, 1000 wide, 150 high, standing at x0.
OwnerPtr<IGraphicsBRepBody> HostStep(double x0, double height)
{
    auto polygon = IPolygon::Create();
    // The four corners run counter-clockwise from x0, and the first is not repeated at the end.
    polygon->AddLoop(IPolyCurve::Create({{x0, 0}, {x0 + 300, 0}, {x0 + 300, 1000}, {x0, 1000}}));
    return GBodyCreator::CreateExtrudeBody(Coordinate3d(), polygon.get(), {0, 0, 1}, height);
}

TopoDS_Shape KernelStep(double x0, double height)
{
    // The final Standard_True closes the outline from the fourth corner to the first.
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(x0, 0, 0), gp_Pnt(x0 + 300, 0, 0), gp_Pnt(x0 + 300, 1000, 0),
                                       gp_Pnt(x0, 1000, 0), Standard_True);
    // Standard_True here accepts only a planar face.
    BRepBuilderAPI_MakeFace face(outline.Wire(), Standard_True);
    // The vector carries both direction and height, which the host's call takes as two arguments.
    // A step of height 150 has the volume 300 * 1000 * 150 = 4.5e7.
    return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, height)).Shape();
}

TopoDS_Shape KernelFuse(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    TopTools_ListOfShape args, tools;
    args.Append(a);
    tools.Append(b);
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(args);
    fuse.SetTools(tools);
    // Leaves the operands unmodified. UniteTwo_Kernel relies on this, as it fuses the same two
    // shapes in every iteration.
    fuse.SetNonDestructive(Standard_True);
    // A fuse made with the empty constructor computes nothing until Build() is called, so the
    // arguments and tools must be set before it.
    fuse.Build();
    return fuse.Shape();
}

// Unites 18 steps from left to right. Step i starts at x = 300 * i and stands on the floor up to
// 150 * (i + 1), so the last one spans 5100 to 5400 and is 2700 high. Neighbours do not overlap;
// they share part of a vertical face.
OwnerPtr<IGraphicsBRepBody> HostStaircase()
{
    OwnerPtr<IGraphicsBRepBody> stair = HostStep(0, 150);
    for (int i = 1; i < 18; ++i) {
        auto step = HostStep(300.0 * i, 150.0 * (i + 1));
        // stair is both the first operand and the receiver of the result, so each union works on
        // everything united so far.
        GBodyTopologyOperator::BoolUnite(stair.get(), step.get(), stair);
    }
    // Called once, after the last union, at the point where the kernel version unifies its faces.
    stair->FinalProcess();
    return stair;
}

void Prism_Host(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(HostStep(0, 150));
}

void Prism_Kernel(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(KernelStep(0, 150));
}

void Cylinder_Host(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(GBodyCreator::CreateSolidCylinder({0, 0, 0}, {300, 0, 900}, 25));
}

void Cylinder_Kernel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(300, 0, 900)), 25,
                                                          std::sqrt(300.0 * 300 + 900 * 900))
                                     .Shape());
}

void UniteTwo_Host(benchmark::State& state)
{
    // The operands are made before the loop, so only the union is timed. They touch in the plane x
    // = 300, over a contact 1000 wide and 150 high.
    auto a = HostStep(0, 150);
    auto b = HostStep(300, 300);
    for (auto _ : state) {
        OwnerPtr<IGraphicsBRepBody> united;
        GBodyTopologyOperator::BoolUnite(a.get(), b.get(), united);
        benchmark::DoNotOptimize(united);
    }
}

void UniteTwo_Kernel(benchmark::State& state)
{
    const TopoDS_Shape a = KernelStep(0, 150), b = KernelStep(300, 300);
    for (auto _ : state) benchmark::DoNotOptimize(KernelFuse(a, b));
}

void UniteEighteen_Host(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(HostStaircase());
}

void UniteEighteen_Kernel(benchmark::State& state)
{
    for (auto _ : state) {
        TopoDS_Shape stair = KernelStep(0, 150);
        // The later steps are built inside the timed loop because HostStaircase builds its own
        // there too.
        for (int i = 1; i < 18; ++i) stair = KernelFuse(stair, KernelStep(300.0 * i, 150.0 * (i + 1)));
        // The unions leave seams, for instance between the coplanar sides of neighbouring steps.
        // The first two flags merge such edges and faces; the last leaves B-spline curves
        // unjoined.
        ShapeUpgrade_UnifySameDomain unify(stair, Standard_True, Standard_True, Standard_False);
        unify.Build();
        benchmark::DoNotOptimize(unify.Shape());
    }
}

void Split_Host(benchmark::State& state)
{
    auto stair = HostStaircase();
    auto plane = IGraphicsPlane::Create();
    plane->Set({2700, 0, 0}, {1, 0, 1}, {Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY},
               {Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY});
    for (auto _ : state) {
        OwnerPtr<IGraphicsBRepBody> a, b;
        GBodyTopologyOperator::SplitBody(plane.get(), stair.get(), a, b);
        benchmark::DoNotOptimize(a);
    }
}

void Split_Kernel(benchmark::State& state)
{
    // The host's staircase is the input here too, so both versions cut the same finished body and
    // its construction stays out of the timing.
    auto stair = HostStaircase();
    const TopoDS_Shape shape = *occ::ShapeOf(stair->GetGeometry());
    // The plane is x + z = 2700. It passes through (1800, 900), exactly where the tread of step 5
    // meets the riser of step 6, and comes down to the floor at x = 2700.
    const gp_Pln plane(gp_Pnt(2700, 0, 0), gp_Dir(1, 0, 1));
    // The kernel needs a bounded tool: 10000 each way reaches past the staircase, which is 5400
    // long, 1000 wide and 2700 high.
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane, -10000, 10000, -10000, 10000).Face();
    for (auto _ : state) {
        TopTools_ListOfShape args, tools;
        args.Append(shape);
        tools.Append(face);
        BRepAlgoAPI_Splitter splitter;
        splitter.SetArguments(args);
        splitter.SetTools(tools);
        splitter.SetNonDestructive(Standard_True);
        splitter.Build();
        benchmark::DoNotOptimize(splitter.Shape());
    }
}

void Clone_Host(benchmark::State& state)
{
    auto stair = HostStaircase();
    for (auto _ : state) benchmark::DoNotOptimize(CloneAs<IGraphicsBRepBody>(stair.get()));
}

void Clone_Kernel(benchmark::State& state)
{
    auto stair = HostStaircase();
    const TopoDS_Shape shape = *occ::ShapeOf(stair->GetGeometry());
    // Standard_True copies the geometry as well, where plain assignment of a TopoDS_Shape would
    // share it; Standard_False leaves any triangulation out.
    for (auto _ : state) benchmark::DoNotOptimize(BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape());
}

std::string OutputPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void ExportStep_Host(benchmark::State& state)
{
    auto stair = HostStaircase();
    const std::string path = OutputPath("bench_geometry.step");
    // All iterations write to the same path, and the file is removed only after the loop, outside
    // the timing.
    for (auto _ : state) benchmark::DoNotOptimize(GBodyExport::ExportStep(stair->GetGeometry(), path));
    std::remove(path.c_str());
}

void ExportStl_Host(benchmark::State& state)
{
    auto stair = HostStaircase();
    const std::string path = OutputPath("bench_geometry.stl");
    for (auto _ : state) benchmark::DoNotOptimize(GBodyExport::ExportStl(stair->GetGeometry(), path));
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(Prism_Host);
BENCHMARK(Prism_Kernel);
BENCHMARK(Cylinder_Host);
BENCHMARK(Cylinder_Kernel);
BENCHMARK(UniteTwo_Host);
BENCHMARK(UniteTwo_Kernel);
BENCHMARK(UniteEighteen_Host)->Unit(benchmark::kMillisecond);
BENCHMARK(UniteEighteen_Kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(Split_Host)->Unit(benchmark::kMillisecond);
BENCHMARK(Split_Kernel)->Unit(benchmark::kMillisecond);
BENCHMARK(Clone_Host);
BENCHMARK(Clone_Kernel);
BENCHMARK(ExportStep_Host)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportStl_Host)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
