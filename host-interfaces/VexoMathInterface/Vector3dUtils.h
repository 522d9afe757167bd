// Vector helpers of the host.
#pragma once

#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

struct Vector3dUtils {
    // Unsigned angle between the two directions, 0 to pi; 0 when either is zero.
    static double GetAngle(const Vector3d& a, const Vector3d& b);
    // True for parallel and for anti-parallel directions: the sine of the angle between them is
    // at most `tol`. A zero vector is parallel to nothing.
    static bool IsParallel(const Vector3d& a, const Vector3d& b, double tol);
    static bool IsPerpendicular(const Vector3d& a, const Vector3d& b, double tol);
    // Rotates `v` about `axis` by `angle` radians, right-hand rule (Rodrigues). A zero axis gives `v`.
    static Vector3d RotateVectorAroundAxis(const Vector3d& v, const Vector3d& axis, double angle);
    // The linear part of the matrix applied to `v`.
    static Vector3d TransformVector(const Matrix4d& m, const Vector3d& v) { return m.TransformVector(v); }
    static Vector3d TransformPoint(const Matrix4d& m, const Vector3d& p) { return m.TransformPoint(p); }
};

struct Vector2dUtils {
    // Oriented angle from `from` to `to`, counter-clockwise positive, in [0, 2*pi); 0 when either is zero.
    static double GetAngle(const Vector2d& from, const Vector2d& to);
};

struct MathUtils {
    static bool IsEqual(double a, double b, double tol) { return a - b <= tol && b - a <= tol; }
    static bool IsLessThan(double a, double b, double tol) { return a < b - tol; }
    static bool IsGreaterThan(double a, double b, double tol) { return a > b + tol; }
};

} // namespace vexo
