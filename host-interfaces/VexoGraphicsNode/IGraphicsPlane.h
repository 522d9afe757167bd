// A plane the host draws or cuts with: an origin, a unit normal, and the ranges of its two in-plane
// parameters, which may be infinite (a plane without bounds). The in-plane axes follow from the
// normal: u is horizontal unless the plane is (nearly) horizontal, when u is the world x axis
// brought into the plane; v = normal x u.
#pragma once

#include "VexoGraphicsNode/IGraphicsNode.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Intervald.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class IGraphicsPlane : public IGraphicsNode {
public:
    // The world x-y plane through the origin, unbounded.
    static OwnerPtr<IGraphicsPlane> Create();

    // Takes any non-zero normal (normalised here). False, with nothing changed, for a zero or
    // non-finite normal, a non-finite origin, or a range that is empty or has a NaN bound.
    virtual bool Set(const Vector3d& origin, const Vector3d& normal, const Intervald& uRange,
                     const Intervald& vRange) = 0;

    virtual Vector3d GetOrigin() const = 0;
    virtual Vector3d GetNormal() const = 0;
    virtual Intervald GetURange() const = 0;
    virtual Intervald GetVRange() const = 0;
    // Origin with the u and v axes as x and y; z is the normal.
    virtual Coordinate3d GetCoordinate() const = 0;

protected:
    IGraphicsPlane() = default;
    IGraphicsPlane(const IGraphicsPlane&) = default;
    IGraphicsPlane& operator=(const IGraphicsPlane&) = default;
};

} // namespace vexo
