// The roof's private steps, for the tests and benchmarks.
#pragma once

#include "FamRoof.h"

namespace tesk {

// Forwards to members of FamRoof that are not public, so FamRoof must name this class, in this
// namespace, as a friend.
class FamRoofInspector {
public:
    static int DataErrorType(const FamRoof& roof) { return roof.CheckDataIsValidDetailed(); }
    static void ComputeGRep(FamRoof& roof) { roof.ComputeGRep(); }
    static void DumpFamRoofData(const FamRoof& roof, const vexo::Coordinate3d& coordinate, const vexo::IPolygon* outline,
                                const std::vector<double>& angles, const std::vector<double>& heights, double thickness,
                                const std::vector<int>& coedgeIds, const std::vector<vexo::SlopeArrowData>& slopeArrows)
    {
        // The fixed 0 and 0.0 take the places of eave mode and fascia, as in CreateRoofBody.
        roof.DumpFamRoofData(coordinate, outline, angles, heights, thickness, 0, 0.0, coedgeIds, slopeArrows);
    }
};

} // namespace tesk
