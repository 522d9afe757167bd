// The handrail pieces of the railing builder: prisms along each trace's chord, cut square at free
// ends and on the shared mitre plane at joints, so that the pieces of one handrail meet without
// gap or overlap. Volumes by the prism rule: section area times the length of the section's
// centre line between the two cut planes.
#include "RailingBuilderSupport.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <cmath>

namespace {

using namespace railingtest;
using tesk::RailingData;

// A type with one handrail and nothing else laid: a unit of placeholders, posts of no body are
// not needed since only the handrail stage runs.
RailingData OneHandrail(int profile, double offset, double height = 900)
{
    RailingData d;
    d.HandRailItems.resize(1);
    d.HandRailItems[0].Profile = static_cast<RailingData::EnHandrailProfile>(profile);
    d.HandRailItems[0].Offset = offset;
    d.HandRailItems[0].Height = height;
    return d;
}

class RailingHandrails : public vexo::testing::HostTest {
protected:
    Bodies Handrails(const Curves& traces, const RailingData& type, const std::vector<tesk::TraceElevation>& elevations = {})
    {
        Probe p;
        p.Take(traces, type);
        if (!elevations.empty()) p.TraceElevations = elevations;
        Bodies out;
        EXPECT_TRUE(p.CreateHandrails(out));
        ExpectAllValid(out, "handrails");
        return out;
    }
};

void ExpectBox(const OwnerPtr<vexo::IGraphicsBRepBody>& b, const Vector3d& min, const Vector3d& max, const std::string& what)
{
    const vexo::Box3d box = Box(b);
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo(min, kLengthTol))
        << what << ": min " << box.GetMin().X() << ", " << box.GetMin().Y() << ", " << box.GetMin().Z();
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo(max, kLengthTol))
        << what << ": max " << box.GetMax().X() << ", " << box.GetMax().Y() << ", " << box.GetMax().Z();
}

TEST_F(RailingHandrails, SectionsOnOneFlatTraceCutSquare)
{
    const struct {
        const char* what;
        int profile;
        double volume;
        int faces;
        double halfWidth, depth; // across the trace, below the top
        double volumeRelTol;     // the kernel integrates an elliptic face to about 1e-6
    } cases[] = {
        {"rectangle 50 x 50 (profile 1)", 1, 3000.0 * 50 * 50, 6, 25, 50, 1e-9},
        {"circle of radius 40 (profile 10)", 10, 3000 * M_PI * 40 * 40, 3, 40, 80, 1e-9},
        {"ellipse 40 wide, 30 high (profile 3)", 3, 3000 * M_PI * 20 * 15, 3, 20, 30, 1e-5},
        {"rectangle 20 x 180 (profile 12)", 12, 3000.0 * 20 * 180, 6, 10, 180, 1e-9},
    };
    for (const auto& c : cases) {
        const Bodies b = Handrails(Path({{0, 0, 0}, {3000, 0, 0}}), OneHandrail(c.profile, 0));
        ASSERT_EQ(b.size(), 1u) << c.what;
        EXPECT_NEAR(Volume(b[0]), c.volume, c.volumeRelTol * c.volume) << c.what;
        EXPECT_EQ(Geometry(b[0])->GetFaceCount(), c.faces) << c.what;
        ExpectBox(b[0], {0, -c.halfWidth, 900 - c.depth}, {3000, c.halfWidth, 900}, c.what);
    }
}

TEST_F(RailingHandrails, UnknownProfileLeavesTheHandrailOutOnEveryTrace)
{
    RailingData d = OneHandrail(14, 0);
    d.HandRailItems.push_back(OneHandrail(1, 0).HandRailItems[0]);
    const Bodies b = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), d);
    EXPECT_EQ(b.size(), 2u); // the profile-1 rail on each trace
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"错误的扶手轮廓", L"错误的扶手轮廓"}));
}

TEST_F(RailingHandrails, RightAngleMitreJoinsWithoutGapOrOverlap)
{
    // (0,0) -> (1000,0) -> (1000,1000), a 50 x 50 rail at offset o (to the left: +y on the first
    // trace, -x on the second). The mitre plane x + y = 1000 passes through the corner; each
    // centre line runs 1000 - o between the cuts, so each piece is 2500 (1000 - o).
    for (const double o : {0.0, 100.0, -100.0}) {
        const std::string what = "offset " + std::to_string(o);
        const Bodies b = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), OneHandrail(1, o));
        ASSERT_EQ(b.size(), 2u) << what;
        const double piece = 2500 * (1000 - o);
        EXPECT_NEAR(Volume(b[0]), piece, 1e-6 * piece) << what;
        EXPECT_NEAR(Volume(b[1]), piece, 1e-6 * piece) << what;
        ExpectBox(b[0], {0, o - 25, 850}, {1025 - o, o + 25, 900}, what);
        ExpectBox(b[1], {975 - o, o - 25, 850}, {1025 - o, 1000, 900}, what);
        OwnerPtr<vexo::IGraphicsBRepBody> united;
        ASSERT_TRUE(vexo::GBodyTopologyOperator::BoolUnite(b[0].get(), b[1].get(), united)) << what;
        EXPECT_NEAR(Volume(united), 2 * piece, 1e-6 * piece) << what;        // no overlap
        EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(Geometry(united)), 1) << what; // no gap
    }
}

TEST_F(RailingHandrails, CollinearAndFoldBackJointsCutSquare)
{
    Bodies b = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}), OneHandrail(1, 0));
    ASSERT_EQ(b.size(), 2u);
    ExpectBox(b[0], {0, -25, 850}, {1000, 25, 900}, "collinear, first");
    ExpectBox(b[1], {1000, -25, 850}, {2000, 25, 900}, "collinear, second");

    // Back along the same line: both pieces end square on x = 1000.
    b = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {500, 0, 0}}), OneHandrail(1, 0));
    ASSERT_EQ(b.size(), 2u);
    ExpectBox(b[0], {0, -25, 850}, {1000, 25, 900}, "fold-back, first");
    ExpectBox(b[1], {500, -25, 850}, {1000, 25, 900}, "fold-back, second");
}

TEST_F(RailingHandrails, SlopedFlightMeetsTheLandingOnTheMitre)
{
    // A flight of 2000 rising 1000 (slope 0.5, angle t = atan 0.5), then a flat landing of 1000;
    // a 50 x 50 rail 900 above the railing line. The centre lines lie 25 inside the turn, so they
    // meet 25 tan(t / 2) = 25 (sqrt 5 - 2) before and after the joint; the flight's centre line
    // starts 25 tan t = 12.5 before the vertical start plane.
    const std::vector<tesk::TraceElevation> elevations{{0, 1000}, {1000, 1000}};
    const Bodies b = Handrails(Path({{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}), OneHandrail(1, 0), elevations);
    ASSERT_EQ(b.size(), 2u);
    const double inside = 25 * (std::sqrt(5.0) - 2);
    const double flight = 2500 * (1000 * std::sqrt(5.0) - inside + 12.5); // the flight's slant length is 1000 sqrt 5
    const double landing = 2500 * (1000 - inside);
    EXPECT_NEAR(Volume(b[0]), flight, 1e-6 * flight);
    EXPECT_NEAR(Volume(b[1]), landing, 1e-6 * landing);
    EXPECT_NEAR(Box(b[0]).GetMax().Z(), 1900, kLengthTol); // the top reaches the joint's rail height
    EXPECT_NEAR(Box(b[1]).GetMin().Z(), 1850, kLengthTol);
    OwnerPtr<vexo::IGraphicsBRepBody> united;
    ASSERT_TRUE(vexo::GBodyTopologyOperator::BoolUnite(b[0].get(), b[1].get(), united));
    EXPECT_NEAR(Volume(united), flight + landing, 1e-6 * flight);

    // The joint normal is the unit sum of the flight's rising direction and the landing's.
    Probe p;
    p.Take(Path({{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}), OneHandrail(1, 0));
    p.TraceElevations = elevations;
    Vector3d s, e;
    p.GetHandrailCutPlaneNorm(0, s, e);
    EXPECT_TRUE(s.IsAlmostEqualTo({2000, 0, 0}, kLengthTol));
    EXPECT_TRUE(e.IsAlmostEqualTo((Vector3d(2, 0, 1) / std::sqrt(5.0) + Vector3d(1, 0, 0)).GetNormalized(), 1e-12));
}

TEST_F(RailingHandrails, FallingLineIsTiltedDownOntoTheLine)
{
    // The flight of the previous case walked down: the top of the rail follows the line, 1900
    // at the start and 900 where the flight ends; the volume is that of the rising flight's
    // mirror image.
    const std::vector<tesk::TraceElevation> elevations{{1000, 0}};
    const Bodies b = Handrails(Path({{0, 0, 0}, {2000, 0, 0}}), OneHandrail(1, 0), elevations);
    ASSERT_EQ(b.size(), 1u);
    // Centre line between two vertical planes, 25 tan t = 12.5 longer at one end, shorter at the other.
    const double v = 2500 * 1000 * std::sqrt(5.0);
    EXPECT_NEAR(Volume(b[0]), v, 1e-6 * v);
    EXPECT_NEAR(Box(b[0]).GetMax().Z(), 1900, kLengthTol);
    EXPECT_NEAR(Box(b[0]).GetMin().Z(), 900 - 25 * std::sqrt(5.0), kLengthTol); // 50 / cos t below the line
}

TEST_F(RailingHandrails, BodyTheHostCannotMakeIsLeftOut)
{
    // The second of two creations fails: the rail of the second trace is missing, nothing null
    // is handed out and the stage goes on.
    vexo::FaultInjection::Get().FailNth("body-creation", 2);
    Probe p;
    p.Take(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), OneHandrail(1, 0));
    Bodies out;
    EXPECT_TRUE(p.CreateHandrails(out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0], nullptr);
}

TEST_F(RailingHandrails, FailedCutLeavesTheHandrailOut)
{
    // The kernel fails the first cut of the first rail, then the second cut of the second: only
    // the other rails are handed out, none of them null.
    for (const int failing : {1, 4}) {
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailNth("body-boolean", failing);
        Probe p;
        p.Take(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), OneHandrail(1, 0));
        Bodies out;
        EXPECT_TRUE(p.CreateHandrails(out));
        ASSERT_EQ(out.size(), 1u) << failing;
        EXPECT_NE(out[0], nullptr);
    }
}

TEST_F(RailingHandrails, MaterialAndHeightJoinStyles)
{
    RailingData d = OneHandrail(1, 0);
    d.HandRailItems[0].MaterialId = vexo::ElementId(42);
    const Bodies plain = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), d);
    d.HandRailItems[0].HeightJoin = static_cast<RailingData::EnHeightJoinStyle>(3);
    d.HandRailItems[0].EndJoin = static_cast<RailingData::EnEndJoinStyle>(0);
    const Bodies joined = Handrails(Path({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), d);
    ASSERT_EQ(plain.size(), joined.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i]->GetGraphicsMaterialId(), vexo::ElementId(42));
        EXPECT_NEAR(Volume(plain[i]), Volume(joined[i]), 1e-6);
    }
}

} // namespace
