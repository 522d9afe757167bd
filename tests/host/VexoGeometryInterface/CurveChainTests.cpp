/*
 * Checks CurveChains, which joins loose plane curves, given in any order and direction, into
 * closed loops with ChainLoops or into a single open or closed path with ChainPath. Each test
 * keeps its curves in an owning vector, hands over the plain pointers that Views takes from it,
 * and then looks at the joined chains, at the lists of curve indices or at the text that explains
 * a refusal. The owning vector has to live through the call, because the pointers own nothing.
 */
#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/CurveChains.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/ILine2d.h"

#include <gmock/gmock.h>

using namespace vexo;

namespace {

constexpr double kPi = Constants::MATH_PI;

// The end points are given in the order of drawing, which matters here: the chains take their
// direction from it.
OwnerPtr<ICurve2d> L(double x0, double y0, double x1, double y1) { return ILine2d::Create({x0, y0}, {x1, y1}); }
// Angles are in radians, measured about the centre (cx, cy). Equal angles make a full circle, as
// curve 8 of the first test does.
OwnerPtr<ICurve2d> A(double cx, double cy, double r, double a0, double a1, bool ccw = true)
{
    return IArc2d::Create({cx, cy}, r, a0, a1, ccw);
}

// Keeps the order, so position i here is curve i of the owning vector, and the indices in the
// members lists refer to both. The pointers go stale as soon as a curve in the vector is replaced.
std::vector<const ICurve2d*> Views(const std::vector<OwnerPtr<ICurve2d>>& curves)
{
    std::vector<const ICurve2d*> out;
    for (const auto& c : curves) out.push_back(c.get());
    return out;
}

// Every curve starts where the one before ends, the last ends where the first starts (for loops).
void ExpectJoined(const IPolyCurve& chain, bool closed)
{
    // A failed ASSERT leaves just this helper, and the calling test goes on. The joints between
    // neighbouring curves are covered by IsValid, so the code below looks solely at the joint that
    // closes the loop.
    ASSERT_TRUE(chain.IsValid());
    const int n = chain.GetCurveCount();
    if (closed) {
        // In a chain of one curve n - 1 is 0, so the curve's end is compared with its own start,
        // which holds for a full circle.
        EXPECT_TRUE(chain.GetCurve(n - 1)->GetEndPoint().IsAlmostEqualTo(chain.GetCurve(0)->GetStartPoint(), 1e-9));
    }
}

class CurveChainTest : public vexo::testing::HostTest {};

TEST_F(CurveChainTest, LoopsAreFoundWhateverTheOrderAndDirectionOfTheirCurves)
{
    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(L(0, 0, 100, 0));      // 0 outer bottom
    curves.push_back(L(60, 40, 40, 40));    // 1 hole top, drawn backwards
    curves.push_back(L(0, 50, 0, 0));       // 2 outer left
    curves.push_back(L(100, 50, 100, 0));   // 3 outer right, backwards
    curves.push_back(L(40, 20, 60, 20));    // 4 hole bottom
    curves.push_back(L(40, 40, 40, 20));    // 5 hole left
    curves.push_back(L(100, 50, 0, 50));    // 6 outer top
    curves.push_back(L(60, 20, 60, 40));    // 7 hole right
    curves.push_back(A(300, 0, 10, 0, 0));  // 8 a full circle apart
    std::vector<OwnerPtr<IPolyCurve>> loops;
    std::vector<std::vector<int>> members;
    std::wstring why;
    ASSERT_TRUE(CurveChains::ChainLoops(Views(curves), loops, &members, &why));
    // Must stop the test on failure, since the lines below index into loops.
    ASSERT_EQ(loops.size(), 3u);
    // In the order of their lowest curve, each starting with it, run as it was drawn.
    EXPECT_THAT(members, ::testing::ElementsAre(std::vector<int>{0, 3, 6, 2}, std::vector<int>{1, 5, 4, 7},
                                                std::vector<int>{8}));
    // Loop 0 runs (0, 0), (100, 0), (100, 50), (0, 50) and back, through curves 0, 3, 6 and 2.
    EXPECT_TRUE(loops[0]->GetCurve(0)->GetStartPoint().IsAlmostEqualTo({0, 0}, 1e-12));
    EXPECT_TRUE(loops[0]->GetCurve(1)->GetEndPoint().IsAlmostEqualTo({100, 50}, 1e-12)); // curve 3 turned round
    // Curve 1 is the lowest of the hole and sets its direction: (60, 40), (40, 40), (40, 20), (60,
    // 20) and back, so curves 5, 4 and 7 all keep the way they were drawn.
    EXPECT_TRUE(loops[1]->GetCurve(0)->GetStartPoint().IsAlmostEqualTo({60, 40}, 1e-12));
    for (const auto& loop : loops) ExpectJoined(*loop, true);
}

TEST_F(CurveChainTest, ArcsJoinLinesAndEachOtherIntoLoops)
{
    // A slot: two half circles and two lines, the lower arc drawn clockwise; and a circle of two halves.
    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(L(0, 0, 100, 0));
    curves.push_back(A(0, 50, 50, 1.5 * kPi, 0.5 * kPi, false)); // from (0, 0) round the left to (0, 100)
    // From (100, 0) round the right to (100, 100).
    curves.push_back(A(100, 50, 50, -0.5 * kPi, 0.5 * kPi));
    curves.push_back(L(100, 100, 0, 100));
    // This half runs from (500, -30) to (500, 30) and the next one back again, so the two curves
    // share both of their ends and still have to make one loop.
    curves.push_back(A(500, 0, 30, -0.5 * kPi, 0.5 * kPi));
    curves.push_back(A(500, 0, 30, 0.5 * kPi, 1.5 * kPi));
    std::vector<OwnerPtr<IPolyCurve>> loops;
    std::vector<std::vector<int>> members;
    ASSERT_TRUE(CurveChains::ChainLoops(Views(curves), loops, &members));
    // Along the bottom to (100, 0), up the right arc to (100, 100), back along the top to (0,
    // 100), then down the left arc to the start.
    EXPECT_THAT(members, ::testing::ElementsAre(std::vector<int>{0, 2, 3, 1}, std::vector<int>{4, 5}));
    for (const auto& loop : loops) ExpectJoined(*loop, true);
    // The left arc, reached at its end, is run backwards: counter-clockwise from (0, 100) to (0, 0).
    const auto* left = static_cast<const IArc2d*>(loops[0]->GetCurve(3));
    EXPECT_TRUE(left->GetStartPoint().IsAlmostEqualTo({0, 100}, 1e-9));
    // A span carries its sign: the arc was drawn clockwise with -pi, and turning it round must
    // give +pi.
    EXPECT_NEAR(left->GetSpan(), kPi, 1e-12);
}

TEST_F(CurveChainTest, CurvesThatDoNotCloseIntoLoopsAreRefusedWithAReason)
{
    // The curves member is a plain function pointer, so the lambdas in the table may not capture
    // anything. Each row builds its curves when the loop calls it.
    struct Row {
        const char* name;
        std::vector<OwnerPtr<ICurve2d>> (*curves)();
        const wchar_t* why;
    };
    const Row rows[] = {
        {"no curves", [] { return std::vector<OwnerPtr<ICurve2d>>{}; }, L"there are no curves"},
        {"a side missing",
         [] {
             // The points (0, 0) and (0, 10) are each touched by a single curve, so the chain
             // stays open.
             std::vector<OwnerPtr<ICurve2d>> c;
             c.push_back(L(0, 0, 10, 0));
             c.push_back(L(10, 0, 10, 10));
             c.push_back(L(10, 10, 0, 10));
             return c;
         },
         L"the curves do not close into loops"},
        {"three curves at one corner",
         [] {
             // The first three lines close a triangle on their own, but the fourth starts at (10,
             // 0), where two of them already meet. One stray curve is enough to refuse the whole
             // set.
             std::vector<OwnerPtr<ICurve2d>> c;
             c.push_back(L(0, 0, 10, 0));
             c.push_back(L(10, 0, 0, 10));
             c.push_back(L(0, 10, 0, 0));
             c.push_back(L(10, 0, 20, 5));
             return c;
         },
         L"more than two curves meet at one point"},
        {"a curve of no length",
         [] {
             // Start and end coincide here as they do in a full circle, yet this must be reported
             // as an invalid curve and not be taken for a closed loop.
             std::vector<OwnerPtr<ICurve2d>> c;
             c.push_back(L(0, 0, 0, 0));
             return c;
         },
         L"a curve is missing or invalid"},
    };
    for (const Row& row : rows) {
        const auto curves = row.curves();
        std::vector<OwnerPtr<IPolyCurve>> loops;
        std::wstring why;
        // The members list is optional, so null is passed for it.
        EXPECT_FALSE(CurveChains::ChainLoops(Views(curves), loops, nullptr, &why)) << row.name;
        EXPECT_EQ(why, row.why) << row.name;
        // A refused call must hand out no partial result, such as loops found before the fault.
        EXPECT_TRUE(loops.empty()) << row.name;
    }
}

TEST_F(CurveChainTest, APathRunsTheWayItsFirstCurveWasDrawnFromItsFreeEnd)
{
    // An L with an arc at the corner, given out of order: the leg up (curve 0) runs from (1000, 500).
    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(L(1000, 500, 1000, 2000));           // 0
    curves.push_back(A(500, 500, 500, -0.5 * kPi, 0));    // 1 from (500, 0) to (1000, 500)
    curves.push_back(L(500, 0, 0, 0));                    // 2 drawn towards the free end
    OwnerPtr<IPolyCurve> path;
    // Starts as the opposite of the expected answer, so the check below fails if the call leaves
    // the flag alone.
    bool closed = true;
    ASSERT_TRUE(CurveChains::ChainPath(Views(curves), path, &closed));
    EXPECT_FALSE(closed);
    ASSERT_EQ(path->GetCurveCount(), 3);
    ExpectJoined(*path, false);
    // The path is curve 2 turned round, the arc as drawn, then curve 0: (0, 0), (500, 0), (1000,
    // 500), (1000, 2000).
    EXPECT_TRUE(path->GetCurve(0)->GetStartPoint().IsAlmostEqualTo({0, 0}, 1e-9));
    EXPECT_TRUE(path->GetCurve(2)->GetEndPoint().IsAlmostEqualTo({1000, 2000}, 1e-9));
    EXPECT_EQ(path->GetCurve(1)->GetType(), Curve2dType::Arc);

    // Drawn the other way, the first curve turns the whole path round.
    curves[0] = L(1000, 2000, 1000, 500);
    ASSERT_TRUE(CurveChains::ChainPath(Views(curves), path, &closed));
    // Now curve 0 leads down to (1000, 500), the arc is run backwards to (500, 0), and curve 2
    // keeps its drawn direction to (0, 0).
    EXPECT_TRUE(path->GetCurve(0)->GetStartPoint().IsAlmostEqualTo({1000, 2000}, 1e-9));
    EXPECT_TRUE(path->GetCurve(2)->GetEndPoint().IsAlmostEqualTo({0, 0}, 1e-9));
}

TEST_F(CurveChainTest, APathMayCloseOnItselfButNotBranchOrFallApart)
{
    std::vector<OwnerPtr<ICurve2d>> square;
    // Out of order on purpose: the sides follow each other as 0, 3, 2, 1.
    square.push_back(L(10, 0, 10, 10));
    square.push_back(L(0, 0, 10, 0));
    square.push_back(L(0, 10, 0, 0));
    square.push_back(L(10, 10, 0, 10));
    OwnerPtr<IPolyCurve> path;
    bool closed = false;
    ASSERT_TRUE(CurveChains::ChainPath(Views(square), path, &closed));
    EXPECT_TRUE(closed);
    ExpectJoined(*path, true);
    // A closed path has no free end to begin at, so it begins where its first curve does.
    EXPECT_TRUE(path->GetCurve(0)->GetStartPoint().IsAlmostEqualTo({10, 0}, 1e-12));

    std::vector<OwnerPtr<ICurve2d>> apart;
    // The gap from x = 10 to x = 20 leaves two separate chains, each fine by itself, where a path
    // allows just one.
    apart.push_back(L(0, 0, 10, 0));
    apart.push_back(L(20, 0, 30, 0));
    std::wstring why;
    EXPECT_FALSE(CurveChains::ChainPath(Views(apart), path, &closed, &why));
    EXPECT_EQ(why, L"the curves make more than one chain");

    std::vector<OwnerPtr<ICurve2d>> branch;
    // All three lines have an end at (10, 0), so there is no single way on from there.
    branch.push_back(L(0, 0, 10, 0));
    branch.push_back(L(10, 0, 20, 0));
    branch.push_back(L(10, 0, 10, 10));
    EXPECT_FALSE(CurveChains::ChainPath(Views(branch), path, &closed, &why));
    EXPECT_EQ(why, L"more than two curves meet at one point");
}

} // namespace
