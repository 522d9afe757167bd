// GUID-based identity of categories, built-in parameter definitions and implementation uids.
// The debug name is for reading only; identity compares the GUID.
#pragma once

#include "VexoFoundation/Guid.h"

#include <string>

namespace vexo {

class UniIdentity {
public:
    UniIdentity() = default;
    explicit UniIdentity(const Guid& guid, std::wstring debugName = {}) : m_guid(guid), m_name(std::move(debugName)) {}

    const Guid& GetGuid() const { return m_guid; }
    const std::wstring& GetDebugName() const { return m_name; }
    bool IsValid() const { return !m_guid.IsNull(); }

    friend bool operator==(const UniIdentity& a, const UniIdentity& b) { return a.m_guid == b.m_guid; }
    friend bool operator!=(const UniIdentity& a, const UniIdentity& b) { return !(a == b); }
    friend bool operator<(const UniIdentity& a, const UniIdentity& b) { return a.m_guid < b.m_guid; }

private:
    Guid m_guid;
    std::wstring m_name;
};

} // namespace vexo

template <>
struct std::hash<vexo::UniIdentity> {
    std::size_t operator()(const vexo::UniIdentity& u) const noexcept { return std::hash<vexo::Guid>()(u.GetGuid()); }
};
