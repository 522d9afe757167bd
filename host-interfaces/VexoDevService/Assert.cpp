/*
 * Collects failed assertions from two routes in one ordered list and copies the text and line of
 * each to the host journal. The enabled flag is only stored and read back here: neither route
 * tests it, so the caller has to choose the route.
 */
#include "VexoDevService/Assert.h"

#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"

namespace vexo {

namespace {
struct AssertState {
    bool enabled = true;
    std::vector<AssertRecord> records;
};
AssertState& State()
{
    // Built on first use, so an assertion raised while other static objects are being set up finds
    // it ready.
    static AssertState s;
    return s;
}
} // namespace

bool IsAssertEnabled() { return State().enabled; }
void SetAssertEnabled(bool enabled) { State().enabled = enabled; }

AssertHelper* AssertHelper::GetInstance()
{
    static AssertHelper helper;
    return &helper;
}

void AssertHelper::Assert(const std::wstring& text, const std::wstring& file, int line)
{
    State().records.push_back(AssertRecord{text, file, line, {}, false});
    HostJournal::Get().Record("assert", nullptr, text, line);
}

void DumpAssertToLog(const std::string& text, const std::string& file, int line, const std::string& function)
{
    const std::wstring wtext = StringUtil::ToWString(text);
    State().records.push_back(
        AssertRecord{wtext, StringUtil::ToWString(file), line, StringUtil::ToWString(function), true});
    HostJournal::Get().Record("assert-log", nullptr, wtext, line);
}

// This is the live list, not a copy: later assertions extend it and clearing empties it.
const std::vector<AssertRecord>& GetAssertRecords() { return State().records; }
void ClearAssertRecords() { State().records.clear(); }

} // namespace vexo
