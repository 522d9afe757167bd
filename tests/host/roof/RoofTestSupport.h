// What the roof solid tests measure on a kernel solid: validity, volume, topology counts,
// bounding box, the heights where a vertical line crosses the solid, and vertex lookup.
#pragma once

#include <TopoDS_Shape.hxx>

#include <array>
#include <vector>

namespace vexo::roof::testing {

struct Measures {
    bool valid = false;
    double volume = 0.0;
    int faces = 0, edges = 0, vertices = 0, solids = 0;
    double zMin = 0.0, zMax = 0.0;
};

Measures Measure(const TopoDS_Shape& shape);

// Heights, lowest first, where the vertical line through (x, y) crosses the solid's boundary.
std::vector<double> CrossingHeights(const TopoDS_Shape& shape, double x, double y);

bool HasVertexAt(const TopoDS_Shape& shape, double x, double y, double z, double tol);

// Face centres followed by edge midpoints, in the shape's own order.
std::vector<double> OrderSignature(const TopoDS_Shape& shape);

// Face areas in the shape's own order.
std::vector<double> FaceAreas(const TopoDS_Shape& shape);

// Outward unit normals of the planar faces, in the shape's own order, as x, y, z triples.
std::vector<double> FaceNormals(const TopoDS_Shape& shape);

// The corners of every face whose normal is horizontal (to within 1e-9).
std::vector<std::vector<std::array<double, 3>>> VerticalFaceCorners(const TopoDS_Shape& shape);

} // namespace vexo::roof::testing
