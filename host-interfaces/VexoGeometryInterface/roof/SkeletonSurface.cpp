#include "VexoGeometryInterface/roof/SkeletonSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace vexo::roof {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;
// Under this |sin| two edge directions count as parallel: their intersection would run off
// further than any outline is long.
constexpr double kParallelSin = 1e-9;

Vector2d LeftNormal(const Vector2d& d) { return {-d.Y(), d.X()}; }

struct Edge {
    Vector2d d;       // unit direction in loop order
    Vector2d n;       // unit inward normal, left of d
    double c = 0.0;   // n . p = c on the edge's own line
    double h = kInf;  // start height
    double run = 0.0;
    bool started = false;
    int outline = -1;
    int faceWaiting = -1;
    int faceMoving = -1;
};

struct Vertex {
    Vector2d p;      // position at time t
    double t = 0.0;
    double born = 0.0;
    Vector2d v;      // velocity per unit of height
    int L = -1, R = -1;
    int prev = -1, next = -1;
    int node = -1;   // where this vertex's trace starts
    bool alive = true;
};

// A piece of the surface's graph: the face on its left seen against the face's outward normal,
// and the one on its right (-1: none).
struct Arc {
    int a, b, left, right;
};

struct Vec3 {
    double x, y, z;
};
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Unit(const Vec3& a)
{
    const double l = std::sqrt(Dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

double DistanceToSegment(const Vector2d& p, const Vector2d& a, const Vector2d& b)
{
    const Vector2d ab = b - a;
    const double l2 = ab.SqrLength();
    double s = l2 > 0.0 ? (p - a).Dot(ab) / l2 : 0.0;
    s = std::clamp(s, 0.0, 1.0);
    return (p - (a + ab * s)).Length();
}

// The wavefront is a set of loops of vertices, each vertex between two edges; between events
// everything moves linearly with height. At an event height the whole front is brought to that
// height and settled by passes that each fix one contact: an edge shrunk to nothing (edge
// event), two antiparallel neighbours closing against each other, a vertex on another segment
// (split event; a vertex meeting a vertex is a split at the segment's end followed by a
// collapse). Contacts count within the tolerance, so that coincident events of symmetric
// outlines settle at one height and one node, in index order, which keeps the result the same
// from run to run.
class Wavefront {
public:
    explicit Wavefront(double tolerance) : m_tol(tolerance) {}

    bool Run(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges, SkeletonSurface& out,
             std::wstring& reason);

private:
    double Offset(const Edge& e, double t) const { return e.started ? e.run * (t - e.h) : 0.0; }
    double Speed(const Edge& e) const { return e.started ? e.run : 0.0; }
    Vector2d PosAt(int u, double t) const { return m_v[u].p + m_v[u].v * (t - m_v[u].t); }
    Vector2d Pos(int u) const { return PosAt(u, m_now); }

    int FaceOf(int e);
    int WaitingFace(int e);
    int MovingFace(int e);
    int NewNode(const Vector2d& p, double z);
    int Find(int node);
    void Unite(int a, int b);
    void AddArc(int a, int b, int left, int right) { m_arcs.push_back({a, b, left, right}); }
    void StopHere(int u);
    int AddVertex(int L, int R, const Vector2d& p, int node);
    void Link(int a, int b)
    {
        m_v[a].next = b;
        m_v[b].prev = a;
    }
    void Prepare(int u);

    // Whether vertex u can run into the segment that starts at x. Not into its own edges, and not
    // into its neighbours' far segments either: reaching those needs two parallel edges in a
    // row, which the collapse and zip passes settle.
    bool MayHit(int u, int x) const
    {
        const Vertex& ku = m_v[u];
        const Vertex& kx = m_v[x];
        return x != u && x != ku.next && kx.next != u && kx.next != ku.prev && kx.R != ku.L && kx.R != ku.R;
    }
    // Vertices that one event made at one point move apart: touching there is no new event.
    bool Siblings(int u, int x) const
    {
        const int y = m_v[x].next;
        const Vector2d p = Pos(u);
        return m_v[u].born >= m_now && ((m_v[x].born >= m_now && (Pos(x) - p).Length() <= m_tol) ||
                                        (m_v[y].born >= m_now && (Pos(y) - p).Length() <= m_tol));
    }
    bool NextEventTime(double& t) const;
    bool Resolve(std::wstring& reason);
    bool ApplyStarts();
    bool CollapsePass();
    bool ZipPass();
    bool SplitPass();
    void Merge(int u, int w);
    void Split(int u, int x);

    bool Extract(SkeletonSurface& out, std::wstring& reason);

    double m_tol;
    double m_rateTol = 1e-9;
    double m_now = 0.0;
    std::vector<Edge> m_e;
    std::vector<Vertex> m_v;
    std::vector<Vec3> m_nodes;
    std::vector<int> m_parent;
    std::vector<Arc> m_arcs;
    std::vector<SkeletonFace> m_faces;
    std::vector<int> m_outlineNodes;
};

int Wavefront::WaitingFace(int e)
{
    Edge& edge = m_e[e];
    if (edge.faceWaiting < 0) {
        SkeletonFace f;
        f.edge = edge.outline;
        f.vertical = true;
        f.normal = {-edge.n.X(), -edge.n.Y(), 0.0};
        f.origin = {edge.n.X() * edge.c, edge.n.Y() * edge.c, 0.0};
        edge.faceWaiting = static_cast<int>(m_faces.size());
        m_faces.push_back(f);
    }
    return edge.faceWaiting;
}

int Wavefront::MovingFace(int e)
{
    Edge& edge = m_e[e];
    if (edge.faceMoving < 0) {
        // z = h + (n . p - c) / run, so the upward normal is (-n / run, 1).
        const Vec3 nrm = Unit({-edge.n.X() / edge.run, -edge.n.Y() / edge.run, 1.0});
        SkeletonFace f;
        f.edge = edge.outline;
        f.vertical = false;
        f.normal = {nrm.x, nrm.y, nrm.z};
        f.origin = {edge.n.X() * edge.c, edge.n.Y() * edge.c, edge.h};
        edge.faceMoving = static_cast<int>(m_faces.size());
        m_faces.push_back(f);
    }
    return edge.faceMoving;
}

int Wavefront::FaceOf(int e) { return m_e[e].started ? MovingFace(e) : WaitingFace(e); }

int Wavefront::NewNode(const Vector2d& p, double z)
{
    m_nodes.push_back({p.X(), p.Y(), z});
    m_parent.push_back(static_cast<int>(m_parent.size()));
    return static_cast<int>(m_nodes.size()) - 1;
}

int Wavefront::Find(int node)
{
    while (m_parent[node] != node) {
        m_parent[node] = m_parent[m_parent[node]];
        node = m_parent[node];
    }
    return node;
}

void Wavefront::Unite(int a, int b)
{
    a = Find(a);
    b = Find(b);
    // The smaller index stays the root, so that the result does not depend on the call order.
    if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
}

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

int Wavefront::AddVertex(int L, int R, const Vector2d& p, int node)
{
    Vertex k;
    k.p = p;
    k.t = m_now;
    k.born = m_now;
    k.L = L;
    k.R = R;
    k.node = node;
    // Anchor the vertex exactly on its two lines where they cross well, so that positions do not
    // drift from the planes over many events.
    const Edge& a = m_e[L];
    const Edge& b = m_e[R];
    const double cr = a.n.Cross(b.n);
    if (std::fabs(cr) > 1e-3) {
        const double ca = a.c + Offset(a, m_now), cb = b.c + Offset(b, m_now);
        const Vector2d q((ca * b.n.Y() - cb * a.n.Y()) / cr, (cb * a.n.X() - ca * b.n.X()) / cr);
        if ((q - p).Length() <= 100.0 * m_tol) k.p = q;
    }
    m_v.push_back(k);
    return static_cast<int>(m_v.size()) - 1;
}

// Gives the vertex its velocity. Between collinear edges of unequal speed the lines drift apart:
// a vertical edge is put between them, perpendicular to both, and the vertex becomes two.
void Wavefront::Prepare(int u)
{
    const Edge& a = m_e[m_v[u].L];
    const Edge& b = m_e[m_v[u].R];
    const double sa = Speed(a), sb = Speed(b);
    const double cr = a.n.Cross(b.n), dt = a.n.Dot(b.n);
    const bool sameSpeed = std::fabs(sa - sb) <= 1e-12 * (1.0 + std::max(sa, sb));
    if (std::fabs(cr) <= kParallelSin && dt < 0.0) {
        m_v[u].v = Vector2d(0, 0); // a closing spike, zipped by the resolution
        return;
    }
    if (sameSpeed && dt > -0.5) {
        m_v[u].v = (a.n + b.n) * (sa / (1.0 + dt));
        return;
    }
    if (std::fabs(cr) > kParallelSin) {
        m_v[u].v = Vector2d((sa * b.n.Y() - sb * a.n.Y()) / cr, (sb * a.n.X() - sa * b.n.X()) / cr);
        return;
    }
    Edge w;
    w.d = sa > sb ? -a.n : a.n;
    w.n = LeftNormal(w.d);
    w.c = w.n.Dot(m_v[u].p);
    w.run = 0.0;
    w.started = false;
    const int we = static_cast<int>(m_e.size());
    m_e.push_back(w);
    const Vertex k = m_v[u];
    const int z1 = AddVertex(k.L, we, k.p, k.node);
    const int z2 = AddVertex(we, k.R, k.p, k.node);
    Link(k.prev, z1);
    Link(z1, z2);
    Link(z2, k.next);
    m_v[u].alive = false;
    Prepare(z1);
    Prepare(z2);
}

bool Wavefront::NextEventTime(double& best) const
{
    best = kInf;
    for (const Edge& e : m_e)
        if (!e.started && e.run > 0.0 && e.h > m_now) best = std::min(best, e.h);

    std::vector<int> alive;
    for (int u = 0; u < static_cast<int>(m_v.size()); ++u)
        if (m_v[u].alive) alive.push_back(u);

    for (int u : alive) {
        const int w = m_v[u].next;
        if (w == u) continue;
        const Edge& e = m_e[m_v[u].R];
        const double len = e.d.Dot(Pos(w) - Pos(u));
        const double rate = e.d.Dot(m_v[w].v - m_v[u].v);
        if (rate < -m_rateTol) best = std::min(best, m_now + std::max(len, 0.0) / -rate);
    }
    for (int u : alive) {
        const Vertex& ku = m_v[u];
        const Vector2d pu = Pos(u);
        for (int x : alive) {
            const Vertex& kx = m_v[x];
            if (!MayHit(u, x)) continue;
            const Edge& e = m_e[kx.R];
            const double gap = e.n.Dot(pu) - (e.c + Offset(e, m_now));
            const double rate = e.n.Dot(ku.v) - Speed(e);
            if (rate >= -m_rateTol || gap < -m_tol) continue;
            if (gap <= m_tol && Siblings(u, x)) continue;
            const double t = m_now + std::max(gap, 0.0) / -rate;
            if (t >= best) continue;
            const Vector2d p = PosAt(u, t), a = PosAt(x, t), b = PosAt(kx.next, t);
            const double len = e.d.Dot(b - a), along = e.d.Dot(p - a);
            if (len < -m_tol || along < -m_tol || along > len + m_tol) continue;
            best = t;
        }
    }
    return best < kInf;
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
    }
    for (int u : affected)
        if (isStarting(m_v[u].R)) AddArc(m_v[u].node, m_v[m_v[u].next].node, MovingFace(m_v[u].R), m_e[m_v[u].R].faceWaiting);
    for (int u : affected)
        if (m_v[u].alive) Prepare(u);
    return true;
}

void Wavefront::Merge(int u, int w)
{
    StopHere(u);
    StopHere(w);
    Unite(m_v[u].node, m_v[w].node);
    const Vector2d p = (m_v[u].p + m_v[w].p) * 0.5;
    const int z = AddVertex(m_v[u].L, m_v[w].R, p, Find(m_v[u].node));
    const int before = m_v[u].prev, after = m_v[w].next;
    Link(before, z);
    Link(z, after);
    m_v[u].alive = false;
    m_v[w].alive = false;
    Prepare(z);
}

// Removes edges that shrank to nothing, and loops of one or two vertices (a digon's two edges lie
// on one line and close against each other).
bool Wavefront::CollapsePass()
{
    bool changed = false;
    const int count = static_cast<int>(m_v.size());
    for (int u = 0; u < count; ++u) {
        if (!m_v[u].alive) continue;
        const int w = m_v[u].next;
        if (w == u) {
            StopHere(u);
            m_v[u].alive = false;
            changed = true;
            continue;
        }
        if (m_v[w].next == u) {
            StopHere(u);
            StopHere(w);
            if ((m_v[u].p - m_v[w].p).Length() > m_tol)
                AddArc(m_v[u].node, m_v[w].node, FaceOf(m_v[u].L), FaceOf(m_v[u].R));
            else
                Unite(m_v[u].node, m_v[w].node);
            m_v[u].alive = false;
            m_v[w].alive = false;
            changed = true;
            continue;
        }
        if ((Pos(u) - Pos(w)).Length() > m_tol) continue;
        // A vertical edge put between collinear edges starts at zero length and grows.
        const Edge& e = m_e[m_v[u].R];
        if (e.outline < 0 && e.d.Dot(m_v[w].v - m_v[u].v) > m_rateTol) continue;
        Merge(u, w);
        changed = true;
    }
    return changed;
}

// A vertex between antiparallel edges is the tip of a sliver of zero width: the two edges close
// against each other up to the nearer of the two neighbours.
bool Wavefront::ZipPass()
{
    const int count = static_cast<int>(m_v.size());
    for (int u = 0; u < count; ++u) {
        if (!m_v[u].alive) continue;
        const Edge& el = m_e[m_v[u].L];
        const Edge& er = m_e[m_v[u].R];
        if (!(el.n.Dot(er.n) < 0.0 && std::fabs(el.n.Cross(er.n)) <= kParallelSin)) continue;
        const int a = m_v[u].prev, b = m_v[u].next;
        StopHere(u);
        StopHere(a);
        StopHere(b);
        const Vector2d pu = m_v[u].p, pa = m_v[a].p, pb = m_v[b].p;
        const double la = (pa - pu).Length(), lb = (pb - pu).Length();
        const int left = FaceOf(m_v[u].L), right = FaceOf(m_v[u].R);
        if (std::fabs(la - lb) <= m_tol) {
            if (la > m_tol) AddArc(m_v[u].node, m_v[a].node, left, right);
            Unite(m_v[a].node, m_v[b].node);
            m_v[u].alive = false;
            m_v[a].alive = false;
            m_v[b].alive = false;
            if (m_v[a].prev == b) return true; // the loop was this sliver alone
            const int z = AddVertex(m_v[a].L, m_v[b].R, (pa + pb) * 0.5, Find(m_v[a].node));
            const int before = m_v[a].prev, after = m_v[b].next;
            Link(before, z);
            Link(z, after);
            Prepare(z);
        } else if (la < lb) {
            AddArc(m_v[u].node, m_v[a].node, left, right);
            const int z = AddVertex(m_v[a].L, m_v[u].R, pa, m_v[a].node);
            const int before = m_v[a].prev;
            m_v[u].alive = false;
            m_v[a].alive = false;
            Link(before, z);
            Link(z, b);
            Prepare(z);
        } else {
            AddArc(m_v[u].node, m_v[b].node, left, right);
            const int z = AddVertex(m_v[u].L, m_v[b].R, pb, m_v[b].node);
            const int after = m_v[b].next;
            m_v[u].alive = false;
            m_v[b].alive = false;
            Link(a, z);
            Link(z, after);
            Prepare(z);
        }
        return true;
    }
    return false;
}

// Vertex u has reached the segment that starts at x: the wavefront splits there (or, across two
// loops, joins). A vertex meeting a segment's end point needs no case of its own: the split
// leaves a zero-length edge that the next collapse pass removes.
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
    m_v[u1].prev = up;
    m_v[u1].next = y;
    m_v[u2].prev = x;
    m_v[u2].next = un;
    m_v[up].next = u1;
    m_v[y].prev = u1;
    m_v[x].next = u2;
    m_v[un].prev = u2;
    Prepare(u1);
    Prepare(u2);
}

bool Wavefront::SplitPass()
{
    const int count = static_cast<int>(m_v.size());
    for (int u = 0; u < count; ++u) {
        if (!m_v[u].alive) continue;
        const Vector2d pu = Pos(u);
        for (int x = 0; x < count; ++x) {
            if (!m_v[x].alive) continue;
            const Vertex& ku = m_v[u];
            const Vertex& kx = m_v[x];
            if (!MayHit(u, x)) continue;
            const Edge& e = m_e[kx.R];
            if (DistanceToSegment(pu, Pos(x), Pos(kx.next)) > m_tol) continue;
            const double gap = e.n.Dot(pu) - (e.c + Offset(e, m_now));
            const double rate = e.n.Dot(ku.v) - Speed(e);
            if (gap < -m_tol || rate >= -m_rateTol || Siblings(u, x)) continue;
            Split(u, x);
            return true;
        }
    }
    return false;
}

bool Wavefront::Resolve(std::wstring& reason)
{
    ApplyStarts();
    // Every pass removes a vertex, an edge or a contact; the bound only guards against a
    // wavefront that tolerances keep from settling.
    const std::size_t limit = 16 * m_v.size() + 64;
    for (std::size_t pass = 0; pass < limit; ++pass) {
        if (CollapsePass()) continue;
        if (ZipPass()) continue;
        if (SplitPass()) continue;
        return true;
    }
    reason = L"the roof surface could not be resolved at height " + std::to_wstring(m_now);
    return false;
}

bool Wavefront::Run(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges, SkeletonSurface& out,
                    std::wstring& reason)
{
    const int n = static_cast<int>(outline.size());
    double base = kInf, maxRun = 0.0;
    for (const SkeletonEdge& e : edges)
        if (e.run > 0.0) {
            base = std::min(base, e.height);
            maxRun = std::max(maxRun, e.run);
        }
    if (!(base < kInf)) {
        reason = L"no edge of the outline defines a slope";
        return false;
    }
    m_rateTol = 1e-9 * (1.0 + maxRun);
    m_now = base;
    for (int i = 0; i < n; ++i) {
        Edge e;
        const Vector2d a = outline[i], b = outline[(i + 1) % n];
        e.d = (b - a) / (b - a).Length();
        e.n = LeftNormal(e.d);
        e.c = e.n.Dot(a);
        e.run = edges[i].run;
        e.outline = i;
        if (e.run > 0.0) {
            // Heights within the tolerance of the lowest start together: one event, no sliver.
            e.h = edges[i].height - base <= m_tol ? base : edges[i].height;
            e.started = e.h <= base;
        }
        m_e.push_back(e);
    }
    for (int i = 0; i < n; ++i) {
        m_outlineNodes.push_back(NewNode(outline[i], base));
        AddVertex((i + n - 1) % n, i, outline[i], m_outlineNodes.back());
    }
    for (int i = 0; i < n; ++i) {
        Link(i, (i + 1) % n);
        AddArc(m_outlineNodes[i], m_outlineNodes[(i + 1) % n], FaceOf(i), -1);
    }
    for (int i = 0; i < n; ++i)
        if (m_v[i].alive) Prepare(i);
    if (!Resolve(reason)) return false;

    // Each event removes or splits at least one edge or vertex; the bound stops a run that
    // numerical noise keeps from finishing.
    const std::size_t limit = 64 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n) + 1024;
    for (std::size_t step = 0;; ++step) {
        bool any = false;
        for (const Vertex& k : m_v) any = any || k.alive;
        if (!any) break;
        double t = kInf;
        if (!NextEventTime(t)) {
            reason = L"part of the outline is enclosed by edges without slope: no sloped edge reaches it";
            return false;
        }
        if (step >= limit) {
            reason = L"the roof surface did not settle after " + std::to_wstring(step) + L" events";
            return false;
        }
        m_now = std::max(m_now, t);
        if (!Resolve(reason)) return false;
    }
    return Extract(out, reason);
}

bool Wavefront::Extract(SkeletonSurface& out, std::wstring& reason)
{
    // Nodes closer than the tolerance are one point, whichever events made them.
    {
        std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::vector<int>> grid;
        const double cell = std::max(m_tol, 1e-300) * 4.0;
        auto key = [&](const Vec3& p, int dx, int dy, int dz) {
            return std::make_tuple(static_cast<std::int64_t>(std::floor(p.x / cell)) + dx,
                                   static_cast<std::int64_t>(std::floor(p.y / cell)) + dy,
                                   static_cast<std::int64_t>(std::floor(p.z / cell)) + dz);
        };
        for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
            if (Find(i) != i) continue;
            const Vec3& p = m_nodes[i];
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto it = grid.find(key(p, dx, dy, dz));
                        if (it == grid.end()) continue;
                        for (int j : it->second) {
                            const Vec3 d = Sub(p, m_nodes[j]);
                            if (Dot(d, d) <= m_tol * m_tol) Unite(i, j);
                        }
                    }
            grid[key(p, 0, 0, 0)].push_back(i);
        }
    }
    std::vector<int> index(m_nodes.size(), -1);
    out.nodes.clear();
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
        const int r = Find(i);
        if (index[r] < 0) {
            index[r] = static_cast<int>(out.nodes.size());
            out.nodes.push_back({m_nodes[r].x, m_nodes[r].y, m_nodes[r].z});
        }
        index[i] = index[r];
    }
    out.baseHeight = m_nodes.empty() ? 0.0 : m_nodes[0].z;
    out.outlineNodes.clear();
    for (int node : m_outlineNodes) out.outlineNodes.push_back(index[node]);

    std::vector<std::vector<std::pair<int, int>>> halfArcs(m_faces.size());
    for (const Arc& arc : m_arcs) {
        const int a = index[arc.a], b = index[arc.b];
        if (a == b) continue;
        if (arc.left >= 0) halfArcs[arc.left].push_back({a, b});
        if (arc.right >= 0) halfArcs[arc.right].push_back({b, a});
    }

    out.faces.clear();
    for (std::size_t f = 0; f < m_faces.size(); ++f) {
        const SkeletonFace& face = m_faces[f];
        // A piece of boundary run both ways belongs to a sliver of no area.
        std::map<std::pair<int, int>, int> count;
        for (const auto& h : halfArcs[f]) ++count[h];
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

        const Vec3 nrm{face.normal.x, face.normal.y, face.normal.z};
        const Vec3 e1 = Unit(std::fabs(nrm.z) < 0.9 ? Cross({0, 0, 1}, nrm) : Cross({1, 0, 0}, nrm));
        const Vec3 e2 = Cross(nrm, e1);
        auto flat = [&](int node) {
            const Vec3 q{out.nodes[node].x, out.nodes[node].y, out.nodes[node].z};
            return Vector2d(Dot(q, e1), Dot(q, e2));
        };

        std::map<int, std::vector<int>> outgoing;
        for (int i = 0; i < static_cast<int>(arcs.size()); ++i) outgoing[arcs[i].first].push_back(i);
        std::vector<bool> used(arcs.size(), false);
        std::vector<std::vector<int>> cycles;
        for (int s = 0; s < static_cast<int>(arcs.size()); ++s) {
            if (used[s]) continue;
            std::vector<int> cycle{arcs[s].first};
            used[s] = true;
            int cur = s;
            for (;;) {
                const int at = arcs[cur].second;
                const Vector2d back = flat(arcs[cur].first) - flat(at);
                int best = -1;
                double bestTurn = kInf;
                for (int c : outgoing[at]) {
                    if (used[c] && c != s) continue;
                    const Vector2d ahead = flat(arcs[c].second) - flat(at);
                    // Clockwise turn from the way back to the way on: the smallest keeps the face
                    // on the left where the boundary touches itself.
                    double turn = -std::atan2(back.Cross(ahead), back.Dot(ahead));
                    if (turn <= 0.0) turn += 2.0 * kPi;
                    if (turn < bestTurn) {
                        bestTurn = turn;
                        best = c;
                    }
                }
                if (best < 0) {
                    reason = L"the roof surface has an open face";
                    return false;
                }
                if (best == s) break;
                used[best] = true;
                cycle.push_back(at);
                cur = best;
            }
            cycles.push_back(cycle);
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
                perimeter += (b - a).Length();
            }
            if (std::fabs(area) <= m_tol * perimeter) continue; // thinner than the tolerance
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
            piece.loops.push_back(r.nodes);
            made.push_back(piece);
        }
        for (const Ring& h : holes) {
            std::size_t owner = 0;
            if (outers.size() > 1) {
                // A point just inside the hole (right of its first edge) picks the ring around it.
                const Vector2d a = flat(h.nodes[0]), b = flat(h.nodes[1]);
                const Vector2d probe = (a + b) * 0.5 + LeftNormal((b - a).GetNormalized()) * (-10.0 * m_tol);
                double smallest = kInf;
                for (std::size_t o = 0; o < outers.size(); ++o) {
                    bool inside = false;
                    const auto& ring = outers[o].nodes;
                    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                        const Vector2d pi = flat(ring[i]), pj = flat(ring[j]);
                        if ((pi.Y() > probe.Y()) != (pj.Y() > probe.Y()) &&
                            probe.X() < (pj.X() - pi.X()) * (probe.Y() - pi.Y()) / (pj.Y() - pi.Y()) + pi.X())
                            inside = !inside;
                    }
                    if (inside && outers[o].area < smallest) {
                        smallest = outers[o].area;
                        owner = o;
                    }
                }
            }
            made[owner].loops.push_back(h.nodes);
        }
        for (auto& m : made) out.faces.push_back(std::move(m));
    }
    return true;
}

} // namespace

bool BuildSkeletonSurface(const std::vector<Vector2d>& outline, const std::vector<SkeletonEdge>& edges,
                          double tolerance, SkeletonSurface& surface, std::wstring& reason)
{
    if (outline.size() < 3 || outline.size() != edges.size()) {
        reason = L"the outline needs at least three edges, each with its slope";
        return false;
    }
    Wavefront wavefront(tolerance);
    return wavefront.Run(outline, edges, surface, reason);
}

} // namespace vexo::roof
