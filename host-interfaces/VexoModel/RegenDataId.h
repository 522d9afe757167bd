// Identity of one regeneration datum: the element it belongs to, the data index within the
// element (made per property by IRegeneratorDataIdCreator) and an extra field, -1 unless a datum
// has sub-parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexo {

struct RegenDataId {
    std::int64_t ObjectId = -1;
    std::int64_t DataId = -1;
    std::int64_t ExtendedId = -1;

    bool IsValid() const { return DataId >= 0; }
    friend bool operator==(const RegenDataId& a, const RegenDataId& b)
    {
        return a.ObjectId == b.ObjectId && a.DataId == b.DataId && a.ExtendedId == b.ExtendedId;
    }
    friend bool operator!=(const RegenDataId& a, const RegenDataId& b) { return !(a == b); }
    friend bool operator<(const RegenDataId& a, const RegenDataId& b)
    {
        if (a.ObjectId != b.ObjectId) return a.ObjectId < b.ObjectId;
        if (a.DataId != b.DataId) return a.DataId < b.DataId;
        return a.ExtendedId < b.ExtendedId;
    }
};

// Data indices per (property, class) name pair: the same pair always gives the same index,
// different pairs different ones.
struct IRegeneratorDataIdCreator {
    static int CreateRegenDataId(const std::wstring& propertyName, const std::wstring& className);
    // The names an index was made from ("class.property"), for messages; empty when unknown.
    static std::wstring GetRegenDataName(int index);
};

} // namespace vexo

// The module names the struct without namespace.
using RegenDataId = vexo::RegenDataId;

template <>
struct std::hash<vexo::RegenDataId> {
    std::size_t operator()(const vexo::RegenDataId& r) const noexcept
    {
        return std::hash<std::int64_t>()(r.ObjectId * 1000003 ^ r.DataId * 7919 ^ r.ExtendedId);
    }
};
