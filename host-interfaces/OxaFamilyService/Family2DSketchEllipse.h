// The external object behind tesk::IFamily2DSketchEllipse, in the coordinates of its sketch plane
// (the parametrisation of vexo::IEllipse2d).
#pragma once

#include "OxaFamilyService/Family2DSketchCurve.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"

namespace tesk {

// World-space getters convert the stored plane values at each call, while the accessors ending in
// 2d return them unconverted.
class Family2DSketchEllipse final : public Family2DSketchCurveImpl<IFamily2DSketchEllipse> {
    VEXO_NDB_HOST_CLASS_STATICS(Family2DSketchEllipse, "tesk::Family2DSketchEllipse", L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A04")
public:
    Family2DSketchEllipse() = default;
    void* QueryObject(const char* classType) const override;

    FamilySketchCurveType GetCurveType() const override { return FamilySketchCurveType::Ellipse; }
    vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const override;
    vexo::Vector3d GetStartPoint() const override;
    vexo::Vector3d GetEndPoint() const override;
    vexo::Vector3d GetCenter() const override;
    vexo::Vector3d GetAxisDirection() const override;
    double GetAxisRadius() const override { return m_axisRadius; }
    double GetCrossRadius() const override { return m_crossRadius; }
    bool SetCenter(const vexo::Vector3d& center) override;

    // A reference to the member itself: it shows later changes and must not outlive the object.
    const vexo::Vector2d& GetCenter2d() const { return m_center; }
    const vexo::Vector2d& GetAxis2d() const { return m_axis; }
    // Returned as stored, so it may be negative or exceed a full turn; the sweep follows only
    // together with the end angle and the sense.
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    bool IsCounterClockwise() const { return m_counterClockwise != 0; }
    bool SetCenter2d(const vexo::Vector2d& center);
    // Replaces every geometric field without going through Write, which SetCenter2d does use.
    void Initialize2d(const vexo::Vector2d& center, const vexo::Vector2d& axis, double axisRadius, double crossRadius,
                      double startAngle, double endAngle, bool counterClockwise);

protected:
    vexo::OwnerPtr<vexo::IGraphicsCurve3d> MakeCurve3d(const vexo::Coordinate3d& frame) const override;

private:
    friend void RegisterFamilySketchSchemas();
    vexo::Vector2d m_center;
    // A unit vector from the start, which Initialize2d maintains by normalising.
    vexo::Vector2d m_axis{1.0, 0.0};
    double m_axisRadius = 0.0;
    double m_crossRadius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    // Written as 1 or 0 and read by comparing with 0.
    vexo::Bool m_counterClockwise = 1;
};

} // namespace tesk
