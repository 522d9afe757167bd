// Family parameter definitions: the parameters a family document declares. A definition is an
// element of the document; its basic information records its display name and, for a built-in
// parameter, the built-in identity it stands for. Its values live in the family types (one per
// type), its formula and process type with the definition.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/Element.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>

namespace vexo {

// How the host treats a parameter when it processes the family (numbers only are used).
enum ParameterProcessType : std::int32_t {
    PPT_None = 0,
    PPT_Value = 3,   // a plain value
    PPT_Formula = 4, // driven by its formula
};

} // namespace vexo

namespace tesk {

// Numbers only are used: 2 length, 3 angle, 5 integer, 6 bool, 7 text.
enum FamilyParameterType : std::int32_t {
    FPT_None = 0,
    FPT_Length = 2,
    FPT_Angle = 3,
    FPT_Integer = 5,
    FPT_Bool = 6,
    FPT_Text = 7,
};

class IFamilyParameterDefinition {
public:
    static const char* ClassType();
    virtual ~IFamilyParameterDefinition() = default;

    // A new definition element of `document` for a built-in parameter (its name and identity) or
    // by name; not yet part of the family until the family manager adds it. Null for a null
    // document, a null built-in definition, an empty name, or a refused element creation.
    static IFamilyParameterDefinition* Create(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn,
                                              FamilyParameterType type, bool isInstance, const std::wstring& formula);
    static IFamilyParameterDefinition* Create(vexo::IDocument* document, const std::wstring& name,
                                              FamilyParameterType type, bool isInstance, const std::wstring& formula);

    virtual vexo::ElementId GetElementId() const = 0;
    virtual std::wstring GetName() const = 0;
    // The built-in identity; invalid for a definition made by name.
    virtual vexo::UniIdentity GetUid() const = 0;
    virtual vexo::IElementBasicInformation* GetBasicInformation() = 0;
    virtual const vexo::IElementBasicInformation* GetBasicInformation() const = 0;
    virtual vexo::IElement* GetElement() = 0;

    virtual FamilyParameterType GetParameterType() const = 0;
    virtual void SetParameterType(FamilyParameterType type) = 0;
    virtual bool IsInstance() const = 0;
    virtual const std::wstring& GetFormula() const = 0;
    virtual vexo::ParameterProcessType GetProcessType() const = 0;
    // The value kind new values of this definition take.
    virtual vexo::ParameterStorageType GetStorageType() const = 0;

    virtual vexo::UniIdentity GetUnitUid() const = 0;
    virtual void SetUnitUid(const vexo::UniIdentity& uid) = 0;
    virtual vexo::UniIdentity GetParameterTypeUid() const = 0;
    virtual void SetParameterTypeUid(const vexo::UniIdentity& uid) = 0;
    // The name the architecture templates set it by.
    void SetParameterTypeId(const vexo::UniIdentity& uid) { SetParameterTypeUid(uid); }

    // The values the parameter allows; null when any value is allowed.
    virtual const vexo::ParameterStaticValueList* GetStaticValueList() const = 0;
    virtual void SetStaticValueList(vexo::OwnerPtr<vexo::ParameterStaticValueList> list) = 0;
};

class FamilyParameterDefinition final : public vexo::Element, public IFamilyParameterDefinition {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyParameterDefinition, "tesk::FamilyParameterDefinition",
                                L"C0A7E913-2F68-4D5B-8E41-6B93D2F07A15")
public:
    FamilyParameterDefinition() = default;
    void* QueryObject(const char* classType) const override;

    vexo::ElementId GetElementId() const override { return vexo::Element::GetElementId(); }
    std::wstring GetName() const override;
    vexo::UniIdentity GetUid() const override;
    vexo::IElementBasicInformation* GetBasicInformation() override { return vexo::Element::GetBasicInformation(); }
    const vexo::IElementBasicInformation* GetBasicInformation() const override { return vexo::Element::GetBasicInformation(); }
    vexo::IElement* GetElement() override { return this; }

    FamilyParameterType GetParameterType() const override { return static_cast<FamilyParameterType>(m_type); }
    void SetParameterType(FamilyParameterType type) override;
    bool IsInstance() const override { return m_isInstance != 0; }
    const std::wstring& GetFormula() const override { return m_formula; }
    vexo::ParameterProcessType GetProcessType() const override { return static_cast<vexo::ParameterProcessType>(m_processType); }
    vexo::ParameterStorageType GetStorageType() const override { return static_cast<vexo::ParameterStorageType>(m_storageType); }

    vexo::UniIdentity GetUnitUid() const override { return vexo::UniIdentity(m_unitUid); }
    void SetUnitUid(const vexo::UniIdentity& uid) override;
    vexo::UniIdentity GetParameterTypeUid() const override { return vexo::UniIdentity(m_parameterTypeUid); }
    void SetParameterTypeUid(const vexo::UniIdentity& uid) override;
    const vexo::ParameterStaticValueList* GetStaticValueList() const override { return m_staticValues.Get(); }
    void SetStaticValueList(vexo::OwnerPtr<vexo::ParameterStaticValueList> list) override;

    // Kept by the family manager.
    bool IsInFamily() const { return m_inFamily != 0; }
    void SetInFamily(bool inFamily);
    void SetFormula(const std::wstring& formula);
    void SetProcessType(vexo::ParameterProcessType type);
    void SetStorageType(vexo::ParameterStorageType type);
    void SetInstance(bool isInstance);

private:
    friend void RegisterFamilyParameterSchemas();
    std::int32_t m_type = 0;
    vexo::Bool m_isInstance = 0;
    std::wstring m_formula;
    std::int32_t m_processType = 0;
    std::int32_t m_storageType = 0;
    vexo::Guid m_unitUid;
    vexo::Guid m_parameterTypeUid;
    vexo::Bool m_inFamily = 0;
    vexo::NdbOwnedObject<vexo::ParameterStaticValueList> m_staticValues;
};

} // namespace tesk
