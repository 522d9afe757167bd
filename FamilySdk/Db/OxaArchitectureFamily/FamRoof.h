// The roof of a roof family document: a general family form whose solid is built from one
// boundary sketch (its curves carry each edge's height and slope; slope arrows drawn in it set
// slopes too) and a thickness. The roof keeps only the id of the element that carries its
// sketch, its thickness and whether its last regeneration built a body; regeneration gathers
// the sketch's outline and slopes and has the host's body factory make the solid.
#pragma once

#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "VexoGeometryInterface/SlopeArrowData.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexo {
class IPolygon;
}

namespace tesk {

class FamRoofGRepCalculator;
class IFamily2DSketchCurve;
class IFamily2DSketchSlopeLine;
class IFamilySketch2D;

class FamRoof : public FamGeneralForm {
    OXA_NDB_CLASS(FamRoof, "tesk::FamRoof", tesk::FamGeneralForm, "tesk::FamGeneralForm",
                  L"7077b38b - 7116 - 4500 - a73c - 58cd93040eaa")
    OXA_NDB_TRACKED_PROPERTY(vexo::ElementId, SketchId)
    OXA_NDB_TRACKED_PROPERTY(double, Thickness)
    OXA_NDB_PROPERTY_MEMBER(vexo::Bool, IsSuccessfullyUpdated, m_isSuccessfullyUpdated)

public:
    // Why the sketch data cannot make a roof.
    enum EnRoofDataErrorType : std::int32_t {
        RDET_Valid = 0,
        RDET_NoSketch = 1,
        RDET_NoCurve = 2,
    };

    // No sketch and not updated yet; InitializeObject gives the thickness and the components.
    FamRoof();
    ~FamRoof() override = default;

    // A new roof of `document` on the sketch carried by the element `sketchId` (stored as given;
    // a sketch found there is linked to the roof as its owner). Null without document ("pDoc为空")
    // or when the element cannot be made ("无法创建FamRoof"). Outside family documents the roof
    // gets no sub-category.
    static FamRoof* Create(vexo::IDocument* document, const vexo::ElementId& sketchId);
    // Thickness 400, then the parameters customizer, the copy strategy, the transformation
    // component, the regeneration behaviour, the classification and the implementation uid;
    // only the thickness when the element has no implementation ("GetElementImpl() 返回空指针").
    void InitializeObject();

    bool IsSuccessfullyUpdated();
    void SetIsSuccessfullyUpdated(bool updated);

    // The 2D family sketch behind SketchId; null without document or for an id that leads to none.
    IFamilySketch2D* GetSketch() const;
    // SketchId alone, valid or not.
    std::vector<vexo::ElementId> GetProfileSketchIds() const override;

    using FamGeneralForm::CheckSketchDataIsValid;
    // True when the roof has a sketch with at least one curve (slope arrows count).
    bool CheckSketchDataIsValid() const override;
    // The same answer; `curves` is neither read nor filled.
    virtual bool CheckSketchDataIsValid(std::vector<IFamily2DSketchCurve*>& curves) const;

    // The sketch as a parent that takes the roof with it when deleted, and in a family document
    // the family element as a weak parent; "无效参数" without document.
    void ReportParents(vexo::IElementParentReporter& reporter) const override;

    // The roof's solid made from its sketch and thickness; empty, with a debug warning, when the
    // sketch gives no usable outline or per-edge settings, or when the body factory makes none
    // (its reason then goes into `errorText`, when given). Every call that reaches the builder
    // writes the builder's input to the host log.
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> GetRoofBody(std::wstring* errorText);

private:
    friend class FamRoofGRepCalculator;
    // Lets tests reach the private steps.
    friend class FamRoofInspector;

    EnRoofDataErrorType CheckDataIsValidDetailed() const;
    // Rebuilds the body and shape; a regeneration that gets no body keeps both and records that
    // the roof is not successfully updated.
    void ComputeGRep();
    // The sketch's curves in its own order, slope arrows left out.
    std::vector<IFamily2DSketchCurve*> GetRoofBoundaryCurves(const IFamilySketch2D* sketch) const;
    // The slope a slope arrow defines; `angle` (the default on entry) stays for an arrow that
    // defines none.
    void GetSlopeArrowAngle(const IFamily2DSketchSlopeLine* line, double& angle) const;
    void DumpFamRoofData(const vexo::Coordinate3d& coordinate, const vexo::IPolygon* outline,
                         const std::vector<double>& angles, const std::vector<double>& heights, double thickness,
                         int eaveMode, double fascia, const std::vector<int>& coedgeIds,
                         const std::vector<vexo::SlopeArrowData>& slopeArrows) const;
};

} // namespace tesk
