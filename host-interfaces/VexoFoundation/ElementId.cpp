/*
 * Defines the shared invalid id, which holds the default -1.
 */
#include "VexoFoundation/ElementId.h"

namespace vexo {

const ElementId ElementId::InvalidID{};

} // namespace vexo
