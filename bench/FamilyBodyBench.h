// What the template benchmarks time alike: a new family document of a category (made outside the
// timing) prepared by a template and its body builder, solved and regenerated; the volume of the
// family's one solid as a counter, to show the run built what it should.
#pragma once

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/IRegenerator.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace familybench {

using Prepare = std::function<void(vexo::IDocument*)>;

// The volume of the family's one solid; 0 when it has none or more.
inline double SolidVolume(vexo::IDocument* doc)
{
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    tesk::FamilyFormUtils::GetFamilyBodies(doc, solids, voids);
    return solids.size() == 1 ? vexo::GBodyMeasure::GetVolume(solids[0]->GetGeometry()) : 0.0;
}

inline void PreparedSolvedRegenerated(benchmark::State& state, const vexo::UniIdentity& category, const Prepare& prepare)
{
    double volume = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(category, L"bench");
        state.ResumeTiming();
        prepare(doc.get());
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the document does not solve");
        doc->GetRegenerator()->RegenerateDocument();
        state.PauseTiming();
        volume = SolidVolume(doc.get());
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
}

} // namespace familybench
