// The roof's private steps, for the tests.
#pragma once

#include "FamRoof.h"

namespace tesk {

class FamRoofInspector {
public:
    static int DataErrorType(const FamRoof& roof) { return roof.CheckDataIsValidDetailed(); }
    static void ComputeGRep(FamRoof& roof) { roof.ComputeGRep(); }
};

} // namespace tesk
