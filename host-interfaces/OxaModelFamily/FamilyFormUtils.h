// The bodies a family's forms make, as the family hands them on.
#pragma once

#include "VexoGraphicsNode/IGraphicsBRepBody.h"

#include <vector>

namespace vexo {
class IDocument;
}

namespace tesk {

struct FamilyFormUtils {
    // For every root form (a form that is no plane split form), in the order they were made: the
    // body of the last split form of its chain, or its own body when nothing cuts it. Void forms'
    // bodies go to `voids`, the others' to `solids`; a void form never cuts the family's own
    // solids. A chain whose last body could not be built gives nothing. The pointers stay valid
    // until those forms are built again. Both lists are replaced; false, both empty, for a null
    // document.
    static bool GetFamilyBodies(vexo::IDocument* document, std::vector<const vexo::IGraphicsBRepBody*>& solids,
                                std::vector<const vexo::IGraphicsBRepBody*>& voids);
};

} // namespace tesk
