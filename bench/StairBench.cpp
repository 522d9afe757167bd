// The module's stair builders next to the calls that make the same solids without them: once
// through the host's body services with the outlines worked out beforehand, once with the bare
// kernel. The difference between the first two lines is the builders' own cost (boards, trim
// lines, outline checks, the copies the builders hand out); between the last two the host's.
#include "StairBulider.h"
#include "StairStepBulider.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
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

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

#include <vector>

using namespace vexo;

namespace {

// Shown beside the time, so that the lines of one group can be seen to make the same solid.
void ShowSolid(benchmark::State& state, const IBody* body)
{
    // The counters are set after the timing loop has ended, so measuring the solid adds nothing to
    // the reported time.
    state.counters["volume"] = GBodyMeasure::GetVolume(body);
    state.counters["solids"] = GBodyMeasure::GetSolidCount(body);
}

// An empty holder is passed on as a null geometry pointer rather than dereferenced.
void ShowSolid(benchmark::State& state, const IGraphicsBRepBody* body) { ShowSolid(state, body ? body->GetGeometry() : nullptr); }

// The body made around the kernel shape is a temporary that lives until the end of this full
// expression, so the raw pointer stays valid for the whole call.
void ShowSolid(benchmark::State& state, const TopoDS_Shape& shape) { ShowSolid(state, occ::MakeBody(shape).get()); }

// A cast stair of n risers a flight, otherwise the record's defaults.
tesk::StairData CastStair(int risersPerFlight)
{
    tesk::StairData d;
    // The riser height is fixed while the count varies, so the stair grows with n: 9 a flight
    // gives 18 risers and a rise of 3000, 100 a flight gives 200 risers and about 33333.
    d.StairRiserHeight = 3000.0 / 18;
    d.RiserType = 1;
    d.UndersideRiserNum = d.UpsideRiserNum = risersPerFlight;
    // The total has to stay the sum of the two flights set above.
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
    // The outline is measured along this frame's X and Y axes and swept along its Z.
    Coordinate3d frame;
    std::vector<Vector2d> outline;
    // Signed: a negative length sweeps against the frame's Z, which the left stringers of the
    // assembled stair use.
    double length;
};

// The pieces the cast builder extrudes, in its order (down flight, the landing's three pieces, up
// flight), taken from its own outline routine once; the landing's pieces are rectangles for
// these dimensions.
class CastPieces : public tesk::UTypeCastingStairBuilder {
public:
    // Deriving from the builder gives access to its placing and outline routines, so the
    // comparison uses the module's own geometry instead of a second derivation of it.
    explicit CastPieces(const tesk::StairData& d) : UTypeCastingStairBuilder(nullptr) { SetStairData(d); }

    std::vector<Piece> Pieces() const
    {
        const tesk::StairData d = GetStairData();
        // The default frame is the one the module benchmark passes to CreateStair, so all three
        // variants build in the same place.
        const StairFrames frames = PlaceStair(Coordinate3d(), d, false);
        std::vector<Vector2d> down, up;
        GetFlightPolygonVertexs(false, d.UndersideRiserNum, down);
        GetFlightPolygonVertexs(true, d.UpsideRiserNum, up);
        const double SW = d.StairWidth, FW = d.FlightWidth, LW = d.LandingWidth, LT = d.LandingThickness;
        const Coordinate3d& L = frames.landing;
        // The order is a contract: HostCastStair and KernelCastStair take entries 0 and 4 as the
        // flights and 1 to 3 as the landing. The landing pieces meet face to face along L's X
        // axis. With SW 2600 and FW 1200 the middle slab covers 1200 to 1400, the second piece 0
        // to 1200, and the third starts at 2600 and runs back to 1400, because its X axis is
        // reversed and its Z with it. The middle slab needs SW greater than twice FW to have any
        // width.
        return {
            {frames.downFlight, down, FW},
            {L, {{FW, 0}, {SW - FW, 0}, {SW - FW, LW}, {FW, LW}}, LT},
            {Coordinate3d(L.Origin(), L.Y(), L.Z()), {{LW, 0}, {LW, LT}, {0, LT}, {0, 0}}, FW},
            {Coordinate3d(L.Origin() + L.X() * SW + L.Y() * LW, -L.Y(), L.Z()), {{LW, LT}, {0, LT}, {0, 0}, {LW, 0}}, FW},
            {frames.upFlight, up, FW},
        };
    }
};

// Host counterpart of KernelExtrusion: the outline becomes the single loop of a polygon, which is
// swept along the frame's own Z.
OwnerPtr<IGraphicsBRepBody> HostExtrusion(const Piece& p)
{
    auto polygon = IPolygon::Create();
    polygon->AddLoop(IPolyCurve::Create(p.outline));
    return GBodyCreator::CreateExtrudeBody(p.frame, polygon.get(), p.frame.Z(), p.length);
}

// The landing is united and finished on its own before the flights join it, and the stair is
// finished once more at the end. KernelCastStair follows the same order, so both do the same
// number of unions and clean-ups.
OwnerPtr<IGraphicsBRepBody> HostCastStair(const std::vector<Piece>& pieces)
{
    std::vector<OwnerPtr<IGraphicsBRepBody>> bodies;
    for (const Piece& p : pieces) bodies.push_back(HostExtrusion(p));
    OwnerPtr<IGraphicsBRepBody> landing;
    GBodyTopologyOperator::BoolUnite(bodies[1].get(), bodies[2].get(), landing);
    // The landing is both an operand and the output, so the result takes the place of the body it
    // was made from.
    GBodyTopologyOperator::BoolUnite(landing.get(), bodies[3].get(), landing);
    landing->FinalProcess();
    OwnerPtr<IGraphicsBRepBody> stair;
    GBodyTopologyOperator::BoolUnite(bodies[0].get(), landing.get(), stair);
    GBodyTopologyOperator::BoolUnite(stair.get(), bodies[4].get(), stair);
    stair->FinalProcess();
    return stair;
}

// Lifts each outline point into world space at local z = 0, closes the wire, fills it with a face
// and sweeps that face into a solid.
TopoDS_Shape KernelExtrusion(const Piece& p)
{
    BRepBuilderAPI_MakePolygon wire;
    for (const Vector2d& v : p.outline) {
        const Vector3d w = p.frame.GetWorldPoint({v.X(), v.Y(), 0});
        wire.Add(gp_Pnt(w.X(), w.Y(), w.Z()));
    }
    // Adds the edge from the last point back to the first, so an outline should not repeat its
    // starting point.
    wire.Close();
    // The flag asks for a planar face only, which suits an outline whose points all lie in the
    // frame's XY plane.
    BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
    const Vector3d sweep = p.frame.Z() * p.length;
    return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(sweep.X(), sweep.Y(), sweep.Z())).Shape();
}

// The operation is set up through argument and tool lists because the constructor that takes two
// shapes would build at once, before the options below could be set.
TopoDS_Shape KernelFuse(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    TopTools_ListOfShape args, tools;
    args.Append(a);
    tools.Append(b);
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(args);
    fuse.SetTools(tools);
    // The operands are left unmodified, so the fuse works on copies of any sub-shape it has to
    // change.
    fuse.SetNonDestructive(Standard_True);
    // Keeps the fuse on one thread, so the time measured does not depend on the number of cores.
    fuse.SetRunParallel(Standard_False);
    fuse.Build();
    return fuse.Shape();
}

// A fuse leaves seams where coplanar faces of its operands meet. This merges such faces and the
// collinear edges between them, and leaves B-splines unjoined (the last flag). It stands where the
// host variant calls FinalProcess.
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
    // The three landing pieces are fused and unified before a flight touches them, as in
    // HostCastStair; a different grouping would change the work being compared.
    const TopoDS_Shape landing = KernelUnify(KernelFuse(KernelFuse(shapes[1], shapes[2]), shapes[3]));
    return KernelUnify(KernelFuse(KernelFuse(shapes[0], landing), shapes[4]));
}

void CastStair_Module(benchmark::State& state)
{
    // The builder is made and given its data once, outside the timing, so each pass measures
    // CreateStair and the release of the previous body.
    tesk::UTypeCastingStairBuilder builder(nullptr);
    builder.SetStairData(CastStair(static_cast<int>(state.range(0))));
    OwnerPtr<IGraphicsBRepBody> body;
    for (auto _ : state) {
        // Every pass starts from an empty holder; freeing the last result is timed here just as it
        // is by the assignment in the other two variants.
        body.reset();
        benchmark::DoNotOptimize(builder.CreateStair(Coordinate3d(), body));
    }
    ShowSolid(state, body.get());
}

void CastStair_HostCalls(benchmark::State& state)
{
    // The outlines are worked out before the loop, so their cost appears only in the module's
    // line.
    const std::vector<Piece> pieces = CastPieces(CastStair(static_cast<int>(state.range(0)))).Pieces();
    OwnerPtr<IGraphicsBRepBody> body;
    for (auto _ : state) benchmark::DoNotOptimize(body = HostCastStair(pieces));
    ShowSolid(state, body.get());
}

void CastStair_Kernel(benchmark::State& state)
{
    const std::vector<Piece> pieces = CastPieces(CastStair(static_cast<int>(state.range(0)))).Pieces();
    TopoDS_Shape shape;
    // Keeping the last shape in a variable outside the loop lets it be measured after the timing.
    for (auto _ : state) benchmark::DoNotOptimize(shape = KernelCastStair(pieces));
    ShowSolid(state, shape);
}

// Exposes the step builder's outline as one Piece, so the host and kernel variants extrude the
// same polygon as the module.
class StepOutline : public tesk::StairStepBulider {
public:
    explicit StepOutline(const tesk::StairStepData& d) : StairStepBulider(nullptr) { SetStairStepData(d); }
    Piece Run() const
    {
        std::vector<Vector2d> outline;
        GetFlightPolygonVertexs(GetStairStepData().StairRiserNum, outline);
        outline.pop_back(); // the closing point; both the host and the kernel close the loop
        // The frame's X is world Y and its Y is world Z, so its Z is world X: the profile stands
        // upright and the sweep carries it across the width.
        return {Coordinate3d({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), outline, GetStairStepData().Width};
    }
};

// Same scheme as CastStair_Module, with the argument now the riser count of the whole run rather
// than of one flight.
void StairStep_Module(benchmark::State& state)
{
    tesk::StairStepBulider builder(nullptr);
    builder.SetStairStepData(StepRun(static_cast<int>(state.range(0))));
    OwnerPtr<IGraphicsBRepBody> body;
    for (auto _ : state) {
        body.reset();
        benchmark::DoNotOptimize(builder.CreateStairStep(Coordinate3d(), body));
    }
    ShowSolid(state, body.get());
}

void StairStep_HostCalls(benchmark::State& state)
{
    const Piece run = StepOutline(StepRun(static_cast<int>(state.range(0)))).Run();
    OwnerPtr<IGraphicsBRepBody> body;
    // A step run is a single extrusion, so this variant needs no union and no FinalProcess.
    for (auto _ : state) benchmark::DoNotOptimize(body = HostExtrusion(run));
    ShowSolid(state, body.get());
}

void StairStep_Kernel(benchmark::State& state)
{
    const Piece run = StepOutline(StepRun(static_cast<int>(state.range(0)))).Run();
    TopoDS_Shape shape;
    for (auto _ : state) benchmark::DoNotOptimize(shape = KernelExtrusion(run));
    ShowSolid(state, shape);
}

// An assembled stair beside stringers with n risers a flight, otherwise the record's defaults.
tesk::StairData AssembledStair(int risersPerFlight)
{
    tesk::StairData d;
    // As in the cast stair, a fixed riser height makes the stair taller as n grows; 9 a flight
    // gives 3000.
    d.StairRiserHeight = 3000.0 / 18;
    d.UndersideRiserNum = d.UpsideRiserNum = risersPerFlight;
    d.StairRiserNum = 2 * risersPerFlight;
    return d;
}

// The extrusions of the assembled stair: its own outline routines give the flights and the flight
// stringers (a refused section curve stops a stringer routine with the left outline in its
// buffer); the landing's pieces and beams are rectangles for these dimensions.
class AssembledPieces : public tesk::UTypeAssemblyStairBuilder {
public:
    explicit AssembledPieces(const tesk::StairData& d) : UTypeAssemblyStairBuilder(nullptr) { SetStairData(d); }

    struct Set {
        // Pieces() fills these with two flights, three landing pieces and six beams: four flight
        // stringers followed by two landing beams.
        std::vector<Piece> flights, landing, beams;
    };

    Set Pieces()
    {
        const tesk::StairData d = GetStairData();
        const StairFrames f = PlaceStair(Coordinate3d(), d, true);
        const double W = d.StairWidth, FW = d.FlightWidth, LW = d.LandingWidth, LT = d.LandingThickness;
        const double BW = d.StairBeamWidth, BH = d.StairBeamHeight, RT = d.StairRiserThickness;
        // The width left between the outer stringers. The landing slab is laid out in this width,
        // not in the full W.
        const double Wp = W - 2 * BW;
        Set set;
        for (const bool isUp : {false, true}) {
            std::vector<StairBoard> treads, risers;
            // The boards feed both the flight outline and the stringer routines below, so they are
            // made once for each flight.
            CreateStairBoard(isUp, isUp ? d.UpsideRiserNum : d.UndersideRiserNum, treads, risers);
            std::vector<Vector2d> outline;
            GetFlightPolygonVertexs(treads, risers, outline);
            // Drops the repeated closing point, since both extrusion routines close the loop
            // themselves.
            outline.pop_back();
            set.flights.push_back({isUp ? f.upFlight : f.downFlight, outline, FW});

            // Both lines come from the same two riser points and differ only in depth, by BH,
            // which sets the stringer's height. Reading risers[2] needs at least three riser
            // boards in the flight.
            const auto bottom = tesk::StairSection::SoffitLine(risers[1].P1, risers[2].P1, d.FlightStructureDepth);
            const auto top =
                tesk::StairSection::SoffitLine(risers[1].P1, risers[2].P1, d.FlightStructureDepth - BH);
            const Coordinate3d& frame = isUp ? f.upFlight : f.downFlight;
            for (const bool left : {true, false}) {
                // Armed for the left pass only: the routine then stops early and the buffer holds
                // the left outline. On the right pass it runs through and the buffer ends with the
                // right one.
                if (left) FaultInjection::Get().FailNth("curve-creation", 1);
                std::vector<Vector2d> beam;
                OwnerPtr<IGraphicsBRepBody> body;
                if (isUp)
                    CreateUpFlightStringer(risers, treads, beam, *bottom, *top, d.UpsideRiserNum, frame, body);
                else
                    CreateDownFlightStringer(risers, treads, beam, *bottom, *top, frame, body);
                // Disarms the fault at once, so that it cannot reach a later curve creation,
                // including those inside the timed loops.
                FaultInjection::Get().Reset();
                beam.pop_back();
                const Coordinate3d beamFrame =
                    left ? frame : Coordinate3d(frame.Origin() + frame.Z() * FW, frame.X(), frame.Y());
                // The stringers lie outside the flight, which fills 0 to FW along Z. With FW 1200
                // and BW 100 the left one sweeps from 0 to -100, and the right one, whose frame is
                // moved by FW, from 1200 to 1300.
                set.beams.push_back({beamFrame, beam, left ? -BW : BW});
            }
        }
        const Coordinate3d& L = f.landing;
        // Laid out like the cast landing, but within Wp. The third piece keeps L's Y direction,
        // starts at the far edge and runs back LW + RT, so it passes the near edge by one riser
        // thickness: with LW 1300 and RT 20 it covers y from 1300 to -20.
        set.landing = {
            {L, {{FW, 0}, {Wp - FW, 0}, {Wp - FW, LW}, {FW, LW}}, LT},
            {Coordinate3d(L.Origin(), L.Y(), L.Z()), {{LW, 0}, {LW, LT}, {0, LT}, {0, 0}}, FW},
            {Coordinate3d(L.Origin() + L.X() * (Wp - FW) + L.Y() * LW, L.Y(), L.Z()),
             {{0, 0}, {0, LT}, {-(LW + RT), LT}, {-(LW + RT), 0}}, FW},
        };
        const Coordinate3d& B = f.landingBeam;
        // The first beam spans the full W behind the landing. The second is shorter by BW at each
        // end than the gap between the flights, since W - 3 * BW - FW equals Wp - FW - BW. With W
        // 3000, BW 100 and FW 1200 they cover -100 to 2900 and 1300 to 1500.
        set.beams.push_back({B, {{-BW, LW}, {W - BW, LW}, {W - BW, LW + BW}, {-BW, LW + BW}}, BH});
        set.beams.push_back({B, {{FW + BW, -BW}, {W - 3 * BW - FW, -BW}, {W - 3 * BW - FW, 0}, {FW + BW, 0}}, BH});
        return set;
    }
};

// Only the landing's pieces are united; stringers, beams and flights are gathered into one body by
// Merge without a union call.
OwnerPtr<IGraphicsBRepBody> HostAssembledStair(const AssembledPieces::Set& pieces)
{
    std::vector<OwnerPtr<IGraphicsBRepBody>> parts;
    for (const Piece& p : pieces.beams) parts.push_back(HostExtrusion(p));
    for (const Piece& p : pieces.flights) parts.push_back(HostExtrusion(p));
    OwnerPtr<IGraphicsBRepBody> landing = HostExtrusion(pieces.landing[0]);
    for (size_t i = 1; i < pieces.landing.size(); ++i) {
        const OwnerPtr<IGraphicsBRepBody> piece = HostExtrusion(pieces.landing[i]);
        GBodyTopologyOperator::BoolUnite(landing.get(), piece.get(), landing);
    }
    landing->FinalProcess();
    parts.push_back(std::move(landing));
    // The first part becomes the receiving body. Its emptied slot is erased before the merge, so
    // the list handed over holds no null entry.
    OwnerPtr<IGraphicsBRepBody> stair = std::move(parts.front());
    parts.erase(parts.begin());
    stair->Merge(parts);
    return stair;
}

TopoDS_Shape KernelAssembledStair(const AssembledPieces::Set& pieces)
{
    // A compound merely groups its members, so parts that touch are not intersected or joined; the
    // fused and unified landing goes in as the last of nine.
    BRep_Builder builder;
    TopoDS_Compound stair;
    builder.MakeCompound(stair);
    for (const Piece& p : pieces.beams) builder.Add(stair, KernelExtrusion(p));
    for (const Piece& p : pieces.flights) builder.Add(stair, KernelExtrusion(p));
    TopoDS_Shape landing = KernelExtrusion(pieces.landing[0]);
    for (size_t i = 1; i < pieces.landing.size(); ++i) landing = KernelFuse(landing, KernelExtrusion(pieces.landing[i]));
    builder.Add(stair, KernelUnify(landing));
    return stair;
}

void AssembledStair_Module(benchmark::State& state)
{
    tesk::UTypeAssemblyStairBuilder builder(nullptr);
    builder.SetStairData(AssembledStair(static_cast<int>(state.range(0))));
    OwnerPtr<IGraphicsBRepBody> body;
    for (auto _ : state) {
        body.reset();
        benchmark::DoNotOptimize(builder.CreateStair(Coordinate3d(), body));
    }
    ShowSolid(state, body.get());
}

void AssembledStair_HostCalls(benchmark::State& state)
{
    // The outlines, and the fault injection used to get them, are finished before the loop starts.
    const AssembledPieces::Set pieces = AssembledPieces(AssembledStair(static_cast<int>(state.range(0)))).Pieces();
    OwnerPtr<IGraphicsBRepBody> body;
    for (auto _ : state) benchmark::DoNotOptimize(body = HostAssembledStair(pieces));
    ShowSolid(state, body.get());
}

void AssembledStair_Kernel(benchmark::State& state)
{
    const AssembledPieces::Set pieces = AssembledPieces(AssembledStair(static_cast<int>(state.range(0)))).Pieces();
    TopoDS_Shape shape;
    for (auto _ : state) benchmark::DoNotOptimize(shape = KernelAssembledStair(pieces));
    ShowSolid(state, shape);
}

} // namespace

// The argument is the number of risers a flight; the three variants of a group share the same
// arguments so that their lines can be compared.
BENCHMARK(CastStair_Module)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CastStair_HostCalls)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CastStair_Kernel)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_Module)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_HostCalls)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StairStep_Kernel)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK(AssembledStair_Module)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AssembledStair_HostCalls)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AssembledStair_Kernel)->Arg(9)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
