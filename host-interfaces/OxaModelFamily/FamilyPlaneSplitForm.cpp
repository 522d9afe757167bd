/*
 * Cuts the body of a form with a plane and keeps one side of it. Several split forms can cut the
 * same root; no chain is stored, only each form's target, and the chain is worked out again on
 * each call from the targets and the order in which the document lists the split forms. A build
 * takes the body of the link before, reads the plane from the stored reference and splits. The
 * inputs reported for regeneration have to match what the build reads.
 */
#include "OxaModelFamily/FamilyPlaneSplitForm.h"

#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IReferencePlane.h"

#include <cmath>

namespace tesk {

namespace {

// The normal turned so that its first component that is not zero, in the order Z, X, Y, is positive.
vexo::Vector3d Oriented(const vexo::Vector3d& normal)
{
    // Makes the kept side independent of which way the source's normal points. For (0.6, 0, -0.8)
    // Z decides and the result is (-0.6, 0, 0.8); for (-1, 0, 0) Z is skipped as zero and X turns
    // it to (1, 0, 0).
    for (double c : {normal.Z(), normal.X(), normal.Y()})
        if (std::fabs(c) > vexo::GeometryTolerances::PARALLEL_EPS) return c > 0 ? normal : normal * -1.0;
    return normal;
}

// The plane the reference names, its normal oriented, or null with `why`. `inputs` (when given)
// receives the data ids the plane is read from, also when it is no plane.
vexo::OwnerPtr<vexo::IGraphicsPlane> CuttingPlane(vexo::IDocument* document, const vexo::IGraphicsNodeReference* reference,
                                                  std::vector<RegenDataId>* inputs, std::wstring& why)
{
    // The reference is used without a null check further down, which relies on InvalidID naming no
    // element.
    const vexo::ElementId id = reference ? reference->GetElementId() : vexo::ElementId::InvalidID;
    vexo::IElement* element = document ? document->GetElement(id) : nullptr;
    if (!element) {
        why = L"the cutting reference names no element";
        return nullptr;
    }
    const std::vector<vexo::GraphicsNodeId> path = reference->GetGraphicsNodeIdPath();
    bool found = false;
    vexo::Vector3d origin, normal;
    if (auto* referencePlane = vexo::QueryAs<vexo::IReferencePlane>(element->AsNdbObject())) {
        if (inputs) inputs->push_back(referencePlane->GetRegenDataId());
        if (path == std::vector<vexo::GraphicsNodeId>{1}) {
            found = true;
            origin = referencePlane->GetOrigin();
            normal = referencePlane->GetNormal();
        }
    } else if (auto* line = vexo::DocUtil::GetExternalObject<IFamilyReferenceLine>(document, id)) {
        if (inputs) {
            inputs->push_back(line->GetRegenDataId());
            // The work plane is an input too, so that a change to it alone also reaches the body.
            if (auto* work = vexo::DocUtil::GetElement<vexo::IReferencePlane>(document, line->GetWorkPlaneId()))
                inputs->push_back(work->GetRegenDataId());
        }
        const vexo::OwnerPtr<vexo::IGraphicsPlane> through =
            path == IFamilyReferenceLine::PlaneThroughLineNodePath() ? line->GetPlaneThroughLine() : nullptr;
        if (through) {
            found = true;
            origin = through->GetOrigin();
            normal = through->GetNormal();
        }
    }
    // Unbounded in both directions, so the cut does not depend on the drawn size of the reference
    // plane or line.
    const vexo::Intervald all(vexo::Constants::MATH_NEGINFINITY, vexo::Constants::MATH_INFINITY);
    vexo::OwnerPtr<vexo::IGraphicsPlane> plane = vexo::IGraphicsPlane::Create();
    // `found` is tested first, so the default origin and normal are never made into a plane.
    if (!found || !plane->Set(origin, Oriented(normal), all, all)) {
        why = L"the cutting reference names no plane";
        return nullptr;
    }
    return plane;
}

FamilyPlaneSplitForm* SplitOf(const vexo::IDocument* document, const vexo::ElementId& id)
{
    return vexo::DocUtil::GetElement<FamilyPlaneSplitForm>(document, id);
}

} // namespace

IFamilyPlaneSplitForm* IFamilyPlaneSplitForm::Create(vexo::IDocument* document, const vexo::IGraphicsNodeReference* reference,
                                                     bool keepAlongNormal, const vexo::ElementId& targetFormId)
{
    // The target may itself be a split form; the new form then joins that form's chain. Whether
    // the reference names a plane is not tested here but shows when the body is made.
    if (!reference || !vexo::DocUtil::GetElement<FamilyFormBase>(document, targetFormId)) return nullptr;
    auto* form = CreateFormElement<FamilyPlaneSplitForm>(document, {});
    if (!form) return nullptr;
    // The form owns a clone, so the caller keeps its own reference.
    form->m_reference.Reset(reference->Clone());
    form->m_keepAlongNormal = keepAlongNormal ? 1 : 0;
    form->m_targetId = targetFormId;
    return form;
}

// Follows the targets until one is no split form. If S2 targets S1 and S1 targets R, the id goes
// from S1 to R, where the loop ends, and R is returned. InvalidID when the last target is no
// longer a form.
vexo::ElementId FamilyPlaneSplitForm::GetRootFormId() const
{
    const vexo::IDocument* document = GetDocument();
    vexo::ElementId id = m_targetId;
    // Targets are made before the split forms that cut them; a file that says otherwise gives no
    // root. A chain passes each split form once, so more steps than there are split forms is a loop.
    std::size_t steps = document ? document->GetElementsOfKind(ClassType()).size() : 0;
    for (const FamilyPlaneSplitForm* split = SplitOf(document, id); split; split = SplitOf(document, id)) {
        // The test against `this` finds a loop that leads back here; the step count finds one
        // among other split forms that never returns to this one. With two split forms, a third
        // pass gives up.
        if (steps-- == 0 || split == this) return vexo::ElementId::InvalidID;
        id = split->m_targetId;
    }
    return vexo::DocUtil::GetElement<FamilyFormBase>(document, id) ? id : vexo::ElementId::InvalidID;
}

// Split forms without a root are gathered under InvalidID, so a lookup by a root's own id does not
// meet them. A list is made only when a form is put in it, so none is empty.
std::map<vexo::ElementId, std::vector<FamilyPlaneSplitForm*>> FamilyPlaneSplitForm::Chains(const vexo::IDocument* document)
{
    std::map<vexo::ElementId, std::vector<FamilyPlaneSplitForm*>> chains;
    if (!document) return chains;
    for (vexo::IElement* e : document->GetElementsOfKind(ClassType()))
        if (auto* split = vexo::QueryAs<FamilyPlaneSplitForm>(e->AsNdbObject())) chains[split->GetRootFormId()].push_back(split);
    return chains;
}

std::vector<FamilyFormBase*> FamilyPlaneSplitForm::ChainBefore() const
{
    const vexo::IDocument* document = GetDocument();
    const vexo::ElementId root = GetRootFormId();
    auto* rootForm = vexo::DocUtil::GetElement<FamilyFormBase>(document, root);
    if (!rootForm) return {};
    // Membership goes by the common root and order by the document's list, not by the targets. If
    // S1 and S2 both target R, the chain before S2 is still {R, S1}, so S2 cuts what S1 left.
    std::vector<FamilyFormBase*> chain{rootForm};
    for (vexo::IElement* e : document->GetElementsOfKind(ClassType())) {
        auto* split = vexo::QueryAs<FamilyPlaneSplitForm>(e->AsNdbObject());
        // Stopping here keeps later split forms out, so a body never depends on one made after it.
        if (split == this) break;
        if (split && split->GetRootFormId() == root) chain.push_back(split);
    }
    return chain;
}

FamilyFormBase* FamilyPlaneSplitForm::Previous() const
{
    const std::vector<FamilyFormBase*> chain = ChainBefore();
    return chain.empty() ? nullptr : chain.back();
}

bool FamilyPlaneSplitForm::IsVoid() const
{
    const auto* root = vexo::DocUtil::GetElement<FamilyFormBase>(GetDocument(), GetRootFormId());
    return root && root->IsVoidForm();
}

void FamilyPlaneSplitForm::SetActive(bool active)
{
    Write([&] { m_isActive = active ? 1 : 0; });
}

void FamilyPlaneSplitForm::ReportBodyInputs(std::vector<RegenDataId>& ids) const
{
    std::wstring unused;
    // The same helper reads the plane for MakeBody, which keeps the reported ids in step with what
    // is read. Only the ids matter here; the plane and the reason are dropped.
    CuttingPlane(GetDocument(), m_reference.Get(), &ids, unused);
    if (const FamilyFormBase* previous = Previous()) ids.push_back(previous->GetBodyDataId());
}

void FamilyPlaneSplitForm::ReportParents(vexo::IElementParentReporter& reporter) const
{
    // The target is a strong parent, so this form is deleted with it. The cutting element is a
    // weak one: when it goes, this form stays, its body is marked, and the next build fails
    // because the reference names no element.
    if (m_targetId.GetIsValidId()) reporter.ReportStrongParent(m_targetId);
    if (const vexo::IGraphicsNodeReference* r = m_reference.Get(); r && r->GetElementId().GetIsValidId())
        reporter.ReportParent(r->GetElementId());
    // Every link before this one: when one goes, this one cuts what the one before that left. The
    // links before a split form only ever lose members, so what it reports changes only by deletions.
    for (const FamilyFormBase* link : ChainBefore())
        if (link->GetElementId() != m_targetId) reporter.ReportParent(link->GetElementId());
}

vexo::OwnerPtr<vexo::IGraphicsBRepBody> FamilyPlaneSplitForm::MakeBody(std::wstring& why) const
{
    const FamilyFormBase* previous = Previous();
    // A link without a body leaves all later links of its chain without one as well.
    const vexo::IGraphicsBRepBody* input = previous ? previous->GetGraphicsBRepBody() : nullptr;
    if (!input) {
        why = previous ? L"the form it cuts has no body" : L"the form it cuts is gone";
        return nullptr;
    }
    vexo::OwnerPtr<vexo::IGraphicsPlane> plane = CuttingPlane(GetDocument(), m_reference.Get(), nullptr, why);
    if (!plane) return nullptr;
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> along, against;
    if (!vexo::GBodyTopologyOperator::SplitBody(plane.get(), input, along, against)) {
        why = L"the kernel could not split the body";
        return nullptr;
    }
    vexo::OwnerPtr<vexo::IGraphicsBRepBody>& kept = m_keepAlongNormal ? along : against;
    if (!kept) why = L"nothing of the body lies on the kept side of the plane";
    // `kept` is a reference to one of the two locals, so the move must be written out. When it is
    // null, the caller gets null together with the reason set above.
    return std::move(kept);
}

} // namespace tesk
