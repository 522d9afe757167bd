// The roof's two surfaces where the planes start at different heights: two slopes meeting at a
// reflex corner (the upper surface's planes start higher the steeper they are), eaves at unequal
// heights, and outlines whose events nearly coincide or are many.
#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"

#include "RoofTestSupport.h"
#include "VexoFoundation/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using vexo::Constants;
using vexo::Vector2d;
using vexo::roof::RoofSolidBuilder;
using vexo::roof::RoofSolidInput;
using vexo::roof::RoofSolidResult;
using namespace vexo::roof::testing;

namespace {

using Loop = std::vector<Vector2d>;

std::string Text(const std::wstring& w) { return std::string(w.begin(), w.end()); }

double Area(const Loop& loop)
{
    double a = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) a += loop[i].Cross(loop[(i + 1) % loop.size()]);
    return 0.5 * a;
}

RoofSolidInput Roof(const Loop& outline, std::vector<double> angles, std::vector<double> heights, double thickness)
{
    RoofSolidInput in;
    in.loops = {outline};
    in.angles = std::move(angles);
    in.heights = std::move(heights);
    in.thickness = thickness;
    in.coedgeIds.assign(outline.size(), 0);
    return in;
}

// Every face with a horizontal normal stands on an outline edge: corners on the edge's segment.
void ExpectNoVerticalFaceInside(const TopoDS_Shape& solid, const Loop& outline)
{
    for (const auto& face : VerticalFaceCorners(solid)) {
        bool onEdge = false;
        for (std::size_t j = 0; j < outline.size() && !onEdge; ++j) {
            const Vector2d a = outline[j], b = outline[(j + 1) % outline.size()];
            const Vector2d d = (b - a).GetNormalized();
            const double len = (b - a).Length();
            onEdge = true;
            for (const auto& c : face) {
                const Vector2d q = Vector2d(c[0], c[1]) - a;
                if (std::fabs(q.Cross(d)) > 1e-6 || q.Dot(d) < -1e-6 || q.Dot(d) > len + 1e-6) onEdge = false;
            }
        }
        EXPECT_TRUE(onEdge) << "a vertical face stands inside the outline at " << face[0][0] << ", " << face[0][1];
    }
}

// ---- An independent account of roofs over outlines made of axis-parallel rectangles ----
//
// With one slope for the edges along x and another for the edges along y, the wavefront at a
// height is the outline shrunk by a box (its half-sizes the two runs times the rise), and a box
// that fits one of the L, T and U outlines below fits one of the rectangles that cover it. So
// the lower surface is the highest of the rectangles' hip roofs, each the lowest of its four
// planes. The upper surface's planes start higher the steeper they are: the steeper class's
// edges are pushed outward to the other class's start height, which widens every rectangle by
// the push, and the upper surface is the highest of the widened rectangles' hip roofs.

struct Linear {
    double a, b, c;
    double At(const Vector2d& p) const { return a * p.X() + b * p.Y() + c; }
};

struct Box {
    double x0, y0, x1, y1;
};

// A rectangle's hip roof: planes rising `riseY` per unit of distance from the edges along x and
// `riseX` from the edges along y, from `base` on the rectangle's sides.
std::vector<Linear> Hip(const Box& r, double riseY, double riseX, double base)
{
    return {{0, riseY, base - riseY * r.y0}, {0, -riseY, base + riseY * r.y1}, {riseX, 0, base - riseX * r.x0},
            {-riseX, 0, base + riseX * r.x1}};
}

double Height(const std::vector<std::vector<Linear>>& hips, const Vector2d& p)
{
    double z = -1e300;
    for (const auto& hip : hips) {
        double low = 1e300;
        for (const Linear& l : hip) low = std::min(low, l.At(p));
        z = std::max(z, low);
    }
    return z;
}

// The part of a convex polygon where f <= 0, or where f < 0 when `strict`: where two planes are
// one, only one of them may count.
Loop Clip(const Loop& poly, const Linear& f, bool strict = false)
{
    if (strict && std::fabs(f.a) < 1e-12 && std::fabs(f.b) < 1e-12 && std::fabs(f.c) < 1e-6) return {};
    Loop out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2d p = poly[i], q = poly[(i + 1) % poly.size()];
        const double fp = f.At(p), fq = f.At(q);
        if (fp <= 0) out.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) out.push_back(p + (q - p) * (fp / (fp - fq)));
    }
    return out;
}

// The integral of the surface over rectangles: each cell where one hip roof is the highest (the
// first of equal ones) and one of its planes the lowest is convex, and a plane's integral over a
// polygon is its area times the plane's height at the centroid.
double Integral(const std::vector<std::vector<Linear>>& hips, const std::vector<Box>& pieces)
{
    const std::size_t k = hips.size();
    double sum = 0.0;
    for (const Box& piece : pieces) {
        std::vector<int> pick(k, 0);
        for (;;) {
            for (std::size_t winner = 0; winner < k; ++winner) {
                Loop cell{{piece.x0, piece.y0}, {piece.x1, piece.y0}, {piece.x1, piece.y1}, {piece.x0, piece.y1}};
                const Linear& top = hips[winner][pick[winner]];
                for (std::size_t h = 0; h < k && !cell.empty(); ++h) {
                    const Linear& mine = hips[h][pick[h]];
                    for (const Linear& other : hips[h]) cell = Clip(cell, {mine.a - other.a, mine.b - other.b, mine.c - other.c});
                    if (h != winner) cell = Clip(cell, {mine.a - top.a, mine.b - top.b, mine.c - top.c}, h < winner);
                }
                if (cell.size() < 3) continue;
                double area = 0.0, cx = 0.0, cy = 0.0;
                for (std::size_t i = 0; i < cell.size(); ++i) {
                    const Vector2d p = cell[i], q = cell[(i + 1) % cell.size()];
                    const double w = p.Cross(q);
                    area += w;
                    cx += (p.X() + q.X()) * w;
                    cy += (p.Y() + q.Y()) * w;
                }
                if (std::fabs(area) < 1e-12) continue;
                sum += 0.5 * area * top.At({cx / (3 * area), cy / (3 * area)});
            }
            std::size_t i = 0;
            while (i < k && ++pick[i] == 4) pick[i++] = 0;
            if (i == k) break;
        }
    }
    return sum;
}

struct Outline {
    const char* name;
    Loop loop;
    std::vector<Box> cover;  // rectangles whose union is the outline; every box inside it fits one
    std::vector<Box> pieces; // the outline cut into rectangles that do not overlap
    std::vector<Vector2d> reflex;
};

std::vector<Outline> Outlines()
{
    return {
        {"l_corner_10000_10000",
         {{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}},
         {{0, 0, 20000, 10000}, {0, 0, 10000, 20000}},
         {{0, 0, 20000, 10000}, {0, 10000, 10000, 20000}},
         {{10000, 10000}}},
        {"t",
         {{0, 0}, {3000, 0}, {3000, 6000}, {7000, 6000}, {7000, 9000}, {-4000, 9000}, {-4000, 6000}, {0, 6000}},
         {{-4000, 6000, 7000, 9000}, {0, 0, 3000, 9000}},
         {{-4000, 6000, 7000, 9000}, {0, 0, 3000, 6000}},
         {{3000, 6000}, {0, 6000}}},
        {"u",
         {{0, 0}, {9000, 0}, {9000, 8000}, {6000, 8000}, {6000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}},
         {{0, 0, 9000, 3000}, {0, 0, 3000, 8000}, {6000, 0, 9000, 8000}},
         {{0, 0, 9000, 3000}, {0, 3000, 3000, 8000}, {6000, 3000, 9000, 8000}},
         {{6000, 3000}, {3000, 3000}}},
    };
}

bool Inside(const std::vector<Box>& pieces, const Vector2d& p)
{
    for (const Box& b : pieces)
        if (p.X() > b.x0 && p.X() < b.x1 && p.Y() > b.y0 && p.Y() < b.y1) return true;
    return false;
}

TEST(RoofSurfaces, TwoSlopesAtReflexCornersGiveAContinuousSlab)
{
    const double deg = Constants::MATH_PI / 180;
    struct Slopes {
        const char* name;
        double alongX, alongY; // slope of the edges along x, of the edges along y
    };
    const Slopes slopes[] = {{"45_atan2", 45 * deg, std::atan(2.0)}, {"30_75", 30 * deg, 75 * deg}, {"20_80", 20 * deg, 80 * deg}};
    for (const Outline& o : Outlines()) {
        for (const Slopes& s : slopes) {
            for (double t : {400.0, 250.0}) {
                SCOPED_TRACE(std::string(o.name) + " " + s.name + " thickness " + std::to_string(t));
                std::vector<double> angles;
                for (std::size_t i = 0; i < o.loop.size(); ++i) {
                    const Vector2d d = o.loop[(i + 1) % o.loop.size()] - o.loop[i];
                    angles.push_back(std::fabs(d.Y()) < 1e-9 ? s.alongX : s.alongY);
                }
                const RoofSolidResult r = RoofSolidBuilder::Build(Roof(o.loop, angles, std::vector<double>(o.loop.size(), 0.0), t));
                ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
                const Measures m = Measure(r.solid);
                EXPECT_TRUE(m.valid);
                EXPECT_EQ(m.solids, 1);

                const double tanX = std::tan(s.alongX), tanY = std::tan(s.alongY);
                const double startX = t / std::cos(s.alongX), startY = t / std::cos(s.alongY);
                std::vector<std::vector<Linear>> lower, upper;
                for (Box b : o.cover) {
                    lower.push_back(Hip(b, tanX, tanY, 0.0));
                    if (startY >= startX) {
                        const double push = (startY - startX) / tanY;
                        upper.push_back(Hip({b.x0 - push, b.y0, b.x1 + push, b.y1}, tanX, tanY, startX));
                    } else {
                        const double push = (startX - startY) / tanX;
                        upper.push_back(Hip({b.x0, b.y0 - push, b.x1, b.y1 + push}, tanX, tanY, startY));
                    }
                }
                const double volume = Integral(upper, o.pieces) - Integral(lower, o.pieces);
                EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
                for (const Vector2d& c : o.reflex)
                    for (const Vector2d& step : {Vector2d(100, -100), Vector2d(-100, -100), Vector2d(-100, 100), Vector2d(100, 100)}) {
                        const Vector2d p = c + step;
                        if (!Inside(o.pieces, p)) continue;
                        const std::vector<double> z = CrossingHeights(r.solid, p.X(), p.Y());
                        ASSERT_EQ(z.size(), 2u) << "at " << p.X() << ", " << p.Y();
                        EXPECT_NEAR(z.front(), Height(lower, p), 1e-6) << "underside at " << p.X() << ", " << p.Y();
                        EXPECT_NEAR(z.back(), Height(upper, p), 1e-6) << "top at " << p.X() << ", " << p.Y();
                    }
                ExpectNoVerticalFaceInside(r.solid, o.loop);
                if (std::string(o.name) == "l_corner_10000_10000" && std::string(s.name) == "45_atan2" && t == 400.0) {
                    // Next to the corner the top is the steep plane's offset: 400 * sqrt(5) - 2 * 100.
                    const std::vector<double> z = CrossingHeights(r.solid, 10100, 9900);
                    ASSERT_FALSE(z.empty());
                    EXPECT_NEAR(z.back(), 400 * std::sqrt(5.0) - 200, 1e-6);
                }
            }
        }
    }
}

// The L of a 12000 x 4000 arm along x and a 6000 x 6000 wing along y, at 45 degrees, the wing's
// two long eaves (x = 0 and x = 6000) raised. Their planes pass through their eaves, so next to
// the reflex corner (6000, 4000) the underside is the raised inner eave's plane,
// z = h + 6000 - x, as far as it lies above the arm's plane z = 4000 - y; the roof stays a slab of
// one vertical thickness, 200 * sqrt(2), over the plan area 12000 * 4000 + 6000 * 6000.
TEST(RoofSurfaces, EavesAtUnequalHeightsMeetWithoutAWall)
{
    const Loop l{{0, 0}, {12000, 0}, {12000, 4000}, {6000, 4000}, {6000, 10000}, {0, 10000}};
    struct Probe {
        double x, y, underside;
    };
    struct Case {
        const char* name;
        double wing;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {"wing_at_800", 800,
         {{6500, 3900, 300},   // 800 + 6000 - 6500
          {5900, 3900, 900},   // 800 + 6000 - 5900
          {5900, 4100, 900},
          {6700, 3950, 100},   // 800 + 6000 - 6700, above the arm's 4000 - 3950
          {7000, 3900, 100}}}, // the arm's 4000 - 3900: the wing's plane is at -200 there
        {"wing_at_3000", 3000,
         {{6100, 3900, 2900},  // 3000 + 6000 - 6100, where the old surface had a 2800 high wall
          {5900, 3900, 3100},
          {8800, 3900, 200},   // 3000 + 6000 - 8800, above the arm's 100
          {7200, 2500, 1800}}}, // 3000 + 6000 - 7200, above the arm's 4000 - 2500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoofSolidResult r =
            RoofSolidBuilder::Build(Roof(l, std::vector<double>(6, Constants::MATH_PI / 4), {0, 0, 0, c.wing, 0, c.wing}, 200));
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        const Measures m = Measure(r.solid);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(m.solids, 1);
        const double volume = (12000.0 * 4000 + 6000.0 * 6000) * 200 * std::sqrt(2.0);
        EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
        for (const Probe& p : c.probes) {
            const std::vector<double> z = CrossingHeights(r.solid, p.x, p.y);
            ASSERT_EQ(z.size(), 2u) << "at " << p.x << ", " << p.y;
            EXPECT_NEAR(z.front(), p.underside, 1e-6) << "at " << p.x << ", " << p.y;
            EXPECT_NEAR(z.back(), p.underside + 200 * std::sqrt(2.0), 1e-6) << "at " << p.x << ", " << p.y;
        }
        ExpectNoVerticalFaceInside(r.solid, l);
    }
}

// A small reproducible generator, the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    double Uniform(double lo, double hi)
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }
    int Integer(int lo, int hi) { return std::min(hi, lo + static_cast<int>(Uniform(0, hi - lo + 1))); }

private:
    std::uint64_t m_state;
};

// A strip 3000 wide whose two sides zigzag in step, 2000 per run and 1500 up and down, every
// corner moved by up to `jitter` each way: the strip's whole width closes at about one height,
// its events almost but not quite together.
Loop JitteredStrip(int edges, double jitter, std::uint64_t seed)
{
    Random random(seed);
    const int runs = (edges - 2) / 2;
    Loop p;
    for (int i = 0; i <= runs; ++i) p.push_back({2000.0 * i + random.Uniform(-jitter, jitter), 1500.0 * (i % 2) + random.Uniform(-jitter, jitter)});
    for (int i = runs; i >= 0; --i)
        p.push_back({2000.0 * i + random.Uniform(-jitter, jitter), 1500.0 * (i % 2) + 3000.0 + random.Uniform(-jitter, jitter)});
    return p;
}

// A star whose points alternate between radii 12000 and 9000, each changed by up to 1 %.
Loop JitteredStar(int edges, std::uint64_t seed)
{
    Random random(seed);
    Loop p;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * Constants::MATH_PI * i / edges;
        const double r = (i % 2 ? 9000.0 : 12000.0) * (1.0 + random.Uniform(-0.01, 0.01));
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A row of bars on one base, each 200 to 1000 wide and 1000 to 5000 high in steps of 100: a
// rectilinear outline with 2 * bars + 2 edges whose events coincide wherever the steps allow.
Loop Bars(int edges, std::uint64_t seed)
{
    Random random(seed);
    const int bars = (edges - 2) / 2;
    std::vector<double> x{0}, h;
    for (int i = 0; i < bars; ++i) {
        x.push_back(x.back() + 100.0 * random.Integer(2, 10));
        double height = 0;
        do height = 100.0 * random.Integer(10, 50);
        while (!h.empty() && height == h.back());
        h.push_back(height);
    }
    Loop p{{0, 0}, {x.back(), 0}};
    for (int i = bars - 1; i >= 0; --i) {
        p.push_back({x[i + 1], h[i]});
        p.push_back({x[i], h[i]});
    }
    return p;
}

// With one slope everywhere and the eaves at one height, the upper surface is the lower one
// raised by thickness / cos(slope): the roof's volume is the plan area times that. The tolerance
// (a billionth of the outline's size) may move the points of nearly coinciding events by that
// much, so the volume holds to 1e-7 here.
void ExpectUniformSlab(const Loop& outline, double angle, double thickness)
{
    const RoofSolidResult r =
        RoofSolidBuilder::Build(Roof(outline, std::vector<double>(outline.size(), angle), std::vector<double>(outline.size(), 0.0), thickness));
    ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
    const Measures m = Measure(r.solid);
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.solids, 1);
    const double volume = Area(outline) * thickness / std::cos(angle);
    EXPECT_NEAR(m.volume, volume, 1e-7 * volume);
    EXPECT_NEAR(m.zMin, 0.0, 1e-6);
}

// Eaves raised at random on a third of the edges of a row of bars and of a star, one slope
// everywhere: every plane is pushed outward by its raise times its run, on both surfaces alike,
// so the roof is still a slab of one vertical thickness however the planes meet.
TEST(RoofSurfaces, EavesAtRandomHeightsKeepTheSlabOneThick)
{
    struct Case {
        const char* name;
        Loop outline;
        double angle, highest;
        std::uint64_t seed;
    };
    std::vector<Case> cases;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) cases.push_back({"bars", Bars(30, 40 + seed), Constants::MATH_PI / 4, 300, seed});
    for (std::uint64_t seed = 1; seed <= 3; ++seed) cases.push_back({"star", JitteredStar(40, 50 + seed), 0.5, 1500, seed});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        Random random(c.seed);
        std::vector<double> heights;
        for (std::size_t i = 0; i < c.outline.size(); ++i) heights.push_back(random.Uniform(0, 3) < 1 ? random.Uniform(0, c.highest) : 0.0);
        const RoofSolidResult r = RoofSolidBuilder::Build(Roof(c.outline, std::vector<double>(c.outline.size(), c.angle), heights, 200));
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        const Measures m = Measure(r.solid);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(m.solids, 1);
        const double volume = Area(c.outline) * 200 / std::cos(c.angle);
        EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
    }
}

// Two slopes at random over a large star and over rows of bars: the steep planes' upper starts are
// pushed outward, parallel edges of unequal slope come to lie on one line as the front moves, and
// the roof still has no vertical face but its eaves.
TEST(RoofSurfaces, RandomSlopesStandOnlyOnTheirEaves)
{
    struct Case {
        const char* name;
        Loop outline;
        double gentle, steep;
        std::uint64_t seed;
    };
    const Case cases[] = {{"star", JitteredStar(200, 77), 0.5, 1.1, 5},
                          {"bars", Bars(60, 3), Constants::MATH_PI / 4, 1.2, 6},
                          {"bars", Bars(200, 4), Constants::MATH_PI / 4, 1.2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        Random random(c.seed);
        std::vector<double> angles;
        for (std::size_t i = 0; i < c.outline.size(); ++i) angles.push_back(random.Uniform(0, 1) < 0.5 ? c.gentle : c.steep);
        const RoofSolidResult r = RoofSolidBuilder::Build(Roof(c.outline, angles, std::vector<double>(c.outline.size(), 0.0), 200));
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        const Measures m = Measure(r.solid);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(m.solids, 1);
        ExpectNoVerticalFaceInside(r.solid, c.outline);
    }
}

// Three bars, the middle one's top at 45 degrees, the left one's at 1.2: their tops come to lie on
// one line when the step between them (200 high) has closed, and from there the faster 45-degree
// front takes over. A vertical step put between them instead would wall in the left bar, and the
// roof would be refused as a part that no sloped edge reaches.
TEST(RoofSurfaces, EdgesThatMeetOnOneLineJoinWithoutAStep)
{
    const Loop bars{{0, 0}, {2000, 0}, {2000, 4900}, {1400, 4900}, {1400, 1600}, {600, 1600}, {600, 1400}, {0, 1400}};
    const double k45 = Constants::MATH_PI / 4;
    const RoofSolidResult r = RoofSolidBuilder::Build(Roof(bars, {1.2, k45, k45, k45, k45, k45, 1.2, 1.2}, std::vector<double>(8, 0.0), 200));
    ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
    const Measures m = Measure(r.solid);
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.solids, 1);
    ExpectNoVerticalFaceInside(r.solid, bars);
}

TEST(RoofSurfaces, JitteredStripsGetTheirRoofs)
{
    struct Case {
        int edges;
        double jitter;
        std::uint64_t seed;
    };
    // Corners moved by 20 mm, by 1 mm, and by a micrometre, near the tolerance of such a strip.
    const Case cases[] = {{150, 20, 1}, {200, 20, 2}, {250, 20, 3}, {300, 20, 4}, {350, 20, 5}, {400, 20, 6},
                          {150, 1, 7},  {224, 1, 8},  {300, 1, 9},  {400, 1, 10}, {170, 1e-3, 11}, {400, 1e-3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.edges) + " edges, jitter " + std::to_string(c.jitter) + ", seed " + std::to_string(c.seed));
        ExpectUniformSlab(JitteredStrip(c.edges, c.jitter, c.seed), 0.5, 200);
    }
}

TEST(RoofSurfaces, LargeOutlinesGetTheirRoofs)
{
    for (int edges : {40, 400, 1000, 2000}) {
        SCOPED_TRACE("star of " + std::to_string(edges));
        ExpectUniformSlab(JitteredStar(edges, 100 + edges), 0.5, 200);
    }
    for (int edges : {100, 1000}) {
        SCOPED_TRACE("bars with " + std::to_string(edges) + " edges");
        ExpectUniformSlab(Bars(edges, 7 + edges), Constants::MATH_PI / 4, 150);
    }
}

} // namespace
