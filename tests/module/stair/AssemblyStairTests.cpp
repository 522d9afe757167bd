// Whole assembled stairs: six parts collected side by side, against hand-computed solids, and
// what a stair holds when parts fail.
#include "AssemblyTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

#include <functional>
#include <limits>

using namespace stairtest;
using tesk::StairData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

// Volumes of the small stair's parts (mm^3), each worked out in the parts' tests:
//   flights 500*19800 down and 500*20400 up;
//   stringers: down 50*(314400 + 124650), up 50*(334650 + 149400) with up left
//     90*480 + (90+450)/2*480 + 450*40 + 210*580 + (210+105)/2*420 and up right
//     (180+450)/2*360 + 450*40 + (195-105)/2*400; landing stringers 1400*50*300 + 200*50*300;
//     landing beside stringers 300*600*60 + 500*600*60 + 500*620*60;
//   carriages: down 50*(165000 + 76162.5), up 50*(179250 + 96750) with up left
//     -60*620 + 120*200 + 270*180 + 210*580 + (210+105)/2*420 and up right
//     -60*70 + 120*200 + 270*180 + 210*30 + (210+105)/2*420; landing carriages 1300*50*150 +
//     400*50*150; landing between carriages 400*600*60 + 500*600*60 + 500*620*60.
constexpr double kFlights = 500.0 * 19800 + 500.0 * 20400;
constexpr double kStringers = 50.0 * (314400 + 124650) + 50.0 * (334650 + 149400) + 1400.0 * 50 * 300 + 200.0 * 50 * 300;
constexpr double kLandingBesideStringers = 300.0 * 600 * 60 + 500.0 * 600 * 60 + 500.0 * 620 * 60;
constexpr double kCarriages = 50.0 * (165000 + 76162.5) + 50.0 * (179250 + 96750) + 1300.0 * 50 * 150 + 400.0 * 50 * 150;
constexpr double kLandingBetweenCarriages = 400.0 * 600 * 60 + 500.0 * 600 * 60 + 500.0 * 620 * 60;

StairData With(int beamType, const std::function<void(StairData&)>& change = {})
{
    StairData d = SmallAssembledStair(beamType);
    if (change) change(d);
    return d;
}

class AssemblyStairTest : public vexo::testing::HostTest {};

TEST_F(AssemblyStairTest, WholeStairsOfSeparateSolids)
{
    // Solids: the two flights, the landing, and two of each kind of beam. Faces: flights 14 each,
    // landing 8, landing beams 6 each; stringers 9, 7, 9, 7; carriages 12, 11, 12, 12.
    // Beside stringers the stair starts 50 along X: flights at x 50..550 and 850..1350, their
    // stringers outside them, the landing's back stringer 0..1400.
    const Expected stringers{kFlights + kLandingBesideStringers + kStringers, 9, 80, {0, -20, 0}, {1400, 1050, 900}};
    const Expected carriages{kFlights + kLandingBetweenCarriages + kCarriages, 9, 95, {0, -20, 0}, {1400, 1000, 870}};
    struct Row {
        const char* name;
        StairData data;
        Expected stair;
    };
    const Row rows[] = {
        {"stringers", With(0), stringers},
        {"carriages", With(1), carriages},
        {"beam type 2 means carriages", With(2), carriages},
        {"beam type 5 means carriages", With(5), carriages},
        // Offsets 100 and 80 move the carriages in and their landing ends: flight carriages
        // 50*(150000 + 93562.5 + 164250 + 108750) (up left -60*520 + 72600 + 210*480 + 22050,
        // up right -60*150 + 72600 + 210*110 + 22050); landing carriages 1100*50*150 +
        // 560*50*150.
        {"carriages with beam offsets", With(1, [](StairData& d) {
             d.LeftStairBeamOffset = 100;
             d.RightStairBeamOffset = 80;
         }),
         {kFlights + kLandingBetweenCarriages + 50.0 * (150000 + 93562.5 + 164250 + 108750) + 1100.0 * 50 * 150 +
              560.0 * 50 * 150,
          9, 95, {0, -20, 0}, {1400, 1000, 870}}},
        // Riser type 2: each flight two tread slabs 200*30*500 of 6 faces, no riser boards.
        {"riser type 2", With(0, [](StairData& d) { d.RiserType = 2; }),
         {4 * 200.0 * 30 * 500 + kLandingBesideStringers + kStringers, 11, 76, {0, 0, 0}, {1400, 1050, 900}}},
        // Nosing 20 on square risers: flights 500*(13200 + 7800) down and 500*(13200 + 8400) up
        // with 18 faces each; landing 300*600*60 + 500*(36000 - 600) + 500*640*60 with 11 faces;
        // the risers and with them the beams' lines move 20 along: stringers
        // 50*(311850 + 120600 + 340650 + 156900), the landing stringers as before.
        {"nosing 20 on square risers", With(0, [](StairData& d) { d.StairNosing = 20; }),
         {500.0 * 21000 + 500.0 * 21600 + 300.0 * 600 * 60 + 500.0 * 35400 + 500.0 * 640 * 60 +
              50.0 * (311850 + 120600 + 340650 + 156900) + 1400.0 * 50 * 300 + 200.0 * 50 * 300,
          9, 91, {0, -40, 0}, {1400, 1050, 900}}},
        // Back by (3 - 1) * 200 + 600 + 50 beside stringers.
        {"insert point 1", With(0, [](StairData& d) { d.InsertPoint = 1; }),
         {stringers.volume, 9, 80, {0, -1070, 0}, {1400, 0, 900}}},
        {"insert point 2", With(1, [](StairData& d) { d.InsertPoint = 2; }),
         {carriages.volume, 9, 95, {-1400, 0, 0}, {0, 1020, 870}}},
    };
    for (const Row& row : rows) {
        tesk::UTypeAssemblyStairBuilder builder(nullptr);
        builder.SetStairData(row.data);
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_TRUE(builder.CreateStair(Coordinate3d(), body)) << row.name;
        ExpectBody(body.get(), row.stair, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(AssemblyStairTest, DefaultStairOfANewFamily)
{
    // The record's defaults with riser height 3000 / 18: stringers, square risers, no nosing.
    // Flights: 8 treads 275*30 and risers (166.67 - 30)*20 + 7*166.67*20 + last*20, the last one
    // 166.67 high up and 136.67 down: 1000 wide. Landing beside the stringers: centre
    // 150*1000*60, over the down flight 1000*1000*60, under the up flight 1000*1020*60. Landing
    // stringers 2250*50*300 + 50*50*300.
    const double RH = 3000.0 / 18;
    const double down = 8 * 275 * 30 + ((RH - 30) + 7 * RH + (RH - 30)) * 20;
    const double up = 8 * 275 * 30 + ((RH - 30) + 8 * RH) * 20;
    tesk::UTypeAssemblyStairBuilder builder(nullptr);
    builder.SetStairData(DefaultStair());
    OwnerPtr<IGraphicsBRepBody> body;
    ASSERT_TRUE(builder.CreateStair(Coordinate3d(), body));
    ASSERT_NE(body, nullptr);
    const vexo::IBody* g = body->GetGeometry();
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g));
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(g), 9);
    // The flight stringers are checked point by point in the beams' tests; here the rest of the
    // volume must be what the boards, slabs and landing stringers give.
    OwnerPtr<IGraphicsBRepBody> beams;
    AssemblyProbe probe(DefaultStair());
    const auto frames = probe.PlaceStair(Coordinate3d(), DefaultStair(), true);
    ASSERT_TRUE(probe.CreateFlightStringer(false, 9, frames.downFlight, beams));
    const double downStringers = vexo::GBodyMeasure::GetVolume(beams->GetGeometry());
    ASSERT_TRUE(probe.CreateFlightStringer(true, 9, frames.upFlight, beams));
    const double upStringers = vexo::GBodyMeasure::GetVolume(beams->GetGeometry());
    const double rest = 1000 * (down + up) + 150.0 * 1000 * 60 + 1000.0 * 1000 * 60 + 1000.0 * 1020 * 60 +
                        2250.0 * 50 * 300 + 50.0 * 50 * 300;
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), rest + downStringers + upStringers, kVolumeRelTol * rest);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
    // From the back stringer at x 0 to the stair's width; from the up flight's last riser 20 in
    // front of the start to the landing's back stringer; up to the up flight's last riser.
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo({0, -20, 0}, kLengthTol));
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo({2250, 3250, 18 * RH - 30}, kLengthTol));
}

// Records the flights CreateStair asks for, without building anything.
class LimitProbe : public AssemblyProbe {
public:
    using AssemblyProbe::AssemblyProbe;
    std::vector<std::pair<bool, int>> flights;

protected:
    bool CreateFlight(bool isUp, int riserCount, const Coordinate3d&, OwnerPtr<IGraphicsBRepBody>&) override
    {
        flights.emplace_back(isUp, riserCount);
        return false;
    }
};

TEST_F(AssemblyStairTest, RiserCountLimits)
{
    struct Row {
        int total, down, up;
        bool accepted;
    };
    const Row rows[] = {{5, 3, 3, false}, {6, 2, 3, false}, {6, 3, 1001, false}, {6, 3, 1000, true},
                        {6, 1000, 3, true}, {6, 3, 3, true}};
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        StairData d = SmallAssembledStair(0);
        d.StairRiserNum = row.total;
        d.UndersideRiserNum = row.down;
        d.UpsideRiserNum = row.up;
        LimitProbe stair(d);
        OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
        const IGraphicsBRepBody* passed = body.get();
        const bool built = stair.CreateStair(Coordinate3d(), body);
        const std::string what = std::to_string(row.total) + " / " + std::to_string(row.down) + " / " +
                                 std::to_string(row.up);
        EXPECT_FALSE(built) << what; // the probe's flights never succeed
        const std::vector<std::pair<bool, int>> asked =
            row.accepted ? std::vector<std::pair<bool, int>>{{false, row.down}, {true, row.up}}
                         : std::vector<std::pair<bool, int>>{};
        EXPECT_EQ(stair.flights, asked) << what;
        if (!row.accepted) {
            EXPECT_EQ(body.get(), passed) << what;
            EXPECT_TRUE(vexo::testing::WarningMessages().empty()) << what;
        }
    }

    // The longest flight the limits allow is built.
    StairData d = SmallAssembledStair(0);
    d.UpsideRiserNum = 1000;
    d.StairHeight = 150.0 * 1003;
    tesk::UTypeAssemblyStairBuilder builder(nullptr);
    builder.SetStairData(d);
    OwnerPtr<IGraphicsBRepBody> body;
    ASSERT_TRUE(builder.CreateStair(Coordinate3d(), body));
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body->GetGeometry()));
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(body->GetGeometry()), 9);
}

TEST_F(AssemblyStairTest, PartsThatFailLeaveTheirPlaceEmpty)
{
    // A landing deeper than a riser takes the last riser of a 3-riser down flight, whose
    // stringers then have too few riser boards: 7 solids, false.
    {
        OwnerPtr<IGraphicsBRepBody> body;
        tesk::UTypeAssemblyStairBuilder builder(nullptr);
        builder.SetStairData(With(0, [](StairData& d) { d.LandingThickness = 200; }));
        EXPECT_FALSE(builder.CreateStair(Coordinate3d(), body));
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body->GetGeometry()));
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(body->GetGeometry()), 7);
    }
    // No solid from the host at all: both flights report their missing body, the landing its
    // missing pieces, and nothing is collected.
    {
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailAlways("body-creation");
        OwnerPtr<IGraphicsBRepBody> body;
        tesk::UTypeAssemblyStairBuilder builder(nullptr);
        builder.SetStairData(With(0));
        EXPECT_FALSE(builder.CreateStair(Coordinate3d(), body));
        EXPECT_EQ(body, nullptr);
        EXPECT_EQ(vexo::testing::WarningMessages(),
                  (std::vector<std::wstring>{L"体为空", L"GBody指针为空!", L"体为空"}));
    }
}

TEST_F(AssemblyStairTest, DimensionsThatBreakTheGeometryAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        bool stringers, carriages; // the beam types that read the value
        const wchar_t* rule;       // the warning of a dimension that must be positive; null: the geometry refuses
    };
    const wchar_t* riserHeight = L"StairRiserHeight must be greater than 0";
    const wchar_t* treadDepth = L"StairTreadWidth must be greater than 0";
    const wchar_t* flightWidth = L"StairFlightsWidth must be greater than 0";
    const wchar_t* beamWidth = L"StairBeamWidth must be greater than 0";
    const Row rows[] = {
        {"riser height 0", [](StairData& d) { d.StairRiserHeight = 0; }, true, true, riserHeight},
        {"negative riser height", [](StairData& d) { d.StairRiserHeight = -150; }, true, true, riserHeight},
        {"tread depth 0", [](StairData& d) { d.StairTreadDepth = 0; }, true, true, treadDepth},
        {"negative tread depth", [](StairData& d) { d.StairTreadDepth = -200; }, true, true, treadDepth},
        {"flight width 0", [](StairData& d) { d.FlightWidth = 0; }, true, true, flightWidth},
        {"negative flight width", [](StairData& d) { d.FlightWidth = -500; }, true, true, flightWidth},
        {"beam width 0", [](StairData& d) { d.StairBeamWidth = 0; }, true, true, beamWidth},
        {"tread thickness 0", [](StairData& d) { d.StairTreadThickness = 0; }, true, true,
         L"StairTreadThickness must be greater than 0"},
        {"negative riser thickness", [](StairData& d) { d.StairRiserThickness = -20; }, true, true,
         L"StairRiserThickness must be greater than 0"},
        {"landing thickness 0", [](StairData& d) { d.LandingThickness = 0; }, true, true,
         L"StairLandingThickness must be greater than 0"},
        {"beam height 0", [](StairData& d) { d.StairBeamHeight = 0; }, true, false, L"StairBeamHeight must be greater than 0"},
        {"riser height NaN", [nan](StairData& d) { d.StairRiserHeight = nan; }, true, true, riserHeight},
        {"riser height infinite", [inf](StairData& d) { d.StairRiserHeight = inf; }, true, true, nullptr},
        {"tread depth NaN", [nan](StairData& d) { d.StairTreadDepth = nan; }, true, true, treadDepth},
        {"stair width NaN", [nan](StairData& d) { d.StairWidth = nan; }, true, true, L"StairWidth must be greater than 0"},
        {"landing width NaN", [nan](StairData& d) { d.LandingWidth = nan; }, true, true,
         L"StairLandingWidth must be greater than 0"},
        {"landing thickness NaN", [nan](StairData& d) { d.LandingThickness = nan; }, true, true,
         L"StairLandingThickness must be greater than 0"},
        {"flight structure depth NaN", [nan](StairData& d) { d.FlightStructureDepth = nan; }, true, true, nullptr},
        {"landing structure depth NaN", [nan](StairData& d) { d.LandingStructureDepth = nan; }, true, true, nullptr},
        {"beam width NaN", [nan](StairData& d) { d.StairBeamWidth = nan; }, true, true, beamWidth},
        {"beam height NaN", [nan](StairData& d) { d.StairBeamHeight = nan; }, true, false,
         L"StairBeamHeight must be greater than 0"},
        {"beam offsets NaN", [nan](StairData& d) { d.LeftStairBeamOffset = d.RightStairBeamOffset = nan; }, false,
         true, nullptr},
        {"stair height NaN", [nan](StairData& d) { d.StairHeight = nan; }, false, true, L"StairHeight must be greater than 0"},
    };
    for (const Row& row : rows) {
        for (int beamType : {0, 1}) {
            if (!(beamType == 0 ? row.stringers : row.carriages)) continue;
            vexo::testing::ResetHost();
            tesk::UTypeAssemblyStairBuilder builder(nullptr);
            builder.SetStairData(With(beamType, row.change));
            OwnerPtr<IGraphicsBRepBody> body;
            EXPECT_FALSE(builder.CreateStair(Coordinate3d(), body)) << row.name << ", beam type " << beamType;
            if (row.rule) {
                // Refused before anything is built.
                EXPECT_EQ(body, nullptr) << row.name;
                EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{row.rule}) << row.name;
            }
            // What was built of it is still sound.
            if (body) {
                EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body->GetGeometry())) << row.name;
            }
        }
    }

    // The record's own defaults: riser height 0.
    tesk::UTypeAssemblyStairBuilder builder(nullptr);
    OwnerPtr<IGraphicsBRepBody> body;
    EXPECT_FALSE(builder.CreateStair(Coordinate3d(), body));
}

TEST_F(AssemblyStairTest, TheWidthLimitsOfTheFlightsAndTheirBeams)
{
    // Small stair, flights 500, beams 50. Beside stringers the flights and four stringers need
    // 2 * 500 + 4 * 50 = 1200; between carriages the flights 1000. The width W changes only the
    // landing and its beams (the flights, placed from either side, and their beams stay):
    //   beside stringers: landing (W - 100 - 1000) * 600 * 60 + 500*600*60 + 500*620*60, landing
    //     stringers W * 50 * 300 at the back and (W - 200 - 1000) * 50 * 300 in front;
    //   between carriages: landing (W - 1000) * 600 * 60 + 500*600*60 + 500*620*60, landing
    //     carriages (W - 100) * 50 * 150 at the back and (W - 1000) * 50 * 150 in front.
    // At the limit the front beam has no width and is left out: 8 solids instead of 9.
    const double flightStringers = 50.0 * (314400 + 124650) + 50.0 * (334650 + 149400);
    const double flightCarriages = 50.0 * (165000 + 76162.5) + 50.0 * (179250 + 96750);
    auto beside = [&](double W) {
        return kFlights + (W - 1100) * 600 * 60 + 500.0 * 600 * 60 + 500.0 * 620 * 60 + flightStringers +
               W * 50 * 300 + (W - 1200) * 50 * 300;
    };
    auto between = [&](double W) {
        return kFlights + (W - 1000) * 600 * 60 + 500.0 * 600 * 60 + 500.0 * 620 * 60 + flightCarriages +
               (W - 100) * 50 * 150 + (W - 1000) * 50 * 150;
    };
    ASSERT_NEAR(beside(1400), kFlights + kLandingBesideStringers + kStringers, 1e-3);
    ASSERT_NEAR(between(1400), kFlights + kLandingBetweenCarriages + kCarriages, 1e-3);
    const std::wstring stringerRule =
        L"StairWidth must be at least 2 * StairFlightsWidth + 4 * StairBeamWidth: the flights and their stringers would overlap";
    const std::wstring carriageRule = L"StairWidth must be at least 2 * StairFlightsWidth: the flights would overlap";
    struct Row {
        const char* name;
        int beamType;
        double width;
        int solids; // 0: refused
        double volume;
        double top; // of the bounding box
    };
    const Row rows[] = {
        {"stringers, just below", 0, 1199.99, 0, 0, 0},
        {"stringers, at the limit", 0, 1200, 8, beside(1200), 900},
        {"stringers, just above", 0, 1201, 9, beside(1201), 900},
        {"carriages, just below", 1, 999.99, 0, 0, 0},
        {"carriages, at the limit", 1, 1000, 8, between(1000), 870},
        {"carriages, just above", 1, 1001, 9, between(1001), 870},
    };
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        tesk::UTypeAssemblyStairBuilder builder(nullptr);
        builder.SetStairData(With(row.beamType, [&](StairData& d) { d.StairWidth = row.width; }));
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_EQ(builder.CreateStair(Coordinate3d(), body), row.solids > 0) << row.name;
        if (row.solids == 0) {
            EXPECT_EQ(body, nullptr) << row.name;
            EXPECT_EQ(vexo::testing::WarningMessages(),
                      std::vector<std::wstring>{row.beamType == 0 ? stringerRule : carriageRule})
                << row.name;
            continue;
        }
        const vexo::IBody* g = body->GetGeometry();
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g)) << row.name;
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(g), row.solids) << row.name;
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), row.volume, kVolumeRelTol * row.volume) << row.name;
        const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
        EXPECT_TRUE(box.GetMin().IsAlmostEqualTo({0, -20, 0}, kLengthTol)) << row.name;
        EXPECT_TRUE(box.GetMax().IsAlmostEqualTo({row.width, row.beamType == 0 ? 1050.0 : 1000.0, row.top}, kLengthTol))
            << row.name;
        EXPECT_TRUE(vexo::testing::WarningMessages().empty()) << row.name;
    }
}

} // namespace
