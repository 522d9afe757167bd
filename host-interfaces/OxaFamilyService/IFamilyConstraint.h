// Constraints of a family document: elements of the category BICU_FAM_CONSTRAINT (generic
// elements carrying the constraint as their external object) that tie graphics nodes of other
// elements together through an ordered list of references. A constraint may live in a sketch
// (its sketch and sketch plane ids) and carries the coordinate system it is drawn in, whose x-y
// plane is the plane its angles and in-plane distances are measured in. Deleting an element a
// constraint references deletes the constraint.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <cstdint>
#include <vector>

namespace vexo {
class IElement;
}

namespace tesk {

// Kinds of constraints; 5, 8, 12 and 20 are the geometry kinds that ConstraintUtility makes.
enum FamilyConstraintType : std::int32_t {
    FCT_None = 0,
    FCT_Distance = 1,
    FCT_Angle = 2,
    FCT_Diameter = 3,
    FCT_DistanceRatio = 4,
    FCT_Parallel = 5,
    FCT_Align = 6, // whichever reference contains the other holds it (collinear lines, a point on a plane)
    FCT_Perpendicular = 8,
    FCT_CoincidentPoints = 12,
    FCT_LiesOn = 20, // the second reference lies on the first
};

class IFamilyConstraint {
public:
    static const char* ClassType();
    virtual ~IFamilyConstraint() = default;

    virtual FamilyConstraintType GetConstraintType() const = 0;
    // The element that carries the constraint.
    virtual vexo::ElementId GetElementId() const = 0;
    virtual vexo::IElement* GetElement() const = 0;

    // InvalidID for a constraint in space.
    virtual vexo::ElementId GetSketchId() const = 0;
    virtual void SetSketchId(const vexo::ElementId& sketchId) = 0;
    virtual vexo::ElementId GetSketchPlaneId() const = 0;
    virtual void SetSketchPlaneId(const vexo::ElementId& sketchPlaneId) = 0;
    virtual const vexo::Coordinate3d& GetCoordinate() const = 0;
    virtual void SetCoordinate(const vexo::Coordinate3d& coordinate) = 0;

    // Appends the reference (false, nothing kept, for a null one).
    virtual bool AddReference(vexo::OwnerPtr<vexo::IGraphicsNodeReference> reference) = 0;
    virtual std::vector<const vexo::IGraphicsNodeReference*> GetReferences() const = 0;
};

} // namespace tesk
