// Forward-mode derivatives for the solver's residuals: a value with its partial derivatives by
// the (at most kMaxLocal) parameters one constraint depends on. Entries past a jet's count are zero.
#pragma once

#include <algorithm>
#include <cmath>

namespace vor::detail {

// Each operator works out its value in plain doubles and hands Combine or Map the rule for one
// partial derivative, so evaluating an expression also yields its gradient. Leaves come from
// Variable, or from a plain double with count 0, which acts as a constant. JVec is built from the
// scalar operators and needs no derivative rules of its own. Partials are paired by index, so the
// jets of one expression must number their parameters alike.
constexpr int kMaxLocal = 32;

struct Jet {
    double v = 0.0;
    int n = 0;
    // Not filled by the constructors: only the first n entries hold partials, and Du answers 0 for
    // the rest.
    double d[kMaxLocal];

    Jet() = default;
    explicit Jet(double value) : v(value) {}
    // The parameter `index` of `count` at `value`.
    static Jet Variable(double value, int index, int count)
    {
        // `count` must not exceed kMaxLocal, the fixed size of d.
        Jet j(value);
        j.n = count;
        for (int i = 0; i < count; ++i) j.d[i] = i == index ? 1.0 : 0.0;
        return j;
    }
    double Du(int i) const { return i < n ? d[i] : 0.0; }
};

template <typename F>
inline Jet Combine(const Jet& a, const Jet& b, double value, F&& derivative)
{
    Jet r(value);
    // The longer count wins, so a constant (n = 0) mixed with a variable keeps the variable's
    // partials.
    r.n = std::max(a.n, b.n);
    for (int i = 0; i < r.n; ++i) r.d[i] = derivative(a.Du(i), b.Du(i));
    return r;
}

template <typename F>
inline Jet Map(const Jet& a, double value, F&& derivative)
{
    Jet r(value);
    r.n = a.n;
    for (int i = 0; i < r.n; ++i) r.d[i] = derivative(a.d[i]);
    return r;
}

inline Jet operator+(const Jet& a, const Jet& b) { return Combine(a, b, a.v + b.v, [](double x, double y) { return x + y; }); }
inline Jet operator-(const Jet& a, const Jet& b) { return Combine(a, b, a.v - b.v, [](double x, double y) { return x - y; }); }
inline Jet operator*(const Jet& a, const Jet& b)
{
    return Combine(a, b, a.v * b.v, [&](double x, double y) { return x * b.v + a.v * y; });
}
inline Jet operator/(const Jet& a, const Jet& b)
{
    // The quotient rule written with q: for a = 6, b = 2 and both partials 1, q = 3 and the result
    // is (1 - 3 * 1) / 2 = -1. b.v must not be zero.
    const double q = a.v / b.v;
    return Combine(a, b, q, [&](double x, double y) { return (x - q * y) / b.v; });
}
inline Jet operator-(const Jet& a) { return Map(a, -a.v, [](double x) { return -x; }); }
inline Jet operator+(const Jet& a, double s) { return Map(a, a.v + s, [](double x) { return x; }); }
inline Jet operator-(const Jet& a, double s) { return Map(a, a.v - s, [](double x) { return x; }); }
inline Jet operator*(const Jet& a, double s) { return Map(a, a.v * s, [&](double x) { return x * s; }); }
inline Jet operator*(double s, const Jet& a) { return a * s; }
inline Jet operator/(const Jet& a, double s) { return a * (1.0 / s); }

inline Jet sqrt(const Jet& a)
{
    const double r = std::sqrt(a.v);
    // The true slope is unbounded at 0; answering 0 there keeps the Norm of a zero vector free of
    // infinities.
    return Map(a, r, [&](double x) { return r > 0 ? 0.5 * x / r : 0.0; });
}
inline Jet sin(const Jet& a)
{
    const double c = std::cos(a.v);
    return Map(a, std::sin(a.v), [&](double x) { return c * x; });
}
inline Jet cos(const Jet& a)
{
    const double s = std::sin(a.v);
    return Map(a, std::cos(a.v), [&](double x) { return -s * x; });
}
inline Jet atan2(const Jet& y, const Jet& x)
{
    const double r2 = x.v * x.v + y.v * y.v;
    // The angle has no derivative at the origin, where r2 is 0, so the partials are set to 0
    // instead of dividing.
    return Combine(y, x, std::atan2(y.v, x.v), [&](double dy, double dx) { return r2 > 0 ? (x.v * dy - y.v * dx) / r2 : 0.0; });
}

// A vector of jets.
struct JVec {
    Jet x, y, z;
};

inline JVec operator+(const JVec& a, const JVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline JVec operator-(const JVec& a, const JVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline JVec operator*(const JVec& a, const Jet& s) { return {a.x * s, a.y * s, a.z * s}; }
inline JVec operator*(const JVec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Jet Dot(const JVec& a, const JVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline JVec Cross(const JVec& a, const JVec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Jet Norm(const JVec& a) { return sqrt(Dot(a, a)); }
inline JVec Unit(const JVec& a)
{
    const Jet n = Norm(a);
    // A zero vector has no direction and comes back unchanged, so the result is not always of
    // length one.
    return n.v > 0 ? JVec{a.x / n, a.y / n, a.z / n} : a;
}

} // namespace vor::detail
