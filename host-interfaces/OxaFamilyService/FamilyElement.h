// The elements that hold a family document's own data: the family element (current type,
// category, component name) and one element per family type with the values of every parameter
// in that type. The family manager works on them; saving the document saves them.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Element.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>

namespace tesk {

// The value of one parameter in one type.
class FamilyParameterValue final : public vexo::NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(FamilyParameterValue, "tesk::FamilyParameterValue", vexo::NdbObjectSchematic,
                        L"C0A7E913-2F68-4D5B-8E41-6B93D2F07A16")
public:
    FamilyParameterValue() = default;
    vexo::ElementId GetDefinitionId() const { return m_definitionId; }
    void SetDefinitionId(const vexo::ElementId& id) { m_definitionId = id; }
    const vexo::IParameterValueStorage* GetValue() const { return m_value.Get(); }
    void SetValue(vexo::OwnerPtr<vexo::IParameterValueStorage> value) { m_value.Reset(std::move(value)); }
    vexo::IParameterValueStorage* GetValueFW() { return m_value.Get(); }

private:
    friend void RegisterFamilyParameterSchemas();
    vexo::ElementId m_definitionId;
    vexo::NdbOwnedObject<vexo::IParameterValueStorage> m_value;
};

class IFamilyType {
public:
    virtual ~IFamilyType() = default;
    virtual vexo::ElementId GetElementId() const = 0;
    virtual std::wstring GetName() const = 0;
    // Marked whenever a value of this type changes.
    virtual RegenDataId GetRegenDataId() const = 0;
};

class FamilyTypeElement final : public vexo::Element, public IFamilyType, public vexo::IFamilyOrTypeElement {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyTypeElement, "tesk::FamilyTypeElement", L"C0A7E913-2F68-4D5B-8E41-6B93D2F07A17")
public:
    FamilyTypeElement() = default;
    void* QueryObject(const char* classType) const override;
    vexo::ElementId GetElementId() const override { return vexo::Element::GetElementId(); }
    std::wstring GetName() const override;
    RegenDataId GetRegenDataId() const override;

    // The stored value of a definition, or null.
    vexo::IParameterValueStorage* FindValue(const vexo::ElementId& definitionId) const;
    void SetValue(const vexo::ElementId& definitionId, vexo::OwnerPtr<vexo::IParameterValueStorage> value);
    void RemoveValue(const vexo::ElementId& definitionId);
    void CopyValuesFrom(const FamilyTypeElement& other);

private:
    friend void RegisterFamilyParameterSchemas();
    vexo::NdbOwnerVector<FamilyParameterValue> m_values;
};

// The family's category and the name of its component.
class IFamilyCategoryInfo {
public:
    virtual ~IFamilyCategoryInfo() = default;
    virtual vexo::UniIdentity GetCategoryUid() const = 0;
    virtual void SetCategoryUid(const vexo::UniIdentity& category) = 0;
    virtual std::wstring GetComponentName() const = 0;
    virtual void SetComponentName(const std::wstring& name) = 0;
};

class FamilyElement final : public vexo::Element, public IFamilyCategoryInfo, public vexo::IFamilyOrTypeElement {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyElement, "tesk::FamilyElement", L"C0A7E913-2F68-4D5B-8E41-6B93D2F07A18")
public:
    FamilyElement() = default;
    void* QueryObject(const char* classType) const override;

    vexo::UniIdentity GetCategoryUid() const override { return vexo::UniIdentity(m_categoryUid); }
    void SetCategoryUid(const vexo::UniIdentity& category) override;
    std::wstring GetComponentName() const override { return m_componentName; }
    void SetComponentName(const std::wstring& name) override;

    vexo::ElementId GetCurrentTypeId() const { return m_currentTypeId; }
    void SetCurrentTypeId(const vexo::ElementId& id);
    vexo::ElementId GetBuiltInProfileInstanceTypeId() const { return m_builtInProfileInstanceTypeId; }
    void SetBuiltInProfileInstanceTypeId(const vexo::ElementId& id);

private:
    friend void RegisterFamilyParameterSchemas();
    vexo::Guid m_categoryUid;
    std::wstring m_componentName;
    vexo::ElementId m_currentTypeId;
    vexo::ElementId m_builtInProfileInstanceTypeId; // a vexo::InstanceType of the document, or none
};

} // namespace tesk
