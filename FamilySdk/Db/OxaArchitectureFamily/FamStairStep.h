// The stair step of a stair-step family document: one straight run of steps placed at a base
// coordinate system. Its dimensions live in fourteen family parameters of its document; its
// regeneration builds the run's solid with the stair-step builder.
#pragma once

#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "StairStepBulider.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/ElementComponents.h"

namespace tesk {

class FamStairStepGRepCalculator;

class FamStairStepRegenerationBehavior : public vexo::ElementRegenerationBehavior {
    OXA_NDB_CLASS(FamStairStepRegenerationBehavior, "tesk::FamStairStepRegenerationBehavior",
                  vexo::ElementRegenerationBehavior, "vexo::ElementRegenerationBehavior",
                  L"B396FD0D - F79C - 44BD - AEFE - A4385C816318")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    FamStairStepRegenerationBehavior() { SetOwnerElement(nullptr); }
    // The step's graphics calculator; nothing for an owner that is no stair step.
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override;
};

class FamStairStepTransformationComponent : public vexo::ElementTransformationComponent {
    OXA_NDB_CLASS(FamStairStepTransformationComponent, "tesk::FamStairStepTransformationComponent",
                  vexo::ElementTransformationComponent, "vexo::ElementTransformationComponent",
                  L"25D05E65 - 818B - 4295 - AB30 - F41A378469FF")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // Each answers false for an owner that is no stair step; Translate also for a move that is
    // no finite vector and Transform for a matrix that is no rigid motion, storing nothing then.
    bool Translate(const vexo::IElementMoveContext& move) override;
    bool Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle) override;
    bool Transform(const vexo::Matrix4d& matrix) override;
};

class FamStairStep : public FamForm {
    OXA_NDB_CLASS(FamStairStep, "tesk::FamStairStep", tesk::FamForm, "tesk::FamForm",
                  L"13C9BFC5 - 002C - 4716 - 87FF - CF56532C6E1B")
    OXA_NDB_TRACKED_PROPERTY(vexo::Coordinate3d, BaseCoord)

public:
    FamStairStep();
    ~FamStairStep() override = default;

    static FamStairStep* Create(vexo::IDocument* document, const vexo::UniIdentity& category,
                                const vexo::Coordinate3d& baseCoord, const StairStepData& data);
    void InitializeObject();
    void ReportParents(vexo::IElementParentReporter& reporter) const override;

    // The fourteen step parameters of `document`, both thicknesses 30; the defaults when it
    // cannot read, and a field's default for a parameter the document lacks or holds in a kind
    // the field cannot take (with a warning naming it).
    static StairStepData GetStairDataValuesFromParameter(vexo::IDocument* document);
    // Writes `data` into the fourteen parameters of the step's document (not the thicknesses);
    // rows whose parameter the document lacks are skipped.
    void UpdateStairParameter(const StairStepData& data);

private:
    friend class FamStairStepGRepCalculator;
    void ComputeGRep();
};

} // namespace tesk
