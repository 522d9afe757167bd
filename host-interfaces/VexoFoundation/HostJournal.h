// One ordered record of what the host was asked to do: change validations and notifications,
// regeneration marks and uses, warnings, assertions, registrations, transaction errors. It lets a
// test read exactly what a module did, in order. Recording is off until someone turns it on, so
// a long-running host does not grow without bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexo {

struct JournalEntry {
    std::string kind;            // "validate", "pre-change", "post-change", "mark", "use", ...
    const void* object = nullptr; // the object concerned, where there is one
    std::wstring text;           // message, name or other detail
    std::int64_t a = 0;          // kind-specific numbers (ids, indices)
    std::int64_t b = 0;
};

class HostJournal {
public:
    static HostJournal& Get();

    void SetRecording(bool on) { m_recording = on; }
    bool IsRecording() const { return m_recording; }

    void Record(std::string kind, const void* object = nullptr, std::wstring text = {}, std::int64_t a = 0,
                std::int64_t b = 0);
    const std::vector<JournalEntry>& Entries() const { return m_entries; }
    // Entries of the given kinds only, in order.
    std::vector<JournalEntry> Filter(const std::vector<std::string>& kinds) const;
    void Clear() { m_entries.clear(); }

private:
    bool m_recording = false;
    std::vector<JournalEntry> m_entries;
};

} // namespace vexo
