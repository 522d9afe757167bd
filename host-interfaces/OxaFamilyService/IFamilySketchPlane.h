// Sketch planes: the plane a family sketch is drawn on, given by a coordinate system whose x-y
// plane is the sketch's plane. A sketch plane is the external object of a generic element of the
// category BICU_SKETCH_PLANE. Its graphics nodes 0 and 1 are its X and Y axes, the lines through
// its origin along them; dimensions and constraints reference them so.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoMathInterface/Coordinate3d.h"

namespace vexo {
class IDocument;
class IElement;
} // namespace vexo

namespace tesk {

class IFamilySketchPlane {
public:
    static const char* ClassType();
    static constexpr std::int64_t XAxisNodeId = 0;
    static constexpr std::int64_t YAxisNodeId = 1;

    virtual ~IFamilySketchPlane() = default;

    // A new sketch plane on `coordinate` (its Y axis is made perpendicular to X). Null for a null
    // document, a coordinate system with zero or parallel axes, or a refused creation
    // ("sketch-plane-creation").
    static IFamilySketchPlane* Create(vexo::IDocument* document, const vexo::Coordinate3d& coordinate);

    // The element that carries the plane.
    virtual vexo::ElementId GetElementId() const = 0;
    virtual vexo::IElement* GetElement() const = 0;
    virtual const vexo::Coordinate3d& GetCoordinate() const = 0;

    // The sketch drawn on the plane, and the reference plane it lies on (both InvalidID when not
    // set; deleting that element clears the id).
    virtual void SetSketchId(const vexo::ElementId& sketchId) = 0;
    virtual vexo::ElementId GetSketchId() const = 0;
    virtual void SetReferencePlaneId(const vexo::ElementId& referencePlaneId) = 0;
    virtual vexo::ElementId GetReferencePlaneId() const = 0;

    // The axis of graphics node 0 (X) or 1 (Y) as a line from the origin of unit length along it;
    // null for another node id.
    virtual vexo::OwnerPtr<vexo::IGraphicsLine> GetAxis(const vexo::GraphicsNodeId& nodeId) const = 0;
};

} // namespace tesk
