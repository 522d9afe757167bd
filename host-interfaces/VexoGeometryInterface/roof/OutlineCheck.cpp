/*
 * Decides whether a set of loops forms a simple polygon with holes and answers the fault as text,
 * empty when there is none. Each loop is first tested alone for point count, edge length, area and
 * folding at its corners. One sweep then compares the edges of all loops by their x ranges, and
 * the nesting of the holes comes last. That order matters: nesting is judged from a single corner
 * of each hole, which is enough only once the sweep has shown that no two loops meet.
 */
#include "VexoGeometryInterface/roof/OutlineCheck.h"

#include "VexoGeometryInterface/roof/RoofMath.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace vexo::roof {
namespace {

// A proper crossing needs strictly opposite signs on both segments; touching ends and collinear
// overlap give zeros and fall to the distance tests. With a=(0,0), b=(4,0), c=(2,-1), d=(2,1) the
// products are -4, 4, 4, -4, so they cross.
bool SegmentsMeet(const Vector2d& a, const Vector2d& b, const Vector2d& c, const Vector2d& d, double tol)
{
    const double d1 = (b - a).Cross(c - a), d2 = (b - a).Cross(d - a);
    const double d3 = (d - c).Cross(a - c), d4 = (d - c).Cross(b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return DistanceToSegment(a, c, d) <= tol || DistanceToSegment(b, c, d) <= tol ||
           DistanceToSegment(c, a, b) <= tol || DistanceToSegment(d, a, b) <= tol;
}

bool Inside(const Vector2d& p, const std::vector<Vector2d>& loop)
{
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        if (CrossesRayFrom(p, loop[i], loop[j])) inside = !inside;
    return inside;
}

std::wstring LoopName(std::size_t k) { return k == 0 ? L"the outer loop" : L"hole " + std::to_wstring(k); }

} // namespace

// The loop closes from its last point to its first, so the position of the origin cancels out. The
// unit square from (0,0) counter-clockwise sums 0+1+1+0 = 2.
double TwiceSignedArea(const std::vector<Vector2d>& loop)
{
    double a = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) a += loop[i].Cross(loop[(i + 1) % loop.size()]);
    return a;
}

std::wstring CheckOutline(const std::vector<std::vector<Vector2d>>& loops, double tol)
{
    if (loops.empty()) return L"the outline has no loop";
    for (std::size_t k = 0; k < loops.size(); ++k) {
        const auto& loop = loops[k];
        const std::size_t n = loop.size();
        if (n < 3) return L"the outline is not a simple polygon: " + LoopName(k) + L" has fewer than three points";
        double perimeter = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double len = Norm(loop[(i + 1) % n] - loop[i]);
            // This also catches a loop that repeats its first point at the end, since the implied
            // closing edge then has no length.
            if (len <= tol)
                return L"the outline is not a simple polygon: " + LoopName(k) + L" has a zero-length edge at point " +
                       std::to_wstring(i);
            perimeter += len;
        }
        // The bound grows with the perimeter, so long slivers fail too: 10 by 0.001 at a tolerance
        // of 0.001 has area 0.01 against a bound of about 0.02.
        if (std::fabs(TwiceSignedArea(loop)) * 0.5 <= tol * perimeter)
            return L"the outline is not a simple polygon: " + LoopName(k) + L" has no area";
        for (std::size_t i = 0; i < n; ++i) {
            // Neighbours meet only at their common point: folding back along each other is a
            // touch as well.
            const Vector2d& a = loop[i];
            const Vector2d& b = loop[(i + 1) % n];
            const Vector2d& c = loop[(i + 2) % n];
            if (DistanceToSegment(c, a, b) <= tol || DistanceToSegment(a, b, c) <= tol)
                return L"the outline is not a simple polygon: " + LoopName(k) + L" folds back on itself at point " +
                       std::to_wstring((i + 1) % n);
        }
    }
    // Every pair of edges that are not neighbours in one loop stays apart. Edges are taken in the
    // order of their lowest x, each against those that start before it ends.
    struct Edge {
        double lo, hi;
        std::size_t loop, index;
    };
    std::vector<Edge> edges;
    for (std::size_t k = 0; k < loops.size(); ++k)
        for (std::size_t i = 0; i < loops[k].size(); ++i) {
            const Vector2d& a = loops[k][i];
            const Vector2d& b = loops[k][(i + 1) % loops[k].size()];
            // Both ends are widened by the tolerance so that edges which only come close in x are
            // still compared.
            edges.push_back({std::min(a.X(), b.X()) - tol, std::max(a.X(), b.X()) + tol, k, i});
        }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
        return x.lo != y.lo ? x.lo < y.lo : std::tie(x.loop, x.index) < std::tie(y.loop, y.index);
    });
    std::size_t faultLoop = loops.size(), faultOther = loops.size(), faultIndex = 0;
    for (std::size_t x = 0; x < edges.size(); ++x) {
        const Edge& e = edges[x];
        const auto& p = loops[e.loop];
        const Vector2d& a = p[e.index];
        const Vector2d& b = p[(e.index + 1) % p.size()];
        // The edges are sorted by `lo`, so the first one starting beyond `e.hi` ends the search
        // for this edge.
        for (std::size_t y = x + 1; y < edges.size() && edges[y].lo <= e.hi; ++y) {
            const Edge& f = edges[y];
            const auto& q = loops[f.loop];
            if (f.loop == e.loop) {
                const std::size_t n = p.size();
                if ((e.index + 1) % n == f.index || (f.index + 1) % n == e.index) continue;
            }
            if (!SegmentsMeet(a, b, q[f.index], q[(f.index + 1) % q.size()], tol)) continue;
            // Report the fault of the first loop and edge, as a scan in loop order would.
            const std::size_t k = std::min(e.loop, f.loop), m = std::max(e.loop, f.loop);
            // The index belongs to the lower loop: edge 5 of hole 1 meeting edge 2 of the outer
            // loop gives k=0, at=2, m=1.
            const std::size_t at = e.loop == f.loop ? std::min(e.index, f.index) : e.loop == k ? e.index : f.index;
            if (std::tie(k, at, m) < std::tie(faultLoop, faultIndex, faultOther)) {
                faultLoop = k;
                faultOther = m;
                faultIndex = at;
            }
        }
    }
    if (faultLoop < loops.size())
        return faultLoop == faultOther
                   ? L"the outline is not a simple polygon: " + LoopName(faultLoop) + L" crosses itself"
                   : L"the outline is not a simple polygon: " + LoopName(faultLoop) + L" meets " + LoopName(faultOther);
    for (std::size_t k = 1; k < loops.size(); ++k) {
        if (!Inside(loops[k][0], loops[0]))
            return L"the outline is not a simple polygon: " + LoopName(k) + L" lies outside the outer loop";
        for (std::size_t m = 1; m < loops.size(); ++m)
            if (m != k && Inside(loops[k][0], loops[m]))
                return L"the outline is not a simple polygon: " + LoopName(k) + L" lies inside " + LoopName(m);
    }
    return {};
}

} // namespace vexo::roof
