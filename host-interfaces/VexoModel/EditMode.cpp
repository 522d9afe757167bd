/*
 * Runs an editing session on a document through an element that owns a replaceable behaviour
 * object. Create makes the element and installs the behaviour; Get finds a mode again by the type
 * name its behaviour reports. StartEditing and EndEditing keep the editing flag and edited id on
 * the element, while the behaviour does the actual work. Parent reporting and weak parent deletion
 * are forwarded to the behaviour too.
 */
#include "VexoModel/EditMode.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"

namespace vexo {

const char* IEditModeBehavior::ClassType()
{
    static const char* const type = InternClassType("vexo::IEditModeBehavior");
    return type;
}

// Class types are compared by address, not by text, so callers must pass the pointer that
// ClassType() returns.
void* IEditModeBehavior::QueryObject(const char* classType) const
{
    return classType && classType == ClassType() ? const_cast<IEditModeBehavior*>(this) : nullptr;
}

const char* IEditMode::ClassType()
{
    static const char* const type = InternClassType("vexo::IEditMode");
    return type;
}

IEditMode* IEditMode::Create(IDocument* document, OwnerPtr<IEditModeBehavior> behavior)
{
    // The persisted object is checked for before the element is made, because SetBehavior refuses
    // a behaviour without one and the document would be left with an empty mode.
    if (!document || !behavior || !behavior->QueryObject(NdbObjectSchematic::ClassType())) return nullptr;
    auto* mode = DocUtil::CreateElement<EditMode>(document, 0, nullptr, BuiltInCategoryUniIdentities::BICU_EDIT_MODE);
    if (!mode) return nullptr;
    mode->SetBehavior(std::move(behavior));
    return mode;
}

IEditMode* IEditMode::Get(const IDocument* document, const std::wstring& typeName)
{
    for (IElement* e : DocUtil::GetElementsByCategoryExceptFamilyAndType(document, BuiltInCategoryUniIdentities::BICU_EDIT_MODE, true))
        if (auto* mode = QueryAs<IEditMode>(e->AsNdbObject()); mode && mode->GetEditModeType() == typeName) return mode;
    return nullptr;
}

void* EditMode::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<EditMode*>(this);
    if (classType == ClassType()) return self;
    if (classType == IEditMode::ClassType()) return static_cast<IEditMode*>(self);
    return Element::QueryObject(classType);
}

bool EditMode::SetBehavior(OwnerPtr<IEditModeBehavior> behavior)
{
    // The result comes back as void*, so this cast relies on QueryObject having already converted
    // the address to NdbObjectSchematic.
    auto* object = behavior ? static_cast<NdbObjectSchematic*>(behavior->QueryObject(NdbObjectSchematic::ClassType())) : nullptr;
    if (!object) return false;
    // Ownership moves from the interface pointer to m_behavior, which holds the same object
    // through its other base; without the release it would be deleted twice.
    behavior.release();
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_behavior.Reset(OwnerPtr<NdbObjectSchematic>(object));
    NdbDataChangeUtils::NotifyElementPostChange(this);
    return true;
}

IEditModeBehavior* EditMode::GetEditModeBehavior() const { return QueryAs<IEditModeBehavior>(m_behavior.Get()); }

std::wstring EditMode::GetEditModeType() const
{
    IEditModeBehavior* behavior = GetEditModeBehavior();
    return behavior ? behavior->GetEditModeType() : std::wstring();
}

void EditMode::SetEditing(bool editing, const ElementId& id)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_isEditing = editing ? 1 : 0;
    m_editedElementId = id;
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

bool EditMode::StartEditing(IDocument* document, const ElementId& editedElementId, int, bool isCreating)
{
    IEditModeBehavior* behavior = GetEditModeBehavior();
    if (!behavior || IsEditing() || !document || document != GetDocument()) return false;
    // The flag is set first, so the behaviour already sees IsEditing() as true while it starts,
    // and a nested start is refused. If it answers false, the state is put back.
    SetEditing(true, editedElementId);
    if (behavior->StartEditing(document, isCreating)) return true;
    SetEditing(false, ElementId::InvalidID);
    return false;
}

bool EditMode::EndEditing(IDocument* document)
{
    IEditModeBehavior* behavior = GetEditModeBehavior();
    if (!behavior || !IsEditing() || !document || document != GetDocument()) return false;
    const bool ended = behavior->EndEditing(document);
    // Cleared after the behaviour has finished, and even when it answers false, so a failed end
    // still leaves the mode ready for another start.
    SetEditing(false, ElementId::InvalidID);
    return ended;
}

void EditMode::ReportParents(IElementParentReporter& reporter) const
{
    if (IEditModeBehavior* behavior = GetEditModeBehavior()) behavior->ReportParents(GetDocument(), reporter);
}

void EditMode::UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds)
{
    if (IEditModeBehavior* behavior = GetEditModeBehavior()) behavior->UpdateForWeakParentDeletion(GetDocument(), deletedIds);
}

} // namespace vexo
