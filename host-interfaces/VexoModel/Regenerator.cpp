/*
 * Runs the calculators of a document's elements in dependency order. A run gathers them, links
 * each to the producers of its inputs, sorts them, and executes those that the mode and the change
 * stamps call for. One counter, m_clock, stamps both marks and computations, so comparing m_marked
 * with m_computed shows what changed since a result was made. While a calculator executes,
 * m_currentOutput and m_currentInputs let ValidateRegenDataUse detect undeclared data. Errors
 * collect in m_report, and a run returns true only if there are none.
 */
#include "VexoModel/Regenerator.h"

#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/ICalculator.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementComponents.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace vexo {

namespace {

class CalculatorCollection final : public ICalculatorCollection {
public:
    // Null calculators are dropped here, so Run can use every entry without checking.
    void AddCalculator(OwnerPtr<ICalculator> calculator, const void*) override
    {
        if (calculator) calculators.push_back(std::move(calculator));
    }
    std::vector<OwnerPtr<ICalculator>> calculators;
};

struct Node {
    ICalculator* calculator;
    RegenDataId output;
    std::vector<RegenDataId> inputs;
};

// Gives text such as "ReferencePlane.Position@42", or "#9@42" when index 9 has no name.
std::wstring Describe(const RegenDataId& id)
{
    std::wstring name = IRegeneratorDataIdCreator::GetRegenDataName(static_cast<int>(id.DataId));
    if (name.empty()) name = L"#" + std::to_wstring(id.DataId);
    return name + L"@" + std::to_wstring(id.ObjectId);
}

} // namespace

void Regenerator::MarkRegenDataId(const RegenDataId& id)
{
    // A later mark replaces the earlier stamp, since only the latest change matters to NeedsRun.
    m_marked[id] = ++m_clock;
    // Marks and uses come with every tracked read and write: name them only for a journal that records.
    if (HostJournal::Get().IsRecording()) HostJournal::Get().Record("mark", nullptr, Describe(id), id.ObjectId, id.DataId);
}

void Regenerator::ValidateRegenDataUse(const RegenDataId& id, bool asOutput) const
{
    if (HostJournal::Get().IsRecording()) HostJournal::Get().Record("use", nullptr, Describe(id), id.ObjectId, id.DataId);
    // Outside an execution there is no current output, and any use is accepted. During one, only
    // the calculator's own output and its declared inputs are.
    if (!m_currentOutput || id == *m_currentOutput) return;
    if (std::find(m_currentInputs->begin(), m_currentInputs->end(), id) != m_currentInputs->end()) return;
    const std::wstring message = L"undeclared use of " + Describe(id) + L" while computing " + Describe(*m_currentOutput);
    m_report.errors.push_back(message);
    HostJournal::Get().Record("undeclared-use", nullptr, message, id.ObjectId, id.DataId);
}

bool Regenerator::RegenerateDocument() { return Run(Mode::Partial, ElementId::InvalidID); }
bool Regenerator::RegenerateAll() { return Run(Mode::Full, ElementId::InvalidID); }
bool Regenerator::RegenerateElement(const ElementId& id) { return Run(Mode::Element, id); }

// True when the output was never computed, or when it or an input was marked after its last
// computation. An input that was never marked counts as unchanged.
bool Regenerator::NeedsRun(const RegenDataId& output, const std::vector<RegenDataId>& inputs) const
{
    auto computed = m_computed.find(output);
    if (computed == m_computed.end()) return true;
    auto changedAfter = [&](const RegenDataId& id) {
        auto m = m_marked.find(id);
        return m != m_marked.end() && m->second > computed->second;
    };
    return changedAfter(output) || std::any_of(inputs.begin(), inputs.end(), changedAfter);
}

bool Regenerator::Run(Mode mode, const ElementId& element)
{
    // Checked before the report is reset, so the error of a nested request lands in the report of
    // the run in progress and makes that run return false as well.
    if (m_running) {
        m_report.errors.push_back(L"regeneration requested while regenerating");
        return false;
    }
    m_running = true;
    m_report = RegenerationReport();

    CalculatorCollection collection;
    for (IElement* e : m_document->GetAllElements()) {
        IElementRegenerationComponent* behaviour = e->GetElementRegenerationComponent();
        if (behaviour && behaviour->CanHaveCalculators()) behaviour->GetCalculators(&collection);
    }

    const std::size_t n = collection.calculators.size();
    std::vector<Node> nodes;
    nodes.reserve(n);
    std::unordered_map<RegenDataId, std::size_t> producer;
    std::vector<bool> usable(n, true);
    for (std::size_t i = 0; i < n; ++i) {
        ICalculator* c = collection.calculators[i].get();
        Node node{c, c->GetRegenDataId(), {}};
        c->ReportInputDataIds(node.inputs);
        // The first calculator gathered for an output keeps it; later ones are reported and left
        // out of the ordering.
        if (!producer.emplace(node.output, i).second) {
            m_report.errors.push_back(L"two calculators compute " + Describe(node.output) + L"; " +
                                      c->GetCalculatorName() + L" is not run");
            usable[i] = false;
        }
        // Unusable calculators get a node too, because `nodes`, `usable` and the other vectors
        // share the same indices.
        nodes.push_back(std::move(node));
    }

    // Producer before reader; ties keep the order in which the calculators were gathered.
    std::vector<std::vector<std::size_t>> readers(n), producersOf(n);
    // Counts the inputs still waiting for their producer. An input listed twice is counted twice
    // and also released twice.
    std::vector<std::size_t> pending(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        if (!usable[j]) continue;
        for (const RegenDataId& in : nodes[j].inputs) {
            auto p = producer.find(in);
            // An input that no calculator produces imposes no order, though NeedsRun still looks
            // at its mark. A calculator reading its own output must not wait for itself, or its
            // count would never reach 0.
            if (p == producer.end() || p->second == j) continue;
            readers[p->second].push_back(j);
            producersOf[j].push_back(p->second);
            ++pending[j];
        }
    }
    // The smallest index comes out first. If calculator 0 reads the output of 2 and 1 reads
    // nothing, the counts are 1, 0, 0 and the order becomes 1, 2, 0.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
    for (std::size_t i = 0; i < n; ++i)
        if (usable[i] && pending[i] == 0) ready.push(i);
    std::vector<std::size_t> order;
    while (!ready.empty()) {
        const std::size_t i = ready.top();
        ready.pop();
        order.push_back(i);
        for (std::size_t r : readers[i])
            if (--pending[r] == 0) ready.push(r);
    }
    std::vector<bool> ordered(n, false);
    for (std::size_t i : order) ordered[i] = true;
    std::wstring cycle;
    // Whatever was never released is listed: members of a cycle and also calculators that depend
    // on one.
    for (std::size_t i = 0; i < n; ++i)
        if (usable[i] && !ordered[i]) cycle += (cycle.empty() ? L"" : L", ") + nodes[i].calculator->GetCalculatorName();
    if (!cycle.empty()) {
        m_report.errors.push_back(L"dependency cycle among " + cycle + L"; they are not run");
        HostJournal::Get().Record("regeneration-cycle", nullptr, cycle);
    }

    // For one element: its calculators and, transitively, those they read from.
    std::vector<bool> wanted(n, mode != Mode::Element);
    // Forced calculators skip the NeedsRun test. In element mode these are the element's own; the
    // producers they depend on are wanted but run only if out of date.
    std::vector<bool> forced(n, mode == Mode::Full);
    if (mode == Mode::Element) {
        std::vector<std::size_t> stack;
        for (std::size_t i = 0; i < n; ++i)
            if (nodes[i].output.ObjectId == element.AsInt64()) {
                wanted[i] = forced[i] = true;
                stack.push_back(i);
            }
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            for (std::size_t p : producersOf[i])
                if (!wanted[p]) {
                    wanted[p] = true;
                    stack.push_back(p);
                }
        }
    }

    for (std::size_t i : order) {
        Node& node = nodes[i];
        // NeedsRun is asked at this point rather than up front because producers executed earlier
        // in the loop have just renewed the marks it compares.
        if (!wanted[i] || (!forced[i] && !NeedsRun(node.output, node.inputs))) continue;
        m_currentOutput = &node.output;
        m_currentInputs = &node.inputs;
        HostJournal::Get().Record("execute", node.calculator, node.calculator->GetCalculatorName(), node.output.ObjectId,
                                  node.output.DataId);
        node.calculator->Execute();
        m_currentOutput = nullptr;
        m_currentInputs = nullptr;
        // Output and mark get the same stamp, and NeedsRun looks for a strictly later one. With
        // stamp 7 the calculator itself is up to date, while a reader computed at 5 runs again,
        // later in this same loop if it is wanted. This also replaces any mark that Execute set on
        // its own output.
        m_computed[node.output] = ++m_clock;
        m_marked[node.output] = m_clock; // readers of this output are now behind it
        m_report.executed.push_back(node.calculator->GetCalculatorName());
        m_report.executedIds.push_back(node.output);
    }
    m_running = false;
    return m_report.errors.empty();
}

} // namespace vexo
