// The tee and the cross on their shared skeleton: rows and formulas, the planes, lines and
// constraints each makes, where they stand after the first solve and after a changed length,
// the names they look up as the translator gives them, and short lists ending the fitting.
#include "MepFixture.h"

#include "OxaFamilyService/FamilyParameterDefinition.h"

namespace {

using namespace meptest;
using vexo::GNRT_EndPoint;
using vexo::GNRT_StartPoint;
using vexo::GNRT_Whole;

class TeeCross : public MepTest {
protected:
    vexo::ElementId P3() const { return DefaultPlane(vexo::PRTRP_DefaultX)->GetElementId(); }
    vexo::ElementId P4() const { return DefaultPlane(vexo::PRTRP_DefaultY)->GetElementId(); }
    vexo::ElementId PlaneId(std::size_t i) const { return OwnPlanes().at(i)->GetElementId(); }
    vexo::ElementId LineId(std::size_t i) const { return Lines().at(i)->GetElementId(); }

    // The skeleton's constraints, first of every tee and cross: the lines on the centre planes,
    // their ends on the end planes (planes: right 0, left 1, branch 2; lines: left 0, right 1,
    // branch 2), the run's ends symmetric about x = 0 and its left half driven.
    std::vector<Tie> SkeletonTies() const
    {
        const vexo::ElementId right = PlaneId(0), left = PlaneId(1), branch = PlaneId(2);
        const vexo::ElementId l0 = LineId(0), l1 = LineId(1), l2 = LineId(2);
        return {
            {tesk::FCT_LiesOn, {P3(), l0}, {GNRT_Whole, GNRT_Whole}, L""},
            {tesk::FCT_LiesOn, {P3(), l1}, {GNRT_Whole, GNRT_Whole}, L""},
            {tesk::FCT_LiesOn, {P4(), l2}, {GNRT_Whole, GNRT_Whole}, L""},
            {tesk::FCT_LiesOn, {left, l0}, {GNRT_Whole, GNRT_EndPoint}, L""},
            {tesk::FCT_LiesOn, {right, l1}, {GNRT_Whole, GNRT_EndPoint}, L""},
            {tesk::FCT_LiesOn, {branch, l2}, {GNRT_Whole, GNRT_EndPoint}, L""},
            {tesk::FCT_DistanceRatio, {left, P4(), right}, {GNRT_Whole, GNRT_Whole, GNRT_Whole}, L""},
            {tesk::FCT_Distance, {left, P4()}, {GNRT_Whole, GNRT_Whole}, L"长度1"},
        };
    }

    // The skeleton's planes (right run, left run, branch) and lines (left, right, branch) stand
    // where the run length and the branch length put them; a cross's fourth leg too.
    void ExpectSkeleton(double run, double branch, double fourth = 0)
    {
        const std::vector<vexo::IReferencePlane*> planes = OwnPlanes();
        const std::vector<tesk::FamilyReferenceLine*> lines = Lines();
        ASSERT_EQ(planes.size(), fourth ? 4u : 3u);
        ASSERT_EQ(lines.size(), fourth ? 4u : 3u);
        EXPECT_TRUE(Near(planes[0]->GetOrigin(), {run, 0, 0}));
        EXPECT_TRUE(Near(planes[1]->GetOrigin(), {-run, 0, 0}));
        EXPECT_TRUE(Near(planes[2]->GetOrigin(), {0, -branch, 0}));
        const Vector3d ends[] = {{-run, 0, 0}, {run, 0, 0}, {0, -branch, 0}, {0, fourth, 0}};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_TRUE(Near(Start(lines[i]), Vector3d::Zero));
            EXPECT_TRUE(Near(End(lines[i]), ends[i]));
        }
        if (fourth) {
            EXPECT_TRUE(Near(planes[3]->GetOrigin(), {0, fourth, 0}));
        }
    }
};

// Both make their skeleton planes alike: named, drawn 3600 by 4500, standing upright.
TEST_F(TeeCross, TheSkeletonsPlanesAreNamedAndDrawnAlikeAndItsLinesInactive)
{
    for (auto init : {&tesk::FamMEPTemplates::InitTeeFamilyDocument, &tesk::FamMEPTemplates::InitCrossFamilyDocument}) {
        NewDocument();
        Translate({{L"参照平面", L"Reference plane"}});
        init(doc.get());
        for (const vexo::IReferencePlane* p : OwnPlanes()) {
            EXPECT_EQ(p->GetBasicInformation()->GetName(), L"Reference plane");
            EXPECT_EQ(p->GetMinPoint(), vexo::Vector2d(-1800, -2250));
            EXPECT_EQ(p->GetMaxPoint(), vexo::Vector2d(1800, 2250));
            EXPECT_NEAR(p->GetNormal().Z(), 0, 1e-12);
        }
        for (const tesk::FamilyReferenceLine* l : Lines()) {
            EXPECT_FALSE(l->IsActive());
            EXPECT_FALSE(l->IsArc());
            EXPECT_EQ(l->GetWorkPlaneId(), DefaultPlane(vexo::PRTRP_DefaultZ)->GetElementId());
        }
        vexo::TranslatorManager::Get()->Clear();
    }
}

TEST_F(TeeCross, TheTeesRowsAreItsLengthsWithTheShoulderAddedByFormula)
{
    tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
    const std::vector<Row> expected = {
        Length(L"肩部", 5),
        Length(L"长度3a", 150),
        {L"长度3", 155, L"长度3a+肩部", 4, 2, true}, // 150 + 5
        Length(L"长度1a", 150),
        {L"长度1", 155, L"长度1a+肩部", 4, 2, true},
        Length(L"内衬厚度", 0),
        Length(L"隔热层厚度", 0),
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ComponentName(), L"MEPTeeComponent");
}

TEST_F(TeeCross, TheTeeTiesItsLinesToThePlanesAndItsPlanesToItsLengths)
{
    tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
    ASSERT_TRUE(Warnings().empty());
    std::vector<Tie> expected = SkeletonTies();
    const vexo::ElementId branch = PlaneId(2), l0 = LineId(0), l1 = LineId(1), l2 = LineId(2);
    expected.insert(expected.end(), {
        {tesk::FCT_Distance, {branch, P3()}, {GNRT_Whole, GNRT_Whole}, L"长度3"},
        {tesk::FCT_CoincidentPoints, {l0, l2}, {GNRT_StartPoint, GNRT_StartPoint}, L""},
        {tesk::FCT_CoincidentPoints, {l1, l2}, {GNRT_StartPoint, GNRT_StartPoint}, L""},
    });
    EXPECT_EQ(Ties(), expected);
    EXPECT_EQ(dynamic_cast<tesk::FamilyDistanceRatioConstraint*>(ConstraintsOf(tesk::FCT_DistanceRatio)[0])->GetRatio(), 0.5);
    // The dimensions: the equal spacing's, the run's and the branch's.
    const auto dimensions = DimensionList();
    ASSERT_EQ(dimensions.size(), 3u);
    const Vector3d positions[] = {{0, 1200, 0}, {0, 1500, 0}, {-1200, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dimensions[i]->GetPosition(), positions[i]);
        EXPECT_EQ(dimensions[i]->GetOffset(), 500);
        EXPECT_EQ(dimensions[i]->IsEqualSpacing(), i == 0);
    }
    // Made where the lengths put them: the first solve moves nothing.
    ExpectSkeleton(155, 155);
}

TEST_F(TeeCross, AChangedTeeLengthMovesItsEndsThroughTheFormulas)
{
    struct Case {
        const wchar_t* parameter;
        double value;
        double run, branch; // centre to run ends, to branch end
    };
    const Case cases[] = {
        {L"肩部", 10, 160, 160},   // 150 + 10 on both legs
        {L"长度1a", 200, 205, 155}, // 200 + 5 on the run only
        {L"长度3a", 300, 155, 305}, // 300 + 5 on the branch only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.parameter));
        NewDocument();
        tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
        ASSERT_TRUE(Set(c.parameter, c.value));
        EXPECT_NEAR(fm->GetDoubleValue(Parameter(L"长度1")), c.run, 1e-9);
        EXPECT_NEAR(fm->GetDoubleValue(Parameter(L"长度3")), c.branch, 1e-9);
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ExpectSkeleton(c.run, c.branch);
    }
}

TEST_F(TeeCross, FormulasAndLookupsUseTheNamesAsTheTranslatorGaveThem)
{
    // ASCII names: the formulas read them, the skeleton finds its run length by its translation;
    // a percent sign in a name is kept as it stands.
    Translate({{L"肩部", L"Shoulder"},
               {L"长度3a", L"Leg3a"},
               {L"长度3", L"Leg%%3"},
               {L"长度1a", L"Leg1a"},
               {L"长度1", L"Leg%%1"},
               {L"内衬厚度", L"Lining"},
               {L"隔热层厚度", L"Insulation"}});
    tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
    EXPECT_TRUE(Warnings().empty());
    const std::vector<Row> expected = {
        Length(L"Shoulder", 5),
        Length(L"Leg3a", 150),
        {L"Leg%%3", 155, L"Leg3a+Shoulder", 4, 2, true},
        Length(L"Leg1a", 150),
        {L"Leg%%1", 155, L"Leg1a+Shoulder", 4, 2, true},
        Length(L"Lining", 0),
        Length(L"Insulation", 0),
    };
    EXPECT_EQ(Rows(), expected);
    const auto distances = ConstraintsOf(tesk::FCT_Distance);
    ASSERT_EQ(distances.size(), 2u);
    EXPECT_EQ(Driver(distances[0]), L"Leg%%1");
    EXPECT_EQ(Driver(distances[1]), L"Leg%%3");
    ASSERT_TRUE(Set(L"Shoulder", 45));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    ExpectSkeleton(195, 195); // 150 + 45
}

TEST_F(TeeCross, TheSkeletonAloneIsPlacedAt155AndDrivenByTheParameterItFindsByName)
{
    struct Case {
        const char* what;
        bool withLength1;
        std::vector<std::wstring> warnings;
        std::wstring driver;
    };
    const Case cases[] = {
        {"with a parameter 长度1", true, {}, L"长度1"},
        {"without it", false, {L"参数获取不成功"}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument();
        if (c.withLength1) {
            ASSERT_NE(Access::AddFamilyParameter(fm, L"长度1", 400, vexo::GetUnitUid_Length(), false, L""), nullptr);
        }
        vexo::testing::ResetHost();
        std::vector<vexo::IReferencePlane*> planes;
        std::vector<tesk::IFamilyReferenceLine*> lines;
        // The lengths are not read: 999 and 888 place nothing.
        Access::CreateTeeTemplate(doc.get(), planes, lines, 999.0, 888.0);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(planes, OwnPlanes());
        ASSERT_EQ(lines.size(), 3u);
        ExpectSkeleton(155, 155);
        const Counts skeleton{3, 3, 6, 0, 1, 1, 0, 2};
        EXPECT_EQ(Count(), skeleton);
        EXPECT_EQ(Driver(ConstraintsOf(tesk::FCT_Distance)[0]), c.driver);
        // Driven, the run follows the parameter; undriven, it holds the 155 it was made at.
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ExpectSkeleton(c.withLength1 ? 400 : 155, 155);
    }
}

TEST_F(TeeCross, TheSkeletonsBuildersAppendNothingWhenOneOfTheirElementsIsRefused)
{
    struct Case {
        const char* what;
        const char* kind;
        int nth;
        std::size_t planesMade, linesMade;
        std::vector<std::wstring> warnings;
    };
    const Case cases[] = {
        {"the branch plane", "reference-plane-creation", 3, 2, 0, {L"创建参照平面失败"}},
        {"the right run plane", "reference-plane-creation", 1, 0, 0, {L"创建参照平面失败"}},
        {"the branch line", "reference-line-creation", 3, 0, 2, {}},
    };
    const vexo::ElementId level = DefaultPlane(vexo::PRTRP_DefaultZ)->GetElementId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument();
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailNth(c.kind, c.nth);
        std::vector<vexo::IReferencePlane*> planes;
        std::vector<tesk::IFamilyReferenceLine*> lines;
        if (std::string(c.kind) == "reference-plane-creation") Access::CreateTeeReferencePlane(doc.get(), planes);
        else Access::CreateTeeReferenceLine(doc.get(), lines, level);
        EXPECT_TRUE(planes.empty());
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(OwnPlanes().size(), c.planesMade);
        EXPECT_EQ(Lines().size(), c.linesMade);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(TeeCross, ATeeOrCrossShortOfItsLengthRowsMakesItsLastDistanceAndEndsUnsolved)
{
    struct Case {
        const char* what;
        void (*init)(vexo::IDocument*);
        std::wstring taken; // a name the family has before the fitting runs
        std::vector<std::wstring> warnings;
        std::size_t rows; // the fitting's own, the taken one included
        std::wstring runDriver, lastDriver;
    };
    const Case cases[] = {
        // Rows 1 and 2 made: the branch distance is made undriven, then the missing third row ends the tee.
        {"tee without its length 3", &tesk::FamMEPTemplates::InitTeeFamilyDocument, L"长度3",
         {L"参数添加不成功! ", L"创建三通构件“长度3”参数不成功", L"参数获取不成功"}, 5, L"", L""},
        // The cross's rows end at length 3; the skeleton finds no length 1 either.
        {"cross without its length 3", &tesk::FamMEPTemplates::InitCrossFamilyDocument, L"长度3",
         {L"参数添加不成功! ", L"创建“长度3”参数不成功", L"参数获取不成功"}, 4, L"", L""},
        // Two rows made, the skeleton drives its run by the length 1 the family had.
        {"cross without its length 1", &tesk::FamMEPTemplates::InitCrossFamilyDocument, L"长度1",
         {L"参数添加不成功! ", L"创建“长度1”参数不成功"}, 5, L"长度1", L"长度3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument();
        ASSERT_NE(Access::AddFamilyParameter(fm, c.taken, 100, vexo::GetUnitUid_Length(), false, L""), nullptr);
        vexo::testing::ResetHost();
        c.init(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Rows().size(), c.rows);
        const auto distances = ConstraintsOf(tesk::FCT_Distance);
        ASSERT_EQ(distances.size(), 2u);
        EXPECT_EQ(Driver(distances[0]), c.runDriver);
        EXPECT_EQ(Driver(distances[1]), c.lastDriver);
        // Only a complete cross reaches its solve.
        EXPECT_EQ(Solves(), c.lastDriver.empty() ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{0});
    }
}

TEST_F(TeeCross, ASecondRunMakesNoRowTwiceAndLeavesNoRefusedDefinitionBehind)
{
    tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
    const std::vector<Row> rows = Rows();
    vexo::testing::ResetHost();
    tesk::FamMEPTemplates::InitTeeFamilyDocument(doc.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"参数添加不成功! ", L"创建三通构件“肩部”参数不成功", L"参数添加不成功! ",
                                                     L"创建“内衬厚度”参数不成功"}));
    EXPECT_EQ(Rows(), rows);
    std::size_t definitions = 0;
    for (vexo::IElement* e : doc->GetAllElements())
        definitions += vexo::QueryAs<tesk::FamilyParameterDefinition>(e->AsNdbObject()) ? 1 : 0;
    EXPECT_EQ(definitions, fm->GetFamilyParameterDefinitions().size());
    // A second skeleton, its run driven by the length 1 found by name, and an undriven branch
    // distance before the missing third row ends the run.
    const auto distances = ConstraintsOf(tesk::FCT_Distance);
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_EQ(Driver(distances[2]), L"长度1");
    EXPECT_EQ(Driver(distances[3]), L"");
    EXPECT_TRUE(Solves().empty());
}

TEST_F(TeeCross, TheCrossAddsAFourthLegSymmetricToTheBranch)
{
    tesk::FamMEPTemplates::InitCrossFamilyDocument(doc.get());
    ASSERT_TRUE(Warnings().empty());
    EXPECT_EQ(Rows(), (std::vector<Row>{Length(L"肩部", 75), Length(L"长度3", 225), Length(L"长度1", 225), Length(L"内衬厚度", 0),
                                        Length(L"隔热层厚度", 0)}));
    EXPECT_EQ(ComponentName(), L"MEPCrossComponent");
    std::vector<Tie> expected = SkeletonTies();
    const vexo::ElementId branch = PlaneId(2), fourthPlane = PlaneId(3);
    const vexo::ElementId l0 = LineId(0), l1 = LineId(1), l2 = LineId(2), fourth = LineId(3);
    expected.insert(expected.end(), {
        {tesk::FCT_CoincidentPoints, {l0, l2}, {GNRT_StartPoint, GNRT_StartPoint}, L""},
        {tesk::FCT_CoincidentPoints, {l1, fourth}, {GNRT_StartPoint, GNRT_StartPoint}, L""},
        {tesk::FCT_LiesOn, {P4(), fourth}, {GNRT_Whole, GNRT_Whole}, L""},
        {tesk::FCT_LiesOn, {fourthPlane, fourth}, {GNRT_Whole, GNRT_EndPoint}, L""},
        {tesk::FCT_DistanceRatio, {branch, P3(), fourthPlane}, {GNRT_Whole, GNRT_Whole, GNRT_Whole}, L""},
        {tesk::FCT_Distance, {fourthPlane, P3()}, {GNRT_Whole, GNRT_Whole}, L"长度3"},
    });
    EXPECT_EQ(Ties(), expected);
    // The fourth line is named by graphics node 0, not its curve's node.
    EXPECT_EQ(ConstraintsOf(tesk::FCT_LiesOn)[6]->GetReferences()[1]->GetGraphicsNodeId(), vexo::GraphicsNodeId(0));
    const auto dimensions = DimensionList();
    ASSERT_EQ(dimensions.size(), 4u);
    EXPECT_EQ(dimensions[2]->GetPosition(), Vector3d(-1200, 0, 0));
    EXPECT_TRUE(dimensions[2]->IsEqualSpacing());
    EXPECT_EQ(dimensions[3]->GetPosition(), Vector3d(-1500, 0, 0));
    // Made at 155 (the fourth leg at 225), solved to 225 on both axes.
    ExpectSkeleton(225, 225, 225);
}

TEST_F(TeeCross, AChangedCrossLengthMovesBothEndsOfItsAxisAndTheShoulderNothing)
{
    struct Case {
        const wchar_t* parameter;
        double value;
        double run, legs; // centre to run ends, to branch and fourth ends
    };
    const Case cases[] = {
        {L"长度1", 300, 300, 225},
        {L"长度3", 400, 225, 400}, // the fourth line's end follows its plane
        {L"肩部", 10, 225, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.parameter));
        NewDocument();
        tesk::FamMEPTemplates::InitCrossFamilyDocument(doc.get());
        ASSERT_TRUE(Set(c.parameter, c.value));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ExpectSkeleton(c.run, c.legs, c.legs);
    }
}

} // namespace
