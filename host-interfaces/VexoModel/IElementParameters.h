// The parameters of an element, with a slot for a customizer that a module installs to shape
// which parameters the element shows.
#pragma once

#include "VexoFoundation/OwnerPtr.h"

namespace vexo {

class IElement;

class IElementParametersCustomizer {
public:
    virtual ~IElementParametersCustomizer() = default;
    virtual IElement* GetElement() const = 0;
};

class IElementParameters {
public:
    virtual ~IElementParameters() = default;
    // Installs the customizer and gives back the one it replaces (null when there was none).
    virtual OwnerPtr<IElementParametersCustomizer> SetCustomizer(OwnerPtr<IElementParametersCustomizer> customizer) = 0;
    virtual IElementParametersCustomizer* GetCustomizer() const = 0;
};

} // namespace vexo
