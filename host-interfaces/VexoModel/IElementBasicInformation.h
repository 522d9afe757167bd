// What every element records of itself: category, name, implementation uid.
#pragma once

#include "VexoFoundation/UniIdentity.h"

#include <string>

namespace vexo {

class IElementBasicInformation {
public:
    virtual ~IElementBasicInformation() = default;
    virtual UniIdentity GetCategoryUid() const = 0;
    virtual void SetCategoryUid(const UniIdentity& category) = 0;
    virtual std::wstring GetName() const = 0;
    virtual void SetName(const std::wstring& name) = 0;
    virtual UniIdentity GetImplementationUid() const = 0;
    virtual void SetImplementationUid(const UniIdentity& uid) = 0;
};

} // namespace vexo
