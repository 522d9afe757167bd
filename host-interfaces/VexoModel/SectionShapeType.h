// The section shape of the family a new family document is made for. Only the value 0 exists;
// the family-document creation takes it and keeps nothing of it.
#pragma once

#include <cstdint>

namespace vexo {

enum EnSectionShapeType : std::int32_t {
    SST_None = 0,
};

} // namespace vexo
