// The element that holds a family document's current sketch: the sketch being edited, which new
// curves go into. It is the external object of a generic element (of no category); a document
// normally has one holder, made when first needed. Deleting the current sketch resets it.
#pragma once

#include "VexoModel/GenericElement.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;

class FamilyCurrentSketch final : public vexo::IExternalObject {
    VEXO_NDB_HOST_CLASS(FamilyCurrentSketch, "tesk::FamilyCurrentSketch", vexo::IExternalObject,
                        L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C702")
public:
    // A new holder in `document` with no current sketch; null for a null document or a refused creation.
    static FamilyCurrentSketch* Create(vexo::IDocument* document);

    FamilyCurrentSketch() = default;

    // Makes `sketch` the current one; false (nothing changed) for a null sketch or one of another document.
    bool Set(const IFamilySketch2D* sketch);
    // Forgets the current sketch (`document` is the holder's own; it is not needed for that).
    void Reset(vexo::IDocument* document);
    // InvalidID when there is none.
    vexo::ElementId GetCurrentSketchId() const { return m_sketchId; }
    // Null when there is none or it is gone.
    IFamilySketch2D* GetCurrentSketch() const;

    void ReportParents(vexo::IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override;

private:
    friend void RegisterModelFamilySchemas();
    void SetSketchId(const vexo::ElementId& id);
    vexo::ElementId m_sketchId;
};

} // namespace tesk
