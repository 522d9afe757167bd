// A geometric constraint system: unknown parameters, the geometry built on them (points, segments,
// planes, arcs, ellipses) and constraints between pieces of that geometry, each constraint a set
// of residuals that vanish when it holds. The solver (IVorSolver3d) changes the parameters until
// every residual vanishes, by the least change.
//
// Geometry: every entity lies in a frame (a coordinate system); its scalars are parameters of the
// system or constants. A point is origin + z * offset + x * u + y * v of its frame; a segment joins
// two points; a plane passes through origin + normal * offset; an arc has centre (u, v, offset),
// radius and start and end angle in its frame; an ellipse has a centre (u, v, offset) and fixed
// axes and angles. A constraint names pieces of entities by vor::EnDimRefType (a segment's start,
// an arc's centre, ...); a plane given where a line is needed (an angle between a plane and a
// line) stands for its trace in the constraint's plane. That trace, like a segment added as an
// axis, is a line without ends: an angle takes its direction, not a ray (see ConstraintSpec).
//
// Residuals are lengths (millimetres). Angular residuals (angle, parallel, perpendicular) are
// scaled by AngleScale, so that one tolerance serves both.
#pragma once

#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3d.h"

#include <cstdint>
#include <vector>

namespace vor {

// Which part of an entity a constraint refers to.
enum EnDimRefType : std::int32_t {
    DRT_Whole = 0,
    DRT_StartPoint = 1,
    DRT_EndPoint = 2,
    DRT_Center = 3,
};

// A scalar of an entity: a parameter of the system, or a constant.
struct Scalar {
    int parameter = -1;
    double value = 0.0;
    static Scalar Constant(double v) { return {-1, v}; }
    static Scalar Parameter(int p) { return {p, 0.0}; }
};

struct Ref {
    int entity = -1;
    EnDimRefType part = DRT_Whole;
};

enum class ConstraintKind {
    Distance,      // a, b: side * signed distance = value (see ConstraintSpec::side)
    DistanceRatio, // a, m (= b), c: distance a-m = value * distance a-c, both measured from a
    Angle,         // a, b: side * the turn from a's ray to b's ray = value (radians)
    Diameter,      // a: twice the radius = value
    Parallel,      // a, b (anti-parallel counts)
    Perpendicular, // a, b
    Coincident,    // a, b: the two points are one
    LiesOn,        // b lies on a (a point on a curve or plane, a line on a line or plane, ...)
    Align,         // as LiesOn, whichever of the two contains the other
};

struct ConstraintSpec {
    ConstraintKind kind = ConstraintKind::Coincident;
    Ref a, b, c;
    double value = 0.0;
    // Distance: the side of a that b is held on (+1 or -1). Between two lines that side is told
    // as if a ran the way b runs, so that a line turned round (a mirrored outline swaps its ends)
    // keeps b on its side; a signed distance tells it by a's own direction. Angle: the turn from
    // a's ray to b's ray about `normal` (+1 counter-clockwise).
    int side = 1;
    // Distance: measured along a's own perpendicular, a negative value putting b on a's other side.
    bool signedDistance = false;
    // Angle: which way each line's ray runs (+1 from start to end). A segment runs from the lines'
    // meeting point towards its farther end; an axis has no ray and runs the way that makes the
    // angle at most a quarter turn when measured. Against an axis the side is fixed, so that a
    // positive value turns the other line counter-clockwise from the axis about `normal` (the
    // second from the first when both are axes).
    int rayA = 1;
    int rayB = 1;
    // The plane that angles, in-plane distances and plane traces are taken in.
    vexo::Vector3d normal = vexo::Vector3d::UnitZ;
    // Distance between two lines: also holds them parallel (in the first line's plane), so that
    // changing the distance moves the second line across rather than tilting it.
    bool holdParallel = false;
};

// What a constraint measures on the present geometry: its value and the sides it was measured on
// (ConstraintSpec::side, rayA, rayB), so that holding that value keeps the geometry as it is.
struct Measure {
    bool valid = false;
    double value = 0.0;
    int side = 1;
    int rayA = 1;
    int rayB = 1;
    // Distances and ratios: the unit direction the distance is measured along, from a towards b
    // (towards the last reference for a ratio).
    vexo::Vector3d direction;
    // Distance between two lines: they are parallel now (ConstraintSpec::holdParallel).
    bool parallel = false;
};

class VorSystem {
public:
    // Residual per radian of the angular constraints, in millimetres.
    static constexpr double AngleScale = 1000.0;
    // Two lines count as parallel when measured while the sine of the angle between them is at
    // most this.
    static constexpr double ParallelSine = 1e-9;

    // A parameter and the length one unit of it stands for (1 for lengths; the radius for an angle,
    // so that the least change weighs a turn as the distance it moves a point).
    int AddParameter(double value, double scale = 1.0);
    int GetParameterCount() const { return static_cast<int>(m_values.size()); }
    double GetParameter(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetParameter(int index, double value) { m_values[static_cast<std::size_t>(index)] = value; }
    double GetScale(int index) const { return m_scales[static_cast<std::size_t>(index)]; }
    const std::vector<double>& GetParameters() const { return m_values; }
    void SetParameters(const std::vector<double>& values) { m_values = values; }

    int AddPoint(const vexo::Coordinate3d& frame, Scalar u, Scalar v, Scalar offset = Scalar::Constant(0));
    // Start and end are point entities.
    int AddSegment(int start, int end);
    // A segment through the two points that stands for the whole line through them, an axis
    // without ends (see ConstraintSpec::rayA); it is a segment in every other constraint.
    int AddAxis(int start, int end);
    int AddPlane(const vexo::Vector3d& origin, const vexo::Vector3d& normal, Scalar offset = Scalar::Constant(0));
    // The plane through the segment that contains `normal`.
    int AddPlaneThroughSegment(int segment, const vexo::Vector3d& normal);
    int AddArc(const vexo::Coordinate3d& frame, Scalar centerU, Scalar centerV, Scalar radius, Scalar startAngle,
               Scalar endAngle, Scalar offset = Scalar::Constant(0));
    // Axis: the direction of the first semi-axis in the frame's x-y plane.
    int AddEllipse(const vexo::Coordinate3d& frame, Scalar centerU, Scalar centerV, const vexo::Vector2d& axis,
                   double axisRadius, double crossRadius, double startAngle, double endAngle,
                   Scalar offset = Scalar::Constant(0));
    int GetEntityCount() const;

    // Answers the constraint's index.
    int AddConstraint(const ConstraintSpec& spec);
    int GetConstraintCount() const { return static_cast<int>(m_constraints.size()); }
    const ConstraintSpec& GetConstraint(int index) const { return m_constraints[static_cast<std::size_t>(index)]; }
    ConstraintSpec& GetConstraintFW(int index) { return m_constraints[static_cast<std::size_t>(index)]; }
    // False when the references name no geometry the kind can hold (a diameter of a line, a
    // parallel of two points, a missing entity, too many parameters).
    bool IsWellFormed(int index) const;

    // What the constraint measures at the present parameter values; invalid for a kind that
    // measures nothing (parallel, ...), references it cannot measure, or a ratio over a zero distance.
    Measure MeasureConstraint(const ConstraintSpec& spec) const;

    // Every constraint's residuals in order, at `values`; empty when a constraint is not well formed.
    std::vector<double> EvaluateResiduals(const std::vector<double>& values) const;
    // The same for one constraint, with the derivatives by every parameter of the system (one row
    // of length GetParameterCount() per residual).
    bool EvaluateConstraint(int index, const std::vector<double>& values, std::vector<double>& residuals,
                            std::vector<std::vector<double>>& jacobian) const;

    // For the solver: residual rows of every constraint and their derivatives as (row, parameter,
    // value) entries; `owner` tells each row's constraint. False when a constraint is not well formed
    // or a residual is not finite.
    struct Triplet {
        int row;
        int column;
        double value;
    };
    bool Linearize(const std::vector<double>& values, std::vector<double>& residuals, std::vector<Triplet>& jacobian,
                   std::vector<int>& owner) const;

    struct Entity;

private:
    std::vector<double> m_values;
    std::vector<double> m_scales;
    std::vector<Entity> m_entities;
    std::vector<ConstraintSpec> m_constraints;

    friend class SystemEvaluator;
};

struct VorSystem::Entity {
    enum Kind { Point, Segment, Plane, PlaneThroughSegment, Arc, Ellipse } kind = Point;
    vexo::Coordinate3d frame;  // Plane: origin and normal (z)
    Scalar s[6];               // Point: u v offset; Arc: cu cv r a0 a1 offset; Plane: offset; Ellipse: cu cv offset
    int first = -1, second = -1; // Segment: its points; PlaneThroughSegment: the segment
    vexo::Vector3d direction;  // PlaneThroughSegment: the normal it contains
    bool axis = false;         // Segment: a line without ends
    double k[6] = {0, 0, 0, 0, 0, 0}; // Ellipse: axis x, axis y, the two semi-axes, start and end angle
};

} // namespace vor
