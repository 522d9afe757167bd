// The behaviour of the traces edit mode, in which a family's traces sketch is edited. The host
// makes the mode through Create and fills the behaviour through its setters. Starting the mode
// makes the editing sketch (the 2D family sketch carried by the element SketchId) the family's
// current sketch; ending it resets the current sketch and deletes the sketch's element. While the
// mode runs only that sketch, its plane and its members may be edited.
//
// The mode these operations consult is the document's running traces edit mode (found by
// FamArchitectureEditModeTypes::TracesModeType); where the document has none, its edited element
// is taken as the invalid id.
#pragma once

#include "FamArchitectureEditModeTypes.h"
#include "NdbElementPattern.h"
#include "VexoFoundation/Bool.h"
#include "VexoModel/IEditMode.h"
#include "VexoModel/IEditModeCopyPasteComponent.h"

namespace tesk {

class TracesEditModeBehavior : public vexo::NdbObjectSchematic,
                               public vexo::IEditModeBehavior,
                               public vexo::IEditModeCopyPasteComponent {
    OXA_NDB_CLASS(TracesEditModeBehavior, "tesk::TracesEditModeBehavior", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"667933d9 - cb98 - 4832 - 82bf - 6bd8b67d8dd5", vexo::IEditModeBehavior)
    OXA_NDB_COMPONENT_BUILTINS()
    OXA_NDB_PROPERTY(vexo::Bool, IsCreating)
    OXA_NDB_PROPERTY(vexo::ElementId, SketchId)
    OXA_NDB_PROPERTY(vexo::ElementId, SketchPlaneId)
    OXA_NDB_PROPERTY(std::wstring, EditingFamilyName)
    OXA_NDB_PROPERTY(std::wstring, EditingFamilyTypeName)

public:
    TracesEditModeBehavior();
    TracesEditModeBehavior(const TracesEditModeBehavior&) = default;
    TracesEditModeBehavior& operator=(const TracesEditModeBehavior&) = default;
    ~TracesEditModeBehavior() override = default;

    // A new traces edit mode of `document` owning a new behaviour; null where the host refuses the
    // mode (a null document among others).
    static vexo::IEditMode* Create(vexo::IDocument* document);
    void InitializeObject();

    // Records `isCreating` once the mode is found, even when a later step fails. False when the
    // mode's behaviour names no 2D family sketch or the document has several current-sketch
    // holders; with none, one is made.
    bool StartEditing(vexo::IDocument* document, bool isCreating) override;
    // Resets the current sketch (making a holder when there is none), then asks for the deletion
    // of the element SketchId of the mode's behaviour; true whether or not it was deleted.
    bool EndEditing(vexo::IDocument* document) override;
    // Never the mode's edited element; else the editing sketch's element, its plane and its
    // members. Nothing while SketchId names no 2D family sketch.
    bool IsElementEditable(const vexo::IElement* element) const override;
    bool IsNotAffectedByViewRange(const vexo::IElement* element) const override { return false; }
    std::wstring GetEditModeType() override { return vexo::FamArchitectureEditModeTypes::TracesModeType; }
    // The edited element, SketchId and SketchPlaneId as weak parents, valid or not.
    void ReportParents(vexo::IDocument* document, vexo::IElementParentReporter& reporter) const override;
    // Forgets SketchId and SketchPlaneId when they are deleted; warns when the edited element is.
    void UpdateForWeakParentDeletion(vexo::IDocument* document, const std::set<vexo::ElementId>& deletedIds) override;

    // The mode copies and pastes nothing of its own.
    std::wstring GetEditModeInfo(vexo::IDocument* document, std::vector<vexo::ElementId>& ids) override { return {}; }
    bool GetElementIdMap(vexo::IDocument* source, vexo::IDocument* target, const std::vector<vexo::ElementId>& ids,
                         std::map<vexo::ElementId, vexo::ElementId>& idMap) const override
    {
        return false;
    }
    // The world system; warns when the mode is not editing.
    vexo::Coordinate3d GetCoordinate(vexo::IDocument* document) override;

    // Asks for the deletion of the element SketchId; nothing happens for a null document.
    void RemoveSketch(vexo::IDocument* document);

    bool GetIsCreating() const { return GetIsCreating__() != 0; }
    vexo::ElementId GetSketchId() const { return GetSketchId__(); }
    vexo::ElementId GetSketchPlaneId() const { return GetSketchPlaneId__(); }
    std::wstring GetEditingFamilyName() const { return GetEditingFamilyName__(); }
    std::wstring GetEditingFamilyTypeName() const { return GetEditingFamilyTypeName__(); }
    void SetSketchId(const vexo::ElementId& id) { SetSketchId__(id); }
    void SetSketchPlaneId(const vexo::ElementId& id) { SetSketchPlaneId__(id); }
    void SetEditingFamilyName(const std::wstring& name) { SetEditingFamilyName__(name); }
    void SetEditingFamilyTypeName(const std::wstring& name) { SetEditingFamilyTypeName__(name); }

private:
    void SetIsCreating(bool isCreating) { SetIsCreating__(isCreating ? 1 : 0); }
};

} // namespace tesk
