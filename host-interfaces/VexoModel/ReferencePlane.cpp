/*
 * Changes a reference plane's stored state, creates planes from points and picks out those seen
 * edge-on in a view. The setters write through WriteAnnounced, which surrounds the write with
 * change notifications. SetCoordinate also marks the plane's position datum with the document's
 * regenerator, so MoveAlongNormal and CreateByPoints call it instead of touching the field.
 */
#include "VexoModel/ReferencePlane.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <cmath>

namespace vexo {

namespace {
// Validation comes before the notifications, and the write sits between them. T is deduced from
// both `member` and `value`, so callers cast to the exact stored type, such as Bool or
// std::int32_t.
template <typename T>
void WriteAnnounced(const NdbObject* owner, T& member, const T& value)
{
    NdbDataChangeUtils::ValidatePropertyChange(owner);
    NdbDataChangeUtils::NotifyElementPreChange(owner);
    member = value;
    NdbDataChangeUtils::NotifyElementPostChange(owner);
}
} // namespace

const char* IReferencePlane::ClassType()
{
    static const char* const type = InternClassType("vexo::IReferencePlane");
    return type;
}

// Types are matched by address, not by text, so `classType` has to be the pointer that a
// ClassType() returns. The cast to IReferencePlane matters because the result is a void pointer: a
// second base may lie at another address than the object itself.
void* ReferencePlane::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<ReferencePlane*>(this);
    if (classType == ClassType()) return self;
    if (classType == IReferencePlane::ClassType()) return static_cast<IReferencePlane*>(self);
    return Element::QueryObject(classType);
}

// The index is made once and shared by all planes; the element id tells their data apart.
RegenDataId ReferencePlane::GetRegenDataId() const
{
    static const int index = IRegeneratorDataIdCreator::CreateRegenDataId(L"Position", L"ReferencePlane");
    return RegenDataId{Element::GetElementId().AsInt64(), index, -1};
}

// Works on a copy and hands it to SetCoordinate, so the move is announced and marked. A NaN or
// infinite distance is refused before anything changes; a distance of 0 still counts as a write.
bool ReferencePlane::MoveAlongNormal(double distance)
{
    if (!std::isfinite(distance)) return false;
    Coordinate3d moved = m_coordinate;
    moved.SetOrigin(m_coordinate.Origin() + m_coordinate.Z() * distance);
    SetCoordinate(moved);
    return true;
}

// The mark follows the write, and is skipped while the plane has no document.
void ReferencePlane::SetCoordinate(const Coordinate3d& coordinate)
{
    WriteAnnounced(this, m_coordinate, coordinate);
    if (IDocument* doc = GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetRegenDataId());
}

void ReferencePlane::SetMinPoint(const Vector2d& point) { WriteAnnounced(this, m_minPoint, point); }
void ReferencePlane::SetMaxPoint(const Vector2d& point) { WriteAnnounced(this, m_maxPoint, point); }

void ReferencePlane::SetProjectReferenceType(ProjectReferenceTypeOfReferencePlane type)
{
    WriteAnnounced(this, m_projectReferenceType, static_cast<std::int32_t>(type));
}

void ReferencePlane::SetIsDefaultReferencePlane(bool isDefault)
{
    WriteAnnounced(this, m_isDefault, static_cast<Bool>(isDefault ? 1 : 0));
}

void ReferencePlane::SetReferenceKind(int kind) { WriteAnnounced(this, m_referenceKind, static_cast<std::int32_t>(kind)); }

IReferencePlane* ReferencePlaneUtils::CreateByPoints(IDocument* document, const Vector3d& start, const Vector3d& end,
                                                     const Vector3d& direction, int options)
{
    if (!document || !start.IsFinite() || !end.IsFinite() || !direction.IsFinite()) return nullptr;
    const Vector3d along = end - start;
    const double length = along.Length();
    if (length <= GeometryTolerances::POINT_EPS) return nullptr;
    const Vector3d x = along / length;
    // Removes the part of `direction` that runs along the segment, leaving y perpendicular to x.
    // With start (0,0,0), end (4,0,0) and direction (1,0,2), x is (1,0,0) and y is (0,0,2).
    Vector3d y = direction - x * direction.Dot(x);
    const double dirLength = direction.Length();
    // The length of y is the length of `direction` times the sine of its angle to the segment, so
    // scaling the tolerance makes the test depend on the angle alone.
    if (dirLength == 0.0 || y.Length() <= GeometryTolerances::PARALLEL_EPS * dirLength) return nullptr;
    // Comes before the element is created, so a refusal leaves nothing behind in the document.
    if (FaultInjection::Get().ShouldFail("reference-plane-creation")) return nullptr;

    auto* plane = DocUtil::CreateElement<ReferencePlane>(document, options, nullptr,
                                                         BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
    if (!plane) return nullptr;
    // The origin is the segment's midpoint. For a segment from (0,0,0) to (4,0,0) it is (2,0,0),
    // and the rectangle runs from (-2,-2) to (2,2).
    plane->SetCoordinate(Coordinate3d((start + end) * 0.5, x, y));
    plane->SetMinPoint(Vector2d(-0.5 * length, -0.5 * length));
    plane->SetMaxPoint(Vector2d(0.5 * length, 0.5 * length));
    return plane;
}

bool ReferencePlaneUtils::GetVisibleReferencePlanes(const IDocument* document, const Coordinate3d& coordinate,
                                                    std::vector<IReferencePlane*>& planes)
{
    planes.clear();
    if (!document) return false;
    for (IElement* e : DocUtil::GetElementsByCategoryExceptFamilyAndType(document, BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true)) {
        auto* plane = QueryAs<IReferencePlane>(e->AsNdbObject());
        // A dot product near 0 means the normal is perpendicular to the view's Z axis. For a view
        // along Z, a plane with normal (1,0,0) is listed and one with normal (0,0,1) is not.
        if (plane && std::fabs(plane->GetNormal().Dot(coordinate.Z())) <= GeometryTolerances::PARALLEL_EPS) planes.push_back(plane);
    }
    return true;
}

} // namespace vexo
