// A closed interval of reals; the bounds may be infinite. Min > Max is the empty interval.
#pragma once

namespace vexo {

class Intervald {
public:
    constexpr Intervald() = default;
    constexpr Intervald(double min, double max) : m_min(min), m_max(max) {}

    constexpr double GetMin() const { return m_min; }
    constexpr double GetMax() const { return m_max; }
    void Set(double min, double max) { m_min = min; m_max = max; }
    constexpr bool IsEmpty() const { return m_min > m_max; }
    constexpr double Length() const { return IsEmpty() ? 0.0 : m_max - m_min; }
    constexpr bool Contains(double v, double tol = 0.0) const { return v >= m_min - tol && v <= m_max + tol; }
    constexpr bool operator==(const Intervald& o) const { return m_min == o.m_min && m_max == o.m_max; }

private:
    double m_min = 0.0;
    double m_max = 0.0;
};

} // namespace vexo
