// Constraints without a value: parallel, perpendicular, coincident points, lies on, align (see
// IFamilyConstraint).
#pragma once

#include "OxaFamilyService/IFamilyConstraint.h"

namespace tesk {

class IFamilyGeometryConstraint : public IFamilyConstraint {
public:
    static const char* ClassType();
};

} // namespace tesk
