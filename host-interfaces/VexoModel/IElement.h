// The interface view of every element of a document. Elements are persisted objects too; their
// primary view is the NdbObject chain, and QueryObject on either view answers the same.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/Guid.h"
#include "VexoFoundation/OwnerPtr.h"

#include <set>

namespace vexo {

class IDocument;
class IElementBasicInformation;
class IElementConstraintBehavior;
class IElementParameters;
class IElementModelShape;
class IElementParentReporter;
class IElementRegenerationComponent;
class IElementTransformationComponent;
class IElementCopyStrategyComponent;
class NdbObject;

class IElement {
public:
    static const char* ClassType();

    virtual ~IElement() = default;
    virtual const char* ObjectKind() const = 0;
    virtual void* QueryObject(const char* classType) const = 0;

    virtual IDocument* GetDocument() const = 0;
    virtual ElementId GetElementId() const = 0;
    // The element that owns this object: for an element, itself.
    virtual ElementId GetOwnerElementId() const = 0;

    virtual IElementBasicInformation* GetBasicInformation() = 0;
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;
    // Null for an element without parameters.
    virtual IElementParameters* GetElementParameters() = 0;
    virtual IElementModelShape* GetElementModelShape() = 0;
    virtual const IElementModelShape* GetElementModelShape() const = 0;
    virtual Guid GetClassificationUid() const = 0;
    // The constraints that hold the element; null for an element that takes part in none.
    virtual IElementConstraintBehavior* GetElementConstraintBehaviorFW() = 0;
    virtual const IElementConstraintBehavior* GetElementConstraintBehavior() const = 0;

    virtual IElementRegenerationComponent* GetElementRegenerationComponent() const = 0;
    virtual IElementTransformationComponent* GetElementTransformationComponent() const = 0;
    virtual IElementCopyStrategyComponent* GetElementCopyStrategyComponent() const = 0;

    // What an element reports follows from its own data (and the document's fixed family
    // element): the document keeps an index of it that a change of the element brings up to date.
    virtual void ReportParents(IElementParentReporter& reporter) const = 0;
    // Drops or resets what the element holds of the deleted ids, and changes nothing else it names.
    virtual void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) = 0;

    // The persisted object behind this view.
    virtual NdbObject* AsNdbObject() = 0;
    virtual const NdbObject* AsNdbObject() const = 0;
};

} // namespace vexo
