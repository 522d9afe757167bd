/*
 * Follows a sketch's element id to the external object it carries, then to the roof that owns it,
 * and lets the roof's attempt to build its body decide the answer.
 */
#include "FamCustomDataParameterValidateHelper.h"

#include "FamRoof.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/GenericElement.h"

namespace tesk {

FamCustomDataParameterValidateHelper::FamCustomDataParameterValidateHelper() { m_pValidateHelper = this; }

// Empties the slot without asking which instance it holds, so the module must keep to one.
FamCustomDataParameterValidateHelper::~FamCustomDataParameterValidateHelper() { m_pValidateHelper = nullptr; }

bool FamCustomDataParameterValidateHelper::CheckRoofSketchCurveDataIsValid(vexo::IDocument* document,
                                                                           const vexo::ElementId& sketchId,
                                                                           std::wstring* errorText)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return false;
    }
    vexo::IElement* element = document->GetElement(sketchId);
    auto* generic = element ? vexo::QueryAs<vexo::IGenericElement>(element->AsNdbObject()) : nullptr;
    if (!generic) {
        VEXO_DEBUG_WARN(L"pGenericElement为空");
        return false;
    }
    vexo::IExternalObject* external = generic->GetExternalObject();
    // The sketch is not the element itself but the external object inside a generic element, hence
    // the second cast.
    const auto* sketch = external ? vexo::QueryAs<FamilySketch2D>(external) : nullptr;
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pSketch为空");
        return false;
    }
    FamRoof* roof = vexo::DocUtil::GetElement<FamRoof>(document, sketch->GetOwnerElementId());
    if (!roof) {
        VEXO_DEBUG_WARN(L"pRoof为空");
        return false;
    }
    // Only whether a body came back counts. The returns above leave errorText untouched, so a
    // false without text means the roof was not reached or gave no reason.
    return roof->GetRoofBody(errorText) != nullptr;
}

void InstallFamCustomDataParameterValidateHelper()
{
    // Destroyed when the module unloads, which clears the slot again.
    static FamCustomDataParameterValidateHelper s_helper;
}

} // namespace tesk
