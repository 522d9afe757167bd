/*
 * Implements the segment by storing only its two end points and deriving direction, length and
 * range from them on each call, so the setters have nothing else to update.
 */
#include "VexoGeometryInterface/ILine3d.h"

namespace vexo {
namespace {

class Line3d final : public ILine3d {
public:
    Line3d(const Vector3d& s, const Vector3d& e) : m_start(s), m_end(e) {}

    OwnerPtr<ILine3d> Clone() const override { return NewOwnerPtr<Line3d>(*this); }
    Vector3d GetStartPoint() const override { return m_start; }
    Vector3d GetEndPoint() const override { return m_end; }
    Vector3d GetBasePoint() const override { return m_start; }
    Vector3d GetDirection() const override { return (m_end - m_start).GetNormalized(); }
    double GetLength() const override { return (m_end - m_start).Length(); }
    Intervald GetRange() const override { return {0.0, GetLength()}; }
    // The direction is a unit vector, so t is a distance: from (0,0,0) to (0,0,10), t = 12 gives
    // (0,0,12), as t is not clamped. On a zero-length line every finite t gives the start.
    Vector3d GetPoint(double t) const override { return m_start + GetDirection() * t; }
    void Set(const Vector3d& start, const Vector3d& end) override
    {
        m_start = start;
        m_end = end;
    }
    void SetStartPoint(const Vector3d& start) override { m_start = start; }
    void SetEndPoint(const Vector3d& end) override { m_end = end; }

private:
    Vector3d m_start;
    Vector3d m_end;
};

} // namespace

OwnerPtr<ILine3d> ILine3d::Create(const Vector3d& start, const Vector3d& end)
{
    return NewOwnerPtr<Line3d>(start, end);
}

} // namespace vexo
