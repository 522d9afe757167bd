// A closed polyhedron as indexed planar polygons, and its conversion to and from a kernel solid.
// Building from indices shares every vertex and edge between the faces that meet there, so the
// solid needs no sewing; reading a solid back and putting it in canonical order gives faces and
// edges an order that depends on the geometry alone, not on how the kernel stored it.
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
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

// Coordinates in a plane of unit normal `n`, counter-clockwise seen against it.
struct PlaneFrame {
    Point3 e1, e2;
    explicit PlaneFrame(const Point3& n);
    std::array<double, 2> operator()(const Point3& p) const
    {
        return {p[0] * e1[0] + p[1] * e1[1] + p[2] * e1[2], p[0] * e2[0] + p[1] * e2[1] + p[2] * e2[2]};
    }
};

// The closed loops that directed edges (from, to) of one plane make, each a list of the nodes it
// starts its edges at. From each edge's end a loop goes on along the unused edge that turns most
// sharply clockwise, which keeps the face on the left where its boundary touches itself; `flat`
// gives a node's place in the plane. False when a loop cannot be closed.
template <typename Flat>
bool TraceLoops(const std::vector<std::pair<int, int>>& edges, Flat flat, std::vector<std::vector<int>>& loops)
{
    std::vector<std::pair<int, int>> outgoing; // (from, edge), sorted
    outgoing.reserve(edges.size());
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) outgoing.push_back({edges[i].first, i});
    std::sort(outgoing.begin(), outgoing.end());
    std::vector<bool> used(edges.size(), false);
    for (int s = 0; s < static_cast<int>(edges.size()); ++s) {
        if (used[s]) continue;
        std::vector<int> loop{edges[s].first};
        used[s] = true;
        int cur = s;
        for (;;) {
            const int at = edges[cur].second;
            const Vector2d here = flat(at);
            const Vector2d back = flat(edges[cur].first) - here;
            int best = -1;
            double bestTurn = 1e300;
            for (auto it = std::lower_bound(outgoing.begin(), outgoing.end(), std::pair<int, int>{at, -1});
                 it != outgoing.end() && it->first == at; ++it) {
                const int c = it->second;
                if (used[c] && c != s) continue;
                const Vector2d ahead = flat(edges[c].second) - here;
                // Clockwise turn from the way back to the way on.
                double turn = -std::atan2(back.Cross(ahead), back.Dot(ahead));
                if (turn <= 0.0) turn += 2.0 * 3.14159265358979323846;
                if (turn < bestTurn) {
                    bestTurn = turn;
                    best = c;
                }
            }
            if (best < 0) return false;
            if (best == s) break;
            used[best] = true;
            loop.push_back(at);
            cur = best;
        }
        loops.push_back(std::move(loop));
    }
    return true;
}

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
