// The type names of the module's edit modes, published for the host, which finds a mode by the
// type name its behaviour gives (vexo::IEditMode::Get). Each is equal to its own name. They are
// defined in ModuleRegistrar.cpp, ahead of the registrations, so that they exist before any other
// start-up step runs and outlive every one.
#pragma once

#include <string>

namespace vexo {

class FamArchitectureEditModeTypes {
public:
    static const std::wstring TracesModeType;
    static const std::wstring BrickWallModeType;
    static const std::wstring ProfileModeType;
    static const std::wstring HoleProfileModeType;
    static const std::wstring ProfileConstructionRangeModeType;

    FamArchitectureEditModeTypes() = default;
    FamArchitectureEditModeTypes(const FamArchitectureEditModeTypes&) = default;
    // There is nothing to assign: every member is static.
    FamArchitectureEditModeTypes& operator=(const FamArchitectureEditModeTypes&) { return *this; }
    FamArchitectureEditModeTypes& operator=(FamArchitectureEditModeTypes&&) { return *this; }
};

} // namespace vexo
