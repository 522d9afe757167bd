// The roof's components and calculators: which calculators a roof gets, what they read, the
// thickness that follows the family, moves forwarded to the sketch, the copy report.
#include "RoofFixture.h"

#include "FamRoofCalculators.h"
#include "OxaFamilyService/FamilyManager.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/ICopyStrategy.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IRegenerator.h"

namespace {

using rooftest::RoofFamilyTest;
using tesk::FamRoof;
using vexo::ElementId;

// Takes ownership of what a component hands out. Each call appends to both vectors, so
// calculators[i] and contexts[i] stem from the same AddCalculator call.
struct Collected final : vexo::ICalculatorCollection {
    void AddCalculator(vexo::OwnerPtr<vexo::ICalculator> calculator, const void* context) override
    {
        contexts.push_back(context);
        calculators.push_back(std::move(calculator));
    }
    // Keeps the order of arrival, so comparing the result with a list checks order as well as
    // content.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const auto& c : calculators) names.push_back(c->GetCalculatorName());
        return names;
    }
    std::vector<vexo::OwnerPtr<vexo::ICalculator>> calculators;
    std::vector<const void*> contexts;
};

// Asks the roof's own regeneration component, which must exist because it is dereferenced
// unchecked. The calculators are owned by the returned value and live as long as it does.
Collected CalculatorsOf(const FamRoof& roof)
{
    Collected c;
    roof.GetElementRegenerationComponent()->GetCalculators(&c);
    return c;
}

// The table shows two independent conditions: the graphics calculator is there when the sketch is
// not being edited, the thickness calculator when the document is a family. A project roof under
// editing meets neither and gets an empty list.
TEST_F(RoofFamilyTest, CalculatorsFollowTheEditingFlagAndTheDocumentKind)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const struct {
        const char* what;
        bool family;
        bool editing;
        std::vector<std::wstring> names;
    } cases[] = {
        {"family, not editing", true, false, {L"FamRoofGRepCalculator", L"FamRoofThicknessParaCalculator"}},
        {"family, editing", true, true, {L"FamRoofThicknessParaCalculator"}},
        {"project, not editing", false, false, {L"FamRoofGRepCalculator"}},
        {"project, editing", false, true, {}},
    };
    for (const auto& c : cases) {
        // The cast gives both arms of the conditional the same pointer type.
        FamRoof* roof = FamRoof::Create(c.family ? static_cast<vexo::IDocument*>(doc.get()) : project.get(),
                                        ElementId::InvalidID);
        roof->SetIsEditingSketch(c.editing);
        const Collected got = CalculatorsOf(*roof);
        EXPECT_EQ(got.Names(), c.names) << c.what;
        for (const auto& calculator : got.calculators) {
            EXPECT_EQ(calculator->GetDocument(), roof->GetDocument()) << c.what;
            EXPECT_EQ(calculator->GetTargetElement(), static_cast<vexo::IElement*>(roof)) << c.what;
            // Each calculator is registered for the data it produces: the graphics one for the
            // roof's model shape, the thickness one for the tracked thickness property.
            const RegenDataId expected = calculator->GetCalculatorName() == L"FamRoofGRepCalculator"
                                             ? roof->GetElementModelShape()->GetRegenDataId()
                                             : roof->GetThicknessRdId();
            EXPECT_EQ(calculator->GetRegenDataId(), expected) << c.what;
        }
        // One null context is expected per calculator. For the project roof under editing this
        // compares two empty vectors.
        EXPECT_EQ(got.contexts, std::vector<const void*>(c.names.size(), nullptr)) << c.what;
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(RoofFamilyTest, ComponentsWithoutARoofGiveNoCalculatorAndMoveNothing)
{
    // Created on its own, so it has no owner element to take a roof from.
    tesk::FamRoofRegenerationBehavior orphan;
    Collected none;
    orphan.GetCalculators(&none);
    // A foreign owner is no roof either.
    rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    // Now there is an owner, but it is a sketch's element. The same collector serves both calls,
    // so the one check below covers the missing and the foreign owner.
    orphan.SetOwnerElement(s.sketch->GetElement());
    orphan.GetCalculators(&none);
    EXPECT_TRUE(none.calculators.empty());

    tesk::FamRoofTransformationComponent move;
    // Without an owner all four moves answer false. That differs from a roof that merely has no
    // sketch, which answers true in MovesGoToTheSketchElementAndItsAnswerComesBack.
    EXPECT_FALSE(move.Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_FALSE(move.Rotate({0, 0, 0}, {0, 0, 1}, 1.0));
    EXPECT_FALSE(move.Transform(vexo::Matrix4d()));
    EXPECT_FALSE(move.Scale({0, 0, 0}, 2.0f));

    struct Reporter final : vexo::ICopyStrategyReporter {
        void ReportToCopy(const ElementId& id) override { copied.push_back(id); }
        void ReportToKeep(const ElementId& id) override { kept.push_back(id); }
        std::vector<ElementId> copied, kept;
    } reporter;
    struct Context final : vexo::ICopyContext {
        vexo::IDocument* GetSourceDocument() const override { return nullptr; }
        vexo::IDocument* GetTargetDocument() const override { return nullptr; }
    } context;
    tesk::FamRoofCopyStrategyComponent copy;
    copy.Report(context, reporter);
    EXPECT_TRUE(reporter.copied.empty());
    // The list holds everything warned about since the test began, so this also shows that the
    // calculator requests and the four moves above stayed silent and that the copy report warned
    // once.
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"获取到的Element指针不应该为空"}));

    // The graphics calculator of a roof that is gone reads and builds nothing.
    tesk::FamRoofGRepCalculator gone(doc.get(), RegenDataId{424242, 1, -1});
    std::vector<RegenDataId> ids;
    gone.ReportInputDataIds(ids);
    gone.Execute();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(gone.GetTarget(), nullptr);
    // Shares the id vector with the graphics calculator above, so the emptiness check below holds
    // for both.
    tesk::FamRoofThicknessParaCalculator goneToo(doc.get(), RegenDataId{424242, 2, -1});
    goneToo.ReportInputDataIds(ids);
    goneToo.Execute();
    EXPECT_TRUE(ids.empty());
    // The messages add up: the first is still the one from the copy report, the four after it come
    // from the two calculators.
    EXPECT_EQ(vexo::testing::WarningMessages(),
              (std::vector<std::wstring>{L"获取到的Element指针不应该为空", L"无效参数", L"无效参数", L"pFamRoof为无效参数",
                                         L"pFamRoof为无效参数"}));
}

TEST_F(RoofFamilyTest, TheGraphicsCalculatorReadsTheSketchOnlyWhenThereIsOne)
{
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    // The first pass has no sketch, the second a drawn one.
    for (const ElementId sketch : {ElementId::InvalidID, s.Id()}) {
        const FamRoof* roof = FamRoof::Create(doc.get(), sketch);
        tesk::FamRoofGRepCalculator calculator(doc.get(), roof->GetElementModelShape()->GetRegenDataId());
        std::vector<RegenDataId> ids;
        calculator.ReportInputDataIds(ids);
        // The order matters because whole vectors are compared: the editing flag, then the
        // sketch's own data if there is a sketch, then the sketch id, then the thickness. The
        // sketch id property is an input even while its value is invalid.
        std::vector<RegenDataId> expected{roof->GetIsEditingSketchRdId()};
        if (sketch.GetIsValidId()) expected.push_back(s.sketch->GetRegenDataId());
        expected.push_back(roof->GetSketchIdRdId());
        expected.push_back(roof->GetThicknessRdId());
        EXPECT_EQ(ids, expected); // 3 ids without sketch, 4 with
    }
}

TEST_F(RoofFamilyTest, TheThicknessFollowsTheFamilyParameterOnEveryRun)
{
    // The parameter differs from the roof's default of 400. Creating the roof does not apply it,
    // as the first check shows, so a later 250 must come from the calculator.
    AddThicknessParameter(250);
    FamRoof* roof = FamRoof::Create(doc.get(), ElementId::InvalidID);
    EXPECT_EQ(roof->GetThickness(), 400.0);
    tesk::FamRoofThicknessParaCalculator calculator(doc.get(), roof->GetThicknessRdId());
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    std::vector<RegenDataId> ids;
    calculator.ReportInputDataIds(ids);
    // The inputs are the family manager and its current type, not the roof itself.
    EXPECT_EQ(ids, (std::vector<RegenDataId>{fm->GetRegenDataId(), fm->GetCurrentFamilyType()->GetRegenDataId()}));

    // Each run sets it, also to the value it has, and marks the thickness.
    for (int run = 0; run < 2; ++run) {
        // Emptied on each pass, so that the single mark counted below belongs to this run. In the
        // second run the thickness is already 250 and is marked all the same: the calculator does
        // not skip equal values.
        vexo::HostJournal::Get().Clear();
        calculator.Execute();
        EXPECT_EQ(roof->GetThickness(), 250.0);
        const auto marks = vexo::HostJournal::Get().Filter({"mark"});
        ASSERT_EQ(marks.size(), 1u) << "run " << run;
        // Field b of a mark entry holds the data id of the marked property.
        EXPECT_EQ(marks[0].b, roof->GetThicknessRdId().DataId);
    }

    // Through the regenerator: a changed value reaches the roof.
    ASSERT_TRUE(SetThicknessParameter(320));
    // Execute is not called by hand here. The regenerator has to find and run the roof's
    // calculator itself, which takes the thickness from 250 to 320.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(roof->GetThickness(), 320.0);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(RoofFamilyTest, AFamilyWithoutTheThicknessParameterKeepsTheRoofsThickness)
{
    FamRoof* roof = FamRoof::Create(doc.get(), ElementId::InvalidID);
    tesk::FamRoofThicknessParaCalculator calculator(doc.get(), roof->GetThicknessRdId());
    // Two runs give two warnings, so the missing parameter is reported on each run, and the
    // thickness stays at its default of 400.
    calculator.Execute();
    calculator.Execute();
    EXPECT_EQ(roof->GetThickness(), 400.0);
    EXPECT_EQ(vexo::testing::WarningMessages(),
              (std::vector<std::wstring>{L"pFamParameterDefinition为无效参数", L"pFamParameterDefinition为无效参数"}));

    // Outside family documents the calculator does nothing, silently.
    vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    FamRoof* inProject = FamRoof::Create(project.get(), ElementId::InvalidID);
    tesk::FamRoofThicknessParaCalculator outside(project.get(), inProject->GetThicknessRdId());
    std::vector<RegenDataId> ids;
    outside.ReportInputDataIds(ids);
    outside.Execute();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(inProject->GetThickness(), 400.0);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

// Records what it is asked and answers as told.
class RecordingMove final : public vexo::ElementTransformationComponent {
public:
    // The answer is fixed for the object's life, so the test installs a new recorder for each
    // answer it wants to see.
    explicit RecordingMove(bool answer) : m_answer(answer) {}
    // Of the moves, this is the one overridden, so the test sends its recorded moves through
    // Rotate.
    bool Rotate(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle) override
    {
        calls.push_back({point, axis, angle});
        return m_answer;
    }
    struct Call {
        vexo::Vector3d point, axis;
        double angle;
    };
    std::vector<Call> calls;

private:
    bool m_answer;
};

TEST_F(RoofFamilyTest, MovesGoToTheSketchElementAndItsAnswerComesBack)
{
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
    for (const bool answer : {true, false}) {
        auto recording = std::make_unique<RecordingMove>(answer);
        // Taken before ownership passes to the sketch's element. The pointer is good while that
        // element keeps the component; the next pass installs another recorder and takes a new
        // pointer.
        RecordingMove* seen = recording.get();
        ASSERT_TRUE(vexo::ElementImpl::SetElementTransformationComponent(s.sketch->GetElement(), std::move(recording)));
        // The call goes to the roof's component while the recorder sits on the sketch's element.
        // One recorded call with the same point, axis and angle shows that the move was forwarded
        // once and unchanged.
        EXPECT_EQ(roof->GetElementTransformationComponent()->Rotate({1, 2, 3}, {0, 0, 1}, 0.25), answer);
        ASSERT_EQ(seen->calls.size(), 1u);
        EXPECT_EQ(seen->calls[0].point, vexo::Vector3d(1, 2, 3));
        EXPECT_EQ(seen->calls[0].axis, vexo::Vector3d(0, 0, 1));
        EXPECT_EQ(seen->calls[0].angle, 0.25);
    }

    // A roof without sketch moves nothing and answers true; a sketch whose element cannot move
    // answers false.
    FamRoof* bare = FamRoof::Create(doc.get(), ElementId::InvalidID);
    EXPECT_TRUE(bare->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_TRUE(bare->GetElementTransformationComponent()->Transform(vexo::Matrix4d()));
    EXPECT_EQ(bare->GetSketchId(), ElementId::InvalidID);
    vexo::FaultInjection::Get().FailNth("element-impl", 2); // the plane's element, then the sketch's
    const rooftest::RoofSketch fixed = rooftest::DrawOnLevel(doc.get(), {});
    ASSERT_NE(fixed.sketch, nullptr);
    // Makes sure the injected failure hit the sketch's element: the sketch exists but has no
    // transformation component. Without this the false below could have another cause.
    ASSERT_EQ(fixed.sketch->GetElement()->GetElementTransformationComponent(), nullptr);
    FamRoof* onFixed = FamRoof::Create(doc.get(), fixed.Id());
    EXPECT_FALSE(onFixed->GetElementTransformationComponent()->Rotate({0, 0, 0}, {0, 0, 1}, 1.0));
}

TEST_F(RoofFamilyTest, ACopiedRoofTakesItsSketchAlongValidOrNot)
{
    struct Reporter final : vexo::ICopyStrategyReporter {
        void ReportToCopy(const ElementId& id) override { copied.push_back(id); }
        void ReportToKeep(const ElementId& id) override { kept.push_back(id); }
        std::vector<ElementId> copied, kept;
    };
    struct Context final : vexo::ICopyContext {
        // Source and target are the same document here, set after construction; the default is
        // null.
        vexo::IDocument* document = nullptr;
        vexo::IDocument* GetSourceDocument() const override { return document; }
        vexo::IDocument* GetTargetDocument() const override { return document; }
    } context;
    context.document = doc.get();
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    for (const ElementId sketch : {s.Id(), ElementId::InvalidID}) {
        const FamRoof* roof = FamRoof::Create(doc.get(), sketch);
        // New on each pass, so the reported ids do not add up across the two roofs.
        Reporter reporter;
        roof->GetElementCopyStrategyComponent()->Report(context, reporter);
        // Exactly one id is reported, the roof's sketch id as stored. For the roof without sketch
        // that is the invalid id, which is passed on without a filter or a warning.
        EXPECT_EQ(reporter.copied, (std::vector<ElementId>{sketch}));
        EXPECT_TRUE(reporter.kept.empty());
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

} // namespace
