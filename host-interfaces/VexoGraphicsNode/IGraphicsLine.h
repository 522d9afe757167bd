// A straight graphics curve over an ILine3d: its parametrisation (base point plus direction times
// a parameter, see ILine3d) is the one the intersection services answer in.
#pragma once

#include "VexoGeometryInterface/ILine3d.h"
#include "VexoGraphicsNode/IGraphicsCurve3d.h"

namespace vexo {

class IGraphicsLine : public IGraphicsCurve3d {
public:
    static OwnerPtr<IGraphicsLine> Create(const Vector3d& start, const Vector3d& end);

    // Unit vector from start to end (zero when they coincide).
    virtual Vector3d GetDirection() const = 0;
    // The start point: the point at parameter 0.
    virtual Vector3d GetBasePoint() const = 0;
    virtual void SetStartAndEndPoint(const Vector3d& start, const Vector3d& end) = 0;
    virtual void SetStartPoint(const Vector3d& start) = 0;
    virtual void SetEndPoint(const Vector3d& end) = 0;
    // The line's geometry; never null, valid as long as the graphics line.
    virtual const ILine3d* GetGeometry() const = 0;

protected:
    IGraphicsLine() = default;
    IGraphicsLine(const IGraphicsLine&) = default;
    IGraphicsLine& operator=(const IGraphicsLine&) = default;
};

} // namespace vexo
