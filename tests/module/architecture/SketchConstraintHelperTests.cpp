// The sketch constraint helpers of the architecture templates: the references and ids they pass in
// which order, the fixed offset and the sign of an equal spacing, what an angle leaves behind when
// an element cannot take it, and the constrained rectangle.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyConstraint.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/IElementConstraintBehavior.h"

#include <algorithm>
#include <cmath>

namespace {

using archtest::ArchitectureTest;
using archtest::Warnings;
using templatetest::Peer;
using vexo::Vector3d;

// Horizontal axis X, vertical axis Z: the sketch points used with it have y = 0 and their height
// in z.
const vexo::Coordinate3d kFront(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// The members are public, and doc is made public by the using declaration, because the lambdas in
// the distance test reach them through a SketchHelpers reference; protected members would not be
// open to a derived test class that way.
class SketchHelpers : public ArchitectureTest {
public:
    using templatetest::TemplateTest::doc;
    // The base class goes first because the sketch is made in its document. A failed ASSERT in
    // SetUp keeps the test body from running, so the tests can use both pointers without checking
    // them.
    void SetUp() override
    {
        ArchitectureTest::SetUp();
        Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), L"BMVI_Front", sketch, sketchPlane);
        ASSERT_NE(sketch, nullptr);
        ASSERT_NE(sketchPlane, nullptr);
    }
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value; a null line is reported here and still handed back.
    tesk::IFamily2DSketchLine* Line(const Vector3d& a, const Vector3d& b)
    {
        tesk::IFamily2DSketchLine* l = tesk::IFamily2DSketchLine::Create(doc.get(), SketchId(), PlaneId(), a, b);
        EXPECT_NE(l, nullptr);
        return l;
    }
    vexo::ElementId SketchId() const { return sketch->GetElementId(); }
    vexo::ElementId PlaneId() const { return sketchPlane->GetElementId(); }
    // A distance constraint and its dimension are two elements that know each other by id. This
    // follows the constraint's side of the link; the tests check the dimension's side with
    // GetConstraintId.
    tesk::FamilyMultiDistanceDimension* DimensionOf(const tesk::IFamilyDimensionConstraint* c) const
    {
        return vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), c->GetAssociatedElementId());
    }
    std::vector<tesk::IFamilyConstraint*> SketchConstraints() const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (const vexo::ElementId& id : sketch->GetConstraintIds())
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id));
        return out;
    }
    // Reduces references to element ids, because the dimension and the constraint hold separate
    // reference objects whose addresses differ even when they refer to the same elements.
    static std::vector<vexo::ElementId> Ids(const std::vector<const vexo::IGraphicsNodeReference*>& references)
    {
        std::vector<vexo::ElementId> out;
        for (const vexo::IGraphicsNodeReference* r : references) out.push_back(r->GetElementId());
        return out;
    }
    // Looks from the element's side: being among a constraint's references does not by itself put
    // the constraint in the element's own list, and the angle test depends on that difference.
    static bool Registered(const vexo::IElement* element, const vexo::ElementId& constraintId)
    {
        const std::vector<vexo::ElementId> ids = element->GetElementConstraintBehavior()->GetConstraintIds();
        return std::find(ids.begin(), ids.end(), constraintId) != ids.end();
    }

    tesk::FamilySketch2D* sketch = nullptr;
    tesk::IFamilySketchPlane* sketchPlane = nullptr;
};

TEST_F(SketchHelpers, ADistanceListsItsReferencesFirstToSecondInTheDimensionAndTheConstraint)
{
    tesk::IFamily2DSketchLine* left = Line({-750, 0, 0}, {-750, 0, 1800});
    tesk::IFamily2DSketchLine* right = Line({750, 0, 0}, {750, 0, 1800});
    using Make = tesk::FamilyDistanceConstraint* (*)(SketchHelpers&, tesk::IFamily2DSketchLine*, tesk::IFamily2DSketchLine*);
    // The lambdas capture nothing, so they convert to plain function pointers; the fixture comes
    // in as an argument instead.
    struct Case {
        const char* name;
        Make make;
    };
    // Both overloads get the same arguments apart from ids or elements, and must give the same
    // result. The first reference is whole and the second an end point, so an exchanged pair would
    // show.
    const Case cases[] = {
        {"ids",
         [](SketchHelpers& t, tesk::IFamily2DSketchLine* a, tesk::IFamily2DSketchLine* b) {
             return tesk::CreateDistanceConstraint(t.doc.get(), {0, 0, 2500}, 500, t.SketchId(), t.PlaneId(), kFront,
                                                   a->GetElementId(), 1, vexo::GNRT_Whole, b->GetElementId(), 1,
                                                   vexo::GNRT_EndPoint);
         }},
        {"elements",
         [](SketchHelpers& t, tesk::IFamily2DSketchLine* a, tesk::IFamily2DSketchLine* b) {
             return tesk::CreateDistanceConstraint(t.doc.get(), {0, 0, 2500}, 500, t.SketchId(), t.PlaneId(), kFront,
                                                   a->GetElement(), 1, vexo::GNRT_Whole, b->GetElement(), 1,
                                                   vexo::GNRT_EndPoint);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tesk::FamilyDistanceConstraint* c = k.make(*this, left, right);
        ASSERT_NE(c, nullptr);
        tesk::FamilyMultiDistanceDimension* d = DimensionOf(c);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetConstraintId(), c->GetElementId());
        EXPECT_EQ(Ids(d->GetReferences()), (std::vector<vexo::ElementId>{left->GetElementId(), right->GetElementId()}));
        EXPECT_EQ(Ids(c->GetReferences()), Ids(d->GetReferences()));
        EXPECT_NE(c->GetReferences()[0], d->GetReferences()[0]); // each its own
        EXPECT_EQ(c->GetReferences()[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
        EXPECT_EQ(c->GetReferences()[1]->GetGraphicsNodeId(), 1);
        EXPECT_EQ(c->GetSketchId(), SketchId());
        EXPECT_EQ(c->GetSketchPlaneId(), PlaneId());
        EXPECT_EQ(d->GetSketchId(), SketchId());
        EXPECT_EQ(d->GetSketchPlaneId(), PlaneId());
        EXPECT_EQ(d->GetOffset(), 500);
        EXPECT_EQ(d->GetPosition(), Vector3d(0, 0, 2500));
        EXPECT_FALSE(d->IsEqualSpacing());
        EXPECT_FALSE(c->IsCreationFinished()); // the caller finishes it
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SketchHelpers, ARefusedDistanceWarnsAtItsStepAndKeepsWhatWasMade)
{
    tesk::IFamily2DSketchLine* a = Line({0, 0, 0}, {0, 0, 1000});
    tesk::IFamily2DSketchLine* b = Line({900, 0, 0}, {900, 0, 1000});
    struct Case {
        const char* fault; // null: a null element or document
        const wchar_t* warning;
        std::size_t left; // elements of the constraint category left behind
    };
    // The dimension is made first. If it is refused nothing has been added, hence 0; if the
    // constraint after it is refused, the dimension stays behind without one, hence 1. Callers
    // must not take a null result to mean an unchanged document.
    const Case cases[] = {
        {"dimension-creation", L"pMultiDistDim为空", 0},
        {"constraint-creation", L"pDistanceConstraint为空", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        vexo::testing::ResetHost();
        const std::size_t before = ConstraintCount();
        // Armed after the reset and right before the call, so the first creation of that kind is
        // the one inside the helper.
        vexo::FaultInjection::Get().FailNth(k.fault, 1);
        EXPECT_EQ(tesk::CreateDistanceConstraint(doc.get(), {}, 500, SketchId(), PlaneId(), kFront, a->GetElementId(), 1,
                                                 vexo::GNRT_Whole, b->GetElementId(), 1, vexo::GNRT_Whole),
                  nullptr);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{k.warning});
        EXPECT_EQ(ConstraintCount() - before, k.left);
    }
    vexo::testing::ResetHost();
    // Counted anew, because the second case left a dimension in the document.
    const std::size_t before = ConstraintCount();
    EXPECT_EQ(tesk::CreateDistanceConstraint(nullptr, {}, 500, SketchId(), PlaneId(), kFront, a->GetElementId(), 1,
                                             vexo::GNRT_Whole, b->GetElementId(), 1, vexo::GNRT_Whole),
              nullptr);
    // A null element on either side gives one and the same warning, before anything is made; a
    // null document has its own text.
    EXPECT_EQ(tesk::CreateDistanceConstraint(doc.get(), {}, 500, SketchId(), PlaneId(), kFront, a->GetElement(), 1,
                                             vexo::GNRT_Whole, nullptr, 1, vexo::GNRT_Whole),
              nullptr);
    EXPECT_EQ(tesk::CreateDistanceConstraint(doc.get(), {}, 500, SketchId(), PlaneId(), kFront, nullptr, 1, vexo::GNRT_Whole,
                                             b->GetElement(), 1, vexo::GNRT_Whole),
              nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDoc为空", L"无效参数", L"无效参数"}));
    EXPECT_EQ(ConstraintCount(), before);
}

TEST_F(SketchHelpers, AnEqualSpacingIsDrawnAt500AndHoldsTheMiddleHalfwayOnTheSideItLies)
{
    struct Case {
        const char* name;
        double first, middle, last; // planes x = ...
        // The offset handed to the helper, which is not what the dimension gets: the cases pass
        // 100 or 500 and the dimension reads 500 either way.
        double offset;
        bool byElements;
        double ratio;
    };
    // The sign follows from where the middle lies as seen from the first plane toward the last. At
    // 100, between -500 and 500, it lies on the last plane's side, so 0.5. At -900 it lies on the
    // far side of the first, so -0.5. In both places the size is a half, however far away the
    // plane starts.
    const Case cases[] = {
        {"middle between, offset 100", -500, 100, 500, 100, false, 0.5},
        {"middle between, offset 500", -500, 100, 500, 500, true, 0.5},
        {"middle beyond the first", -500, -900, 500, 100, false, -0.5},
        {"middle beyond the first, by elements", -500, -900, 500, 500, true, -0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        vexo::testing::ResetHost();
        // A new document per case keeps the planes of the one before out of the solve. The sketch
        // made in SetUp is not used here: the planes lie in no sketch, and invalid ids are passed
        // for the sketch and its plane.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
        vexo::IReferencePlane* planes[3] = {PlaneX(k.first, L"first"), PlaneX(k.middle, L"middle"), PlaneX(k.last, L"last")};
        tesk::FamilyDistanceRatioConstraint* c =
            k.byElements ? tesk::CreateEqualDistanceConstraint(doc.get(), {0, 0, 1000}, k.offset, vexo::ElementId::InvalidID,
                                                               vexo::ElementId::InvalidID, kFront, planes[0]->GetElement(), 1,
                                                               planes[1]->GetElement(), 1, planes[2]->GetElement(), 1)
                         : tesk::CreateEqualDistanceConstraint(doc.get(), {0, 0, 1000}, k.offset, vexo::ElementId::InvalidID,
                                                               vexo::ElementId::InvalidID, kFront, planes[0]->GetElementId(), 1,
                                                               planes[1]->GetElementId(), 1, planes[2]->GetElementId(), 1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetRatio(), k.ratio);
        tesk::FamilyMultiDistanceDimension* d = DimensionOf(c);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetOffset(), 500);
        EXPECT_TRUE(d->IsEqualSpacing());
        EXPECT_EQ(d->GetConstraintId(), c->GetElementId());
        // First, middle, last, in the same order in both holders; the ratio is read along it, so
        // an exchanged pair would change what is held.
        const std::vector<vexo::ElementId> order{planes[0]->GetElementId(), planes[1]->GetElementId(), planes[2]->GetElementId()};
        EXPECT_EQ(Ids(d->GetReferences()), order);
        EXPECT_EQ(Ids(c->GetReferences()), order);
        for (const vexo::IGraphicsNodeReference* r : c->GetReferences())
            EXPECT_EQ(r->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);

        // Solved, the middle plane keeps to its side at half the span (a ratio is held unfinished).
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
        // Read after the solve, since the planes may have moved, and checked on differences for
        // the same reason. With a span of 1000, 0.5 puts the middle 500 from the first toward the
        // last, and -0.5 puts it 500 the other way.
        const double x[3] = {planes[0]->GetOrigin().X(), planes[1]->GetOrigin().X(), planes[2]->GetOrigin().X()};
        EXPECT_NEAR(x[1] - x[0], k.ratio * (x[2] - x[0]), 1e-6);
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(SketchHelpers, ARefusedEqualSpacingWarnsAtItsStep)
{
    vexo::IReferencePlane* a = PlaneX(-500, L"a");
    vexo::IReferencePlane* m = PlaneX(0.5, L"m");
    vexo::IReferencePlane* b = PlaneX(500, L"b");
    struct Case {
        const char* fault;
        const wchar_t* warning;
        std::size_t left;
    };
    // The same two steps as for a plain distance: a refused dimension leaves nothing, a refused
    // constraint leaves the dimension. The constraint's warning has its own name, so the log tells
    // the two helpers apart at that step.
    const Case cases[] = {{"dimension-creation", L"pMultiDistDim为空", 0}, {"constraint-creation", L"pDistEqualConstraint为空", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        vexo::testing::ResetHost();
        const std::size_t before = ConstraintCount();
        vexo::FaultInjection::Get().FailNth(k.fault, 1);
        EXPECT_EQ(tesk::CreateEqualDistanceConstraint(doc.get(), {}, 500, SketchId(), PlaneId(), kFront, a->GetElementId(), 1,
                                                      m->GetElementId(), 1, b->GetElementId(), 1),
                  nullptr);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{k.warning});
        EXPECT_EQ(ConstraintCount() - before, k.left);
    }
    vexo::testing::ResetHost();
    EXPECT_EQ(tesk::CreateEqualDistanceConstraint(nullptr, {}, 500, SketchId(), PlaneId(), kFront, a->GetElementId(), 1,
                                                  m->GetElementId(), 1, b->GetElementId(), 1),
              nullptr);
    EXPECT_EQ(tesk::CreateEqualDistanceConstraint(doc.get(), {}, 500, SketchId(), PlaneId(), kFront, a->GetElement(), 1, nullptr,
                                                  1, b->GetElement(), 1),
              nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDoc为空", L"无效参数"}));
}

TEST_F(SketchHelpers, AnAngleRegistersWithEachElementOrStopsAtTheOneWithoutBehaviour)
{
    tesk::IFamily2DSketchLine* a = Line({0, 0, 0}, {1000, 0, 0});
    tesk::IFamily2DSketchLine* b = Line({0, 0, 0}, {0, 0, 1000});
    // The normal case comes first: both elements carry the angle in their own lists in addition to
    // being referenced by it.
    tesk::FamilyAngleConstraint* c =
        tesk::CreateAngleConstraint(doc.get(), SketchId(), PlaneId(), kFront, a->GetElement(), 1, vexo::GNRT_Whole,
                                    b->GetElement(), 1, vexo::GNRT_Whole);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSketchId(), SketchId());
    EXPECT_EQ(c->GetSketchPlaneId(), PlaneId());
    EXPECT_EQ(Ids(c->GetReferences()), (std::vector<vexo::ElementId>{a->GetElementId(), b->GetElementId()}));
    EXPECT_TRUE(Registered(a->GetElement(), c->GetElementId()));
    EXPECT_TRUE(Registered(b->GetElement(), c->GetElementId()));
    EXPECT_TRUE(Warnings().empty());

    // The second element has no constraint behaviour: the angle stays with both references,
    // known to the first element only.
    vexo::FaultInjection::Get().FailNth("element-constraint-behavior", 1);
    vexo::IReferencePlane* bare = PlaneX(900, L"bare");
    ASSERT_EQ(bare->GetElement()->GetElementConstraintBehaviorFW(), nullptr);
    std::size_t before = ConstraintCount();
    EXPECT_EQ(tesk::CreateAngleConstraint(doc.get(), SketchId(), PlaneId(), kFront, a->GetElement(), 1, vexo::GNRT_Whole,
                                          bare->GetElement(), 1, vexo::GNRT_Whole),
              nullptr);
    // Null is returned although an angle now exists: a reference is set before its element is
    // asked for its behaviour, and nothing is taken back. With no pointer to the angle, the test
    // has to find it through the document.
    ASSERT_EQ(ConstraintCount(), before + 1);
    // Relies on the category list running in order of creation, so that the last entry is the
    // angle just made.
    auto* kept = vexo::DocUtil::GetExternalObject<tesk::FamilyAngleConstraint>(
        doc.get(), vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                       doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true)
                       .back()
                       ->GetElementId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Ids(kept->GetReferences()), (std::vector<vexo::ElementId>{a->GetElementId(), bare->GetElementId()}));
    EXPECT_TRUE(Registered(a->GetElement(), kept->GetElementId()));

    // The first without behaviour: one reference, known to nobody.
    before = ConstraintCount();
    // The plane comes first this time, so the work stops one step earlier, before the line is
    // reached. The element count shows that the angle is left in the document here too.
    EXPECT_EQ(tesk::CreateAngleConstraint(doc.get(), SketchId(), PlaneId(), kFront, bare->GetElement(), 1, vexo::GNRT_Whole,
                                          a->GetElement(), 1, vexo::GNRT_Whole),
              nullptr);
    EXPECT_EQ(ConstraintCount(), before + 1);

    // Refusals before anything is made.
    before = ConstraintCount();
    EXPECT_EQ(tesk::CreateAngleConstraint(nullptr, SketchId(), PlaneId(), kFront, a->GetElement(), 1, vexo::GNRT_Whole,
                                          b->GetElement(), 1, vexo::GNRT_Whole),
              nullptr);
    EXPECT_EQ(tesk::CreateAngleConstraint(doc.get(), SketchId(), PlaneId(), kFront, a->GetElement(), 1, vexo::GNRT_Whole,
                                          nullptr, 1, vexo::GNRT_Whole),
              nullptr);
    // Armed after the two null calls, so it is the third call that meets it; the unchanged count
    // below covers the three together.
    vexo::FaultInjection::Get().FailNth("constraint-creation", 1);
    EXPECT_EQ(tesk::CreateAngleConstraint(doc.get(), SketchId(), PlaneId(), kFront, a->GetElement(), 1, vexo::GNRT_Whole,
                                          b->GetElement(), 1, vexo::GNRT_Whole),
              nullptr);
    EXPECT_EQ(ConstraintCount(), before);
    // There is no reset in this test, so the list gathers the failures in the order of the calls.
    // Behaviour 2 comes before 1 because the case with the bare plane second was run first.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pElementConstraintBehavior2为空", L"pElementConstraintBehavior1为空",
                                                     L"pDoc为空", L"无效参数", L"pAngleConstraint为空"}));
}

// The corners run clockwise as seen in the front view. Line i goes from corner i to the next,
// which gives the lines their order top, right, bottom, left.
class Rectangle : public SketchHelpers {
protected:
    // The wall opening's corners: top left, top right, bottom right, bottom left.
    const Vector3d corners[4] = {{-750, 0, 1800}, {750, 0, 1800}, {750, 0, 0}, {-750, 0, 0}};
};

TEST_F(Rectangle, FourLinesTopRightBottomLeftHeldBySevenConstraints)
{
    tesk::IFamily2DSketchLine* lines[4] = {};
    ASSERT_TRUE(tesk::CreateRectangle(doc.get(), sketchPlane, sketch, corners, lines));
    EXPECT_TRUE(Warnings().empty());
    const char* names[] = {"top", "right", "bottom", "left"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(lines[i], nullptr);
        EXPECT_EQ(lines[i]->GetStartPoint(), corners[i]);
        EXPECT_EQ(lines[i]->GetEndPoint(), corners[(i + 1) % 4]);
    }
    // Fixed coordinates besides the comparison with corners: they tie each index to an edge of the
    // opening, as the resizing test needs when it picks its edges by number.
    EXPECT_EQ(lines[0]->GetStartPoint().Z(), 1800); // top
    EXPECT_EQ(lines[1]->GetStartPoint().X(), 750);  // right
    EXPECT_EQ(lines[2]->GetStartPoint().Z(), 0);    // bottom
    EXPECT_EQ(lines[3]->GetStartPoint().X(), -750); // left

    const std::vector<tesk::IFamilyConstraint*> made = SketchConstraints();
    ASSERT_EQ(made.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->GetConstraintType(), tesk::FCT_CoincidentPoints);
        const auto refs = made[i]->GetReferences();
        ASSERT_EQ(refs.size(), 2u);
        EXPECT_EQ(refs[0]->GetElementId(), lines[i]->GetElementId());
        EXPECT_EQ(refs[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
        EXPECT_EQ(refs[1]->GetElementId(), lines[(i + 1) % 4]->GetElementId());
        EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint);
    }
    struct Pair {
        tesk::FamilyConstraintType type;
        int a, b;
    };
    // Top with bottom, right with left, then top with right: with both pairs parallel, one right
    // angle is enough to square four corners.
    const Pair pairs[] = {{tesk::FCT_Parallel, 0, 2}, {tesk::FCT_Parallel, 1, 3}, {tesk::FCT_Perpendicular, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(4 + i);
        EXPECT_EQ(made[4 + i]->GetConstraintType(), pairs[i].type);
        EXPECT_EQ(Ids(made[4 + i]->GetReferences()),
                  (std::vector<vexo::ElementId>{lines[pairs[i].a]->GetElementId(), lines[pairs[i].b]->GetElementId()}));
        for (const vexo::IGraphicsNodeReference* r : made[4 + i]->GetReferences())
            EXPECT_EQ(r->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);
    }
}

TEST_F(Rectangle, StaysARectangleWhenItsWidthAndHeightChange)
{
    tesk::IFamily2DSketchLine* lines[4] = {};
    ASSERT_TRUE(tesk::CreateRectangle(doc.get(), sketchPlane, sketch, corners, lines));
    // Width between the left and right edges, height between top and bottom, as the wall opening puts them.
    tesk::FamilyDistanceConstraint* width = tesk::CreateDistanceConstraint(
        doc.get(), {0, 0, 2500}, 500, SketchId(), PlaneId(), kFront, lines[3]->GetElement(), 1, vexo::GNRT_Whole,
        lines[1]->GetElement(), 1, vexo::GNRT_Whole);
    tesk::FamilyDistanceConstraint* height = tesk::CreateDistanceConstraint(
        doc.get(), {1000, 0, 0}, 500, SketchId(), PlaneId(), kFront, lines[0]->GetElement(), 1, vexo::GNRT_Whole,
        lines[2]->GetElement(), 1, vexo::GNRT_Whole);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    // Both come back from the helper unfinished, and are finished before their driving parameters
    // are set.
    width->FinishCreation();
    height->FinishCreation();
    // The width grows from 1500 to 2000 while the height shrinks from 1800 to 1000, so one solve
    // has to widen and flatten the outline together. The rows come before the driving ids, which
    // are read from the definitions they add.
    ASSERT_TRUE(Row(&GetParamDef_RectSectionWidthBuiltInParameter, 2000));
    ASSERT_TRUE(Row(&GetParamDef_RectSectionHeightBuiltInParameter, 1000));
    width->SetDrivingParameterId(Definition(&GetParamDef_RectSectionWidthBuiltInParameter)->GetElementId());
    height->SetDrivingParameterId(Definition(&GetParamDef_RectSectionHeightBuiltInParameter)->GetElementId());
    ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);

    // Every corner joined, opposite edges parallel, the corners square: 2000 by 1000.
    for (int i = 0; i < 4; ++i) EXPECT_LT((lines[i]->GetEndPoint() - lines[(i + 1) % 4]->GetStartPoint()).Length(), 1e-6);
    const Vector3d top = lines[0]->GetEndPoint() - lines[0]->GetStartPoint();
    const Vector3d right = lines[1]->GetEndPoint() - lines[1]->GetStartPoint();
    // The two lengths also prove that each distance holds the right pair of edges: an exchange
    // would give 1000 by 2000.
    EXPECT_NEAR(top.Length(), 2000, 1e-6);
    EXPECT_NEAR(right.Length(), 1000, 1e-6);
    EXPECT_NEAR(top.Dot(right), 0, 1e-6);
    EXPECT_NEAR(std::fabs(top.Z()), 0, 1e-6); // no change turns it
}

TEST_F(Rectangle, ARefusedLineStopsItWithTheLinesBeforeAndNoConstraint)
{
    auto* const stale = reinterpret_cast<tesk::IFamily2DSketchLine*>(0x1);
    tesk::IFamily2DSketchLine* lines[4] = {stale, stale, stale, stale};
    // The third creation is the bottom line. Top and right stay in the sketch, slot 2 is set to
    // null and slot 3 is not reached.
    vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 3);
    EXPECT_FALSE(tesk::CreateRectangle(doc.get(), sketchPlane, sketch, corners, lines));
    EXPECT_NE(lines[0], nullptr);
    EXPECT_NE(lines[1], nullptr);
    EXPECT_EQ(lines[2], nullptr);
    EXPECT_EQ(lines[3], stale); // never written
    EXPECT_EQ(sketch->GetCurveIds().size(), 2u);
    EXPECT_TRUE(SketchConstraints().empty());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFamLine为空"});

    vexo::testing::ResetHost();
    // A fresh array of markers, since the first already holds two real lines and a null; here the
    // slots must come back as they went in.
    tesk::IFamily2DSketchLine* untouched[4] = {stale, stale, stale, stale};
    EXPECT_FALSE(tesk::CreateRectangle(nullptr, sketchPlane, sketch, corners, untouched));
    EXPECT_FALSE(tesk::CreateRectangle(doc.get(), nullptr, sketch, corners, untouched));
    EXPECT_FALSE(tesk::CreateRectangle(doc.get(), sketchPlane, nullptr, corners, untouched));
    for (auto* l : untouched) EXPECT_EQ(l, stale);
    // Still the two lines of the first attempt: the refused calls neither add to them nor clear
    // them away.
    EXPECT_EQ(sketch->GetCurveIds().size(), 2u);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"无效参数", L"无效参数", L"无效参数"}));
}

} // namespace
