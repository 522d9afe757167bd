// The six column initialisers: their rows in order with values, kinds, flags and the compensation's
// formula; the two settings of the opening; what a missing definition, a refused row or a missing
// document does; and the customized column's diameter inside its formula.
#include "ColumnFixture.h"

#include "VexoDevService/StringUtil.h"
#include "VexoModel/Document.h"

#include <cwchar>
#include <functional>

namespace {

using columntest::Arch;
using columntest::BuiltIn;
using columntest::ColumnTest;
using columntest::kPi;
using columntest::Warnings;
using Warned = std::vector<std::wstring>;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr auto kBool = vexo::ParameterStorageType::Bool;
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;

// One row an initialiser must add. A row is found through its built-in accessor, so the table
// holds no parameter names of its own.
struct Expected {
    BuiltIn parameter;
    vexo::ParameterStorageType kind;
    // Int and Bool rows are held as doubles too, since the test reads every kind through
    // GetDoubleValue; a false flag is 0 and section code 7 is 7.0.
    double value;
    bool isInstance;
    vexo::ParameterProcessType processType;
    tesk::FamilyParameterType parameterType;
};

// Expected names and formulas take the name from the definition itself, so renaming a parameter
// does not break the tables.
std::wstring NameOf(BuiltIn p) { return p()->GetName(); }

// The outline of the customized column in these tests: 300 by 400, its diagonal 500.
vexo::OwnerPtr<vexo::IPolyCurve> Rectangle300By400() { return columntest::Outline({{0, 0}, {300, 0}, {300, 400}, {0, 400}}); }

// One case of the table that the tests loop over: the call, what it must leave in the family, and
// which of the two ways of reporting a missing argument or definition it follows.
struct Initialiser {
    const char* name;
    std::function<bool(vexo::IDocument*)> init;
    std::vector<Expected> rows; // ColumnLengthCompensation follows them
    // A function rather than a string, so the parameter names are looked up when a test asks for
    // the text and not when the table is built.
    std::function<std::wstring()> formula;
    // Selects the expected outcome where the initialisers differ: with a definition missing, a
    // direct one fails with a warning that names it, while the other warns and still succeeds.
    bool direct; // the opening sets its definitions directly, not through SetBuiltInParameter
};

// The two laying rows differ only in parameter type. The rectangle and the circle expect
// FPT_Integer, the other four FPT_Length, although the value is stored as an Int in both.
const Expected kLaying = {&GetParamDef_ColumnLayingTypeBuiltInParameter, kInt, 0, true, kFormula, tesk::FPT_Length};
const Expected kLayingInteger = {&GetParamDef_ColumnLayingTypeBuiltInParameter, kInt, 0, true, kFormula, tesk::FPT_Integer};
const Expected kRotate = {&GetParamDef_SectionRotateAngleBuiltInParameter, kDouble, 0, true, kValue, tesk::FPT_Angle};
// The process type is no sign of a formula text: this row is kFormula and its formula must be
// empty, while the compensation is kValue and carries one.
const Expected kTilt = {&GetParamDef_ColumnAngleBuiltInParameter, kDouble, 0, true, kFormula, tesk::FPT_Angle};
// The section code belongs to the type, not the instance. The parameter type is passed in because
// it varies with the initialiser in the same way as that of the laying row.
Expected SectionType(int code, tesk::FamilyParameterType type)
{
    return {&GetParamDef_SectionTypeBuiltInParameter, kInt, static_cast<double>(code), false, kFormula, type};
}
// Section sizes are type parameters, so instances of one type share them; the angles are instance
// parameters.
Expected Size(BuiltIn p, double value) { return {p, kDouble, value, false, kValue, tesk::FPT_Length}; }

// Built once, on the first call, and handed out as const, so no test can change the rows another
// one reads.
const std::vector<Initialiser>& Initialisers()
{
    static const std::vector<Initialiser> all = {
        {"rectangle",
         &Arch::InitRectColumnFamilyDocument,
         {kLayingInteger, SectionType(2, tesk::FPT_Integer), Size(&GetParamDef_RectSectionWidthBuiltInParameter, 600),
          Size(&GetParamDef_RectSectionHeightBuiltInParameter, 800), kRotate, kTilt},
         [] {
             return tesk::GetRectColumnLengthCompensationFormula(NameOf(&GetParamDef_RectSectionWidthBuiltInParameter),
                                                                 NameOf(&GetParamDef_RectSectionHeightBuiltInParameter),
                                                                 NameOf(&GetParamDef_ColumnAngleBuiltInParameter));
         },
         true},
        {"circle",
         &Arch::InitCircleColumnFamilyDocument,
         {kLayingInteger, SectionType(1, tesk::FPT_Integer), Size(&GetParamDef_CircSectionDiameterBuiltInParameter, 600), kTilt},
         [] {
             return tesk::GetCircleColumnLengthCompensationFormula(NameOf(&GetParamDef_CircSectionDiameterBuiltInParameter),
                                                                   NameOf(&GetParamDef_ColumnAngleBuiltInParameter));
         },
         true},
        {"L",
         &Arch::InitModelLColumnFamilyDocument,
         {kLaying, SectionType(4, tesk::FPT_Length), Size(&GetParamDef_ProfileBreadthBuiltInParameter, 600),
          Size(&GetParamDef_ProfileHeightBuiltInParameter, 600), Size(&GetParamDef_ProfileBreadthPart1BuiltInParameter, 200),
          Size(&GetParamDef_ProfileHeightPart1BuiltInParameter, 200), kRotate, kTilt},
         [] {
             // Only the overall breadth and height enter the diagonal; the two Part1 sizes of the
             // L lie within them and leave the length unchanged.
             return tesk::GetModelLColumnLengthCompensationFormula(NameOf(&GetParamDef_ProfileBreadthBuiltInParameter),
                                                                   NameOf(&GetParamDef_ProfileHeightBuiltInParameter),
                                                                   NameOf(&GetParamDef_ColumnAngleBuiltInParameter));
         },
         true},
        {"Z",
         &Arch::InitModelZColumnFamilyDocument,
         {kLaying, SectionType(7, tesk::FPT_Length),
          {&GetParamDef_ProfileFlipBuiltInParameter, kBool, 0, true, kValue, tesk::FPT_Length},
          Size(&GetParamDef_ProfileHeightABuiltInParameter, 150), Size(&GetParamDef_ProfileHeightBBuiltInParameter, 375),
          Size(&GetParamDef_ProfileHeightCBuiltInParameter, 300), Size(&GetParamDef_ProfileWidthDBuiltInParameter, 320),
          Size(&GetParamDef_ProfileWidthEBuiltInParameter, 200), Size(&GetParamDef_ProfileWidthFBuiltInParameter, 360), kRotate,
          kTilt},
         [] {
             // The three heights add up to one side of the box and the three widths to the other:
             // 150 + 375 + 300 = 825 and 320 + 200 + 360 = 880.
             return tesk::GetModelZColumnLengthCompensationFormula(
                 NameOf(&GetParamDef_ProfileHeightABuiltInParameter), NameOf(&GetParamDef_ProfileHeightBBuiltInParameter),
                 NameOf(&GetParamDef_ProfileHeightCBuiltInParameter), NameOf(&GetParamDef_ProfileWidthDBuiltInParameter),
                 NameOf(&GetParamDef_ProfileWidthEBuiltInParameter), NameOf(&GetParamDef_ProfileWidthFBuiltInParameter),
                 NameOf(&GetParamDef_ColumnAngleBuiltInParameter));
         },
         true},
        {"T",
         &Arch::InitModelTColumnFamilyDocument,
         {kLaying, SectionType(5, tesk::FPT_Length), Size(&GetParamDef_ProfileBreadthBuiltInParameter, 600),
          Size(&GetParamDef_ProfileHeightPart1BuiltInParameter, 200), Size(&GetParamDef_ProfileBreadthPart1BuiltInParameter, 200),
          Size(&GetParamDef_ProfileHeightPart2BuiltInParameter, 200), Size(&GetParamDef_ProfileHeightPart3BuiltInParameter, 400),
          Size(&GetParamDef_ProfileBreadthOffsetBuiltInParameter, 0), kRotate, kTilt},
         [] {
             // The T's depth is the sum of Part2 and Part3, 200 + 400 = 600. The Part1 sizes and
             // the offset are rows of the family but have no place in the formula.
             return tesk::GetModelTColumnLengthCompensationFormula(
                 NameOf(&GetParamDef_ProfileBreadthBuiltInParameter), NameOf(&GetParamDef_ProfileHeightPart2BuiltInParameter),
                 NameOf(&GetParamDef_ProfileHeightPart3BuiltInParameter), NameOf(&GetParamDef_ColumnAngleBuiltInParameter));
         },
         true},
        {"customized",
         [](vexo::IDocument* d) { return Arch::InitCustomizedProfileColumnFamilyDocument(d, Rectangle300By400().get()); },
         {kLaying, SectionType(6, tesk::FPT_Length), kRotate, kTilt},
         [] { return L"500*tan(sqrt(" + NameOf(&GetParamDef_ColumnAngleBuiltInParameter) + L"*" +
                     NameOf(&GetParamDef_ColumnAngleBuiltInParameter) + L"))+1000"; },
         false},
    };
    return all;
}

// The base fixture opens a column document for each test; the tests that go through a table call
// Fresh() for every further case, since an initialiser expects a family without its rows.
class ColumnInitialiser : public ColumnTest {
protected:
    // The family's parameters after the two a new document has, by name.
    std::vector<std::wstring> AddedNames() const
    {
        std::vector<std::wstring> out;
        const auto all = fm->GetFamilyParameterDefinitions();
        // Index 0 and 1 are the coordinate system and placement definitions the document starts
        // with. With two or fewer definitions the loop does not run and the list is empty.
        for (std::size_t i = 2; i < all.size(); ++i) out.push_back(all[i]->GetName());
        return out;
    }
};

// The order is checked first, by comparing the whole list of names, then each row's properties,
// then the compensation, and last that the family has gained nothing but parameters.
TEST_F(ColumnInitialiser, EachAddsItsRowsInOrderAndTheCompensationWithItsFormulaLast)
{
    for (const Initialiser& k : Initialisers()) {
        SCOPED_TRACE(k.name);
        Fresh();
        ASSERT_TRUE(k.init(doc.get()));
        EXPECT_TRUE(Warnings().empty());
        std::vector<std::wstring> names;
        for (const Expected& e : k.rows) names.push_back(NameOf(e.parameter));
        // The rows leave the compensation out, so it is appended here. Comparing the vectors then
        // checks count and order together: the rectangle must show its 6 rows and this one, 7
        // names.
        names.push_back(NameOf(&GetParamDef_ColumnLengthCompensationBuiltInParameter));
        EXPECT_EQ(AddedNames(), names);
        for (const Expected& e : k.rows) {
            SCOPED_TRACE(vexo::StringUtil::ToString(NameOf(e.parameter)));
            const tesk::IFamilyParameterDefinition* d = Definition(e.parameter);
            // An ASSERT, because the pointer is used below; a missing row therefore ends the whole
            // test and the initialisers after it are not tried.
            ASSERT_NE(d, nullptr);
            const vexo::IParameterValueStorage* v = fm->GetParameterValueStorage(d);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->GetStorageType(), e.kind);
            // No row expects -1, so a read that fails and leaves the variable as it was cannot
            // pass for a match.
            double value = -1;
            EXPECT_TRUE(fm->GetDoubleValue(d, value));
            EXPECT_EQ(value, e.value);
            EXPECT_EQ(d->IsInstance(), e.isInstance);
            EXPECT_EQ(d->GetProcessType(), e.processType);
            EXPECT_EQ(d->GetParameterType(), e.parameterType);
            EXPECT_EQ(d->GetFormula(), L"");
        }
        const tesk::IFamilyParameterDefinition* c = Definition(&GetParamDef_ColumnLengthCompensationBuiltInParameter);
        ASSERT_NE(c, nullptr);
        // The tilt starts at 0 and tan(0) is 0, so the section drops out and every initialiser
        // gives the same 1000.
        EXPECT_EQ(Number(&GetParamDef_ColumnLengthCompensationBuiltInParameter), 1000);
        EXPECT_TRUE(c->IsInstance());
        EXPECT_EQ(c->GetProcessType(), kValue);
        EXPECT_EQ(c->GetParameterType(), tesk::FPT_Length);
        EXPECT_EQ(c->GetFormula(), k.formula());
        // The opening: a coordinate system without points, the placement type 4.
        EXPECT_EQ(CoordinatePoints(), 0);
        EXPECT_EQ(Placement(), 4);
        EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE), 3u); // the document's own
        // Initialising sets up parameters only; neither a constraint nor a sketch may exist yet.
        EXPECT_EQ(ConstraintCount(), 0u);
        EXPECT_TRUE(Sketches().empty());
    }
}

// The value is read straight after each Set, with no solve or regeneration between, so the formula
// has to be re-evaluated by the change itself.
TEST_F(ColumnInitialiser, ChangingTheTiltOrASizeRecomputesTheCompensation)
{
    // The rectangle's diagonal 1000 at pi/4 gives 2000, a negative tilt the same; a width of 1500
    // makes the diagonal sqrt(1500^2 + 800^2) = 1700.
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    // These are accessors, not definitions of one document, so they stay usable for the circle
    // after Fresh() has replaced the document.
    const auto tilt = &GetParamDef_ColumnAngleBuiltInParameter;
    const auto compensation = &GetParamDef_ColumnLengthCompensationBuiltInParameter;
    ASSERT_TRUE(Set(tilt, kPi / 4));
    EXPECT_NEAR(Number(compensation), 2000, 1e-9);
    ASSERT_TRUE(Set(tilt, -kPi / 4));
    EXPECT_NEAR(Number(compensation), 2000, 1e-9);
    // The tilt is still -pi/4 from the step before, which is why the new diagonal counts in full:
    // 1700 * 1 + 1000 = 2700.
    ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, 1500));
    EXPECT_NEAR(Number(compensation), 2700, 1e-9);
    // The circle of 600 at pi/4: 1600.
    Fresh();
    ASSERT_TRUE(Arch::InitCircleColumnFamilyDocument(doc.get()));
    ASSERT_TRUE(Set(tilt, kPi / 4));
    EXPECT_NEAR(Number(compensation), 1600, 1e-9);
}

TEST_F(ColumnInitialiser, AMissingDefinitionEndsTheDirectOpeningsAndIsPassedOverByTheCustomized)
{
    // The two arrays run in parallel: warnings[m] is what a direct opening logs when missing[m] is
    // gone.
    const BuiltIn missing[] = {&GetParamDef_CoordinateSystemBuiltInParameter, &GetParamDef_InstancePlacementTypeBuiltInParamter};
    const std::wstring warnings[] = {L"CoordinateSystemBuiltInParameter参数定义为空", L"InstancePlacementTypeBuiltInParamter参数定义为空"};
    for (const Initialiser& k : Initialisers()) {
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(std::string(k.name) + (m ? ", no placement type" : ", no coordinate system"));
            Fresh();
            Drop(missing[m]);
            // Counted after the drop, so that the removed definition does not enter the comparison
            // below.
            const std::size_t before = fm->GetFamilyParameterDefinitions().size();
            EXPECT_EQ(k.init(doc.get()), !k.direct);
            // The customized initialiser logs the same general text for either definition; only
            // the direct ones say which is missing.
            EXPECT_EQ(Warnings(), k.direct ? Warned{warnings[m]} : Warned{L"parameter为空"});
            // A direct opening stops before it adds a row. The customized one goes on to add all
            // of its 4 rows and the compensation, 5 in total.
            EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), k.direct ? before : before + k.rows.size() + 1);
        }
    }
}

TEST_F(ColumnInitialiser, WithoutADocumentOrFamilyOrOutlineNothingIsTouched)
{
    // A project document has no family manager, which gives the second way to fail. All the
    // initialisers share it, and it must still be empty after each.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    for (const Initialiser& k : Initialisers()) {
        SCOPED_TRACE(k.name);
        vexo::testing::ResetHost();
        EXPECT_FALSE(k.init(nullptr));
        EXPECT_FALSE(k.init(project.get()));
        EXPECT_TRUE(project->GetAllElements().empty());
        // One warning per call, in the order of the calls: first the null document, then the
        // project. The two groups differ only in the text for null.
        EXPECT_EQ(Warnings(), (k.direct ? Warned{L"pDbDoc为空", L"pFamilyManager为空"} : Warned{L"无效参数", L"pFamilyManager为空"}));
    }
    vexo::testing::ResetHost();
    // The document is valid here, so the missing outline alone must cause the refusal, before any
    // definition is added.
    const std::size_t before = fm->GetFamilyParameterDefinitions().size();
    EXPECT_FALSE(Arch::InitCustomizedProfileColumnFamilyDocument(doc.get(), nullptr));
    EXPECT_EQ(Warnings(), Warned{L"无效参数"});
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), before);
}

TEST_F(ColumnInitialiser, ARefusedSectionRowOfTheRectangleLeavesTheCompensationUnmade)
{
    // The helper's failure does not reach the initialiser, which goes on with the angles; the
    // compensation, whose formula would name the missing parameter, is refused.
    struct Case {
        const char* name;
        BuiltIn taken;
        Warned warnings;
        // The definitions that must exist after the failure. With the width refused the height is
        // absent from the list as well; with the height refused the width stays.
        std::vector<BuiltIn> made;
    };
    // Builds the full log in the order expected: the warnings common to a refused row, the
    // helper's own for that size, then the general failure. The shared list is copied, not
    // altered.
    auto refused = [](const wchar_t* own) {
        Warned w = templatetest::kRefusedRow;
        w.push_back(own);
        w.push_back(L"创建参数失败");
        return w;
    };
    const Case cases[] = {
        {"the width", &GetParamDef_RectSectionWidthBuiltInParameter, refused(L"创建柱模板截面宽参数有问题"),
         {&GetParamDef_SectionRotateAngleBuiltInParameter, &GetParamDef_ColumnAngleBuiltInParameter}},
        {"the height", &GetParamDef_RectSectionHeightBuiltInParameter, refused(L"创建柱模板截面高参数有问题"),
         {&GetParamDef_RectSectionWidthBuiltInParameter, &GetParamDef_SectionRotateAngleBuiltInParameter,
          &GetParamDef_ColumnAngleBuiltInParameter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_TRUE(Taken(NameOf(c.taken).c_str()));
        // Clears what making the user parameter may have logged. Fresh() would not do here, as it
        // would replace the document and free the taken name.
        vexo::testing::ResetHost();
        EXPECT_FALSE(Arch::InitRectColumnFamilyDocument(doc.get()));
        EXPECT_EQ(Warnings(), c.warnings);
        for (BuiltIn p : c.made) EXPECT_NE(Definition(p), nullptr) << vexo::StringUtil::ToString(NameOf(p));
        // The name is in use, but by the user parameter; looking up the built-in definition must
        // still find nothing.
        EXPECT_EQ(Definition(c.taken), nullptr);
        EXPECT_EQ(Definition(&GetParamDef_ColumnLengthCompensationBuiltInParameter), nullptr);
    }
    // The helper alone: no document, and a refused width that leaves the height untried.
    vexo::testing::ResetHost();
    columntest::Access::AddRectangleColumnParamterDefination(nullptr, 600, 800, 3000);
    EXPECT_EQ(Warnings(), Warned{L"pDbDoc为空"});
}

// Nothing is rolled back: the initialiser returns false and leaves a partly filled family. The row
// order decides what stays, here breadth, then the refused height, then the Part1 sizes.
TEST_F(ColumnInitialiser, ARefusedRowEndsTheInitialiserAndKeepsTheRowsBefore)
{
    // The L's overall height taken by a user parameter: its breadth stays, nothing after it is made.
    ASSERT_TRUE(Taken(NameOf(&GetParamDef_ProfileHeightBuiltInParameter).c_str()));
    vexo::testing::ResetHost();
    EXPECT_FALSE(Arch::InitModelLColumnFamilyDocument(doc.get()));
    // Unlike the rectangle's sizes, the L's rows have no warning of their own, so the general
    // failure follows the common ones directly.
    Warned expected = templatetest::kRefusedRow;
    expected.push_back(L"创建参数失败");
    EXPECT_EQ(Warnings(), expected);
    EXPECT_NE(Definition(&GetParamDef_ProfileBreadthBuiltInParameter), nullptr);
    EXPECT_EQ(Definition(&GetParamDef_ProfileBreadthPart1BuiltInParameter), nullptr);
    EXPECT_EQ(Definition(&GetParamDef_ColumnLengthCompensationBuiltInParameter), nullptr);
}

TEST_F(ColumnInitialiser, TheCustomizedDiameterReadsBackFromItsFormulaAsTheSameNumber)
{
    // An outline whose box is 1 / 3 by 1000 / 7 wide: its diagonal has no short text.
    auto outline = columntest::Outline({{0, 0}, {1.0 / 3, 0}, {1.0 / 3, 1000.0 / 7}, {0, 1000.0 / 7}});
    // Measured with the function under the initialiser's formula, about 142.8575, so that the
    // number in the text can be compared bit for bit.
    const double d = tesk::GetLoopCircumcircleDiameter(outline.get());
    ASSERT_TRUE(Arch::InitCustomizedProfileColumnFamilyDocument(doc.get(), outline.get()));
    const std::wstring formula = Definition(&GetParamDef_ColumnLengthCompensationBuiltInParameter)->GetFormula();
    const std::wstring tail = L"*tan(sqrt(" + NameOf(&GetParamDef_ColumnAngleBuiltInParameter) + L"*" +
                              NameOf(&GetParamDef_ColumnAngleBuiltInParameter) + L"))+1000";
    // Guards the subtractions below: the sizes are unsigned, and a formula shorter than the tail
    // would wrap round to a huge position. Strictly greater also leaves at least one character for
    // the number.
    ASSERT_GT(formula.size(), tail.size());
    EXPECT_EQ(formula.substr(formula.size() - tail.size()), tail);
    // Exact equality on purpose: the text must carry enough digits, up to 17 significant ones, to
    // give back the same double. A diameter cut to six decimals would fail here.
    EXPECT_EQ(std::wcstod(formula.substr(0, formula.size() - tail.size()).c_str(), nullptr), d);
    EXPECT_EQ(Number(&GetParamDef_ColumnLengthCompensationBuiltInParameter), 1000);
    // The host evaluates it with the frozen diameter: at pi/4 it is d + 1000.
    ASSERT_TRUE(Set(&GetParamDef_ColumnAngleBuiltInParameter, kPi / 4));
    EXPECT_NEAR(Number(&GetParamDef_ColumnLengthCompensationBuiltInParameter), d + 1000, 1e-9);
}

} // namespace
