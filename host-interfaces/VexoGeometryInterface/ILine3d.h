// A straight segment in space with its parametrisation: the point at parameter t is
// GetBasePoint() + GetDirection() * t, the base point being the start point and the direction the
// unit vector towards the end point, so t runs over [0, length]. The intersection services give
// their parameters in these terms and may give values outside the segment.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoMathInterface/Intervald.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class ILine3d {
public:
    virtual ~ILine3d() = default;

    static OwnerPtr<ILine3d> Create(const Vector3d& start, const Vector3d& end);

    virtual OwnerPtr<ILine3d> Clone() const = 0;
    virtual Vector3d GetStartPoint() const = 0;
    virtual Vector3d GetEndPoint() const = 0;
    virtual Vector3d GetBasePoint() const = 0;
    // Unit vector from start to end; the zero vector when the two coincide.
    virtual Vector3d GetDirection() const = 0;
    virtual double GetLength() const = 0;
    // [0, length].
    virtual Intervald GetRange() const = 0;
    virtual Vector3d GetPoint(double t) const = 0;
    virtual void Set(const Vector3d& start, const Vector3d& end) = 0;
    virtual void SetStartPoint(const Vector3d& start) = 0;
    virtual void SetEndPoint(const Vector3d& end) = 0;

protected:
    ILine3d() = default;
    ILine3d(const ILine3d&) = default;
    ILine3d& operator=(const ILine3d&) = default;
};

} // namespace vexo
