// The element behind tesk::IFamilyPlaneSplitForm.
#pragma once

#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaModelFamily/FamilyFormBase.h"
#include "VexoDatabase/NdbOwnedObjects.h"

#include <map>

namespace tesk {

class FamilyPlaneSplitForm final : public FamilyFormImpl<IFamilyPlaneSplitForm> {
    VEXO_NDB_HOST_CLASS_STATICS(FamilyPlaneSplitForm, "tesk::FamilyPlaneSplitForm", L"7B3D52E8-1A90-4C6F-9E24-D8F05A61C3BA")
public:
    FamilyPlaneSplitForm() = default;
    void* QueryObject(const char* classType) const override { return QueryForm(classType, ClassType()); }

    const vexo::IGraphicsNodeReference* GetReference() const override { return m_reference.Get(); }
    bool GetKeepAlongNormal() const override { return m_keepAlongNormal != 0; }
    vexo::ElementId GetTargetFormId() const override { return m_targetId; }
    vexo::ElementId GetRootFormId() const override;
    void SetActive(bool active) override;
    bool IsActive() const override { return m_isActive != 0; }
    std::vector<vexo::ElementId> GetSketchIds() const override { return {}; }
    // The chain's root decides.
    bool IsVoid() const override;
    bool IsSplitForm() const override { return true; }

    void ReportBodyInputs(std::vector<RegenDataId>& ids) const override;
    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override { MarkBodyDataId(); }

    // The split forms of the document by the root form they cut, each chain in the order its split
    // forms were made.
    static std::map<vexo::ElementId, std::vector<FamilyPlaneSplitForm*>> Chains(const vexo::IDocument* document);
    // The root and the split forms of its chain made before this one, in the order they were made.
    std::vector<FamilyFormBase*> ChainBefore() const;
    // The form whose body this one cuts: the split form made last before it in its chain, or the
    // root; null when the root is gone.
    FamilyFormBase* Previous() const;

private:
    friend class IFamilyPlaneSplitForm;
    friend void RegisterFamilyFormSchemas();
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> MakeBody(std::wstring& why) const override;

    vexo::NdbOwnedObject<vexo::IGraphicsNodeReference> m_reference;
    vexo::Bool m_keepAlongNormal = 0;
    vexo::ElementId m_targetId;
    vexo::Bool m_isActive = 1;
};

} // namespace tesk
