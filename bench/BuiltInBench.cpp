// The built-in family documents, each built, solved, saved into the logs folder and closed, and the
// family based on a profile (the profile built and saved, then loaded into a floor family), next to
// a save and a load of the same documents alone: what the module adds above the host's file work.
#include "BuiltInFamilies.h"
#include "FamTemplateUtility.h"

#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyUtils.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/IRegenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The logs folder of the benchmarks, made once.
const std::wstring& Logs()
{
    static const std::wstring folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string f = std::string(tmp ? tmp : "/tmp") + "/oxa-bench-builtin";
        std::filesystem::create_directories(f);
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(f));
        return vexo::StringUtil::ToWString(f);
    }();
    return folder;
}

using MakeDocument = std::wstring (*)(const std::wstring&);

void Build(benchmark::State& state, MakeDocument make, const wchar_t* name)
{
    Logs();
    for (auto _ : state)
        if (make(name).empty()) state.SkipWithError("the built-in document was not saved");
}

void BM_BuiltInWindowDocument(benchmark::State& state)
{
    Build(state, &tesk::BuiltInFamilies::CreateBuiltInWindowFamilyDocument, L"bench-window");
}
BENCHMARK(BM_BuiltInWindowDocument)->Unit(benchmark::kMicrosecond);

void BM_BuiltInProfileDocument(benchmark::State& state)
{
    Build(state, &tesk::BuiltInFamilies::CreateBuiltInProfileFamilyDocument, L"bench-profile");
}
BENCHMARK(BM_BuiltInProfileDocument)->Unit(benchmark::kMicrosecond);

// The saved document of `make`, made once.
std::string Saved(MakeDocument make, const wchar_t* name)
{
    Logs();
    return vexo::StringUtil::ToString(make(name));
}

void SaveAlone(benchmark::State& state, const std::string& file)
{
    auto doc = vexo::DocumentFile::Load(file);
    if (!doc) return state.SkipWithError("cannot load the saved document");
    const std::wstring copy = vexo::StringUtil::ToWString(file + ".copy");
    for (auto _ : state) {
        vexo::DocumentSaveResult result;
        doc->SaveAs(copy, true, result);
        if (result.code != 0) state.SkipWithError("the copy was not saved");
    }
}

void LoadAlone(benchmark::State& state, const std::string& file)
{
    for (auto _ : state)
        if (!vexo::DocumentFile::Load(file)) state.SkipWithError("cannot load the saved document");
}

void BM_SaveOfTheWindowDocument(benchmark::State& state)
{
    SaveAlone(state, Saved(&tesk::BuiltInFamilies::CreateBuiltInWindowFamilyDocument, L"bench-window"));
}
BENCHMARK(BM_SaveOfTheWindowDocument)->Unit(benchmark::kMicrosecond);

void BM_LoadOfTheWindowDocument(benchmark::State& state)
{
    LoadAlone(state, Saved(&tesk::BuiltInFamilies::CreateBuiltInWindowFamilyDocument, L"bench-window"));
}
BENCHMARK(BM_LoadOfTheWindowDocument)->Unit(benchmark::kMicrosecond);

// The window loaded and solids rebuilt: what opening the saved window costs a host.
void BM_LoadAndRegenerateOfTheWindowDocument(benchmark::State& state)
{
    const std::string file = Saved(&tesk::BuiltInFamilies::CreateBuiltInWindowFamilyDocument, L"bench-window");
    for (auto _ : state) {
        auto doc = vexo::DocumentFile::Load(file);
        if (!doc) return state.SkipWithError("cannot load the saved document");
        doc->GetRegenerator()->RegenerateAll();
    }
}
BENCHMARK(BM_LoadAndRegenerateOfTheWindowDocument)->Unit(benchmark::kMicrosecond);

void BM_SaveOfTheProfileDocument(benchmark::State& state)
{
    SaveAlone(state, Saved(&tesk::BuiltInFamilies::CreateBuiltInProfileFamilyDocument, L"bench-profile"));
}
BENCHMARK(BM_SaveOfTheProfileDocument)->Unit(benchmark::kMicrosecond);

// The family based on a profile on a new floor family (made outside the timing): the profile
// built and saved, then loaded, as the floor templates do on every call.
void BM_FamilyBasedOnProfile(benchmark::State& state)
{
    Logs();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, L"bench");
        state.ResumeTiming();
        tesk::FamTemplateUtility::InitFamilyBasedOnProfileFamilyDocument(doc.get(), false);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FamilyBasedOnProfile)->Unit(benchmark::kMicrosecond);

// The load of the saved profile into a floor family alone.
void BM_LoadOfTheProfileFamily(benchmark::State& state)
{
    const std::wstring file =
        vexo::StringUtil::ToWString(Saved(&tesk::BuiltInFamilies::CreateBuiltInProfileFamilyDocument, L"bench-profile"));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, L"bench");
        state.ResumeTiming();
        std::wstring error;
        if (!vexo::FamilyUtils::LoadFamily(doc.get(), vexo::LoadFamilyInfos(file, -1, -1, {}), error, nullptr, nullptr))
            state.SkipWithError("the profile family was not loaded");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadOfTheProfileFamily)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
