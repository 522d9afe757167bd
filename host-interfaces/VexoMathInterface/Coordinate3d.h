// A coordinate system: origin and three unit axes, Z = X x Y. The default is the world system.
// Persisted as 96 raw bytes (12 doubles), so the layout must stay exactly this.
#pragma once

#include "VexoFoundation/Constants.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class Coordinate3d {
public:
    Coordinate3d() = default;
    // As Set. Bad axes are not hidden: `made`, when given, answers whether the system now is an
    // orthonormal one with these axes; false for zero, parallel or non-finite directions or origin
    // (the world system is kept then) and for directions that are not square to each other (kept
    // as given, see IsOrthonormal).
    Coordinate3d(const Vector3d& origin, const Vector3d& xDir, const Vector3d& yDir, bool* made = nullptr)
    {
        const bool set = Set(origin, xDir, yDir);
        if (made) *made = set && IsOrthonormal();
    }

    // Takes the origin and the directions of X and Y (normalised here) and derives Z = X x Y.
    // Zero or parallel directions leave the system unchanged and answer false.
    bool Set(const Vector3d& origin, const Vector3d& xDir, const Vector3d& yDir);
    void SetOrigin(const Vector3d& origin) { m_origin = origin; }

    const Vector3d& Origin() const { return m_origin; }
    const Vector3d& X() const { return m_x; }
    const Vector3d& Y() const { return m_y; }
    const Vector3d& Z() const { return m_z; }
    const Vector3d& GetOrigin() const { return m_origin; }
    const Vector3d& GetX() const { return m_x; }
    const Vector3d& GetY() const { return m_y; }
    const Vector3d& GetZ() const { return m_z; }

    // A finite origin and finite axes of unit length, square to each other and right-handed
    // (Z = X x Y), each within `tolerance`. Values restored from a file, or axes given to Set that
    // are not square, can make a system that is none.
    bool IsOrthonormal(double tolerance = Constants::ANGLE_EPS) const;

    // Applies a rigid motion to origin and axes. A matrix that is no rigid motion (scaling,
    // shear, reflection, non-finite entries) leaves the system unchanged and answers false.
    bool Transform(const Matrix4d& matrix);

    // Local-to-world matrix.
    Matrix4d GetWorldMatrix() const;
    Vector3d GetWorldPoint(const Vector3d& local) const { return m_origin + m_x * local.X() + m_y * local.Y() + m_z * local.Z(); }
    Vector3d GetLocalPoint(const Vector3d& world) const
    {
        const Vector3d d = world - m_origin;
        return {d.Dot(m_x), d.Dot(m_y), d.Dot(m_z)};
    }
    Vector3d GetWorldVector(const Vector3d& local) const { return m_x * local.X() + m_y * local.Y() + m_z * local.Z(); }
    Vector3d GetLocalVector(const Vector3d& world) const { return {world.Dot(m_x), world.Dot(m_y), world.Dot(m_z)}; }

    bool IsAlmostEqualTo(const Coordinate3d& o, double tol) const
    {
        return m_origin.IsAlmostEqualTo(o.m_origin, tol) && m_x.IsAlmostEqualTo(o.m_x, tol) &&
               m_y.IsAlmostEqualTo(o.m_y, tol) && m_z.IsAlmostEqualTo(o.m_z, tol);
    }
    bool operator==(const Coordinate3d& o) const
    {
        return m_origin == o.m_origin && m_x == o.m_x && m_y == o.m_y && m_z == o.m_z;
    }
    bool operator!=(const Coordinate3d& o) const { return !(*this == o); }

private:
    Vector3d m_origin{0, 0, 0};
    Vector3d m_x{1, 0, 0};
    Vector3d m_y{0, 1, 0};
    Vector3d m_z{0, 0, 1};
};

static_assert(sizeof(Coordinate3d) == 96, "Coordinate3d is persisted as 96 bytes");

} // namespace vexo
