#include "VexoGeometryInterface/roof/SkeletonSurface.h"

#include "VexoGeometryInterface/roof/Polyhedron.h"
#include "VexoGeometryInterface/roof/RoofMath.h"
#include "VexoGeometryInterface/roof/Wavefront.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace vexo::roof {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Vector2d Flat(const SkeletonPoint& p) { return {p.x, p.y}; }

Point3 P3(const SkeletonPoint& p) { return {p.x, p.y, p.z}; }

// The height of a sloped face's plane over a point.
double HeightOn(const SkeletonFace& f, const Vector2d& p)
{
    return f.origin.z - (f.normal.x * (p.X() - f.origin.x) + f.normal.y * (p.Y() - f.origin.y)) / f.normal.z;
}

using HalfArcs = std::vector<std::vector<std::pair<int, int>>>;

// Nodes closer than the tolerance are one point, whichever events made them. Answers the nodes
// that remain and, for every traced node, the one it became.
void MergeNodes(TracedSurface& traced, double tol, std::vector<SkeletonPoint>& nodes, std::vector<int>& index)
{
    std::unordered_map<std::uint64_t, std::vector<int>> grid;
    grid.reserve(traced.nodes.size());
    const double cell = std::max(tol, 1e-300) * 4.0;
    auto key = [](std::int64_t x, std::int64_t y, std::int64_t z) {
        const auto c = [](std::int64_t v) { return static_cast<std::uint64_t>(v) & 0x1FFFFFu; };
        return (c(x) << 42) | (c(y) << 21) | c(z);
    };
    for (int i = 0; i < static_cast<int>(traced.nodes.size()); ++i) {
        if (traced.Find(i) != i) continue;
        const Point3d& p = traced.nodes[i];
        const double v[3] = {p.x / cell, p.y / cell, p.z / cell};
        std::int64_t c[3];
        int lo[3], hi[3];
        // A point within the tolerance reaches a neighbouring cell only from near its side.
        for (int k = 0; k < 3; ++k) {
            c[k] = static_cast<std::int64_t>(std::floor(v[k]));
            const double f = v[k] - static_cast<double>(c[k]);
            lo[k] = f * cell <= tol ? -1 : 0;
            hi[k] = (1.0 - f) * cell <= tol ? 1 : 0;
        }
        for (int dx = lo[0]; dx <= hi[0]; ++dx)
            for (int dy = lo[1]; dy <= hi[1]; ++dy)
                for (int dz = lo[2]; dz <= hi[2]; ++dz) {
                    auto it = grid.find(key(c[0] + dx, c[1] + dy, c[2] + dz));
                    if (it == grid.end()) continue;
                    for (int j : it->second) {
                        const Point3d& q = traced.nodes[j];
                        const double ex = p.x - q.x, ey = p.y - q.y, ez = p.z - q.z;
                        if (ex * ex + ey * ey + ez * ez <= tol * tol) traced.Unite(i, j);
                    }
                }
        grid[key(c[0], c[1], c[2])].push_back(i);
    }
    index.assign(traced.nodes.size(), -1);
    nodes.clear();
    for (int i = 0; i < static_cast<int>(traced.nodes.size()); ++i) {
        const int r = traced.Find(i);
        if (index[r] < 0) {
            index[r] = static_cast<int>(nodes.size());
            nodes.push_back({traced.nodes[r].x, traced.nodes[r].y, traced.nodes[r].z});
        }
        index[i] = index[r];
    }
}

// Each face's loops from the pieces of boundary that have the face on their left.
bool BuildFaces(const std::vector<SkeletonPoint>& nodes, const std::vector<SkeletonFace>& defs, const HalfArcs& halfArcs,
                double tol, std::vector<SkeletonFace>& out, std::wstring& reason)
{
    out.clear();
    for (std::size_t f = 0; f < defs.size(); ++f) {
        const SkeletonFace& face = defs[f];
        // A piece of boundary run both ways belongs to a sliver of no area.
        std::map<std::pair<int, int>, int> count;
        for (const auto& h : halfArcs[f])
            if (h.first != h.second) ++count[h];
        for (auto& [h, c] : count) {
            auto back = count.find({h.second, h.first});
            if (back != count.end()) {
                const int cancel = std::min(c, back->second);
                c -= cancel;
                back->second -= cancel;
            }
        }
        std::vector<std::pair<int, int>> arcs;
        for (const auto& [h, c] : count)
            for (int i = 0; i < c; ++i) arcs.push_back(h);
        if (arcs.empty()) continue;

        const PlaneFrame frame(P3(face.normal));
        auto flat = [&](int node) {
            const auto q = frame(P3(nodes[node]));
            return Vector2d(q[0], q[1]);
        };
        std::vector<std::vector<int>> cycles;
        if (!TraceLoops(arcs, flat, cycles)) {
            reason = L"the roof surface has an open face";
            return false;
        }

        struct Ring {
            std::vector<int> nodes;
            double area;
        };
        std::vector<Ring> outers, holes;
        for (auto& cyc : cycles) {
            double area = 0.0, perimeter = 0.0;
            for (std::size_t i = 0; i < cyc.size(); ++i) {
                const Vector2d a = flat(cyc[i]), b = flat(cyc[(i + 1) % cyc.size()]);
                area += a.Cross(b) * 0.5;
                perimeter += Norm(b - a);
            }
            if (std::fabs(area) <= tol * perimeter) continue; // thinner than the tolerance
            (area > 0.0 ? outers : holes).push_back({cyc, area});
        }
        if (outers.empty()) {
            if (!holes.empty()) {
                reason = L"the roof surface has a face without outer boundary";
                return false;
            }
            continue;
        }
        std::vector<SkeletonFace> made;
        for (const Ring& r : outers) {
            SkeletonFace piece = face;
            piece.loops.clear();
            piece.loops.push_back(r.nodes);
            made.push_back(piece);
        }
        for (const Ring& h : holes) {
            std::size_t owner = 0;
            if (outers.size() > 1) {
                // A point just inside the hole (right of its first edge) picks the ring around it.
                const Vector2d a = flat(h.nodes[0]), b = flat(h.nodes[1]);
                const Vector2d probe = (a + b) * 0.5 + LeftNormal((b - a).GetNormalized()) * (-10.0 * tol);
                double smallest = kInf;
                for (std::size_t o = 0; o < outers.size(); ++o) {
                    bool inside = false;
                    const auto& ring = outers[o].nodes;
                    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                        if (CrossesRayFrom(probe, flat(ring[i]), flat(ring[j]))) inside = !inside;
                    if (inside && outers[o].area < smallest) {
                        smallest = outers[o].area;
                        owner = o;
                    }
                }
            }
            made[owner].loops.push_back(h.nodes);
        }
        for (auto& m : made) out.push_back(std::move(m));
    }
    return true;
}

// The traced surface's faces: nodes merged, arcs handed to the faces on their two sides. Events
// that the tolerance let happen a little apart can leave a face whose boundary turns on a short
// arc and crosses itself by less than the tolerance; such an arc shrinks to a point and the faces
// are put together again.
bool Extract(TracedSurface& traced, double tol, SkeletonSurface& out, std::wstring& reason)
{
    const double shortArc = 64.0 * tol;
    for (int round = 0;; ++round) {
        std::vector<int> index;
        MergeNodes(traced, tol, out.nodes, index);
        HalfArcs half(traced.faces.size());
        for (const SurfaceArc& arc : traced.arcs) {
            const int a = index[arc.a], b = index[arc.b];
            if (a == b) continue;
            if (arc.left >= 0) half[arc.left].push_back({a, b});
            if (arc.right >= 0) half[arc.right].push_back({b, a});
        }
        if (!BuildFaces(out.nodes, traced.faces, half, tol, out.faces, reason)) return false;
        if (round == 8) return true;
        std::vector<int> traceOf(out.nodes.size(), -1);
        for (int i = 0; i < static_cast<int>(index.size()); ++i)
            if (traceOf[index[i]] < 0) traceOf[index[i]] = i;
        bool shrunk = false;
        for (const SkeletonFace& f : out.faces) {
            const PlaneFrame frame(P3(f.normal));
            std::vector<std::vector<std::array<double, 2>>> rings;
            for (const auto& loop : f.loops) {
                rings.emplace_back();
                for (int i : loop) rings.back().push_back(frame(P3(out.nodes[i])));
            }
            for (const auto& [g, h] : FindLoopContacts(rings, f.loops, std::min(tol, 1e-7), false)) {
                // The shortest of the two edges and their neighbours.
                int best = -1, bestB = -1;
                double bestLength = shortArc;
                for (const LoopEdge& e : {g, h})
                    for (int step = -1; step <= 1; ++step) {
                        const auto& loop = f.loops[e.loop];
                        const int m = static_cast<int>(loop.size());
                        const int a = loop[((e.index + step) % m + m) % m], b = loop[((e.index + step + 1) % m + m) % m];
                        const double len = std::sqrt(std::pow(out.nodes[a].x - out.nodes[b].x, 2) +
                                                     std::pow(out.nodes[a].y - out.nodes[b].y, 2) +
                                                     std::pow(out.nodes[a].z - out.nodes[b].z, 2));
                        if (len <= bestLength) {
                            bestLength = len;
                            best = a;
                            bestB = b;
                        }
                    }
                if (best >= 0) {
                    traced.Unite(traceOf[best], traceOf[bestB]);
                    shrunk = true;
                }
            }
        }
        if (!shrunk) return true;
    }
}

// A uniform grid over a set of boxes (outline edges, faces), for the few near a point or a box.
class BoxGrid {
public:
    BoxGrid(const Vector2d& lo, const Vector2d& hi, std::size_t count)
        : m_lo(lo)
    {
        const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(count))) + 1, 1, 512);
        m_nx = m_ny = side;
        m_cx = std::max((hi.X() - lo.X()) / side, 1e-9);
        m_cy = std::max((hi.Y() - lo.Y()) / side, 1e-9);
        m_cells.resize(static_cast<std::size_t>(m_nx) * m_ny);
    }
    void Add(int item, const Vector2d& lo, const Vector2d& hi)
    {
        const auto [x0, y0] = Cell(lo);
        const auto [x1, y1] = Cell(hi);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m_cells[static_cast<std::size_t>(y) * m_nx + x].push_back(item);
        if (item >= static_cast<int>(m_stamp.size())) m_stamp.resize(item + 1, 0);
    }
    // Calls f once for every item in the cells that the box meets.
    template <typename F>
    void ForEach(const Vector2d& lo, const Vector2d& hi, F f)
    {
        ++m_visit;
        const auto [x0, y0] = Cell(lo);
        const auto [x1, y1] = Cell(hi);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int item : m_cells[static_cast<std::size_t>(y) * m_nx + x]) {
                    if (m_stamp[item] == m_visit) continue;
                    m_stamp[item] = m_visit;
                    f(item);
                }
    }
    // The items in the cells from p's to the right end of its row.
    template <typename F>
    void ForEachRightOf(const Vector2d& p, F f)
    {
        ForEach(p, {m_lo.X() + m_cx * m_nx, p.Y()}, f);
    }

private:
    std::pair<int, int> Cell(const Vector2d& p) const
    {
        const int x = std::clamp(static_cast<int>(std::floor((p.X() - m_lo.X()) / m_cx)), 0, m_nx - 1);
        const int y = std::clamp(static_cast<int>(std::floor((p.Y() - m_lo.Y()) / m_cy)), 0, m_ny - 1);
        return {x, y};
    }
    Vector2d m_lo;
    int m_nx = 1, m_ny = 1;
    double m_cx = 1.0, m_cy = 1.0;
    std::vector<std::vector<int>> m_cells;
    std::vector<unsigned> m_stamp;
    unsigned m_visit = 0;
};

class OutlineIndex {
public:
    OutlineIndex(const std::vector<Vector2d>& outline, const Vector2d& lo, const Vector2d& hi)
        : m_outline(outline), m_grid(lo, hi, outline.size())
    {
        const std::size_t n = outline.size();
        for (std::size_t j = 0; j < n; ++j) {
            const Vector2d a = outline[j], b = outline[(j + 1) % n];
            m_grid.Add(static_cast<int>(j), {std::min(a.X(), b.X()), std::min(a.Y(), b.Y())},
                       {std::max(a.X(), b.X()), std::max(a.Y(), b.Y())});
        }
    }
    Vector2d Start(int j) const { return m_outline[j]; }
    Vector2d End(int j) const { return m_outline[(j + 1) % m_outline.size()]; }
    template <typename F>
    void ForEdgesNear(const Vector2d& a, const Vector2d& b, double margin, F f)
    {
        m_grid.ForEach({std::min(a.X(), b.X()) - margin, std::min(a.Y(), b.Y()) - margin},
                       {std::max(a.X(), b.X()) + margin, std::max(a.Y(), b.Y()) + margin}, f);
    }
    bool Inside(const Vector2d& p)
    {
        bool inside = false;
        m_grid.ForEachRightOf(p, [&](int j) {
            if (CrossesRayFrom(p, Start(j), End(j))) inside = !inside;
        });
        return inside;
    }
    // Within `margin` of an edge.
    bool OnOutline(const Vector2d& p, double margin)
    {
        bool near = false;
        ForEdgesNear(p, p, margin, [&](int j) { near = near || DistanceToSegment(p, Start(j), End(j)) <= margin; });
        return near;
    }
    // Inside and farther than `margin` from every edge.
    bool StrictlyInside(const Vector2d& p, double margin) { return !OnOutline(p, margin) && Inside(p); }

private:
    const std::vector<Vector2d>& m_outline;
    BoxGrid m_grid;
};

// Which sloped face of a surface lies over a point.
class FaceLocator {
public:
    FaceLocator(const SkeletonSurface& s, const Vector2d& lo, const Vector2d& hi)
        : m_s(s), m_grid(lo, hi, s.faces.size())
    {
        for (std::size_t f = 0; f < s.faces.size(); ++f) {
            if (s.faces[f].vertical) continue;
            Vector2d a(kInf, kInf), b(-kInf, -kInf);
            for (const auto& loop : s.faces[f].loops)
                for (int i : loop) {
                    a = {std::min(a.X(), s.nodes[i].x), std::min(a.Y(), s.nodes[i].y)};
                    b = {std::max(b.X(), s.nodes[i].x), std::max(b.Y(), s.nodes[i].y)};
                }
            m_grid.Add(static_cast<int>(f), a, b);
        }
    }
    int Locate(const Vector2d& p)
    {
        int found = -1;
        m_grid.ForEach(p, p, [&](int f) {
            if (found >= 0) return;
            bool inside = false;
            for (const auto& loop : m_s.faces[f].loops)
                for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
                    if (CrossesRayFrom(p, Flat(m_s.nodes[loop[i]]), Flat(m_s.nodes[loop[j]]))) inside = !inside;
            if (inside) found = f;
        });
        return found;
    }

private:
    const SkeletonSurface& m_s;
    BoxGrid m_grid;
};

// The part of a surface traced over the grown outline that lies over the outline itself: every
// boundary piece of a face cut where it crosses the outline and kept where it lies inside, the
// outline's edges cut where the faces meet them and given to the face over each piece, and
// vertical faces closed where the outline cuts them. Every point of the surface higher than
// `inside` is known to lie well inside the outline: only the pieces below it are looked at.
bool ClipToOutline(const SkeletonSurface& full, const std::vector<Vector2d>& outline, double tol, double inside,
                   SkeletonSurface& out, std::wstring& reason)
{
    const int n = static_cast<int>(outline.size());
    Vector2d lo(kInf, kInf), hi(-kInf, -kInf);
    for (const SkeletonPoint& p : full.nodes) {
        lo = {std::min(lo.X(), p.x), std::min(lo.Y(), p.y)};
        hi = {std::max(hi.X(), p.x), std::max(hi.Y(), p.y)};
    }
    for (const Vector2d& p : outline) {
        lo = {std::min(lo.X(), p.X()), std::min(lo.Y(), p.Y())};
        hi = {std::max(hi.X(), p.X()), std::max(hi.Y(), p.Y())};
    }
    // Pieces nearer the outline than this lie on it: the merge tolerance and round-off of the
    // cuts together stay below it.
    const double margin = 8.0 * tol;
    OutlineIndex index(outline, lo, hi);
    std::unique_ptr<FaceLocator> locator;

    TracedSurface traced;
    for (const SkeletonPoint& p : full.nodes) traced.AddNode(p.x, p.y, p.z);

    struct Incidence {
        double u;
        int face, node;
    };
    std::vector<std::vector<Incidence>> onEdge(n);
    HalfArcs half(full.faces.size());

    struct Cut {
        double s;
        int node;
    };
    struct Segment {
        std::vector<Cut> cuts;
        std::vector<char> keep;                       // per piece between two cuts
        std::vector<std::tuple<int, double, int>> touches; // outline edge, distance along it, node
        // Pieces that lie on an outline edge: the edge and where along it the piece starts and ends,
        // run from the segment's first node to its second.
        std::vector<std::tuple<int, double, double>> lying;
    };
    // The stretches of each outline edge that the boundary of a face inside lies on, with that face.
    std::vector<std::vector<std::tuple<double, double, int>>> covered(n);
    std::unordered_map<std::uint64_t, Segment> segments;

    auto cutSegment = [&](int a, int b) {
        Segment seg;
        const Point3d pa = traced.nodes[a], pb = traced.nodes[b];
        const Vector2d A(pa.x, pa.y), B(pb.x, pb.y), AB = B - A;
        const double L = Norm(AB);
        seg.cuts = {{0.0, a}, {1.0, b}};
        if (std::min(pa.z, pb.z) > inside) {
            seg.keep = {1};
            return seg;
        }
        auto touch = [&](const Vector2d& p, int node) {
            index.ForEdgesNear(p, p, margin, [&](int j) {
                const Vector2d C = index.Start(j), D = index.End(j);
                if (DistanceToSegment(p, C, D) > margin) return;
                const Vector2d d = D - C;
                seg.touches.emplace_back(j, std::clamp((p - C).Dot(d) / Norm(d), 0.0, Norm(d)), node);
            });
        };
        touch(A, a);
        touch(B, b);
        if (L <= margin) {
            seg.keep = {static_cast<char>(index.StrictlyInside(A, margin))};
            return seg;
        }
        // A piece along one outline edge, as the bottom of a face that starts there: no other edge
        // of a simple outline comes near it but at its ends.
        for (const auto& [j, ua, na] : seg.touches) {
            if (na != a) continue;
            for (const auto& [k, ub, nb] : seg.touches)
                if (k == j && nb == b) {
                    seg.keep = {0};
                    seg.lying.emplace_back(j, ua, ub);
                    return seg;
                }
        }
        auto nodeAt = [&](double s, const Vector2d& p) { return traced.AddNode(p.X(), p.Y(), pa.z + s * (pb.z - pa.z)); };
        // Only the part below `inside` can meet the outline.
        Vector2d near0 = A, near1 = B;
        if (std::max(pa.z, pb.z) > inside) {
            const double s = (inside - pa.z) / (pb.z - pa.z);
            (pa.z < pb.z ? near1 : near0) = A + AB * s;
        }
        index.ForEdgesNear(near0, near1, margin, [&](int j) {
            const Vector2d C = index.Start(j), D = index.End(j), CD = D - C;
            const double len = Norm(CD);
            for (int end = 0; end < 2; ++end) {
                const Vector2d P = end == 0 ? C : D;
                if (DistanceToSegment(P, A, B) > margin || Norm(P - A) <= margin || Norm(P - B) <= margin) continue;
                const double s = (P - A).Dot(AB) / (L * L);
                const int node = nodeAt(s, P);
                seg.cuts.push_back({s, node});
                seg.touches.emplace_back(j, end == 0 ? 0.0 : len, node);
            }
            const double d1 = AB.Cross(C - A) / L, d2 = AB.Cross(D - A) / L;
            const double d3 = CD.Cross(A - C) / len, d4 = CD.Cross(B - C) / len;
            if (((d1 > margin && d2 < -margin) || (d1 < -margin && d2 > margin)) &&
                ((d3 > margin && d4 < -margin) || (d3 < -margin && d4 > margin))) {
                const double s = d3 / (d3 - d4);
                const Vector2d X = A + AB * s;
                const int node = nodeAt(s, X);
                seg.cuts.push_back({s, node});
                seg.touches.emplace_back(j, std::clamp((X - C).Dot(CD) / len, 0.0, len), node);
            }
        });
        std::sort(seg.cuts.begin(), seg.cuts.end(), [](const Cut& x, const Cut& y) { return x.s < y.s; });
        std::vector<Cut> merged;
        for (const Cut& c : seg.cuts) {
            if (!merged.empty() && (c.s - merged.back().s) * L <= margin) {
                traced.Unite(merged.back().node, c.node);
                if (c.s >= 1.0) merged.back() = c; // keep the segment's own end node
                continue;
            }
            merged.push_back(c);
        }
        seg.cuts = merged;
        for (std::size_t k = 0; k + 1 < seg.cuts.size(); ++k) {
            const double s0 = seg.cuts[k].s, s1 = seg.cuts[k + 1].s;
            const Vector2d mid = A + AB * ((s0 + s1) * 0.5);
            const Vector2d p0 = A + AB * s0, p1 = A + AB * s1;
            // A piece that leaves a corner at a small angle has its middle still near the outline:
            // it is inside where one of its ends is well inside.
            const bool keep = pa.z + (s0 + s1) * 0.5 * (pb.z - pa.z) > inside || index.StrictlyInside(mid, margin) ||
                              (index.OnOutline(mid, margin) && (index.StrictlyInside(p0, margin) || index.StrictlyInside(p1, margin)));
            seg.keep.push_back(static_cast<char>(keep));
            if (keep) continue;
            index.ForEdgesNear(mid, mid, margin, [&](int j) {
                const Vector2d C = index.Start(j), D = index.End(j);
                if (DistanceToSegment(p0, C, D) > margin || DistanceToSegment(p1, C, D) > margin ||
                    DistanceToSegment(mid, C, D) > margin)
                    return;
                const Vector2d d = (D - C) / Norm(D - C);
                const double u0 = (p0 - C).Dot(d), u1 = (p1 - C).Dot(d);
                seg.lying.emplace_back(j, u0, u1);
            });
        }
        return seg;
    };

    for (std::size_t f = 0; f < full.faces.size(); ++f) {
        for (const auto& loop : full.faces[f].loops) {
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const int p = loop[i], q = loop[(i + 1) % loop.size()];
                if (std::min(traced.nodes[p].z, traced.nodes[q].z) > inside) {
                    half[f].push_back({p, q}); // well inside the outline
                    continue;
                }
                const int a = std::min(p, q), b = std::max(p, q);
                const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
                auto it = segments.find(key);
                if (it == segments.end()) it = segments.emplace(key, cutSegment(a, b)).first;
                const Segment& seg = it->second;
                const std::size_t pieces = seg.keep.size();
                for (std::size_t k = 0; k < pieces; ++k) {
                    const std::size_t m = p == a ? k : pieces - 1 - k;
                    if (!seg.keep[m]) continue;
                    const int from = seg.cuts[m].node, to = seg.cuts[m + 1].node;
                    if (p == a)
                        half[f].push_back({from, to});
                    else
                        half[f].push_back({to, from});
                }
                for (const auto& [j, u, node] : seg.touches) onEdge[j].push_back({u, static_cast<int>(f), node});
                // A face whose boundary runs along the edge the way the edge runs lies inside it.
                if (!full.faces[f].vertical)
                    for (const auto& [j, u0, u1] : seg.lying)
                        if ((p == a) == (u0 < u1)) covered[j].emplace_back(std::min(u0, u1), std::max(u0, u1), static_cast<int>(f));
            }
        }
    }

    // The outline's edges, piece by piece, each given to the sloped face just inside it.
    out.eaves.assign(n, {});
    std::vector<std::vector<int>> eaves(n);
    for (int j = 0; j < n; ++j) {
        const Vector2d C = outline[j], D = outline[(j + 1) % n];
        const double len = Norm(D - C);
        const Vector2d d = (D - C) / len, inward = LeftNormal(d);
        std::vector<Incidence>& inc = onEdge[j];
        inc.push_back({0.0, -1, -1});
        inc.push_back({len, -1, -1});
        std::sort(inc.begin(), inc.end(), [](const Incidence& x, const Incidence& y) { return x.u < y.u; });
        // Points along the edge, each with the faces' nodes there.
        std::vector<std::pair<double, std::vector<std::pair<int, int>>>> points;
        for (const Incidence& i : inc) {
            if (points.empty() || i.u - points.back().first > margin) points.push_back({i.u, {}});
            if (i.face >= 0) points.back().second.push_back({i.face, i.node});
        }
        points.front().first = 0.0;
        points.back().first = len;
        int last = -1;
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const double u0 = points[k].first, u1 = points[k + 1].first;
            const double piece = u1 - u0;
            const Vector2d mid = C + d * ((u0 + u1) * 0.5);
            // The face whose own boundary lies along the piece; else, where the edge crosses from
            // the last piece's face into one other, that one; else the face over a point just
            // inside the piece.
            int face = -1;
            const double um = (u0 + u1) * 0.5;
            for (const auto& [c0, c1, f] : covered[j])
                if (face < 0 && um >= c0 - margin && um <= c1 + margin) face = f;
            if (face < 0 && last >= 0) {
                std::vector<int> at;
                for (const auto& [fc, node] : points[k].second)
                    if (!full.faces[fc].vertical && std::find(at.begin(), at.end(), fc) == at.end()) at.push_back(fc);
                if (at.size() == 2 && (at[0] == last || at[1] == last)) face = at[0] == last ? at[1] : at[0];
            }
            if (face < 0) {
                if (!locator) locator = std::make_unique<FaceLocator>(full, lo, hi);
                face = locator->Locate(mid + inward * std::max(2.0 * margin, std::min(0.5 * piece, 64.0 * margin)));
            }
            if (face < 0) {
                reason = L"the roof surface does not cover the outline";
                return false;
            }
            auto nodeOf = [&](const std::vector<std::pair<int, int>>& at, double u) {
                for (const auto& [fc, node] : at)
                    if (fc == face) return node;
                const Vector2d p = C + d * u;
                return traced.AddNode(p.X(), p.Y(), HeightOn(full.faces[face], p));
            };
            last = face;
            const int a = nodeOf(points[k].second, u0), b = nodeOf(points[k + 1].second, u1);
            half[face].push_back({a, b});
            eaves[j].push_back(a);
            eaves[j].push_back(b);
        }
    }

    // Vertical faces cut by the outline are closed along the cut.
    for (std::size_t f = 0; f < full.faces.size(); ++f) {
        if (!full.faces[f].vertical || half[f].empty()) continue;
        const Vector2d e1(-full.faces[f].normal.y, full.faces[f].normal.x);
        std::vector<int> ends;
        for (const auto& [a, b] : half[f])
            for (int node : {a, b}) {
                const Vector2d p(traced.nodes[node].x, traced.nodes[node].y);
                if (index.OnOutline(p, margin)) ends.push_back(node);
            }
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        std::vector<bool> done(ends.size(), false);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (done[i]) continue;
            const Point3d& q = traced.nodes[ends[i]];
            std::vector<int> group;
            for (std::size_t k = i; k < ends.size(); ++k) {
                const Point3d& r = traced.nodes[ends[k]];
                if (!done[k] && std::hypot(r.x - q.x, r.y - q.y) <= margin) {
                    done[k] = true;
                    group.push_back(ends[k]);
                }
            }
            if (group.size() < 2) continue;
            std::sort(group.begin(), group.end(), [&](int x, int y) { return traced.nodes[x].z < traced.nodes[y].z; });
            const int bottom = group.front(), top = group.back();
            // The kept part of the face lies on the side of the cut that its pieces lead to.
            double side = 0.0;
            const double at = e1.Dot(Vector2d(q.x, q.y));
            for (const auto& [a, b] : half[f]) {
                for (int g : group) {
                    const int other = a == g ? b : b == g ? a : -1;
                    if (other < 0) continue;
                    const double s = e1.Dot(Vector2d(traced.nodes[other].x, traced.nodes[other].y)) - at;
                    if (std::fabs(s) > std::fabs(side)) side = s;
                }
            }
            if (side > 0.0)
                half[f].push_back({top, bottom});
            else if (side < 0.0)
                half[f].push_back({bottom, top});
        }
    }

    std::vector<int> remap;
    MergeNodes(traced, tol, out.nodes, remap);
    for (auto& arcs : half)
        for (auto& [a, b] : arcs) {
            a = remap[a];
            b = remap[b];
        }
    if (!BuildFaces(out.nodes, full.faces, half, tol, out.faces, reason)) return false;
    for (int j = 0; j < n; ++j) {
        for (int node : eaves[j]) {
            const int r = remap[node];
            if (out.eaves[j].empty() || out.eaves[j].back() != r) out.eaves[j].push_back(r);
        }
    }
    out.baseHeight = full.baseHeight;
    return true;
}

struct OuterBox {
    Vector2d lo{kInf, kInf}, hi{-kInf, -kInf};
    void Add(const Vector2d& p)
    {
        lo = {std::min(lo.X(), p.X()), std::min(lo.Y(), p.Y())};
        hi = {std::max(hi.X(), p.X()), std::max(hi.Y(), p.Y())};
    }
};

} // namespace

bool BuildSkeletonSurface(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges,
                          double tolerance, SkeletonSurface& surface, std::wstring& reason, bool waiting)
{
    if (outline.size() < 3 || outline.size() != edges.size()) {
        reason = L"the outline needs at least three edges, each with its slope";
        return false;
    }
    const int n = static_cast<int>(outline.size());
    double base = kInf;
    for (const SkeletonEdge& e : edges)
        if (e.run > 0.0) base = std::min(base, e.height);
    if (!(base < kInf)) {
        reason = L"no edge of the outline defines a slope";
        return false;
    }
    // A line pushed by less than this starts at the lowest height: its plane moves by no more,
    // and the grown outline keeps well clear of being almost the outline itself.
    const double leastPush = 1000.0 * tolerance;
    std::vector<double> heights(n, base), push(n, 0.0);
    double longest = 0.0, maxPush = 0.0;
    OuterBox box;
    for (int i = 0; i < n; ++i) {
        box.Add(outline[i]);
        if (edges[i].run > 0.0 && (edges[i].height - base) * edges[i].run > leastPush) {
            heights[i] = edges[i].height;
            push[i] = (heights[i] - base) * edges[i].run;
            longest = std::max(longest, heights[i] - base);
            maxPush = std::max(maxPush, push[i]);
        }
    }
    std::vector<Vector2d> dirs(n);
    for (int i = 0; i < n; ++i) dirs[i] = (outline[(i + 1) % n] - outline[i]).GetNormalized();

    // The grown outline: loops, their edges (outline edges first, then edges put between collinear
    // neighbours) and where each inserted edge lies.
    std::vector<Wavefront::Loop> grown;
    std::vector<std::pair<Vector2d, Vector2d>> inserted; // point, direction
    if (maxPush > 0.0 && !waiting) {
        // Each pushed edge moves outward at its run for as long as its push takes; the others
        // stand still. The frame keeps the growth away from anything but the outline.
        const double size = std::max(box.hi.X() - box.lo.X(), box.hi.Y() - box.lo.Y());
        const double margin = 2.0 * maxPush + 0.1 * size + 1.0;
        const Vector2d lo = box.lo - Vector2d(margin, margin), hi = box.hi + Vector2d(margin, margin);
        Wavefront growth(tolerance, 0.0, lo, hi);
        for (int i = 0; i < n; ++i) {
            const double wait = longest - (heights[i] - base);
            const double run = push[i] > 0.0 ? edges[i].run : 0.0;
            growth.AddEdge(outline[i], -dirs[i], wait, run, wait <= tolerance, i);
        }
        const Vector2d corners[4] = {lo, {hi.X(), lo.Y()}, hi, {lo.X(), hi.Y()}};
        std::vector<Vector2d> framePoints;
        std::vector<int> frameEdges;
        for (int k = 0; k < 4; ++k) {
            framePoints.push_back(corners[k]);
            frameEdges.push_back(growth.AddEdge(corners[k], (corners[(k + 1) % 4] - corners[k]).GetNormalized(), 0.0, 0.0, false, -2));
        }
        growth.AddLoop(framePoints, frameEdges);
        std::vector<Vector2d> reversed;
        std::vector<int> reversedEdges;
        for (int k = 0; k < n; ++k) {
            reversed.push_back(outline[n - 1 - k]);
            reversedEdges.push_back(((n - 2 - k) % n + n) % n);
        }
        growth.AddLoop(reversed, reversedEdges);
        if (!growth.Run(longest, reason)) return false;
        std::map<int, int> insertedId;
        for (const Wavefront::Loop& loop : growth.Front()) {
            bool frame = false, other = false;
            for (int e : loop.edges) (growth.EdgeOutline(e) == -2 ? frame : other) = true;
            if (frame && !other) continue;
            if (frame) {
                reason = L"the roof surface could not be resolved: the outline grew beyond its frame";
                return false;
            }
            // The grown loop runs with the outside on its left; the surface needs it the other way.
            Wavefront::Loop turned;
            const int m = static_cast<int>(loop.points.size());
            for (int k = 0; k < m; ++k) {
                turned.points.push_back(loop.points[m - 1 - k]);
                int e = loop.edges[((m - 2 - k) % m + m) % m];
                if (growth.EdgeOutline(e) < 0) {
                    auto it = insertedId.find(e);
                    if (it == insertedId.end()) {
                        it = insertedId.emplace(e, n + static_cast<int>(inserted.size())).first;
                        inserted.push_back({growth.EdgePoint(e), -growth.EdgeDirection(e)});
                    }
                    e = it->second;
                }
                turned.edges.push_back(e);
            }
            grown.push_back(std::move(turned));
        }
    } else {
        Wavefront::Loop loop;
        loop.points = outline;
        for (int i = 0; i < n; ++i) loop.edges.push_back(i);
        grown.push_back(std::move(loop));
    }

    OuterBox reach = box;
    for (const Wavefront::Loop& loop : grown)
        for (const Vector2d& p : loop.points) reach.Add(p);
    // Heights count from the lowest eave, so that the first steps keep every digit.
    Wavefront front(tolerance, 0.0, reach.lo, reach.hi);
    front.SetOvertaking(true);
    for (int i = 0; i < n; ++i)
        front.AddEdge(outline[i], dirs[i], heights[i] - base, edges[i].run, !waiting || heights[i] <= base, i);
    for (const auto& [point, direction] : inserted) front.AddEdge(point, direction, 0.0, 0.0, false, -1);
    for (const Wavefront::Loop& loop : grown) front.AddLoop(loop.points, loop.edges);
    if (!front.Run(kInf, reason)) {
        // What was left standing may be steps between the grown outline's edges, not its walls.
        bool steps = false;
        for (const Wavefront::Loop& loop : front.Front())
            for (int e : loop.edges) steps = steps || front.EdgeOutline(e) < 0;
        if (!waiting && maxPush > 0.0 && steps)
            reason = L"the roof surface could not be resolved: planes of eaves at very different heights step past "
                     L"their neighbours";
        return false;
    }

    TracedSurface& traced = front.Traced();
    for (Point3d& p : traced.nodes) p.z += base;
    for (SkeletonFace& f : traced.faces) f.origin.z += base;
    SkeletonSurface full;
    full.baseHeight = base;
    if (!Extract(traced, tolerance, full, reason)) return false;
    // Without pushes or edges that stand still, the wavefront keeps away from the outline by the
    // least run times its rise: higher than this, the surface lies well inside the outline.
    double inside = kInf;
    if (grown.size() == 1 && maxPush == 0.0 && inserted.empty()) { // nothing pushed, nothing waits
        double least = kInf;
        for (const SkeletonEdge& e : edges) least = e.run > 0.0 ? std::min(least, e.run) : 0.0;
        if (least > 0.0) inside = base + 1000.0 * tolerance / least;
    }
    return ClipToOutline(full, outline, tolerance, inside, surface, reason);
}

} // namespace vexo::roof
