// The element behind vexo::IModelView (category BICU_MODEL_VIEW).
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/Element.h"
#include "VexoModel/IModelView.h"

namespace vexo {

// Joins the persisted element with the view interface. The schema registration reads its private
// members by offset, so a member added here needs a property there to be stored.
class ModelView final : public Element, public IModelView {
    VEXO_NDB_HOST_CLASS_STATICS(ModelView, "vexo::ModelView", L"6B1E2D47-9A30-4C58-B7F2-0E4D8C1A3F96")
public:
    ModelView() = default;
    void* QueryObject(const char* classType) const override;

    // Both bases offer these accessors. Naming Element:: picks its implementation; an unqualified
    // call would call this override again without end.
    ElementId GetElementId() const override { return Element::GetElementId(); }
    IElementBasicInformation* GetBasicInformation() override { return Element::GetBasicInformation(); }
    const IElementBasicInformation* GetBasicInformation() const override { return Element::GetBasicInformation(); }
    std::wstring GetBuiltInIndex() const override { return m_builtInIndex; }
    Coordinate3d GetWorkPlaneCoordinate() const override { return m_workPlaneCoordinate; }
    ElementId GetWorkPlaneId() const override { return m_workPlaneId; }
    IElementVisibilityFilter* AddVisibilityFilter(const NdbClassSchema* schema) override;
    std::vector<IElementVisibilityFilter*> GetVisibilityFilters() const override;
    bool IsElementVisible(const IElement* element) const override;

    // Not part of IModelView: view creation uses it to set all three values under one change
    // notice.
    void Set(const std::wstring& builtInIndex, const Coordinate3d& workPlaneCoordinate, const ElementId& workPlaneId);

private:
    friend void RegisterModelClassSchemas();
    std::wstring m_builtInIndex;
    Coordinate3d m_workPlaneCoordinate;
    ElementId m_workPlaneId;
    // Owned, in the order added, and held by the general base type.
    NdbOwnerVector<NdbObjectSchematic> m_visibilityFilters;
};

} // namespace vexo
