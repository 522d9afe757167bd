// The roof surface over an outline: a weighted straight skeleton traced as a wavefront that rises
// with height. Every sloped edge's plane passes through the edge at the edge's own height and rises
// inward at the edge's slope (its run is the horizontal distance per unit of rise, 1/tan of the
// slope); an edge with run 0 defines no slope and stands as a vertical face (gable, wall).
//
// Where the sloped edges start at different heights, each edge line is first pushed outward to the
// lowest start height, (height - lowest) * run: the outline grows by those amounts, edges that the
// growth overtakes drop out. The surface is the skeleton of the grown outline from the lowest
// height, clipped to the outline: it is continuous, and its only vertical faces inside the outline
// are walls of edges without slope that run on past a reflex corner and steps between collinear
// outline edges of unequal slope or height. Edges that come to lie on one line only as the front
// moves meet without a step: the faster one takes over. Over each outline edge the surface ends in
// an eave line that rises and falls with the planes that meet the edge.
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <string>
#include <vector>

namespace vexo::roof {

struct SkeletonEdge {
    double height = 0.0; // where the edge's plane leaves the edge
    double run = 0.0;    // horizontal distance per unit of rise; 0: the edge defines no slope
};

struct SkeletonPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct SkeletonFace {
    int edge = -1;         // outline edge whose plane this is; -1 for a step between collinear edges
    bool vertical = false;
    SkeletonPoint normal;  // unit, pointing away from the volume below the surface
    SkeletonPoint origin;  // a point of the face's plane
    // Node indices; the first loop is the outer one (counter-clockwise seen against the normal),
    // the others are holes.
    std::vector<std::vector<int>> loops;
};

struct SkeletonSurface {
    double baseHeight = 0.0;       // the lowest start height of a sloped edge
    std::vector<SkeletonPoint> nodes;
    // The sloped faces over the outline, and the vertical faces that stand inside it (none stand
    // on the outline: the eaves close the surface there).
    std::vector<SkeletonFace> faces;
    // Per outline edge, the surface's boundary over it: nodes from the edge's start point to its
    // end point. Two nodes in a row over one point are a vertical step of the surface.
    std::vector<std::vector<int>> eaves;
};

// Traces the surface over `outline` (a simple counter-clockwise polygon; edge i runs from point i
// to point i + 1) with one entry of `edges` per edge. At least one edge must have a run > 0.
// `tolerance` is the distance under which points count as one. Answers false with a reason when
// the wavefront cannot be resolved, or when part of the outline is enclosed by edges that never
// move (no sloped edge reaches it).
//
// With `waiting`, a sloped edge above the lowest start height is not pushed outward but stands
// as a vertical face until the surface reaches its height and moves from there: the roof's
// former rule, which has vertical faces inside the outline at reflex corners where the heights
// differ, and which the roof falls back to where the grown outline cannot be resolved.
bool BuildSkeletonSurface(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges,
                          double tolerance, SkeletonSurface& surface, std::wstring& reason, bool waiting = false);

} // namespace vexo::roof
