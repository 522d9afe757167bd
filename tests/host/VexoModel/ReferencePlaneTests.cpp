/*
 * Checks reference planes built from a segment and a direction: their axes, their display
 * rectangle, their settings and their movement. The first test compares finished planes with rows
 * worked out by hand, and the second feeds input that fixes no plane and expects both null and an
 * untouched document. The last one changes a plane and reads the host journal to see that moving
 * it marks its data.
 */
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/Document.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <cmath>
#include <limits>

namespace {

using vexo::Vector2d;
using vexo::Vector3d;

constexpr double kTol = 1e-12;

class ReferencePlanes : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        doc = vexo::Document::Create(vexo::Document::Kind::Family);
    }
    vexo::OwnerPtr<vexo::Document> doc;
};

struct ByPointsRow {
    const char* name;
    // The input: the two ends of the segment and a direction that the plane has to contain.
    Vector3d start, end, direction;
    // The expected result: the origin is the middle of the segment, x runs along it, y is the unit
    // part of the direction across it, and the normal is x cross y.
    Vector3d origin, x, y, normal;
    double halfLength; // the display rectangle starts as the square of the segment's length
};

TEST_F(ReferencePlanes, APlaneThroughTwoPointsContainsTheDirection)
{
    // Each component of a unit vector along the diagonal. In the last row (s,s,0) cross (0,0,1)
    // gives the normal (s,-s,0).
    const double s = std::sqrt(0.5);
    // In the oblique row the direction (3,3,0) loses its part (3,0,0) along the segment, and the
    // rest (0,3,0) becomes the unit Y axis. The segment is 10 long, so the rectangle reaches 5 to
    // each side.
    const ByPointsRow rows[] = {
        {"left plane of a door", {-500, -500, 0}, {-500, 500, 0}, Vector3d::UnitZ, {-500, 0, 0}, Vector3d::UnitY,
         Vector3d::UnitZ, Vector3d::UnitX, 500},
        {"level plane", {-1000, 0, 0}, {1000, 0, 0}, Vector3d::UnitY, {0, 0, 0}, Vector3d::UnitX, Vector3d::UnitY,
         Vector3d::UnitZ, 1000},
        {"top plane", {-2500, 0, 2000}, {2500, 0, 2000}, Vector3d::UnitY, {0, 0, 2000}, Vector3d::UnitX, Vector3d::UnitY,
         Vector3d::UnitZ, 2500},
        // The direction is made perpendicular to the segment: only its part across the segment counts.
        {"oblique direction", {0, 0, 0}, {10, 0, 0}, {3, 3, 0}, {5, 0, 0}, Vector3d::UnitX, Vector3d::UnitY,
         Vector3d::UnitZ, 5},
        {"diagonal wall plane", {0, 0, 0}, {100, 100, 0}, {0, 0, 7}, {50, 50, 0}, {s, s, 0}, Vector3d::UnitZ, {s, -s, 0},
         100 * std::sqrt(2.0) / 2},
    };
    for (const ByPointsRow& row : rows) {
        SCOPED_TRACE(row.name);
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), row.start, row.end, row.direction);
        // Stops the test at a missing plane, because the checks below use the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->GetOrigin().IsAlmostEqualTo(row.origin, kTol));
        EXPECT_TRUE(p->GetCoordinate().X().IsAlmostEqualTo(row.x, kTol));
        EXPECT_TRUE(p->GetCoordinate().Y().IsAlmostEqualTo(row.y, kTol));
        EXPECT_TRUE(p->GetNormal().IsAlmostEqualTo(row.normal, kTol));
        // The corners are given in the plane's own two axes around its origin, so they do not
        // depend on where the plane lies.
        EXPECT_TRUE(p->GetMinPoint().IsAlmostEqualTo({-row.halfLength, -row.halfLength}, 1e-9));
        EXPECT_TRUE(p->GetMaxPoint().IsAlmostEqualTo({row.halfLength, row.halfLength}, 1e-9));
        EXPECT_FALSE(p->IsDefaultReferencePlane());
        EXPECT_EQ(p->GetProjectReferenceType(), vexo::PRTRP_None);
        EXPECT_EQ(p->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
        EXPECT_EQ(p->GetElement()->GetElementId(), p->GetElementId());
    }
}

struct RefusedRow {
    const char* name;
    Vector3d start, end, direction;
};

TEST_F(ReferencePlanes, DegenerateInputMakesNoPlane)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two points 1e-7 apart already count as one. A direction of (-4,0,0) along the x segment has
    // no part across it, so the plane could turn freely about the segment.
    const RefusedRow rows[] = {
        {"points that coincide", {1, 2, 3}, {1, 2, 3 + 1e-7}, Vector3d::UnitX},
        {"direction along the segment", {0, 0, 0}, {10, 0, 0}, {-4, 0, 0}},
        {"zero direction", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
        {"non-finite point", {nan, 0, 0}, {10, 0, 0}, Vector3d::UnitZ},
        {"non-finite direction", {0, 0, 0}, {10, 0, 0}, {0, 0, std::numeric_limits<double>::infinity()}},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), row.start, row.end, row.direction), nullptr);
    }
    EXPECT_EQ(vexo::ReferencePlaneUtils::CreateByPoints(nullptr, {0, 0, 0}, {1, 0, 0}, Vector3d::UnitZ), nullptr);
    // The input below is valid, so the null comes from the injected fault alone.
    vexo::FaultInjection::Get().FailNth("reference-plane-creation", 1);
    EXPECT_EQ(vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {0, 0, 0}, {1, 0, 0}, Vector3d::UnitZ), nullptr);
    // Covers all the calls above: a refused plane must not leave an element in the document.
    EXPECT_TRUE(doc->GetAllElements().empty());
}

TEST_F(ReferencePlanes, SettingsAreKeptAndAMoveAlongTheNormalMarksThePlane)
{
    vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {500, -500, 0}, {500, 500, 0}, Vector3d::UnitZ);
    ASSERT_NE(p, nullptr);
    p->GetBasicInformation()->SetName(L"右");
    p->SetProjectReferenceType(vexo::PRTRP_Right);
    // The new corners are no longer a square around the origin, and they are read back below
    // exactly as set.
    p->SetMinPoint({-500, -400});
    p->SetMaxPoint({500, 2400});
    p->SetReferenceKind(2);
    EXPECT_EQ(p->GetBasicInformation()->GetName(), L"右");
    EXPECT_EQ(p->GetProjectReferenceType(), vexo::PRTRP_Right);
    EXPECT_EQ(p->GetMinPoint(), Vector2d(-500, -400));
    EXPECT_EQ(p->GetMaxPoint(), Vector2d(500, 2400));
    EXPECT_EQ(p->GetReferenceKind(), 2);

    // The normal of this plane is +X = +Y (along the segment) x +Z (across it).
    vexo::HostJournal::Get().Clear();
    // The origin starts at the middle of the segment, (500,0,0), so a move of 100 along +X brings
    // it to 600.
    EXPECT_TRUE(p->MoveAlongNormal(100));
    EXPECT_TRUE(p->GetOrigin().IsAlmostEqualTo({600, 0, 0}, kTol));
    const auto marks = vexo::HostJournal::Get().Filter({"mark"});
    // One move gives one mark, and it carries the plane's own object and data ids.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].a, p->GetRegenDataId().ObjectId);
    EXPECT_EQ(marks[0].b, p->GetRegenDataId().DataId);
    // A NaN distance is refused, and the origin must still be the one from the first move.
    EXPECT_FALSE(p->MoveAlongNormal(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(p->GetOrigin().IsAlmostEqualTo({600, 0, 0}, kTol));
}

} // namespace
