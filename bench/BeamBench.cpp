// The architecture beam families from an empty document to their solid: the rectangular, T and
// sloped beams (initialiser, body, solve, regeneration; the document made outside the timing),
// each next to the bare kernel calls that make the same solid; the customized beam with outlines
// of 4, 40 and 400 edges for its growth, next to the kernel's prism of the same outline.
#include "FamArchitectureTemplateUtility.h"
#include "FamilyBodyBench.h"

#include "OxaFamilyService/FamilyManager.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Arch = tesk::FamArchitectureTemplateUtility;
using Access = tesk::FamArchitectureTemplateUtilityAccess;

// The document-side benchmarks below all pass through here, so they differ only in what `build`
// does to the new beam document before it is solved and regenerated.
void FromEmptyDocument(benchmark::State& state, const familybench::Prepare& build)
{
    familybench::PreparedSolvedRegenerated(state, vexo::BuiltInCategoryUniIdentities::BICU_BEAM, build);
}

void BM_RectangularBeam(benchmark::State& state)
{
    FromEmptyDocument(state, [](vexo::IDocument* doc) {
        Arch::InitBeamFamilyDocument(doc, false);
        Arch::CreateBeamBody(doc, false);
    });
}
BENCHMARK(BM_RectangularBeam)->Unit(benchmark::kMillisecond);

void BM_TBeam(benchmark::State& state)
{
    FromEmptyDocument(state, [](vexo::IDocument* doc) {
        Arch::InitModelTBeamFamilyDocument(doc);
        Arch::CreateModelTBeamBody(doc);
    });
}
BENCHMARK(BM_TBeam)->Unit(benchmark::kMillisecond);

// With EndOffset 500: the path rises 500 over the 4000.
void BM_SlopedBeam(benchmark::State& state)
{
    FromEmptyDocument(state, [](vexo::IDocument* doc) {
        Arch::InitBeamFamilyDocument(doc, true);
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
        // The initialiser has to run first: this parameter and the width below are looked up by
        // uid in the document, and the width's definition is dereferenced at once.
        fm->SetDoubleValue(fm->GetFamilyParameterDefinition(GetParamDef_EndOffsetBuiltInParameter()->GetUid()), 500);
        const vexo::ElementId width =
            fm->GetFamilyParameterDefinition(GetParamDef_RectSectionWidthBuiltInParameter()->GetUid())->GetElementId();
        // The section frame lies on the Y and Z axes, so the profile is drawn across the beam in
        // the plane x = 0.
        const vexo::Coordinate3d across(vexo::Vector3d::Zero, vexo::Vector3d::UnitY, vexo::Vector3d::UnitZ);
        const tesk::FamilySketch2D* path = Access::CreateSlopedBeamPath(doc);
        // Only the width is tied to a parameter's id; the other two ids are passed as invalid.
        const tesk::FamilySketch2D* section =
            Access::CreateRectBeamProfile(doc, across, width, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID);
        Access::CreateSlopedBeamBody(doc, path, section);
    });
}
BENCHMARK(BM_SlopedBeam)->Unit(benchmark::kMillisecond);

// A regular outline of n edges, radius 300, as the customized section.
vexo::OwnerPtr<vexo::IPolyCurve> RegularOutline(int n)
{
    // Corner i sits at the angle 2 * pi * i / n. For n = 4 they are (300, 0), (0, 300), (-300, 0)
    // and (0, -300), a square standing on its corner.
    auto outline = vexo::IPolyCurve::Create();
    auto at = [n](int i) {
        const double a = 2 * vexo::Constants::MATH_PI * i / n;
        return vexo::Vector2d(300 * std::cos(a), 300 * std::sin(a));
    };
    // The modulo ends the last edge on exactly the first corner; computing the angle 2 * pi
    // instead would leave a rounding gap in the loop.
    for (int i = 0; i < n; ++i) outline->AddCurve(vexo::ILine2d::Create(at(i), at((i + 1) % n)));
    return outline;
}

void BM_CustomizedBeam(benchmark::State& state)
{
    // Built once before the timing. The outline stays owned here and must outlive the call below,
    // since the lambda holds it by reference and hands out a plain pointer.
    const auto outline = RegularOutline(static_cast<int>(state.range(0)));
    FromEmptyDocument(state, [&outline](vexo::IDocument* doc) {
        Arch::InitCustomizedProfileBeamFamilyDocument(doc);
        Arch::CreateCustomizedProfileBeamBody(doc, outline.get());
    });
}
BENCHMARK(BM_CustomizedBeam)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// ---- the kernel calls for the same solids ----

// The outline (in the plane x = 0, points (y, z)) extruded 4000 along +X.
TopoDS_Shape KernelPrism(const std::vector<gp_Pnt2d>& outline)
{
    BRepBuilderAPI_MakePolygon polygon;
    // The 2D x becomes Y and the 2D y becomes Z.
    for (const gp_Pnt2d& p : outline) polygon.Add(gp_Pnt(0, p.X(), p.Y()));
    // Joins the last point to the first, so callers list each corner once.
    polygon.Close();
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(4000, 0, 0)).Shape();
}

void BM_RectangularBeamKernel(benchmark::State& state)
{
    // 600 wide and 1000 deep with the top at z = 0, so the volume is 600 * 1000 * 4000 = 2.4e9.
    for (auto _ : state) benchmark::DoNotOptimize(KernelPrism({{-300, -1000}, {300, -1000}, {300, 0}, {-300, 0}}));
}
BENCHMARK(BM_RectangularBeamKernel)->Unit(benchmark::kMillisecond);

void BM_TBeamKernel(benchmark::State& state)
{
    // A flange of 600 by 200 over a web of 200 by 400: area 120000 + 80000 = 200000, volume 8e8.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KernelPrism({{-300, 0}, {300, 0}, {300, -200}, {100, -200}, {100, -600}, {-100, -600}, {-100, -200}, {-300, -200}}));
}
BENCHMARK(BM_TBeamKernel)->Unit(benchmark::kMillisecond);

// The section 600 by 600 swept along the path rising 500 over 4000 with its two extensions, then
// cut by the planes x = 0 and x = 4000, the middle kept.
void BM_SlopedBeamKernel(benchmark::State& state)
{
    const double rise = 500.0 / 4000;
    for (auto _ : state) {
        // The four points are collinear, from z = -500 at x = -4000 to z = 1000 at x = 8000. The
        // extensions are needed because the sweep's ends are square to the slope: ending at x = 0,
        // its bottom edge would start near x = 74 and leave a wedge missing.
        BRepOffsetAPI_MakePipeShell pipe(
            BRepBuilderAPI_MakePolygon(gp_Pnt(-4000, 0, -4000 * rise), gp_Pnt(0, 0, 0), gp_Pnt(4000, 0, 500), gp_Pnt(8000, 0, 8000 * rise))
                .Wire());
        // The order of the cross product matters: swapped, `up` would point down and the section
        // would land above the path.
        const gp_Dir along(4000, 0, 500), up = along.Crossed(gp_Dir(0, 1, 0)); // (-0.124, 0, 0.992)
        // Maps section coordinates into the plane square to the path at the origin; z = -600 gives
        // about x = 74.4, z = -595.3.
        auto at = [&](double y, double z) {
            return gp_Pnt(up.X() * z, y, up.Z() * z);
        };
        pipe.Add(BRepBuilderAPI_MakePolygon(at(-300, -600), at(300, -600), at(300, 0), at(-300, 0), Standard_True).Wire());
        pipe.Build();
        // The built sweep is an open shell until this caps it; the search below looks for solids
        // only. It must follow Build().
        pipe.MakeSolid();
        TopTools_ListOfShape args, tools;
        args.Append(pipe.Shape());
        for (const double x : {0.0, 4000.0})
            tools.Append(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(x, 0, 0), gp_Dir(1, 0, 0)), -10000, 10000, -10000, 10000).Face());
        BRepAlgoAPI_Splitter splitter;
        splitter.SetArguments(args);
        splitter.SetTools(tools);
        // Keeps the split on one thread, so the time does not depend on the number of cores.
        splitter.SetRunParallel(Standard_False);
        splitter.Build();
        TopoDS_Shape kept;
        // The pieces are told apart by centroid, not by their order in the result: about x =
        // -2000, 2000 and 6000, of which only the middle one passes. This search is part of the
        // timed work.
        for (TopExp_Explorer e(splitter.Shape(), TopAbs_SOLID); e.More(); e.Next()) {
            GProp_GProps props;
            BRepGProp::VolumeProperties(e.Current(), props);
            const double x = props.CentreOfMass().X();
            if (x > 0 && x < 4000) kept = e.Current();
        }
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_SlopedBeamKernel)->Unit(benchmark::kMillisecond);

void BM_CustomizedBeamKernel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<gp_Pnt2d> outline;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * vexo::Constants::MATH_PI * i / n;
        // The minus mirrors the outline across the section's vertical axis, which leaves the area
        // unchanged; for the even edge counts used here the corners are the same set. For n = 4
        // the prism's volume is 180000 * 4000 = 7.2e8.
        outline.emplace_back(-300 * std::cos(a), 300 * std::sin(a));
    }
    for (auto _ : state) benchmark::DoNotOptimize(KernelPrism(outline));
}
BENCHMARK(BM_CustomizedBeamKernel)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

// Defines the program's main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
