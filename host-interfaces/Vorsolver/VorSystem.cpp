/*
 * Turns geometric constraints between points, lines, arcs, ellipses and planes into residuals that
 * are zero when the constraint holds, with their derivatives by the parameters. Entities refer to
 * parameters and to earlier entities by index, so those have to be added first. For each
 * constraint, SystemEvaluator binds the parameters it depends on, resolves its references to Geo
 * values made of jets, and combines these into residuals. Linearize gathers the rows of all
 * constraints for a solver, while MeasureConstraint reads value, side and rays off the present
 * geometry with the same conventions.
 */
#include "Vorsolver/VorSystem.h"

#include "Vorsolver/internal/Jet.h"

#include <cmath>

namespace vor {

using detail::Jet;
using detail::JVec;
using detail::kMaxLocal;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed vector as jets: no parameter moves it, so it adds nothing to a derivative.
JVec Constant(const vexo::Vector3d& v) { return {Jet(v.X()), Jet(v.Y()), Jet(v.Z())}; }

// A piece of geometry as a constraint sees it, with its derivatives.
struct Geo {
    enum Kind { None, Point, Line, Circle, Ellipse, Plane } kind = None;
    JVec p, q; // Point: p; Line: p to q; Circle, Ellipse: centre p; Plane: a point p on it
    JVec n;    // Line, Circle, Ellipse: the normal of the plane it lies in; Plane: its normal
    Jet r;     // Circle: radius
    JVec u, v; // Ellipse: axes (unit)
    double a = 0.0, b = 0.0;
    bool axis = false; // Line: without ends (an axis, or a plane's trace)
};

// How strongly a kind of geometry contains another: a point lies on a line, a line on a plane.
int Rank(Geo::Kind k)
{
    // Only the order of these numbers counts. Incidence uses it to pick the container, and the tie
    // between circle and ellipse makes it keep the caller's order for them.
    switch (k) {
    case Geo::Plane: return 4;
    case Geo::Line: return 3;
    case Geo::Circle:
    case Geo::Ellipse: return 2;
    case Geo::Point: return 1;
    default: return 0;
    }
}

// The one point that stands for a whole piece of geometry in a distance: the middle of a line, the
// centre of a curve, the base point of a plane.
JVec RefPoint(const Geo& g) { return g.kind == Geo::Line ? (g.p + g.q) * 0.5 : g.p; }

// A line for a constraint that needs one: a line, or a plane's trace in the plane of `normal`.
Geo AsLine(const Geo& g, const JVec& normal)
{
    if (g.kind == Geo::Line) return g;
    if (g.kind != Geo::Plane) return Geo{};
    Geo line;
    line.kind = Geo::Line;
    line.p = g.p;
    // The cross product lies in both planes, so it runs along their intersection: with normal Z
    // and a plane facing X, the trace runs along Y. Here q merely gives a direction and is no real
    // end, which is what the axis flag tells MeasureConstraint.
    line.q = g.p + detail::Cross(normal, g.n);
    line.n = normal;
    line.axis = true;
    return line;
}

// The direction a distance from a to b is measured along: a plane's normal, the perpendicular of
// a line in its plane, or the line from point to point. `unsignedDistance` tells the last case.
// `acrossB`: between two lines, a's perpendicular is taken as a runs the way b runs, so that a
// turned round (its ends swapped, as a mirrored outline swaps them) measures the same.
JVec MeasuringDirection(const Geo& a, const Geo& b, bool& unsignedDistance, bool acrossB = false)
{
    unsignedDistance = false;
    if (a.kind == Geo::Plane) return a.n;
    // Negated because SignedDistance then measures from a towards the plane. A point 5 along the
    // plane's normal thus measures +5 whether the plane is a or b. The line case further down is
    // negated for the same reason.
    if (b.kind == Geo::Plane) return b.n * -1.0;
    if (a.kind == Geo::Line) {
        // Positive is to the left of the line as seen against its normal: with normal Z and a line
        // along X, the direction is Y.
        const JVec along = detail::Unit(detail::Cross(a.n, a.q - a.p));
        const bool against = acrossB && b.kind == Geo::Line && detail::Dot(a.q - a.p, b.q - b.p).v < 0;
        return against ? along * -1.0 : along;
    }
    if (b.kind == Geo::Line) return detail::Unit(detail::Cross(b.n, b.q - b.p)) * -1.0;
    unsignedDistance = true;
    return detail::Unit(RefPoint(b) - RefPoint(a));
}

Jet SignedDistance(const Geo& a, const Geo& b, bool& unsignedDistance, bool acrossB = false)
{
    const JVec along = MeasuringDirection(a, b, unsignedDistance, acrossB);
    if (unsignedDistance) return detail::Norm(RefPoint(b) - RefPoint(a));
    // The difference is anchored at a point of whichever geometry gave the direction, where any
    // point of it would do. The other side is represented by its reference point, so a line whose
    // ends lie 2 and 4 away measures 3.
    if (a.kind == Geo::Plane || (a.kind == Geo::Line && b.kind != Geo::Plane)) return detail::Dot(along, RefPoint(b) - a.p);
    return detail::Dot(along, b.p - RefPoint(a));
}

void PointsCoincide(const JVec& a, const JVec& b, std::vector<Jet>& out)
{
    out.push_back(a.x - b.x);
    out.push_back(a.y - b.y);
    out.push_back(a.z - b.z);
}

// A point on a container.
void PointOn(const Geo& c, const JVec& x, std::vector<Jet>& out)
{
    switch (c.kind) {
    case Geo::Plane: out.push_back(detail::Dot(c.n, x - c.p)); break;
    // The offset is taken across the line within its plane. The line counts as endless here, and a
    // shift along c.n does not show in the residual.
    case Geo::Line: out.push_back(detail::Dot(detail::Unit(detail::Cross(c.n, c.q - c.p)), x - c.p)); break;
    case Geo::Circle: out.push_back(detail::Norm(x - c.p) - c.r); break;
    case Geo::Ellipse: {
        const JVec d = x - c.p;
        const Jet s = detail::Dot(d, c.u) / c.a, t = detail::Dot(d, c.v) / c.b;
        // The root is 1 on the curve. Scaling by the smaller radius turns the rest into a length,
        // though not the true distance: with radii 10 and 5, a point 12 out along u gives (1.2 -
        // 1) * 5 = 1. It is still zero exactly on the ellipse.
        out.push_back((detail::sqrt(s * s + t * t) - 1.0) * std::min(c.a, c.b));
        break;
    }
    case Geo::Point: PointsCoincide(x, c.p, out); break;
    default: break;
    }
}

// `x` lies on `c`, the container being whichever contains the other (c on a tie).
void Incidence(Geo c, Geo x, std::vector<Jet>& out)
{
    // After the swap c ranks at least as high as x, so the cases below need not handle a line in a
    // circle or a plane in a line.
    if (Rank(x.kind) > Rank(c.kind)) std::swap(c, x);
    switch (x.kind) {
    case Geo::Point: PointOn(c, x.p, out); break;
    case Geo::Line:
        PointOn(c, x.p, out);
        PointOn(c, x.q, out);
        break;
    case Geo::Circle:
    case Geo::Ellipse:
        // Two circles must share centre and radius, two ellipses just their centre. In the other
        // pairings the centre of x is put on c, so a circle on a line has its centre there and is
        // not tangent to it.
        if (c.kind == Geo::Circle && x.kind == Geo::Circle) {
            PointsCoincide(x.p, c.p, out);
            out.push_back(x.r - c.r);
        } else if (c.kind == x.kind && c.kind == Geo::Ellipse) {
            PointsCoincide(x.p, c.p, out);
        } else {
            PointOn(c, x.p, out);
        }
        break;
    // A plane outranks everything else, so c is a plane too. The base point is held at c's level;
    // the angle between the planes does not enter.
    case Geo::Plane: out.push_back(detail::Dot(c.n, x.p - c.p)); break;
    default: break;
    }
}

Jet Wrapped(const Jet& angle)
{
    // The number of turns is a plain number, so the derivatives pass through unchanged. A turn of
    // -3.1 against a target of 3.1 gives -6.2, which rounds to -1 turn and leaves about 0.083, the
    // short way round.
    const double turns = std::round(angle.v / (2 * kPi));
    return angle - turns * 2 * kPi;
}

} // namespace

// Evaluates constraints at given parameter values, with derivatives by the parameters of one
// constraint at a time (its local parameters).
class SystemEvaluator {
public:
    // Both arguments are kept by reference and must outlive the evaluator. The values are indexed
    // by parameter, so there must be one for each parameter of the system.
    SystemEvaluator(const VorSystem& system, const std::vector<double>& values) : m_system(system), m_values(values) {}

    // Takes the parameters of the constraint's references as the local ones; false when there are
    // more than a jet holds or a reference names no entity.
    bool Bind(const ConstraintSpec& spec, bool withDerivatives)
    {
        m_locals.clear();
        // The parameters are collected even when no derivatives are wanted, so that IsWellFormed
        // refuses the same oversized constraints as Linearize. Bind has to succeed before
        // Residuals, which relies on the indices checked here.
        m_derivatives = withDerivatives;
        for (const Ref* r : References(spec))
            if (!Collect(r->entity)) return false;
        return true;
    }
    const std::vector<int>& Locals() const { return m_locals; }

    static std::vector<const Ref*> References(const ConstraintSpec& spec)
    {
        // References left out here are neither bound nor checked, so b of a Diameter and c of most
        // kinds may hold anything.
        switch (spec.kind) {
        case ConstraintKind::Diameter: return {&spec.a};
        case ConstraintKind::DistanceRatio: return {&spec.a, &spec.b, &spec.c};
        default: return {&spec.a, &spec.b};
        }
    }

    Geo Resolve(const Ref& ref) const
    {
        // MeasureConstraint resolves b for a Diameter as well, where Bind has not looked at it, so
        // the range is tested again and None returned.
        if (ref.entity < 0 || ref.entity >= m_system.GetEntityCount()) return Geo{};
        const VorSystem::Entity& e = m_system.m_entities[static_cast<std::size_t>(ref.entity)];
        Geo g;
        switch (e.kind) {
        case VorSystem::Entity::Point:
            g.kind = Geo::Point;
            g.p = PointOf(ref.entity);
            return g;
        case VorSystem::Entity::Segment: {
            const JVec p = PointOf(e.first), q = PointOf(e.second);
            // The line's plane is taken from the frame of its start point, so both ends are
            // expected to lie in that plane.
            g.n = Constant(m_system.m_entities[static_cast<std::size_t>(e.first)].frame.Z());
            switch (ref.part) {
            case DRT_StartPoint: g.kind = Geo::Point, g.p = p; break;
            case DRT_EndPoint: g.kind = Geo::Point, g.p = q; break;
            case DRT_Center: g.kind = Geo::Point, g.p = (p + q) * 0.5; break;
            default: g.kind = Geo::Line, g.p = p, g.q = q, g.axis = e.axis; break;
            }
            return g;
        }
        case VorSystem::Entity::Plane:
            g.kind = Geo::Plane;
            g.n = Constant(e.frame.Z());
            // The plane can slide along its normal but not tilt: the normal is constant and the
            // offset is its one scalar.
            g.p = Constant(e.frame.Origin()) + g.n * S(e.s[0]);
            return g;
        case VorSystem::Entity::PlaneThroughSegment: {
            const VorSystem::Entity& seg = m_system.m_entities[static_cast<std::size_t>(e.first)];
            const JVec p = PointOf(seg.first), q = PointOf(seg.second);
            g.kind = Geo::Plane;
            g.p = p;
            // The normal is built from the segment's ends and carries their derivatives, so the
            // plane turns with the segment. With direction Z and a segment along X it faces Y.
            g.n = detail::Unit(detail::Cross(Constant(e.direction), q - p));
            return g;
        }
        case VorSystem::Entity::Arc: {
            // An arc keeps its offset in s[5], because s[2] holds the radius; points and ellipses
            // keep theirs in s[2]. The end points depend on centre, radius and angle together, so
            // constraining an end can move any of these.
            const JVec c = InFrame(e.frame, S(e.s[0]), S(e.s[1]), S(e.s[5]));
            const Jet r = S(e.s[2]);
            g.n = Constant(e.frame.Z());
            auto at = [&](const Jet& t) {
                return c + (Constant(e.frame.X()) * detail::cos(t) + Constant(e.frame.Y()) * detail::sin(t)) * r;
            };
            switch (ref.part) {
            case DRT_StartPoint: g.kind = Geo::Point, g.p = at(S(e.s[3])); break;
            case DRT_EndPoint: g.kind = Geo::Point, g.p = at(S(e.s[4])); break;
            case DRT_Center: g.kind = Geo::Point, g.p = c; break;
            default: g.kind = Geo::Circle, g.p = c, g.r = r; break;
            }
            return g;
        }
        case VorSystem::Entity::Ellipse: {
            const JVec c = InFrame(e.frame, S(e.s[0]), S(e.s[1]), S(e.s[2]));
            const JVec x = Constant(e.frame.X()), y = Constant(e.frame.Y());
            // v is u turned a quarter turn counter-clockwise in the frame: u = (1, 0) gives v =
            // (0, 1). Directions, radii and angles are plain numbers, so an ellipse can be moved
            // by the solver but not turned or resized.
            const JVec u = x * e.k[0] + y * e.k[1], v = x * (-e.k[1]) + y * e.k[0];
            auto at = [&](double t) { return c + u * (e.k[2] * std::cos(t)) + v * (e.k[3] * std::sin(t)); };
            g.n = Constant(e.frame.Z());
            switch (ref.part) {
            case DRT_StartPoint: g.kind = Geo::Point, g.p = at(e.k[4]); break;
            case DRT_EndPoint: g.kind = Geo::Point, g.p = at(e.k[5]); break;
            case DRT_Center: g.kind = Geo::Point, g.p = c; break;
            default: g.kind = Geo::Ellipse, g.p = c, g.u = u, g.v = v, g.a = e.k[2], g.b = e.k[3]; break;
            }
            return g;
        }
        }
        return g;
    }

    // The constraint's residuals; false when its references do not fit its kind.
    bool Residuals(const ConstraintSpec& spec, std::vector<Jet>& out) const
    {
        out.clear();
        const JVec normal = Constant(spec.normal.GetNormalized());
        const Geo a = Resolve(spec.a);
        if (a.kind == Geo::None) return false;
        if (spec.kind == ConstraintKind::Diameter) {
            if (a.kind != Geo::Circle) return false;
            out.push_back(a.r * 2.0 - spec.value);
            return true;
        }
        const Geo b = Resolve(spec.b);
        if (b.kind == Geo::None) return false;
        bool unsignedDistance = false;
        switch (spec.kind) {
        case ConstraintKind::Distance: {
            // Unless the distance is signed, a line a running against line b is measured as if
            // turned round, so swapping its ends does not change the result. MeasureConstraint
            // passes the same flag, which keeps a measured side valid here.
            const Jet d = SignedDistance(a, b, unsignedDistance, !spec.signedDistance);
            // The side folds the sign into a positive value: a measured -5 with side -1 and value
            // 5 leaves 0. Between two points there is no side to choose, so it is ignored.
            out.push_back((unsignedDistance ? d : d * static_cast<double>(spec.side)) - spec.value);
            // Without this second residual two lines could meet the distance at the midpoint and
            // still be at an angle. AngleScale turns the sine into a length, so that one tolerance
            // serves both residuals.
            if (spec.holdParallel && a.kind == Geo::Line && b.kind == Geo::Line)
                out.push_back(detail::Dot(detail::Cross(detail::Unit(a.q - a.p), detail::Unit(b.q - b.p)), a.n) *
                              VorSystem::AngleScale);
            return true;
        }
        case ConstraintKind::DistanceRatio: {
            const Geo c = Resolve(spec.c);
            if (c.kind == Geo::None) return false;
            // Written as a product so that nothing is divided by the distance from a to c, which
            // may pass through zero while solving. With distances 3 and 10 and a ratio of 0.3 the
            // residual is 3 - 10 * 0.3 = 0.
            out.push_back(SignedDistance(a, b, unsignedDistance) - SignedDistance(a, c, unsignedDistance) * spec.value);
            return true;
        }
        case ConstraintKind::Angle: {
            const Geo la = AsLine(a, normal), lb = AsLine(b, normal);
            if (la.kind == Geo::None || lb.kind == Geo::None) return false;
            const JVec ua = detail::Unit(la.q - la.p) * static_cast<double>(spec.rayA);
            const JVec ub = detail::Unit(lb.q - lb.p) * static_cast<double>(spec.rayB);
            // The turn from ray a to ray b, counter-clockwise about the normal, between minus and
            // plus half a turn. The side below flips it, so a turn of -0.5 meets the value 0.5
            // with side -1.
            const Jet turn = detail::atan2(detail::Dot(detail::Cross(ua, ub), normal), detail::Dot(ua, ub));
            out.push_back(Wrapped(turn * static_cast<double>(spec.side) - spec.value) * VorSystem::AngleScale);
            return true;
        }
        case ConstraintKind::Parallel:
        case ConstraintKind::Perpendicular: {
            const bool parallel = spec.kind == ConstraintKind::Parallel;
            if (a.kind == Geo::Plane && b.kind == Geo::Plane) {
                // The sine is zero for opposite normals as well, so parallel planes may face
                // either way. Of the cross product, the part along the constraint's normal is
                // used, which keeps this to one residual.
                out.push_back((parallel ? detail::Dot(detail::Cross(a.n, b.n), normal) : detail::Dot(a.n, b.n)) *
                              VorSystem::AngleScale);
                return true;
            }
            if (a.kind == Geo::Plane || b.kind == Geo::Plane) {
                const Geo& plane = a.kind == Geo::Plane ? a : b;
                const Geo& line = a.kind == Geo::Plane ? b : a;
                if (line.kind != Geo::Line) return false;
                const JVec u = detail::Unit(line.q - line.p);
                // Dot and cross change places compared with two lines or two planes, because a
                // line is parallel to a plane when it is perpendicular to the plane's normal.
                out.push_back((parallel ? detail::Dot(plane.n, u) : detail::Dot(detail::Cross(plane.n, u), normal)) *
                              VorSystem::AngleScale);
                return true;
            }
            if (a.kind != Geo::Line || b.kind != Geo::Line) return false;
            const JVec ua = detail::Unit(a.q - a.p), ub = detail::Unit(b.q - b.p);
            out.push_back((parallel ? detail::Dot(detail::Cross(ua, ub), normal) : detail::Dot(ua, ub)) * VorSystem::AngleScale);
            return true;
        }
        case ConstraintKind::Coincident:
            if (a.kind == Geo::Point && b.kind == Geo::Point) {
                PointsCoincide(a.p, b.p, out);
                return true;
            }
            [[fallthrough]];
        case ConstraintKind::LiesOn:
        case ConstraintKind::Align:
            Incidence(a, b, out);
            return !out.empty();
        default: return false;
        }
    }

private:
    bool Collect(int entity)
    {
        if (entity < 0 || entity >= m_system.GetEntityCount()) return false;
        const VorSystem::Entity& e = m_system.m_entities[static_cast<std::size_t>(entity)];
        switch (e.kind) {
        // A segment has no scalars of its own that count; its parameters are those of its end
        // points. A segment stored with ends of -1 fails in the range test above and makes its
        // constraint ill formed.
        case VorSystem::Entity::Segment: return Collect(e.first) && Collect(e.second);
        case VorSystem::Entity::PlaneThroughSegment: return Collect(e.first);
        default:
            for (const Scalar& s : e.s)
                if (s.parameter >= 0 && !Local(s.parameter)) return false;
            return true;
        }
    }
    bool Local(int parameter)
    {
        // A parameter shared by two references, such as a common end point, gets one slot. Its
        // derivatives from both uses then add up there, and it counts once towards the limit.
        for (int l : m_locals)
            if (l == parameter) return true;
        if (static_cast<int>(m_locals.size()) >= kMaxLocal) return false;
        m_locals.push_back(parameter);
        return true;
    }

    Jet S(const Scalar& s) const
    {
        if (s.parameter < 0) return Jet(s.value);
        const double value = m_values[static_cast<std::size_t>(s.parameter)];
        if (!m_derivatives) return Jet(value);
        // The slot in m_locals is also the index of the derivative, which is how the callers of
        // Locals() map Du(i) back to the system's parameter.
        for (std::size_t i = 0; i < m_locals.size(); ++i)
            if (m_locals[i] == s.parameter) return Jet::Variable(value, static_cast<int>(i), static_cast<int>(m_locals.size()));
        return Jet(value);
    }
    static JVec InFrame(const vexo::Coordinate3d& f, const Jet& u, const Jet& v, const Jet& offset)
    {
        return Constant(f.Origin()) + Constant(f.Z()) * offset + Constant(f.X()) * u + Constant(f.Y()) * v;
    }
    JVec PointOf(int entity) const
    {
        const VorSystem::Entity& e = m_system.m_entities[static_cast<std::size_t>(entity)];
        return InFrame(e.frame, S(e.s[0]), S(e.s[1]), S(e.s[2]));
    }

    const VorSystem& m_system;
    const std::vector<double>& m_values;
    std::vector<int> m_locals;
    bool m_derivatives = false;
};

int VorSystem::AddParameter(double value, double scale)
{
    m_values.push_back(value);
    // The solver divides by the square of the scale, so zero, negative, infinite and NaN scales
    // are replaced by 1.
    m_scales.push_back(scale > 0 && std::isfinite(scale) ? scale : 1.0);
    return static_cast<int>(m_values.size()) - 1;
}

int VorSystem::AddPoint(const vexo::Coordinate3d& frame, Scalar u, Scalar v, Scalar offset)
{
    Entity e;
    e.kind = Entity::Point;
    e.frame = frame;
    e.s[0] = u;
    e.s[1] = v;
    e.s[2] = offset;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddSegment(int start, int end)
{
    Entity e;
    e.kind = Entity::Segment;
    e.first = start;
    e.second = end;
    const bool points = start >= 0 && start < GetEntityCount() && end >= 0 && end < GetEntityCount() &&
                        m_entities[static_cast<std::size_t>(start)].kind == Entity::Point &&
                        m_entities[static_cast<std::size_t>(end)].kind == Entity::Point;
    // A segment with unusable ends still gets an entity and an index, so later indices do not
    // shift. The failure shows when a constraint that uses it is bound.
    if (!points) e.first = e.second = -1;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddAxis(int start, int end)
{
    const int segment = AddSegment(start, end);
    m_entities[static_cast<std::size_t>(segment)].axis = true;
    return segment;
}

int VorSystem::AddPlane(const vexo::Vector3d& origin, const vexo::Vector3d& normal, Scalar offset)
{
    Entity e;
    e.kind = Entity::Plane;
    const vexo::Vector3d n = normal.GetNormalized();
    vexo::Vector3d x = vexo::Vector3d::UnitZ.Cross(n);
    // Z cross n vanishes as the normal nears Z, so within about 6 degrees of it the X axis is used
    // instead: n = Z gives x = -Y and n.Cross(x) = X. Resolve reads only the origin and Z of this
    // frame.
    if (x.Length() < 0.1) x = vexo::Vector3d::UnitX.Cross(n);
    e.frame = vexo::Coordinate3d(origin, x, n.Cross(x));
    e.s[0] = offset;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddPlaneThroughSegment(int segment, const vexo::Vector3d& normal)
{
    Entity e;
    e.kind = Entity::PlaneThroughSegment;
    e.first = segment >= 0 && segment < GetEntityCount() && m_entities[static_cast<std::size_t>(segment)].kind == Entity::Segment
                  ? segment
                  : -1;
    e.direction = normal;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddArc(const vexo::Coordinate3d& frame, Scalar centerU, Scalar centerV, Scalar radius, Scalar startAngle,
                      Scalar endAngle, Scalar offset)
{
    Entity e;
    e.kind = Entity::Arc;
    e.frame = frame;
    e.s[0] = centerU;
    e.s[1] = centerV;
    e.s[2] = radius;
    e.s[3] = startAngle;
    e.s[4] = endAngle;
    e.s[5] = offset;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddEllipse(const vexo::Coordinate3d& frame, Scalar centerU, Scalar centerV, const vexo::Vector2d& axis,
                          double axisRadius, double crossRadius, double startAngle, double endAngle, Scalar offset)
{
    Entity e;
    e.kind = Entity::Ellipse;
    e.frame = frame;
    e.s[0] = centerU;
    e.s[1] = centerV;
    e.s[2] = offset;
    // Normalised because Resolve builds both axes from these two numbers and multiplies them by
    // the radii.
    const vexo::Vector2d u = axis.GetNormalized();
    e.k[0] = u.X();
    e.k[1] = u.Y();
    e.k[2] = axisRadius;
    e.k[3] = crossRadius;
    e.k[4] = startAngle;
    e.k[5] = endAngle;
    m_entities.push_back(e);
    return GetEntityCount() - 1;
}

int VorSystem::AddConstraint(const ConstraintSpec& spec)
{
    // Stored unchecked; a constraint that does not fit its geometry is found by IsWellFormed or
    // when the system is evaluated.
    m_constraints.push_back(spec);
    return GetConstraintCount() - 1;
}

bool VorSystem::IsWellFormed(int index) const
{
    if (index < 0 || index >= GetConstraintCount()) return false;
    SystemEvaluator evaluator(*this, m_values);
    std::vector<Jet> residuals;
    const ConstraintSpec& spec = m_constraints[static_cast<std::size_t>(index)];
    return evaluator.Bind(spec, false) && evaluator.Residuals(spec, residuals);
}

Measure VorSystem::MeasureConstraint(const ConstraintSpec& spec) const
{
    Measure m;
    SystemEvaluator evaluator(*this, m_values);
    if (!evaluator.Bind(spec, false)) return m;
    const Geo a = evaluator.Resolve(spec.a), b = evaluator.Resolve(spec.b);
    const JVec normal = Constant(spec.normal.GetNormalized());
    bool unsignedDistance = false;
    switch (spec.kind) {
    case ConstraintKind::Distance: {
        if (a.kind == Geo::None || b.kind == Geo::None) return m;
        const double d = SignedDistance(a, b, unsignedDistance, !spec.signedDistance).v;
        // The sign goes into the side and the value stays positive: d = -5 gives side -1 and value
        // 5. Put back into a constraint, the pair leaves a residual of 0 at the present geometry.
        m.side = !unsignedDistance && d < 0 ? -1 : 1;
        m.value = unsignedDistance ? d : m.side * d;
        const JVec along = MeasuringDirection(a, b, unsignedDistance, !spec.signedDistance);
        // Multiplied by the side, the direction points from a towards b whichever way the
        // measuring axis runs.
        m.direction = vexo::Vector3d(along.x.v, along.y.v, along.z.v) * m.side;
        if (a.kind == Geo::Line && b.kind == Geo::Line) {
            const JVec cross = detail::Cross(detail::Unit(a.q - a.p), detail::Unit(b.q - b.p));
            m.parallel = detail::Norm(cross).v <= VorSystem::ParallelSine;
        }
        m.valid = std::isfinite(m.value);
        return m;
    }
    case ConstraintKind::DistanceRatio: {
        const Geo c = evaluator.Resolve(spec.c);
        if (a.kind == Geo::None || b.kind == Geo::None || c.kind == Geo::None) return m;
        const double whole = SignedDistance(a, c, unsignedDistance).v;
        // With a and c at no distance there is no ratio to report.
        if (std::fabs(whole) <= 1e-12) return m;
        m.value = SignedDistance(a, b, unsignedDistance).v / whole;
        const JVec along = MeasuringDirection(a, c, unsignedDistance);
        m.direction = vexo::Vector3d(along.x.v, along.y.v, along.z.v) * (whole < 0 ? -1.0 : 1.0);
        m.valid = std::isfinite(m.value);
        return m;
    }
    case ConstraintKind::Diameter:
        if (a.kind != Geo::Circle) return m;
        m.value = 2 * a.r.v;
        m.valid = std::isfinite(m.value);
        return m;
    case ConstraintKind::Angle: {
        const Geo la = AsLine(a, normal), lb = AsLine(b, normal);
        if (la.kind == Geo::None || lb.kind == Geo::None) return m;
        auto vec = [](const JVec& j) { return vexo::Vector3d(j.x.v, j.y.v, j.z.v); };
        const vexo::Vector3d n = spec.normal.GetNormalized();
        const vexo::Vector3d pa = vec(la.p), qa = vec(la.q), pb = vec(lb.p), qb = vec(lb.q);
        const vexo::Vector3d da = qa - pa, db = qb - pb;
        const double cross = da.Cross(db).Dot(n);
        // Compared with the product of the lengths, this tests the sine of the angle, so short
        // lines are judged like long ones.
        if (std::fabs(cross) > 1e-9 * da.Length() * db.Length()) {
            // Rays run from the lines' meeting point towards each line's farther end.
            const vexo::Vector3d meet = pa + da * ((pb - pa).Cross(db).Dot(n) / cross);
            // For a line from x = 0 to x = 10 met at x = 2, the ends are 2 and 8 away, so the ray
            // runs towards the end point and rayA is 1. A tie also gives 1.
            m.rayA = (qa - meet).Length() >= (pa - meet).Length() ? 1 : -1;
            m.rayB = (qb - meet).Length() >= (pb - meet).Length() ? 1 : -1;
        } else {
            // Parallel lines: from their two closest ends.
            const vexo::Vector3d ends[2][2] = {{pa, qa}, {pb, qb}};
            // Negative means no pair tried yet. The ray leaves from the nearer end, so a start
            // point that is closest gives 1; on equal distances the first pair found stays.
            double best = -1;
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    if (const double d = (ends[0][i] - ends[1][j]).Length(); best < 0 || d < best) {
                        best = d;
                        m.rayA = i == 0 ? 1 : -1;
                        m.rayB = j == 0 ? 1 : -1;
                    }
        }
        // An axis runs the way nearer the other line's ray (or, both axes, nearer the first).
        if (la.axis) m.rayA = lb.axis || da.Dot(db) * m.rayB >= 0 ? 1 : -1;
        // Follows the line for a because it uses the rayA settled there. The two rays now make no
        // more than a right angle, so with an axis the turn stays within a quarter turn either
        // way.
        if (lb.axis) m.rayB = da.Dot(db) * m.rayA >= 0 ? 1 : -1;
        const vexo::Vector3d ua = da.GetNormalized() * m.rayA, ub = db.GetNormalized() * m.rayB;
        const double turn = std::atan2(ua.Cross(ub).Dot(n), ua.Dot(ub));
        if (la.axis || lb.axis) {
            // Measured from the axis: a positive angle is a counter-clockwise turn away from it.
            m.side = la.axis ? 1 : -1;
            // The value keeps its sign here. If b is the axis and a lies 0.5 counter-clockwise
            // from it, the turn from a to b is -0.5, and side -1 makes the value 0.5.
            m.value = m.side * turn;
        } else {
            // The small margin keeps side 1 when rounding leaves a turn just below zero.
            m.side = turn < -1e-12 ? -1 : 1;
            m.value = std::fabs(turn);
        }
        m.valid = std::isfinite(m.value);
        return m;
    }
    default: return m;
    }
}

std::vector<double> VorSystem::EvaluateResiduals(const std::vector<double>& values) const
{
    std::vector<double> out;
    SystemEvaluator evaluator(*this, values);
    std::vector<Jet> residuals;
    for (const ConstraintSpec& spec : m_constraints) {
        // One constraint that cannot be evaluated empties the whole result, which then looks the
        // same as that of a system without constraints.
        if (!evaluator.Bind(spec, false) || !evaluator.Residuals(spec, residuals)) return {};
        for (const Jet& r : residuals) out.push_back(r.v);
    }
    return out;
}

bool VorSystem::EvaluateConstraint(int index, const std::vector<double>& values, std::vector<double>& residuals,
                                   std::vector<std::vector<double>>& jacobian) const
{
    residuals.clear();
    jacobian.clear();
    if (index < 0 || index >= GetConstraintCount()) return false;
    SystemEvaluator evaluator(*this, values);
    std::vector<Jet> jets;
    const ConstraintSpec& spec = m_constraints[static_cast<std::size_t>(index)];
    if (!evaluator.Bind(spec, true) || !evaluator.Residuals(spec, jets)) return false;
    for (const Jet& r : jets) {
        residuals.push_back(r.v);
        // A dense row as wide as the whole system, with zeros for the parameters this constraint
        // does not touch. If slot 0 stands for parameter 4, Du(0) lands in row[4].
        std::vector<double> row(m_values.size(), 0.0);
        for (std::size_t i = 0; i < evaluator.Locals().size(); ++i) row[static_cast<std::size_t>(evaluator.Locals()[i])] += r.Du(static_cast<int>(i));
        jacobian.push_back(std::move(row));
    }
    return true;
}

bool VorSystem::Linearize(const std::vector<double>& values, std::vector<double>& residuals, std::vector<Triplet>& jacobian,
                          std::vector<int>& owner) const
{
    residuals.clear();
    jacobian.clear();
    owner.clear();
    SystemEvaluator evaluator(*this, values);
    std::vector<Jet> jets;
    for (std::size_t c = 0; c < m_constraints.size(); ++c) {
        // Rows follow the order of the constraints, and owner gives the constraint of each row: a
        // point coincidence first in the list takes rows 0 to 2. On failure the vectors keep the
        // rows done so far and must not be used.
        if (!evaluator.Bind(m_constraints[c], true) || !evaluator.Residuals(m_constraints[c], jets)) return false;
        for (const Jet& r : jets) {
            // Non-finite numbers end the evaluation here, so a solver can reject such a trial
            // point. IsWellFormed does not test for them, so it may accept all constraints
            // although this returned false.
            if (!std::isfinite(r.v)) return false;
            const int row = static_cast<int>(residuals.size());
            residuals.push_back(r.v);
            owner.push_back(static_cast<int>(c));
            for (std::size_t i = 0; i < evaluator.Locals().size(); ++i) {
                const double d = r.Du(static_cast<int>(i));
                if (!std::isfinite(d)) return false;
                // Zero entries are left out to keep the matrix sparse; a row may therefore have no
                // entry at all.
                if (d != 0.0) jacobian.push_back({row, evaluator.Locals()[i], d});
            }
        }
    }
    return true;
}

int VorSystem::GetEntityCount() const { return static_cast<int>(m_entities.size()); }

} // namespace vor
