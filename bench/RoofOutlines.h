// Roof outlines of growing edge counts for the roof benchmarks: a star (every other vertex
// reflex, all events meeting in the middle), the same star with its radii changed by up to 1 %
// (no two events at one height) and a zigzag strip (reflex vertices along both sides, split
// events all along).
#pragma once

#include "VexoMathInterface/Vector2d.h"

#include <cmath>
#include <random>
#include <vector>

namespace roofbench {

inline std::vector<vexo::Vector2d> Star(int edges)
{
    std::vector<vexo::Vector2d> p;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / edges, r = i % 2 ? 9000.0 : 12000.0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// The star with each radius changed by up to 1 %, the same every run.
inline std::vector<vexo::Vector2d> JitteredStar(int edges)
{
    std::mt19937 random(20240613);
    std::uniform_real_distribution<double> change(-0.01, 0.01);
    std::vector<vexo::Vector2d> p;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / edges;
        const double r = (i % 2 ? 9000.0 : 12000.0) * (1.0 + change(random));
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A strip 3000 wide whose two sides zigzag in step, 2000 per run and 1500 up and down.
inline std::vector<vexo::Vector2d> Zigzag(int edges)
{
    const int runs = (edges - 2) / 2;
    std::vector<vexo::Vector2d> p;
    for (int i = 0; i <= runs; ++i) p.push_back({2000.0 * i, 1500.0 * (i % 2)});
    for (int i = runs; i >= 0; --i) p.push_back({2000.0 * i, 1500.0 * (i % 2) + 3000.0});
    return p;
}

} // namespace roofbench
