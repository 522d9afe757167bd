// The visibility filter of the new views of the profile edit mode: such a view shows only what a
// profile is drawn with (reference planes, model lines that are curves of a profile, element
// shape handles, and the pure graphics elements that ask to be shown in edit-mode views) and lets
// every element be edited. The host makes it from its class schema and keeps it in the view; its
// enabled flag is for the host to read and does not change what it answers.
#pragma once

#include "NdbElementPattern.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/IElementVisibilityFilter.h"

namespace vexo {

class ProfileEditModeNewViewGRepFilter : public NdbObjectSchematic, public IElementVisibilityFilter {
    // The class id text has no blanks around its second dash; it is parsed as written.
    OXA_NDB_CLASS(ProfileEditModeNewViewGRepFilter, "vexo::ProfileEditModeNewViewGRepFilter", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"DBE6FEED - 699E-4843 - 8FC9 - 569176CAE32A", vexo::IElementVisibilityFilter)
    OXA_NDB_COMPONENT_BUILTINS()
    OXA_NDB_PROPERTY_MEMBER(Bool, IsFilterEnabled, m_IsFilterEnabled)

public:
    // Enabled.
    ProfileEditModeNewViewGRepFilter();
    ProfileEditModeNewViewGRepFilter(const ProfileEditModeNewViewGRepFilter&) = default;
    ProfileEditModeNewViewGRepFilter(ProfileEditModeNewViewGRepFilter&&) = default;
    ProfileEditModeNewViewGRepFilter& operator=(const ProfileEditModeNewViewGRepFilter&) = default;
    ProfileEditModeNewViewGRepFilter& operator=(ProfileEditModeNewViewGRepFilter&&) = default;
    ~ProfileEditModeNewViewGRepFilter() override = default;

    void InitializeObject();

    const std::wstring& GetUniqueName() const override;
    std::wstring GetName() const override { return L"ProfileEditModeNewViewGRepFilter"; }
    // False, with a warning, for a null element; the view is not looked at.
    bool IsElementVisible(const IModelView* view, const IElement* element) const override;
    bool IsElementEditable(const IModelView* view, const IElement* element) const override { return true; }
    void EnableFilter(bool enable) override { SetIsFilterEnabled__(enable ? 1 : 0); }
    bool IsFilterEnabled() const override { return GetIsFilterEnabled__() != 0; }
};

} // namespace vexo
