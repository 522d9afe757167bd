/*
 * Supplies the two out-of-line helpers of the element pattern: one trims a class name for the data
 * index of a tracked property, the other passes a uid link on to the host's tree manager.
 */
#include "NdbElementPattern.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"

#include <cstring>

namespace tesk::ndb {

std::wstring ShortClassName(const char* qualifiedName)
{
    // The cut is made after the last colon, so "a::b::Thing" gives "Thing"; a name without a colon
    // is used whole.
    const char* last = std::strrchr(qualifiedName, ':');
    return vexo::StringUtil::ToWString(last ? last + 1 : qualifiedName);
}

void LinkImplementationUid(const vexo::UniIdentity& child, const vexo::UniIdentity& parent)
{
    // Without a manager the link is dropped and the caller is not told, since nothing is returned;
    // the warning is the only trace of it.
    vexo::IImplementationUidTreeManager* manager = vexo::IImplementationUidTreeManager::Get();
    if (!manager) {
        VEXO_DEBUG_WARN(L"Implementation uid tree manager is null.");
        return;
    }
    manager->RegisterImplementationUid(child, parent);
}

} // namespace tesk::ndb
