/*
 * Keeps a family type's parameter values and the family element's own fields, and brackets each
 * change with notifications to the database. A setter announces the coming change, alters the
 * member, then announces that it is done, so a new setter needs the same pair around its write.
 * Values are found by a linear scan on the definition id, and SetValue reuses an existing entry,
 * so it adds no second one for a definition. Whether a value or id makes sense is decided by
 * FamilyManager before it calls in here.
 */
#include "OxaFamilyService/FamilyElement.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/IElementBasicInformation.h"

#include <algorithm>

namespace tesk {

namespace {
// The first phase validates before it notifies and has to run while the object still holds its old
// state; the post phase comes once the members are written.
void Announce(const vexo::NdbObject* o, bool post)
{
    if (post) {
        vexo::NdbDataChangeUtils::NotifyElementPostChange(o);
    } else {
        vexo::NdbDataChangeUtils::ValidatePropertyChange(o);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(o);
    }
}
} // namespace

void* FamilyTypeElement::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilyTypeElement*>(this);
    // Class types are compared by address, not by text, so callers must pass the pointer that
    // ClassType() returns.
    if (classType == ClassType()) return self;
    // The cast has to happen before the conversion to void*: with several bases this subobject can
    // lie at another address than the element itself.
    if (classType == vexo::IFamilyOrTypeElement::ClassType()) return static_cast<vexo::IFamilyOrTypeElement*>(self);
    return vexo::Element::QueryObject(classType);
}

std::wstring FamilyTypeElement::GetName() const { return vexo::Element::GetBasicInformation()->GetName(); }

RegenDataId FamilyTypeElement::GetRegenDataId() const
{
    // Created once and shared by all family types; the element id in the result tells them apart.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Values", L"FamilyType");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

vexo::IParameterValueStorage* FamilyTypeElement::FindValue(const vexo::ElementId& definitionId) const
{
    // The storage stays owned by this element but is writable, and FamilyManager::Recompute has
    // formula results written straight into it.
    for (const auto& v : m_values.Items())
        if (v->GetDefinitionId() == definitionId) return v->GetValueFW();
    return nullptr;
}

void FamilyTypeElement::SetValue(const vexo::ElementId& definitionId, vexo::OwnerPtr<vexo::IParameterValueStorage> value)
{
    Announce(this, false);
    auto& items = m_values.Items();
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& v) { return v->GetDefinitionId() == definitionId; });
    if (it == items.end()) {
        items.push_back(std::make_unique<FamilyParameterValue>());
        // push_back can invalidate the iterator from the search, so it is taken anew.
        it = items.end() - 1;
        (*it)->SetDefinitionId(definitionId);
    }
    (*it)->SetValue(std::move(value));
    Announce(this, true);
}

void FamilyTypeElement::RemoveValue(const vexo::ElementId& definitionId)
{
    Announce(this, false);
    auto& items = m_values.Items();
    items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& v) { return v->GetDefinitionId() == definitionId; }),
                items.end());
    Announce(this, true);
}

void FamilyTypeElement::CopyValuesFrom(const FamilyTypeElement& other)
{
    Announce(this, false);
    // The old values go before the loop reads the source, so `other` must be a different element.
    // Values that `other` lacks are dropped.
    m_values.Items().clear();
    for (const auto& v : other.m_values.Items()) {
        auto copy = std::make_unique<FamilyParameterValue>();
        copy->SetDefinitionId(v->GetDefinitionId());
        // Cloned so that the two types share no storage; an entry without a value stays without
        // one.
        if (v->GetValue()) copy->SetValue(v->GetValue()->CloneStorage());
        m_values.Items().push_back(std::move(copy));
    }
    Announce(this, true);
}

void* FamilyElement::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilyElement*>(this);
    if (classType == ClassType()) return self;
    if (classType == vexo::IFamilyOrTypeElement::ClassType()) return static_cast<vexo::IFamilyOrTypeElement*>(self);
    return vexo::Element::QueryObject(classType);
}

void FamilyElement::SetCategoryUid(const vexo::UniIdentity& category)
{
    Announce(this, false);
    m_categoryUid = category.GetGuid();
    Announce(this, true);
}

void FamilyElement::SetComponentName(const std::wstring& name)
{
    Announce(this, false);
    m_componentName = name;
    Announce(this, true);
}

void FamilyElement::SetCurrentTypeId(const vexo::ElementId& id)
{
    Announce(this, false);
    // Stored unchecked; FamilyManager::SetCurrentFamilyType first makes sure that the id names a
    // family type.
    m_currentTypeId = id;
    Announce(this, true);
}

void FamilyElement::SetBuiltInProfileInstanceTypeId(const vexo::ElementId& id)
{
    Announce(this, false);
    m_builtInProfileInstanceTypeId = id;
    Announce(this, true);
}

} // namespace tesk
