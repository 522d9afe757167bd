/*
 * Turns the family constraints of a document, or of one sketch, into a system of numeric
 * parameters, has it solved and writes the changed geometry back. Each constraint is translated by
 * looking up the entities its references name, and these are added to the system on first use and
 * shared afterwards. The starting parameters are then frozen, the solver runs, and only on success
 * are moved elements and newly taken measures stored. The measuring functions use the same
 * translation but stop before any solve.
 */
#include "OxaFamilyService/FamilySolverHelper.h"

#include "OxaFamilyService/Family2DSketchArc.h"
#include "OxaFamilyService/Family2DSketchEllipse.h"
#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilyReferenceLine.h"
#include "OxaFamilyService/FamilySketchPlane.h"
#include "OxaFamilyService/IFamilyDimensionConstraint.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IReferencePlane.h"
#include "Vorsolver/VorSolver3dFactory.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tesk {

namespace {

using vor::Scalar;
using vexo::Vector2d;

// The largest parameter change that still counts as none. It keeps rounding noise from the solver
// from being written back as a move; lengths and angles are both held to it.
constexpr double kUnchanged = 1e-12;

// Any reference type other than the three points stands for the whole entity.
vor::EnDimRefType PartOf(vexo::GraphicsNodeReferenceType type)
{
    switch (type) {
    case vexo::GNRT_StartPoint: return vor::DRT_StartPoint;
    case vexo::GNRT_EndPoint: return vor::DRT_EndPoint;
    case vexo::GNRT_CenterPoint: return vor::DRT_Center;
    default: return vor::DRT_Whole;
    }
}

// A piece of the document whose geometry the solve may change, with its parameters.
struct Unknown {
    // The kind fixes both what the slots of p mean and which class object points to. WriteBack
    // casts the void pointer by kind alone, so a new kind needs the same class at both ends.
    enum Kind { Plane, Line, SlopeLine, Arc, Ellipse, ReferenceLine, ReferenceArc, LocationLine } kind;
    vexo::ElementId element;
    void* object;
    // Indices into the system's parameters, -1 for a slot not used. Straight lines use start x,
    // start y, end x, end y; arcs use centre x, centre y, radius, start angle, end angle; ellipses
    // the centre only; planes and location lines one slot.
    int p[5] = {-1, -1, -1, -1, -1};
};

// The document (or one sketch of it) as a constraint system.
class DocumentSystem {
public:
    // An invalid scope id means the whole document; otherwise it is the id of the one sketch whose
    // curves may move.
    DocumentSystem(vexo::IDocument* document, const vexo::ElementId& scope) : m_document(document), m_scope(scope) {}

    vor::VorSystem& System() { return m_system; }

    // The constraint as a system constraint (its measure taken now when it has none); false when a
    // reference names nothing the solver knows, or a value cannot be had.
    bool Translate(const IFamilyConstraint& constraint, vor::ConstraintSpec& spec)
    {
        // Only dimension constraints know a signed distance; for others the spec keeps its
        // default.
        if (const auto* dimension = dynamic_cast<const IFamilyDimensionConstraint*>(&constraint))
            spec.signedDistance = dimension->IsSignedDistance();
        return Translate(constraint.GetConstraintType(), constraint.GetReferences(), constraint.GetCoordinate(), spec);
    }
    bool Translate(FamilyConstraintType type, const std::vector<const vexo::IGraphicsNodeReference*>& refs,
                   const vexo::Coordinate3d& coordinate, vor::ConstraintSpec& spec)
    {
        // The number of references the kind needs. Fewer make the translation fail, while further
        // ones are ignored.
        std::size_t needed = 2;
        switch (type) {
        case FCT_Distance: spec.kind = vor::ConstraintKind::Distance; break;
        case FCT_Angle: spec.kind = vor::ConstraintKind::Angle; break;
        case FCT_Diameter: spec.kind = vor::ConstraintKind::Diameter, needed = 1; break;
        case FCT_DistanceRatio: spec.kind = vor::ConstraintKind::DistanceRatio, needed = 3; break;
        case FCT_Parallel: spec.kind = vor::ConstraintKind::Parallel; break;
        case FCT_Perpendicular: spec.kind = vor::ConstraintKind::Perpendicular; break;
        case FCT_CoincidentPoints: spec.kind = vor::ConstraintKind::Coincident; break;
        case FCT_LiesOn: spec.kind = vor::ConstraintKind::LiesOn; break;
        case FCT_Align: spec.kind = vor::ConstraintKind::Align; break;
        default: return false;
        }
        if (refs.size() < needed) return false;
        vor::Ref* slots[3] = {&spec.a, &spec.b, &spec.c};
        for (std::size_t i = 0; i < needed; ++i) {
            if (!refs[i]) return false;
            // Looking up the entity may add geometry and parameters to the system. They stay there
            // even when a later reference fails, so a false result leaves a spec that is not to be
            // used.
            slots[i]->entity = Entity(*refs[i]);
            slots[i]->part = PartOf(refs[i]->GetGraphicsNodeReferenceType());
            if (slots[i]->entity < 0) return false;
        }
        // The normal comes from the constraint's own coordinate system, not from the geometry it
        // refers to.
        spec.normal = coordinate.Z();
        return true;
    }

    // Gives a dimension's spec its value and sides; false when it has no measure and none can be
    // taken, or its driving parameter is gone.
    bool Hold(IFamilyDimensionConstraint& dimension, vor::ConstraintSpec& spec, std::vector<std::pair<IFamilyDimensionConstraint*, FamilyDimensionMeasure>>& taken)
    {
        // Works on a copy. A measure taken here is only noted in taken, so that a failed solve
        // leaves the dimension unmeasured.
        FamilyDimensionMeasure measure = dimension.GetMeasure();
        if (!measure.measured) {
            if (!Measure(dimension, spec, measure)) return false;
            taken.emplace_back(&dimension, measure);
        }
        // The sides and rays tell the solver which of the mirrored solutions to keep, so they come
        // from the measure even if a parameter sets the value.
        spec.value = measure.value;
        spec.side = measure.side;
        spec.rayA = measure.rayA;
        spec.rayB = measure.rayB;
        spec.holdParallel = measure.parallel;
        // A driving parameter replaces the value alone: a measure of 250 on side -1 with a
        // parameter of 300 is held at 300 on side -1.
        if (dimension.GetDrivingParameterId().GetIsValidId()) {
            IFamilyManager* manager = IFamilyManager::Get(m_document);
            auto* definition = vexo::DocUtil::GetElement<FamilyParameterDefinition>(m_document, dimension.GetDrivingParameterId());
            double value = 0.0;
            if (!manager || !definition || !manager->GetDoubleValue(definition, value)) return false;
            spec.value = value;
        }
        return true;
    }

    // The dimension's measure on the present geometry; a signed distance measures along its first
    // reference's direction.
    bool Measure(const IFamilyDimensionConstraint& dimension, const vor::ConstraintSpec& spec, FamilyDimensionMeasure& out)
    {
        return Measure(dimension.IsSignedDistance(), spec, out, nullptr);
    }
    bool Measure(bool signedDistance, const vor::ConstraintSpec& spec, FamilyDimensionMeasure& out, vexo::Vector3d* direction)
    {
        const vor::Measure m = m_system.MeasureConstraint(spec);
        if (!m.valid) return false;
        out.measured = true;
        out.value = m.value;
        out.side = m.side;
        out.rayA = m.rayA;
        out.rayB = m.rayB;
        out.parallel = m.parallel;
        if (direction) *direction = m.direction;
        // Folds the side into the value, so 250 on side -1 becomes -250 on side 1. The value can
        // then change sign without the side having to change. Other kinds keep the two apart.
        if (signedDistance && spec.kind == vor::ConstraintKind::Distance) {
            out.value *= out.side;
            out.side = 1;
        }
        return true;
    }

    // The sketch may be null only when there is no scope, since it is not read in that case.
    bool InScope(const IFamilyConstraint& c, const IFamilySketch* sketch) const
    {
        if (!m_scope.GetIsValidId()) return true;
        if (c.GetSketchId() == m_scope) return true;
        const std::vector<vexo::ElementId> ids = sketch->GetConstraintIds();
        // A constraint also counts when the sketch lists it, even if the constraint itself names
        // another sketch or none.
        return std::find(ids.begin(), ids.end(), c.GetElementId()) != ids.end();
    }

    // Writes the solved geometry back; the ids of what moved go to `moved`.
    void WriteBack(std::vector<vexo::ElementId>& moved)
    {
        const std::vector<double>& x = m_system.GetParameters();
        auto at = [&](int p) { return x[static_cast<std::size_t>(p)]; };
        // Compares with the frozen values, so Freeze must have run after the last parameter was
        // added; otherwise the index would run past m_initial. Slots at -1 are passed over.
        auto changed = [&](const Unknown& u) {
            for (int p : u.p)
                if (p >= 0 && std::fabs(at(p) - m_initial[static_cast<std::size_t>(p)]) > kUnchanged) return true;
            return false;
        };
        for (const Unknown& u : m_unknowns) {
            // Elements that did not move are not touched, so they get no change notice and are not
            // reported as moved.
            if (!changed(u)) continue;
            moved.push_back(u.element);
            switch (u.kind) {
            // The plane's parameter started at 0, so its solved value is the distance to move, not
            // a position.
            case Unknown::Plane: static_cast<vexo::IReferencePlane*>(u.object)->MoveAlongNormal(at(u.p[0])); break;
            case Unknown::Line:
                static_cast<Family2DSketchLine*>(u.object)->SetPoints2d({at(u.p[0]), at(u.p[1])}, {at(u.p[2]), at(u.p[3])});
                break;
            case Unknown::SlopeLine:
                static_cast<Family2DSketchSlopeLine*>(u.object)->SetPoints2d({at(u.p[0]), at(u.p[1])}, {at(u.p[2]), at(u.p[3])});
                break;
            case Unknown::Arc:
                static_cast<Family2DSketchArc*>(u.object)->SetArc2d({at(u.p[0]), at(u.p[1])}, at(u.p[2]), at(u.p[3]), at(u.p[4]));
                break;
            // Only the centre was handed to the solver; axis, radii and angles stay as they are.
            case Unknown::Ellipse: static_cast<Family2DSketchEllipse*>(u.object)->SetCenter2d({at(u.p[0]), at(u.p[1])}); break;
            case Unknown::LocationLine: {
                auto* line = static_cast<Family2DSketchLine*>(u.object);
                // Each end keeps its X and both take the one solved Y: (0,10) to (400,10) solved
                // at 25 becomes (0,25) to (400,25).
                line->SetPoints2d({line->GetStartPoint2d().X(), at(u.p[0])}, {line->GetEndPoint2d().X(), at(u.p[0])});
                break;
            }
            case Unknown::ReferenceLine:
                static_cast<FamilyReferenceLine*>(u.object)->SetLine2d({at(u.p[0]), at(u.p[1])}, {at(u.p[2]), at(u.p[3])});
                break;
            case Unknown::ReferenceArc:
                static_cast<FamilyReferenceLine*>(u.object)->SetArc2d({at(u.p[0]), at(u.p[1])}, at(u.p[2]), at(u.p[3]), at(u.p[4]));
                break;
            }
        }
        // Reference lines lie in their work planes: those on a moved plane moved with it.
        const std::set<vexo::ElementId> movedIds(moved.begin(), moved.end());
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 m_document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true)) {
            auto* line = vexo::DocUtil::GetExternalObject<FamilyReferenceLine>(m_document, e->GetElementId());
            // Lines already written above are left out, so none is marked or listed twice. The
            // stored 2D values of the others are still right, because only their plane moved.
            if (!line || !movedIds.count(line->GetWorkPlaneId()) || movedIds.count(line->GetElementId())) continue;
            line->MarkRegenDataId();
            moved.push_back(line->GetElementId());
        }
    }

    // Call it once all constraints are translated and before the solve, as it keeps the values
    // WriteBack compares with.
    void Freeze() { m_initial = m_system.GetParameters(); }

private:
    Scalar Value(double value, double scale, bool movable, Unknown& unknown, int slot)
    {
        // A constant gets no parameter, so the solver cannot change it, and its slot stays at -1.
        if (!movable) return Scalar::Constant(value);
        unknown.p[slot] = m_system.AddParameter(value, scale);
        return Scalar::Parameter(unknown.p[slot]);
    }

    // In a sketch solve, curves of other sketches may still be referred to, but they enter as
    // constants.
    bool CurveMovable(const vexo::ElementId& sketchId) const { return !m_scope.GetIsValidId() || sketchId == m_scope; }

    // The plane entity of a reference plane, and the offset scalar points on it share.
    int PlaneEntity(vexo::IReferencePlane* plane, Scalar* offset = nullptr)
    {
        // One entity for each plane, kept by id, so that all constraints on a plane act on the
        // same offset.
        const vexo::ElementId id = plane->GetElementId();
        auto found = m_planes.find(id);
        if (found == m_planes.end()) {
            // Reference planes move only in a solve of the whole document, and the default ones
            // not even then.
            const bool movable = !m_scope.GetIsValidId() && !plane->IsDefaultReferencePlane();
            Unknown u{Unknown::Plane, id, plane};
            // The offset runs along the normal from the plane's present origin, hence the start at
            // 0. If the plane may not move it is a constant 0.
            const Scalar d = Value(0.0, 1.0, movable, u, 0);
            if (movable) m_unknowns.push_back(u);
            found = m_planes.emplace(id, std::make_pair(m_system.AddPlane(plane->GetOrigin(), plane->GetNormal(), d), d)).first;
        }
        if (offset) *offset = found->second.second;
        return found->second.first;
    }

    // Both ends take the same offset, so a line on a reference plane follows that plane while its
    // own four values move it within the plane.
    template <typename Curve>
    int StraightEntity(Curve* curve, const vexo::Coordinate3d& frame, Scalar offset, bool movable, Unknown::Kind kind,
                       const Vector2d& s, const Vector2d& e)
    {
        Unknown u{kind, curve->GetElementId(), curve};
        const Scalar u0 = Value(s.X(), 1.0, movable, u, 0), v0 = Value(s.Y(), 1.0, movable, u, 1);
        const Scalar u1 = Value(e.X(), 1.0, movable, u, 2), v1 = Value(e.Y(), 1.0, movable, u, 3);
        if (movable) m_unknowns.push_back(u);
        return m_system.AddSegment(m_system.AddPoint(frame, u0, v0, offset), m_system.AddPoint(frame, u1, v1, offset));
    }

    // A location line of an extrusion keeps its extent across the profile and moves as a whole along
    // the extrusion direction, the Y axis of its end-face sketch: one unknown.
    int LocationLineEntity(Family2DSketchLine* line, const vexo::Coordinate3d& frame, bool movable)
    {
        const Vector2d s = line->GetStartPoint2d(), e = line->GetEndPoint2d();
        Unknown u{Unknown::LocationLine, line->GetElementId(), line};
        // Starts at the mean of the two Y values, so ends at 10 and 12 are treated as a level line
        // at 11.
        const Scalar v = Value(0.5 * (s.Y() + e.Y()), 1.0, movable, u, 0);
        if (movable) m_unknowns.push_back(u);
        return m_system.AddSegment(m_system.AddPoint(frame, Scalar::Constant(s.X()), v),
                                   m_system.AddPoint(frame, Scalar::Constant(e.X()), v));
    }

    // Whether the line is one of the location lines of the extrusion that owns its sketch.
    bool IsLocationLine(const IFamily2DSketchCurve& line, const IFamilySketch2D& sketch) const
    {
        const auto* extrusion = vexo::DocUtil::GetElement<IFamilyExtrusion>(m_document, sketch.GetOwnerElementId());
        if (!extrusion) return false;
        // Either location line may be absent. They are compared by element id, not by address.
        const IFamily2DSketchLine* bottom = extrusion->GetBottomLocationLine();
        const IFamily2DSketchLine* top = extrusion->GetTopLocationLine();
        return (bottom && bottom->GetElementId() == line.GetElementId()) || (top && top->GetElementId() == line.GetElementId());
    }

    // The angles are added with the radius as their scale, the other values with 1: on a radius of
    // 200 a turn of 0.01 shifts an end by 2.
    int ArcEntity(void* object, const vexo::ElementId& id, const vexo::Coordinate3d& frame, Scalar offset, bool movable,
                  Unknown::Kind kind, const Vector2d& c, double r, double a0, double a1)
    {
        Unknown u{kind, id, object};
        const Scalar cu = Value(c.X(), 1.0, movable, u, 0), cv = Value(c.Y(), 1.0, movable, u, 1);
        const Scalar radius = Value(r, 1.0, movable, u, 2);
        // A turn of the arc weighs as far as it moves the arc's ends.
        const Scalar s = Value(a0, r, movable, u, 3), e = Value(a1, r, movable, u, 4);
        if (movable) m_unknowns.push_back(u);
        return m_system.AddArc(frame, cu, cv, radius, s, e, offset);
    }

    // The entity a reference names; -1 for none.
    int Entity(const vexo::IGraphicsNodeReference& ref)
    {
        const vexo::ElementId id = ref.GetElementId();
        const std::vector<vexo::GraphicsNodeId> path = ref.GetGraphicsNodeIdPath();
        if (auto* plane = vexo::DocUtil::GetElement<vexo::IReferencePlane>(m_document, id)) return PlaneEntity(plane);

        if (auto* sketchPlane = vexo::DocUtil::GetExternalObject<FamilySketchPlane>(m_document, id)) {
            const std::int64_t node = path.empty() ? -1 : path.back().AsInt64();
            // Every node other than the two axes falls under -1, the plane as a whole, so such
            // references share one entity.
            const auto key = std::make_pair(id, node == IFamilySketchPlane::XAxisNodeId || node == IFamilySketchPlane::YAxisNodeId ? node : -1);
            if (auto f = m_sketchPlanes.find(key); f != m_sketchPlanes.end()) return f->second;
            const vexo::Coordinate3d& frame = sketchPlane->GetCoordinate();
            int entity;
            if (key.second < 0) {
                // Added without an offset parameter: a sketch plane is held where it is, and only
                // what refers to it can move.
                entity = m_system.AddPlane(frame.Origin(), frame.Z());
            } else {
                const bool x = key.second == IFamilySketchPlane::XAxisNodeId;
                const int origin = m_system.AddPoint(frame, Scalar::Constant(0), Scalar::Constant(0));
                // The axis runs from the origin to (1,0) or (0,1) in the plane's own coordinates,
                // both points constant.
                entity = m_system.AddAxis(origin, m_system.AddPoint(frame, Scalar::Constant(x ? 1 : 0), Scalar::Constant(x ? 0 : 1)));
            }
            return m_sketchPlanes[key] = entity;
        }

        if (auto f = m_curves.find(id); f != m_curves.end()) {
            // The cache holds the curve itself, so a reference to the plane through it needs this
            // further step on a hit as well.
            if (path == IFamilyReferenceLine::PlaneThroughLineNodePath()) return Through(id, f->second);
            return f->second;
        }
        int entity = -1;
        if (auto* curve = vexo::DocUtil::GetExternalObject<IFamily2DSketchCurve>(m_document, id)) {
            IFamilySketch2D* sketch = curve->GetSketch();
            IFamilySketchPlane* sketchPlane = sketch ? sketch->GetSketchPlane() : nullptr;
            // Without its sketch plane the curve's 2D values have no place in space, so the
            // reference fails.
            if (!sketchPlane) return -1;
            const vexo::Coordinate3d frame = sketchPlane->GetCoordinate();
            const bool movable = CurveMovable(curve->GetSketchId());
            const Scalar none = Scalar::Constant(0);
            auto* line = dynamic_cast<Family2DSketchLine*>(curve);
            // Must be tested before the plain line, since a location line is of the same class and
            // would otherwise get four unknowns instead of one.
            if (line && IsLocationLine(*line, *sketch))
                entity = LocationLineEntity(line, frame, movable);
            else if (line)
                entity = StraightEntity(line, frame, none, movable, Unknown::Line, line->GetStartPoint2d(), line->GetEndPoint2d());
            else if (auto* arrow = dynamic_cast<Family2DSketchSlopeLine*>(curve))
                entity = StraightEntity(arrow, frame, none, movable, Unknown::SlopeLine, arrow->GetStartPoint2d(), arrow->GetEndPoint2d());
            else if (auto* arc = dynamic_cast<Family2DSketchArc*>(curve))
                entity = ArcEntity(arc, id, frame, none, movable, Unknown::Arc, arc->GetCenter2d(), arc->GetRadius(),
                                   arc->GetStartAngle(), arc->GetEndAngle());
            else if (auto* ellipse = dynamic_cast<Family2DSketchEllipse*>(curve)) {
                Unknown u{Unknown::Ellipse, id, ellipse};
                const Scalar cu = Value(ellipse->GetCenter2d().X(), 1.0, movable, u, 0);
                const Scalar cv = Value(ellipse->GetCenter2d().Y(), 1.0, movable, u, 1);
                if (movable) m_unknowns.push_back(u);
                entity = m_system.AddEllipse(frame, cu, cv, ellipse->GetAxis2d(), ellipse->GetAxisRadius(), ellipse->GetCrossRadius(),
                                             ellipse->GetStartAngle(), ellipse->GetEndAngle());
            }
        } else if (auto* line = vexo::DocUtil::GetExternalObject<FamilyReferenceLine>(m_document, id)) {
            auto* plane = vexo::DocUtil::GetElement<vexo::IReferencePlane>(m_document, line->GetWorkPlaneId());
            // The work plane has to be a reference plane that still exists; otherwise the line
            // cannot be placed.
            if (!plane) return -1;
            Scalar offset;
            // Called for its offset: the plane enters the system even if no constraint names it,
            // and the line shares its movement.
            PlaneEntity(plane, &offset);
            const bool movable = !m_scope.GetIsValidId();
            const vexo::Coordinate3d frame = plane->GetCoordinate();
            if (line->IsArc())
                entity = ArcEntity(line, id, frame, offset, movable, Unknown::ReferenceArc, line->GetCenter2d(), line->GetRadius(),
                                   line->GetStartAngle(), line->GetEndAngle());
            else
                entity = StraightEntity(line, frame, offset, movable, Unknown::ReferenceLine, line->GetStartPoint2d(),
                                        line->GetEndPoint2d());
            // Kept for Through. Only reference lines get an entry, so asking for the plane through
            // a sketch curve ends in -1.
            m_workPlaneNormal[id] = plane->GetNormal();
        }
        // Reached when the id names nothing known or a curve class not handled above; the miss is
        // not cached.
        if (entity < 0) return -1;
        m_curves[id] = entity;
        if (path == IFamilyReferenceLine::PlaneThroughLineNodePath()) return Through(id, entity);
        return entity;
    }

    // The plane through a reference line, perpendicular to its work plane.
    int Through(const vexo::ElementId& id, int segment)
    {
        auto normal = m_workPlaneNormal.find(id);
        if (normal == m_workPlaneNormal.end()) return -1;
        if (auto f = m_through.find(id); f != m_through.end()) return f->second;
        // Built on the segment's entity, so the plane turns and shifts with the line during the
        // solve.
        return m_through[id] = m_system.AddPlaneThroughSegment(segment, normal->second);
    }

    vexo::IDocument* m_document;
    vexo::ElementId m_scope;
    vor::VorSystem m_system;
    std::vector<Unknown> m_unknowns;
    // The parameter values before the solve, index for index with those of the system.
    std::vector<double> m_initial;
    std::map<vexo::ElementId, std::pair<int, Scalar>> m_planes;
    // Keyed by plane id and node, with node -1 for the whole plane, so one sketch plane can have
    // up to three entities.
    std::map<std::pair<vexo::ElementId, std::int64_t>, int> m_sketchPlanes;
    std::map<vexo::ElementId, int> m_curves;
    std::map<vexo::ElementId, int> m_through;
    std::map<vexo::ElementId, vexo::Vector3d> m_workPlaneNormal;
};

std::vector<IFamilyConstraint*> ConstraintsOf(vexo::IDocument* document)
{
    std::vector<IFamilyConstraint*> out;
    // Elements of the category that carry no family constraint object are passed over.
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             document, vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
        if (auto* c = vexo::DocUtil::GetExternalObject<IFamilyConstraint>(document, e->GetElementId())) out.push_back(c);
    return out;
}

EnOXASolveResult Solve(vexo::IDocument* document, const IFamilySketch* sketch, vor::IVorSolver3d* solver,
                       std::set<vexo::ElementId>* failed, std::vector<vexo::ElementId>* moved)
{
    DocumentSystem system(document, sketch ? sketch->GetElementId() : vexo::ElementId::InvalidID);
    // Filled in step with the system's constraints, so an index in the solver's report finds its
    // constraint here. A constraint skipped in one must be skipped in the other.
    std::vector<IFamilyConstraint*> constraints;
    std::vector<std::pair<IFamilyDimensionConstraint*, FamilyDimensionMeasure>> taken;
    std::set<vexo::ElementId> broken;
    for (IFamilyConstraint* c : ConstraintsOf(document)) {
        if (!system.InScope(*c, sketch)) continue;
        vor::ConstraintSpec spec;
        bool ok = system.Translate(*c, spec);
        if (ok) {
            if (auto* dimension = dynamic_cast<IFamilyDimensionConstraint*>(c))
                ok = system.Hold(*dimension, spec, taken);
        }
        if (!ok) {
            // Carries on after a broken constraint, so that the caller learns of all of them at
            // once.
            broken.insert(c->GetElementId());
            continue;
        }
        system.System().AddConstraint(spec);
        constraints.push_back(c);
    }
    system.Freeze();

    EnOXASolveResult result = OXA_SOLVE_SUCCESS;
    vor::VorSolveReport report;
    // One broken constraint is enough to leave the solver out; the report then stays empty and the
    // failed set gets just the broken ids.
    if (!broken.empty()) {
        result = OXA_SOLVE_INVALID_CONSTRAINT;
    } else {
        report = solver->Solve(system.System());
        switch (report.status) {
        case vor::EnVorSolveStatus::Solved: result = OXA_SOLVE_SUCCESS; break;
        case vor::EnVorSolveStatus::IllFormed: result = OXA_SOLVE_INVALID_CONSTRAINT; break;
        case vor::EnVorSolveStatus::Inconsistent: result = OXA_SOLVE_INCONSISTENT; break;
        case vor::EnVorSolveStatus::NotConverged: result = OXA_SOLVE_NOT_CONVERGED; break;
        }
    }
    // Recorded for every outcome, with the number of constraints that could be translated.
    vexo::HostJournal::Get().Record("solve", document, sketch ? L"sketch" : L"document", result,
                                    static_cast<std::int64_t>(constraints.size()));
    // Returns before anything is written, so after a failed solve the geometry and the dimensions
    // are as before.
    if (result != OXA_SOLVE_SUCCESS) {
        if (failed) {
            failed->insert(broken.begin(), broken.end());
            for (int i : report.unsatisfied) failed->insert(constraints[static_cast<std::size_t>(i)]->GetElementId());
        }
        return result;
    }
    std::vector<vexo::ElementId> changed;
    system.WriteBack(changed);
    // Stores the measures taken at the start, so later solves hold the same values and sides
    // instead of measuring again.
    for (auto& [dimension, measure] : taken) dimension->SetMeasure(measure);
    // Appends to the caller's list and keeps what is already in it.
    if (moved) moved->insert(moved->end(), changed.begin(), changed.end());
    return result;
}

} // namespace

EnOXASolveResult FamilySolverHelper::SolveDocument(vexo::IDocument* document, std::set<vexo::ElementId>* failedConstraints)
{
    return SolveSketchOrDocument(document, nullptr, failedConstraints, nullptr);
}

EnOXASolveResult FamilySolverHelper::SolveSketch(vor::IVorSolver3d* solver, const IFamilySketch* sketch,
                                                 std::set<vexo::ElementId>* failedConstraints)
{
    const vexo::IElement* element = sketch ? sketch->GetElement() : nullptr;
    if (!element || !element->GetDocument()) return OXA_SOLVE_INVALID_ARGUMENT;
    vor::VorSolver3dFactory factory;
    // The caller's solver is used when there is one. The factory is a local that lives until the
    // solve has returned.
    return Solve(element->GetDocument(), sketch, solver ? solver : factory.GetSolver3d(), failedConstraints, nullptr);
}

EnOXASolveResult FamilySolverHelper::SolveSketchOrDocument(vexo::IDocument* document, const IFamilySketch* sketch,
                                                           std::set<vexo::ElementId>* failedConstraints,
                                                           std::vector<vexo::ElementId>* movedElements)
{
    if (!document) return OXA_SOLVE_INVALID_ARGUMENT;
    // A sketch from another document is refused, because its id would be looked up in the wrong
    // one.
    if (sketch && (!sketch->GetElement() || sketch->GetElement()->GetDocument() != document)) return OXA_SOLVE_INVALID_ARGUMENT;
    vor::VorSolver3dFactory factory;
    return Solve(document, sketch, factory.GetSolver3d(), failedConstraints, movedElements);
}

bool FamilySolverHelper::MeasureReferences(vexo::IDocument* document, FamilyConstraintType type,
                                           const std::vector<const vexo::IGraphicsNodeReference*>& references,
                                           const vexo::Coordinate3d& coordinate, FamilyDimensionMeasure& measure,
                                           vexo::Vector3d* direction)
{
    if (!document) return false;
    DocumentSystem system(document, vexo::ElementId::InvalidID);
    vor::ConstraintSpec spec;
    // Measures without the sign, so value and side come back separately. On failure the measure
    // and the direction are left untouched.
    return system.Translate(type, references, coordinate, spec) && system.Measure(false, spec, measure, direction);
}

bool FamilySolverHelper::MeasureConstraint(vexo::IDocument* document, IFamilyDimensionConstraint* constraint)
{
    if (!document || !constraint) return false;
    DocumentSystem system(document, vexo::ElementId::InvalidID);
    vor::ConstraintSpec spec;
    FamilyDimensionMeasure measure;
    // The dimension is written only after both steps succeed, so a failure keeps its earlier
    // measure.
    if (!system.Translate(*constraint, spec) || !system.Measure(*constraint, spec, measure)) return false;
    constraint->SetMeasure(measure);
    return true;
}

} // namespace tesk
