// How an edit mode takes part in copying and pasting while it runs.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <map>
#include <string>
#include <vector>

namespace vexo {

class IDocument;

class IEditModeCopyPasteComponent {
public:
    virtual ~IEditModeCopyPasteComponent() = default;
    virtual std::wstring GetEditModeInfo(IDocument* document, std::vector<ElementId>& ids) = 0;
    virtual bool GetElementIdMap(IDocument* source, IDocument* target, const std::vector<ElementId>& ids,
                                 std::map<ElementId, ElementId>& idMap) const = 0;
    virtual Coordinate3d GetCoordinate(IDocument* document) = 0;
};

} // namespace vexo
