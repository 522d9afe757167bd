// Identity of a persisted class, made from its GUID text. Blanks and letter case in the text are
// ignored, so "DE7D3FD9 - 9847 - 4E79 - 9802 - 7C1DDDA0F3E6" and "{de7d3fd9-9847-...}" are one id.
// A text that is no GUID gives the invalid (all-zero) id.
#pragma once

#include "VexoFoundation/Guid.h"

#include <functional>
#include <string>

namespace vexo {

class ClassId {
public:
    ClassId() = default;
    explicit ClassId(const wchar_t* guidText);
    explicit ClassId(const std::wstring& guidText) : ClassId(guidText.c_str()) {}
    explicit ClassId(const Guid& guid) : m_guid(guid) {}

    const Guid& GetGuid() const { return m_guid; }
    bool IsValid() const { return !m_guid.IsNull(); }
    std::wstring ToString() const;

    friend bool operator==(const ClassId& a, const ClassId& b) { return a.m_guid == b.m_guid; }
    friend bool operator!=(const ClassId& a, const ClassId& b) { return !(a == b); }
    friend bool operator<(const ClassId& a, const ClassId& b) { return a.m_guid < b.m_guid; }

private:
    Guid m_guid;
};

} // namespace vexo

template <>
struct std::hash<vexo::ClassId> {
    std::size_t operator()(const vexo::ClassId& c) const noexcept { return std::hash<vexo::Guid>()(c.GetGuid()); }
};
