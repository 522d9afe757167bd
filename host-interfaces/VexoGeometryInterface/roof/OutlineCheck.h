// The test that a roof outline is a simple polygon with holes: every loop closed implicitly, of
// at least three points, with no zero-length edge, some area and no crossing or touching of any
// two edges (collinear neighbours are allowed); every hole inside the outer loop and outside the
// other holes.
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <string>
#include <vector>

namespace vexo::roof {

// Loop 0 is the outer loop, the others holes; coordinates must be finite. `tolerance` is the
// distance under which points count as one. Answers an empty text when the outline is simple,
// else what is wrong with it.
std::wstring CheckOutline(const std::vector<std::vector<Vector2d>>& loops, double tolerance);

// Twice the signed area of a loop: positive for counter-clockwise.
double TwiceSignedArea(const std::vector<Vector2d>& loop);

} // namespace vexo::roof
