// The implementation class of slope arrows (tesk::IFamily2DSketchSlopeLine). An arrow defines its
// slope by the heights of its two ends (definition mode 0: the slope rises from the start height
// to the end height over the arrow's length) or by a slope angle of its own (mode 1).
#pragma once

#include "OxaFamilyService/Family2DSketchCurve.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"

namespace tesk {

class Family2DSketchSlopeLine final : public Family2DSketchCurveImpl<IFamily2DSketchSlopeLine> {
    VEXO_NDB_HOST_CLASS_STATICS(Family2DSketchSlopeLine, "tesk::Family2DSketchSlopeLine",
                                L"8A3E6C10-52D7-4B94-9E21-F07B4D3C6A05")
public:
    enum DefinitionMode : std::int32_t { ByEndHeights = 0, BySlopeAngle = 1 };

    Family2DSketchSlopeLine() = default;
    void* QueryObject(const char* classType) const override;

    FamilySketchCurveType GetCurveType() const override { return FamilySketchCurveType::SlopeLine; }
    vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const override;
    vexo::Vector3d GetStartPoint() const override;
    vexo::Vector3d GetEndPoint() const override;
    bool SetStartAndEndPoint(const vexo::Vector3d& start, const vexo::Vector3d& end) override;

    // Any number is kept; modes other than 0 and 1 define no slope.
    std::int32_t GetDefinitionMode() const { return m_definitionMode; }
    void SetDefinitionMode(std::int32_t mode);
    double GetStartHeight() const { return m_startHeight; }
    double GetEndHeight() const { return m_endHeight; }
    void SetStartHeight(double height);
    void SetEndHeight(double height);
    // Radians.
    double GetSlopeAngle() const { return m_slopeAngle; }
    void SetSlopeAngle(double angle);

    const vexo::Vector2d& GetStartPoint2d() const { return m_start; }
    const vexo::Vector2d& GetEndPoint2d() const { return m_end; }
    bool SetPoints2d(const vexo::Vector2d& start, const vexo::Vector2d& end);

protected:
    vexo::OwnerPtr<vexo::IGraphicsCurve3d> MakeCurve3d(const vexo::Coordinate3d& frame) const override;

private:
    friend void RegisterFamilySketchSchemas();
    vexo::Vector2d m_start;
    vexo::Vector2d m_end;
    std::int32_t m_definitionMode = ByEndHeights;
    double m_startHeight = 0.0;
    double m_endHeight = 0.0;
    double m_slopeAngle = 0.0;
};

} // namespace tesk
