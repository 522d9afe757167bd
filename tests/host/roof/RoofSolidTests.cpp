#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"

#include "RoofTestSupport.h"
#include "VexoFoundation/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using vexo::Constants;
using vexo::Coordinate3d;
using vexo::SlopeArrowData;
using vexo::Vector2d;
using vexo::Vector3d;
using vexo::roof::RoofSolidBuilder;
using vexo::roof::RoofSolidInput;
using vexo::roof::RoofSolidResult;
using namespace vexo::roof::testing;

namespace {

constexpr double kWall = Constants::MATH_PI_2;
const double k45 = Constants::MATH_PI / 4;  // tan 1, cos sqrt(2)/2
const double k3in4 = std::atan2(3.0, 4.0);  // tan 0.75, cos 0.8
const double kHalf = std::atan(0.5);        // tan 0.5, cos 1/sqrt(1.25)
const double k30 = Constants::MATH_PI / 6;  // tan 1/sqrt(3)
const double kSqrt2 = std::sqrt(2.0);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Loop = std::vector<Vector2d>;

Loop Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// L of a 12000 x 4000 arm along x and a 6000 x 6000 arm along y; reflex corner (6000, 4000).
const Loop kL{{0, 0}, {12000, 0}, {12000, 4000}, {6000, 4000}, {6000, 10000}, {0, 10000}};

std::size_t EdgeCount(const std::vector<Loop>& loops)
{
    std::size_t n = 0;
    for (const Loop& l : loops) n += l.size();
    return n;
}

RoofSolidInput Roof(std::vector<Loop> loops, std::vector<double> angles, double thickness, std::vector<double> heights = {})
{
    RoofSolidInput in;
    const std::size_t edges = EdgeCount(loops);
    in.loops = std::move(loops);
    in.angles = std::move(angles);
    in.heights = heights.empty() ? std::vector<double>(edges, 0.0) : std::move(heights);
    in.thickness = thickness;
    for (std::size_t i = 0; i < edges; ++i) in.coedgeIds.push_back(static_cast<int>(100 + i));
    return in;
}

std::vector<double> Same(std::size_t n, double a) { return std::vector<double>(n, a); }

std::string Text(const std::wstring& w) { return std::string(w.begin(), w.end()); }

struct Probe {
    double x, y;
    double underside; // lowest crossing of the vertical line; NaN: the line misses the roof
};

struct Corner {
    double x, y, z;
};

struct GeometryCase {
    const char* name;
    RoofSolidInput input;
    double volume;
    int faces, edges, vertices;
    double zMin, zMax;
    std::vector<Probe> probes;
    std::vector<Corner> corners;
};

// Unequal opposite slopes, thickness 200: planes z = y + 3000 (45 degrees) and
// z = (3000 - y) / 2, raised by 200 / cos of their slope, a and b. The upper ridge lies where
// y + 3000 + a = (3000 - y) / 2 + b.
const double kA = 200 * kSqrt2, kB = 200 * std::sqrt(1.25);
const double kTopRidgeY = -1000 + 2.0 / 3.0 * (kB - kA);
const double kY1 = kTopRidgeY + 3000, kY2 = 3000 - kTopRidgeY;

std::vector<GeometryCase> GeometryCases()
{
    std::vector<GeometryCase> cases;
    cases.push_back({"flat_slab", Roof({Rect(0, 0, 6000, 4000)}, Same(4, kWall), 200, Same(4, 300)),
                     6000.0 * 4000 * 200, 6, 12, 8, 300, 500,
                     {{3000, 2000, 300}},
                     {{0, 0, 300}, {6000, 4000, 500}}});
    cases.push_back({"flat_slab_on_lowest_height", Roof({Rect(0, 0, 6000, 4000)}, Same(4, kWall), 200, {500, 300, 400, 300}),
                     6000.0 * 4000 * 200, 6, 12, 8, 300, 500,
                     {{3000, 2000, 300}},
                     {}});
    cases.push_back({"hip_rectangle", Roof({Rect(-6000, -4000, 6000, 4000)}, Same(4, k45), 100),
                     12000.0 * 8000 * 100 * kSqrt2, 12, 22, 12, 0, 4000 + 100 * kSqrt2,
                     {{0, -2000, 2000}, {5000, 0, 1000}},
                     // ridge 4000 high and 12000 - 8000 long
                     {{-2000, 0, 4000}, {2000, 0, 4000}}});
    cases.push_back({"square_pyramid", Roof({Rect(-4000, -4000, 4000, 4000)}, Same(4, k3in4), 200),
                     8000.0 * 8000 * 250, 12, 20, 10, 0, 3000 + 250,
                     {{2000, 0, 1500}},
                     // apex 4000 * 0.75, and 200 / 0.8 above it
                     {{0, 0, 3000}, {0, 0, 3250}}});
    cases.push_back({"gable", Roof({Rect(-5000, -3000, 5000, 3000)}, {k3in4, kWall, k3in4, kWall}, 200),
                     10000.0 * 6000 * 250, 8, 18, 12, 0, 2250 + 250,
                     {{0, -1000, 1500}, {4999, 2000, 750}},
                     // the ridge runs from gable to gable, 3000 * 0.75 high
                     {{-5000, 0, 2250}, {5000, 0, 2250}, {5000, 0, 2500}}});
    cases.push_back({"shed", Roof({Rect(-4000, -2000, 4000, 2000)}, {k3in4, kWall, kWall, kWall}, 200),
                     8000.0 * 4000 * 250, 6, 12, 8, 0, 3000 + 250,
                     {{0, 0, 1500}},
                     // high eave 4000 * 0.75
                     {{-4000, 2000, 3000}, {4000, 2000, 3000}, {4000, -2000, 250}}});
    cases.push_back({"unequal_opposite_slopes", Roof({Rect(-5000, -3000, 5000, 3000)}, {k45, kWall, kHalf, kWall}, 200),
                     // 10000 * (area under the upper profile - area under the lower one, 6000 * 2000 / 2)
                     10000.0 * (kY1 * kY1 / 2 + kA * kY1 + kY2 * kY2 / 4 + kB * kY2 - 6e6), 8, 18, 12, 0, kY1 + kA,
                     {{0, -2000, 1000}, {0, 1000, 1000}},
                     // ridge where y + 3000 = (3000 - y) / 2: y = -1000, 2000 high
                     {{-5000, -1000, 2000}, {5000, -1000, 2000}}});
    cases.push_back({"l_shape_valley", Roof({kL}, Same(6, k45), 100),
                     (12000.0 * 4000 + 6000.0 * 6000) * 100 * kSqrt2, 18, 36, 20, 0, 3000 + 100 * kSqrt2,
                     // The lowest of all planes there is 500 (edge y = 4000) and 1000 (edge x = 6000).
                     {{5000, 3500, 1000}, {5000, 2500, 1500}},
                     // valley from the reflex corner to (4000, 2000); ridges y = 2000 and x = 3000
                     {{6000, 4000, 0}, {4000, 2000, 2000}, {10000, 2000, 2000}, {3000, 3000, 3000}, {3000, 7000, 3000}}});
    cases.push_back({"l_shape_wall_at_reflex_corner", Roof({kL}, {k45, k45, k45, kWall, k45, k45}, 100),
                     // The wall x = 6000 runs on into the short arm as a step: 4000 - y to its right,
                     // y to its left; the two arms' slabs join where the step is lower than 100 * sqrt(2).
                     (12000.0 * 4000 + 6000.0 * 6000) * 100 * kSqrt2, 17, 36, 21, 0, 5000 + 100 * kSqrt2,
                     {{7000, 3000, 1000}, {5000, 3000, 3000}},
                     // the step ends at (6000, 2000); the right slab's top meets the left one's
                     // underside at y = (4000 + 100 * sqrt(2)) / 2; the wall's top 6000 - 1000 high
                     {{6000, 2000, 2000}, {6000, 2000 + 50 * kSqrt2, 2000 + 50 * kSqrt2}, {6000, 5000, 5000}}});
    cases.push_back({"unequal_heights", Roof({Rect(-4000, -4000, 4000, 4000)}, Same(4, k45), 100, {1000, 0, 0, 0}),
                     8000.0 * 8000 * 100 * kSqrt2, 12, 26, 16, 0, 4000 + 100 * kSqrt2,
                     {{0, -3500, 1500}, {3500, -3800, 500}},
                     // as the hip roof of y from -5000 to 4000: ridge (0, -1000)-(0, 0) at 4000
                     {{3000, -4000, 1000}, {-3000, -4000, 1000}, {0, -1000, 4000}, {0, 0, 4000}}});
    cases.push_back({"hole", Roof({Rect(-4000, -4000, 4000, 4000), Rect(1000, -500, 2000, 500)}, Same(4, k3in4), 200),
                     (8000.0 * 8000 - 1000.0 * 1000) * 250, 16, 32, 18, 0, 3000 + 250,
                     {{1500, 0, kNaN}, {2500, 0, 1125}},
                     // hole walls from the plane z = (4000 - x) * 0.75
                     {{1000, 500, 2250}, {2000, -500, 1500}, {2000, -500, 1750}}});
    cases.push_back({"collinear_edges_of_unequal_slope",
                     Roof({{{0, 0}, {4000, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}}, {k45, k30, k45, k45, k45}, 100),
                     // no closed form; the points near the two halves of the split edge are
                     -1, -1, -1, -1, 0, 3000 + 100 * kSqrt2,
                     {{1000, 500, 500}, {7000, 300, 300 / std::sqrt(3.0)}},
                     {}});
    return cases;
}

TEST(RoofSolid, HandComputedRoofs)
{
    for (const GeometryCase& c : GeometryCases()) {
        SCOPED_TRACE(c.name);
        const RoofSolidResult r = RoofSolidBuilder::Build(c.input);
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        EXPECT_TRUE(r.reason.empty());
        const Measures m = Measure(r.solid);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(m.solids, 1);
        if (c.volume > 0) {
            EXPECT_NEAR(m.volume, c.volume, 1e-9 * c.volume);
        }
        if (c.faces >= 0) {
            EXPECT_EQ(m.faces, c.faces);
            EXPECT_EQ(m.edges, c.edges);
            EXPECT_EQ(m.vertices, c.vertices);
        }
        EXPECT_NEAR(m.zMin, c.zMin, 1e-6);
        EXPECT_NEAR(m.zMax, c.zMax, 1e-6);
        for (const Probe& p : c.probes) {
            const std::vector<double> z = CrossingHeights(r.solid, p.x, p.y);
            if (std::isnan(p.underside)) {
                EXPECT_TRUE(z.empty()) << "at " << p.x << ", " << p.y;
            } else {
                ASSERT_FALSE(z.empty()) << "at " << p.x << ", " << p.y;
                EXPECT_NEAR(z.front(), p.underside, 1e-6) << "at " << p.x << ", " << p.y;
            }
        }
        for (const Corner& k : c.corners)
            EXPECT_TRUE(HasVertexAt(r.solid, k.x, k.y, k.z, 1e-6)) << k.x << ", " << k.y << ", " << k.z;
    }
}

// Outlines whose edges all slope alike: the roof is a slab of one vertical thickness, t / cos,
// over the net area; every edge has exactly one underside face, one top face and one eave (or
// opening wall), and every underside face has the common slope.
TEST(RoofSolid, UniformSlopeOutlinesGiveOneFacePerEdgeAndSide)
{
    struct Case {
        const char* name;
        std::vector<Loop> loops;
        double area;
    };
    Loop star;
    for (int i = 0; i < 10; ++i) {
        const double a = Constants::MATH_PI * i / 5, r = i % 2 ? 2500 : 6000;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    double starArea = 0;
    for (std::size_t i = 0; i < star.size(); ++i) starArea += star[i].Cross(star[(i + 1) % star.size()]) / 2;
    // Five teeth 1000 wide and 600 deep cut into the top of a 5000 x 4000 block.
    Loop zigzag{{0, 0}, {5000, 0}};
    for (int i = 5; i > 0; --i) {
        zigzag.push_back({i * 1000.0, 4000});
        zigzag.push_back({i * 1000.0 - 500, 3400});
    }
    zigzag.push_back({0, 4000});
    const std::vector<Case> cases{
        {"u_shape", {{{0, 0}, {9000, 0}, {9000, 8000}, {6000, 8000}, {6000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}}},
         9000.0 * 8000 - 3000.0 * 5000},
        {"t_shape", {{{0, 0}, {3000, 0}, {3000, 6000}, {7000, 6000}, {7000, 9000}, {-4000, 9000}, {-4000, 6000}, {0, 6000}}},
         3000.0 * 6000 + 11000.0 * 3000},
        {"star", {star}, starArea},
        {"zigzag", {zigzag}, 5000.0 * 4000 - 5 * 1000.0 * 600 / 2},
        // Long sides 1.5e-6 rad from parallel: the ridge between them tilts by 3e-3 mm over its
        // 2000 mm, which closing them as parallel lines would flatten. Area 8000 * (6000 + 6000.012) / 2.
        {"nearly_parallel_sides", {{{0, 0}, {8000, 0}, {8000, 6000.012}, {0, 6000}}}, 8000.0 * 6000.006},
        {"hole_across_the_ridge", {Rect(-6000, -4000, 6000, 4000), Rect(-1000, -500, 1000, 500)}, 12000.0 * 8000 - 2000.0 * 1000},
    };
    for (const Case& c : cases) {
        for (double angle : {k30, k45, 1.2}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
            const std::size_t outer = c.loops[0].size();
            const RoofSolidResult r = RoofSolidBuilder::Build(Roof(c.loops, Same(outer, angle), 120));
            ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
            const Measures m = Measure(r.solid);
            EXPECT_TRUE(m.valid);
            EXPECT_NEAR(m.volume, c.area * 120 / std::cos(angle), 1e-9 * m.volume);
            const std::vector<double> n = FaceNormals(r.solid);
            int down = 0, up = 0, walls = 0;
            for (std::size_t i = 0; i < n.size(); i += 3) {
                if (std::fabs(n[i + 2]) < 1e-9) ++walls;
                else if (n[i + 2] > 0) ++up;
                else {
                    ++down;
                    EXPECT_NEAR(n[i + 2], -std::cos(angle), 1e-9);
                }
            }
            EXPECT_EQ(down, static_cast<int>(outer));
            EXPECT_EQ(up, static_cast<int>(outer));
            EXPECT_EQ(walls, static_cast<int>(EdgeCount(c.loops)));
        }
    }
}

// The same roof, given otherwise: in a moved and a tilted sketch plane, with the outline moved
// in it, with the outer loop starting at another point and with it running the other way round.
// The volume and topology stay; faces and edges keep their order, which depends on the roof's
// shape in its sketch plane alone.
TEST(RoofSolid, PlacementAndLoopOrderDoNotChangeTheRoof)
{
    Coordinate3d moved({1000, -2000, 500}, {1, 0, 0}, {0, 1, 0});
    Coordinate3d tilted({300, 400, 500}, {1 / kSqrt2, 1 / kSqrt2, 0}, {-0.5, 0.5, kSqrt2 / 2});
    for (const GeometryCase& c : GeometryCases()) {
        if (c.faces < 0 || c.corners.empty()) continue;
        SCOPED_TRACE(c.name);
        const RoofSolidResult original = RoofSolidBuilder::Build(c.input);
        const Measures reference = Measure(original.solid);
        const std::vector<double> areas = FaceAreas(original.solid);
        const std::vector<double> signature = OrderSignature(original.solid);
        const Corner k = c.corners.front();
        const std::size_t n = c.input.loops[0].size();

        struct Variant {
            std::string name;
            RoofSolidInput input;
            bool samePlace;
        };
        std::vector<Variant> variants;
        for (const Coordinate3d& frame : {moved, tilted}) {
            RoofSolidInput in = c.input;
            in.frame = frame;
            variants.push_back({"frame", in, false});
        }
        RoofSolidInput shifted = c.input;
        for (Loop& l : shifted.loops)
            for (Vector2d& v : l) v += Vector2d(7000, -3000);
        variants.push_back({"shifted", shifted, false});
        RoofSolidInput rotated = c.input;
        for (std::size_t j = 0; j < n; ++j) {
            // starting two points on, edge j is former edge j + 2
            rotated.loops[0][j] = c.input.loops[0][(j + 2) % n];
            rotated.angles[j] = c.input.angles[(j + 2) % n];
            rotated.heights[j] = c.input.heights[(j + 2) % n];
        }
        variants.push_back({"start_rotated", rotated, true});
        RoofSolidInput reversed = c.input;
        std::reverse(reversed.loops[0].begin(), reversed.loops[0].end());
        for (std::size_t j = 0; j < n; ++j) {
            // reversed, edge j runs along former edge n - 2 - j
            reversed.angles[j] = c.input.angles[(2 * n - 2 - j) % n];
            reversed.heights[j] = c.input.heights[(2 * n - 2 - j) % n];
        }
        variants.push_back({"reversed", reversed, true});

        for (const Variant& v : variants) {
            SCOPED_TRACE(v.name);
            const RoofSolidResult r = RoofSolidBuilder::Build(v.input);
            ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
            const Measures m = Measure(r.solid);
            EXPECT_TRUE(m.valid);
            EXPECT_NEAR(m.volume, reference.volume, 1e-9 * reference.volume);
            EXPECT_EQ(m.faces, reference.faces);
            EXPECT_EQ(m.edges, reference.edges);
            EXPECT_EQ(m.vertices, reference.vertices);
            const Vector2d shift = v.name == "shifted" ? Vector2d(7000, -3000) : Vector2d(0, 0);
            const Vector3d w = v.input.frame.GetWorldPoint({k.x + shift.X(), k.y + shift.Y(), k.z});
            EXPECT_TRUE(HasVertexAt(r.solid, w.X(), w.Y(), w.Z(), 1e-6));
            const std::vector<double> a = FaceAreas(r.solid);
            ASSERT_EQ(a.size(), areas.size());
            for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], areas[i], 1e-6 * areas[i]) << "face " << i;
            if (v.samePlace) {
                const std::vector<double> s = OrderSignature(r.solid);
                ASSERT_EQ(s.size(), signature.size());
                for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], signature[i], 1e-6) << "entry " << i;
            }
        }
    }
}

TEST(RoofSolid, FacesAndEdgesComeInTheSameOrderEveryTime)
{
    const RoofSolidInput in = Roof({kL, Rect(1000, 1000, 2000, 2500)}, {k45, k30, k45, kWall, k3in4, k45}, 150);
    const RoofSolidResult first = RoofSolidBuilder::Build(in);
    ASSERT_FALSE(first.solid.IsNull()) << Text(first.reason);
    const std::vector<double> signature = OrderSignature(first.solid);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OrderSignature(RoofSolidBuilder::Build(in).solid), signature);
}

// A split edge with one slope is one edge: the halves' faces merge.
TEST(RoofSolid, CollinearEdgesOfOneSlopeGiveTheUnsplitRoof)
{
    const RoofSolidResult whole = RoofSolidBuilder::Build(Roof({Rect(0, 0, 8000, 6000)}, Same(4, k45), 100));
    const RoofSolidResult split =
        RoofSolidBuilder::Build(Roof({{{0, 0}, {3000, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}}, Same(5, k45), 100));
    ASSERT_FALSE(split.solid.IsNull()) << Text(split.reason);
    const Measures a = Measure(whole.solid), b = Measure(split.solid);
    EXPECT_TRUE(b.valid);
    EXPECT_NEAR(b.volume, a.volume, 1e-9 * a.volume);
    EXPECT_EQ(b.faces, a.faces);
    EXPECT_EQ(b.edges, a.edges);
    EXPECT_EQ(b.vertices, a.vertices);
    EXPECT_EQ(OrderSignature(split.solid).size(), OrderSignature(whole.solid).size());
}

// Two edges of unequal slope, 30 and 45 degrees, that meet at a corner of almost no angle: the
// roof is that of the corner however small it is, so corners far below the kernel's reach
// (1e-8 rad: 4e-5 mm over the 4000 mm edge) give the roof of one still well above it (2e-6 rad).
// A corner is no collinear pair: that roof, with its vertical step between the two slopes, has
// about 4.5 % more volume than the convex corner's and 4 % less than the reflex one's. A shallow
// and a steep slope make the face that the corner gives up a sliver even where the corner is
// a hundred tolerances off straight (3e-7 rad: 1.2e-3 mm).
TEST(RoofSolid, NearlyCollinearEdgesOfUnequalSlopeKeepTheRoofOfTheirCorner)
{
    auto roof = [](double corner, double first, double others, double thickness) {
        const Loop outline{{0, 0}, {4000, 0}, {4000 + 4000 * std::cos(corner), 4000 * std::sin(corner)}, {8000, 6000}, {0, 6000}};
        return RoofSolidBuilder::Build(Roof({outline}, {first, others, others, others, others}, thickness));
    };
    struct Row {
        const char* name;
        double corner, reference; // rad, positive: convex
        double first = k30, others = k45, thickness = 100;
    };
    const Row rows[] = {
        {"convex_1.5e-9", 1.5e-9, 2e-6},
        {"convex_1e-8", 1e-8, 2e-6},
        {"convex_1.9e-8", 1.9e-8, 2e-6},
        {"convex_1e-7", 1e-7, 2e-6},
        {"reflex_1.5e-9", -1.5e-9, -2e-6},
        {"reflex_1.9e-8", -1.9e-8, -2e-6},
        {"reflex_1e-7", -1e-7, -2e-6},
        {"convex_4e-8_shallow_first", 4.05e-8, 2e-6, 0.3054, 0.8517, 165},
        {"convex_7.8e-8_shallow_first", 7.79e-8, 2e-6, 0.3723, 1.1655, 140},
        {"reflex_2.9e-7_shallow_first", -2.93e-7, -2e-6, 0.2242, 1.2441, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RoofSolidResult reference = roof(row.reference, row.first, row.others, row.thickness);
        ASSERT_FALSE(reference.solid.IsNull()) << Text(reference.reason);
        const Measures expected = Measure(reference.solid);
        ASSERT_TRUE(expected.valid);
        const RoofSolidResult r = roof(row.corner, row.first, row.others, row.thickness);
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        const Measures m = Measure(r.solid);
        EXPECT_TRUE(m.valid);
        EXPECT_EQ(m.solids, 1);
        EXPECT_NEAR(m.volume, expected.volume, 1e-5 * expected.volume);
        EXPECT_NEAR(m.zMax, expected.zMax, 1e-5 * expected.zMax);
    }
}

// Holes define no planes: their heights leave the roof as it is.
TEST(RoofSolid, HoleHeightsDoNotShapeTheRoof)
{
    RoofSolidInput in = Roof({Rect(-4000, -4000, 4000, 4000), Rect(1000, -500, 2000, 500)}, Same(4, k3in4), 200);
    const std::vector<double> plain = OrderSignature(RoofSolidBuilder::Build(in).solid);
    for (std::size_t i = 4; i < 8; ++i) in.heights[i] = 900;
    const std::vector<double> raised = OrderSignature(RoofSolidBuilder::Build(in).solid);
    ASSERT_EQ(raised.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(raised[i], plain[i], 1e-9);
}

TEST(RoofSolid, SlopeArrowSetsTheSlopeOfItsEdge)
{
    // Hip roof whose north edge slopes at 30 degrees.
    const RoofSolidInput reference = Roof({Rect(-6000, -4000, 6000, 4000)}, {k45, k45, k30, k45}, 100);
    const RoofSolidResult expected = RoofSolidBuilder::Build(reference);
    ASSERT_FALSE(expected.solid.IsNull());
    const std::vector<double> signature = OrderSignature(expected.solid);
    struct Case {
        const char* name;
        double listed;         // the angle the list gives the arrow's edge
        Vector2d direction;
    };
    const Case cases[] = {
        {"perpendicular_arrow_with_its_angle_listed", k30, {0, -1}},
        {"perpendicular_arrow_over_a_listed_edge_without_slope", kWall, {0, -1}},
        // A skewed arrow is taken by its angle alone.
        {"skewed_arrow", k30, {0.6, -0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoofSolidInput in = reference;
        in.angles[2] = c.listed;
        SlopeArrowData arrow;
        arrow.index = 2;
        arrow.start = {1000, 4000};
        arrow.direction = c.direction;
        arrow.angle = k30;
        in.slopeArrows = {arrow};
        const RoofSolidResult r = RoofSolidBuilder::Build(in);
        ASSERT_FALSE(r.solid.IsNull()) << Text(r.reason);
        EXPECT_TRUE(Measure(r.solid).valid);
        const std::vector<double> s = OrderSignature(r.solid);
        ASSERT_EQ(s.size(), signature.size());
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], signature[i], 1e-9);
    }
}

struct BadCase {
    const char* name;
    RoofSolidInput input;
    std::wstring message;
};

RoofSolidInput Hip() { return Roof({Rect(0, 0, 8000, 6000)}, Same(4, k45), 100); }

template <typename F>
RoofSolidInput HipWith(F change)
{
    RoofSolidInput in = Hip();
    change(in);
    return in;
}

SlopeArrowData Arrow(int index, Vector2d start, Vector2d direction, double angle)
{
    SlopeArrowData a;
    a.index = index;
    a.start = start;
    a.direction = direction;
    a.angle = angle;
    return a;
}

std::vector<BadCase> BadCases()
{
    const std::wstring notSimple = L"the outline is not a simple polygon: ";
    const std::wstring angleRange = L" must lie in (0, pi/2] (got ";
    std::vector<BadCase> cases{
        {"zero_thickness", HipWith([](auto& in) { in.thickness = 0; }), L"the thickness must be a finite number greater than 0 (got 0)"},
        {"negative_thickness", HipWith([](auto& in) { in.thickness = -5; }), L"the thickness must be a finite number greater than 0 (got -5)"},
        {"nan_thickness", HipWith([](auto& in) { in.thickness = kNaN; }), L"the thickness must be a finite number greater than 0 (got nan)"},
        {"infinite_thickness", HipWith([](auto& in) { in.thickness = kInf; }), L"the thickness must be a finite number greater than 0 (got inf)"},
        {"nan_origin", HipWith([](auto& in) { in.frame.SetOrigin({kNaN, 0, 0}); }),
         L"the coordinate system must have a finite origin and orthonormal axes"},
        {"skewed_axes", HipWith([](auto& in) { in.frame = Coordinate3d({0, 0, 0}, {1, 0, 0}, {1, 1, 0}); }),
         L"the coordinate system must have a finite origin and orthonormal axes"},
        {"other_eave_mode", HipWith([](auto& in) { in.eaveMode = 1; }), L"eave mode 1 is not supported: eaves are vertical (mode 0)"},
        {"fascia", HipWith([](auto& in) { in.fascia = 25; }), L"a fascia is not supported: the fascia must be 0 (got 25)"},
        {"nan_fascia", HipWith([](auto& in) { in.fascia = kNaN; }), L"a fascia is not supported: the fascia must be 0 (got nan)"},
        {"no_loop", HipWith([](auto& in) { in.loops.clear(); }), L"the outline has no loop"},
        {"nan_point", HipWith([](auto& in) { in.loops[0][2] = {kNaN, 6000}; }), L"point 2 of loop 0 is not finite"},
        {"infinite_hole_point", Roof({Rect(0, 0, 8000, 6000), {{1000, 1000}, {2000, 1000}, {kInf, 2000}}}, Same(4, k45), 100),
         L"point 2 of loop 1 is not finite"},
        {"angles_short", HipWith([](auto& in) { in.angles.pop_back(); }), L"expected one angle per outer-loop edge: 4 edges, 3 angles"},
        {"angles_for_hole_edges_too", Roof({Rect(0, 0, 8000, 6000), Rect(1000, 1000, 2000, 2000)}, Same(8, k45), 100),
         L"expected one angle per outer-loop edge: 4 edges, 8 angles"},
        {"heights_for_outer_edges_only", HipWith([](auto& in) {
             in.loops.push_back(Rect(1000, 1000, 2000, 2000));
             in.coedgeIds.resize(8);
         }),
         L"expected one height per edge: 8 edges, 4 heights"},
        {"coedge_ids_long", HipWith([](auto& in) { in.coedgeIds.push_back(7); }), L"expected one coedge id per edge: 4 edges, 5 coedge ids"},
        {"zero_angle", HipWith([](auto& in) { in.angles[1] = 0; }), L"the angle of edge 1" + angleRange + L"0)"},
        {"negative_angle", HipWith([](auto& in) { in.angles[1] = -0.5; }), L"the angle of edge 1" + angleRange + L"-0.5)"},
        {"angle_above_right", HipWith([](auto& in) { in.angles[3] = 1.6; }), L"the angle of edge 3" + angleRange + L"1.6)"},
        {"nan_angle", HipWith([](auto& in) { in.angles[0] = kNaN; }), L"the angle of edge 0" + angleRange + L"nan)"},
        {"infinite_height", HipWith([](auto& in) { in.heights[2] = kInf; }), L"the height of edge 2 is not finite"},
        {"arrow_index_negative", HipWith([](auto& in) { in.slopeArrows = {Arrow(-1, {0, 0}, {0, 1}, k45)}; }),
         L"slope arrow 0 names edge -1, which is no outer-loop edge (0 to 3)"},
        {"arrow_index_past_the_end", HipWith([](auto& in) { in.slopeArrows = {Arrow(1, {8000, 0}, {-1, 0}, k45), Arrow(4, {0, 0}, {0, 1}, k45)}; }),
         L"slope arrow 1 names edge 4, which is no outer-loop edge (0 to 3)"},
        {"arrow_on_a_hole_edge", HipWith([](auto& in) {
             in.loops.push_back(Rect(1000, 1000, 2000, 2000));
             in.heights.resize(8);
             in.coedgeIds.resize(8);
             in.slopeArrows = {Arrow(5, {2000, 1500}, {1, 0}, k45)};
         }),
         L"slope arrow 0 names edge 5, which is no outer-loop edge (0 to 3)"},
        {"arrow_without_direction", HipWith([](auto& in) { in.slopeArrows = {Arrow(0, {4000, 0}, {0, 0}, k45)}; }),
         L"slope arrow 0 has no direction"},
        {"arrow_nan_start", HipWith([](auto& in) { in.slopeArrows = {Arrow(0, {kNaN, 0}, {0, 1}, k45)}; }),
         L"slope arrow 0 has a start or direction that is not finite"},
        {"arrow_angle_zero", HipWith([](auto& in) { in.slopeArrows = {Arrow(0, {4000, 0}, {0, 1}, 0)}; }),
         L"the angle of slope arrow 0" + angleRange + L"0)"},
        {"arrow_angle_downhill", HipWith([](auto& in) { in.slopeArrows = {Arrow(0, {4000, 0}, {0, 1}, -k45)}; }),
         L"the angle of slope arrow 0" + angleRange + L"-0.785398)"},
        {"two_points", Roof({{{0, 0}, {4000, 0}}}, Same(2, k45), 100), notSimple + L"the outer loop has fewer than three points"},
        {"repeated_point", Roof({{{0, 0}, {4000, 0}, {4000, 0}, {4000, 3000}}}, Same(4, k45), 100),
         notSimple + L"the outer loop has a zero-length edge at point 1"},
        {"collinear_points", Roof({{{0, 0}, {1000, 0}, {2000, 0}}}, Same(3, k45), 100), notSimple + L"the outer loop has no area"},
        {"spike", Roof({{{0, 0}, {4000, 0}, {4000, 3000}, {4000, 1000}, {0, 3000}}}, Same(5, k45), 100),
         notSimple + L"the outer loop folds back on itself at point 2"},
        {"bow_tie", Roof({{{0, 0}, {4000, 4000}, {4000, 0}, {0, 3000}}}, Same(4, k45), 100), notSimple + L"the outer loop crosses itself"},
        {"hole_outside", Roof({Rect(0, 0, 4000, 3000), Rect(5000, 0, 6000, 1000)}, Same(4, k45), 100),
         notSimple + L"hole 1 lies outside the outer loop"},
        {"hole_across_the_outline", Roof({Rect(0, 0, 4000, 3000), Rect(3000, 1000, 5000, 2000)}, Same(4, k45), 100),
         notSimple + L"the outer loop meets hole 1"},
        {"hole_in_a_hole", Roof({Rect(0, 0, 8000, 8000), Rect(1000, 1000, 7000, 7000), Rect(2000, 2000, 3000, 3000)}, Same(4, k45), 100),
         notSimple + L"hole 2 lies inside hole 1"},
        // Only the L's bottom-right end slopes; the other arm lies behind the wall x = 6000.
        {"part_no_sloped_edge_reaches", Roof({kL}, {kWall, k30, kWall, kWall, kWall, kWall}, 100),
         L"part of the outline is enclosed by edges without slope: no sloped edge reaches it"},
        // Walls along y = 0 and x = 6000: the step at x = 6000 is at least 2000 high across the
        // short arm, far more than 100 * sqrt(2).
        {"roof_comes_apart_at_a_step", Roof({kL}, {kWall, k45, k45, kWall, k45, k45}, 100),
         L"the roof comes apart into 2 pieces: a vertical step inside the outline is higher than the roof is thick"},
    };
    return cases;
}

TEST(RoofSolid, BadInputGivesNoSolidAndTheReason)
{
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        const RoofSolidResult r = RoofSolidBuilder::Build(c.input);
        EXPECT_TRUE(r.solid.IsNull());
        EXPECT_EQ(Text(r.reason), Text(c.message));
    }
}

} // namespace
