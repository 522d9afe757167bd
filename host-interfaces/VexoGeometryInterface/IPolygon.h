// A region of the plane bounded by loops (poly-curves), the section of an extrusion. Each loop is
// closed implicitly (a last point equal to the first is allowed and dropped) and may run either way
// round. Loops that lie side by side bound separate regions; a loop inside another bounds a hole,
// and a loop inside a hole an island again.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IPolyCurve.h"

#include <string>

namespace vexo {

class IPolygon {
public:
    virtual ~IPolygon() = default;

    // An empty polygon, filled with AddLoop.
    static OwnerPtr<IPolygon> Create();

    virtual OwnerPtr<IPolygon> Clone() const = 0;
    // Takes over the loop; false (and nothing added) for a null loop.
    virtual bool AddLoop(OwnerPtr<IPolyCurve> loop) = 0;
    virtual int GetLoopCount() const = 0;
    // Null outside 0 .. GetLoopCount() - 1.
    virtual const IPolyCurve* GetLoop(int index) const = 0;

    // True when there is at least one loop and every loop is a valid chain of finite curves with at
    // least three distinct points, encloses an area (a loop whose mean width is below
    // GeometryTolerances::FLAT_LOOP_WIDTH does not), and neither crosses, touches nor folds back on
    // itself or touches another loop. Collinear points are accepted.
    virtual bool IsValid() const = 0;

    // One line: every loop with its curves, numbers written so that they read back exactly, e.g.
    // "Polygon{Loop{Line(0, 0; 10, 0) Arc(5, 0; r 5; a 0; span 3.14...)}}".
    virtual std::wstring ToString() const = 0;

protected:
    IPolygon() = default;
    IPolygon(const IPolygon&) = default;
    IPolygon& operator=(const IPolygon&) = default;
};

} // namespace vexo
