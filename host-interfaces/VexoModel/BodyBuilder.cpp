#include "VexoModel/BodyBuilder.h"

namespace vexo {

BodyBuilder::~BodyBuilder() = default;

} // namespace vexo
