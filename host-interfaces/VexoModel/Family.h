// A family loaded into a document (FamilyUtils::LoadFamily): the element that stands for a family
// saved elsewhere, with its name (the element's name) and its category, and the instance types
// made from the family's types. Like a family document's own family element it carries the
// category BICU_FAMILY and counts as a family or type element, not as content.
#pragma once

#include "VexoModel/DocUtil.h"
#include "VexoModel/Element.h"

#include <vector>

namespace vexo {

class InstanceType;

class Family final : public Element, public IFamilyOrTypeElement {
    VEXO_NDB_HOST_CLASS_STATICS(Family, "vexo::Family", L"3F8C21D6-5A47-4E9B-B013-7D6E2A94C851")
public:
    Family() = default;
    void* QueryObject(const char* classType) const override;

    UniIdentity GetFamilyCategory() const { return UniIdentity(m_familyCategory); }
    void SetFamilyCategory(const UniIdentity& category);
    // The instance types of this family in the document, in the order they were made.
    std::vector<InstanceType*> GetInstanceTypes() const;

private:
    friend void RegisterModelClassSchemas();
    Guid m_familyCategory;
};

} // namespace vexo
