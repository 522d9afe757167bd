// The stair of a stair family document: a U-shaped stair of two flights and a landing, placed by
// its base coordinate system, of one of the two stair types. The stair keeps only its placement
// and type; its dimensions live in the family parameters of its document, and regeneration
// rebuilds its solid with the builder of its type.
#pragma once

#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "StairData.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/ElementComponents.h"

namespace tesk {

class FamStairGRepCalculator;

class FamStairRegenerationBehavior : public vexo::ElementRegenerationBehavior {
    OXA_NDB_CLASS(FamStairRegenerationBehavior, "tesk::FamStairRegenerationBehavior", vexo::ElementRegenerationBehavior,
                  "vexo::ElementRegenerationBehavior", L"EFFF8E81 - 2FAC - 4E3D - A51C - 02F1C5266137")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    FamStairRegenerationBehavior() { SetOwnerElement(nullptr); }
    // The stair's graphics calculator; nothing for an owner that is no stair.
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override;
};

// Moves the stair by moving its base coordinate system; the dimensions stay as they are.
class FamStairTransformationComponent : public vexo::ElementTransformationComponent {
    OXA_NDB_CLASS(FamStairTransformationComponent, "tesk::FamStairTransformationComponent",
                  vexo::ElementTransformationComponent, "vexo::ElementTransformationComponent",
                  L"E5C21D2B - B951 - 4848 - A493 - C2F77260A4D8")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // Each answers false for an owner that is no stair; Translate also for a move that is no
    // finite vector and Transform for a matrix that is no rigid motion, storing nothing then.
    bool Translate(const vexo::IElementMoveContext& move) override;
    bool Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle) override;
    bool Transform(const vexo::Matrix4d& matrix) override;
};

class FamStair : public FamForm {
    OXA_NDB_CLASS(FamStair, "tesk::FamStair", tesk::FamForm, "tesk::FamForm", L"6d90851e - a71d - 4011 - a036 - f2ea61584674")
    OXA_NDB_TRACKED_PROPERTY(vexo::Coordinate3d, BaseCoord)
    OXA_NDB_PROPERTY(std::int32_t, StairType)

public:
    FamStair();
    ~FamStair() override = default;

    // A new stair of `stairType` in `document` at `baseCoord`, its dimensions written into the
    // document's family parameters; null without document or when the element cannot be made.
    static FamStair* Create(vexo::IDocument* document, const vexo::UniIdentity& category, StairData::EnStairType stairType,
                            const vexo::Coordinate3d& baseCoord, const StairData& stairData);
    void InitializeObject();

    // Reads the type through the writable accessor (validation and pre-change on every call).
    StairData::EnStairType GetStairType();

    void ReportParents(vexo::IElementParentReporter& reporter) const override;

    // The dimensions for `stairType` read from the family parameters of `document`; the defaults
    // when it cannot read, and a field's default for a parameter the document lacks or holds in a
    // kind the field cannot take (with a warning naming it).
    static StairData GetStairDataValuesFromParameter(vexo::IDocument* document, StairData::EnStairType stairType);
    // Writes `data` into the family parameters of the stair's document for its own type; rows
    // whose parameter the document lacks are skipped.
    void UpdateStairParameter(const StairData& data);

private:
    friend class FamStairGRepCalculator;
    friend class FamStairTransformationComponent;
    void ComputeGRep();
};

} // namespace tesk
