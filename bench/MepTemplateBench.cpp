// The MEP fitting templates: each initialiser on a new document with the solve it ends with (the
// new document is made outside the timing), and that first solve alone for the elbow, whose
// solve carries its whole 45 degree drawing onto its planes, next to the tee, whose skeleton is
// made where its lengths put it and moves nothing.
#include "FamMEPTemplates.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <benchmark/benchmark.h>

namespace {

struct Fitting {
    const char* name;
    void (*init)(vexo::IDocument*);
};
const Fitting kFittings[] = {
    {"cross", &tesk::FamMEPTemplates::InitCrossFamilyDocument},
    {"tee", &tesk::FamMEPTemplates::InitTeeFamilyDocument},
    {"elbow", &tesk::FamMEPTemplates::InitElbowFamilyDocument},
    {"transition", &tesk::FamMEPTemplates::InitTransitionFamilyDocument},
};

vexo::OwnerPtr<vexo::Document> NewDocument()
{
    return tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY, L"bench");
}

void BM_FittingTemplateWithItsSolve(benchmark::State& state)
{
    const Fitting& f = kFittings[state.range(0)];
    state.SetLabel(f.name);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = NewDocument();
        state.ResumeTiming();
        f.init(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FittingTemplateWithItsSolve)->DenseRange(0, std::size(kFittings) - 1)->Unit(benchmark::kMicrosecond);

// A fitting as its initialiser leaves it just before its solve: two contradicting distances
// already in the document make that solve fail (a failed solve changes nothing) and are
// deleted afterwards.
vexo::OwnerPtr<vexo::Document> BeforeItsSolve(const Fitting& f)
{
    auto doc = NewDocument();
    vexo::IReferencePlane* x0 = nullptr;
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
        if (auto* p = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()); p && p->GetProjectReferenceType() == vexo::PRTRP_DefaultY)
            x0 = p;
    vexo::IReferencePlane* stray =
        vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {5000, -100, 0}, {5000, 100, 0}, vexo::Vector3d::UnitZ);
    std::vector<vexo::ElementId> contradiction;
    for (double move : {0.0, 500.0}) {
        stray->MoveAlongNormal(move);
        auto* c = tesk::FamilyDistanceConstraint::Create(doc.get(), vexo::ElementId::InvalidID, vexo::ElementId::InvalidID,
                                                         vexo::ElementId::InvalidID, vexo::Coordinate3d());
        c->AddReference(vexo::IGraphicsNodeReference::Create(x0->GetElementId(), 1, vexo::GNRT_Whole));
        c->AddReference(vexo::IGraphicsNodeReference::Create(stray->GetElementId(), 1, vexo::GNRT_Whole));
        c->FinishCreation();
        contradiction.push_back(c->GetElementId());
    }
    f.init(doc.get());
    for (const vexo::ElementId& id : contradiction) doc->DeleteElement(id);
    return doc;
}

void BM_FirstSolve(benchmark::State& state)
{
    const Fitting& f = kFittings[state.range(0)];
    state.SetLabel(f.name);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = BeforeItsSolve(f);
        state.ResumeTiming();
        if (tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS)
            state.SkipWithError("the fitting does not solve");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSolve)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
