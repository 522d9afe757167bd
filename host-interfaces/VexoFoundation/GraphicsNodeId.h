// Identifier of a graphics node within its owner (a face or edge of a body, an axis of a sketch
// plane, a curve of a sketch). A plain integer; -1 means "none".
#pragma once

#include <cstdint>

namespace vexo {

class GraphicsNodeId {
public:
    constexpr GraphicsNodeId() = default;
    constexpr GraphicsNodeId(std::int64_t id) : m_id(id) {} // NOLINT: ids are written as plain numbers

    constexpr std::int64_t AsInt64() const { return m_id; }
    constexpr bool IsValid() const { return m_id >= 0; }
    friend constexpr bool operator==(GraphicsNodeId a, GraphicsNodeId b) { return a.m_id == b.m_id; }
    friend constexpr bool operator!=(GraphicsNodeId a, GraphicsNodeId b) { return a.m_id != b.m_id; }
    friend constexpr bool operator<(GraphicsNodeId a, GraphicsNodeId b) { return a.m_id < b.m_id; }

private:
    std::int64_t m_id = -1;
};

} // namespace vexo
