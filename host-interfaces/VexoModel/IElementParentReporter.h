// Collects the parents an element depends on. A weak parent's deletion is announced to the child
// (UpdateForWeakParentDeletion); deleting a strong parent deletes the child with it.
#pragma once

#include "VexoFoundation/ElementId.h"

#include <vector>

namespace vexo {

class IElementParentReporter {
public:
    virtual ~IElementParentReporter() = default;
    virtual void ReportParent(const ElementId& id) = 0;       // weak
    virtual void ReportStrongParent(const ElementId& id) = 0; // not weak
};

// The reporter the document uses; also handy in tests.
class ElementParentCollector : public IElementParentReporter {
public:
    void ReportParent(const ElementId& id) override { weak.push_back(id); }
    void ReportStrongParent(const ElementId& id) override { strong.push_back(id); }
    std::vector<ElementId> weak;
    std::vector<ElementId> strong;
};

} // namespace vexo
