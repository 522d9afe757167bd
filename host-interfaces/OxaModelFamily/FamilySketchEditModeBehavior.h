// The behaviour of the host's sketch edit mode (type name vexo::FamEditModeTypes::SketchModeType),
// in which one family sketch, the mode's edited element, is drawn. Starting it makes that sketch
// the family's current sketch and marks the form that owns the sketch as editing it; ending it
// resets the current sketch and clears the form's mark. A new family document has one such mode.
#pragma once

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoModel/IEditMode.h"

namespace tesk {

class FamilySketchEditModeBehavior final : public vexo::NdbObjectSchematic, public vexo::IEditModeBehavior {
    VEXO_NDB_HOST_CLASS_STATICS(FamilySketchEditModeBehavior, "tesk::FamilySketchEditModeBehavior",
                                L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C703")
public:
    // A new sketch edit mode of `document`; null as vexo::IEditMode::Create.
    static vexo::IEditMode* Create(vexo::IDocument* document);

    FamilySketchEditModeBehavior() = default;
    void* QueryObject(const char* classType) const override;

    vexo::Guid GetClassGuid() const override;
    vexo::NdbSerializationBehavior GetSerializationBehavior() const override;
    vexo::NdbCloneBehavior GetCloneBehavior() const override;
    std::wstring GetEditModeType() override { return vexo::FamEditModeTypes::SketchModeType; }
    // The edited sketch, its plane and its members; nothing while the mode is not editing.
    bool IsElementEditable(const vexo::IElement* element) const override;
    bool IsNotAffectedByViewRange(const vexo::IElement* element) const override { return false; }
    // False when the edited element carries no family sketch, or the document holds more than one
    // current-sketch holder (a holder is made when there is none).
    bool StartEditing(vexo::IDocument* document, bool isCreating) override;
    // False only for a document with more than one current-sketch holder.
    bool EndEditing(vexo::IDocument* document) override;
    // The edited element, as a weak parent.
    void ReportParents(vexo::IDocument* document, vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(vexo::IDocument* document, const std::set<vexo::ElementId>& deletedIds) override {}
};

} // namespace tesk
