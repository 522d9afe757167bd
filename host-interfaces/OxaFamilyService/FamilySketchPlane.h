// The external object behind tesk::IFamilySketchPlane.
#pragma once

#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoModel/GenericElement.h"

namespace tesk {

// Keeps a coordinate system and two links by element id, to the sketch and to a reference plane.
// The links own nothing, and either may be invalid.
class FamilySketchPlane final : public vexo::IExternalObject, public IFamilySketchPlane {
    VEXO_NDB_HOST_CLASS_STATICS(FamilySketchPlane, "tesk::FamilySketchPlane", L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A01")
public:
    FamilySketchPlane() = default;
    void* QueryObject(const char* classType) const override;

    vexo::ElementId GetElementId() const override;
    vexo::IElement* GetElement() const override { return GetOwnerElement(); }
    const vexo::Coordinate3d& GetCoordinate() const override { return m_coordinate; }
    void SetSketchId(const vexo::ElementId& sketchId) override;
    vexo::ElementId GetSketchId() const override { return m_sketchId; }
    void SetReferencePlaneId(const vexo::ElementId& referencePlaneId) override;
    vexo::ElementId GetReferencePlaneId() const override { return m_referencePlaneId; }
    // A line from the origin to the tip of the X or Y axis, chosen by node id; null for any other
    // node.
    vexo::OwnerPtr<vexo::IGraphicsLine> GetAxis(const vexo::GraphicsNodeId& nodeId) const override;

    void SetCoordinate(const vexo::Coordinate3d& coordinate);
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override;
    // False, with the plane unchanged, when the coordinate system cannot take the matrix.
    bool Transform(const vexo::Matrix4d& matrix) override;

private:
    // The registration needs the offsets of the private members below, so a renamed or retyped
    // member must be changed there as well.
    friend void RegisterFamilySketchSchemas();
    vexo::Coordinate3d m_coordinate;
    vexo::ElementId m_sketchId;
    vexo::ElementId m_referencePlaneId;
};

} // namespace tesk
