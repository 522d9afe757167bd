/*
 * Implements the line, arc and ellipse nodes behind the factories at the end. A line delegates to
 * an ILine3d it owns and can be changed afterwards; arc and ellipse hold a frame, radii and a
 * parameter range, and compute points and lengths from them on request. The arc and ellipse
 * constructors check nothing, so the classes rely on their Create functions for finite, positive
 * radii and an end above the start.
 */
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsEllipse.h"
#include "VexoGraphicsNode/IGraphicsLine.h"

#include "VexoGeometryInterface/GeometryTolerances.h"

#include <algorithm>
#include <cmath>

namespace vexo {
namespace {

class GraphicsLine final : public IGraphicsLine {
public:
    GraphicsLine(const Vector3d& s, const Vector3d& e) : m_line(ILine3d::Create(s, e)) {}
    // The line is owned by one node, so a copy needs its own clone; Clone() comes through here,
    // and changing the copy's ends leaves the source alone.
    GraphicsLine(const GraphicsLine& o) : IGraphicsLine(o), m_line(o.m_line->Clone()) {}
    GraphicsLine& operator=(const GraphicsLine&) = delete;

    OwnerPtr<IGraphicsNode> Clone() const override { return NewOwnerPtr<GraphicsLine>(*this); }
    double GetLength() const override { return m_line->GetLength(); }
    Vector3d GetStartPoint() const override { return m_line->GetStartPoint(); }
    Vector3d GetEndPoint() const override { return m_line->GetEndPoint(); }
    Vector3d GetDirection() const override { return m_line->GetDirection(); }
    Vector3d GetBasePoint() const override { return m_line->GetBasePoint(); }
    void SetStartAndEndPoint(const Vector3d& start, const Vector3d& end) override { m_line->Set(start, end); }
    void SetStartPoint(const Vector3d& start) override { m_line->SetStartPoint(start); }
    void SetEndPoint(const Vector3d& end) override { m_line->SetEndPoint(end); }
    // The node stays the owner. The setters change this same object, so a pointer fetched earlier
    // sees the new ends, and it must not outlive the node.
    const ILine3d* GetGeometry() const override { return m_line.get(); }

private:
    OwnerPtr<ILine3d> m_line;
};

class GraphicsArc final : public IGraphicsArc {
public:
    GraphicsArc(const Coordinate3d& f, double r, double a0, double a1) : m_frame(f), m_radius(r), m_start(a0), m_end(a1) {}

    OwnerPtr<IGraphicsNode> Clone() const override { return NewOwnerPtr<GraphicsArc>(*this); }
    // Needs the range in radians and end above start: radius 2 from 0 to pi/2 gives pi.
    double GetLength() const override { return m_radius * (m_end - m_start); }
    Vector3d GetStartPoint() const override { return PointAt(m_start); }
    Vector3d GetEndPoint() const override { return PointAt(m_end); }
    Vector3d GetCenter() const override { return m_frame.Origin(); }
    Vector3d GetNormal() const override { return m_frame.Z(); }
    double GetRadius() const override { return m_radius; }
    Vector3d GetMiddlePoint() const override { return PointAt(0.5 * (m_start + m_end)); }

private:
    Vector3d PointAt(double a) const
    {
        // The point is built in the frame's x-y plane and then carried to world coordinates, so
        // angle 0 lies on the frame's x axis.
        return m_frame.GetWorldPoint({m_radius * std::cos(a), m_radius * std::sin(a), 0.0});
    }

    Coordinate3d m_frame;
    double m_radius;
    double m_start;
    double m_end;
};

class GraphicsEllipse final : public IGraphicsEllipse {
public:
    GraphicsEllipse(const Coordinate3d& f, double a, double b, double t0, double t1)
        : m_frame(f), m_a(a), m_b(b), m_start(t0), m_end(t1)
    {
    }

    OwnerPtr<IGraphicsNode> Clone() const override { return NewOwnerPtr<GraphicsEllipse>(*this); }
    double GetLength() const override
    {
        // Composite Simpson over the speed |dP/dt|, as for the plane ellipse.
        const int n = 256;
        // Simpson's rule needs an even number of intervals, so n must stay even if it is changed.
        const double h = (m_end - m_start) / n;
        // The derivative of (a cos t, b sin t) is (-a sin t, b cos t); hypot makes the sign
        // irrelevant.
        auto speed = [&](double t) { return std::hypot(m_a * std::sin(t), m_b * std::cos(t)); };
        double sum = speed(m_start) + speed(m_end);
        // Odd inner points weigh 4 and even ones 2, the two ends 1 each. For a circle of radius r
        // the speed is r throughout, the sum is (2 + 128 * 4 + 127 * 2) r = 768 r, and 768 r * h /
        // 3 = 256 h r, which is r times the range.
        for (int i = 1; i < n; ++i) sum += speed(m_start + i * h) * (i % 2 ? 4.0 : 2.0);
        return sum * h / 3.0;
    }
    Vector3d GetStartPoint() const override { return GetPointAt(m_start); }
    Vector3d GetEndPoint() const override { return GetPointAt(m_end); }
    Vector3d GetCenter() const override { return m_frame.Origin(); }
    Vector3d GetNormal() const override { return m_frame.Z(); }
    Vector3d GetAxisDirection() const override { return m_frame.X(); }
    double GetAxisRadius() const override { return m_a; }
    double GetCrossRadius() const override { return m_b; }
    // `t` is the ellipse's parameter, not the angle seen from the centre: with radii 4 and 2, t =
    // pi/4 gives about (2.83, 1.41), which lies at about 26.6 degrees. It is not held to the start
    // and end range.
    Vector3d GetPointAt(double t) const override
    {
        return m_frame.GetWorldPoint({m_a * std::cos(t), m_b * std::sin(t), 0.0});
    }

private:
    Coordinate3d m_frame;
    double m_a;
    double m_b;
    double m_start;
    double m_end;
};

} // namespace

OwnerPtr<IGraphicsEllipse> IGraphicsEllipse::Create(const Coordinate3d& frame, double axisRadius, double crossRadius,
                                                    double startAngle, double endAngle)
{
    auto usable = [](double r) { return std::isfinite(r) && r > GeometryTolerances::POINT_EPS; };
    // Written as !(end > start), so an empty range is refused along with a reversed one.
    if (!usable(axisRadius) || !usable(crossRadius) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
        !(endAngle > startAngle))
        return nullptr;
    // Only the end is cut, and the angles are not brought into a standard turn: 1 to 10 becomes 1
    // to about 7.28, while -1 to 1 stays as given.
    return NewOwnerPtr<GraphicsEllipse>(frame, axisRadius, crossRadius, startAngle,
                                        std::min(endAngle, startAngle + Constants::MATH_2PI));
}

OwnerPtr<IGraphicsLine> IGraphicsLine::Create(const Vector3d& start, const Vector3d& end)
{
    // No test is made here, unlike for the arc and the ellipse: coinciding or non-finite points go
    // on to ILine3d as they are.
    return NewOwnerPtr<GraphicsLine>(start, end);
}

OwnerPtr<IGraphicsArc> IGraphicsArc::Create(const Coordinate3d& frame, double radius, double startAngle, double endAngle)
{
    if (!std::isfinite(radius) || radius <= GeometryTolerances::POINT_EPS || !std::isfinite(startAngle) ||
        !std::isfinite(endAngle) || !(endAngle > startAngle))
        return nullptr;
    // Without the cut, GetLength would count the overlapping part twice and GetMiddlePoint would
    // move with it.
    return NewOwnerPtr<GraphicsArc>(frame, radius, startAngle, std::min(endAngle, startAngle + Constants::MATH_2PI));
}

} // namespace vexo
