// A straight segment of the plane.
#pragma once

#include "VexoGeometryInterface/ICurve2d.h"

namespace vexo {

class ILine2d : public ICurve2d {
public:
    static OwnerPtr<ILine2d> Create(const Vector2d& start, const Vector2d& end);
};

} // namespace vexo
