// Host-internal: the kernel operations behind the graphics library's body creator, topology
// operator and B-rep body, with no kernel type in sight. Every operation answers a new body, or
// null (false) when its input is unusable or the kernel fails; operands are never changed.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGeometryInterface/SweptFaceIds.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Intervald.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector3d.h"

#include <vector>

namespace vexo::occ {

// The polygon, lying in the frame's x-y plane, swept along `direction` by `length` (a negative
// length sweeps the other way). One solid per outer loop, nested loops as holes. With `faceIds`
// the faces carry those graphics node ids (the start face lies in the frame's plane).
OwnerPtr<IBody> ExtrudePolygon(const Coordinate3d& frame, const IPolygon& polygon, const Vector3d& direction,
                               double length, const SweptFaceIds* faceIds = nullptr);
// The section, lying in its frame's x-y plane, swept along the path (a chain of lines and arcs in
// the path frame's x-y plane): taken where its plane first meets the path, turned about that
// point to stand perpendicular to the path there, and carried along the whole path, perpendicular
// to it, with mitred corners. Null when the plane meets the path nowhere, for ellipses in the
// path, or when the kernel fails or makes a body its checker rejects.
OwnerPtr<IBody> SweepPolygon(const Coordinate3d& sectionFrame, const IPolygon& section, const Coordinate3d& pathFrame,
                             const IPolyCurve& path, const SweptFaceIds* faceIds = nullptr);
// The same for one closed outline given by points in space, which must lie in one plane.
OwnerPtr<IBody> ExtrudePoints(const std::vector<Vector3d>& points, const Vector3d& direction, double length);
OwnerPtr<IBody> MakeCylinder(const Vector3d& baseCenter, const Vector3d& topCenter, double radius);

OwnerPtr<IBody> Unite(const IBody& a, const IBody& b);
// The solids of all bodies side by side in one body; null entries are skipped.
OwnerPtr<IBody> Collect(const std::vector<const IBody*>& bodies);
// Rigid motions and uniform scalings only; null for any other matrix. Graphics node ids are kept.
OwnerPtr<IBody> Transformed(const IBody& body, const Matrix4d& matrix);
// Neighbouring faces on one surface, and edges on one curve, become one.
OwnerPtr<IBody> UnifySameDomain(const IBody& body);

struct CutPlane {
    Vector3d origin;
    Vector3d normal; // unit
    Vector3d uAxis;  // unit, in the plane
    Vector3d vAxis;  // normal x uAxis
    Intervald uRange;
    Intervald vRange; // either may be infinite
};
// The parts of the body on the normal's side and on the other side; a side with no part gets null.
// Pieces of faces keep their face's graphics node id; when the body carries any, the faces the cut
// makes take the ids after its largest, one each, part by part. False (outputs unchanged) when the
// kernel fails.
bool Split(const IBody& body, const CutPlane& plane, OwnerPtr<IBody>& normalSide, OwnerPtr<IBody>& otherSide);

} // namespace vexo::occ
