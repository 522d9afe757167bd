#include "VexoGeometryInterface/roof/Wavefront.h"

#include "VexoGeometryInterface/roof/RoofMath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace vexo::roof {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Under this |sin| two edge directions count as parallel: their intersection would run off
// further than any outline is long.
constexpr double kParallelSin = 1e-9;
// Outline corners turning by less than this may be taken as straight where that moves nothing by
// more than a few tolerances.
constexpr double kStraightSin = 1e-6;

} // namespace

int TracedSurface::AddNode(double x, double y, double z)
{
    nodes.push_back({x, y, z});
    parent.push_back(static_cast<int>(parent.size()));
    return static_cast<int>(nodes.size()) - 1;
}

int TracedSurface::Find(int node)
{
    while (parent[node] != node) {
        parent[node] = parent[parent[node]];
        node = parent[node];
    }
    return node;
}

void TracedSurface::Unite(int a, int b)
{
    a = Find(a);
    b = Find(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
}

Wavefront::Wavefront(double tolerance, double start, const Vector2d& lo, const Vector2d& hi)
    : m_tol(tolerance), m_now(start), m_lo(lo), m_hi(hi)
{
}

int Wavefront::AddEdge(const Vector2d& point, const Vector2d& direction, double height, double run, bool started,
                       int outline)
{
    Edge e;
    e.d = direction;
    e.n = LeftNormal(direction);
    e.c = e.n.Dot(point);
    e.h = height;
    e.run = run;
    e.started = run > 0.0 && started;
    e.outline = outline;
    m_e.push_back(e);
    m_lines.push_back(LineOf(e));
    return static_cast<int>(m_e.size()) - 1;
}

void Wavefront::AddLoop(const std::vector<Vector2d>& points, const std::vector<int>& edges)
{
    const int m = static_cast<int>(points.size());
    const int first = static_cast<int>(m_v.size());
    std::vector<int> nodes;
    for (int k = 0; k < m; ++k) nodes.push_back(NewNode(points[k], m_now));
    for (int k = 0; k < m; ++k) AddVertex(edges[(k + m - 1) % m], edges[k], points[k], nodes[k]);
    for (int k = 0; k < m; ++k) Link(first + k, first + (k + 1) % m);
    for (int k = 0; k < m; ++k) AddArc(nodes[k], nodes[(k + 1) % m], FaceOf(edges[k]), -1);
}

int Wavefront::WaitingFace(int e)
{
    Edge& edge = m_e[e];
    if (edge.faceWaiting < 0) {
        SkeletonFace f;
        f.edge = edge.outline;
        f.vertical = true;
        f.normal = {-edge.n.X(), -edge.n.Y(), 0.0};
        f.origin = {edge.n.X() * edge.c, edge.n.Y() * edge.c, 0.0};
        edge.faceWaiting = static_cast<int>(m_surface.faces.size());
        m_surface.faces.push_back(f);
    }
    return edge.faceWaiting;
}

int Wavefront::MovingFace(int e)
{
    Edge& edge = m_e[e];
    if (edge.faceMoving < 0) {
        // z = h + (n . p - c) / run, so the upward normal is (-n / run, 1).
        const double nx = -edge.n.X() / edge.run, ny = -edge.n.Y() / edge.run;
        const double l = std::sqrt(nx * nx + ny * ny + 1.0);
        SkeletonFace f;
        f.edge = edge.outline;
        f.vertical = false;
        f.normal = {nx / l, ny / l, 1.0 / l};
        f.origin = {edge.n.X() * edge.c, edge.n.Y() * edge.c, edge.h};
        edge.faceMoving = static_cast<int>(m_surface.faces.size());
        m_surface.faces.push_back(f);
    }
    return edge.faceMoving;
}

int Wavefront::FaceOf(int e) { return m_e[e].started ? MovingFace(e) : WaitingFace(e); }

// Ends the vertex's current trace at a node of the present height (once per height).
void Wavefront::StopHere(int u)
{
    Vertex& k = m_v[u];
    if (k.t >= m_now) return;
    const Vector2d p = Pos(u);
    const int node = NewNode(p, m_now);
    AddArc(k.node, node, FaceOf(k.L), FaceOf(k.R));
    Vertex& k2 = m_v[u];
    k2.node = node;
    k2.p = p;
    k2.t = m_now;
}

int Wavefront::AddVertex(int L, int R, const Vector2d& p, int node, bool snap)
{
    Vertex k;
    k.p = p;
    k.t = m_now;
    k.born = m_now;
    k.L = L;
    k.R = R;
    k.node = node;
    // Anchor the vertex exactly on its two lines where they cross well, so that positions do not
    // drift from the planes over many events. A sliver closed at once leaves its vertex as far
    // from the lines as the sliver was wide: the trace then steps over to them, unless `snap`
    // says that the trace goes on from where it is.
    const Edge& a = m_e[L];
    const Edge& b = m_e[R];
    const double cr = a.n.Cross(b.n);
    if (std::fabs(cr) > 1e-3) {
        const double ca = a.c + Offset(a, m_now), cb = b.c + Offset(b, m_now);
        const Vector2d q((ca * b.n.Y() - cb * a.n.Y()) / cr, (cb * a.n.X() - ca * b.n.X()) / cr);
        const double off = Norm(q - p);
        if (off <= 100.0 * m_tol || (snap && off <= 1e4 * m_tol)) {
            k.p = q;
        } else if (off <= 1e4 * m_tol && node >= 0) {
            k.p = q;
            k.node = NewNode(q, m_now);
            AddArc(node, k.node, FaceOf(L), FaceOf(R));
        }
    }
    m_v.push_back(k);
    m_cand.emplace_back();
    const int u = static_cast<int>(m_v.size()) - 1;
    m_e[R].pieces.push_back(u);
    m_lines[R].empty = false;
    Touch(u);
    return u;
}

void Wavefront::Link(int a, int b)
{
    m_v[a].next = b;
    m_v[b].prev = a;
    Touch(a);
    Touch(b);
}

double Wavefront::ParallelSin() const
{
    // Where two lines at angle a cross is known only to their round-off over a, and a vertex
    // between them moves at about run / a, its position only as good as that speed times the
    // round-off of the heights. Below this angle either would reach the tolerance, so the lines
    // count as parallel.
    const double eps = std::numeric_limits<double>::epsilon();
    return std::max(kParallelSin, 32.0 * eps * std::max(m_scale, m_maxRun * std::fabs(m_now)) / m_tol);
}

// Between nearly antiparallel edges a vertex is the tip of a sliver; one thinner than the
// tolerance along the shorter of its two sides closes at once.
bool Wavefront::IsSliverTip(int u) const
{
    const Edge& a = m_e[m_v[u].L];
    const Edge& b = m_e[m_v[u].R];
    if (!(a.n.Dot(b.n) < 0.0)) return false;
    const double sin = std::fabs(a.n.Cross(b.n));
    // Only a spike is a sliver: a corner of 30 degrees or more with a side of no length is
    // merged instead.
    if (sin >= 0.5) return false;
    const double shorter = std::min(Norm(Pos(m_v[u].prev) - Pos(u)), Norm(Pos(m_v[u].next) - Pos(u)));
    if (sin * shorter <= m_tol) return true;
    // Lines of one speed meet along their bisector however small their angle, and closing them
    // at once would move that ridge by more than the tolerance; lines of unequal speed that round-
    // off cannot tell from parallel close.
    const double sa = Speed(a), sb = Speed(b);
    return sin <= ParallelSin() && std::fabs(sa - sb) > 1e-12 * (1.0 + std::max(sa, sb));
}

bool Wavefront::IsReflex(int u) const
{
    const Edge& a = m_e[m_v[u].L];
    const Edge& b = m_e[m_v[u].R];
    // A sliver's tip is settled by the zip.
    if (IsSliverTip(u)) return false;
    return a.d.Cross(b.d) < 1e-12;
}

// Gives the vertex its velocity. Between collinear edges of unequal speed the lines drift apart:
// a vertical edge is put between them, perpendicular to both, and the vertex becomes two; or,
// where the two moving edges meet only now, one takes over the other's piece.
void Wavefront::Prepare(int u)
{
    m_cand[u] = Candidates{};
    const Edge& a = m_e[m_v[u].L];
    const Edge& b = m_e[m_v[u].R];
    const double sa = Speed(a), sb = Speed(b);
    const double cr = a.n.Cross(b.n), dt = a.n.Dot(b.n);
    const bool sameSpeed = std::fabs(sa - sb) <= 1e-12 * (1.0 + std::max(sa, sb));
    m_v[u].reflex = IsReflex(u);
    Touch(u);
    // The outline's own corners are exact, and a vertex leaving one at the start height shoots
    // along its piece at the speed its crossing gives, reaching the piece's end before round-off
    // of heights can tell.
    const double parallel = m_running ? ParallelSin() : kParallelSin;
    if (IsSliverTip(u)) {
        m_v[u].v = Vector2d(0, 0); // a closing spike, zipped by the resolution
        return;
    }
    // Along the bisector; |a.n + b.n|^2 = 2 (1 + a.n . b.n) keeps its digits when the lines are
    // nearly antiparallel.
    const Vector2d sum = a.n + b.n;
    const double sum2 = sum.Dot(sum);
    if (sameSpeed && (dt > -0.5 || sum2 > 0.0)) {
        m_v[u].v = sum * (2.0 * sa / sum2);
        return;
    }
    if (m_overtake && !m_running && sa > 0.0 && sb > 0.0 && std::fabs(cr) > kParallelSin &&
        std::fabs(cr) <= kStraightSin &&
        m_v[m_v[u].next].next != m_v[u].prev) {
        // An outline corner so nearly straight that the piece its crossing would run along lies
        // within a few tolerances of the other edge's line, or that its face would be a sliver
        // thinner than anything the surface can tell apart: that piece goes at once, as when such
        // edges meet higher up, where the staying plane passes close enough to its far end.
        const bool reflex = cr < 0.0;
        const bool rightGoes = (sb < sa) != reflex;
        const Edge& staying = rightGoes ? a : b;
        const double sStay = rightGoes ? sa : sb, sGo = rightGoes ? sb : sa;
        const int far = rightGoes ? m_v[u].next : m_v[u].prev;
        const double off = std::fabs(staying.n.Dot(m_v[far].p) - (staying.c + Offset(staying, m_now)));
        const double offPlane = off / std::sqrt(1.0 + sStay * sStay);
        // The going face's width at the far end, and how far the vertex that meets it there has
        // moved off the next edge's line.
        const double sNext = Speed(m_e[rightGoes ? m_v[far].R : m_v[far].L]);
        const double sliver = off * std::min(sGo, sNext) / std::fabs(sa - sb);
        if (offPlane <= 64.0 * m_tol && (off <= 16.0 * m_tol || sliver <= 64.0 * m_tol)) {
            // The corner's trace leaves the outline's corner: a step there would run outside.
            Overtake(u, rightGoes, true);
            return;
        }
    }
    if (std::fabs(cr) > parallel) {
        m_v[u].v = Vector2d((sa * b.n.Y() - sb * a.n.Y()) / cr, (sb * a.n.X() - sa * b.n.X()) / cr);
        return;
    }
    if (m_overtake && m_running && sa > 0.0 && sb > 0.0 && m_v[m_v[u].next].next != m_v[u].prev) {
        // Lines at an angle too small for their crossing still turn to one side: at a convex
        // corner the slower edge's piece goes at once, at a reflex one the faster edge's, as their
        // crossing would run along it. Collinear edges that meet only now are a convex corner.
        const bool reflex = cr < -kParallelSin;
        const bool rightGoes = (sb < sa) != reflex;
        // When the staying edge's own piece has shrunk to nothing as well, that piece goes first
        // (the merge follows) and what is left meets anew.
        const int other = rightGoes ? m_v[u].prev : m_v[u].next;
        if (Norm(m_v[other].p + m_v[other].v * (m_now - m_v[other].t) - m_v[u].p) <= m_tol) {
            m_v[u].v = rightGoes ? a.n * sa : b.n * sb;
            return;
        }
        Overtake(u, rightGoes);
        return;
    }
    Edge w;
    w.d = sa > sb ? -a.n : a.n;
    w.n = LeftNormal(w.d);
    w.c = w.n.Dot(m_v[u].p);
    w.h = m_now;
    w.run = 0.0;
    w.started = false;
    const int we = static_cast<int>(m_e.size());
    m_e.push_back(w);
    m_lines.push_back(LineOf(w));
    const Vertex k = m_v[u];
    m_v[u].alive = false;
    const int z1 = AddVertex(k.L, we, k.p, k.node);
    const int z2 = AddVertex(we, k.R, k.p, k.node);
    Link(k.prev, z1);
    Link(z1, z2);
    Link(z2, k.next);
    Prepare(z1);
    Prepare(z2);
    AddCandidatesFor(we);
}

// Vertex u lies between collinear edges of unequal speed: one edge's piece next to it goes at
// once, the other edge reaching along the shared line to the piece's far end. The line is the
// trace of the two planes meeting, with the staying edge's face ahead of it.
void Wavefront::Overtake(int u, bool rightGoes, bool snap)
{
    const int p = rightGoes ? u : m_v[u].prev; // the piece from p to q goes
    const int q = rightGoes ? m_v[u].next : u;
    const int staying = rightGoes ? m_v[u].L : m_v[u].R;
    const int going = rightGoes ? m_v[u].R : m_v[u].L;
    StopHere(p);
    StopHere(q);
    AddArc(m_v[p].node, m_v[q].node, FaceOf(staying), FaceOf(going));
    const int keep = rightGoes ? q : p; // where the joined vertex starts
    Replace(p, q, m_v[keep].p, m_v[keep].node, snap);
}

// Vertex `first` and the next one give way to one vertex at `p`, between the first's left edge
// and the second's right edge.
void Wavefront::Replace(int first, int second, const Vector2d& p, int node, bool snap)
{
    const int before = m_v[first].prev, after = m_v[second].next;
    m_v[first].alive = false;
    m_v[second].alive = false;
    const int z = AddVertex(m_v[first].L, m_v[second].R, p, node, snap);
    Link(before, z);
    Link(z, after);
    Prepare(z);
}

// A new edge line: the reflex vertices that already know their candidate lines learn of it.
void Wavefront::AddCandidatesFor(int e)
{
    for (int u = 0; u < static_cast<int>(m_v.size()); ++u) {
        if (!m_v[u].alive || !m_v[u].reflex || e == m_v[u].L || e == m_v[u].R) continue;
        Candidates& c = m_cand[u];
        if (c.batch.empty() && !c.exhausted) continue; // its next batch will see the edge
        const double t = HitTime(u, m_e[e]);
        if (t > c.limit) continue;
        const std::pair<double, int> key(t, e);
        if (!c.exhausted && c.done < key) continue;
        c.batch.insert(std::upper_bound(c.batch.begin(), c.batch.end(), key, std::greater<>()), key);
        Touch(u);
    }
}

bool Wavefront::Siblings(int u, int x) const
{
    const int y = m_v[x].next;
    const Vector2d p = Pos(u);
    const double born = m_now - m_timeTol;
    return m_v[u].born >= born && ((m_v[x].born >= born && Norm(Pos(x) - p) <= m_tol) ||
                                   (m_v[y].born >= born && Norm(Pos(y) - p) <= m_tol));
}

// When vertex u reaches the line of e, from now on: the edge stands still until its start height
// and moves at its run from there.
double Wavefront::HitTime(int u, const Edge& e) const
{
    const Vertex& k = m_v[u];
    const Vector2d p = Pos(u);
    const double gap = e.n.Dot(p) - (e.c + Offset(e, m_now));
    if (gap < -m_tol) return kInf;
    const double vn = e.n.Dot(k.v);
    double t = kInf;
    if (e.run <= 0.0 || e.started || e.h <= m_now) {
        const double rate = vn - (e.run > 0.0 ? e.run : 0.0);
        if (rate < -m_rateTol) t = m_now + std::max(gap, 0.0) / -rate;
    } else {
        if (vn < -m_rateTol) {
            const double t1 = m_now + std::max(gap, 0.0) / -vn;
            if (t1 <= e.h) t = t1;
        }
        if (t == kInf) {
            const double gh = gap + vn * (e.h - m_now);
            const double rate = vn - e.run;
            if (gh >= -m_tol && rate < -m_rateTol) t = e.h + std::max(gh, 0.0) / -rate;
        }
    }
    if (t == kInf) return kInf;
    const Vector2d q = p + k.v * (t - m_now);
    return OutOfReach(q.X(), q.Y()) ? kInf : t;
}

Wavefront::Line Wavefront::LineOf(const Edge& e) const
{
    const bool moving = e.started && e.run > 0.0;
    return {e.n.X(), e.n.Y(), moving ? e.c - e.run * e.h : e.c, moving ? e.run : 0.0, !e.started && e.run > 0.0,
            e.pieces.empty()};
}

// When the edge piece from u to the next vertex shrinks to nothing, if it does.
double Wavefront::CollapseTime(int u) const
{
    const Vertex& k = m_v[u];
    const int w = k.next;
    if (w == u) return kInf;
    const Edge& e = m_e[k.R];
    const double rate = e.d.Dot(m_v[w].v - k.v);
    if (rate >= -m_rateTol) return kInf;
    return m_now + std::max(e.d.Dot(Pos(w) - Pos(u)), 0.0) / -rate;
}

double Wavefront::Lifetime(int u) const { return std::min(CollapseTime(u), CollapseTime(m_v[u].prev)) + m_timeTol; }

const std::pair<double, int>* Wavefront::NextCandidate(int u)
{
    Candidates& c = m_cand[u];
    if (c.batch.empty() && !c.exhausted) {
        c.limit = Lifetime(u);
        std::vector<std::pair<double, int>> all;
        const Vector2d p = Pos(u), v = m_v[u].v;
        const double px = p.X(), py = p.Y(), vx = v.X(), vy = v.Y();
        const int count = static_cast<int>(m_lines.size());
        for (int e = 0; e < count; ++e) {
            const Line& l = m_lines[e];
            if (l.empty || e == m_v[u].L || e == m_v[u].R) continue;
            double t;
            if (l.waits) {
                t = HitTime(u, m_e[e]);
            } else {
                // The same as HitTime for a line that moves on as it does now.
                const double gap = l.nx * px + l.ny * py - (l.c0 + l.rate * m_now);
                const double rate = l.nx * vx + l.ny * vy - l.rate;
                if (gap < -m_tol || rate >= -m_rateTol) continue;
                t = m_now + std::max(gap, 0.0) / -rate;
                if (t > c.limit) continue;
                if (OutOfReach(px + vx * (t - m_now), py + vy * (t - m_now))) continue;
            }
            if (t > c.limit) continue;
            const std::pair<double, int> key(t, e);
            if (c.done < key) all.push_back(key);
        }
        if (all.size() > c.size) {
            std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.size), all.end());
            all.resize(c.size);
            c.size *= 2;
        } else {
            c.exhausted = true;
        }
        std::sort(all.begin(), all.end(), std::greater<>());
        if (!all.empty()) c.done = all.front();
        c.batch = std::move(all);
    }
    return c.batch.empty() ? nullptr : &c.batch.back();
}

void Wavefront::ScheduleSegment(int u)
{
    Vertex& k = m_v[u];
    ++k.segmentStamp;
    const int w = k.next;
    if (w == u) return;
    const Edge& e = m_e[k.R];
    const double len = e.d.Dot(Pos(w) - Pos(u));
    const double rate = e.d.Dot(m_v[w].v - k.v);
    double t = kInf;
    if (Norm(Pos(w) - Pos(u)) <= m_tol) {
        if (!(e.outline < 0 && e.run <= 0.0 && rate > m_rateTol)) t = m_now;
    } else if (rate < -m_rateTol) {
        t = m_now + std::max(len, 0.0) / -rate;
    }
    if (t < kInf) m_queue.push({t, Segment, u, k.segmentStamp});
}

void Wavefront::ScheduleSplit(int u)
{
    if (!m_v[u].reflex) return;
    // A neighbour changed and the vertex may live longer: lines beyond the old bound count now.
    if (Lifetime(u) > m_cand[u].limit) m_cand[u].exhausted = false;
    const std::pair<double, int>* top = NextCandidate(u);
    if (!top) return;
    ++m_v[u].splitStamp;
    m_queue.push({std::max(top->first, m_now), SplitCheck, u, m_v[u].splitStamp});
}

void Wavefront::Schedule(int u)
{
    ScheduleSegment(u);
    if (m_v[u].prev >= 0 && m_v[u].prev != u && m_v[m_v[u].prev].alive) ScheduleSegment(m_v[u].prev);
    ScheduleSplit(u);
}

bool Wavefront::ApplyStarts()
{
    std::vector<int> starting;
    for (int e = 0; e < static_cast<int>(m_e.size()); ++e)
        if (!m_e[e].started && m_e[e].run > 0.0 && m_e[e].h <= m_now + m_tol) starting.push_back(e);
    if (starting.empty()) return false;
    auto isStarting = [&](int e) { return std::find(starting.begin(), starting.end(), e) != starting.end(); };

    std::vector<int> affected;
    for (int u = 0; u < static_cast<int>(m_v.size()); ++u)
        if (m_v[u].alive && (isStarting(m_v[u].L) || isStarting(m_v[u].R))) affected.push_back(u);
    // The traces so far belong to the waiting faces, so they end before the phase changes.
    for (int u : affected) StopHere(u);
    for (int e : starting) {
        WaitingFace(e);
        m_e[e].started = true;
        // The line now moves from its place at this height.
        m_e[e].h = m_now;
        m_lines[e] = LineOf(m_e[e]);
    }
    for (int u : affected)
        if (isStarting(m_v[u].R))
            AddArc(m_v[u].node, m_v[m_v[u].next].node, MovingFace(m_v[u].R), m_e[m_v[u].R].faceWaiting);
    for (int u : affected)
        if (m_v[u].alive) Prepare(u);
    for (int u : affected) {
        m_work.push_back(u);
        // The neighbours' pieces now shrink or grow at other rates.
        if (m_v[u].alive) {
            Touch(m_v[u].prev);
            Touch(m_v[u].next);
        }
    }
    return true;
}

void Wavefront::Merge(int u, int w)
{
    StopHere(u);
    StopHere(w);
    m_surface.Unite(m_v[u].node, m_v[w].node);
    Replace(u, w, (m_v[u].p + m_v[w].p) * 0.5, m_surface.Find(m_v[u].node));
}

// Vertex u has reached the segment that starts at x: the wavefront splits there (or, across two
// loops, joins). A vertex meeting a segment's end point needs no case of its own: the split
// leaves a zero-length edge that the merge removes.
void Wavefront::Split(int u, int x)
{
    StopHere(u);
    const int y = m_v[x].next;
    const int e = m_v[x].R;
    const int up = m_v[u].prev, un = m_v[u].next;
    const Vector2d p = m_v[u].p;
    const int node = m_v[u].node;
    const int L = m_v[u].L, R = m_v[u].R;
    m_v[u].alive = false;
    const int u1 = AddVertex(L, e, p, node);
    const int u2 = AddVertex(e, R, p, node);
    Link(up, u1);
    Link(u1, y);
    Link(x, u2);
    Link(u2, un);
    Prepare(u1);
    Prepare(u2);
}

// A loop of one or two vertices closes: a digon's two edges lie on one line and close against
// each other.
bool Wavefront::CloseSmallLoop(int u)
{
    const int w = m_v[u].next;
    if (w == u) {
        StopHere(u);
        m_v[u].alive = false;
        return true;
    }
    if (m_v[w].next != u) return false;
    StopHere(u);
    StopHere(w);
    if (Norm(m_v[u].p - m_v[w].p) > m_tol)
        AddArc(m_v[u].node, m_v[w].node, FaceOf(m_v[u].L), FaceOf(m_v[u].R));
    else
        m_surface.Unite(m_v[u].node, m_v[w].node);
    m_v[u].alive = false;
    m_v[w].alive = false;
    return true;
}

// Removes an edge piece that shrank to nothing.
bool Wavefront::MergeWithNext(int u)
{
    const int w = m_v[u].next;
    if (w == u) return false;
    const Edge& e = m_e[m_v[u].R];
    const double rate = e.d.Dot(m_v[w].v - m_v[u].v);
    if (Norm(Pos(u) - Pos(w)) > m_tol) {
        // A piece whose collapse is due but that round-off keeps just apart collapses as well.
        if (!(rate < -m_rateTol && e.d.Dot(Pos(w) - Pos(u)) <= m_tol)) return false;
    }
    // A vertical edge put between collinear edges starts at zero length and grows.
    if (e.outline < 0 && e.run <= 0.0 && rate > m_rateTol) return false;
    Merge(u, w);
    return true;
}

// A vertex between antiparallel edges is the tip of a sliver of zero width: the two edges close
// against each other up to the nearer of the two neighbours.
bool Wavefront::Zip(int u)
{
    if (!IsSliverTip(u)) return false;
    const int a = m_v[u].prev, b = m_v[u].next;
    StopHere(u);
    StopHere(a);
    StopHere(b);
    const Vector2d pu = m_v[u].p, pa = m_v[a].p, pb = m_v[b].p;
    const double la = Norm(pa - pu), lb = Norm(pb - pu);
    const int left = FaceOf(m_v[u].L), right = FaceOf(m_v[u].R);
    if (std::fabs(la - lb) <= m_tol) {
        if (la > m_tol) AddArc(m_v[u].node, m_v[a].node, left, right);
        m_surface.Unite(m_v[a].node, m_v[b].node);
        m_v[u].alive = false;
        m_v[a].alive = false;
        m_v[b].alive = false;
        if (m_v[a].prev == b) return true; // the loop was this sliver alone
        const int before = m_v[a].prev, after = m_v[b].next;
        const int z = AddVertex(m_v[a].L, m_v[b].R, (pa + pb) * 0.5, m_surface.Find(m_v[a].node));
        Link(before, z);
        Link(z, after);
        Prepare(z);
    } else if (la < lb) {
        AddArc(m_v[u].node, m_v[a].node, left, right);
        Replace(a, u, pa, m_v[a].node);
    } else {
        AddArc(m_v[u].node, m_v[b].node, left, right);
        Replace(u, b, pb, m_v[b].node);
    }
    return true;
}

// Vertex u against the lines it has reached by now: a split where one of the line's pieces holds
// the contact point.
bool Wavefront::TrySplit(int u)
{
    if (!m_v[u].reflex) return false;
    for (;;) {
        const std::pair<double, int>* top = NextCandidate(u);
        if (!top) return false;
        const int e = top->second;
        const Vector2d pu = Pos(u);
        const double gap = m_e[e].n.Dot(pu) - (m_e[e].c + Offset(m_e[e], m_now));
        if (gap > m_tol && top->first > m_now) return false; // not yet
        m_cand[u].batch.pop_back();
        const double rate = m_e[e].n.Dot(m_v[u].v) - Speed(m_e[e]);
        if (std::fabs(gap) > m_tol || rate >= -m_rateTol) continue;
        std::vector<int>& pieces = m_e[e].pieces;
        int hit = -1;
        for (std::size_t i = 0; i < pieces.size();) {
            const int x = pieces[i];
            if (!m_v[x].alive || m_v[x].R != e) {
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
            if (hit >= 0 || !MayHit(u, x)) continue;
            if (DistanceToSegment(pu, Pos(x), Pos(m_v[x].next)) > m_tol || Siblings(u, x)) continue;
            hit = x;
        }
        if (pieces.empty()) m_lines[e].empty = true;
        if (hit >= 0) {
            Split(u, hit);
            return true;
        }
    }
}

bool Wavefront::Settle(int u)
{
    if (CloseSmallLoop(u)) return true;
    if (MergeWithNext(u)) return true;
    const int p = m_v[u].prev;
    if (p != u && m_v[p].alive && MergeWithNext(p)) return true;
    if (Zip(u)) return true;
    return TrySplit(u);
}

bool Wavefront::Resolve(std::wstring& reason)
{
    while (!m_work.empty()) {
        const int u = m_work.back();
        m_work.pop_back();
        if (u < 0 || !m_v[u].alive) continue;
        const std::size_t before = m_touched.size();
        if (!Settle(u)) continue;
        // Every change removes a vertex, an edge or a contact; the bound only guards against a
        // wavefront that tolerances keep from settling.
        if (++m_changes > m_changeLimit) {
            reason = L"the roof surface could not be resolved at height " + std::to_wstring(m_now);
            return false;
        }
        for (std::size_t i = before; i < m_touched.size(); ++i) m_work.push_back(m_touched[i]);
    }
    std::vector<int> touched;
    touched.swap(m_touched);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int u : touched)
        if (m_v[u].alive) Schedule(u);
    return true;
}

bool Wavefront::Run(double until, std::wstring& reason)
{
    if (!m_prepared) {
        m_prepared = true;
        double maxRun = 0.0;
        for (const Edge& e : m_e) maxRun = std::max(maxRun, e.run);
        m_maxRun = maxRun;
        m_scale = std::max({std::fabs(m_lo.X()), std::fabs(m_lo.Y()), std::fabs(m_hi.X()), std::fabs(m_hi.Y())});
        m_rateTol = 1e-9 * (1.0 + maxRun);
        m_timeTol = m_tol / (1.0 + maxRun);
        const std::size_t n = m_v.size() + m_e.size();
        m_changeLimit = 64 * n * n + 4096;
        for (int e = 0; e < static_cast<int>(m_e.size()); ++e)
            if (!m_e[e].started && m_e[e].run > 0.0) m_queue.push({std::max(m_e[e].h, m_now), Start, e, 0});
        const int count = static_cast<int>(m_v.size());
        for (int u = 0; u < count; ++u)
            if (m_v[u].alive) Prepare(u);
        for (int u = 0; u < static_cast<int>(m_v.size()); ++u) m_work.push_back(u);
        if (!Resolve(reason)) return false;
        m_running = true;
    }
    // Wake-ups that change nothing are cheap, but a wavefront stuck between two of them would
    // never end.
    std::size_t idle = 0;
    const std::size_t idleLimit = 64 * m_changeLimit;
    while (!m_queue.empty()) {
        const Event ev = m_queue.top();
        if (ev.t > until) break;
        m_queue.pop();
        if (ev.kind == Start) {
            if (m_e[ev.id].started) continue;
            m_now = std::max(m_now, ev.t);
            ApplyStarts();
        } else {
            const Vertex& k = m_v[ev.id];
            if (!k.alive || ev.stamp != (ev.kind == Segment ? k.segmentStamp : k.splitStamp)) continue;
            m_now = std::max(m_now, ev.t);
            m_work.push_back(ev.id);
            Touch(ev.id);
            if (ev.kind == Segment) m_work.push_back(k.next);
        }
        const std::size_t changes = m_changes;
        if (!Resolve(reason)) return false;
        if (m_changes == changes && ++idle > idleLimit) {
            reason = L"the roof surface could not be resolved at height " + std::to_wstring(m_now);
            return false;
        }
    }
    if (until < kInf) {
        m_now = std::max(m_now, until);
        return true;
    }
    for (const Vertex& k : m_v)
        if (k.alive) {
            reason = L"part of the outline is enclosed by edges without slope: no sloped edge reaches it";
            return false;
        }
    return true;
}

std::vector<Wavefront::Loop> Wavefront::Front() const
{
    std::vector<Loop> loops;
    std::vector<bool> seen(m_v.size(), false);
    for (int s = 0; s < static_cast<int>(m_v.size()); ++s) {
        if (!m_v[s].alive || seen[s]) continue;
        Loop loop;
        int u = s;
        do {
            seen[u] = true;
            loop.points.push_back(Pos(u));
            loop.edges.push_back(m_v[u].R);
            u = m_v[u].next;
        } while (u != s && !seen[u]);
        loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace vexo::roof
