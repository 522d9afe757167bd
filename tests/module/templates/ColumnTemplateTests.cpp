// The plain, circular and rectangular column templates: their rows alone, their planes and
// driven dimensions, the toothing rows of one product type, the centre planes of the base level,
// the planes after changes and a solve, and what each failure leaves.
#include "StructuralFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoDevService/BehaviorConfig.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/OxaModelViewUtil.h"

#include <functional>

namespace {

using templatetest::BuiltIn;
using templatetest::ExpectedDimension;
using templatetest::ExpectedPlane;
using templatetest::ExpectedRow;
using templatetest::Warnings;
using vexo::Vector3d;
using Utility = tesk::FamTemplateUtility;
using Warned = std::vector<std::wstring>;

// Normals of the planes in which dimensions are drawn: width and depth are dimensioned in plan,
// heights in the front view. The sign counts, since the expected normal is compared as a vector.
const Vector3d kPlanNormal = Vector3d::UnitZ;  // XY
const Vector3d kFrontNormal(0, -1, 0);         // XZ: X × Z
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
// Used for every row in the tables below, including the section type, the structure type and the
// rotation, which are no lengths by name. It is the parameter type the templates set.
constexpr auto kLength = tesk::FPT_Length;

// Field order: parameter, value, instance or not, process type, parameter type and, where a row
// has them, its texts. These three rows are shared by all three templates, so a change here alters
// the expectation for each of them.
const ExpectedRow kHeight = {&GetParamDef_ColumnHeightBuiltInParameter, 3000, true, kValue, kLength};
const ExpectedRow kLaying = {&GetParamDef_ColumnLayingTypeBuiltInParameter, 0, true, kFormula, kLength, {L"直柱", L"斜柱"}};
const ExpectedRow kStructure = {&GetParamDef_ColumnStructureTypeBuiltInParameter, 0, true, kValue, kLength, {L"框架柱", L"构造柱"}};

// One record per template lets the same test body run for all three. Rows are listed in full, so
// their number can also be used to check that nothing else was added.
struct ColumnTemplate {
    const char* name;
    void (*init)(vexo::IDocument*, bool);
    std::vector<ExpectedRow> rows;
    int placementWhenParametersOnly; // the document's own 0 when the template sets none
};

// Copies the shared rows while static objects are being initialized. Within one source file that
// happens in order of definition, so the row constants must stay above the tables.
const ColumnTemplate kPlain = {"plain", &Utility::InitColumnFamilyDocument, {kHeight, kLaying, kStructure}, 4};
// With parameters alone the placement stays 0, since this template writes it as its last step; the
// full run ends with 4 like the others.
const ColumnTemplate kCircular = {"circular",
                                  &Utility::InitCircularColumnFamilyDocument,
                                  {kLaying, kHeight, {&GetParamDef_CircSectionDiameterBuiltInParameter, 600, false, kValue, kLength},
                                   kStructure, {&GetParamDef_SectionTypeBuiltInParameter, 1, false, kFormula, kLength}},
                                  0};
// The order of these rows matters to the tests: the one about a failed width row picks the section
// type and the rotation by position, as rows 5 and 6 counted from zero.
const ColumnTemplate kRectangular = {"rectangular",
                                     &Utility::InitRectangleColumnFamilyDocument,
                                     {kLaying, kStructure,
                                      {&GetParamDef_RectSectionWidthBuiltInParameter, 600, false, kValue, kLength},
                                      {&GetParamDef_RectSectionHeightBuiltInParameter, 800, false, kValue, kLength}, kHeight,
                                      {&GetParamDef_SectionTypeBuiltInParameter, 2, false, kFormula, kLength},
                                      // Length, not angle as in the beam.
                                      {&GetParamDef_SectionRotateAngleBuiltInParameter, 0, true, kValue, kLength}},
                                     4};
// Holds addresses and not copies, so a test can tell the templates apart by comparing pointers, as
// is done with kPlain further down.
const ColumnTemplate* const kTemplates[] = {&kPlain, &kCircular, &kRectangular};

// Kept apart from the rectangular table because they appear under a condition; the tests add them
// to the expectation when the product type calls for them.
const std::vector<ExpectedRow> kToothing = {
    {&GetParamDef_ColumnHasToothingIndentingBuiltInParameter, 0, true, kValue, kLength},
    {&GetParamDef_ColumnToothingIndentingWidthBuiltInParameter, 60, true, kValue, kLength},
};

// Every test starts with a new column document. Tests that loop over cases call Fresh again
// themselves, since a template adds to whatever the document already holds.
class ColumnFamily : public templatetest::StructuralTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first; Fresh then makes the document that the tests
        // work on.
        StructuralTest::SetUp();
        Fresh();
    }
    void Fresh() { NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN); }
    // The product type belongs to the behavior config and not to the document, so it is set before
    // the template runs and needs no document to exist.
    static void SetProductType(const wchar_t* value)
    {
        vexo::IBehaviorConfig::Get()->SetConfigRecordValue(vexo::BehaviorConfigRecordNames::ProductType, value);
    }
    std::size_t ParameterCount() const { return fm->GetFamilyParameterDefinitions().size(); }
};

// The flag has to stop the templates before they touch geometry: no new plane, no constraint, and
// the default planes keep the extent they were created with.
TEST_F(ColumnFamily, ParametersOnlyLeavesTheRowsAndNothingElse)
{
    for (const ColumnTemplate* t : kTemplates) {
        SCOPED_TRACE(t->name);
        Fresh();
        t->init(doc.get(), true);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(t->rows);
        EXPECT_EQ(Placement(), t->placementWhenParametersOnly);
        // The two every family document has, and the rows.
        EXPECT_EQ(ParameterCount(), t->rows.size() + 2);
        EXPECT_EQ(Planes().size(), 3u);
        EXPECT_EQ(ConstraintCount(), 0u);
        EXPECT_EQ(Plane(L"前后中心")->GetMaxPoint(), vexo::Vector2d(1000, 1000)) << "as the host made it";
        // No product type is set in this test, so the rectangular template must leave out the
        // toothing rows as well.
        EXPECT_EQ(Definition(&GetParamDef_ColumnHasToothingIndentingBuiltInParameter), nullptr);
    }
}

// The comparison is exact: lower case or a trailing space is enough to leave the rows out, and so
// is having no product type.
TEST_F(ColumnFamily, TheToothingRowsComeForOneProductTypeExactly)
{
    struct Case {
        const wchar_t* productType; // null: none set
        bool toothing;
    };
    const Case cases[] = {{nullptr, false},     {L"Structure", true}, {L"structure", false},
                          {L"Structure ", false}, {L"Architecture", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productType ? vexo::StringUtil::ToString(c.productType) : "none");
        vexo::testing::ResetHost();
        if (c.productType) SetProductType(c.productType);
        Fresh();
        Utility::InitRectangleColumnFamilyDocument(doc.get(), true);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(kRectangular.rows);
        if (c.toothing) ExpectRows(kToothing);
        // The rectangular column has 7 rows and the document 2, so 9 without toothing and 11 with
        // it. The count also catches toothing rows that appear where none are expected.
        EXPECT_EQ(ParameterCount(), kRectangular.rows.size() + 2 + (c.toothing ? 2 : 0));
    }
    // Under the condition a refused toothing row ends the template.
    vexo::testing::ResetHost();
    SetProductType(L"Structure");
    Fresh();
    // Occupies the name of the second toothing row. The call below asks for the full template, so
    // the missing planes are due to the refused row and not to the flag.
    ASSERT_TRUE(Taken(L"ColumnToothingIndentingWidth"));
    Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
    Warned warned = templatetest::kRefusedRow;
    warned.push_back(L"创建马牙槎参数有问题");
    EXPECT_EQ(Warnings(), warned);
    // The section width is missing because the toothing rows are created before the section rows
    // and a failure there ends the template at once.
    EXPECT_EQ(Definition(&GetParamDef_RectSectionWidthBuiltInParameter), nullptr);
    EXPECT_EQ(Planes().size(), 3u);
}

// The two templates build the same thing, one top plane held above the level plane, but draw it in
// opposite directions. Normal, dimension position and finished state therefore differ, while the
// solved height must not.
TEST_F(ColumnFamily, PlainAndCircularColumnsHaveTheirTopHeldAtTheColumnHeight)
{
    const struct {
        const ColumnTemplate* t;
        // Signed distance along the plane's own normal. For the plain column the top lies at z =
        // 3000 with normal -z, so 3000 * -1 = -3000; the circular one gives +3000 for the same
        // height.
        double along; // "顶" drawn towards -x faces down, towards +x up
        Vector3d normal;
        ExpectedDimension dimension;
        bool finished;
    } cases[] = {
        {&kPlain, -3000, -Vector3d::UnitZ,
         {{L"顶", L"上下中心"}, {5000, 0, 750}, 200, kFrontNormal, &GetParamDef_ColumnHeightBuiltInParameter, 3000}, true},
        // Driven from the start, it needs no measure of its own.
        {&kCircular, 3000, Vector3d::UnitZ,
         {{L"顶", L"上下中心"}, {-7500, 0, 1500}, 500, kFrontNormal, &GetParamDef_ColumnHeightBuiltInParameter, 3000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t->name);
        Fresh();
        c.t->init(doc.get(), false);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(c.t->rows);
        EXPECT_EQ(Placement(), 4);
        // The three default planes and the top.
        EXPECT_EQ(Planes().size(), 4u);
        // No type and the host's extent: the square of its 10000 long segment.
        ExpectPlanes({{L"顶", c.normal, c.along, vexo::PRTRP_None, {-5000, -5000}, {5000, 5000}}});
        const auto made = Dimensions();
        ExpectDimensions(made, {c.dimension});
        EXPECT_EQ(made[0].constraint->IsCreationFinished(), c.finished);

        // Up to here the plane could simply have been placed at 3000. A new height followed by a
        // solve shows that the parameter really drives it and that the level plane is the fixed
        // end.
        ASSERT_TRUE(Set(&GetParamDef_ColumnHeightBuiltInParameter, 3600));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        // Reads z directly instead of the distance along the normal, so one expectation holds for
        // both drawing directions.
        EXPECT_NEAR(Plane(L"顶")->GetOrigin().Z(), 3600, 1e-6);
        EXPECT_EQ(Plane(L"上下中心")->GetOrigin(), Vector3d::Zero);
    }
}

// Two things about the lookup: with several default level planes the first is taken, and a plane
// without the default flag does not count at all.
TEST_F(ColumnFamily, ThePlainColumnTakesTheFirstVisibleLevelPlane)
{
    // A second default level plane, after the document's own.
    vexo::IReferencePlane* second = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-500, 0, 100}, {500, 0, 100}, Vector3d::UnitY);
    second->GetBasicInformation()->SetName(L"second");
    second->SetProjectReferenceType(vexo::PRTRP_DefaultZ);
    vexo::QueryAs<vexo::ReferencePlane>(second->GetElement()->AsNdbObject())->SetIsDefaultReferencePlane(true);
    Utility::InitColumnFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(ReferenceNames(Dimensions().at(0).dimension->GetReferences()), (std::vector<std::wstring>{L"顶", L"上下中心"}));

    // Without one that answers the query there is no level plane.
    vexo::testing::ResetHost();
    Fresh();
    // The plane stays in the document with its type; losing the flag is enough for the template to
    // report that there is none.
    DefaultPlane(vexo::PRTRP_DefaultZ)->SetIsDefaultReferencePlane(false);
    Utility::InitColumnFamilyDocument(doc.get(), false);
    EXPECT_EQ(Warnings(), Warned{L"默认的Z参照平面为空"});
    // Four planes with no constraint: the top is created before the level plane is looked up, and
    // it stays when that lookup fails.
    EXPECT_EQ(Planes().size(), 4u);
    EXPECT_EQ(ConstraintCount(), 0u);
}

// Listed in the order of creation, which the failure test relies on when it refuses the nth one.
// Entries without a parameter are the equal spacings: with "左" at -300, the centre at 0 and "右" at
// 300, the centre lies at 300 / 600 = 0.5.
const std::vector<ExpectedDimension> kRectangularDimensions = {
    {{L"左", L"右"}, {300, 800, 0}, 500, kPlanNormal, &GetParamDef_RectSectionWidthBuiltInParameter, 600},
    {{L"左", L"左右中心", L"右"}, {300, -800, 0}, 500, kPlanNormal, nullptr, 0.5},
    {{L"前", L"后"}, {700, 400, 0}, 500, kPlanNormal, &GetParamDef_RectSectionHeightBuiltInParameter, 800},
    {{L"前", L"前后中心", L"后"}, {-700, 400, 0}, 500, kPlanNormal, nullptr, 0.5},
    // From the level plane up, unlike the plain and circular columns.
    {{L"上下中心", L"顶"}, {-1500, 0, 1500}, 500, kFrontNormal, &GetParamDef_ColumnHeightBuiltInParameter, 3000},
};

// The full result of the most detailed template: five new planes, changed extents on the default
// planes, five dimensions, and then a solve with all three sizes changed.
TEST_F(ColumnFamily, TheRectangularColumnHasItsSectionPlanesSpacingsAndHeight)
{
    Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    ExpectRows(kRectangular.rows);
    EXPECT_EQ(Placement(), 4);
    // Section planes along +y ("左", "右") face +x, along +x ("前", "后") face -y.
    ExpectPlanes({
        {L"左", Vector3d::UnitX, -300, vexo::PRTRP_Left, {-800, -400}, {800, 3400}},
        {L"右", Vector3d::UnitX, 300, vexo::PRTRP_Right, {-800, -400}, {800, 3400}},
        {L"前", -Vector3d::UnitY, 400, vexo::PRTRP_Front, {-800, -400}, {800, 3400}},
        {L"后", -Vector3d::UnitY, -400, vexo::PRTRP_Back, {-800, -400}, {800, 3400}},
        {L"顶", Vector3d::UnitZ, 3000, vexo::PRTRP_None, {-2500, -2500}, {2500, 2500}},
        {L"前后中心", -Vector3d::UnitY, 0, vexo::PRTRP_DefaultX, {-800, -500}, {800, 3500}},
        {L"左右中心", Vector3d::UnitX, 0, vexo::PRTRP_DefaultY, {-900, -500}, {900, 3500}},
        {L"上下中心", Vector3d::UnitZ, 0, vexo::PRTRP_DefaultZ, {-1000, -1000}, {1000, 1000}},
    });
    // Distances alone would fix the size but not the position. The spacings tie the section to the
    // centre planes, which is why the solve below can expect it to stay centred.
    ExpectDimensions(Dimensions(), kRectangularDimensions);

    // 1000 wide, 1200 deep, 3600 high, centred on the default planes.
    ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, 1000));
    ASSERT_TRUE(Set(&GetParamDef_RectSectionHeightBuiltInParameter, 1200));
    ASSERT_TRUE(Set(&GetParamDef_ColumnHeightBuiltInParameter, 3600));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    const struct {
        const wchar_t* name;
        Vector3d origin;
    } placed[] = {{L"左", {-500, 0, 0}}, {L"右", {500, 0, 0}}, {L"前", {0, -600, 0}}, {L"后", {0, 600, 0}}, {L"顶", {0, 0, 3600}}};
    for (const auto& p : placed) {
        const vexo::IReferencePlane* plane = Plane(p.name);
        // Compares the position along the normal, because a shift within the plane does not change
        // the plane. For "前": (0, -600, 0) with normal -y gives 600.
        const double along = plane->GetOrigin().Dot(plane->GetNormal());
        EXPECT_NEAR(along, p.origin.Dot(plane->GetNormal()), 1e-6) << vexo::StringUtil::ToString(p.name);
    }
    // The solver could also reach the sizes by moving the centre planes; these must stay where
    // they were.
    for (const wchar_t* name : {L"左右中心", L"前后中心", L"上下中心"}) EXPECT_EQ(Plane(name)->GetOrigin(), Vector3d::Zero);
}

// The template takes its two centre planes from a view and not from the document as a whole. The
// test first removes that view and then replaces it with one that shows just one of them.
TEST_F(ColumnFamily, TheCentrePlanesAreThoseTheBaseLevelShows)
{
    // No base-level view: the plan system shows them as well, and nothing is said.
    vexo::FaultInjection::Get().FailNth("default-model-view", 3);
    Fresh();
    ASSERT_EQ(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), L"BMVI_BaseLevel"), nullptr);
    Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    ExpectDimensions(Dimensions(), kRectangularDimensions);

    // A base level drawn upright (x-z) shows "左右中心" edge-on but not "前后中心".
    vexo::testing::ResetHost();
    vexo::FaultInjection::Get().FailNth("default-model-view", 3);
    Fresh();
    // The view spans x and z, so its normal is X × Z = -y. "左右中心" with normal x is perpendicular
    // to it, whereas "前后中心" is parallel to the view and has no line in it.
    ASSERT_NE(vexo::OxaModelViewUtil::CreateModelView(doc.get(), L"BMVI_BaseLevel",
                                                      vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ),
                                                      Plane(L"前后中心")->GetElementId()),
              nullptr);
    Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
    EXPECT_EQ(Warnings(), Warned{L"默认的X参照平面为空"});
    // Width distance, width spacing and depth distance are made. The fourth, the depth spacing, is
    // the first that needs the missing centre plane.
    EXPECT_EQ(Dimensions().size(), 3u);
}

// Shows the order of the steps by stopping at one after the other: rows, section planes, top,
// extents, then the five dimensions. Whatever was made before the failure is kept.
TEST_F(ColumnFamily, EachFailureOfTheRectangularColumnEndsItWithItsWarning)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Warned warnings;
        std::size_t newPlanes;
        std::size_t dimensions;
    };
    // Returns a function that arms the fault later, after the reset in the loop. Kind and number
    // are captured by value, since the parameters no longer exist when it runs.
    auto fail = [](const char* kind, int nth) { return [=] { vexo::FaultInjection::Get().FailNth(kind, nth); }; };
    // Default planes are created with the document, so the fault needs a new one. The numbers
    // follow the order of creation: 1 is "左右中心", 2 "前后中心", 3 "上下中心".
    auto without = [this](int plane) {
        return [this, plane] {
            vexo::FaultInjection::Get().FailNth("default-reference-plane", plane);
            Fresh();
        };
    };
    // A refused constraint still leaves its dimension, a refused dimension leaves nothing. So
    // refusing the second constraint ends with 2 dimensions, the fifth with 5, while refusing the
    // first dimension ends with 0.
    const Case cases[] = {
        {"the third plane refused", fail("reference-plane-creation", 3), {L"柱截面高底侧参照平面"}, 2, 0},
        {"the top refused", fail("reference-plane-creation", 5), {L"柱高顶侧参照平面"}, 4, 0},
        {"something in the plane category that is no plane", [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); },
         {L"pRefPlane为空"}, 5, 0},
        {"the width distance refused", fail("dimension-creation", 1), {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 5, 0},
        {"the width spacing refused", fail("constraint-creation", 2), {L"创建等分约束失败"}, 5, 2},
        {"no 左右中心", without(1), {L"默认的Y参照平面为空"}, 5, 1},
        {"no 前后中心", without(2), {L"默认的X参照平面为空"}, 5, 3},
        {"no 上下中心", without(3), {L"默认的Z参照平面为空"}, 5, 4},
        {"the column height distance refused", fail("constraint-creation", 5),
         {L"无法创建FamilyDistanceConstraint", L"创建距离约束失败"}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        Fresh();
        c.prepare();
        // Counted after prepare, because some cases start with two default planes and not three.
        // The difference is then what the template itself added.
        const std::size_t planes = Planes().size();
        Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Planes().size() - planes, c.newPlanes);
        EXPECT_EQ(Dimensions().size(), c.dimensions);
        // Parameters come before any geometry, so even the earliest of these failures finds the
        // rows complete.
        ExpectRows(kRectangular.rows);
    }
}

// A refused width row does not end the template at once. It goes on to the planes and stops when
// the width distance is to be given its driving parameter, which does not exist.
TEST_F(ColumnFamily, AFailedWidthRowSkipsTheOtherSectionRowsAndStopsWhereTheWidthIsBound)
{
    ASSERT_TRUE(Taken(L"RectSectionWidth"));
    Utility::InitRectangleColumnFamilyDocument(doc.get(), false);
    Warned warned = templatetest::kRefusedRow;
    warned.insert(warned.end(), {L"创建柱模板截面宽参数有问题", L"pFamParameterDefinition为空"});
    EXPECT_EQ(Warnings(), warned);
    // The section height and the column height are skipped together with the width, while section
    // type and rotation are still created.
    EXPECT_EQ(Definition(&GetParamDef_RectSectionHeightBuiltInParameter), nullptr);
    EXPECT_EQ(Definition(&GetParamDef_ColumnHeightBuiltInParameter), nullptr);
    ExpectRows({kRectangular.rows[5], kRectangular.rows[6]}); // section type and rotation
    // 3 default planes and all 5 new ones; the extent checked next shows that the step after them
    // was reached as well.
    EXPECT_EQ(Planes().size(), 8u);
    EXPECT_EQ(Plane(L"左右中心")->GetMaxPoint(), vexo::Vector2d(900, 3500));
    const auto made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    // The distance exists and is finished, but no parameter drives it: binding failed after the
    // dimension and its constraint had been made. The spacing that would follow is missing.
    EXPECT_FALSE(made[0].constraint->GetDrivingParameterId().GetIsValidId());
    EXPECT_TRUE(made[0].constraint->IsCreationFinished());
}

// Plain and circular react differently to a refused row. The expected counts record how many other
// rows still come and whether a plane is made.
TEST_F(ColumnFamily, PlainAndCircularFailuresStopWhereTheirPartSays)
{
    struct Case {
        const char* what;
        const ColumnTemplate* t;
        std::function<void()> prepare;
        Warned warnings;
        // For a refused row, 2 of 3 rows with the plain template means that the structure type was
        // still tried after the laying type; 4 of 5 with the circular one means that all others
        // were. Neither goes on to a plane.
        std::size_t parameters; // besides the document's two
        std::size_t newPlanes;
    };
    const Warned& refused = templatetest::kRefusedRow;
    // Puts the general texts of a refused row in front of the ones a case adds, since both
    // templates report the refusal first and then their own message.
    auto with = [&](std::initializer_list<const wchar_t*> more) {
        Warned out = refused;
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    const Case cases[] = {
        // Nothing after the placement type: the other two rows are not tried.
        {"plain: the height's name taken", &kPlain, [this] { ASSERT_TRUE(Taken(L"ColumnHeight")); }, with({L"创建墙模板参数有问题"}), 0, 0},
        {"plain: the laying type's name taken", &kPlain, [this] { ASSERT_TRUE(Taken(L"ColumnLayingType")); },
         with({L"创建柱模板参数有问题"}), 2, 0},
        {"plain: the top refused", &kPlain, [] { vexo::FaultInjection::Get().FailNth("reference-plane-creation", 1); },
         {L"创建参照平面失败"}, 3, 0},
        {"plain: the distance refused", &kPlain, [] { vexo::FaultInjection::Get().FailNth("dimension-creation", 1); },
         {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 3, 1},
        // The first row's failure does not stop the other four.
        {"circular: the laying type's name taken", &kCircular, [this] { ASSERT_TRUE(Taken(L"ColumnLayingType")); },
         with({L"创建柱模板参数有问题"}), 4, 0},
        {"circular: no 上下中心", &kCircular,
         [this] {
             // The third default plane is the level plane. The top is made before it is looked up,
             // so this case still ends with one new plane.
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 3);
             Fresh();
         },
         {L"默认的Z参照平面为空"}, 5, 1},
        {"circular: the distance refused", &kCircular, [] { vexo::FaultInjection::Get().FailNth("constraint-creation", 1); },
         {L"无法创建FamilyDistanceConstraint", L"创建距离约束失败"}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        Fresh();
        c.prepare();
        // Taken after prepare, so the user parameter that occupies a name is part of the starting
        // count and not mistaken for a row of the template.
        const std::size_t parameters = ParameterCount(), planes = Planes().size();
        c.t->init(doc.get(), false);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(ParameterCount() - parameters, c.parameters);
        EXPECT_EQ(Planes().size() - planes, c.newPlanes);
        // The circular column sets the placement type only at its end.
        EXPECT_EQ(Placement(), c.t == &kPlain ? 4 : 0);
    }
}

TEST_F(ColumnFamily, WithoutDocumentOrFamilyManagerEachTemplateSaysSo)
{
    for (const ColumnTemplate* t : kTemplates) t->init(nullptr, false);
    // The helper that adds the rectangular rows is called directly, since through its template a
    // null document would be stopped earlier. Its warning is the fourth of four equal texts.
    templatetest::Peer::AddRectangleColumnParamterDefination(nullptr, 600.0, 800.0, 3000.0);
    EXPECT_EQ(Warnings(), (Warned{L"pDbDoc为空", L"pDbDoc为空", L"pDbDoc为空", L"pDbDoc为空"}));

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitColumnFamilyDocument(project.get(), false);
    Utility::InitRectangleColumnFamilyDocument(project.get(), false);
    EXPECT_EQ(Warnings(), (Warned{L"pFamilyManager为空", L"pFamilyManager为空"}));

    vexo::testing::ResetHost();
    // This document has a family manager but no placement definition. Both templates look that up
    // before creating rows, which is why the parameter list is empty at the end.
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument(); // no placement type
    Utility::InitColumnFamilyDocument(bare.get(), false);
    Utility::InitRectangleColumnFamilyDocument(bare.get(), false);
    EXPECT_EQ(Warnings(), (Warned{L"InstancePlacementTypeBuiltInParamter参数定义为空", L"InstancePlacementTypeBuiltInParamter参数定义为空"}));
    EXPECT_TRUE(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().empty());
}

// Rows are found again and reset, but planes, dimensions and constraints are created anew without
// looking for earlier ones. Calling a template twice therefore doubles its geometry.
TEST_F(ColumnFamily, ASecondCallSetsTheValuesAgainAndAddsASecondSetOfPlanesAndConstraints)
{
    const struct {
        const ColumnTemplate* t;
        // Plain and circular have one plane of their own, so 3 + 2 * 1 = 5; the rectangular one
        // has five, so 3 + 2 * 5 = 13. The dimensions double likewise, from 1 to 2 and from 5 to
        // 10.
        std::size_t planes;      // 3 + twice its own
        std::size_t dimensions;
    } cases[] = {{&kPlain, 5, 2}, {&kCircular, 5, 2}, {&kRectangular, 13, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t->name);
        Fresh();
        c.t->init(doc.get(), false);
        // Without a changed height the second call could leave the value alone and still pass.
        // Starting from 4200, the 3000 in the table proves the reset.
        ASSERT_TRUE(Set(&GetParamDef_ColumnHeightBuiltInParameter, 4200));
        c.t->init(doc.get(), false);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(c.t->rows);
        EXPECT_EQ(Placement(), 4);
        EXPECT_EQ(Planes().size(), c.planes);
        EXPECT_EQ(Dimensions().size(), c.dimensions);
        // Both sets hang on the same height parameter and level plane, so they ask for the same
        // position and the solver can satisfy them together.
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        for (const auto* p : Planes()) {
            // Two planes now have this name. Going through the list checks both, where a lookup by
            // name returns a single plane.
            if (p->GetBasicInformation()->GetName() == L"顶") {
                EXPECT_NEAR(p->GetOrigin().Z(), 3000, 1e-6);
            }
        }
    }
}

} // namespace
