#include "VexoGeometryInterface/internal/LoopOutline.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"

#include <algorithm>
#include <cmath>

namespace vexo::loops {
namespace {

constexpr double kEps = GeometryTolerances::POINT_EPS;

int ChordCount(const ICurve2d& curve)
{
    double span = 0.0;
    if (curve.GetType() == Curve2dType::Arc) span = static_cast<const IArc2d&>(curve).GetSpan();
    else if (curve.GetType() == Curve2dType::Ellipse) span = static_cast<const IEllipse2d&>(curve).GetSpan();
    else return 1;
    return std::max(2, static_cast<int>(std::ceil(std::fabs(span) / GeometryTolerances::TESSELLATION_ANGLE)));
}

double PointSegmentDistance(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    const Vector2d ab = b - a;
    const double len2 = ab.SqrLength();
    double t = len2 > 0 ? (p - a).Dot(ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return (p - (a + ab * t)).Length();
}

int Side(const Vector2d& a, const Vector2d& b, const Vector2d& p)
{
    const double c = (b - a).Cross(p - a);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

double SegmentDistance(const Vector2d& a, const Vector2d& b, const Vector2d& c, const Vector2d& d)
{
    const int s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0) return 0.0;
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                     PointSegmentDistance(d, a, b)});
}

} // namespace

bool MakeOutline(const IPolyCurve& loop, Outline& out)
{
    out = Outline();
    if (!loop.IsValid()) return false;
    const int count = loop.GetCurveCount();
    const Vector2d first = loop.GetCurve(0)->GetStartPoint();
    const Vector2d last = loop.GetCurve(count - 1)->GetEndPoint();
    out.closedByChain = (last - first).Length() <= kEps;

    std::vector<Vector2d> raw;
    for (int i = 0; i < count; ++i) {
        const ICurve2d& c = *loop.GetCurve(i);
        const int n = ChordCount(c);
        for (int k = 0; k < n; ++k) raw.push_back(c.GetPointAt(static_cast<double>(k) / n));
    }
    if (!out.closedByChain) raw.push_back(last);

    for (const Vector2d& p : raw)
        if (out.points.empty() || (p - out.points.back()).Length() > kEps) out.points.push_back(p);
    while (out.points.size() > 1 && (out.points.back() - out.points.front()).Length() <= kEps)
        out.points.pop_back();

    const size_t n = out.points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2d& a = out.points[i];
        const Vector2d& b = out.points[(i + 1) % n];
        out.area += a.Cross(b) * 0.5;
        out.perimeter += (b - a).Length();
    }
    return true;
}

bool IsSimple(const Outline& o)
{
    const size_t n = o.points.size();
    if (n < 3) return false;
    if (!(std::fabs(o.area) > GeometryTolerances::FLAT_LOOP_WIDTH * o.perimeter)) return false;
    const auto& p = o.points;
    for (size_t i = 0; i < n; ++i) {
        const Vector2d& a = p[i];
        const Vector2d& b = p[(i + 1) % n];
        // The neighbour after segment i must not fold back over it.
        const Vector2d& c = p[(i + 2) % n];
        if (PointSegmentDistance(c, a, b) <= kEps || PointSegmentDistance(a, b, c) <= kEps) return false;
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours across the closing point
            if (SegmentDistance(a, b, p[j], p[(j + 1) % n]) <= kEps) return false;
        }
    }
    return true;
}

bool Touch(const Outline& a, const Outline& b)
{
    const size_t na = a.points.size(), nb = b.points.size();
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j)
            if (SegmentDistance(a.points[i], a.points[(i + 1) % na], b.points[j], b.points[(j + 1) % nb]) <= kEps)
                return true;
    return false;
}

bool Contains(const Outline& o, const Vector2d& p)
{
    bool inside = false;
    const size_t n = o.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2d& a = o.points[i];
        const Vector2d& b = o.points[j];
        if ((a.Y() > p.Y()) != (b.Y() > p.Y())) {
            const double x = a.X() + (p.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y());
            if (p.X() < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<int> Parents(const std::vector<Outline>& outlines)
{
    std::vector<int> parent(outlines.size(), -1);
    for (size_t i = 0; i < outlines.size(); ++i) {
        double best = 0.0;
        for (size_t j = 0; j < outlines.size(); ++j) {
            if (i == j || !Contains(outlines[j], outlines[i].points.front())) continue;
            const double a = std::fabs(outlines[j].area);
            if (parent[i] < 0 || a < best) {
                parent[i] = static_cast<int>(j);
                best = a;
            }
        }
    }
    return parent;
}

bool MakeValidOutlines(const std::vector<const IPolyCurve*>& loops, std::vector<Outline>& outlines)
{
    outlines.clear();
    if (loops.empty()) return false;
    outlines.resize(loops.size());
    for (size_t i = 0; i < loops.size(); ++i)
        if (!loops[i] || !MakeOutline(*loops[i], outlines[i]) || !IsSimple(outlines[i])) return false;
    for (size_t i = 0; i < outlines.size(); ++i)
        for (size_t j = i + 1; j < outlines.size(); ++j)
            if (Touch(outlines[i], outlines[j])) return false;
    return true;
}

} // namespace vexo::loops
