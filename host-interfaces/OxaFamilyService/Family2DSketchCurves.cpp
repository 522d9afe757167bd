/*
 * Creates, stores and evaluates the curves of a family sketch: lines, arcs, ellipses and slope
 * lines. Each static Create rejects unusable input, finds the sketch and the frame of its plane,
 * turns world-space input into plane coordinates and passes a filled curve object to AddToSketch,
 * which wraps it in an element and lists it in the sketch. The objects keep their geometry in
 * plane coordinates, so the world-space getters convert through PlaneCoordinate on every call.
 * Setters on existing curves assign their members inside Write, while the Initialize2d methods
 * assign directly. MakeCurve3d builds the graphics curve in whatever frame its caller passes.
 */
#include "OxaFamilyService/Family2DSketchArc.h"
#include "OxaFamilyService/Family2DSketchEllipse.h"
#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"

#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoGraphicsNode/IGraphicsEllipse.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParameters.h"

#include <cmath>

namespace tesk {

using vexo::Coordinate3d;
using vexo::Vector2d;
using vexo::Vector3d;

// QueryObject compares class types by address, not by text, so callers must pass the pointer
// obtained from ClassType; a string of their own with the same characters is not sure to match.
// The static keeps one interned pointer for the whole run.
const char* IFamily2DSketchCurve::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamily2DSketchCurve");
    return type;
}
const char* IFamily2DSketchLine::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamily2DSketchLine");
    return type;
}
const char* IFamily2DSketchArc::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamily2DSketchArc");
    return type;
}
const char* IFamily2DSketchEllipse::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamily2DSketchEllipse");
    return type;
}
const char* IFamily2DSketchSlopeLine::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamily2DSketchSlopeLine");
    return type;
}

namespace sketchcurve {

// Null when there is no owner or the lookup finds no such sketch; the callers below test for it.
IFamilySketch2D* SketchOf(const vexo::IElement* owner, const vexo::ElementId& sketchId)
{
    return owner ? vexo::DocUtil::GetExternalObject<IFamilySketch2D>(owner->GetDocument(), sketchId) : nullptr;
}

// Falls back to a default-constructed frame when the owner, the sketch or its plane is missing, so
// a caller cannot tell that case from a plane that really has the default frame.
Coordinate3d PlaneOf(const vexo::IElement* owner, const vexo::ElementId& sketchId)
{
    IFamilySketch2D* sketch = SketchOf(owner, sketchId);
    IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    return plane ? plane->GetCoordinate() : Coordinate3d();
}

// Does nothing when the sketch cannot be found, so it may be called for a curve without an owner.
void MarkSketch(const vexo::IElement* owner, const vexo::ElementId& sketchId)
{
    if (IFamilySketch2D* sketch = SketchOf(owner, sketchId)) sketch->MarkRegenDataId();
}

// The two halves of one change: call it with `post` false before the object's data is altered and
// with `post` true afterwards.
void Announce(const vexo::NdbObject* object, bool post)
{
    if (post) {
        vexo::NdbDataChangeUtils::NotifyElementPostChange(object);
    } else {
        // Validation comes before the pre-change notice, while the object still holds its old
        // values.
        vexo::NdbDataChangeUtils::ValidatePropertyChange(object);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(object);
    }
}

// Drops the local Z, so a point off the plane lands on its projection: local (3, 4, 5) becomes (3,
// 4).
Vector2d ToPlane(const Coordinate3d& frame, const Vector3d& world)
{
    const Vector3d local = frame.GetLocalPoint(world);
    return {local.X(), local.Y()};
}

// Undoes ToPlane for points in the plane only. The Z is set to 0, so a point that was off the
// plane comes back on it.
Vector3d ToWorld(const Coordinate3d& frame, const Vector2d& local) { return frame.GetWorldPoint({local.X(), local.Y(), 0.0}); }

} // namespace sketchcurve

namespace {

using sketchcurve::ToPlane;
using sketchcurve::ToWorld;

// Needed beside the range tests: NaN makes every `<=` comparison false, so a test such as `radius
// <= eps` alone would let it pass.
bool Finite(double v) { return std::isfinite(v); }

// The swept angle of an arc from `a0` to `a1` in its sense, in (0, 2 pi]; equal angles sweep the full turn.
double Span(double a0, double a1, bool counterClockwise)
{
    double span = std::fmod(counterClockwise ? a1 - a0 : a0 - a1, vexo::Constants::MATH_2PI);
    // fmod keeps the sign of its first operand. Counter-clockwise from 3 pi/2 to pi/2 gives -pi
    // here, and adding a turn makes it the true sweep, pi.
    if (span < 0) span += vexo::Constants::MATH_2PI;
    // A closed curve from 0 to 2 pi leaves a remainder of 0, and rounding may leave it just above
    // 0 or just below a full turn. Both sides snap to the full turn, so a sweep within ANGLE_EPS
    // of zero also counts as a whole circle.
    if (span <= vexo::Constants::ANGLE_EPS || vexo::Constants::MATH_2PI - span <= vexo::Constants::ANGLE_EPS)
        span = vexo::Constants::MATH_2PI;
    return span;
}

// The sketch a new curve goes into and the frame of its plane.
struct Target {
    // May already be set when FindTarget fails on a later test, so use a Target only after
    // FindTarget has returned true.
    IFamilySketch2D* sketch = nullptr;
    Coordinate3d frame;
};

// Fails when the document, the sketch or the sketch's plane is missing. The frame is filled last,
// once all tests have passed.
bool FindTarget(vexo::IDocument* document, const vexo::ElementId& sketchId, const vexo::ElementId& planeId, Target& target)
{
    if (!document) return false;
    target.sketch = vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, sketchId);
    if (!target.sketch) return false;
    // The plane id is optional: an invalid id skips this test, but a valid one must name the plane
    // the sketch already has. A curve cannot be put on another plane this way.
    if (planeId.GetIsValidId() && planeId != target.sketch->GetSketchPlaneId()) return false;
    IFamilySketchPlane* plane = target.sketch->GetSketchPlane();
    if (!plane) return false;
    target.frame = plane->GetCoordinate();
    return true;
}

// Puts the curve into a new generic element of the document and the element into the sketch.
template <typename Curve>
Curve* AddToSketch(vexo::IDocument* document, const Target& target, const vexo::ElementId& sketchId,
                   vexo::OwnerPtr<Curve> curve, bool isReference)
{
    // Lets a named fault stand in for a failed creation; at this point neither the document nor
    // the sketch has been touched.
    if (vexo::FaultInjection::Get().ShouldFail("sketch-curve-creation")) return nullptr;
    // Ownership moves into the element below, so the plain pointer is taken first. It is returned
    // to the caller as a non-owning pointer.
    Curve* raw = curve.get();
    raw->InitializeCurve(sketchId, isReference);
    // The id is the number of curves in the sketch before this one joins: 0 for the first, 2 for
    // the third. It must therefore be read before AddCurveId.
    raw->SetCoedgeId(static_cast<int>(target.sketch->GetCurveIds().size()));
    auto* element = vexo::DocUtil::CreateElement<vexo::GenericElement>(
        document, vexo::ElementCreationOptions::Normal, vexo::TransferOwnership<vexo::IExternalObject>(std::move(curve)),
        vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_CURVE);
    // The sketch's curve list is still unchanged here, so a failed creation leaves no dangling id
    // in it.
    if (!element) return nullptr;
    // Reference curves and slope lines get no roof boundary parameters; the other lines, arcs and
    // ellipses do.
    const bool boundary = !isReference && raw->GetCurveType() != FamilySketchCurveType::SlopeLine;
    if (boundary) {
        // An element without a parameter interface still joins the sketch, just without these
        // values.
        if (vexo::IElementParameters* parameters = element->GetElementParameters()) {
            // The starting values describe a flat edge: no offset, no slope defined, and an angle
            // of 0.
            parameters->SetParameter(GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid(),
                                     vexo::NewOwnerPtr<vexo::ParameterValueDouble>(0.0));
            parameters->SetParameter(GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter()->GetUid(),
                                     vexo::NewOwnerPtr<vexo::ParameterValueBool>(false));
            parameters->SetParameter(GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter()->GetUid(),
                                     vexo::NewOwnerPtr<vexo::ParameterValueDouble>(0.0));
        }
    }
    // Comes last, so by the time the sketch lists the curve, its element exists and its parameters
    // are set.
    target.sketch->AddCurveId(element->GetElementId());
    return raw;
}

// Shared by lines and slope lines, which differ here only in the class that is created. Non-finite
// points are refused before the sketch is looked up.
template <typename Line>
Line* MakeStraight(vexo::IDocument* document, const vexo::ElementId& sketchId, const vexo::ElementId& planeId,
                   const Vector3d& start, const Vector3d& end, bool isReference)
{
    Target target;
    if (!start.IsFinite() || !end.IsFinite() || !FindTarget(document, sketchId, planeId, target)) return nullptr;
    const Vector2d s = ToPlane(target.frame, start), e = ToPlane(target.frame, end);
    // Measured after projection: local points (1, 2, 0) and (1, 2, 5) lie apart in space, but both
    // become (1, 2) and are refused.
    if ((e - s).Length() <= vexo::GeometryTolerances::POINT_EPS) return nullptr;
    auto line = vexo::NewOwnerPtr<Line>();
    line->SetPoints2d(s, e);
    return AddToSketch(document, target, sketchId, std::move(line), isReference);
}

} // namespace

// ---- lines ----

IFamily2DSketchLine* IFamily2DSketchLine::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                 const vexo::ElementId& sketchPlaneId, const Vector3d& start,
                                                 const Vector3d& end)
{
    return MakeStraight<Family2DSketchLine>(document, sketchId, sketchPlaneId, start, end, false);
}

IFamily2DSketchLine* IFamily2DSketchLine::CreateAsReference(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                            const vexo::ElementId& sketchPlaneId, const Vector3d& start,
                                                            const Vector3d& end)
{
    // The last argument marks the line as a reference, which makes AddToSketch leave out the roof
    // boundary parameters.
    return MakeStraight<Family2DSketchLine>(document, sketchId, sketchPlaneId, start, end, true);
}

// The result is a void pointer that the caller casts back to the type it asked for, so each branch
// must first cast to exactly that type; a base subobject may lie at another address than the
// object itself. Types not handled here go to IExternalObject.
void* Family2DSketchLine::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family2DSketchLine*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamily2DSketchLine::ClassType()) return static_cast<IFamily2DSketchLine*>(self);
    if (classType == IFamily2DSketchCurve::ClassType()) return static_cast<IFamily2DSketchCurve*>(self);
    return IExternalObject::QueryObject(classType);
}

vexo::OwnerPtr<vexo::ICurve2d> Family2DSketchLine::GetCurve2d() const { return vexo::ILine2d::Create(m_start, m_end); }
// Worked out from the plane's frame at each call, so the point follows the plane while the stored
// 2D value stays the same.
Vector3d Family2DSketchLine::GetStartPoint() const { return ToWorld(PlaneCoordinate(), m_start); }
Vector3d Family2DSketchLine::GetEndPoint() const { return ToWorld(PlaneCoordinate(), m_end); }

bool Family2DSketchLine::SetStartAndEndPoint(const Vector3d& start, const Vector3d& end)
{
    if (!start.IsFinite() || !end.IsFinite()) return false;
    // Read once, so that both ends are converted with the same frame.
    const Coordinate3d frame = PlaneCoordinate();
    return SetPoints2d(ToPlane(frame, start), ToPlane(frame, end));
}

// Both ends are assigned within one Write, so they count as one change. The minimum length is a
// condition of MakeStraight, not of this setter.
bool Family2DSketchLine::SetPoints2d(const Vector2d& start, const Vector2d& end)
{
    if (!start.IsFinite() || !end.IsFinite()) return false;
    Write([&] {
        m_start = start;
        m_end = end;
    });
    return true;
}

// Uses the frame it is given rather than PlaneCoordinate, so the caller decides where the line is
// placed.
vexo::OwnerPtr<vexo::IGraphicsCurve3d> Family2DSketchLine::MakeCurve3d(const Coordinate3d& frame) const
{
    return vexo::IGraphicsLine::Create(ToWorld(frame, m_start), ToWorld(frame, m_end));
}

// ---- arcs ----

IFamily2DSketchArc* IFamily2DSketchArc::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                               const vexo::ElementId& sketchPlaneId, const Vector3d& start,
                                               const Vector3d& end, const Vector3d& middle)
{
    Target target;
    if (!start.IsFinite() || !end.IsFinite() || !middle.IsFinite() || !FindTarget(document, sketchId, sketchPlaneId, target))
        return nullptr;
    // `middle` may be any point of the arc between its ends; it fixes the circle and the side, and
    // need not be halfway.
    const Vector2d s = ToPlane(target.frame, start), e = ToPlane(target.frame, end), m = ToPlane(target.frame, middle);
    const double eps = vexo::GeometryTolerances::POINT_EPS;
    // All three points must be apart in the plane; any two that coincide leave the circle
    // undetermined.
    if ((e - s).Length() <= eps || (m - s).Length() <= eps || (e - m).Length() <= eps) return nullptr;
    // The centre is where the perpendicular bisectors of s-m and m-e meet.
    const Vector2d a = m - s, b = e - s;
    // Twice the cross product of s-m and s-e. It is near zero when the points lie on one line, and
    // its sign tells which way the path s, m, e turns.
    const double d = 2.0 * a.Cross(b);
    if (std::fabs(d) <= eps * (a.Length() + b.Length())) return nullptr;
    // For s (0, 0), m (1, 1), e (2, 0): a is (1, 1), b is (2, 0) and d is -4. The vector (-4, 0)
    // divided by -4 gives the centre (1, 0), and the radius is 1.
    const Vector2d centre = s + Vector2d(b.Y() * a.SqrLength() - a.Y() * b.SqrLength(),
                                         a.X() * b.SqrLength() - b.X() * a.SqrLength()) / d;
    const double radius = (s - centre).Length();
    // Points almost on one line make d small and the centre very distant, so the result is tested
    // again after the division.
    if (!Finite(radius) || radius <= eps) return nullptr;
    auto angleOf = [&](const Vector2d& p) { return std::atan2(p.Y() - centre.Y(), p.X() - centre.X()); };
    auto arc = vexo::NewOwnerPtr<Family2DSketchArc>();
    // A positive d means s, m, e turn left, hence counter-clockwise. In the example above d is
    // negative: the arc runs clockwise from pi over pi/2, where m lies, to 0.
    arc->Initialize2d(centre, radius, angleOf(s), angleOf(e), d > 0);
    return AddToSketch(document, target, sketchId, std::move(arc), false);
}

// The axes need be neither unit length nor perpendicular. Only the direction of X and the side on
// which Y lies are used, both as seen in the sketch plane.
IFamily2DSketchArc* IFamily2DSketchArc::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                               const vexo::ElementId& sketchPlaneId, const Vector3d& center,
                                               const Vector3d& xAxis, const Vector3d& yAxis, double radius,
                                               double startAngle, double endAngle, bool counterClockwise)
{
    Target target;
    if (!center.IsFinite() || !xAxis.IsFinite() || !yAxis.IsFinite() || !Finite(radius) || !Finite(startAngle) ||
        !Finite(endAngle) || radius <= vexo::GeometryTolerances::POINT_EPS ||
        !FindTarget(document, sketchId, sketchPlaneId, target))
        return nullptr;
    // Axes are directions, so they are converted as vectors, without the shift by the plane's
    // origin that points get.
    const Vector3d xl = target.frame.GetLocalVector(xAxis), yl = target.frame.GetLocalVector(yAxis);
    const Vector2d x2(xl.X(), xl.Y()), y2(yl.X(), yl.Y());
    const double cross = x2.Cross(y2);
    // Refuses an X axis that stands upright on the plane, and axes that are parallel once
    // projected. A Y axis projected to zero length is caught too, as both sides of the second test
    // are then 0.
    if (x2.Length() <= vexo::Constants::ANGLE_EPS || std::fabs(cross) <= vexo::Constants::ANGLE_EPS * x2.Length() * y2.Length())
        return nullptr;
    // Angles of the given frame become angles of the sketch plane: turned by the angle of its X
    // axis, and mirrored when the frame is turned over.
    const double turn = std::atan2(x2.Y(), x2.X());
    const double sense = cross > 0 ? 1.0 : -1.0;
    auto arc = vexo::NewOwnerPtr<Family2DSketchArc>();
    // With X along (1, 0) and Y along (0, -1), turn is 0 and sense is -1: a counter-clockwise arc
    // from 0 to pi/2 is stored as a clockwise one from 0 to -pi/2. Angles and direction must be
    // mirrored together, or the arc would cover the rest of the circle.
    arc->Initialize2d(ToPlane(target.frame, center), radius, turn + sense * startAngle, turn + sense * endAngle,
                      sense > 0 ? counterClockwise : !counterClockwise);
    return AddToSketch(document, target, sketchId, std::move(arc), false);
}

void* Family2DSketchArc::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family2DSketchArc*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamily2DSketchArc::ClassType()) return static_cast<IFamily2DSketchArc*>(self);
    if (classType == IFamily2DSketchCurve::ClassType()) return static_cast<IFamily2DSketchCurve*>(self);
    return IExternalObject::QueryObject(classType);
}

// Assigns the members directly, without Write. Create uses it on a curve that is not yet in an
// element; SetArc2d calls it from inside Write. Angles are kept as given, not reduced to one turn.
void Family2DSketchArc::Initialize2d(const Vector2d& center, double radius, double startAngle, double endAngle,
                                     bool counterClockwise)
{
    m_center = center;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_counterClockwise = counterClockwise ? 1 : 0;
}

vexo::OwnerPtr<vexo::ICurve2d> Family2DSketchArc::GetCurve2d() const
{
    return vexo::IArc2d::Create(m_center, m_radius, m_startAngle, m_endAngle, m_counterClockwise != 0);
}

// The sense of the arc plays no part here; it decides only which way the curve runs between its
// two ends.
Vector3d Family2DSketchArc::GetStartPoint() const
{
    return ToWorld(PlaneCoordinate(), m_center + Vector2d(std::cos(m_startAngle), std::sin(m_startAngle)) * m_radius);
}

Vector3d Family2DSketchArc::GetEndPoint() const
{
    return ToWorld(PlaneCoordinate(), m_center + Vector2d(std::cos(m_endAngle), std::sin(m_endAngle)) * m_radius);
}

Vector3d Family2DSketchArc::GetCenter() const { return ToWorld(PlaneCoordinate(), m_center); }

// A non-finite centre stops the evaluation before the projection, and SetArc2d checks the
// remaining values.
bool Family2DSketchArc::SetArc(const Vector3d& center, double radius, double startAngle, double endAngle)
{
    return center.IsFinite() && SetArc2d(ToPlane(PlaneCoordinate(), center), radius, startAngle, endAngle);
}

bool Family2DSketchArc::SetArc2d(const Vector2d& center, double radius, double startAngle, double endAngle)
{
    if (!center.IsFinite() || !Finite(radius) || !Finite(startAngle) || !Finite(endAngle) ||
        radius <= vexo::GeometryTolerances::POINT_EPS)
        return false;
    // The setter has no argument for the sense, so the current one is passed back in and survives
    // the change. The radius has to meet the same lower limit as in Create.
    Write([&] { Initialize2d(center, radius, startAngle, endAngle, m_counterClockwise != 0); });
    return true;
}

vexo::OwnerPtr<vexo::IGraphicsCurve3d> Family2DSketchArc::MakeCurve3d(const Coordinate3d& frame) const
{
    const bool ccw = m_counterClockwise != 0;
    const double span = Span(m_startAngle, m_endAngle, ccw);
    // A clockwise arc is the counter-clockwise one of the frame turned over.
    const Coordinate3d arcFrame(ToWorld(frame, m_center), frame.X(), ccw ? frame.Y() : -frame.Y());
    // Turning Y over negates every angle. Clockwise from pi/2 to 0 has a span of pi/2 and is built
    // from -pi/2 to 0 in the turned frame, where -pi/2 is the old pi/2. Adding the span also keeps
    // the end above the start when the stored angles wrap.
    const double a0 = ccw ? m_startAngle : -m_startAngle;
    return vexo::IGraphicsArc::Create(arcFrame, m_radius, a0, a0 + span);
}

// ---- ellipses ----

IFamily2DSketchEllipse* IFamily2DSketchEllipse::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                       const vexo::ElementId& sketchPlaneId, const Vector3d& center,
                                                       const Vector3d& normal, const Vector3d& axis, double axisRadius,
                                                       double crossRadius, double startAngle, double endAngle,
                                                       bool counterClockwise)
{
    Target target;
    const double eps = vexo::GeometryTolerances::POINT_EPS;
    if (!center.IsFinite() || !normal.IsFinite() || !axis.IsFinite() || !Finite(axisRadius) || !Finite(crossRadius) ||
        !Finite(startAngle) || !Finite(endAngle) || axisRadius <= eps || crossRadius <= eps ||
        !FindTarget(document, sketchId, sketchPlaneId, target))
        return nullptr;
    // The normal only tells from which side of the plane the angles are meant; it is not stored.
    const Vector3d n = normal.GetNormalized();
    const Vector3d al = target.frame.GetLocalVector(axis);
    Vector2d axis2(al.X(), al.Y());
    // A normalised vector has length 1, so the wide tolerance of 0.5 merely tells it from a zero
    // one. An axis along the plane's normal has no direction left in the plane and is refused as
    // well.
    if (n.IsZero(0.5) || axis2.Normalize() <= vexo::Constants::ANGLE_EPS) return nullptr;
    // The cosine of the angle between the two normals: near 1 or -1 the ellipse is parallel to the
    // sketch plane, and any other value is refused rather than projected.
    const double facing = n.Dot(target.frame.Z());
    if (std::fabs(std::fabs(facing) - 1.0) > vexo::GeometryTolerances::PARALLEL_EPS * 1e3) return nullptr;
    // Seen from the other side of the plane the parameter runs the other way.
    const bool same = facing > 0;
    auto ellipse = vexo::NewOwnerPtr<Family2DSketchEllipse>();
    // The main axis is the same from both sides, so only the parameter changes sign. From the
    // back, counter-clockwise 0 to pi/2 becomes clockwise 0 to -pi/2.
    ellipse->Initialize2d(ToPlane(target.frame, center), axis2, axisRadius, crossRadius, same ? startAngle : -startAngle,
                          same ? endAngle : -endAngle, same ? counterClockwise : !counterClockwise);
    return AddToSketch(document, target, sketchId, std::move(ellipse), false);
}

void* Family2DSketchEllipse::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family2DSketchEllipse*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamily2DSketchEllipse::ClassType()) return static_cast<IFamily2DSketchEllipse*>(self);
    if (classType == IFamily2DSketchCurve::ClassType()) return static_cast<IFamily2DSketchCurve*>(self);
    return IExternalObject::QueryObject(classType);
}

// Normalises the axis again, so that the radii alone carry the size. As with the arc, the members
// are assigned without Write, before the curve has an element.
void Family2DSketchEllipse::Initialize2d(const Vector2d& center, const Vector2d& axis, double axisRadius,
                                         double crossRadius, double startAngle, double endAngle, bool counterClockwise)
{
    m_center = center;
    m_axis = axis.GetNormalized();
    m_axisRadius = axisRadius;
    m_crossRadius = crossRadius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_counterClockwise = counterClockwise ? 1 : 0;
}

vexo::OwnerPtr<vexo::ICurve2d> Family2DSketchEllipse::GetCurve2d() const
{
    return vexo::IEllipse2d::Create(m_center, m_axis, m_axisRadius, m_crossRadius, m_startAngle, m_endAngle,
                                    m_counterClockwise != 0);
}

// Asks the 2D curve for its end instead of repeating the formula, so the point agrees with the
// parametrisation that IEllipse2d uses.
Vector3d Family2DSketchEllipse::GetStartPoint() const
{
    const vexo::OwnerPtr<vexo::ICurve2d> c = GetCurve2d();
    return ToWorld(PlaneCoordinate(), c->GetStartPoint());
}

Vector3d Family2DSketchEllipse::GetEndPoint() const
{
    const vexo::OwnerPtr<vexo::ICurve2d> c = GetCurve2d();
    return ToWorld(PlaneCoordinate(), c->GetEndPoint());
}

Vector3d Family2DSketchEllipse::GetCenter() const { return ToWorld(PlaneCoordinate(), m_center); }

Vector3d Family2DSketchEllipse::GetAxisDirection() const
{
    // Converted as a vector, so the position of the plane's origin does not enter the direction.
    return PlaneCoordinate().GetWorldVector({m_axis.X(), m_axis.Y(), 0.0});
}

bool Family2DSketchEllipse::SetCenter(const Vector3d& center)
{
    return center.IsFinite() && SetCenter2d(ToPlane(PlaneCoordinate(), center));
}

// Moves the ellipse without turning or resizing it: the axis, radii, angles and sense stay as they
// are.
bool Family2DSketchEllipse::SetCenter2d(const Vector2d& center)
{
    if (!center.IsFinite()) return false;
    Write([&] { m_center = center; });
    return true;
}

vexo::OwnerPtr<vexo::IGraphicsCurve3d> Family2DSketchEllipse::MakeCurve3d(const Coordinate3d& frame) const
{
    const bool ccw = m_counterClockwise != 0;
    const double span = Span(m_startAngle, m_endAngle, ccw);
    const Vector3d u = frame.GetWorldVector({m_axis.X(), m_axis.Y(), 0.0});
    // The axis turned by a quarter turn counter-clockwise in the plane: (1, 0) gives (0, 1).
    const Vector3d v = frame.GetWorldVector({-m_axis.Y(), m_axis.X(), 0.0});
    const Coordinate3d ellipseFrame(ToWorld(frame, m_center), u, ccw ? v : -v);
    // Works as for arcs: v is turned over and the parameter negated. Clockwise from 0 to -pi/2
    // becomes 0 to pi/2 in the turned frame.
    const double t0 = ccw ? m_startAngle : -m_startAngle;
    return vexo::IGraphicsEllipse::Create(ellipseFrame, m_axisRadius, m_crossRadius, t0, t0 + span);
}

// ---- slope lines ----

IFamily2DSketchSlopeLine* IFamily2DSketchSlopeLine::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                           const vexo::ElementId& sketchPlaneId, const Vector3d& start,
                                                           const Vector3d& end)
{
    // Passed as a non-reference curve, yet it gets no roof boundary parameters, because
    // AddToSketch leaves out slope lines by their curve type.
    return MakeStraight<Family2DSketchSlopeLine>(document, sketchId, sketchPlaneId, start, end, false);
}

void* Family2DSketchSlopeLine::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family2DSketchSlopeLine*>(this);
    if (classType == ClassType()) return self;
    if (classType == IFamily2DSketchSlopeLine::ClassType()) return static_cast<IFamily2DSketchSlopeLine*>(self);
    if (classType == IFamily2DSketchCurve::ClassType()) return static_cast<IFamily2DSketchCurve*>(self);
    return IExternalObject::QueryObject(classType);
}

vexo::OwnerPtr<vexo::ICurve2d> Family2DSketchSlopeLine::GetCurve2d() const { return vexo::ILine2d::Create(m_start, m_end); }
Vector3d Family2DSketchSlopeLine::GetStartPoint() const { return ToWorld(PlaneCoordinate(), m_start); }
Vector3d Family2DSketchSlopeLine::GetEndPoint() const { return ToWorld(PlaneCoordinate(), m_end); }

bool Family2DSketchSlopeLine::SetStartAndEndPoint(const Vector3d& start, const Vector3d& end)
{
    if (!start.IsFinite() || !end.IsFinite()) return false;
    const Coordinate3d frame = PlaneCoordinate();
    return SetPoints2d(ToPlane(frame, start), ToPlane(frame, end));
}

// Changes the ends in the plane only; mode, heights and slope angle keep their values.
bool Family2DSketchSlopeLine::SetPoints2d(const Vector2d& start, const Vector2d& end)
{
    if (!start.IsFinite() || !end.IsFinite()) return false;
    Write([&] {
        m_start = start;
        m_end = end;
    });
    return true;
}

void Family2DSketchSlopeLine::SetDefinitionMode(std::int32_t mode)
{
    Write([&] { m_definitionMode = mode; });
}
// Heights are stored beside the 2D ends, so a new one does not move the curve that GetCurve2d or
// MakeCurve3d returns.
void Family2DSketchSlopeLine::SetStartHeight(double height)
{
    Write([&] { m_startHeight = height; });
}
void Family2DSketchSlopeLine::SetEndHeight(double height)
{
    Write([&] { m_endHeight = height; });
}
// Does not switch the definition mode; for the angle to define the slope, the mode must be set to
// 1 separately.
void Family2DSketchSlopeLine::SetSlopeAngle(double angle)
{
    Write([&] { m_slopeAngle = angle; });
}

// Both ends get a local Z of 0, so the arrow is drawn flat in the given frame whatever its heights
// are.
vexo::OwnerPtr<vexo::IGraphicsCurve3d> Family2DSketchSlopeLine::MakeCurve3d(const Coordinate3d& frame) const
{
    return vexo::IGraphicsLine::Create(ToWorld(frame, m_start), ToWorld(frame, m_end));
}

} // namespace tesk
