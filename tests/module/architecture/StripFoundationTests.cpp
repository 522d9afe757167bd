// The strip foundation family: its rows, the path and profile sketches with their constraints, the
// swept solid as the host solves and regenerates it, and what each builder leaves and reports,
// twice where a sketch fails, when a step is refused.
#include "SweptFamilyFixture.h"

#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"

#include <functional>

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::BuiltIn;
using archtest::Expected;
using archtest::ExpectBody;
using archtest::FacesWithId;
using archtest::Warnings;
using vexo::Vector3d;

// Tolerance for the face centroids, which come from a solved and regenerated solid.
constexpr double kTol = 1e-6;
// A typed empty list, since EXPECT_EQ cannot take a bare pair of braces as an argument.
const std::vector<std::wstring> kNone;

// Drop and doc are made public because the cases' lambdas reach them through a StripFoundation&. A
// test body is a class derived from this one, and C++ does not let it use protected members
// through a reference to its base.
class StripFoundation : public archtest::SweptFamilyTest {
public:
    using archtest::ArchitectureTest::Drop;
    using templatetest::TemplateTest::doc;

protected:
    // The base sets itself up first; the document is then made in the structural foundation
    // category.
    void SetUp() override
    {
        SweptFamilyTest::SetUp();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION);
    }
    // Starts a further round inside one test. The host is reset before the new document so that
    // neither warnings nor an armed fault from the last case reach it.
    void Fresh()
    {
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION);
    }
    // Null for no sweep and also for several, so a non-null result proves there is exactly one.
    tesk::IFamilySweep* TheSweep() const
    {
        const std::vector<tesk::IFamilySweep*> sweeps = Sweeps();
        return sweeps.size() == 1 ? sweeps.front() : nullptr;
    }
    // The geometry constraints of a sketch that tie a curve to a plane: the plane's names, in order.
    std::vector<std::wstring> PlanesHolding(const tesk::IFamilySketch* sketch) const
    {
        std::vector<std::wstring> out;
        // Follows the sketch's own list of constraint ids, so the names come out in that order and
        // a plane holding two points appears twice.
        for (const vexo::ElementId& id : sketch->GetConstraintIds()) {
            const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id);
            if (!c || c->GetConstraintType() != tesk::FCT_LiesOn) continue;
            // References without a name are dropped, which leaves the planes and not the curve
            // points tied to them.
            for (const std::wstring& name : ReferenceNames(c->GetReferences()))
                if (!name.empty()) out.push_back(name);
        }
        return out;
    }
};

// The initialiser alone: it must add these rows in this order and draw nothing.
TEST_F(StripFoundation, TheRowsInOrderWithEveryColumn)
{
    constexpr auto kInt = vexo::ParameterStorageType::Int;
    constexpr auto kDouble = vexo::ParameterStorageType::Double;
    const RowExpectation rows[] = {
        {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 6, false, vexo::PPT_Formula},
        {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 4, false, vexo::PPT_Formula},
        {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 500, false, vexo::PPT_Value},
        {&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 300, false, vexo::PPT_Value},
        {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 1000, true, vexo::PPT_Formula},
    };
    ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
    EXPECT_EQ(Warnings(), kNone);
    const std::vector<tesk::IFamilyParameterDefinition*> definitions = fm->GetFamilyParameterDefinitions();
    // Two definitions stand in the list before the family's own, so row i is found at index 2 + i;
    // the length, row 4, is definition 6.
    ASSERT_EQ(definitions.size(), 2 + std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(definitions[2 + i], Definition(rows[i].parameter)) << "in order";
        ExpectRow(rows[i]);
    }
    ExpectPlacementAndCoordinateSystem();
    // The three are the default planes of a new family document: x = 0, y = 0 and the level.
    EXPECT_EQ(Print().planes, 3u) << "no planes of its own";
    EXPECT_EQ(Print().sketches, 0u);
}

// Separates the two kinds of trouble: a missing setting is reported and the initialiser still
// succeeds, while a refused row makes it return false.
TEST_F(StripFoundation, TheInitialiserPassesOverAMissingSettingAndEndsAtARefusedRow)
{
    // prepare returns the document to pass in, so a case can either alter the fixture's own
    // document or hand over another one.
    struct Case {
        const char* name;
        std::function<vexo::IDocument*(StripFoundation&)> prepare;
        bool result;
        std::vector<std::wstring> warnings;
    };
    // A project document has no family manager. It is declared before the cases because one of
    // their lambdas holds it by reference.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // The refused row is brought about by adding a definition under the height's name beforehand,
    // so the initialiser's own attempt meets a name already taken.
    const Case cases[] = {
        {"no document", [](StripFoundation&) { return static_cast<vexo::IDocument*>(nullptr); }, false, {L"pDbDoc为空"}},
        {"no family document", [&](StripFoundation&) { return static_cast<vexo::IDocument*>(project.get()); }, false,
         {L"pFamilyManager为空"}},
        {"no placement type",
         [](StripFoundation& t) {
             t.Drop(&GetParamDef_InstancePlacementTypeBuiltInParamter);
             return t.doc.get();
         },
         true, {L"parameter为空"}},
        {"a refused row",
         [](StripFoundation& t) {
             EXPECT_TRUE(tesk::FamTemplateUtility::AddFamilyParameterDefination(
                 t.doc.get(), GetParamDef_RectSectionHeightBuiltInParameter()->GetName(), tesk::FPT_Length, false, L"",
                 vexo::UniIdentity(), vexo::UniIdentity()));
             return t.doc.get();
         },
         false, {L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空", L"创建参数失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before prepare runs, since prepare changes the document that Fresh has just
        // made.
        Fresh();
        EXPECT_EQ(Arch::InitStripFoundationFamilyDocument(c.prepare(*this)), c.result);
        EXPECT_EQ(Warnings(), c.warnings);
    }
    // The rows before the refused one stay.
    EXPECT_EQ(Number(&GetParamDef_RectSectionWidthBuiltInParameter), 500);
    // Reads the document left by the last case, so "a refused row" has to stay last. The rows go
    // width, height, length: the width was added, the height refused, and the length never
    // reached.
    EXPECT_EQ(Definition(&GetParamDef_LineFamilyLengthBuiltInParameter), nullptr);
}

// Examines the sketches as the builder leaves them, without a solve by the test.
TEST_F(StripFoundation, ThePathAndTheProfileAsDrawnAndConstrained)
{
    ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
    Arch::CreateStripFoundationBody(doc.get());
    EXPECT_EQ(Warnings(), kNone);
    EXPECT_EQ(Print().sketches, 2u);
    tesk::IFamilySweep* sweep = TheSweep();
    ASSERT_NE(sweep, nullptr);
    // The test has not regenerated anything itself, so a body here shows that the builder did.
    EXPECT_NE(sweep->GetBody(), nullptr) << "regenerated";
    // The sweep keeps the path as its first sketch and the profile as its second.
    tesk::IFamilySketch2D* path = sweep->GetFirstSketch();
    tesk::IFamilySketch2D* profile = sweep->GetSecondSketch();
    EXPECT_FALSE(path->IsActive());
    EXPECT_FALSE(profile->IsActive());
    // The path lies in the default coordinate system; the profile stands across it, spanned by Y
    // and Z, so its normal is X, the direction of the path.
    EXPECT_EQ(path->GetSketchPlane()->GetCoordinate(), vexo::Coordinate3d());
    EXPECT_EQ(profile->GetSketchPlane()->GetCoordinate(), vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ));
    // The sketch planes are free-standing. The ties to the reference planes are made by
    // constraints on the curves instead.
    EXPECT_FALSE(path->GetSketchPlane()->GetReferencePlaneId().GetIsValidId());
    EXPECT_FALSE(profile->GetSketchPlane()->GetReferencePlaneId().GetIsValidId());

    const std::vector<tesk::IFamily2DSketchCurve*> pathLines = Curves(path);
    ASSERT_EQ(pathLines.size(), 1u);
    EXPECT_EQ(pathLines[0]->GetStartPoint(), Vector3d(0, 0, 0));
    EXPECT_EQ(pathLines[0]->GetEndPoint(), Vector3d(1000, 0, 0));
    // The start is held in x and both ends in y. With the driven length that makes four
    // conditions, exactly what one line in a plane needs.
    EXPECT_EQ(PlanesHolding(path), (std::vector<std::wstring>{L"左右中心", L"前后中心", L"前后中心"}));
    const std::vector<tesk::IFamily2DSketchCurve*> section = Curves(profile);
    ASSERT_EQ(section.size(), 4u);
    const Vector3d corners[4] = {{0, 250, 0}, {0, -250, 0}, {0, -250, -300}, {0, 250, -300}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(section[i]->GetStartPoint(), corners[i]) << "line " << i;

    // The length from the line's start to its end, the width from line 3 to line 1, the depth from
    // line 0 to line 2, and the centring of lines 3 and 1 about the profile's vertical axis.
    struct Row {
        const tesk::IFamilySketch2D* sketch;
        tesk::FamilyConstraintType type;
        std::vector<vexo::ElementId> references;
        std::wstring driver;
    };
    // The length names the same line twice because it runs between that line's two ends. The
    // centring has the profile's sketch plane between the two sides, so swapping references would
    // change its meaning.
    const Row rows[] = {
        {path, tesk::FCT_Distance, {pathLines[0]->GetElementId(), pathLines[0]->GetElementId()}, L"LineFamilyLength"},
        {profile, tesk::FCT_Distance, {section[3]->GetElementId(), section[1]->GetElementId()}, L"RectSectionWidth"},
        {profile, tesk::FCT_Distance, {section[0]->GetElementId(), section[2]->GetElementId()}, L"RectSectionHeight"},
        {profile, tesk::FCT_DistanceRatio,
         {section[3]->GetElementId(), profile->GetSketchPlaneId(), section[1]->GetElementId()}, L""},
    };
    const std::vector<templatetest::Dimensioned> dimensions = Dimensions();
    // One dimension from the path and three from the profile. The constraints that hold the
    // rectangle together are not dimensions and do not appear here.
    ASSERT_EQ(dimensions.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const tesk::IFamilyDimensionConstraint* c = dimensions[i].constraint;
        EXPECT_EQ(c->GetSketchId(), rows[i].sketch->GetElementId());
        EXPECT_EQ(c->GetConstraintType(), rows[i].type);
        std::vector<vexo::ElementId> ids;
        for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) ids.push_back(r->GetElementId());
        // Compares the ids in order, so a distance measured from the wrong side first would fail
        // as well.
        EXPECT_EQ(ids, rows[i].references);
        EXPECT_EQ(DriverName(doc.get(), c), rows[i].driver);
    }
    // The ids of the length's two references are equal, so the reference types have to show that
    // it runs from start to end.
    EXPECT_EQ(dimensions[0].constraint->GetReferences()[0]->GetGraphicsNodeReferenceType(), vexo::GNRT_StartPoint);
    EXPECT_EQ(dimensions[0].constraint->GetReferences()[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_EndPoint);
}

// Builds once and then changes the same document row after row, so the last row also tests
// shrinking back from larger sizes. For that reason each row sets all three values.
TEST_F(StripFoundation, TheSolvedFoundationFollowsItsWidthDepthAndLength)
{
    ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
    Arch::CreateStripFoundationBody(doc.get());
    struct Row {
        const char* name;
        double width, depth, length;
    };
    const Row rows[] = {
        {"as drawn", 500, 300, 1000},
        {"width, depth and length changed together", 800, 600, 2500},
        {"narrow", 240, 300, 1000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, r.width));
        ASSERT_TRUE(Set(&GetParamDef_RectSectionHeightBuiltInParameter, r.depth));
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, r.length));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        // The width spreads evenly about y = 0. For 800 x 600 x 2500 the box runs from (0, -400,
        // -600) to (2500, 400, 0) and the volume is 1.2e9.
        const double half = r.width / 2;
        // length * width * depth below the level, six faces
        ExpectBody(Solid(), Expected{r.length * r.width * r.depth, 1, 6, {0, -half, -r.depth}, {r.length, half, 0}}, r.name);
        // The exterior tag names the side y = +width / 2, the interior one y = -width / 2.
        EXPECT_NEAR(FacesWithId(Solid(), Int(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter)).centroid.Y(), half, kTol);
        // Both lookups take the face id from the family's tag parameter, so they check that the
        // number stored there really names the side face. The sides move with the width: y = 400
        // and -400 for a width of 800.
        EXPECT_NEAR(FacesWithId(Solid(), Int(&GetParamDef_InteriorFaceNodeTagBuiltInParameter)).centroid.Y(), -half, kTol);
    }
}

// The builder that fails names its own step, then the caller reports the empty sketch it got back;
// hence two warnings for one fault. A refused sweep has no such inner builder and gives one.
TEST_F(StripFoundation, AFailingSketchIsReportedTwiceAndWhatWasMadeStays)
{
    struct Case {
        const char* name;
        std::function<void(StripFoundation&)> prepare;
        std::vector<std::wstring> warnings;
        std::size_t sketches;
    };
    // Makes a preparation that arms one fault. Kind and number are captured by value because the
    // returned lambda runs long after fail has returned. Constraint 15, the centring, is the
    // path's four plus the profile's eleventh: seven for the rectangle, width, depth, top and
    // centring.
    auto fail = [](const char* kind, int n) { return [=](StripFoundation&) { vexo::FaultInjection::Get().FailNth(kind, n); }; };
    // The path makes four constraints (three ends on planes, its length) and one dimension; the
    // profile then seven for the rectangle, width, depth, the top on the axis and the centring.
    const Case cases[] = {
        {"no path sketch plane", fail("sketch-plane-creation", 1), {L"pBaseSketchPlane为空", L"pBaseSketch为空"}, 0},
        {"no path sketch", fail("sketch-creation", 1), {L"pBaseSketch为空", L"pBaseSketch为空"}, 0},
        {"no path line", fail("sketch-curve-creation", 1), {L"pBodyLine为空", L"pBaseSketch为空"}, 1},
        {"no length dimension", fail("dimension-creation", 1), {L"pMultiDistDim为空", L"pBaseSketch为空"}, 1},
        {"no LineFamilyLength", [](StripFoundation& t) { t.Drop(&GetParamDef_LineFamilyLengthBuiltInParameter); },
         {L"pLengthParameter为空", L"pBaseSketch为空"}, 1},
        {"no profile sketch plane", fail("sketch-plane-creation", 2), {L"pLeftSketchPlane为空", L"pLeftSketch为空"}, 1},
        {"no profile sketch", fail("sketch-creation", 2), {L"pLeftSketch为空", L"pLeftSketch为空"}, 1},
        {"no section line", fail("sketch-curve-creation", 3), {L"pFamLine为空", L"pLeftSketch为空"}, 2},
        {"no RectSectionWidth", [](StripFoundation& t) { t.Drop(&GetParamDef_RectSectionWidthBuiltInParameter); },
         {L"pWidthParameter为空", L"pLeftSketch为空"}, 2},
        {"no RectSectionHeight", [](StripFoundation& t) { t.Drop(&GetParamDef_RectSectionHeightBuiltInParameter); },
         {L"pHeightParameter为空", L"pLeftSketch为空"}, 2},
        {"no centring", fail("constraint-creation", 15), {L"pDistEqualConstraint为空", L"pLeftSketch为空"}, 2},
        {"no sweep", fail("form-creation", 1), {L"pSweep为空!"}, 2},
    };
    // The sketch counts show how far the work got: 0 if the path's sketch was never made, 1 if the
    // path's or the profile's start failed after it, 2 once the profile exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
        // Runs after the initialiser, because Drop needs the rows to be there and the fault counts
        // are meant to begin with the body's own requests.
        c.prepare(*this);
        Arch::CreateStripFoundationBody(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Print().sketches, c.sketches);
        EXPECT_TRUE(Sweeps().empty());
    }

    // Without the rows the path keeps its line, its three ends on planes and its length, unbound.
    Fresh();
    // The initialiser is skipped here, so no length row exists. The dimension is made before its
    // parameter is looked up, which is why it remains without a driver.
    Arch::CreateStripFoundationBody(doc.get());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pLengthParameter为空", L"pBaseSketch为空"}));
    ASSERT_EQ(Print().sketches, 1u);
    const std::vector<templatetest::Dimensioned> dimensions = Dimensions();
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_FALSE(dimensions[0].constraint->GetDrivingParameterId().GetIsValidId());
    // There is no sweep to ask for its path, so the sketch is found through the dimension that
    // belongs to it.
    const auto* path = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc.get(), dimensions[0].constraint->GetSketchId());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetCurveIds().size(), 1u);
    EXPECT_EQ(PlanesHolding(path), (std::vector<std::wstring>{L"左右中心", L"前后中心", L"前后中心"}));

    // A null document ends the work before any sketch is tried, so it is reported once and not
    // twice.
    Fresh();
    Arch::CreateStripFoundationBody(nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空"}));
}

// The path needs the planes x = 0 and y = 0, the profile the level and y = 0. A missing y = 0
// therefore shows up in the path, and the profile is never reached.
TEST_F(StripFoundation, EachSketchNeedsTheDefaultPlanesItsViewShows)
{
    struct Case {
        const char* name;
        int missing; // the n-th default plane a new family document makes: x = 0, y = 0, the level
        std::vector<std::wstring> warnings;
        std::size_t sketches;
    };
    const Case cases[] = {
        {"no plane x = 0", 1, {L"pLeftRightCenterPlane && pFrontBackCenterPlane为空", L"pBaseSketch为空"}, 1},
        {"no plane y = 0", 2, {L"pLeftRightCenterPlane && pFrontBackCenterPlane为空", L"pBaseSketch为空"}, 1},
        {"no level plane", 3, {L"pTopBottomCenterPlane && pFrontBackCenterPlane为空", L"pLeftSketch为空"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // Has to be armed before NewDocument, since the default planes are made together with the
        // document.
        vexo::FaultInjection::Get().FailNth("default-reference-plane", c.missing);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION);
        // Reset once more so that the warnings compared below begin with the initialiser and the
        // builders, not with the making of the document.
        vexo::testing::ResetHost();
        ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
        Arch::CreateStripFoundationBody(doc.get());
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Print().sketches, c.sketches);
        EXPECT_TRUE(Sweeps().empty());
    }
    // A plane y = 0 turned face-on to the level's view is not seen from it.
    Fresh();
    ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
    // The name is taken from the real plane and given to a horizontal one at z = 5. The builder
    // then meets a plane of the right name, parallel to the view's plane, and must not accept it.
    Plane(L"前后中心")->GetBasicInformation()->SetName(L"y 0");
    vexo::IReferencePlane* level = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-10, 0, 5}, {10, 0, 5}, Vector3d::UnitY);
    level->GetBasicInformation()->SetName(L"前后中心");
    // Calls the path builder directly, so its own warning comes alone, without the caller's second
    // one.
    EXPECT_EQ(Access::CreateStripFoundationPath(doc.get()), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pLeftRightCenterPlane && pFrontBackCenterPlane为空"}));
}

// Losing the regenerator costs the body but not the sweep, which a later regeneration can still
// complete.
TEST_F(StripFoundation, TheSweepIsKeptWhenTheHostGivesNoRegenerator)
{
    ASSERT_TRUE(Arch::InitStripFoundationFamilyDocument(doc.get()));
    // Wraps doc, so the sketches and the sweep end up in doc and are found there by TheSweep.
    archtest::NoRegeneratorDocument host(*doc);
    Arch::CreateStripFoundationBody(&host);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pRegenerator为空"}));
    ASSERT_NE(TheSweep(), nullptr);
    EXPECT_EQ(TheSweep()->GetBody(), nullptr);
    // The test solves and regenerates through doc itself, and the kept sweep now gets its body:
    // 1000 * 500 * 300 = 1.5e8.
    ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
    ExpectBody(Solid(), Expected{1000.0 * 500 * 300, 1, 6, {0, -250, -300}, {1000, 250, 0}}, "regenerated by the host");
}

// The null check for the document sits in the public builder. Called directly, the inner builders
// report a null document and a project document alike, as a missing family manager.
TEST_F(StripFoundation, ThePrivateSketchBuildersWithoutAFamilyManager)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_EQ(Access::CreateStripFoundationPath(project.get()), nullptr);
    EXPECT_EQ(Access::CreateStripFoundationProfile(nullptr), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pFamilyManager为空", L"pFamilyManager为空"}));
    // The path builder must give up before adding anything to the foreign document.
    EXPECT_TRUE(project->GetAllElements().empty());
}

} // namespace
