// Boolean operations on bodies. Operands are only read; results are new bodies. Every call is a
// request of the fault-injection kind "body-boolean", which makes it fail as the kernel would.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"

namespace vexo {

class GBodyTopologyOperator {
public:
    // The union of the two bodies into `result`, which may be the owner of `a` or `b` (it is
    // written last). Touching or overlapping solids become one solid; apart they stay separate
    // solids of one body. The result takes `a`'s id, style and material. An empty operand (null,
    // or without geometry) counts as nothing: the result is a copy of the other operand. False,
    // with `result` unchanged, when both operands are empty or the kernel fails.
    static bool BoolUnite(const IGraphicsBRepBody* a, const IGraphicsBRepBody* b,
                          OwnerPtr<IGraphicsBRepBody>& result);

    // Cuts the body by the plane (within its ranges, which may be infinite) into the part on the
    // side the normal points to and the part on the other side; either output may be the owner of
    // `body`. Both parts keep the body's id, style and material; pieces of the body's faces keep
    // their graphics node ids, and when the body's faces carry any, the faces the cut makes take
    // the ids after the largest of them, one each, in each part. A plane that misses the body
    // leaves one part empty (null) and the other a copy of the body. False, with both outputs
    // unchanged, for a null plane, a body that is null or without geometry, or a kernel failure.
    static bool SplitBody(const IGraphicsPlane* plane, const IGraphicsBRepBody* body,
                          OwnerPtr<IGraphicsBRepBody>& onNormalSide, OwnerPtr<IGraphicsBRepBody>& otherSide);
};

} // namespace vexo
