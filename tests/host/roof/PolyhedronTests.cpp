// The roof solid's polyhedron: merging the faces of one plane, and the check of what putting faces
// together can get wrong.
#include "VexoGeometryInterface/roof/Polyhedron.h"

#include "RoofTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using vexo::roof::CheckPolyhedron;
using vexo::roof::MakeSolid;
using vexo::roof::MergeCoplanar;
using vexo::roof::Point3;
using vexo::roof::Polyhedron;
using vexo::roof::PolyFace;
using namespace vexo::roof::testing;

namespace {

std::string Text(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A prism of height h over a counter-clockwise base loop in z = 0.
Polyhedron Prism(const std::vector<std::array<double, 2>>& base, double h)
{
    Polyhedron p;
    const int n = static_cast<int>(base.size());
    for (const auto& q : base) p.points.push_back({q[0], q[1], 0.0});
    for (const auto& q : base) p.points.push_back({q[0], q[1], h});
    std::vector<int> bottom, top;
    for (int i = 0; i < n; ++i) {
        bottom.push_back(n - 1 - i);
        top.push_back(n + i);
    }
    p.faces.push_back({{0, 0, 0}, {0, 0, -1}, {bottom}});
    p.faces.push_back({{0, 0, h}, {0, 0, 1}, {top}});
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double dx = base[j][0] - base[i][0], dy = base[j][1] - base[i][1], l = std::hypot(dx, dy);
        p.faces.push_back({{base[i][0], base[i][1], 0.0}, {dy / l, -dx / l, 0.0}, {{i, j, n + j, n + i}}});
    }
    return p;
}

Polyhedron Cube() { return Prism({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10); }

TEST(RoofPolyhedron, CheckFindsWhatAssemblyCanGetWrong)
{
    struct Case {
        const char* name;
        Polyhedron poly;
        const char* reason; // empty: valid
    };
    std::vector<Case> cases;
    cases.push_back({"cube", Cube(), ""});
    {
        Polyhedron p = Cube();
        std::reverse(p.faces[1].loops[0].begin(), p.faces[1].loops[0].end());
        cases.push_back({"top_run_backwards", p, "a face of the roof solid runs the wrong way round"});
    }
    {
        Polyhedron p = Cube();
        p.faces.pop_back();
        cases.push_back({"side_missing", p, "the roof solid is not closed: an edge is not shared by exactly two faces"});
    }
    {
        Polyhedron p = Cube();
        p.points[6][2] += 0.01;
        cases.push_back({"corner_off_its_planes", p, "a corner of the roof solid lies off the plane of its face"});
    }
    // (4, 3) -> (1, -1) crosses the edge (0, 0) -> (4, 0); the loop still encloses 4 (shoelace sum 8).
    cases.push_back({"base_crossing_itself", Prism({{0, 0}, {4, 0}, {4, 3}, {1, -1}, {0, 3}}, 2),
                     "a face of the roof solid crosses or touches itself"});
    {
        // Every face turned inside out: consistent, but the solid encloses -1000.
        Polyhedron p = Cube();
        for (PolyFace& f : p.faces) {
            std::reverse(f.loops[0].begin(), f.loops[0].end());
            for (double& c : f.normal) c = -c;
        }
        cases.push_back({"inside_out", p, "the roof solid has no positive volume"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring reason;
        const bool ok = CheckPolyhedron(c.poly, 1e-6, reason);
        EXPECT_EQ(ok, std::string(c.reason).empty());
        EXPECT_EQ(Text(reason), c.reason);
    }
}

// A cube whose top is given as two halves and whose front and back therefore carry the top's
// middle points: merged, it is the plain cube again, six faces of four corners.
TEST(RoofPolyhedron, FacesOfOnePlaneMergeAndStraightCornersGo)
{
    Polyhedron p;
    p.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10},
                {5, 0, 10}, {5, 10, 10}};
    p.faces = {
        {{0, 0, 0}, {0, 0, -1}, {{3, 2, 1, 0}}},
        {{0, 0, 10}, {0, 0, 1}, {{4, 8, 9, 7}}},
        {{0, 0, 10}, {0, 0, 1}, {{8, 5, 6, 9}}},
        {{0, 0, 0}, {0, -1, 0}, {{0, 1, 5, 8, 4}}},
        {{10, 0, 0}, {1, 0, 0}, {{1, 2, 6, 5}}},
        {{0, 10, 0}, {0, 1, 0}, {{2, 3, 7, 9, 6}}},
        {{0, 0, 0}, {-1, 0, 0}, {{3, 0, 4, 7}}},
    };
    std::wstring reason;
    ASSERT_TRUE(CheckPolyhedron(p, 1e-9, reason)) << Text(reason);
    ASSERT_TRUE(MergeCoplanar(p, 1e-7, reason)) << Text(reason);
    ASSERT_EQ(p.faces.size(), 6u);
    for (const PolyFace& f : p.faces) {
        ASSERT_EQ(f.loops.size(), 1u);
        EXPECT_EQ(f.loops[0].size(), 4u);
    }
    ASSERT_TRUE(CheckPolyhedron(p, 1e-9, reason)) << Text(reason);
    TopoDS_Shape solid;
    ASSERT_TRUE(MakeSolid(p, solid, reason)) << Text(reason);
    const Measures m = Measure(solid);
    EXPECT_TRUE(m.valid);
    EXPECT_NEAR(m.volume, 1000.0, 1e-9);
    EXPECT_EQ(m.faces, 6);
    EXPECT_EQ(m.edges, 12);
    EXPECT_EQ(m.vertices, 8);
}

// Two halves whose planes differ by more than the kernel's tolerance keep their own faces: the
// top's middle is 1e-5 higher.
TEST(RoofPolyhedron, FacesOfTwoPlanesStayApart)
{
    Polyhedron p;
    const double rise = 1e-5;
    p.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10},
                {5, 0, 10 + rise}, {5, 10, 10 + rise}};
    const double l = std::hypot(rise, 5.0);
    p.faces = {
        {{0, 0, 0}, {0, 0, -1}, {{3, 2, 1, 0}}},
        {{0, 0, 10}, {-rise / l, 0, 5 / l}, {{4, 8, 9, 7}}},
        {{10, 0, 10}, {rise / l, 0, 5 / l}, {{8, 5, 6, 9}}},
        {{0, 0, 0}, {0, -1, 0}, {{0, 1, 5, 8, 4}}},
        {{10, 0, 0}, {1, 0, 0}, {{1, 2, 6, 5}}},
        {{0, 10, 0}, {0, 1, 0}, {{2, 3, 7, 9, 6}}},
        {{0, 0, 0}, {-1, 0, 0}, {{3, 0, 4, 7}}},
    };
    std::wstring reason;
    ASSERT_TRUE(MergeCoplanar(p, 1e-7, reason)) << Text(reason);
    EXPECT_EQ(p.faces.size(), 7u);
    EXPECT_TRUE(CheckPolyhedron(p, 1e-9, reason)) << Text(reason);
}

} // namespace
