/*
 * Supplies the calculators and schemas of the small elements that the regeneration tests work on.
 * Each element's constructor attaches a regeneration behaviour, and that behaviour builds new
 * calculators whenever it is asked for them. A calculator first writes its name to the shared log
 * and then does its work, so the log shows the order of a run. The plate's calculators form a
 * chain from width over area to shape, while the loop's two calculators wait for each other.
 */
#include "TestElements.h"

#include "VexoDatabase/NdbHostClasses.h"

#include <functional>

namespace modeltest {

bool TestPlate::s_calculatorsInReverse = false;

namespace {

class LoggingCalculator : public vexo::VexoCalculatorBase {
public:
    LoggingCalculator(vexo::IDocument* doc, const RegenDataId& out, std::vector<RegenDataId> in, std::wstring name,
                      std::function<void()> work)
        : VexoCalculatorBase(doc, out), m_in(std::move(in)), m_name(std::move(name)), m_work(std::move(work))
    {
    }
    // Appends to the list and leaves what is already in it.
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override { ids.insert(ids.end(), m_in.begin(), m_in.end()); }
    void Execute() override
    {
        CalculatorLog().push_back(m_name);
        // The loop calculators are given no work, and calling an empty std::function would throw.
        if (m_work) m_work();
    }
    std::wstring GetCalculatorName() const override { return m_name; }
    // The target is the element whose id is stored in the output datum.
    vexo::IElement* GetTargetElement() const override { return GetDocument()->GetElement(vexo::ElementId(GetRegenDataId().ObjectId)); }

private:
    std::vector<RegenDataId> m_in;
    std::wstring m_name;
    std::function<void()> m_work;
};

class PlateRegeneration : public vexo::ElementRegenerationBehavior {
public:
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override
    {
        auto* plate = vexo::QueryAs<TestPlate>(GetOwnerElement()->AsNdbObject());
        vexo::IDocument* doc = plate->GetDocument();
        // The lambda holds a bare pointer to the plate, so the calculator must not run after the
        // plate is gone. GetWidth reports its use of the width, which is why WidthId has to be
        // among the declared inputs.
        auto area = std::make_unique<LoggingCalculator>(doc, plate->AreaId(), std::vector<RegenDataId>{plate->WidthId()},
                                                        L"Area", [plate] { plate->area = plate->GetWidth() * 3.0; });
        // The lambda reads the area field without reporting a use, so the declared AreaId alone
        // puts this calculator after Area.
        auto shape = std::make_unique<LoggingCalculator>(
            doc, plate->GetElementModelShape()->GetRegenDataId(), std::vector<RegenDataId>{plate->AreaId()}, L"Shape",
            [plate] { plate->shapeArea = plate->area; });
        if (TestPlate::s_calculatorsInReverse) {
            calculators->AddCalculator(std::move(shape));
            calculators->AddCalculator(std::move(area));
        } else {
            calculators->AddCalculator(std::move(area));
            calculators->AddCalculator(std::move(shape));
        }
    }
};

class LoopRegeneration : public vexo::ElementRegenerationBehavior {
public:
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override
    {
        const vexo::IElement* e = GetOwnerElement();
        vexo::IDocument* doc = e->GetDocument();
        const RegenDataId x{e->GetElementId().AsInt64(), DataIndex(L"LoopX"), -1};
        const RegenDataId y{e->GetElementId().AsInt64(), DataIndex(L"LoopY"), -1};
        // LoopX computes x from y and LoopY computes y from x, so neither can go first.
        calculators->AddCalculator(std::make_unique<LoggingCalculator>(doc, x, std::vector<RegenDataId>{y}, L"LoopX", nullptr));
        calculators->AddCalculator(std::make_unique<LoggingCalculator>(doc, y, std::vector<RegenDataId>{x}, L"LoopY", nullptr));
    }
};

} // namespace

TestPlate::TestPlate()
{
    ++initializeCount;
    // The behaviour is attached only if the element already has its implementation object at this
    // point.
    if (GetElementImpl()) GetElementImpl()->SetElementRegenerationComponent(this, std::make_unique<PlateRegeneration>());
}

TestLoop::TestLoop()
{
    if (GetElementImpl()) GetElementImpl()->SetElementRegenerationComponent(this, std::make_unique<LoopRegeneration>());
}

void RegisterTestElementSchemas()
{
    // A local static is initialised once per process, so each fixture may call this function
    // without registering the schemas again.
    static const bool once = [] {
        vexo::RegisterHostClassSchema<TestPlate, vexo::Element>(L"vexo::Element", L"TestPlate");
        vexo::RegisterHostClassSchema<TestLoop, vexo::Element>(L"vexo::Element", L"TestLoop");
        return true;
    }();
    (void)once;
}

} // namespace modeltest
