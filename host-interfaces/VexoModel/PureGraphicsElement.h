// Pure graphics elements: elements that are only something drawn (a line of detail, a filled
// region), with no model meaning. Their basic information also tells whether they are shown in
// the views of edit modes (IElementBasicInformation::IsVisibleInEditModeViews); a new one is not.
#pragma once

#include "VexoFoundation/Bool.h"
#include "VexoModel/Element.h"

namespace vexo {

class PureGraphicsElement final : public Element {
    VEXO_NDB_HOST_CLASS(PureGraphicsElement, "vexo::PureGraphicsElement", Element, L"7D24A6E1-0B57-4E3C-9F18-5C2A8E6B4D02")
public:
    PureGraphicsElement() = default;

    IElementBasicInformation* GetBasicInformation() override { return &m_basicInformation; }
    const IElementBasicInformation* GetBasicInformation() const override { return &m_basicInformation; }
    // Announced like every persisted write.
    void SetIsVisibleInEditModeViews(bool visible);

private:
    friend void RegisterModelClassSchemas();

    // The element's own basic information with the edit-mode flag added.
    class BasicInformation final : public IElementBasicInformation {
    public:
        explicit BasicInformation(PureGraphicsElement& owner) : m_owner(owner) {}
        UniIdentity GetCategoryUid() const override { return Base().GetCategoryUid(); }
        void SetCategoryUid(const UniIdentity& category) override { Base().SetCategoryUid(category); }
        std::wstring GetName() const override { return Base().GetName(); }
        void SetName(const std::wstring& name) override { Base().SetName(name); }
        UniIdentity GetImplementationUid() const override { return Base().GetImplementationUid(); }
        void SetImplementationUid(const UniIdentity& uid) override { Base().SetImplementationUid(uid); }
        ElementId GetElementId() const override { return Base().GetElementId(); }
        UniIdentity GetBuiltInUid() const override { return Base().GetBuiltInUid(); }
        void SetBuiltInUid(const UniIdentity& uid) override { Base().SetBuiltInUid(uid); }
        bool IsVisibleInEditModeViews() const override { return m_owner.m_isVisibleInEditModeViews != 0; }

    private:
        IElementBasicInformation& Base() const { return *m_owner.Element::GetBasicInformation(); }
        PureGraphicsElement& m_owner;
    };

    Bool m_isVisibleInEditModeViews = 0;
    BasicInformation m_basicInformation{*this};
};

} // namespace vexo
