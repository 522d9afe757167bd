#include "BodyExpect.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <functional>

using namespace vexo;
using namespace vexo::bodytest;

namespace {

constexpr double kPi = Constants::MATH_PI;
const Intervald kAll(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);

// The section stands in the plane x = 0 (its x axis is world y, its y axis world z): 200 wide,
// 100 high, on the level. Its curves: 0 the bottom, 1 the side at y = 100, 2 the top, 3 the side at
// y = -100, so the side ids are 3, 4, 5, 6.
const Coordinate3d kSectionFrame({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
const Loop kSection{{-100, 0}, {100, 0}, {100, 100}, {-100, 100}};
const Loop kSectionHole{{-50, 25}, {50, 25}, {50, 75}, {-50, 75}};
const Coordinate3d kPlan;

using Piece = std::function<OwnerPtr<ICurve2d>()>;
Piece Line(double x0, double y0, double x1, double y1)
{
    return [=] { return ILine2d::Create({x0, y0}, {x1, y1}); };
}
Piece Arc(double cx, double cy, double r, double a0, double a1, bool ccw = true)
{
    return [=] { return IArc2d::Create({cx, cy}, r, a0, a1, ccw); };
}

OwnerPtr<IPolyCurve> PathOf(const std::vector<Piece>& pieces)
{
    auto path = IPolyCurve::Create();
    for (const Piece& p : pieces) path->AddCurve(p());
    return path;
}

OwnerPtr<IGraphicsBRepBody> Sweep(const Coordinate3d& sectionFrame, const IPolygon* section, const Coordinate3d& pathFrame,
                                  const std::vector<Piece>& pieces)
{
    auto path = PathOf(pieces);
    return GBodyCreator::CreateSweepBody(sectionFrame, section, pathFrame, path.get(), SweptFaceIds{});
}

class SweepTest : public vexo::testing::HostTest {};

struct SweepRow {
    const char* name;
    std::vector<Piece> path;
    Expected expected;
};

// Mitred corners keep the volume at the section's area times the centre line's length.
const SweepRow kSweeps[] = {
    {"straight", {Line(0, 0, 4000, 0)}, {200.0 * 100 * 4000, 1, 6, {0, -100, 0}, {4000, 100, 100}}},
    {"L", {Line(0, 0, 4000, 0), Line(4000, 0, 4000, 3000)}, {200.0 * 100 * 7000, 1, 10, {0, -100, 0}, {4100, 3000, 100}}},
    // 4000 + a quarter of 2 pi 1000 + 2000; three pieces of four sides and two ends
    {"arc between lines",
     {Line(0, 0, 4000, 0), Arc(4000, 1000, 1000, -0.5 * kPi, 0), Line(5000, 1000, 5000, 3000)},
     {200.0 * 100 * (6000 + 500 * kPi), 1, 14, {0, -100, 0}, {5100, 3000, 100}}},
    {"met mid-chain", {Line(-4000, 0, 0, 0), Line(0, 0, 4000, 0), Line(4000, 0, 8000, 0)},
     {200.0 * 100 * 12000, 1, 14, {-4000, -100, 0}, {8000, 100, 100}}},
    // 4000 + 2000 sqrt 2 along the centre line
    {"corner of 45 degrees", {Line(0, 0, 4000, 0), Line(4000, 0, 6000, 2000)},
     {200.0 * 100 * (4000 + 2000 * std::sqrt(2.0)), 1, 10, {0, -100, 0}, {4000 + 2000 + 100 / std::sqrt(2.0), 2000 + 100 / std::sqrt(2.0), 100}}},
};

TEST_F(SweepTest, ASectionCarriedAlongPathsOfLinesAndArcs)
{
    auto section = PolygonOf({kSection});
    for (const SweepRow& row : kSweeps) {
        ExpectBody(Sweep(kSectionFrame, section.get(), kPlan, row.path).get(), row.expected, row.name);

        // The same turned and moved: volume and faces stay.
        Matrix4d motion;
        ASSERT_TRUE(motion.MakeRotate({100, 200, 300}, {1, 2, 3}, 0.7));
        Coordinate3d sectionFrame = kSectionFrame, pathFrame = kPlan;
        ASSERT_TRUE(sectionFrame.Transform(motion) && pathFrame.Transform(motion));
        auto moved = Sweep(sectionFrame, section.get(), pathFrame, row.path);
        ASSERT_NE(moved, nullptr) << row.name;
        EXPECT_TRUE(GBodyMeasure::IsValid(moved->GetGeometry())) << row.name;
        EXPECT_NEAR(GBodyMeasure::GetVolume(moved->GetGeometry()), row.expected.volume, 1e-9 * row.expected.volume) << row.name;
        EXPECT_EQ(moved->GetGeometry()->GetFaceCount(), row.expected.faces) << row.name;

        // A section with its loop the other way round and a hole: the hole's sides are swept too.
        auto holed = PolygonOf({kSection, kSectionHole}, true);
        const double area = 200.0 * 100 - 100.0 * 50;
        const Expected& e = row.expected;
        ExpectBody(Sweep(kSectionFrame, holed.get(), kPlan, row.path).get(),
                   {e.volume / (200.0 * 100) * area, 1, e.faces + (e.faces - 2), e.min, e.max}, std::string(row.name) + ", holed");
    }
}

TEST_F(SweepTest, AStraightSweepIsTheExtrusionOfItsSection)
{
    auto section = PolygonOf({kSection, kSectionHole});
    auto swept = Sweep(kSectionFrame, section.get(), kPlan, {Line(0, 0, 4000, 0)});
    auto extruded = GBodyCreator::CreateExtrudeBody(kSectionFrame, section.get(), {1, 0, 0}, 4000, SweptFaceIds{});
    const Expected both{(200.0 * 100 - 100.0 * 50) * 4000, 1, 10, {0, -100, 0}, {4000, 100, 100}};
    ExpectBody(swept.get(), both, "swept");
    ExpectBody(extruded.get(), both, "extruded");
    for (std::int64_t id = 1; id <= 10; ++id) {
        const TaggedFaces s = FacesWithId(swept.get(), id), x = FacesWithId(extruded.get(), id);
        EXPECT_EQ(s.count, 1) << id;
        EXPECT_EQ(x.count, 1) << id;
        EXPECT_NEAR(s.area, x.area, 1e-6) << id;
        EXPECT_TRUE(s.centroid.IsAlmostEqualTo(x.centroid, 1e-6)) << id;
    }
}

TEST_F(SweepTest, FacesAreNumberedFromTheStartOfThePathAndBySectionCurve)
{
    auto section = PolygonOf({kSection});
    // Given from its end, the L still starts where its first curve starts.
    auto body = Sweep(kSectionFrame, section.get(), kPlan, {Line(0, 0, 4000, 0), Line(4000, 0, 4000, 3000)});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(FaceIdsOf(body.get()), IdRun(1, 6));
    struct Row {
        std::int64_t id;
        int count;
        double area;
        Vector3d centroid;
    };
    const Row rows[] = {
        {1, 1, 200 * 100, {0, 0, 50}},                  // where the path starts
        {2, 1, 200 * 100, {4000, 3000, 50}},            // where it ends
        {3, 2, 200.0 * 7000, {0, 0, 0}},                // the bottom, one face a leg: 200 * (4000 + 3000) mitred
        {5, 2, 200.0 * 7000, {0, 0, 100}},              // the top
        {4, 2, 100.0 * (3900 + 2900), {0, 0, 50}},      // the side at y = 100 runs on the inside of the bend
        {6, 2, 100.0 * (4100 + 3100), {0, 0, 50}},      // the side at y = -100 on the outside
    };
    for (const Row& r : rows) {
        const TaggedFaces f = FacesWithId(body.get(), r.id);
        EXPECT_EQ(f.count, r.count) << r.id;
        EXPECT_NEAR(f.area, r.area, 1e-6 * r.area) << r.id;
        if (r.id <= 2) EXPECT_TRUE(f.centroid.IsAlmostEqualTo(r.centroid, 1e-6)) << r.id;
        else EXPECT_NEAR(f.centroid.Z(), r.centroid.Z(), 1e-6) << r.id;
    }
}

TEST_F(SweepTest, ASectionAtAnAngleIsTurnedToStandAcrossThePath)
{
    // The section plane leans 30 degrees back from x = 0 about the y axis; turned upright about the
    // point where it meets the path (the origin) the sweep is the straight one.
    const Coordinate3d leaning({0, 0, 0}, {0, 1, 0}, {-std::sin(kPi / 6), 0, std::cos(kPi / 6)});
    auto section = PolygonOf({kSection});
    ExpectBody(Sweep(leaning, section.get(), kPlan, {Line(-2000, 0, 4000, 0)}).get(),
               {200.0 * 100 * 6000, 1, 6, {-2000, -100, 0}, {4000, 100, 100}}, "leaning section");
}

TEST_F(SweepTest, AnUprightSectionOnARisingPathIsTurnedTheLeastWayAndKeepsItsXAxisLevel)
{
    // The path rises in the plane y = 0 at 3 in 4 (tangent (0.8, 0, 0.6)); the section stands at
    // x = 0, its x axis along world y. The least turn, about y through the meeting point, leaves
    // that axis level and tips the section's y axis to (-0.6, 0, 0.8): the section still spans
    // y -100 .. 100, its top edge 100 along the tipped axis.
    const Coordinate3d rising({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    auto section = PolygonOf({kSection});
    struct Row {
        const char* name;
        std::vector<Piece> path;
        Expected expected;
        Vector3d startCentroid; // of the start face, at the path's start
    };
    const Row rows[] = {
        // 200 * 100 * 5000; the top corners at the start reach back to x = -60, up to z = 80
        {"met at the start", {Line(0, 0, 4000, 3000)}, {200.0 * 100 * 5000, 1, 6, {-60, -100, 0}, {4000, 100, 3080}}, {-30, 0, 40}},
        // a chain of three 5000 long, met where its first piece ends
        {"met mid-chain",
         {Line(-4000, -3000, 0, 0), Line(0, 0, 4000, 3000), Line(4000, 3000, 8000, 6000)},
         {200.0 * 100 * 15000, 1, 14, {-4060, -100, -3000}, {8000, 100, 6080}},
         {-4030, 0, -2960}},
    };
    for (const Row& row : rows) {
        auto body = Sweep(kSectionFrame, section.get(), rising, row.path);
        ExpectBody(body.get(), row.expected, row.name);
        if (!body) continue;
        const TaggedFaces start = FacesWithId(body.get(), 1);
        EXPECT_EQ(start.count, 1) << row.name;
        EXPECT_NEAR(start.area, 200 * 100, 1e-6) << row.name; // square to the path, so not stretched
        EXPECT_TRUE(start.centroid.IsAlmostEqualTo(row.startCentroid, 1e-6)) << row.name;
    }
}

TEST_F(SweepTest, WhatCannotBeSweptGivesNoBody)
{
    auto section = PolygonOf({kSection});
    auto ellipse = [] { return IEllipse2d::Create({0, 0}, {1, 0}, 400, 200, kPi, 2 * kPi, true); };
    struct Row {
        const char* name;
        Coordinate3d sectionFrame;
        std::vector<Piece> path;
    };
    const Row rows[] = {
        {"a plane beyond the path", Coordinate3d({5000, 0, 0}, {0, 1, 0}, {0, 0, 1}), {Line(0, 0, 4000, 0)}},
        {"a path that runs in the plane", Coordinate3d({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), {Line(-100, 0, 4000, 0)}},
        {"an ellipse in the path", kSectionFrame, {Line(-400, -100, -400, 0), ellipse}},
        {"a bend too tight for the section", kSectionFrame, {Line(0, 0, 1000, 0), Arc(1000, 50, 50, -0.5 * kPi, 0.5 * kPi), Line(1000, 100, 0, 100)}},
    };
    for (const Row& row : rows) EXPECT_EQ(Sweep(row.sectionFrame, section.get(), kPlan, row.path), nullptr) << row.name;
    auto open = IPolyCurve::Create();
    open->AddCurve(ILine2d::Create({0, 0}, {100, 0}));
    open->AddCurve(ILine2d::Create({200, 0}, {300, 0}));
    EXPECT_EQ(GBodyCreator::CreateSweepBody(kSectionFrame, section.get(), kPlan, open.get(), SweptFaceIds{}), nullptr);
    EXPECT_EQ(GBodyCreator::CreateSweepBody(kSectionFrame, nullptr, kPlan, open.get(), SweptFaceIds{}), nullptr);
    FaultInjection::Get().FailNth("body-creation", 1);
    EXPECT_EQ(Sweep(kSectionFrame, section.get(), kPlan, {Line(0, 0, 4000, 0)}), nullptr);
}

TEST_F(SweepTest, ExtrudedFacesAreNumberedOuterLoopsFirst)
{
    // A 30 by 20 plate with a 10 by 10 hole, the hole listed first: its sides still come last.
    const Loop hole{{10, 5}, {20, 5}, {20, 15}, {10, 15}};
    auto section = PolygonOf({hole, {{0, 0}, {30, 0}, {30, 20}, {0, 20}}});
    auto body = GBodyCreator::CreateExtrudeBody(Coordinate3d(), section.get(), {0, 0, 1}, 10, SweptFaceIds{});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(FaceIdsOf(body.get()), IdRun(1, 10));
    struct Row {
        std::int64_t id;
        Vector3d centroid;
    };
    const Row rows[] = {{1, {15, 10, 0}}, {2, {15, 10, 10}}, {3, {15, 0, 5}},  {4, {30, 10, 5}}, {5, {15, 20, 5}},
                        {6, {0, 10, 5}},  {7, {15, 5, 5}},   {8, {20, 10, 5}}, {9, {15, 15, 5}}, {10, {10, 10, 5}}};
    for (const Row& r : rows) {
        const TaggedFaces f = FacesWithId(body.get(), r.id);
        EXPECT_EQ(f.count, 1) << r.id;
        EXPECT_TRUE(f.centroid.IsAlmostEqualTo(r.centroid, 1e-9)) << r.id;
    }
}

TEST_F(SweepTest, ASplitKeepsTheIdsOfTheFacesItCutsAndNumbersItsOwnOn)
{
    auto box = GBodyCreator::CreateExtrudeBody(Coordinate3d(), PolygonOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}).get(),
                                               {0, 0, 1}, 10, SweptFaceIds{});
    auto plane = IGraphicsPlane::Create();
    ASSERT_TRUE(plane->Set({0, 0, 4}, {0, 0, 1}, kAll, kAll));
    OwnerPtr<IGraphicsBRepBody> above, below;
    ASSERT_TRUE(GBodyTopologyOperator::SplitBody(plane.get(), box.get(), above, below));
    EXPECT_EQ(FaceIdsOf(above.get()), IdRun(2, 7)); // the top, the four sides, the cut face 7
    EXPECT_EQ(FaceIdsOf(below.get()), (std::vector<std::int64_t>{1, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(FacesWithId(above.get(), 7).centroid.IsAlmostEqualTo({5, 5, 4}, 1e-9));
    EXPECT_NEAR(FacesWithId(above.get(), 3).area, 10 * 6, 1e-9);
    // A body whose faces carry no id gives parts without ids.
    auto plain = Box({0, 0, 0}, {10, 10, 10});
    ASSERT_TRUE(GBodyTopologyOperator::SplitBody(plane.get(), plain.get(), above, below));
    for (int i = 0; i < above->GetGeometry()->GetFaceCount(); ++i)
        EXPECT_FALSE(above->GetGeometry()->GetFace(i)->GetGraphicsNodeId().IsValid());
}

} // namespace
