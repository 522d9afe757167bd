// Where the railing builder lays balusters and posts: per trace, in body order, derived by hand
// from the cut, alignment and fill rules. The default type (unit 200: two placeholders at 0, a
// panel baluster at 0, a round baluster at 100, a gap at 200; posts at +6 and -6 from the ends)
// unless a case says otherwise; the translator returns its keys.
#include "RailingBuilderSupport.h"

#include <cmath>

namespace {

using namespace railingtest;
using tesk::RailingData;

class RailingLayout : public vexo::testing::HostTest {
protected:
    // Builds and answers the plan centres of the balusters (the handrails come first).
    std::vector<Vector2d> Lay(const Curves& traces, const RailingData& type)
    {
        auto view = View(traces);
        bodies.clear();
        tesk::RailingBuilder builder;
        EXPECT_TRUE(builder.CreateRailing(bodies, view, type));
        ExpectAllValid(bodies, "layout");
        return Centres(bodies, traces.size() * type.HandRailItems.size());
    }
    Bodies bodies;
};

RailingData WithStyle(RailingData::EnAlignStyle align, RailingData::EnExceedFillStyle fill,
                      RailingData::EnCutPosStyle cut = RailingData::CutEveryJoint)
{
    RailingData d;
    d.AlignStyleItem = align;
    d.ExceedFillStyle = fill;
    d.CutPosStyle = cut;
    return d;
}

TEST_F(RailingLayout, OneTraceFollowsTheAlignmentAndFillRules)
{
    using A = RailingData;
    const struct {
        const char* what;
        double length;
        A::EnAlignStyle align;
        A::EnExceedFillStyle fill;
        std::vector<double> xs; // balusters in body order, then the posts at 6 and L - 6
    } cases[] = {
        // Units at 0, 200, ..., 2800: the panel at 0 stands on the free start, the exceed unit at
        // 3000 lays nothing: 14 panels, 15 round balusters, 2 posts.
        {"start, 3000", 3000, A::AlignStart, A::ExceedFillWithUnits, Concat(Steps(100, 2900, 100), {6, 2994})},
        {"start without fill, 3000", 3000, A::AlignStart, A::ExceedLeaveEmpty, Concat(Steps(100, 2900, 100), {6, 2994})},
        // n = 5, r = (1100 - 1000) / 2 = 50: units at 50 .. 850; exceed units at -150 (nothing
        // inside) and 1050 (its panel; the round baluster at 1150 is past the end).
        {"centre, 1100", 1100, A::AlignCenter, A::ExceedFillWithUnits, Concat(Steps(50, 950, 100), {1050, 6, 1094})},
        {"centre without fill, 1100", 1100, A::AlignCenter, A::ExceedLeaveEmpty, Concat(Steps(50, 950, 100), {6, 1094})},
        // r = 1100 - 1000 = 100: units at 100 .. 900; the exceed unit at -100 has its round
        // baluster at 0, on the free start.
        {"end, 1100", 1100, A::AlignEnd, A::ExceedFillWithUnits, Concat(Steps(100, 1000, 100), {6, 1094})},
        // n = 5, f = (1100 / 5) / 200 = 1.1: units at 0, 220, ..., 880, items 0 and 110 apart.
        {"expand, 1100", 1100, A::AlignStretch, A::ExceedFillWithUnits, Concat(Steps(110, 990, 110), {6, 1094})},
        // No whole unit: the exceed unit from 0 lays its round baluster at 100.
        {"start, shorter than a unit", 150, A::AlignStart, A::ExceedFillWithUnits, {100, 6, 144}},
        {"start without fill, shorter than a unit", 150, A::AlignStart, A::ExceedLeaveEmpty, {6, 144}},
        {"expand, shorter than a unit", 150, A::AlignStretch, A::ExceedFillWithUnits, {6, 144}},
        // A taken position lies strictly within 1 of the end: 2900 on 2901 is laid, on 2900.5 not.
        {"start, 2901", 2901, A::AlignStart, A::ExceedFillWithUnits, Concat(Steps(100, 2900, 100), {6, 2895})},
        {"start, 2900.5", 2900.5, A::AlignStart, A::ExceedFillWithUnits, Concat(Steps(100, 2800, 100), {6, 2894.5})},
    };
    for (const auto& c : cases) {
        const auto laid = Lay(Path({{0, 0, 0}, {c.length, 0, 0}}), WithStyle(c.align, c.fill));
        ExpectPositions(laid, AlongX(c.xs), c.what);
    }
}

TEST_F(RailingLayout, DefaultTypeOnOneTraceMakesThirtyThreeBodiesInOrder)
{
    const auto laid = Lay(Path({{0, 0, 0}, {3000, 0, 0}}), RailingData());
    ASSERT_EQ(bodies.size(), 33u); // 2 handrails + 14 panels + 15 round balusters + 2 posts
    // Handrails first, in the type's order: the 50 x 50 top rail, then the round bottom rail.
    EXPECT_NEAR(Volume(bodies[0]), 3000.0 * 50 * 50, kVolumeRelTol * 3000 * 50 * 50);
    EXPECT_NEAR(Volume(bodies[1]), 3000 * M_PI * 12.5 * 12.5, 1e-6 * 3000 * M_PI * 12.5 * 12.5);
    // The panel at 200 (12 along, 50 across, 0 to 875) and the round one at 300 (radius 12.5,
    // 87.5 to 875).
    EXPECT_NEAR(Volume(bodies[3]), 12.0 * 50 * 875, 1e-6);
    EXPECT_NEAR(Volume(bodies[4]), M_PI * 12.5 * 12.5 * (875 - 87.5), 1e-6 * Volume(bodies[4]));
    EXPECT_NEAR(Box(bodies[4]).GetMin().Z(), 87.5, kLengthTol);
    EXPECT_NEAR(Box(bodies[4]).GetMax().Z(), 875, kLengthTol);
    ASSERT_EQ(laid.size(), 31u);
}

TEST_F(RailingLayout, PanelAndRoundHandrailTypesOnOneTrace)
{
    RailingData panel;
    panel.InitRailingType(tesk::Panel);
    // Unit 400 (a panel at 0, 50 to the left; a gap at 400): whole units at 0 .. 2400, the exceed
    // unit at 2800; the panel at 0 stands on the free start. Posts 50 to the left as well.
    auto laid = Lay(Path({{0, 0, 0}, {3000, 0, 0}}), panel);
    EXPECT_EQ(bodies.size(), 3u + 7u + 2u);
    ExpectPositions(laid, AlongX(Concat(Steps(400, 2800, 400), {6, 2994}), 50), "panel type");
    // The panel reaches the centre line of "扶手3" (900 - 20 / 2), as do the posts.
    EXPECT_NEAR(Volume(bodies[3]), 12.0 * 50 * 890, 1e-6);

    RailingData round;
    round.InitRailingType(tesk::CircleHandrail);
    // Unit 1000 (a baluster 55 to the left at 1000): units at 0, 1000, 2000; the one at 3000 is
    // on the free end.
    laid = Lay(Path({{0, 0, 0}, {3000, 0, 0}}), round);
    EXPECT_EQ(bodies.size(), 6u + 2u + 2u);
    ExpectPositions(laid, AlongX({1000, 2000, 6, 2994}, 55), "round-handrail type");
    // Up to the top rail's centre line (900 - 60 / 2) less 30.
    EXPECT_NEAR(Box(bodies[6]).GetMax().Z(), 840, kLengthTol);
}

// A right-angle path: 1000 along x, then 1000 along y (the second trace's left is -x).
TEST_F(RailingLayout, RightAnglePathUnderTheThreeCutStyles)
{
    using A = RailingData;
    auto onSecond = [](const std::vector<double>& ys) {
        std::vector<Vector2d> out;
        for (double y : ys) out.emplace_back(1000, y);
        return out;
    };
    auto join = [](std::vector<Vector2d> a, const std::vector<Vector2d>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        A::EnCutPosStyle cut;
        double cutAngle;
        A::EnCutPosStyle braces;
        std::vector<Vector2d> laid;
    } cases[] = {
        // Two sections: the first ends with its start post and the corner post at the joint, the
        // second's positions at the joint are taken; its end post at 994.
        {"every trace a section", A::CutEveryJoint, 0, A::CutEveryJoint,
         join(AlongX(Concat(Steps(100, 900, 100), {6, 1000})), onSecond(Concat(Steps(100, 900, 100), {994})))},
        // No corner post: the joint is no taken position, so both traces lay a panel there.
        {"sections without corner posts", A::CutEveryJoint, 0, A::CutNone,
         join(AlongX(Concat(Steps(100, 1000, 100), {6})), onSecond(Concat(Steps(0, 900, 100), {994})))},
        // One run of 2000, n = 10: the first trace lays units 0 .. 1000 (its panel at 1000), the
        // unit begun there goes on at 0 on the second trace, which lays its panel at 0 again.
        {"one run", A::CutNone, 0, A::CutEveryJoint,
         join(AlongX(Concat(Steps(100, 1000, 100), {6})), onSecond(Concat(Steps(0, 900, 100), {994})))},
        // 90 degrees exceed 60: two runs of one trace, each with both posts.
        {"runs cut above 60 degrees", A::CutAboveAngle, 60, A::CutEveryJoint,
         join(AlongX(Concat(Steps(100, 900, 100), {6, 994})), onSecond(Concat(Steps(100, 900, 100), {6, 994})))},
        // 90 degrees do not exceed 120: one run, as with no cut.
        {"runs cut above 120 degrees", A::CutAboveAngle, 120, A::CutEveryJoint,
         join(AlongX(Concat(Steps(100, 1000, 100), {6})), onSecond(Concat(Steps(0, 900, 100), {994})))},
    };
    for (const auto& c : cases) {
        RailingData d;
        d.CutPosStyle = c.cut;
        d.CutPosStyleAngle = c.cutAngle;
        d.CutBraceStyle = c.braces;
        ExpectPositions(Lay(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), d), c.laid, c.what);
    }
}

TEST_F(RailingLayout, CornerPostsAboveTheirAngleOnly)
{
    // A right-angle joint and a 30-degree joint; corner posts only above 45 degrees.
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    RailingData d;
    d.CutBraceStyle = RailingData::CutAboveAngle;
    d.CutBraceStyleAngle = 45;
    const auto laid = Lay(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {1000 + 1000 * s30, 1000 + 1000 * c30, 0}}), d);
    std::vector<Vector2d> expected = AlongX(Concat(Steps(100, 900, 100), {6, 1000})); // corner post at (1000, 0)
    // The middle trace: the right-angle joint at its start is taken; no post at its 30-degree
    // end, so its exceed unit lays a panel at 1000.
    for (double y : Steps(100, 1000, 100)) expected.emplace_back(1000, y);
    // The last trace: nothing taken at its start, so a panel stands at the joint again.
    for (double x : Concat(Steps(0, 900, 100), {994})) expected.emplace_back(1000 + x * s30, 1000 + x * c30);
    ExpectPositions(laid, expected, "corner posts above 45 degrees");
}

TEST_F(RailingLayout, SectionsOfACollinearPathAndARunAcrossAJoint)
{
    // Three sections of 1000 with corner posts at every joint: start post and corner post on the
    // first, a corner post on the second, the end post on the third; the joints are taken.
    RailingData d;
    auto laid = Lay(Path({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}), d);
    ExpectPositions(laid,
                    AlongX(Concat(Concat(Concat(Steps(100, 900, 100), {6, 1000}), Concat(Steps(1100, 1900, 100), {2000})),
                                  Concat(Steps(2100, 2900, 100), {2994}))),
                    "three sections");

    // One run over two traces of 350 (P = 700, n = 3): units at 0 and 200 on the first, at -150,
    // 50 and 250 on the second; the unit begun at 200 goes on across the joint.
    d.CutPosStyle = RailingData::CutNone;
    laid = Lay(Path({{0, 0, 0}, {350, 0, 0}, {700, 0, 0}}), d);
    ExpectPositions(laid, AlongX({100, 200, 300, 6, 400, 500, 600, 694}), "run of two traces");
}

TEST_F(RailingLayout, UnitOfNoLength)
{
    // Every item at distance 0: a run lays no unit; a section's exceed unit puts all its items
    // at its start, where only a free start or a corner post takes the position.
    RailingData d;
    for (auto& item : d.StyleUnitItems) item.Distance = 0;
    d.CutBraceStyle = RailingData::CutNone;
    auto laid = Lay(Path({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}), d);
    ExpectPositions(laid, AlongX({6, 1000, 1000, 2000, 2000, 2994}), "sections"); // panel and round baluster

    d.CutPosStyle = RailingData::CutNone;
    laid = Lay(Path({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}), d);
    ExpectPositions(laid, AlongX({6, 2994}), "one run");
}

TEST_F(RailingLayout, ExpandedRunWithoutAWholeUnitGetsItsPostsOnly)
{
    // A run of 100 + 50 holds no whole unit of 200, so there is nothing to stretch.
    RailingData d = WithStyle(RailingData::AlignStretch, RailingData::ExceedFillWithUnits, RailingData::CutNone);
    ExpectPositions(Lay(Path({{0, 0, 0}, {100, 0, 0}, {150, 0, 0}}), d), AlongX({6, 144}), "run of 150");
}

TEST_F(RailingLayout, ArcIsLaidAndMeasuredAlongItsChord)
{
    // A quarter circle of radius 2000 from (2000, 0) to (0, 2000): chord 2000 sqrt 2 = 2828.43.
    // Units at 0 .. 2600, the exceed unit's panel at 2800; the posts at 6 and chord - 6.
    Curves traces;
    traces.push_back(Arc({0, 0, 0}, 2000, 0, M_PI / 2));
    const double chord = 2000 * std::sqrt(2.0);
    const auto laid = Lay(traces, RailingData());
    std::vector<Vector2d> expected;
    for (double x : Concat(Steps(100, 2800, 100), {6, chord - 6}))
        expected.emplace_back(2000 - x / std::sqrt(2.0), x / std::sqrt(2.0));
    ExpectPositions(laid, expected, "arc");
    EXPECT_NEAR(Volume(bodies[0]), chord * 50 * 50, 1e-6 * chord * 50 * 50); // the top rail along the chord
}

TEST_F(RailingLayout, TakenPositionsAndCornerPosts)
{
    Probe p;
    p.Take(Path({{0, 0, 0}, {1000, 0, 0}}), RailingData());
    p.StartCornerAngle = p.EndCornerAngle = M_PI / 2;
    using tesk::EnSectionType;
    const struct {
        double x;
        EnSectionType type;
        bool taken;
    } cases[] = {
        {0.999, tesk::SectionOnly, true},   {1, tesk::SectionOnly, false},  {-0.999, tesk::SectionOnly, true},
        {999.001, tesk::SectionOnly, true}, {999, tesk::SectionOnly, false}, {0.5, tesk::SectionFirst, true},
        {999.5, tesk::SectionFirst, true},  // corner post at the end joint
        {0.5, tesk::SectionLast, true},     // corner post at the start joint
        {0.5, tesk::SectionMiddle, true},   {999.5, tesk::SectionMiddle, true}, {500, tesk::SectionMiddle, false},
        {0.5, static_cast<EnSectionType>(7), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.HasEndBaluster(c.x, 1000, c.type), c.taken) << c.x << " type " << c.type;

    // Corner posts: none without cut or without braces; above the brace angle with style 2.
    EXPECT_FALSE(p.HasCornerBaluster(999.5, 1000, tesk::SectionOnly));
    p.WorkingData.CutBraceStyle = RailingData::CutAboveAngle;
    p.WorkingData.CutBraceStyleAngle = 90;
    EXPECT_FALSE(p.HasCornerBaluster(999.5, 1000, tesk::SectionFirst)); // 90 does not exceed 90
    p.WorkingData.CutBraceStyleAngle = 89;
    EXPECT_TRUE(p.HasCornerBaluster(999.5, 1000, tesk::SectionFirst));
    p.WorkingData.CutPosStyle = RailingData::CutNone;
    EXPECT_FALSE(p.HasCornerBaluster(999.5, 1000, tesk::SectionFirst));
}

} // namespace
