// GUID texts and values. Parsing accepts the usual 8-4-4-4-12 hexadecimal form with or without
// braces; blanks anywhere and letter case are ignored.
#pragma once

#include "VexoFoundation/Guid.h"

#include <string>

namespace vexo {

struct GuidUtils {
    static Guid GetInvalid() { return Guid{}; }
    static bool IsValid(const Guid& g) { return !g.IsNull(); }
    // False (and `out` unchanged) when the text is not a GUID.
    static bool FromString(const std::wstring& text, Guid& out);
    // Upper-case text with braces: {DE7D3FD9-9847-4E79-9802-7C1DDDA0F3E6}.
    static std::wstring ToString(const Guid& g);
    // A new random (version 4) GUID.
    static Guid Create();
};

} // namespace vexo
