/*
 * Gives the two sketch interfaces their class type strings, each interned on the first call and
 * kept in a function-local static for later ones.
 */
#include "OxaFamilyService/IFamilySketch.h"

#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDatabase/NdbHostClasses.h"

namespace tesk {

const char* IFamilySketch::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilySketch");
    return type;
}

const char* IFamilySketch2D::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilySketch2D");
    return type;
}

} // namespace tesk
