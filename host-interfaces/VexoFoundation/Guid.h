// A 128-bit GUID, laid out as the usual four fields. The all-zero GUID is the invalid one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace vexo {

struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    bool IsNull() const
    {
        if (Data1 || Data2 || Data3) return false;
        for (auto b : Data4)
            if (b) return false;
        return true;
    }
    friend bool operator==(const Guid& a, const Guid& b)
    {
        return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && a.Data4 == b.Data4;
    }
    friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }
    // Compares Data1 first and Data4 byte by byte last, in agreement with ==, so it can order map
    // keys.
    friend bool operator<(const Guid& a, const Guid& b)
    {
        if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
        if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
        if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
        return a.Data4 < b.Data4;
    }
};

// The fields add up to 4 + 2 + 2 + 8 = 16 bytes, so padding or an added field stops the build
// here.
static_assert(sizeof(Guid) == 16, "a GUID is 16 bytes");

} // namespace vexo

template <>
struct std::hash<vexo::Guid> {
    std::size_t operator()(const vexo::Guid& g) const noexcept
    {
        // The three fields take separate bits: Data1 the upper 32, Data2 bits 16 to 31, Data3 the
        // low 16.
        std::uint64_t h = (std::uint64_t(g.Data1) << 32) ^ (std::uint64_t(g.Data2) << 16) ^ g.Data3;
        for (auto b : g.Data4) h = h * 1099511628211ull ^ b;
        return std::hash<std::uint64_t>()(h);
    }
};
