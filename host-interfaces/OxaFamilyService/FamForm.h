// Family forms: the elements of a family document that make its geometry. A form keeps its
// solid (the form body) and a sub-category; a general form is one driven by sketches, which knows
// whether one of its sketches is being edited.
#pragma once

#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoModel/Element.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/RegenDataId.h"

#include <vector>

namespace tesk {

class Fam2DSketchCurve;

class FamEntity : public vexo::Element {
    VEXO_NDB_HOST_CLASS(FamEntity, "tesk::FamEntity", vexo::Element, L"B7E03D51-2C6F-4A98-9D14-E8F5A27C0B36")
public:
    FamEntity() = default;
};

class FamForm : public FamEntity {
    VEXO_NDB_HOST_CLASS(FamForm, "tesk::FamForm", FamEntity, L"5A1C8E94-D3B7-4F20-A6E9-1B4D7C82F053")
public:
    FamForm() = default;
    ~FamForm() override;

    vexo::UniIdentity GetSubCategoryId() const { return vexo::UniIdentity(m_subCategory); }

    // The form's solid; the form owns it. A new body replaces the previous one (null clears it).
    void SetGraphicsBRepBody(vexo::OwnerPtr<vexo::IGraphicsBRepBody> body);
    const vexo::IGraphicsBRepBody* GetGraphicsBRepBody() const { return m_body.get(); }

    void ReportParents(vexo::IElementParentReporter& reporter) const override {}
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override {}

protected:
    void SetSubCategoryId__(const vexo::UniIdentity& id);

private:
    friend void RegisterFamilyServiceClassSchemas();
    vexo::Guid m_subCategory;
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> m_body; // rebuilt by regeneration, not stored
};

class FamGeneralForm : public FamForm {
    VEXO_NDB_HOST_CLASS(FamGeneralForm, "tesk::FamGeneralForm", FamForm, L"E2F94B07-81AD-4C3E-B5F6-0D79A3E1C548")
public:
    FamGeneralForm() = default;

    // The implementation uid every general form carries.
    static const vexo::UniIdentity& GetImplementationUid();

    bool GetIsEditingSketch() const;
    // Marks the flag's data id, so that calculators that depend on it run again.
    void SetIsEditingSketch(bool editing);
    RegenDataId GetIsEditingSketchRdId() const;

    // The sketches that drive the form.
    virtual std::vector<vexo::ElementId> GetProfileSketchIds() const { return {}; }
    virtual bool CheckSketchDataIsValid() const { return true; }
    virtual bool CheckSketchDataIsValid(std::vector<Fam2DSketchCurve*>& curves) const { return true; }

private:
    friend void RegisterFamilyServiceClassSchemas();
    vexo::Bool m_isEditingSketch = 0;
};

// Parameters customizers of the family forms.
class FamFormParametersCustomizer : public vexo::IElementParametersCustomizer {
public:
    explicit FamFormParametersCustomizer(vexo::IElement* element) : m_element(element) {}
    vexo::IElement* GetElement() const override { return m_element; }

private:
    vexo::IElement* m_element;
};

class FamGeneralFormParametersCustomizer : public FamFormParametersCustomizer {
public:
    using FamFormParametersCustomizer::FamFormParametersCustomizer;
};

// Copies a form with the constraints that hold it.
class FamFormCopyStrategyComponent : public vexo::ElementCopyWithConstraintsStrategyComponent {
    VEXO_NDB_HOST_CLASS(FamFormCopyStrategyComponent, "tesk::FamFormCopyStrategyComponent",
                        vexo::ElementCopyWithConstraintsStrategyComponent, L"93D0A6C2-5E18-4B7F-8A2D-C6E41F09B735")
};

} // namespace tesk
