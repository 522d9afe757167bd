// Solving a family document's constraints, or one sketch's, with the geometric constraint solver.
// Unknowns: the offsets of the reference planes that are no default planes along their normals,
// the points of sketch lines and slope arrows, centres, radii and angles of sketch arcs, centres of
// sketch ellipses, the ends of reference lines (and centre, radius and angles of reference arcs)
// in their work planes, and the place of each extrusion's location line along the extrusion
// direction (one unknown a line; a moved line marks its end-face sketch, which its extrusion
// reads). Default planes and sketch planes stay where they are. A sketch solve
// moves only that sketch's curves, and takes the constraints that live in it. See
// IFamilyDimensionConstraint for the values dimensions hold.
//
// A successful solve writes the new geometry back (each moved sketch, plane and reference line
// then has its data id marked) and keeps the measures it took of constraints never measured
// before. A failed one changes nothing in the document.
#pragma once

#include "OxaFamilyService/IFamilyDimensionConstraint.h"
#include "VexoFoundation/ElementId.h"

#include <cstdint>
#include <set>
#include <vector>

namespace vexo {
class IDocument;
}
namespace vor {
class IVorSolver3d;
}

namespace tesk {

class IFamilySketch;

enum EnOXASolveResult : std::int32_t {
    OXA_SOLVE_SUCCESS = 0,
    OXA_SOLVE_INCONSISTENT = 1,     // the constraints contradict each other
    OXA_SOLVE_NOT_CONVERGED = 2,    // the solver gave up before meeting them
    OXA_SOLVE_INVALID_CONSTRAINT = 3, // a constraint names geometry it cannot hold, or its driving parameter is gone
    OXA_SOLVE_INVALID_ARGUMENT = 4, // no document or sketch
};

struct FamilySolverHelper {
    // All constraints of the document. `failedConstraints` (when given) receives, after a
    // failure, the constraints that are not met or cannot be solved.
    static EnOXASolveResult SolveDocument(vexo::IDocument* document, std::set<vexo::ElementId>* failedConstraints);
    // The constraints of one sketch, with `solver` (a solver of its own when null).
    static EnOXASolveResult SolveSketch(vor::IVorSolver3d* solver, const IFamilySketch* sketch,
                                        std::set<vexo::ElementId>* failedConstraints);
    // The sketch when one is given, else the document; `movedElements` (when given) receives the
    // elements a successful solve moved.
    static EnOXASolveResult SolveSketchOrDocument(vexo::IDocument* document, const IFamilySketch* sketch,
                                                  std::set<vexo::ElementId>* failedConstraints,
                                                  std::vector<vexo::ElementId>* movedElements);
    // Measures the constraint on the present geometry and keeps that measure (see
    // IFamilyDimensionConstraint); false, nothing kept, when its references cannot be measured.
    static bool MeasureConstraint(vexo::IDocument* document, IFamilyDimensionConstraint* constraint);
    // What a constraint of `type` over `references` would measure now; `direction` (when given)
    // receives the unit direction a distance or ratio is measured along, towards its last
    // reference. False when the references cannot be measured so.
    static bool MeasureReferences(vexo::IDocument* document, FamilyConstraintType type,
                                  const std::vector<const vexo::IGraphicsNodeReference*>& references,
                                  const vexo::Coordinate3d& coordinate, FamilyDimensionMeasure& measure,
                                  vexo::Vector3d* direction = nullptr);
};

} // namespace tesk
