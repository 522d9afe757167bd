/*
 * Creates model lines and edits their end points and profile mark. A line is an external object
 * owned by a generic element, so creation hands it to the document inside one, and the cell lookup
 * goes the opposite way from element to line. Edits are validated and announced before the fields
 * change, then closed with a second notice.
 */
#include "VexoModel/ModelLine.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ModelLineProfileCurveCellUtil.h"

namespace vexo {

const char* IModelLine::ClassType()
{
    static const char* const type = InternClassType("vexo::IModelLine");
    return type;
}

IModelLine* IModelLine::Create(IDocument* document, const Vector3d& start, const Vector3d& end)
{
    // Refused before anything is allocated: a line needs two finite, different points.
    if (!document || !start.IsFinite() || !end.IsFinite() || start == end) return nullptr;
    auto line = NewOwnerPtr<ModelLine>();
    // Taken before the move below, which leaves the owner pointer empty. The caller gets a
    // borrowed pointer.
    ModelLine* raw = line.get();
    raw->SetPoints(start, end);
    if (!DocUtil::CreateElement<GenericElement>(document, ElementCreationOptions::Normal,
                                                TransferOwnership<IExternalObject>(std::move(line)), UniIdentity()))
        return nullptr;
    return raw;
}

void* ModelLine::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<ModelLine*>(this);
    if (classType == ClassType()) return self;
    if (classType == IModelLine::ClassType()) return static_cast<IModelLine*>(self);
    return IExternalObject::QueryObject(classType);
}

void ModelLine::SetPoints(const Vector3d& start, const Vector3d& end)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_start = start;
    m_end = end;
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

ModelLineProfileCurveCell* ModelLine::AddProfileCurveCell()
{
    auto cell = NewOwnerPtr<ModelLineProfileCurveCell>();
    ModelLineProfileCurveCell* raw = cell.get();
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    // A second call replaces the earlier cell, so a pointer returned before must not be kept.
    m_profileCurveCell.Reset(std::move(cell));
    NdbDataChangeUtils::NotifyElementPostChange(this);
    return raw;
}

const ModelLineProfileCurveCell* ModelLineProfileCurveCellUtil::GetModelLineProfileCurveCell(const IElement* element)
{
    const auto* generic = element ? QueryAs<IGenericElement>(element->AsNdbObject()) : nullptr;
    const IExternalObject* external = generic ? generic->GetExternalObject() : nullptr;
    const IModelLine* line = external ? QueryAs<IModelLine>(external) : nullptr;
    return line ? line->GetProfileCurveCell() : nullptr;
}

} // namespace vexo
