// Identity of the module: its name (also the translation domain of its texts) and its GUID,
// passed with every class schema it registers.
#pragma once

#include "VexoFoundation/Guid.h"

#include <string>

namespace tesk {

struct ArchitectureFamilyModule {
    static constexpr const wchar_t* Name = L"OxaArchitectureFamily";
    static constexpr const char* TranslationDomain = "OxaArchitectureFamily";
    static constexpr const wchar_t* GuidText = L"{59D14F13-2E68-41E4-A5FC-4C94D8D202ED}";
    static const vexo::Guid& GetGuid();
};

} // namespace tesk

namespace oxaarchitecturefamily {

// Exported module entry; all registrations already ran when the module was loaded.
bool InitStaticVariable();

} // namespace oxaarchitecturefamily
