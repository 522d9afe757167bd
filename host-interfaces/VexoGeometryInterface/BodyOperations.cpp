/*
 * Builds solids with the Open CASCADE kernel by extruding or sweeping planar sections, and unites,
 * collects, transforms, simplifies and splits existing bodies. Section reads a polygon's loops and
 * their nesting, SectionMapper places them in space, and MakeLoopWire turns them into wires for
 * the kernel to sweep. Face ids travel beside the shapes in a FaceTags map, filled while the
 * kernel operation still exists, because its history links old shapes to new ones; TaggedBody then
 * writes them onto the finished body. Input tests come first, kernel work runs inside KernelCall,
 * and refused input gives null, or false from Split.
 */
#include "VexoGeometryInterface/internal/BodyOperations.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/internal/KernelCall.h"
#include "VexoGeometryInterface/internal/LoopOutline.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <NCollection_DataMap.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vexo::occ {
namespace {

constexpr double kPointEps = GeometryTolerances::POINT_EPS;

gp_Pnt P(const Vector3d& v) { return {v.X(), v.Y(), v.Z()}; }
gp_Dir D(const Vector3d& v) { return {v.X(), v.Y(), v.Z()}; }

bool InModelRange(const Vector3d& p)
{
    return std::fabs(p.X()) <= GeometryTolerances::MODEL_RANGE && std::fabs(p.Y()) <= GeometryTolerances::MODEL_RANGE &&
           std::fabs(p.Z()) <= GeometryTolerances::MODEL_RANGE;
}

// Every point within `reach` of `centre` along each axis.
bool InModelRange(const Vector3d& centre, double reach)
{
    const Vector3d r(reach, reach, reach);
    return InModelRange(centre + r) && InModelRange(centre - r);
}

bool FiniteFrame(const Coordinate3d& f)
{
    return f.Origin().IsFinite() && f.X().IsFinite() && f.Y().IsFinite() && f.Z().IsFinite();
}

// Solids, then faces outside any solid: what a body is made of.
void AppendParts(const TopoDS_Shape& shape, BRep_Builder& builder, TopoDS_Compound& into, int& count)
{
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next(), ++count) builder.Add(into, e.Current());
    for (TopExp_Explorer e(shape, TopAbs_FACE, TopAbs_SOLID); e.More(); e.Next(), ++count)
        builder.Add(into, e.Current());
}

// One solid stands alone; several are kept in a compound.
OwnerPtr<IBody> BodyOfParts(const std::vector<TopoDS_Shape>& parts)
{
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return MakeBody(parts.front());
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& s : parts) builder.Add(compound, s);
    return MakeBody(compound);
}

OwnerPtr<IBody> BodyOfSolids(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) solids.push_back(e.Current());
    return BodyOfParts(solids);
}

// Graphics node ids of faces, found again whatever the face's orientation.
using FaceTags = NCollection_DataMap<TopoDS_Shape, std::int64_t, TopTools_ShapeMapHasher>;

// Negative ids and shapes that are null or not faces are passed over, so callers can hand in an
// unset GraphicsNodeId (-1) or whatever the kernel returns. Binding a face again replaces its id.
void Tag(FaceTags& tags, const TopoDS_Shape& face, std::int64_t id)
{
    if (id >= 0 && !face.IsNull() && face.ShapeType() == TopAbs_FACE) tags.Bind(face, id);
}

OwnerPtr<IBody> TaggedBody(OwnerPtr<IBody> body, const FaceTags& tags)
{
    if (!body || tags.IsEmpty()) return body;
    // FacesOf and GetFace must number faces alike, since index i pairs them. The lookup finds a
    // face by its shared shape and location, so the body must be built from the tagged shapes
    // themselves, not from copies.
    const std::vector<TopoDS_Face> faces = FacesOf(*body);
    for (size_t i = 0; i < faces.size(); ++i)
        if (tags.IsBound(faces[i])) body->GetFace(static_cast<int>(i))->SetGraphicsNodeId(tags.Find(faces[i]));
    return body;
}

// The tags of the operands carried over to what an operation made of their faces.
template <typename Operation>
FaceTags CarriedTags(Operation& operation, const FaceTags& tags)
{
    FaceTags out;
    for (FaceTags::Iterator it(tags); it.More(); it.Next()) {
        // A removed face also has an empty Modified list, so without this test its id would be
        // kept as if the face had come through unchanged.
        if (operation.IsDeleted(it.Key())) continue;
        // An empty list means that the face is still in the result as it was. A face with id 7 cut
        // in two passes 7 to both pieces.
        const TopTools_ListOfShape& pieces = operation.Modified(it.Key());
        if (pieces.IsEmpty()) Tag(out, it.Key(), it.Value());
        for (const TopoDS_Shape& piece : pieces) Tag(out, piece, it.Value());
    }
    return out;
}

// --- sections ---------------------------------------------------------------------------------

class SectionMapper {
public:
    explicit SectionMapper(const Coordinate3d& frame) : m_frame(frame) {}
    Vector3d Point(const Vector2d& p) const { return m_frame.GetWorldPoint({p.X(), p.Y(), 0.0}); }
    Vector3d Vector(const Vector2d& v) const { return m_frame.GetWorldVector({v.X(), v.Y(), 0.0}); }
    const Coordinate3d& Frame() const { return m_frame; }

private:
    Coordinate3d m_frame;
};

TopoDS_Vertex MakeVertex(const Vector3d& p, double gap)
{
    BRep_Builder builder;
    TopoDS_Vertex v;
    // The vertex sits on the start of one curve while the previous curve ends `gap` away, so its
    // tolerance has to reach that end; twice the gap leaves room. With no gap the tolerance is
    // KERNEL_EPS.
    builder.MakeVertex(v, P(p), std::max(GeometryTolerances::KERNEL_EPS, 2.0 * gap));
    return v;
}

// A curve running from `from` to `to` over the parameters [u0, u0 + span] of `curve`; a negative
// span runs against the curve's own sense.
TopoDS_Edge CurveEdge(const Handle(Geom_Curve)& curve, double u0, double span, const TopoDS_Vertex& from,
                      const TopoDS_Vertex& to)
{
    if (span > 0) return BRepBuilderAPI_MakeEdge(curve, from, to, u0, u0 + span).Edge();
    // The kernel takes the parameters in ascending order. With u0 = 1 and span = -0.5 the edge is
    // built from `to` to `from` over [0.5, 1] and then reversed, so it still leads from `from` to
    // `to`.
    TopoDS_Edge e = BRepBuilderAPI_MakeEdge(curve, to, from, u0 + span, u0).Edge();
    e.Reverse();
    return e;
}

TopoDS_Edge MakeCurveEdge(const ICurve2d& c, const SectionMapper& map, const TopoDS_Vertex& from,
                          const TopoDS_Vertex& to)
{
    const Coordinate3d& f = map.Frame();
    switch (c.GetType()) {
    case Curve2dType::Line:
        return BRepBuilderAPI_MakeEdge(from, to).Edge();
    case Curve2dType::Arc: {
        const auto& a = static_cast<const IArc2d&>(c);
        Handle(Geom_Circle) circle =
            new Geom_Circle(gp_Ax2(P(map.Point(a.GetCenter())), D(f.Z()), D(f.X())), a.GetRadius());
        return CurveEdge(circle, a.GetStartAngle(), a.GetSpan(), from, to);
    }
    case Curve2dType::Ellipse: {
        const auto& e = static_cast<const IEllipse2d&>(c);
        Vector2d u = e.GetAxisDirection();
        double major = e.GetAxisRadius(), minor = e.GetCrossRadius(), shift = 0.0;
        if (major < minor) {
            // The kernel wants the larger semi-axis first: turn the axes a quarter and shift the
            // parameter to match (see IEllipse2d for the parametrisation).
            u = Vector2d(-u.Y(), u.X());
            std::swap(major, minor);
            // Take radii 2 along (1, 0) and 5 across it: the new major axis is (0, 1) and
            // parameter 0 becomes -pi/2, where the kernel's ellipse gives 2 * -1 along (-1, 0),
            // the same point (2, 0) from the centre.
            shift = -Constants::MATH_PI_2;
        }
        Handle(Geom_Ellipse) ellipse =
            new Geom_Ellipse(gp_Ax2(P(map.Point(e.GetCenter())), D(f.Z()), D(map.Vector(u))), major, minor);
        return CurveEdge(ellipse, e.GetStartAngle() + shift, e.GetSpan(), from, to);
    }
    }
    return {};
}

// The loop as a wire in the frame, running counter-clockwise about the frame's z axis when `ccw`;
// `edges` (when given) receives the edge of each curve of the loop, in order, and last the closing
// segment when there is one.
TopoDS_Wire MakeLoopWire(const IPolyCurve& loop, const loops::Outline& outline, const SectionMapper& map, bool ccw,
                         std::vector<TopoDS_Edge>* edges = nullptr)
{
    const int count = loop.GetCurveCount();
    std::vector<const ICurve2d*> curves;
    for (int i = 0; i < count; ++i) curves.push_back(loop.GetCurve(i));
    OwnerPtr<ICurve2d> closing;
    if (!outline.closedByChain) {
        closing = ILine2d::Create(curves.back()->GetEndPoint(), curves.front()->GetStartPoint());
        curves.push_back(closing.get());
    }
    // One vertex per junction, shared by the curves that meet there, so the wire is closed by
    // construction even where the curves meet only within POINT_EPS.
    const size_t n = curves.size();
    std::vector<TopoDS_Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2d start = curves[i]->GetStartPoint();
        // For i = 0 this is the last curve, (0 + n - 1) % n = n - 1, so the first vertex spans the
        // closing junction; below, the last edge ends at vertex n % n = 0 in the same way.
        const Vector2d prevEnd = curves[(i + n - 1) % n]->GetEndPoint();
        vertices[i] = MakeVertex(map.Point(start), (start - prevEnd).Length());
    }
    // The edges come in order and share their vertices, so they are put into the wire as they
    // are, without the wire maker's search for where each one connects.
    BRep_Builder builder;
    TopoDS_Wire w;
    builder.MakeWire(w);
    for (size_t i = 0; i < n; ++i) {
        TopoDS_Edge edge = MakeCurveEdge(*curves[i], map, vertices[i], vertices[(i + 1) % n]);
        if (edge.IsNull()) return {};
        builder.Add(w, edge);
        if (edges) edges->push_back(edge);
    }
    w.Closed(Standard_True);
    // A positive area means the loop runs counter-clockwise. Area -12 with `ccw` true differs and
    // is reversed; area -12 with `ccw` false, a hole, stays. The collected edges keep the order of
    // the curves either way.
    if ((outline.area > 0) != ccw) w.Reverse();
    return w;
}

// The section's points in the world, before and after the sweep, lie within the model range;
// a body beyond it would be refused by the kernel's tolerances anyway, only less clearly.
bool WithinModelRange(const Coordinate3d& frame, const std::vector<loops::Outline>& outlines, const Vector3d& sweep)
{
    const SectionMapper map(frame);
    for (const loops::Outline& o : outlines)
        for (const Vector2d& p : o.points) {
            const Vector3d w = map.Point(p);
            if (!InModelRange(w) || !InModelRange(w + sweep)) {
                RecordRefusal("extrusion", "a coordinate lies beyond the model range");
                return false;
            }
        }
    return true;
}

// The curves of the edges on the plane faces of a new solid, stored in it: a later union would
// otherwise work each of them out again for every solid it is given. A straight edge's curve on a
// plane is the same line in the plane's parameters, written down directly; other edges are
// projected.
void StorePlanarEdgeCurves(const TopoDS_Shape& solid)
{
    BRep_Builder builder;
    for (TopExp_Explorer f(solid, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        TopLoc_Location faceLocation;
        const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face, faceLocation));
        if (plane.IsNull()) continue;
        // This overload of BRep_Tool::Surface hands back the surface and its location separately,
        // so the location is applied here, and likewise to the line below; otherwise a moved face
        // would mix two coordinate systems.
        const gp_Pln pln = plane->Pln().Transformed(faceLocation.Transformation());
        const gp_Ax3& axes = pln.Position();
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            TopLoc_Location edgeLocation;
            double first = 0, last = 0;
            const Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(BRep_Tool::Curve(edge, edgeLocation, first, last));
            if (line.IsNull()) {
                BRepLib::BuildPCurveForEdgeOnPlane(edge, face);
                continue;
            }
            const gp_Lin lin = line->Lin().Transformed(edgeLocation.Transformation());
            double u = 0, v = 0;
            ElSLib::Parameters(pln, lin.Location(), u, v);
            const gp_Dir& d = lin.Direction();
            // The edge lies in the plane, so the dot products with its axes give a unit direction
            // and the 2D line keeps the 3D parameter. From (3, 4, 0) along (0, 1, 0) in the xy
            // plane, parameter 5 is (3, 9) on both, which is why the range is copied unchanged.
            const gp_Dir2d direction(d.Dot(axes.XDirection()), d.Dot(axes.YDirection()));
            builder.UpdateEdge(edge, new Geom2d_Line(gp_Pnt2d(u, v), direction), face, BRep_Tool::Tolerance(edge));
            builder.Range(edge, face, first, last);
        }
    }
}

// A polygon's loops with their outlines and nesting depths (0 outer, 1 hole, 2 island, ...).
struct Section {
    // Index i means the same loop in the four vectors. The loop pointers are borrowed, so the
    // polygon must outlive the section; a negative parent marks a loop that lies in no other.
    std::vector<const IPolyCurve*> loops;
    std::vector<loops::Outline> outlines;
    std::vector<int> parent;
    std::vector<int> depth;

    // A section the caller has tested already is not tested again (loops::ValidOutlines).
    bool Read(const IPolygon& polygon)
    {
        for (int i = 0; i < polygon.GetLoopCount(); ++i) loops.push_back(polygon.GetLoop(i));
        const std::vector<loops::Outline>* valid = loops::ValidOutlines(polygon, outlines);
        if (!valid) return false;
        if (valid != &outlines) outlines = *valid;
        parent = loops::Parents(outlines);
        for (size_t i = 0; i < loops.size(); ++i) {
            int d = 0;
            for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) ++d;
            depth.push_back(d);
        }
        return true;
    }
    // Even depths enclose material and odd depths are holes, so an island at depth 2 is the outer
    // loop of a solid of its own.
    bool IsOuter(size_t i) const { return depth[i] % 2 == 0; }
    // The side-face id of each curve of each loop (SweptFaceIds).
    std::vector<std::vector<std::int64_t>> SideIds(std::int64_t first) const
    {
        std::vector<size_t> order(loops.size());
        std::iota(order.begin(), order.end(), size_t{0});
        // Ids go to the outermost loops first, then to deeper ones, and the stable sort keeps
        // polygon order within a depth. With depths {1, 0}, closed loops of 4 and 3 curves and
        // first = 10, loop 1 gets 10 to 12 and loop 0 gets 13 to 16.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
        std::vector<std::vector<std::int64_t>> ids(loops.size());
        for (size_t i : order) {
            // Counts the closing segment that MakeLoopWire adds to an open loop, so that the ids
            // line up with its edge list.
            const int edges = loops[i]->GetCurveCount() + (outlines[i].closedByChain ? 0 : 1);
            for (int c = 0; c < edges; ++c) ids[i].push_back(first++);
        }
        return ids;
    }
};

// Each section edge's side faces take the id of its curve.
template <typename Maker>
void TagSides(FaceTags& tags, Maker& maker, const std::vector<TopoDS_Edge>& edges, const std::vector<std::int64_t>& ids)
{
    // Edge e and id e belong to the same curve. `maker` must be the object that swept these very
    // edges, as Generated looks them up in its history.
    for (size_t e = 0; e < edges.size() && e < ids.size(); ++e)
        for (const TopoDS_Shape& f : maker.Generated(edges[e])) Tag(tags, f, ids[e]);
}

} // namespace

// Sweeps each outer loop, with the holes directly inside it, into its own prism and gathers the
// prisms in one body. A negative length sweeps against `direction`, whose own length does not
// matter. A length within POINT_EPS of zero gives null, as does an invalid section.
OwnerPtr<IBody> ExtrudePolygon(const Coordinate3d& frame, const IPolygon& polygon, const Vector3d& direction,
                               double length, const SweptFaceIds* faceIds)
{
    if (!FiniteFrame(frame) || !direction.IsFinite() || !std::isfinite(length) || std::fabs(length) <= kPointEps)
        return nullptr;
    const Vector3d dir = direction.GetNormalized();
    // A normalised direction has length 1, so a tolerance of 0.5 separates it clearly from a zero
    // vector. The dot product is the sine of the angle between the direction and the section
    // plane; near zero the prism would have no thickness.
    if (dir.IsZero(0.5) || std::fabs(dir.Dot(frame.Z())) <= GeometryTolerances::PARALLEL_EPS) return nullptr;

    Section section;
    if (!section.Read(polygon) || !WithinModelRange(frame, section.outlines, dir * length)) return nullptr;
    const std::vector<std::vector<std::int64_t>> sideIds = section.SideIds(faceIds ? faceIds->firstSide : 0);

    return KernelCall<OwnerPtr<IBody>>("extrusion", nullptr, [&]() -> OwnerPtr<IBody> {
        const SectionMapper map(frame);
        const gp_Pln plane(gp_Ax3(P(frame.Origin()), D(frame.Z()), D(frame.X())));
        const Vector3d sweep = dir * length;
        std::vector<TopoDS_Shape> solids;
        FaceTags tags;
        for (size_t i = 0; i < section.loops.size(); ++i) {
            if (!section.IsOuter(i)) continue;
            std::vector<std::pair<size_t, std::vector<TopoDS_Edge>>> edges;
            edges.emplace_back(i, std::vector<TopoDS_Edge>());
            TopoDS_Wire outer = MakeLoopWire(*section.loops[i], section.outlines[i], map, true, &edges.back().second);
            if (outer.IsNull()) return nullptr;
            // The wires are oriented already (outer loops counter-clockwise about the normal), so the
            // face maker need not classify them.
            BRepBuilderAPI_MakeFace face(plane, outer, Standard_False);
            for (size_t h = 0; h < section.loops.size(); ++h) {
                if (section.parent[h] != static_cast<int>(i)) continue;
                edges.emplace_back(h, std::vector<TopoDS_Edge>());
                // A hole runs clockwise, opposite to the outer loop, so that the material lies
                // between the two.
                TopoDS_Wire hole = MakeLoopWire(*section.loops[h], section.outlines[h], map, false, &edges.back().second);
                if (hole.IsNull()) return nullptr;
                face.Add(hole);
            }
            if (!face.IsDone()) return nullptr;
            BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(sweep.X(), sweep.Y(), sweep.Z()));
            if (!prism.IsDone()) return nullptr;
            if (faceIds) {
                // The first shape is the cap in the section's plane, the last one the cap at the
                // far end. The ids are taken here because the prism and its history end with this
                // pass of the loop.
                Tag(tags, prism.FirstShape(), faceIds->start.AsInt64());
                Tag(tags, prism.LastShape(), faceIds->end.AsInt64());
                for (const auto& [loop, loopEdges] : edges) TagSides(tags, prism, loopEdges, sideIds[loop]);
            }
            StorePlanarEdgeCurves(prism.Shape());
            solids.push_back(prism.Shape());
        }
        return TaggedBody(BodyOfParts(solids), tags);
    });
}

namespace {

// A piece of a sweep's path in space: a segment, or an arc (centre, radius, start angle and span
// in the path frame's plane).
struct PathPiece {
    bool arc = false;
    Vector3d a, b;
    Vector3d center;
    double radius = 0, a0 = 0, span = 0;
    Vector3d At(double angle, const Coordinate3d& f) const
    {
        return center + (f.X() * std::cos(angle) + f.Y() * std::sin(angle)) * radius;
    }
    Vector3d TangentAt(double angle, const Coordinate3d& f) const
    {
        // The derivative of At without the radius, so of unit length; a negative span turns it
        // round to point the way the path runs.
        return (f.X() * -std::sin(angle) + f.Y() * std::cos(angle)) * (span < 0 ? -1.0 : 1.0);
    }
};

bool ReadPath(const IPolyCurve& path, const SectionMapper& map, std::vector<PathPiece>& pieces)
{
    if (!path.IsValid()) return false;
    for (int i = 0; i < path.GetCurveCount(); ++i) {
        const ICurve2d* c = path.GetCurve(i);
        PathPiece p;
        p.a = map.Point(c->GetStartPoint());
        p.b = map.Point(c->GetEndPoint());
        if (c->GetType() == Curve2dType::Ellipse) return false;
        if (c->GetType() == Curve2dType::Arc) {
            const auto* arc = static_cast<const IArc2d*>(c);
            p.arc = true;
            p.center = map.Point(arc->GetCenter());
            p.radius = arc->GetRadius();
            p.a0 = arc->GetStartAngle();
            p.span = arc->GetSpan();
        }
        pieces.push_back(p);
    }
    return true;
}

// Where the plane first meets the path, in the path's order, and the path's tangent there; a
// piece whose tangent lies in the plane at the meeting point does not count.
bool MeetPath(const std::vector<PathPiece>& pieces, const Coordinate3d& pathFrame, const Vector3d& origin,
              const Vector3d& normal, Vector3d& at, Vector3d& tangent)
{
    auto crossing = [&](const Vector3d& t) { return std::fabs(t.Dot(normal)) > GeometryTolerances::PARALLEL_EPS; };
    for (const PathPiece& p : pieces) {
        if (!p.arc) {
            const double da = (p.a - origin).Dot(normal), db = (p.b - origin).Dot(normal);
            const Vector3d t = (p.b - p.a).GetNormalized();
            double u = -1;
            // u is the place along the segment, 0 at its start and 1 at its end, and stays -1 when
            // the plane is missed. An end within POINT_EPS counts as on the plane. Signed
            // distances -2 and 6 give u = -2 / (-2 - 6) = 0.25.
            if (std::fabs(da) <= kPointEps) u = 0;
            else if (std::fabs(db) <= kPointEps) u = 1;
            else if ((da < 0) != (db < 0)) u = da / (da - db);
            if (u >= 0 && crossing(t)) {
                at = p.a + (p.b - p.a) * u;
                tangent = t;
                return true;
            }
            continue;
        }
        // n . (c + r (cos t X + sin t Y) - o) = 0, that is A cos t + B sin t = -D.
        const double A = p.radius * normal.Dot(pathFrame.X()), B = p.radius * normal.Dot(pathFrame.Y());
        const double D = normal.Dot(p.center - origin), R = std::hypot(A, B);
        if (R <= kPointEps || std::fabs(D) > R + kPointEps) continue;
        // A cos t + B sin t equals R cos(t - phi), hence the two roots phi + delta and phi -
        // delta. With the normal along the frame's x axis, radius 5 and the plane 3 beyond the
        // centre, phi = 0, D = -3 and delta = acos(0.6) = 0.927. The clamp covers |D| exceeding R
        // within the tolerance.
        const double phi = std::atan2(B, A), delta = std::acos(std::clamp(-D / R, -1.0, 1.0));
        double best = HUGE_VAL;
        for (const double root : {phi + delta, phi - delta}) {
            // The turn from the start angle is brought to the sign of the span, so that u grows
            // along the path. For a0 = 0 and span -pi/2, root -0.3 gives u = 0.19, while root 0.3
            // becomes -5.98 and u = 3.81, off the arc.
            double turn = std::fmod(root - p.a0, Constants::MATH_2PI);
            if (p.span > 0 && turn < 0) turn += Constants::MATH_2PI;
            if (p.span < 0 && turn > 0) turn -= Constants::MATH_2PI;
            const double u = turn / p.span;
            // The small slack lets a root at either end of the arc count in spite of rounding; the
            // smallest u is the first meeting in path order.
            if (u >= -1e-12 && u <= 1 + 1e-12 && u < best && crossing(p.TangentAt(p.a0 + turn, pathFrame))) best = u;
        }
        if (best != HUGE_VAL) {
            at = p.At(p.a0 + best * p.span, pathFrame);
            tangent = p.TangentAt(p.a0 + best * p.span, pathFrame);
            return true;
        }
    }
    return false;
}

// The section frame turned about `at` so that its normal runs along the tangent (or against it,
// whichever is nearer), by the least rotation: about normal x tangent, which leaves a direction
// common to the section's plane and the perpendicular plane where it was.
Coordinate3d Perpendicular(const Coordinate3d& frame, const Vector3d& at, const Vector3d& tangent)
{
    const Vector3d n = frame.Z();
    // Choosing the nearer sense keeps the turn within 90 degrees. For a normal (0, 0, 1) and a
    // tangent along (1, 0, -1) the target is along (-1, 0, 1), a turn of 45 degrees instead of
    // 135.
    const Vector3d target = n.Dot(tangent) >= 0 ? tangent : tangent * -1.0;
    const Vector3d axis = n.Cross(target);
    const double sine = axis.Length();
    if (sine <= GeometryTolerances::PARALLEL_EPS) return frame;
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(P(at), D(axis)), std::atan2(sine, n.Dot(target)));
    const gp_Pnt o = P(frame.Origin()).Transformed(turn);
    const gp_Dir x = D(frame.X()).Transformed(turn), y = D(frame.Y()).Transformed(turn);
    return Coordinate3d({o.X(), o.Y(), o.Z()}, {x.X(), x.Y(), x.Z()}, {y.X(), y.Y(), y.Z()});
}

TopoDS_Wire SpineWire(const std::vector<PathPiece>& pieces, const Coordinate3d& pathFrame)
{
    const size_t n = pieces.size();
    // A path that returns to its start within POINT_EPS gets one vertex for both ends, so the
    // spine is closed by a shared vertex. `pieces` must not be empty; SweepPolygon calls this
    // after MeetPath has found a meeting point, which takes at least one piece.
    const bool closed = (pieces.back().b - pieces.front().a).Length() <= kPointEps;
    std::vector<TopoDS_Vertex> vertices;
    for (size_t i = 0; i < n; ++i)
        vertices.push_back(MakeVertex(pieces[i].a, i ? (pieces[i].a - pieces[i - 1].b).Length() : 0.0));
    vertices.push_back(closed ? vertices.front() : MakeVertex(pieces.back().b, 0.0));
    BRepBuilderAPI_MakeWire wire;
    for (size_t i = 0; i < n; ++i) {
        const PathPiece& p = pieces[i];
        TopoDS_Edge edge;
        if (p.arc) {
            Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(P(p.center), D(pathFrame.Z()), D(pathFrame.X())), p.radius);
            edge = CurveEdge(circle, p.a0, p.span, vertices[i], vertices[i + 1]);
        } else {
            edge = BRepBuilderAPI_MakeEdge(vertices[i], vertices[i + 1]).Edge();
        }
        if (edge.IsNull()) return {};
        wire.Add(edge);
        if (!wire.IsDone()) return {};
    }
    return wire.Wire();
}

// One loop swept along the spine into a solid, its faces tagged.
TopoDS_Shape PipeOfLoop(const TopoDS_Wire& spine, const TopoDS_Wire& loop, const std::vector<TopoDS_Edge>& edges,
                        const std::vector<std::int64_t>& sideIds, const SweptFaceIds* faceIds, FaceTags& tags)
{
    BRepOffsetAPI_MakePipeShell pipe(spine);
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    // The two flags tell the kernel neither to move the loop onto the spine nor to turn it, so the
    // loop has to stand perpendicular to the path already; SweepPolygon sees to that through
    // Perpendicular.
    pipe.Add(loop, Standard_False, Standard_False);
    pipe.Build();
    // The kernel turns the solid outward itself, whichever way the loop runs.
    if (!pipe.IsDone() || !pipe.MakeSolid()) return {};
    TopoDS_Shape solid = pipe.Shape();
    if (faceIds) {
        // Taken after MakeSolid, which closes the ends with faces; before it the end shapes are
        // wires, which Tag would pass over.
        Tag(tags, pipe.FirstShape(), faceIds->start.AsInt64());
        Tag(tags, pipe.LastShape(), faceIds->end.AsInt64());
        TagSides(tags, pipe, edges, sideIds);
    }
    return solid;
}

} // namespace

// Turns the section perpendicular to the path where its plane meets it, then sweeps each outer
// loop into a solid. Holes are swept as solids of their own and cut out, since the pipe maker is
// given one wire at a time. A path with an ellipse, or one that the section's plane does not
// cross, gives null.
OwnerPtr<IBody> SweepPolygon(const Coordinate3d& sectionFrame, const IPolygon& polygon, const Coordinate3d& pathFrame,
                             const IPolyCurve& path, const SweptFaceIds* faceIds)
{
    if (!FiniteFrame(sectionFrame) || !FiniteFrame(pathFrame)) return nullptr;
    Section section;
    std::vector<PathPiece> pieces;
    if (!section.Read(polygon) || !ReadPath(path, SectionMapper(pathFrame), pieces)) return nullptr;
    Vector3d at, tangent;
    if (!MeetPath(pieces, pathFrame, sectionFrame.Origin(), sectionFrame.Z(), at, tangent)) return nullptr;
    // Every point of the sweep lies within the section's reach of its path.
    double reach = 0;
    // Measured from `at` in the unturned frame. Perpendicular turns the section about `at`, which
    // leaves these distances as they are, so the reach holds for the turned section too.
    for (const loops::Outline& o : section.outlines)
        for (const Vector2d& p : o.points) reach = std::max(reach, (sectionFrame.GetWorldPoint({p.X(), p.Y(), 0}) - at).Length());
    for (const PathPiece& piece : pieces)
        if (piece.arc ? !InModelRange(piece.center, reach + piece.radius)
                      : !InModelRange(piece.a, reach) || !InModelRange(piece.b, reach)) {
            RecordRefusal("sweep", "a coordinate lies beyond the model range");
            return nullptr;
        }
    const std::vector<std::vector<std::int64_t>> sideIds = section.SideIds(faceIds ? faceIds->firstSide : 0);

    return KernelCall<OwnerPtr<IBody>>("sweep", nullptr, [&]() -> OwnerPtr<IBody> {
        const SectionMapper map(Perpendicular(sectionFrame, at, tangent));
        const TopoDS_Wire spine = SpineWire(pieces, pathFrame);
        if (spine.IsNull()) return nullptr;
        FaceTags tags;
        std::vector<TopoDS_Shape> solids;
        // A hole's caps lie in the outer loop's caps and go with the cut: they take no id.
        const SweptFaceIds holeIds{GraphicsNodeId(), GraphicsNodeId(), 0};
        for (size_t i = 0; i < section.loops.size(); ++i) {
            if (!section.IsOuter(i)) continue;
            std::vector<TopoDS_Edge> edges;
            TopoDS_Wire outer = MakeLoopWire(*section.loops[i], section.outlines[i], map, true, &edges);
            if (outer.IsNull()) return nullptr;
            FaceTags loopTags;
            TopoDS_Shape solid = PipeOfLoop(spine, outer, edges, sideIds[i], faceIds, loopTags);
            if (solid.IsNull()) return nullptr;
            TopTools_ListOfShape cutters;
            for (size_t h = 0; h < section.loops.size(); ++h) {
                if (section.parent[h] != static_cast<int>(i)) continue;
                std::vector<TopoDS_Edge> holeEdges;
                // Counter-clockwise here, unlike in ExtrudePolygon, because the hole bounds a
                // solid of its own and not the inside of a face.
                TopoDS_Wire hole = MakeLoopWire(*section.loops[h], section.outlines[h], map, true, &holeEdges);
                if (hole.IsNull()) return nullptr;
                // The hole's side tags join those of the outer solid, so that after the cut its
                // walls carry the ids of the hole's curves.
                TopoDS_Shape cutter = PipeOfLoop(spine, hole, holeEdges, sideIds[h], faceIds ? &holeIds : nullptr, loopTags);
                if (cutter.IsNull()) return nullptr;
                cutters.Append(cutter);
            }
            if (cutters.IsEmpty()) {
                solids.push_back(solid);
            } else {
                TopTools_ListOfShape arguments;
                arguments.Append(solid);
                BRepAlgoAPI_Cut cut;
                cut.SetArguments(arguments);
                cut.SetTools(cutters);
                cut.SetRunParallel(Standard_False);
                cut.Build();
                if (!cut.IsDone() || cut.HasErrors()) return nullptr;
                // The cut may replace faces with new ones, so the tags are moved to the pieces
                // while `cut` still holds its history; tags of removed faces drop out.
                loopTags = CarriedTags(cut, loopTags);
                for (TopExp_Explorer e(cut.Shape(), TopAbs_SOLID); e.More(); e.Next()) solids.push_back(e.Current());
            }
            for (FaceTags::Iterator it(loopTags); it.More(); it.Next()) tags.Bind(it.Key(), it.Value());
        }
        OwnerPtr<IBody> body = TaggedBody(BodyOfParts(solids), tags);
        // The kernel steps can report success and still yield an invalid solid, so the result is
        // tested as a whole before it is handed out.
        const TopoDS_Shape* shape = ShapeOf(body.get());
        if (!shape || !BRepCheck_Analyzer(*shape).IsValid()) {
            RecordKernelFailure("sweep", "the swept solid is not valid");
            return nullptr;
        }
        return body;
    });
}

// Extrudes a ring of points in space: it builds a frame on the ring, rewrites the points in that
// frame and passes them to ExtrudePolygon without face ids. Points that enclose no area or do not
// lie in one plane give null.
OwnerPtr<IBody> ExtrudePoints(const std::vector<Vector3d>& points, const Vector3d& direction, double length)
{
    std::vector<Vector3d> kept;
    for (const Vector3d& p : points) {
        if (!p.IsFinite()) return nullptr;
        // Drops points that repeat their predecessor; the loop below drops a repeated first point
        // at the end, so a square given as five points keeps four.
        if (kept.empty() || (p - kept.back()).Length() > kPointEps) kept.push_back(p);
    }
    while (kept.size() > 1 && (kept.back() - kept.front()).Length() <= kPointEps) kept.pop_back();
    if (kept.size() < 3) return nullptr;

    // Newell's normal: twice the vector area, whatever the orientation or a few collinear points.
    Vector3d normal;
    for (size_t i = 0; i < kept.size(); ++i) normal += kept[i].Cross(kept[(i + 1) % kept.size()]);
    if (normal.IsZero(kPointEps * kPointEps)) return nullptr;
    const Vector3d x = kept[1] - kept[0];
    // The cross product is perpendicular to the normal and so lies in the points' plane. The
    // frame's z axis then follows the normal, and the points run counter-clockwise in local
    // coordinates.
    const Vector3d y = normal.Cross(x);
    Coordinate3d frame;
    if (!frame.Set(kept[0], x, y)) return nullptr;

    std::vector<Vector2d> local;
    for (const Vector3d& p : kept) {
        const Vector3d l = frame.GetLocalPoint(p);
        if (std::fabs(l.Z()) > kPointEps) return nullptr; // not in one plane
        local.emplace_back(l.X(), l.Y());
    }
    auto polygon = IPolygon::Create();
    polygon->AddLoop(IPolyCurve::Create(local));
    return ExtrudePolygon(frame, *polygon, direction, length);
}

OwnerPtr<IBody> MakeCylinder(const Vector3d& baseCenter, const Vector3d& topCenter, double radius)
{
    const Vector3d axis = topCenter - baseCenter;
    const double height = axis.Length();
    // The height is tested for finiteness too, since the difference of two finite points can
    // overflow.
    if (!baseCenter.IsFinite() || !topCenter.IsFinite() || !std::isfinite(radius) || !std::isfinite(height) ||
        radius <= kPointEps || height <= kPointEps)
        return nullptr;
    if (!InModelRange(baseCenter, radius) || !InModelRange(topCenter, radius)) {
        RecordRefusal("cylinder", "a coordinate lies beyond the model range");
        return nullptr;
    }
    return KernelCall<OwnerPtr<IBody>>("cylinder", nullptr, [&]() -> OwnerPtr<IBody> {
        BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(P(baseCenter), D(axis)), radius, height);
        cylinder.Build();
        if (!cylinder.IsDone()) return nullptr;
        return MakeBody(cylinder.Solid());
    });
}

OwnerPtr<IBody> Unite(const IBody& a, const IBody& b)
{
    const TopoDS_Shape* sa = ShapeOf(&a);
    const TopoDS_Shape* sb = ShapeOf(&b);
    if (!sa || !sb) return nullptr;
    return KernelCall<OwnerPtr<IBody>>("union", nullptr, [&]() -> OwnerPtr<IBody> {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(*sa);
        tools.Append(*sb);
        BRepAlgoAPI_Fuse fuse;
        fuse.SetArguments(arguments);
        fuse.SetTools(tools);
        fuse.SetNonDestructive(Standard_True);
        fuse.SetRunParallel(Standard_False);
        fuse.Build();
        if (!fuse.IsDone() || fuse.HasErrors()) return nullptr;
        // Two bodies that do not touch come back as two solids in one compound. Face ids are not
        // carried over here.
        return BodyOfSolids(fuse.Shape());
    });
}

// Puts the parts side by side without a boolean operation, so touching or overlapping solids stay
// separate. Bodies without a kernel shape are skipped, and null is returned when nothing was
// added.
OwnerPtr<IBody> Collect(const std::vector<const IBody*>& bodies)
{
    return KernelCall<OwnerPtr<IBody>>("merge", nullptr, [&]() -> OwnerPtr<IBody> {
        BRep_Builder builder;
        TopoDS_Compound compound;
        builder.MakeCompound(compound);
        int count = 0;
        for (const IBody* body : bodies)
            if (const TopoDS_Shape* s = ShapeOf(body)) AppendParts(*s, builder, compound, count);
        return count ? MakeBody(compound) : nullptr;
    });
}

// Returns a moved body with its face and edge ids, or null if the matrix is not a rotation,
// translation and uniform scale, or takes the body out of the model range.
OwnerPtr<IBody> Transformed(const IBody& body, const Matrix4d& m)
{
    const TopoDS_Shape* shape = ShapeOf(&body);
    if (!shape) return nullptr;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.Get(r, c))) return nullptr;
    if (m.Get(3, 0) != 0.0 || m.Get(3, 1) != 0.0 || m.Get(3, 2) != 0.0 || m.Get(3, 3) != 1.0) return nullptr;
    // A similarity: the columns of the linear part are orthogonal and of one length s > 0, det > 0.
    Vector3d col[3];
    for (int c = 0; c < 3; ++c) col[c] = Vector3d(m.Get(0, c), m.Get(1, c), m.Get(2, c));
    const double s2 = col[0].SqrLength();
    if (!(s2 > 0.0)) return nullptr;
    // Relative to the squared scale: a scale of 1000 gives s2 = 1e6 and a tolerance of 1e-3, a
    // scale of 1 gives 1e-9.
    const double tol = 1e-9 * s2;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(col[i].SqrLength() - s2) > tol) return nullptr;
        if (std::fabs(col[i].Dot(col[(i + 1) % 3])) > tol) return nullptr;
    }
    // A mirror passes the tests above but has a negative determinant: diag(-1, 1, 1) gives -1 and
    // is refused.
    if (col[0].Cross(col[1]).Dot(col[2]) <= 0.0) return nullptr;

    return KernelCall<OwnerPtr<IBody>>("transform", nullptr, [&]() -> OwnerPtr<IBody> {
        gp_Trsf trsf;
        trsf.SetValues(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2), m.Get(0, 3), m.Get(1, 0), m.Get(1, 1), m.Get(1, 2),
                       m.Get(1, 3), m.Get(2, 0), m.Get(2, 1), m.Get(2, 2), m.Get(2, 3));
        BRepBuilderAPI_Transform transform(*shape, trsf, Standard_False);
        if (!transform.IsDone()) return nullptr;
        Bnd_Box box;
        BRepBndLib::Add(transform.Shape(), box);
        if (!box.IsVoid()) {
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            if (!InModelRange({x0, y0, z0}) || !InModelRange({x1, y1, z1})) {
                RecordRefusal("transform", "a coordinate lies beyond the model range");
                return nullptr;
            }
        }
        OwnerPtr<IBody> moved = MakeBody(transform.Shape());
        // Ids are copied by index, which holds as long as the transform keeps the order of faces
        // and edges; if a count differs, no id is copied.
        if (moved && moved->GetFaceCount() == body.GetFaceCount() && moved->GetEdgeCount() == body.GetEdgeCount()) {
            for (int i = 0; i < body.GetFaceCount(); ++i)
                moved->GetFace(i)->SetGraphicsNodeId(body.GetFace(i)->GetGraphicsNodeId());
            for (int i = 0; i < body.GetEdgeCount(); ++i)
                moved->GetEdge(i)->SetGraphicsNodeId(body.GetEdge(i)->GetGraphicsNodeId());
        }
        return moved;
    });
}

OwnerPtr<IBody> UnifySameDomain(const IBody& body)
{
    const TopoDS_Shape* shape = ShapeOf(&body);
    if (!shape) return nullptr;
    return KernelCall<OwnerPtr<IBody>>("unify same domain", nullptr, [&]() -> OwnerPtr<IBody> {
        // Merges neighbouring faces on one surface and neighbouring edges on one curve; the last
        // flag leaves B-splines unjoined. The ids of the body's faces are not carried over here.
        ShapeUpgrade_UnifySameDomain unify(*shape, Standard_True, Standard_True, Standard_False);
        unify.Build();
        return MakeBody(unify.Shape());
    });
}

// Cuts the body with the rectangle that the plane's u and v ranges bound and sorts the solids by
// side. A side without solids gets null. The results are assigned last, so on false both outputs
// are as the caller left them.
bool Split(const IBody& body, const CutPlane& plane, OwnerPtr<IBody>& normalSide, OwnerPtr<IBody>& otherSide)
{
    const TopoDS_Shape* shape = ShapeOf(&body);
    if (!shape) return false;
    return KernelCall("split", false, [&] {
        Bnd_Box box;
        BRepBndLib::Add(*shape, box);
        if (box.IsVoid()) return false;
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        const double margin = 1.0 + 0.1 * std::sqrt(box.SquareExtent());

        // Where the body's box lies across the plane: its extent along the normal and within it.
        double dMin = HUGE_VAL, dMax = -HUGE_VAL, uMin = HUGE_VAL, uMax = -HUGE_VAL, vMin = HUGE_VAL, vMax = -HUGE_VAL;
        for (int k = 0; k < 8; ++k) {
            const Vector3d c(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0);
            const Vector3d d = c - plane.origin;
            dMin = std::min(dMin, d.Dot(plane.normal));
            dMax = std::max(dMax, d.Dot(plane.normal));
            uMin = std::min(uMin, d.Dot(plane.uAxis));
            uMax = std::max(uMax, d.Dot(plane.uAxis));
            vMin = std::min(vMin, d.Dot(plane.vAxis));
            vMax = std::max(vMax, d.Dot(plane.vAxis));
        }
        // An unbounded range is cut down to the body's extent plus the margin, as the kernel face
        // needs finite sides; a narrower range stays. With no lower limit, uMin = -10 and margin
        // 6, u0 is -16.
        const double u0 = std::max(plane.uRange.GetMin(), uMin - margin);
        const double u1 = std::min(plane.uRange.GetMax(), uMax + margin);
        const double v0 = std::max(plane.vRange.GetMin(), vMin - margin);
        const double v1 = std::min(plane.vRange.GetMax(), vMax + margin);

        // Decides by the centre of mass. A rectangle that ends inside the body may leave a solid
        // reaching to both sides, and this still gives it one. A centre exactly on the plane
        // counts as the other side.
        auto sideOf = [&](const TopoDS_Shape& s) {
            GProp_GProps props;
            BRepGProp::VolumeProperties(s, props);
            const gp_Pnt c = props.CentreOfMass();
            return (Vector3d(c.X(), c.Y(), c.Z()) - plane.origin).Dot(plane.normal) > 0.0;
        };
        // Tests the box and not the body, so the plane may still miss the body when this is true;
        // the splitter then leaves it whole and one side stays empty.
        const bool crosses = dMin < -kPointEps && dMax > kPointEps && u1 - u0 > kPointEps && v1 - v0 > kPointEps;
        if (!crosses) {
            // The plane misses: the whole body, as a copy, is the part on its side.
            OwnerPtr<IBody> copy = body.Clone();
            if (!copy) return false;
            const bool onNormalSide = sideOf(*shape);
            (onNormalSide ? normalSide : otherSide) = std::move(copy);
            (onNormalSide ? otherSide : normalSide).reset();
            return true;
        }
        std::vector<TopoDS_Shape> above, below;
        FaceTags carried;
        {
            // The u axis is the face's x direction and its y direction is the normal crossed with
            // the u axis, so plane.vAxis must be that vector for v0 and v1 to mean the same.
            const gp_Pln pln(gp_Ax3(P(plane.origin), D(plane.normal), D(plane.uAxis)));
            BRepBuilderAPI_MakeFace face(pln, u0, u1, v0, v1);
            if (!face.IsDone()) return false;
            TopTools_ListOfShape arguments, tools;
            arguments.Append(*shape);
            tools.Append(face.Face());
            BRepAlgoAPI_Splitter splitter;
            splitter.SetArguments(arguments);
            splitter.SetTools(tools);
            splitter.SetNonDestructive(Standard_True);
            splitter.SetRunParallel(Standard_False);
            splitter.Build();
            if (!splitter.IsDone() || splitter.HasErrors()) return false;
            for (TopExp_Explorer e(splitter.Shape(), TopAbs_SOLID); e.More(); e.Next())
                (sideOf(e.Current()) ? above : below).push_back(e.Current());
            FaceTags tags;
            const std::vector<TopoDS_Face> faces = FacesOf(body);
            for (size_t i = 0; i < faces.size(); ++i) Tag(tags, faces[i], body.GetFace(static_cast<int>(i))->GetGraphicsNodeId().AsInt64());
            carried = CarriedTags(splitter, tags);
        }
        std::int64_t largest = -1;
        for (int i = 0; i < body.GetFaceCount(); ++i) largest = std::max(largest, body.GetFace(i)->GetGraphicsNodeId().AsInt64());
        // The faces of a part that come from no face of the body are the cut's: numbered on.
        auto part = [&](const std::vector<TopoDS_Shape>& solids) -> OwnerPtr<IBody> {
            OwnerPtr<IBody> b = TaggedBody(BodyOfParts(solids), carried);
            if (!b || largest < 0) return b;
            // Starts afresh for each part, so the two faces of one cut get the same id: with body
            // ids 0 to 5, the cut face is 6 on both sides.
            std::int64_t next = largest + 1;
            const std::vector<TopoDS_Face> faces = FacesOf(*b);
            for (size_t i = 0; i < faces.size(); ++i)
                if (!carried.IsBound(faces[i])) b->GetFace(static_cast<int>(i))->SetGraphicsNodeId(next++);
            return b;
        };
        OwnerPtr<IBody> a, b;
        // An empty side is a valid result and stays null; a null part from a side with solids is a
        // failure.
        if (!above.empty() && !(a = part(above))) return false;
        if (!below.empty() && !(b = part(below))) return false;
        normalSide = std::move(a);
        otherSide = std::move(b);
        return true;
    });
}

} // namespace vexo::occ
