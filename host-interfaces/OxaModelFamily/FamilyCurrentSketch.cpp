/*
 * Remembers which sketch is current by its id alone, in a generic element of the document. The
 * sketch is looked up again on each request, so no pointer to it is kept. Changes after creation
 * go through SetSketchId, which sends the notices, and the id is cleared when the sketch is
 * deleted.
 */
#include "OxaModelFamily/FamilyCurrentSketch.h"

#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"

namespace tesk {

FamilyCurrentSketch* FamilyCurrentSketch::Create(vexo::IDocument* document)
{
    if (!document) return nullptr;
    auto holder = vexo::NewOwnerPtr<FamilyCurrentSketch>();
    FamilyCurrentSketch* raw = holder.get();
    if (!vexo::DocUtil::CreateElement<vexo::GenericElement>(document, vexo::ElementCreationOptions::Normal,
                                                            vexo::TransferOwnership<vexo::IExternalObject>(std::move(holder)),
                                                            vexo::UniIdentity()))
        return nullptr;
    return raw;
}

void FamilyCurrentSketch::SetSketchId(const vexo::ElementId& id)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_sketchId = id;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
}

bool FamilyCurrentSketch::Set(const IFamilySketch2D* sketch)
{
    const vexo::IElement* own = GetOwnerElement();
    const vexo::IElement* other = sketch ? sketch->GetElement() : nullptr;
    // The sketch must be in the same document as this holder, since an id is looked up in the
    // holder's document only. A refused call, including one with a null sketch, leaves the current
    // id as it was.
    if (!other || !own || other->GetDocument() != own->GetDocument()) return false;
    SetSketchId(sketch->GetElementId());
    return true;
}

void FamilyCurrentSketch::Reset(vexo::IDocument*) { SetSketchId(vexo::ElementId::InvalidID); }

IFamilySketch2D* FamilyCurrentSketch::GetCurrentSketch() const
{
    const vexo::IElement* own = GetOwnerElement();
    return own ? vexo::DocUtil::GetExternalObject<IFamilySketch2D>(own->GetDocument(), m_sketchId) : nullptr;
}

void FamilyCurrentSketch::ReportParents(vexo::IElementParentReporter& reporter) const
{
    // Reported as a weak parent: deleting the sketch leads to UpdateForWeakParentDeletion clearing
    // the id, and this holder stays.
    if (m_sketchId.GetIsValidId()) reporter.ReportParent(m_sketchId);
}

void FamilyCurrentSketch::UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds)
{
    if (deletedIds.count(m_sketchId)) SetSketchId(vexo::ElementId::InvalidID);
}

} // namespace tesk
