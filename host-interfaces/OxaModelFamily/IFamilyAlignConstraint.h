// Align constraints: of two references, whichever contains the other holds it (a line on a plane
// or on another line, a point on a plane, two points together).
#pragma once

#include "OxaFamilyService/IFamilyGeometryConstraint.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilyAlignConstraint : public IFamilyGeometryConstraint {
public:
    static const char* ClassType();
    // A new align constraint without references in the sketch `sketchId` (InvalidID: in space),
    // with the world coordinate system. Null for a null document or a refused creation.
    static IFamilyAlignConstraint* Create(vexo::IDocument* document, const vexo::ElementId& sketchId, int options = 0);
};

} // namespace tesk
