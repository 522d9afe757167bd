/*
 * Controls what may be edited while a sketch is in edit mode, and what is recorded when editing
 * starts and ends. The sketch is not stored here: its id is read from the document's sketch mode
 * on each call, so that mode must already name the sketch when editing starts. Starting puts the
 * sketch in the document's current-sketch holder and then flags the form that owns it; ending
 * clears both.
 */
#include "OxaModelFamily/FamilySketchEditModeBehavior.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"

#include <algorithm>
#include <vector>

namespace tesk {

namespace {

vexo::ElementId EditedId(const vexo::IDocument* document)
{
    const vexo::IEditMode* mode = vexo::IEditMode::Get(document, vexo::FamEditModeTypes::SketchModeType);
    return mode ? mode->GetEditedElementId() : vexo::ElementId::InvalidID;
}

// The document's only current-sketch holder, made when there is none; null when there are several.
FamilyCurrentSketch* TheHolder(vexo::IDocument* document)
{
    std::vector<FamilyCurrentSketch*> holders;
    for (vexo::IElement* e : document->GetAllElements())
        if (auto* h = vexo::DocUtil::GetExternalObject<FamilyCurrentSketch>(document, e->GetElementId())) holders.push_back(h);
    // With several holders it is unclear which one counts, so starting and ending are both
    // refused.
    if (holders.size() > 1) return nullptr;
    return holders.empty() ? FamilyCurrentSketch::Create(document) : holders.front();
}

// Does nothing for a null sketch or one whose owner is no form, so a sketch without an owning form
// can be edited too.
void MarkOwnerEditing(vexo::IDocument* document, const IFamilySketch2D* sketch, bool editing)
{
    if (auto* form = sketch ? vexo::DocUtil::GetElement<FamGeneralForm>(document, sketch->GetOwnerElementId()) : nullptr)
        form->SetIsEditingSketch(editing);
}

} // namespace

vexo::IEditMode* FamilySketchEditModeBehavior::Create(vexo::IDocument* document)
{
    return vexo::IEditMode::Create(document, vexo::NewOwnerPtr<FamilySketchEditModeBehavior>());
}

void* FamilySketchEditModeBehavior::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    if (classType == ClassType()) return const_cast<FamilySketchEditModeBehavior*>(this);
    // Both bases are asked in turn, because each answers for its own class types.
    if (void* p = NdbObjectSchematic::QueryObject(classType)) return p;
    return IEditModeBehavior::QueryObject(classType);
}

vexo::Guid FamilySketchEditModeBehavior::GetClassGuid() const { return vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
vexo::NdbSerializationBehavior FamilySketchEditModeBehavior::GetSerializationBehavior() const
{
    return vexo::DbObjectUtils::GetBuiltInSerializationBehavior(this);
}
vexo::NdbCloneBehavior FamilySketchEditModeBehavior::GetCloneBehavior() const
{
    return vexo::DbObjectUtils::GetBuiltInCloneBehavior(this);
}

bool FamilySketchEditModeBehavior::IsElementEditable(const vexo::IElement* element) const
{
    if (!element) return false;
    const vexo::IDocument* document = element->GetDocument();
    const auto* sketch = vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, EditedId(document));
    if (!sketch) return false;
    const vexo::ElementId id = element->GetElementId();
    // The sketch and its plane are not in the member list, so they are tested by themselves.
    if (id == sketch->GetElementId() || id == sketch->GetSketchPlaneId()) return true;
    const std::vector<vexo::ElementId> members = sketch->GetMemberIds();
    return std::find(members.begin(), members.end(), id) != members.end();
}

bool FamilySketchEditModeBehavior::StartEditing(vexo::IDocument* document, bool)
{
    auto* sketch = vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, EditedId(document));
    // The holder is looked up only once a sketch is found, because the lookup may create an
    // element in the document.
    FamilyCurrentSketch* holder = sketch ? TheHolder(document) : nullptr;
    // The owner is flagged only after the holder has taken the sketch, so a refused start leaves
    // the form unflagged.
    if (!holder || !holder->Set(sketch)) return false;
    MarkOwnerEditing(document, sketch, true);
    return true;
}

bool FamilySketchEditModeBehavior::EndEditing(vexo::IDocument* document)
{
    FamilyCurrentSketch* holder = TheHolder(document);
    if (!holder) return false;
    holder->Reset(document);
    // The mode must still name the sketch here, or the owner's flag is not cleared. A sketch
    // deleted in the meantime gives null, which is passed over, and ending still succeeds.
    MarkOwnerEditing(document, vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, EditedId(document)), false);
    return true;
}

void FamilySketchEditModeBehavior::ReportParents(vexo::IDocument* document, vexo::IElementParentReporter& reporter) const
{
    const vexo::ElementId edited = EditedId(document);
    // A weak parent: deleting the sketch does not by itself delete what reports it.
    if (edited.GetIsValidId()) reporter.ReportParent(edited);
}

} // namespace tesk
