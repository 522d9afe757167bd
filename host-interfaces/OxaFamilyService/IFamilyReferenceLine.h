// Reference lines: straight lines and arcs drawn on a reference plane (their work plane), which
// dimensions and constraints tie to planes and to each other. A reference line is the external
// object of a generic element of the category BICU_REFERENCE_LINE and lies in its work plane:
// points given in space are projected onto it, and moving the plane moves the line. Its geometry
// is graphics node 1; the node path {101, 6} names the plane through a straight line that stands
// perpendicular to the work plane. Deleting the work plane deletes the line.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsCurve3d.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"
#include "VexoModel/RegenDataId.h"

#include <vector>

namespace vexo {
class IDocument;
class IElement;
} // namespace vexo

namespace tesk {

class IFamilyReferenceLine {
public:
    static const char* ClassType();
    static constexpr std::int64_t CurveNodeId = 1;
    // {101, 6}: the plane through the line, perpendicular to the work plane.
    static std::vector<vexo::GraphicsNodeId> PlaneThroughLineNodePath();

    virtual ~IFamilyReferenceLine() = default;

    // A straight line from `start` to `end` on the reference plane `workPlaneId`. Null for a null
    // document, an id that names no reference plane, non-finite points, points that coincide once
    // projected, or a refused creation ("reference-line-creation").
    static IFamilyReferenceLine* CreateAsStraightLine(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                      const vexo::Vector3d& start, const vexo::Vector3d& end,
                                                      int options = 0);
    // An arc about `center` (projected) with `radius` from `startAngle` to `endAngle`, measured in
    // the work plane's coordinate system, counter-clockwise when `counterClockwise` is not 0.
    // Equal angles give the full circle. Null as above, or for a radius not above
    // GeometryTolerances::POINT_EPS.
    static IFamilyReferenceLine* CreateAsArcByAngle(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                    const vexo::Vector3d& center, double radius, double startAngle,
                                                    double endAngle, int counterClockwise, int options = 0);

    virtual vexo::ElementId GetElementId() const = 0;
    virtual vexo::IElement* GetElement() const = 0;
    virtual vexo::ElementId GetWorkPlaneId() const = 0;
    virtual bool IsArc() const = 0;
    // Graphics node CurveNodeId; null when the work plane is gone. The pointer stays valid until
    // the line or its work plane changes.
    virtual const vexo::IGraphicsCurve3d* GetGeometryCurve() const = 0;
    // Null for an arc or a line whose work plane is gone.
    virtual vexo::OwnerPtr<vexo::IGraphicsPlane> GetPlaneThroughLine() const = 0;
    // Shown or hidden; kept only.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // Marked whenever the line changes.
    virtual RegenDataId GetRegenDataId() const = 0;
};

} // namespace tesk
