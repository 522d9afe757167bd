// Family sketches: a sketch is drawn on one sketch plane and lists its curves in the order they
// were made, and the constraints that live in it. It is the external object of a generic element
// of the category BICU_SKETCH; the forms built from it read its regeneration data id, which is
// marked whenever one of its curves, or a curve owner's parameters, change.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoModel/RegenDataId.h"

#include <vector>

namespace vexo {
class IElement;
}

namespace tesk {

class IFamilySketchPlane;

class IFamilySketch {
public:
    static const char* ClassType();
    virtual ~IFamilySketch() = default;

    // The element that carries the sketch.
    virtual vexo::ElementId GetElementId() const = 0;
    virtual vexo::IElement* GetElement() const = 0;
    virtual vexo::ElementId GetSketchPlaneId() const = 0;
    // Null when the plane is gone.
    virtual IFamilySketchPlane* GetSketchPlane() const = 0;

    // The elements of the sketch's curves, in the order they were made.
    virtual std::vector<vexo::ElementId> GetCurveIds() const = 0;
    // Registers a constraint or dimension as part of the sketch; false for an invalid id or one
    // registered already.
    virtual bool AddConstraintId(const vexo::ElementId& id) = 0;
    virtual std::vector<vexo::ElementId> GetConstraintIds() const = 0;
    // Curves first, then constraints and dimensions.
    virtual std::vector<vexo::ElementId> GetMemberIds() const = 0;

    // The element of the form (or other element) the sketch belongs to; InvalidID for none.
    virtual void SetOwnerElementId(const vexo::ElementId& ownerId) = 0;
    virtual vexo::ElementId GetOwnerElementId() const = 0;
    // A sketch used up by a form is inactive; it keeps everything.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;

    virtual RegenDataId GetRegenDataId() const = 0;
    virtual void MarkRegenDataId() = 0;
};

} // namespace tesk
