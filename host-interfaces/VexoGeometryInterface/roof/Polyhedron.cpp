/*
 * Keeps a roof solid as a list of shared points and planar faces whose loops are indices into that
 * list, and converts it to and from a kernel solid. Outer loops come first in a face and turn
 * counter-clockwise about its outward normal, holes the other way, so in a closed solid each edge
 * is run once in each direction by its two uses. Merging, checking and building all rest on that
 * pairing. MakeSolid repeats only the index, loop size and volume tests; closure, flatness and
 * self-contact are tested by CheckPolyhedron. Operations that can fail return false and put the
 * cause in `reason`.
 */
#include "VexoGeometryInterface/roof/Polyhedron.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>

namespace vexo::roof {
namespace {

Point3 Sub(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Twice the signed area of a loop, seen against `normal`.
double LoopArea(const std::vector<Point3>& pts, const std::vector<int>& loop, const Point3& normal)
{
    // For a closed loop the vector sum does not depend on the origin; its part along the normal is
    // the area, positive when the loop turns counter-clockwise about it.
    Point3 sum{0, 0, 0};
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point3 c = Cross(pts[loop[i]], pts[loop[(i + 1) % loop.size()]]);
        sum = {sum[0] + c[0], sum[1] + c[1], sum[2] + c[2]};
    }
    return Dot(sum, normal);
}

// The vector must not have zero length, since the length is the divisor.
Point3 Unit(const Point3& a)
{
    const double l = std::sqrt(Dot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}

// Packs the directed edge from a to b, so Key(1, 2) and Key(2, 1) differ. The cast of b to 32
// unsigned bits keeps a sign from spreading into the half that holds a; callers unpack with a
// shift and a mask.
std::uint64_t Key(int a, int b) { return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b); }

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a.
double Cross2(const std::array<double, 2>& o, const std::array<double, 2>& a, const std::array<double, 2>& b)
{
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

double SignedArea(const std::vector<std::array<double, 2>>& ring)
{
    double a = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto& p = ring[i];
        const auto& q = ring[(i + 1) % ring.size()];
        a += p[0] * q[1] - p[1] * q[0];
    }
    return 0.5 * a;
}

bool InsideRing(const std::array<double, 2>& p, const std::vector<std::array<double, 2>>& ring)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto& a = ring[i];
        const auto& b = ring[j];
        // A corner level with p counts as below, so a ray through it is not counted twice. The
        // same condition rules out horizontal edges, which keeps the divisor from being zero.
        if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
    }
    return inside;
}

// Expects unit normals. The bound is on the squared difference, so they may differ by 1e-12 in
// length; opposite normals give 4 and never match. The second part measures how far b's origin
// lies off a's plane.
bool SamePlane(const PolyFace& a, const PolyFace& b, double tol)
{
    const Point3 d = Sub(a.normal, b.normal);
    return Dot(d, d) <= 1e-24 && std::fabs(Dot(Sub(b.origin, a.origin), a.normal)) <= tol;
}

// The loops that directed edges of one plane make, each turning as sharply clockwise as it can
// where loops touch, sorted into outer loops with their holes.
bool FacesFromEdges(const std::vector<Point3>& pts, const PolyFace& plane, const std::vector<std::pair<int, int>>& edges,
                    std::vector<PolyFace>& out)
{
    // The frame is right-handed about the normal, so a positive area in it means an outer loop and
    // a negative one a hole.
    const PlaneFrame frame(plane.normal);
    std::vector<std::vector<int>> loops, outers, holes;
    if (!TraceLoops(edges, [&](int i) {
            const auto q = frame(pts[i]);
            return Vector2d(q[0], q[1]);
        }, loops))
        return false;
    for (const auto& loop : loops) {
        std::vector<std::array<double, 2>> ring;
        for (int i : loop) ring.push_back(frame(pts[i]));
        (SignedArea(ring) > 0.0 ? outers : holes).push_back(loop);
    }
    if (outers.empty()) return false;
    std::vector<PolyFace> made;
    for (const auto& loop : outers) made.push_back({plane.origin, plane.normal, {loop}});
    for (const auto& hole : holes) {
        // With a single outer loop the hole can only belong to it, so the containment test is
        // skipped.
        std::size_t owner = 0;
        if (made.size() > 1) {
            const auto probe = frame(pts[hole[0]]);
            for (std::size_t o = 0; o < made.size(); ++o) {
                std::vector<std::array<double, 2>> ring;
                for (int i : made[o].loops[0]) ring.push_back(frame(pts[i]));
                if (InsideRing(probe, ring)) owner = o;
            }
        }
        made[owner].loops.push_back(hole);
    }
    // `out` is extended only here, so a failed call adds no faces to it.
    out.insert(out.end(), made.begin(), made.end());
    return true;
}

} // namespace

PlaneFrame::PlaneFrame(const Point3& n)
{
    // The helper axis must not be nearly parallel to n, or the cross product would almost vanish:
    // z serves while |n.z| is below 0.9, x otherwise. For n=(0,0,1) this gives e1=(0,-1,0) and
    // e2=(1,0,0).
    e1 = Unit(std::fabs(n[2]) < 0.9 ? Cross({0, 0, 1}, n) : Cross({1, 0, 0}, n));
    // e1, e2 and n are right-handed in this order, so counter-clockwise about n stays
    // counter-clockwise in the plane. Swapping the factors would turn every area sign round.
    e2 = Cross(n, e1);
}

// Works in three stages: group neighbouring faces of one plane, retrace the boundary of each
// group, then remove corners that lie within a straight edge. The faces are replaced before the
// last stage, so a failure there leaves `poly` already changed. Points that fall out of use stay
// in the point list; Canonicalize drops them.
bool MergeCoplanar(Polyhedron& poly, double tol, std::wstring& reason)
{
    const int faceCount = static_cast<int>(poly.faces.size());
    // Maps each directed edge to the face that runs it, so looking up the reversed key finds the
    // neighbour across the edge.
    std::unordered_map<std::uint64_t, int> owner;
    for (int f = 0; f < faceCount; ++f)
        for (const auto& loop : poly.faces[f].loops)
            for (std::size_t i = 0; i < loop.size(); ++i)
                if (!owner.emplace(Key(loop[i], loop[(i + 1) % loop.size()]), f).second) {
                    reason = L"an edge of the roof solid is run twice in one direction";
                    return false;
                }
    std::vector<int> group(faceCount);
    std::iota(group.begin(), group.end(), 0);
    // Finds the root of a face's group and shortens the path on the way, so later lookups take
    // fewer steps.
    auto find = [&](int f) {
        while (group[f] != f) f = group[f] = group[group[f]];
        return f;
    };
    for (const auto& [key, f] : owner) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
        auto it = owner.find(Key(b, a));
        if (it == owner.end() || it->second == f || !SamePlane(poly.faces[f], poly.faces[it->second], tol)) continue;
        const int x = find(f), y = find(it->second);
        // The lowest face index becomes the root, whatever order the hash map is walked in. If 3
        // joins 1 and 1 then joins 0, the root is 0, and face 0 gives the merged face its plane.
        if (x != y) group[std::max(x, y)] = std::min(x, y);
    }
    std::vector<std::vector<int>> members(faceCount);
    for (int f = 0; f < faceCount; ++f) members[find(f)].push_back(f);
    std::vector<PolyFace> faces;
    for (int r = 0; r < faceCount; ++r) {
        if (members[r].empty()) continue;
        // A face that joined no other keeps its loops as they are, without being traced again.
        if (members[r].size() == 1) {
            faces.push_back(poly.faces[r]);
            continue;
        }
        std::vector<std::pair<int, int>> edges;
        for (int f : members[r])
            for (const auto& loop : poly.faces[f].loops)
                for (std::size_t i = 0; i < loop.size(); ++i) {
                    const int a = loop[i], b = loop[(i + 1) % loop.size()];
                    auto it = owner.find(Key(b, a));
                    // Both directions of an inner edge are left out. Triangles 0,1,2 and 0,2,3
                    // lose 2-0 and 0-2, which leaves 0-1, 1-2, 2-3, 3-0.
                    if (it != owner.end() && find(it->second) == r) continue; // inside the merged face
                    edges.push_back({a, b});
                }
        if (!FacesFromEdges(poly.points, poly.faces[r], edges, faces)) {
            reason = L"faces of one plane of the roof solid do not join up";
            return false;
        }
    }
    poly.faces = std::move(faces);

    // Points where two edges of one line meet and nothing else: the edges become one.
    std::vector<std::vector<int>> near(poly.points.size());
    // Collects the distinct neighbours of each point over all faces, so an edge shared by two
    // faces counts once.
    for (const PolyFace& f : poly.faces)
        for (const auto& loop : f.loops)
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const int a = loop[i], b = loop[(i + 1) % loop.size()];
                for (const auto& [u, v] : {std::pair<int, int>{a, b}, std::pair<int, int>{b, a}})
                    if (std::find(near[u].begin(), near[u].end(), v) == near[u].end()) near[u].push_back(v);
            }
    std::vector<bool> drop(poly.points.size(), false);
    for (std::size_t v = 0; v < near.size(); ++v) {
        // A point with three or more neighbours is a real corner of the solid, even if two of its
        // edges are in line.
        if (near[v].size() != 2) continue;
        const Point3 a = Sub(poly.points[near[v][0]], poly.points[v]), b = Sub(poly.points[near[v][1]], poly.points[v]);
        const Point3 c = Cross(a, b);
        const Point3 ab = Sub(a, b);
        // The negative product places the point between its neighbours. The length of c over that
        // of ab is its distance from the line joining them, here compared in squares to avoid the
        // roots.
        if (Dot(a, b) < 0.0 && Dot(c, c) <= tol * tol * Dot(ab, ab)) drop[v] = true;
    }
    for (PolyFace& f : poly.faces)
        for (auto& loop : f.loops) {
            // The decision is made per point, not per loop, so all faces around an edge lose the
            // same corner and their directed edges still pair up.
            loop.erase(std::remove_if(loop.begin(), loop.end(), [&](int i) { return drop[i]; }), loop.end());
            if (loop.size() < 3) {
                reason = L"a face of the roof solid has fewer than three corners";
                return false;
            }
        }
    return true;
}

// Pairs of edges that cross or come within `touch` of each other. `ids` runs parallel to `rings`
// and tells which corners are the same point: loops may meet at a common index, but two different
// indices at one place count as a contact. With `firstOnly` the search ends at the first pair, for
// callers that only need to know whether there is one.
std::vector<std::pair<LoopEdge, LoopEdge>> FindLoopContacts(const std::vector<std::vector<std::array<double, 2>>>& rings,
                                                            const std::vector<std::vector<int>>& ids, double touch,
                                                            bool firstOnly)
{
    struct Seg {
        std::array<double, 2> a, b;
        int ia, ib;
        LoopEdge at;
    };
    std::vector<Seg> segs;
    for (std::size_t k = 0; k < rings.size(); ++k)
        for (std::size_t i = 0; i < rings[k].size(); ++i) {
            const std::size_t j = (i + 1) % rings[k].size();
            segs.push_back({rings[k][i], rings[k][j], ids[k][i], ids[k][j], {static_cast<int>(k), static_cast<int>(i)}});
        }
    std::vector<std::size_t> order(segs.size());
    std::iota(order.begin(), order.end(), 0);
    auto lowX = [&](const Seg& g) { return std::min(g.a[0], g.b[0]); };
    auto highX = [&](const Seg& g) { return std::max(g.a[0], g.b[0]); };
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return lowX(segs[x]) < lowX(segs[y]); });
    const double touch2 = touch * touch;
    auto near = [touch2](const std::array<double, 2>& p, const Seg& g) {
        const double dx = g.b[0] - g.a[0], dy = g.b[1] - g.a[1], l2 = dx * dx + dy * dy;
        // The nearest point is held within the segment; a segment without length is treated as its
        // start point, which avoids dividing by zero.
        const double t = l2 > 0.0 ? std::clamp(((p[0] - g.a[0]) * dx + (p[1] - g.a[1]) * dy) / l2, 0.0, 1.0) : 0.0;
        const double ex = p[0] - g.a[0] - t * dx, ey = p[1] - g.a[1] - t * dy;
        return ex * ex + ey * ey <= touch2;
    };
    std::vector<std::pair<LoopEdge, LoopEdge>> found;
    for (std::size_t x = 0; x < order.size(); ++x) {
        const Seg& g = segs[order[x]];
        // The segments are visited by lowest x, so the first one starting more than `touch` beyond
        // this one's end rules out all later ones.
        for (std::size_t y = x + 1; y < order.size() && lowX(segs[order[y]]) <= highX(g) + touch; ++y) {
            const Seg& h = segs[order[y]];
            if (std::max(g.a[1], g.b[1]) + touch < std::min(h.a[1], h.b[1]) ||
                std::max(h.a[1], h.b[1]) + touch < std::min(g.a[1], g.b[1]))
                continue;
            const bool shareA = g.ia == h.ia || g.ia == h.ib, shareB = g.ib == h.ia || g.ib == h.ib;
            // Edges with both ends in common are one edge, perhaps run backwards, and are not
            // reported. CheckPolyhedron finds an edge run twice the same way through its counts.
            if (shareA && shareB) continue;
            bool contact = false;
            if (shareA || shareB) {
                // Two edges from one corner must not run over each other.
                const auto& o = shareA ? g.a : g.b;
                const auto& p = shareA ? g.b : g.a;
                // The far end of h, whichever end it shares with g.
                const auto& q = (shareA ? g.ia : g.ib) == h.ia ? h.b : h.a;
                const double lp = (p[0] - o[0]) * (p[0] - o[0]) + (p[1] - o[1]) * (p[1] - o[1]);
                const double lq = (q[0] - o[0]) * (q[0] - o[0]) + (q[1] - o[1]) * (q[1] - o[1]);
                const double along = (p[0] - o[0]) * (q[0] - o[0]) + (p[1] - o[1]) * (q[1] - o[1]);
                const double cross = Cross2(o, p, q);
                // Only edges leaving to the same side can overlap; one carrying straight on has a
                // negative `along` and passes. The cross product over the longer length is the
                // distance of the shorter edge's end from the longer edge's line: for o=(0,0),
                // p=(4,0), q=(1,0.5) it is 2/4 = 0.5.
                contact = along > 0.0 && cross * cross <= touch2 * std::max(lp, lq);
            } else {
                const double d1 = Cross2(g.a, g.b, h.a), d2 = Cross2(g.a, g.b, h.b);
                const double d3 = Cross2(h.a, h.b, g.a), d4 = Cross2(h.a, h.b, g.b);
                // The strict signs find only proper crossings; an end resting on the other edge
                // gives a zero and is left to the four distance tests.
                contact = (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0))) ||
                          near(g.a, h) || near(g.b, h) || near(h.a, g) || near(h.b, g);
            }
            if (contact) {
                found.push_back({g.at, h.at});
                if (firstOnly) return found;
            }
        }
    }
    return found;
}

// Tests each face in its own plane first, then closure and volume over the whole solid. The points
// are only read, and `reason` describes the first fault met.
bool CheckPolyhedron(const Polyhedron& poly, double tol, std::wstring& reason)
{
    std::unordered_map<std::uint64_t, int> runs;
    double volume6 = 0.0;
    for (const PolyFace& f : poly.faces) {
        if (f.loops.empty()) {
            reason = L"the roof solid has a face without boundary";
            return false;
        }
        const PlaneFrame frame(f.normal);
        std::vector<std::vector<std::array<double, 2>>> rings;
        for (const auto& loop : f.loops) {
            if (loop.size() < 3) {
                reason = L"a face loop of the roof solid has fewer than three points";
                return false;
            }
            std::vector<std::array<double, 2>> ring;
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const int a = loop[i], b = loop[(i + 1) % loop.size()];
                // This must come before the index is used: the lines below read the points with
                // it.
                if (a < 0 || a >= static_cast<int>(poly.points.size()) || a == b) {
                    reason = L"a face loop of the roof solid is malformed";
                    return false;
                }
                if (std::fabs(Dot(Sub(poly.points[a], f.origin), f.normal)) > tol) {
                    reason = L"a corner of the roof solid lies off the plane of its face";
                    return false;
                }
                ++runs[Key(a, b)];
                // Sums six times the signed volume of tetrahedra from the origin over a fan of
                // each loop; holes run the other way and so subtract. For the corner tetrahedron
                // with unit legs only the slanted face adds, giving 1 and a volume of 1/6.
                volume6 += Dot(poly.points[loop[0]], Cross(poly.points[a], poly.points[b]));
                ring.push_back(frame(poly.points[a]));
            }
            rings.push_back(std::move(ring));
        }
        // Written as a negation so that an area that is not a number fails as well; the hole and
        // volume tests do the same.
        if (!(SignedArea(rings[0]) > 0.0)) {
            reason = L"a face of the roof solid runs the wrong way round";
            return false;
        }
        // A hole must turn clockwise and have its first corner inside the outer ring. One corner
        // is enough here because the contact test that follows rejects a hole crossing the
        // boundary.
        for (std::size_t k = 1; k < rings.size(); ++k)
            if (!(SignedArea(rings[k]) < 0.0) || !InsideRing(rings[k][0], rings[0])) {
                reason = L"a hole of a face of the roof solid lies outside it";
                return false;
            }
        // Closer than this the kernel takes two edges for touching.
        if (!FindLoopContacts(rings, f.loops, std::min(tol, 1e-7), true).empty()) {
            reason = L"a face of the roof solid crosses or touches itself";
            return false;
        }
    }
    for (const auto& [key, count] : runs) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
        auto back = runs.find(Key(b, a));
        // Each directed edge must occur once and be answered once by its reverse. A missing
        // reverse is a gap in the surface, a higher count means more than two faces at the edge or
        // two that turn against each other.
        if (count != 1 || back == runs.end() || back->second != 1) {
            reason = L"the roof solid is not closed: an edge is not shared by exactly two faces";
            return false;
        }
    }
    // Faces that all point inwards still pair up edge by edge, so only the sign of the volume
    // shows that the solid is inside out.
    if (!(volume6 > 0.0)) {
        reason = L"the roof solid has no positive volume";
        return false;
    }
    return true;
}

// Builds the shape directly from vertices, edges and faces instead of sewing separate faces, so
// neighbours share the same edge objects from the start. `result` is written only on success.
bool MakeSolid(const Polyhedron& poly, TopoDS_Shape& result, std::wstring& reason)
{
    const double confusion = Precision::Confusion();
    // How far each point lies off the planes of its faces; the kernel must see it as on them.
    std::vector<double> deviation(poly.points.size(), 0.0);
    double volume6 = 0.0;
    for (const PolyFace& f : poly.faces) {
        for (const auto& loop : f.loops) {
            if (loop.size() < 3) {
                reason = L"a face loop of the roof solid has fewer than three points";
                return false;
            }
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const int a = loop[i], b = loop[(i + 1) % loop.size()];
                if (a < 0 || a >= static_cast<int>(poly.points.size()) || a == b) {
                    reason = L"a face loop of the roof solid is malformed";
                    return false;
                }
                // A point keeps its worst distance over all the faces that use it, so this pass
                // has to finish before any vertex is made.
                deviation[a] = std::max(deviation[a], std::fabs(Dot(Sub(poly.points[a], f.origin), f.normal)));
                volume6 += Dot(poly.points[loop[0]], Cross(poly.points[a], poly.points[b]));
            }
        }
    }
    if (!(volume6 > 0.0)) {
        reason = L"the roof solid has no positive volume";
        return false;
    }

    BRep_Builder builder;
    std::vector<TopoDS_Vertex> vertices(poly.points.size());
    auto vertex = [&](int i) -> const TopoDS_Vertex& {
        if (vertices[i].IsNull()) {
            const Point3& p = poly.points[i];
            // The tolerance is twice the deviation but not below the kernel's own 1e-7: a point
            // 1e-6 off a plane gets 2e-6, an exact one 1e-7. Vertices are made on first use, so
            // points in no loop get none.
            builder.MakeVertex(vertices[i], gp_Pnt(p[0], p[1], p[2]), std::max(confusion, 2.0 * deviation[i]));
        }
        return vertices[i];
    };
    // Keyed by the lower and the higher index, so the two faces at an edge find the same object
    // although they run it in opposite directions.
    std::map<std::pair<int, int>, TopoDS_Edge> edges;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (const PolyFace& f : poly.faces) {
        // The plane takes the outward normal, so the face can be added to the shell without being
        // reversed.
        Handle(Geom_Plane) plane = new Geom_Plane(gp_Pln(gp_Pnt(f.origin[0], f.origin[1], f.origin[2]),
                                                         gp_Dir(f.normal[0], f.normal[1], f.normal[2])));
        TopoDS_Face face;
        builder.MakeFace(face, plane, confusion);
        TopTools_ListOfShape faceEdges;
        for (const auto& loop : f.loops) {
            TopoDS_Wire wire;
            builder.MakeWire(wire);
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const int a = loop[i], b = loop[(i + 1) % loop.size()];
                const std::pair<int, int> key(std::min(a, b), std::max(a, b));
                auto it = edges.find(key);
                if (it == edges.end()) {
                    BRepBuilderAPI_MakeEdge make(vertex(key.first), vertex(key.second));
                    if (!make.IsDone()) {
                        reason = L"an edge of the roof solid is degenerate";
                        return false;
                    }
                    TopoDS_Edge e = make.Edge();
                    // The edge takes the allowance of its worse end: deviations of 1e-6 and 3e-6
                    // give 6e-6.
                    builder.UpdateEdge(e, std::max(confusion, 2.0 * std::max(deviation[key.first], deviation[key.second])));
                    it = edges.emplace(key, e).first;
                }
                // The stored edge runs from the lower index to the higher. A loop step from 7 to 3
                // therefore uses edge (3, 7) reversed.
                const TopoDS_Edge oriented = TopoDS::Edge(a == key.first ? it->second : it->second.Reversed());
                builder.Add(wire, oriented);
                faceEdges.Append(oriented);
            }
            // BRep_Builder does not work out closure itself, so the flag is set by hand here and
            // on the shell below.
            wire.Closed(Standard_True);
            builder.Add(face, wire);
        }
        // The edges were made from 3D points alone. This gives them their 2D curves on the plane
        // of this face, once per face, because a shared edge lies on two planes.
        BRepLib::BuildPCurveForEdgesOnPlane(faceEdges, face);
        builder.Add(shell, face);
    }
    shell.Closed(Standard_True);
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shell);
    result = solid;
    return true;
}

// The reverse of MakeSolid, for solids with planar faces and straight edges only. `poly` is
// cleared first and filled on the way, so after a failure it holds an incomplete result.
bool ReadPolyhedron(const TopoDS_Shape& solid, Polyhedron& poly, std::wstring& reason)
{
    TopTools_IndexedMapOfShape vertexMap;
    // The map holds a vertex once however many edges share it, which gives neighbouring faces
    // common point indices. Its indices start at 1, hence the subtraction when loops are read.
    TopExp::MapShapes(solid, TopAbs_VERTEX, vertexMap);
    poly.points.clear();
    poly.faces.clear();
    for (int i = 1; i <= vertexMap.Extent(); ++i) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertexMap(i)));
        poly.points.push_back({p.X(), p.Y(), p.Z()});
    }
    for (TopExp_Explorer fx(solid, TopAbs_FACE); fx.More(); fx.Next()) {
        const TopoDS_Face face = TopoDS::Face(fx.Current());
        Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
        if (plane.IsNull()) {
            reason = L"the roof solid has a face that is not planar";
            return false;
        }
        gp_Dir n = plane->Axis().Direction();
        // A reversed face uses its surface from the other side, so the plane's own axis points
        // into the solid and has to be turned.
        if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
        const gp_Pnt o = plane->Location();
        PolyFace pf;
        pf.origin = {o.X(), o.Y(), o.Z()};
        pf.normal = {n.X(), n.Y(), n.Z()};
        // The outer wire is put first because the other functions here take loop 0 as the outer
        // boundary and the rest as holes.
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        std::vector<TopoDS_Wire> wires{outer};
        for (TopExp_Explorer wx(face, TopAbs_WIRE); wx.More(); wx.Next())
            if (!wx.Current().IsSame(outer)) wires.push_back(TopoDS::Wire(wx.Current()));
        for (std::size_t w = 0; w < wires.size(); ++w) {
            std::vector<int> loop;
            // The wire explorer follows the edges as they connect; a plain shape explorer would
            // give them in storage order, which need not form a loop.
            for (BRepTools_WireExplorer ex(wires[w], face); ex.More(); ex.Next()) {
                if (BRepAdaptor_Curve(ex.Current()).GetType() != GeomAbs_Line) {
                    reason = L"the roof solid has an edge that is not straight";
                    return false;
                }
                loop.push_back(vertexMap.FindIndex(ex.CurrentVertex()) - 1);
            }
            if (loop.size() < 3) {
                reason = L"the roof solid has a degenerate face";
                return false;
            }
            // Outer loops run counter-clockwise about the outward normal, holes the other way.
            const double area = LoopArea(poly.points, loop, pf.normal);
            // The two conditions differ exactly when a loop turns the wrong way: an outer loop
            // with negative area or a hole with positive area is reversed.
            if ((w == 0) != (area > 0.0)) std::reverse(loop.begin(), loop.end());
            pf.loops.push_back(loop);
        }
        poly.faces.push_back(pf);
    }
    return true;
}

// Renumbers points and reorders loops and faces by position, so that equal solids built in
// different orders come out alike. Each face needs at least one loop. Renumbering comes first,
// because the loop and face orders compare the new indices.
void Canonicalize(Polyhedron& poly, double quantum)
{
    std::vector<std::array<long long, 3>> key(poly.points.size());
    // Points are ordered by z, then y, then x, each in whole steps of `quantum`, so rounding noise
    // seldom changes the order: with 0.001, heights 2.0003 and 2.0004 both become 2000. Only the
    // keys are rounded; the points keep their exact coordinates.
    for (std::size_t i = 0; i < key.size(); ++i)
        for (int c = 0; c < 3; ++c) key[i][c] = std::llround(poly.points[i][2 - c] / quantum);
    std::vector<int> order(poly.points.size());
    std::iota(order.begin(), order.end(), 0);
    // Points with equal keys stay separate and keep their former order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key[a] != key[b] ? key[a] < key[b] : a < b; });
    std::vector<bool> usedPoint(poly.points.size(), false);
    for (const PolyFace& f : poly.faces)
        for (const auto& loop : f.loops)
            for (int i : loop) usedPoint[i] = true;
    std::vector<int> rank(poly.points.size(), -1);
    std::vector<Point3> points;
    for (int i : order)
        if (usedPoint[i]) {
            // Only points used by a loop get a new index; the others keep -1, which no loop ever
            // looks up.
            rank[i] = static_cast<int>(points.size());
            points.push_back(poly.points[i]);
        }
    poly.points = std::move(points);
    for (PolyFace& f : poly.faces) {
        for (auto& loop : f.loops) {
            for (int& i : loop) i = rank[i];
            // Rotating changes the start but not the direction of the loop: 5, 2, 9 becomes 2, 9,
            // 5.
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
        }
        // Only the holes are sorted; the outer loop has to stay first.
        std::sort(f.loops.begin() + 1, f.loops.end());
    }
    std::sort(poly.faces.begin(), poly.faces.end(),
              [](const PolyFace& a, const PolyFace& b) { return a.loops.front() < b.loops.front(); });
}

} // namespace vexo::roof
