/*
 * Keeps a straight line or an arc as 2D data in the frame of a reference plane and builds world
 * geometry from it on request. The Create functions project world input into the plane and hand
 * the finished object to a generic element of the document. Later queries find the plane again
 * through the owner element and m_workPlaneId, so results follow the plane's current frame. The
 * two shape setters end in Changed, which drops the cached curve, announces the edit and marks the
 * regeneration id.
 */
#include "OxaFamilyService/FamilyReferenceLine.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>

namespace tesk {

using vexo::Coordinate3d;
using vexo::Vector2d;
using vexo::Vector3d;

namespace {

vexo::IReferencePlane* PlaneOf(const vexo::IDocument* document, const vexo::ElementId& id)
{
    return vexo::DocUtil::GetElement<vexo::IReferencePlane>(document, id);
}

// Drops the local Z, which projects the point onto the plane: local (3, 4, 7) becomes (3, 4), and
// ToWorld brings it back at local (3, 4, 0).
Vector2d ToPlane(const Coordinate3d& frame, const Vector3d& p)
{
    const Vector3d l = frame.GetLocalPoint(p);
    return {l.X(), l.Y()};
}

Vector3d ToWorld(const Coordinate3d& frame, const Vector2d& p) { return frame.GetWorldPoint({p.X(), p.Y(), 0.0}); }

FamilyReferenceLine* AddToDocument(vexo::IDocument* document, vexo::OwnerPtr<FamilyReferenceLine> line, int options)
{
    // Lets a test force a refused creation; the line is then destroyed with its owner pointer and
    // the document is not touched.
    if (vexo::FaultInjection::Get().ShouldFail("reference-line-creation")) return nullptr;
    // Taken before the move below, which leaves the owner pointer empty. It is returned only when
    // the element was created.
    FamilyReferenceLine* raw = line.get();
    if (!vexo::DocUtil::CreateElement<vexo::GenericElement>(document, options,
                                                            vexo::TransferOwnership<vexo::IExternalObject>(std::move(line)),
                                                            vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE))
        return nullptr;
    return raw;
}

} // namespace

const char* IFamilyReferenceLine::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyReferenceLine");
    return type;
}

std::vector<vexo::GraphicsNodeId> IFamilyReferenceLine::PlaneThroughLineNodePath() { return {101, 6}; }

IFamilyReferenceLine* IFamilyReferenceLine::CreateAsStraightLine(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                                 const Vector3d& start, const Vector3d& end, int options)
{
    vexo::IReferencePlane* plane = PlaneOf(document, workPlaneId);
    if (!plane || !start.IsFinite() || !end.IsFinite()) return nullptr;
    const Vector2d s = ToPlane(plane->GetCoordinate(), start), e = ToPlane(plane->GetCoordinate(), end);
    // Measured after projection, so points that differ only along the plane's normal are refused:
    // local (0, 0, 0) and (0, 0, 5) both become (0, 0).
    if ((e - s).Length() <= vexo::GeometryTolerances::POINT_EPS) return nullptr;
    auto line = vexo::NewOwnerPtr<FamilyReferenceLine>();
    line->m_workPlaneId = workPlaneId;
    line->m_start = s;
    line->m_end = e;
    return AddToDocument(document, std::move(line), options);
}

// Angles are in radians from the plane's X axis and are stored as given; GetGeometryCurve reduces
// their span later. The center is projected onto the plane like the points of a straight line.
IFamilyReferenceLine* IFamilyReferenceLine::CreateAsArcByAngle(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                               const Vector3d& center, double radius, double startAngle,
                                                               double endAngle, int counterClockwise, int options)
{
    vexo::IReferencePlane* plane = PlaneOf(document, workPlaneId);
    if (!plane || !center.IsFinite() || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
        radius <= vexo::GeometryTolerances::POINT_EPS)
        return nullptr;
    auto line = vexo::NewOwnerPtr<FamilyReferenceLine>();
    line->m_workPlaneId = workPlaneId;
    line->m_isArc = 1;
    line->m_center = ToPlane(plane->GetCoordinate(), center);
    line->m_radius = radius;
    line->m_startAngle = startAngle;
    line->m_endAngle = endAngle;
    line->m_counterClockwise = counterClockwise != 0 ? 1 : 0;
    return AddToDocument(document, std::move(line), options);
}

void* FamilyReferenceLine::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilyReferenceLine*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamilyReferenceLine::ClassType()) return static_cast<IFamilyReferenceLine*>(self);
    return IExternalObject::QueryObject(classType);
}

// The line is an external object carried by an element, so its id is that of the owner, and
// invalid while there is none.
vexo::ElementId FamilyReferenceLine::GetElementId() const
{
    const vexo::IElement* owner = GetOwnerElement();
    return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
}

// Falls back to a default frame without an owner or plane, where the curve and plane getters
// answer null.
Coordinate3d FamilyReferenceLine::GetWorkPlaneCoordinate() const
{
    const vexo::IElement* owner = GetOwnerElement();
    vexo::IReferencePlane* plane = owner ? PlaneOf(owner->GetDocument(), m_workPlaneId) : nullptr;
    return plane ? plane->GetCoordinate() : Coordinate3d();
}

// For an arc the point is calculated from the angle: center (10, 0), radius 5 and start angle pi/2
// give (10, 5). The direction of travel plays no part.
Vector2d FamilyReferenceLine::GetStartPoint2d() const
{
    return m_isArc ? m_center + Vector2d(std::cos(m_startAngle), std::sin(m_startAngle)) * m_radius : m_start;
}

Vector2d FamilyReferenceLine::GetEndPoint2d() const
{
    return m_isArc ? m_center + Vector2d(std::cos(m_endAngle), std::sin(m_endAngle)) * m_radius : m_end;
}

// The returned curve belongs to this object's cache and is replaced when it is rebuilt after a
// change of shape or frame, so callers must not keep the pointer.
const vexo::IGraphicsCurve3d* FamilyReferenceLine::GetGeometryCurve() const
{
    const vexo::IElement* owner = GetOwnerElement();
    vexo::IReferencePlane* plane = owner ? PlaneOf(owner->GetDocument(), m_workPlaneId) : nullptr;
    if (!plane) return nullptr;
    const Coordinate3d frame = plane->GetCoordinate();
    // Changed covers edits of this line only; comparing the frame catches a plane that has moved
    // since the curve was built.
    if (m_cacheValid && m_cacheFrame == frame) return m_cache.get();
    if (m_isArc) {
        const bool ccw = m_counterClockwise != 0;
        // fmod keeps the sign of its first operand, so the span may be negative. Counterclockwise
        // from 3pi/2 to pi/2 gives -pi, and the next line turns it into pi.
        double span = std::fmod(ccw ? m_endAngle - m_startAngle : m_startAngle - m_endAngle, vexo::Constants::MATH_2PI);
        if (span < 0) span += vexo::Constants::MATH_2PI;
        // Equal angles, or angles a whole turn apart such as 0 and 2pi, leave a span of about zero
        // and mean a full circle.
        if (span <= vexo::Constants::ANGLE_EPS) span = vexo::Constants::MATH_2PI;
        // A clockwise arc is built in a frame with Y mirrored, so that its angle still increases.
        // From pi/2 down to 0 the span is pi/2 and the arc runs from -pi/2 to 0; -pi/2 on the
        // mirrored Y is the original +Y, the intended start.
        const Coordinate3d arcFrame(ToWorld(frame, m_center), frame.X(), ccw ? frame.Y() : -frame.Y());
        const double a0 = ccw ? m_startAngle : -m_startAngle;
        m_cache = vexo::IGraphicsArc::Create(arcFrame, m_radius, a0, a0 + span);
    } else {
        m_cache = vexo::IGraphicsLine::Create(ToWorld(frame, m_start), ToWorld(frame, m_end));
    }
    if (m_cache) m_cache->SetId(CurveNodeId);
    m_cacheFrame = frame;
    // Set even when creation gave null, so that the failed attempt is not repeated until the shape
    // or frame changes.
    m_cacheValid = true;
    return m_cache.get();
}

vexo::OwnerPtr<vexo::IGraphicsPlane> FamilyReferenceLine::GetPlaneThroughLine() const
{
    const vexo::IElement* owner = GetOwnerElement();
    vexo::IReferencePlane* plane = owner ? PlaneOf(owner->GetDocument(), m_workPlaneId) : nullptr;
    if (!plane || m_isArc) return nullptr;
    const Coordinate3d frame = plane->GetCoordinate();
    const Vector3d start = ToWorld(frame, m_start);
    // Perpendicular to both the plane's Z and the line, so the result contains the line and stands
    // upright on the work plane. With Z (0, 0, 1) and direction (1, 0, 0) the normal is (0, 1, 0).
    const Vector3d normal = frame.Z().Cross(ToWorld(frame, m_end) - start);
    auto result = vexo::IGraphicsPlane::Create();
    if (!result->Set(start, normal, {vexo::Constants::MATH_NEGINFINITY, vexo::Constants::MATH_INFINITY},
                     {vexo::Constants::MATH_NEGINFINITY, vexo::Constants::MATH_INFINITY}))
        return nullptr;
    return result;
}

// The curve does not depend on this flag, so the cache and the regeneration id are left alone.
void FamilyReferenceLine::SetActive(bool active)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_isActive = active ? 1 : 0;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
}

RegenDataId FamilyReferenceLine::GetRegenDataId() const
{
    // Created once and shared by all reference lines; the element id tells them apart.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Geometry", L"FamilyReferenceLine");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

void FamilyReferenceLine::MarkRegenDataId() const
{
    const vexo::IElement* owner = GetOwnerElement();
    if (vexo::IDocument* doc = owner ? owner->GetDocument() : nullptr) doc->GetRegenerator()->MarkRegenDataId(GetRegenDataId());
}

// Closes an edit: the caller must already have validated, sent the pre-change notice and written
// the members.
void FamilyReferenceLine::Changed()
{
    m_cacheValid = false;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
    MarkRegenDataId();
}

// Takes plane coordinates, not world points. Refused input returns before any notice is sent, and
// an arc cannot be turned into a line.
bool FamilyReferenceLine::SetLine2d(const Vector2d& start, const Vector2d& end)
{
    if (!start.IsFinite() || !end.IsFinite() || m_isArc) return false;
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_start = start;
    m_end = end;
    Changed();
    return true;
}

// The counterpart for arcs; the direction set at creation is kept.
bool FamilyReferenceLine::SetArc2d(const Vector2d& center, double radius, double startAngle, double endAngle)
{
    if (!m_isArc || !center.IsFinite() || !std::isfinite(radius) || !std::isfinite(startAngle) ||
        !std::isfinite(endAngle) || radius <= vexo::GeometryTolerances::POINT_EPS)
        return false;
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_center = center;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    Changed();
    return true;
}

// World positions here are calculated from the work plane's frame, which makes the plane a parent
// of this line.
void FamilyReferenceLine::ReportParents(vexo::IElementParentReporter& reporter) const
{
    reporter.ReportStrongParent(m_workPlaneId);
}

} // namespace tesk
