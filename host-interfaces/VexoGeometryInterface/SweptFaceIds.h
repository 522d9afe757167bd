// The graphics node ids a swept section gives the faces of its body: the face it starts from, the
// face it ends in, and one id per section curve for the side face (or faces) that curve sweeps.
// Side ids are numbered on from `firstSide`, curve by curve, over the loops taken outer loops
// first (then the holes in them, then islands in those holes), loops of one depth in the order the
// section lists them, each loop's curves in its order (a loop that its curves leave open counts the
// segment that closes it last).
#pragma once

#include "VexoFoundation/GraphicsNodeId.h"

#include <cstdint>

namespace vexo {

struct SweptFaceIds {
    GraphicsNodeId start = 1;
    GraphicsNodeId end = 2;
    std::int64_t firstSide = 3;
};

} // namespace vexo
