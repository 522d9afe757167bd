// A slope arrow drawn in a roof sketch, as the roof hands it to the body factory: which outline
// edge it belongs to, where it starts and where it points in the sketch plane, and the slope
// angle it defines for that edge.
#pragma once

#include "VexoMathInterface/Vector2d.h"

namespace vexo {

struct SlopeArrowData {
    // Position of the arrow's edge in the roof's per-edge lists (heights, coedge ids); only
    // edges of the outer loop carry slopes.
    int index = -1;
    // Start point, in the sketch plane's local coordinates.
    Vector2d start;
    // Unit direction in the sketch plane; a zero vector marks an arrow without direction.
    Vector2d direction;
    // Slope angle in radians, in (0, pi/2]; pi/2 is an edge without slope.
    double angle = 0.0;
};

} // namespace vexo
