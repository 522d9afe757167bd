// Makes the host's elementary solids: extrusions of a section and solid cylinders. Each answers a
// new body, or null for unusable input or when the kernel fails; nothing is thrown. Every call is
// a request of the fault-injection kind "body-creation", which makes it answer null.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGeometryInterface/SweptFaceIds.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector3d.h"

#include <vector>

namespace vexo {

class GBodyCreator {
public:
    // The polygon, given in the frame's x-y plane, swept along `direction` (any length; only its
    // sense counts) over `length`. A negative length sweeps against the direction. Each outer loop
    // gives one solid and the loops inside it holes, so an outer loop of n curves with holes of m
    // curves gives n + m + 2 faces (collinear edges stay separate faces). Null for a null or invalid
    // polygon (IPolygon::IsValid), |length| <= GeometryTolerances::POINT_EPS, a zero direction or
    // one parallel to the frame's x-y plane, or non-finite input.
    static OwnerPtr<IGraphicsBRepBody> CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* polygon,
                                                         const Vector3d& direction, double length);
    // The same, its faces carrying the graphics node ids of `faceIds` (the start face is the one in
    // the frame's plane).
    static OwnerPtr<IGraphicsBRepBody> CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* polygon,
                                                         const Vector3d& direction, double length,
                                                         const SweptFaceIds& faceIds);
    // The section (a polygon in its frame's x-y plane) swept along the path, a chain of lines and
    // arcs in the path frame's x-y plane (IPolyCurve::IsValid; open, or closed on itself). The
    // section is taken where its plane first meets the path, in the path's order, turned about that
    // point by the least rotation that stands it perpendicular to the path there (about the line
    // common to its plane and the perpendicular one, so that an axis lying along that line, a level
    // x axis under a rising path, stays as it is), and carried along the whole path, staying
    // perpendicular to it; corners of the path are mitred, so a straight path gives the extrusion
    // of the section. The faces carry the ids of `faceIds`: the start face is the one at the path's
    // start. Null for a null or invalid section or path, a plane that meets the path nowhere (or
    // only where the path runs in it), an ellipse in the path, or a body the kernel cannot make or
    // its checker rejects (a section too large for a bend of the path, for one).
    static OwnerPtr<IGraphicsBRepBody> CreateSweepBody(const Coordinate3d& sectionFrame, const IPolygon* section,
                                                       const Coordinate3d& pathFrame, const IPolyCurve* path,
                                                       const SweptFaceIds& faceIds);
    // The same for one outline given by points in space, closed implicitly, which must lie in one
    // plane (within GeometryTolerances::POINT_EPS); the loop rules of IPolygon apply.
    static OwnerPtr<IGraphicsBRepBody> CreateExtrudeBodyByPoints(const std::vector<Vector3d>& points,
                                                                 const Vector3d& direction, double length);
    // A cylinder from the base centre to the top centre, on any axis. Null when the centres lie
    // within GeometryTolerances::POINT_EPS of each other, for a radius not above it, or non-finite
    // input.
    static OwnerPtr<IGraphicsBRepBody> CreateSolidCylinder(const Vector3d& baseCenter, const Vector3d& topCenter,
                                                           double radius);
};

} // namespace vexo
