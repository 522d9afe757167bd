// The element behind tesk::IFamilyExtrusion.
#pragma once

#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaModelFamily/FamilyFormBase.h"

namespace tesk {

class FamilyExtrusion final : public FamilyFormImpl<IFamilyExtrusion> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyExtrusion, "tesk::FamilyExtrusion", L"7B3D52E8-1A90-4C6F-9E24-D8F05A61C3B7")
public:
    FamilyExtrusion() = default;
    void* QueryObject(const char* classType) const override { return QueryForm(classType, ClassType()); }

    void SetIsVoid(bool isVoid) override { SetIsVoidForm(isVoid); }
    IFamilySketch2D* GetProfileSketch() const override;
    IFamilySketch2D* GetEndFaceSketch() const override;
    IFamily2DSketchLine* GetBottomLocationLine() const override;
    IFamily2DSketchLine* GetTopLocationLine() const override;
    double GetStart() const override;
    double GetEnd() const override;
    std::vector<vexo::ElementId> GetSketchIds() const override { return {m_profileSketchId, m_endFaceSketchId}; }

    // The outline from an instance of a loaded family (vexo::IInstance) in place of the profile
    // sketch's curves: its family's profile placed by the instance, seen along the sketch plane's
    // normal, which the instance's plane must be parallel to. The body is rebuilt when the
    // instance moves, its plane moves, or its family's profile changes; with the instance gone,
    // or InvalidID, the profile sketch outlines the extrusion again.
    void SetProfileInstanceId(const vexo::ElementId& instanceId);
    vexo::ElementId GetProfileInstanceId() const { return m_profileInstanceId; }

    void ReportBodyInputs(std::vector<RegenDataId>& ids) const override;
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override;

private:
    friend class IFamilyExtrusion;
    friend void RegisterFamilyFormSchemas();
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> MakeBody(std::wstring& why) const override;
    // The position of a location line along the extrusion direction; `kept` when it is gone.
    double LinePosition(const vexo::ElementId& lineId, double kept) const;
    bool MakeEndFace(double start, double end);

    vexo::ElementId m_profileSketchId;
    vexo::ElementId m_endFaceSketchId;
    vexo::ElementId m_bottomLineId;
    vexo::ElementId m_topLineId;
    // Where the lines were made, or last were before they went.
    double m_start = 0.0;
    double m_end = 0.0;
    vexo::ElementId m_profileInstanceId;
};

} // namespace tesk
