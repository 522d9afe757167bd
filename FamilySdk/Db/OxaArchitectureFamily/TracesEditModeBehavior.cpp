/*
 * Drives an edit session on a family's 2D traces sketch and answers the host's questions about
 * which elements belong to it. Starting and ending go from the document to its running mode, to
 * that mode's behaviour and on to the element it names, so SketchId must be set before
 * StartEditing. Both work on the document's current-sketch holder. The other methods that need the
 * sketch id read it from the object they are called on, not from the running mode.
 */
#include "TracesEditModeBehavior.h"

#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"

#include <algorithm>
#include <vector>

namespace tesk {

namespace {

vexo::IEditMode* RunningMode(const vexo::IDocument* document)
{
    return vexo::IEditMode::Get(document, vexo::FamArchitectureEditModeTypes::TracesModeType);
}

// The mode's edited element; the invalid id where the document runs no traces edit mode.
vexo::ElementId EditedElementId(const vexo::IDocument* document)
{
    const vexo::IEditMode* mode = RunningMode(document);
    return mode ? mode->GetEditedElementId() : vexo::ElementId::InvalidID;
}

// `mode` must not be null. QueryObject is asked for this very class, which is what entitles the
// static_cast; a null answer stays null through it.
TracesEditModeBehavior* BehaviorOf(const vexo::IEditMode* mode)
{
    vexo::IEditModeBehavior* behavior = mode->GetEditModeBehavior();
    return behavior ? static_cast<TracesEditModeBehavior*>(behavior->QueryObject(TracesEditModeBehavior::ClassType()))
                    : nullptr;
}

// The 2D family sketch that `element` carries; null for anything else.
FamilySketch2D* SketchOf(const vexo::IGenericElement* element)
{
    vexo::IExternalObject* external = element ? element->GetExternalObject() : nullptr;
    return external ? vexo::QueryAs<FamilySketch2D>(external) : nullptr;
}

std::vector<FamilyCurrentSketch*> CurrentSketchHolders(const vexo::IDocument* document)
{
    std::vector<FamilyCurrentSketch*> holders;
    // Visits every element of the document and does not stop at the first hit, since
    // TheCurrentSketchHolder has to know whether there is a second.
    for (vexo::IElement* e : document->GetAllElements())
        if (auto* h = vexo::DocUtil::GetExternalObject<FamilyCurrentSketch>(document, e->GetElementId())) holders.push_back(h);
    return holders;
}

// The document's one current-sketch holder, made when there is none; null (with the warning) when
// there are several or it cannot be made.
FamilyCurrentSketch* TheCurrentSketchHolder(vexo::IDocument* document)
{
    const std::vector<FamilyCurrentSketch*> holders = CurrentSketchHolders(document);
    if (holders.size() > 1) {
        VEXO_DEBUG_WARN(L"文档中存在多个同类型EditMode");
        return nullptr;
    }
    FamilyCurrentSketch* holder = holders.empty() ? FamilyCurrentSketch::Create(document) : holders.front();
    if (!holder) VEXO_DEBUG_WARN(L"pCurrentSketch为空");
    return holder;
}

// The first steps of starting and ending: the document, its running traces edit mode and the
// mode's traces behaviour, each warned about when missing. `onModeFound` runs once the mode is.
template <typename OnModeFound>
TracesEditModeBehavior* ModeBehavior(vexo::IDocument* document, OnModeFound onModeFound)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    const vexo::IEditMode* mode = RunningMode(document);
    if (!mode) {
        VEXO_DEBUG_WARN(L"pTracesEditMode为空");
        return nullptr;
    }
    onModeFound();
    TracesEditModeBehavior* behavior = BehaviorOf(mode);
    if (!behavior) VEXO_DEBUG_WARN(L"pTracesEditModeBehavior为空");
    return behavior;
}

} // namespace

TracesEditModeBehavior::TracesEditModeBehavior() : vexo::NdbObjectSchematic() { InitializeObject(); }

void TracesEditModeBehavior::InitializeObject() { SetIsCreating(false); }

vexo::IEditMode* TracesEditModeBehavior::Create(vexo::IDocument* document)
{
    // The mode takes the new behaviour over, so no pointer to it is kept here; it is reached again
    // through the mode's GetEditModeBehavior.
    return vexo::IEditMode::Create(document, vexo::TransferOwnership<vexo::IEditModeBehavior>(
                                                 vexo::NewOwnerPtr<TracesEditModeBehavior>()));
}

bool TracesEditModeBehavior::StartEditing(vexo::IDocument* document, bool isCreating)
{
    // The flag is stored in this object, while SketchId is read from the running mode's behaviour;
    // the two agree when the host calls the mode's own behaviour.
    const TracesEditModeBehavior* behavior = ModeBehavior(document, [&] { SetIsCreating(isCreating); });
    if (!behavior) return false;
    const auto* element = vexo::DocUtil::GetElement<vexo::IGenericElement>(document, behavior->GetSketchId());
    if (!element) {
        VEXO_DEBUG_WARN(L"pGenericElement为空");
        return false;
    }
    const FamilySketch2D* sketch = SketchOf(element);
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pEditingSketch为空");
        return false;
    }
    // Sought last because the search may create a holder: a start that fails on the sketch leaves
    // the document without a new one.
    FamilyCurrentSketch* holder = TheCurrentSketchHolder(document);
    if (!holder) return false;
    holder->Set(sketch);
    return true;
}

bool TracesEditModeBehavior::EndEditing(vexo::IDocument* document)
{
    const TracesEditModeBehavior* behavior = ModeBehavior(document, [] {});
    if (!behavior) return false;
    FamilyCurrentSketch* holder = TheCurrentSketchHolder(document);
    if (!holder) return false;
    // Reset comes before the deletion so that the holder does not go on referring to a sketch
    // whose element is gone. A missing holder has already returned false, which leaves the sketch
    // in place.
    holder->Reset(document);
    vexo::DocUtil::DeleteElement(document, behavior->GetSketchId(), nullptr);
    return true;
}

bool TracesEditModeBehavior::IsElementEditable(const vexo::IElement* element) const
{
    if (!element) {
        VEXO_DEBUG_WARN(L"pElement为空");
        return false;
    }
    const vexo::IDocument* document = element->GetDocument();
    const vexo::ElementId id = element->GetElementId();
    // Tested first, so the edited element is refused even if the sketch lists it as a member. With
    // no running mode the id compared is the invalid one, which excludes no valid element.
    if (id == EditedElementId(document)) return false;
    const FamilySketch2D* sketch = SketchOf(vexo::DocUtil::GetElement<vexo::IGenericElement>(document, GetSketchId__()));
    if (!sketch) return false;
    if (id == sketch->GetElementId()) return true;
    if (const IFamilySketchPlane* plane = sketch->GetSketchPlane(); plane && id == plane->GetElementId()) return true;
    const std::vector<vexo::ElementId> members = sketch->GetMemberIds();
    return std::find(members.begin(), members.end(), id) != members.end();
}

void TracesEditModeBehavior::ReportParents(vexo::IDocument* document, vexo::IElementParentReporter& reporter) const
{
    // UpdateForWeakParentDeletion deals with these same three ids; one added here needs its answer
    // there.
    reporter.ReportParent(EditedElementId(document));
    reporter.ReportParent(GetSketchId__());
    reporter.ReportParent(GetSketchPlaneId__());
}

void TracesEditModeBehavior::UpdateForWeakParentDeletion(vexo::IDocument* document,
                                                         const std::set<vexo::ElementId>& deletedIds)
{
    // A warning is all there is to do: the edited element's id belongs to the mode, and this
    // object holds no copy to clear.
    if (deletedIds.count(EditedElementId(document))) VEXO_DEBUG_WARN(L"不应该在EditMode有效时删除其中引用的Element");
    for (const vexo::ElementId& id : deletedIds) {
        // Two separate tests, not an else: one id standing in both properties is cleared from
        // both.
        if (id == GetSketchId__()) SetSketchId__(vexo::ElementId::InvalidID);
        if (id == GetSketchPlaneId__()) SetSketchPlaneId__(vexo::ElementId::InvalidID);
    }
}

vexo::Coordinate3d TracesEditModeBehavior::GetCoordinate(vexo::IDocument* document)
{
    if (!EditedElementId(document).GetIsValidId()) VEXO_DEBUG_WARN(L"不在编辑状态下不应调用这个方法");
    return vexo::Coordinate3d();
}

void TracesEditModeBehavior::RemoveSketch(vexo::IDocument* document)
{
    // SketchId keeps its value here and the current sketch is not reset, unlike in EndEditing; the
    // id is cleared when the deletion comes back through UpdateForWeakParentDeletion.
    vexo::DocUtil::DeleteElement(document, GetSketchId__(), nullptr);
}

} // namespace tesk
