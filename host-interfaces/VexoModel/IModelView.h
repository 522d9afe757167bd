// Model views of a document: a built-in view is known by its index text ("BMVI_Front",
// "BMVI_Left", "BMVI_BaseLevel") and has a work plane, the reference plane new sketches and
// reference lines of the view are drawn on, with the coordinate system drawing uses. A view may
// hold visibility filters (IElementVisibilityFilter), stored with it.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <string>
#include <vector>

namespace vexo {

class IElement;
class IElementBasicInformation;
class IElementVisibilityFilter;
class NdbClassSchema;

class IModelView {
public:
    static const char* ClassType();
    virtual ~IModelView() = default;
    virtual ElementId GetElementId() const = 0;
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;
    virtual std::wstring GetBuiltInIndex() const = 0;
    virtual Coordinate3d GetWorkPlaneCoordinate() const = 0;
    virtual ElementId GetWorkPlaneId() const = 0;

    // A new filter made by `schema`'s factory, owned by the view; null (nothing added) for a null
    // schema, a factory that fails or an object that is no visibility filter.
    virtual IElementVisibilityFilter* AddVisibilityFilter(const NdbClassSchema* schema) = 0;
    // In the order they were added.
    virtual std::vector<IElementVisibilityFilter*> GetVisibilityFilters() const = 0;
    // True when every enabled filter, asked in order, lets the element be seen; the first that
    // hides it ends the asking. Disabled filters are not asked; without enabled filters, true.
    virtual bool IsElementVisible(const IElement* element) const = 0;
};

} // namespace vexo
