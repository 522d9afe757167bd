// Model views of a document: a built-in view is known by its index text ("BMVI_Front",
// "BMVI_Left", "BMVI_BaseLevel") and has a work plane, the reference plane new sketches and
// reference lines of the view are drawn on, with the coordinate system drawing uses.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <string>

namespace vexo {

class IElementBasicInformation;

class IModelView {
public:
    static const char* ClassType();
    virtual ~IModelView() = default;
    virtual ElementId GetElementId() const = 0;
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;
    virtual std::wstring GetBuiltInIndex() const = 0;
    virtual Coordinate3d GetWorkPlaneCoordinate() const = 0;
    virtual ElementId GetWorkPlaneId() const = 0;
};

} // namespace vexo
