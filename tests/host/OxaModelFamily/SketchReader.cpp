/*
 * Gives the test element a regeneration component with one calculator. The calculator names
 * `input` as the id it reads and the element's OutputId() as its own id, and adds one to `runs`
 * for each execution, so a test learns from `runs` whether a change reached something that depends
 * on `input`.
 */
#include "SketchReader.h"

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/ICalculator.h"

namespace familydoc {

namespace {

class ReadCalculator final : public vexo::VexoCalculatorBase {
public:
    ReadCalculator(vexo::IDocument* doc, SketchReader* reader) : VexoCalculatorBase(doc, reader->OutputId()), m_reader(reader) {}
    // `input` is read at the moment the ids are asked for, so a test sets it before the
    // regeneration that is to depend on it.
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override { ids.push_back(m_reader->input); }
    void Execute() override { ++m_reader->runs; }
    std::wstring GetCalculatorName() const override { return L"SketchReader"; }
    vexo::IElement* GetTargetElement() const override { return m_reader; }

private:
    SketchReader* m_reader;
};

class ReaderRegeneration final : public vexo::ElementRegenerationBehavior {
public:
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override
    {
        auto* reader = vexo::QueryAs<SketchReader>(GetOwnerElement()->AsNdbObject());
        calculators->AddCalculator(std::make_unique<ReadCalculator>(reader->GetDocument(), reader));
    }
};

} // namespace

SketchReader::SketchReader()
{
    if (GetElementImpl()) GetElementImpl()->SetElementRegenerationComponent(this, std::make_unique<ReaderRegeneration>());
}

void SketchReader::Register()
{
    // The static initialiser registers the schema on the first call; later calls, from other tests
    // in the same process, do nothing.
    static const bool once = [] {
        vexo::RegisterHostClassSchema<SketchReader, vexo::Element>(L"vexo::Element", L"SketchReader");
        return true;
    }();
    (void)once;
}

RegenDataId SketchReader::OutputId() const
{
    // The index is created once and shared by all readers; the element id is what tells their
    // outputs apart.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Output", L"SketchReader");
    return {GetElementId().AsInt64(), index, -1};
}

} // namespace familydoc
