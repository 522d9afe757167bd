#include "VexoModel/GenericElement.h"

#include "VexoModel/DocUtil.h"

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
    if (m_external.Get()) m_external.Get()->SetOwnerElement(this);
}

} // namespace vexo
