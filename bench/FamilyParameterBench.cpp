// The family parameters' recomputation on a family of 10, 100 and 1000 chained formulas
// (P1 = P0+1, P2 = P1+1, ...) beside a value Q that one formula R = Q*2 reads: a change of the
// chain's head evaluates the whole chain, a change of Q only R. Then the family built definition
// by definition, each addition checking every formula.
#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/FamilyManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct ChainedFamily {
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
    tesk::IFamilyParameterDefinition* head = nullptr;
    tesk::IFamilyParameterDefinition* single = nullptr;
    bool ok = true;

    tesk::IFamilyParameterDefinition* Add(const std::wstring& name, const std::wstring& formula)
    {
        auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), name, tesk::FPT_Length, true, formula);
        ok = ok && d && fm->AddFamilyParameterDefinition(d);
        return d;
    }

    explicit ChainedFamily(int length) : doc(tesk::FamilyDocumentUtils::CreateFamilyDocument())
    {
        fm = tesk::IFamilyManager::Get(doc.get());
        head = Add(L"P0", L"");
        for (int i = 1; i <= length; ++i) Add(L"P" + std::to_wstring(i), L"P" + std::to_wstring(i - 1) + L"+1");
        single = Add(L"Q", L"");
        Add(L"R", L"Q*2");
    }
};

void Changed(benchmark::State& state, tesk::IFamilyParameterDefinition* ChainedFamily::*which)
{
    ChainedFamily family(static_cast<int>(state.range(0)));
    if (!family.ok) state.SkipWithError("the family is not built");
    double value = 0.0;
    for (auto _ : state)
        if (!family.fm->SetDoubleValue(family.*which, ++value)) state.SkipWithError("the change is refused");
    state.SetComplexityN(state.range(0));
}

void BM_ChainHeadChanged(benchmark::State& state) { Changed(state, &ChainedFamily::head); }
BENCHMARK(BM_ChainHeadChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ValueBesideTheChainChanged(benchmark::State& state) { Changed(state, &ChainedFamily::single); }
BENCHMARK(BM_ValueBesideTheChainChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChainBuilt(benchmark::State& state)
{
    for (auto _ : state) {
        ChainedFamily family(static_cast<int>(state.range(0)));
        if (!family.ok) state.SkipWithError("the family is not built");
        state.PauseTiming();
        family.doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChainBuilt)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
