// Numeric constants and the tolerances the whole host works with. Lengths are millimetres.
#pragma once

#include <limits>

namespace vexo {

struct Constants {
    // Geometric equality of lengths and coordinates. The model works in millimetres, so this is
    // a millionth of a millimetre: far below any drawn size, far above double round-off at
    // building scale (1e5 mm * 2.2e-16 ~ 2e-11).
    static constexpr double DOUBLE_EPS = 1e-6;
    // Angles and unit-vector comparisons (radians / dimensionless).
    static constexpr double ANGLE_EPS = 1e-9;
    static constexpr double MATH_PI = 3.14159265358979323846;
    static constexpr double MATH_2PI = 2.0 * MATH_PI;
    static constexpr double MATH_PI_2 = 0.5 * MATH_PI;
    static constexpr double MATH_INFINITY = std::numeric_limits<double>::infinity();
    static constexpr double MATH_NEGINFINITY = -std::numeric_limits<double>::infinity();
};

} // namespace vexo
