/*
 * Computes angles, tests directions and rotates vectors for the host. The tests scale the
 * tolerance by both lengths, so their answer depends on direction and not on magnitude, and no
 * division is needed. The 3D angle is unsigned, whereas the 2D one is oriented and wrapped into a
 * single turn.
 */
#include "VexoMathInterface/Vector3dUtils.h"

#include "VexoFoundation/Constants.h"

#include <cmath>

namespace vexo {

double Vector3dUtils::GetAngle(const Vector3d& a, const Vector3d& b)
{
    if (a.SqrLength() == 0.0 || b.SqrLength() == 0.0) return 0.0;
    // atan2 of |a x b| and a.b stays accurate near 0 and pi, where acos does not.
    return std::atan2(a.Cross(b).Length(), a.Dot(b));
}

bool Vector3dUtils::IsParallel(const Vector3d& a, const Vector3d& b, double tol)
{
    const double la = a.Length(), lb = b.Length();
    // Written as a negated comparison so that a NaN length is turned away along with zero.
    if (!(la > 0.0) || !(lb > 0.0)) return false;
    return a.Cross(b).Length() <= tol * la * lb;
}

bool Vector3dUtils::IsPerpendicular(const Vector3d& a, const Vector3d& b, double tol)
{
    const double la = a.Length(), lb = b.Length();
    if (!(la > 0.0) || !(lb > 0.0)) return false;
    return std::fabs(a.Dot(b)) <= tol * la * lb;
}

Vector3d Vector3dUtils::RotateVectorAroundAxis(const Vector3d& v, const Vector3d& axis, double angle)
{
    Vector3d k = axis;
    if (!(k.Normalize() > 0.0)) return v;
    const double c = std::cos(angle), s = std::sin(angle);
    // For v = UnitX, axis = UnitZ and a quarter turn, c is about 0 and s is 1, so only k x v =
    // UnitY remains.
    return v * c + k.Cross(v) * s + k * (k.Dot(v) * (1.0 - c));
}

double Vector2dUtils::GetAngle(const Vector2d& from, const Vector2d& to)
{
    if (from.SqrLength() == 0.0 || to.SqrLength() == 0.0) return 0.0;
    double a = std::atan2(from.Cross(to), from.Dot(to));
    if (a < 0.0) a += Constants::MATH_2PI;
    // A tiny negative angle such as -1e-20 rounds to exactly 2*pi when the turn is added; mapping
    // it to 0 keeps the upper bound excluded.
    if (a >= Constants::MATH_2PI) a = 0.0;
    return a;
}

} // namespace vexo
