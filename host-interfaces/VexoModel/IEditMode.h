// Edit modes of a document: an edit mode is an element that owns its behaviour (see
// IEditModeBehavior) and, while it runs, records the element it edits. A mode is found by the
// type name its behaviour gives.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoModel/IEditModeBehavior.h"

#include <string>

namespace vexo {

class IDocument;

// Type names of the host's own edit modes.
struct FamEditModeTypes {
    // The mode in which a family sketch is drawn; a new family document has one.
    static constexpr const wchar_t* SketchModeType = L"SketchModeType";
};

class IEditMode {
public:
    static const char* ClassType();
    virtual ~IEditMode() = default;

    // A new mode of `document` owning `behavior`; null for a null document or behaviour, a
    // behaviour that is no persisted object, or a refused creation.
    static IEditMode* Create(IDocument* document, OwnerPtr<IEditModeBehavior> behavior);
    // The first mode of `document` whose behaviour gives `typeName`; null when there is none.
    static IEditMode* Get(const IDocument* document, const std::wstring& typeName);

    virtual ElementId GetElementId() const = 0;
    virtual std::wstring GetEditModeType() const = 0;
    virtual IEditModeBehavior* GetEditModeBehavior() const = 0;

    // Records `editedElementId` as the element being edited, then runs the behaviour's start with
    // `isCreating`. `options` is kept for the host's callers and has no effect. False, with the
    // mode not editing, when the mode runs already, the document is not the mode's own or the
    // behaviour refuses.
    virtual bool StartEditing(IDocument* document, const ElementId& editedElementId, int options, bool isCreating) = 0;
    // Runs the behaviour's end, then forgets the edited element; answers what the behaviour
    // answers. False without running it when the mode is not editing.
    virtual bool EndEditing(IDocument* document) = 0;
    virtual bool IsEditing() const = 0;
    // InvalidID while the mode is not editing.
    virtual ElementId GetEditedElementId() const = 0;
};

} // namespace vexo
