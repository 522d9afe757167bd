/*
 * Turns loops of curves into closed polylines and judges validity and nesting on those.
 * MakeValidOutlines runs the whole course: each loop is sampled, freed of near-duplicate points
 * and measured, then tested alone, and one sweep over the segments of all loops looks for contact.
 * An outline does not repeat its first point; the segment from the last point back to it is
 * implied, hence the index arithmetic modulo n. Contains and Parents work on finished outlines,
 * and Parents relies on loops that do not meet.
 */
#include "VexoGeometryInterface/internal/LoopOutline.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"

#include <algorithm>
#include <cmath>

namespace vexo::loops {
namespace {

constexpr double kEps = GeometryTolerances::POINT_EPS;
constexpr double kEps2 = kEps * kEps;

int ChordCount(const ICurve2d& curve)
{
    double span = 0.0;
    if (curve.GetType() == Curve2dType::Arc) span = static_cast<const IArc2d&>(curve).GetSpan();
    else if (curve.GetType() == Curve2dType::Ellipse) span = static_cast<const IEllipse2d&>(curve).GetSpan();
    else return 1;
    // Two chords at least, so that a curve never shrinks to the straight line between its ends: a
    // half disc of one arc and one line would otherwise have two points and no area.
    return std::max(2, static_cast<int>(std::ceil(std::fabs(span) / GeometryTolerances::TESSELLATION_ANGLE)));
}

double SqrPointSegmentDistance(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    const Vector2d ab = b - a;
    const double len2 = ab.SqrLength();
    // A segment without length takes t = 0, which makes this the distance to a.
    double t = len2 > 0 ? (p - a).Dot(ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return (p - (a + ab * t)).SqrLength();
}

// 1 when p lies left of the direction a to b, -1 when right of it, 0 when on the line.
int Side(const Vector2d& a, const Vector2d& b, const Vector2d& p)
{
    const double c = (b - a).Cross(p - a);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// The segments cross, or pass within kEps of each other.
bool SegmentsMeet(const Vector2d& a, const Vector2d& b, const Vector2d& c, const Vector2d& d)
{
    // A proper crossing needs each segment's ends strictly on opposite sides of the other. An end
    // lying on the other line makes a product 0 and is left to the distance tests.
    if (Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0) return true;
    return SqrPointSegmentDistance(a, c, d) <= kEps2 || SqrPointSegmentDistance(b, c, d) <= kEps2 ||
           SqrPointSegmentDistance(c, a, b) <= kEps2 || SqrPointSegmentDistance(d, a, b) <= kEps2;
}

// A segment of one of the outlines being checked, with its extent.
struct Segment {
    Vector2d a, b;
    double x0, x1, y0, y1;
    int loop;
    int index;   // within its loop
    int count;   // segments of its loop
};

bool Neighbours(const Segment& s, const Segment& t)
{
    if (s.loop != t.loop) return false;
    // Neighbours share an end point and would always seem to meet, so the sweep passes over them;
    // a fold between them is found by IsSimpleAlone instead. The first and last segments are
    // neighbours too: in a loop of 4, indices 0 and 3 differ by count - 1.
    const int d = std::abs(s.index - t.index);
    return d == 1 || d == s.count - 1;
}

// Whether two segments that are not neighbours in one loop meet: a sweep over the segments sorted
// by their left end, each tested only against the segments whose x-extent overlaps its own. The
// outlines the host sees (flights, runs, profiles) keep that set small, so the test costs the sort.
bool AnySegmentsMeet(const std::vector<const Outline*>& outlines)
{
    std::vector<Segment> segments;
    std::size_t total = 0;
    for (const Outline* o : outlines) total += o->points.size();
    segments.reserve(total);
    for (std::size_t l = 0; l < outlines.size(); ++l) {
        const auto& p = outlines[l]->points;
        const int n = static_cast<int>(p.size());
        for (int i = 0; i < n; ++i) {
            const Vector2d& a = p[static_cast<std::size_t>(i)];
            const Vector2d& b = p[static_cast<std::size_t>((i + 1) % n)];
            segments.push_back({a, b, std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()),
                                std::max(a.Y(), b.Y()), static_cast<int>(l), i, n});
        }
    }
    // This order is what makes dropping a segment from the active list final: no later segment
    // starts further left.
    std::sort(segments.begin(), segments.end(), [](const Segment& s, const Segment& t) { return s.x0 < t.x0; });

    std::vector<const Segment*> active;
    for (const Segment& s : segments) {
        std::size_t kept = 0;
        for (const Segment* t : active) {
            if (t->x1 + kEps < s.x0) continue; // left behind for good
            // Compacts the list while it is being read; `kept` never passes the read position, so
            // no unread entry is overwritten.
            active[kept++] = t;
            if (t->y1 + kEps < s.y0 || s.y1 + kEps < t->y0 || Neighbours(s, *t)) continue;
            if (SegmentsMeet(s.a, s.b, t->a, t->b)) return true;
        }
        active.resize(kept);
        active.push_back(&s);
    }
    return false;
}

// At least three points, an area, and no segment folding back over the one before it.
bool IsSimpleAlone(const Outline& o)
{
    const std::size_t n = o.points.size();
    if (n < 3) return false;
    // Area over perimeter measures thinness: a strip 10 by 0.2 gives 2 / 20.4, about half its
    // width. The area is signed by direction, hence fabs, and the negation rejects NaN.
    if (!(std::fabs(o.area) > GeometryTolerances::FLAT_LOOP_WIDTH * o.perimeter)) return false;
    const auto& p = o.points;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2d& a = p[i];
        const Vector2d& b = p[(i + 1) % n];
        const Vector2d& c = p[(i + 2) % n];
        // With a = (0, 0) and b = (10, 0), c = (4, 0) lies on ab and is a fold, while c = (15, 0)
        // is 5 away from ab and passes as a collinear point. The second test catches a next
        // segment long enough to run back over a.
        if (SqrPointSegmentDistance(c, a, b) <= kEps2 || SqrPointSegmentDistance(a, b, c) <= kEps2) return false;
    }
    return true;
}

} // namespace

bool MakeOutline(const IPolyCurve& loop, Outline& out)
{
    out = Outline();
    if (!loop.IsValid()) return false;
    const int count = loop.GetCurveCount();
    const Vector2d first = loop.GetCurve(0)->GetStartPoint();
    const Vector2d last = loop.GetCurve(count - 1)->GetEndPoint();
    out.closedByChain = (last - first).SqrLength() <= kEps2;

    std::vector<Vector2d> raw;
    raw.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        const ICurve2d& c = *loop.GetCurve(i);
        const int n = ChordCount(c);
        // Parameter 1 is left out because the next curve's start supplies that point: 4 chords
        // give 0, 0.25, 0.5 and 0.75. Only an open chain needs its last end added afterwards.
        for (int k = 0; k < n; ++k) raw.push_back(c.GetPointAt(static_cast<double>(k) / n));
    }
    if (!out.closedByChain) raw.push_back(last);

    out.points.reserve(raw.size());
    for (const Vector2d& p : raw)
        if (out.points.empty() || (p - out.points.back()).SqrLength() > kEps2) out.points.push_back(p);
    // Points at the tail that coincide with the first would leave a closing segment of almost no
    // length.
    while (out.points.size() > 1 && (out.points.back() - out.points.front()).SqrLength() <= kEps2)
        out.points.pop_back();

    const size_t n = out.points.size();
    out.min = out.max = n ? out.points.front() : Vector2d();
    for (size_t i = 0; i < n; ++i) {
        const Vector2d& a = out.points[i];
        const Vector2d& b = out.points[(i + 1) % n];
        // Shoelace sum, positive when the loop runs anticlockwise: the unit square from (0, 0) by
        // (1, 0) adds 0, 0.5, 0.5 and 0.
        out.area += a.Cross(b) * 0.5;
        out.perimeter += (b - a).Length();
        out.min = {std::min(out.min.X(), a.X()), std::min(out.min.Y(), a.Y())};
        out.max = {std::max(out.max.X(), a.X()), std::max(out.max.Y(), a.Y())};
    }
    return true;
}

bool IsSimple(const Outline& outline) { return IsSimpleAlone(outline) && !AnySegmentsMeet({&outline}); }

bool Contains(const Outline& o, const Vector2d& p)
{
    if (p.X() < o.min.X() || p.X() > o.max.X() || p.Y() < o.min.Y() || p.Y() > o.max.Y()) return false;
    bool inside = false;
    const size_t n = o.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2d& a = o.points[i];
        const Vector2d& b = o.points[j];
        // Counts crossings of a ray towards +x. Treating an end at exactly p's height as not above
        // makes a vertex shared by two edges count consistently, and the test ensures that b.Y() -
        // a.Y() is not zero in the division.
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
            // One point stands for the whole loop, which holds only because the loops neither
            // cross nor touch.
            if (i == j || !Contains(outlines[j], outlines[i].points.front())) continue;
            const double a = std::fabs(outlines[j].area);
            // The smallest container is the direct parent: with nested areas 100, 25 and 4, the
            // innermost lies in both others and takes the one of 25. An outermost loop keeps -1.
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
    // Sized before any address is taken, so the pointers collected in `all` stay good. After a
    // false return the outlines may be partly filled and are not to be used.
    outlines.resize(loops.size());
    std::vector<const Outline*> all;
    all.reserve(loops.size());
    for (size_t i = 0; i < loops.size(); ++i) {
        if (!loops[i] || !MakeOutline(*loops[i], outlines[i]) || !IsSimpleAlone(outlines[i])) return false;
        all.push_back(&outlines[i]);
    }
    return !AnySegmentsMeet(all);
}

} // namespace vexo::loops
