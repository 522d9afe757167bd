/*
 * Gives instance types their identity lookup, their family link and their named parameter values.
 * Changes run inside an Announced scope, which validates and announces the element before the body
 * touches a field and announces the end when the scope closes. Lookups walk the same value list
 * that SetValues rebuilds.
 */
#include "VexoModel/InstanceType.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/IElementParentReporter.h"

namespace vexo {

namespace {
// The object must outlive the scope, because the destructor still uses it. Fields may be changed
// only while the scope is open.
struct Announced {
    explicit Announced(const NdbObject* object) : m_object(object)
    {
        NdbDataChangeUtils::ValidatePropertyChange(object);
        NdbDataChangeUtils::NotifyElementPreChange(object);
    }
    ~Announced() { NdbDataChangeUtils::NotifyElementPostChange(m_object); }
    const NdbObject* m_object;
};
} // namespace

void* InstanceType::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<InstanceType*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamilyOrTypeElement::ClassType()) return static_cast<IFamilyOrTypeElement*>(self);
    return Element::QueryObject(classType);
}

void InstanceType::SetFamilyId(const ElementId& id)
{
    Announced change(this);
    m_familyId = id;
}

const IParameterValueStorage* InstanceType::GetValue(const std::wstring& name) const
{
    // The first match wins, and SetValues does not reject repeated names, so a later duplicate is
    // listed by GetValueNames but not reached here.
    for (const auto& v : m_values.Items())
        if (v->GetName() == name) return v->GetValue();
    return nullptr;
}

std::vector<std::wstring> InstanceType::GetValueNames() const
{
    std::vector<std::wstring> out;
    for (const auto& v : m_values.Items()) out.push_back(v->GetName());
    return out;
}

void InstanceType::SetValues(std::vector<std::pair<std::wstring, OwnerPtr<IParameterValueStorage>>> values)
{
    Announced change(this);
    m_values.Items().clear();
    for (auto& [name, value] : values) {
        auto item = NewOwnerPtr<InstanceTypeValue>();
        item->SetName(name);
        item->SetValue(std::move(value));
        m_values.Items().push_back(std::move(item));
    }
}

void InstanceType::ReportParents(IElementParentReporter& reporter) const
{
    if (m_familyId.GetIsValidId()) reporter.ReportStrongParent(m_familyId);
}

} // namespace vexo
