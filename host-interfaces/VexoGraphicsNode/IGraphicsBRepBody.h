// A solid boundary-representation body as the host draws and keeps it: the graphics node over a
// kernel body (IBody). Every builder hands its result out as one. A graphics body may hold no
// kernel body at all (GetGeometry() answers null): it then measures nothing, and merging into it
// or uniting with it works as with nothing.
#pragma once

#include "VexoGeometryInterface/IBody.h"
#include "VexoGraphicsNode/IGraphicsNode.h"
#include "VexoMathInterface/Matrix4d.h"

#include <vector>

namespace vexo {

class IGraphicsBRepBody final : public IGraphicsNode {
public:
    // Takes over the kernel body; a null one gives a graphics body without geometry.
    static OwnerPtr<IGraphicsBRepBody> Create(OwnerPtr<IBody> body);

    ~IGraphicsBRepBody() override;

    // An independent copy: kernel body (with its faces' and edges' graphics node ids), id, style
    // and material; null when the kernel cannot copy the body.
    OwnerPtr<IGraphicsNode> Clone() const override;

    // The kernel body, or null. The pointer stays valid until the next call below that changes
    // the body (merge, final processing, transform).
    const IBody* GetGeometry() const { return m_body.get(); }
    IBody* GetGeometry() { return m_body.get(); }

    // Adds the solids of `body` to this body side by side, with no union; `body` is not changed.
    // Null bodies and bodies without geometry add nothing. Faces and edges are numbered afresh
    // (their graphics node ids are cleared). False, with this body unchanged, when the kernel fails.
    bool Merge(const IGraphicsBRepBody* body);
    // The same for every body of the list, in order, in one step.
    bool Merge(const std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies);

    // The processing after unions: neighbouring faces that lie on one surface, and edges on one
    // curve, become one, so that a union of touching boxes ends as a six-faced box. Faces and edges
    // are numbered afresh. False, with the body unchanged, when there is no geometry or the kernel
    // fails.
    bool FinalProcess();

    // Moves the body by a rigid motion, or scales it uniformly (about any point). Any other matrix
    // (shear, unequal scales, reflection, non-finite entries), or a body without geometry, answers
    // false and leaves the body unchanged. Graphics node ids stay on their faces and edges.
    bool Transform(const Matrix4d& matrix);

private:
    explicit IGraphicsBRepBody(OwnerPtr<IBody> body);
    IGraphicsBRepBody(const IGraphicsBRepBody& other);

    OwnerPtr<IBody> m_body;
};

} // namespace vexo
