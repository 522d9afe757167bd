/*
 * Gives the constraint interfaces their class types, each interned on the first call and then
 * returned as the same pointer, so that types can be compared by address.
 */
#include "OxaFamilyService/IFamilyDimensionConstraint.h"
#include "OxaFamilyService/IFamilyGeometryConstraint.h"
#include "VexoDatabase/NdbHostClasses.h"

namespace tesk {

const char* IFamilyConstraint::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyConstraint");
    return type;
}

const char* IFamilyGeometryConstraint::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyGeometryConstraint");
    return type;
}

const char* IFamilyDimensionConstraint::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyDimensionConstraint");
    return type;
}

} // namespace tesk
