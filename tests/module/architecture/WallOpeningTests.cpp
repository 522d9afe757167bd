// The rectangular wall opening: its document, its void after the host's solve (and again after its
// parameters change), the dimensions and constraints that hold it, and every stop of its builder.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyForm.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"

namespace {

using archtest::Arch;
using archtest::ArchitectureTest;
using archtest::Bodies;
using archtest::BuiltIn;
using archtest::Footprint;
using archtest::Measured;
using archtest::Warnings;
using vexo::Vector3d;
using Ids = vexo::BuiltInCategoryUniIdentities;

// Runs a builder that cuts a rectangular opening into a family document, then checks what the
// document holds and which void comes out of the host's solve. Data runs from the parameter rows
// through dimensions and constraints to an extrusion's sketches, and from there to the void's
// volume and bounds. The initialiser has to run before the builder, because the rows it makes are
// what the width and height constraints are driven by. A changed row reaches the geometry only
// after solving and regenerating. The builder returns nothing, so the failure tests judge it by
// its warnings and by the elements left behind.
class WallOpening : public ArchitectureTest {
protected:
    // A failed initialiser ends this helper before the builder is called, but the calling test
    // goes on, so its later checks then see a document without an opening.
    void Build()
    {
        ASSERT_TRUE(Arch::InitRectWallHoleFamilyDocument(doc.get()));
        Arch::CreateRectWallHole(doc.get());
    }
    // Walks the whole document instead of asking for one form, so a test can tell no extrusion
    // from one or several.
    std::vector<tesk::IFamilyExtrusion*> Extrusions() const
    {
        std::vector<tesk::IFamilyExtrusion*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* x = vexo::QueryAs<tesk::IFamilyExtrusion>(e->AsNdbObject())) out.push_back(x);
        return out;
    }
    // Curves of the sketch the opening is drawn in (the first sketch made).
    std::size_t DrawnLines() const
    {
        // A finished build has two sketches, the drawn one and the extrusion's end-face sketch.
        // Taking the front one relies on the drawn sketch being made first.
        const auto sketches = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), Ids::BICU_SKETCH, true);
        // The stop cases that end before a sketch exists expect zero lines, so an empty list is a
        // valid answer here.
        if (sketches.empty()) return 0;
        auto* s = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(doc.get(), sketches.front()->GetElementId());
        return s ? s->GetCurveIds().size() : 0;
    }
    std::wstring DriverName(const tesk::IFamilyDimensionConstraint* c) const
    {
        // A constraint that no parameter drives gives an empty name, which is what the depth and
        // the equal spacing are expected to show.
        const vexo::IElement* e = doc->GetElement(c->GetDrivingParameterId());
        return e ? e->GetBasicInformation()->GetName() : L"";
    }
};

TEST_F(WallOpening, TheDocumentHasPlacementTwoAndTwoTypeRows)
{
    ASSERT_TRUE(Arch::InitRectWallHoleFamilyDocument(doc.get()));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Print(), (Footprint{4, 3, 0, 0, 2})); // two rows beside the two a new document has; no planes
    ASSERT_NE(CoordinateSystem(), nullptr);
    EXPECT_TRUE(CoordinateSystem()->GetPoints().empty());
    const BuiltIn rows[] = {&GetParamDef_RectSectionWidthBuiltInParameter, &GetParamDef_RectSectionHeightBuiltInParameter};
    const double values[] = {1500, 1800};
    const auto all = fm->GetFamilyParameterDefinitions();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tesk::IFamilyParameterDefinition* d = Definition(rows[i]);
        ASSERT_NE(d, nullptr);
        // The new document's own two rows take indexes 0 and 1, so the width is expected at 2 and
        // the height at 3.
        EXPECT_EQ(all[2 + i], d); // in the table's order
        EXPECT_EQ(Number(rows[i]), values[i]);
        EXPECT_FALSE(d->IsInstance());
        EXPECT_EQ(d->GetFormula(), L"");
        EXPECT_EQ(d->GetProcessType(), vexo::PPT_Value);
        EXPECT_EQ(d->GetParameterType(), tesk::FPT_Length);
    }
}

TEST_F(WallOpening, TheInitialiserGoesOnWithoutPlacementTypeAndStopsAtARefusedRow)
{
    // Without this row the initialiser warns but still returns true. The height, the last row it
    // makes, is read below to show that it ran to the end.
    Drop(&GetParamDef_InstancePlacementTypeBuiltInParamter);
    EXPECT_TRUE(Arch::InitRectWallHoleFamilyDocument(doc.get()));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"parameter为空"});
    EXPECT_EQ(Number(&GetParamDef_RectSectionHeightBuiltInParameter), 1800);

    vexo::testing::ResetHost();
    NewDocument(Ids::BICU_DOOR);
    // With the height's name already taken, adding that row is refused. The placement type and the
    // width come earlier and are not rolled back, so both still hold their values after the false
    // return.
    TakeName(&GetParamDef_RectSectionHeightBuiltInParameter);
    EXPECT_FALSE(Arch::InitRectWallHoleFamilyDocument(doc.get()));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空",
                                                     L"创建参数失败"}));
    EXPECT_EQ(Number(&GetParamDef_RectSectionWidthBuiltInParameter), 1500);
    EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 2);

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // The null document and the project document are stopped by different checks, hence two
    // different warnings, and the project must stay without elements.
    EXPECT_FALSE(Arch::InitRectWallHoleFamilyDocument(nullptr));
    EXPECT_FALSE(Arch::InitRectWallHoleFamilyDocument(project.get()));
    EXPECT_TRUE(project->GetAllElements().empty());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空"}));
}

TEST_F(WallOpening, AVoidOf1500By1800By300CentredOnTheFrontBackPlaneFollowingItsRows)
{
    Build();
    EXPECT_TRUE(Warnings().empty());
    SolveAndRegenerate();
    // The rectangle from x -750 to 750 and z 0 to 1800 on y = 0, extruded 150 to either side.
    const Measured opening{1500.0 * 1800 * 300, 6, {-750, -150, 0}, {750, 150, 1800}, true};
    // The first list holds solids and the second voids, so this also demands that the opening adds
    // no solid.
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {opening}}));

    // Wider, higher: the bottom stays on the level, the sides move apart alike, the depth stays.
    ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, 1200));
    ASSERT_TRUE(Set(&GetParamDef_RectSectionHeightBuiltInParameter, 2100));
    SolveAndRegenerate();
    const Measured changed{1200.0 * 2100 * 300, 6, {-600, -150, 0}, {600, 150, 2100}, true};
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {changed}}));
    EXPECT_TRUE(Warnings().empty());

    // Saved and loaded, it regenerates to the same void and still follows its rows.
    SaveAndLoad("wall-opening");
    // Regenerating without a solve shows that the loaded geometry is complete by itself. The width
    // change that follows then needs the loaded constraints to work as well.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {changed}}));
    ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, 1500));
    SolveAndRegenerate();
    // Only the width was set after loading, so the height of 2100 must come from the saved rows:
    // 1500 x 2100 x 300, with x again from -750 to 750.
    EXPECT_EQ(FamilyBodies(), (Bodies{{}, {{1500.0 * 2100 * 300, 6, {-750, -150, 0}, {750, 150, 2100}, true}}}));
}

TEST_F(WallOpening, WidthAndHeightAreDrivenDepthIsHeldAndTheFrontBackPlaneIsItsMiddle)
{
    Build();
    const auto dims = Dimensions();
    // The dimensions are read by position in the order they are made: width, height, depth,
    // spacing. The count must hold before the indexing below.
    ASSERT_EQ(dims.size(), 4u);
    struct Row {
        tesk::FamilyConstraintType type;
        std::wstring driver;
        bool finished;
        std::size_t references;
    };
    const Row rows[] = {
        {tesk::FCT_Distance, L"RectSectionWidth", true, 2},
        {tesk::FCT_Distance, L"RectSectionHeight", true, 2},
        {tesk::FCT_Distance, L"", true, 2},      // depth, measured 300
        {tesk::FCT_DistanceRatio, L"", false, 3}, // the equal spacing
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(dims[i].constraint, nullptr);
        EXPECT_EQ(dims[i].constraint->GetConstraintType(), rows[i].type);
        EXPECT_EQ(DriverName(dims[i].constraint), rows[i].driver);
        EXPECT_EQ(dims[i].constraint->IsCreationFinished(), rows[i].finished);
        EXPECT_EQ(dims[i].constraint->GetReferences().size(), rows[i].references);
        EXPECT_EQ(dims[i].dimension->GetOffset(), 500);
    }
    EXPECT_NEAR(dims[2].constraint->GetMeasure().value, 300, 1e-9);
    const auto spacing = ReferenceNames(dims[3].constraint->GetReferences());
    EXPECT_EQ(spacing, (std::vector<std::wstring>{tesk::IFamilyExtrusion::TopLocationLineName, L"前后中心",
                                                  tesk::IFamilyExtrusion::BottomLocationLineName}));
    // Half, with the sign the host gives the three as they lie (the middle then stays halfway:
    // the void above is centred).
    const auto refs = dims[3].constraint->GetReferences();
    vexo::Vector3d along;
    // The sign depends on how the three references lie, so it is computed here and not fixed: the
    // ratio has to be 0.5 for a sign of 1 and -0.5 for -1.
    const int sign = tesk::ConstraintUtility::CalcRatioSign(doc.get(), dims[3].constraint->GetCoordinate(), refs[0], refs[1],
                                                            refs[2], along);
    // The cast relies on the loop above having found the fourth constraint to be of the distance
    // ratio type.
    EXPECT_EQ(static_cast<tesk::FamilyDistanceRatioConstraint*>(dims[3].constraint)->GetRatio(), 0.5 * sign);

    // The width and height live in the drawn sketch, the depth and spacing in the end-face sketch.
    const std::vector<tesk::IFamilyExtrusion*> extrusions = Extrusions();
    ASSERT_EQ(extrusions.size(), 1u);
    EXPECT_TRUE(extrusions[0]->IsVoid());
    EXPECT_FALSE(extrusions[0]->GetProfileSketch()->IsActive());
    EXPECT_EQ(dims[0].constraint->GetSketchId(), extrusions[0]->GetProfileSketch()->GetElementId());
    EXPECT_EQ(dims[2].constraint->GetSketchId(), extrusions[0]->GetEndFaceSketch()->GetElementId());
    EXPECT_EQ(dims[3].constraint->GetSketchId(), extrusions[0]->GetEndFaceSketch()->GetElementId());
    // Four lines, their seven constraints and the bottom edge on "上下中心"; nothing ties a side to "左右中心".
    const auto constraints = extrusions[0]->GetProfileSketch()->GetConstraintIds();
    EXPECT_EQ(DrawnLines(), 4u);
    std::size_t liesOn = 0, onLeftRight = 0;
    const vexo::IReferencePlane* leftRight = Plane(L"左右中心");
    for (const vexo::ElementId& id : constraints) {
        const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id);
        ASSERT_NE(c, nullptr);
        if (c->GetConstraintType() == tesk::FCT_LiesOn) {
            ++liesOn;
            // The plane is expected as the last reference of the constraint, after the edge that
            // lies on it.
            EXPECT_EQ(ReferenceNames(c->GetReferences()).back(), L"上下中心");
        }
        // Looks through the references of each constraint in the sketch, whatever its type, so a
        // tie to the left-right plane through a dimension would be counted too.
        for (const vexo::IGraphicsNodeReference* r : c->GetReferences())
            if (r->GetElementId() == leftRight->GetElementId()) ++onLeftRight;
    }
    EXPECT_EQ(liesOn, 1u);
    EXPECT_EQ(onLeftRight, 0u);

    // A location line pushed 100 further out: the solve brings back the depth of 300 centred on
    // "前后中心".
    tesk::IFamily2DSketchLine* top = extrusions[0]->GetTopLocationLine();
    // The sketch plane's Z axis is the direction of extrusion, so moving both end points along it
    // shifts the line without turning it.
    const Vector3d out = extrusions[0]->GetProfileSketch()->GetSketchPlane()->GetCoordinate().Z() * 100;
    ASSERT_TRUE(top->SetStartAndEndPoint(top->GetStartPoint() + out, top->GetEndPoint() + out));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    // Regeneration alone follows the moved line: 300 + 100 gives a depth of 400. This proves that
    // the push took effect, so the return to 300 below is the work of the solve.
    EXPECT_NEAR(FamilyBodies().voids.at(0).volume, 1500.0 * 1800 * 400, 1e-3); // as pushed, before the solve
    SolveAndRegenerate();
    ASSERT_EQ(FamilyBodies().voids.size(), 1u);
    EXPECT_EQ(FamilyBodies().voids[0], (Measured{1500.0 * 1800 * 300, 6, {-750, -150, 0}, {750, 150, 1800}, true}));
}

// Each stop of the builder, in its order, with what it leaves in the document.
TEST_F(WallOpening, EachStopWarnsAndKeepsWhatWasMade)
{
    struct Case {
        const char* name;
        const char* documentFault; // made to fail while the new document is made
        int documentNth;
        const char* fault;         // made to fail once the initialiser has run
        int nth;
        BuiltIn dropped;           // a row taken out before the builder runs
        std::vector<std::wstring> warnings;
        std::size_t sketches, lines, dimensions, extrusions;
    };
    // The ordinals follow the builder's order. Seven rectangle constraints and the bottom edge's
    // one make eight, the width is the 9th, the height the 10th, the depth the 11th and the
    // spacing the 12th. A dimension is made before its row is looked up or its constraint is
    // created, so a missing width row still leaves one dimension. The sketch count rises to two
    // once the extrusion exists, as it brings its end-face sketch.
    const Case cases[] = {
        {"no front view", "default-model-view", 1, nullptr, 0, nullptr, {L"pModelView为空"}, 0, 0, 0, 0},
        {"no sketch plane", nullptr, 0, "sketch-plane-creation", 1, nullptr, {L"pSketchPlane为空"}, 0, 0, 0, 0},
        {"no sketch", nullptr, 0, "sketch-creation", 1, nullptr, {L"pSketch为空"}, 0, 0, 0, 0},
        {"no left-right plane", "default-reference-plane", 1, nullptr, 0, nullptr,
         {L"pLeftRightCenterPlane && pTopBottomCenterPlane为空"}, 1, 0, 0, 0},
        {"no top-bottom plane", "default-reference-plane", 3, nullptr, 0, nullptr,
         {L"pLeftRightCenterPlane && pTopBottomCenterPlane为空"}, 1, 0, 0, 0},
        {"a rectangle line refused", nullptr, 0, "sketch-curve-creation", 3, nullptr, {L"pFamLine为空"}, 1, 2, 0, 0},
        {"no width row", nullptr, 0, nullptr, 0, &GetParamDef_RectSectionWidthBuiltInParameter, {L"pWidthParameter为空"}, 1, 4, 1, 0},
        {"no height row", nullptr, 0, nullptr, 0, &GetParamDef_RectSectionHeightBuiltInParameter, {L"pHeightParameter为空"}, 1, 4, 2,
         0},
        {"the width's dimension refused", nullptr, 0, "dimension-creation", 1, nullptr, {L"pMultiDistDim为空"}, 1, 4, 0, 0},
        {"the height's constraint refused", nullptr, 0, "constraint-creation", 10, nullptr, {L"pDistanceConstraint为空"}, 1, 4, 2, 0},
        {"no extrusion", nullptr, 0, "form-creation", 1, nullptr, {L"pExtrusion为空"}, 1, 4, 2, 0},
        {"no owner element", nullptr, 0, "form-owner-element", 1, nullptr, {L"pOwnerElement为空"}, 2, 4, 2, 1},
        {"no body", nullptr, 0, "form-body", 1, nullptr, {L"无法得到拉伸体的Gbody"}, 2, 4, 2, 1},
        {"no base-level view", "default-model-view", 3, nullptr, 0, nullptr, {L"pBaseModelView为空"}, 2, 4, 2, 1},
        {"the depth's dimension refused", nullptr, 0, "dimension-creation", 3, nullptr, {L"pMultiDistDim为空"}, 2, 4, 2, 1},
        {"the spacing's constraint refused", nullptr, 0, "constraint-creation", 12, nullptr, {L"pDistEqualConstraint为空"}, 2, 4,
         4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // Default views and planes are made together with the document, so a fault in them has to
        // be set before NewDocument.
        if (c.documentFault) vexo::FaultInjection::Get().FailNth(c.documentFault, c.documentNth);
        NewDocument(Ids::BICU_DOOR);
        ASSERT_TRUE(Arch::InitRectWallHoleFamilyDocument(doc.get()));
        // The row can be dropped only after the initialiser has made it, and it must be gone
        // before the builder looks it up.
        if (c.dropped) Drop(c.dropped);
        // Resetting again keeps warnings and faults from the set-up out of the result, and the
        // builder's fault is set afterwards so that its count starts with the builder's own calls.
        vexo::testing::ResetHost();
        if (c.fault) vexo::FaultInjection::Get().FailNth(c.fault, c.nth);
        Arch::CreateRectWallHole(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Count(Ids::BICU_SKETCH), c.sketches);
        EXPECT_EQ(DrawnLines(), c.lines);
        EXPECT_EQ(Dimensions().size(), c.dimensions);
        EXPECT_EQ(Extrusions().size(), c.extrusions);
    }
}

TEST_F(WallOpening, TheBuilderNeedsAFamilyDocumentAndTheFrontBackPlaneSeenFromTheLevel)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Arch::CreateRectWallHole(nullptr);
    Arch::CreateRectWallHole(project.get());
    EXPECT_TRUE(project->GetAllElements().empty());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空"}));

    // "前后中心" renamed: the void and its depth exist, the spacing does not.
    vexo::testing::ResetHost();
    // The builder finds this plane by name, so renaming it is enough to hide it. The initialiser
    // inside Build does not depend on it.
    Plane(L"前后中心")->GetBasicInformation()->SetName(L"front-back");
    Build();
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFrontBackCenterPlane为空"});
    // The two left are the width and the height: the plane is looked up before the depth's
    // dimension is made. The extrusion is older than that stop, so it and its void remain.
    EXPECT_EQ(Dimensions().size(), 2u);
    EXPECT_EQ(Extrusions().size(), 1u);
    EXPECT_EQ(FamilyBodies().voids.size(), 1u);
}

} // namespace
