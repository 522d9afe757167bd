// One regeneration of a roof element next to the body factory alone, for bench_roof's stars and
// zigzags of growing edge counts, and the roof's log lines alone (every line is flushed): the
// difference between the regeneration and the other two is what the element adds (reading its
// sketch and edges, merging the outline, installing body and shape).
#include "FamRoof.h"
#include "RoofInspector.h"
#include "RoofOutlines.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IRegenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using vexo::Vector2d;

// Used both for the sketch lines' slope parameter and for the factory's angles; the two benchmarks
// build the same roof only while they share it.
constexpr double kSlope = 0.5;
constexpr double kThickness = 200;

// The roof's log goes to a folder of its own, emptied once.
void UseBenchLog()
{
    // The initialiser of a local static runs on the first call only, so later roof families
    // neither empty the folder again nor lose lines already written. The folder is emptied before
    // the log manager is pointed at it.
    static const bool once = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oxa-bench-roof-log";
        std::filesystem::remove_all(folder);
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(folder.string()));
        return true;
    }();
    (void)once;
}

// A roof family document whose roof over `outline`, every edge sloped, has been built once.
struct RoofFamily {
    // Owns the roof, its sketch and its parameters; roof below is a plain pointer into this
    // document.
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::FamRoof* roof = nullptr;

    explicit RoofFamily(const std::vector<Vector2d>& outline)
    {
        // Comes first, so that whatever is logged while the document and roof are built already
        // goes to the benchmark's folder.
        UseBenchLog();
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_ROOF, L"Roof");
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
        auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_FloorOrRoofThicknessBuiltInParameter(),
                                                           tesk::FPT_Length, false, L"");
        // The definition joins the family before its value is set through the same manager.
        fm->AddFamilyParameterDefinition(d);
        fm->SetDoubleValue(d, kThickness);
        auto* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
        auto* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
        // The link is needed in both directions: the sketch was made with the plane's id, and the
        // plane can learn the sketch's id only once the sketch exists.
        plane->SetSketchId(sketch->GetElementId());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vector2d& a = outline[i];
            const Vector2d& b = outline[(i + 1) % outline.size()];
            auto* line = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(),
                                                           {a.X(), a.Y(), 0}, {b.X(), b.Y(), 0});
            // Every line is marked as sloped and given the same slope, matching the equal angles
            // in FactoryInput.
            vexo::IElementParameters* p = line->GetElement()->GetElementParameters();
            p->SetParameter(GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter()->GetUid(),
                            vexo::NewOwnerPtr<vexo::ParameterValueBool>(true));
            p->SetParameter(GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter()->GetUid(),
                            vexo::NewOwnerPtr<vexo::ParameterValueDouble>(kSlope));
        }
        // Created when all lines are in the sketch, so the regeneration that follows sees the
        // closed outline.
        roof = tesk::FamRoof::Create(doc.get(), sketch->GetElementId());
        doc->GetRegenerator()->RegenerateDocument();
    }
};

// What the roof hands the factory for the outline.
struct FactoryInput {
    // The polygon's edges and the three lists below run in parallel: entry i of each belongs to
    // the edge that starts at outline point i.
    vexo::OwnerPtr<vexo::IPolygon> polygon = vexo::IPolygon::Create();
    std::vector<double> angles, heights;
    std::vector<int> coedgeIds;

    explicit FactoryInput(const std::vector<Vector2d>& outline)
    {
        polygon->AddLoop(vexo::IPolyCurve::Create(outline));
        // A closed outline has as many edges as points, so one entry a point is enough. All edges
        // share one slope and start at height 0.
        angles.assign(outline.size(), kSlope);
        heights.assign(outline.size(), 0.0);
        for (std::size_t i = 0; i < outline.size(); ++i) coedgeIds.push_back(static_cast<int>(i));
    }
};

// The outline function is a template argument, so each shape becomes a benchmark of its own while
// the argument sets only the edge count.
template <std::vector<Vector2d> (*Outline)(int)>
void BM_RoofRegeneration(benchmark::State& state)
{
    RoofFamily family(Outline(static_cast<int>(state.range(0))));
    // Checked before timing. After SkipWithError the loop below runs no iterations, but the lines
    // after it still do, which is why the body is tested for null there.
    if (!family.roof->IsSuccessfullyUpdated()) state.SkipWithError("no roof");
    for (auto _ : state) {
        // The sketch itself stays the same; marking its id is what makes the next regeneration
        // rebuild the roof.
        family.roof->MarkSketchIdRdId();
        family.doc->GetRegenerator()->RegenerateDocument();
    }
    const vexo::IGraphicsBRepBody* body = family.roof->GetGraphicsBRepBody();
    state.counters["volume"] = body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0.0;
    state.SetLabel("element");
}

template <std::vector<Vector2d> (*Outline)(int)>
void BM_RoofFactoryAlone(benchmark::State& state)
{
    // Prepared once outside the loop, so only the factory's work on finished input is timed, not
    // the making of polygon and lists.
    const FactoryInput in(Outline(static_cast<int>(state.range(0))));
    const vexo::IBodyFactory* factory = vexo::GeometryFactoryManager::Get()->GetBodyFactory();
    double volume = 0;
    for (auto _ : state) {
        // Thickness, slopes, heights and edge ids repeat what RoofFamily puts in its document, so
        // the volume counter can be compared with the regeneration's.
        vexo::OwnerPtr<vexo::IBody> body = factory->CreateRoofBody(vexo::Coordinate3d(), in.polygon.get(), in.angles,
                                                                   in.heights, kThickness, nullptr, 0, 0.0,
                                                                   in.coedgeIds, {});
        if (!body) state.SkipWithError("no roof");
        volume = vexo::GBodyMeasure::GetVolume(body.get());
    }
    state.counters["volume"] = volume;
    state.SetLabel("factory");
}

// Times the log output alone, on a roof that is built once and then only read.
template <std::vector<Vector2d> (*Outline)(int)>
void BM_RoofDumpAlone(benchmark::State& state)
{
    const std::vector<Vector2d> outline = Outline(static_cast<int>(state.range(0)));
    const FactoryInput in(outline);
    // Besides supplying the roof, this sends the log to the benchmark's folder before the first
    // timed line is written.
    RoofFamily family(outline);
    for (auto _ : state)
        tesk::FamRoofInspector::DumpFamRoofData(*family.roof, vexo::Coordinate3d(), in.polygon.get(), in.angles,
                                                in.heights, kThickness, in.coedgeIds, {});
    state.SetLabel("log lines");
}

using roofbench::Star;
using roofbench::Zigzag;

// The arguments are edge counts. Star(4) is a rhombus with diagonals of 24000 and 18000.
// Zigzag(40) has (40 - 2) / 2 = 19 runs, so 20 points on each side and 40 edges; an odd count
// would be rounded down to the even one below.
BENCHMARK_TEMPLATE(BM_RoofRegeneration, Star)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofFactoryAlone, Star)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofDumpAlone, Star)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofRegeneration, Zigzag)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofFactoryAlone, Zigzag)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RoofDumpAlone, Zigzag)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
