// Solving family documents of 10, 100 and 1000 constraints. Each scene repeats one unit of ten
// constraints, as a template makes them: two planes a driven width apart, centred on a plane held
// at its distance from x = 0, and a sketch rectangle whose sides lie on the two planes and the
// level plane. Each iteration changes the width and solves the whole document.
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "OxaModelFamily/IFamilyAlignConstraint.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using vexo::Vector3d;

// A solved document with what the benchmark needs to change it. fm and width point into doc and
// are valid only while it lives.
struct Scene {
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
    tesk::IFamilyParameterDefinition* width = nullptr;
    int constraints = 0;
};

// Makes a new reference on each call, so a constraint and its dimension each get their own to the
// same element.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> Ref(const vexo::ElementId& id)
{
    return vexo::IGraphicsNodeReference::Create(id, 1, vexo::GNRT_Whole);
}

// Finds a reference plane by its exact name and returns the first match, or InvalidID when none
// has it.
vexo::ElementId DefaultPlane(vexo::IDocument* doc, const wchar_t* name)
{
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
        if (e->GetBasicInformation()->GetName() == name) return e->GetElementId();
    return vexo::ElementId::InvalidID;
}

// Gives a constraint and its dimension the same references in the same order, then ties the
// dimension to the constraint. Returning the constraint in its own type lets the caller go on with
// calls such as SetRatio.
template <typename C>
C* Dimensioned(vexo::IDocument* doc, std::initializer_list<vexo::ElementId> ids, C* constraint, tesk::FamilyMultiDistanceDimension* d)
{
    for (const vexo::ElementId& id : ids) {
        d->AddReference(Ref(id));
        constraint->AddReference(Ref(id));
    }
    d->SetConstraintId(constraint->GetElementId());
    return constraint;
}

Scene Build(int units)
{
    Scene s;
    s.doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"bench");
    vexo::IDocument* doc = s.doc.get();
    s.fm = tesk::IFamilyManager::Get(doc);
    s.width = tesk::IFamilyParameterDefinition::Create(doc, L"W", tesk::FPT_Length, true, L"");
    s.fm->AddFamilyParameterDefinition(s.width);
    // The planes below are made 400 + 600 = 1000 apart, so this width already holds at the start
    // and only their centring is off.
    s.fm->SetDoubleValue(s.width, 1000);
    const vexo::ElementId x0 = DefaultPlane(doc, L"左右中心"), level = DefaultPlane(doc, L"上下中心");
    // Spans X and Z, so sketches and dimensions stand upright in the plane y = 0.
    const vexo::Coordinate3d front(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);
    const vexo::ElementId none = vexo::ElementId::InvalidID;
    for (int k = 0; k < units; ++k) {
        // Units stand 3000 apart, the first at x = 3000. Their rectangles start 1400 wide, so
        // neighbours never overlap.
        const double base = 3000.0 * (k + 1);
        auto plane = [&](double x) {
            return vexo::ReferencePlaneUtils::CreateByPoints(doc, {x, -500, 0}, {x, 500, 0}, Vector3d::UnitZ)->GetElementId();
        };
        // Deliberately off centre: in the first unit the planes stand at 2600, 3000 and 3600. With
        // the centre held and the width at 1000, the solve has to bring the outer two to 2500 and
        // 3500.
        const vexo::ElementId centre = plane(base), left = plane(base - 400), right = plane(base + 600);
        // Has no driving parameter, so it keeps the centre plane where it was made while the width
        // changes.
        auto* held = Dimensioned(doc, {x0, centre}, tesk::FamilyDistanceConstraint::Create(doc, none, none, none, front),
                                 tesk::FamilyMultiDistanceDimension::Create(doc, {}, 500, none, none, front, false));
        held->FinishCreation();
        auto* w = Dimensioned(doc, {left, right}, tesk::FamilyDistanceConstraint::Create(doc, none, none, none, front),
                              tesk::FamilyMultiDistanceDimension::Create(doc, {}, 500, none, none, front, false));
        w->FinishCreation();
        // All units are driven by the one parameter, so a single new width moves every unit in the
        // document.
        w->SetDrivingParameterId(s.width->GetElementId());
        // The order left, centre, right matters: the ratio of 0.5 puts the middle reference
        // halfway between the outer two.
        Dimensioned(doc, {left, centre, right}, tesk::FamilyDistanceRatioConstraint::Create(doc, none, none, none, front),
                    tesk::FamilyMultiDistanceDimension::Create(doc, {}, 500, none, none, front, true))
            ->SetRatio(0.5);

        tesk::IFamilySketchPlane* sp = tesk::IFamilySketchPlane::Create(doc, front);
        tesk::FamilySketch2D* sketch = tesk::FamilySketch2D::Create(doc, sp->GetElementId());
        // The first corner is 10 too high and the sides lie 200 outside their solved places, so
        // the first solve has to level the bottom line as well as move the sides. The lines come
        // out as 0 bottom, 1 right, 2 top and 3 left.
        const Vector3d corners[4] = {{base - 700, 0, 10}, {base + 700, 0, 0}, {base + 700, 0, 1000}, {base - 700, 0, 1000}};
        vexo::ElementId lines[4];
        for (int i = 0; i < 4; ++i)
            lines[i] = tesk::IFamily2DSketchLine::Create(doc, sketch->GetElementId(), sp->GetElementId(), corners[i], corners[(i + 1) % 4])
                           ->GetElementId();
        for (int i = 0; i < 4; ++i)
            tesk::ConstraintUtility::AddConstraintAsCoincidentPoints(doc, lines[i], vor::DRT_EndPoint, lines[(i + 1) % 4],
                                                                     vor::DRT_StartPoint, sp, sketch);
        // The top line is tied to no plane; only its joined corners hold it.
        const std::pair<vexo::ElementId, vexo::ElementId> collinear[] = {{left, lines[3]}, {right, lines[1]}, {level, lines[0]}};
        for (const auto& [p, line] : collinear) {
            tesk::IFamilyAlignConstraint* c = tesk::IFamilyAlignConstraint::Create(doc, sketch->GetElementId());
            c->SetCoordinate(front);
            c->AddReference(Ref(p));
            c->AddReference(Ref(line));
        }
        // Three on the planes, four at the corners and three between planes and lines. Keep this
        // in step with the code above, as the benchmark divides by the same ten.
        s.constraints += 10;
    }
    // Solved once before timing, so the first iteration starts from a consistent scene and
    // measures only a change of width.
    if (tesk::FamilySolverHelper::SolveDocument(doc, nullptr) != tesk::OXA_SOLVE_SUCCESS) std::abort();
    return s;
}

void BM_SolveDocument(benchmark::State& state)
{
    // The argument counts constraints and Build takes units: 10 gives 1 unit, 1000 gives 100.
    Scene s = Build(static_cast<int>(state.range(0)) / 10);
    bool wide = false;
    for (auto _ : state) {
        // Alternating between two widths makes every iteration a real change. The scene is built
        // at 1000, so the first iteration sets 1200, which moves each outer plane by 100.
        wide = !wide;
        s.fm->SetDoubleValue(s.width, wide ? 1200 : 1000);
        if (tesk::FamilySolverHelper::SolveDocument(s.doc.get(), nullptr) != tesk::OXA_SOLVE_SUCCESS) {
            state.SkipWithError("the solve failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.counters["constraints"] = s.constraints;
    // The constraint count is the size against which Complexity() fits the growth of the time.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SolveDocument)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
