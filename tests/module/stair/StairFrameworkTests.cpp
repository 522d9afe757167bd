// The shared part of the stair builders: riser-count limits, placement of the three parts, the
// side-section boards of a flight, the soffit line, the trim points and the extrusion.
#include "StairTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace stairtest;
using tesk::StairBulider;
using tesk::StairData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

using Board = StairBulider::StairBoard;

// Exposes the framework's protected members, and records the flights CreateStair asks for
// without building them.
class FrameworkProbe : public tesk::UTypeCastingStairBuilder {
public:
    explicit FrameworkProbe(const StairData& d, bool recordOnly = false)
        : UTypeCastingStairBuilder(nullptr), m_recordOnly(recordOnly)
    {
        SetStairData(d);
    }
    using StairBulider::CreateSoffitLine;
    using StairBulider::IsRiserCountAccepted;
    using StairBulider::PlaceStair;
    using UTypeCastingStairBuilder::CreateExtrusion;
    using UTypeCastingStairBuilder::CreateStairBoard;
    using UTypeCastingStairBuilder::GetTrimPts;

    std::vector<std::pair<bool, int>> flights;

protected:
    bool CreateFlight(bool isUp, int riserCount, const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body) override
    {
        flights.emplace_back(isUp, riserCount);
        if (m_recordOnly) return false;
        return UTypeCastingStairBuilder::CreateFlight(isUp, riserCount, frame, body);
    }

private:
    bool m_recordOnly;
};

void ExpectBoards(const std::vector<Board>& actual, const std::vector<std::vector<Vector2d>>& expected,
                  const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectPoints({actual[i].P0, actual[i].P1, actual[i].P2, actual[i].P3}, expected[i],
                     what + " board " + std::to_string(i));
}

class StairFrameworkTest : public vexo::testing::HostTest {};

TEST_F(StairFrameworkTest, RiserCountLimitsFailSilentlyAndLeaveTheBodyAlone)
{
    struct Row {
        int total, down, up;
        bool accepted;
    };
    const Row rows[] = {
        {5, 3, 3, false},     {6, 3, 3, true},     {6, 2, 3, false},  {6, 3, 2, false},
        {6, 1001, 3, false},  {6, 3, 1001, false}, {6, 1000, 3, true}, {6, 3, 1000, true},
        {40, 3, 3, true}, // the total is not compared with the flights' sum
        {-1, 3, 3, false},
    };
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        StairData d = SmallStair();
        d.StairRiserNum = row.total;
        d.UndersideRiserNum = row.down;
        d.UpsideRiserNum = row.up;
        const std::string what = std::to_string(row.total) + " / " + std::to_string(row.down) + " / " +
                                 std::to_string(row.up);
        EXPECT_EQ(FrameworkProbe::IsRiserCountAccepted(d), row.accepted) << what;

        FrameworkProbe stair(d, true);
        OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
        const IGraphicsBRepBody* passed = body.get();
        EXPECT_FALSE(stair.CreateStair(Coordinate3d(), body)) << what;
        EXPECT_EQ(body.get(), passed) << what;
        // A count that is no count at all is named; counts short of the limits pass silently.
        const std::vector<std::wstring> warned =
            row.total > 0 ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"StairTotalSteps must be greater than 0"};
        EXPECT_EQ(vexo::testing::WarningMessages(), warned) << what;
        // Past the limits the first thing built is the down flight.
        const std::vector<std::pair<bool, int>> asked =
            row.accepted ? std::vector<std::pair<bool, int>>{{false, row.down}} : std::vector<std::pair<bool, int>>{};
        EXPECT_EQ(stair.flights, asked) << what;
    }
}

TEST_F(StairFrameworkTest, InsertPointAndLayoutPlaceThePartFrames)
{
    // Small stair: down risers 3, tread 200, riser 150, landing 600 wide and 60 thick, offsets
    // below 40 and above 10, stair 1200 wide, riser board 20, beams 50 wide, landing structure 150.
    StairData d = SmallStair();
    d.LandingBottomOffset = 40;
    d.LandingTopOffset = 10;
    d.StairBeamWidth = 50;
    d.LandingStructureDepth = 150;
    struct Row {
        const char* name;
        int insertPoint;
        bool besideStringers;
        Vector3d origin; // of the down flight frame; the other origins follow from it
        double width;    // across which the up flight lies
    };
    const Row rows[] = {
        {"insert point 0", 0, false, {0, 0, 0}, 1200},
        {"insert point 3: no move", 3, false, {0, 0, 0}, 1200},
        {"insert point -1: no move", -1, false, {0, 0, 0}, 1200},
        {"insert point 1", 1, false, {0, -1000, 0}, 1200},         // (3 - 1) * 200 + 600
        {"insert point 2", 2, false, {-1200, 20, 0}, 1200},        // -1200 X + 20 Y
        {"stringers, insert point 0", 0, true, {50, 0, 0}, 1100},  // 1200 - 2 * 50
        {"stringers, insert point 1", 1, true, {50, -1050, 0}, 1100}, // -(400 + 600 + 50)
        {"stringers, insert point 2", 2, true, {-1150, 20, 0}, 1100},
    };
    for (const Row& row : rows) {
        d.InsertPoint = row.insertPoint;
        const auto frames = FrameworkProbe::PlaceStair(Coordinate3d(), d, row.besideStringers);
        const Vector3d o = row.origin;
        EXPECT_TRUE(frames.downFlight.IsAlmostEqualTo(Coordinate3d(o, {0, 1, 0}, {0, 0, 1}), kLengthTol)) << row.name;
        // Landing: 400 along Y, 3 * 150 - 60 = 390 up.
        EXPECT_TRUE(frames.landing.IsAlmostEqualTo(Coordinate3d(o + Vector3d(0, 400, 390), {1, 0, 0}, {0, 1, 0}),
                                                   kLengthTol))
            << row.name;
        // Up flight: across the width, 400 + 40 - 10 = 430 along Y, 450 up; climbing along -Y.
        EXPECT_TRUE(frames.upFlight.IsAlmostEqualTo(
            Coordinate3d(o + Vector3d(row.width, 430, 450), {0, -1, 0}, {0, 0, 1}), kLengthTol))
            << row.name;
        EXPECT_TRUE(frames.upFlight.Z().IsAlmostEqualTo({-1, 0, 0}, kLengthTol)) << row.name;
        EXPECT_TRUE(frames.landingBeam.IsAlmostEqualTo(
            Coordinate3d(o + Vector3d(0, 400, 240), {1, 0, 0}, {0, 1, 0}), kLengthTol))
            << row.name;
    }

    // The axes of the base are kept: a base turned a quarter about Z moves the origin along its
    // own axes.
    d.InsertPoint = 1;
    const Coordinate3d turned({1000, 2000, 300}, {0, 1, 0}, {-1, 0, 0});
    const auto frames = FrameworkProbe::PlaceStair(turned, d, false);
    EXPECT_TRUE(frames.downFlight.IsAlmostEqualTo(Coordinate3d({2000, 2000, 300}, {-1, 0, 0}, {0, 0, 1}), kLengthTol));
}

TEST_F(StairFrameworkTest, BoardsOfAFlight)
{
    // Riser 150, tread 200, tread board 30, riser board 20, landing 60: the treads' undersides lie
    // at k * 150 - 30; the down flight's last riser stops at 3 * 150 - 60 = 390.
    struct Row {
        const char* name;
        int riserType;
        double nosing;
        bool isUp;
        std::vector<std::vector<Vector2d>> treads, risers;
    };
    // Raked risers for nosing 50: tan = 50 / 150 = 1/3, cos = 3 / sqrt(10), so a riser is
    // 20 * sqrt(10) / 3 wide; x_k = 50 + 30 / 3 + 200 k.
    const double w = 20 * std::sqrt(10.0) / 3;
    const Row rows[] = {
        {"square, down", 0, 0, false,
         {{{0, 120}, {200, 120}, {200, 150}, {0, 150}}, {{200, 270}, {400, 270}, {400, 300}, {200, 300}}},
         {{{0, 0}, {20, 0}, {20, 120}, {0, 120}},
          {{200, 120}, {220, 120}, {220, 270}, {200, 270}},
          {{400, 270}, {420, 270}, {420, 390}, {400, 390}}}}, // 150 - (60 - 30) = 120 high
        {"square, up: the last riser ends at 3 * 150 - 30", 0, 0, true,
         {{{0, 120}, {200, 120}, {200, 150}, {0, 150}}, {{200, 270}, {400, 270}, {400, 300}, {200, 300}}},
         {{{0, 0}, {20, 0}, {20, 120}, {0, 120}},
          {{200, 120}, {220, 120}, {220, 270}, {200, 270}},
          {{400, 270}, {420, 270}, {420, 420}, {400, 420}}}},
        {"riser type 0 with nosing 50: square risers behind an overhang", 0, 50, false,
         {{{0, 120}, {250, 120}, {250, 150}, {0, 150}}, {{200, 270}, {450, 270}, {450, 300}, {200, 300}}},
         {{{50, 0}, {70, 0}, {70, 120}, {50, 120}},
          {{250, 120}, {270, 120}, {270, 270}, {250, 270}},
          {{450, 270}, {470, 270}, {470, 390}, {450, 390}}}},
        {"riser type 1 without nosing: square", 1, 0, false,
         {{{0, 120}, {200, 120}, {200, 150}, {0, 150}}, {{200, 270}, {400, 270}, {400, 300}, {200, 300}}},
         {{{0, 0}, {20, 0}, {20, 120}, {0, 120}},
          {{200, 120}, {220, 120}, {220, 270}, {200, 270}},
          {{400, 270}, {420, 270}, {420, 390}, {400, 390}}}},
        {"riser type 1 with nosing 50: raked", 1, 50, false,
         // tread k-1: (x_k - 250, y), (x_k, y), (x_k - 10, y + 30), (x_k - 260, y + 30)
         {{{10, 120}, {260, 120}, {250, 150}, {0, 150}}, {{210, 270}, {460, 270}, {450, 300}, {200, 300}}},
         // riser 0 leans 120 / 3 = 40 over its height; riser 1 150 / 3 = 50; the last 120 / 3 = 40
         {{{50, 0}, {50 + w, 0}, {10 + w, 120}, {10, 120}},
          {{260, 120}, {260 + w, 120}, {210 + w, 270}, {210, 270}},
          {{460, 270}, {460 + w, 270}, {420 + w, 390}, {420, 390}}}},
    };
    for (const Row& row : rows) {
        StairData d = SmallStair();
        d.RiserType = row.riserType;
        d.StairNosing = row.nosing;
        FrameworkProbe stair(d);
        std::vector<Board> treads, risers;
        stair.CreateStairBoard(row.isUp, 3, treads, risers);
        ExpectBoards(treads, row.treads, std::string(row.name) + ", treads");
        ExpectBoards(risers, row.risers, std::string(row.name) + ", risers");
    }

    // No risers: what the lists held is gone.
    FrameworkProbe stair(SmallStair());
    std::vector<Board> treads{{}}, risers{{}, {}};
    stair.CreateStairBoard(false, 0, treads, risers);
    EXPECT_TRUE(treads.empty());
    EXPECT_TRUE(risers.empty());
}

TEST_F(StairFrameworkTest, SoffitLiesTheStructureDepthBelowThePitch)
{
    // Pitch from (50, 0) to (250, 150): unit normal below it (150, -200) / 250 = (0.6, -0.8);
    // depth 120 moves both ends by (72, -96).
    const auto soffit = FrameworkProbe::CreateSoffitLine({50, 0}, {250, 150}, 120);
    ASSERT_NE(soffit, nullptr);
    EXPECT_TRUE(soffit->GetStartPoint().IsAlmostEqualTo({122, -96, 0}, kLengthTol));
    EXPECT_TRUE(soffit->GetEndPoint().IsAlmostEqualTo({322, 54, 0}, kLengthTol));

    // A pitch that does not run forward and up, or a depth that is not finite, meets nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FrameworkProbe::CreateSoffitLine({0, 0}, {200, 0}, 120), nullptr);   // no rise
    EXPECT_EQ(FrameworkProbe::CreateSoffitLine({0, 0}, {0, 150}, 120), nullptr);   // no going
    EXPECT_EQ(FrameworkProbe::CreateSoffitLine({0, 0}, {-200, 150}, 120), nullptr); // going back
    EXPECT_EQ(FrameworkProbe::CreateSoffitLine({0, 0}, {200, nan}, 120), nullptr);
    EXPECT_EQ(FrameworkProbe::CreateSoffitLine({0, 0}, {200, 150}, nan), nullptr);
}

TEST_F(StairFrameworkTest, TrimPointsFollowTheUndersideBetweenTheTrimLines)
{
    using tesk::StairSection::Line;
    // Left trim line x = 0, right x = 10, upper y = 10, lower y = 0; the soffit decides the branch.
    const auto left = Line({0, 0}, {0, 1});
    const auto right = Line({10, -3}, {10, 7});
    const auto upper = Line({0, 10}, {1, 10});
    const auto lower = Line({0, 0}, {1, 0});
    struct Row {
        const char* name;
        Vector2d soffitFrom, soffitTo;
        std::vector<Vector2d> expected;
    };
    const Row rows[] = {
        {"floor, soffit, upper line", {2, 0}, {8, 10}, {{0, 0}, {2, 0}, {8, 10}, {10, 10}}},
        {"soffit from the left line", {-2, 0}, {4, 10}, {{0, 10.0 / 3}, {4, 10}, {10, 10}}}, // 2 * 10 / 6
        {"soffit to the right line", {2, 0}, {14, 10}, {{0, 0}, {2, 0}, {10, 20.0 / 3}}},     // 8 * 10 / 12
        {"soffit across both lines", {-2, 0}, {14, 10}, {{0, 1.25}, {10, 7.5}}},              // slope 10 / 16
        {"soffit above the upper line at the left", {-5, 10}, {0, 20}, {{0, 10}}},
        {"soffit below the floor at the right", {12, 0}, {22, 10}, {{0, 0}, {10, 0}}},
        // Lines that do not meet leave the origin: a level soffit "meets" the upper line at
        // x = 0, which the left trim line does not lie left of.
        {"level soffit", {0, -5}, {10, -5}, {{0, 10}}},
    };
    FrameworkProbe stair(SmallStair());
    for (const Row& row : rows) {
        const auto soffit = Line(row.soffitFrom, row.soffitTo);
        ExpectPoints(Flat(stair.GetTrimPts(*left, *right, *upper, *lower, *soffit)), row.expected, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // A lower line above the upper one: the upper line from trim line to trim line.
    const auto high = Line({0, 20}, {1, 20});
    const auto soffit = Line({2, 0}, {8, 10});
    ExpectPoints(Flat(stair.GetTrimPts(*left, *right, *upper, *high, *soffit)), {{0, 10}, {10, 10}}, "lower above");

    // Trim lines in the wrong order, or at one place: no points and one warning each.
    EXPECT_TRUE(stair.GetTrimPts(*right, *left, *upper, *lower, *soffit).empty());
    EXPECT_TRUE(stair.GetTrimPts(*left, *left, *upper, *lower, *soffit).empty());
    EXPECT_EQ(vexo::testing::WarningMessages(),
              (std::vector<std::wstring>{L"左侧裁剪线在右侧裁剪线右侧", L"左侧裁剪线在右侧裁剪线右侧"}));
}

TEST_F(StairFrameworkTest, ExtrusionAlongTheFramesThirdAxis)
{
    FrameworkProbe stair(SmallStair());
    // Frame (origin (0, 0, 100); Y, Z): the section's x runs along Y, its y up, the sweep along X.
    const Coordinate3d frame({0, 0, 100}, {0, 1, 0}, {0, 0, 1});
    OwnerPtr<IGraphicsBRepBody> body;
    ASSERT_TRUE(stair.CreateExtrusion(frame, tesk::StairSection::Section({{0, 0}, {30, 0}, {30, 20}, {0, 20}}), 10, body));
    ExpectBody(body.get(), {6000, 1, 6, {0, 0, 100}, {10, 30, 120}}, "box"); // 30*20*10
    ASSERT_TRUE(stair.CreateExtrusion(frame, tesk::StairSection::Section({{0, 0}, {30, 0}, {30, 20}, {0, 20}}), -10, body));
    ExpectBody(body.get(), {6000, 1, 6, {-10, 0, 100}, {0, 30, 120}}, "negative length");

    struct Row {
        const char* name;
        std::function<OwnerPtr<vexo::IPolygon>()> section;
        double length;
        const char* fault;
    };
    const Row rows[] = {
        {"no section", [] { return OwnerPtr<vexo::IPolygon>(); }, 10, nullptr},
        {"no loop", [] { return vexo::IPolygon::Create(); }, 10, nullptr},
        {"collinear points", [] { return tesk::StairSection::Section({{0, 0}, {10, 0}, {20, 0}}); }, 10, nullptr},
        {"zero length", [] { return tesk::StairSection::Section({{0, 0}, {30, 0}, {30, 20}}); }, 0, nullptr},
        {"no solid from the host", [] { return tesk::StairSection::Section({{0, 0}, {30, 0}, {30, 20}}); }, 10,
         "body-creation"},
    };
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        OwnerPtr<IGraphicsBRepBody> slot = MarkerBody();
        if (row.fault) vexo::FaultInjection::Get().FailNth(row.fault, 1);
        EXPECT_FALSE(stair.CreateExtrusion(frame, row.section(), row.length, slot)) << row.name;
        EXPECT_EQ(slot, nullptr) << row.name;
    }
}

} // namespace
