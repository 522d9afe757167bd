#include "VexoGeometryInterface/roof/OutlineCheck.h"

#include <algorithm>
#include <cmath>

namespace vexo::roof {
namespace {

double DistanceToSegment(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    const Vector2d ab = b - a;
    const double l2 = ab.SqrLength();
    const double s = l2 > 0.0 ? std::clamp((p - a).Dot(ab) / l2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * s)).Length();
}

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
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Vector2d& a = loop[i];
        const Vector2d& b = loop[j];
        if ((a.Y() > p.Y()) != (b.Y() > p.Y()) && p.X() < (b.X() - a.X()) * (p.Y() - a.Y()) / (b.Y() - a.Y()) + a.X())
            inside = !inside;
    }
    return inside;
}

std::wstring LoopName(std::size_t k) { return k == 0 ? L"the outer loop" : L"hole " + std::to_wstring(k); }

} // namespace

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
            const double len = (loop[(i + 1) % n] - loop[i]).Length();
            if (len <= tol)
                return L"the outline is not a simple polygon: " + LoopName(k) + L" has a zero-length edge at point " +
                       std::to_wstring(i);
            perimeter += len;
        }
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
    // Every pair of edges that are not neighbours in one loop stays apart.
    for (std::size_t k = 0; k < loops.size(); ++k) {
        const auto& p = loops[k];
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vector2d& a = p[i];
            const Vector2d& b = p[(i + 1) % p.size()];
            for (std::size_t m = k; m < loops.size(); ++m) {
                const auto& q = loops[m];
                for (std::size_t j = (m == k ? i + 1 : 0); j < q.size(); ++j) {
                    if (m == k && (j == i + 1 || (i == 0 && j == p.size() - 1))) continue;
                    if (SegmentsMeet(a, b, q[j], q[(j + 1) % q.size()], tol))
                        return m == k ? L"the outline is not a simple polygon: " + LoopName(k) + L" crosses itself"
                                      : L"the outline is not a simple polygon: " + LoopName(k) + L" meets " + LoopName(m);
                }
            }
        }
    }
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
