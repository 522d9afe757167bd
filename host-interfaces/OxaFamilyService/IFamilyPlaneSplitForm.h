// A plane split form: the solid of another form cut by a plane, one side kept. The plane is a
// reference plane (referenced by its graphics node 1) or the plane through a straight reference
// line, perpendicular to its work plane (node path {101, 6}). The target is a form, or a split form
// of one; every split form of one root form makes one chain, applied to the root's body in the
// order the split forms were made, each cutting what the one before it left.
//
// The side: the plane's unit normal is turned so that its first component that is not zero (beyond
// GeometryTolerances::PARALLEL_EPS), in the order Z, X, Y, is positive. Keeping the part along the
// normal keeps what lies above a plane that is not vertical (in front of a vertical one, ...),
// the other flag what lies below (behind); how steep the plane is does not change the side. A
// plane that misses the body keeps it whole, or leaves nothing, by the side the body lies on.
#pragma once

#include "OxaFamilyService/IFamilyForm.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilyPlaneSplitForm : public IFamilyForm {
public:
    static const char* ClassType();

    // A new split form of the form `targetFormId` by the referenced plane (the reference is copied;
    // it stays the caller's). Null for a null document or reference, a target that is no form, or a
    // refused creation ("form-creation"). A reference that names no plane gives the form without a
    // body.
    static IFamilyPlaneSplitForm* Create(vexo::IDocument* document, const vexo::IGraphicsNodeReference* reference,
                                         bool keepAlongNormal, const vexo::ElementId& targetFormId);

    virtual const vexo::IGraphicsNodeReference* GetReference() const = 0;
    virtual bool GetKeepAlongNormal() const = 0;
    virtual vexo::ElementId GetTargetFormId() const = 0;
    // The form whose body the chain starts from.
    virtual vexo::ElementId GetRootFormId() const = 0;
    // Shown or hidden; changes no geometry.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
};

} // namespace tesk
