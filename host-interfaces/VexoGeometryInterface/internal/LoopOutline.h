// Host-internal: the straight outline that stands for a polygon loop in the loop tests (validity,
// orientation, nesting). Arcs and ellipses are replaced by chords; see GeometryTolerances.
#pragma once

#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoMathInterface/Vector2d.h"

#include <vector>

namespace vexo::loops {

struct Outline {
    std::vector<Vector2d> points; // closed implicitly, the first point is not repeated
    double area = 0.0;            // signed, positive counter-clockwise
    double perimeter = 0.0;
    bool closedByChain = false;   // the chain ends where it starts (no closing segment is added)
    Vector2d min, max;            // bounding box of the points
};

// The outline of a loop: consecutive duplicate points dropped, a closing segment implied when the
// chain does not end where it starts. False when the chain is not valid (IPolyCurve::IsValid).
bool MakeOutline(const IPolyCurve& loop, Outline& out);

// At least three distinct points, an area above the flat-loop bound, and no two segments that
// cross, touch or overlap other than neighbours at their shared point. O(n log n) for outlines
// whose segments overlap few others in x.
bool IsSimple(const Outline& outline);

// Even-odd test of a point against the outline.
bool Contains(const Outline& outline, const Vector2d& p);

// For each outline, the index of the smallest outline around it, or -1. The outlines must not touch.
std::vector<int> Parents(const std::vector<Outline>& outlines);

// Outlines of all loops when every loop is simple and no segment of one loop passes within
// GeometryTolerances::POINT_EPS of another loop; false otherwise. One sweep checks them all.
bool MakeValidOutlines(const std::vector<const IPolyCurve*>& loops, std::vector<Outline>& outlines);

// The outlines of the polygon's loops when it is valid (IPolygon::IsValid), else null. A host
// polygon keeps them from its last validity test until a loop is added, so a section that was
// tested before its extrusion is not tested again; for any other polygon they are made in
// `scratch`.
const std::vector<Outline>* ValidOutlines(const IPolygon& polygon, std::vector<Outline>& scratch);

} // namespace vexo::loops
