// One regeneration of a railing family next to the railing builder alone on the same trace: the
// difference is what the element adds (reading the family parameters and the sketch, the body
// copies of the shape, the merge into the form body, bookkeeping). Straight traces of 1000,
// 10000 and 100000 give 11, 101 and 1001 balusters and posts with the default type.
#include "FamRailing.h"
#include "RailingBuilder.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A railing family with the railing template's parameters and a railing on one trace.
struct RailingFamily {
    // The document owns the railing and everything else made below; railing is a plain pointer
    // into it, valid only as long as doc lives.
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::FamRailing* railing = nullptr;
    explicit RailingFamily(double length)
    {
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
        std::wstring text;
        // The default type written out as text, which becomes the value of each text parameter in
        // the loop below.
        tesk::RailingData().WriteRailingDataToString(text);
        for (const vexo::IParameterDefinition* builtIn :
             {GetParamDef_RailingTrimLocationBuiltInParameter(), GetParamDef_RailingTrimAngleBuiltInParameter(),
              GetParamDef_RailingAlignmentTypeBuiltInParameter(), GetParamDef_RailingTopHandrailHeightBuiltInParameter(),
              GetParamDef_RailingRiserHeightBuiltInParameter(), GetParamDef_RailingUpSideRiserNumBuiltInParameter(),
              GetParamDef_RailingUnderSideRiserNumBuiltInParameter(), GetParamDef_RailingLandingWidthBuiltInParameter(),
              GetParamDef_RailingTreadDepthBuiltInParameter(), GetParamDef_RailingPlaceModeBuiltInParameter(),
              GetParamDef_RailingOffsetRevertBuiltInParameter(), GetParamDef_RailingBeamWidthBuiltInParameter(),
              GetParamDef_RailingBeamHeightBuiltInParameter(), GetParamDef_RailingFlightStructureDepthBuiltInParameter(),
              GetParamDef_RailingLandingStructureDepthBuiltInParameter(), GetParamDef_RailingTreadThicknessBuiltInParameter(),
              GetParamDef_RailingLandingThicknessBuiltInParameter(), GetParamDef_RailingRiserThicknessBuiltInParameter(),
              GetParamDef_RailingAllStructureDataBuiltInParameter()}) {
            // The built-in definition decides its own type, so the list needs no type column. Text
            // parameters differ from the rest twice: they pass false as the fourth argument, and
            // they alone are given a value here.
            auto type = static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType());
            auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), builtIn, type, type != tesk::FPT_Text, L"");
            fm->AddFamilyParameterDefinition(d);
            if (type == tesk::FPT_Text) fm->SetStringValue(d, text);
        }
        // Each step needs the id of the one before: the sketch is made on the plane, the line in
        // both, and the railing takes the sketch as its profile.
        auto* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
        auto* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
        tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(), {0, 0, 0}, {length, 0, 0});
        railing = tesk::FamRailing::Create(doc.get(), sketch->GetElementId(), tesk::RailingData());
        // The first build happens here, outside any timed loop, so the benchmark measures
        // rebuilding an existing railing.
        doc->GetRegenerator()->RegenerateDocument();
    }
};

// Times a rebuild of the same railing, with nothing about it changed between iterations.
void BM_RailingRegeneration(benchmark::State& state)
{
    RailingFamily family(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        // No parameter or sketch line changes in the loop, so this mark is what gives the
        // regeneration something to rebuild.
        family.railing->MarkProfileSketchIdRdId();
        family.doc->GetRegenerator()->RegenerateDocument();
    }
    // Read after the loop, so the counters describe the body left by the last regeneration and
    // measuring it costs no timed work.
    const vexo::IBody* body = family.railing->GetGraphicsBRepBody()->GetGeometry();
    state.counters["solids"] = vexo::GBodyMeasure::GetSolidCount(body);
    state.counters["volume"] = vexo::GBodyMeasure::GetVolume(body);
}

// Builds the bodies for the same trace with no document, parameters or merge.
void BM_RailingBuilderAlone(benchmark::State& state)
{
    auto trace = vexo::IGraphicsLine::Create({0, 0, 0}, {static_cast<double>(state.range(0)), 0, 0});
    // Holds plain pointers only; trace must stay alive until the loop has ended.
    std::vector<const vexo::IGraphicsCurve3d*> traces{trace.get()};
    const tesk::RailingData type;
    std::size_t count = 0;
    double volume = 0;
    for (auto _ : state) {
        // Builder and body list are new in each iteration. Both are destroyed after timing has
        // resumed, so freeing the bodies is part of the measured time.
        tesk::RailingBuilder builder;
        std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>> bodies;
        benchmark::DoNotOptimize(builder.CreateRailing(bodies, traces, type));
        count = bodies.size();
        state.PauseTiming();
        // Started again from zero, so the counter gives the volume of one build and not a sum over
        // the iterations.
        volume = 0;
        for (const auto& b : bodies) volume += vexo::GBodyMeasure::GetVolume(b->GetGeometry());
        state.ResumeTiming();
    }
    // The number of separate bodies the builder returned, whereas the regeneration above counts
    // solids in its one form body.
    state.counters["solids"] = static_cast<double>(count);
    state.counters["volume"] = volume;
}

} // namespace

// The same three lengths for both benchmarks, so their lines can be compared in pairs.
BENCHMARK(BM_RailingRegeneration)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RailingBuilderAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
