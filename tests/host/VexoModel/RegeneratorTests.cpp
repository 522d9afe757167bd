/*
 * Checks in which order a document's regenerator runs calculators, how far a change spreads, and
 * what the last report says when a run fails. Tests create plates in a fresh family document, mark
 * data directly or through a setter, and start a run for the document, one element or everything.
 * They then compare the shared calculator log, the report or the journal with the expected
 * sequence. The log and the switch for the hand-over order are process-wide statics, so the
 * fixture resets both before each test.
 */
#include "TestElements.h"

#include "Testing/HostTesting.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/Document.h"

namespace {

using modeltest::CalculatorLog;
using modeltest::TestPlate;
using vexo::Document;
using vexo::testing::DataReader;
using vexo::testing::ReaderDataId;

class Regeneration : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        modeltest::RegisterTestElementSchemas();
        CalculatorLog().clear();
        // The first test leaves this switch on, and a static outlives the fixture, so it has to be
        // put back here.
        TestPlate::s_calculatorsInReverse = false;
        doc = Document::Create(Document::Kind::Family);
    }
    // The plate comes with its Area and Shape calculators, which its constructor attaches, and
    // with a width of 2.0.
    TestPlate* AddPlate()
    {
        return vexo::DocUtil::CreateElement<TestPlate>(doc.get(), 0, nullptr, vexo::UniIdentity());
    }
    vexo::IRegenerator& Regen() { return *doc->GetRegenerator(); }
    vexo::OwnerPtr<Document> doc;
};

using Log = std::vector<std::wstring>;

TEST_F(Regeneration, ProducersRunBeforeReadersWhateverTheOrderTheyWereHandedOver)
{
    for (bool reverse : {false, true}) {
        TestPlate::s_calculatorsInReverse = reverse;
        CalculatorLog().clear();
        TestPlate* plate = AddPlate();
        plate->SetWidth(5.0);
        ASSERT_TRUE(Regen().RegenerateAll());
        // Shape reads what Area computes, so Area comes first even when the plate hands Shape over
        // first.
        EXPECT_EQ(CalculatorLog(), (Log{L"Area", L"Shape"})) << "reverse " << reverse;
        // Area is width times 3, here 5 * 3 = 15, and Shape copies it; a Shape run too early would
        // have copied the old area.
        EXPECT_EQ(plate->shapeArea, 15.0);
        // Without the deletion the second pass would log the calculators of two plates, four names
        // instead of two.
        doc->DeleteElement(plate->GetElementId());
    }
}

TEST_F(Regeneration, PartialRunsExactlyWhatDependsOnTheMarkedData)
{
    TestPlate* a = AddPlate();
    TestPlate* b = AddPlate();
    ASSERT_TRUE(Regen().RegenerateDocument()); // new calculators run once
    // Two plates with two calculators each.
    EXPECT_EQ(CalculatorLog().size(), 4u);

    CalculatorLog().clear();
    ASSERT_TRUE(Regen().RegenerateDocument());
    EXPECT_TRUE(CalculatorLog().empty()); // nothing changed

    // The setter marks only b's width, so b goes to 7 * 3 = 21 while a keeps 2 * 3 = 6 from the
    // first run.
    b->SetWidth(7.0);
    ASSERT_TRUE(Regen().RegenerateDocument());
    EXPECT_EQ(CalculatorLog(), (Log{L"Area", L"Shape"}));
    // The first executed id is the datum Area computes, and its ObjectId tells which plate ran;
    // the log holds names only and could not tell a from b.
    EXPECT_EQ(Regen().GetLastReport().executedIds.front().ObjectId, b->GetElementId().AsInt64());
    EXPECT_EQ(b->shapeArea, 21.0);
    EXPECT_EQ(a->shapeArea, 6.0);

    // A computed datum marked from outside is computed again, and its readers follow.
    CalculatorLog().clear();
    Regen().MarkRegenDataId(a->AreaId());
    ASSERT_TRUE(Regen().RegenerateDocument());
    EXPECT_EQ(CalculatorLog(), (Log{L"Area", L"Shape"}));
    CalculatorLog().clear();
    // No calculator reads the shape datum, so the change stops at Shape, and Area, which lies
    // before it, stays as it is.
    Regen().MarkRegenDataId(a->GetElementModelShape()->GetRegenDataId());
    ASSERT_TRUE(Regen().RegenerateDocument());
    EXPECT_EQ(CalculatorLog(), (Log{L"Shape"}));

    // A full regeneration runs everything again.
    CalculatorLog().clear();
    ASSERT_TRUE(Regen().RegenerateAll());
    EXPECT_EQ(CalculatorLog().size(), 4u);
}

TEST_F(Regeneration, AnElementRegeneratesWithTheProducersItReadsFrom)
{
    TestPlate* a = AddPlate();
    AddPlate();
    ASSERT_TRUE(Regen().RegenerateDocument());
    a->SetWidth(4.0);
    // SetWidth only marks the width and runs nothing, so clearing the log after it loses no entry.
    CalculatorLog().clear();
    ASSERT_TRUE(Regen().RegenerateElement(a->GetElementId()));
    // The other plate was brought up to date by the first run and has no part in this one.
    EXPECT_EQ(CalculatorLog(), (Log{L"Area", L"Shape"}));
    EXPECT_EQ(a->shapeArea, 12.0);
}

TEST_F(Regeneration, TheLastElementOfAChainRunsWithEveryProducerBehindIt)
{
    // A -> B -> C over three elements, made in the opposite order; A reads a datum of its own.
    TestPlate* onC = AddPlate();
    TestPlate* onB = AddPlate();
    TestPlate* onA = AddPlate();
    // No calculator computes this datum, so it can change only by being marked from outside.
    const RegenDataId input = ReaderDataId(*onA, L"Input");
    // The readers are locals whose lambdas capture by reference, and b and c take the output of
    // the reader before them; they must stay alive through each run below.
    DataReader a{L"A", ReaderDataId(*onA, L"A"), [&] { return std::vector<RegenDataId>{input}; }};
    DataReader b{L"B", ReaderDataId(*onB, L"B"), [&] { return std::vector<RegenDataId>{a.output}; }};
    DataReader c{L"C", ReaderDataId(*onC, L"C"), [&] { return std::vector<RegenDataId>{b.output}; }};
    ASSERT_TRUE(vexo::testing::InstallDataReader(onA, a));
    ASSERT_TRUE(vexo::testing::InstallDataReader(onB, b));
    ASSERT_TRUE(vexo::testing::InstallDataReader(onC, c));
    ASSERT_TRUE(Regen().RegenerateAll());
    // The elements were created C, B, A, so this order can only come from the declared inputs.
    // Neither Area nor Shape appears: the installed reader stands in for the plate's own
    // calculators.
    EXPECT_EQ(Regen().GetLastReport().executed, (Log{L"A", L"B", L"C"}));

    // Nothing marked: the element's own calculator alone.
    ASSERT_TRUE(Regen().RegenerateElement(onC->GetElementId()));
    // Asking for an element runs its calculator even when its input is unchanged, but does not
    // pull in producers that are up to date.
    EXPECT_EQ(Regen().GetLastReport().executed, (Log{L"C"}));
    // A's input marked: the change travels down the chain to the element asked for.
    Regen().MarkRegenDataId(input);
    ASSERT_TRUE(Regen().RegenerateElement(onC->GetElementId()));
    EXPECT_EQ(Regen().GetLastReport().executed, (Log{L"A", L"B", L"C"}));
    // One run each from RegenerateAll, the unmarked request and the marked one.
    EXPECT_EQ(c.runs, 3);
}

TEST_F(Regeneration, OfTwoCalculatorsOfOneDatumOnlyTheFirstRunsAndTheRunFails)
{
    TestPlate* first = AddPlate();
    TestPlate* second = AddPlate();
    DataReader one{L"One", ReaderDataId(*first, L"Claimed"), nullptr};
    // The second reader sits on another element but takes over the first one's output id, so both
    // claim the same datum.
    DataReader two{L"Two", one.output, nullptr};
    ASSERT_TRUE(vexo::testing::InstallDataReader(first, one));
    ASSERT_TRUE(vexo::testing::InstallDataReader(second, two));
    EXPECT_FALSE(Regen().RegenerateAll());
    EXPECT_EQ(one.runs, 1);
    EXPECT_EQ(two.runs, 0);
    ASSERT_EQ(Regen().GetLastReport().errors.size(), 1u);
    // The error names the datum by its class and data name, and below also the calculator that was
    // left out.
    EXPECT_NE(Regen().GetLastReport().errors[0].find(L"two calculators compute DataReader.Claimed"), std::wstring::npos);
    EXPECT_NE(Regen().GetLastReport().errors[0].find(L"Two is not run"), std::wstring::npos);
}

// Each change marks the datum it changes: a calculator that reads that datum alone runs again.
TEST_F(Regeneration, ChangesOutsideARunMarkWhatTheyChange)
{
    struct Row {
        const char* what;
        // Gives the id of the datum under test, taken from the watched element before it is
        // changed.
        std::function<RegenDataId(vexo::Element&)> datum;
        std::function<void(vexo::Element&)> change;
    };
    const Row rows[] = {
        {"a parameter of the element", [](vexo::Element& e) { return e.GetParametersRegenDataId(); },
         [](vexo::Element& e) {
             // A fatal assertion here leaves only this lambda, not the test; the test is still
             // recorded as failed.
             ASSERT_TRUE(e.GetElementParameters()->SetParameter(GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid(),
                                                                vexo::NewOwnerPtr<vexo::ParameterValueDouble>(120.0)));
         }},
        {"the element's graphics shape", [](vexo::Element& e) { return e.GetElementModelShape()->GetRegenDataId(); },
         [](vexo::Element& e) { e.GetElementModelShape()->SetGraphicsElementShape(vexo::IGraphicsElementShape::Create(0)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The watched element has no calculators of its own: only the change can mark its datum.
        auto* watched = vexo::DocUtil::CreateElement<vexo::GenericElement>(doc.get(), 0, nullptr, vexo::UniIdentity());
        ASSERT_NE(watched, nullptr);
        TestPlate* carrier = AddPlate();
        const RegenDataId datum = row.datum(*watched);
        // The carrier only hosts the reader. The datum belongs to the watched element, so the
        // dependency crosses from one element to another.
        DataReader reader{L"Reader", ReaderDataId(*carrier, L"Reader"), [&] { return std::vector<RegenDataId>{datum}; }};
        ASSERT_TRUE(vexo::testing::InstallDataReader(carrier, reader));
        ASSERT_TRUE(Regen().RegenerateDocument());
        // The first run executes the reader because it is new. The second must find nothing to do,
        // so a later run can be put down to the change alone.
        ASSERT_TRUE(Regen().RegenerateDocument());
        EXPECT_EQ(reader.runs, 1);
        row.change(*watched);
        ASSERT_TRUE(Regen().RegenerateDocument());
        EXPECT_EQ(reader.runs, 2);
        // The reader and the datum it captures end with this pass of the loop, so the carrier has
        // to go before the next row regenerates the document.
        doc->DeleteElement(carrier->GetElementId());
    }
}

TEST_F(Regeneration, ACycleIsReportedAndNotRun)
{
    AddPlate();
    auto* loop = vexo::DocUtil::CreateElement<modeltest::TestLoop>(doc.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(Regen().RegenerateAll());
    EXPECT_EQ(CalculatorLog(), (Log{L"Area", L"Shape"})); // the rest still runs
    // The cycle gives a single error that lists both of its calculators, not one error for each.
    ASSERT_EQ(Regen().GetLastReport().errors.size(), 1u);
    EXPECT_NE(Regen().GetLastReport().errors[0].find(L"LoopX, LoopY"), std::wstring::npos);
}

TEST_F(Regeneration, TheJournalKeepsTheOrderOfChangesMarksAndUses)
{
    TestPlate* plate = AddPlate();
    // Gets the first run of the new calculators out of the way, so that after the clearing below
    // the journal holds only what SetWidth sets off.
    ASSERT_TRUE(Regen().RegenerateDocument());
    vexo::HostJournal::Get().Clear();
    plate->SetWidth(9.0);
    ASSERT_TRUE(Regen().RegenerateDocument());
    // Only the listed kinds are compared. Area records a use because it calls GetWidth, which
    // reports the read; Shape takes the plate's area field directly and so records none.
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "write", "post-change", "mark", "use", "execute"}),
              (std::vector<std::string>{"validate", "pre-change", "write", "post-change", "mark", // SetWidth
                                        "execute", "use",                                        // Area reads Width
                                        "execute"}));                                            // Shape
}

TEST_F(Regeneration, AnUndeclaredUseDuringARunIsReportedButAUseOutsideIsAllowed)
{
    TestPlate* a = AddPlate();
    TestPlate* b = AddPlate();
    Regen().ValidateRegenDataUse(a->WidthId(), false); // outside a run: fine
    // Area reads the width during this run too, but it declares WidthId as an input, so the run
    // succeeds.
    ASSERT_TRUE(Regen().RegenerateAll());

    // Make b's shape calculator read a's width without declaring it.
    struct Sneaky : vexo::VexoCalculatorBase {
        Sneaky(vexo::IDocument* d, const RegenDataId& out, TestPlate* other) : VexoCalculatorBase(d, out), other(other) {}
        // Declares no inputs, so the read in Execute goes against what the calculator has
        // reported.
        void ReportInputDataIds(std::vector<RegenDataId>&) const override {}
        void Execute() override { other->GetWidth(); }
        std::wstring GetCalculatorName() const override { return L"Sneaky"; }
        vexo::IElement* GetTargetElement() const override { return nullptr; }
        TestPlate* other;
    };
    // Replaces b's own behaviour, so b offers only the Sneaky calculator.
    struct SneakyBehaviour : vexo::ElementRegenerationBehavior {
        TestPlate* other = nullptr;
        void GetCalculators(vexo::ICalculatorCollection* c) const override
        {
            // The index is made from a name of its own, so this output does not collide with a
            // datum that another calculator computes.
            const RegenDataId out{GetOwnerElement()->GetElementId().AsInt64(), modeltest::DataIndex(L"Sneaky"), -1};
            c->AddCalculator(std::make_unique<Sneaky>(GetDocument(), out, other));
        }
    };
    auto behaviour = std::make_unique<SneakyBehaviour>();
    // Has to be set before the behaviour is moved into b, since the local pointer is empty
    // afterwards.
    behaviour->other = a;
    b->GetElementImpl()->SetElementRegenerationComponent(b, std::move(behaviour));
    EXPECT_FALSE(Regen().RegenerateAll());
    ASSERT_EQ(Regen().GetLastReport().errors.size(), 1u);
    // The datum is reported under TestPlate because DataIndex registers its names under that
    // class.
    EXPECT_NE(Regen().GetLastReport().errors[0].find(L"undeclared use of TestPlate.Width"), std::wstring::npos);
}

} // namespace
