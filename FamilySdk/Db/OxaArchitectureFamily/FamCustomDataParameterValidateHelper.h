// The module's answer to the family service's question whether a sketch's custom data is still
// valid: a roof sketch is valid while the roof that owns it still builds its body. The module
// keeps one instance, which installs itself into the family service's slot when it is made and
// clears the slot when it goes with the module.
#pragma once

#include "OxaFamilyService/IFamCustomDataParameterValidateHelper.h"

namespace tesk {

class FamCustomDataParameterValidateHelper : public IFamCustomDataParameterValidateHelper {
public:
    FamCustomDataParameterValidateHelper();
    ~FamCustomDataParameterValidateHelper() override;

    FamCustomDataParameterValidateHelper(const FamCustomDataParameterValidateHelper&) = delete;
    FamCustomDataParameterValidateHelper& operator=(const FamCustomDataParameterValidateHelper&) = delete;

    // False, with a warning, for a null document ("pDoc为空"), an element that is no generic
    // element ("pGenericElement为空"), one that carries no family 2D sketch ("pSketch为空") or a
    // sketch owned by no roof ("pRoof为空"); else whether the roof builds its body, the body
    // factory's reason going into `errorText`. Each check builds the body once (and logs its input).
    bool CheckRoofSketchCurveDataIsValid(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                         std::wstring* errorText) override;
};

// Makes the module's one instance (on the first call), which installs it.
void InstallFamCustomDataParameterValidateHelper();

} // namespace tesk
