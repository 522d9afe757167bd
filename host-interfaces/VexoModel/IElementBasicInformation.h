// What every element records of itself: its id, category, name, implementation uid, and the
// built-in identity it stands for (a family parameter definition records the built-in parameter).
#pragma once

#include "VexoFoundation/ElementId.h"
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
    virtual ElementId GetElementId() const = 0;
    virtual UniIdentity GetBuiltInUid() const = 0;
    virtual void SetBuiltInUid(const UniIdentity& uid) = 0;
    // Whether the views of edit modes show the element though they hide its kind; only pure
    // graphics elements can say yes (PureGraphicsElement).
    virtual bool IsVisibleInEditModeViews() const { return false; }
};

} // namespace vexo
