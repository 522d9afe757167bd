// The element behind vexo::IInstance.
#pragma once

#include "VexoFoundation/Bool.h"
#include "VexoModel/Element.h"
#include "VexoModel/IInstance.h"

namespace vexo {

// Joins the element base class with the instance interface and keeps the links to family, type and
// host plane. The position is not a field: it lives in the element's parameters, and the plane id
// decides which coordinates that value is read in.
class Instance final : public Element, public IInstance {
    VEXO_NDB_HOST_CLASS_STATICS(Instance, "vexo::Instance", L"3F8C21D6-5A47-4E9B-B013-7D6E2A94C860")
public:
    Instance() = default;
    void* QueryObject(const char* classType) const override;

    // Both bases declare this name, so one override serves both; the Element:: prefix keeps it
    // from calling itself.
    ElementId GetElementId() const override { return Element::GetElementId(); }
    IElement* GetElement() override { return this; }
    IElementBasicInformation* GetBasicInformation() override { return Element::GetBasicInformation(); }
    IElementParameters* GetElementParameters() override { return Element::GetElementParameters(); }

    ElementId GetFamilyId() const override { return m_familyId; }
    const std::wstring& GetTypeName() const override { return m_typeName; }
    ElementId GetInstanceTypeId() const override;
    ElementId GetHostPlaneId() const override { return m_planeId; }
    Coordinate3d GetPlacement() const override;
    void ReportPlacementInputs(std::vector<RegenDataId>& ids) const override;

    void ReportParents(IElementParentReporter& reporter) const override;
    // The plane going leaves the instance where it stood.
    void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) override;

private:
    // Lets the static CreateByOnePoint fill the private fields of a new instance.
    friend class IInstance;
    friend void RegisterModelClassSchemas();
    // The CoordinateSystem value as a system; the identity when it holds no one system.
    Coordinate3d LocalSystem() const;

    ElementId m_familyId;
    std::wstring m_typeName;
    // Clearing this id and rewriting the CoordinateSystem value belong together, or the instance
    // jumps.
    ElementId m_planeId;
    Bool m_first = 0;
    Bool m_second = 0;
};

} // namespace vexo
