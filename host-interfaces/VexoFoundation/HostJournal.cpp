/*
 * Appends entries to one process-wide list in call order and copies out those of chosen kinds.
 */
#include "VexoFoundation/HostJournal.h"

#include <algorithm>

namespace vexo {

HostJournal& HostJournal::Get()
{
    static HostJournal journal;
    return journal;
}

void HostJournal::Record(std::string kind, const void* object, std::wstring text, std::int64_t a, std::int64_t b)
{
    // While recording is off the entry is dropped, though the caller has already built its
    // arguments.
    if (!m_recording) return;
    m_entries.push_back(JournalEntry{std::move(kind), object, std::move(text), a, b});
}

std::vector<JournalEntry> HostJournal::Filter(const std::vector<std::string>& kinds) const
{
    std::vector<JournalEntry> out;
    for (const auto& e : m_entries)
        if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) out.push_back(e);
    return out;
}

} // namespace vexo
