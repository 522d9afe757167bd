// What tests use of the host: one reset of every host singleton between cases, the journal
// turned on, and readers of what was recorded.
#pragma once

#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo::testing {

// Puts every host singleton back to its start state (journal cleared and recording, nothing
// armed for failure, warnings, assertions and translations cleared, validation answering true).
void ResetHost();

// The kinds of the journal entries, in order, restricted to `kinds` when given.
std::vector<std::string> JournalKinds(const std::vector<std::string>& kinds = {});
// The debug-warning messages recorded so far, in order.
std::vector<std::wstring> WarningMessages();

// A temporary folder of this test program, created empty.
std::string MakeTempFolder(const std::string& name);

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHost(); }
    void TearDown() override { ResetHost(); }
};

} // namespace vexo::testing
