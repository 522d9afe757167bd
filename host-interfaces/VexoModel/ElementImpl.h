// The implementation object of an element: it keeps the element's components. Installing a
// component makes the element its owner; a new component replaces the previous one.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoModel/IElementComponents.h"

namespace vexo {

class IElement;

class ElementImpl {
public:
    ElementImpl() = default;
    ElementImpl(const ElementImpl&) = delete;
    ElementImpl& operator=(const ElementImpl&) = delete;
    ~ElementImpl();

    // False for a null element, an element without implementation or a null component.
    static bool SetElementTransformationComponent(IElement* element, OwnerPtr<IElementTransformationComponent> component);
    static bool SetElementCopyStrategyComponent(IElement* element, OwnerPtr<IElementCopyStrategyComponent> component);
    bool SetElementRegenerationComponent(IElement* element, OwnerPtr<IElementRegenerationComponent> component);

    IElementRegenerationComponent* GetRegenerationComponent() const { return m_regeneration.get(); }
    IElementTransformationComponent* GetTransformationComponent() const { return m_transformation.get(); }
    IElementCopyStrategyComponent* GetCopyStrategyComponent() const { return m_copyStrategy.get(); }

private:
    static ElementImpl* ImplOf(IElement* element);
    OwnerPtr<IElementRegenerationComponent> m_regeneration;
    OwnerPtr<IElementTransformationComponent> m_transformation;
    OwnerPtr<IElementCopyStrategyComponent> m_copyStrategy;
};

} // namespace vexo
