/*
 * Carries out the shared steps of regenerating a family form, from input reporting to the finished
 * shape. The reporting functions go from an element to its document and then to the family
 * manager, and end early with nothing reported when a link is absent. InstallBody stores a
 * computed body in the form and builds the displayed shape from it. The remaining helpers warn
 * about unusable input or build the error to post. No state is kept here; everything lives in the
 * element and its document.
 */
#include "FormRegeneration.h"

#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/FamilyManager.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/TransactionError.h"

namespace tesk::regen {

IFamilyManager* FamilyManagerToWrite(const vexo::IElement& element)
{
    vexo::IDocument* document = element.GetDocument();
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return nullptr;
    }
    IFamilyManager* fm = IFamilyManager::Get(document);
    if (!fm) VEXO_DEBUG_WARN(L"族管理器为空");
    return fm;
}

void ReportFamilyParent(const vexo::IElement& element, vexo::IElementParentReporter& reporter)
{
    vexo::IDocument* document = element.GetDocument();
    if (!document) {
        VEXO_DEBUG_WARN(L"无效参数");
        return;
    }
    // Outside a family document there is no family to name as parent, so this is a normal exit
    // without a warning.
    if (!document->IsFamilyDocument()) return;
    if (const IFamilyManager* fm = IFamilyManager::Get(document)) reporter.ReportParent(fm->GetFamilyElementId());
}

void ReportPlacementInputs(const vexo::IElement& element, const RegenDataId& placementId, std::vector<RegenDataId>& ids)
{
    // Pushed before the document checks, so the placement is reported as an input even when they
    // end the function.
    ids.push_back(placementId);
    vexo::IDocument* document = element.GetDocument();
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为无效参数");
        return;
    }
    if (!document->IsFamilyDocument()) return;
    ReportFamilyManagerInputs(document, ids);
}

void ReportFamilyManagerInputs(vexo::IDocument* document, std::vector<RegenDataId>& ids)
{
    const IFamilyManager* fm = IFamilyManager::Get(document);
    if (!fm) {
        VEXO_DEBUG_WARN(L"pFamilyManager为无效参数");
        return;
    }
    ids.push_back(fm->GetRegenDataId());
    // Without a current type the list ends with the manager's own id.
    if (const IFamilyType* type = fm->GetCurrentFamilyType()) ids.push_back(type->GetRegenDataId());
}

void InstallBody(FamForm& form, vexo::OwnerPtr<vexo::IGraphicsBRepBody> body, const vexo::UniIdentity& styleCategory)
{
    form.SetGraphicsBRepBody(std::move(body));
    auto shape = vexo::IGraphicsElementShape::Create(0);
    // The move above has emptied `body`, so it is read back from the form. The shape gets a clone
    // because the form keeps its own body; if the form returns none, the shape is installed
    // without a child.
    if (const vexo::IGraphicsBRepBody* formBody = form.GetGraphicsBRepBody()) shape->AddChild(formBody->Clone());
    shape->SetElementId(form.GetElementId());
    shape->SetGraphicsStyleId(
        vexo::GraphicsSettingsElement::CategoryIdToGStyleId(form.GetDocument(), styleCategory, 0, std::wstring()));
    form.GetElementModelShape()->SetGraphicsElementShape(std::move(shape));
}

bool IsUsableBase(const vexo::Coordinate3d& base)
{
    if (base.IsOrthonormal()) return true;
    VEXO_DEBUG_WARN(L"the base coordinate system must have a finite origin and orthonormal axes");
    return false;
}

void WarnUnreadable(const IFamilyParameterDefinition& parameter, const wchar_t* kind)
{
    VEXO_DEBUG_WARN(L"the parameter " + parameter.GetName() + L" cannot be read as " + kind + L"; its field keeps its default");
}

vexo::OwnerPtr<vexo::ITransactionError> InvalidInputError()
{
    const std::wstring text = vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain,
                                                                        L"输入数据非法，造型可能会有问题");
    return vexo::ITransactionError::CreateGeneralError(3, text);
}

} // namespace tesk::regen
