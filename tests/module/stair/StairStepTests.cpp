// The stair step: its dimensions, its outline, whole runs against hand-computed solids, and its
// refusals with their messages.
#include "StairTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Element.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace stairtest;
using tesk::StairStepData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

class StepProbe : public tesk::StairStepBulider {
public:
    explicit StepProbe(const StairStepData& d) : StairStepBulider(nullptr) { SetStairStepData(d); }
    using StairStepBulider::GetFlightPolygonVertexs;
};

// Riser 150 and tread 200 (hypotenuse 250) with structure depth 120: the soffit lies
// 120 * 250 / 200 = 150 below the pitch along a plumb line. One riser's share of the section is
// 200*150/2 above the pitch and 120*250 between pitch and soffit: 45000 mm^2.
StairStepData SmallRun(int risers, double nosing = 0)
{
    StairStepData d;
    d.StairRiserNum = risers;
    d.StairRiserHeight = 150;
    d.StairTreadDepth = 200;
    d.StructureDepth = 120;
    d.StairTreadNosing = nosing;
    return d;
}

bool Build(const StairStepData& d, OwnerPtr<IGraphicsBRepBody>& body, const Coordinate3d& base = Coordinate3d())
{
    StepProbe step(d);
    return step.CreateStairStep(base, body);
}

class StairStepTest : public vexo::testing::HostTest {};

TEST_F(StairStepTest, DefaultsOfTheDimensions)
{
    const StairStepData d;
    EXPECT_EQ(d.InsertPoint, 0);
    EXPECT_EQ(d.BottomSurfaceType, 0);
    EXPECT_EQ(d.StartPointConnentType, 0);
    EXPECT_EQ(d.EndPointConnentType, 0);
    EXPECT_EQ(d.Height, 1800);
    EXPECT_EQ(d.Width, 1000);
    EXPECT_EQ(d.StairRiserNum, 12);
    EXPECT_EQ(d.StairRiserHeight, 150); // 1800 / 12
    EXPECT_EQ(d.StairRiserThickness, 30);
    EXPECT_EQ(d.StairTreadDepth, 300);
    EXPECT_EQ(d.StairTreadThickness, 30);
    EXPECT_EQ(d.StairTreadNosing, 0);
    EXPECT_EQ(d.StairTreadRealDepth, 300); // 300 + 0
    EXPECT_TRUE(d.IsStartAtRiser);
    EXPECT_TRUE(d.IsEndAtRiser);
    EXPECT_EQ(d.StructureDepth, 150);

    // The owner's element view reaches the host base.
    vexo::Element element;
    const tesk::StairStepBulider withOwner(&element);
    EXPECT_EQ(withOwner.GetOwner(), static_cast<vexo::IElement*>(&element));
    const tesk::StairStepBulider withoutOwner(nullptr);
    EXPECT_EQ(withoutOwner.GetOwner(), nullptr);
}

TEST_F(StairStepTest, Outlines)
{
    struct Row {
        const char* name;
        StairStepData data;
        std::vector<Vector2d> outline;
    };
    // Steep run: riser 240, tread 70 (hypotenuse 250), structure depth 84: the soffit lies
    // 84 * 250 / 70 = 300 below the pitch along a plumb line and 84 * 250 / 240 = 87.5 behind
    // it along a level one, so it leaves the bottom line y = -168 at x = 87.5 - 168 * 70 / 240.
    StairStepData steep = SmallRun(3);
    steep.StairRiserHeight = 240;
    steep.StairTreadDepth = 70;
    steep.StructureDepth = 84;
    const Row rows[] = {
        // soffit on the first riser's line, at the end line, the top's end, the stepped top, foot
        {"3 risers", SmallRun(3),
         {{0, -150}, {600, 300}, {600, 450}, {400, 450}, {400, 300}, {200, 300}, {200, 150}, {0, 150}, {0, 0},
          {0, -150}}},
        {"1 riser", SmallRun(1), {{0, -150}, {200, 0}, {200, 150}, {0, 150}, {0, 0}, {0, -150}}},
        // nosing 20: the risers rake by 20 over their height; everything but the treads' front
        // corners moves 20 along
        {"3 risers, nosing 20", SmallRun(3, 20),
         {{20, -150}, {620, 300}, {620, 450}, {400, 450}, {420, 300}, {200, 300}, {220, 150}, {0, 150}, {20, 0},
          {20, -150}}},
        {"steep: the bottom line cuts the soffit off", steep,
         {{0, -168}, {38.5, -168}, {210, 420}, {210, 720}, {140, 720}, {140, 480}, {70, 480}, {70, 240}, {0, 240},
          {0, 0}, {0, -168}}},
    };
    for (const Row& row : rows) {
        StepProbe step(row.data);
        std::vector<Vector2d> outline;
        step.GetFlightPolygonVertexs(row.data.StairRiserNum, outline);
        ExpectPoints(outline, row.outline, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(StairStepTest, RunsAreSingleSolids)
{
    const Coordinate3d world;
    struct Row {
        const char* name;
        std::function<StairStepData()> data;
        Expected run;
    };
    // An outline of p points gives p + 2 faces: 2 n + 5 for ordinary runs.
    const Row rows[] = {
        {"1 riser", [] { return SmallRun(1); }, {1000 * 45000.0, 1, 7, {0, 0, -150}, {1000, 200, 150}}},
        {"3 risers", [] { return SmallRun(3); }, {1000 * 3 * 45000.0, 1, 11, {0, 0, -150}, {1000, 600, 450}}},
        {"12 risers", [] { return SmallRun(12); }, {1000 * 12 * 45000.0, 1, 29, {0, 0, -150}, {1000, 2400, 1800}}},
        // each raked riser adds the triangle 20*150/2 in front of the translated outline
        {"3 risers, nosing 20", [] { return SmallRun(3, 20); },
         {1000 * (3 * 45000.0 + 3 * 1500), 1, 11, {0, 0, -150}, {1000, 620, 450}}},
        {"12 risers, nosing 20", [] { return SmallRun(12, 20); },
         {1000 * (12 * 45000.0 + 12 * 1500), 1, 29, {0, 0, -150}, {1000, 2420, 1800}}},
        // steep outline above: stepped top 70*240*(1+2+3) less the part below y = 0, which is
        // 168*38.5 under the bottom line and (12/7) (122.5^2 - 49^2) under the soffit
        {"steep", [] {
             StairStepData d = SmallRun(3);
             d.StairRiserHeight = 240;
             d.StairTreadDepth = 70;
             d.StructureDepth = 84;
             return d;
         },
         {1000 * (100800 + 168 * 38.5 - 21609), 1, 12, {0, 0, -168}, {1000, 210, 720}}},
        {"insert point 1: centred on the base point", [] {
             StairStepData d = SmallRun(3);
             d.InsertPoint = 1;
             return d;
         },
         {1000 * 3 * 45000.0, 1, 11, {-500, 0, -150}, {500, 600, 450}}},
        {"insert point 2: ending at the base point", [] {
             StairStepData d = SmallRun(3);
             d.InsertPoint = 2;
             return d;
         },
         {1000 * 3 * 45000.0, 1, 11, {-1000, 0, -150}, {0, 600, 450}}},
        {"insert point 5: no move", [] {
             StairStepData d = SmallRun(3);
             d.InsertPoint = 5;
             return d;
         },
         {1000 * 3 * 45000.0, 1, 11, {0, 0, -150}, {1000, 600, 450}}},
        {"width 600", [] {
             StairStepData d = SmallRun(3);
             d.Width = 600;
             return d;
         },
         {600 * 3 * 45000.0, 1, 11, {0, 0, -150}, {600, 600, 450}}},
        {"the most risers", [] { return SmallRun(1000); },
         {1000 * 1000 * 45000.0, 1, 2005, {0, 0, -150}, {1000, 200000, 150000}}},
        // default run: riser 150, tread 300, depth 150, 12 risers, 1000 wide:
        // 12 * (300*150/2 + 150 * sqrt(150^2 + 300^2)); the soffit 150 * sqrt(5) / 2 below the foot
        {"defaults", [] { return StairStepData(); },
         {1000 * 12 * (22500 + 150 * std::sqrt(112500.0)), 1, 29, {0, 0, -75 * std::sqrt(5.0)}, {1000, 3600, 1800}}},
    };
    for (const Row& row : rows) {
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_TRUE(Build(row.data(), body, world)) << row.name;
        ExpectBody(body.get(), row.run, row.name);
    }
}

TEST_F(StairStepTest, FieldsOutsideTheBuildLeaveTheRunAsItIs)
{
    StairStepData d = SmallRun(3);
    d.BottomSurfaceType = 2;
    d.StartPointConnentType = 1;
    d.EndPointConnentType = 3;
    d.Height = 7777;
    d.StairTreadRealDepth = 1;
    d.IsStartAtRiser = false;
    d.IsEndAtRiser = false;
    // Riser boards only reach the outline through the first riser's foot.
    d.StairRiserThickness = 55;
    OwnerPtr<IGraphicsBRepBody> body;
    ASSERT_TRUE(Build(d, body));
    ExpectBody(body.get(), {1000 * 3 * 45000.0, 1, 11, {0, 0, -150}, {1000, 600, 450}}, "changed fields");
}

TEST_F(StairStepTest, RiserCountsOutsideOneToAThousandFail)
{
    // No risers at all is named; too many pass without a message.
    for (int risers : {0, -3, 1001, 1000000}) {
        vexo::testing::ResetHost();
        OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
        EXPECT_FALSE(Build(SmallRun(risers), body)) << risers;
        EXPECT_EQ(body, nullptr) << risers;
        const std::vector<std::wstring> warned =
            risers > 0 ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"StairStepStairRiserNum must be greater than 0"};
        EXPECT_EQ(vexo::testing::WarningMessages(), warned) << risers;
    }
}

TEST_F(StairStepTest, SectionCurveMessages)
{
    // No poly curve from the host.
    OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
    const IGraphicsBRepBody* passed = body.get();
    vexo::FaultInjection::Get().FailNth("curve-creation", 1);
    EXPECT_FALSE(Build(SmallRun(3), body));
    EXPECT_EQ(body.get(), passed);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"opPolyCurve为空！"});

    // An infinite riser height makes board corners that are no numbers.
    vexo::testing::ResetHost();
    StairStepData d = SmallRun(3);
    d.StairRiserHeight = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(Build(d, body));
    EXPECT_EQ(body.get(), passed);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"opPolyCurve不合法！"});
    // Both end in the full-width exclamation mark.
    EXPECT_EQ(vexo::testing::WarningMessages().front().back(), L'\uFF01');
}

TEST_F(StairStepTest, DimensionsThatBreakTheOutlineAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        std::function<void(StairStepData&)> change;
        const wchar_t* rule; // the warning of a dimension that must be positive; null: the outline refuses
    };
    const wchar_t* riserHeight = L"StairStepStairRiserHeight must be greater than 0";
    const wchar_t* treadDepth = L"StairStepStairTreadDepth must be greater than 0";
    const wchar_t* width = L"StairStepWidthType must be greater than 0";
    const Row rows[] = {
        {"riser height 0", [](StairStepData& d) { d.StairRiserHeight = 0; }, riserHeight},
        {"negative riser height", [](StairStepData& d) { d.StairRiserHeight = -150; }, riserHeight},
        {"tread depth 0", [](StairStepData& d) { d.StairTreadDepth = 0; }, treadDepth},
        {"negative tread depth", [](StairStepData& d) { d.StairTreadDepth = -200; }, treadDepth},
        {"width 0", [](StairStepData& d) { d.Width = 0; }, width},
        // would build the run on the other side of its base
        {"negative width", [](StairStepData& d) { d.Width = -1000; }, width},
        {"structure depth 0", [](StairStepData& d) { d.StructureDepth = 0; }, nullptr},
        {"tread depth NaN", [nan](StairStepData& d) { d.StairTreadDepth = nan; }, treadDepth},
        {"riser height NaN", [nan](StairStepData& d) { d.StairRiserHeight = nan; }, riserHeight},
        {"tread thickness NaN", [nan](StairStepData& d) { d.StairTreadThickness = nan; }, nullptr},
        {"nosing NaN", [nan](StairStepData& d) { d.StairTreadNosing = nan; }, nullptr},
        {"structure depth NaN", [nan](StairStepData& d) { d.StructureDepth = nan; }, nullptr},
        {"width NaN", [nan](StairStepData& d) { d.Width = nan; }, width},
    };
    for (const Row& row : rows) {
        for (double nosing : {0.0, 20.0}) {
            vexo::testing::ResetHost();
            StairStepData d = SmallRun(3, nosing);
            row.change(d);
            OwnerPtr<IGraphicsBRepBody> body;
            EXPECT_FALSE(Build(d, body)) << row.name << ", nosing " << nosing;
            EXPECT_EQ(body, nullptr) << row.name;
            if (row.rule) {
                EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{row.rule}) << row.name;
            }
        }
    }
}

} // namespace
