/*
 * Passes what is asked of a generic element on to the external object it carries; without one, the
 * notifications do nothing and the moves answer false. Moves come through the transformation
 * component installed by the constructor: Translate and Rotate each build a matrix and give it to
 * Transform, which reaches the external object through the component's owner element.
 */
#include "VexoModel/GenericElement.h"

#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementMoveContext.h"

namespace vexo {

const char* IGenericElement::ClassType()
{
    static const char* const type = InternClassType("vexo::IGenericElement");
    return type;
}

const char* IFamilyOrTypeElement::ClassType()
{
    static const char* const type = InternClassType("vexo::IFamilyOrTypeElement");
    return type;
}

GenericElement::GenericElement()
{
    // The Element base is complete by now, so the setter can cast this to Element; it also records
    // this element as the component's owner, which Transform relies on.
    ElementImpl::SetElementTransformationComponent(this, NewOwnerPtr<GenericElementTransformationComponent>());
}

void* GenericElement::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<GenericElement*>(this);
    if (classType == ClassType()) return self;
    if (classType == IGenericElement::ClassType()) return static_cast<IGenericElement*>(self);
    return Element::QueryObject(classType);
}

void GenericElement::SetExternalObject(OwnerPtr<IExternalObject> object)
{
    m_external.Reset(std::move(object));
    if (m_external.Get()) m_external.Get()->SetOwnerElement(this);
}

void GenericElement::OnUnserialized()
{
    // The owner link is a raw address, which cannot carry over from an earlier process, so it is
    // set again once the object is loaded.
    if (m_external.Get()) m_external.Get()->SetOwnerElement(this);
}

void GenericElement::ReportParents(IElementParentReporter& reporter) const
{
    if (m_external.Get()) m_external.Get()->ReportParents(reporter);
}

void GenericElement::UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds)
{
    if (m_external.Get()) m_external.Get()->UpdateForWeakParentDeletion(deletedIds);
}

void GenericElement::OnParametersChanged()
{
    if (m_external.Get()) m_external.Get()->OnOwnerParametersChanged();
}

namespace {
IExternalObject* ExternalOf(IElement* owner)
{
    auto* generic = owner ? QueryAs<IGenericElement>(owner->AsNdbObject()) : nullptr;
    return generic ? generic->GetExternalObject() : nullptr;
}
} // namespace

bool GenericElementTransformationComponent::Translate(const IElementMoveContext& move)
{
    Matrix4d m;
    m.MakeTranslate(move.GetMoveVector());
    return Transform(m);
}

bool GenericElementTransformationComponent::Rotate(const Vector3d& point, const Vector3d& axis, double angle)
{
    Matrix4d m;
    return m.MakeRotate(point, axis, angle) && Transform(m);
}

bool GenericElementTransformationComponent::Transform(const Matrix4d& matrix)
{
    IExternalObject* object = ExternalOf(GetOwnerElement());
    // The matrix is checked before the object is asked, so a scaling matrix is refused with
    // nothing moved.
    return object && matrix.IsRigid() && object->Transform(matrix);
}

} // namespace vexo
