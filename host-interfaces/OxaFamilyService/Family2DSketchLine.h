// The external object behind tesk::IFamily2DSketchLine: the line's ends in the coordinates of its
// sketch plane.
#pragma once

#include "OxaFamilyService/Family2DSketchCurve.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"

namespace tesk {

// Keeps no world coordinates; the 3D getters and SetStartAndEndPoint convert through the plane's
// frame, so the line moves with its sketch plane.
class Family2DSketchLine final : public Family2DSketchCurveImpl<IFamily2DSketchLine> {
    VEXO_NDB_HOST_CLASS_STATICS(Family2DSketchLine, "tesk::Family2DSketchLine", L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A02")
public:
    Family2DSketchLine() = default;
    void* QueryObject(const char* classType) const override;

    FamilySketchCurveType GetCurveType() const override { return FamilySketchCurveType::Line; }
    vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const override;
    vexo::Vector3d GetStartPoint() const override;
    vexo::Vector3d GetEndPoint() const override;
    bool SetStartAndEndPoint(const vexo::Vector3d& start, const vexo::Vector3d& end) override;

    // Refers to the stored end in plane coordinates, so it reflects later changes; copy it to keep
    // the old value across SetPoints2d.
    const vexo::Vector2d& GetStartPoint2d() const { return m_start; }
    const vexo::Vector2d& GetEndPoint2d() const { return m_end; }
    // False, with nothing changed, for non-finite points.
    bool SetPoints2d(const vexo::Vector2d& start, const vexo::Vector2d& end);

protected:
    vexo::OwnerPtr<vexo::IGraphicsCurve3d> MakeCurve3d(const vexo::Coordinate3d& frame) const override;

private:
    // Gives this function access to the private fields below, so look at it too when changing
    // them.
    friend void RegisterFamilySketchSchemas();
    // Create refuses ends that coincide in the plane, so a line made there starts with a real
    // length.
    vexo::Vector2d m_start;
    vexo::Vector2d m_end;
};

} // namespace tesk
