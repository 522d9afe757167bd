// The element behind tesk::IFamilySweep.
#pragma once

#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyFormBase.h"

namespace tesk {

// Holds the path and profile sketch ids of a sweep and builds its body from them. The first sketch
// is the path and the second the profile, in the accessors, in GetSketchIds and in the reports
// alike. IFamilySweep::Create is what sets the private fields, hence the friend declaration.
class FamilySweep final : public FamilyFormImpl<IFamilySweep> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilySweep, "tesk::FamilySweep", L"7B3D52E8-1A90-4C6F-9E24-D8F05A61C3B9")
public:
    FamilySweep() = default;
    void* QueryObject(const char* classType) const override { return QueryForm(classType, ClassType()); }

    void SetIsVoid(bool isVoid) override { SetIsVoidForm(isVoid); }
    IFamilySketch2D* GetFirstSketch() const override;
    IFamilySketch2D* GetSecondSketch() const override;
    int GetOption() const override { return m_option; }
    std::vector<vexo::ElementId> GetSketchIds() const override { return {m_pathSketchId, m_profileSketchId}; }

    void ReportBodyInputs(std::vector<RegenDataId>& ids) const override;
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    // Marks the body data for any deletion reported, without checking which of the two sketches it
    // concerns.
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override { MarkBodyDataId(); }

private:
    friend class IFamilySweep;
    friend void RegisterFamilyFormSchemas();
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> MakeBody(std::wstring& why) const override;

    vexo::ElementId m_pathSketchId;
    vexo::ElementId m_profileSketchId;
    std::int32_t m_option = 0;
};

} // namespace tesk
