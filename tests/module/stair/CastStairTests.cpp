// The cast stair: flight outlines, landing, whole stairs against hand-computed solids, and the
// ways a build can fail.
#include "StairTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace stairtest;
using tesk::StairData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

class CastProbe : public tesk::UTypeCastingStairBuilder {
public:
    explicit CastProbe(const StairData& d) : UTypeCastingStairBuilder(nullptr) { SetStairData(d); }
    using UTypeCastingStairBuilder::CreateLanding;
    using UTypeCastingStairBuilder::GetFlightPolygonVertexs;
};

StairData Raked(StairData d, double nosing)
{
    d.RiserType = 1; // what a cast stair always carries
    d.StairNosing = nosing;
    return d;
}

class CastStairTest : public vexo::testing::HostTest {};

TEST_F(CastStairTest, FlightOutlines)
{
    // Small stair, 3 risers a flight: F = 200 is how far the soffit lies from the pitch along a
    // level line; the landing's underside lies at 3 * 150 - 60 = 390.
    struct Row {
        const char* name;
        double nosing;
        std::vector<Vector2d> down, up;
    };
    const Row rows[] = {
        {"square risers", 0,
         // foot, soffit on the floor (F, 0), soffit at the landing's underside
         // (390 * 200 / 150 + F, 390), back to the last riser, the stepped top
         {{0, 0}, {200, 0}, {720, 390}, {400, 390}, {400, 300}, {200, 300}, {200, 150}, {0, 150}},
         // under the landing at -60: (0, -60), soffit there (F - 60 * 200 / 150, -60); the end line
         // x = 3 * 200 meets the soffit at 450 - 120 * 250 / 200 = 300; the arrival at 450
         {{0, -60}, {120, -60}, {600, 300}, {600, 450}, {400, 450}, {400, 300}, {200, 300}, {200, 150}, {0, 150},
          {0, 0}}},
        {"raked risers, nosing 50", 50,
         // everything but the treads' front corners moves 50 along; the last riser's top lies
         // 60 / 3 = 20 in front of its foot's x of 450 - 50 + 20
         {{50, 0}, {250, 0}, {770, 390}, {420, 390}, {450, 300}, {200, 300}, {250, 150}, {0, 150}},
         // the end line lies 30 / 3 = 10 further: x = 660, soffit (660 - 250) * 3 / 4 = 307.5
         {{50, -60}, {170, -60}, {660, 307.5}, {660, 450}, {400, 450}, {450, 300}, {200, 300}, {250, 150}, {0, 150},
          {50, 0}}},
    };
    for (const Row& row : rows) {
        CastProbe stair(Raked(SmallStair(), row.nosing));
        std::vector<Vector2d> down, up;
        stair.GetFlightPolygonVertexs(false, 3, down);
        stair.GetFlightPolygonVertexs(true, 3, up);
        ExpectPoints(down, row.down, std::string(row.name) + ", down");
        ExpectPoints(up, row.up, std::string(row.name) + ", up");
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(CastStairTest, LandingOfThreeUnitedPieces)
{
    struct Row {
        const char* name;
        double nosing;
        Expected landing;
    };
    const Row rows[] = {
        // middle 200*600*60 + over the down flight 500*600*60 + under the up flight 500*600*60:
        // one box 1200*600*60
        {"square front", 0, {43200000, 1, 6, {0, 0, 0}, {1200, 600, 60}}},
        // over the down flight 500*60*(600 - 60/3/2), its front foot 20 behind the top edge;
        // under the up flight 500*60*(600 + 50), reaching to the up flight's raked first riser.
        // Faces: top, bottom, back, two ends, the raked front, the middle's front, the front under
        // the up flight, its side from -50 to 0 and the middle's side under the raked front.
        {"raked front, nosing 50", 50, {7200000 + 17700000 + 19500000, 1, 10, {0, -50, 0}, {1200, 600, 60}}},
    };
    for (const Row& row : rows) {
        CastProbe stair(Raked(SmallStair(), row.nosing));
        OwnerPtr<IGraphicsBRepBody> landing;
        ASSERT_TRUE(stair.CreateLanding(Coordinate3d(), landing)) << row.name;
        ExpectBody(landing.get(), row.landing, row.name);
    }
}

// Areas of the small stair's flight outlines (mm^2), from the outlines above:
//   square down: steps 200*150*(1 + 2) + landing part 390*(720 - 400) - soffit triangle
//                390 * 390*200/150 / 2 = 90000 + 124800 - 101400 = 113400
//   square up:   steps 200*150*(1 + 2 + 3) + 60*120 under the landing - the triangle below the
//                soffit 150/400 * (400^2 - 80^2) = 180000 + 7200 - 57600 = 129600
//   raked: each tread's front corner moves back by the nosing over a riser, + 50*150/2 each
//                (2 down, 3 up with the arrival); down's last riser top moves back 30 over 90,
//                + 90*30/2; up's end moves 10 on, + 10*150 - 10*10*(150/200)/2:
//                down 113400 + 7500 + 1350 = 122250, up 129600 + 11250 + 1462.5 = 142312.5
constexpr double kSquareFlights = 500.0 * (113400 + 129600);
constexpr double kRakedFlights = 500.0 * (122250 + 142312.5);

TEST_F(CastStairTest, WholeStairsAreOneSolid)
{
    const Coordinate3d world;
    const Coordinate3d turned({100, 200, 300}, {0, 1, 0}, {-1, 0, 0});
    struct Row {
        const char* name;
        std::function<StairData()> data;
        Coordinate3d base;
        Expected stair;
    };
    // Faces of the square small stair, 4 n + 10 with n = 3: down flight floor, soffit, 2 treads,
    // 2 risers; up flight soffit, end, arrival, 2 treads, 3 risers; shared: both outer sides with
    // the landing's ends, both inner sides, the landing's top, back and underside (with the up
    // flight's bottom), and the plane of the down flight's last riser with the landing's front.
    const Row rows[] = {
        {"square risers", [] { return Raked(SmallStair(), 0); }, world,
         {kSquareFlights + 1200 * 600 * 60, 1, 22, {0, -200, 0}, {1200, 1000, 900}}},
        // The landing's front leans with the risers and is no longer in the middle slab's plane,
        // which also shows a triangle of its side under it: 2 more faces.
        {"raked risers", [] { return Raked(SmallStair(), 50); }, world,
         {kRakedFlights + 7200000 + 17700000 + 19500000, 1, 24, {0, -260, 0}, {1200, 1000, 900}}},
        // Offsets below 40 and above 10: the landing grows to 640 along Y over the down flight and
        // to 610 under the up flight, which starts at 400 + 40 - 10 = 430. The middle slab's
        // front stands alone: 1 more face.
        {"landing offsets", [] {
             StairData d = Raked(SmallStair(), 0);
             d.LandingBottomOffset = 40;
             d.LandingTopOffset = 10;
             return d;
         },
         world, {kSquareFlights + 200 * 600 * 60 + 500 * 60 * 640 + 500 * 60 * 610, 1, 23, {0, -170, 0}, {1200, 1040, 900}}},
        {"insert point 1: back by 2 * 200 + 600", [] {
             StairData d = Raked(SmallStair(), 0);
             d.InsertPoint = 1;
             return d;
         },
         world, {kSquareFlights + 1200 * 600 * 60, 1, 22, {0, -1200, 0}, {1200, 0, 900}}},
        {"insert point 2: across by -1200, along by 20", [] {
             StairData d = Raked(SmallStair(), 0);
             d.InsertPoint = 2;
             return d;
         },
         world, {kSquareFlights + 1200 * 600 * 60, 1, 22, {-1200, -180, 0}, {0, 1020, 900}}},
        {"no riser board thickness, which the outlines never need", [] {
             StairData d = Raked(SmallStair(), 0);
             d.StairRiserThickness = 0;
             return d;
         },
         world, {kSquareFlights + 1200 * 600 * 60, 1, 22, {0, -200, 0}, {1200, 1000, 900}}},
        // Local x 0..1200 runs along world y from 200, local y -200..1000 along -x from 100.
        {"turned and raised base", [] { return Raked(SmallStair(), 0); }, turned,
         {kSquareFlights + 1200 * 600 * 60, 1, 22, {-900, 200, 300}, {300, 1400, 1200}}},
    };
    for (const Row& row : rows) {
        CastProbe stair(row.data());
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_TRUE(stair.CreateStair(row.base, body)) << row.name;
        ExpectBody(body.get(), row.stair, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(CastStairTest, DefaultStairOfANewFamily)
{
    // 9 + 9 risers of 3000 / 18, tread 275, structure depth 150, landing 60 thick, 1000 wide,
    // flights 1000 wide in a stair 2250 wide. With h the pitch's hypotenuse and F = 150 h / RH
    // the soffit's level offset, the outlines of the rule above give
    //   down = TD RH n(n-1)/2 + H^2 TD / (2 RH) + H F - H (n-1) TD,   H = n RH - LT
    //   up   = TD RH n(n+1)/2 + LT (F - LT TD / RH) - RH / (2 TD) ((n TD - F)^2 - (LT TD / RH)^2)
    // and for raked risers (nosing 50, tan = 0.3): + (n-1) NO RH / 2 + tan (RH - LT)^2 / 2 down,
    // + n NO RH / 2 + w F RH / TD - w^2 RH / (2 TD) up, w = 30 tan. Landing: 2250*1000*60, or
    // raked 250*1000*60 + 1000*60*(1000 - 60 tan / 2) + 1000*60*(1000 + 50).
    const double n = 9, RH = 3000.0 / 18, TD = 275, LT = 60, NO = 50, t = NO / RH;
    const double h = std::hypot(RH, TD), F = 150 * h / RH, H = n * RH - LT, w = 30 * t;
    const double down = TD * RH * n * (n - 1) / 2 + H * H * TD / (2 * RH) + H * F - H * (n - 1) * TD;
    const double up = TD * RH * n * (n + 1) / 2 + LT * (F - LT * TD / RH) -
                      RH / (2 * TD) * ((n * TD - F) * (n * TD - F) - (LT * TD / RH) * (LT * TD / RH));
    const double rakedDown = down + (n - 1) * NO * RH / 2 + t * (RH - LT) * (RH - LT) / 2;
    const double rakedUp = up + n * NO * RH / 2 + w * F * RH / TD - w * w * RH / (2 * TD);
    struct Row {
        double nosing;
        Expected stair;
    };
    const Row rows[] = {
        // 4 n + 10 faces; the up flight reaches 9 * 275 - 8 * 275 = 275 before the down flight's start
        {0, {1000 * (down + up) + 2250.0 * 1000 * 60, 1, 46, {0, -275, 0}, {2250, 3200, 3000}}},
        // 4 n + 12 faces; the up flight's end lies at 50 + 9 + 9 * 275 from 2200
        {NO,
         {1000 * (rakedDown + rakedUp) + 250.0 * 1000 * 60 + 1000 * 60 * (1000 - LT * t / 2) + 1000.0 * 60 * 1050, 1, 48,
          {0, -334, 0}, {2250, 3200, 3000}}},
    };
    for (const Row& row : rows) {
        CastProbe stair(Raked(DefaultStair(), row.nosing));
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_TRUE(stair.CreateStair(Coordinate3d(), body)) << row.nosing;
        ExpectBody(body.get(), row.stair, "nosing " + std::to_string(row.nosing));
    }
}

TEST_F(CastStairTest, NothingIsHandedOutWhenAPartOrAUnionFails)
{
    // Requests in order: down flight, the landing's three pieces, up flight; the landing's two
    // unions, then the stair's two.
    struct Row {
        const char* kind;
        int nth;
    };
    const Row rows[] = {{"body-creation", 1}, {"body-creation", 3}, {"body-creation", 5}, {"body-boolean", 1},
                        {"body-boolean", 2},  {"body-boolean", 3},  {"body-boolean", 4}};
    for (const Row& row : rows) {
        const std::string what = std::string(row.kind) + " " + std::to_string(row.nth);
        for (bool passedEmpty : {true, false}) {
            vexo::testing::ResetHost();
            CastProbe stair(Raked(SmallStair(), 0));
            OwnerPtr<IGraphicsBRepBody> body = passedEmpty ? nullptr : MarkerBody();
            vexo::FaultInjection::Get().FailNth(row.kind, row.nth);
            const IGraphicsBRepBody* passed = body.get();
            EXPECT_FALSE(stair.CreateStair(Coordinate3d(), body)) << what;
            EXPECT_EQ(body.get(), passed) << what;
            if (body) ExpectBody(body.get(), {1, 1, 6, {0, 0, 0}, {1, 1, 1}}, what + ", the body passed in");
        }
    }
}

TEST_F(CastStairTest, DimensionsThatBreakTheGeometryAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        const wchar_t* rule; // the warning of a dimension that must be positive; null: the geometry refuses
    };
    const wchar_t* riserHeight = L"StairRiserHeight must be greater than 0";
    const wchar_t* treadDepth = L"StairTreadWidth must be greater than 0";
    const wchar_t* landingWidth = L"StairLandingWidth must be greater than 0";
    const wchar_t* structureDepth = L"StairFlightStructureDepth must be greater than 0";
    const Row rows[] = {
        {"riser height of the record's default, 0", [](StairData& d) { d.StairRiserHeight = 0; }, riserHeight},
        {"riser height 0 under raked risers", [](StairData& d) {
             d.StairRiserHeight = 0;
             d.StairNosing = 50;
         },
         riserHeight},
        {"negative riser height", [](StairData& d) { d.StairRiserHeight = -150; }, riserHeight},
        {"stair height 0", [](StairData& d) { d.StairHeight = 0; }, L"StairHeight must be greater than 0"},
        {"tread depth 0", [](StairData& d) { d.StairTreadDepth = 0; }, treadDepth},
        {"tread depth 0 under raked risers", [](StairData& d) {
             d.StairTreadDepth = 0;
             d.StairNosing = 50;
         },
         treadDepth},
        {"negative tread depth", [](StairData& d) { d.StairTreadDepth = -200; }, treadDepth},
        {"flight width 0", [](StairData& d) { d.FlightWidth = 0; }, L"StairFlightsWidth must be greater than 0"},
        // would build the stair outside its own width
        {"negative flight width", [](StairData& d) { d.FlightWidth = -500; }, L"StairFlightsWidth must be greater than 0"},
        {"landing width 0", [](StairData& d) { d.LandingWidth = 0; }, landingWidth},
        {"negative landing width", [](StairData& d) { d.LandingWidth = -600; }, landingWidth},
        {"landing thickness 0", [](StairData& d) { d.LandingThickness = 0; },
         L"StairLandingStructureDepth must be greater than 0"},
        {"flight structure depth 0", [](StairData& d) { d.FlightStructureDepth = 0; }, structureDepth},
        {"negative flight structure depth", [](StairData& d) { d.FlightStructureDepth = -120; }, structureDepth},
        {"riser height NaN", [nan](StairData& d) { d.StairRiserHeight = nan; }, riserHeight},
        {"riser height infinite", [inf](StairData& d) { d.StairRiserHeight = inf; }, nullptr},
        {"tread depth NaN", [nan](StairData& d) { d.StairTreadDepth = nan; }, treadDepth},
        {"nosing NaN", [nan](StairData& d) { d.StairNosing = nan; }, nullptr},
        {"stair width NaN", [nan](StairData& d) { d.StairWidth = nan; }, L"StairWidth must be greater than 0"},
        {"flight width NaN", [nan](StairData& d) { d.FlightWidth = nan; }, L"StairFlightsWidth must be greater than 0"},
        {"landing width NaN", [nan](StairData& d) { d.LandingWidth = nan; }, landingWidth},
        {"landing thickness NaN", [nan](StairData& d) { d.LandingThickness = nan; },
         L"StairLandingStructureDepth must be greater than 0"},
        {"offset below NaN", [nan](StairData& d) { d.LandingBottomOffset = nan; }, nullptr},
        {"offset above NaN", [nan](StairData& d) { d.LandingTopOffset = nan; }, nullptr},
        {"flight structure depth NaN", [nan](StairData& d) { d.FlightStructureDepth = nan; }, structureDepth},
        {"flight structure depth infinite", [inf](StairData& d) { d.FlightStructureDepth = inf; }, nullptr},
    };
    for (const Row& row : rows) {
        for (double nosing : {0.0, 50.0}) {
            vexo::testing::ResetHost();
            StairData d = Raked(SmallStair(), nosing);
            row.change(d);
            CastProbe stair(d);
            OwnerPtr<IGraphicsBRepBody> body;
            EXPECT_FALSE(stair.CreateStair(Coordinate3d(), body)) << row.name << ", nosing " << nosing;
            EXPECT_EQ(body, nullptr) << row.name;
            if (row.rule) {
                EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{row.rule}) << row.name;
            }
        }
    }
}

TEST_F(CastStairTest, TheWidthLimitOfTwoFlightsSideBySide)
{
    // Small stair, flights 500 wide: the limit is 1000. Built, the stair is the flights and a
    // landing 600 deep and 60 thick across the whole width: kSquareFlights + W * 600 * 60; at the
    // limit the middle slab has no width and is left out.
    struct Row {
        const char* name;
        double width;
        bool built;
    };
    const Row rows[] = {
        {"just below", 999.99, false},
        {"at the limit", 1000, true},
        {"just above", 1001, true},
    };
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        StairData d = Raked(SmallStair(), 0);
        d.StairWidth = row.width;
        CastProbe stair(d);
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_EQ(stair.CreateStair(Coordinate3d(), body), row.built) << row.name;
        if (!row.built) {
            EXPECT_EQ(body, nullptr) << row.name;
            EXPECT_EQ(vexo::testing::WarningMessages(),
                      std::vector<std::wstring>{L"StairWidth must be at least 2 * StairFlightsWidth: the flights would overlap"});
            continue;
        }
        ASSERT_NE(body, nullptr);
        const vexo::IBody* g = body->GetGeometry();
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g)) << row.name;
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(g), 1) << row.name;
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), kSquareFlights + row.width * 600 * 60, kVolumeRelTol * 1e8) << row.name;
        const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
        EXPECT_TRUE(box.GetMin().IsAlmostEqualTo({0, -200, 0}, kLengthTol)) << row.name;
        EXPECT_TRUE(box.GetMax().IsAlmostEqualTo({row.width, 1000, 900}, kLengthTol)) << row.name;
        EXPECT_TRUE(vexo::testing::WarningMessages().empty()) << row.name;
    }
}

} // namespace
