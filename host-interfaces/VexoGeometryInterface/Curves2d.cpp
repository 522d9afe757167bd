/*
 * Implements the line, arc and ellipse behind the static Create functions of their interfaces. For
 * arcs and ellipses, Create turns two angles and a sense into a start angle and a signed span, and
 * points, length and direction are all worked out from that pair. Create does not reject bad
 * values; IsValid reports them afterwards, so callers need to ask it. The objects have no setters,
 * and Clone makes an independent copy.
 */
#include "VexoGeometryInterface/ICurve2d.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"

#include "VexoGeometryInterface/GeometryTolerances.h"

#include <cmath>

namespace vexo {
namespace {

constexpr double kTwoPi = Constants::MATH_2PI;

// The swept angle from `start` to `end` in the given sense; equal angles sweep the full turn.
double SweptAngle(double start, double end, bool counterClockwise)
{
    // Measured along the chosen sense, so the result is positive before the sign is put back. fmod
    // drops whole turns but keeps the sign, hence the correction below: from 3pi/2 to pi/2
    // counterclockwise gives -pi, then pi.
    double span = std::fmod(counterClockwise ? end - start : start - end, kTwoPi);
    if (span < 0) span += kTwoPi;
    // Rounding can leave equal angles just above zero or just below a full turn; both become
    // exactly one turn, so a tiny sweep cannot be expressed. A NaN fails these comparisons and
    // passes through for IsValid to catch.
    if (span <= Constants::ANGLE_EPS || kTwoPi - span <= Constants::ANGLE_EPS) span = kTwoPi;
    return counterClockwise ? span : -span;
}

bool Finite(double v) { return std::isfinite(v); }

class Line2d final : public ILine2d {
public:
    Line2d(const Vector2d& s, const Vector2d& e) : m_start(s), m_end(e) {}

    Curve2dType GetType() const override { return Curve2dType::Line; }
    OwnerPtr<ICurve2d> Clone() const override { return NewOwnerPtr<Line2d>(*this); }
    Vector2d GetStartPoint() const override { return m_start; }
    Vector2d GetEndPoint() const override { return m_end; }
    double GetLength() const override { return (m_end - m_start).Length(); }
    // `t` is not clamped: 0 is the start, 1 the end, and values outside that range lie on the
    // line's extension.
    Vector2d GetPointAt(double t) const override { return m_start + (m_end - m_start) * t; }
    bool IsValid() const override
    {
        return m_start.IsFinite() && m_end.IsFinite() && GetLength() > GeometryTolerances::POINT_EPS;
    }

private:
    Vector2d m_start;
    Vector2d m_end;
};

class Arc2d final : public IArc2d {
public:
    Arc2d(const Vector2d& c, double r, double a0, double span) : m_center(c), m_radius(r), m_start(a0), m_span(span) {}

    Curve2dType GetType() const override { return Curve2dType::Arc; }
    OwnerPtr<ICurve2d> Clone() const override { return NewOwnerPtr<Arc2d>(*this); }
    Vector2d GetStartPoint() const override { return GetPointAt(0.0); }
    Vector2d GetEndPoint() const override { return GetPointAt(1.0); }
    // The span is negative for a clockwise arc, while the length must not be.
    double GetLength() const override { return std::fabs(m_span) * m_radius; }
    Vector2d GetPointAt(double t) const override
    {
        const double a = m_start + m_span * t;
        return m_center + Vector2d(std::cos(a), std::sin(a)) * m_radius;
    }
    bool IsValid() const override
    {
        // The length is tested besides the radius, because a large enough radius can still come
        // with too short a sweep.
        return m_center.IsFinite() && Finite(m_radius) && Finite(m_start) && Finite(m_span) &&
               m_radius > GeometryTolerances::POINT_EPS && GetLength() > GeometryTolerances::POINT_EPS;
    }
    Vector2d GetCenter() const override { return m_center; }
    double GetRadius() const override { return m_radius; }
    double GetStartAngle() const override { return m_start; }
    double GetSpan() const override { return m_span; }
    Vector2d GetMiddlePoint() const override { return GetPointAt(0.5); }

private:
    Vector2d m_center;
    double m_radius;
    double m_start;
    // Radians, positive for counterclockwise; for finite angles Create keeps its size above zero
    // and at most a full turn.
    double m_span;
};

// The angles are parameters of the ellipse equation, not directions seen from the center. With
// radii 2 and 1, parameter pi/4 gives the point (1.41, 0.71), which lies at about 27 degrees from
// the axis.
class Ellipse2d final : public IEllipse2d {
public:
    Ellipse2d(const Vector2d& c, const Vector2d& u, double a, double b, double t0, double span)
        : m_center(c), m_u(u), m_a(a), m_b(b), m_start(t0), m_span(span)
    {
    }

    Curve2dType GetType() const override { return Curve2dType::Ellipse; }
    OwnerPtr<ICurve2d> Clone() const override { return NewOwnerPtr<Ellipse2d>(*this); }
    Vector2d GetStartPoint() const override { return GetPointAt(0.0); }
    Vector2d GetEndPoint() const override { return GetPointAt(1.0); }
    double GetLength() const override
    {
        // Composite Simpson over the speed |dP/dt|; 256 panels keep the error far below POINT_EPS
        // for any ellipse of building size.
        const int n = 256;
        // Negative for a clockwise span; the fabs at the end removes the sign.
        const double h = m_span / n;
        auto speed = [&](double t) { return std::hypot(m_a * std::sin(t), m_b * std::cos(t)); };
        double sum = speed(m_start) + speed(m_start + m_span);
        // Simpson weights are 1 at both ends, 4 at odd and 2 at even inner points, which requires
        // an even `n`. For equal radii r the sum is r * (2 + 512 + 254) = 768 r, and times h / 3
        // that is r * span, the exact arc length.
        for (int i = 1; i < n; ++i) sum += speed(m_start + i * h) * (i % 2 ? 4.0 : 2.0);
        return std::fabs(sum * h / 3.0);
    }
    Vector2d GetPointAt(double t) const override
    {
        const double p = m_start + m_span * t;
        // The axis turned a quarter turn counterclockwise, so a growing parameter runs
        // counterclockwise.
        const Vector2d v(-m_u.Y(), m_u.X());
        return m_center + m_u * (m_a * std::cos(p)) + v * (m_b * std::sin(p));
    }
    bool IsValid() const override
    {
        // A unit axis has squared length 1 and a zero one 0, so 0.5 separates them despite
        // rounding. GetLength comes last because it evaluates the speed 257 times.
        return m_center.IsFinite() && m_u.IsFinite() && Finite(m_a) && Finite(m_b) && Finite(m_start) &&
               Finite(m_span) && m_u.SqrLength() > 0.5 && m_a > GeometryTolerances::POINT_EPS &&
               m_b > GeometryTolerances::POINT_EPS && GetLength() > GeometryTolerances::POINT_EPS;
    }
    Vector2d GetCenter() const override { return m_center; }
    Vector2d GetAxisDirection() const override { return m_u; }
    double GetAxisRadius() const override { return m_a; }
    double GetCrossRadius() const override { return m_b; }
    double GetStartAngle() const override { return m_start; }
    double GetSpan() const override { return m_span; }

private:
    Vector2d m_center;
    Vector2d m_u;
    double m_a;
    double m_b;
    double m_start;
    double m_span;
};

} // namespace

OwnerPtr<ILine2d> ILine2d::Create(const Vector2d& start, const Vector2d& end)
{
    return NewOwnerPtr<Line2d>(start, end);
}

// Equal start and end angles make a full circle, not an empty arc.
OwnerPtr<IArc2d> IArc2d::Create(const Vector2d& center, double radius, double startAngle, double endAngle,
                                bool counterClockwise)
{
    return NewOwnerPtr<Arc2d>(center, radius, startAngle, SweptAngle(startAngle, endAngle, counterClockwise));
}

// The axis is normalized because GetPointAt scales it by the radii; any other length would stretch
// the ellipse.
OwnerPtr<IEllipse2d> IEllipse2d::Create(const Vector2d& center, const Vector2d& axisDirection, double axisRadius,
                                        double crossRadius, double startAngle, double endAngle,
                                        bool counterClockwise)
{
    return NewOwnerPtr<Ellipse2d>(center, axisDirection.GetNormalized(), axisRadius, crossRadius, startAngle,
                                  SweptAngle(startAngle, endAngle, counterClockwise));
}

} // namespace vexo
