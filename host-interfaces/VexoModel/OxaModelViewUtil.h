// Finding a document's built-in views and reading their work planes.
#pragma once

#include "VexoModel/IModelView.h"

#include <string>

namespace vexo {

class IDocument;

struct OxaModelViewUtil {
    // A new view named and indexed `builtInIndex`; null for a null document, an empty index or one
    // the document has already, or a refused creation.
    static IModelView* CreateModelView(IDocument* document, const std::wstring& builtInIndex,
                                       const Coordinate3d& workPlaneCoordinate, const ElementId& workPlaneId);
    // The document's view of that index; null when there is none or the document is null.
    static IModelView* FindViewByBuiltinIndex(const IDocument* document, const std::wstring& builtInIndex);
    // The default (world) system for a null view.
    static Coordinate3d GetWorkPlaneCoordinate(const IModelView* view);
    // InvalidID for a null view.
    static ElementId GetReferencePlaneIdOfWorkPlane(const IModelView* view);
};

} // namespace vexo
