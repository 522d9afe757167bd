// The frame every architecture template shares: the opening of an initialiser in its two forms,
// the parameter rows, setting a built-in parameter, the document's reference planes, and the
// operations that do nothing.
#include "ArchitectureFixture.h"

#include "VexoFoundation/FaultInjection.h"
#include "OxaArchitectureFamilyModule.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoModel/Document.h"

#include <array>

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::ArchitectureTest;
using archtest::Footprint;
using archtest::Warnings;
using Steps = tesk::FamArchitectureTemplateSteps;
using vexo::Vector3d;

constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kBool = vexo::ParameterStorageType::Bool;

class Frame : public ArchitectureTest {
protected:
    // A coordinate-system value that neither opening writes, so that a write shows.
    void MarkCoordinateSystem()
    {
        // Two points give a count the openings cannot produce, since they write 0 or 6. An ASSERT
        // in a helper returns from the helper and not from the test, so a failed write is reported
        // but the test goes on.
        ASSERT_TRUE(fm->SetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter),
                                                 vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(
                                                     std::vector<Vector3d>{{1, 2, 3}, {4, 5, 6}})));
    }
    // 99 stands for no value at all, which keeps a dropped definition apart from an empty
    // coordinate system with its 0 points. The marked value gives 2 and a pair of default
    // coordinates 6, so the four states cannot be confused.
    std::size_t CoordinatePoints() const { return CoordinateSystem() ? CoordinateSystem()->GetPoints().size() : 99; }
};

TEST_F(Frame, BothOpeningsSetTheCoordinateSystemThenThePlacementType)
{
    using Setting = Steps::Setting;
    using Value = Steps::CoordinateValue;
    struct Case {
        const char* name;
        Steps::Opening opening;
        std::size_t points; // of the coordinate system written: none, or two systems of three points
    };
    // The third case asks for placement 2 where the others ask for 4, so an opening that wrote a
    // fixed placement would fail here.
    const Case cases[] = {
        {"direct, empty", {Setting::Direct, Value::Empty, 4}, 0},
        {"direct, two default coordinates", {Setting::Direct, Value::TwoDefaultCoordinates, 4}, 6},
        {"through SetBuiltInParameter, empty", {Setting::ThroughSetBuiltInParameter, Value::Empty, 2}, 0},
        {"through SetBuiltInParameter, two default coordinates",
         {Setting::ThroughSetBuiltInParameter, Value::TwoDefaultCoordinates, 4},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check for no warnings is exact, so nothing recorded in the previous case may remain;
        // the new document then brings back the default parameters to be marked and written again.
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
        MarkCoordinateSystem();
        EXPECT_TRUE(Steps::Open(doc.get(), c.opening));
        EXPECT_TRUE(Warnings().empty());
        EXPECT_EQ(CoordinatePoints(), c.points);
        EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), c.opening.placement);
        if (c.points == 6) {
            vexo::Coordinate3d first, second;
            ASSERT_TRUE(CoordinateSystem()->GetCoordinates(first, second));
            EXPECT_EQ(first, vexo::Coordinate3d());
            EXPECT_EQ(second, vexo::Coordinate3d());
        }
        // The last figure is the placement type just written, so the expected print has to follow
        // the case.
        EXPECT_EQ(Print(), (Footprint{2, 3, 0, 0, c.opening.placement})); // nothing added
    }
}

// The two forms differ in what a missing definition means. The direct one returns false at the
// first gap, while the other passes over the false answer of SetBuiltInParameter, goes on to the
// next setting and returns true.
TEST_F(Frame, AMissingDefinitionEndsTheDirectOpeningAndIsPassedOverByTheOther)
{
    using Setting = Steps::Setting;
    struct Case {
        const char* name;
        Setting setting;
        templatetest::BuiltIn missing;
        bool result;
        std::vector<std::wstring> warnings;
        std::size_t points; // of the coordinate system afterwards: 2 as marked, 0 written
        int placement;      // -99999: the definition is gone
    };
    const auto placement = &GetParamDef_InstancePlacementTypeBuiltInParamter;
    const auto coordinate = &GetParamDef_CoordinateSystemBuiltInParameter;
    // The coordinate system is written before the placement type, and the numbers show it. With
    // the placement missing, both forms have already emptied the coordinate system (0 points).
    // With the coordinate system missing, the direct form stops and the placement stays 0, while
    // the other form still writes 4; the points read 99 because there is no value left to count.
    const Case cases[] = {
        {"direct, no placement type", Setting::Direct, placement, false,
         {L"InstancePlacementTypeBuiltInParamter参数定义为空"}, 0, -99999},
        {"direct, no coordinate system", Setting::Direct, coordinate, false,
         {L"CoordinateSystemBuiltInParameter参数定义为空"}, 99, 0},
        {"through SetBuiltInParameter, no placement type", Setting::ThroughSetBuiltInParameter, placement, true,
         {L"parameter为空"}, 0, -99999},
        {"through SetBuiltInParameter, no coordinate system", Setting::ThroughSetBuiltInParameter, coordinate, true,
         {L"parameter为空"}, 99, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
        MarkCoordinateSystem();
        // Dropped after the marking, because MarkCoordinateSystem needs the definition to write
        // its value.
        Drop(c.missing);
        EXPECT_EQ(Steps::Open(doc.get(), {c.setting, Steps::CoordinateValue::Empty, 4}), c.result);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(CoordinatePoints(), c.points);
        EXPECT_EQ(Int(placement), c.placement);
    }
}

// A null document and a document without a family manager are refused by separate guards, so each
// leaves its own warning; the list at the end fixes both texts and their order.
TEST_F(Frame, AnOpeningWithoutAFamilyDocumentTouchesNothing)
{
    const Steps::Opening opening{Steps::Setting::Direct, Steps::CoordinateValue::Empty, 4};
    EXPECT_FALSE(Steps::Open(nullptr, opening));
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(Steps::Open(project.get(), opening));
    EXPECT_TRUE(project->GetAllElements().empty());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空"}));
}

// The return value is the family manager's own answer, and a warning is added where the manager or
// the definition cannot be found. A caller that needs to tell a refused value from a missing
// definition has to look at the warnings.
TEST_F(Frame, SetBuiltInParameterAnswersWhatTheFamilyManagerDoes)
{
    const vexo::UniIdentity placement = GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid();
    EXPECT_TRUE(Access::SetBuiltInParameter(doc.get(), placement, vexo::NewOwnerPtr<vexo::ParameterValueInt>(6)));
    EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 6);
    EXPECT_TRUE(Warnings().empty());

    // A value the family refuses (a formula over it would divide by zero): the manager's answer,
    // no warning of its own.
    ASSERT_TRUE(Row(&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 400));
    // The thickness row has to exist before a formula can name it. At 400 the formula gives 100 /
    // 400 = 0.25; at 0 it has no value, which is why the family turns down the next write.
    ASSERT_TRUE(Row(&GetParamDef_ColumnLengthCompensationBuiltInParameter, 0, false, L"100 / FloorOrRoofThickness"));
    EXPECT_FALSE(Access::SetBuiltInParameter(doc.get(), GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid(),
                                             vexo::NewOwnerPtr<vexo::ParameterValueDouble>(0)));
    EXPECT_EQ(Number(&GetParamDef_FloorOrRoofThicknessBuiltInParameter), 400);
    EXPECT_TRUE(Warnings().empty());

    // A definition the family lacks, and no family at all.
    EXPECT_FALSE(Access::SetBuiltInParameter(doc.get(), GetParamDef_WallHeightBuiltInParameter()->GetUid(),
                                             vexo::NewOwnerPtr<vexo::ParameterValueDouble>(3000)));
    // Setting a value does not create the definition: a missing one stays missing, and adding it
    // is the work of the rows.
    EXPECT_EQ(Definition(&GetParamDef_WallHeightBuiltInParameter), nullptr);
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(Access::SetBuiltInParameter(project.get(), placement, vexo::NewOwnerPtr<vexo::ParameterValueInt>(6)));
    EXPECT_FALSE(Access::SetBuiltInParameter(nullptr, placement, vexo::NewOwnerPtr<vexo::ParameterValueInt>(6)));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"parameter为空", L"pFamilyManager为空", L"pFamilyManager为空"}));
}

TEST_F(Frame, RowsCarryEveryColumnIntoTheFamily)
{
    using Row = Steps::ParameterRow;
    // The rows differ from one another in storage kind, instance flag, process type and parameter
    // type, so a column that was ignored would show in at least one of them. The formula row
    // stands last because it names the thickness, whose row must already be in the family.
    const Row rows[] = {
        {&GetParamDef_FloorTopFaceNodeTagBuiltInParameter, kInt, 0, true, nullptr, vexo::PPT_Formula, tesk::FPT_Length,
         Steps::kRowFailed},
        {&GetParamDef_FloorOrRoofThicknessBuiltInParameter, kDouble, 400, false, nullptr, vexo::PPT_Value, tesk::FPT_Length,
         Steps::kRowFailed},
        {&GetParamDef_SectionRotateAngleBuiltInParameter, kDouble, 0.5, true, nullptr, vexo::PPT_Value, tesk::FPT_Angle,
         Steps::kRowFailed},
        {&GetParamDef_SectionTypeBuiltInParameter, kInt, 2, false, nullptr, vexo::PPT_Formula, tesk::FPT_Integer,
         Steps::kRowFailed},
        {&GetParamDef_ProfileFlipBuiltInParameter, kBool, 1, false, nullptr, vexo::PPT_Value, tesk::FPT_Length,
         Steps::kRowFailed},
        {&GetParamDef_ColumnLengthCompensationBuiltInParameter, kDouble, 0, true, L"FloorOrRoofThickness / 2",
         vexo::PPT_Value, tesk::FPT_Length, Steps::kRowFailed},
    };
    ASSERT_TRUE(Steps::AddRows(doc.get(), rows));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Print().parameters, 2u + std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.parameter()->GetName());
        tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(fm->GetParameterValueStorage(d)->GetStorageType(), r.kind);
        EXPECT_EQ(d->IsInstance(), r.isInstance);
        EXPECT_EQ(d->GetFormula(), r.formula ? r.formula : L"");
        EXPECT_EQ(d->GetProcessType(), r.processType);
        EXPECT_EQ(d->GetParameterType(), r.parameterType);
        // A formula overrides the value column: the compensation row carries 0 but evaluates to
        // something else, so its value is checked after the loop.
        if (!r.formula) {
            EXPECT_EQ(Number(r.parameter), r.value);
        }
    }
    EXPECT_EQ(Number(&GetParamDef_ColumnLengthCompensationBuiltInParameter), 200); // 400 / 2, by its formula
}

TEST_F(Frame, ARefusedRowEndsTheRowsAfterItsOwnWarningAndKeepsTheOnesBefore)
{
    using Row = Steps::ParameterRow;
    const Row rows[] = {
        {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 1500, false, nullptr, vexo::PPT_Value, tesk::FPT_Length,
         Steps::kRowFailed},
        {&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 1800, false, nullptr, vexo::PPT_Value, tesk::FPT_Length,
         L"创建柱模板截面高参数有问题"},
        {&GetParamDef_WallHeightBuiltInParameter, kDouble, 3000, false, nullptr, vexo::PPT_Value, tesk::FPT_Length,
         Steps::kRowFailed},
    };
    // The second row's name is occupied beforehand, so the manager refuses that row while nothing
    // stands in the way of the first and the third.
    TakeName(&GetParamDef_RectSectionHeightBuiltInParameter);
    EXPECT_FALSE(Steps::AddRows(doc.get(), rows));
    // One failure is reported three times, from the inside out: the manager's refusal, the check
    // for the null definition, and last the text the row itself carries in place of kRowFailed.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空",
                                                     L"创建柱模板截面高参数有问题"}));
    // There is no rollback: the width added before the failure stays at 1500, and the wall height
    // after it is not attempted.
    EXPECT_EQ(Number(&GetParamDef_RectSectionWidthBuiltInParameter), 1500);
    EXPECT_EQ(Definition(&GetParamDef_RectSectionHeightBuiltInParameter), nullptr);
    EXPECT_EQ(Definition(&GetParamDef_WallHeightBuiltInParameter), nullptr);
}

TEST_F(Frame, TheReferencePlanesKeepTheHostsOrderAndAPlaceForAnElementThatIsNoPlane)
{
    // Added before the new plane, so the order of creation puts it at index 3, between the three
    // default planes and the plane at index 4.
    const vexo::ElementId stranger = vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
    ASSERT_TRUE(stranger.GetIsValidId());
    vexo::IReferencePlane* after = PlaneX(700, L"上下中心"); // the same name as a default plane, made later

    // The same category query is run beside the helper's list, so the two can be compared index by
    // index. The result is not filtered, and its callers must expect null entries.
    const std::vector<vexo::IReferencePlane*> planes = Access::GetAllReferencePlane(doc.get());
    const std::vector<vexo::IElement*> elements = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
        doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true);
    ASSERT_EQ(planes.size(), 5u); // three default planes, the stranger, the new plane
    ASSERT_EQ(elements.size(), planes.size());
    for (std::size_t i = 0; i < planes.size(); ++i) {
        SCOPED_TRACE(i);
        if (elements[i]->GetElementId() == stranger) {
            EXPECT_EQ(planes[i], nullptr);
        } else {
            ASSERT_NE(planes[i], nullptr);
            EXPECT_EQ(planes[i]->GetElementId(), elements[i]->GetElementId());
        }
    }
    EXPECT_EQ(planes[3], nullptr);
    EXPECT_EQ(planes[4], after);

    // A lookup passes over the empty place and takes the first of two planes of one name.
    EXPECT_EQ(Steps::FindPlane(doc.get(), L"上下中心"), DefaultPlane(vexo::PRTRP_DefaultZ));
    // The name has to match as a whole; the first two characters of an existing name find nothing.
    EXPECT_EQ(Steps::FindPlane(doc.get(), L"上下"), nullptr);
    EXPECT_TRUE(Warnings().empty());

    EXPECT_TRUE(Access::GetAllReferencePlane(nullptr).empty());
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_TRUE(Access::GetAllReferencePlane(project.get()).empty());
}

TEST_F(Frame, PlanesAreFoundByTheirTranslatedNamesAmongAllOrTheVisibleOnes)
{
    vexo::TranslatorManager::Get()->AddTranslation(tesk::ArchitectureFamilyModule::TranslationDomain, L"右", L"Right");
    vexo::IReferencePlane* right = PlaneX(500, L"Right");
    vexo::IReferencePlane* untranslated = PlaneX(600, L"右");
    // The key is translated before the comparison, so the plane named Right is found and the one
    // that carries the untranslated key is not.
    EXPECT_EQ(Steps::FindPlane(doc.get(), L"右"), right);

    // Here front spans X and Z, and level spans X and Y. A plane counts as visible where it is
    // seen edge-on as a line, so one with its normal along Y shows in level but not in front.
    const vexo::Coordinate3d front(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);
    const vexo::Coordinate3d level(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY);
    EXPECT_EQ(Steps::FindVisiblePlane(doc.get(), front, L"右"), right);
    EXPECT_EQ(Steps::FindVisiblePlane(doc.get(), front, L"上下中心"), DefaultPlane(vexo::PRTRP_DefaultZ));
    EXPECT_EQ(Steps::FindVisiblePlane(doc.get(), front, L"前后中心"), nullptr); // seen face-on from the front
    EXPECT_EQ(Steps::FindVisiblePlane(doc.get(), level, L"前后中心"), DefaultPlane(vexo::PRTRP_DefaultX));
    // Making sure the second plane really exists keeps the first lookup meaningful: the plane was
    // passed over, not absent.
    EXPECT_NE(untranslated, nullptr);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(Frame, TheCastingStairParametersAndTheAssignmentsChangeNothing)
{
    // The print and the element count describe the document before the calls, while the journal
    // checked below starts from the reset and can hold just what the two calls add.
    const Footprint before = Print();
    const std::size_t elements = doc->GetAllElements().size();
    vexo::testing::ResetHost();
    Arch::AddCastingStairParameters(doc.get());
    Arch::AddCastingStairParameters(nullptr);
    EXPECT_EQ(Print(), before);
    EXPECT_EQ(doc->GetAllElements().size(), elements);
    EXPECT_TRUE(vexo::testing::JournalKinds().empty());

    Arch a, b;
    EXPECT_EQ(&(a = b), &a);
    EXPECT_EQ(&(a = std::move(b)), &a);
}

} // namespace
