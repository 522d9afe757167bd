// An angle between two lines (or a line and a plane's trace) in the plane of its coordinate
// system, measured between the rays from their meeting point: lines running on from each other
// make pi, anti-parallel ones 0. A plane's trace and a sketch plane's axis have no ray: the angle
// to one is at most a quarter turn when measured, and a positive driven angle turns the other
// line counter-clockwise from it about the system's normal. It also keeps how its dimension is
// shown.
#pragma once

#include "OxaModelFamily/FamilyConstraintImpl.h"

namespace tesk {

class FamilyAngleConstraint final : public FamilyDimensionConstraintImpl<IFamilyDimensionConstraint> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyAngleConstraint, "tesk::FamilyAngleConstraint", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C712")
public:
    // As FamilyDistanceConstraint::Create, without a dimension; `options` is the element creation option.
    static FamilyAngleConstraint* Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                         const vexo::ElementId& sketchPlaneId, const vexo::Coordinate3d& coordinate,
                                         int options = 0);
    FamilyAngleConstraint() = default;
    void* QueryObject(const char* classType) const override;

    // How the dimension is shown; kept only.
    void SetDimensionPosition(const vexo::Vector3d& position);
    void SetDimensionFlag(bool flag);
    void SetDimensionMode(int mode);
    void SetDimensionRadius(double radius);
    void SetDimensionOffset(double offset);
    const vexo::Vector3d& GetDimensionPosition() const { return m_position; }
    bool GetDimensionFlag() const { return m_flag != 0; }
    int GetDimensionMode() const { return m_mode; }
    double GetDimensionRadius() const { return m_radius; }
    double GetDimensionOffset() const { return m_offset; }

private:
    friend void RegisterModelFamilySchemas();
    vexo::Vector3d m_position;
    vexo::Bool m_flag = 0;
    std::int32_t m_mode = 0;
    double m_radius = 0.0;
    double m_offset = 0.0;
};

} // namespace tesk
