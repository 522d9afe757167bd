// One regeneration of the stair elements next to their builders alone: the difference is what
// the element adds (reading the family parameters, installing body and shape, bookkeeping). The
// builders' own cost next to the host and bare kernel calls is in bench_stair.
#include "FamStair.h"
#include "FamStairStep.h"
#include "StairBulider.h"
#include "StairStepBulider.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/FamilyManager.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

#include <benchmark/benchmark.h>

namespace {

// Defines a family parameter from a built-in one, using the built-in's default type, and registers
// it with the document's family manager before setting its value. Counts such as riser numbers
// pass through as doubles too.
void AddRow(vexo::IDocument* doc, const vexo::IParameterDefinition* builtIn, double value)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
    auto* d = tesk::IFamilyParameterDefinition::Create(
        doc, builtIn, static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), true, L"");
    fm->AddFamilyParameterDefinition(d);
    fm->SetDoubleValue(d, value);
}

tesk::StairData DefaultStair(tesk::StairData::EnStairType type)
{
    tesk::StairData d;
    // Derived from height and count so that the risers add up to the full height: 3000 over 18
    // risers gives about 166.67.
    d.StairRiserHeight = d.StairHeight / d.StairRiserNum;
    if (type == tesk::StairData::UTypeCasting) d.RiserType = 1;
    return d;
}

// A stair family document whose stair has been built once.
struct StairFamily {
    vexo::OwnerPtr<vexo::Document> doc;
    // A plain pointer that this struct does not free; it is used only while doc is alive.
    tesk::FamStair* stair = nullptr;
    explicit StairFamily(tesk::StairData::EnStairType type)
    {
        doc = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        const tesk::StairData d = DefaultStair(type);
        // The rows are written before the stair is created, so the first regeneration already
        // finds its parameters. They repeat the values in d, which keeps the element's stair equal
        // to the one the builder benchmark makes. The landing depth row depends on the type:
        // LandingStructureDepth for type 0, LandingThickness for the cast stair.
        for (auto [def, value] : std::initializer_list<std::pair<const vexo::IParameterDefinition*, double>>{
                 {GetParamDef_StairInsertPointBuiltInParameter(), d.InsertPoint},
                 {GetParamDef_StairHeightBuiltInParameter(), d.StairHeight},
                 {GetParamDef_StairWidthBuiltInParameter(), d.StairWidth},
                 {GetParamDef_StairFlightsWidthBuiltInParameter(), d.FlightWidth},
                 {GetParamDef_StairLandingWidthBuiltInParameter(), d.LandingWidth},
                 {GetParamDef_StairTotalStepsBuiltInParameter(), d.StairRiserNum},
                 {GetParamDef_StairRiserHeightBuiltInParameter(), d.StairRiserHeight},
                 {GetParamDef_StairTreadWidthBuiltInParameter(), d.StairTreadDepth},
                 {GetParamDef_StairUpStepsBuiltInParameter(), d.UpsideRiserNum},
                 {GetParamDef_StairLowerStepsBuiltInParameter(), d.UndersideRiserNum},
                 {GetParamDef_StairLandingStructureDepthBuiltInParameter(), type == 0 ? d.LandingStructureDepth : d.LandingThickness},
                 {GetParamDef_StairTreadRealWidthBuiltInParameter(), d.StairTreadRealDepth},
             })
            AddRow(doc.get(), def, value);
        stair = tesk::FamStair::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type, vexo::Coordinate3d(), d);
        // The first build happens here, outside the timing, so the benchmark measures repeated
        // regenerations only.
        doc->GetRegenerator()->RegenerateDocument();
    }
};

// The argument is the stair type itself: 0 for the assembled stair, 1 for the cast one.
void BM_StairRegeneration(benchmark::State& state)
{
    const auto type = static_cast<tesk::StairData::EnStairType>(state.range(0));
    StairFamily family(type);
    for (auto _ : state) {
        // Marks the element before every pass, so that the regeneration has a change to act on;
        // the small cost of marking is part of the time.
        family.stair->MarkBaseCoordRdId();
        family.doc->GetRegenerator()->RegenerateDocument();
    }
    state.counters["volume"] = vexo::GBodyMeasure::GetVolume(family.stair->GetGraphicsBRepBody()->GetGeometry());
    state.SetLabel(type == 0 ? "assembled, element" : "cast, element");
}

// The baseline for BM_StairRegeneration: same type and same data, but no document, parameters or
// element.
void BM_StairBuilderAlone(benchmark::State& state)
{
    const auto type = static_cast<tesk::StairData::EnStairType>(state.range(0));
    const tesk::StairData d = DefaultStair(type);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    for (auto _ : state) {
        // A new builder is made and loaded in every pass, so its construction and SetStairData are
        // timed along with the build.
        vexo::OwnerPtr<tesk::StairBulider> builder;
        if (type == 0) builder = std::make_unique<tesk::UTypeAssemblyStairBuilder>(nullptr);
        else builder = std::make_unique<tesk::UTypeCastingStairBuilder>(nullptr);
        builder->SetStairData(d);
        body.reset();
        benchmark::DoNotOptimize(builder->CreateStair(vexo::Coordinate3d(), body));
    }
    // Measured once, after the timing: the build alone is timed.
    state.counters["volume"] = body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0;
    state.SetLabel(type == 0 ? "assembled, builder" : "cast, builder");
}

tesk::StairStepData StepRun(int risers)
{
    tesk::StairStepData d;
    d.StairRiserNum = risers;
    // Height follows the count, so the record stays consistent: 12 risers of 150 would give 1800.
    d.Height = risers * d.StairRiserHeight;
    return d;
}

void BM_StairStepRegeneration(benchmark::State& state)
{
    const tesk::StairStepData d = StepRun(static_cast<int>(state.range(0)));
    auto doc = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    // As with the stair family, the parameters are in place before the element is created, and
    // they carry the same values as the record given to it.
    AddRow(doc.get(), GetParamDef_StairStepWidthTypeBuiltInParameter(), d.Width);
    AddRow(doc.get(), GetParamDef_StairStepStairRiserNumBuiltInParameter(), d.StairRiserNum);
    AddRow(doc.get(), GetParamDef_StairStepStairRiserHeightBuiltInParameter(), d.StairRiserHeight);
    AddRow(doc.get(), GetParamDef_StairStepStairTreadDepthBuiltInParameter(), d.StairTreadDepth);
    AddRow(doc.get(), GetParamDef_StairStepStructureDepthBuiltInParameter(), d.StructureDepth);
    auto* step = tesk::FamStairStep::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(), d);
    // Builds the steps once before the timing, leaving only regenerations of an existing element
    // in the loop.
    doc->GetRegenerator()->RegenerateDocument();
    for (auto _ : state) {
        step->MarkBaseCoordRdId();
        doc->GetRegenerator()->RegenerateDocument();
    }
    state.counters["volume"] = vexo::GBodyMeasure::GetVolume(step->GetGraphicsBRepBody()->GetGeometry());
    state.SetLabel("element");
}

void BM_StairStepBuilderAlone(benchmark::State& state)
{
    const tesk::StairStepData d = StepRun(static_cast<int>(state.range(0)));
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    for (auto _ : state) {
        // Made anew in each pass, as in BM_StairBuilderAlone, so the two builder baselines include
        // the same kinds of work.
        tesk::StairStepBulider builder(nullptr);
        builder.SetStairStepData(d);
        body.reset();
        benchmark::DoNotOptimize(builder.CreateStairStep(vexo::Coordinate3d(), body));
    }
    // A build that left no body reports a volume of 0 instead of dereferencing an empty holder.
    state.counters["volume"] = body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0;
    state.SetLabel("builder");
}

} // namespace

// Element and builder runs take the same arguments, so subtracting the lines of a pair gives the
// element's share. Here the argument is a stair type; for the step runs below it is a riser count.
BENCHMARK(BM_StairRegeneration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StairBuilderAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StairStepRegeneration)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StairStepBuilderAlone)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
