// What a model view lets be seen and edited: a module's persisted filter object that a view
// (IModelView) owns, made from the filter's class schema. The filter's class derives from
// vexo::NdbObjectSchematic first, so that the view stores it with the document; this interface is
// its second view. The view asks only the filters that are enabled.
#pragma once

#include "VexoDatabase/DbObjectUtils.h"
#include "VexoFoundation/Guid.h"

#include <string>

namespace vexo {

class IElement;
class IModelView;

class IElementVisibilityFilter {
public:
    static const char* ClassType();
    virtual ~IElementVisibilityFilter() = default;

    virtual const char* ObjectKind() const = 0;
    // This view for IElementVisibilityFilter::ClassType(), else null; implementers ask it last.
    virtual void* QueryObject(const char* classType) const;
    virtual Guid GetClassGuid() const = 0;
    virtual NdbSerializationBehavior GetSerializationBehavior() const = 0;
    virtual NdbCloneBehavior GetCloneBehavior() const = 0;

    // The name that tells filters of one kind apart from others; the same for every object of it.
    virtual const std::wstring& GetUniqueName() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual bool IsElementVisible(const IModelView* view, const IElement* element) const = 0;
    virtual bool IsElementEditable(const IModelView* view, const IElement* element) const = 0;
    virtual void EnableFilter(bool enable) = 0;
    virtual bool IsFilterEnabled() const = 0;
};

} // namespace vexo
