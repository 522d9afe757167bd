/*
 * Converts GUIDs between value and text and makes random ones. Parsing collects the digits into 16
 * bytes in text order and then builds the fields high byte first, so ToString gives the same
 * digits back on any machine.
 */
#include "VexoDevService/GuidUtils.h"

#include <cstdio>
#include <random>

namespace vexo {

bool GuidUtils::FromString(const std::wstring& text, Guid& out)
{
    std::wstring t;
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t') t.push_back(c);
    if (t.size() >= 2 && t.front() == L'{' && t.back() == L'}') t = t.substr(1, t.size() - 2);
    // 36 characters are 32 digits and 4 hyphens. The fixed length also keeps the byte index below
    // 16.
    if (t.size() != 36 || t[8] != L'-' || t[13] != L'-' || t[18] != L'-' || t[23] != L'-') return false;
    std::uint8_t bytes[16];
    int n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        const wchar_t c = t[i];
        int v;
        if (c >= L'0' && c <= L'9') v = c - L'0';
        else if (c >= L'a' && c <= L'f') v = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') v = c - L'A' + 10;
        else return false;
        // The first digit of a pair sets the whole byte, so the array needs no clearing: "7C"
        // gives 0x70, then 0x7C.
        if (n % 2 == 0) bytes[n / 2] = static_cast<std::uint8_t>(v << 4);
        else bytes[n / 2] |= static_cast<std::uint8_t>(v);
        ++n;
    }
    Guid g;
    g.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    // Assigned only after every digit has passed, so a failed parse leaves the caller's value
    // alone.
    out = g;
    return true;
}

std::wstring GuidUtils::ToString(const Guid& g)
{
    char buf[64];
    std::snprintf(buf, sizeof(buf), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

Guid GuidUtils::Create()
{
    // Each thread has its own generator, so no lock is needed.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    const std::uint64_t hi = rng(), lo = rng();
    Guid g;
    g.Data1 = static_cast<std::uint32_t>(hi >> 32);
    g.Data2 = static_cast<std::uint16_t>(hi >> 16);
    // The top four bits hold the version: low bits 0x0ABC become 0x4ABC.
    g.Data3 = static_cast<std::uint16_t>((hi & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(lo >> (8 * (7 - i)));
    // The top two bits are set to binary 10, the standard variant: 0xFF becomes 0xBF, so the
    // fourth group starts with 8, 9, A or B.
    g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    return g;
}

} // namespace vexo
