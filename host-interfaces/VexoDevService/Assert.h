// The assertion service. With assertions enabled a failed assertion goes to AssertHelper;
// otherwise callers dump it to the assertion log. Both only record and return: an assertion
// reports a programming error, it never stops the host.
#pragma once

#include <string>
#include <vector>

namespace vexo {

struct AssertRecord {
    std::wstring text;
    std::wstring file;
    int line = 0;
    std::wstring function; // only for log records
    bool toLog = false;    // true: DumpAssertToLog; false: AssertHelper::Assert
};

bool IsAssertEnabled();
void SetAssertEnabled(bool enabled);

class AssertHelper {
public:
    static AssertHelper* GetInstance();
    void Assert(const std::wstring& text, const std::wstring& file, int line);
};

void DumpAssertToLog(const std::string& text, const std::string& file, int line, const std::string& function);

// Everything asserted or logged so far, in order.
const std::vector<AssertRecord>& GetAssertRecords();
void ClearAssertRecords();

} // namespace vexo
