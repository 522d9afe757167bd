// A dimension that shows distance constraints: its ordered references (two for a distance, three
// for an equal spacing), where it is drawn, and the constraint it shows. A dimension is deleted
// with its constraint or any element it references.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoFoundation/Bool.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/GenericElement.h"

namespace tesk {

class FamilyMultiDistanceDimension final : public vexo::IExternalObject {
    VEXO_NDB_HOST_CLASS(FamilyMultiDistanceDimension, "tesk::FamilyMultiDistanceDimension", vexo::IExternalObject,
                        L"4E9B7A20-1C63-4F85-A2D9-6B30E8F1C716")
public:
    // A new dimension without references at `position`, its line `offset` from it. The two ids name
    // the sketch it is drawn in and that sketch's plane, in either order (each is known by the
    // element it names; InvalidID twice for a dimension in space). `equalSpacing` marks the
    // dimension of an equal spacing. Null for a null document or a refused creation
    // ("dimension-creation").
    static FamilyMultiDistanceDimension* Create(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                const vexo::ElementId& firstId, const vexo::ElementId& secondId,
                                                const vexo::Coordinate3d& coordinate, bool equalSpacing, int options = 0);
    FamilyMultiDistanceDimension() = default;

    vexo::ElementId GetElementId() const;
    bool AddReference(vexo::OwnerPtr<vexo::IGraphicsNodeReference> reference);
    std::vector<const vexo::IGraphicsNodeReference*> GetReferences() const;
    void SetConstraintId(const vexo::ElementId& constraintId);
    vexo::ElementId GetConstraintId() const { return m_constraintId; }
    void SetSketchId(const vexo::ElementId& sketchId);
    vexo::ElementId GetSketchId() const { return m_sketchId; }
    void SetSketchPlaneId(const vexo::ElementId& sketchPlaneId);
    vexo::ElementId GetSketchPlaneId() const { return m_sketchPlaneId; }
    const vexo::Vector3d& GetPosition() const { return m_position; }
    double GetOffset() const { return m_offset; }
    const vexo::Coordinate3d& GetCoordinate() const { return m_coordinate; }
    bool IsEqualSpacing() const { return m_equalSpacing != 0; }

    void ReportParents(vexo::IElementParentReporter& reporter) const override;

private:
    friend void RegisterModelFamilySchemas();
    vexo::NdbOwnerVector<vexo::IGraphicsNodeReference> m_references;
    vexo::Vector3d m_position;
    double m_offset = 0.0;
    vexo::ElementId m_sketchId;
    vexo::ElementId m_sketchPlaneId;
    vexo::Coordinate3d m_coordinate;
    vexo::Bool m_equalSpacing = 0;
    vexo::ElementId m_constraintId;
};

} // namespace tesk
