// What every constraint keeps and does, shared by the concrete constraint classes: its sketch and
// sketch plane, its coordinate system and its ordered references (persisted by each concrete
// class), and its parents. A constraint is deleted with any element it references; a dimension
// constraint also forgets its driving parameter and its dimension when those are deleted.
#pragma once

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyDimensionConstraint.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IElementParentReporter.h"

#include <cstdint>

namespace tesk {

// Implements the shared part of constraint objects as two stacked templates: the first holds
// sketch ids, coordinate system and references, the second adds a measured value and a driving
// parameter on top. The Initialize functions fill the fields directly and belong before the object
// is put into an element; later changes go through Write, which brackets them with change notices.
// A dimension is then given its references, and FinishCreation has it measured and marks it
// finished.
void RegisterModelFamilySchemas();

struct FamilyConstraintData {
    vexo::ElementId sketchId;
    vexo::ElementId sketchPlaneId;
    vexo::Coordinate3d coordinate;
    std::int32_t type = FCT_None;
};

// Value and side belong together: while signedDistance is 0, the signed distance is value times
// side, so value 5 with side -1 stands for -5. EnableSignedDistance folds the sign into value.
struct FamilyDimensionData {
    vexo::ElementId dimensionId;
    vexo::ElementId drivingParameterId;
    vexo::Bool finished = 0;
    vexo::Bool signedDistance = 0;
    vexo::Bool measured = 0;
    double value = 0.0;
    std::int32_t side = 1;
    std::int32_t rayA = 1;
    std::int32_t rayB = 1;
    vexo::Bool parallel = 0;
};

namespace constraintimpl {
// Validation comes before the notice, and both before the field is touched, so whoever gets the
// notice still finds the old value. Each Pre must be paired with a Post after the change.
inline void Pre(const vexo::NdbObject* o)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(o);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(o);
}
inline void Post(const vexo::NdbObject* o) { vexo::NdbDataChangeUtils::NotifyElementPostChange(o); }
} // namespace constraintimpl

template <typename Interface>
class FamilyConstraintImpl : public vexo::IExternalObject, public Interface {
public:
    FamilyConstraintType GetConstraintType() const override { return static_cast<FamilyConstraintType>(m_constraint.type); }
    vexo::ElementId GetElementId() const override
    {
        const vexo::IElement* owner = GetOwnerElement();
        return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
    }
    vexo::IElement* GetElement() const override { return GetOwnerElement(); }
    vexo::ElementId GetSketchId() const override { return m_constraint.sketchId; }
    void SetSketchId(const vexo::ElementId& sketchId) override { Write([&] { m_constraint.sketchId = sketchId; }); }
    vexo::ElementId GetSketchPlaneId() const override { return m_constraint.sketchPlaneId; }
    void SetSketchPlaneId(const vexo::ElementId& planeId) override { Write([&] { m_constraint.sketchPlaneId = planeId; }); }
    const vexo::Coordinate3d& GetCoordinate() const override { return m_constraint.coordinate; }
    void SetCoordinate(const vexo::Coordinate3d& coordinate) override { Write([&] { m_constraint.coordinate = coordinate; }); }

    // Takes ownership. A null is refused before any notice goes out; otherwise the reference goes
    // to the end, with no test for duplicates, so the order of calls is the order GetReferences
    // returns.
    bool AddReference(vexo::OwnerPtr<vexo::IGraphicsNodeReference> reference) override
    {
        if (!reference) return false;
        Write([&] { m_references.Items().push_back(std::move(reference)); });
        return true;
    }
    std::vector<const vexo::IGraphicsNodeReference*> GetReferences() const override
    {
        std::vector<const vexo::IGraphicsNodeReference*> out;
        for (const auto& r : m_references.Items()) out.push_back(r.get());
        return out;
    }

    void ReportParents(vexo::IElementParentReporter& reporter) const override
    {
        for (const auto& r : m_references.Items())
            if (r->GetElementId().GetIsValidId()) reporter.ReportStrongParent(r->GetElementId());
    }

    // Host side, when the constraint is made.
    void InitializeConstraint(FamilyConstraintType type, const vexo::ElementId& sketchId, const vexo::ElementId& planeId,
                              const vexo::Coordinate3d& coordinate)
    {
        // No Write here: the Create functions call this while no element owns the object yet, so
        // there is no element to notify.
        m_constraint.type = type;
        m_constraint.sketchId = sketchId;
        m_constraint.sketchPlaneId = planeId;
        m_constraint.coordinate = coordinate;
    }

protected:
    friend void RegisterModelFamilySchemas();
    template <typename F>
    void Write(F&& change)
    {
        // The change runs at once, between the two notices, which is why callers may pass lambdas
        // that capture by reference.
        constraintimpl::Pre(this);
        change();
        constraintimpl::Post(this);
    }
    vexo::IDocument* Document() const
    {
        const vexo::IElement* owner = GetOwnerElement();
        return owner ? owner->GetDocument() : nullptr;
    }

    FamilyConstraintData m_constraint;
    vexo::NdbOwnerVector<vexo::IGraphicsNodeReference> m_references;
};

template <typename Interface>
class FamilyDimensionConstraintImpl : public FamilyConstraintImpl<Interface> {
    using Base = FamilyConstraintImpl<Interface>;

public:
    void FinishCreation() override
    {
        // The measure is taken before finished is set, and its outcome is not tested: the
        // constraint counts as finished either way. The references must be in place by now.
        FamilySolverHelper::MeasureConstraint(Base::Document(), this);
        Base::Write([&] { m_dimension.finished = 1; });
    }
    bool IsCreationFinished() const override { return m_dimension.finished != 0; }
    void SetDrivingParameterId(const vexo::ElementId& definitionId) override
    {
        Base::Write([&] { m_dimension.drivingParameterId = definitionId; });
    }
    vexo::ElementId GetDrivingParameterId() const override { return m_dimension.drivingParameterId; }
    void EnableSignedDistance() override
    {
        // A second call must not fold again: if SetMeasure has since stored side -1, multiplying
        // once more would flip the sign of value.
        if (m_dimension.signedDistance) return;
        // A measure already taken is given along the first reference's direction from now on.
        Base::Write([&] {
            m_dimension.signedDistance = 1;
            // The multiplication needs the old side, so side is reset after it: value 5 and side
            // -1 become value -5 and side 1.
            m_dimension.value *= m_dimension.side;
            m_dimension.side = 1;
        });
    }
    bool IsSignedDistance() const override { return m_dimension.signedDistance != 0; }
    vexo::ElementId GetAssociatedElementId() const override { return m_dimension.dimensionId; }

    const FamilyDimensionMeasure& GetMeasure() const override
    {
        // m_measure is a scratch copy, rebuilt from m_dimension on each call. A reference kept
        // from an earlier call therefore changes with the next one; copy the result to compare two
        // measures.
        m_measure = {m_dimension.measured != 0, m_dimension.value, m_dimension.side,
                     m_dimension.rayA, m_dimension.rayB, m_dimension.parallel != 0};
        return m_measure;
    }
    void SetMeasure(const FamilyDimensionMeasure& measure) override
    {
        Base::Write([&] {
            m_dimension.measured = measure.measured ? 1 : 0;
            m_dimension.value = measure.value;
            m_dimension.side = measure.side;
            m_dimension.rayA = measure.rayA;
            m_dimension.rayB = measure.rayB;
            m_dimension.parallel = measure.parallel ? 1 : 0;
        });
    }

    void ReportParents(vexo::IElementParentReporter& reporter) const override
    {
        // The base reports the references as strong parents. The two ids below go through the
        // weaker ReportParent, so their deletion reaches UpdateForWeakParentDeletion and does not
        // take the constraint along.
        Base::ReportParents(reporter);
        if (m_dimension.drivingParameterId.GetIsValidId()) reporter.ReportParent(m_dimension.drivingParameterId);
        if (m_dimension.dimensionId.GetIsValidId()) reporter.ReportParent(m_dimension.dimensionId);
    }
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override
    {
        if (deletedIds.count(m_dimension.drivingParameterId)) SetDrivingParameterId(vexo::ElementId::InvalidID);
        if (deletedIds.count(m_dimension.dimensionId)) Base::Write([&] { m_dimension.dimensionId = vexo::ElementId::InvalidID; });
    }

    void InitializeDimension(const vexo::ElementId& dimensionId) { m_dimension.dimensionId = dimensionId; }

protected:
    friend void RegisterModelFamilySchemas();
    FamilyDimensionData m_dimension;

private:
    mutable FamilyDimensionMeasure m_measure;
};

} // namespace tesk
