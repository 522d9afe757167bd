// The family templates with the solve that follows them: a door or window family document made
// from nothing (the new document is made outside the timing), and the window template applied
// 1, 10 and 100 times to one document before one solve, to see how the solve grows with the
// planes and constraints the template adds.
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"

#include <benchmark/benchmark.h>

namespace {

using Template = void (*)(vexo::IDocument*, bool);

void TemplateAndSolve(benchmark::State& state, Template init, const vexo::UniIdentity& category)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(category, L"bench");
        state.ResumeTiming();
        init(doc.get(), false);
        benchmark::DoNotOptimize(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_DoorTemplateAndSolve(benchmark::State& state)
{
    TemplateAndSolve(state, &tesk::FamTemplateUtility::InitDoorFamilyDocument, vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
}
BENCHMARK(BM_DoorTemplateAndSolve)->Unit(benchmark::kMicrosecond);

void BM_WindowTemplateAndSolve(benchmark::State& state)
{
    TemplateAndSolve(state, &tesk::FamTemplateUtility::InitWindowFamilyDocument,
                     vexo::BuiltInCategoryUniIdentities::BICU_WINDOW);
}
BENCHMARK(BM_WindowTemplateAndSolve)->Unit(benchmark::kMicrosecond);

// The window template alone, without its solve.
void BM_WindowTemplateOnly(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"bench");
        state.ResumeTiming();
        tesk::FamTemplateUtility::InitWindowFamilyDocument(doc.get(), false);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowTemplateOnly)->Unit(benchmark::kMicrosecond);

// The template applied n times (n sets of five planes and five constraints on the same default
// planes), then one solve after a width change.
void BM_WindowTemplateRepeatedThenSolved(benchmark::State& state)
{
    const auto times = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"bench");
        state.ResumeTiming();
        for (int i = 0; i < times; ++i) tesk::FamTemplateUtility::InitWindowFamilyDocument(doc.get(), false);
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
        fm->SetDoubleValue(fm->GetFamilyParameterDefinition(GetParamDef_DoorOrWindowWidthBuiltInParameter()->GetUid()), 1400);
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the document does not solve");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["constraints"] = 5.0 * times;
}
BENCHMARK(BM_WindowTemplateRepeatedThenSolved)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
