// The external object behind vexo::IModelLine, and the profile curve cell it may own.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IModelLine.h"

namespace vexo {

// Marks a model line as a curve of a profile; it carries nothing else.
class ModelLineProfileCurveCell final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(ModelLineProfileCurveCell, "vexo::ModelLineProfileCurveCell", NdbObjectSchematic,
                        L"7D24A6E1-0B57-4E3C-9F18-5C2A8E6B4D04")
public:
    ModelLineProfileCurveCell() = default;
};

class ModelLine final : public IExternalObject, public IModelLine {
    VEXO_NDB_HOST_CLASS_STATICS(ModelLine, "vexo::ModelLine", L"7D24A6E1-0B57-4E3C-9F18-5C2A8E6B4D03")
public:
    ModelLine() = default;
    void* QueryObject(const char* classType) const override;

    IElement* GetElement() const override { return GetOwnerElement(); }
    Vector3d GetStartPoint() const override { return m_start; }
    Vector3d GetEndPoint() const override { return m_end; }
    const ModelLineProfileCurveCell* GetProfileCurveCell() const override { return m_profileCurveCell.Get(); }
    ModelLineProfileCurveCell* AddProfileCurveCell() override;

private:
    friend class IModelLine;
    friend void RegisterModelClassSchemas();
    void SetPoints(const Vector3d& start, const Vector3d& end);

    Vector3d m_start;
    Vector3d m_end;
    NdbOwnedObject<ModelLineProfileCurveCell> m_profileCurveCell;
};

} // namespace vexo
