/*
 * Gives each family form interface its class-type key, interned on the first call and kept in a
 * function-local static so that later calls return the same pointer.
 */
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyForm.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"

#include "VexoDatabase/NdbHostClasses.h"

namespace tesk {

const char* IFamilyForm::ClassType()
{
    // Keys of this kind are compared by address in the QueryObject methods of FamilyElement.cpp,
    // so pass this pointer, not an equal literal.
    static const char* const type = vexo::InternClassType("tesk::IFamilyForm");
    return type;
}

const char* IFamilyExtrusion::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyExtrusion");
    return type;
}

const char* IFamilySlopedExtrusion::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilySlopedExtrusion");
    return type;
}

const char* IFamilySweep::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilySweep");
    return type;
}

const char* IFamilyPlaneSplitForm::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyPlaneSplitForm");
    return type;
}

} // namespace tesk
