// The element behind vexo::IReferencePlane (category BICU_REFERENCE_PLANE).
#pragma once

#include "VexoModel/Element.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/IReferencePlane.h"

namespace vexo {

// Combines the persisted Element with the IReferencePlane interface. Identity and basic
// information are forwarded to Element, while the geometry is answered from m_coordinate.
class ReferencePlane final : public Element, public IReferencePlane {
    VEXO_NDB_HOST_CLASS_STATICS(ReferencePlane, "vexo::ReferencePlane", L"6B1E2D47-9A30-4C58-B7F2-0E4D8C1A3F95")
public:
    ReferencePlane() = default;
    void* QueryObject(const char* classType) const override;

    ElementId GetElementId() const override { return Element::GetElementId(); }
    IElement* GetElement() override { return this; }
    const IElement* GetElement() const override { return this; }
    IElementBasicInformation* GetBasicInformation() override { return Element::GetBasicInformation(); }
    const IElementBasicInformation* GetBasicInformation() const override { return Element::GetBasicInformation(); }

    const Coordinate3d& GetCoordinate() const override { return m_coordinate; }
    // Origin and normal are read from m_coordinate on every call, so there is no second copy to
    // keep in step after a move.
    Vector3d GetOrigin() const override { return m_coordinate.Origin(); }
    Vector3d GetNormal() const override { return m_coordinate.Z(); }
    bool MoveAlongNormal(double distance) override;
    RegenDataId GetRegenDataId() const override;

    // The corners are stored as given, without sorting or comparing them.
    void SetMinPoint(const Vector2d& point) override;
    void SetMaxPoint(const Vector2d& point) override;
    const Vector2d& GetMinPoint() const override { return m_minPoint; }
    const Vector2d& GetMaxPoint() const override { return m_maxPoint; }

    void SetProjectReferenceType(ProjectReferenceTypeOfReferencePlane type) override;
    ProjectReferenceTypeOfReferencePlane GetProjectReferenceType() const override
    {
        // The enum is held as a 32-bit integer; this reverses the cast made in
        // SetProjectReferenceType.
        return static_cast<ProjectReferenceTypeOfReferencePlane>(m_projectReferenceType);
    }
    bool IsDefaultReferencePlane() const override { return m_isDefault != 0; }
    void SetReferenceKind(int kind) override;
    int GetReferenceKind() const override { return m_referenceKind; }

    // Kept by the host: where the plane lies, and whether it is a default plane.
    void SetCoordinate(const Coordinate3d& coordinate);
    void SetIsDefaultReferencePlane(bool isDefault);

private:
    // Gives the schema registration access to the private fields below.
    friend void RegisterModelClassSchemas();
    Coordinate3d m_coordinate;
    // Corners of the display rectangle, relative to the origin of m_coordinate. Changing them is
    // announced but, unlike a change of m_coordinate, marks no regeneration datum.
    Vector2d m_minPoint;
    Vector2d m_maxPoint;
    std::int32_t m_projectReferenceType = PRTRP_None;
    Bool m_isDefault = 0;
    std::int32_t m_referenceKind = 0;
};

} // namespace vexo
