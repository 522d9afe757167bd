// The railing of a railing family document and the sketch lookup it shares with the roof: both
// elements name their sketch by the id of the generic element that carries it.
//
// A railing keeps only the id of its profile sketch, whose curves are its traces; its railing type
// lives in the family parameters of the document (one text parameter and a few scalars), and
// every regeneration rebuilds its handrails and balusters with the railing builder. It has no
// placement of its own: moving it moves its sketch.
#pragma once

#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "RailingData.h"
#include "VexoFoundation/ElementId.h"
#include "VexoModel/ElementComponents.h"

#include <set>
#include <vector>

namespace vexo {
class IDocument;
class ICopyContext;
class ICopyStrategyReporter;
} // namespace vexo

namespace tesk {

class IFamilySketch2D;
class FamRailingGRepCalculator;

// The 2D family sketch carried by the generic element `id` of `document`; null when there is no
// document, no such element, it is no generic element, it carries nothing or what it carries is
// no 2D family sketch. No message at any miss.
IFamilySketch2D* GetFamilySketchOfGenericElement(vexo::IDocument* document, vexo::ElementId id);

// Copies the railing's profile sketch along with the railing.
class FamRailingCopyStrategyComponent : public FamFormCopyStrategyComponent {
    OXA_NDB_CLASS(FamRailingCopyStrategyComponent, "tesk::FamRailingCopyStrategyComponent",
                  tesk::FamFormCopyStrategyComponent, "tesk::FamFormCopyStrategyComponent",
                  L"85002EC5 - B3DD - 496E - B590 - 902C1293BFDA")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // The form's report, then the profile sketch as "copy along"; only the form's report, with
    // the warning "获取到的Element指针不应该为空", when the owner is no railing.
    void Report(const vexo::ICopyContext& context, vexo::ICopyStrategyReporter& reporter) const override;
};

// Hands the host the railing's graphics calculator, except while its sketch is being edited.
class FamRailingRegenerationBehavior : public vexo::ElementRegenerationBehavior {
    OXA_NDB_CLASS(FamRailingRegenerationBehavior, "tesk::FamRailingRegenerationBehavior",
                  vexo::ElementRegenerationBehavior, "vexo::ElementRegenerationBehavior",
                  L"E98AEC09 - DE15 - 4205 - 8554 - 957603AFFF8C")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    FamRailingRegenerationBehavior() { SetOwnerElement(nullptr); }
    // The host's calculators, then the railing's graphics calculator; only the host's for an
    // owner that is no railing.
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override;
};

// Moves the railing by moving its profile sketch; the railing follows at its next regeneration.
class FamRailingTransformationComponent : public vexo::ElementTransformationComponent {
    OXA_NDB_CLASS(FamRailingTransformationComponent, "tesk::FamRailingTransformationComponent",
                  vexo::ElementTransformationComponent, "vexo::ElementTransformationComponent",
                  L"EE8171F3 - 1777 - 468D - 83CB - BC4DE640EFDC")
    OXA_NDB_COMPONENT_BUILTINS()

public:
    // Each answers the sketch element's own move; true, moving nothing, when the railing has no
    // sketch; false for an owner that is no railing or a sketch element that cannot be moved.
    bool Translate(const vexo::IElementMoveContext& move) override;
    bool Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle) override;
    bool Transform(const vexo::Matrix4d& matrix) override;
};

class FamRailing : public FamGeneralForm {
    OXA_NDB_CLASS(FamRailing, "tesk::FamRailing", tesk::FamGeneralForm, "tesk::FamGeneralForm",
                  L"9356baa9 - 7848 - 4ca5 - b1cb - 4e5ede68ea6e")
    OXA_NDB_TRACKED_PROPERTY(vexo::ElementId, ProfileSketchId)

public:
    FamRailing();
    ~FamRailing() override = default;

    // A new railing of `document` on the sketch carried by `profileSketchId`: the railing type
    // written into the family parameters, the sketch id stored, category and sub-category set,
    // the sketch linked to the railing. Null, with "文档为空", without document, or when the
    // element cannot be made. An id that leads to no sketch is stored as it is, with no link;
    // without family manager the type and the sub-category are left out.
    static FamRailing* Create(vexo::IDocument* document, const vexo::ElementId& profileSketchId,
                              const RailingData& railingData);
    // Parameters customizer, copy strategy, transformation and regeneration components,
    // classification and implementation uid; nothing but the warning without implementation.
    void InitializeObject();

    const IFamilySketch2D* GetProfileSketch() const;
    IFamilySketch2D* GetProfileSketchFW();
    // Exactly one entry, also when the id is invalid.
    std::vector<vexo::ElementId> GetProfileSketchIds() const override;

    // The profile sketch as a weak parent, then in a family document the family element.
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    // A deleted profile sketch leaves the invalid id; the next regeneration says so.
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override;

    // The railing type held by the family parameters of `document`: the text parameter, then the
    // scalars. The default type, with a warning, without family manager or text parameter; a
    // field keeps its value for a scalar parameter the document lacks.
    RailingData GetRailingDataValuesFromParameter(vexo::IDocument* document) const;
    // Writes the trim location and angle, the alignment, the top handrail height and the type's
    // text into the family parameters of the railing's document; rows the document lacks are
    // skipped. The stair context, place mode and OffsetRevert are the document's own.
    void UpdateRailingParameter(const RailingData& railingData);

private:
    friend class FamRailingGRepCalculator;
    // Rebuilds shape and form body from the sketch's curves and the family parameters; a refused
    // build posts its transaction error and keeps both.
    void ComputeGRep();
};

} // namespace tesk
