// The 2-D family sketch: the external object behind tesk::IFamilySketch2D. It lists the element
// ids of its curves and of the constraints and dimensions that live in it; deleting one of those
// elements takes it off the lists, and deleting the sketch plane deletes the sketch. Moving the
// sketch's element moves its plane, and with it every curve.
#pragma once

#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/GenericElement.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class FamilySketch2D final : public vexo::IExternalObject, public IFamilySketch2D {
    VEXO_NDB_HOST_CLASS_STATICS(FamilySketch2D, "tesk::FamilySketch2D", L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C701")
public:
    // A new empty, active sketch on the sketch plane `sketchPlaneId` (a generic element of the
    // category BICU_SKETCH). The plane is not told of it (IFamilySketchPlane::SetSketchId). Null
    // for a null document, an id that names no sketch plane, or a refused creation ("sketch-creation").
    static FamilySketch2D* Create(vexo::IDocument* document, const vexo::ElementId& sketchPlaneId);

    FamilySketch2D() = default;
    void* QueryObject(const char* classType) const override;

    vexo::ElementId GetElementId() const override;
    vexo::IElement* GetElement() const override { return GetOwnerElement(); }
    vexo::ElementId GetSketchPlaneId() const override { return m_sketchPlaneId; }
    IFamilySketchPlane* GetSketchPlane() const override;
    std::vector<vexo::ElementId> GetCurveIds() const override { return vexo::ToIds(m_curveIds); }
    bool AddConstraintId(const vexo::ElementId& id) override;
    std::vector<vexo::ElementId> GetConstraintIds() const override { return vexo::ToIds(m_constraintIds); }
    std::vector<vexo::ElementId> GetMemberIds() const override;
    void SetOwnerElementId(const vexo::ElementId& ownerId) override;
    vexo::ElementId GetOwnerElementId() const override { return m_ownerElementId; }
    void SetActive(bool active) override;
    bool IsActive() const override { return m_isActive != 0; }
    RegenDataId GetRegenDataId() const override;
    void MarkRegenDataId() override;

    std::vector<IFamily2DSketchCurve*> GetAllCurves() const override;
    IFamily2DSketchCurve* GetCurveByName(const std::wstring& name) const override;
    bool AddCurveId(const vexo::ElementId& curveId) override;

    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override;
    bool Transform(const vexo::Matrix4d& matrix) override;

private:
    friend void RegisterModelFamilySchemas();
    vexo::IDocument* Document() const;

    vexo::ElementId m_sketchPlaneId;
    vexo::NdbVector<vexo::NdbElementIdItem> m_curveIds;
    vexo::NdbVector<vexo::NdbElementIdItem> m_constraintIds;
    vexo::ElementId m_ownerElementId;
    vexo::Bool m_isActive = 1;
};

} // namespace tesk
