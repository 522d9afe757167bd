// A type of a loaded family (see Family): its name (the element's name), its family and the
// values the family type had, by parameter name. The family is its strong parent: deleting the
// family deletes its instance types.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Element.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace vexo {

// One value of an instance type.
class InstanceTypeValue final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(InstanceTypeValue, "vexo::InstanceTypeValue", NdbObjectSchematic,
                        L"9A4E7B30-2C81-4F56-8D19-E6B05C3A7F24")
public:
    InstanceTypeValue() = default;
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const IParameterValueStorage* GetValue() const { return m_value.Get(); }
    void SetValue(OwnerPtr<IParameterValueStorage> value) { m_value.Reset(std::move(value)); }

private:
    friend void RegisterModelClassSchemas();
    std::wstring m_name;
    NdbOwnedObject<IParameterValueStorage> m_value;
};

class InstanceType final : public Element, public IFamilyOrTypeElement {
    VEXO_NDB_HOST_CLASS_STATICS(InstanceType, "vexo::InstanceType", L"3F8C21D6-5A47-4E9B-B013-7D6E2A94C852")
public:
    InstanceType() = default;
    void* QueryObject(const char* classType) const override;

    ElementId GetFamilyId() const { return m_familyId; }
    void SetFamilyId(const ElementId& id);
    // The value of the parameter `name`; null when the type has none.
    const IParameterValueStorage* GetValue(const std::wstring& name) const;
    std::vector<std::wstring> GetValueNames() const;
    // Replaces every value, in the order given.
    void SetValues(std::vector<std::pair<std::wstring, OwnerPtr<IParameterValueStorage>>> values);

    void ReportParents(IElementParentReporter& reporter) const override;

private:
    friend void RegisterModelClassSchemas();
    ElementId m_familyId;
    NdbOwnerVector<InstanceTypeValue> m_values;
};

} // namespace vexo
