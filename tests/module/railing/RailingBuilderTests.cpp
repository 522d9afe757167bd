// The railing builder's preparation of the traces (elevations, dropped traces, offsets, the stair
// beam), the body of one baluster, the build sequence with its refusals, and the merge.
#include "RailingBuilderSupport.h"

#include "VexoDevService/TranslatorManager.h"
#include "VexoMathInterface/Matrix4d.h"

#include <cmath>
#include <limits>

namespace {

using namespace railingtest;
using tesk::RailingData;

class RailingBuilderTest : public vexo::testing::HostTest {};

// The outer edge of a U-shaped stair as five traces: flight, three landing edges, flight.
Curves StairEdge()
{
    // The lines are 2700, 1000, 1000, 2700 and 1000 long, which the beam segment test relies on.
    // All points lie at z = 0; the heights come from the riser data, not from the curves.
    return Path({{0, 0, 0}, {2700, 0, 0}, {2700, 1000, 0}, {2700, 2000, 0}, {0, 2000, 0}, {0, 3000, 0}});
}

RailingData OnStair(RailingData::EnRailingPlaceMode mode)
{
    // Ten risers of 150 lift each flight by 1500. The beam width is 0, so place mode 2 leaves the
    // lines where they are unless a test sets another width.
    RailingData d;
    d.PlaceMode = mode;
    d.RiserHeight = 150;
    d.UndersideRiserNum = 10;
    d.UpsideRiserNum = 10;
    d.TreadDepth = 300;
    d.BeamWidth = 0;
    d.BeamHeight = 400;
    d.FlightStructureDepth = 150;
    d.LandingStructureDepth = 150;
    d.TreadThickness = 30;
    d.LandingThickness = 30;
    d.RiserThickness = 30;
    return d;
}

std::vector<std::pair<double, double>> Elevations(const Probe& p)
{
    std::vector<std::pair<double, double>> out;
    for (const auto& e : p.TraceElevations) out.emplace_back(e.StartElevation, e.EndElevation);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Traces

TEST_F(RailingBuilderTest, ElevationsFollowThePlaceMode)
{
    Probe p;
    // The flight starts one riser up, at 150, and reaches 1500. The three landing edges stay
    // level, and the second flight starts one riser above them at 1650.
    p.Take(StairEdge(), OnStair(RailingData::PlaceOnStair));
    ASSERT_TRUE(p.InitData());
    // e = 10 risers of 150 = 1500; the upper flight ends 10 risers higher.
    EXPECT_EQ(Elevations(p), (std::vector<std::pair<double, double>>{
                                 {150, 1500}, {1500, 1500}, {1500, 1500}, {1500, 1500}, {1650, 3000}}));

    // Take replaces traces, type and elevations together, so the probe can be used again without
    // values left from the stair.
    p.Take(StairEdge(), RailingData());
    ASSERT_TRUE(p.InitData());
    EXPECT_EQ(Elevations(p), (std::vector<std::pair<double, double>>(5, {0.0, 0.0})));

    Curves four = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // The stair modes need five traces. Four make the preparation fail with an error code instead
    // of guessing which of them are flights.
    p.Take(four, OnStair(RailingData::PlaceOnStairBeam));
    EXPECT_FALSE(p.InitData());
    EXPECT_EQ(p.GetBuilderError(), tesk::TraceCountError);
}

TEST_F(RailingBuilderTest, DegenerateLinesAreDroppedWithTheirElevations)
{
    // Three lines, the middle one shorter than DOUBLE_EPS: the railing runs on the other two as
    // if they were consecutive.
    Curves traces = Path({{0, 0, 0}, {1000, 0, 0}, {1000, 0.0000001, 0}, {1000, 1000, 0}});
    Probe p;
    p.Take(traces, RailingData());
    ASSERT_TRUE(p.InitData());
    ASSERT_EQ(p.Traces.size(), 2u);
    // Elevations are matched to traces by index, so dropping a line must drop its elevation too,
    // or the later traces would get the wrong heights.
    EXPECT_EQ(p.TraceElevations.size(), 2u);
    // The remaining line keeps its own start point; the gap of 0.0000001 is not closed by moving
    // it to the end of the first line.
    EXPECT_TRUE(p.Traces[1]->GetStartPoint().IsAlmostEqualTo({1000, 0.0000001, 0}, 1e-12));
    EXPECT_EQ(p.GetSectionType(p.Traces, 0), tesk::SectionFirst);
    EXPECT_EQ(p.GetSectionType(p.Traces, 1), tesk::SectionLast);
}

TEST_F(RailingBuilderTest, StairPlaceModesOffsetTheTracesAndRejoinThem)
{
    // Place mode 1 moves the lines right by half the railing width (50 / 2), OffsetRevert left;
    // place mode 2 left by half the beam width (100 / 2), OffsetRevert right. The first two
    // traces still meet: at (2700 + d, -d) for a move d to the right.
    const struct {
        const char* what;
        RailingData::EnRailingPlaceMode mode;
        bool revert;
        double right;
    } cases[] = {
        {"on the treads", RailingData::PlaceOnStair, false, 25},
        {"on the treads, reverted", RailingData::PlaceOnStair, true, -25},
        {"on the beam", RailingData::PlaceOnStairBeam, false, -50},
        {"on the beam, reverted", RailingData::PlaceOnStairBeam, true, 50},
    };
    for (const auto& c : cases) {
        RailingData d = OnStair(c.mode);
        // The helper sets a width of 0, which would give no move on the beam. The tread cases
        // ignore this value and move by the railing width.
        d.BeamWidth = 100;
        d.OffsetRevert = c.revert;
        Probe p;
        p.Take(StairEdge(), d);
        ASSERT_TRUE(p.InitData()) << c.what;
        const double r = c.right;
        // The first line runs along +x, so its right side is -y. A move of 25 gives a start at (0,
        // -25) and an end at (2725, -25); a move of -50 gives (0, 50) and (2650, 50).
        EXPECT_TRUE(p.Traces[0]->GetStartPoint().IsAlmostEqualTo({0, -r, 0}, kLengthTol)) << c.what;
        EXPECT_TRUE(p.Traces[0]->GetEndPoint().IsAlmostEqualTo({2700 + r, -r, 0}, kLengthTol)) << c.what;
        // On the beam with OffsetRevert the second trace is left out.
        if (c.mode == RailingData::PlaceOnStair || !c.revert) {
            EXPECT_TRUE(p.Traces[1]->GetStartPoint().IsAlmostEqualTo({2700 + r, -r, 0}, kLengthTol)) << c.what;
        }
    }
}

TEST_F(RailingBuilderTest, OffsetRevertNegatesTheWorkingOffsetsOnly)
{
    RailingData panel;
    panel.InitRailingType(tesk::Panel);
    panel.OffsetRevert = true;
    // A copy taken before the build, to show that the builder mirrors its own working data and
    // leaves the caller's type as it was.
    const RailingData before = panel;
    Curves traces = Path({{0, 0, 0}, {3000, 0, 0}});
    auto view = View(traces);
    Bodies bodies;
    tesk::RailingBuilder builder;
    // The panel type has three handrails, so the balusters begin at body 3. The repeated panels at
    // 400 to 2800 come first, then the posts at 6 and 3000 - 6 = 2994.
    ASSERT_TRUE(builder.CreateRailing(bodies, view, panel));
    // The panels stand 50 to the right now; the handrail 扶手3 80 to the right.
    ExpectPositions(Centres(bodies, 3), AlongX(Concat(Steps(400, 2800, 400), {6, 2994}), -50), "mirrored panels");
    EXPECT_NEAR(Box(bodies[0]).GetCenter().Y(), -80, kLengthTol);
    for (std::size_t i = 0; i < panel.HandRailItems.size(); ++i)
        EXPECT_EQ(panel.HandRailItems[i].Offset, before.HandRailItems[i].Offset);
    EXPECT_EQ(panel.StyleUnitItems[2].Offset, 50);
    EXPECT_EQ(panel.BraceStyleItems[0].Offset, 50);
}

TEST_F(RailingBuilderTest, BeamSegmentsFollowTheBeamTop)
{
    // Flight slope (1500 - 150) / 2700 = 0.5. d1 = (400 - 150) / cos(atan 0.5) - 150 - 30
    // - 0.5 * 30 = 250 sqrt(1.25) - 195; d2 = 400 - 150 - 30 = 220.
    const double d1 = 250 * std::sqrt(1.25) - 195;
    Probe p;
    // With a beam width of 0 the lines keep their lengths. d1 is about 84.51, so the first segment
    // runs from about 234.51 to 1584.51, while the landings lie at 1500 + 220 = 1720.
    p.Take(StairEdge(), OnStair(RailingData::PlaceOnStairBeam));
    ASSERT_TRUE(p.InitData());
    ASSERT_EQ(p.BeamSegments.size(), 5u);
    const struct {
        double length, start, end;
    } expected[] = {
        {2700, d1 + 150, d1 + 1500}, {1000, 1720, 1720}, {1000, 1720, 1720}, {2700, 1720, 1720}, {1000, d1 + 1650, d1 + 3000},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(p.BeamSegments[i].Length, expected[i].length, kLengthTol) << i;
        EXPECT_NEAR(p.BeamSegments[i].StartElevation, expected[i].start, kLengthTol) << i;
        EXPECT_NEAR(p.BeamSegments[i].EndElevation, expected[i].end, kLengthTol) << i;
    }

    RailingData revert = OnStair(RailingData::PlaceOnStairBeam);
    revert.OffsetRevert = true;
    p.Take(StairEdge(), revert);
    ASSERT_TRUE(p.InitData());
    // The first, third and fifth trace stay.
    EXPECT_EQ(p.Traces.size(), 3u);
    // The three lists shrink together. Index 2 now holds the values of the fifth trace, and index
    // 1 is the former third trace, which starts at (2700, 1000).
    EXPECT_EQ(p.TraceElevations.size(), 3u);
    ASSERT_EQ(p.BeamSegments.size(), 3u);
    EXPECT_NEAR(p.BeamSegments[2].EndElevation, d1 + 3000, kLengthTol);
    EXPECT_TRUE(p.Traces[1]->GetStartPoint().IsAlmostEqualTo({2700, 1000, 0}, kLengthTol));
}

TEST_F(RailingBuilderTest, SectionTypesAndCornerAngles)
{
    Probe p;
    const Curves three = Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
    // The section type depends on the index and the length of the list passed in, so the probe
    // needs no traces of its own here.
    EXPECT_EQ(p.GetSectionType(three, 0), tesk::SectionFirst);
    EXPECT_EQ(p.GetSectionType(three, 1), tesk::SectionMiddle);
    EXPECT_EQ(p.GetSectionType(three, 2), tesk::SectionLast);
    EXPECT_EQ(p.GetSectionType(Path({{0, 0, 0}, {1, 0, 0}}), 0), tesk::SectionOnly);
    // The angle is the change of direction towards the next trace: a right-angle turn gives half
    // of pi and a straight continuation gives 0. An index without a corner after it, the last one
    // or -1, gives exactly pi, so it cannot be mistaken for a straight joint.
    EXPECT_NEAR(p.GetTraceCornerAngleInRad(three, 0), M_PI / 2, 1e-12);
    EXPECT_EQ(p.GetTraceCornerAngleInRad(three, 2), M_PI);
    EXPECT_EQ(p.GetTraceCornerAngleInRad(three, -1), M_PI);
    EXPECT_NEAR(p.GetTraceCornerAngleInRad(Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0), 0, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Baluster bodies

TEST_F(RailingBuilderTest, BalusterBodiesByReferenceAndProfile)
{
    // The default type's handrails: 扶栏2 at 900 (50 high), 扶栏1 at 100 (25 high). Centre lines
    // 875 and 87.5; the top-handrail level is 875 as a top, 900 as a bottom.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The height is the top level plus its offset, minus the bottom level with its offset and
    // extension. From the lower rail to the upper one it is 875 - 87.5 = 787.5; with an extension
    // of -75 from the main body it is 875 + 75 = 950. A height of zero or less makes no body.
    const struct {
        const char* what;
        const wchar_t* bottom;
        const wchar_t* top;
        double bottomOffset, topOffset, extension;
        int profile;
        double volume; // nan: no body
        double zmin, zmax;
    } cases[] = {
        {"box on the main body to the top rail", L"主体", L"顶部扶栏图元", 0, 0, 0, 2, 12.0 * 50 * 875, 0, 875},
        {"cylinder between two rails", L"扶栏1", L"扶栏2", 0, 0, 0, 0, M_PI * 12.5 * 12.5 * 787.5, 87.5, 875},
        {"main body with an extension", L"主体", L"扶栏2", 0, 0, -75, 2, 12.0 * 50 * 950, -75, 875},
        {"on the top rail", L"顶部扶栏图元", L"主体", 0, 1000, 0, 2, 12.0 * 50 * 100, 900, 1000},
        {"profile 7", L"主体", L"顶部扶栏图元", 0, 0, 0, 7, M_PI * 24 * 24 * 875, 0, 875},
        {"profile 5: 30 along, 100 across", L"主体", L"顶部扶栏图元", 0, 0, 0, 5, 30.0 * 100 * 875, 0, 875},
        {"names no handrail: level 0", L"主体", L"扶栏9", 0, 500, 0, 2, 12.0 * 50 * 500, 0, 500},
        {"other text at the bottom: level 0", L"别处", L"扶栏2", 100, 0, 0, 2, 12.0 * 50 * 775, 100, 875},
        {"bottom above top", L"主体", L"顶部扶栏图元", 900, 0, 0, 2, nan, 0, 0},
        {"bottom N/A", L"N/A", L"扶栏2", 0, 0, 0, 2, nan, 0, 0},
        {"top N/A", L"主体", L"N/A", 0, 0, 0, 2, nan, 0, 0},
        {"bottom equal to top", L"扶栏2", L"扶栏2", 0, 0, 0, 2, nan, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh probe for each case, loaded with the default type, whose two rails the reference
        // names are looked up in.
        Probe p;
        p.Take(Path({{0, 0, 0}, {1000, 0, 0}}), RailingData());
        RailingData::BalusterItem item;
        item.BottomRefName = c.bottom;
        item.TopRefName = c.top;
        item.BottomRefOffset = c.bottomOffset;
        item.TopRefOffset = c.topOffset;
        item.Profile = static_cast<RailingData::EnBalusterProfile>(c.profile);
        item.MaterialId = vexo::ElementId(7);
        OwnerPtr<vexo::IGraphicsBRepBody> body;
        const bool made = p.CreateBaluster(item, body, c.extension, 0.5);
        // NaN compares unequal even to itself, so the marker for "no body" has to be tested with
        // isnan. A refused item must also leave the output pointer null.
        if (std::isnan(c.volume)) {
            EXPECT_FALSE(made) << c.what;
            EXPECT_EQ(body, nullptr) << c.what;
            continue;
        }
        ASSERT_TRUE(made) << c.what;
        ASSERT_TRUE(vexo::GBodyMeasure::IsValid(Geometry(body))) << c.what;
        EXPECT_NEAR(Volume(body), c.volume, 1e-6 * c.volume) << c.what;
        EXPECT_NEAR(Box(body).GetMin().Z(), c.zmin, kLengthTol) << c.what;
        EXPECT_NEAR(Box(body).GetMax().Z(), c.zmax, kLengthTol) << c.what;
        EXPECT_EQ(body->GetGraphicsMaterialId(), vexo::ElementId(7)) << c.what;
    }
    // Checked before the warning case below: none of the table's refusals, such as equal levels or
    // an N/A reference, writes a warning.
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // An item named "N/A" makes nothing; profile 8 makes nothing with a warning.
    Probe p;
    p.Take(Path({{0, 0, 0}, {1000, 0, 0}}), RailingData());
    RailingData::BalusterItem item;
    item.Name = L"N/A";
    OwnerPtr<vexo::IGraphicsBRepBody> body;
    EXPECT_FALSE(p.CreateBaluster(item, body, 0, 0));
    // The name is restored so that the call gets as far as the profile. The single warning
    // expected at the end also shows that the N/A name was refused silently.
    item.Name = L"常规栏杆";
    item.Profile = static_cast<RailingData::EnBalusterProfile>(8);
    EXPECT_FALSE(p.CreateBaluster(item, body, 0, 0));
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"错误的栏杆轮廓"});
}

TEST_F(RailingBuilderTest, ReferenceNamesAreComparedTranslated)
{
    // Stored names are translations; the builder compares with the keys translated again.
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"主体", L"Host");
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"顶部扶栏图元", L"Top rail");
    Probe p;
    p.Take(Path({{0, 0, 0}, {1000, 0, 0}}), RailingData());
    // The second argument is the bottom extension. It counts for the main body, which lies at
    // level 0 and so gives -40, while a text that matches nothing gives plain 0.
    EXPECT_EQ(p.GetBalusterBottomLevel(L"Host", -40), -40);
    EXPECT_EQ(p.GetBalusterTopLevel(L"Top rail", 0), 875);
    EXPECT_EQ(p.GetBalusterBottomLevel(L"主体", -40), 0); // the key itself names nothing now
}

TEST_F(RailingBuilderTest, TopHandrailLevelWithoutHandrailsIsZero)
{
    Probe p;
    RailingData d;
    // Without rails there is no top handrail to take a level from. The result is 0 and not 5, so
    // the value passed in is not added either.
    d.HandRailItems.clear();
    p.Take(Path({{0, 0, 0}, {1000, 0, 0}}), d);
    EXPECT_EQ(p.GetBalusterBottomLevel(L"顶部扶栏图元", 5), 0);
    EXPECT_EQ(p.GetBalusterTopLevel(L"顶部扶栏图元", 5), 0);
    // So the default posts have no height, no body, and their section fails.
    Bodies out;
    EXPECT_FALSE(p.CreateSectionBalustersAtEnd(out, 1000, tesk::SectionOnly, tesk::TraceElevation{}));
    EXPECT_TRUE(out.empty());
}

TEST_F(RailingBuilderTest, BottomExtensionOnTreadsAndBeams)
{
    // On the treads (depth 300) under a line of slope 0.5: the drop to the tread under x.
    Probe p;
    p.Take(Path({{0, 0, 0}, {2000, 0, 0}}), OnStair(RailingData::PlaceOnStair));
    const tesk::TraceElevation flight{800, 1800}; // slope 1000 / 2000
    // 450 lies 150 into the second tread, and at slope 0.5 the line has climbed 75 since that
    // tread began. At 600 a new tread begins, so the drop is 0 again.
    EXPECT_NEAR(p.GetBalusterBottomExtend(450, 2000, flight), -75, 1e-9); // 0.5 of a tread: 150 * 0.5
    EXPECT_NEAR(p.GetBalusterBottomExtend(600, 2000, flight), 0, 1e-9);
    EXPECT_EQ(p.GetBalusterBottomExtend(450, 2000, tesk::TraceElevation{1500, 1500}), 0); // a landing
    // A tread depth of 0 cannot divide the flight into treads, so the extension is 0 instead of
    // the result of a division by zero.
    p.WorkingData.TreadDepth = 0;
    EXPECT_EQ(p.GetBalusterBottomExtend(450, 2000, flight), 0);

    // On the beam: segments (1000, 0, 500) and (500, 500, 500); the line 800 + 0.5 x.
    p.WorkingData = OnStair(RailingData::PlaceOnStairBeam);
    p.BeamSegments = {{1000, 0, 500}, {500, 500, 500}};
    p.LaidLength = 0;
    // The extension is the beam level minus the line level. At 1200 the second segment gives 500
    // and the line gives 800 + 600 = 1400, so -900; at 500 it is 250 - 1050 = -800.
    EXPECT_NEAR(p.GetBalusterBottomExtend(1200, 2000, flight), 500 - 1400, 1e-9);
    EXPECT_NEAR(p.GetBalusterBottomExtend(500, 2000, flight), 250 - 1050, 1e-9);
    // The segments end at 1500. Beyond them the beam level counts as 0, which leaves the full line
    // level of 800 + 800 = 1600 as the drop.
    EXPECT_NEAR(p.GetBalusterBottomExtend(1600, 2000, flight), -1600, 1e-9); // past the beam
    p.LaidLength = 1000;                                                      // the second segment
    // The beam is read at the laid length plus the position, 1000 + 200 = 1200, while the line is
    // read at 200 alone: 500 - 900 = -400.
    EXPECT_NEAR(p.GetBalusterBottomExtend(200, 2000, flight), 500 - 900, 1e-9);
    p.BeamSegments = {{0, 700, 900}, {1000, 0, 500}};
    p.LaidLength = 0;
    // With no length to interpolate over, the segment answers with its start level of 700, not
    // with 900 or a division by zero.
    EXPECT_NEAR(p.GetBalusterBottomExtend(0, 2000, flight), 700 - 800, 1e-9); // a segment of no length

    // The segments are still set, but in this mode they are not used and the extension is 0.
    p.WorkingData.PlaceMode = RailingData::PlaceOnTraces;
    EXPECT_EQ(p.GetBalusterBottomExtend(1200, 2000, flight), 0);
}

TEST_F(RailingBuilderTest, BalustersOnAStairFlightReachDownToTheTreads)
{
    // Place mode 1 on the stair edge: the traces move 25 right (half the railing width 50), which
    // lengthens the lower flight to 2725; it rises 1350 (slope m = 1350 / 2725) over treads of
    // 300. A baluster on the main body reaches down to the tread under it: at x within the first
    // tread to the flight's start level 150, at x = 400 to 150 + 300 m.
    Curves traces = StairEdge();
    auto view = View(traces);
    Bodies bodies;
    tesk::RailingBuilder builder;
    ASSERT_TRUE(builder.CreateRailing(bodies, view, OnStair(RailingData::PlaceOnStair)));
    ExpectAllValid(bodies, "on the stair");
    const double m = 1350.0 / 2725;
    // Bodies come handrails first: five traces with two rails each fill 0 to 9. The balusters then
    // alternate, round at 100, panel at 200, round at 300 and panel at 400.
    const std::size_t first = 5 * 2; // two handrails per trace
    const vexo::Box3d round = Box(bodies[first]); // at 100, from the bottom rail's centre line
    EXPECT_NEAR(round.GetCenter().X(), 100, kLengthTol);
    EXPECT_NEAR(round.GetCenter().Y(), -25, kLengthTol);
    // This baluster stands on the lower rail, so its foot follows the slope and gets no extension:
    // 150 + 49.54 + 87.5 is about 287.04.
    EXPECT_NEAR(round.GetMin().Z(), 150 + 100 * m + 87.5, kLengthTol);
    EXPECT_NEAR(Box(bodies[first + 1]).GetMin().Z(), 150, kLengthTol);         // the panel at 200
    EXPECT_NEAR(Box(bodies[first + 3]).GetMin().Z(), 150 + 300 * m, kLengthTol); // the panel at 400
    // The top follows the line at 400 although the foot stays on the tread that begins at 300:
    // about 1223.17 at the top and 298.62 at the bottom.
    EXPECT_NEAR(Box(bodies[first + 3]).GetMax().Z(), 150 + 400 * m + 875, kLengthTol);
}

// ---------------------------------------------------------------------------------------------
// Build sequence

TEST_F(RailingBuilderTest, RefusedBuildsLeaveTheCallersBodiesAndSayWhy)
{
    auto stairWithArc = [] {
        Curves c = StairEdge();
        // The half circle starts at (2700, 1000) and ends at (2700, 2000), exactly like the line
        // it replaces. The traces stay joined, so the refusal is due to the arc itself.
        c[2] = Arc({2700, 1500, 0}, 500, -M_PI / 2, M_PI / 2);
        return c;
    };
    auto vertical = [] { return Path({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}}); };
    auto closed = [] {
        Curves c;
        c.push_back(Arc({0, 0, 0}, 500, 0, 2 * M_PI));
        return c;
    };
    auto straight = [] { return Path({{0, 0, 0}, {3000, 0, 0}}); };
    auto stairDropped = [] {
        // The repeated point makes a third line of no length. Five traces pass the count check,
        // and the refusal comes when that line is dropped, hence a data error and not a count
        // error.
        return Path({{0, 0, 0}, {2700, 0, 0}, {2700, 1000, 0}, {2700, 1000, 0}, {0, 2000, 0}, {0, 3000, 0}});
    };
    // Faults in the traces set an error code and write no warning. Faults in the type data leave
    // the code at no error and write a warning, except place mode 3, which does neither. The two
    // function pointers accept lambdas without captures.
    const struct {
        const char* what;
        Curves (*traces)();
        void (*change)(RailingData&);
        tesk::EnRailingBuilderErrorType error;
        std::vector<std::wstring> warnings;
    } cases[] = {
        {"four traces on a stair", [] { return Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}); },
         [](RailingData& d) { d = OnStair(RailingData::PlaceOnStair); }, tesk::TraceCountError, {}},
        {"place mode 3", straight, [](RailingData& d) { d.PlaceMode = static_cast<RailingData::EnRailingPlaceMode>(3); },
         tesk::RailingBuilderNoError, {}},
        {"an arc on the beam", stairWithArc, [](RailingData& d) { d = OnStair(RailingData::PlaceOnStairBeam); },
         tesk::TraceDataError, {}},
        {"a degenerate line dropped on the beam", stairDropped,
         [](RailingData& d) { d = OnStair(RailingData::PlaceOnStairBeam); }, tesk::TraceDataError, {}},
        {"a vertical line", vertical, [](RailingData&) {}, tesk::TraceDataError, {}},
        {"a closed arc", closed, [](RailingData&) {}, tesk::TraceDataError, {}},
        {"two posts", straight, [](RailingData& d) { d.BraceStyleItems.pop_back(); }, tesk::RailingBuilderNoError,
         {L"栏杆立柱少于三个"}},
        {"cut style 5", straight, [](RailingData& d) { d.CutPosStyle = static_cast<RailingData::EnCutPosStyle>(5); },
         tesk::RailingBuilderNoError, {L"栏杆创建失败"}},
        {"alignment 4 in sections", straight,
         [](RailingData& d) { d.AlignStyleItem = static_cast<RailingData::EnAlignStyle>(4); }, tesk::RailingBuilderNoError,
         {L"栏杆创建失败"}},
        {"a post named N/A", straight, [](RailingData& d) { d.BraceStyleItems[2].Name = L"N/A"; },
         tesk::RailingBuilderNoError, {L"栏杆创建失败"}},
        {"a unit of 0.2 on 3000", straight, [](RailingData& d) {
             // Both distances are overwritten because the unit is as long as their sum. At 0.2 it
             // would repeat 15000 times along the 3000 trace.
             d.StyleUnitItems[3].Distance = 0.1;
             d.StyleUnitItems[4].Distance = 0.1;
         },
         tesk::RailingBuilderNoError, {L"栏杆样式单元过多"}},
        {"an infinite handrail height", straight, [](RailingData& d) { d.HandRailItems[0].Height = std::numeric_limits<double>::infinity(); },
         tesk::RailingBuilderNoError, {L"栏杆数据不是有限值"}},
        {"an infinite riser height on the stair", [] { return StairEdge(); },
         [](RailingData& d) {
             // The whole type is assigned first; setting the riser height before that would lose
             // it.
             d = OnStair(RailingData::PlaceOnStair);
             d.RiserHeight = std::numeric_limits<double>::infinity();
         }, tesk::RailingBuilderNoError,
         {L"栏杆数据不是有限值"}},
    };
    for (const auto& c : cases) {
        vexo::testing::ResetHost();
        Curves traces = c.traces();
        auto view = View(traces);
        RailingData d;
        c.change(d);
        // The caller's list holds the bodies of an earlier build.
        Bodies bodies;
        Curves earlier = Path({{0, 0, 0}, {1, 0, 0}});
        auto earlierView = View(earlier);
        tesk::RailingBuilder seed;
        ASSERT_TRUE(seed.CreateRailing(bodies, earlierView, RailingData())) << c.what;
        const std::size_t held = bodies.size();
        // Kept as an address, so the check after the failed build demands the very same body and
        // not merely an equal one.
        const vexo::IGraphicsBRepBody* firstHeld = bodies[0].get();
        // Reset again after the seed build, so that the warnings compared below come from the
        // refused build alone.
        vexo::testing::ResetHost();

        tesk::RailingBuilder builder;
        EXPECT_FALSE(builder.CreateRailing(bodies, view, d)) << c.what;
        EXPECT_EQ(builder.GetBuilderError(), c.error) << c.what;
        EXPECT_EQ(bodies.size(), held) << c.what;
        EXPECT_EQ(bodies[0].get(), firstHeld) << c.what;
        EXPECT_EQ(vexo::testing::WarningMessages(), c.warnings) << c.what;
    }
}

TEST_F(RailingBuilderTest, NullTraceIsRefusedWithItsWarning)
{
    Curves traces = Path({{0, 0, 0}, {1000, 0, 0}});
    // One valid curve followed by null: a single missing entry refuses the whole build, and it is
    // reported by a warning while the error code stays at no error.
    std::vector<const vexo::IGraphicsCurve3d*> view{traces[0].get(), nullptr};
    Bodies bodies;
    tesk::RailingBuilder builder;
    EXPECT_FALSE(builder.CreateRailing(bodies, view, RailingData()));
    EXPECT_EQ(builder.GetBuilderError(), tesk::RailingBuilderNoError);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"迹线为空"});
    EXPECT_TRUE(bodies.empty());
}

TEST_F(RailingBuilderTest, SuccessReplacesTheBodiesAndLeavesTheCurves)
{
    Curves traces = StairEdge();
    std::vector<std::pair<Vector3d, Vector3d>> before;
    for (const auto& t : traces) before.emplace_back(t->GetStartPoint(), t->GetEndPoint());
    Curves marker = Path({{0, 0, 0}, {100, 0, 0}});
    auto markerView = View(marker);
    Bodies bodies;
    tesk::RailingBuilder seed;
    // Fills the list first, so that the stair build has earlier bodies to replace.
    ASSERT_TRUE(seed.CreateRailing(bodies, markerView, RailingData()));
    ASSERT_FALSE(bodies.empty());

    auto view = View(traces);
    tesk::RailingBuilder builder;
    ASSERT_TRUE(builder.CreateRailing(bodies, view, OnStair(RailingData::PlaceOnStairBeam)));
    ExpectAllValid(bodies, "on the beam");
    // Five traces with two handrails each make 10 bodies, so a larger count means balusters were
    // built as well.
    EXPECT_GT(bodies.size(), 10u);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        // Compared exactly, without a tolerance: the builder offsets its own copies of the curves
        // and must not touch the caller's.
        EXPECT_EQ(traces[i]->GetStartPoint(), before[i].first) << i;
        EXPECT_EQ(traces[i]->GetEndPoint(), before[i].second) << i;
    }

    // No traces: no bodies, whatever the cut style of 0 to 2; another cut style still fails.
    std::vector<const vexo::IGraphicsCurve3d*> none;
    for (const auto cut : {RailingData::CutNone, RailingData::CutEveryJoint, RailingData::CutAboveAngle}) {
        RailingData d;
        d.CutPosStyle = cut;
        tesk::RailingBuilder empty;
        // On the first pass the list still holds the stair's bodies, so an empty build counts as a
        // success that clears it.
        EXPECT_TRUE(empty.CreateRailing(bodies, none, d)) << cut;
        EXPECT_TRUE(bodies.empty()) << cut;
    }
    RailingData d;
    d.CutPosStyle = static_cast<RailingData::EnCutPosStyle>(3);
    tesk::RailingBuilder empty;
    EXPECT_FALSE(empty.CreateRailing(bodies, none, d));
}

TEST_F(RailingBuilderTest, MovedPathGivesTheSameBodies)
{
    // A right-angle path, then the same path turned by 30 degrees about the vertical and moved: the same counts and volumes, every body valid.
    auto build = [](const vexo::Matrix4d& m) {
        // The points are transformed before the build, so the builder itself has to work on
        // slanted and raised traces; the finished bodies are not moved.
        Curves traces = Path({m.TransformPoint({0, 0, 0}), m.TransformPoint({1500, 0, 0}), m.TransformPoint({1500, 1200, 0})});
        auto view = View(traces);
        Bodies bodies;
        tesk::RailingBuilder builder;
        EXPECT_TRUE(builder.CreateRailing(bodies, view, RailingData()));
        return bodies;
    };
    vexo::Matrix4d rotate, move;
    rotate.MakeRotate({0, 0, 0}, {0, 0, 1}, M_PI / 6);
    move.MakeTranslate({500, -300, 200});
    const Bodies plain = build(vexo::Matrix4d());
    // The order of the two factors does not affect the checks: a turn about the vertical leaves
    // the shift of 200 in z, where the last body has its foot.
    const Bodies moved = build(move * rotate);
    ExpectAllValid(plain, "plain");
    ExpectAllValid(moved, "moved");
    ASSERT_EQ(plain.size(), moved.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(Volume(plain[i]), Volume(moved[i]), 1e-6 * Volume(plain[i])) << i;
    EXPECT_NEAR(Box(moved.back()).GetMin().Z(), 200, kLengthTol);
}

// ---------------------------------------------------------------------------------------------
// Merge

TEST_F(RailingBuilderTest, MergeCollectsTheBodiesWithoutUnion)
{
    Curves traces = Path({{0, 0, 0}, {1000, 0, 0}});
    auto view = View(traces);
    Bodies bodies;
    tesk::RailingBuilder builder;
    ASSERT_TRUE(builder.CreateRailing(bodies, view, RailingData()));
    // Count and volume are taken before merging, because the merge into an empty result leaves
    // null entries behind.
    const std::size_t count = bodies.size();
    const double volume = TotalVolume(bodies);

    OwnerPtr<vexo::IGraphicsBRepBody> merged;
    Bodies none;
    EXPECT_FALSE(builder.MergeBodies(none, merged));
    EXPECT_EQ(merged, nullptr);
    ASSERT_TRUE(builder.MergeBodies(bodies, merged));
    // The bodies are taken out of the list, but the list keeps its length, so a caller must not
    // use its entries afterwards.
    for (const auto& b : bodies) EXPECT_EQ(b, nullptr);
    // The posts touch the rails and nothing is united: as many solids as bodies.
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(Geometry(merged)), static_cast<int>(count));
    EXPECT_NEAR(Volume(merged), volume, 1e-6 * volume);

    // Into a result that holds a body, the list as it is; a list of nothing but null merges nothing.
    Bodies more;
    ASSERT_TRUE(builder.CreateRailing(more, view, RailingData()));
    ASSERT_TRUE(builder.MergeBodies(more, merged));
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(Geometry(merged)), static_cast<int>(2 * count));
    // Unlike the first merge, a merge into an existing result leaves the caller's bodies in place,
    // so the list can still be used below.
    EXPECT_NE(more[0], nullptr);
    OwnerPtr<vexo::IGraphicsBRepBody> fresh;
    // Two null entries, so the list is not empty but holds nothing to merge. That fails like the
    // empty list and leaves the result null.
    Bodies nulls(2);
    EXPECT_FALSE(builder.MergeBodies(nulls, fresh));
    EXPECT_EQ(fresh, nullptr);

    OwnerPtr<vexo::IGraphicsBRepBody> one;
    EXPECT_FALSE(builder.MergeBody(nullptr, one));
    ASSERT_TRUE(builder.MergeBody(more[0], one));
    EXPECT_NE(one.get(), more[0].get()); // a copy
    // The first call put a copy into the empty result and this one adds a second solid to it, so
    // the count below is 2.
    ASSERT_TRUE(builder.MergeBody(more[1], one));
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(Geometry(one)), 2);
}

} // namespace
