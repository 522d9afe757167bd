// An axis-aligned box; empty until a point is merged in.
#pragma once

#include "VexoMathInterface/Vector3d.h"

#include <algorithm>
#include <limits>

namespace vexo {

// Emptiness is held as min = +infinity and max = -infinity, so the first point needs no special
// case: merging (1, 2, 3) sets both corners to it.
class Box3d {
public:
    Box3d() = default;
    Box3d(const Vector3d& min, const Vector3d& max) : m_min(min), m_max(max) {}

    bool IsEmpty() const { return m_min.X() > m_max.X(); }
    const Vector3d& GetMin() const { return m_min; }
    const Vector3d& GetMax() const { return m_max; }
    Vector3d GetSize() const { return IsEmpty() ? Vector3d() : m_max - m_min; }
    // An empty default box gives NaN here, infinity minus infinity, so test IsEmpty first.
    Vector3d GetCenter() const { return (m_min + m_max) * 0.5; }
    void MergePoint(const Vector3d& p)
    {
        m_min.Set(std::min(m_min.X(), p.X()), std::min(m_min.Y(), p.Y()), std::min(m_min.Z(), p.Z()));
        m_max.Set(std::max(m_max.X(), p.X()), std::max(m_max.Y(), p.Y()), std::max(m_max.Z(), p.Z()));
    }
    void MergeBox(const Box3d& b)
    {
        // Without this return, the inverted corners of an empty box would stretch this one to
        // infinity on every axis.
        if (b.IsEmpty()) return;
        MergePoint(b.m_min);
        MergePoint(b.m_max);
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    Vector3d m_min{kInf, kInf, kInf};
    Vector3d m_max{-kInf, -kInf, -kInf};
};

} // namespace vexo
