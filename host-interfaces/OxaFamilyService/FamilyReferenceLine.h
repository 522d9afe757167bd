// The external object behind tesk::IFamilyReferenceLine: its geometry in the coordinates of its
// work plane (ends of a line; centre, radius and angles of an arc).
#pragma once

#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Bool.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/GenericElement.h"

namespace tesk {

class FamilyReferenceLine final : public vexo::IExternalObject, public IFamilyReferenceLine {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyReferenceLine, "tesk::FamilyReferenceLine", L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A06")
public:
    FamilyReferenceLine() = default;
    void* QueryObject(const char* classType) const override;

    vexo::ElementId GetElementId() const override;
    vexo::IElement* GetElement() const override { return GetOwnerElement(); }
    vexo::ElementId GetWorkPlaneId() const override { return m_workPlaneId; }
    bool IsArc() const override { return m_isArc != 0; }
    const vexo::IGraphicsCurve3d* GetGeometryCurve() const override;
    vexo::OwnerPtr<vexo::IGraphicsPlane> GetPlaneThroughLine() const override;
    void SetActive(bool active) override;
    bool IsActive() const override { return m_isActive != 0; }
    RegenDataId GetRegenDataId() const override;

    // The work plane's coordinate system; the world system when the plane is gone.
    vexo::Coordinate3d GetWorkPlaneCoordinate() const;
    // Line: the ends. Arc: the points at the start and end angle.
    vexo::Vector2d GetStartPoint2d() const;
    vexo::Vector2d GetEndPoint2d() const;
    const vexo::Vector2d& GetCenter2d() const { return m_center; }
    double GetRadius() const { return m_radius; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    bool IsCounterClockwise() const { return m_counterClockwise != 0; }
    // Each false, with nothing changed, for non-finite input or (arcs) a radius not above POINT_EPS.
    bool SetLine2d(const vexo::Vector2d& start, const vexo::Vector2d& end);
    bool SetArc2d(const vexo::Vector2d& center, double radius, double startAngle, double endAngle);

    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    // Marks the line's data id, for a move it did not make itself (its work plane moved).
    void MarkRegenDataId() const;

private:
    friend void RegisterFamilySketchSchemas();
    friend class IFamilyReferenceLine;
    void Changed();

    vexo::ElementId m_workPlaneId;
    vexo::Bool m_isArc = 0;
    vexo::Vector2d m_start;
    vexo::Vector2d m_end;
    vexo::Vector2d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    vexo::Bool m_counterClockwise = 1;
    vexo::Bool m_isActive = 1;

    mutable vexo::OwnerPtr<vexo::IGraphicsCurve3d> m_cache;
    mutable vexo::Coordinate3d m_cacheFrame;
    mutable bool m_cacheValid = false;
};

} // namespace tesk
