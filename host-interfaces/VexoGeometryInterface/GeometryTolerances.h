// The tolerances of the host's curves, polygons and bodies, in one place. Lengths are millimetres.
// Their relations are part of the contract: each one is stated beside the value it constrains.
#pragma once

#include "VexoFoundation/Constants.h"

namespace vexo {

struct GeometryTolerances {
    // Two points closer than this are one point: duplicate polygon points are dropped, curves of a
    // loop must meet within it, two lines meet when they pass within it of each other.
    static constexpr double POINT_EPS = Constants::DOUBLE_EPS;

    // The kernel's own confusion distance (checked against the kernel where it is used). It must stay
    // below POINT_EPS: points the host holds apart must stay apart in the kernel.
    static constexpr double KERNEL_EPS = 1e-7;
    static_assert(KERNEL_EPS < POINT_EPS, "the kernel must resolve every pair of distinct host points");

    // Directions are parallel when the sine of their angle is at most this: parallel lines never
    // meet, and an extrusion direction this close to its section's plane sweeps no volume.
    static constexpr double PARALLEL_EPS = Constants::ANGLE_EPS;

    // A loop is flat when |area| <= POINT_EPS * perimeter, that is when its mean width is below
    // POINT_EPS; such a loop encloses nothing.
    static constexpr double FLAT_LOOP_WIDTH = POINT_EPS;

    // Bodies lie within this distance of the world origin along every axis: 1000 km. Beyond it
    // the kernel's confusion distance is below the resolution of a double (1e9 * 2^-52 ~ 2e-7 >
    // KERNEL_EPS), so solids made there would not pass the kernel's own checks; they are refused.
    static constexpr double MODEL_RANGE = 1e9;

    // Arcs and ellipses are replaced by chords of at most this angle for the loop tests (crossing,
    // area, nesting). The test outline then lies within r * (1 - cos(angle / 2)), about 0.12 % of the
    // radius, of the curve.
    static constexpr double TESSELLATION_ANGLE = Constants::MATH_PI / 32;

    // STL export: largest distance of a triangle from the surface, and largest angle between
    // neighbouring triangles of a curved face. POINT_EPS << STL_LINEAR_DEFLECTION: the mesh is a
    // picture, never a measure.
    static constexpr double STL_LINEAR_DEFLECTION = 0.1;
    static constexpr double STL_ANGULAR_DEFLECTION = 0.1;
};

} // namespace vexo
