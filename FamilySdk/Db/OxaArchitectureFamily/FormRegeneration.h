// What the stair and the stair step share: the components they install, the parent they report,
// the inputs their graphics calculators report, how a built body becomes the form's body and
// shape, and the error a refused build posts.
#pragma once

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/ICalculator.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/TransactionError.h"
#include "VexoModel/RegenDataId.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <vector>

namespace tesk {
class IFamilyManager;
}

namespace tesk::regen {

// The parameters customizer, a new transformation component and regeneration behaviour, and the
// classification; nothing but the warning when the element has no implementation.
template <typename Transformation, typename Regeneration>
void InstallComponents(vexo::Element& element, const vexo::ClassId& classId)
{
    vexo::ElementImpl* impl = element.GetElementImpl();
    if (!impl) {
        VEXO_DEBUG_WARN(L"GetElementImpl() 返回空指针");
        return;
    }
    if (vexo::IElementParameters* parameters = element.GetElementParameters())
        parameters->SetCustomizer(std::make_unique<FamFormParametersCustomizer>(&element));
    vexo::ElementImpl::SetElementTransformationComponent(&element, std::make_unique<Transformation>());
    impl->SetElementRegenerationComponent(&element, std::make_unique<Regeneration>());
    element.SetClassificationUid(classId);
}

// The family manager of the element's document, to write the element's parameters into; null
// with the warning "文档为空" without document, "族管理器为空" without family manager.
IFamilyManager* FamilyManagerToWrite(const vexo::IElement& element);

// The same for a form driven by sketches (railing, roof): its parameters customizer, a new copy
// strategy, transformation component and regeneration behaviour, the classification and the
// general form's implementation uid.
template <typename CopyStrategy, typename Transformation, typename Regeneration>
void InstallSketchFormComponents(FamGeneralForm& form, const vexo::ClassId& classId)
{
    vexo::ElementImpl* impl = form.GetElementImpl();
    if (!impl) {
        VEXO_DEBUG_WARN(L"GetElementImpl() 返回空指针");
        return;
    }
    if (vexo::IElementParameters* parameters = form.GetElementParameters())
        parameters->SetCustomizer(std::make_unique<FamGeneralFormParametersCustomizer>(&form));
    vexo::ElementImpl::SetElementCopyStrategyComponent(&form, std::make_unique<CopyStrategy>());
    vexo::ElementImpl::SetElementTransformationComponent(&form, std::make_unique<Transformation>());
    impl->SetElementRegenerationComponent(&form, std::make_unique<Regeneration>());
    form.SetClassificationUid(classId);
    if (vexo::IElementBasicInformation* information = form.GetBasicInformation())
        information->SetImplementationUid(FamGeneralForm::GetImplementationUid());
}

// In a family document, the family element as a weak parent; "无效参数" without a document.
void ReportFamilyParent(const vexo::IElement& element, vexo::IElementParentReporter& reporter);

// Appends the placement's data id and, in a family document, the family manager's two data ids
// (its own, then the current family type's), with the warnings of a missing document or manager.
void ReportPlacementInputs(const vexo::IElement& element, const RegenDataId& placementId, std::vector<RegenDataId>& ids);
// The family manager's two data ids of a family document, or the warning "pFamilyManager为无效参数".
void ReportFamilyManagerInputs(vexo::IDocument* document, std::vector<RegenDataId>& ids);

// The body becomes the form's body, and a clone of it the child of a new model shape with the
// element's id, styled by `styleCategory`.
void InstallBody(FamForm& form, vexo::OwnerPtr<vexo::IGraphicsBRepBody> body, const vexo::UniIdentity& styleCategory);

// A base that is not finite and orthonormal (a document file restores it as raw values) would
// place the solid nowhere or distort it: it warns and answers false.
bool IsUsableBase(const vexo::Coordinate3d& base);

// A family parameter that exists but holds no value of the kind its reader needs (text where a
// number is wanted, a number too large for a count) leaves the field as it is, with a warning
// naming the parameter and the kind.
void WarnUnreadable(const IFamilyParameterDefinition& parameter, const wchar_t* kind);

// The translated "输入数据非法，造型可能会有问题" as a general error of type 3.
vexo::OwnerPtr<vexo::ITransactionError> InvalidInputError();

// The graphics calculator of a form placed by a tracked base coordinate system: it computes the
// form's model shape; its target is the form its data id names.
template <typename Form>
class PlacedFormGRepCalculator : public vexo::VexoCalculatorBase {
public:
    using VexoCalculatorBase::VexoCalculatorBase;

    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override
    {
        const Form* form = GetTarget();
        if (!form) {
            VEXO_DEBUG_WARN(L"目标为空");
            return;
        }
        ReportPlacementInputs(*form, form->GetBaseCoordRdId(), ids);
    }
    void Execute() override
    {
        Form* form = GetTarget();
        if (!form) {
            VEXO_DEBUG_WARN(L"目标为空");
            return;
        }
        Compute(*form);
    }
    vexo::IElement* GetTargetElement() const override { return GetTarget(); }
    Form* GetTarget() const
    {
        return vexo::DocUtil::GetElement<Form>(GetDocument(), vexo::ElementId(GetRegenDataId().ObjectId));
    }

protected:
    virtual void Compute(Form& form) = 0;
};

} // namespace tesk::regen
