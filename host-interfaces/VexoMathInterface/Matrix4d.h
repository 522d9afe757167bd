// A 4x4 affine matrix acting on column vectors: p' = M * p. Rotations follow the right-hand rule.
#pragma once

#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class Matrix4d {
public:
    Matrix4d() { MakeIdentity(); }

    void MakeIdentity();
    // Rotation by `angle` radians about the line through `point` along `axis` (right-hand rule).
    // A zero or non-finite axis leaves the matrix unchanged and answers false.
    bool MakeRotate(const Vector3d& point, const Vector3d& axis, double angle);
    void MakeTranslate(const Vector3d& translation);
    void MakeScale(const Vector3d& center, double factor);

    double Get(int row, int col) const { return m_m[row][col]; }
    void Set(int row, int col, double v) { m_m[row][col] = v; }

    Matrix4d operator*(const Matrix4d& o) const;
    Vector3d TransformPoint(const Vector3d& p) const;
    // The linear part only: directions are not translated.
    Vector3d TransformVector(const Vector3d& v) const;
    // False (and no change of `out`) when the matrix is singular.
    bool GetInverse(Matrix4d& out) const;
    // True when the linear part is a rotation (orthonormal, determinant +1) and the last row is 0 0 0 1.
    bool IsRigid(double tol = 1e-9) const;

private:
    double m_m[4][4];
};

} // namespace vexo
