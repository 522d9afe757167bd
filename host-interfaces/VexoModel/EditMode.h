// The element behind vexo::IEditMode (category BICU_EDIT_MODE). It stores its behaviour as an
// owned persisted object, so that the behaviour's properties save and load with the document.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/Element.h"
#include "VexoModel/IEditMode.h"

namespace vexo {

class EditMode final : public Element, public IEditMode {
    VEXO_NDB_HOST_CLASS_STATICS(EditMode, "vexo::EditMode", L"6B1E2D47-9A30-4C58-B7F2-0E4D8C1A3F97")
public:
    EditMode() = default;
    void* QueryObject(const char* classType) const override;

    ElementId GetElementId() const override { return Element::GetElementId(); }
    std::wstring GetEditModeType() const override;
    IEditModeBehavior* GetEditModeBehavior() const override;
    bool StartEditing(IDocument* document, const ElementId& editedElementId, int options, bool isCreating) override;
    bool EndEditing(IDocument* document) override;
    bool IsEditing() const override { return m_isEditing != 0; }
    ElementId GetEditedElementId() const override { return m_isEditing ? m_editedElementId : ElementId::InvalidID; }

    void ReportParents(IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) override;

    // Takes the persisted object behind `behavior`; false (behaviour destroyed) when there is none.
    bool SetBehavior(OwnerPtr<IEditModeBehavior> behavior);

private:
    friend void RegisterModelClassSchemas();
    void SetEditing(bool editing, const ElementId& id);

    NdbOwnedObject<NdbObjectSchematic> m_behavior;
    ElementId m_editedElementId;
    Bool m_isEditing = 0;
};

} // namespace vexo
