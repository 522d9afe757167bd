// Turning the boundary curves of a sketch into one polygon. The curves (lines and arcs) must join
// end to end into closed loops, each point shared by exactly two curve ends, and the loops must
// form one region: one outer loop with holes directly inside it, no loop crossing or touching
// another or itself. The polygon gets the outer loop first, run counter-clockwise in the helper's
// coordinate system, then the holes, run clockwise, in the order of their first curve. Each loop
// starts with its curve that comes first in the list. The map tells, for each piece of the
// polygon, which curve it came from: key (loop, position in the loop, piece of the curve — always
// 0, a curve being one piece), value the curve's index in the list; ascending keys follow the
// polygon's loops and pieces.
#pragma once

#include "VexoGeometryInterface/IPolygon.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace tesk {

class IFamily2DSketchCurve;

enum FamilySketchState : std::int32_t {
    FSS_NoCurve = 1,          // the list is empty
    FSS_InvalidCurve = 2,     // a null curve, one without geometry, shrunk to a point or off the plane
    FSS_UnsupportedCurve = 3, // an ellipse, a slope arrow or a reference line
    FSS_Open = 4,             // a curve end meets no other end
    FSS_Branching = 5,        // three or more curve ends meet
    FSS_Crossing = 6,         // curves cross, loops touch, or a loop encloses no area
    FSS_Valid = 7,            // merged
    FSS_BadNesting = 8,       // several outer loops, or a loop inside a hole
    FSS_NoPolygon = 9,        // no polygon to fill was given
};

class FamilySketchHelper {
public:
    using MergeMap = std::map<std::tuple<int, int, int>, int>;

    void SetCoordinate(const vexo::Coordinate3d& coordinate) { m_coordinate = coordinate; }
    void SetCurves(const std::vector<IFamily2DSketchCurve*>& curves) { m_curves = curves; }

    // Fills `polygon` (given empty; loops are added after any it has, and the keys count only the
    // loops of this merge) and `map`, and answers FSS_Valid; any other state leaves both unchanged.
    FamilySketchState GenMergedPolygon(vexo::IPolygon* polygon, MergeMap& map) const;

private:
    vexo::Coordinate3d m_coordinate;
    std::vector<IFamily2DSketchCurve*> m_curves;
};

} // namespace tesk
