// Identifier of an element within a document. Ids are positive; InvalidID marks "no element".
// A document holds ids up to MaxValue only, so that the id after the largest one is still a number.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace vexo {

class ElementId {
public:
    static const ElementId InvalidID;
    static constexpr std::int64_t MaxValue = std::numeric_limits<std::int64_t>::max() - 1;

    constexpr ElementId() = default;
    constexpr explicit ElementId(std::int64_t id) : m_id(id) {}

    constexpr std::int64_t AsInt64() const { return m_id; }
    constexpr bool GetIsValidId() const { return m_id > 0; }
    constexpr bool IsValid() const { return GetIsValidId(); }
    // A valid id that a document can hold.
    constexpr bool IsInDocumentRange() const { return m_id > 0 && m_id <= MaxValue; }

    friend constexpr bool operator==(ElementId a, ElementId b) { return a.m_id == b.m_id; }
    friend constexpr bool operator!=(ElementId a, ElementId b) { return a.m_id != b.m_id; }
    friend constexpr bool operator<(ElementId a, ElementId b) { return a.m_id < b.m_id; }

private:
    std::int64_t m_id = -1;
};

static_assert(sizeof(ElementId) == 8, "ElementId is persisted as 64 bits");

} // namespace vexo

template <>
struct std::hash<vexo::ElementId> {
    std::size_t operator()(vexo::ElementId id) const noexcept { return std::hash<std::int64_t>()(id.AsInt64()); }
};
