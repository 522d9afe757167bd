// Model lines: straight lines drawn in the model, each the external object of a generic element.
// A line drawn as part of a profile also carries a profile curve cell, which says so.
#pragma once

#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class IDocument;
class IElement;
class ModelLineProfileCurveCell;

class IModelLine {
public:
    static const char* ClassType();
    virtual ~IModelLine() = default;

    // A new model line from `start` to `end` in `document`, without profile curve cell; null for a
    // null document, equal or non-finite points, or a refused creation.
    static IModelLine* Create(IDocument* document, const Vector3d& start, const Vector3d& end);

    // The element that carries the line.
    virtual IElement* GetElement() const = 0;
    virtual Vector3d GetStartPoint() const = 0;
    virtual Vector3d GetEndPoint() const = 0;
    // Null for a line that is no curve of a profile.
    virtual const ModelLineProfileCurveCell* GetProfileCurveCell() const = 0;
    // Makes the line a curve of a profile (again); the cell it had before goes.
    virtual ModelLineProfileCurveCell* AddProfileCurveCell() = 0;
};

} // namespace vexo
