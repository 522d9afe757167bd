#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"

#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/roof/OutlineCheck.h"
#include "VexoGeometryInterface/roof/Polyhedron.h"
#include "VexoGeometryInterface/roof/RoofMath.h"
#include "VexoGeometryInterface/roof/SkeletonSurface.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <sstream>
#include <tuple>

namespace vexo::roof {
namespace {

std::wstring Number(double v)
{
    std::wostringstream s;
    s << v;
    return s.str();
}

bool InAngleRange(double a) { return std::isfinite(a) && a > 0.0 && a <= Constants::MATH_PI_2 + Constants::ANGLE_EPS; }
bool DefinesNoSlope(double a) { return a >= Constants::MATH_PI_2 - Constants::ANGLE_EPS; }

std::wstring Validate(const RoofSolidInput& in)
{
    if (!std::isfinite(in.thickness) || !(in.thickness > 0.0))
        return L"the thickness must be a finite number greater than 0 (got " + Number(in.thickness) + L")";
    if (!in.frame.IsOrthonormal(1e-9)) return L"the coordinate system must have a finite origin and orthonormal axes";
    if (in.eaveMode != 0)
        return L"eave mode " + std::to_wstring(in.eaveMode) + L" is not supported: eaves are vertical (mode 0)";
    if (in.fascia != 0.0) return L"a fascia is not supported: the fascia must be 0 (got " + Number(in.fascia) + L")";
    if (in.loops.empty()) return L"the outline has no loop";
    std::size_t edgeCount = 0;
    for (std::size_t k = 0; k < in.loops.size(); ++k) {
        for (std::size_t i = 0; i < in.loops[k].size(); ++i)
            if (!in.loops[k][i].IsFinite())
                return L"point " + std::to_wstring(i) + L" of loop " + std::to_wstring(k) + L" is not finite";
        edgeCount += in.loops[k].size();
    }
    const std::size_t outerCount = in.loops[0].size();
    if (in.angles.size() != outerCount)
        return L"expected one angle per outer-loop edge: " + std::to_wstring(outerCount) + L" edges, " +
               std::to_wstring(in.angles.size()) + L" angles";
    if (in.heights.size() != edgeCount)
        return L"expected one height per edge: " + std::to_wstring(edgeCount) + L" edges, " +
               std::to_wstring(in.heights.size()) + L" heights";
    if (in.coedgeIds.size() != edgeCount)
        return L"expected one coedge id per edge: " + std::to_wstring(edgeCount) + L" edges, " +
               std::to_wstring(in.coedgeIds.size()) + L" coedge ids";
    for (std::size_t i = 0; i < in.angles.size(); ++i)
        if (!InAngleRange(in.angles[i]))
            return L"the angle of edge " + std::to_wstring(i) + L" must lie in (0, pi/2] (got " + Number(in.angles[i]) + L")";
    for (std::size_t i = 0; i < in.heights.size(); ++i)
        if (!std::isfinite(in.heights[i])) return L"the height of edge " + std::to_wstring(i) + L" is not finite";
    for (std::size_t k = 0; k < in.slopeArrows.size(); ++k) {
        const SlopeArrowData& a = in.slopeArrows[k];
        const std::wstring name = L"slope arrow " + std::to_wstring(k);
        if (a.index < 0 || static_cast<std::size_t>(a.index) >= outerCount)
            return name + L" names edge " + std::to_wstring(a.index) + L", which is no outer-loop edge (0 to " +
                   std::to_wstring(static_cast<long long>(outerCount) - 1) + L")";
        if (!a.start.IsFinite() || !a.direction.IsFinite()) return name + L" has a start or direction that is not finite";
        if (a.direction.Length() <= Constants::DOUBLE_EPS) return name + L" has no direction";
        if (!InAngleRange(a.angle))
            return L"the angle of " + name + L" must lie in (0, pi/2] (got " + Number(a.angle) + L")";
    }
    return {};
}

Point3 P3(const SkeletonPoint& p) { return {p.x, p.y, p.z}; }

// The volume under a roof surface, down to `bottom`: the surface's faces, a wall under each eave
// and a cap. Where the surface steps at a corner, the taller wall takes the step's lower node into
// its corner edge, so that the step's face and both walls share their edges.
Polyhedron VolumeBelow(const SkeletonSurface& s, const std::vector<Vector2d>& outline, double bottom)
{
    Polyhedron p;
    for (const SkeletonPoint& q : s.nodes) p.points.push_back(P3(q));
    for (const SkeletonFace& f : s.faces) p.faces.push_back({P3(f.origin), P3(f.normal), f.loops});
    const int n = static_cast<int>(outline.size());
    const int first = static_cast<int>(p.points.size());
    for (const Vector2d& v : outline) p.points.push_back({v.X(), v.Y(), bottom});
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const std::vector<int>& eave = s.eaves[i];
        std::vector<int> loop{first + i, first + j};
        const int end = eave.back(), nextStart = s.eaves[j].front();
        if (nextStart != end && s.nodes[nextStart].z < s.nodes[end].z) loop.push_back(nextStart);
        loop.insert(loop.end(), eave.rbegin(), eave.rend());
        const int start = eave.front(), previousEnd = s.eaves[(i + n - 1) % n].back();
        if (previousEnd != start && s.nodes[previousEnd].z < s.nodes[start].z) loop.push_back(previousEnd);
        const Vector2d d = (outline[j] - outline[i]).GetNormalized();
        p.faces.push_back({{outline[i].X(), outline[i].Y(), bottom}, {d.Y(), -d.X(), 0.0}, {loop}});
    }
    std::vector<int> cap;
    for (int i = n - 1; i >= 0; --i) cap.push_back(first + i);
    p.faces.push_back({{outline[0].X(), outline[0].Y(), bottom}, {0.0, 0.0, -1.0}, {cap}});
    return p;
}

// A vertical prism over counter-clockwise `loops` (the first outer, the rest holes).
Polyhedron Prism(const std::vector<std::vector<Vector2d>>& loops, double bottom, double top)
{
    Polyhedron p;
    PolyFace low{{0, 0, bottom}, {0, 0, -1}, {}}, high{{0, 0, top}, {0, 0, 1}, {}};
    for (std::size_t k = 0; k < loops.size(); ++k) {
        const auto& loop = loops[k];
        const int n = static_cast<int>(loop.size());
        const int b = static_cast<int>(p.points.size());
        for (const Vector2d& v : loop) p.points.push_back({v.X(), v.Y(), bottom});
        for (const Vector2d& v : loop) p.points.push_back({v.X(), v.Y(), top});
        std::vector<int> lowLoop, highLoop;
        for (int i = 0; i < n; ++i) {
            lowLoop.push_back(b + (k == 0 ? n - 1 - i : i));
            highLoop.push_back(b + n + (k == 0 ? i : n - 1 - i));
        }
        low.loops.push_back(lowLoop);
        high.loops.push_back(highLoop);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const Vector2d d = (loop[j] - loop[i]).GetNormalized();
            if (k == 0)
                p.faces.push_back({{loop[i].X(), loop[i].Y(), bottom}, {d.Y(), -d.X(), 0.0}, {{b + i, b + j, b + n + j, b + n + i}}});
            else
                p.faces.push_back({{loop[i].X(), loop[i].Y(), bottom}, {-d.Y(), d.X(), 0.0}, {{b + j, b + i, b + n + i, b + n + j}}});
        }
    }
    p.faces.push_back(low);
    p.faces.push_back(high);
    return p;
}

// Whether the surface closes over the outline without steps: no vertical face inside it, and
// each eave starting where the one before it ends.
bool Continuous(const SkeletonSurface& s)
{
    for (const SkeletonFace& f : s.faces)
        if (f.vertical) return false;
    const std::size_t n = s.eaves.size();
    for (std::size_t i = 0; i < n; ++i)
        if (s.eaves[i].size() < 2 || s.eaves[i].back() != s.eaves[(i + 1) % n].front()) return false;
    return true;
}

// The roof between two continuous surfaces: the lower surface's faces turned down, the upper
// one's, and each eave face between the two eave lines.
Polyhedron AssembleRoof(const SkeletonSurface& below, const SkeletonSurface& above, const std::vector<Vector2d>& outline)
{
    Polyhedron p;
    const int lift = static_cast<int>(below.nodes.size());
    for (const SkeletonPoint& q : below.nodes) p.points.push_back(P3(q));
    for (const SkeletonPoint& q : above.nodes) p.points.push_back(P3(q));
    for (const SkeletonFace& f : below.faces) {
        PolyFace down{P3(f.origin), {-f.normal.x, -f.normal.y, -f.normal.z}, f.loops};
        for (auto& loop : down.loops) std::reverse(loop.begin(), loop.end());
        p.faces.push_back(down);
    }
    for (const SkeletonFace& f : above.faces) {
        PolyFace up{P3(f.origin), P3(f.normal), f.loops};
        for (auto& loop : up.loops)
            for (int& i : loop) i += lift;
        p.faces.push_back(up);
    }
    for (std::size_t e = 0; e < outline.size(); ++e) {
        std::vector<int> loop = below.eaves[e];
        for (auto it = above.eaves[e].rbegin(); it != above.eaves[e].rend(); ++it) loop.push_back(*it + lift);
        const Vector2d a = outline[e], d = (outline[(e + 1) % outline.size()] - a).GetNormalized();
        p.faces.push_back({{a.X(), a.Y(), below.baseHeight}, {d.Y(), -d.X(), 0.0}, {loop}});
    }
    return p;
}

double TopOf(const SkeletonSurface& s)
{
    double z = s.baseHeight;
    for (const SkeletonPoint& q : s.nodes) z = std::max(z, q.z);
    return z;
}

// A solid the kernel made, read back with its coplanar faces merged.
bool ReadKernelSolid(const TopoDS_Shape& local, Polyhedron& poly, std::wstring& reason)
{
    ShapeUpgrade_UnifySameDomain unify(local, Standard_True, Standard_True, Standard_False);
    unify.Build();
    const TopoDS_Shape merged = unify.Shape();
    int solids = 0;
    for (TopExp_Explorer x(merged, TopAbs_SOLID); x.More(); x.Next()) ++solids;
    if (solids == 0) {
        reason = L"the roof has no volume";
        return false;
    }
    if (solids > 1) {
        // Where an edge without slope stands at a reflex corner, its wall runs into the roof; a
        // step there higher than the roof is thick leaves pieces that do not touch.
        reason = L"the roof comes apart into " + std::to_wstring(solids) +
                 L" pieces: a vertical step inside the outline is higher than the roof is thick";
        return false;
    }
    return ReadPolyhedron(merged, poly, reason);
}

// From the polyhedron in the centred local frame to the canonical solid in world coordinates.
// The check covers what putting faces together can get wrong; the kernel's own is not needed
// for a solid built from a checked polyhedron.
bool Finish(Polyhedron poly, const Coordinate3d& frame, const Vector2d& centre, double tol, TopoDS_Shape& world,
            std::wstring& reason)
{
    // Well above round-off, well below the distance between two vertices of the roof.
    Canonicalize(poly, 1000.0 * tol);
    auto toWorld = [&](const Point3& p) {
        const Vector3d w = frame.GetWorldPoint({p[0] + centre.X(), p[1] + centre.Y(), p[2]});
        return Point3{w.X(), w.Y(), w.Z()};
    };
    for (Point3& p : poly.points) p = toWorld(p);
    for (PolyFace& f : poly.faces) {
        f.origin = toWorld(f.origin);
        const Vector3d n = frame.GetWorldVector({f.normal[0], f.normal[1], f.normal[2]});
        f.normal = {n.X(), n.Y(), n.Z()};
    }
    // Nodes of the surfaces may sit as far off their planes as the short arcs they absorbed.
    if (!CheckPolyhedron(poly, 128.0 * tol, reason)) return false;
    return MakeSolid(poly, world, reason);
}

void SilenceKernel()
{
    static std::once_flag once;
    std::call_once(once, [] { Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream)); });
}

// The roof over sloped edges, under one rule for both surfaces (see BuildSkeletonSurface).
bool BuildSloped(const std::vector<Vector2d>& outer, const std::vector<std::vector<Vector2d>>& holes,
                 const std::vector<SkeletonEdge>& lower, const std::vector<SkeletonEdge>& upper, double thickness, double tol,
                 bool waiting, Polyhedron& poly, std::wstring& reason)
{
    SkeletonSurface below, above;
    if (!BuildSkeletonSurface(outer, lower, tol, below, reason, waiting) ||
        !BuildSkeletonSurface(outer, upper, tol, above, reason, waiting))
        return false;
    // The kernel is needed only where vertical faces stand inside the outline, and for the
    // openings; it is also far slower than putting the faces together directly.
    const bool direct = Continuous(below) && Continuous(above);
    if (direct && holes.empty()) {
        poly = AssembleRoof(below, above, outer);
        // The kernel's own tolerance for one plane.
        return MergeCoplanar(poly, 1e-7, reason);
    }
    TopTools_ListOfShape arguments, tools;
    TopoDS_Shape local;
    if (direct) {
        if (!MakeSolid(AssembleRoof(below, above, outer), local, reason)) return false;
        arguments.Append(local);
    } else {
        TopoDS_Shape underRoof, underTop;
        if (!MakeSolid(VolumeBelow(below, outer, below.baseHeight - thickness), underRoof, reason) ||
            !MakeSolid(VolumeBelow(above, outer, below.baseHeight), underTop, reason))
            return false;
        arguments.Append(underTop);
        tools.Append(underRoof);
    }
    const double top = TopOf(above) + thickness;
    for (const auto& hole : holes) {
        TopoDS_Shape shaft;
        if (!MakeSolid(Prism({hole}, below.baseHeight - 2.0 * thickness, top), shaft, reason)) return false;
        tools.Append(shaft);
    }
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.SetRunParallel(Standard_False);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) {
        reason = L"the kernel could not cut the roof's lower surface or its openings";
        return false;
    }
    return ReadKernelSolid(cut.Shape(), poly, reason);
}

RoofSolidResult BuildChecked(const RoofSolidInput& in)
{
    RoofSolidResult result;
    const std::size_t n = in.loops[0].size();

    // Outline in its own frame, centred for precision, outer loop counter-clockwise.
    std::vector<double> angles = in.angles;
    for (const SlopeArrowData& a : in.slopeArrows) angles[a.index] = a.angle;
    std::vector<double> heights(in.heights.begin(), in.heights.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::vector<Vector2d>> loops = in.loops;
    double minX = loops[0][0].X(), maxX = minX, minY = loops[0][0].Y(), maxY = minY;
    for (const Vector2d& v : loops[0]) {
        minX = std::min(minX, v.X());
        maxX = std::max(maxX, v.X());
        minY = std::min(minY, v.Y());
        maxY = std::max(maxY, v.Y());
    }
    const Vector2d centre((minX + maxX) * 0.5, (minY + maxY) * 0.5);
    for (auto& loop : loops)
        for (Vector2d& v : loop) v -= centre;
    const double size = std::max({maxX - minX, maxY - minY, 1.0});
    // Far above double round-off at the outline's size, far below any drawn length.
    const double tol = 1e-9 * size;

    const std::wstring outlineFault = CheckOutline(loops, tol);
    if (!outlineFault.empty()) {
        result.reason = outlineFault;
        return result;
    }
    if (TwiceSignedArea(loops[0]) < 0.0) {
        // Reversed, edge j runs along former edge n - 2 - j.
        std::reverse(loops[0].begin(), loops[0].end());
        std::vector<double> a(n), h(n);
        for (std::size_t j = 0; j < n; ++j) {
            a[j] = angles[(2 * n - 2 - j) % n];
            h[j] = heights[(2 * n - 2 - j) % n];
        }
        angles = a;
        heights = h;
    }
    for (std::size_t k = 1; k < loops.size(); ++k)
        if (TwiceSignedArea(loops[k]) < 0.0) std::reverse(loops[k].begin(), loops[k].end());
    const std::vector<Vector2d>& outer = loops[0];
    const std::vector<std::vector<Vector2d>> holes(loops.begin() + 1, loops.end());

    std::vector<SkeletonEdge> lower(n), upper(n);
    bool sloped = false;
    for (std::size_t i = 0; i < n; ++i) {
        lower[i].height = upper[i].height = heights[i];
        if (DefinesNoSlope(angles[i])) continue;
        sloped = true;
        lower[i].run = upper[i].run = 1.0 / std::tan(angles[i]);
        upper[i].height = heights[i] + in.thickness / std::cos(angles[i]);
    }

    if (!sloped) {
        const double bottom = *std::min_element(heights.begin(), heights.end());
        std::vector<std::vector<Vector2d>> all{outer};
        all.insert(all.end(), holes.begin(), holes.end());
        TopoDS_Shape world;
        if (Finish(Prism(all, bottom, bottom + in.thickness), in.frame, centre, tol, world, result.reason)) result.solid = world;
        return result;
    }
    // Over a convex outline an edge that waits for its height stands only on its own eave: such
    // roofs keep the waiting rule and come out as they always have. Every other roof has its
    // planes through their own eaves, the outline grown to the lowest height. Either rule is
    // tried again with the other where it finds no solid, and the reason given is the first's.
    bool convex = true;
    for (std::size_t i = 0; i < n && convex; ++i) {
        const Vector2d a = outer[(i + n - 1) % n], b = outer[i], c = outer[(i + 1) % n];
        convex = (b - a).Cross(c - b) >= -tol * Norm(c - a);
    }
    for (const bool waiting : {convex, !convex}) {
        Polyhedron poly;
        std::wstring reason;
        TopoDS_Shape world;
        if (BuildSloped(outer, holes, lower, upper, in.thickness, tol, waiting, poly, reason) &&
            Finish(std::move(poly), in.frame, centre, tol, world, reason)) {
            result.solid = world;
            result.reason.clear();
            return result;
        }
        if (waiting == convex) result.reason = reason;
    }
    return result;
}

} // namespace

RoofSolidResult RoofSolidBuilder::Build(const RoofSolidInput& input)
{
    RoofSolidResult result;
    result.reason = Validate(input);
    if (!result.reason.empty()) return result;
    try {
        SilenceKernel();
        result = BuildChecked(input);
    } catch (const Standard_Failure& e) {
        result = {};
        result.reason = L"the kernel failed while building the roof: ";
        for (const char* c = e.GetMessageString(); c && *c; ++c) result.reason += static_cast<wchar_t>(*c);
    } catch (const std::exception& e) {
        result = {};
        result.reason = L"building the roof failed: ";
        for (const char* c = e.what(); *c; ++c) result.reason += static_cast<wchar_t>(*c);
    } catch (...) {
        result = {};
        result.reason = L"building the roof failed";
    }
    if (!result.reason.empty()) result.solid.Nullify();
    return result;
}

} // namespace vexo::roof
