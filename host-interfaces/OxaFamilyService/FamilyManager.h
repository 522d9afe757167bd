// The family manager of a family document: its parameter definitions, their values per family
// type, formulas, process types, the family types and the family's category. It exists for family
// documents only (Get answers null elsewhere).
//
// Values: a definition's value in a type is a value storage; the typed getters and setters
// convert between double, int and bool storages (an int target is rounded), text only from text.
// Formulas: a formula names other parameters by their display names and may use + - * /, unary
// minus, parentheses, comparisons, sqrt, sin, cos, tan, if(condition, a, b) and _pi. A formula
// parameter's value is always its formula's result; every change of a value or formula updates
// all formula parameters in dependency order. A formula that names an unknown parameter, forms a
// cycle, gives a non-finite result, assigns ("=") or joins expressions with commas is refused
// with a reason, and nothing changes.
// Data ids: the manager's own and the current type's are marked on every change of a value, a
// formula, a definition or the current type, so that calculators reading parameters rerun.
#pragma once

#include "OxaFamilyService/FamilyElement.h"
#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/RegenDataId.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace tesk {

class IFamilyManager : public vexo::IDocumentService {
public:
    static IFamilyManager* Get(vexo::IDocument* document);

    virtual vexo::IDocument* GetDocument() const = 0;
    virtual vexo::ElementId GetFamilyElementId() const = 0;
    virtual IFamilyCategoryInfo* GetCategoryInfo() const = 0;

    virtual IFamilyParameterDefinition* GetFamilyParameterDefinition(const vexo::UniIdentity& uid) const = 0;
    virtual IFamilyParameterDefinition* GetFamilyParameterDefinitionByName(const std::wstring& name) const = 0;
    virtual std::vector<IFamilyParameterDefinition*> GetFamilyParameterDefinitions() const = 0;
    // Makes the definition part of the family with a default value in every type. False for a
    // null definition, one of another document, one already added, or a name already taken.
    virtual bool AddFamilyParameterDefinition(IFamilyParameterDefinition* definition) = 0;
    // Removes the definition from the family and deletes it with its values.
    virtual bool RemoveFamilyParameterDefinition(IFamilyParameterDefinition* definition) = 0;

    virtual bool SetParameterProcessType(IFamilyParameterDefinition* definition, vexo::ParameterProcessType type) = 0;
    // An empty text removes the formula.
    virtual bool SetParameterFormula(IFamilyParameterDefinition* definition, const std::wstring& formula,
                                     std::wstring* error = nullptr) = 0;
    // Sets the value of the definition in the current type.
    virtual bool SetParameterValueStorage(IFamilyParameterDefinition* definition,
                                          vexo::OwnerPtr<vexo::IParameterValueStorage> value,
                                          std::wstring* error = nullptr) = 0;
    virtual const vexo::IParameterValueStorage* GetParameterValueStorage(const IFamilyParameterDefinition* definition) const = 0;

    // Values in the current type; false (and `value` untouched) for a null definition, one that is
    // not part of the family, or a value that does not convert.
    virtual bool GetDoubleValue(const IFamilyParameterDefinition* definition, double& value) const = 0;
    virtual bool GetIntValue(const IFamilyParameterDefinition* definition, int& value) const = 0;
    virtual bool GetBoolValue(const IFamilyParameterDefinition* definition, bool& value) const = 0;
    virtual bool GetStringValue(const IFamilyParameterDefinition* definition, std::wstring& value) const = 0;
    // The double value, 0.0 when there is none.
    virtual double GetDoubleValue(const IFamilyParameterDefinition* definition) const = 0;
    virtual bool SetDoubleValue(IFamilyParameterDefinition* definition, double value, std::wstring* error = nullptr) = 0;
    virtual bool SetIntValue(IFamilyParameterDefinition* definition, int value, std::wstring* error = nullptr) = 0;
    virtual bool SetBoolValue(IFamilyParameterDefinition* definition, bool value, std::wstring* error = nullptr) = 0;
    virtual bool SetStringValue(IFamilyParameterDefinition* definition, const std::wstring& value,
                                std::wstring* error = nullptr) = 0;

    virtual std::vector<IFamilyType*> GetFamilyTypes() const = 0;
    virtual IFamilyType* GetCurrentFamilyType() const = 0;
    virtual bool SetCurrentFamilyType(IFamilyType* type) = 0;
    // A new type with a copy of the current type's values; null when the name is empty or taken.
    virtual IFamilyType* AddFamilyType(const std::wstring& name) = 0;
    virtual bool RenameFamilyType(IFamilyType* type, const std::wstring& name) = 0;
    // Makes the type of that name (exactly, case included) current; false when there is none.
    virtual bool SetCurrentFamilyTypeByName(const std::wstring& name) = 0;

    // The manager's own data id; the second one is the current type's (GetCurrentFamilyType).
    virtual RegenDataId GetRegenDataId() const = 0;
};

class FamilyManager final : public IFamilyManager {
public:
    static FamilyManager* Get(vexo::IDocument* document);
    explicit FamilyManager(vexo::IDocument* document, const vexo::ElementId& familyElementId);

    // The same as GetFamilyParameterDefinition.
    IFamilyParameterDefinition* GetParameterDefinition(const vexo::UniIdentity& uid) const
    {
        return GetFamilyParameterDefinition(uid);
    }

    vexo::IDocument* GetDocument() const override { return m_document; }
    vexo::ElementId GetFamilyElementId() const override { return m_familyElementId; }
    IFamilyCategoryInfo* GetCategoryInfo() const override { return Family(); }

    IFamilyParameterDefinition* GetFamilyParameterDefinition(const vexo::UniIdentity& uid) const override;
    IFamilyParameterDefinition* GetFamilyParameterDefinitionByName(const std::wstring& name) const override;
    std::vector<IFamilyParameterDefinition*> GetFamilyParameterDefinitions() const override;
    bool AddFamilyParameterDefinition(IFamilyParameterDefinition* definition) override;
    bool RemoveFamilyParameterDefinition(IFamilyParameterDefinition* definition) override;
    bool SetParameterProcessType(IFamilyParameterDefinition* definition, vexo::ParameterProcessType type) override;
    bool SetParameterFormula(IFamilyParameterDefinition* definition, const std::wstring& formula,
                             std::wstring* error = nullptr) override;
    bool SetParameterValueStorage(IFamilyParameterDefinition* definition, vexo::OwnerPtr<vexo::IParameterValueStorage> value,
                                  std::wstring* error = nullptr) override;
    const vexo::IParameterValueStorage* GetParameterValueStorage(const IFamilyParameterDefinition* definition) const override;

    bool GetDoubleValue(const IFamilyParameterDefinition* definition, double& value) const override;
    bool GetIntValue(const IFamilyParameterDefinition* definition, int& value) const override;
    bool GetBoolValue(const IFamilyParameterDefinition* definition, bool& value) const override;
    bool GetStringValue(const IFamilyParameterDefinition* definition, std::wstring& value) const override;
    double GetDoubleValue(const IFamilyParameterDefinition* definition) const override;
    bool SetDoubleValue(IFamilyParameterDefinition* definition, double value, std::wstring* error = nullptr) override;
    bool SetIntValue(IFamilyParameterDefinition* definition, int value, std::wstring* error = nullptr) override;
    bool SetBoolValue(IFamilyParameterDefinition* definition, bool value, std::wstring* error = nullptr) override;
    bool SetStringValue(IFamilyParameterDefinition* definition, const std::wstring& value,
                        std::wstring* error = nullptr) override;

    std::vector<IFamilyType*> GetFamilyTypes() const override;
    IFamilyType* GetCurrentFamilyType() const override;
    bool SetCurrentFamilyType(IFamilyType* type) override;
    IFamilyType* AddFamilyType(const std::wstring& name) override;
    bool RenameFamilyType(IFamilyType* type, const std::wstring& name) override;
    bool SetCurrentFamilyTypeByName(const std::wstring& name) override;
    RegenDataId GetRegenDataId() const override;

    // The instance type of the built-in profile a family based on a profile is made on (a
    // vexo::InstanceType of this document), kept with the family. False, nothing changed, for an
    // id that names no instance type of the document; InvalidID clears it.
    bool SetBuiltInProfileInstanceType(const vexo::ElementId& instanceTypeId);
    // InvalidID when none is set (or it was deleted).
    vexo::ElementId GetBuiltInProfileInstanceType() const;

    // Test seam (vexo::testing::AnswerLookupsWith): the next lookups by `uid` answer the
    // definitions `definitionIds` names, one per lookup and in order, whatever identity they
    // record (an id that names no definition of the family answers none); lookups after the
    // last search as usual.
    void AnswerLookupsWith(const vexo::UniIdentity& uid, const std::vector<vexo::ElementId>& definitionIds);

private:
    FamilyElement* Family() const;
    FamilyTypeElement* CurrentType() const;
    std::vector<FamilyTypeElement*> Types() const;
    FamilyParameterDefinition* InFamily(const IFamilyParameterDefinition* definition) const;
    // Recomputes the formula parameters of `types`; false with a reason when a formula fails.
    bool Recompute(const std::vector<FamilyTypeElement*>& types, std::wstring* error);
    void MarkChanged();

    vexo::IDocument* m_document;
    vexo::ElementId m_familyElementId;
    mutable std::map<vexo::UniIdentity, std::deque<vexo::ElementId>> m_lookupAnswers;
};

} // namespace tesk
