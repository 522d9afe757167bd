// The wall family: its rows for both flags, its planes and the constraints that tie them to the
// wall's length, thickness and height, the swept solid with its tagged faces as the host solves
// and regenerates it, the split-top wall cut along a line of two heights, and what each builder
// does when a step is refused.
#include "SweptFamilyFixture.h"

#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"

#include <cmath>
#include <functional>

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::BuiltIn;
using archtest::Expected;
using archtest::ExpectBody;
using archtest::FacesWithId;
using archtest::Warnings;
using vexo::Vector2d;
using vexo::Vector3d;

// Absolute tolerance for coordinates and centroids read back after a solve. Areas and large
// volumes use one scaled by their own size, or a fixed one that suits them.
constexpr double kTol = 1e-6;
// Stands both for a run without warnings and for a plane that no dimension constraint holds.
const std::vector<std::wstring> kNone;

// Fixture for the wall tests. The using-declarations are public because each TEST_F body belongs
// to a class derived from Wall, and the lambdas in its case tables receive a plain Wall&, through
// which C++ gives such a class no access to protected members.
class Wall : public archtest::SweptFamilyTest {
public:
    // For the preparations of case tables.
    using archtest::ArchitectureTest::Drop;
    using archtest::ArchitectureTest::TakeName;
    using templatetest::TemplateTest::doc;
    using templatetest::TemplateTest::fm;
    using templatetest::TemplateTest::Plane;

protected:
    // The base set-up has to run first; the wall document is then made on the host it prepared.
    void SetUp() override
    {
        SweptFamilyTest::SetUp();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
    }
    // Starts over inside a test, so that one case of a table cannot see the elements, faults or
    // warnings of the case before it.
    void Fresh(bool splitTop)
    {
        // Reset before the document is made: a fault still armed from the last case could
        // otherwise strike while the new document creates its default planes.
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        // Stands in for the host, which supplies WallHeight, StartTopHeight and EndTopHeight to a
        // split-top wall before the initialiser runs.
        if (splitTop) MakeSplitTopParameters();
    }
    // Rows and planes as the initialiser makes them, and no body: the sweep stops at its first
    // sketch plane. Warnings and faults are cleared afterwards.
    void PrepareWithoutBody(bool splitTop)
    {
        // Each attempt at a sketch plane is refused, so the initialiser gets through its rows and
        // reference planes and leaves no sketch behind.
        vexo::FaultInjection::Get().FailAlways("sketch-plane-creation");
        // The result is still true because a body that could not be made does not count as a
        // failure of the initialiser.
        ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), splitTop));
        // One warning comes from the sweep builder, the second from its caller on receiving no
        // sweep.
        ASSERT_EQ(Warnings(), (std::vector<std::wstring>{L"轮廓草图平面创建失败！", L"pSweepWall为空"}));
        ASSERT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), 0u);
        // Besides lifting the fault this gives the cases a clean start for their counts: a case
        // that refuses the 8th constraint means the 8th of the body, not one made for the planes.
        vexo::testing::ResetHost();
    }
    // Null when there is no sweep and also when there are several, so a test that asserts on the
    // pointer also notices a body built twice.
    tesk::IFamilySweep* TheSweep() const
    {
        const std::vector<tesk::IFamilySweep*> sweeps = Sweeps();
        return sweeps.size() == 1 ? sweeps.front() : nullptr;
    }
    // The dimension constraints that hold the given plane, by the name of their driver ("" none).
    std::vector<std::wstring> DriversOf(const std::wstring& plane) const
    {
        std::vector<std::wstring> out;
        for (const templatetest::Dimensioned& d : Dimensions()) {
            const std::vector<std::wstring> names = ReferenceNames(d.constraint->GetReferences());
            // An undriven constraint adds an empty string. A result of one empty string therefore
            // means "held, but by no parameter", while an empty list means "not held at all".
            if (std::find(names.begin(), names.end(), plane) != names.end()) out.push_back(DriverName(doc.get(), d.constraint));
        }
        return out;
    }
};

// ---- rows ----

TEST_F(Wall, TheRowsInOrderWithEveryColumnForBothFlags)
{
    constexpr auto kInt = vexo::ParameterStorageType::Int;
    constexpr auto kDouble = vexo::ParameterStorageType::Double;
    // The rows that are alike for both flags. WallHeight is checked apart below, as its process
    // type depends on the flag.
    const RowExpectation rows[] = {
        {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 0, false, vexo::PPT_Formula},
        {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 0, false, vexo::PPT_Formula},
        {&GetParamDef_WallThicknessBuiltInParameter, kDouble, 200, false, vexo::PPT_Value},
        {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, vexo::PPT_Formula},
    };
    for (bool splitTop : {false, true}) {
        SCOPED_TRACE(splitTop ? "split top" : "plain");
        Fresh(splitTop);
        // The body stops at once, so that the face tags keep their rows' values; the initialiser
        // still answers true.
        vexo::FaultInjection::Get().FailAlways("sketch-plane-creation");
        EXPECT_TRUE(Arch::InitWallFamilyDocument(doc.get(), splitTop));
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"轮廓草图平面创建失败！", L"pSweepWall为空"}));

        // Names are compared as one list, so a missing, additional or reordered row fails as well
        // as a renamed one.
        std::vector<std::wstring> names;
        for (const tesk::IFamilyParameterDefinition* d : fm->GetFamilyParameterDefinitions()) names.push_back(d->GetName());
        // The position of WallHeight tells who made it. For a split-top wall the host's three
        // heights stand before the tags because they exist before the initialiser adds its rows;
        // for a plain wall the initialiser adds WallHeight itself, as its last row.
        const std::vector<std::wstring> expected =
            splitTop ? std::vector<std::wstring>{L"CoordinateSystem", L"InstancePlacementType", L"WallHeight", L"StartTopHeight",
                                                 L"EndTopHeight", L"ExteriorFaceNodeTag", L"InteriorFaceNodeTag", L"WallThickness",
                                                 L"LineFamilyLength"}
                     : std::vector<std::wstring>{L"CoordinateSystem", L"InstancePlacementType", L"ExteriorFaceNodeTag",
                                                 L"InteriorFaceNodeTag", L"WallThickness", L"LineFamilyLength", L"WallHeight"};
        EXPECT_EQ(names, expected);
        for (const RowExpectation& r : rows) ExpectRow(r);
        // The split-top wall's height is the host's: no row sets its process type.
        ExpectRow({&GetParamDef_WallHeightBuiltInParameter, kDouble, 3000, true, splitTop ? vexo::PPT_None : vexo::PPT_Value});
        ExpectPlacementAndCoordinateSystem();
    }
}

// Each case breaks one precondition, in the order in which the initialiser meets them: document,
// family manager, the two general parameters, the wall's rows, the planes. The exact list of
// warnings shows that nothing after the broken step ran.
TEST_F(Wall, TheInitialiserEndsAtTheFirstStepThatFails)
{
    struct Case {
        const char* name;
        std::function<vexo::IDocument*(Wall&)> prepare;
        bool splitTop;
        std::vector<std::wstring> warnings;
    };
    // A project document has no family manager. It is shared by the whole test so that its
    // emptiness can be checked at the end.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const Case cases[] = {
        {"no document", [](Wall&) { return static_cast<vexo::IDocument*>(nullptr); }, false, {L"pDbDoc为空"}},
        {"no family document", [&](Wall&) { return static_cast<vexo::IDocument*>(project.get()); }, false, {L"pFamilyManager为空"}},
        {"no coordinate system",
         [](Wall& t) {
             t.Drop(&GetParamDef_CoordinateSystemBuiltInParameter);
             return t.doc.get();
         },
         false, {L"CoordinateSystemBuiltInParameter参数定义为空"}},
        {"no placement type",
         [](Wall& t) {
             t.Drop(&GetParamDef_InstancePlacementTypeBuiltInParamter);
             return t.doc.get();
         },
         false, {L"InstancePlacementTypeBuiltInParamter参数定义为空"}},
        {"a refused row",
         [](Wall& t) {
             // With the name of WallThickness already in use, the row cannot be added. The three
             // warnings follow the failure outwards: the refused addition, the missing definition,
             // then the initialiser's own report.
             t.TakeName(&GetParamDef_WallThicknessBuiltInParameter);
             return t.doc.get();
         },
         false, {L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空", L"创建墙模板参数有问题"}},
        // The height plane is driven by WallHeight in both modes; the split-top host must have made it.
        {"a split top without the host's WallHeight", [](Wall& t) { return t.doc.get(); }, true,
         {L"pFamParameterDefinition为空", L"添加墙族文档参照面失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain document even for the split-top case. That is what leaves the host's WallHeight
        // out: in split-top mode the initialiser does not add it, and the height plane then finds
        // no driver.
        Fresh(false);
        // The preparation returns the document to pass on, as two cases use something other than
        // the fixture's own.
        vexo::IDocument* document = c.prepare(*this);
        EXPECT_FALSE(Arch::InitWallFamilyDocument(document, c.splitTop));
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_TRUE(Sweeps().empty());
    }
    // The refused project document must not have been given any element before the family manager
    // was asked for.
    EXPECT_TRUE(project->GetAllElements().empty());
}

// ---- planes and their constraints ----

TEST_F(Wall, FourNamedPlanesAndTheDefaultPlanesRectangles)
{
    // No solve follows in this test, so the positions are those the planes were drawn at.
    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), false));
    EXPECT_EQ(Warnings(), kNone);
    struct Row {
        std::wstring name;
        vexo::ProjectReferenceTypeOfReferencePlane type;
        bool isDefault;
        double at; // along the plane's axis, as drawn
        Vector2d lower, upper;
    };
    // Rectangles are in each plane's own two coordinates. The default planes reach 500 past the
    // drawn wall of 4000 by 3000, hence -500 to 4500 and -500 to 3500; the wall's own reach 400
    // past it. Across the thickness they span 2500 and 2000 to either side. Front and back are
    // drawn at 300 from the centre although WallThickness is 200; only a solve brings them to 100.
    const Row rows[] = {
        {L"左右中心", vexo::PRTRP_DefaultY, true, 0, {-2500, -500}, {2500, 3500}},
        {L"前后中心", vexo::PRTRP_DefaultX, true, 0, {-500, -500}, {4500, 3500}},
        {L"上下中心", vexo::PRTRP_DefaultZ, true, 0, {-500, -2500}, {4500, 2500}},
        {L"右", vexo::PRTRP_Right, false, 4000, {-2000, -400}, {2000, 3400}},
        {L"顶", vexo::PRTRP_Top, false, 3000, {-2000, -400}, {2000, 4400}},
        {L"后", vexo::PRTRP_Back, false, 300, {-400, -400}, {4400, 3400}},
        {L"前", vexo::PRTRP_Front, false, -300, {-400, -400}, {4400, 3400}},
    };
    // The document's three default planes come first, then the wall's four in the order of their
    // creation, which the index relies on.
    ASSERT_EQ(Planes().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(vexo::StringUtil::ToString(r.name));
        const vexo::IReferencePlane* p = Planes()[i];
        EXPECT_EQ(p->GetBasicInformation()->GetName(), r.name);
        EXPECT_EQ(p->GetProjectReferenceType(), r.type);
        EXPECT_EQ(p->IsDefaultReferencePlane(), r.isDefault);
        EXPECT_NEAR(At(r.name), r.at, 1e-9);
        EXPECT_EQ(p->GetMinPoint(), r.lower);
        EXPECT_EQ(p->GetMaxPoint(), r.upper);
    }
}

// Checks the constraints before any solve. Length, thickness and height are driven distances; the
// centring is an equal spacing without a driver, which keeps front and back on opposite sides of
// the middle plane at the same distance when the thickness changes.
TEST_F(Wall, ThePlanesAreTiedToLengthThicknessAndHeight)
{
    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), false));
    struct Row {
        tesk::FamilyConstraintType type;
        std::vector<std::wstring> references;
        std::wstring driver;
        Vector3d position;
        double ratio; // of the equal spacing
    };
    // In order of creation. The length and height dimensions sit halfway along what they measure,
    // 2000 of 4000 and 1500 of 3000; thickness and centring sit at the opposite ends, -400 and
    // 4400, of the front and back rectangles. The ratio 0.5 puts the middle plane halfway between
    // the outer two.
    const Row rows[] = {
        {tesk::FCT_Distance, {L"右", L"左右中心"}, L"LineFamilyLength", {2000, 800, 0}, 0},
        {tesk::FCT_Distance, {L"后", L"前"}, L"WallThickness", {-400, 0, 0}, 0},
        {tesk::FCT_DistanceRatio, {L"前", L"前后中心", L"后"}, L"", {4400, 0, 0}, 0.5},
        {tesk::FCT_Distance, {L"顶", L"上下中心"}, L"WallHeight", {0, 800, 1500}, 0},
    };
    const std::vector<templatetest::Dimensioned> dimensions = Dimensions();
    // At least four here, so that the plane constraints can be indexed; the exact count, which
    // includes the section's, follows after the loop.
    ASSERT_GE(dimensions.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        const tesk::IFamilyDimensionConstraint* c = dimensions[i].constraint;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetConstraintType(), r.type);
        EXPECT_EQ(ReferenceNames(c->GetReferences()), r.references);
        // The visible dimension and its constraint must name the same planes in the same order.
        EXPECT_EQ(ReferenceNames(dimensions[i].dimension->GetReferences()), r.references);
        EXPECT_EQ(DriverName(doc.get(), c), r.driver);
        EXPECT_EQ(dimensions[i].dimension->GetPosition(), r.position);
        EXPECT_EQ(dimensions[i].dimension->GetOffset(), 500);
        EXPECT_EQ(dimensions[i].dimension->IsEqualSpacing(), r.type == tesk::FCT_DistanceRatio);
        // Only the equal spacing carries a ratio, so only that row is read as a ratio constraint;
        // the distances are asked whether their creation was finished.
        if (r.type == tesk::FCT_DistanceRatio) {
            EXPECT_EQ(static_cast<const tesk::FamilyDistanceRatioConstraint*>(c)->GetRatio(), r.ratio);
        } else {
            EXPECT_TRUE(c->IsCreationFinished());
        }
    }
    // The section's own three: thickness, centring, height.
    ASSERT_EQ(dimensions.size(), std::size(rows) + 3);
    EXPECT_EQ(DriverName(doc.get(), dimensions[4].constraint), L"WallThickness");
    EXPECT_EQ(dimensions[5].constraint->GetConstraintType(), tesk::FCT_DistanceRatio);
    EXPECT_EQ(DriverName(doc.get(), dimensions[6].constraint), L"WallHeight");
}

TEST_F(Wall, TheDefaultPlaneScanTakesTheLastMatchAndOnlyADefaultPlaneAtXZero)
{
    // Met after the document's own: an element that is no plane, a plane x = 700 of type 4 that is
    // no default plane, and planes of types 3 and 5 that are no default planes either.
    ASSERT_TRUE(vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()).GetIsValidId());
    // It shares its type with the plane x = 0 but lacks the default flag. If the scan went by type
    // alone, the wall's length would be measured from x = 700.
    vexo::IReferencePlane* notDefault = PlaneX(700, L"x 700");
    notDefault->SetProjectReferenceType(vexo::PRTRP_DefaultY);
    vexo::IReferencePlane* laterX = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-10, 50, 0}, {10, 50, 0}, Vector3d::UnitZ);
    laterX->GetBasicInformation()->SetName(L"y 50");
    laterX->SetProjectReferenceType(vexo::PRTRP_DefaultX);
    vexo::IReferencePlane* laterZ = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-10, 0, 10}, {10, 0, 10}, Vector3d::UnitY);
    laterZ->GetBasicInformation()->SetName(L"z 10");
    laterZ->SetProjectReferenceType(vexo::PRTRP_DefaultZ);
    // Taken before the initialiser runs, to show later that this plane was not resized.
    const Vector2d ownLower = notDefault->GetMinPoint(), ownUpper = notDefault->GetMaxPoint();

    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), false));
    EXPECT_EQ(Warnings(), kNone);
    EXPECT_EQ(notDefault->GetMinPoint(), ownLower);
    EXPECT_EQ(notDefault->GetMaxPoint(), ownUpper);
    EXPECT_EQ(DefaultPlane(vexo::PRTRP_DefaultY)->GetMinPoint(), Vector2d(-2500, -500));
    // Both planes of each type are given its rectangle; the later one is the one constrained.
    for (const vexo::IReferencePlane* p : {static_cast<const vexo::IReferencePlane*>(DefaultPlane(vexo::PRTRP_DefaultX)),
                                           static_cast<const vexo::IReferencePlane*>(laterX)}) {
        EXPECT_EQ(p->GetMinPoint(), Vector2d(-500, -500));
        EXPECT_EQ(p->GetMaxPoint(), Vector2d(4500, 3500));
    }
    EXPECT_EQ(laterZ->GetMinPoint(), Vector2d(-500, -2500));
    EXPECT_EQ(laterZ->GetMaxPoint(), Vector2d(4500, 2500));
    // The single empty name is the undriven centring: the wall is centred on y = 50 and no longer
    // on the document's own middle plane.
    EXPECT_EQ(DriversOf(L"y 50"), (std::vector<std::wstring>{L""}));
    EXPECT_EQ(DriversOf(L"前后中心"), kNone);
    // The height is likewise measured from the later plane at z = 10, while the length below still
    // starts from the default plane at x = 0.
    EXPECT_EQ(DriversOf(L"z 10"), (std::vector<std::wstring>{L"WallHeight"}));
    EXPECT_EQ(DriversOf(L"上下中心"), kNone);
    EXPECT_EQ(DriversOf(L"左右中心"), (std::vector<std::wstring>{L"LineFamilyLength"}));
    EXPECT_EQ(DriversOf(L"x 700"), kNone);
}

// The default planes are not equally necessary. Without x = 0 the initialiser gives up. Without y
// = 0 both the centring and the thickness are left out silently, although the thickness only
// refers to front and back. Without the level the height is left out and the sweep fails, yet the
// result stays true.
TEST_F(Wall, AMissingDefaultPlaneLeavesOutWhatItHolds)
{
    struct Case {
        const char* name;
        int missing; // the n-th default plane a new family document makes: x = 0, y = 0, the level
        bool result;
        std::vector<std::wstring> warnings;
        std::vector<std::wstring> lengthThicknessSpacingHeight; // drivers of the planes' dimensions
    };
    const Case cases[] = {
        {"no plane x = 0", 1, false, {L"默认的Y参照平面为空", L"添加墙族文档参照面失败"}, {}},
        {"no plane y = 0", 2, true, {}, {L"LineFamilyLength", L"WallHeight"}},
        // The sweep needs the level plane, as its path lies on it.
        {"no level plane", 3, true, {L"参照平面获取失败！", L"pSweepWall为空"}, {L"LineFamilyLength", L"WallThickness", L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // The default planes are made together with the document, so the fault must be armed
        // before NewDocument. Fresh cannot be used here, as it makes the document with no chance
        // to arm a fault after its reset.
        vexo::FaultInjection::Get().FailNth("default-reference-plane", c.missing);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        // Lifts the fault and drops its traces, so that the warnings compared below come from the
        // initialiser alone.
        vexo::testing::ResetHost();
        EXPECT_EQ(Arch::InitWallFamilyDocument(doc.get(), false), c.result);
        EXPECT_EQ(Warnings(), c.warnings);
        // Two default planes are left. The four wall planes exist even where the result is false,
        // because they are made before the default planes are checked.
        EXPECT_EQ(Planes().size(), 2u + 4u); // the wall's four were made
        std::vector<std::wstring> drivers;
        // A constraint without a sketch ties reference planes; those with a sketch belong to the
        // section and would add names not meant here.
        for (const templatetest::Dimensioned& d : Dimensions())
            if (d.constraint->GetSketchId() == vexo::ElementId::InvalidID) drivers.push_back(DriverName(doc.get(), d.constraint));
        EXPECT_EQ(drivers, c.lengthThicknessSpacingHeight);
    }
}

TEST_F(Wall, PlaneNamesPassThroughTheTranslatorAndTheBodyFindsThemSo)
{
    // The body finds its planes by name, so it has to translate the name just as the plane builder
    // did. With only one side translated the lookup of the right-hand plane would fail.
    vexo::TranslatorManager::Get()->AddTranslation(tesk::ArchitectureFamilyModule::TranslationDomain, L"右", L"Right");
    MakeSplitTopParameters();
    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), true));
    EXPECT_EQ(Warnings(), kNone);
    EXPECT_EQ(Plane(L"右"), nullptr);
    ASSERT_NE(Plane(L"Right"), nullptr);
    EXPECT_EQ(Plane(L"Right")->GetProjectReferenceType(), vexo::PRTRP_Right);
    // The length, the path's end and both cut lines' ends hold to it.
    EXPECT_EQ(DriversOf(L"Right"), (std::vector<std::wstring>{L"LineFamilyLength"}));
    // These are the constraints recorded on the plane's element. The length dimension is not among
    // them, which is why it was checked through DriversOf.
    const std::vector<const vexo::IElement*> held = [&] {
        std::vector<const vexo::IElement*> out;
        for (const vexo::ElementId& id : Plane(L"Right")->GetElement()->GetElementConstraintBehavior()->GetConstraintIds())
            out.push_back(doc->GetElement(id));
        return out;
    }();
    EXPECT_EQ(held.size(), 3u); // the path end, then each cut line's end
    ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
    // A change of length after the first solve shows that the path's end and both cut lines really
    // follow the renamed plane; a line left at 4000 would give another volume.
    ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, 5000));
    ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(At(L"Right"), 5000, kTol);
    ASSERT_NE(Solid(), nullptr);
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(Solid()->GetGeometry()), 5000.0 * 200 * 2250, 1e-6 * 2.25e9); // 5000 * 200 * (2000 + 2500) / 2
}

// ---- the solid ----

TEST_F(Wall, TheSolvedWallFollowsItsThicknessHeightAndLength)
{
    // One document serves all rows, so each solve starts from the state the previous row left. The
    // last row therefore also tests shrinking from 300 to 120 in thickness and from 5000 to 4000
    // in length.
    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), false));
    struct Row {
        const char* name;
        double thickness, height, length;
    };
    const Row rows[] = {
        {"as drawn", 200, 3000, 4000},
        {"thickness, height and length changed together", 300, 2500, 5000},
        {"thinner and higher", 120, 3600, 4000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Set(&GetParamDef_WallThicknessBuiltInParameter, r.thickness));
        ASSERT_TRUE(Set(&GetParamDef_WallHeightBuiltInParameter, r.height));
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, r.length));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        // The wall is centred on y = 0: a thickness of 300 puts the front plane at -150 and the
        // back plane at +150.
        const double half = r.thickness / 2;
        EXPECT_NEAR(At(L"前"), -half, kTol);
        EXPECT_NEAR(At(L"后"), half, kTol);
        EXPECT_NEAR(At(L"右"), r.length, kTol);
        EXPECT_NEAR(At(L"顶"), r.height, kTol);
        // length * thickness * height, six faces
        ExpectBody(Solid(), Expected{r.length * r.thickness * r.height, 1, 6, {0, -half, 0}, {r.length, half, r.height}}, r.name);
        // The exterior tag names the side y = -thickness / 2, the interior one the side y = +thickness / 2.
        EXPECT_EQ(Int(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter), 6);
        EXPECT_EQ(Int(&GetParamDef_InteriorFaceNodeTagBuiltInParameter), 4);
        // The tags are only useful if each one marks a single face on the right side. Area and
        // centroid identify it: length by height, centred along the wall, at y = -half for 6 and
        // +half for 4.
        const struct {
            int tag;
            double y;
        } faces[] = {{6, -half}, {4, half}};
        for (const auto& f : faces) {
            const vexo::bodytest::TaggedFaces tagged = FacesWithId(Solid(), f.tag);
            EXPECT_EQ(tagged.count, 1);
            EXPECT_NEAR(tagged.area, r.length * r.height, 1e-6 * r.length * r.height);
            EXPECT_TRUE(tagged.centroid.IsAlmostEqualTo({r.length / 2, f.y, r.height / 2}, kTol));
        }
        // The section stays a rectangle: its corners as drawn, scaled.
        const std::vector<tesk::IFamily2DSketchCurve*> section = Curves(TheSweep()->GetSecondSketch());
        ASSERT_EQ(section.size(), 4u);
        // Line i runs from corner i to corner i + 1, and the remainder by 4 lets the last line
        // close the loop at the first corner. A section that came apart or turned round during the
        // solve fails here even if its volume were right.
        const Vector3d corners[4] = {{0, -half, 0}, {0, half, 0}, {0, half, r.height}, {0, -half, r.height}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(section[i]->GetStartPoint().IsAlmostEqualTo(corners[i], kTol)) << "line " << i;
            EXPECT_TRUE(section[i]->GetEndPoint().IsAlmostEqualTo(corners[(i + 1) % 4], kTol)) << "line " << i;
        }
    }
}

// ---- the split-top wall ----

TEST_F(Wall, TheSplitTopWallKeepsTheSweepBelowItsUpperLine)
{
    // The host's parameters have to exist first, because the planes and the upper cut look them up
    // during the initialiser.
    MakeSplitTopParameters();
    ASSERT_TRUE(Arch::InitWallFamilyDocument(doc.get(), true));
    EXPECT_EQ(Warnings(), kNone);

    const std::vector<tesk::IFamilyReferenceLine*> lines = ReferenceLines();
    ASSERT_EQ(lines.size(), 2u);
    // The forms make a chain: the first split cuts the sweep, the second cuts the result of the
    // first. The second split's body is thus the finished wall, and swapping the two would change
    // what each one targets.
    const std::vector<tesk::IFamilyPlaneSplitForm*> splits = SplitForms();
    ASSERT_EQ(splits.size(), 2u);
    tesk::IFamilySweep* sweep = TheSweep();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(splits[0]->GetTargetFormId(), sweep->GetElementId());
    EXPECT_EQ(splits[1]->GetTargetFormId(), splits[0]->GetElementId());
    for (std::size_t i = 0; i < 2; ++i) {
        // Both lines are drawn on the middle plane y = 0, so their two ends differ only in x and
        // z.
        EXPECT_EQ(lines[i]->GetWorkPlaneId(), Plane(L"前后中心")->GetElementId());
        EXPECT_FALSE(splits[i]->GetKeepAlongNormal()) << "both keep what lies below";
        EXPECT_FALSE(splits[i]->IsActive());
        EXPECT_EQ(splits[i]->GetReference()->GetElementId(), lines[i]->GetElementId());
        // The cutter is the plane through the line, not the line itself; a line alone could not
        // divide a solid.
        EXPECT_EQ(splits[i]->GetReference()->GetGraphicsNodeIdPath(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath());
        // The document was regenerated at the end.
        EXPECT_NE(splits[i]->GetBody(), nullptr);
    }
    // The lower line along the sweep's top, its heights undriven; the upper line's driven.
    EXPECT_TRUE(lines[0]->GetGeometryCurve()->GetStartPoint().IsAlmostEqualTo({0, 0, 3000}, kTol));
    EXPECT_TRUE(lines[0]->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({4000, 0, 3000}, kTol));
    std::vector<std::wstring> lineDrivers, sectionDrivers;
    std::vector<double> lineHeights; // as measured when finished
    for (const templatetest::Dimensioned& d : Dimensions()) {
        // A cut line is the first reference of its own height distances, which tells them apart
        // from the constraints of planes and section.
        const vexo::ElementId first = d.constraint->GetReferences().front()->GetElementId();
        if (first == lines[0]->GetElementId() || first == lines[1]->GetElementId()) {
            lineDrivers.push_back(DriverName(doc.get(), d.constraint));
            lineHeights.push_back(d.constraint->GetMeasure().value);
        }
        // The section's constraints are recognised by the sketch they belong to.
        if (d.constraint->GetSketchId() == sweep->GetSecondSketch()->GetElementId())
            sectionDrivers.push_back(DriverName(doc.get(), d.constraint));
    }
    // Lower start, lower end, upper start, upper end. Only the upper line takes its heights from
    // the host's parameters; the lower one is held at the drawn 3000.
    EXPECT_EQ(lineDrivers, (std::vector<std::wstring>{L"", L"", L"StartTopHeight", L"EndTopHeight"}));
    EXPECT_EQ(lineHeights, (std::vector<double>{3000, 3000, 2000, 2500}));
    EXPECT_EQ(sectionDrivers, (std::vector<std::wstring>{L"WallThickness", L"", L""})) << "the section's height is not driven";

    struct Row {
        const char* name;
        double start, end, length;
        Expected solid;
    };
    // Expected holds volume, number of bodies, number of faces and the two corners of the bounding
    // box. In the case reaching above the sweep the top consists of two faces, one sloping and one
    // level, which meet near x = 2666.7; that makes seven faces and a volume of about 2.13e9.
    const Row rows[] = {
        // 4000 * 200 * (2000 + 2500) / 2; faces: the two ends, bottom, both sides, the cut top
        {"as made", 2000, 2500, 4000, {1.8e9, 1, 6, {0, -100, 0}, {4000, 100, 2500}}},
        // 4000 * 200 * (2600 + 1400) / 2
        {"falling", 2600, 1400, 4000, {1.6e9, 1, 6, {0, -100, 0}, {4000, 100, 2600}}},
        // 5000 * 200 * (2000 + 2500) / 2
        {"longer", 2000, 2500, 5000, {2.25e9, 1, 6, {0, -100, 0}, {5000, 100, 2500}}},
        // The line reaches the sweep's top 3000 at x = 4000 * 1000 / 1500: a trapezoid up to it and
        // the sweep's own top after it, 200 * (8000 / 3 * (2000 + 3000) / 2 + 4000 / 3 * 3000).
        {"reaching above the sweep", 2000, 3500, 4000,
         {200.0 * (8000.0 / 3 * 2500 + 4000.0 / 3 * 3000), 1, 7, {0, -100, 0}, {4000, 100, 3000}}},
        // Above it all along: the whole sweep, 4000 * 200 * 3000.
        {"above the sweep", 3200, 3400, 4000, {2.4e9, 1, 6, {0, -100, 0}, {4000, 100, 3000}}},
    };
    // The pointers to lines and splits were taken once, before the loop: changing parameters moves
    // the same elements and does not replace them.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(SetByName(L"StartTopHeight", r.start));
        ASSERT_TRUE(SetByName(L"EndTopHeight", r.end));
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, r.length));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        EXPECT_TRUE(lines[1]->GetGeometryCurve()->GetStartPoint().IsAlmostEqualTo({0, 0, r.start}, kTol));
        EXPECT_TRUE(lines[1]->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({r.length, 0, r.end}, kTol));
        // The lower line follows the length but stays at 3000, whatever the two top heights are.
        EXPECT_TRUE(lines[0]->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({r.length, 0, 3000}, kTol));
        ExpectBody(Solid(), r.solid, r.name);
        EXPECT_EQ(Solid(), splits[1]->GetBody());
        // The side tags must survive both cuts. One face at y = -100 still carries 6 after the top
        // is removed, and 4 stays on the opposite side.
        EXPECT_EQ(FacesWithId(Solid(), 6).count, 1);
        EXPECT_NEAR(FacesWithId(Solid(), 6).centroid.Y(), -100, kTol);
        EXPECT_NEAR(FacesWithId(Solid(), 4).centroid.Y(), 100, kTol);
    }
}

TEST_F(Wall, WithoutStartTopHeightTheUpperCutIsNotMade)
{
    // WallHeight and EndTopHeight are made by hand instead of through MakeSplitTopParameters, so
    // that StartTopHeight is the only one absent.
    auto* height = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_WallHeightBuiltInParameter(), tesk::FPT_Length, true, L"");
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(height));
    auto* end = tesk::IFamilyParameterDefinition::Create(doc.get(), L"EndTopHeight", tesk::FPT_Length, true, L"");
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(end));

    // An unfinished cut does not change the result; the warning and the elements left behind are
    // the only signs of it.
    EXPECT_TRUE(Arch::InitWallFamilyDocument(doc.get(), true));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pStartTopOffsetParamDef为空"}));
    const std::vector<tesk::IFamilyReferenceLine*> lines = ReferenceLines();
    // The upper line is already there, since it is drawn before its height parameter is looked up.
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<tesk::IFamilyPlaneSplitForm*> splits = SplitForms();
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(splits[0]->GetBody(), nullptr) << "no regeneration";
    // Adds one for each dimension constraint whose first reference is the upper line.
    std::size_t upperDistances = 0;
    for (const templatetest::Dimensioned& d : Dimensions())
        upperDistances += d.constraint->GetReferences().front()->GetElementId() == lines[1]->GetElementId();
    EXPECT_EQ(upperDistances, 1u) << "its start distance, undriven";
}

// ---- refused steps ----

TEST_F(Wall, TheSweepBodyStopsAtTheStepThatFails)
{
    // How far the builder got, judged by what stays in the document, since nothing is rolled back.
    // Inside this test the enumerator TheSweep hides the fixture's method of that name.
    enum Leaves { Nothing, Sketches, TheSweep };
    struct Case {
        const char* name;
        bool splitTop;
        std::function<void(Wall&)> prepare;
        std::vector<std::wstring> warnings;
        Leaves leaves;
        int exteriorTag;
    };
    // The lambda it returns ignores its Wall, which is there to match the signature of prepare.
    // Kind and count are copied into it, as it runs long after this call has ended.
    auto fail = [](const char* kind, int n) { return [=](Wall&) { vexo::FaultInjection::Get().FailNth(kind, n); }; };
    auto drop = [](BuiltIn parameter) { return [=](Wall& t) { t.Drop(parameter); }; };
    // The numbers count creations within the body. Curve 3 is a side of the section and curve 5
    // the path, after four sides. Constraint 8 is the centring: four corners, two on the axis, the
    // thickness, then this. A split-top section needs no WallHeight, so that case succeeds. When
    // the interior tag is absent the exterior one is not written either and stays 0, although the
    // sweep exists.
    const Case cases[] = {
        {"no plane 前", false, [](Wall& t) { t.Plane(L"前")->GetBasicInformation()->SetName(L"front"); }, {L"参照平面获取失败！"}, Nothing, 0},
        {"no profile sketch plane", false, fail("sketch-plane-creation", 1), {L"轮廓草图平面创建失败！"}, Nothing, 0},
        {"no profile sketch", false, fail("sketch-creation", 1), {L"轮廓草图创建失败！"}, Nothing, 0},
        {"no path sketch plane", false, fail("sketch-plane-creation", 2), {L"路径草图平面创建失败"}, Sketches, 0},
        {"no path sketch", false, fail("sketch-creation", 2), {L"路径草图创建失败！"}, Sketches, 0},
        {"no section line", false, fail("sketch-curve-creation", 3), {L"Create FamLine1 failed! "}, Sketches, 0},
        {"no thickness dimension", false, fail("dimension-creation", 1), {L"pMultiDistDim为空"}, Sketches, 0},
        {"no WallThickness", false, drop(&GetParamDef_WallThicknessBuiltInParameter), {L"pFamParameterDefinition为空"}, Sketches, 0},
        {"no centring constraint", false, fail("constraint-creation", 8), {L"pDistEqualConstraint为空"}, Sketches, 0},
        {"no WallHeight", false, drop(&GetParamDef_WallHeightBuiltInParameter), {L"pFamParameterDefinition为空"}, Sketches, 0},
        {"no WallHeight, split top", true, drop(&GetParamDef_WallHeightBuiltInParameter), {}, TheSweep, 6},
        {"no path line", false, fail("sketch-curve-creation", 5), {L"pBodyLine为空"}, Sketches, 0},
        {"no sweep", false, fail("form-creation", 1), {L"pSweepWall为空! "}, Sketches, 0},
        {"no interior face tag", false, drop(&GetParamDef_InteriorFaceNodeTagBuiltInParameter), {L"内外墙面参数为空"}, TheSweep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.splitTop);
        PrepareWithoutBody(c.splitTop);
        // Runs after the rows and planes are in place, so that the fault or the dropped parameter
        // affects only the body.
        c.prepare(*this);
        tesk::IFamilySweep* sweep = Access::CreateWallSweepBody(doc.get(), c.splitTop);
        EXPECT_EQ(Warnings(), c.warnings);
        // The builder returns its sweep exactly when it has nothing to report. For the absent face
        // tag it returns null even though the sweep remains in the document.
        EXPECT_EQ(sweep != nullptr, c.warnings.empty());
        EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH) > 0, c.leaves != Nothing);
        EXPECT_EQ(Sweeps().size(), c.leaves == TheSweep ? 1u : 0u);
        EXPECT_EQ(Int(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter), c.exteriorTag);
    }

    // Without WallThickness the section keeps its rectangle, the axis constraints and the
    // thickness, undriven, as the last thing it holds.
    Fresh(false);
    PrepareWithoutBody(false);
    Drop(&GetParamDef_WallThicknessBuiltInParameter);
    EXPECT_EQ(Access::CreateWallSweepBody(doc.get(), false), nullptr);
    const std::vector<templatetest::Dimensioned> dimensions = Dimensions();
    ASSERT_FALSE(dimensions.empty());
    // The builder stopped right after making this constraint, so it is the newest in the document.
    const tesk::IFamilyDimensionConstraint* thickness = dimensions.back().constraint;
    EXPECT_FALSE(thickness->GetDrivingParameterId().GetIsValidId());
    // Without a sweep to ask for its section, the sketch is reached through the constraint.
    const tesk::FamilySketch2D* profile = vexo::DocUtil::GetExternalObject<tesk::FamilySketch2D>(doc.get(), thickness->GetSketchId());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetCurveIds().size(), 4u);
    // Four corners, the two axis constraints, then the thickness's dimension and the thickness.
    const std::vector<vexo::ElementId> ids = profile->GetConstraintIds();
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids[6], thickness->GetAssociatedElementId());
    EXPECT_EQ(ids[7], thickness->GetElementId());
    EXPECT_TRUE(thickness->GetMeasure().parallel);
}

// Regeneration is the last step, not a condition: sweep, cuts and face tags are all made without
// it and only the solids are absent.
TEST_F(Wall, TheSweepIsKeptWhenTheHostGivesNoRegenerator)
{
    for (bool splitTop : {false, true}) {
        SCOPED_TRACE(splitTop ? "split top" : "plain");
        Fresh(splitTop);
        // Wraps the fixture's document. Elements made through the wrapper land in that document,
        // so the fixture's queries below see them.
        archtest::NoRegeneratorDocument host(*doc);
        EXPECT_TRUE(Arch::InitWallFamilyDocument(&host, splitTop));
        // This constructor repeats one text: once for a plain wall, twice for a split-top one,
        // where the cuts ask for the regenerator again after the sweep did.
        EXPECT_EQ(Warnings(), std::vector<std::wstring>(splitTop ? 2 : 1, L"pRegenerator为空"));
        ASSERT_NE(TheSweep(), nullptr);
        EXPECT_EQ(TheSweep()->GetBody(), nullptr);
        EXPECT_EQ(SplitForms().size(), splitTop ? 2u : 0u);
        EXPECT_EQ(Int(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter), 6);
        // Goes through the fixture's own document and yields the usual solids, 4000 * 200 * 3000 =
        // 2.4e9 or, with the mean top of 2250, 1.8e9. Nothing needed for them was left out
        // earlier.
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(Solid()->GetGeometry()), splitTop ? 1.8e9 : 2.4e9, 1e-3);
    }
}

TEST_F(Wall, ThePlanesStopAtTheStepThatFails)
{
    struct Case {
        const char* name;
        std::function<void(Wall&)> prepare;
        std::vector<std::wstring> warnings;
        std::size_t planes; // the wall's own, made before the failure
    };
    auto fail = [](const char* kind, int n) { return [=](Wall&) { vexo::FaultInjection::Get().FailNth(kind, n); }; };
    // The four planes come first, in the order right, top, back, front, so refusing the 4th leaves
    // three. After that the constraints count as length 1, thickness 2, centring 3 and height 4,
    // and a failure among them leaves all four planes standing.
    const Case cases[] = {
        {"no plane 右", fail("reference-plane-creation", 1), {L"创建参照平面失败"}, 0},
        {"no plane 前", fail("reference-plane-creation", 4), {L"创建参照平面失败"}, 3},
        {"no length dimension", fail("dimension-creation", 1), {L"无法创建FamilyMultiDistanceDimension"}, 4},
        {"no length constraint", fail("constraint-creation", 1), {L"无法创建FamilyDistanceConstraint"}, 4},
        {"no LineFamilyLength", [](Wall& t) { t.Drop(&GetParamDef_LineFamilyLengthBuiltInParameter); }, {L"pFamParameterDefinition为空"}, 4},
        {"no equal spacing dimension", fail("dimension-creation", 3), {L"pMultiDistDim为空"}, 4},
        {"no equal spacing constraint", fail("constraint-creation", 3), {L"pDistEqualConstraint为空"}, 4},
        {"no height constraint", fail("constraint-creation", 4), {L"无法创建FamilyDistanceConstraint"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(false);
        // The plane builder is called directly, without the initialiser, so the three parameters
        // that drive its distances must be added here. They come before the preparation, which may
        // drop one of them.
        ASSERT_TRUE(Row(&GetParamDef_WallThicknessBuiltInParameter, 200));
        ASSERT_TRUE(Row(&GetParamDef_WallHeightBuiltInParameter, 3000, true));
        ASSERT_TRUE(Row(&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true));
        c.prepare(*this);
        EXPECT_FALSE(Access::AddWallFamilyReferencePlane(doc.get()));
        EXPECT_EQ(Warnings(), c.warnings);
        // Three default planes plus those made before the failure; the builder does not take its
        // planes back.
        EXPECT_EQ(Planes().size(), 3u + c.planes);
    }
    // The initialiser reports it and makes no body.
    Fresh(false);
    // The second plane is the top one. Its refusal gives the builder's warning, then the
    // initialiser's, and unlike a failed body it makes the result false.
    vexo::FaultInjection::Get().FailNth("reference-plane-creation", 2);
    EXPECT_FALSE(Arch::InitWallFamilyDocument(doc.get(), false));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"创建参照平面失败", L"添加墙族文档参照面失败"}));
    EXPECT_TRUE(Sweeps().empty());
}

// The sweep is made in each of these cases and stays. What varies is how many lines and splits
// follow it, since a failed step ends the cutting but removes nothing.
TEST_F(Wall, TheSplitTopCutsStopAtTheStepThatFails)
{
    struct Case {
        const char* name;
        std::function<void(Wall&)> prepare;
        std::vector<std::wstring> warnings;
        std::size_t lines, splits;
    };
    // Counts run through sweep and cuts together. Constraint 15 = 11 + 4 is the lower line's last
    // align; constraint 17 = 11 + 4 + 2 is the upper line's second distance. Dimension 4 is the
    // first after the sweep's three. Form 1 is the sweep itself, so the splits are forms 2 and 3.
    auto fail = [](const char* kind, int n) { return [=](Wall&) { vexo::FaultInjection::Get().FailNth(kind, n); }; };
    // The sweep makes 11 constraints (four corners, two on the axis, thickness, centring, height,
    // the path's two ends) and 3 dimensions; each cut line then two distances and two aligns.
    const Case cases[] = {
        {"no plane 前后中心", [](Wall& t) { t.Plane(L"前后中心")->GetBasicInformation()->SetName(L"y 0"); }, {L"参照平面获取失败！"}, 0, 0},
        {"no lower line", fail("reference-line-creation", 1), {L"pRefLine为空"}, 0, 0},
        {"no lower start distance", fail("dimension-creation", 4), {L"无法创建FamilyMultiDistanceDimension"}, 1, 0},
        {"no lower end align", fail("constraint-creation", 15), {L"无法创建pEqualConstraint"}, 1, 0},
        {"no first split", fail("form-creation", 2), {L"splitForm为空"}, 1, 0},
        {"no upper line", fail("reference-line-creation", 2), {L"pRefLine为空"}, 1, 1},
        {"no upper end distance", fail("constraint-creation", 17), {L"无法创建FamilyDistanceConstraint"}, 2, 1},
        {"no second split", fail("form-creation", 3), {L"splitResult为空"}, 2, 1},
        {"no EndTopHeight", [](Wall& t) { ASSERT_TRUE(t.fm->RemoveFamilyParameterDefinition(t.fm->GetFamilyParameterDefinitionByName(L"EndTopHeight"))); },
         {L"pEndBottomOffsetParamDef为空"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(true);
        PrepareWithoutBody(true);
        c.prepare(*this);
        // Judged by its warnings and by the elements it leaves.
        Arch::CreateWallBody(doc.get(), true);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Sweeps().size(), 1u);
        EXPECT_EQ(ReferenceLines().size(), c.lines);
        EXPECT_EQ(SplitForms().size(), c.splits);
    }
    // Clears what the last case left, so that the null document's warning stands alone.
    vexo::testing::ResetHost();
    Arch::CreateWallBody(nullptr, true);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空"}));
}

} // namespace
