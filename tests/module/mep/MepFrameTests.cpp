// What the four fittings share: their parameter rows, the thickness rows, the default-plane
// lookup by project reference type, and how each fitting ends when the document or the host
// refuses it something, leaving what it made.
#include "MepFixture.h"

#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocumentFile.h"

#include <functional>

namespace {

using namespace meptest;

// Runs all four fittings, and the helpers they are built from, against a host whose warnings and
// solve results are recorded, and compares these with tables of expected rows, counts and texts.
// Cases go through the fixture's current document `doc` and its family manager `fm`; most start
// with a new document, while the parameter row cases share one because later rows depend on
// earlier ones. The host record is reset after the set-up and before the call under test. A fault
// has to be armed before the creation it should refuse.
class MepFrame : public MepTest {
protected:
    // The family parameter definitions the document holds, in the family or not.
    std::size_t DefinitionElements() const
    {
        // Walks every element of the document instead of asking the family manager. A definition
        // that was created but then refused by the family would be counted here and be absent from
        // the manager's list.
        std::size_t n = 0;
        for (vexo::IElement* e : doc->GetAllElements()) n += vexo::QueryAs<tesk::FamilyParameterDefinition>(e->AsNdbObject()) ? 1 : 0;
        return n;
    }
};

// The expected rows show both rules. The fourth field is 4 only for the row whose formula flag is
// set and 3 for the others, and the fifth is 2 for a length and 3 for an angle. A formula text
// without its flag is dropped, so `G` keeps its 7 and does not become 120 * 2 = 240.
TEST_F(MepFrame, AParameterRowTakesItsTypeFromItsUnitAndItsProcessTypeFromItsFormula)
{
    struct Case {
        const char* what;
        std::wstring name;
        double value;
        const vexo::UniIdentity& unit;
        bool hasFormula;
        std::wstring formula;
        bool made;
        Row expected;
        std::vector<std::wstring> warnings;
    };
    // In this order, in one document: the formulas name the rows before them.
    const Case cases[] = {
        {"a length", L"L", 120, vexo::GetUnitUid_Length(), false, L"", true, {L"L", 120, L"", 3, 2, true}, {}},
        {"an angle", L"A", 0.5, vexo::GetUnitUid_Angle(), false, L"", true, {L"A", 0.5, L"", 3, 3, true}, {}},
        {"an unknown unit", L"U", 1, vexo::GetUnitUid_None(), false, L"", false, {}, {L"该类型参数暂时未定义! "}},
        // 120 + 30 = 150, the default it is given.
        {"a formula", L"F", 150, vexo::GetUnitUid_Length(), true, L"L+30", true, {L"F", 150, L"L+30", 4, 2, true}, {}},
        {"a formula text without its flag", L"G", 7, vexo::GetUnitUid_Length(), false, L"L*2", true, {L"G", 7, L"", 3, 2, true}, {}},
        // A second row of a name the family has: refused, and its definition does not stay.
        {"a name taken", L"L", 99, vexo::GetUnitUid_Length(), false, L"", false, {}, {L"参数添加不成功! "}},
    };
    // Grows with each row that is made, because the document is kept between cases. A refused row
    // must leave the whole list as it was, including the first `L` with its 120.
    std::vector<Row> rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        // Taken anew for each case, so the check below sees one more element for a row that is
        // made and no change for a refused one.
        const std::size_t elements = doc->GetAllElements().size();
        tesk::IFamilyParameterDefinition* d = Access::AddFamilyParameter(fm, c.name, c.value, c.unit, c.hasFormula, c.formula);
        EXPECT_EQ(d != nullptr, c.made);
        if (c.made) rows.push_back(c.expected);
        EXPECT_EQ(doc->GetAllElements().size(), elements + (c.made ? 1 : 0));
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Warnings(), c.warnings);
    }
    // Totals over all six cases: a definition left in the document by a refusal would make the
    // first number larger than the second.
    EXPECT_EQ(DefinitionElements(), fm->GetFamilyParameterDefinitions().size());
}

// The lining is added before the insulation. With the lining's name taken, the insulation is not
// tried and one row remains; with the insulation's name taken, the lining has already been added
// and stays behind the older row.
TEST_F(MepFrame, TheThicknessRowsStopAtTheFirstThatFails)
{
    struct Case {
        const char* what;
        std::wstring taken; // a parameter the family has before; empty: none
        std::vector<Row> expected;
        std::vector<std::wstring> warnings;
    };
    const Case cases[] = {
        {"a fresh family", L"", {Length(L"内衬厚度", 0), Length(L"隔热层厚度", 0)}, {}},
        {"the lining taken", L"内衬厚度", {Length(L"内衬厚度", 5)}, {L"参数添加不成功! ", L"创建“内衬厚度”参数不成功"}},
        {"the insulation taken", L"隔热层厚度", {Length(L"隔热层厚度", 5), Length(L"内衬厚度", 0)},
         {L"参数添加不成功! ", L"创建“隔热层厚度”参数不成功"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows stay in a family once added, so each case needs a new document or the names from
        // the case before would be taken.
        NewDocument();
        if (!c.taken.empty()) {
            // The value 5 differs from the 0 a thickness row starts with, so the expected rows
            // also prove that the refused call did not overwrite the existing parameter.
            ASSERT_NE(Access::AddFamilyParameter(fm, c.taken, 5, vexo::GetUnitUid_Length(), false, L""), nullptr);
        }
        vexo::testing::ResetHost();
        Access::AddMEPThicknessParameter(fm);
        EXPECT_EQ(Rows(), c.expected);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(MepFrame, ADefaultPlaneIsFoundByTypeUntilAnElementThatIsNoPlane)
{
    // Lays a plane parallel to the x axis at the given y and gives it a type. It reads the
    // fixture's `doc` when called, so after `NewDocument` the same lambda works on the new
    // document.
    auto typed = [&](double y, vexo::ProjectReferenceTypeOfReferencePlane type) {
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-100, y, 0}, {100, y, 0}, Vector3d::UnitZ);
        EXPECT_NE(p, nullptr);
        p->SetProjectReferenceType(type);
        return p;
    };
    // Made before the plane at y = 200, which has the same type. The lookup must return this one,
    // so the order of these two calls matters.
    vexo::IReferencePlane* front1 = typed(100, vexo::PRTRP_Front);
    typed(200, vexo::PRTRP_Front);
    struct Case {
        vexo::ProjectReferenceTypeOfReferencePlane type;
        vexo::IReferencePlane* expected;
        std::vector<std::wstring> warnings;
    };
    // These pointers belong to the current document, so the table is used up before `NewDocument`
    // replaces it.
    const Case before[] = {
        {vexo::PRTRP_DefaultX, DefaultPlane(vexo::PRTRP_DefaultX), {}},
        {vexo::PRTRP_DefaultY, DefaultPlane(vexo::PRTRP_DefaultY), {}},
        {vexo::PRTRP_DefaultZ, DefaultPlane(vexo::PRTRP_DefaultZ), {}},
        {vexo::PRTRP_Front, front1, {}}, // the first of two
        {vexo::PRTRP_Bottom, nullptr, {L"获取不到参照平面! "}},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.type);
        vexo::testing::ResetHost();
        EXPECT_EQ(Access::GetReferencePlane(doc.get(), c.type), c.expected);
        EXPECT_EQ(Warnings(), c.warnings);
    }
    // An element of the plane category that is no plane, after the default planes and before the
    // two front planes: the search ends there.
    NewDocument();
    vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
    typed(100, vexo::PRTRP_Front);
    // Default X is met before the odd element and is still found. Front exists but lies behind it,
    // and Bottom does not exist at all, yet both give the same single warning: the search stops
    // there and the not-found text is not added.
    const Case after[] = {
        {vexo::PRTRP_DefaultX, DefaultPlane(vexo::PRTRP_DefaultX), {}},
        {vexo::PRTRP_Front, nullptr, {L"其他非参照平面对象使用了BIC_REFERENCE_PLANE! "}},
        {vexo::PRTRP_Bottom, nullptr, {L"其他非参照平面对象使用了BIC_REFERENCE_PLANE! "}},
    };
    for (const Case& c : after) {
        SCOPED_TRACE(c.type);
        vexo::testing::ResetHost();
        EXPECT_EQ(Access::GetReferencePlane(doc.get(), c.type), c.expected);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

using Init = void (*)(vexo::IDocument*);
// One row per fitting, so a test can loop over all of them or pick one with `Named`. The rows are
// shared constants; a test that expects something extra changes a copy of `made`.
struct Fitting {
    const char* name;
    Init init;
    const wchar_t* component;
    Counts made;      // what a fresh document gets
    std::size_t rows; // its parameters, thicknesses included
};
// The counts can be read from the tee: 3 planes, 3 lines, 6 lies-on constraints, 2 coincident
// points, 2 distances, 1 ratio, no angle and 3 dimensions. Its 7 rows are five lengths and the two
// thicknesses.
const Fitting kFittings[] = {
    {"cross", &tesk::FamMEPTemplates::InitCrossFamilyDocument, L"MEPCrossComponent", {4, 4, 8, 2, 2, 2, 0, 4}, 5},
    {"tee", &tesk::FamMEPTemplates::InitTeeFamilyDocument, L"MEPTeeComponent", {3, 3, 6, 2, 2, 1, 0, 3}, 7},
    {"elbow", &tesk::FamMEPTemplates::InitElbowFamilyDocument, L"MEPElbowComponent", {2, 5, 5, 6, 2, 0, 1, 2}, 5},
    {"transition", &tesk::FamMEPTemplates::InitTransitionFamilyDocument, L"MEPTransitionComponent", {13, 0, 0, 0, 2, 0, 0, 2}, 4},
};
// Throws for an unknown name, so a misspelt fitting in a case table fails its test at once. The
// reference stays valid because it points into the constant table.
const Fitting& Named(const std::string& name)
{
    for (const Fitting& f : kFittings)
        if (name == f.name) return f;
    throw std::invalid_argument(name);
}

TEST_F(MepFrame, AFreshDocumentGetsItsComponentNameAndIsSolvedOnceWithoutWarnings)
{
    for (const Fitting& f : kFittings) {
        SCOPED_TRACE(f.name);
        NewDocument();
        vexo::testing::ResetHost();
        f.init(doc.get());
        EXPECT_EQ(ComponentName(), f.component);
        EXPECT_EQ(Count(), f.made);
        // One entry means one solve, and 0 is its result when it succeeds.
        EXPECT_EQ(Solves(), std::vector<std::int64_t>{0});
        EXPECT_TRUE(Warnings().empty());
        // Lining and insulation close every fitting's rows.
        const std::vector<Row> rows = Rows();
        // Must stop the test on a mismatch, because the next checks index from the end of the
        // list.
        ASSERT_EQ(rows.size(), f.rows);
        EXPECT_EQ(rows[rows.size() - 2], Length(L"内衬厚度", 0));
        EXPECT_EQ(rows.back(), Length(L"隔热层厚度", 0));
    }
}

// Three stages are cut off in turn: no document, a document without a family manager, and a
// manager without a category. Each must give exactly one warning, so a fitting has to return at
// the first thing it lacks.
TEST_F(MepFrame, NoDocumentNoFamilyManagerOrNoCategoryEndsAFittingBeforeItMakesAnything)
{
    for (const Fitting& f : kFittings) {
        SCOPED_TRACE(f.name);
        vexo::testing::ResetHost();
        f.init(nullptr);
        // Only the tee asks for the document itself.
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{std::string(f.name) == "tee" ? L"pDoc为空" : L"pFamilyManager为空"});

        vexo::testing::ResetHost();
        auto project = vexo::Document::Create(vexo::Document::Kind::Project);
        f.init(project.get());
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFamilyManager为空"});
        EXPECT_TRUE(project->GetAllElements().empty());

        // A family manager whose family element is gone has no category to name.
        NewDocument();
        // Deleting the family element leaves `fm` usable but without a category. The next line
        // confirms that state, since otherwise the fitting would run normally and the case would
        // test nothing.
        ASSERT_TRUE(doc->DeleteElement(fm->GetFamilyElementId()));
        ASSERT_EQ(fm->GetCategoryInfo(), nullptr);
        // Counted after the deletion. Each parameter row adds an element of its own, so an
        // unchanged count rules out rows as well as planes, lines and constraints.
        const std::size_t elements = doc->GetAllElements().size();
        vexo::testing::ResetHost();
        f.init(doc.get());
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pCategoryInfo为空"});
        EXPECT_EQ(doc->GetAllElements().size(), elements);
        EXPECT_TRUE(Solves().empty());
    }
}

TEST_F(MepFrame, AFailedSolveIsWarnedAndLeavesEverythingMade)
{
    for (const Fitting& f : kFittings) {
        SCOPED_TRACE(f.name);
        NewDocument();
        // A plane x = 1000 held at 1000 from the plane x = 0, moved to 1500 and held there too.
        vexo::IReferencePlane* p4 = DefaultPlane(vexo::PRTRP_DefaultY);
        vexo::IReferencePlane* stray =
            vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {1000, -100, 0}, {1000, 100, 0}, Vector3d::UnitZ);
        // Ties the same two planes at the distance they have when it is called. The move between
        // the two calls makes them contradict each other, 1000 against 1500; without it both would
        // agree and the solve could succeed. `ASSERT_NE` needs the lambda to return nothing.
        auto hold = [&] {
            auto* c = tesk::FamilyDistanceConstraint::Create(doc.get(), vexo::ElementId::InvalidID, vexo::ElementId::InvalidID,
                                                             vexo::ElementId::InvalidID, vexo::Coordinate3d());
            ASSERT_NE(c, nullptr);
            c->AddReference(vexo::IGraphicsNodeReference::Create(p4->GetElementId(), 1, vexo::GNRT_Whole));
            c->AddReference(vexo::IGraphicsNodeReference::Create(stray->GetElementId(), 1, vexo::GNRT_Whole));
            c->FinishCreation();
        };
        hold();
        stray->MoveAlongNormal(500);
        hold();
        vexo::testing::ResetHost();
        f.init(doc.get());
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"解算失败! "});
        const std::vector<std::int64_t> solves = Solves();
        ASSERT_EQ(solves.size(), 1u);
        EXPECT_NE(solves[0], 0);
        // The conflict is added to the fitting's normal counts, as nothing is rolled back. For the
        // tee this gives 3 + 1 = 4 planes and 2 + 2 = 4 distances; the dimensions stay at 3, as
        // these two constraints bring none.
        Counts expected = f.made;
        expected.planes += 1;    // the stray plane
        expected.distances += 2; // its two distances
        EXPECT_EQ(Count(), expected);
        EXPECT_EQ(ComponentName(), f.component);
    }
}

TEST_F(MepFrame, AFittingWrittenToAFileLoadsBackAndSolvesAsBefore)
{
    // Each fitting with one of its lengths or its angle changed, in the written document and in
    // the one loaded back.
    const std::pair<const char*, std::pair<const wchar_t*, double>> changes[] = {
        {"cross", {L"长度3", 300}}, {"tee", {L"长度1a", 200}}, {"elbow", {L"角度", kPi / 2}}, {"transition", {L"偏移宽度", 400}}};
    const std::string folder = vexo::testing::MakeTempFolder("mep-files");
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        NewDocument();
        Named(name).init(doc.get());
        const std::string path = folder + "/" + name + vexo::DocumentFile::FamilyDocumentSuffix();
        std::wstring why;
        ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &why)) << vexo::StringUtil::ToString(why);
        // Keeps the written document alive while `doc` takes the loaded one. The fixture's helpers
        // work on `doc` and `fm`, so both must be switched together, here and after the swap
        // below.
        auto written = std::move(doc);
        doc = vexo::DocumentFile::Load(path, &why);
        ASSERT_NE(doc, nullptr) << vexo::StringUtil::ToString(why);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
        // Rows and counts are read before the length is changed, and compared below before the
        // written document gets the same change. Reading them later would mix the change into the
        // comparison.
        const std::vector<Row> rows = Rows();
        const Counts counts = Count();
        EXPECT_EQ(ComponentName(), Named(name).component);
        ASSERT_TRUE(Set(change.first, change.second));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        // Holds copies of the points, not planes or lines, so it can be compared after the
        // documents are swapped. Planes come first, then start and end of each line: for the tee 3
        // + 3 * 2 = 9 points. The second list must be filled in the same order, as they are
        // matched by index.
        std::vector<Vector3d> loaded;
        for (const vexo::IReferencePlane* p : OwnPlanes()) loaded.push_back(p->GetOrigin());
        for (const tesk::FamilyReferenceLine* l : Lines()) loaded.insert(loaded.end(), {Start(l), End(l)});

        std::swap(doc, written);
        fm = tesk::IFamilyManager::Get(doc.get());
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Count(), counts);
        ASSERT_TRUE(Set(change.first, change.second));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        std::vector<Vector3d> original;
        for (const vexo::IReferencePlane* p : OwnPlanes()) original.push_back(p->GetOrigin());
        for (const tesk::FamilyReferenceLine* l : Lines()) original.insert(original.end(), {Start(l), End(l)});
        ASSERT_EQ(loaded.size(), original.size());
        for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_TRUE(Near(loaded[i], original[i], 1e-9)) << i;
    }
}

// What a fitting makes and warns when the host refuses it something; no row reaches the solve
// unless it says so.
struct RefusalCase {
    const char* what;
    const char* fitting;
    // Runs too late to affect the default planes, which come with the new document. Their absence
    // therefore has a field of its own, applied earlier.
    std::function<void(vexo::IDocument*)> arrange; // after the document is made
    std::vector<std::wstring> warnings;
    Counts made;
    bool solved;
    int missingDefaultPlane = 0; // the n-th default plane the new document lacks; 0: none
};

// Each row runs a whole fitting with one thing refused. The counts show which later steps still
// ran, and the warnings show who reported the refusal.
TEST_F(MepFrame, ARefusalEndsTheStepThatMetItAndWhatWasMadeStays)
{
    // Counting starts when the fault is armed, after the document's own planes exist. The tee
    // makes its right, left and branch planes in that order, so 3 hits the branch plane. The
    // document argument is only there to fit `arrange`.
    auto failNth = [](const char* kind, int n) { return [=](vexo::IDocument*) { vexo::FaultInjection::Get().FailNth(kind, n); }; };
    // A row with no set-up still needs something to call, because the loop invokes `arrange`
    // unconditionally and an empty `std::function` would throw.
    auto nothing = [](vexo::IDocument*) {};
    // Used by the lookup and again by the step that needed the plane, so two failed lookups give
    // four of these. In the last row the lookup gives the other text instead, and only the steps'
    // two remain.
    const std::wstring missing = L"获取不到参照平面! ";
    // The n-th numbers depend on the order in which a fitting builds. The cross has 8 skeleton
    // constraints, 2 coincident points and 2 lies-on, so its second ratio is number 13; the
    // elbow's 5 + 6 + 2 = 13 come before its angle, number 14. Adding or moving a step means
    // recounting. Some refusals do not stop the rest: without the equal spacing the skeleton also
    // skips its run distance, yet the tee goes on to its branch distance and coincident points and
    // solves.
    const RefusalCase cases[] = {
        // Planes.
        {"the tee's branch plane", "tee", failNth("reference-plane-creation", 3), {L"创建参照平面失败"},
         {2, 3, 3, 0, 0, 0, 0, 0}, false},
        {"the cross's fourth plane", "cross", failNth("reference-plane-creation", 4), {L"创建参照平面失败"},
         {3, 4, 6, 2, 1, 1, 0, 2}, false},
        {"the elbow's second plane", "elbow", failNth("reference-plane-creation", 2), {L"创建参照平面失败"}, {1, 0, 0, 0, 0, 0, 0, 0},
         false},
        // Lines: the tee's line builder ends without a word; the cross and elbow warn.
        {"the tee's right run line", "tee", failNth("reference-line-creation", 2), {}, {3, 1, 0, 0, 2, 1, 0, 3}, false},
        {"the cross's fourth line", "cross", failNth("reference-line-creation", 4), {L"参照线创建失败"},
         {3, 3, 6, 0, 1, 1, 0, 2}, false},
        {"the elbow's first radius", "elbow", failNth("reference-line-creation", 1), {L"参照线创建失败"},
         {2, 0, 0, 0, 2, 0, 0, 2}, false},
        {"the elbow's arc", "elbow", failNth("reference-line-creation", 5), {L"参照线创建失败"}, {2, 4, 0, 0, 2, 0, 0, 2}, false},
        // Constraints and dimensions.
        {"the skeleton's equal spacing", "tee", failNth("dimension-creation", 1), {L"距离约束创建失败! "},
         {3, 3, 6, 2, 1, 0, 0, 1}, true},
        {"the cross's ratio", "cross", failNth("constraint-creation", 13), {L"距离约束创建失败! "}, {4, 4, 8, 2, 1, 1, 0, 3},
         false},
        {"the elbow's angle", "elbow", failNth("constraint-creation", 14), {L"无法创建pAngleConstraint", L"角度约束创建失败! "},
         {2, 5, 5, 6, 2, 0, 0, 2}, false},
        {"the transition's first distance", "transition", failNth("dimension-creation", 1),
         {L"无法创建FamilyMultiDistanceDimension", L"距离约束创建失败! "}, {13, 0, 0, 0, 0, 0, 0, 0}, false},
        // Default planes: the lookup warns, then the step that needed the plane.
        {"the tee without y = 0", "tee", nothing, {missing, missing, missing, missing}, {3, 3, 0, 0, 0, 0, 0, 0}, false, 2},
        {"the cross without x = 0", "cross", nothing, {missing, missing, missing, missing}, {4, 4, 0, 2, 0, 0, 0, 0}, false, 1},
        {"the elbow without y = 0", "elbow", nothing, {missing, missing}, {2, 0, 0, 0, 0, 0, 0, 0}, false, 2},
        {"the transition without y = 0", "transition", nothing, {missing, missing}, {13, 0, 0, 0, 0, 0, 0, 0}, false, 2},
        {"the tee without y = 0, after an element that is no plane", "tee",
         [](vexo::IDocument* d) { vexo::testing::AddNonPlaneToReferencePlaneCategory(d); },
         {L"其他非参照平面对象使用了BIC_REFERENCE_PLANE! ", missing, L"其他非参照平面对象使用了BIC_REFERENCE_PLANE! ", missing},
         {3, 3, 0, 0, 0, 0, 0, 0}, false, 2},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        // Armed before `NewDocument`, since a default plane can only be refused while the document
        // is being made.
        if (c.missingDefaultPlane) vexo::FaultInjection::Get().FailNth("default-reference-plane", c.missingDefaultPlane);
        NewDocument();
        c.arrange(doc.get());
        Named(c.fitting).init(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Count(), c.made);
        EXPECT_EQ(Solves(), c.solved ? std::vector<std::int64_t>{0} : std::vector<std::int64_t>{});
        // Holds in every row, so the component name must be set before the first step that can be
        // refused here.
        EXPECT_EQ(ComponentName(), Named(c.fitting).component);
        EXPECT_EQ(Rows().size(), Named(c.fitting).rows); // every row is made before any plane
    }
}

} // namespace
