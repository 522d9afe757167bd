// The module's stair builders next to the calls that make the same solids without them: once
// through the host's body services with the outlines worked out beforehand, once with the bare
// kernel. The difference between the first two lines is the builders' own cost (boards, trim
// lines, outline checks, the copies the builders hand out); between the last two the host's.
#include "StairBulider.h"
#include "StairStepBulider.h"

#include "VexoGeometryInterface/internal/OccBodyAccess.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ListOfShape.hxx>

#include <benchmark/benchmark.h>

#include <vector>

using namespace vexo;

namespace {

// A cast stair of n risers a flight, otherwise the record's defaults.
tesk::StairData CastStair(int risersPerFlight)
{
    tesk::StairData d;
    d.StairRiserHeight = 3000.0 / 18;
    d.RiserType = 1;
    d.UndersideRiserNum = d.UpsideRiserNum = risersPerFlight;
    d.StairRiserNum = 2 * risersPerFlight;
    return d;
}

tesk::StairStepData StepRun(int risers)
{
    tesk::StairStepData d;
    d.StairRiserNum = risers;
    return d;
}

// One extrusion of the cast stair: frame, closed outline, length.
struct Piece {
    Coordinate3d frame;
    std::vector<Vector2d> outline;
    double length;
};

// The pieces the cast builder extrudes, in its order (down flight, the landing's three pieces, up
// flight), taken from its own outline routine once; the landing's pieces are rectangles for
// these dimensions.
class CastPieces : public tesk::UTypeCastingStairBuilder {
public:
    explicit CastPieces(const tesk::StairData& d) : UTypeCastingStairBuilder(nullptr) { SetStairData(d); }

    std::vector<Piece> Pieces() const
    {
        const tesk::StairData d = GetStairData();
        const StairFrames frames = PlaceStair(Coordinate3d(), d, false);
        std::vector<Vector2d> down, up;
        GetFlightPolygonVertexs(false, d.UndersideRiserNum, down);
        GetFlightPolygonVertexs(true, d.UpsideRiserNum, up);
        const double SW = d.StairWidth, FW = d.FlightWidth, LW = d.LandingWidth, LT = d.LandingThickness;
        const Coordinate3d& L = frames.landing;
        return {
            {frames.downFlight, down, FW},
            {L, {{FW, 0}, {SW - FW, 0}, {SW - FW, LW}, {FW, LW}}, LT},
            {Coordinate3d(L.Origin(), L.Y(), L.Z()), {{LW, 0}, {LW, LT}, {0, LT}, {0, 0}}, FW},
            {Coordinate3d(L.Origin() + L.X() * SW + L.Y() * LW, -L.Y(), L.Z()), {{LW, LT}, {0, LT}, {0, 0}, {LW, 0}}, FW},
            {frames.upFlight, up, FW},
        };
    }
};

OwnerPtr<IGraphicsBRepBody> HostExtrusion(const Piece& p)
{
    auto polygon = IPolygon::Create();
    polygon->AddLoop(IPolyCurve::Create(p.outline));
    return GBodyCreator::CreateExtrudeBody(p.frame, polygon.get(), p.frame.Z(), p.length);
}

OwnerPtr<IGraphicsBRepBody> HostCastStair(const std::vector<Piece>& pieces)
{
    std::vector<OwnerPtr<IGraphicsBRepBody>> bodies;
    for (const Piece& p : pieces) bodies.push_back(HostExtrusion(p));
    OwnerPtr<IGraphicsBRepBody> landing;
    GBodyTopologyOperator::BoolUnite(bodies[1].get(), bodies[2].get(), landing);
    GBodyTopologyOperator::BoolUnite(landing.get(), bodies[3].get(), landing);
    landing->FinalProcess();
    OwnerPtr<IGraphicsBRepBody> stair;
    GBodyTopologyOperator::BoolUnite(bodies[0].get(), landing.get(), stair);
    GBodyTopologyOperator::BoolUnite(stair.get(), bodies[4].get(), stair);
    stair->FinalProcess();
    return stair;
}

TopoDS_Shape KernelExtrusion(const Piece& p)
{
    BRepBuilderAPI_MakePolygon wire;
    for (const Vector2d& v : p.outline) {
        const Vector3d w = p.frame.GetWorldPoint({v.X(), v.Y(), 0});
        wire.Add(gp_Pnt(w.X(), w.Y(), w.Z()));
    }
    wire.Close();
    BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
    const Vector3d sweep = p.frame.Z() * p.length;
    return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(sweep.X(), sweep.Y(), sweep.Z())).Shape();
}

TopoDS_Shape KernelFuse(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    TopTools_ListOfShape args, tools;
    args.Append(a);
    tools.Append(b);
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(args);
    fuse.SetTools(tools);
    fuse.SetNonDestructive(Standard_True);
    fuse.SetRunParallel(Standard_False);
    fuse.Build();
    return fuse.Shape();
}

TopoDS_Shape KernelUnify(const TopoDS_Shape& shape)
{
    ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
    unify.Build();
    return unify.Shape();
}

TopoDS_Shape KernelCastStair(const std::vector<Piece>& pieces)
{
    std::vector<TopoDS_Shape> shapes;
    for (const Piece& p : pieces) shapes.push_back(KernelExtrusion(p));
    const TopoDS_Shape landing = KernelUnify(KernelFuse(KernelFuse(shapes[1], shapes[2]), shapes[3]));
    return KernelUnify(KernelFuse(KernelFuse(shapes[0], landing), shapes[4]));
}

void CastStair_Module(benchmark::State& state)
{
    tesk::UTypeCastingStairBuilder builder(nullptr);
    builder.SetStairData(CastStair(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        OwnerPtr<IGraphicsBRepBody> body;
        benchmark::DoNotOptimize(builder.CreateStair(Coordinate3d(), body));
    }
}

void CastStair_HostCalls(benchmark::State& state)
{
    const std::vector<Piece> pieces = CastPieces(CastStair(static_cast<int>(state.range(0)))).Pieces();
    for (auto _ : state) benchmark::DoNotOptimize(HostCastStair(pieces));
}

void CastStair_Kernel(benchmark::State& state)
{
    const std::vector<Piece> pieces = CastPieces(CastStair(static_cast<int>(state.range(0)))).Pieces();
    for (auto _ : state) benchmark::DoNotOptimize(KernelCastStair(pieces));
}

class StepOutline : public tesk::StairStepBulider {
public:
    explicit StepOutline(const tesk::StairStepData& d) : StairStepBulider(nullptr) { SetStairStepData(d); }
    Piece Run() const
    {
        std::vector<Vector2d> outline;
        GetFlightPolygonVertexs(GetStairStepData().StairRiserNum, outline);
        outline.pop_back(); // the closing point; both the host and the kernel close the loop
        return {Coordinate3d({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), outline, GetStairStepData().Width};
    }
};

void StairStep_Module(benchmark::State& state)
{
    tesk::StairStepBulider builder(nullptr);
    builder.SetStairStepData(StepRun(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        OwnerPtr<IGraphicsBRepBody> body;
        benchmark::DoNotOptimize(builder.CreateStairStep(Coordinate3d(), body));
    }
}

void StairStep_HostCalls(benchmark::State& state)
{
    const Piece run = StepOutline(StepRun(static_cast<int>(state.range(0)))).Run();
    for (auto _ : state) benchmark::DoNotOptimize(HostExtrusion(run));
}

void StairStep_Kernel(benchmark::State& state)
{
    const Piece run = StepOutline(StepRun(static_cast<int>(state.range(0)))).Run();
    for (auto _ : state) benchmark::DoNotOptimize(KernelExtrusion(run));
}

} // namespace

BENCHMARK(CastStair_Module)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CastStair_HostCalls)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CastStair_Kernel)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_Module)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_HostCalls)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_Kernel)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
