// Making geometry constraints between elements, in a sketch or in space. The element functions
// name each element's part by vor::EnDimRefType (0 the element, 1 a line's start, 2 its end, 3 an
// arc's centre) and reference graphics node 1 of it (a sketch plane's node 1 is its Y axis). A
// constraint made in a sketch is registered with the sketch; every constraint is registered with
// the constraint behaviour of the elements it references. Only the kinds 5 (parallel),
// 8 (perpendicular), 12 (coincident points) and 20 (the second lies on the first) are made.
#pragma once

#include "OxaFamilyService/IFamilyConstraint.h"
#include "OxaFamilyService/IFamilyGeometryConstraint.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "Vorsolver/VorSystem.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketchPlane;
class IFamilySketch2D;

struct ConstraintUtility {
    // In the sketch (and its plane's coordinate system) when they are given. `reserved` has no
    // effect. Null for a null document, another kind or a refused creation.
    static IFamilyGeometryConstraint* AddConstraint(vexo::IDocument* document, FamilyConstraintType type,
                                                    const vexo::ElementId& firstId, vor::EnDimRefType firstPart,
                                                    const vexo::ElementId& secondId, vor::EnDimRefType secondPart,
                                                    const IFamilySketchPlane* sketchPlane, const IFamilySketch2D* sketch,
                                                    int reserved);
    static IFamilyGeometryConstraint* AddConstraintAsCoincidentPoints(vexo::IDocument* document, const vexo::ElementId& firstId,
                                                                      vor::EnDimRefType firstPart, const vexo::ElementId& secondId,
                                                                      vor::EnDimRefType secondPart,
                                                                      const IFamilySketchPlane* sketchPlane,
                                                                      const IFamilySketch2D* sketch);
    // With copies of the two references, which stay the caller's. Null also for a null reference.
    static IFamilyGeometryConstraint* AddGeometryConstraint(vexo::IDocument* document, FamilyConstraintType type,
                                                            const vexo::IGraphicsNodeReference* first,
                                                            const vexo::IGraphicsNodeReference* second,
                                                            const vexo::ElementId& sketchPlaneId, const vexo::ElementId& sketchId,
                                                            const vexo::Coordinate3d& coordinate);
    // Two ends (1 start, 2 end) of two elements held together, in space.
    static IFamilyGeometryConstraint* AddCoincidentConstraintOutOfSketch(vexo::IDocument* document,
                                                                         const vexo::Coordinate3d& coordinate,
                                                                         const vexo::ElementId& firstId, vor::EnDimRefType firstEnd,
                                                                         const vexo::GraphicsNodeId& firstNode,
                                                                         const vexo::ElementId& secondId, vor::EnDimRefType secondEnd,
                                                                         const vexo::GraphicsNodeId& secondNode);
    // The sign of the ratio an equal spacing over first, middle and last holds as they lie: +1
    // when the middle lies on the same side of the first as the last, -1 when on the other.
    // `direction` receives the unit direction the distances are measured along, towards the last.
    // +1, with `direction` unchanged, when the references cannot be measured.
    static int CalcRatioSign(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                             const vexo::IGraphicsNodeReference* first, const vexo::IGraphicsNodeReference* middle,
                             const vexo::IGraphicsNodeReference* last, vexo::Vector3d& direction);
};

} // namespace tesk
