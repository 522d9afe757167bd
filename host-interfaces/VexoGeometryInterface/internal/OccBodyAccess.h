// Host-internal: the bridge between IBody and the kernel's shapes, for host code that builds or
// reads bodies with the kernel directly. Never included by the module.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IBody.h"

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace vexo::occ {

// A body over the shape (which the body shares, so the caller must not change it afterwards);
// null for a null shape.
OwnerPtr<IBody> MakeBody(const TopoDS_Shape& shape);

// The body's shape; null for a null body.
const TopoDS_Shape* ShapeOf(const IBody* body);

// The body's faces in the order of their indices (IBody::GetFace); empty for a body of another kind.
std::vector<TopoDS_Face> FacesOf(const IBody& body);

} // namespace vexo::occ
