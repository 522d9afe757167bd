// Instances of a loaded family (see FamilyUtils::LoadFamily) placed in a document: an element
// that names the family and its instance type by name, the reference plane it is hosted on, and
// where it stands. Where it stands is its element parameter CoordinateSystem, a curve-by-points
// value holding one coordinate system in the coordinates of its plane (ParameterValueCurveByPoints
// ::SetValue), so that the instance moves with its plane; a value that holds no one system counts
// as the plane's own system. The family is its strong parent: deleting the family deletes it.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector3d.h"
#include "VexoModel/RegenDataId.h"

#include <string>
#include <vector>

namespace vexo {

class IDocument;
class IElement;
class IElementBasicInformation;
class IElementParameters;

// What an instance placed by one point is made from.
class IOnePointInstanceInput {
public:
    // An instance of the type `typeName` of the loaded family `familyId`, hosted on the plane
    // `planeId`, at the origin until SetPosition. Null for a null document.
    static OwnerPtr<IOnePointInstanceInput> Create(IDocument* document, const ElementId& planeId, const ElementId& familyId,
                                                   const std::wstring& typeName);
    virtual ~IOnePointInstanceInput() = default;

    // The point it is placed at, in document coordinates; it is taken onto the plane.
    virtual void SetPosition(const Vector3d& position) = 0;
    virtual IDocument* GetDocument() const = 0;
    virtual const ElementId& GetPlaneId() const = 0;
    virtual const ElementId& GetFamilyId() const = 0;
    virtual const std::wstring& GetTypeName() const = 0;
    virtual const Vector3d& GetPosition() const = 0;
};

class IInstance {
public:
    static const char* ClassType();
    virtual ~IInstance() = default;

    // A new instance from `input`: its CoordinateSystem the plane's axes at the position taken
    // onto the plane, its category the family's. The two flags are kept and mean nothing to the
    // host's own geometry. Null for a null input, a plane id that names no reference plane, a
    // family id that names no loaded family, a type name the family has no instance type of, or a
    // refused creation ("element-creation").
    static IInstance* CreateByOnePoint(const IOnePointInstanceInput* input, bool first, bool second);

    virtual ElementId GetElementId() const = 0;
    virtual IElement* GetElement() = 0;
    virtual IElementBasicInformation* GetBasicInformation() = 0;
    virtual IElementParameters* GetElementParameters() = 0;

    virtual ElementId GetFamilyId() const = 0;
    virtual const std::wstring& GetTypeName() const = 0;
    // The instance type of that name of the family now (a reloaded family renews its types);
    // InvalidID when it has none.
    virtual ElementId GetInstanceTypeId() const = 0;
    // InvalidID once the plane is gone: the instance then stays where it stood, in document coordinates.
    virtual ElementId GetHostPlaneId() const = 0;
    // Where the instance stands, in document coordinates.
    virtual Coordinate3d GetPlacement() const = 0;
    // The data ids the placement and the family's content are read from.
    virtual void ReportPlacementInputs(std::vector<RegenDataId>& ids) const = 0;
};

} // namespace vexo
