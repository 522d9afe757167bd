/*
 * Keeps the ids of a sketch's curves and constraints, and resolves them to elements when asked.
 * Changes to a sketch in a document are put between Pre and Post, so the document hears of them
 * before and after. A change to the curve list also marks the sketch's regeneration data once Post
 * has run, while a change to the constraint list alone does not. The curves' placement comes from
 * the sketch plane, so a transform is passed on to it.
 */
#include "OxaModelFamily/FamilySketch2D.h"

#include "OxaFamilyService/FamilySketchPlane.h"
#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IRegenerator.h"

#include <algorithm>

namespace tesk {

namespace {
// Must come before the first write to a member, with Post after the last one.
void Pre(const vexo::NdbObject* o)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(o);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(o);
}
void Post(const vexo::NdbObject* o) { vexo::NdbDataChangeUtils::NotifyElementPostChange(o); }

bool Contains(const vexo::NdbVector<vexo::NdbElementIdItem>& list, const vexo::ElementId& id)
{
    const auto& items = list.GetItems();
    return std::any_of(items.begin(), items.end(), [&](const vexo::NdbElementIdItem& i) { return i.Get() == id; });
}

// Takes the deleted ids off the list; true when one was on it.
bool RemoveDeleted(vexo::NdbVector<vexo::NdbElementIdItem>& list, const std::set<vexo::ElementId>& deleted)
{
    auto& items = list.GetItemsFW();
    const auto end = std::remove_if(items.begin(), items.end(),
                                    [&](const vexo::NdbElementIdItem& i) { return deleted.count(i.Get()) > 0; });
    // Read before the erase, which invalidates `end`. With the list {4, 7, 9} and 7 deleted, the
    // items become {4, 9} and the result is true.
    const bool any = end != items.end();
    items.erase(end, items.end());
    return any;
}
} // namespace

FamilySketch2D* FamilySketch2D::Create(vexo::IDocument* document, const vexo::ElementId& sketchPlaneId)
{
    if (!vexo::DocUtil::GetExternalObject<IFamilySketchPlane>(document, sketchPlaneId)) return nullptr;
    // A named point at which creation can be made to fail on purpose; nothing has been made yet.
    if (vexo::FaultInjection::Get().ShouldFail("sketch-creation")) return nullptr;
    auto sketch = vexo::NewOwnerPtr<FamilySketch2D>();
    sketch->m_sketchPlaneId = sketchPlaneId;
    // Taken before the ownership moves into the new element, since `sketch` is empty after that.
    // The pointer returned is not an owning one.
    FamilySketch2D* raw = sketch.get();
    if (!vexo::DocUtil::CreateElement<vexo::GenericElement>(document, vexo::ElementCreationOptions::Normal,
                                                            vexo::TransferOwnership<vexo::IExternalObject>(std::move(sketch)),
                                                            vexo::BuiltInCategoryUniIdentities::BICU_SKETCH))
        return nullptr;
    return raw;
}

void* FamilySketch2D::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilySketch2D*>(this);
    // Class types are compared by address and not by text, so callers must pass the value
    // ClassType() gives. The casts below are needed because a base may lie at another address
    // within the object, which a plain void pointer would lose.
    if (classType == ClassType()) return self;
    if (classType == IFamilySketch2D::ClassType()) return static_cast<IFamilySketch2D*>(self);
    if (classType == IFamilySketch::ClassType()) return static_cast<IFamilySketch*>(self);
    return IExternalObject::QueryObject(classType);
}

// Null while no element owns the sketch.
vexo::IDocument* FamilySketch2D::Document() const
{
    const vexo::IElement* owner = GetOwnerElement();
    return owner ? owner->GetDocument() : nullptr;
}

vexo::ElementId FamilySketch2D::GetElementId() const
{
    const vexo::IElement* owner = GetOwnerElement();
    return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
}

IFamilySketchPlane* FamilySketch2D::GetSketchPlane() const
{
    return vexo::DocUtil::GetExternalObject<IFamilySketchPlane>(Document(), m_sketchPlaneId);
}

bool FamilySketch2D::AddConstraintId(const vexo::ElementId& id)
{
    // An invalid id or one already listed is refused before Pre, so the document hears of no
    // change.
    if (!id.GetIsValidId() || Contains(m_constraintIds, id)) return false;
    Pre(this);
    m_constraintIds.GetItemsFW().emplace_back(id);
    Post(this);
    return true;
}

bool FamilySketch2D::AddCurveId(const vexo::ElementId& curveId)
{
    if (!curveId.GetIsValidId() || Contains(m_curveIds, curveId)) return false;
    Pre(this);
    m_curveIds.GetItemsFW().emplace_back(curveId);
    Post(this);
    MarkRegenDataId();
    return true;
}

std::vector<vexo::ElementId> FamilySketch2D::GetMemberIds() const
{
    // Curves come first, then constraints, each in the order they were added.
    std::vector<vexo::ElementId> ids = GetCurveIds();
    for (const vexo::ElementId& id : GetConstraintIds()) ids.push_back(id);
    return ids;
}

void FamilySketch2D::SetOwnerElementId(const vexo::ElementId& ownerId)
{
    Pre(this);
    m_ownerElementId = ownerId;
    Post(this);
}

void FamilySketch2D::SetActive(bool active)
{
    Pre(this);
    m_isActive = active ? 1 : 0;
    Post(this);
}

RegenDataId FamilySketch2D::GetRegenDataId() const
{
    // The index is created once and shared by all sketches; the element id tells one sketch's data
    // from another's.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Sketch", L"FamilySketch2D");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

void FamilySketch2D::MarkRegenDataId()
{
    if (vexo::IDocument* doc = Document()) doc->GetRegenerator()->MarkRegenDataId(GetRegenDataId());
}

std::vector<IFamily2DSketchCurve*> FamilySketch2D::GetAllCurves() const
{
    std::vector<IFamily2DSketchCurve*> curves;
    vexo::IDocument* doc = Document();
    // Ids that no longer name a curve are passed over, so the result can be shorter than
    // GetCurveIds().
    for (const vexo::NdbElementIdItem& id : m_curveIds.GetItems())
        if (auto* c = vexo::DocUtil::GetExternalObject<IFamily2DSketchCurve>(doc, id.Get())) curves.push_back(c);
    return curves;
}

IFamily2DSketchCurve* FamilySketch2D::GetCurveByName(const std::wstring& name) const
{
    // When several curves share the name, the one added first is returned.
    for (IFamily2DSketchCurve* c : GetAllCurves())
        if (const vexo::IElement* e = c->GetElement(); e && e->GetBasicInformation()->GetName() == name) return c;
    return nullptr;
}

void FamilySketch2D::ReportParents(vexo::IElementParentReporter& reporter) const
{
    reporter.ReportStrongParent(m_sketchPlaneId);
    for (const vexo::NdbElementIdItem& id : m_curveIds.GetItems()) reporter.ReportParent(id.Get());
    for (const vexo::NdbElementIdItem& id : m_constraintIds.GetItems()) reporter.ReportParent(id.Get());
}

void FamilySketch2D::UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds)
{
    // Leaves early when none of the deleted ids is listed, so that no change is announced for
    // nothing.
    if (std::none_of(deletedIds.begin(), deletedIds.end(),
                     [&](const vexo::ElementId& id) { return Contains(m_curveIds, id) || Contains(m_constraintIds, id); }))
        return;
    Pre(this);
    const bool curves = RemoveDeleted(m_curveIds, deletedIds);
    RemoveDeleted(m_constraintIds, deletedIds);
    Post(this);
    // Losing only constraints leaves the curves as they were, so nothing is marked.
    if (curves) MarkRegenDataId();
}

bool FamilySketch2D::Transform(const vexo::Matrix4d& matrix)
{
    // Asks for the concrete plane class, not the interface. If the plane refuses the matrix, the
    // sketch is not marked.
    auto* plane = vexo::DocUtil::GetExternalObject<FamilySketchPlane>(Document(), m_sketchPlaneId);
    if (!plane || !plane->Transform(matrix)) return false;
    MarkRegenDataId();
    return true;
}

} // namespace tesk
