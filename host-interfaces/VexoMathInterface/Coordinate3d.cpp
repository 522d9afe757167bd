/*
 * Sets up, checks and moves coordinate systems and turns them into matrices. Set and Transform
 * test their input before they write, so a refusal changes nothing. Set accepts skewed axes, which
 * IsOrthonormal can detect afterwards.
 */
#include "VexoMathInterface/Coordinate3d.h"

#include "VexoFoundation/Constants.h"

#include <cmath>

namespace vexo {

bool Coordinate3d::Set(const Vector3d& origin, const Vector3d& xDir, const Vector3d& yDir)
{
    Vector3d x = xDir, y = yDir;
    // The negated comparisons also refuse a NaN length, for which a plain `<= 0.0` would be false.
    if (!origin.IsFinite() || !(x.Normalize() > 0.0) || !(y.Normalize() > 0.0) || !x.IsFinite() || !y.IsFinite())
        return false;
    Vector3d z = x.Cross(y);
    // The cross product of two unit vectors has the sine of their angle as its length, so this
    // refuses nearly parallel axes.
    if (!(z.Normalize() > Constants::ANGLE_EPS)) return false;
    m_origin = origin;
    m_x = x;
    m_y = y;
    m_z = z;
    return true;
}

bool Coordinate3d::IsOrthonormal(double tolerance) const
{
    if (!m_origin.IsFinite()) return false;
    const Vector3d* axes[3] = {&m_x, &m_y, &m_z};
    for (int i = 0; i < 3; ++i) {
        if (!axes[i]->IsFinite() || !(std::fabs(axes[i]->Length() - 1.0) <= tolerance)) return false;
        for (int j = i + 1; j < 3; ++j)
            if (!(std::fabs(axes[i]->Dot(*axes[j])) <= tolerance)) return false;
    }
    // With unit, square axes the triple product is near +1 or -1; the sign tells a right-handed
    // system from a mirrored one.
    return m_x.Cross(m_y).Dot(m_z) > 0.0;
}

bool Coordinate3d::Transform(const Matrix4d& matrix)
{
    if (!matrix.IsRigid(1e-9)) return false;
    m_origin = matrix.TransformPoint(m_origin);
    // Normalising again keeps rounding errors in the axis lengths from building up over repeated
    // transforms.
    m_x = matrix.TransformVector(m_x).GetNormalized();
    m_y = matrix.TransformVector(m_y).GetNormalized();
    m_z = matrix.TransformVector(m_z).GetNormalized();
    return true;
}

Matrix4d Coordinate3d::GetWorldMatrix() const
{
    Matrix4d m;
    const Vector3d* axes[3] = {&m_x, &m_y, &m_z};
    // Axes fill the columns and the origin the last one; the bottom row stays as the Matrix4d
    // constructor left it.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m.Set(r, c, (*axes[c])[r]);
    for (int r = 0; r < 3; ++r) m.Set(r, 3, m_origin[r]);
    return m;
}

} // namespace vexo
