/*
 * Implements the plane behind its interface in a class local to this file, so callers obtain one
 * through Create. Set checks all its input before it writes a field, and GetCoordinate works out
 * the in-plane axes from the stored unit normal on each call.
 */
#include "VexoGraphicsNode/IGraphicsPlane.h"

#include "VexoFoundation/Constants.h"

#include <cmath>

namespace vexo {
namespace {

bool UsableRange(const Intervald& r)
{
    // Infinite bounds pass, but a range of no width such as [2, 2] is refused, although Intervald
    // does not call it empty.
    return !std::isnan(r.GetMin()) && !std::isnan(r.GetMax()) && r.GetMin() < r.GetMax();
}

class GraphicsPlane final : public IGraphicsPlane {
public:
    OwnerPtr<IGraphicsNode> Clone() const override { return NewOwnerPtr<GraphicsPlane>(*this); }

    bool Set(const Vector3d& origin, const Vector3d& normal, const Intervald& uRange,
             const Intervald& vRange) override
    {
        if (!origin.IsFinite() || !normal.IsFinite() || !UsableRange(uRange) || !UsableRange(vRange)) return false;
        const Vector3d n = normal.GetNormalized();
        // A usable normal has length 1 by now, so the wide tolerance merely tells it from a zero
        // vector.
        if (n.IsZero(0.5)) return false;
        m_origin = origin;
        m_normal = n;
        m_u = uRange;
        m_v = vRange;
        return true;
    }

    Vector3d GetOrigin() const override { return m_origin; }
    Vector3d GetNormal() const override { return m_normal; }
    Intervald GetURange() const override { return m_u; }
    Intervald GetVRange() const override { return m_v; }
    Coordinate3d GetCoordinate() const override
    {
        Vector3d u = Vector3d::UnitZ.Cross(m_normal);
        // The cross product's length is the sine of the angle between normal and world z, so 0.1
        // means about 5.7 degrees. For normal (0, 0, 1) it is zero, and u becomes (1, 0, 0) with v
        // (0, 1, 0); normal (1, 0, 0) keeps u = (0, 1, 0), with v = (0, 0, 1).
        if (u.Length() < 0.1) u = Vector3d::UnitX - m_normal * m_normal.X();
        return Coordinate3d(m_origin, u, m_normal.Cross(u.GetNormalized()));
    }

private:
    Vector3d m_origin{0, 0, 0};
    Vector3d m_normal{0, 0, 1};
    Intervald m_u{Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY};
    Intervald m_v{Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY};
};

} // namespace

OwnerPtr<IGraphicsPlane> IGraphicsPlane::Create() { return NewOwnerPtr<GraphicsPlane>(); }

} // namespace vexo
