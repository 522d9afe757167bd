// Copying elements: a copy strategy reports which other elements must be copied along.
#pragma once

#include "VexoFoundation/ElementId.h"

#include <vector>

namespace vexo {

class IDocument;

class ICopyContext {
public:
    virtual ~ICopyContext() = default;
    virtual IDocument* GetSourceDocument() const = 0;
    virtual IDocument* GetTargetDocument() const = 0;
};

class ICopyStrategyReporter {
public:
    virtual ~ICopyStrategyReporter() = default;
    // The element is copied together with the reporting one.
    virtual void ReportToCopy(const ElementId& id) = 0;
    // The element is kept as it is and referenced by the copy.
    virtual void ReportToKeep(const ElementId& id) = 0;
};

} // namespace vexo
