// A 2D vector or point of the host's geometry.
#pragma once

#include <cmath>

namespace vexo {

// A pair of doubles that starts at (0, 0) and is passed and returned by value. The arithmetic
// operators build new vectors, while the setters, the compound assignments and Normalize change
// the object in place. No operation checks for NaN or infinity on its own account except
// Normalize, so callers that need finite input ask IsFinite first.
class Vector2d {
public:
    // The values are given in Vectors.cpp, so they are not visible here and cannot be used in
    // constant expressions.
    static const Vector2d Zero;
    static const Vector2d UnitX;
    static const Vector2d UnitY;

    constexpr Vector2d() = default;
    constexpr Vector2d(double x, double y) : m_x(x), m_y(y) {}

    constexpr double X() const { return m_x; }
    constexpr double Y() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void Set(double x, double y) { m_x = x; m_y = y; }

    // hypot avoids the overflow of squaring: (1e200, 0) has Length 1e200, while its SqrLength is
    // infinite.
    double Length() const { return std::hypot(m_x, m_y); }
    constexpr double SqrLength() const { return m_x * m_x + m_y * m_y; }
    constexpr double Dot(const Vector2d& o) const { return m_x * o.m_x + m_y * o.m_y; }
    // z component of the 3D cross product: positive when o lies counter-clockwise of this.
    constexpr double Cross(const Vector2d& o) const { return m_x * o.m_y - m_y * o.m_x; }
    // Scales to unit length and answers the former length; a zero vector stays zero and answers 0.
    double Normalize();
    // Works on a copy, so this vector keeps its length; a zero vector comes back as zero, not as
    // NaN.
    Vector2d GetNormalized() const { Vector2d v(*this); v.Normalize(); return v; }
    bool IsFinite() const { return std::isfinite(m_x) && std::isfinite(m_y); }
    // Compares per component, with the limit included: at tol 0.5, (0, 0) and (0.5, 0.5) match
    // although they lie about 0.707 apart. A NaN component makes it false.
    bool IsAlmostEqualTo(const Vector2d& o, double tol) const { return std::fabs(m_x - o.m_x) <= tol && std::fabs(m_y - o.m_y) <= tol; }

    constexpr Vector2d operator+(const Vector2d& o) const { return {m_x + o.m_x, m_y + o.m_y}; }
    constexpr Vector2d operator-(const Vector2d& o) const { return {m_x - o.m_x, m_y - o.m_y}; }
    constexpr Vector2d operator-() const { return {-m_x, -m_y}; }
    constexpr Vector2d operator*(double s) const { return {m_x * s, m_y * s}; }
    constexpr Vector2d operator/(double s) const { return {m_x / s, m_y / s}; }
    Vector2d& operator+=(const Vector2d& o) { m_x += o.m_x; m_y += o.m_y; return *this; }
    Vector2d& operator-=(const Vector2d& o) { m_x -= o.m_x; m_y -= o.m_y; return *this; }
    Vector2d& operator*=(double s) { m_x *= s; m_y *= s; return *this; }
    // Exact comparison with no tolerance; computed coordinates usually want IsAlmostEqualTo
    // instead.
    constexpr bool operator==(const Vector2d& o) const { return m_x == o.m_x && m_y == o.m_y; }
    constexpr bool operator!=(const Vector2d& o) const { return !(*this == o); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};

inline constexpr Vector2d operator*(double s, const Vector2d& v) { return v * s; }

} // namespace vexo
