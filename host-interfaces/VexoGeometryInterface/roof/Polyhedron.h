// A closed polyhedron as indexed planar polygons, and its conversion to and from a kernel solid.
// Building from indices shares every vertex and edge between the faces that meet there, so the
// solid needs no sewing; reading a solid back and putting it in canonical order gives faces and
// edges an order that depends on the geometry alone, not on how the kernel stored it.
#pragma once

#include <TopoDS_Shape.hxx>

#include <array>
#include <string>
#include <vector>

namespace vexo::roof {

using Point3 = std::array<double, 3>;

struct PolyFace {
    Point3 origin{};  // a point of the face's plane
    Point3 normal{};  // unit outward normal
    // Point indices; the first loop is the outer boundary, counter-clockwise seen against the
    // normal, the others are holes, clockwise.
    std::vector<std::vector<int>> loops;
};

struct Polyhedron {
    std::vector<Point3> points;
    std::vector<PolyFace> faces;
};

// Builds the solid of `poly`. Vertices lying off their faces' planes by more than the kernel's
// confusion distance get a tolerance that covers the deviation. Fails with a reason when the
// polyhedron has no positive volume; CheckPolyhedron covers the rest of what can be wrong.
bool MakeSolid(const Polyhedron& poly, TopoDS_Shape& solid, std::wstring& reason);

// Reads a solid bounded by planar faces with straight edges. Fails on any other shape.
bool ReadPolyhedron(const TopoDS_Shape& solid, Polyhedron& poly, std::wstring& reason);

// Merges faces that share an edge and lie in one plane (normals within 1e-12, offsets within
// `tol`) and drops the points where just two edges of one line meet, as the kernel's unification
// of same-domain faces does. Fails with a reason when an edge is run twice in one direction.
bool MergeCoplanar(Polyhedron& poly, double tol, std::wstring& reason);

// Where the loops of one planar face meet other than at a shared corner (`ids` name the corners,
// `rings` give them in the face's plane): pairs of edges, each named by its loop and the index of
// its first corner, that cross or come closer than `touch`, and pairs of edges from one corner
// that run over each other. With `firstOnly` the search stops at the first pair.
struct LoopEdge {
    int loop, index;
};
std::vector<std::pair<LoopEdge, LoopEdge>> FindLoopContacts(const std::vector<std::vector<std::array<double, 2>>>& rings,
                                                            const std::vector<std::vector<int>>& ids, double touch,
                                                            bool firstOnly);

// What a polyhedron put together from its faces can get wrong: an edge not shared by exactly two
// faces that run it in opposite directions (an open or misoriented shell), a point farther than
// `tol` from the plane of a face it bounds, a loop that crosses or touches itself or another loop
// of its face, an outer loop that runs the wrong way round or a hole outside it, no volume.
bool CheckPolyhedron(const Polyhedron& poly, double tol, std::wstring& reason);

// Orders points by z, then y, then x, each rounded to `quantum` so that round-off below it does
// not reorder points of one height or row; starts every loop at its smallest point index, puts
// holes after the outer loop in the order of their first point and faces in the order of their
// outer loops. Points no face uses are dropped.
void Canonicalize(Polyhedron& poly, double quantum);

} // namespace vexo::roof
