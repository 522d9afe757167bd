// A solid body of the geometry kernel: one or more solids kept together (a merge collects solids
// without uniting them). Faces and edges are numbered solid by solid, in the kernel's order within
// each solid, so the counts are sums over the solids; the numbering is stable for the life of the
// body and survives Clone. Measures and export are in GBodyMeasure and GBodyExport.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IEdge.h"
#include "VexoGeometryInterface/IFace.h"

namespace vexo {

class IBody {
public:
    virtual ~IBody() = default;

    // An independent copy, graphics node ids of faces and edges included: nothing done to one
    // body through the host shows in the other. Cheap: what neither can change is shared.
    virtual OwnerPtr<IBody> Clone() const = 0;

    virtual int GetFaceCount() const = 0;
    virtual int GetEdgeCount() const = 0;
    // Null outside 0 .. count - 1.
    virtual IFace* GetFace(int index) = 0;
    virtual const IFace* GetFace(int index) const = 0;
    virtual IEdge* GetEdge(int index) = 0;
    virtual const IEdge* GetEdge(int index) const = 0;

protected:
    IBody() = default;
    IBody(const IBody&) = default;
    IBody& operator=(const IBody&) = default;
};

} // namespace vexo
