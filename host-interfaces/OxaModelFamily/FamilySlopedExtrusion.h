// The element behind tesk::IFamilySlopedExtrusion.
#pragma once

#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaModelFamily/FamilyFormBase.h"

namespace tesk {

// Holds the numbers and the sketch id of a sloped extrusion and builds its body on request.
// IFamilySlopedExtrusion::Create fills the private fields, which is why the interface is a friend.
// The profile sketch is both a body input and a reported parent, so a change of the fields that
// name it must keep ReportBodyInputs, ReportParents and GetSketchIds in step.
class FamilySlopedExtrusion final : public FamilyFormImpl<IFamilySlopedExtrusion> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilySlopedExtrusion, "tesk::FamilySlopedExtrusion", L"7B3D52E8-1A90-4C6F-9E24-D8F05A61C3B8")
public:
    FamilySlopedExtrusion() = default;
    void* QueryObject(const char* classType) const override { return QueryForm(classType, ClassType()); }

    void SetIsVoid(bool isVoid) override { SetIsVoidForm(isVoid); }
    IFamilySketch2D* GetProfileSketch() const override;
    const vexo::Coordinate3d& GetCoordinate() const override { return m_coordinate; }
    vexo::Vector3d GetDirection() const override;
    std::vector<vexo::ElementId> GetSketchIds() const override { return {m_profileSketchId}; }

    void ReportBodyInputs(std::vector<RegenDataId>& ids) const override;
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    // Marks the body data whichever ids were deleted, without looking for the profile's own.
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override { MarkBodyDataId(); }

private:
    friend class IFamilySlopedExtrusion;
    friend void RegisterFamilyFormSchemas();
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> MakeBody(std::wstring& why) const override;
    // The direction in the axes of `frame`.
    vexo::Vector3d DirectionIn(const vexo::Coordinate3d& frame) const;

    // As given to Create. The body takes its frame from the profile section, not from here.
    vexo::Coordinate3d m_coordinate;
    vexo::ElementId m_profileSketchId;
    double m_startOffset = 0.0;
    // Both tilts are in radians; the turn about Y is applied first, then the one about X.
    double m_tiltAboutX = 0.0;
    double m_tiltAboutY = 0.0;
    // Measured along the tilted direction; may be negative, but MakeBody refuses a value near
    // zero.
    double m_length = 0.0;
};

} // namespace tesk
