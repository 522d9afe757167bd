// The regenerator behind IRegenerator (see there for what it does).
#pragma once

#include "VexoModel/IRegenerator.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace vexo {

class IDocument;
class ICalculator;

class Regenerator final : public IRegenerator {
public:
    explicit Regenerator(IDocument* document) : m_document(document) {}

    void MarkRegenDataId(const RegenDataId& id) override;
    void ValidateRegenDataUse(const RegenDataId& id, bool asOutput) const override;
    bool RegenerateDocument() override;
    bool RegenerateAll() override;
    bool RegenerateElement(const ElementId& id) override;
    bool IsRegenerating() const override { return m_running; }
    const RegenerationReport& GetLastReport() const override { return m_report; }

private:
    enum class Mode { Partial, Full, Element };
    bool Run(Mode mode, const ElementId& element);
    bool NeedsRun(const RegenDataId& output, const std::vector<RegenDataId>& inputs) const;

    IDocument* m_document;
    bool m_running = false;
    std::uint64_t m_clock = 0;
    std::unordered_map<RegenDataId, std::uint64_t> m_marked;  // when each datum last changed
    std::unordered_map<RegenDataId, std::uint64_t> m_computed; // when each output was last computed
    // The calculator running now: its output and inputs, for the data-use check.
    const RegenDataId* m_currentOutput = nullptr;
    const std::vector<RegenDataId>* m_currentInputs = nullptr;
    mutable RegenerationReport m_report;
};

} // namespace vexo
