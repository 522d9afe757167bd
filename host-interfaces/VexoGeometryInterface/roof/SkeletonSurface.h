// The roof surface over an outline: the weighted straight skeleton traced as a wavefront that
// rises with height. Every outline edge leaves its own line at its start height and moves inward
// at its run (horizontal distance per unit of rise, 1/tan of the slope); an edge with run 0 never
// moves and traces a vertical face. The surface consists of one planar face per edge and phase
// (vertical while the edge waits for its start height or never moves, sloped afterwards) and
// vertical faces between collinear neighbours of unequal run.
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <string>
#include <vector>

namespace vexo::roof {

struct SkeletonEdge {
    double height = 0.0; // where the edge's plane leaves the edge
    double run = 0.0;    // horizontal distance per unit of rise; 0: the edge never moves
};

struct SkeletonPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct SkeletonFace {
    int edge = -1;         // outline edge, or -1 for a face between collinear edges of unequal run
    bool vertical = false;
    SkeletonPoint normal;  // unit, pointing away from the volume below the surface
    SkeletonPoint origin;  // a point of the face's plane
    // Node indices; the first loop is the outer one (counter-clockwise seen against the normal),
    // the others are holes.
    std::vector<std::vector<int>> loops;
};

struct SkeletonSurface {
    double baseHeight = 0.0;       // the outline's height: the lowest start height of a moving edge
    std::vector<SkeletonPoint> nodes;
    std::vector<int> outlineNodes; // node of each outline vertex at the base height
    std::vector<SkeletonFace> faces;
};

// Traces the surface over `outline` (a simple counter-clockwise polygon; edge i runs from point i
// to point i + 1) with one entry of `edges` per edge. At least one edge must have a run > 0.
// `tolerance` is the distance under which points count as one. Answers false with a reason when
// the wavefront cannot be resolved, or when part of the outline is enclosed by edges that never
// move (no sloped edge reaches it).
bool BuildSkeletonSurface(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges,
                          double tolerance, SkeletonSurface& surface, std::wstring& reason);

} // namespace vexo::roof
