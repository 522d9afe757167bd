// The host's one-byte boolean of persisted data: 1 true, 0 false.
#pragma once

#include <cstdint>

namespace vexo {

using Bool = std::uint8_t;

} // namespace vexo
