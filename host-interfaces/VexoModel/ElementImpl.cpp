/*
 * Puts components into an element's implementation object: the two static setters find that object
 * through the element, the regeneration setter uses the one it is called on, and all three finish
 * in Install.
 */
#include "VexoModel/ElementImpl.h"

#include "VexoModel/Element.h"
#include "VexoModel/IElement.h"

namespace vexo {

ElementImpl::~ElementImpl() = default;

ElementImpl* ElementImpl::ImplOf(IElement* element)
{
    auto* e = element ? dynamic_cast<Element*>(element) : nullptr;
    return e ? e->GetElementImpl() : nullptr;
}

namespace {
template <typename C>
bool Install(IElement* element, OwnerPtr<C>& slot, OwnerPtr<C> component)
{
    if (!element || !component) return false;
    // Done before the move, which hands the component over to the slot; a refused call leaves the
    // slot's previous component in place.
    component->SetOwnerElement(element);
    slot = std::move(component);
    return true;
}
} // namespace

bool ElementImpl::SetElementTransformationComponent(IElement* element, OwnerPtr<IElementTransformationComponent> component)
{
    ElementImpl* impl = ImplOf(element);
    return impl && Install(element, impl->m_transformation, std::move(component));
}

bool ElementImpl::SetElementCopyStrategyComponent(IElement* element, OwnerPtr<IElementCopyStrategyComponent> component)
{
    ElementImpl* impl = ImplOf(element);
    return impl && Install(element, impl->m_copyStrategy, std::move(component));
}

// Takes the element only as the owner to record; the slot written is this object's own, so the two
// must belong together.
bool ElementImpl::SetElementRegenerationComponent(IElement* element, OwnerPtr<IElementRegenerationComponent> component)
{
    return Install(element, m_regeneration, std::move(component));
}

} // namespace vexo
