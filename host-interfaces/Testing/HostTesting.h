// What tests use of the host: one reset of every host singleton between cases, the journal
// turned on, and readers of what was recorded.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo {
class IDocument;
class UniIdentity;
}

namespace vexo::testing {

// Kinds of requests that FaultInjection can make fail, besides the element model's own
// ("element-creation", "element-impl", "element-parameters", "element-constraint-behavior",
// "class-schema"): "reference-plane-creation", "default-reference-plane" and "default-model-view"
// (a new family document lacks that default plane or view), "sketch-plane-creation",
// "sketch-creation", "sketch-curve-creation", "reference-line-creation", "constraint-creation",
// "dimension-creation".

// Puts into the reference-plane category of `document` an element that is no reference plane (a
// generic element carrying nothing) and answers its id.
ElementId AddNonPlaneToReferencePlaneCategory(IDocument* document);

// Makes the family manager of `document` answer its next lookups of a definition by `uid` with
// the definitions `definitionIds` names, one per lookup, whatever identity they record (a stale
// definition; InvalidID: none is found); later lookups search as usual. False for a document
// without family manager.
bool AnswerLookupsWith(IDocument* document, const UniIdentity& uid, const std::vector<ElementId>& definitionIds);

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
