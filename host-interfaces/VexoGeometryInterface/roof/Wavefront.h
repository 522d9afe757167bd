// The kinetic wavefront behind the roof surface: loops of vertices between moving edge lines,
// advanced from event to event in a queue ordered by height. Every edge line moves inward at its
// run once it has started (an edge that has not started yet, or has run 0, stands still); every
// vertex moves along the intersection of its two lines. Events are an edge shrinking to nothing, a
// vertex reaching another edge's line inside one of its pieces (a split, or across two loops a
// join), and an edge starting. Only what an event changed is looked at again: an edge's collapse
// is computed from its two end vertices, and a vertex that can split (one turning right) keeps the
// heights at which it reaches the other edges' lines, nearest first. The traces of the vertices
// become the arcs of the surface, each with the faces on its two sides.
#pragma once

#include "VexoGeometryInterface/roof/SkeletonSurface.h"
#include "VexoMathInterface/Vector2d.h"

#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace vexo::roof {

struct Point3d {
    double x, y, z;
};

// A piece of the surface's graph between two nodes, with the face on its left seen against the
// face's outward normal and the one on its right (-1: none).
struct SurfaceArc {
    int a, b, left, right;
};

// The traced surface before its faces are put together: nodes (with a union-find forest of nodes
// that are one point), arcs, and the faces' planes without their loops.
struct TracedSurface {
    std::vector<Point3d> nodes;
    std::vector<int> parent;
    std::vector<SurfaceArc> arcs;
    std::vector<SkeletonFace> faces;

    int AddNode(double x, double y, double z);
    int Find(int node);
    // The smaller index stays the root, so that the result does not depend on the call order.
    void Unite(int a, int b);
};

class Wavefront {
public:
    // `start` is the height at which the loops are given; `lo` and `hi` bound every point the
    // wavefront can reach (a vertex's contact with a line outside them is no event).
    Wavefront(double tolerance, double start, const Vector2d& lo, const Vector2d& hi);

    // An edge line through `point` along `direction` (unit), moving to its left. A started edge's
    // line is at its own place at height `height` and moves at `run` from there on, also below
    // `height` (pushed outward before it); an edge that has not started stands still until the
    // front reaches `height`. `outline` names the outline edge whose plane it traces.
    int AddEdge(const Vector2d& point, const Vector2d& direction, double height, double run, bool started, int outline);

    // A closed loop whose interior lies to the left: edge edges[k] runs from points[k] to
    // points[k + 1].
    void AddLoop(const std::vector<Vector2d>& points, const std::vector<int>& edges);

    // Where collinear moving neighbours of unequal speed first meet only as the front moves (not
    // in the given loops, where a vertical step between them is meant), the faster one takes over
    // the slower one's piece: the planes meet along the line they share at that height, and the
    // surface goes on without a step. Off, a vertical step is put between them as well. An edge
    // that stands still is never taken over: a wall stays a wall.
    void SetOvertaking(bool on) { m_overtake = on; }

    // Advances the front up to height `until` (infinity: until every loop has closed). False with
    // a reason when the front cannot be resolved or, running to the end, when part of it never
    // closes because no moving edge reaches it.
    bool Run(double until, std::wstring& reason);

    // The loops still alive, at the height reached.
    struct Loop {
        std::vector<Vector2d> points;
        std::vector<int> edges;
    };
    std::vector<Loop> Front() const;

    // Edges inserted between collinear neighbours of unequal speed are appended after the given
    // ones: their direction, a point of their line and whether they are outline edges.
    int EdgeCount() const { return static_cast<int>(m_e.size()); }
    Vector2d EdgeDirection(int e) const { return m_e[e].d; }
    Vector2d EdgePoint(int e) const { return m_e[e].n * m_e[e].c; }
    int EdgeOutline(int e) const { return m_e[e].outline; }

    TracedSurface& Traced() { return m_surface; }

private:
    struct Edge {
        Vector2d d;       // unit direction
        Vector2d n;       // unit inward normal, left of d
        double c = 0.0;   // n . p = c on the edge's line at its start height
        double h = 0.0;   // start height
        double run = 0.0;
        bool started = false;
        int outline = -1;
        int faceWaiting = -1;
        int faceMoving = -1;
        std::vector<int> pieces; // vertices whose right edge this is, dead ones pruned lazily
    };

    struct Vertex {
        Vector2d p;      // position at height t
        double t = 0.0;
        double born = 0.0;
        Vector2d v;      // velocity per unit of height
        int L = -1, R = -1;
        int prev = -1, next = -1;
        int node = -1;   // where this vertex's trace starts
        bool alive = true;
        bool reflex = false;
        unsigned segmentStamp = 0; // the collapse of the edge piece from this vertex to the next
        unsigned splitStamp = 0;
    };

    // Heights at which a vertex reaches other edges' lines, in batches of the nearest few so that
    // a vertex that dies early does not pay for all of them; each batch twice the last, so that
    // one that passes many lines looks at all edges only a few times. Only heights up to where
    // one of the vertex's own edge pieces shrinks to nothing count: the vertex cannot live longer
    // unless a neighbour changes, and then the bound is looked at again.
    struct Candidates {
        std::vector<std::pair<double, int>> batch; // nearest last
        std::pair<double, int> done{-1e300, -1};   // everything up to here has been handed out
        double limit = -1e300;                     // the bound of the batches so far
        std::size_t size = 16;
        bool exhausted = false;                    // nothing is left up to the bound
    };

    // An edge's line as the candidate scan reads it: n . p = c0 + rate * t; `waits` when the
    // line will start moving later, which the scan leaves to HitTime.
    struct Line {
        double nx, ny, c0, rate;
        bool waits, empty;
    };
    Line LineOf(const Edge& e) const;

    enum Kind { Start = 0, Segment = 1, SplitCheck = 2 };
    struct Event {
        double t;
        int kind;
        int id;
        unsigned stamp;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const
        {
            if (a.t != b.t) return a.t > b.t;
            if (a.kind != b.kind) return a.kind > b.kind;
            return a.id > b.id;
        }
    };

    double Offset(const Edge& e, double t) const { return e.started ? e.run * (t - e.h) : 0.0; }
    double Speed(const Edge& e) const { return e.started ? e.run : 0.0; }
    Vector2d PosAt(int u, double t) const { return m_v[u].p + m_v[u].v * (t - m_v[u].t); }
    Vector2d Pos(int u) const { return PosAt(u, m_now); }

    int FaceOf(int e);
    int WaitingFace(int e);
    int MovingFace(int e);
    int NewNode(const Vector2d& p, double z) { return m_surface.AddNode(p.X(), p.Y(), z); }
    void AddArc(int a, int b, int left, int right) { m_surface.arcs.push_back({a, b, left, right}); }
    void StopHere(int u);
    int AddVertex(int L, int R, const Vector2d& p, int node, bool snap = false);
    void Link(int a, int b);
    void Prepare(int u);
    void Overtake(int u, bool rightGoes, bool snap = false);
    void Replace(int first, int second, const Vector2d& p, int node, bool snap = false);
    void Touch(int u) { m_touched.push_back(u); }

    bool MayHit(int u, int x) const
    {
        const Vertex& ku = m_v[u];
        const Vertex& kx = m_v[x];
        return x != u && x != ku.next && kx.next != u && kx.next != ku.prev && kx.R != ku.L && kx.R != ku.R;
    }
    // Vertices that one event made at one point move apart: touching there is no new event.
    bool Siblings(int u, int x) const;

    bool ApplyStarts();
    bool Resolve(std::wstring& reason);
    bool Settle(int u);
    bool CloseSmallLoop(int u);
    bool MergeWithNext(int u);
    bool Zip(int u);
    bool TrySplit(int u);
    void Merge(int u, int w);
    void Split(int u, int x);

    void Schedule(int u);
    void ScheduleSegment(int u);
    void ScheduleSplit(int u);
    bool IsReflex(int u) const;
    bool IsSliverTip(int u) const;
    double ParallelSin() const;
    // Beyond the bounds the wavefront can reach, by more than round-off.
    bool OutOfReach(double x, double y) const
    {
        const double margin = 100.0 * m_tol;
        return x < m_lo.X() - margin || y < m_lo.Y() - margin || x > m_hi.X() + margin || y > m_hi.Y() + margin;
    }
    double HitTime(int u, const Edge& e) const;
    const std::pair<double, int>* NextCandidate(int u);
    double Lifetime(int u) const;
    double CollapseTime(int u) const;
    void AddCandidatesFor(int e);

    double m_tol;
    double m_rateTol = 1e-9;
    double m_maxRun = 0.0;
    double m_scale = 0.0;
    double m_timeTol = 0.0;
    double m_now;
    Vector2d m_lo, m_hi;
    std::vector<Edge> m_e;
    std::vector<Line> m_lines; // one per edge
    std::vector<Vertex> m_v;
    std::vector<Candidates> m_cand;     // per vertex, filled for reflex vertices
    std::vector<int> m_touched;
    std::vector<int> m_work;
    std::priority_queue<Event, std::vector<Event>, Later> m_queue;
    std::size_t m_changes = 0;
    std::size_t m_changeLimit = 0;
    bool m_prepared = false;
    bool m_running = false; // past the given loops' own contacts
    bool m_overtake = false;
    TracedSurface m_surface;
};

} // namespace vexo::roof
