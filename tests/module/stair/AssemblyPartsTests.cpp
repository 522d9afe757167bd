// The assembled stair's flights, landing, landing beams and piece checks.
#include "AssemblyTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

#include <cmath>
#include <functional>

using namespace stairtest;
using tesk::StairData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

const Coordinate3d kWorld;

class AssemblyPartsTest : public vexo::testing::HostTest {};

TEST_F(AssemblyPartsTest, FlightsByRiserType)
{
    // Small stair in the world frame: the side section in x-y, 500 wide along z. Riser 150, tread
    // 200, tread board 30, riser board 20, landing 60. A flight's outline encloses its boards, so
    // its area is theirs: 2 treads 200*30, risers 120*20 + 150*20 + 150*20 (the down flight's last
    // one 120 high).
    const double w = 20 * std::sqrt(10.0) / 3; // a riser raked by 1/3, 20 thick
    struct Row {
        const char* name;
        int riserType;
        double nosing, landingThickness;
        bool isUp;
        std::vector<Vector2d> outline;
        Expected flight;
    };
    const Row rows[] = {
        {"square risers, up", 0, 0, 60, true,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {420, 270}, {420, 420}, {400, 420}, {400, 300},
          {200, 300}, {200, 150}, {0, 150}, {0, 0}},
         {500 * 20400.0, 1, 14, {0, 0, 0}, {420, 420, 500}}},
        {"square risers, down: the last riser stops under the landing", 0, 0, 60, false,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {420, 270}, {420, 390}, {400, 390}, {400, 300},
          {200, 300}, {200, 150}, {0, 150}, {0, 0}},
         {500 * 19800.0, 1, 14, {0, 0, 0}, {420, 390, 500}}},
        // treads 220*30 each: 13200 + 8400
        {"riser type 0 with nosing 20: a notch under each tread", 0, 20, 60, true,
         {{20, 0}, {40, 0}, {40, 120}, {240, 120}, {240, 270}, {440, 270}, {440, 420}, {420, 420}, {420, 300},
          {200, 300}, {200, 270}, {220, 270}, {220, 150}, {0, 150}, {0, 120}, {20, 120}, {20, 0}},
         {500 * 21600.0, 1, 18, {0, 0, 0}, {440, 420, 500}}},
        // treads 250*30 each; risers w * (120 + 150 + 150) = 2800 sqrt(10)
        {"riser type 1 with nosing 50: raked risers", 1, 50, 60, true,
         {{50, 0}, {50 + w, 0}, {10 + w, 120}, {260 + w, 120}, {210 + w, 270}, {460 + w, 270}, {410 + w, 420},
          {410, 420}, {450, 300}, {200, 300}, {250, 150}, {0, 150}, {50, 0}},
         {500 * (15000 + 2800 * std::sqrt(10.0)), 1, 14, {0, 0, 0}, {460 + w, 420, 500}}},
        {"riser type 2: a slab per tread, no riser boards", 2, 0, 60, true,
         {{0, 120}, {200, 120}, {200, 150}, {0, 150}, {200, 270}, {400, 270}, {400, 300}, {200, 300}, {0, 0}},
         {500 * 2 * 6000.0, 2, 12, {0, 120, 0}, {400, 300, 500}}},
        // 150 - (200 - 30) = -20: the last riser goes, the last tread's back edge closes the outline
        {"a landing deeper than a riser: the down flight ends with a tread", 0, 0, 200, false,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {400, 270}, {400, 300}, {200, 300}, {200, 150},
          {0, 150}, {0, 0}},
         {500 * 17400.0, 1, 12, {0, 0, 0}, {400, 300, 500}}},
        {"the same deep landing keeps the up flight's risers", 0, 0, 200, true,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {420, 270}, {420, 420}, {400, 420}, {400, 300},
          {200, 300}, {200, 150}, {0, 150}, {0, 0}},
         {500 * 20400.0, 1, 14, {0, 0, 0}, {420, 420, 500}}},
        // 150 - (180 - 30) = 0: a riser of no height would fold the outline back on itself
        {"a last riser of no height goes too", 0, 0, 180, false,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {400, 270}, {400, 300}, {200, 300}, {200, 150},
          {0, 150}, {0, 0}},
         {500 * 17400.0, 1, 12, {0, 0, 0}, {400, 300, 500}}},
        {"and one within DOUBLE_EPS of no height", 0, 0, 180 - 5e-7, false,
         {{0, 0}, {20, 0}, {20, 120}, {220, 120}, {220, 270}, {400, 270}, {400, 300}, {200, 300}, {200, 150},
          {0, 150}, {0, 0}},
         {500 * 17400.0, 1, 12, {0, 0, 0}, {400, 300, 500}}},
    };
    for (const Row& row : rows) {
        StairData d = SmallStair();
        d.RiserType = row.riserType;
        d.StairNosing = row.nosing;
        d.LandingThickness = row.landingThickness;
        AssemblyProbe stair(d);
        Boards treads, risers;
        stair.CreateStairBoard(row.isUp, 3, treads, risers);
        std::vector<Vector2d> outline;
        stair.GetFlightPolygonVertexs(treads, risers, outline);
        ExpectPoints(outline, row.outline, row.name);

        OwnerPtr<IGraphicsBRepBody> flight;
        ASSERT_TRUE(stair.CreateFlight(row.isUp, 3, kWorld, flight)) << row.name;
        ExpectBody(flight.get(), row.flight, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

// Hands out one triangular tread: a flight body of 5 faces.
class TriangleTreadProbe : public AssemblyProbe {
public:
    using AssemblyProbe::AssemblyProbe;

protected:
    void CreateStairBoard(bool, int, Boards& treads, Boards& risers) const override
    {
        treads = {{{0, 0}, {100, 0}, {0, 100}, {0, 100}}};
        risers = {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    }
};

TEST_F(AssemblyPartsTest, FlightsThatFail)
{
    // No risers: the body goes, nothing is checked.
    AssemblyProbe stair(SmallStair());
    OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
    EXPECT_FALSE(stair.CreateFlight(false, 0, kWorld, body));
    EXPECT_EQ(body, nullptr);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // One riser under a landing deeper than it: no riser board is left, the outline is empty.
    StairData deep = SmallStair();
    deep.LandingThickness = 200;
    AssemblyProbe deepStair(deep);
    Boards treads, risers;
    deepStair.CreateStairBoard(false, 1, treads, risers);
    EXPECT_TRUE(risers.empty());
    std::vector<Vector2d> outline;
    deepStair.GetFlightPolygonVertexs(treads, risers, outline);
    EXPECT_TRUE(outline.empty());
    EXPECT_FALSE(deepStair.CreateFlight(false, 1, kWorld, body));
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"体为空"});

    // An extrusion that fails leaves no body, which the check reports.
    for (bool isUp : {false, true}) {
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailNth("body-creation", 1);
        EXPECT_FALSE(stair.CreateFlight(isUp, 3, kWorld, body)) << isUp;
        EXPECT_EQ(body, nullptr);
        EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"体为空"}) << isUp;
    }

    // A flight body of fewer than 6 faces is built but fails its check.
    vexo::testing::ResetHost();
    StairData slabs = SmallStair();
    slabs.RiserType = 2;
    TriangleTreadProbe triangle(slabs);
    EXPECT_FALSE(triangle.CreateFlight(true, 3, kWorld, body));
    ExpectBody(body.get(), {500 * 5000.0, 1, 5, {0, 0, 0}, {100, 100, 500}}, "triangular tread"); // 100*100/2*500
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"体的面数过少"});
}

TEST_F(AssemblyPartsTest, PieceChecks)
{
    AssemblyProbe stair(SmallStair());
    struct Body {
        const char* name;
        std::function<OwnerPtr<IGraphicsBRepBody>()> make;
        const wchar_t* flightWarning; // also the landing's; null: passes
        const wchar_t* beamWarning;
    };
    const Body bodies[] = {
        {"no body", [] { return OwnerPtr<IGraphicsBRepBody>(); }, L"体为空", L"体为空"},
        {"a body without geometry", [] { return IGraphicsBRepBody::Create(nullptr); }, L"OxaBody指针为空",
         L"OxaBody指针为空"},
        {"a cylinder, 3 faces", [] { return vexo::GBodyCreator::CreateSolidCylinder({0, 0, 0}, {0, 0, 10}, 5); },
         L"体的面数过少", nullptr},
        {"a box, 6 faces", [] { return MarkerBody(); }, nullptr, nullptr},
    };
    for (const Body& b : bodies) {
        using Check = std::function<bool(OwnerPtr<IGraphicsBRepBody>&)>;
        const std::pair<Check, const wchar_t*> checks[] = {
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.FlightTopoName(false, x); }, b.flightWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.FlightTopoName(true, x); }, b.flightWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.LandingTopoName(x); }, b.flightWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.FlightCarriageOrStringerTopoName(true, false, x); },
             b.beamWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.FlightCarriageOrStringerTopoName(false, true, x); },
             b.beamWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.LandingCarriageOrStringerTopoName(true, x); },
             b.beamWarning},
            {[&](OwnerPtr<IGraphicsBRepBody>& x) { return stair.LandingCarriageOrStringerTopoName(false, x); },
             b.beamWarning},
        };
        for (size_t i = 0; i < std::size(checks); ++i) {
            vexo::testing::ResetHost();
            OwnerPtr<IGraphicsBRepBody> body = b.make();
            const IGraphicsBRepBody* before = body.get();
            const wchar_t* warning = checks[i].second;
            EXPECT_EQ(checks[i].first(body), warning == nullptr) << b.name << ", check " << i;
            EXPECT_EQ(vexo::testing::WarningMessages(),
                      warning ? std::vector<std::wstring>{warning} : std::vector<std::wstring>{})
                << b.name << ", check " << i;
            EXPECT_EQ(body.get(), before) << b.name;
        }
    }
}

TEST_F(AssemblyPartsTest, LandingOfThreeUnitedPieces)
{
    // Landing frame = world; the flights lie at x 0..500 and W' - 500..W'; the landing is 600 deep
    // along y and 60 thick. Pieces: centre (W' - 1000)*600*60, over the down flight 500*600*60
    // less its front, under the up flight 500*60*(600 + nosing + 20 riser) to the far face of the
    // up flight's first riser.
    const double rakedUp = 620 + 2.5 * std::sqrt(65.0); // 600 + 20 + 20 / cos, tan = 20 / 160
    struct Row {
        const char* name;
        std::function<StairData()> data;
        Expected landing;
    };
    const Row rows[] = {
        // top, bottom, back, ends, the common front, the up piece's front and its side from -20 to 0
        {"beside stringers: W' = 1400 - 2*50", [] { return SmallAssembledStair(0); },
         {300 * 600 * 60 + 500 * 600 * 60 + 500 * 620 * 60.0, 1, 8, {0, -20, 0}, {1300, 600, 60}}},
        {"with carriages: W' = 1400", [] { return SmallAssembledStair(1); },
         {400 * 600 * 60 + 500 * 600 * 60 + 500 * 620 * 60.0, 1, 8, {0, -20, 0}, {1400, 600, 60}}},
        // notch (0, 60) -> (0, 30) -> (20, 30) -> (20, 0): 20*30 less; 3 front faces, one of them
        // shared with the centre, and the centre's side showing under the nosing
        {"riser type 0 with nosing 20", [] {
             StairData d = SmallAssembledStair(1);
             d.StairNosing = 20;
             return d;
         },
         {400 * 600 * 60 + 500 * (600 * 60 - 20 * 30) + 500 * 640 * 60.0, 1, 11, {0, -40, 0}, {1400, 600, 60}}},
        // front (0, 60) -> (7.5, 0): 60 * 7.5 / 2 less; the up piece's front leans by 7.5 too
        {"riser type 1 with nosing 20, riser 160", [] {
             StairData d = SmallAssembledStair(1);
             d.RiserType = 1;
             d.StairNosing = 20;
             d.StairRiserHeight = 160;
             return d;
         },
         {400 * 600 * 60 + 500 * (600 * 60 - 225) + 500 * 60 * (rakedUp + 3.75), 1, 10,
          {0, 600 - rakedUp - 7.5, 0}, {1400, 600, 60}}},
        {"riser type 2 with nosing 20: square fronts, the up piece still past nosing and riser", [] {
             StairData d = SmallAssembledStair(1);
             d.RiserType = 2;
             d.StairNosing = 20;
             return d;
         },
         {400 * 600 * 60 + 500 * 600 * 60 + 500 * 640 * 60.0, 1, 8, {0, -40, 0}, {1400, 600, 60}}},
        {"landing thickness 0.5: no centre piece, the flight pieces apart", [] {
             StairData d = SmallAssembledStair(1);
             d.LandingThickness = 0.5;
             return d;
         },
         {500 * 600 * 0.5 + 500 * 620 * 0.5, 2, 12, {0, -20, 0}, {1400, 600, 0.5}}},
        {"flights filling the stair width leave the centre piece no width", [] {
             StairData d = SmallAssembledStair(1);
             d.StairWidth = 1000;
             return d;
         },
         {500 * 600 * 60 + 500 * 620 * 60.0, 1, 8, {0, -20, 0}, {1000, 600, 60}}},
        // The narrowest stair that still gets a landing: the centre runs back from 500 to -490.
        {"stair width 10", [] {
             StairData d = SmallAssembledStair(1);
             d.StairWidth = 10;
             return d;
         },
         {990 * 600 * 60 + 500 * 20 * 60.0, 1, 8, {-490, -20, 0}, {500, 600, 60}}},
    };
    for (const Row& row : rows) {
        AssemblyProbe stair(row.data());
        OwnerPtr<IGraphicsBRepBody> landing;
        ASSERT_TRUE(stair.CreateLanding(kWorld, landing)) << row.name;
        ExpectBody(landing.get(), row.landing, row.name);
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(AssemblyPartsTest, LandingsThatFail)
{
    StairData narrow = SmallAssembledStair(1);
    narrow.StairWidth = 9.99;
    struct Row {
        const char* name;
        StairData data;
        const char* fault;
        int nth;
        std::vector<std::wstring> warnings;
    };
    const Row rows[] = {
        {"a stair narrower than 10", narrow, nullptr, 0, {}},
        {"no piece at all", SmallAssembledStair(1), "body-creation", 0, {L"GBody指针为空!"}},
        {"a union of the centre and the piece over the down flight that fails", SmallAssembledStair(1),
         "body-boolean", 1, {}},
        {"a union with the piece under the up flight that fails", SmallAssembledStair(1), "body-boolean", 2, {}},
    };
    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        AssemblyProbe stair(row.data);
        OwnerPtr<IGraphicsBRepBody> body = MarkerBody();
        const IGraphicsBRepBody* passed = body.get();
        if (row.fault && row.nth == 0) vexo::FaultInjection::Get().FailAlways(row.fault);
        if (row.fault && row.nth > 0) vexo::FaultInjection::Get().FailNth(row.fault, row.nth);
        EXPECT_FALSE(stair.CreateLanding(kWorld, body)) << row.name;
        EXPECT_EQ(body.get(), passed) << row.name;
        EXPECT_EQ(vexo::testing::WarningMessages(), row.warnings) << row.name;
    }
}

TEST_F(AssemblyPartsTest, LandingPieces)
{
    // The default stair beside stringers: W 2250, flights 1000, beams 50, so W' = 2150; landing
    // 1000 deep and 60 thick, riser board 20.
    StairData d = DefaultStair();
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        std::function<OwnerPtr<IGraphicsBRepBody>(AssemblyProbe&, const StairData&)> piece;
        Expected expected;
    };
    const auto center = [](AssemblyProbe& s, const StairData& x) { return s.CreateCenterSectionBody(kWorld, x); };
    const auto overDown = [](AssemblyProbe& s, const StairData& x) {
        return s.CreateDownFlightConnectSectionBody(kWorld, x);
    };
    const auto underUp = [](AssemblyProbe& s, const StairData& x) { return s.CreateUpFlightConnectSectionBody(kWorld, x); };
    const Row rows[] = {
        {"centre from 1000 to 1150", [](StairData&) {}, center, {150 * 1000 * 60.0, 1, 6, {1000, 0, 0}, {1150, 1000, 60}}},
        {"under the up flight from 1150 to 2150, reaching 20 in front", [](StairData&) {}, underUp,
         {1000 * 1020 * 60.0, 1, 6, {1150, -20, 0}, {2150, 1000, 60}}},
        // side section along y, up along z, swept 1000 along x
        {"over the down flight with the nosing notch", [](StairData& x) { x.StairNosing = 20; }, overDown,
         {1000 * (1000 * 60 - 20 * 30.0), 1, 8, {0, 0, 0}, {1000, 1000, 60}}},
        {"centre of landing thickness 1", [](StairData& x) { x.LandingThickness = 1; }, center,
         {150 * 1000 * 1.0, 1, 6, {1000, 0, 0}, {1150, 1000, 1}}},
    };
    for (const Row& row : rows) {
        StairData x = d;
        row.change(x);
        AssemblyProbe stair(x);
        const OwnerPtr<IGraphicsBRepBody> piece = row.piece(stair, x);
        ExpectBody(piece.get(), row.expected, row.name);
    }
    for (double thickness : {0.5, 100000.5}) {
        StairData x = d;
        x.LandingThickness = thickness;
        AssemblyProbe stair(x);
        EXPECT_EQ(stair.CreateCenterSectionBody(kWorld, x), nullptr) << thickness;
    }
}

TEST_F(AssemblyPartsTest, LandingBeams)
{
    // Default stair sizes: W 2250, flights 1000, beams 50, landing 1000 deep from offset 0,
    // stringers 300 high, carriages the landing structure depth 150 deep. Each body holds the back
    // beam (split off at y = 500) and the front beam.
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        bool stringers;
        Expected back, front;
    };
    const Row rows[] = {
        {"stringers", [](StairData&) {}, true,
         {2250 * 50 * 300.0, 1, 6, {-50, 1000, 0}, {2200, 1050, 300}},
         {50 * 50 * 300.0, 1, 6, {1050, -50, 0}, {1100, 0, 300}}},
        {"carriages", [](StairData&) {}, false,
         {2150 * 50 * 150.0, 1, 6, {50, 950, 0}, {2200, 1000, 150}},
         {250 * 50 * 150.0, 1, 6, {1000, 0, 0}, {1250, 50, 150}}},
        {"carriages, right offset 100: the front one longer and further back",
         [](StairData& d) { d.RightStairBeamOffset = 100; }, false,
         {2150 * 50 * 150.0, 1, 6, {50, 950, 0}, {2200, 1000, 150}},
         {450 * 50 * 150.0, 1, 6, {900, 100, 0}, {1350, 150, 150}}},
        {"carriages, left offset 100: the back one shorter and further forward",
         [](StairData& d) { d.LeftStairBeamOffset = 100; }, false,
         {1950 * 50 * 150.0, 1, 6, {150, 850, 0}, {2100, 900, 150}},
         {250 * 50 * 150.0, 1, 6, {1000, 0, 0}, {1250, 50, 150}}},
    };
    for (const Row& row : rows) {
        StairData d = DefaultStair();
        row.change(d);
        AssemblyProbe stair(d);
        OwnerPtr<IGraphicsBRepBody> beams;
        ASSERT_TRUE(row.stringers ? stair.CreateLandingStringer(kWorld, beams) : stair.CreateLandingCarriage(kWorld, beams))
            << row.name;
        ASSERT_NE(beams, nullptr);
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(beams->GetGeometry()), 2) << row.name;
        auto [back, front] = SplitApart(beams.get(), {0, 500, 0}, {0, 1, 0});
        ExpectBody(back.get(), row.back, std::string(row.name) + ", back");
        ExpectBody(front.get(), row.front, std::string(row.name) + ", front");
    }

    // A front beam that cannot be built leaves the back one and answers false; a back beam that
    // cannot be built leaves the body as it was.
    AssemblyProbe stair(DefaultStair());
    OwnerPtr<IGraphicsBRepBody> beams = MarkerBody();
    vexo::FaultInjection::Get().FailNth("body-creation", 2);
    EXPECT_FALSE(stair.CreateLandingStringer(kWorld, beams));
    ExpectBody(beams.get(), {2250 * 50 * 300.0, 1, 6, {-50, 1000, 0}, {2200, 1050, 300}}, "the back stringer alone");
    beams = MarkerBody();
    const IGraphicsBRepBody* passed = beams.get();
    vexo::FaultInjection::Get().FailNth("body-creation", 1);
    EXPECT_FALSE(stair.CreateLandingCarriage(kWorld, beams));
    EXPECT_EQ(beams.get(), passed);
}

} // namespace
