// What tests use of the host: one reset of every host singleton between cases, the journal
// turned on, and readers of what was recorded.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/ICopyStrategy.h"
#include "VexoModel/RegenDataId.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo {
class IDocument;
class IElement;
class UniIdentity;
}

namespace vexo::testing {

// Kinds of requests that FaultInjection can make fail, besides the element model's own
// ("element-creation", "element-impl", "element-parameters", "element-constraint-behavior",
// "class-schema"): "reference-plane-creation", "default-reference-plane" and "default-model-view"
// (a new family document lacks that default plane or view), "sketch-plane-creation",
// "sketch-creation", "sketch-curve-creation", "reference-line-creation", "constraint-creation",
// "dimension-creation", "form-owner-element" (a form's GetOwnerElement answers null).

// Puts into the reference-plane category of `document` an element that is no reference plane (a
// generic element carrying nothing) and answers its id.
ElementId AddNonPlaneToReferencePlaneCategory(IDocument* document);

// Makes the family manager of `document` answer its next lookups of a definition by `uid` with
// the definitions `definitionIds` names, one per lookup, whatever identity they record (a stale
// definition; InvalidID: none is found); later lookups search as usual. False for a document
// without family manager.
bool AnswerLookupsWith(IDocument* document, const UniIdentity& uid, const std::vector<ElementId>& definitionIds);

// Passes every family document made from now on to `extend` after its default content (a second
// family type, say), until the next ResetHost.
void ExtendNewFamilyDocuments(std::function<void(IDocument*)> extend);

// Puts every host singleton back to its start state (journal cleared and recording, nothing
// armed for failure, warnings, assertions and translations cleared, validation answering true,
// no document open in the document manager, new family documents not extended).
void ResetHost();

// The kinds of the journal entries, in order, restricted to `kinds` when given.
std::vector<std::string> JournalKinds(const std::vector<std::string>& kinds = {});
// The debug-warning messages recorded so far, in order.
std::vector<std::wstring> WarningMessages();

// A calculator of the tests: it computes `output` from the data ids `inputs` answers whenever the
// regenerator asks, and counts its runs. Its name is the calculator's name.
struct DataReader {
    std::wstring name;
    RegenDataId output;
    std::function<std::vector<RegenDataId>()> inputs;
    int runs = 0;
};

// The datum a reader named `name` computes on `element`.
RegenDataId ReaderDataId(const IElement& element, const std::wstring& name);

// Gives `element` a regeneration behaviour (replacing its own) whose one calculator is `reader`;
// the reader must outlive the element's regenerations. False for an element without an
// implementation to carry it.
bool InstallDataReader(IElement* element, DataReader& reader);

// A temporary folder of this test program, created empty.
std::string MakeTempFolder(const std::string& name);

// A copy strategy's reporter that keeps what it was told, in order.
class RecordingCopyReporter : public ICopyStrategyReporter {
public:
    void ReportToCopy(const ElementId& id) override { toCopy.push_back(id); }
    void ReportToKeep(const ElementId& id) override { toKeep.push_back(id); }
    std::vector<ElementId> toCopy;
    std::vector<ElementId> toKeep;
};

// A copy within one document.
class SameDocumentCopyContext : public ICopyContext {
public:
    explicit SameDocumentCopyContext(IDocument* document) : m_document(document) {}
    IDocument* GetSourceDocument() const override { return m_document; }
    IDocument* GetTargetDocument() const override { return m_document; }

private:
    IDocument* m_document;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHost(); }
    void TearDown() override { ResetHost(); }
};

} // namespace vexo::testing
