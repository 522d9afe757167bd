#include "VexoModel/Family.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/InstanceType.h"

namespace vexo {

void* Family::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamilyOrTypeElement::ClassType()) return static_cast<IFamilyOrTypeElement*>(self);
    return Element::QueryObject(classType);
}

void Family::SetFamilyCategory(const UniIdentity& category)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_familyCategory = category.GetGuid();
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

std::vector<InstanceType*> Family::GetInstanceTypes() const
{
    std::vector<InstanceType*> out;
    IDocument* document = GetDocument();
    if (!document) return out;
    for (IElement* e : document->GetAllElements())
        if (auto* type = QueryAs<InstanceType>(e->AsNdbObject()); type && type->GetFamilyId() == GetElementId())
            out.push_back(type);
    return out;
}

} // namespace vexo
