/*
 * Runs the union of two bodies and the split of a body by a plane against volumes, face counts and
 * boxes worked out by hand. A union still carries the seams between its operands until the final
 * processing merges them, so its faces are counted before and after that step. Both operations
 * report success as a bool and write through owning pointers, which may be the very pointer that
 * owns an input. A refused or failed call has to leave those pointers as they were, which the
 * tests check by comparing raw addresses.
 */
#include "BodyExpect.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <functional>

using namespace vexo;
using namespace vexo::bodytest;

namespace {

constexpr double kPi = Constants::MATH_PI;
const Intervald kAll(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
// The y axis has unit length (0.64 + 0.36 = 1), and the frame's normal is x cross y = (0, -0.6,
// 0.8).
const Coordinate3d kTilted({0, 0, 0}, {1, 0, 0}, {0, 0.8, 0.6});

// A prism 20 along the tilted y axis and 10 along the tilted normal. Its corners reach y = 20 *
// 0.8 = 16 and y = -0.6 * 10 = -6, and z = 20 * 0.6 + 10 * 0.8 = 20, which gives the box expected
// of the tilted union.
OwnerPtr<IGraphicsBRepBody> TiltedPrism(double x0, double x1)
{
    auto section = PolygonOf({{{x0, 0}, {x1, 0}, {x1, 20}, {x0, 20}}});
    return GBodyCreator::CreateExtrudeBody(kTilted, section.get(), kTilted.Z(), 10);
}

// Unbounded in u and v unless ranges are given. The check is an EXPECT because an ASSERT returns
// without a value and cannot stand in a function that returns one.
OwnerPtr<IGraphicsPlane> Plane(const Vector3d& origin, const Vector3d& normal, Intervald u = kAll, Intervald v = kAll)
{
    auto plane = IGraphicsPlane::Create();
    EXPECT_TRUE(plane->Set(origin, normal, u, v));
    return plane;
}

class TopologyTest : public vexo::testing::HostTest {};

TEST_F(TopologyTest, UnionsOfTouchingAndOverlappingSolids)
{
    // The operands are functions, so the bodies are built inside the loop and not with the table.
    // Only the face count has a separate value for the time before the final processing; volume,
    // solids and box must be the same at both times.
    struct Row {
        const char* name;
        std::function<OwnerPtr<IGraphicsBRepBody>()> a, b;
        int facesBeforeFinalProcess;
        Expected afterFinalProcess;
    };
    // The cylinder row keeps 8 faces throughout: the box's 6, its top now with the cylinder's foot
    // cut out, plus the cylinder's side and top. No two of them lie in one plane, so nothing
    // merges.
    const Row rows[] = {
        {"face to face", [] { return Box({0, 0, 0}, {10, 10, 10}); }, [] { return Box({10, 0, 0}, {20, 10, 10}); }, 10,
         {2000, 1, 6, {0, 0, 0}, {20, 10, 10}}}, // 10*10*10 * 2; the shared face goes, the sides merge
        {"on part of a face", [] { return Box({0, 0, 0}, {10, 10, 10}); }, [] { return Box({10, 0, 0}, {20, 10, 5}); }, 11,
         {1500, 1, 8, {0, 0, 0}, {20, 10, 10}}}, // 1000 + 10*10*5; 6 + 5 faces, then an L section of 6 edges + 2
        {"overlapping", [] { return Box({0, 0, 0}, {10, 10, 10}); }, [] { return Box({5, 0, 0}, {15, 10, 10}); }, 14,
         {1500, 1, 6, {0, 0, 0}, {15, 10, 10}}}, // 1000 + 1000 - 5*10*10; each long side in 3 pieces, + 2 ends
        {"apart", [] { return Box({0, 0, 0}, {10, 10, 10}); }, [] { return Box({20, 0, 0}, {30, 10, 10}); }, 12,
         {2000, 2, 12, {0, 0, 0}, {30, 10, 10}}},
        {"face to face in a tilted frame", [] { return TiltedPrism(0, 30); }, [] { return TiltedPrism(30, 60); }, 10,
         {12000, 1, 6, {0, -6, 0}, {60, 16, 20}}}, // 2 * 30*20*10
        {"cylinder standing on a box", [] { return Box({0, 0, 0}, {20, 20, 10}); },
         [] { return GBodyCreator::CreateSolidCylinder({10, 10, 10}, {10, 10, 30}, 5); }, 8,
         {4000 + 500 * kPi, 1, 8, {0, 0, 0}, {20, 20, 30}}}, // 20*20*10 + pi*5*5*20
    };
    for (const Row& row : rows) {
        auto a = row.a();
        auto b = row.b();
        OwnerPtr<IGraphicsBRepBody> united;
        ASSERT_TRUE(GBodyTopologyOperator::BoolUnite(a.get(), b.get(), united)) << row.name;
        ASSERT_NE(united, nullptr);
        const Expected& e = row.afterFinalProcess;
        ExpectBody(united.get(), {e.volume, e.solids, row.facesBeforeFinalProcess, e.min, e.max}, row.name);
        // Works on the body in place and merges neighbouring pieces of one plane: the face-to-face
        // boxes drop from 10 faces to 6.
        ASSERT_TRUE(united->FinalProcess()) << row.name;
        ExpectBody(united.get(), e, std::string(row.name) + ", after the final processing");
        // The operands are only read.
        EXPECT_TRUE(GBodyMeasure::IsValid(a->GetGeometry()) && GBodyMeasure::IsValid(b->GetGeometry())) << row.name;
    }
}

TEST_F(TopologyTest, EighteenTouchingStepsUniteIntoOneStaircase)
{
    // Step i: x from 300 i to 300 (i + 1), y 0 to 1000, z 0 to 150 (i + 1); each touches the next.
    OwnerPtr<IGraphicsBRepBody> stair;
    // The first step is cloned to start the stair; the other 17 are united into it, with the stair
    // as both first operand and result.
    for (int i = 0; i < 18; ++i) {
        auto step = Box({300.0 * i, 0, 0}, {300.0 * (i + 1), 1000, 150.0 * (i + 1)});
        if (!stair) stair = CloneAs<IGraphicsBRepBody>(step.get());
        else ASSERT_TRUE(GBodyTopologyOperator::BoolUnite(stair.get(), step.get(), stair)) << i;
    }
    // Run once, after the last union, so the seams of all the steps are merged together.
    ASSERT_TRUE(stair->FinalProcess());
    // 300*1000*150*(1 + ... + 18); the side profile has 18 treads, 17 risers, 3 more edges: 38 + 2 faces
    ExpectBody(stair.get(), {300.0 * 1000 * 150 * 171, 1, 40, {0, 0, 0}, {5400, 1000, 2700}}, "staircase");
}

TEST_F(TopologyTest, UnionWithAnEmptyOperandCopiesTheOther)
{
    auto box = Box({0, 0, 0}, {10, 10, 10});
    // Marks the box, so the result shows whether a copy brings the material along with the
    // geometry.
    box->SetGraphicsMaterialId(ElementId(7));
    // A body without geometry is the second form of an empty operand, beside the null pointer.
    auto hollow = IGraphicsBRepBody::Create(nullptr);
    const Expected cube{1000, 1, 6, {0, 0, 0}, {10, 10, 10}};

    struct Row { const char* name; const IGraphicsBRepBody* a; const IGraphicsBRepBody* b; };
    const Row rows[] = {{"null first", nullptr, box.get()}, {"null second", box.get(), nullptr},
                        {"no geometry first", hollow.get(), box.get()}, {"no geometry second", box.get(), hollow.get()}};
    for (const Row& row : rows) {
        OwnerPtr<IGraphicsBRepBody> result;
        ASSERT_TRUE(GBodyTopologyOperator::BoolUnite(row.a, row.b, result)) << row.name;
        ExpectBody(result.get(), cube, row.name);
        // The result has to be a body of its own, not the operand handed back.
        EXPECT_NE(result.get(), box.get());
        EXPECT_EQ(result->GetGraphicsMaterialId(), ElementId(7)) << row.name;
    }

    // Nothing to unite: false, and the result keeps what it held.
    OwnerPtr<IGraphicsBRepBody> result = Box({0, 0, 0}, {1, 1, 1});
    const IGraphicsBRepBody* before = result.get();
    EXPECT_FALSE(GBodyTopologyOperator::BoolUnite(nullptr, hollow.get(), result));
    EXPECT_EQ(result.get(), before);
}

TEST_F(TopologyTest, UnionMayWriteIntoItsFirstOperandAndFailsWithoutTouchingIt)
{
    OwnerPtr<IGraphicsBRepBody> acc = Box({0, 0, 0}, {10, 10, 10});
    acc->SetGraphicsMaterialId(ElementId(3));
    auto part = Box({10, 0, 0}, {20, 10, 10});
    // Here acc owns the first operand and also receives the result, so the operand must not be
    // released before the union has finished reading it.
    ASSERT_TRUE(GBodyTopologyOperator::BoolUnite(acc.get(), part.get(), acc));
    EXPECT_EQ(acc->GetGraphicsMaterialId(), ElementId(3));
    // Ten faces and not six, because the final processing has not been run.
    ExpectBody(acc.get(), {2000, 1, 10, {0, 0, 0}, {20, 10, 10}}, "aliased result");

    const IGraphicsBRepBody* before = acc.get();
    // Makes the next union fail, although its operands are the kind that united before.
    FaultInjection::Get().FailNth("body-boolean", 1);
    EXPECT_FALSE(GBodyTopologyOperator::BoolUnite(acc.get(), part.get(), acc));
    EXPECT_EQ(acc.get(), before);
    ExpectBody(acc.get(), {2000, 1, 10, {0, 0, 0}, {20, 10, 10}}, "after the failed union");
}

// The expected parts are given for the normal as written. Where a flag says a side is empty, that
// part must be null and its Expected is left blank and unread.
struct SplitRow {
    const char* name;
    Vector3d origin, normal;
    Intervald u, v;
    bool normalSideEmpty, otherSideEmpty;
    Expected normalSide, otherSide;
};

// The cube 0..10 on each axis, 1000 in all.
const Expected kCube{1000, 1, 6, {0, 0, 0}, {10, 10, 10}};
// A plane that only touches a face cuts nothing off: at x = 10 the normal side is null and the
// cube stays whole. A bounded plane has to reach the body to cut it; the one at x = 4 with u from
// 100 to 200 leaves the cube whole, as the part towards +x whichever way the normal points.
const SplitRow kSplits[] = {
    {"axis plane, normal of length 2", {5, 0, 0}, {2, 0, 0}, kAll, kAll, false, false,
     {500, 1, 6, {5, 0, 0}, {10, 10, 10}}, {500, 1, 6, {0, 0, 0}, {5, 10, 10}}},
    // x + y = 10 through the centre: two triangular prisms
    {"oblique through the centre", {5, 5, 5}, {3, 3, 0}, kAll, kAll, false, false,
     {500, 1, 5, {0, 0, 0}, {10, 10, 10}}, {500, 1, 5, {0, 0, 0}, {10, 10, 10}}},
    // x + y + z = 3: the corner tetrahedron 3^3/6 on the side the normal points to
    {"corner cut, normal towards the corner", {3, 0, 0}, {-0.5, -0.5, -0.5}, kAll, kAll, false, false,
     {4.5, 1, 4, {0, 0, 0}, {3, 3, 3}}, {995.5, 1, 7, {0, 0, 0}, {10, 10, 10}}},
    {"plane beyond the body", {20, 0, 0}, {1, 0, 0}, kAll, kAll, true, false, {}, kCube},
    {"plane before the body", {-5, 0, 0}, {1, 0, 0}, kAll, kAll, false, true, kCube, {}},
    {"plane on a face", {10, 0, 0}, {1, 0, 0}, kAll, kAll, true, false, {}, kCube},
    {"bounded plane that stops short", {4, 0, 0}, {1, 0, 0}, {100, 200}, kAll, false, true, kCube, {}},
    {"bounded plane that covers the body", {5, 5, 5}, {1, 0, 0}, {-100, 100}, {-100, 100}, false, false,
     {500, 1, 6, {5, 0, 0}, {10, 10, 10}}, {500, 1, 6, {0, 0, 0}, {5, 10, 10}}},
};

// An empty side is a null pointer, not a body without geometry.
void ExpectPart(const OwnerPtr<IGraphicsBRepBody>& part, bool empty, const Expected& e, const std::string& what)
{
    if (empty) EXPECT_EQ(part, nullptr) << what;
    else ExpectBody(part.get(), e, what);
}

TEST_F(TopologyTest, SplitsByPlanesOfAnyNormal)
{
    auto cube = Box({0, 0, 0}, {10, 10, 10});
    for (const SplitRow& row : kSplits) {
        for (bool flipped : {false, true}) {
            const std::string what = std::string(row.name) + (flipped ? ", normal reversed" : "");
            auto plane = Plane(row.origin, flipped ? -row.normal : row.normal, row.u, row.v);
            // Both results start out holding a unit cube, so a side expected to be empty passes
            // only if the split clears it.
            OwnerPtr<IGraphicsBRepBody> onNormalSide = Box({0, 0, 0}, {1, 1, 1}), other = Box({0, 0, 0}, {1, 1, 1});
            ASSERT_TRUE(GBodyTopologyOperator::SplitBody(plane.get(), cube.get(), onNormalSide, other)) << what;
            // Reversing the normal swaps the parts.
            ExpectPart(flipped ? other : onNormalSide, row.normalSideEmpty, row.normalSide, what + ", normal side");
            ExpectPart(flipped ? onNormalSide : other, row.otherSideEmpty, row.otherSide, what + ", other side");
        }
    }
    // The same cube went through all 16 splits, 8 rows with two normals each.
    ExpectBody(cube.get(), kCube, "the split body is only read");
}

TEST_F(TopologyTest, SplitMayWriteIntoItsBodyAndRefusesWhatItCannotCut)
{
    OwnerPtr<IGraphicsBRepBody> body = Box({0, 0, 0}, {10, 10, 10});
    body->SetGraphicsMaterialId(ElementId(9));
    OwnerPtr<IGraphicsBRepBody> other;
    auto plane = Plane({5, 0, 0}, {1, 0, 0});
    // The body owns the input and receives the normal-side part, so the input must be read to the
    // end before it is replaced.
    ASSERT_TRUE(GBodyTopologyOperator::SplitBody(plane.get(), body.get(), body, other));
    ExpectBody(body.get(), {500, 1, 6, {5, 0, 0}, {10, 10, 10}}, "the body becomes its normal-side part");
    EXPECT_EQ(body->GetGraphicsMaterialId(), ElementId(9));
    // Both parts take over the material of the body they came from.
    EXPECT_EQ(other->GetGraphicsMaterialId(), ElementId(9));

    const IGraphicsBRepBody* a = body.get();
    const IGraphicsBRepBody* b = other.get();
    auto hollow = IGraphicsBRepBody::Create(nullptr);
    // Unlike a union, which treats a missing operand as empty, a split refuses a missing plane, a
    // missing body or a body without geometry.
    EXPECT_FALSE(GBodyTopologyOperator::SplitBody(nullptr, body.get(), body, other));
    EXPECT_FALSE(GBodyTopologyOperator::SplitBody(plane.get(), nullptr, body, other));
    EXPECT_FALSE(GBodyTopologyOperator::SplitBody(plane.get(), hollow.get(), body, other));
    // Armed only after the refusals, so that it meets a call whose arguments are all present.
    FaultInjection::Get().FailNth("body-boolean", 1);
    EXPECT_FALSE(GBodyTopologyOperator::SplitBody(plane.get(), body.get(), body, other));
    // Same addresses as before: none of the four failed calls replaced either part.
    EXPECT_EQ(body.get(), a);
    EXPECT_EQ(other.get(), b);
}

} // namespace
