/*
 * Keeps one validation answer, one observer and one counter for the whole process, shared by all
 * documents. Each announcement is journalled first, then counted, then passed to the observer, so
 * an observer that reads the count finds the current change already included.
 */
#include "VexoDatabase/NdbDataChangeUtils.h"

#include "VexoFoundation/HostJournal.h"

namespace vexo {

namespace {
bool g_validationAnswer = true;
// Held without ownership, so whoever set it must reset it to null before destroying the observer.
INdbChangeObserver* g_observer = nullptr;
std::uint64_t g_changeCount = 0;
} // namespace

bool NdbDataChangeUtils::ValidatePropertyChange(const NdbObject* object)
{
    HostJournal::Get().Record("validate", object);
    return g_validationAnswer;
}

void NdbDataChangeUtils::NotifyElementPreChange(const NdbObject* object)
{
    HostJournal::Get().Record("pre-change", object);
    ++g_changeCount;
    if (g_observer) g_observer->OnPreChange(object);
}

void NdbDataChangeUtils::NotifyElementPostChange(const NdbObject* object)
{
    HostJournal::Get().Record("post-change", object);
    ++g_changeCount;
    if (g_observer) g_observer->OnPostChange(object);
}

std::uint64_t NdbDataChangeUtils::GetChangeCount() { return g_changeCount; }

void NdbDataChangeUtils::SetValidationAnswer(bool answer) { g_validationAnswer = answer; }
void NdbDataChangeUtils::SetObserver(INdbChangeObserver* observer) { g_observer = observer; }

} // namespace vexo
