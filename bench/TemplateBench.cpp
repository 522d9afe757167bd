// The family templates with the solve that follows them: a door or window family document made
// from nothing (the new document is made outside the timing), and the window template applied
// 1, 10 and 100 times to one document before one solve, to see how the solve grows with the
// planes and constraints the template adds (the rectangular column template the same way). Then
// each category's template on a new document, and the stair template with its built-in stair
// body and regeneration next to the regeneration alone.
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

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

// A template applied n times to one document (n sets of its planes and constraints on the same
// default planes), then one solve after a change of `parameter`.
void RepeatedThenSolved(benchmark::State& state, Template init, const vexo::UniIdentity& category,
                        const vexo::IParameterDefinition* (*parameter)(), double value, int constraintsPerCall)
{
    const auto times = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(category, L"bench");
        state.ResumeTiming();
        for (int i = 0; i < times; ++i) init(doc.get(), false);
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
        fm->SetDoubleValue(fm->GetFamilyParameterDefinition(parameter()->GetUid()), value);
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the document does not solve");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["constraints"] = static_cast<double>(constraintsPerCall) * times;
    state.SetComplexityN(times);
}

// Five planes and five constraints a call.
void BM_WindowTemplateRepeatedThenSolved(benchmark::State& state)
{
    RepeatedThenSolved(state, &tesk::FamTemplateUtility::InitWindowFamilyDocument, vexo::BuiltInCategoryUniIdentities::BICU_WINDOW,
                       &GetParamDef_DoorOrWindowWidthBuiltInParameter, 1400, 5);
}
BENCHMARK(BM_WindowTemplateRepeatedThenSolved)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Five planes, three distances and two equal spacings a call.
void BM_RectangularColumnTemplateRepeatedThenSolved(benchmark::State& state)
{
    RepeatedThenSolved(state, &tesk::FamTemplateUtility::InitRectangleColumnFamilyDocument,
                       vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, &GetParamDef_RectSectionWidthBuiltInParameter, 1000, 5);
}
BENCHMARK(BM_RectangularColumnTemplateRepeatedThenSolved)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

struct Category {
    const char* name;
    const vexo::UniIdentity* category;
};
const Category kCategories[] = {
    {"door", &vexo::BuiltInCategoryUniIdentities::BICU_DOOR},       {"window", &vexo::BuiltInCategoryUniIdentities::BICU_WINDOW},
    {"roof", &vexo::BuiltInCategoryUniIdentities::BICU_ROOF},       {"line", &vexo::BuiltInCategoryUniIdentities::BICU_LINE_FAMILY},
    {"stair", &vexo::BuiltInCategoryUniIdentities::BICU_STAIR},     {"railing", &vexo::BuiltInCategoryUniIdentities::BICU_RAILING},
    {"profile", &vexo::BuiltInCategoryUniIdentities::BICU_PROFILE}, {"floor", &vexo::BuiltInCategoryUniIdentities::BICU_FLOOR},
};

// The template of a category on a new document (the floor's called directly: it is no dispatch target).
void BM_CategoryTemplate(benchmark::State& state)
{
    const Category& c = kCategories[state.range(0)];
    state.SetLabel(c.name);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(*c.category, L"bench");
        state.ResumeTiming();
        if (c.category == &vexo::BuiltInCategoryUniIdentities::BICU_FLOOR) tesk::FamTemplateUtility::InitFloorFamilyDocument(doc.get(), false);
        else tesk::FamTemplateUtility::InitFamilyDocumentByCategory(doc.get(), *c.category, false);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CategoryTemplate)->DenseRange(0, std::size(kCategories) - 1)->Unit(benchmark::kMicrosecond);

using StairBody = void (*)(vexo::IDocument*);
StairBody BodyOf(tesk::StairData::EnStairType type)
{
    return type == tesk::StairData::UTypeAssembly ? &tesk::FamTemplateUtility::CreateBuiltInAssemblyStairBody
                                                  : &tesk::FamTemplateUtility::CreateBuiltInCastingStairBody;
}

// Template, built-in body and the first regeneration that builds the stair's solid.
void BM_StairTemplateBodyAndRegeneration(benchmark::State& state)
{
    const auto type = static_cast<tesk::StairData::EnStairType>(state.range(0));
    state.SetLabel(type == tesk::StairData::UTypeAssembly ? "assembled" : "cast");
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_STAIR, L"bench");
        state.ResumeTiming();
        tesk::FamTemplateUtility::InitStairFamilyDocument(doc.get(), type);
        BodyOf(type)(doc.get());
        doc->GetRegenerator()->RegenerateDocument();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StairTemplateBodyAndRegeneration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The regeneration alone, of a stair family document made once.
void BM_StairRegenerationAlone(benchmark::State& state)
{
    const auto type = static_cast<tesk::StairData::EnStairType>(state.range(0));
    state.SetLabel(type == tesk::StairData::UTypeAssembly ? "assembled" : "cast");
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_STAIR, L"bench");
    tesk::FamTemplateUtility::InitStairFamilyDocument(doc.get(), type);
    BodyOf(type)(doc.get());
    for (auto _ : state) benchmark::DoNotOptimize(doc->GetRegenerator()->RegenerateAll());
}
BENCHMARK(BM_StairRegenerationAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
