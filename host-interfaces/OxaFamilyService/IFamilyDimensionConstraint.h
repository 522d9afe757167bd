// Constraints that hold a value: distances, angles, diameters and distance ratios (see
// IFamilyConstraint). A dimension constraint is driven by a family parameter once it is given the
// element id of that parameter's definition: the solved value then equals the parameter's current
// value (after formulas). An undriven one holds its measure: the value measured when it was
// finished (FinishCreation), or, where it was never finished, at the first solve; a ratio
// constraint holds its ratio. The measure also keeps the sides it was taken on, so that a
// distance keeps each element on the side it started on and an angle turns the way it started;
// a signed distance instead measures along the first reference's direction, so that a negative
// value puts the second element on the other side. A distance between two lines that were
// parallel when it was measured also holds them parallel: a new value moves a line across, never
// tilts it.
#pragma once

#include "OxaFamilyService/IFamilyConstraint.h"

namespace tesk {

struct FamilyDimensionMeasure {
    bool measured = false;
    double value = 0.0;
    int side = 1;
    int rayA = 1;
    int rayB = 1;
    bool parallel = false; // a distance between lines that are held parallel
};

class IFamilyDimensionConstraint : public IFamilyConstraint {
public:
    static const char* ClassType();

    // Measures the constraint on the present geometry (its references must be given first) and
    // keeps that measure; a constraint whose references cannot be measured keeps none.
    virtual void FinishCreation() = 0;
    virtual bool IsCreationFinished() const = 0;
    // InvalidID: not driven.
    virtual void SetDrivingParameterId(const vexo::ElementId& definitionId) = 0;
    virtual vexo::ElementId GetDrivingParameterId() const = 0;
    virtual void EnableSignedDistance() = 0;
    virtual bool IsSignedDistance() const = 0;
    // The dimension that shows the constraint; InvalidID for none.
    virtual vexo::ElementId GetAssociatedElementId() const = 0;

    virtual const FamilyDimensionMeasure& GetMeasure() const = 0;
    virtual void SetMeasure(const FamilyDimensionMeasure& measure) = 0;
};

} // namespace tesk
