// Document files and deletion in documents of about 1k, 10k and 100k elements. A document is a
// new family document with groups of ten elements, as sketches make them: a sketch plane, a sketch
// on it and eight lines (each line's sketch its strong parent, the sketch listing its lines).
// Saving and loading write and read the whole document; deleting half takes every second group
// by its sketch plane (the sketch and its lines go with it) or every second line one by one
// (each tells its sketch). Growth from one size to the next should stay near linear.
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr int kGroupSize = 10;

struct Group {
    vexo::ElementId plane;
    std::vector<vexo::ElementId> lines;
};

vexo::OwnerPtr<vexo::Document> Build(int elements, std::vector<Group>* groups = nullptr)
{
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"bench");
    for (int g = 0; g < elements / kGroupSize; ++g) {
        const double y = 100.0 * g;
        tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
        tesk::FamilySketch2D* sketch = plane ? tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId()) : nullptr;
        if (!sketch) std::abort();
        plane->SetSketchId(sketch->GetElementId());
        Group group{plane->GetElementId(), {}};
        for (int l = 0; l < kGroupSize - 2; ++l) {
            auto* line = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(),
                                                           {10.0 * l, y, 0}, {10.0 * l + 5, y, 0});
            if (!line) std::abort();
            group.lines.push_back(line->GetElementId());
        }
        if (groups) groups->push_back(std::move(group));
    }
    return doc;
}

std::string Folder()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp ? tmp : "/tmp") + "/oxa-bench-document-files";
    std::filesystem::create_directories(folder);
    return folder;
}

// One saved file per size, made once.
const std::string& SavedFile(int elements)
{
    static std::map<int, std::string> files;
    auto it = files.find(elements);
    if (it != files.end()) return it->second;
    const std::string path = Folder() + "/doc-" + std::to_string(elements) + vexo::DocumentFile::FamilyDocumentSuffix();
    if (!vexo::DocumentFile::Save(*Build(elements), path)) std::abort();
    return files.emplace(elements, path).first->second;
}

void Save(benchmark::State& state)
{
    const auto doc = Build(static_cast<int>(state.range(0)));
    const std::string path = Folder() + "/save" + vexo::DocumentFile::FamilyDocumentSuffix();
    for (auto _ : state)
        if (!vexo::DocumentFile::Save(*doc, path)) state.SkipWithError("the save failed");
    state.counters["elements"] = static_cast<double>(doc->GetAllElements().size());
}

void Load(benchmark::State& state)
{
    const std::string& path = SavedFile(static_cast<int>(state.range(0)));
    std::size_t elements = 0;
    for (auto _ : state) {
        auto doc = vexo::DocumentFile::Load(path);
        if (!doc) state.SkipWithError("the load failed");
        else elements = doc->GetAllElements().size();
    }
    state.counters["elements"] = static_cast<double>(elements);
}

// Times `deleteHalf` on a new document of each iteration.
template <typename DeleteHalf>
void TimeDeletion(benchmark::State& state, DeleteHalf deleteHalf)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Group> groups;
        auto doc = Build(static_cast<int>(state.range(0)), &groups);
        state.ResumeTiming();
        deleteHalf(*doc, groups);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void DeleteHalfByPlanes(benchmark::State& state)
{
    TimeDeletion(state, [](vexo::Document& doc, const std::vector<Group>& groups) {
        for (std::size_t g = 0; g < groups.size(); g += 2) doc.DeleteElement(groups[g].plane);
    });
}

void DeleteHalfOfTheLinesOneByOne(benchmark::State& state)
{
    TimeDeletion(state, [](vexo::Document& doc, const std::vector<Group>& groups) {
        for (const Group& g : groups)
            for (std::size_t l = 0; l < g.lines.size(); l += 2) doc.DeleteElement(g.lines[l]);
    });
}

} // namespace

BENCHMARK(Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteHalfByPlanes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteHalfOfTheLinesOneByOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
