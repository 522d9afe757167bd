// Measures of a body, and its check by the kernel's own validity checker. A null body measures
// nothing: volume 0, an empty box, no solid, not valid.
#pragma once

#include "VexoGeometryInterface/IBody.h"
#include "VexoMathInterface/Box3d.h"

namespace vexo {

class GBodyMeasure {
public:
    // Summed over the solids (mm^3).
    static double GetVolume(const IBody* body);
    // The tight axis-aligned box of the exact geometry (not of a mesh, no tolerance margin).
    static Box3d GetBoundingBox(const IBody* body);
    static int GetSolidCount(const IBody* body);
    // True when the body holds at least one solid and the kernel's checker finds no fault.
    static bool IsValid(const IBody* body);
    // The area (mm^2) and the centre of area of face `index` (IBody::GetFace); false, with nothing
    // written, for no such face.
    static bool GetFaceAreaAndCentroid(const IBody* body, int index, double& area, Vector3d& centroid);
};

} // namespace vexo
