// The external object behind tesk::IFamily2DSketchArc: centre, radius and angles in the
// coordinates of its sketch plane.
#pragma once

#include "OxaFamilyService/Family2DSketchCurve.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"

namespace tesk {

// Holds an arc as plane coordinates and gives it out both as a 2-D curve and as points in space.
// The base class caches the space curve and rebuilds it when the sketch plane or its version
// counter changes. Only the base's Write raises that counter, so changing the fields here outside
// Write leaves an already cached curve stale.
class Family2DSketchArc final : public Family2DSketchCurveImpl<IFamily2DSketchArc> {
    VEXO_NDB_HOST_CLASS_STATICS(Family2DSketchArc, "tesk::Family2DSketchArc", L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A03")
public:
    Family2DSketchArc() = default;
    void* QueryObject(const char* classType) const override;

    FamilySketchCurveType GetCurveType() const override { return FamilySketchCurveType::Arc; }
    vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const override;
    vexo::Vector3d GetStartPoint() const override;
    vexo::Vector3d GetEndPoint() const override;
    vexo::Vector3d GetCenter() const override;
    double GetRadius() const override { return m_radius; }
    double GetStartAngle() const override { return m_startAngle; }
    double GetEndAngle() const override { return m_endAngle; }
    bool IsCounterClockwise() const override { return m_counterClockwise != 0; }
    bool SetArc(const vexo::Vector3d& center, double radius, double startAngle, double endAngle) override;

    const vexo::Vector2d& GetCenter2d() const { return m_center; }
    bool SetArc2d(const vexo::Vector2d& center, double radius, double startAngle, double endAngle);
    // Host side, when the arc is made.
    void Initialize2d(const vexo::Vector2d& center, double radius, double startAngle, double endAngle, bool counterClockwise);

protected:
    // Called by GetGeometryCurve when its cache is out of date. A null result is cached too, so it
    // is not retried until the plane or version changes.
    vexo::OwnerPtr<vexo::IGraphicsCurve3d> MakeCurve3d(const vexo::Coordinate3d& frame) const override;

private:
    friend void RegisterFamilySketchSchemas();
    vexo::Vector2d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    // Kept apart from the angles: Initialize2d takes a direction, SetArc and SetArc2d do not.
    vexo::Bool m_counterClockwise = 1;
};

} // namespace tesk
