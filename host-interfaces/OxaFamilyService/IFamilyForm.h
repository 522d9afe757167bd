// Family forms: the elements of a family document that make its solids, from sketches
// (extrusions, sloped extrusions, sweeps) or by cutting another form's solid (plane split forms).
// A form is an element of its own (a tesk::FamGeneralForm) and the owner of its sketches, each of
// which names the form as its owner element.
//
// Regeneration builds a form's body from what the form reports as its inputs: the data ids of its
// sketches, of the planes and lines it is cut by, and the body of the form before it in a chain of
// split forms. So RegenerateElement, RegenerateAll and partial regenerations build forms, and a
// moved plane or changed sketch rebuilds only the forms that read it. A body that cannot be built
// (a profile without a closed loop, an unchainable path, no length, a reference that is no plane,
// a kernel failure, fault injection "form-body") leaves the form without a body and the reason
// recorded (GetBodyFailureReason, and a "form-body-failure" entry in the host journal); the next
// good build replaces it.
//
// The faces of a body carry graphics node ids (SweptFaceIds): the start face 1, the end face 2,
// the side face of section curve k 3 + k (outer loops first); the faces a split makes take the next
// free ids.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoModel/RegenDataId.h"

#include <string>
#include <vector>

namespace vexo {
class IElement;
class IGraphicsBRepBody;
} // namespace vexo

namespace tesk {

class IFamilyForm {
public:
    static const char* ClassType();
    virtual ~IFamilyForm() = default;

    virtual vexo::ElementId GetElementId() const = 0;
    // The form's own element.
    virtual vexo::IElement* GetOwnerElement() const = 0;
    // Null before the first build and after a build that failed.
    virtual const vexo::IGraphicsBRepBody* GetBody() const = 0;
    // Why the last build left no body; empty after a good build (and before the first).
    virtual const std::wstring& GetBodyFailureReason() const = 0;
    // The datum the form's calculator computes: its body.
    virtual RegenDataId GetBodyRdId() const = 0;
    // A void form's body is cut from the element the family is placed in, never from the family's
    // own solids (FamilyFormUtils::GetFamilyBodies keeps the two apart).
    virtual bool IsVoid() const = 0;
    // The sketches the form owns.
    virtual std::vector<vexo::ElementId> GetSketchIds() const = 0;
};

} // namespace tesk
