// What an edit mode does: a module's persisted behaviour object that an edit mode (IEditMode)
// owns and calls. The behaviour's class derives from vexo::NdbObjectSchematic first, so that the
// mode stores it with the document; this interface is its second view.
#pragma once

#include "VexoDatabase/DbObjectUtils.h"
#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/Guid.h"

#include <set>
#include <string>

namespace vexo {

class IDocument;
class IElement;
class IElementParentReporter;

class IEditModeBehavior {
public:
    static const char* ClassType();
    virtual ~IEditModeBehavior() = default;

    virtual const char* ObjectKind() const = 0;
    // This view for IEditModeBehavior::ClassType(), else null; implementers ask it last.
    virtual void* QueryObject(const char* classType) const;
    virtual Guid GetClassGuid() const = 0;
    virtual NdbSerializationBehavior GetSerializationBehavior() const = 0;
    virtual NdbCloneBehavior GetCloneBehavior() const = 0;

    // The type name the mode is found by (IEditMode::Get).
    virtual std::wstring GetEditModeType() = 0;
    virtual bool IsElementEditable(const IElement* element) const = 0;
    virtual bool IsNotAffectedByViewRange(const IElement* element) const = 0;
    // Run by the mode when it starts (after it records the edited element) and when it ends
    // (before it forgets it); a false start leaves the mode not editing.
    virtual bool StartEditing(IDocument* document, bool isCreating) = 0;
    virtual bool EndEditing(IDocument* document) = 0;
    // The mode's element reports these parents as its own.
    virtual void ReportParents(IDocument* document, IElementParentReporter& reporter) const = 0;
    virtual void UpdateForWeakParentDeletion(IDocument* document, const std::set<ElementId>& deletedIds) = 0;
};

} // namespace vexo
