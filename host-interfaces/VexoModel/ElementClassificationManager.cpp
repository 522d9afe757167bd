/*
 * Keeps two process-wide registries, each reached through a Get() that answers null while its flag
 * is off. Switching one off only hides it: its entries stay and are there again once it is
 * switched on. Each registration is journaled and then kept in order in a vector.
 */
#include "VexoModel/ElementClassificationManager.h"

#include "VexoDevService/GuidUtils.h"
#include "VexoFoundation/HostJournal.h"

namespace vexo {

namespace {
bool g_classificationAvailable = true;
}

IElementClassificationManager* IElementClassificationManager::Get()
{
    static IElementClassificationManager manager;
    return g_classificationAvailable ? &manager : nullptr;
}

void IElementClassificationManager::SetAvailable(bool available) { g_classificationAvailable = available; }

bool IElementClassificationManager::RegisterClassification(const Guid& classGuid, const std::wstring& name,
                                                           const Guid& parentGuid)
{
    // Journaled before the duplicate check, so a refused registration leaves an entry too.
    HostJournal::Get().Record("classification", nullptr, name);
    if (Find(classGuid)) return false;
    m_records.push_back(ClassificationRecord{classGuid, name, parentGuid});
    return true;
}

// The pointer leads into m_records, so a later registration that makes the vector grow invalidates
// it.
const ClassificationRecord* IElementClassificationManager::Find(const Guid& classGuid) const
{
    for (const auto& r : m_records)
        if (r.classGuid == classGuid) return &r;
    return nullptr;
}

namespace {
bool g_uidTreeAvailable = true;
}

IImplementationUidTreeManager* IImplementationUidTreeManager::Get()
{
    static IImplementationUidTreeManager manager;
    return g_uidTreeAvailable ? &manager : nullptr;
}

void IImplementationUidTreeManager::SetAvailable(bool available) { g_uidTreeAvailable = available; }

// Repeats are not filtered: the same pair given twice makes two links.
bool IImplementationUidTreeManager::RegisterImplementationUid(const UniIdentity& child, const UniIdentity& parent)
{
    HostJournal::Get().Record("implementation-uid", nullptr, GuidUtils::ToString(child.GetGuid()));
    m_links.push_back(ImplementationUidLink{child, parent});
    return true;
}

} // namespace vexo
