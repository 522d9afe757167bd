// The constraint and sketch-line helpers of the templates: what they make, in which order, and
// what stays when the host refuses a step.
#include "TemplateFixture.h"

#include "OxaFamilyService/IFamilyConstraint.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/IFamilyAlignConstraint.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace {

using templatetest::Peer;
using templatetest::TemplateTest;
using templatetest::Warnings;
using vexo::Vector3d;

// The distance, angle and equal tests all pass this frame, and the angle and equal test compares
// Z() of the result with Z() of this constant, so changing the axes here changes the expected
// value along with the input.
const vexo::Coordinate3d kFront(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// Holds two reference planes for each test and, once MakeSketch has run, a sketch with its plane.
// The sketch members stay null until then, so a test that uses them or SketchConstraints calls
// MakeSketch first.
class ConstraintHelpers : public TemplateTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because PlaneX comes from the base and builds on what it has
        // prepared.
        TemplateTest::SetUp();
        left = PlaneX(-500, L"左");
        right = PlaneX(500, L"右");
    }
    // Gives the two sides different node ids and reference types (1 and whole, 7 and end point),
    // so swapped or mixed-up references show in the checks. The caller's pointer goes through by
    // reference, which lets a test see whether a failed call wrote to it.
    tesk::FamilyDistanceConstraint* Distance(tesk::FamilyMultiDistanceDimension*& dimension)
    {
        return Peer::createDistanceConstraint(doc.get(), Vector3d(0, 0, -400), 500.0, kFront, left->GetElementId(),
                                              vexo::GNRT_Whole, 1, right->GetElementId(), vexo::GNRT_EndPoint, 7, dimension);
    }
    // The sketch plane and sketch a template makes on the level view.
    void MakeSketch()
    {
        // Fills the two members directly. ASSERT_NE returns from its function without a value, so
        // this helper has to return void and cannot hand the sketch back as a result.
        Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), L"BMVI_BaseLevel", sketch, sketchPlane);
        ASSERT_NE(sketch, nullptr);
        ASSERT_NE(sketchPlane, nullptr);
    }
    // Looks the constraints up afresh from the sketch's ids and keeps their order. The tests index
    // the result by order of creation, so element 0 is the first constraint made in the sketch.
    // The sketch must not be null.
    std::vector<tesk::IFamilyConstraint*> SketchConstraints() const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (const vexo::ElementId& id : sketch->GetConstraintIds())
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id));
        return out;
    }
    vexo::IReferencePlane* left = nullptr;
    vexo::IReferencePlane* right = nullptr;
    // Both are null until MakeSketch fills them.
    tesk::FamilySketch2D* sketch = nullptr;
    tesk::IFamilySketchPlane* sketchPlane = nullptr;
};

TEST_F(ConstraintHelpers, ADistanceAndItsDimensionHoldSeparateEqualReferencesAndWaitForTheirCompletion)
{
    tesk::FamilyMultiDistanceDimension* dimension = nullptr;
    tesk::FamilyDistanceConstraint* c = Distance(dimension);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(dimension, nullptr);
    // The link runs both ways by id: the dimension names its constraint, and the constraint names
    // the dimension as its associated element.
    EXPECT_EQ(dimension->GetConstraintId(), c->GetElementId());
    EXPECT_EQ(c->GetAssociatedElementId(), dimension->GetElementId());
    EXPECT_EQ(dimension->GetOffset(), 500);
    EXPECT_EQ(dimension->GetPosition(), Vector3d(0, 0, -400));
    EXPECT_FALSE(dimension->IsEqualSpacing());
    // No sketch is passed to this helper, so neither object may claim one. The sketch variant
    // tested further down sets sketch and plane on both.
    EXPECT_FALSE(dimension->GetSketchId().GetIsValidId());
    EXPECT_FALSE(c->GetSketchId().GetIsValidId());
    // The constraint comes back unfinished and without a driving parameter;
    // CreateAndAddDistanceConstraint, by contrast, returns a finished one.
    EXPECT_FALSE(c->IsCreationFinished());
    EXPECT_FALSE(c->GetDrivingParameterId().GetIsValidId());

    const auto dimRefs = dimension->GetReferences(), refs = c->GetReferences();
    ASSERT_EQ(dimRefs.size(), 2u);
    ASSERT_EQ(refs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Compares the pointers first and the contents after. One reference object shared by
        // dimension and constraint would fail the first check, and a wrong copy would fail the
        // second.
        EXPECT_NE(dimRefs[i], refs[i]);
        EXPECT_TRUE(dimRefs[i]->IsEqual(*refs[i]));
    }
    // Reference 0 must carry the first side's id, node 1 and whole type, and reference 1 the
    // second side's id, node 7 and end point type. The order of the arguments is therefore part of
    // what is fixed here.
    EXPECT_EQ(refs[0]->GetElementId(), left->GetElementId());
    EXPECT_EQ(refs[0]->GetGraphicsNodeId(), 1);
    EXPECT_EQ(refs[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);
    EXPECT_EQ(refs[1]->GetElementId(), right->GetElementId());
    EXPECT_EQ(refs[1]->GetGraphicsNodeId(), 7);
    EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
}

TEST_F(ConstraintHelpers, ARefusedDistanceLeavesWhatWasMadeAndTheOutArgumentAsItWas)
{
    // An address that is only compared, never dereferenced. Being neither null nor a real
    // dimension, it tells an untouched out argument from one that was set to null.
    auto* const sentinel = reinterpret_cast<tesk::FamilyMultiDistanceDimension*>(0x1);
    struct Case {
        const char* fault;
        const wchar_t* warning;
        // How far ConstraintCount() may rise in the failed call. A dimension that stays behind
        // counts there as one, even without its constraint.
        std::size_t dimensionsLeft;
    };
    // The rows follow the order of creation. Refusing the dimension stops the call with nothing
    // made, so 0 remain; refusing the constraint comes after the dimension exists, so 1 remains.
    const Case cases[] = {
        {"dimension-creation", L"无法创建FamilyMultiDistanceDimension", 0},
        {"constraint-creation", L"无法创建FamilyDistanceConstraint", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        // Each case expects exactly one warning, so what the case before it logged must be gone.
        // The document and the planes are still used afterwards, so the reset has to leave them
        // alone.
        vexo::testing::ResetHost();
        const std::size_t before = ConstraintCount();
        // The number says which creation of that kind is refused, counted from here: 1 is the next
        // one.
        vexo::FaultInjection::Get().FailNth(k.fault, 1);
        tesk::FamilyMultiDistanceDimension* dimension = sentinel;
        EXPECT_EQ(Distance(dimension), nullptr);
        EXPECT_EQ(dimension, sentinel);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{k.warning});
        EXPECT_EQ(ConstraintCount() - before, k.dimensionsLeft);
        // The dimension left behind already has both references but no constraint, which shows
        // that its references are filled in before the constraint is attempted.
        if (k.dimensionsLeft) {
            EXPECT_EQ(Dimensions().back().dimension->GetReferences().size(), 2u);
            EXPECT_EQ(Dimensions().back().constraint, nullptr);
        }
    }
    vexo::testing::ResetHost();
    tesk::FamilyMultiDistanceDimension* dimension = sentinel;
    // A null document is reported before anything else happens, and the out argument again keeps
    // its value.
    EXPECT_EQ(Peer::createDistanceConstraint(nullptr, Vector3d(), 500.0, kFront, left->GetElementId(), vexo::GNRT_Whole, 1,
                                             right->GetElementId(), vexo::GNRT_Whole, 1, dimension),
              nullptr);
    EXPECT_EQ(dimension, sentinel);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDoc为空"});
}

TEST_F(ConstraintHelpers, TheSketchDistanceTakesItsSketchAndPlaneAnOffsetOf50AndIsFinished)
{
    MakeSketch();
    // The two lines run parallel to X at y = 0 and y = 600, which gives the measured distance
    // below.
    tesk::IFamily2DSketchLine* a = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), sketchPlane->GetElementId(),
                                                                    {0, 0, 0}, {1000, 0, 0});
    tesk::IFamily2DSketchLine* b = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), sketchPlane->GetElementId(),
                                                                    {0, 600, 0}, {1000, 600, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // This variant takes reference types but no node ids; the check on the second reference
    // expects node 1 for it.
    tesk::FamilyDistanceConstraint* c = Peer::CreateAndAddDistanceConstraint(
        doc.get(), sketchPlane->GetCoordinate(), sketch->GetElementId(), sketchPlane->GetElementId(), Vector3d(500, 300, 0),
        a->GetElementId(), vexo::GNRT_Whole, b->GetElementId(), vexo::GNRT_StartPoint);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSketchId(), sketch->GetElementId());
    EXPECT_EQ(c->GetSketchPlaneId(), sketchPlane->GetElementId());
    EXPECT_TRUE(c->IsCreationFinished());
    // 600 - 0 = 600 between the two parallel lines, compared with a small tolerance because the
    // measure is calculated.
    EXPECT_NEAR(c->GetMeasure().value, 600, 1e-9);
    auto* dimension = vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), c->GetAssociatedElementId());
    ASSERT_NE(dimension, nullptr);
    // No argument carries this offset. The 50 comes from the helper itself, unlike the 500 passed
    // in by the first test.
    EXPECT_EQ(dimension->GetOffset(), 50);
    EXPECT_EQ(dimension->GetSketchId(), sketch->GetElementId());
    EXPECT_EQ(dimension->GetSketchPlaneId(), sketchPlane->GetElementId());
    EXPECT_EQ(dimension->GetConstraintId(), c->GetElementId());
    const auto refs = c->GetReferences();
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[1]->GetGraphicsNodeId(), 1);
    EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint);

    // Whichever of the two creations is refused, the caller gets null and this one message. The
    // exact comparison also means that no more specific warning, such as those of
    // createDistanceConstraint, may appear beside it.
    for (const char* fault : {"dimension-creation", "constraint-creation"}) {
        SCOPED_TRACE(fault);
        vexo::testing::ResetHost();
        vexo::FaultInjection::Get().FailNth(fault, 1);
        EXPECT_EQ(Peer::CreateAndAddDistanceConstraint(doc.get(), sketchPlane->GetCoordinate(), sketch->GetElementId(),
                                                       sketchPlane->GetElementId(), Vector3d(), a->GetElementId(),
                                                       vexo::GNRT_Whole, b->GetElementId(), vexo::GNRT_Whole),
                  nullptr);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"距离约束创建失败! "});
    }
}

TEST_F(ConstraintHelpers, AngleAndEqualConstraintsRegisterWithBothElementsOrStopAtTheOneThatCannotTakeThem)
{
    using Make = tesk::IFamilyConstraint* (*)(vexo::IDocument*, vexo::IElement*, vexo::IElement*);
    // Lets both helpers run through the same checks. A further kind needs only a row with its
    // name, its call and the type expected from it.
    struct Kind {
        const char* name;
        Make make;
        tesk::FamilyConstraintType type;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer Make, and their
    // written return type brings both helpers to the common interface. Note that the equal helper
    // is expected to yield an align constraint.
    const Kind kinds[] = {
        {"angle",
         [](vexo::IDocument* d, vexo::IElement* a, vexo::IElement* b) -> tesk::IFamilyConstraint* {
             return Peer::createAngleConstraint(d, kFront, a, vexo::GNRT_Whole, 1, b, vexo::GNRT_Whole, 1);
         },
         tesk::FCT_Angle},
        {"equal",
         [](vexo::IDocument* d, vexo::IElement* a, vexo::IElement* b) -> tesk::IFamilyConstraint* {
             return Peer::createEqualConstraint(d, kFront, a, vexo::GNRT_Whole, 1, b, vexo::GNRT_Whole, 1);
         },
         tesk::FCT_Align},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        vexo::testing::ResetHost();
        tesk::IFamilyConstraint* c = k.make(doc.get(), left->GetElement(), right->GetElement());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetConstraintType(), k.type);
        EXPECT_EQ(c->GetReferences().size(), 2u);
        EXPECT_EQ(c->GetCoordinate().Z(), kFront.Z()); // given at creation or set after it
        // Both elements must list the new constraint's id in their own behaviour; a constraint
        // that merely refers to them is not enough.
        for (vexo::IReferencePlane* p : {left, right}) {
            const auto ids = p->GetElement()->GetElementConstraintBehavior()->GetConstraintIds();
            EXPECT_NE(std::find(ids.begin(), ids.end(), c->GetElementId()), ids.end());
        }

        // A second element without constraint behaviour: both references, only the first knows it.
        vexo::FaultInjection::Get().FailNth("element-constraint-behavior", 1);
        // The fault is armed directly before this call so that it hits this plane and no other.
        // The assertion after it confirms that the plane really has no behaviour before the test
        // relies on it.
        vexo::IReferencePlane* bare = PlaneX(900, L"bare");
        ASSERT_EQ(bare->GetElement()->GetElementConstraintBehaviorFW(), nullptr);
        // Counted after the extra plane exists, so only the helper's own work shows in the
        // difference.
        const std::size_t before = ConstraintCount();
        EXPECT_EQ(k.make(doc.get(), left->GetElement(), bare->GetElement()), nullptr);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pElementConstraintBehavior2为空"});
        // The result is null, yet the constraint stays in the document: it is made before the
        // second element turns out to be unable to register it.
        EXPECT_EQ(ConstraintCount(), before + 1);

        // Null elements warn for the side they stand on, never touched.
        vexo::testing::ResetHost();
        // One argument is null in each call, and the warnings are expected in the order of the
        // calls. A null element gives the same message as an element without behaviour, so the
        // text alone does not tell the two apart.
        EXPECT_EQ(k.make(doc.get(), nullptr, right->GetElement()), nullptr);
        EXPECT_EQ(k.make(doc.get(), left->GetElement(), nullptr), nullptr);
        EXPECT_EQ(k.make(nullptr, left->GetElement(), right->GetElement()), nullptr);
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pElementConstraintBehavior1为空", L"pElementConstraintBehavior2为空",
                                                         L"pDoc为空"}));
    }
}

TEST_F(ConstraintHelpers, CollineationAndPointOnCurveAreAlignConstraintsOfTheSketch)
{
    MakeSketch();
    // Line a ends at x = 1000 and line b starts at x = 1500, both on y = 0, so they already lie on
    // one line with a gap between them and share no end point.
    tesk::IFamily2DSketchLine* a = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), sketchPlane->GetElementId(),
                                                                    {0, 0, 0}, {1000, 0, 0});
    tesk::IFamily2DSketchLine* b = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), sketchPlane->GetElementId(),
                                                                    {1500, 0, 0}, {2000, 0, 0});
    Peer::CreateAndAddCollineationConstraint(doc.get(), a->GetElementId(), b->GetElementId(), sketch, sketchPlane);
    Peer::CreateAndAddPtOnCurveConstraint(doc.get(), a->GetElementId(), b->GetElementId(), vexo::GNRT_EndPoint, sketch, sketchPlane);
    // The results are read back from the sketch, in order of creation: index 0 is the
    // collineation, index 1 the point on the curve.
    const auto made = SketchConstraints();
    ASSERT_EQ(made.size(), 2u);
    // The second reference is where the two kinds differ: the whole line for the collineation, the
    // end point that was passed in for the point on the curve. Their constraint type is the same.
    const vexo::GraphicsNodeReferenceType secondTypes[] = {vexo::GNRT_Whole, vexo::GNRT_EndPoint};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(made[i]->GetConstraintType(), tesk::FCT_Align);
        EXPECT_EQ(made[i]->GetSketchId(), sketch->GetElementId());
        EXPECT_EQ(made[i]->GetSketchPlaneId(), sketchPlane->GetElementId());
        EXPECT_EQ(made[i]->GetCoordinate().Origin(), sketchPlane->GetCoordinate().Origin());
        const auto refs = made[i]->GetReferences();
        ASSERT_EQ(refs.size(), 2u);
        EXPECT_EQ(refs[0]->GetElementId(), a->GetElementId());
        EXPECT_EQ(refs[1]->GetElementId(), b->GetElementId());
        EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), secondTypes[i]);
    }

    // Checks in order, then the host's refusal.
    Peer::CreateAndAddCollineationConstraint(nullptr, a->GetElementId(), b->GetElementId(), nullptr, nullptr);
    // Sketch and plane are both null here, but only the sketch is reported, so the first failed
    // check ends the call. In the call above the null document hides both in the same way.
    Peer::CreateAndAddCollineationConstraint(doc.get(), a->GetElementId(), b->GetElementId(), nullptr, nullptr);
    Peer::CreateAndAddPtOnCurveConstraint(doc.get(), a->GetElementId(), b->GetElementId(), vexo::GNRT_EndPoint, sketch, nullptr);
    vexo::FaultInjection::Get().FailNth("constraint-creation", 1);
    Peer::CreateAndAddCollineationConstraint(doc.get(), a->GetElementId(), b->GetElementId(), sketch, sketchPlane);
    // Armed anew, so that each of the two helpers meets a refusal of its own.
    vexo::FaultInjection::Get().FailNth("constraint-creation", 1);
    Peer::CreateAndAddPtOnCurveConstraint(doc.get(), a->GetElementId(), b->GetElementId(), vexo::GNRT_EndPoint, sketch, sketchPlane);
    // Nothing is reset in this test, so the exact list also requires the two successful calls at
    // the top to have warned of nothing.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pSketch为空", L"pSketchPlane为空", L"创建共线约束失败! ",
                                                     L"创建点在线上失败! "}));
    // Still the two from the start: none of the five failed calls added a constraint to the
    // sketch.
    EXPECT_EQ(SketchConstraints().size(), 2u);
}

TEST_F(ConstraintHelpers, ARectangleClosesItsFourLinesWithFourCoincidences)
{
    MakeSketch();
    // The corners go round the outline in order, 800 by 500, since each line joins a corner to the
    // next one in the array.
    const Vector3d corners[4] = {{0, 0, 0}, {800, 0, 0}, {800, 500, 0}, {0, 500, 0}};
    tesk::IFamily2DSketchLine* lines[4] = {};
    Peer::CreateAndAddRectangle(doc.get(), sketchPlane, sketch, corners, lines);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(lines[i], nullptr);
        EXPECT_EQ(lines[i]->GetStartPoint(), corners[i]);
        EXPECT_EQ(lines[i]->GetEndPoint(), corners[(i + 1) % 4]);
    }
    const auto made = SketchConstraints();
    ASSERT_EQ(made.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i]->GetConstraintType(), tesk::FCT_CoincidentPoints);
        const auto refs = made[i]->GetReferences();
        // End of line k with the start of line k + 1; the last closes the loop.
        const int k = i, next = (i + 1) % 4;
        EXPECT_EQ(refs[0]->GetElementId(), lines[k]->GetElementId());
        EXPECT_EQ(refs[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
        EXPECT_EQ(refs[1]->GetElementId(), lines[next]->GetElementId());
        EXPECT_EQ(refs[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint);
    }
}

TEST_F(ConstraintHelpers, ARectangleWhoseThirdLineIsRefusedKeepsTwoLinesAndOneCoincidence)
{
    MakeSketch();
    const Vector3d corners[4] = {{0, 0, 0}, {800, 0, 0}, {800, 500, 0}, {0, 500, 0}};
    auto* const stale = reinterpret_cast<tesk::IFamily2DSketchLine*>(0x1);
    // Filled with a non-null value that is never dereferenced, so a slot that reads null
    // afterwards must have been cleared by the helper.
    tesk::IFamily2DSketchLine* lines[4] = {stale, stale, stale, stale};
    // The first two lines succeed and the third is refused.
    vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 3);
    Peer::CreateAndAddRectangle(doc.get(), sketchPlane, sketch, corners, lines);
    EXPECT_NE(lines[0], nullptr);
    EXPECT_NE(lines[1], nullptr);
    EXPECT_EQ(lines[2], nullptr);
    EXPECT_EQ(lines[3], nullptr); // nulled first, never written
    EXPECT_EQ(sketch->GetCurveIds().size(), 2u);
    EXPECT_EQ(SketchConstraints().size(), 1u);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Create FamLine1 failed! "});

    // A missing sketch plane or sketch: nothing made, the slots nulled.
    vexo::testing::ResetHost();
    // Refilled so that the nulls checked below come from these calls and not from the run before.
    for (auto*& l : lines) l = stale;
    Peer::CreateAndAddRectangle(doc.get(), nullptr, sketch, corners, lines);
    Peer::CreateAndAddRectangle(doc.get(), sketchPlane, nullptr, corners, lines);
    Peer::CreateAndAddRectangle(nullptr, sketchPlane, sketch, corners, lines);
    for (auto* l : lines) EXPECT_EQ(l, nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pSketchPlane为空", L"pSketch为空", L"pDbDoc为空"}));
}

TEST_F(ConstraintHelpers, ASketchLineIsParallelOrPerpendicularAndJoinedWhenAsked)
{
    MakeSketch();
    struct Case {
        bool perpendicular;
        bool join;
        // The constraint types expected from one call, in order: the direction first, then the
        // coincidence if a join was asked for.
        std::vector<tesk::FamilyConstraintType> made;
    };
    const Case cases[] = {
        {false, false, {tesk::FCT_Parallel}},
        {true, false, {tesk::FCT_Perpendicular}},
        {false, true, {tesk::FCT_Parallel, tesk::FCT_CoincidentPoints}},
        {true, true, {tesk::FCT_Perpendicular, tesk::FCT_CoincidentPoints}},
    };
    // The first line of the chain, from y = 0 to y = 100. It is made directly, without the helper,
    // so it adds no helper constraints to the sketch.
    tesk::IFamily2DSketchLine* previous =
        tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), sketchPlane->GetElementId(), {0, 0, 0}, {0, 100, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.perpendicular ? "perpendicular" : "parallel") + (c.join ? ", joined" : ""));
        // The sketch gathers constraints over the whole loop, so each case looks only at those
        // added after this count. It is 0, 1, 2 and 4 for the four cases, with 6 in total at the
        // end.
        const std::size_t before = sketch->GetConstraintIds().size();
        const Vector3d start = previous->GetEndPoint();
        // Every line continues straight up from the end of the one before, for example from y =
        // 100 to y = 200 in the first case, even when perpendicular is asked for. The constraint
        // type thus follows the flag and not the geometry.
        tesk::IFamily2DSketchLine* line = tesk::CreateFamSketchLine(doc.get(), sketchPlane, sketch, start, start + Vector3d(0, 100, 0),
                                                                    c.perpendicular, c.join, previous->GetElementId());
        ASSERT_NE(line, nullptr);
        const auto all = SketchConstraints();
        ASSERT_EQ(all.size(), before + c.made.size());
        for (std::size_t i = 0; i < c.made.size(); ++i) EXPECT_EQ(all[before + i]->GetConstraintType(), c.made[i]);
        // The direction constraint ties the new line to the sketch plane, not to the previous
        // line. The previous line's id appears only in the joint.
        const auto first = all[before]->GetReferences();
        EXPECT_EQ(first[0]->GetElementId(), sketchPlane->GetElementId());
        EXPECT_EQ(first[1]->GetElementId(), line->GetElementId());
        if (c.join) {
            const auto joint = all[before + 1]->GetReferences();
            EXPECT_EQ(joint[0]->GetElementId(), previous->GetElementId());
            EXPECT_EQ(joint[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
            EXPECT_EQ(joint[1]->GetElementId(), line->GetElementId());
            EXPECT_EQ(joint[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint);
        }
        // Moves the chain on: the next case starts at this line's end and joins to its id.
        previous = line;
    }

    // No join is asked for in these calls, so they pass an invalid id for the previous line.
    EXPECT_EQ(tesk::CreateFamSketchLine(nullptr, sketchPlane, sketch, {}, {1, 0, 0}, false, false, vexo::ElementId::InvalidID), nullptr);
    EXPECT_EQ(tesk::CreateFamSketchLine(doc.get(), nullptr, sketch, {}, {1, 0, 0}, false, false, vexo::ElementId::InvalidID), nullptr);
    EXPECT_EQ(tesk::CreateFamSketchLine(doc.get(), sketchPlane, nullptr, {}, {1, 0, 0}, false, false, vexo::ElementId::InvalidID), nullptr);
    vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 1);
    EXPECT_EQ(tesk::CreateFamSketchLine(doc.get(), sketchPlane, sketch, {}, {1, 0, 0}, false, false, vexo::ElementId::InvalidID), nullptr);
    // The match is exact, including the trailing spaces, which the null warnings of the constraint
    // helpers above do not have. Without a reset in this test, it also requires the four
    // successful calls in the loop to have logged nothing.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDoc为空 ", L"pSketchPlane为空 ", L"pSketch为空 ", L"Create FamLine1 failed! "}));
}

} // namespace
