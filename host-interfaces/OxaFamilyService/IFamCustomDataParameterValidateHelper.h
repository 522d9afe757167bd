// The slot through which the family service asks whether the custom data of a family sketch is
// still valid. A module that knows such data installs one helper here when it loads and clears
// the slot when it unloads; the family service only asks, it refuses nothing on the answer.
#pragma once

#include "VexoFoundation/ElementId.h"

#include <string>

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamCustomDataParameterValidateHelper {
public:
    // The installed helper, not owned; null when none is installed.
    static IFamCustomDataParameterValidateHelper* m_pValidateHelper;

    virtual ~IFamCustomDataParameterValidateHelper() = default;

    // Whether the roof sketch carried by the element `sketchId` of `document` still yields a roof;
    // a reason may be written into `errorText` (when given).
    virtual bool CheckRoofSketchCurveDataIsValid(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                 std::wstring* errorText) = 0;

protected:
    IFamCustomDataParameterValidateHelper() = default;
    IFamCustomDataParameterValidateHelper(const IFamCustomDataParameterValidateHelper&) = default;
    IFamCustomDataParameterValidateHelper& operator=(const IFamCustomDataParameterValidateHelper&) = default;
};

} // namespace tesk
