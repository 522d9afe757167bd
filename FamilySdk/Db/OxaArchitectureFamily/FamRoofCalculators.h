// The roof's components and calculators. Every roof owns a copy strategy (a copied roof takes
// its sketch along), a regeneration behaviour (the roof's calculators) and a transformation
// component (a roof moves by moving its sketch). The graphics calculator rebuilds the roof's
// body from its sketch and thickness; in family documents the thickness calculator first copies
// the family parameter FloorOrRoofThickness into the roof's thickness.
#pragma once

#include "FamRoof.h"
#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ICalculator.h"

namespace tesk {

class FamRoofCopyStrategyComponent : public FamFormCopyStrategyComponent {
    OXA_NDB_CLASS(FamRoofCopyStrategyComponent, "tesk::FamRoofCopyStrategyComponent", tesk::FamFormCopyStrategyComponent,
                  "tesk::FamFormCopyStrategyComponent", L"D11DC8C3 - 1DAB - 4FA7 - A3AF - 69257530E359")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // After the base's report, the roof's SketchId (valid or not) as an element to copy along;
    // only the base's report, with "获取到的Element指针不应该为空", when the owner is no roof.
    void Report(const vexo::ICopyContext& context, vexo::ICopyStrategyReporter& reporter) const override;
};

class FamRoofRegenerationBehavior : public vexo::ElementRegenerationBehavior {
    OXA_NDB_CLASS(FamRoofRegenerationBehavior, "tesk::FamRoofRegenerationBehavior", vexo::ElementRegenerationBehavior,
                  "vexo::ElementRegenerationBehavior", L"1FBF28ED - 126D - 490A - BAB1 - 9A756AF13BC6")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    FamRoofRegenerationBehavior() { SetOwnerElement(nullptr); }
    // The graphics calculator unless the roof's sketch is being edited, then in a family document
    // the thickness calculator; nothing for an owner that is no roof.
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override;
};

class FamRoofTransformationComponent : public vexo::ElementTransformationComponent {
    OXA_NDB_CLASS(FamRoofTransformationComponent, "tesk::FamRoofTransformationComponent",
                  vexo::ElementTransformationComponent, "vexo::ElementTransformationComponent",
                  L"57729A23 - 1AF8 - 4943 - B4E0 - FAB9A4B864A1")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // Each moves the roof's sketch through the transformation component of the element that
    // carries it and gives that component's answer; true (nothing moves) for a roof without
    // sketch; false for an owner that is no roof or a sketch element without the component.
    bool Translate(const vexo::IElementMoveContext& move) override;
    bool Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle) override;
    bool Transform(const vexo::Matrix4d& matrix) override;
};

// What both roof calculators share: the target roof, the element its data id names, looked up
// on each call.
class FamRoofCalculatorBase : public vexo::VexoCalculatorBase {
public:
    using VexoCalculatorBase::VexoCalculatorBase;
    vexo::IElement* GetTargetElement() const override { return GetTarget(); }
    FamRoof* GetTarget() const;
};

// Computes the roof's model shape from its editing flag, its sketch, SketchId and Thickness.
class FamRoofGRepCalculator : public FamRoofCalculatorBase {
public:
    using FamRoofCalculatorBase::FamRoofCalculatorBase;
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
    void Execute() override;
    std::wstring GetCalculatorName() const override { return L"FamRoofGRepCalculator"; }
};

// Computes the roof's Thickness from the family parameter FloorOrRoofThickness.
class FamRoofThicknessParaCalculator : public FamRoofCalculatorBase {
public:
    using FamRoofCalculatorBase::FamRoofCalculatorBase;
    // The family manager's two data ids, in a family document.
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
    // Sets the thickness on every run, also to the value it has; a family without the parameter
    // ("pFamParameterDefinition为无效参数") or without its value ("pPO为null") keeps the thickness.
    void Execute() override;
    std::wstring GetCalculatorName() const override { return L"FamRoofThicknessParaCalculator"; }
};

} // namespace tesk
