// The roof solid behind the body factory's roof operation, on the kernel's own types.
//
// The lower surface is the weighted straight skeleton of the outer loop: every edge's plane passes
// through the edge at the edge's height and rises inward at the edge's slope; where the heights
// differ, the surface is the skeleton of the edge lines pushed outward to the lowest height,
// clipped to the outline, so that it has no vertical face inside the outline. An edge at exactly
// pi/2 defines no slope and stands as a vertical face (gable, wall) that its neighbours' planes
// close above. The upper surface follows the same rule with every plane `thickness` higher,
// measured perpendicular to it. Where planes pushed far past their neighbours leave the grown
// outline without a resolution, both surfaces follow the former rule instead: a higher edge waits
// as a vertical face until the surface reaches its height. Eaves are vertical and as tall as the
// planes meet them; holes are vertical openings through the roof that do not change its planes.
// An outer loop without any sloped edge gives a flat slab `thickness` thick on the lowest height
// of the outer loop's edges.
#pragma once

#include "VexoGeometryInterface/SlopeArrowData.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"

#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace vexo::roof {

struct RoofSolidInput {
    // The sketch plane: outline coordinates and heights are local to it; the solid is placed in
    // world coordinates. Its origin must be finite and its axes orthonormal.
    Coordinate3d frame;
    // Loop 0 is the outer loop, the others are holes; loops close implicitly, in either
    // orientation. The outline must be a simple polygon with its holes strictly inside.
    std::vector<std::vector<Vector2d>> loops;
    // One slope angle per outer-loop edge (edge i runs from point i to point i + 1), radians in
    // (0, pi/2]; pi/2 (to within vexo::Constants::ANGLE_EPS) defines no slope.
    std::vector<double> angles;
    // One height per edge of every loop, the outer loop first. Holes' heights are checked but do
    // not shape the roof: holes define no planes.
    std::vector<double> heights;
    // Measured perpendicular to each roof plane; finite and greater than 0.
    double thickness = 0.0;
    // Only vertical eaves exist: mode 0 with fascia 0; any other value is refused.
    int eaveMode = 0;
    double fascia = 0.0;
    // One per edge of every loop; checked for count, not used by the geometry.
    std::vector<int> coedgeIds;
    // An arrow's angle sets the slope of the outer-loop edge its index names, over the angle in
    // `angles` (later arrows over earlier ones). Its start and direction do not change the plane:
    // an arrow perpendicular to its edge is exact; a skewed one is taken by its angle alone.
    std::vector<SlopeArrowData> slopeArrows;
};

struct RoofSolidResult {
    // One valid closed solid with coplanar faces merged, its faces and edges in an order that
    // depends on the geometry alone; null when there is none.
    TopoDS_Shape solid;
    // Why there is no solid; empty when there is one.
    std::wstring reason;
};

class RoofSolidBuilder {
public:
    // Never throws; kernel failures come back as a reason. Besides bad input, two roofs have no
    // solid: one where part of the outline is walled off from every sloped edge by edges without
    // slope, and one where the wall of an edge without slope at a reflex corner runs into the
    // roof as a step higher than the roof is thick, so that the roof would come apart.
    static RoofSolidResult Build(const RoofSolidInput& input);
};

} // namespace vexo::roof
