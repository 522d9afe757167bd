/*
 * Builds, combines, applies and inverts 4x4 matrices that act on column vectors, with the row
 * index first and the translation in the last column. The Make functions overwrite the whole
 * matrix, starting from the identity. The transform functions do not read the bottom row, so they
 * suit affine matrices, not projections.
 */
#include "VexoMathInterface/Matrix4d.h"

#include <cmath>
#include <utility>

namespace vexo {

void Matrix4d::MakeIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_m[r][c] = (r == c) ? 1.0 : 0.0;
}

// Rotates about the line through `point` along `axis`, counter-clockwise seen from the axis tip,
// with the angle in radians. A quarter turn about z through (1, 0, 0) has the translation (1, -1,
// 0) and takes (2, 0, 0) to (1, 1, 0).
bool Matrix4d::MakeRotate(const Vector3d& point, const Vector3d& axis, double angle)
{
    Vector3d u = axis;
    const double len = u.Normalize();
    // Tested before MakeIdentity, so refused input leaves the matrix as it was.
    if (!(len > 0.0) || !std::isfinite(len) || !std::isfinite(angle) || !point.IsFinite()) return false;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = u.X(), y = u.Y(), z = u.Z();
    MakeIdentity();
    m_m[0][0] = t * x * x + c;     m_m[0][1] = t * x * y - s * z; m_m[0][2] = t * x * z + s * y;
    m_m[1][0] = t * x * y + s * z; m_m[1][1] = t * y * y + c;     m_m[1][2] = t * y * z - s * x;
    m_m[2][0] = t * x * z - s * y; m_m[2][1] = t * y * z + s * x; m_m[2][2] = t * z * z + c;
    // p' = R (p - point) + point
    const Vector3d rp = TransformVector(point);
    // rp comes from the 3x3 part written just above, so that part has to be filled in first.
    m_m[0][3] = point.X() - rp.X();
    m_m[1][3] = point.Y() - rp.Y();
    m_m[2][3] = point.Z() - rp.Z();
    return true;
}

void Matrix4d::MakeTranslate(const Vector3d& t)
{
    MakeIdentity();
    m_m[0][3] = t.X();
    m_m[1][3] = t.Y();
    m_m[2][3] = t.Z();
}

// Keeps `center` fixed: with center x = 10 and f = 2 the offset is -10, so x = 12 goes to 14 and
// 10 stays 10.
void Matrix4d::MakeScale(const Vector3d& center, double f)
{
    MakeIdentity();
    for (int i = 0; i < 3; ++i) m_m[i][i] = f;
    m_m[0][3] = center.X() * (1 - f);
    m_m[1][3] = center.Y() * (1 - f);
    m_m[2][3] = center.Z() * (1 - f);
}

// Applied to a point, the right-hand factor acts first. The sum goes into a separate matrix, so an
// operand may also be the target, as in m = m * m.
Matrix4d Matrix4d::operator*(const Matrix4d& o) const
{
    Matrix4d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += m_m[i][k] * o.m_m[k][j];
            r.m_m[i][j] = s;
        }
    return r;
}

Vector3d Matrix4d::TransformPoint(const Vector3d& p) const
{
    return {m_m[0][0] * p.X() + m_m[0][1] * p.Y() + m_m[0][2] * p.Z() + m_m[0][3],
            m_m[1][0] * p.X() + m_m[1][1] * p.Y() + m_m[1][2] * p.Z() + m_m[1][3],
            m_m[2][0] * p.X() + m_m[2][1] * p.Y() + m_m[2][2] * p.Z() + m_m[2][3]};
}

// Leaves out the translation, as directions have no position.
Vector3d Matrix4d::TransformVector(const Vector3d& v) const
{
    return {m_m[0][0] * v.X() + m_m[0][1] * v.Y() + m_m[0][2] * v.Z(),
            m_m[1][0] * v.X() + m_m[1][1] * v.Y() + m_m[1][2] * v.Z(),
            m_m[2][0] * v.X() + m_m[2][1] * v.Y() + m_m[2][2] * v.Z()};
}

// Works on a copy and writes `out` only on success, so `out` may be this same matrix.
bool Matrix4d::GetInverse(Matrix4d& out) const
{
    // Gauss-Jordan with partial pivoting on [M | I].
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m_m[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Choosing the largest entry left in the column avoids dividing by a zero or tiny one
        // while a better row exists.
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // No usable pivot means the matrix is singular; the negated test also refuses a NaN pivot.
        if (!(std::fabs(a[pivot][col]) > 1e-300)) return false;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Saved first, because the loop below overwrites a[r][col].
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    // The left half is now the identity, and the right half holds the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m_m[r][c] = a[r][c + 4];
    return true;
}

bool Matrix4d::IsRigid(double tol) const
{
    // Must come first: NaN makes each `> tol` test below false and would slip through them.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m_m[r][c])) return false;
    if (std::fabs(m_m[3][0]) > tol || std::fabs(m_m[3][1]) > tol || std::fabs(m_m[3][2]) > tol ||
        std::fabs(m_m[3][3] - 1.0) > tol)
        return false;
    const Vector3d c0(m_m[0][0], m_m[1][0], m_m[2][0]);
    const Vector3d c1(m_m[0][1], m_m[1][1], m_m[2][1]);
    const Vector3d c2(m_m[0][2], m_m[1][2], m_m[2][2]);
    // The tolerance applies to the squared length, so the length itself may be off by only about
    // half of it.
    if (std::fabs(c0.SqrLength() - 1) > tol || std::fabs(c1.SqrLength() - 1) > tol || std::fabs(c2.SqrLength() - 1) > tol)
        return false;
    if (std::fabs(c0.Dot(c1)) > tol || std::fabs(c0.Dot(c2)) > tol || std::fabs(c1.Dot(c2)) > tol) return false;
    // Refuses reflections: the diagonal (1, 1, -1) passes the tests above but gives -1 here.
    return c0.Cross(c1).Dot(c2) > 0.0;
}

} // namespace vexo
