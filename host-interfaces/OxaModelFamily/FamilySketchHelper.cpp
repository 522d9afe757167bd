/*
 * Merges sketch lines and arcs into one region polygon. Each curve becomes a Piece in the helper's
 * plane, piece ends that meet are gathered into nodes, and loops are walked from node to node. The
 * loops are then tested for crossing and nesting, turned to the wanted direction and handed to the
 * caller's polygon while the map is filled. That last step comes after every check, which is why a
 * failure leaves the caller's objects alone. A piece keeps its drawn direction throughout; running
 * it backwards is a flag stored beside its position.
 */
#include "OxaModelFamily/FamilySketchHelper.h"

#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsLine.h"

#include <cmath>

namespace tesk {

namespace {

using vexo::Vector2d;
using vexo::Vector3d;

// One tolerance serves for distance from the plane, the shortest accepted curve and the joining of
// ends.
constexpr double kEps = vexo::GeometryTolerances::POINT_EPS;

// One boundary curve in the helper's plane.
struct Piece {
    int index = 0;
    Vector2d start, end;
    bool isArc = false;
    Vector2d center;
    double radius = 0.0;
    // Sense from start to end, seen against the frame's Z axis; read for arcs only.
    bool counterClockwise = true;

    // Reversing swaps the ends and, for an arc, the sense as well; swapping the ends alone would
    // give the complementary arc. A quarter circle from (1,0) to (0,1) about the origin runs from
    // 0 to pi/2 counter-clockwise, and reversed from pi/2 to 0 clockwise.
    vexo::OwnerPtr<vexo::ICurve2d> Make(bool reversed) const
    {
        const Vector2d s = reversed ? end : start, e = reversed ? start : end;
        if (!isArc) return vexo::ILine2d::Create(s, e);
        auto angle = [&](const Vector2d& p) { return std::atan2(p.Y() - center.Y(), p.X() - center.X()); };
        return vexo::IArc2d::Create(center, radius, angle(s), angle(e), reversed ? !counterClockwise : counterClockwise);
    }
};

// Takes a point in the frame's own coordinates, so its Z is the distance from the plane.
bool InPlane(const Vector3d& local) { return std::fabs(local.Z()) <= kEps; }

// Projects one curve into the frame. On failure the piece may be partly filled, so the caller must
// drop it.
FamilySketchState ToPiece(const vexo::Coordinate3d& frame, const IFamily2DSketchCurve* curve, int index, Piece& piece)
{
    if (!curve) return FSS_InvalidCurve;
    if (curve->GetCurveType() != FamilySketchCurveType::Line && curve->GetCurveType() != FamilySketchCurveType::Arc)
        return FSS_UnsupportedCurve;
    if (curve->IsReferenceLine()) return FSS_UnsupportedCurve;
    const vexo::IGraphicsCurve3d* geometry = curve->GetGeometryCurve();
    if (!geometry) return FSS_InvalidCurve;
    const Vector3d s = frame.GetLocalPoint(geometry->GetStartPoint()), e = frame.GetLocalPoint(geometry->GetEndPoint());
    if (!s.IsFinite() || !e.IsFinite() || !InPlane(s) || !InPlane(e) || geometry->GetLength() <= kEps) return FSS_InvalidCurve;
    piece.index = index;
    piece.start = {s.X(), s.Y()};
    piece.end = {e.X(), e.Y()};
    if (const auto* arc = dynamic_cast<const vexo::IGraphicsArc*>(geometry)) {
        const Vector3d c = frame.GetLocalPoint(arc->GetCenter());
        // The Z part of the arc's normal is 1 when it faces the same way as the plane and -1 when
        // it faces the other way; anything between means a tilted arc. The arc is taken to run
        // counter-clockwise about its own normal, so a normal facing away makes it clockwise here.
        const double facing = frame.GetLocalVector(arc->GetNormal()).Z();
        if (!InPlane(c) || std::fabs(std::fabs(facing) - 1.0) > 1e-9) return FSS_InvalidCurve;
        piece.isArc = true;
        piece.center = {c.X(), c.Y()};
        piece.radius = arc->GetRadius();
        piece.counterClockwise = facing > 0;
    }
    return FSS_Valid;
}

// Points of the loop closely enough to measure its area and test inclusion.
std::vector<Vector2d> Outline(const vexo::IPolyCurve& loop)
{
    std::vector<Vector2d> points;
    for (int i = 0; i < loop.GetCurveCount(); ++i) {
        const vexo::ICurve2d* c = loop.GetCurve(i);
        int steps = 1;
        if (c->GetType() == vexo::Curve2dType::Arc) {
            const double span = std::fabs(static_cast<const vexo::IArc2d*>(c)->GetSpan());
            // At least two steps, so that an arc adds a point off its chord. A half disc of one
            // arc and one line would otherwise give two points and no area.
            steps = std::max(2, static_cast<int>(std::ceil(span / vexo::GeometryTolerances::TESSELLATION_ANGLE)));
        }
        // The end point of each curve is left out, because the next curve starts there and the
        // outline closes from last to first.
        for (int k = 0; k < steps; ++k) points.push_back(c->GetPointAt(static_cast<double>(k) / steps));
    }
    return points;
}

// Shoelace sum, positive for a counter-clockwise outline. The square (0,0), (1,0), (1,1), (0,1)
// gives 0+1+1+0 = 2, hence an area of 1.
double SignedArea(const std::vector<Vector2d>& p)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) twice += p[i].Cross(p[(i + 1) % p.size()]);
    return 0.5 * twice;
}

// Even-odd test with a ray towards +X. The uneven comparison of Y counts a corner on the ray once
// where the outline passes through it, and skips level edges, so the division never meets a zero
// height. For (0.5,0.5) in the unit square only the edge at X = 1 toggles the answer.
bool Inside(const Vector2d& q, const std::vector<Vector2d>& p)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].Y() > q.Y()) != (p[j].Y() > q.Y()) &&
            q.X() < (p[j].X() - p[i].X()) * (q.Y() - p[i].Y()) / (p[j].Y() - p[i].Y()) + p[i].X())
            in = !in;
    return in;
}

// A flip renews the pieces and the curve but not the outline and area, which keep the direction of
// the first walk.
struct Loop {
    std::vector<std::pair<int, bool>> pieces; // position in the piece list, reversed
    vexo::OwnerPtr<vexo::IPolyCurve> curve;
    std::vector<Vector2d> outline;
    double area = 0.0;
};

// Keeps the order given, so a position in the list is also the curve's position in the loop; the
// map keys depend on that.
vexo::OwnerPtr<vexo::IPolyCurve> Build(const std::vector<Piece>& pieces, const std::vector<std::pair<int, bool>>& order)
{
    auto loop = vexo::IPolyCurve::Create();
    for (const auto& [p, reversed] : order) loop->AddCurve(pieces[p].Make(reversed));
    return loop;
}

} // namespace

// The first bad curve in list order decides the state, before any joining is tried.
FamilySketchState FamilySketchHelper::GenMergedPolygon(vexo::IPolygon* polygon, MergeMap& map) const
{
    if (!polygon) return FSS_NoPolygon;
    if (m_curves.empty()) return FSS_NoCurve;
    std::vector<Piece> pieces(m_curves.size());
    for (std::size_t i = 0; i < m_curves.size(); ++i)
        if (FamilySketchState s = ToPiece(m_coordinate, m_curves[i], static_cast<int>(i), pieces[i]); s != FSS_Valid) return s;

    // Curve ends that meet become one node; each node must join exactly two ends.
    std::vector<Vector2d> nodes;
    std::vector<std::vector<std::pair<int, bool>>> ends; // per node: (piece, is its end point)
    // Finds the first node within the tolerance or adds one. A node stays at the point that made
    // it, and the curves' own ends are not moved onto it. Both lists grow together, so one index
    // serves for both.
    auto nodeOf = [&](const Vector2d& p) {
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if ((nodes[n] - p).Length() <= kEps) return static_cast<int>(n);
        nodes.push_back(p);
        ends.emplace_back();
        return static_cast<int>(nodes.size() - 1);
    };
    std::vector<int> startNode(pieces.size()), endNode(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        startNode[i] = nodeOf(pieces[i].start);
        ends[startNode[i]].emplace_back(static_cast<int>(i), false);
        endNode[i] = nodeOf(pieces[i].end);
        ends[endNode[i]].emplace_back(static_cast<int>(i), true);
    }
    // Past this check every node has exactly two entries, which the walk below needs when it reads
    // at[0] and at[1]. With both faults present, the node made first decides the state.
    for (const auto& e : ends) {
        if (e.size() < 2) return FSS_Open;
        if (e.size() > 2) return FSS_Branching;
    }

    // Walk the loops, each from its first unused curve.
    std::vector<bool> used(pieces.size(), false);
    std::vector<Loop> loops;
    // Going up the list makes each loop start with its lowest curve and orders the loops by that
    // curve.
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first]) continue;
        Loop loop;
        int piece = static_cast<int>(first);
        bool reversed = false;
        const int home = startNode[first];
        while (true) {
            used[piece] = true;
            loop.pieces.emplace_back(piece, reversed);
            const int node = reversed ? startNode[piece] : endNode[piece];
            if (node == home) break;
            const auto& at = ends[node];
            // Takes the entry of the node that is not the end just left. Leaving piece 0 forwards
            // matches (0, true); if the other entry is (2, true), piece 2 follows and runs
            // backwards.
            const auto next = at[0].first == piece && at[0].second != reversed ? at[1] : at[0];
            piece = next.first;
            reversed = next.second; // entering through its end point runs it backwards
            // With two ends at each node the walk gets home before it meets a used curve; this
            // return keeps the loop finite in any case.
            if (used[piece]) return FSS_Branching;
        }
        loops.push_back(std::move(loop));
    }

    // Validity is tested on a polygon of clones, so the caller's polygon is not touched and the
    // loops stay available for the final step.
    auto check = vexo::IPolygon::Create();
    for (Loop& loop : loops) {
        loop.curve = Build(pieces, loop.pieces);
        loop.outline = Outline(*loop.curve);
        loop.area = SignedArea(loop.outline);
        check->AddLoop(loop.curve->Clone());
    }
    if (!check->IsValid()) return FSS_Crossing;

    // One outer loop; every other loop directly inside it.
    int outer = -1;
    // Since the loops do not cross, one point of a loop tells whether it lies inside another.
    // Depth counts the loops around it: an outer loop, its hole and an island in the hole give 0,
    // 1 and 2, and the 2 is refused. Two loops side by side both give 0, which is refused as a
    // second outer loop.
    for (std::size_t i = 0; i < loops.size(); ++i) {
        int depth = 0;
        for (std::size_t j = 0; j < loops.size(); ++j)
            if (j != i && Inside(loops[i].outline.front(), loops[j].outline)) ++depth;
        if (depth > 1) return FSS_BadNesting;
        if (depth == 0) {
            if (outer >= 0) return FSS_BadNesting;
            outer = static_cast<int>(i);
        }
    }
    if (outer < 0) return FSS_BadNesting;

    // The outer loop goes first whatever its place: with loop 1 of three as the outer one, the
    // order is 1, 0, 2.
    std::vector<int> order{outer};
    for (std::size_t i = 0; i < loops.size(); ++i)
        if (static_cast<int>(i) != outer) order.push_back(static_cast<int>(i));
    for (std::size_t k = 0; k < order.size(); ++k) {
        Loop& loop = loops[order[k]];
        const bool wantCounterClockwise = k == 0;
        if ((loop.area > 0) != wantCounterClockwise) {
            // Run the loop the other way, keeping its first curve first.
            std::vector<std::pair<int, bool>> flipped{{loop.pieces[0].first, !loop.pieces[0].second}};
            // The remaining pieces follow from last to second, each with its flag turned: (0,
            // false), (3, false), (5, true) becomes (0, true), (5, false), (3, true). A loop of
            // one piece skips this step.
            for (std::size_t p = loop.pieces.size() - 1; p >= 1; --p)
                flipped.emplace_back(loop.pieces[p].first, !loop.pieces[p].second);
            loop.pieces = std::move(flipped);
            loop.curve = Build(pieces, loop.pieces);
        }
    }
    // Keys use the place in the new order, so the outer loop is 0. The map is not cleared first:
    // equal keys are overwritten and others stay.
    for (std::size_t k = 0; k < order.size(); ++k) {
        Loop& loop = loops[order[k]];
        for (std::size_t p = 0; p < loop.pieces.size(); ++p)
            map[std::make_tuple(static_cast<int>(k), static_cast<int>(p), 0)] = pieces[loop.pieces[p].first].index;
        polygon->AddLoop(std::move(loop.curve));
    }
    return FSS_Valid;
}

} // namespace tesk
