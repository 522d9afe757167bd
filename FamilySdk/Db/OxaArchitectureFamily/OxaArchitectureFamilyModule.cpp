/*
 * Parses the module's GUID text once, on the first GetGuid call, and returns a reference to that
 * one object from then on; the module entry merely reports success.
 */
#include "OxaArchitectureFamilyModule.h"

#include "VexoDevService/GuidUtils.h"

namespace tesk {

const vexo::Guid& ArchitectureFamilyModule::GetGuid()
{
    static const vexo::Guid guid = [] {
        vexo::Guid g;
        vexo::GuidUtils::FromString(GuidText, g);
        return g;
    }();
    return guid;
}

} // namespace tesk

namespace oxaarchitecturefamily {

bool InitStaticVariable() { return true; }

} // namespace oxaarchitecturefamily
