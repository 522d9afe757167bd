/*
 * Checks a graphics node that holds solids: merging, transforming, cloning, and the node ids
 * carried by its faces and edges. Most tests build boxes or cylinders, apply an operation and hand
 * the result to ExpectBody with volume, solid count, face count and bounds worked out by hand. The
 * clone test near the end works by comparison instead: Look turns a body into a Seen, and
 * snapshots taken before and after a change are compared. OwnerPtr locals keep the bodies alive
 * while the operations read them through raw pointers. Ids must be set before the clone or motion
 * that is expected to carry them over.
 */
#include "BodyExpect.h"

#include "Testing/HostTesting.h"
#include "VexoFoundation/Constants.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoMathInterface/Matrix4d.h"

#include <functional>
#include <limits>

using namespace vexo;
using namespace vexo::bodytest;

namespace {

constexpr double kPi = Constants::MATH_PI;

class BRepBodyTest : public vexo::testing::HostTest {};

// Merge gathers solids into one body and does no boolean work, so volumes, solids and faces simply
// add up. The same body is used through all three calls, and each expectation builds on the one
// before it.
TEST_F(BRepBodyTest, MergeKeepsSolidsApartWithoutUnion)
{
    OwnerPtr<IGraphicsBRepBody> body = Box({0, 0, 0}, {10, 10, 10});
    auto overlapping = Box({5, 0, 0}, {15, 10, 10});
    // The argument is a raw pointer, so the other body keeps its owner and can be measured again
    // afterwards.
    ASSERT_TRUE(body->Merge(overlapping.get()));
    // Overlapping solids stay two: the overlap 5*10*10 is counted twice.
    ExpectBody(body.get(), {2000, 2, 12, {0, 0, 0}, {15, 10, 10}}, "merge of one body");
    ExpectBody(overlapping.get(), {1000, 1, 6, {5, 0, 0}, {15, 10, 10}}, "the merged body is only read");

    // The list mixes two real solids with a null slot and a node without geometry. Both gaps must
    // be passed over without making the merge fail, so the solid count goes from 2 to 4, not to 6.
    // The cylinder of radius 1 about the z axis pulls the lower bounds to -1 in x and y and lifts
    // the top to 30.
    std::vector<OwnerPtr<IGraphicsBRepBody>> list;
    list.push_back(GBodyCreator::CreateSolidCylinder({0, 0, 20}, {0, 0, 30}, 1));
    list.push_back(nullptr);
    list.push_back(IGraphicsBRepBody::Create(nullptr));
    list.push_back(Box({20, 0, 0}, {21, 1, 1}));
    ASSERT_TRUE(body->Merge(list));
    // 2000 + pi*1*1*10 + 1; faces 12 + 3 + 6
    ExpectBody(body.get(), {2001 + 10 * kPi, 4, 21, {-1, -1, 0}, {21, 10, 30}}, "merge of a list");

    // The cast gives the null a body pointer type, which selects the overload for one body. A null
    // counts as nothing to add: the call succeeds and the 21 faces stay.
    EXPECT_TRUE(body->Merge(static_cast<const IGraphicsBRepBody*>(nullptr)));
    EXPECT_EQ(body->GetGeometry()->GetFaceCount(), 21);
}

// A node may exist without geometry, and a merge is one way to fill it. The result must measure
// the same as the box merged in.
TEST_F(BRepBodyTest, MergeIntoABodyWithoutGeometryGivesIt)
{
    auto empty = IGraphicsBRepBody::Create(nullptr);
    EXPECT_EQ(empty->GetGeometry(), nullptr);
    auto box = Box({0, 0, 0}, {10, 10, 10});
    ASSERT_TRUE(empty->Merge(box.get()));
    ExpectBody(empty.get(), {1000, 1, 6, {0, 0, 0}, {10, 10, 10}}, "merged into nothing");
}

TEST_F(BRepBodyTest, TransformsByRigidMotionsAndUniformScales)
{
    // The matrix is a function so that a row can build it in several steps. Expected is filled in
    // the order volume, solids, faces, lower corner, upper corner.
    struct Row { const char* name; std::function<Matrix4d()> matrix; Expected expected; };
    // The box 0..30, 0..20, 0..10: 6000.
    const Row rows[] = {
        {"translation", [] { Matrix4d m; m.MakeTranslate({100, -50, 25}); return m; },
         {6000, 1, 6, {100, -50, 25}, {130, -30, 35}}},
        {"quarter turn about z", [] { Matrix4d m; m.MakeRotate({0, 0, 0}, {0, 0, 1}, kPi / 2); return m; },
         {6000, 1, 6, {-20, 0, 0}, {0, 30, 10}}},
        {"half turn about its own centre line", [] { Matrix4d m; m.MakeRotate({15, 10, 0}, {0, 0, 1}, kPi); return m; },
         {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}},
        {"uniform scale by 2", [] { Matrix4d m; m.MakeScale({0, 0, 0}, 2); return m; },
         {48000, 1, 6, {0, 0, 0}, {60, 40, 20}}}, // 6000 * 2^3
        {"turn, then move", [] {
             Matrix4d r, t;
             r.MakeRotate({0, 0, 0}, {1, 0, 0}, kPi / 2); // (x, y, z) -> (x, -z, y)
             t.MakeTranslate({0, 0, 5});
             // The right factor acts first. The turn takes y to -10..0 and z to 0..20, then the
             // move lifts z to 5..25. With the factors swapped, z would be 5..15 before the turn
             // and y would end at -15..-5, so the bounds tell the two orders apart.
             return t * r;
         },
         {6000, 1, 6, {0, -10, 5}, {30, 0, 25}}},
    };
    for (const Row& row : rows) {
        // A new box for each row keeps the motions from adding up.
        auto body = Box({0, 0, 0}, {30, 20, 10});
        ASSERT_TRUE(body->Transform(row.matrix())) << row.name;
        ExpectBody(body.get(), row.expected, row.name);
    }
}

// Transform accepts rotations, moves and uniform scales. Whatever else is passed must return false
// and leave the geometry as it was, so a caller can go on using the body after a refusal.
TEST_F(BRepBodyTest, RefusesMatricesThatAreNoSimilarity)
{
    auto stretch = [] { Matrix4d m; m.Set(0, 0, 2); return m; };
    auto shear = [] { Matrix4d m; m.Set(0, 1, 0.5); return m; };
    // A mirror keeps all lengths, so comparing axis lengths alone would let it through; its
    // negative determinant is what sets it apart from a rotation.
    auto mirror = [] { Matrix4d m; m.Set(0, 0, -1); return m; };
    // Scaling by 0 is uniform, yet it would collapse the solid into a point.
    auto flat = [] { Matrix4d m; m.MakeScale({0, 0, 0}, 0); return m; };
    // Comparisons with NaN are false, so a test of the form "refuse if the error exceeds the
    // tolerance" would accept this matrix.
    auto nan = [] { Matrix4d m; m.Set(1, 3, std::numeric_limits<double>::quiet_NaN()); return m; };
    auto projective = [] { Matrix4d m; m.Set(3, 0, 0.1); return m; };
    const std::vector<std::function<Matrix4d()>> matrices{stretch, shear, mirror, flat, nan, projective};
    for (const auto& make : matrices) {
        auto body = Box({0, 0, 0}, {30, 20, 10});
        // Kept to compare addresses: after a refusal the node must still hold the very same
        // geometry object, not an equal copy.
        const IBody* before = body->GetGeometry();
        EXPECT_FALSE(body->Transform(make()));
        EXPECT_EQ(body->GetGeometry(), before);
        ExpectBody(body.get(), {6000, 1, 6, {0, 0, 0}, {30, 20, 10}}, "unchanged");
    }
    // Without geometry there is nothing to move, and the answer is false whatever the matrix.
    EXPECT_FALSE(IGraphicsBRepBody::Create(nullptr)->Transform(Matrix4d()));
}

// Ids belong to faces and edges by their index. A clone and a rigid motion must both keep that
// mapping, while a merge drops it.
TEST_F(BRepBodyTest, GraphicsNodeIdsLiveOnFacesAndEdgesByIndex)
{
    auto body = Box({0, 0, 0}, {30, 20, 10});
    IBody* g = body->GetGeometry();
    const int f = g->GetFaceCount(), e = g->GetEdgeCount();
    ASSERT_EQ(f, 6);
    ASSERT_EQ(e, 12);
    // Faces get 0 to 5 and edges 6 to 17, one running sequence without repeats, so a swapped pair
    // or a mix-up of faces with edges would show.
    for (int i = 0; i < f; ++i) g->GetFace(i)->SetGraphicsNodeId(i);
    for (int j = 0; j < e; ++j) g->GetEdge(j)->SetGraphicsNodeId(f + j);

    // Reads faces first and edges second, the order in which the ids were given out, so the result
    // can be compared directly with 0 to 17.
    auto ids = [](const IBody* b) {
        std::vector<std::int64_t> out;
        for (int i = 0; i < b->GetFaceCount(); ++i) out.push_back(b->GetFace(i)->GetGraphicsNodeId().AsInt64());
        for (int j = 0; j < b->GetEdgeCount(); ++j) out.push_back(b->GetEdge(j)->GetGraphicsNodeId().AsInt64());
        return out;
    };
    std::vector<std::int64_t> expected;
    for (int k = 0; k < f + e; ++k) expected.push_back(k);

    auto copy = CloneAs<IGraphicsBRepBody>(body.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ids(copy->GetGeometry()), expected);
    // Face 0 of the original must keep its 0 after this write, which proves that the two bodies
    // share no face object.
    copy->GetGeometry()->GetFace(0)->SetGraphicsNodeId(99);
    EXPECT_EQ(g->GetFace(0)->GetGraphicsNodeId(), GraphicsNodeId(0)); // the copy is independent

    Matrix4d m;
    m.MakeRotate({1, 2, 3}, {0, 1, 1}, 0.3);
    ASSERT_TRUE(body->Transform(m));
    // The geometry is fetched again instead of being read through g, so the check does not depend
    // on Transform keeping the same IBody.
    EXPECT_EQ(ids(body->GetGeometry()), expected);

    // A merge numbers the faces afresh.
    auto other = Box({50, 0, 0}, {60, 10, 10});
    // Six faces and six more give 12. Face 0 had a valid id before, so an invalid one now shows
    // that ids must be assigned again after a merge.
    ASSERT_TRUE(body->Merge(other.get()));
    EXPECT_EQ(body->GetGeometry()->GetFaceCount(), 12);
    EXPECT_FALSE(body->GetGeometry()->GetFace(0)->GetGraphicsNodeId().IsValid());
}

TEST_F(BRepBodyTest, CloneCopiesNodeDataAndCastsOnlyToItsKind)
{
    auto body = Box({0, 0, 0}, {10, 10, 10});
    // Three different numbers, so that a clone which mixes up the fields would be noticed.
    body->SetId(4);
    body->SetGraphicsStyleId(ElementId(5));
    body->SetGraphicsMaterialId(ElementId(6));
    auto copy = CloneAs<IGraphicsBRepBody>(body.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), GraphicsNodeId(4));
    EXPECT_EQ(copy->GetGraphicsStyleId(), ElementId(5));
    EXPECT_EQ(copy->GetGraphicsMaterialId(), ElementId(6));
    // The geometry must be a second object; equal measurements alone would also hold for a shared
    // one.
    EXPECT_NE(copy->GetGeometry(), body->GetGeometry());
    ExpectBody(copy.get(), {1000, 1, 6, {0, 0, 0}, {10, 10, 10}}, "copy");
    // Asking for a kind the node is not gives null, not a wrongly typed pointer.
    EXPECT_EQ(CloneAs<IGraphicsLine>(body.get()), nullptr);

    auto empty = IGraphicsBRepBody::Create(nullptr);
    auto emptyCopy = CloneAs<IGraphicsBRepBody>(empty.get());
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_EQ(emptyCopy->GetGeometry(), nullptr);
    // Final processing reports failure when there is no geometry to work on.
    EXPECT_FALSE(empty->FinalProcess());
}

// Everything about a body that the host lets anyone see or change.
struct Seen {
    // A Seen holds plain values and no pointers into the body, so it stays usable after the body
    // has been changed or replaced.
    double volume;
    int solids, faces, edges;
    bool valid;
    Vector3d min, max;
    std::vector<std::int64_t> nodeIds; // faces, then edges
    std::int64_t id, style, material;
    // The doubles are compared exactly, without a tolerance. That works because both sides are
    // measured from the same geometry or from an exact copy, and it makes even a tiny drift count
    // as a change.
    bool operator==(const Seen& o) const
    {
        return volume == o.volume && solids == o.solids && faces == o.faces && edges == o.edges && valid == o.valid &&
               min == o.min && max == o.max && nodeIds == o.nodeIds && id == o.id && style == o.style &&
               material == o.material;
    }
};

// Takes the snapshot through a const reference. Counts and ids read through g fall back to zero or
// an empty list when there is no geometry.
Seen Look(const IGraphicsBRepBody& body)
{
    const IBody* g = body.GetGeometry();
    // The values follow the declaration order of Seen, so a field added there must be added here
    // in the same place, and in operator== too. The three empty braces are min, max and nodeIds,
    // filled in below.
    Seen s{GBodyMeasure::GetVolume(g), GBodyMeasure::GetSolidCount(g), g ? g->GetFaceCount() : 0,
           g ? g->GetEdgeCount() : 0, GBodyMeasure::IsValid(g), {}, {}, {}, body.GetId().AsInt64(),
           body.GetGraphicsStyleId().AsInt64(), body.GetGraphicsMaterialId().AsInt64()};
    const Box3d box = GBodyMeasure::GetBoundingBox(g);
    s.min = box.GetMin();
    s.max = box.GetMax();
    for (int i = 0; g && i < g->GetFaceCount(); ++i) s.nodeIds.push_back(g->GetFace(i)->GetGraphicsNodeId().AsInt64());
    for (int j = 0; g && j < g->GetEdgeCount(); ++j) s.nodeIds.push_back(g->GetEdge(j)->GetGraphicsNodeId().AsInt64());
    return s;
}

// Runs every change twice, once on the original and once on the clone, and demands that the
// untouched one looks exactly as before. Eight changes give 16 runs.
TEST_F(BRepBodyTest, AChangeToACloneOrItsOriginalNeverShowsInTheOther)
{
    // Two boxes united: twelve faces until the final processing makes one box of them.
    auto make = [] {
        OwnerPtr<IGraphicsBRepBody> body;
        auto a = Box({0, 0, 0}, {10, 10, 10});
        auto b = Box({10, 0, 0}, {20, 10, 10});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a lambda that returns a body.
        EXPECT_TRUE(GBodyTopologyOperator::BoolUnite(a.get(), b.get(), body));
        IBody* g = body->GetGeometry();
        // Faces count from 1 and edges from 100, so the twelve faces and the edges have no id in
        // common.
        for (int i = 0; i < g->GetFaceCount(); ++i) g->GetFace(i)->SetGraphicsNodeId(i + 1);
        for (int j = 0; j < g->GetEdgeCount(); ++j) g->GetEdge(j)->SetGraphicsNodeId(100 + j);
        body->SetId(7);
        body->SetGraphicsStyleId(ElementId(8));
        body->SetGraphicsMaterialId(ElementId(9));
        return body;
    };
    // Every host operation that changes a body, each given the slot that holds it.
    struct Change {
        const char* name;
        // The slot is passed by reference and not just the body, since the union replaces the body
        // that the slot owns.
        std::function<void(OwnerPtr<IGraphicsBRepBody>&)> apply;
    };
    const Change changes[] = {
        {"merge of one body", [](auto& b) { auto other = Box({50, 0, 0}, {60, 1, 1}); EXPECT_TRUE(b->Merge(other.get())); }},
        {"merge of a list", [](auto& b) {
             std::vector<OwnerPtr<IGraphicsBRepBody>> list;
             list.push_back(Box({0, 50, 0}, {1, 60, 1}));
             EXPECT_TRUE(b->Merge(list));
         }},
        {"final processing", [](auto& b) { EXPECT_TRUE(b->FinalProcess()); }},
        {"rigid motion", [](auto& b) {
             Matrix4d m;
             m.MakeRotate({1, 2, 3}, {0, 1, 1}, 0.3);
             EXPECT_TRUE(b->Transform(m));
         }},
        {"uniform scale", [](auto& b) {
             Matrix4d m;
             m.MakeScale({0, 0, 0}, 2.0);
             EXPECT_TRUE(b->Transform(m));
         }},
        {"face and edge node ids", [](auto& b) {
             // These ids were 1 and 103 before, so both writes alter the snapshot.
             b->GetGeometry()->GetFace(0)->SetGraphicsNodeId(555);
             b->GetGeometry()->GetEdge(3)->SetGraphicsNodeId(556);
         }},
        {"node id, style and material", [](auto& b) {
             b->SetId(70);
             b->SetGraphicsStyleId(ElementId(80));
             b->SetGraphicsMaterialId(ElementId(90));
         }},
        {"union written over it", [](auto& b) {
             auto other = Box({0, 0, 10}, {20, 10, 20});
             // The slot b supplies the first operand and also receives the result, so the operand
             // must have been read before the old body is let go.
             EXPECT_TRUE(GBodyTopologyOperator::BoolUnite(b.get(), other.get(), b));
         }},
    };
    for (const Change& change : changes) {
        for (const bool changeTheClone : {false, true}) {
            OwnerPtr<IGraphicsBRepBody> original = make();
            OwnerPtr<IGraphicsBRepBody> clone = CloneAs<IGraphicsBRepBody>(original.get());
            ASSERT_NE(clone, nullptr);
            ASSERT_TRUE(Look(*clone) == Look(*original)) << change.name;
            // A reference to the slot, so that a body put there by the change is the one looked at
            // afterwards.
            OwnerPtr<IGraphicsBRepBody>& changed = changeTheClone ? clone : original;
            const IGraphicsBRepBody& other = changeTheClone ? *original : *clone;
            const Seen before = Look(other);
            // Guards the test itself: a change that did nothing would leave the other body alone
            // too and pass for the wrong reason. A rigid motion shows in the bounds, final
            // processing in the face count.
            const Seen changedBefore = Look(*changed);
            change.apply(changed);
            const std::string what = std::string(change.name) + (changeTheClone ? ", clone changed" : ", original changed");
            EXPECT_FALSE(Look(*changed) == changedBefore) << what << ": the change itself shows";
            EXPECT_TRUE(Look(other) == before) << what;
            EXPECT_TRUE(GBodyMeasure::IsValid(changed->GetGeometry())) << what;
        }
    }
}

} // namespace
