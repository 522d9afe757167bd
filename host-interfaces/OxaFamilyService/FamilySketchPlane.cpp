/*
 * Creates sketch planes, answers type queries for them and carries out their changes. Create
 * squares up the given axes, fills an object and hands it to a new element. The three setters
 * share one helper that announces a change before and after the assignment. The handling of
 * deleted parents and of transforms goes through those setters, so it is announced too. A
 * transform also marks the sketch whose id the plane keeps.
 */
#include "OxaFamilyService/FamilySketchPlane.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "OxaFamilyService/IFamilySketch.h"
#include "VexoModel/IElementParentReporter.h"

namespace tesk {

const char* IFamilySketchPlane::ClassType()
{
    // QueryObject compares class types by address, so the name has to be interned; the static
    // keeps that one pointer for later calls.
    static const char* const type = vexo::InternClassType("tesk::IFamilySketchPlane");
    return type;
}

IFamilySketchPlane* IFamilySketchPlane::Create(vexo::IDocument* document, const vexo::Coordinate3d& coordinate)
{
    if (!document) return nullptr;
    const vexo::Vector3d x = coordinate.X().GetNormalized();
    // Takes the part along x out of Y, which leaves y square to x but not of unit length: X
    // (2,0,0) and Y (1,3,0) give x (1,0,0) and y (0,3,0).
    const vexo::Vector3d y = coordinate.Y() - x * coordinate.Y().Dot(x);
    // The 0.5 tells a unit x from a zero one. A y this short means Y ran almost parallel to X, so
    // the two span no plane.
    if (!coordinate.Origin().IsFinite() || !x.IsFinite() || !y.IsFinite() || x.IsZero(0.5) ||
        y.Length() <= vexo::Constants::ANGLE_EPS)
        return nullptr;
    if (vexo::FaultInjection::Get().ShouldFail("sketch-plane-creation")) return nullptr;
    auto plane = vexo::NewOwnerPtr<FamilySketchPlane>();
    plane->SetCoordinate(vexo::Coordinate3d(coordinate.Origin(), x, y));
    // Taken before the move, which empties plane; from then on the object belongs to the element
    // and the caller must not delete the result.
    FamilySketchPlane* raw = plane.get();
    if (!vexo::DocUtil::CreateElement<vexo::GenericElement>(document, vexo::ElementCreationOptions::Normal,
                                                            vexo::TransferOwnership<vexo::IExternalObject>(std::move(plane)),
                                                            vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE))
        return nullptr;
    return raw;
}

void* FamilySketchPlane::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilySketchPlane*>(this);
    if (classType == ClassType()) return self;
    // The interface is a second base at its own address, so the cast has to come before the
    // pointer turns into void*.
    if (classType == IFamilySketchPlane::ClassType()) return static_cast<IFamilySketchPlane*>(self);
    return IExternalObject::QueryObject(classType);
}

vexo::ElementId FamilySketchPlane::GetElementId() const
{
    const vexo::IElement* owner = GetOwnerElement();
    return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
}

namespace {
// Keeps the order of validation, pre-change notice, assignment and post-change notice; the
// pre-change notice must still find the old value in place.
template <typename T>
void WriteAnnounced(const vexo::NdbObject* owner, T& member, const T& value)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(owner);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(owner);
    member = value;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(owner);
}
} // namespace

void FamilySketchPlane::SetSketchId(const vexo::ElementId& sketchId) { WriteAnnounced(this, m_sketchId, sketchId); }

void FamilySketchPlane::SetReferencePlaneId(const vexo::ElementId& referencePlaneId)
{
    WriteAnnounced(this, m_referencePlaneId, referencePlaneId);
}

void FamilySketchPlane::SetCoordinate(const vexo::Coordinate3d& coordinate) { WriteAnnounced(this, m_coordinate, coordinate); }

vexo::OwnerPtr<vexo::IGraphicsLine> FamilySketchPlane::GetAxis(const vexo::GraphicsNodeId& nodeId) const
{
    if (nodeId == vexo::GraphicsNodeId(XAxisNodeId))
        return vexo::IGraphicsLine::Create(m_coordinate.Origin(), m_coordinate.Origin() + m_coordinate.X());
    if (nodeId == vexo::GraphicsNodeId(YAxisNodeId))
        return vexo::IGraphicsLine::Create(m_coordinate.Origin(), m_coordinate.Origin() + m_coordinate.Y());
    return nullptr;
}

void FamilySketchPlane::ReportParents(vexo::IElementParentReporter& reporter) const
{
    if (m_sketchId.GetIsValidId()) reporter.ReportParent(m_sketchId);
    if (m_referencePlaneId.GetIsValidId()) reporter.ReportParent(m_referencePlaneId);
}

void FamilySketchPlane::UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds)
{
    // Clears only the link whose parent is gone; the plane itself and its other link stay.
    if (deletedIds.count(m_sketchId)) SetSketchId(vexo::ElementId::InvalidID);
    if (deletedIds.count(m_referencePlaneId)) SetReferencePlaneId(vexo::ElementId::InvalidID);
}

bool FamilySketchPlane::Transform(const vexo::Matrix4d& matrix)
{
    // Works on a copy, so a matrix the coordinate system refuses leaves the plane as it was and
    // sends no notice.
    vexo::Coordinate3d moved = m_coordinate;
    if (!moved.Transform(matrix)) return false;
    SetCoordinate(moved);
    // The sketch's curves lie in the plane: they moved with it.
    const vexo::IElement* owner = GetOwnerElement();
    if (auto* sketch = owner ? vexo::DocUtil::GetExternalObject<IFamilySketch>(owner->GetDocument(), m_sketchId) : nullptr)
        sketch->MarkRegenDataId();
    return true;
}

} // namespace tesk
