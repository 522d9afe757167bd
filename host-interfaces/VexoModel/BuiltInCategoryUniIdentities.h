// The built-in categories of elements.
#pragma once

#include "VexoFoundation/UniIdentity.h"

namespace vexo {

// Only a holder of static constants, with no state per instance. Each is declared here and defined
// once in the source file, so a category added here also needs a definition there, or its users
// fail to link.
struct BuiltInCategoryUniIdentities {
    static const UniIdentity BICU_STAIR;
    static const UniIdentity BICU_RAILING;
    static const UniIdentity BICU_ROOF;
    static const UniIdentity BICU_DOOR;
    static const UniIdentity BICU_WINDOW;
    static const UniIdentity BICU_WALL;
    static const UniIdentity BICU_BEAM;
    static const UniIdentity BICU_COLUMN;
    static const UniIdentity BICU_FLOOR;
    static const UniIdentity BICU_PROFILE;
    static const UniIdentity BICU_LINE_FAMILY;
    static const UniIdentity BICU_NEBRIX_FAMILY;
    static const UniIdentity BICU_REFERENCE_PLANE;
    static const UniIdentity BICU_REFERENCE_LINE;
    static const UniIdentity BICU_SKETCH;
    static const UniIdentity BICU_FAM_CONSTRAINT;
    // The filter in DocUtil::GetElementsByCategoryExceptFamilyAndType does not look at this
    // category or the next one; it asks whether the element offers IFamilyOrTypeElement.
    static const UniIdentity BICU_FAMILY;
    static const UniIdentity BICU_FAMILY_TYPE;
    static const UniIdentity BICU_GRAPHICS_STYLE;
    static const UniIdentity BICU_SKETCH_PLANE;
    static const UniIdentity BICU_SKETCH_CURVE;
    static const UniIdentity BICU_MODEL_VIEW;
    static const UniIdentity BICU_EDIT_MODE;
    // Openings that cut the element a family is placed in (wall and floor openings).
    static const UniIdentity BICU_OPENING;
    static const UniIdentity BICU_STRUCTURAL_FOUNDATION;
};

} // namespace vexo
