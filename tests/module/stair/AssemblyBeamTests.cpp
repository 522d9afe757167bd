// The assembled stair's flight stringers and carriages: their outlines for the default stair and
// their variations with the landing sizes and beam offsets, and the beams' bodies.
#include "AssemblyTestSupport.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

using namespace stairtest;
using tesk::StairData;
using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::OwnerPtr;

namespace {

const Coordinate3d kWorld;

enum class Beam { Stringer, Carriage };

// The outlines a flight routine writes for its left and its right beam. The routine leaves the
// last outline it wrote in the buffer; a refused section curve stops it right after the left one.
struct Outlines {
    std::vector<Vector2d> left, right;
};

Outlines BeamOutlines(const StairData& d, Beam beam, bool isUp, int risers)
{
    AssemblyProbe stair(d);
    Boards treads, boards;
    stair.CreateStairBoard(isUp, risers, treads, boards);
    // The beams' lines: through the risers' back-bottom corners 1 and 2, moved the structure depth
    // below it, and the stringers' top line the beam height above that.
    const auto bottom = tesk::StairSection::SoffitLine(boards[1].P1, boards[2].P1, d.FlightStructureDepth);
    const auto top =
        tesk::StairSection::SoffitLine(boards[1].P1, boards[2].P1, d.FlightStructureDepth - d.StairBeamHeight);
    Outlines out;
    for (bool leftOnly : {true, false}) {
        vexo::testing::ResetHost();
        if (leftOnly) vexo::FaultInjection::Get().FailNth("curve-creation", 1);
        std::vector<Vector2d>& outline = leftOnly ? out.left : out.right;
        OwnerPtr<IGraphicsBRepBody> body;
        bool built = false;
        if (beam == Beam::Stringer)
            built = isUp ? stair.CreateUpFlightStringer(boards, treads, outline, *bottom, *top, risers, kWorld, body)
                         : stair.CreateDownFlightStringer(boards, treads, outline, *bottom, *top, kWorld, body);
        else
            built = isUp ? stair.CreateUpFlightCarriage(boards, treads, outline, *bottom, kWorld, body)
                         : stair.CreateDownFlightCarriage(boards, treads, outline, *bottom, kWorld, body);
        EXPECT_EQ(built, !leftOnly);
    }
    vexo::testing::ResetHost();
    return out;
}

// The default stair's stepped underside under its carriages, from the landing slab down: riser
// k's back-top and back-bottom corners (275 k + 20, 1000 (k + 1) / 6 - 30) and (275 k + 20,
// 1000 k / 6 - 30); riser 0 stands on the floor, and the down flight's last riser stops at the
// landing's underside, 1440.
std::vector<Vector2d> DefaultStairNotches(bool down)
{
    std::vector<Vector2d> notches;
    for (int k = down ? 8 : 7; k >= 0; --k) {
        const double x = 275.0 * k + 20;
        notches.emplace_back(x, down && k == 8 ? 1440 : 1000.0 * (k + 1) / 6 - 30);
        notches.emplace_back(x, 1000.0 * k / 6 - 30);
    }
    notches.back() = {20, 0};
    return notches;
}

std::vector<Vector2d> Join(std::vector<Vector2d> a, const std::vector<Vector2d>& b, const std::vector<Vector2d>& c = {})
{
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

class AssemblyBeamTest : public vexo::testing::HostTest {};

TEST_F(AssemblyBeamTest, OutlinesOfTheDefaultStair)
{
    // 9 risers of 3000 / 18, tread 275, no nosing, riser board 20, tread board 30, landing 60 and
    // its structure 150, flight structure 150, beams 300 by 50, landing 1000 deep, no offsets,
    // stair height 3000. The figures are rounded to whole millimetres.
    constexpr double kUnit = 0.5;
    StairData d = DefaultStair();
    const Outlines downStringers = BeamOutlines(d, Beam::Stringer, false, 9);
    ExpectPoints(downStringers.left,
                 {{0, 0}, {359, 0}, {2487, 1290}, {3200, 1290}, {3200, 1590}, {2404, 1590}, {0, 133}, {0, 0}},
                 "down left stringer", kUnit);
    ExpectPoints(downStringers.right, {{0, 0}, {359, 0}, {2200, 1116}, {2200, 1467}, {0, 133}, {0, 0}},
                 "down right stringer", kUnit);

    // 24 points: 22 distinct, the first riser's corner twice and the closing point.
    const Outlines down = BeamOutlines(d, Beam::Carriage, false, 9);
    ASSERT_EQ(down.left.size(), 24u);
    ExpectPoints(down.left,
                 Join({{20, 0}, {359, 0}, {2487, 1290}, {3200, 1290}, {3200, 1440}}, DefaultStairNotches(true), {{20, 0}}),
                 "down left carriage", kUnit);
    ExpectPoints(down.right, Join({{20, 0}, {359, 0}, {2250, 1146}, {2250, 1440}}, DefaultStairNotches(true), {{20, 0}}),
                 "down right carriage", kUnit);

    const Outlines up = BeamOutlines(d, Beam::Carriage, true, 9);
    ExpectPoints(up.left,
                 Join({{-1000, -210}, {12, -210}, {2200, 1116}, {2200, 1303}}, DefaultStairNotches(false),
                      {{20, -60}, {-1000, -60}, {-1000, -210}}),
                 "up left carriage", kUnit);
    ExpectPoints(up.right,
                 Join({{-50, -210}, {12, -210}, {2200, 1116}, {2200, 1303}}, DefaultStairNotches(false),
                      {{20, -60}, {-50, -60}, {-50, -210}}),
                 "up right carriage", kUnit);

    // Beam offsets 100 left and 80 right move the cuts to 3100 and 2330 down, -900 and -130 up.
    d.LeftStairBeamOffset = 100;
    d.RightStairBeamOffset = 80;
    const Outlines downOffset = BeamOutlines(d, Beam::Carriage, false, 9);
    const Outlines upOffset = BeamOutlines(d, Beam::Carriage, true, 9);
    ExpectPoints({downOffset.left[3], downOffset.left[4]}, {{3100, 1290}, {3100, 1440}}, "down left cut", kUnit);
    ExpectPoints({downOffset.right[2], downOffset.right[3]}, {{2330, 1195}, {2330, 1440}}, "down right cut", kUnit);
    ExpectPoints({upOffset.left.front(), upOffset.left[upOffset.left.size() - 2]}, {{-900, -210}, {-900, -60}},
                 "up left cut", kUnit);
    ExpectPoints({upOffset.right.front(), upOffset.right[upOffset.right.size() - 2]}, {{-130, -210}, {-130, -60}},
                 "up right cut", kUnit);
}

TEST_F(AssemblyBeamTest, OutlinesFollowTheLandingSizesAndOffsets)
{
    // Small stair, 3 risers: the back-bottom corners of risers 1 and 2 are (220, 120) and
    // (420, 270), a 3 : 4 pitch; the structure depth 120 moves the bottom line by (72, -96), so
    // it is y = 0.75 x - 195, and the beam height 300 puts the top line at y = 0.75 x + 180.
    // Down flight: landing bottom 450 - 60 - 150 = 240, top 540, far cut 200 + 200 + 600 = 1000,
    // near cut 400. Up flight: upper floor 450, landing bottom -210, top 90, far cut -600, near 0.
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        Beam beam;
        bool isUp;
        int risers;
        std::vector<Vector2d> left, right;
    };
    const Row rows[] = {
        {"down stringers", [](StairData&) {}, Beam::Stringer, false, 3,
         {{0, 0}, {260, 0}, {580, 240}, {1000, 240}, {1000, 540}, {480, 540}, {0, 180}, {0, 0}},
         {{0, 0}, {260, 0}, {400, 105}, {400, 480}, {0, 180}, {0, 0}}},
        // the top line reaches the upper floor before the end cut and runs along it
        {"up stringers", [](StairData&) {}, Beam::Stringer, true, 3,
         {{-600, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-120, 90}, {-600, 90}, {-600, -210}},
         {{0, -195}, {400, 105}, {400, 450}, {360, 450}, {0, 180}, {0, -195}}},
        {"down stringers, landing offset below 100: both cuts 100 further", [](StairData& d) {
             d.LandingBottomOffset = 100;
         },
         Beam::Stringer, false, 3,
         {{0, 0}, {260, 0}, {580, 240}, {1100, 240}, {1100, 540}, {480, 540}, {0, 180}, {0, 0}},
         {{0, 0}, {260, 0}, {500, 180}, {500, 540}, {480, 540}, {0, 180}, {0, 0}}},
        {"up stringers, landing offset below 100: unchanged", [](StairData& d) { d.LandingBottomOffset = 100; },
         Beam::Stringer, true, 3,
         {{-600, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-120, 90}, {-600, 90}, {-600, -210}},
         {{0, -195}, {400, 105}, {400, 450}, {360, 450}, {0, 180}, {0, -195}}},
        {"up stringers, landing offset above 100: cuts at -700 and -100", [](StairData& d) {
             d.LandingTopOffset = 100;
         },
         Beam::Stringer, true, 3,
         {{-700, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-120, 90}, {-700, 90}, {-700, -210}},
         {{-100, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-100, 105}, {-100, -210}}},
        {"up stringers, landing width 0: both end at the near edge", [](StairData& d) {
             d.LandingWidth = 0;
             d.LandingTopOffset = 100;
         },
         Beam::Stringer, true, 3,
         {{-100, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-100, 105}, {-100, -210}},
         {{-100, -210}, {-20, -210}, {400, 105}, {400, 450}, {360, 450}, {-100, 105}, {-100, -210}}},
        // far and near cut at the flight's start: placed at no distance, still vertical lines
        {"up stringers, landing width and offset 0", [](StairData& d) { d.LandingWidth = 0; }, Beam::Stringer, true, 3,
         {{0, -195}, {400, 105}, {400, 450}, {360, 450}, {0, 180}, {0, -195}},
         {{0, -195}, {400, 105}, {400, 450}, {360, 450}, {0, 180}, {0, -195}}},
        // Carriages: start cut at the first riser's back face x = 20, landing slab 390 down and
        // -60 up, cuts down at 1000 (left) and 200 + 200 + 50 = 450 (right), up at -600 and -50.
        {"down carriages", [](StairData&) {}, Beam::Carriage, false, 3,
         {{20, 0}, {260, 0}, {580, 240}, {1000, 240}, {1000, 390}, {420, 390}, {420, 270}, {220, 270}, {220, 120},
          {20, 120}, {20, 0}, {20, 0}},
         {{20, 0}, {260, 0}, {450, 142.5}, {450, 390}, {420, 390}, {420, 270}, {220, 270}, {220, 120}, {20, 120},
          {20, 0}, {20, 0}}},
        {"up carriages", [](StairData&) {}, Beam::Carriage, true, 3,
         {{-600, -210}, {-20, -210}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -60},
          {-600, -60}, {-600, -210}},
         {{-50, -210}, {-20, -210}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -60},
          {-50, -60}, {-50, -210}}},
        // The up carriages' upper floor lies at half the stair height whatever the risers: at 60
        // for a stair height of 120 it cuts them flat from x = (60 + 195) / 0.75 = 340.
        {"up carriages under a stair height of 120", [](StairData& d) { d.StairHeight = 120; }, Beam::Carriage,
         true, 3,
         {{-600, -210}, {-20, -210}, {340, 60}, {400, 60}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0},
          {20, -60}, {-600, -60}, {-600, -210}},
         {{-50, -210}, {-20, -210}, {340, 60}, {400, 60}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0},
          {20, -60}, {-50, -60}, {-50, -210}}},
        // a left cut at the flight's start: the carriage starts on the bottom line there
        {"up carriages, left offset 600: the left cut at no distance", [](StairData& d) {
             d.LeftStairBeamOffset = 600;
         },
         Beam::Carriage, true, 3,
         {{0, -195}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -60}, {0, -60},
          {0, -195}},
         {{-50, -210}, {-20, -210}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -60},
          {-50, -60}, {-50, -210}}},
        // 4 risers under a landing 210 thick: 150 - 180 < 0, the last riser goes; landing bottom
        // 600 - 210 - 150 = 240, slab 390, cuts at 400 + 800 and 400 + 250. From the slab the
        // outline steps straight to riser 2's back-top corner.
        {"down carriages whose last riser board was dropped", [](StairData& d) { d.LandingThickness = 210; },
         Beam::Carriage, false, 4,
         {{20, 0}, {260, 0}, {580, 240}, {1200, 240}, {1200, 390}, {420, 420}, {420, 270}, {220, 270}, {220, 120},
          {20, 120}, {20, 0}, {20, 0}},
         {{20, 0}, {260, 0}, {580, 240}, {650, 240}, {650, 390}, {420, 420}, {420, 270}, {220, 270}, {220, 120},
          {20, 120}, {20, 0}, {20, 0}}},
        // Nosing 40 on square risers puts the last riser's back face at 440 + 20 = 460, beyond the
        // right cut at 200 + 200 + 50 = 450: the right carriage ends at that face, where the line
        // y = 0.75 x - 225 lies at 120, and climbs it to the riser's foot. The left one is as the
        // rule builds it, from the first riser's back face at 60.
        {"down carriages, nosing 40: the right one ends at the last riser", [](StairData& d) { d.StairNosing = 40; },
         Beam::Carriage, false, 3,
         {{60, 0}, {300, 0}, {620, 240}, {1000, 240}, {1000, 390}, {460, 390}, {460, 270}, {260, 270}, {260, 120},
          {60, 120}, {60, 0}, {60, 0}},
         {{60, 0}, {300, 0}, {460, 120}, {460, 270}, {260, 270}, {260, 120}, {60, 120}, {60, 0}, {60, 0}}},
        // A landing 200 thick: the carriage line y = 0.75 x - 195 rises above its underside
        // (y = -200) at x = -6.7, before the first riser's back face at x = 20, where it lies at
        // -180. The flight's piece starts there; the landing's is a second loop.
        {"up carriages through a landing 200 thick", [](StairData& d) { d.LandingThickness = 200; }, Beam::Carriage,
         true, 3,
         {{20, -180}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -180}},
         {{20, -180}, {400, 105}, {400, 270}, {220, 270}, {220, 120}, {20, 120}, {20, 0}, {20, -180}}},
    };
    for (const Row& row : rows) {
        StairData d = SmallAssembledStair(row.beam == Beam::Stringer ? 0 : 1);
        d.StairHeight = 900;
        row.change(d);
        const Outlines outlines = BeamOutlines(d, row.beam, row.isUp, row.risers);
        ExpectPoints(outlines.left, row.left, std::string(row.name) + ", left");
        ExpectPoints(outlines.right, row.right, std::string(row.name) + ", right");
    }
}

TEST_F(AssemblyBeamTest, BeamsLieBesideOrUnderTheFlight)
{
    // Flight frame = world: the side section in x-y, across the flight along z, flight 500 wide.
    // Areas of the outlines above (mm^2), by the area under the upper chain less the area under
    // the lower one:
    //   down stringers: left (180+540)/2*480 + 540*520 - (240/2*320 + 240*420) = 314400,
    //                   right (180+480)/2*400 - 105/2*140 = 124650
    //   down carriages: left 120*200 + 270*200 + 390*580 - 139200 = 165000,
    //                   right 120*200 + 270*200 + 390*30 - 142.5/2*190 = 76162.5
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        Beam beam;
        Expected left, right;
    };
    const Row rows[] = {
        // stringers outside the flight: z from -50 to 0 and from 500 to 550
        {"stringers", [](StairData&) {}, Beam::Stringer, {50 * 314400.0, 1, 9, {0, 0, -50}, {1000, 540, 0}},
         {50 * 124650.0, 1, 7, {0, 0, 500}, {400, 480, 550}}},
        // carriages under it: z from 0 to 50 and from 450 to 500
        {"carriages", [](StairData&) {}, Beam::Carriage, {50 * 165000.0, 1, 12, {20, 0, 0}, {1000, 390, 50}},
         {50 * 76162.5, 1, 11, {20, 0, 450}, {450, 390, 500}}},
        // Offsets 100 and 80: z from 100 to 150 and from 500 - 80 - 50 = 370 to 420; the cuts at
        // 1000 - 100 = 900 and 450 + 80 = 530 (the bottom line there at 202.5):
        //   left 120*200 + 270*200 + 390*480 - (120*320 + 240*320) = 150000
        //   right 120*200 + 270*200 + 390*110 - 202.5/2*270 = 93562.5
        {"carriages with beam offsets", [](StairData& d) {
             d.LeftStairBeamOffset = 100;
             d.RightStairBeamOffset = 80;
         },
         Beam::Carriage, {50 * 150000.0, 1, 12, {20, 0, 100}, {900, 390, 150}},
         {50 * 93562.5, 1, 11, {20, 0, 370}, {530, 390, 420}}},
    };
    for (const Row& row : rows) {
        StairData d = SmallAssembledStair(row.beam == Beam::Stringer ? 0 : 1);
        row.change(d);
        AssemblyProbe stair(d);
        OwnerPtr<IGraphicsBRepBody> beams;
        ASSERT_TRUE(row.beam == Beam::Stringer ? stair.CreateFlightStringer(false, 3, kWorld, beams)
                                                : stair.CreateFlightCarriage(false, 3, kWorld, beams))
            << row.name;
        ASSERT_NE(beams, nullptr);
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(beams->GetGeometry()), 2) << row.name;
        auto [right, left] = SplitApart(beams.get(), {0, 0, 250}, {0, 0, 1});
        ExpectBody(left.get(), row.left, std::string(row.name) + ", left");
        ExpectBody(right.get(), row.right, std::string(row.name) + ", right");
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(AssemblyBeamTest, AnUpCarriageThroughAThickLandingIsTwoPieces)
{
    // Small stair with a landing 200 thick (its carriages' line y = 0.75 x - 195, the slab's
    // underside at -200, the landing bottom at -350). The flight's piece, from the first riser's
    // back face at x = 20 to the end cut at 400 between the line and the stepped underside:
    //   120*200 + 270*180 - (0.375 x^2 - 195 x from 20 to 400, = -14250) = 86850.
    // Under the landing the left carriage from its cut at -600 to where the line meets the slab,
    // x = -20/3: 393.33*150 + 200*150/2 = 74000; the right one from -50, where the line lies at
    // -232.5: a triangle 32.5 * (50 - 20/3) / 2 = 704.1667. Faces: 9 and 6, or 9 and 5.
    StairData d = SmallAssembledStair(1);
    d.StairHeight = 900;
    d.LandingThickness = 200;
    AssemblyProbe stair(d);
    OwnerPtr<IGraphicsBRepBody> carriages;
    ASSERT_TRUE(stair.CreateFlightCarriage(true, 3, kWorld, carriages));
    auto [right, left] = SplitApart(carriages.get(), {0, 0, 250}, {0, 0, 1});
    ExpectBody(left.get(), {50 * (86850 + 74000.0), 2, 15, {-600, -350, 0}, {400, 270, 50}}, "left");
    ExpectBody(right.get(), {50 * (86850 + 32.5 * (50 - 20.0 / 3) / 2), 2, 14, {-50, -232.5, 450}, {400, 270, 500}},
               "right");
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

// The area of a region given by horizontal slices: at height y it runs from the largest left
// bound to the smallest right bound that hold there. A bound is the line x = a + b y on [lo, hi].
struct Bound {
    double a, b, lo, hi;
    double At(double y) const { return a + b * y; }
};

Bound Through(const Vector2d& p, const Vector2d& q, double lo, double hi)
{
    const double b = (q.X() - p.X()) / (q.Y() - p.Y());
    return {p.X() - b * p.Y(), b, lo, hi};
}

Bound Upright(double x, double lo, double hi) { return {x, 0, lo, hi}; }

double SlicedArea(const std::vector<Bound>& lefts, const std::vector<Bound>& rights, double y0, double y1)
{
    // Between two heights where no bound begins, ends or crosses another the width is linear.
    std::vector<Bound> all(lefts);
    all.insert(all.end(), rights.begin(), rights.end());
    std::vector<double> ys{y0, y1};
    for (size_t i = 0; i < all.size(); ++i) {
        ys.insert(ys.end(), {all[i].lo, all[i].hi});
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].b != all[j].b) ys.push_back((all[j].a - all[i].a) / (all[i].b - all[j].b));
    }
    std::sort(ys.begin(), ys.end());
    auto pick = [](const std::vector<Bound>& bounds, double y, bool largest) {
        const Bound* best = nullptr;
        for (const Bound& b : bounds)
            if (b.lo <= y && y <= b.hi && (!best || (largest ? b.At(y) > best->At(y) : b.At(y) < best->At(y)))) best = &b;
        return best;
    };
    double area = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const double u = std::max(ys[k], y0), v = std::min(ys[k + 1], y1);
        if (!(v > u)) continue;
        const Bound* l = pick(lefts, (u + v) / 2, true);
        const Bound* r = pick(rights, (u + v) / 2, false);
        if (!l || !r) continue;
        const double wu = r->At(u) - l->At(u), wv = r->At(v) - l->At(v);
        if (wu >= 0 && wv >= 0) area += (wu + wv) / 2 * (v - u);
        else if (wu > 0 || wv > 0) area += std::max(wu, wv) * std::max(wu, wv) / (std::fabs(wu) + std::fabs(wv)) / 2 * (v - u);
    }
    return area;
}

// The carriages of a flight as regions of its side section, taken from the carriage rule
// rather than from the outlines the builder walks: everything under the flight's risers and
// treads and under the landing slab, above the carriage line, the floor and the landing bottom,
// between the landing cut and the flight's start (down) or end (up) cut. A down carriage whose cut
// lies on or in front of the last riser's back face ends at that face, under the riser.
struct CarriageRegions {
    const StairData& d;
    Boards treads, risers;
    Vector2d linePoint, lineDir; // the carriage line

    CarriageRegions(const StairData& data, bool isUp, int riserCount) : d(data)
    {
        AssemblyProbe(d).CreateStairBoard(isUp, riserCount, treads, risers);
        lineDir = (risers[2].P1 - risers[1].P1).GetNormalized();
        linePoint = risers[1].P1 + Vector2d(lineDir.Y(), -lineDir.X()) * d.FlightStructureDepth;
    }
    double LineX(double y) const { return linePoint.X() + (y - linePoint.Y()) * lineDir.X() / lineDir.Y(); }
    double LineY(double x) const { return linePoint.Y() + (x - linePoint.X()) * lineDir.Y() / lineDir.X(); }
    Bound Line(double lo, double hi) const { return Through(linePoint, linePoint + lineDir, lo, hi); }

    double Down(bool left) const
    {
        const double lastFront = treads.back().P3.X();
        const double cut = lastFront + d.LandingBottomOffset + d.StairTreadDepth +
                           (left ? d.LandingWidth - d.LeftStairBeamOffset : d.RightStairBeamOffset + d.StairBeamWidth);
        const double landingBottom = treads.back().P2.Y() + d.StairRiserHeight - d.LandingThickness - d.LandingStructureDepth;
        const double slab = landingBottom + d.LandingStructureDepth;
        const tesk::StairBulider::StairBoard& last = risers.back();
        const double back = std::max(last.P1.X(), last.P2.X());
        const bool atRiser = cut <= back + 1e-6;
        // The top: the slab, or where the riser stands on the cut its foot; a last riser that the
        // landing took leaves a slope from the slab at the cut to the remaining riser's top.
        const double top = atRiser ? last.P1.Y() : std::max(slab, last.P2.Y());
        std::vector<Bound> lefts, rights{Upright(atRiser ? back : cut, 0, top), Line(0, landingBottom)};
        for (const auto& r : risers) lefts.push_back(Through(r.P1, r.P2, r.P1.Y(), &r == &last ? std::min(top, last.P2.Y()) : top));
        if (!atRiser && slab != last.P2.Y()) {
            const Bound slope = Through({cut, slab}, last.P2, std::min(slab, last.P2.Y()), std::max(slab, last.P2.Y()));
            (slab > last.P2.Y() ? lefts : rights).push_back(slope);
        }
        return SlicedArea(lefts, rights, 0, top);
    }

    double Up(bool left) const
    {
        const double cut = treads.front().P3.X() - (left ? d.LandingWidth + d.LandingTopOffset - d.LeftStairBeamOffset
                                                         : d.LandingTopOffset + d.RightStairBeamOffset + d.StairBeamWidth);
        const double slab = -d.LandingThickness, landingBottom = slab - d.LandingStructureDepth;
        const double endCut = risers.back().P3.X(), upperFloor = d.StairHeight / 2;
        const double endLevel = std::min(LineY(endCut), upperFloor), top = risers.back().P0.Y();
        std::vector<Bound> lefts{Upright(cut, landingBottom, slab), Through(risers[0].P1, risers[0].P2, slab, top)};
        for (size_t k = 1; k + 1 < risers.size(); ++k) lefts.push_back(Through(risers[k].P1, risers[k].P2, risers[k].P1.Y(), top));
        std::vector<Bound> rights{Line(landingBottom, upperFloor), Upright(endCut, landingBottom, endLevel)};
        if (top > endLevel) rights.push_back(Through({endCut, endLevel}, risers.back().P0, endLevel, top));
        return SlicedArea(lefts, rights, landingBottom, top);
    }
};

TEST_F(AssemblyBeamTest, CarriageStairsWithEveryNosingRiserAndBeamType)
{
    // The stair of a new family as the template makes it: 9 + 9 risers of 3000 / 18, tread 275,
    // riser and tread boards and landing 30, beams 50 without offsets, structure depths 150. From
    // a nosing of 20 the last riser's back face (275 * 8 + nosing + 30, more where the risers are
    // raked) reaches the right carriages' cut at 275 * 8 + 275 + 50 less 275: those carriages end
    // at it. The thick landing (200 on a flight structure depth of 50) lets the up carriages'
    // line rise into it: they are built in two pieces.
    struct Row {
        double nosing;
        int riserType, beamType;
        double landingThickness, structureDepth;
    };
    std::vector<Row> rows;
    for (double nosing : {0.0, 20.0, 25.0, 60.0, 150.0})
        for (int riserType : {0, 1, 2})
            for (int beamType : {1, 2}) rows.push_back({nosing, riserType, beamType, 30, 150});
    for (double nosing : {0.0, 25.0})
        for (int riserType : {0, 1, 2}) rows.push_back({nosing, riserType, 1, 200, 50});

    for (const Row& row : rows) {
        vexo::testing::ResetHost();
        StairData d;
        d.StairRiserHeight = 3000.0 / 18;
        d.StairRiserThickness = 30;
        d.LandingThickness = row.landingThickness;
        d.FlightStructureDepth = row.structureDepth;
        d.StairNosing = row.nosing;
        d.RiserType = row.riserType;
        d.StairBeamType = row.beamType;
        std::ostringstream named;
        named << "nosing " << row.nosing << ", riser type " << row.riserType << ", beam type " << row.beamType
              << ", landing " << row.landingThickness;
        const std::string what = named.str();

        // The flights are their boards (riser type 2: its treads alone), 1000 wide.
        double flights = 0;
        for (const bool isUp : {false, true}) {
            const CarriageRegions flight(d, isUp, 9);
            auto area = [](const tesk::StairBulider::StairBoard& b) {
                return (b.P0.Cross(b.P1) + b.P1.Cross(b.P2) + b.P2.Cross(b.P3) + b.P3.Cross(b.P0)) / 2;
            };
            for (const auto& t : flight.treads) flights += 1000 * area(t);
            if (row.riserType != 2)
                for (const auto& r : flight.risers) flights += 1000 * area(r);
        }
        // The landing's three pieces by their rule, 1000 wide over each flight and 250 between.
        const double N = d.StairNosing, LT = d.LandingThickness, RT = d.StairRiserThickness, RH = d.StairRiserHeight;
        const double tanRake = N / RH, cosRake = 1 / std::sqrt(1 + tanRake * tanRake);
        double overDown = 1000 * LT, underUp = (1000 + N + RT) * LT;
        if (row.riserType == 0 && N != 0) overDown -= N * (LT - d.StairTreadThickness);
        if (row.riserType == 1) {
            overDown -= LT * LT * tanRake / 2;
            underUp = (2 * (1000 + N + RT / cosRake) + LT * tanRake) * LT / 2;
        }
        const double landing = 250 * 1000 * LT + 1000 * (overDown + underUp);
        const double landingCarriages = (2250 - 100) * 50 * 150.0 + 250 * 50 * 150.0;
        const CarriageRegions down(d, false, 9), up(d, true, 9);
        const double carriages = 50 * (down.Down(true) + down.Down(false) + up.Up(true) + up.Up(false));

        tesk::UTypeAssemblyStairBuilder builder(nullptr);
        builder.SetStairData(d);
        OwnerPtr<IGraphicsBRepBody> body;
        ASSERT_TRUE(builder.CreateStair(Coordinate3d(), body)) << what;
        const vexo::IBody* g = body->GetGeometry();
        EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g)) << what;
        const double expected = flights + landing + landingCarriages + carriages;
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), expected, 1e-9 * expected) << what;
        EXPECT_TRUE(vexo::testing::WarningMessages().empty()) << what;
    }
}

TEST_F(AssemblyBeamTest, BeamsThatCannotBeBuilt)
{
    const double nan = std::nan("");
    struct Row {
        const char* name;
        std::function<void(StairData&)> change;
        int risers;
        bool downStringers, upStringers, downCarriages, upCarriages; // built
    };
    const Row rows[] = {
        {"2 risers", [](StairData&) {}, 2, false, false, false, false},
        // 150 - (200 - 30) < 0: the down flight keeps 2 riser boards. Up, the carriages are built
        // in two pieces (see AnUpCarriageThroughAThickLandingIsTwoPieces).
        {"3 risers of which the landing takes one", [](StairData& d) { d.LandingThickness = 200; }, 3, false, true,
         false, true},
        {"riser height 0", [](StairData& d) { d.StairRiserHeight = 0; }, 3, false, false, false, false},
        {"tread depth 0", [](StairData& d) { d.StairTreadDepth = 0; }, 3, false, false, false, false},
        {"flight structure depth NaN", [nan](StairData& d) { d.FlightStructureDepth = nan; }, 3, false, false, false,
         false},
        {"landing structure depth NaN", [nan](StairData& d) { d.LandingStructureDepth = nan; }, 3, false, false,
         false, false},
        {"landing width NaN", [nan](StairData& d) { d.LandingWidth = nan; }, 3, false, false, false, false},
        // what only some of the beams read
        {"beam height NaN", [nan](StairData& d) { d.StairBeamHeight = nan; }, 3, false, false, true, true},
        {"offset below NaN", [nan](StairData& d) { d.LandingBottomOffset = nan; }, 3, false, true, false, true},
        {"offset above NaN", [nan](StairData& d) { d.LandingTopOffset = nan; }, 3, true, false, true, false},
        {"left beam offset NaN", [nan](StairData& d) { d.LeftStairBeamOffset = nan; }, 3, true, true, false, false},
        {"stair height NaN", [nan](StairData& d) { d.StairHeight = nan; }, 3, true, true, true, false},
    };
    for (const Row& row : rows) {
        StairData d = SmallAssembledStair(0);
        row.change(d);
        AssemblyProbe stair(d);
        for (const bool isUp : {false, true}) {
            const std::string what = std::string(row.name) + (isUp ? ", up" : ", down");
            OwnerPtr<IGraphicsBRepBody> stringers = MarkerBody();
            const IGraphicsBRepBody* passedToStringers = stringers.get();
            EXPECT_EQ(stair.CreateFlightStringer(isUp, row.risers, kWorld, stringers),
                      isUp ? row.upStringers : row.downStringers)
                << what << ", stringers";
            OwnerPtr<IGraphicsBRepBody> carriages = MarkerBody();
            const IGraphicsBRepBody* passedToCarriages = carriages.get();
            const bool carriagesExpected = isUp ? row.upCarriages : row.downCarriages;
            EXPECT_EQ(stair.CreateFlightCarriage(isUp, row.risers, kWorld, carriages), carriagesExpected)
                << what << ", carriages";
            // Too few riser boards: stringers leave no body, carriages the one passed in; refused
            // dimensions leave either as it was.
            Boards treads, risers;
            stair.CreateStairBoard(isUp, row.risers, treads, risers);
            if (risers.size() < 3) {
                EXPECT_EQ(stringers, nullptr) << what;
            } else if (!(isUp ? row.upStringers : row.downStringers)) {
                EXPECT_EQ(stringers.get(), passedToStringers) << what;
            }
            if (!carriagesExpected) {
                EXPECT_EQ(carriages.get(), passedToCarriages) << what;
            }
        }
    }
}

} // namespace
