// Reference planes: named planes of a document that sketches stand on and that dimensions and
// constraints tie together. A plane is made through two points and a direction it contains; its
// coordinate system has its origin halfway between the two points, X along the segment, Y along
// the direction (made perpendicular to X) and Z the normal. Its display rectangle is given in
// those X and Y coordinates. The default planes of a family document carry the default flag and
// stay where they are when the document is solved; every other plane moves along its normal.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/RegenDataId.h"

#include <cstdint>

namespace vexo {

class IElement;
class IElementBasicInformation;

// What a plane stands for in a project; only the numbers are fixed.
enum ProjectReferenceTypeOfReferencePlane : std::int32_t {
    PRTRP_None = 0,
    PRTRP_DefaultX = 3, // the plane y = 0 of a family document
    PRTRP_DefaultY = 4, // the plane x = 0
    PRTRP_DefaultZ = 5, // the level plane z = 0
    PRTRP_Front = 6,
    PRTRP_Back = 7,
    PRTRP_Left = 8,
    PRTRP_Right = 9,
    PRTRP_Top = 10,
    PRTRP_Bottom = 11,
};

class IReferencePlane {
public:
    static const char* ClassType();
    virtual ~IReferencePlane() = default;

    virtual ElementId GetElementId() const = 0;
    virtual IElement* GetElement() = 0;
    virtual const IElement* GetElement() const = 0;
    virtual IElementBasicInformation* GetBasicInformation() = 0;
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;

    virtual const Coordinate3d& GetCoordinate() const = 0;
    virtual Vector3d GetOrigin() const = 0;
    virtual Vector3d GetNormal() const = 0;
    // Moves the plane by `distance` along its normal and marks its data id; false (nothing moved)
    // for a non-finite distance.
    virtual bool MoveAlongNormal(double distance) = 0;
    // Marked whenever the plane moves.
    virtual RegenDataId GetRegenDataId() const = 0;

    virtual void SetMinPoint(const Vector2d& point) = 0;
    virtual void SetMaxPoint(const Vector2d& point) = 0;
    virtual const Vector2d& GetMinPoint() const = 0;
    virtual const Vector2d& GetMaxPoint() const = 0;

    virtual void SetProjectReferenceType(ProjectReferenceTypeOfReferencePlane type) = 0;
    virtual ProjectReferenceTypeOfReferencePlane GetProjectReferenceType() const = 0;
    // True for the default planes of a family document only.
    virtual bool IsDefaultReferencePlane() const = 0;
    // How strongly the plane serves as a reference when the family is placed; only the number is kept.
    virtual void SetReferenceKind(int kind) = 0;
    virtual int GetReferenceKind() const = 0;
};

} // namespace vexo
