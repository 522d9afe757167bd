// The built-in window family document: built, saved into the logs folder, closed; loaded back
// with its three types, its frame and opening solved onto the template's planes, and re-solved
// after a change. Failures leave no file and the document open.
#include "BuiltInFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IRegenerator.h"

#include <filesystem>
#include <fstream>

namespace {

using builtintest::BuiltIn;
using builtintest::BuiltInTest;
using builtintest::ExpectFigures;
using builtintest::Figures;
using builtintest::Warnings;
using tesk::BuiltInFamilies;

// The frame of a window w wide and h high in a wall t thick with a frame f wide, and its opening
// (4 times the wall thickness the body was built with, 200, to each side).
Figures Frame(double w, double h, double f, double t)
{
    // The volume is the outer rectangle less the inner one, which is f smaller on each side, times
    // t. The 10 fits the faces of a ring: 4 outer sides, 4 inner sides and 2 ends. The box is
    // centred in x and y and stands on z = 0. Keep f below half of both w and h: past that the two
    // inner factors turn negative and their product still looks like an area.
    return {(w * h - (w - 2 * f) * (h - 2 * f)) * t, 10, {-w / 2, -t / 2, 0}, {w / 2, t / 2, h}};
}
// The depth is 2 * 800 = 1600, where 800 = 4 * 200. There is no wall thickness argument, so the
// expected opening stays the same when the wall changes. The 6 fits the faces of a plain box.
Figures Opening(double w, double h) { return {w * h * 1600, 6, {-w / 2, -800, 0}, {w / 2, 800, h}}; }

class WindowDocument : public BuiltInTest {
protected:
    // The saved window loaded back and regenerated.
    vexo::OwnerPtr<vexo::Document> BuildAndLoad(const std::wstring& name = L"window")
    {
        // The checks below are non-fatal, so the function runs on to its return and can hand back
        // null; the tests assert on the result before using it.
        const std::wstring path = BuiltInFamilies::CreateBuiltInWindowFamilyDocument(name);
        EXPECT_EQ(path, PathOf(name));
        EXPECT_TRUE(Warnings().empty()) << vexo::StringUtil::ToString(Warnings().empty() ? L"" : Warnings()[0]);
        auto doc = Load(path);
        // Regenerated before it is handed out, because callers go on to measure the bodies. A
        // failed load skips this.
        if (doc) doc->GetRegenerator()->RegenerateAll();
        return doc;
    }
    // Solves first and regenerates second, so that the bodies are rebuilt after the solver has
    // placed the planes. A failed solve is recorded but does not stop the regeneration.
    static void Resolve(vexo::IDocument* doc)
    {
        EXPECT_EQ(tesk::FamilySolverHelper::SolveDocument(doc, nullptr), tesk::OXA_SOLVE_SUCCESS);
        doc->GetRegenerator()->RegenerateDocument();
    }
    static void ExpectWindow(vexo::IDocument* doc, const Figures& frame, const Figures& opening)
    {
        // The flag splits the extrusions into solids (false) and voids (true). The size assertions
        // guard the [0] accesses; being fatal, they leave this helper only, and the calling test
        // carries on.
        const auto solids = Extrusions(doc, false), voids = Extrusions(doc, true);
        ASSERT_EQ(solids.size(), 1u);
        ASSERT_EQ(voids.size(), 1u);
        ExpectFigures(solids[0], frame, "frame");
        ExpectFigures(voids[0], opening, "opening");
    }
};

TEST_F(WindowDocument, IsSavedClosedAndLoadsBackWithItsThreeTypesAndFrameThickness)
{
    auto doc = BuildAndLoad();
    ASSERT_NE(doc, nullptr);
    // The builder has closed its own document. The loaded one is owned by this test and is not
    // counted here.
    EXPECT_TRUE(OpenDocuments().empty());
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    EXPECT_EQ(fm->GetCategoryInfo()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_WINDOW);
    EXPECT_EQ(doc->GetElement(fm->GetFamilyElementId())->GetBasicInformation()->GetName(), L"window");
    // The file was saved with the first type of the table below as the current one.
    EXPECT_EQ(fm->GetCurrentFamilyType()->GetName(), L"Window-1000×1500mm");

    tesk::IFamilyParameterDefinition* frame =
        fm->GetFamilyParameterDefinition(GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter()->GetUid());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsInstance());
    EXPECT_EQ(frame->GetProcessType(), vexo::PPT_Value);
    EXPECT_EQ(frame->GetParameterType(), tesk::FPT_Length);
    struct Type {
        const wchar_t* name;
        double width, height;
    };
    // The order counts: entry i is compared with the family type at position i. The names give
    // width before height, padded to four digits, so 0610×1220 is 610 wide.
    const Type types[] = {{L"Window-1000×1500mm", 1000, 1500}, {L"Window-0610×1220mm", 610, 1220}, {L"Window-0915×1830mm", 915, 1830}};
    ASSERT_EQ(fm->GetFamilyTypes().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(vexo::StringUtil::ToString(types[i].name));
        EXPECT_EQ(fm->GetFamilyTypes()[i]->GetName(), types[i].name);
        // Number reads the value of the current type, so the type is switched before its row is
        // read. No solve is needed, as only parameters are compared here and no bodies.
        ASSERT_TRUE(fm->SetCurrentFamilyTypeByName(types[i].name));
        // Exact comparison works because the values are whole numbers, which a double holds
        // without rounding.
        EXPECT_EQ(Number(doc.get(), &GetParamDef_DoorOrWindowWidthBuiltInParameter), types[i].width);
        EXPECT_EQ(Number(doc.get(), &GetParamDef_DoorOrWindowHeightBuiltInParameter), types[i].height);
        EXPECT_EQ(Number(doc.get(), &GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter), 80);
        EXPECT_EQ(Number(doc.get(), &GetParamDef_WallThicknessBuiltInParameter), 200);
    }
    // Each transaction named as the user sees it, both committed.
    std::vector<std::wstring> transactions;
    // Rollbacks are in the filter so that an undone transaction would show up as an extra entry
    // and break the comparison.
    for (const auto& e : vexo::HostJournal::Get().Filter({"transaction-start", "transaction-commit", "transaction-rollback"}))
        transactions.push_back(vexo::StringUtil::ToWString(e.kind) + L" " + e.text);
    // The order shows two transactions one after the other, not nested: the category is set and
    // committed before the window is created.
    EXPECT_EQ(transactions, (std::vector<std::wstring>{L"transaction-start String_Set_Family_Category_Window",
                                                       L"transaction-commit String_Set_Family_Category_Window",
                                                       L"transaction-start 创建默认窗户", L"transaction-commit 创建默认窗户"}));
}

TEST_F(WindowDocument, ItsFrameAndOpeningLieOnThePlanesOfEachType)
{
    auto doc = BuildAndLoad();
    ASSERT_NE(doc, nullptr);
    // Sketched 1500 wide and 1000 high about the origin; solved onto the planes of 1000 by 1500:
    // (1000 * 1500 - 840 * 1340) * 200 = 74 880 000, and 1000 * 1500 * 1600 for the opening.
    ExpectWindow(doc.get(), Frame(1000, 1500, 80, 200), Opening(1000, 1500));
    // Checks the Frame formula itself against the number worked out by hand; otherwise an error in
    // the helper would move the expectation unnoticed.
    EXPECT_NEAR(Frame(1000, 1500, 80, 200).volume, 74880000, 1e-6);

    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    // (610 * 1220 - 450 * 1060) * 200 = 53 440 000; (915 * 1830 - 755 * 1670) * 200 = 82 720 000.
    ASSERT_TRUE(fm->SetCurrentFamilyTypeByName(L"Window-0610×1220mm"));
    // Choosing a type sets parameters; the bodies are measured only after a solve and a
    // regeneration.
    Resolve(doc.get());
    ExpectWindow(doc.get(), Frame(610, 1220, 80, 200), Opening(610, 1220));
    ASSERT_TRUE(fm->SetCurrentFamilyTypeByName(L"Window-0915×1830mm"));
    Resolve(doc.get());
    ExpectWindow(doc.get(), Frame(915, 1830, 80, 200), Opening(915, 1830));
}

TEST_F(WindowDocument, AChangeOfWidthFrameOrWallThicknessIsSolvedAgain)
{
    struct Row {
        const char* name;
        BuiltIn parameter;
        double value;
        Figures frame, opening;
    };
    // A row changes one parameter of the 1000 by 1500 window with frame 80 and wall 200, and its
    // expected figures differ in that argument alone. For the wall row the frame is (1000 * 1500 -
    // 840 * 1340) * 300 = 112 320 000, while the opening stays 1000 * 1500 * 1600.
    const Row rows[] = {
        // (1200 * 1500 - 1040 * 1340) * 200 = 81 280 000
        {"width", &GetParamDef_DoorOrWindowWidthBuiltInParameter, 1200, Frame(1200, 1500, 80, 200), Opening(1200, 1500)},
        // (1000 * 1500 - 800 * 1300) * 200 = 92 000 000
        {"frame thickness", &GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter, 100, Frame(1000, 1500, 100, 200),
         Opening(1000, 1500)},
        // The frame's ends follow the wall faces at 150 to each side; the opening keeps 800.
        {"wall thickness", &GetParamDef_WallThicknessBuiltInParameter, 300, Frame(1000, 1500, 80, 300), Opening(1000, 1500)},
    };
    // Built once to put the file in place and prove that it loads; the rows work on copies loaded
    // from it.
    auto built = BuildAndLoad();
    ASSERT_NE(built, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh load per row keeps the changes from adding up: the frame row expects width 1000,
        // not the 1200 set before it.
        auto doc = Load(PathOf(L"window"));
        ASSERT_TRUE(Set(doc.get(), row.parameter, row.value));
        Resolve(doc.get());
        ExpectWindow(doc.get(), row.frame, row.opening);
    }
}

TEST_F(WindowDocument, TheSameNameTwiceReplacesTheOneFile)
{
    const std::wstring first = BuiltInFamilies::CreateBuiltInWindowFamilyDocument(L"same");
    ASSERT_FALSE(first.empty());
    // Spoils the first file, so that the load below can succeed only if the second call has
    // written it anew. The temporary stream closes at the end of this statement, before that call.
    std::ofstream(vexo::StringUtil::ToString(first), std::ios::trunc) << "spoilt";
    EXPECT_EQ(BuiltInFamilies::CreateBuiltInWindowFamilyDocument(L"same"), first);
    auto doc = Load(first);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(tesk::IFamilyManager::Get(doc.get())->GetFamilyTypes().size(), 3u);
    EXPECT_TRUE(OpenDocuments().empty());
}

TEST_F(WindowDocument, AnUnwritableLogsFolderLeavesTheDocumentOpenAndNoPath)
{
    // A plain file now stands where a folder is needed, so the path a-file/logs below it cannot be
    // created.
    std::ofstream(logs + "/a-file") << "in the way";
    vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(logs + "/a-file/logs"));
    EXPECT_EQ(BuiltInFamilies::CreateBuiltInWindowFamilyDocument(L"window"), L"");
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Save family failed! "});
    // Saving is the step that failed, so the document is still there with its frame extrusion
    // already built.
    ASSERT_EQ(OpenDocuments().size(), 1u);
    EXPECT_EQ(Extrusions(OpenDocuments()[0], false).size(), 1u);
}

TEST_F(WindowDocument, AWindowWithoutItsFrameIsNotSaved)
{
    struct Row {
        const char* name;
        const char* fault;
        std::vector<std::wstring> warnings;
    };
    // Two warnings are expected in order: first the step that failed, then the creation of the
    // window as a whole.
    const Row rows[] = {
        {"no frame extrusion", "form-creation", {L"创建拉伸体失败! ", L"创建默认窗户失败"}},
        {"a frame without a body", "form-body", {L"无法得到拉伸体的Gbody", L"创建默认窗户失败"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset comes before the fault is set. It also drops what the previous row left
        // behind, which the count of one open document relies on.
        vexo::testing::ResetHost();
        // The 1 makes the first call at this fault point fail; in the window build that is the
        // frame's.
        vexo::FaultInjection::Get().FailNth(row.fault, 1);
        EXPECT_EQ(BuiltInFamilies::CreateBuiltInWindowFamilyDocument(L"window"), L"");
        EXPECT_EQ(Warnings(), row.warnings);
        EXPECT_FALSE(Exists(PathOf(L"window")));
        EXPECT_EQ(OpenDocuments().size(), 1u);
    }
}

TEST_F(WindowDocument, ADocumentTheHostCannotMakeIsReported)
{
    // Both builders take a name and return a path, so one loop can drive them. They meet the same
    // fault but report it in different words.
    const std::pair<std::wstring (*)(const std::wstring&), const wchar_t*> rows[] = {
        {&BuiltInFamilies::CreateBuiltInWindowFamilyDocument, L"文档为空"},
        {&BuiltInFamilies::CreateBuiltInProfileFamilyDocument, L"内置轮廓族创建失败"},
    };
    for (const auto& [make, warning] : rows) {
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailNth("element-creation", 1); // the family element
        EXPECT_EQ(make(L"built-in"), L"");
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{warning});
        EXPECT_TRUE(OpenDocuments().empty());
    }
}

TEST_F(WindowDocument, ANameThatCouldLeaveTheLogsFolderMakesNoDocument)
{
    // Covers the empty name, both kinds of separator and the parent folder. The last entry, a..b,
    // is no path step by itself, yet two dots in a row inside a name are refused as well.
    for (const wchar_t* name : {L"", L"../window", L"sub/window", L"sub\\window", L"..", L"a..b"}) {
        SCOPED_TRACE(vexo::StringUtil::ToString(name));
        vexo::testing::ResetHost();
        EXPECT_EQ(BuiltInFamilies::CreateBuiltInWindowFamilyDocument(name), L"");
        EXPECT_EQ(BuiltInFamilies::CreateBuiltInProfileFamilyDocument(name), L"");
        // One warning from each of the two builders.
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"内置族名称无效", L"内置族名称无效"}));
        EXPECT_TRUE(OpenDocuments().empty());
    }
    // Checked once after the loop: none of the refused names has left a file or folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(logs));
}

} // namespace
