// The closed outlines of shaped sections (L, T, Z): which corner each line joins, the constraints
// in the order made, what a refused line or a missing argument leaves, and the name the warnings
// carry.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyConstraint.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/FaultInjection.h"

#include <cmath>

namespace {

using archtest::ArchitectureTest;
using archtest::Warnings;
using vexo::Vector3d;

using Outline = bool (*)(vexo::IDocument*, tesk::IFamilySketchPlane*, tesk::FamilySketch2D*, const Vector3d*,
                         tesk::IFamily2DSketchLine**);

// The L of the column: a horizontal arm to the right and a vertical arm downwards, both 200 thick.
const Vector3d kL[6] = {{-100, 100, 0}, {500, 100, 0}, {500, -100, 0}, {100, -100, 0}, {100, -500, 0}, {-100, -500, 0}};
// The T of the beam in the plane x = 0: flange 600 by 200 on top, web 200 by 400 below.
const Vector3d kT[8] = {{0, -300, 0},    {0, 300, 0},     {0, 300, -200},  {0, 100, -200},
                        {0, 100, -600},  {0, -100, -600}, {0, -100, -200}, {0, -300, -200}};

// Indices into the lines of an outline, not into its corners; a is the line the constraint refers
// to first.
struct Pair {
    int a, b;
};

// One outline function with the data its tests need. The order of parallels matters: the
// constraints are compared one by one in the order they were made.
struct Shape {
    const char* name; // the function, as its warnings name it
    Outline outline;
    const Vector3d* corners;
    int n;
    vexo::Coordinate3d plane;
    std::vector<Pair> parallels;
};

const vexo::Coordinate3d kLevel;
const vexo::Coordinate3d kSection(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);

const Shape kShapes[] = {
    {"CreateProfileL", &tesk::CreateProfileL, kL, 6, kLevel, {{0, 2}, {0, 4}, {1, 3}, {1, 5}}},
    {"CreateProfileT", &tesk::CreateProfileT, kT, 8, kSection, {{0, 2}, {0, 4}, {0, 6}, {1, 3}, {1, 5}, {1, 7}}},
    {"CreateProfileZ", &tesk::CreateProfileZ, kT, 8, kSection, {{0, 2}, {0, 4}, {0, 6}, {1, 3}, {1, 5}, {1, 7}}},
};

class ShapedOutline : public ArchitectureTest {
protected:
    // The sketch is created on the plane's id and then the plane is told the sketch's id, so the
    // link holds both ways. Call it again after NewDocument, because the two pointers lead into
    // the document that was current when they were set.
    void MakeSketch(const vexo::Coordinate3d& coordinate)
    {
        sketchPlane = tesk::IFamilySketchPlane::Create(doc.get(), coordinate);
        ASSERT_NE(sketchPlane, nullptr);
        sketch = tesk::FamilySketch2D::Create(doc.get(), sketchPlane->GetElementId());
        ASSERT_NE(sketch, nullptr);
        sketchPlane->SetSketchId(sketch->GetElementId());
    }
    std::vector<tesk::IFamilyConstraint*> SketchConstraints() const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (const vexo::ElementId& id : sketch->GetConstraintIds())
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id));
        return out;
    }
    static std::vector<std::wstring> WarningFunctions()
    {
        std::vector<std::wstring> out;
        for (const vexo::DebugWarning& w : vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings()) out.push_back(w.function);
        return out;
    }

    tesk::IFamilySketchPlane* sketchPlane = nullptr;
    tesk::FamilySketch2D* sketch = nullptr;
};

// Widens char by char, which is right for the plain ASCII function names used here.
std::wstring Wide(const char* s) { return std::wstring(s, s + std::char_traits<char>::length(s)); }

TEST_F(ShapedOutline, TheLOfSixCornersRunsTopRightEndLowerEdgeInnerEdgeBottomEndOuterEdge)
{
    MakeSketch(kLevel);
    tesk::IFamily2DSketchLine* lines[6] = {};
    ASSERT_TRUE(tesk::CreateProfileL(doc.get(), sketchPlane, sketch, kL, lines));
    EXPECT_TRUE(Warnings().empty());
    // top 500 - -100, right end 100 - -100, lower edge of the arm 500 - 100, inner edge -100 - -500,
    // bottom end 100 - -100, outer left edge 100 - -500
    const double lengths[6] = {600, 200, 400, 400, 200, 600};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(lines[i], nullptr) << i;
        EXPECT_EQ(lines[i]->GetStartPoint(), kL[i]) << i;
        EXPECT_NEAR((lines[i]->GetEndPoint() - lines[i]->GetStartPoint()).Length(), lengths[i], 1e-9) << i;
    }
    EXPECT_EQ(sketch->GetCurveIds().size(), 6u);
}

TEST_F(ShapedOutline, EachShapeJoinsItsCornersThenHoldsItsParallelsThenOneRightAngle)
{
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN);
        MakeSketch(shape.plane);
        // Room for the largest outline; the L fills the first six.
        tesk::IFamily2DSketchLine* lines[8] = {};
        ASSERT_TRUE(shape.outline(doc.get(), sketchPlane, sketch, shape.corners, lines));
        EXPECT_TRUE(Warnings().empty());
        const int n = shape.n;
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(lines[i], nullptr) << i;
            EXPECT_EQ(lines[i]->GetStartPoint(), shape.corners[i]) << i;
            EXPECT_EQ(lines[i]->GetEndPoint(), shape.corners[(i + 1) % n]) << i;
        }

        const std::vector<tesk::IFamilyConstraint*> made = SketchConstraints();
        // Joints, parallels and the one right angle: 6 + 4 + 1 = 11 for the L, 8 + 6 + 1 = 15 for
        // the T and the Z.
        ASSERT_EQ(made.size(), static_cast<std::size_t>(n) + shape.parallels.size() + 1);
        // n joints, the last one closing the outline: the end of line n - 1 on the start of line 0
        for (int i = 1; i <= n; ++i) {
            const tesk::IFamilyConstraint* c = made[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(c->GetConstraintType(), tesk::FCT_CoincidentPoints) << i;
            const auto refs = c->GetReferences();
            ASSERT_EQ(refs.size(), 2u);
            EXPECT_EQ(refs[0]->GetElementId(), lines[i - 1]->GetElementId()) << i;
            EXPECT_EQ(refs[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint) << i;
            EXPECT_EQ(refs[1]->GetElementId(), lines[i % n]->GetElementId()) << i;
            EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint) << i;
        }
        std::vector<Pair> held = shape.parallels;
        // The right angle is appended to a copy of the parallels, so one loop covers both kinds
        // and the last index is the perpendicular one.
        held.push_back({0, 1});
        for (std::size_t k = 0; k < held.size(); ++k) {
            const tesk::IFamilyConstraint* c = made[static_cast<std::size_t>(n) + k];
            EXPECT_EQ(c->GetConstraintType(), k + 1 < held.size() ? tesk::FCT_Parallel : tesk::FCT_Perpendicular) << k;
            const auto refs = c->GetReferences();
            ASSERT_EQ(refs.size(), 2u);
            EXPECT_EQ(refs[0]->GetElementId(), lines[held[k].a]->GetElementId()) << k;
            EXPECT_EQ(refs[1]->GetElementId(), lines[held[k].b]->GetElementId()) << k;
            for (const vexo::IGraphicsNodeReference* r : refs) EXPECT_EQ(r->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);
        }
    }
}

TEST_F(ShapedOutline, KeepsItsRightAnglesWhenAnEdgeIsPulled)
{
    // The L's vertical arm made 300 wide (outer edge to inner edge) by one distance: the other
    // edges follow square, the outline stays closed.
    MakeSketch(kLevel);
    tesk::IFamily2DSketchLine* lines[6] = {};
    ASSERT_TRUE(tesk::CreateProfileL(doc.get(), sketchPlane, sketch, kL, lines));
    tesk::FamilyDistanceConstraint* arm = tesk::CreateDistanceConstraint(
        doc.get(), {0, -300, 0}, 500, sketch->GetElementId(), sketchPlane->GetElementId(), kLevel, lines[5]->GetElement(), 1,
        vexo::GNRT_Whole, lines[3]->GetElement(), 1, vexo::GNRT_Whole);
    ASSERT_NE(arm, nullptr);
    arm->FinishCreation();
    ASSERT_TRUE(Row(&GetParamDef_RectSectionWidthBuiltInParameter, 300));
    arm->SetDrivingParameterId(Definition(&GetParamDef_RectSectionWidthBuiltInParameter)->GetElementId());
    ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT((lines[i]->GetEndPoint() - lines[(i + 1) % 6]->GetStartPoint()).Length(), 1e-6) << i;
        const Vector3d a = lines[i]->GetEndPoint() - lines[i]->GetStartPoint();
        const Vector3d b = lines[(i + 1) % 6]->GetEndPoint() - lines[(i + 1) % 6]->GetStartPoint();
        // The limit grows with the two lengths, so it bounds the cosine of the angle rather than a
        // raw product of lengths.
        EXPECT_NEAR(a.Dot(b), 0, 1e-6 * a.Length() * b.Length()) << i;
    }
    // Nothing holds the outline's turn, so the width is taken square to the outer edge.
    const Vector3d outer = (lines[5]->GetEndPoint() - lines[5]->GetStartPoint()).GetNormalized();
    // The two start points do not face each other, so the vector between them also runs along the
    // arm. As drawn it is (200, 400, 0); taking away the 400 along the outer edge leaves the
    // width, 200 before solving and 300 after.
    const Vector3d across = lines[3]->GetStartPoint() - lines[5]->GetStartPoint();
    EXPECT_NEAR((across - outer * across.Dot(outer)).Length(), 300, 1e-6);
}

TEST_F(ShapedOutline, ARefusedLineStopsBeforeAnyConstraintWithTheLinesBeforeIt)
{
    for (const Shape& shape : kShapes) {
        // Stepping by n - 1 visits 1 and n: 1 and 6 for the L, 1 and 8 for the others.
        for (int refused = 1; refused <= shape.n; refused += shape.n - 1) { // the first line and the last
            SCOPED_TRACE(std::string(shape.name) + ", line " + std::to_string(refused - 1));
            vexo::testing::ResetHost();
            NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN);
            MakeSketch(shape.plane);
            // A marker for slots that were not written. It points at no object, so it may be
            // compared but must not be dereferenced.
            auto* const stale = reinterpret_cast<tesk::IFamily2DSketchLine*>(0x1);
            // Nine slots, one more than the longest outline has lines, so that a write just past
            // the eighth would show too.
            tesk::IFamily2DSketchLine* lines[9] = {stale, stale, stale, stale, stale, stale, stale, stale, stale};
            vexo::FaultInjection::Get().FailNth("sketch-curve-creation", refused);
            EXPECT_FALSE(shape.outline(doc.get(), sketchPlane, sketch, shape.corners, lines));
            for (int i = 0; i < refused - 1; ++i) EXPECT_NE(lines[i], stale) << i;
            EXPECT_EQ(lines[refused - 1], nullptr);
            for (int i = refused; i < 9; ++i) EXPECT_EQ(lines[i], stale) << i;
            EXPECT_EQ(sketch->GetCurveIds().size(), static_cast<std::size_t>(refused - 1));
            // This holds even when the last line is refused, so constraints are begun after the
            // full ring of lines is made.
            EXPECT_TRUE(SketchConstraints().empty());
            EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFamLine为空"});
            EXPECT_EQ(WarningFunctions(), std::vector<std::wstring>{Wide(shape.name)});
        }
    }
}

TEST_F(ShapedOutline, AMissingDocumentPlaneOrSketchMakesNothing)
{
    // One sketch serves the three shapes, because the nine refused calls are expected to leave it
    // empty; the two checks after the loop cover them together.
    MakeSketch(kSection);
    auto* const stale = reinterpret_cast<tesk::IFamily2DSketchLine*>(0x1);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        vexo::testing::ResetHost();
        tesk::IFamily2DSketchLine* lines[8] = {stale, stale, stale, stale, stale, stale, stale, stale};
        EXPECT_FALSE(shape.outline(nullptr, sketchPlane, sketch, shape.corners, lines));
        EXPECT_FALSE(shape.outline(doc.get(), nullptr, sketch, shape.corners, lines));
        EXPECT_FALSE(shape.outline(doc.get(), sketchPlane, nullptr, shape.corners, lines));
        for (auto* l : lines) EXPECT_EQ(l, stale);
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>(3, L"无效参数")));
        EXPECT_EQ(WarningFunctions(), (std::vector<std::wstring>(3, Wide(shape.name))));
    }
    EXPECT_TRUE(sketch->GetCurveIds().empty());
    EXPECT_TRUE(SketchConstraints().empty());
}

} // namespace
