// A 3D vector or point of the host's geometry.
#pragma once

#include <cmath>

namespace vexo {

// The 3D counterpart of Vector2d, with the same split: operators and Cross return new values,
// while setters, compound assignments and Normalize modify the object. Points and directions share
// this type, so it is the caller who picks Matrix4d's TransformPoint or TransformVector to say
// which is meant.
class Vector3d {
public:
    // Defined in Vectors.cpp; every one of them has unit length except Zero.
    static const Vector3d Zero;
    static const Vector3d UnitX;
    static const Vector3d UnitY;
    static const Vector3d UnitZ;
    static const Vector3d NegaUnitX;
    static const Vector3d NegaUnitY;
    static const Vector3d NegaUnitZ;

    constexpr Vector3d() = default;
    constexpr Vector3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    constexpr double X() const { return m_x; }
    constexpr double Y() const { return m_y; }
    constexpr double Z() const { return m_z; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetZ(double z) { m_z = z; }
    void Set(double x, double y, double z) { m_x = x; m_y = y; m_z = z; }
    // Index 0 gives x, 1 gives y and every other value gives z, so callers keep i within 0 to 2.
    // The result is a copy and cannot be assigned through.
    double operator[](int i) const { return i == 0 ? m_x : (i == 1 ? m_y : m_z); }

    // Taken from the squared sum, so components beyond roughly 1.3e154 give an infinite length,
    // which Normalize answers without scaling the vector.
    double Length() const { return std::sqrt(SqrLength()); }
    constexpr double SqrLength() const { return m_x * m_x + m_y * m_y + m_z * m_z; }
    constexpr double Dot(const Vector3d& o) const { return m_x * o.m_x + m_y * o.m_y + m_z * o.m_z; }
    // Right-handed, and the order of the operands sets the sign: UnitX.Cross(UnitY) gives (0*0 -
    // 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0, 0, 1), and swapping them gives (0, 0, -1). Vector3dUtils
    // relies on this for the direction of its rotations.
    constexpr Vector3d Cross(const Vector3d& o) const
    {
        return {m_y * o.m_z - m_z * o.m_y, m_z * o.m_x - m_x * o.m_z, m_x * o.m_y - m_y * o.m_x};
    }
    // Scales to unit length and answers the former length; a zero vector stays zero and answers 0.
    double Normalize();
    Vector3d GetNormalized() const { Vector3d v(*this); v.Normalize(); return v; }
    bool IsFinite() const { return std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_z); }
    // Compares squares to save the square root. The limit is included, so a vector of length 2 is
    // zero at tol 2, and the sign of tol has no effect.
    bool IsZero(double tol) const { return SqrLength() <= tol * tol; }
    // Tests a box around the point rather than a sphere: each axis may differ by tol, so the
    // distance can reach about 1.73 times tol.
    bool IsAlmostEqualTo(const Vector3d& o, double tol) const
    {
        return std::fabs(m_x - o.m_x) <= tol && std::fabs(m_y - o.m_y) <= tol && std::fabs(m_z - o.m_z) <= tol;
    }

    constexpr Vector3d operator+(const Vector3d& o) const { return {m_x + o.m_x, m_y + o.m_y, m_z + o.m_z}; }
    constexpr Vector3d operator-(const Vector3d& o) const { return {m_x - o.m_x, m_y - o.m_y, m_z - o.m_z}; }
    constexpr Vector3d operator-() const { return {-m_x, -m_y, -m_z}; }
    constexpr Vector3d operator*(double s) const { return {m_x * s, m_y * s, m_z * s}; }
    constexpr Vector3d operator/(double s) const { return {m_x / s, m_y / s, m_z / s}; }
    Vector3d& operator+=(const Vector3d& o) { m_x += o.m_x; m_y += o.m_y; m_z += o.m_z; return *this; }
    Vector3d& operator-=(const Vector3d& o) { m_x -= o.m_x; m_y -= o.m_y; m_z -= o.m_z; return *this; }
    Vector3d& operator*=(double s) { m_x *= s; m_y *= s; m_z *= s; return *this; }
    // Exact on all three components; a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vector3d& o) const { return m_x == o.m_x && m_y == o.m_y && m_z == o.m_z; }
    constexpr bool operator!=(const Vector3d& o) const { return !(*this == o); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

// Lets the factor stand on the left as well, with the same result as the member operator.
inline constexpr Vector3d operator*(double s, const Vector3d& v) { return v * s; }

} // namespace vexo
