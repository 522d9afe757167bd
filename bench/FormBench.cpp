// The family forms rebuilt by the regenerator next to the bare kernel calls that make the same
// solid: an extrusion with a hole, sweeps along a straight and a three-piece path, a column cut by
// a chain of two split forms; and sweeps along zigzag paths of 10, 100 and 1000 pieces for growth.
// A form's run is one forced regeneration of it: the calculators gathered, its sketches read and
// chained, the section checked, the kernel called, the faces numbered.
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;

struct Scene {
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilySketchPlane* plane = nullptr;
    tesk::FamilySketch2D* sketch = nullptr;
};

// Aborts when no document comes back, so the callers use the result without a check of their own.
vexo::OwnerPtr<vexo::Document> NewDocument()
{
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL, L"bench");
    if (!doc) {
        std::fprintf(stderr, "no family document\n");
        std::abort();
    }
    return doc;
}

// Makes a sketch plane and a sketch that know each other. The sketch is created from the plane's
// id, and only then does an id exist that the plane can be given, so the order is fixed. The
// returned pointer is not an owner.
tesk::FamilySketch2D* SketchAt(vexo::IDocument* doc, const Coordinate3d& frame)
{
    tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc, frame);
    tesk::FamilySketch2D* sketch = plane ? tesk::FamilySketch2D::Create(doc, plane->GetElementId()) : nullptr;
    // A failed plane leaves the sketch null as well, so this one test covers both creations.
    if (!sketch) std::abort();
    plane->SetSketchId(sketch->GetElementId());
    return sketch;
}

// Draws one line between neighbouring points. A closed run of 4 points gives 4 lines, the last
// from points[3] back to points[0] through the modulo; an open run of 2 points gives 1. An open
// run needs at least one point, because size() - 1 is unsigned and would wrap to a huge count.
void Polyline(vexo::IDocument* doc, const tesk::FamilySketch2D* sketch, const std::vector<Vector3d>& points, bool closed)
{
    const std::size_t n = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        tesk::IFamily2DSketchLine::Create(doc, sketch->GetElementId(), sketch->GetSketchPlaneId(), points[i], points[(i + 1) % points.size()]);
}

// The shared timing loop of the form benchmarks; callers build the document and the form first, so
// that work is not timed. By default only the given form is regenerated, while `all` takes the
// whole document, which the split chain uses to include the forms its last cut rests on.
void Regenerate(benchmark::State& state, vexo::IDocument* doc, const tesk::IFamilyForm* form, bool all = false)
{
    for (auto _ : state) {
        if (all) doc->GetRegenerator()->RegenerateAll();
        else doc->GetRegenerator()->RegenerateElement(form->GetElementId());
        benchmark::DoNotOptimize(form->GetBody());
    }
    // Measured once after the loop, so it adds nothing to the timing. The counter shows what was
    // built: the frame with a hole should give (1000 * 1500 - 840 * 1340) * 200 = 74880000.
    if (!form->GetBody()) state.SkipWithError("the form has no body");
    else state.counters["volume"] = vexo::GBodyMeasure::GetVolume(form->GetBody()->GetGeometry());
}

TopoDS_Wire KernelRectangle(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, const gp_Pnt& d)
{
    return BRepBuilderAPI_MakePolygon(a, b, c, d, Standard_True).Wire();
}

// ---- an extrusion with a hole: a 1000 by 1500 frame 80 wide, 200 deep ----------------------------

void ExtrusionWithHole_Form(benchmark::State& state)
{
    auto doc = NewDocument();
    tesk::FamilySketch2D* s = SketchAt(doc.get(), Coordinate3d());
    Polyline(doc.get(), s, {{0, 0, 0}, {1000, 0, 0}, {1000, 1500, 0}, {0, 1500, 0}}, true);
    // A second closed loop in the same sketch, 80 inside the first, makes the hole. Here both
    // loops run the same way round, unlike the kernel version's.
    Polyline(doc.get(), s, {{80, 80, 0}, {920, 80, 0}, {920, 1420, 0}, {80, 1420, 0}}, true);
    tesk::IFamilyExtrusion* e = tesk::IFamilyExtrusion::Create(doc.get(), s->GetElementId(), -100, 100);
    Regenerate(state, doc.get(), e);
}

void ExtrusionWithHole_Kernel(benchmark::State& state)
{
    for (auto _ : state) {
        BRepBuilderAPI_MakeFace face(KernelRectangle({0, 0, -100}, {1000, 0, -100}, {1000, 1500, -100}, {0, 1500, -100}));
        // The inner wire runs clockwise while the outer one runs counter-clockwise: the kernel
        // takes an added wire as a hole only when it is oriented against the outer boundary.
        face.Add(TopoDS::Wire(KernelRectangle({80, 80, -100}, {80, 1420, -100}, {920, 1420, -100}, {920, 80, -100})));
        // The face lies at z = -100 and rises 200, which ends at z = 100, the same span as the
        // form's -100 to 100.
        benchmark::DoNotOptimize(BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, 200)).Shape());
    }
}

// ---- sweeps of the wall's 200 by 3000 section -------------------------------------------------

const Coordinate3d kSectionFrame({0, 0, 0}, {0, 1, 0}, {0, 0, 1});

// Sweeps a section 200 wide, centred on the path, and 3000 high. With withArc the fixed
// three-piece path is drawn and `path` is ignored, so callers may pass an empty one; otherwise
// `path` is drawn as an open polyline.
tesk::IFamilySweep* WallSweep(vexo::IDocument* doc, const std::vector<Vector3d>& path, bool withArc)
{
    tesk::FamilySketch2D* section = SketchAt(doc, kSectionFrame);
    // The points are model coordinates, not coordinates within the frame: x stays 0, y is the
    // width and z the height.
    Polyline(doc, section, {{0, -100, 0}, {0, 100, 0}, {0, 100, 3000}, {0, -100, 3000}}, true);
    tesk::FamilySketch2D* p = SketchAt(doc, Coordinate3d());
    if (withArc) {
        // 4000 along x, a quarter turn of radius 1000, 2000 along y.
        tesk::IFamily2DSketchLine::Create(doc, p->GetElementId(), p->GetSketchPlaneId(), {0, 0, 0}, {4000, 0, 0});
        // With centre (4000,1000) and radius 1000, the angle -pi/2 gives the start (4000,0) and 0
        // gives the end (5000,1000). These are the end of the first line and the start of the
        // second, so the path has no gap and no kink.
        tesk::IFamily2DSketchArc::Create(doc, p->GetElementId(), p->GetSketchPlaneId(), {4000, 1000, 0}, Vector3d::UnitX,
                                         Vector3d::UnitY, 1000, -0.5 * kPi, 0, true);
        tesk::IFamily2DSketchLine::Create(doc, p->GetElementId(), p->GetSketchPlaneId(), {5000, 1000, 0}, {5000, 3000, 0});
    } else {
        Polyline(doc, p, path, false);
    }
    return tesk::IFamilySweep::Create(doc, p->GetElementId(), section->GetElementId(), 0);
}

TopoDS_Shape KernelPipe(const TopoDS_Wire& spine)
{
    // The kernel's counterpart of WallSweep. The order matters: the section has to be added before
    // Build(), and MakeSolid() works on the built shell, closing it into a solid. The section's
    // wire is made here too, so it counts in the timing.
    BRepOffsetAPI_MakePipeShell pipe(spine);
    // At a kink in the path the neighbouring sides are extended until they meet in a sharp corner.
    // This matters for the zigzag spines; the straight one has no kink, and the three-piece one is
    // tangent at its joints.
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    pipe.Add(KernelRectangle({0, -100, 0}, {0, 100, 0}, {0, 100, 3000}, {0, -100, 3000}));
    pipe.Build();
    pipe.MakeSolid();
    return pipe.Shape();
}

TopoDS_Wire KernelPolyline(const std::vector<Vector3d>& points)
{
    // Close() is not called, so the wire stays open as a path must.
    BRepBuilderAPI_MakePolygon polygon;
    for (const Vector3d& p : points) polygon.Add(gp_Pnt(p.X(), p.Y(), p.Z()));
    return polygon.Wire();
}

void SweepStraight_Form(benchmark::State& state)
{
    auto doc = NewDocument();
    // The volume to expect is 200 * 3000 * 4000 = 2.4e9.
    Regenerate(state, doc.get(), WallSweep(doc.get(), {{0, 0, 0}, {4000, 0, 0}}, false));
}

void SweepStraight_Kernel(benchmark::State& state)
{
    const TopoDS_Wire spine = KernelPolyline({{0, 0, 0}, {4000, 0, 0}});
    for (auto _ : state) benchmark::DoNotOptimize(KernelPipe(spine));
}

void SweepThreePieces_Form(benchmark::State& state)
{
    auto doc = NewDocument();
    // The path length is 4000 + 1000 * pi / 2 + 2000, about 7570.8. As the section is centred on
    // the path, the volume is that length times 600000, about 4.54e9.
    Regenerate(state, doc.get(), WallSweep(doc.get(), {}, true));
}

void SweepThreePieces_Kernel(benchmark::State& state)
{
    // The edges are added in path order because MakeWire connects each new edge to the wire so
    // far; each one starts where the last ended.
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(4000, 0, 0)).Edge());
    // The arc is fixed by its start, its tangent there and its end. Leaving (4000,0) along x and
    // arriving at (5000,1000) gives centre (4000,1000) and radius 1000, the same arc as in
    // WallSweep.
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Pnt(4000, 0, 0), gp_Vec(1, 0, 0), gp_Pnt(5000, 1000, 0)).Value()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(5000, 1000, 0), gp_Pnt(5000, 3000, 0)).Edge());
    const TopoDS_Wire spine = wire.Wire();
    for (auto _ : state) benchmark::DoNotOptimize(KernelPipe(spine));
}

// ---- a column cut below z = 0 and above z = -400 -----------------------------------------------

void SplitChain_Form(benchmark::State& state)
{
    auto doc = NewDocument();
    tesk::FamilySketch2D* s = SketchAt(doc.get(), Coordinate3d());
    Polyline(doc.get(), s, {{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}}, true);
    tesk::IFamilyExtrusion* column = tesk::IFamilyExtrusion::Create(doc.get(), s->GetElementId(), -10000, 10000);
    // The two points lie along x and the given direction is y, so this plane is z = 0; the next
    // one is the same at z = -400.
    vexo::IReferencePlane* upper = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-1000, 0, 0}, {1000, 0, 0}, Vector3d::UnitY);
    vexo::IReferencePlane* lower = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-1000, 0, -400}, {1000, 0, -400}, Vector3d::UnitY);
    const auto a = vexo::IGraphicsNodeReference::Create(upper->GetElementId(), 1, vexo::GNRT_Whole);
    const auto b = vexo::IGraphicsNodeReference::Create(lower->GetElementId(), 1, vexo::GNRT_Whole);
    // The cuts are chained by id: the first takes the column, the second takes the first cut's
    // result. So each form must exist before the one that cuts it.
    tesk::IFamilyPlaneSplitForm* first = tesk::IFamilyPlaneSplitForm::Create(doc.get(), a.get(), false, column->GetElementId());
    tesk::IFamilyPlaneSplitForm* second = tesk::IFamilyPlaneSplitForm::Create(doc.get(), b.get(), true, first->GetElementId());
    // The whole document: the column and both cuts, as a family with just this body regenerates.
    Regenerate(state, doc.get(), second, true);
}

void SplitChain_Kernel(benchmark::State& state)
{
    // Cuts a shape at height z and returns the piece above or below. The result is a null shape
    // when no solid lies on the wanted side.
    auto split = [](const TopoDS_Shape& shape, double z, bool keepAbove) {
        TopTools_ListOfShape args, tools;
        args.Append(shape);
        // The splitting tool is a bounded face reaching 10000 each way from the z axis, which is
        // more than the 4000 by 3000 column, so it cuts right through.
        tools.Append(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), -10000, 10000, -10000, 10000).Face());
        BRepAlgoAPI_Splitter splitter;
        splitter.SetArguments(args);
        splitter.SetTools(tools);
        splitter.SetNonDestructive(Standard_True);
        // Keeps the kernel's cut on one thread.
        splitter.SetRunParallel(Standard_False);
        splitter.Build();
        // The kept solid: the one whose centre lies on the wanted side (both are boxes here).
        TopoDS_Shape kept;
        // The splitter returns all pieces together. At z = 0 they are centred at -5000 and 5000,
        // and keepAbove = false keeps the first; at z = -400 they are centred at -5200 and -200,
        // and keepAbove = true keeps the second.
        for (TopExp_Explorer e(splitter.Shape(), TopAbs_SOLID); e.More(); e.Next()) {
            // A new box for each solid, because Add() only enlarges a box and the pieces would
            // otherwise run together. The margin it adds is the same on both sides, so the centre
            // does not move.
            Bnd_Box box;
            BRepBndLib::Add(e.Current(), box);
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            if ((0.5 * (z0 + z1) > z) == keepAbove) kept = e.Current();
        }
        return kept;
    };
    for (auto _ : state) {
        BRepBuilderAPI_MakeFace face(KernelRectangle({0, 0, -10000}, {4000, 0, -10000}, {4000, 3000, -10000}, {0, 3000, -10000}));
        const TopoDS_Shape column = BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, 20000)).Shape();
        // The inner call cuts first, at z = 0, and the outer one then at z = -400. What stays is
        // the slab between them, 4000 * 3000 * 400 = 4.8e9.
        benchmark::DoNotOptimize(split(split(column, 0, false), -400, true));
    }
}

// ---- growth: zigzag paths of n pieces, 500 along x each, 100 across ------------------------------

std::vector<Vector3d> Zigzag(int pieces)
{
    std::vector<Vector3d> points;
    // Runs to i == pieces inclusive, since n pieces need n + 1 points: 2 pieces give (0,0),
    // (500,100), (1000,0). Odd points lie at y = 100, so every inner point is a kink.
    for (int i = 0; i <= pieces; ++i) points.emplace_back(500.0 * i, i % 2 ? 100.0 : 0.0, 0.0);
    return points;
}

void SweepZigzag_Form(benchmark::State& state)
{
    auto doc = NewDocument();
    Regenerate(state, doc.get(), WallSweep(doc.get(), Zigzag(static_cast<int>(state.range(0))), false));
    // Gives the piece count to the fit that Complexity() asks for at the registration; the kernel
    // version does the same, so the two growth rates can be compared.
    state.SetComplexityN(state.range(0));
}

void SweepZigzag_Kernel(benchmark::State& state)
{
    // The spine is made outside the timing, as the form's path sketch is.
    const TopoDS_Wire spine = KernelPolyline(Zigzag(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(KernelPipe(spine));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(ExtrusionWithHole_Form)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExtrusionWithHole_Kernel)->Unit(benchmark::kMicrosecond);
BENCHMARK(SweepStraight_Form)->Unit(benchmark::kMicrosecond);
BENCHMARK(SweepStraight_Kernel)->Unit(benchmark::kMicrosecond);
BENCHMARK(SweepThreePieces_Form)->Unit(benchmark::kMicrosecond);
BENCHMARK(SweepThreePieces_Kernel)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitChain_Form)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitChain_Kernel)->Unit(benchmark::kMicrosecond);
BENCHMARK(SweepZigzag_Form)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SweepZigzag_Kernel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
