// The beam family template and the built-in beam body: rows with their corrected parameter types,
// planes, the constraints left out without a default plane, the sweep before and after the solve
// that drives its section, section and length changes, and what each failure leaves.
#include "StructuralFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoFoundation/FaultInjection.h"

#include <functional>

namespace {

using templatetest::BuiltIn;
using templatetest::ExpectedDimension;
using templatetest::ExpectedRow;
using templatetest::Warnings;
using vexo::Vector3d;
using vexo::bodytest::Expected;
using Utility = tesk::FamTemplateUtility;
using Warned = std::vector<std::wstring>;

const Vector3d kPlanNormal = Vector3d::UnitZ; // XY
const Vector3d kSideNormal = Vector3d::UnitX; // YZ

// Every test starts on a fresh beam family. Tests with several cases call NewDocument again, and
// since the helpers fetch the document when they are called, they act on the newest one.
class BeamFamily : public templatetest::StructuralTest {
protected:
    void SetUp() override
    {
        StructuralTest::SetUp();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
    }
    void Beam(bool flag = false) { Utility::InitBeamFamilyDocument(doc.get(), flag); }
    // Needs the planes and parameter rows that Beam leaves, so it is called after it. On a
    // document without them it stops with a warning.
    void Body() { Utility::CreateBuiltInGeneralBeamBody(doc.get()); }
};

// The order is the order in which the template makes the rows. The failure test depends on it:
// with the name of the rotation taken, the last row made is the section height, the one just above
// it here.
const std::vector<ExpectedRow> kBeamRows = {
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, 0, false, vexo::PPT_Formula, tesk::FPT_Length},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, 0, false, vexo::PPT_Formula, tesk::FPT_Length},
    {&GetParamDef_BeamStructureTypeBuiltInParameter, 0, true, vexo::PPT_Value, tesk::FPT_Integer, {L"框架梁", L"二次结构梁"}},
    {&GetParamDef_RectSectionWidthBuiltInParameter, 600, false, vexo::PPT_Value, tesk::FPT_Length},
    {&GetParamDef_RectSectionHeightBuiltInParameter, 1000, false, vexo::PPT_Value, tesk::FPT_Length},
    {&GetParamDef_SectionRotateAngleBuiltInParameter, 0, true, vexo::PPT_Value, tesk::FPT_Angle},
    {&GetParamDef_SectionTypeBuiltInParameter, 2, false, vexo::PPT_Formula, tesk::FPT_Integer},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true, vexo::PPT_Formula, tesk::FPT_Length},
};

// A distance stands midway between its planes: 4000 / 2 = 2000 along x, -1000 / 2 = -500 along z.
// The last entry names three planes and has no driving parameter; its 0.5 is a ratio that keeps
// the centre plane halfway, not a length. Another test picks entries by index, so their order
// matters.
const std::vector<ExpectedDimension> kBeamDimensions = {
    {{L"右", L"左右中心"}, {2000, 800, 0}, 500, kPlanNormal, &GetParamDef_LineFamilyLengthBuiltInParameter, 4000},
    {{L"底", L"上下中心"}, {0, 800, -500}, 500, kSideNormal, &GetParamDef_RectSectionHeightBuiltInParameter, 1000},
    {{L"后", L"前"}, {0, 0, 400}, 500, kSideNormal, &GetParamDef_RectSectionWidthBuiltInParameter, 600},
    {{L"前", L"前后中心", L"后"}, {0, 0, -1400}, 500, kSideNormal, nullptr, 0.5},
};

TEST_F(BeamFamily, RowsWithTheirCorrectedTypesPlanesAndDimensions)
{
    Beam();
    EXPECT_TRUE(Warnings().empty());
    ExpectRows(kBeamRows);
    EXPECT_EQ(Placement(), 4);
    // The family holds two definitions besides those in the table, so a row added to the template
    // needs one there too. In the planes below, the number after a normal is the position along
    // it: 右 faces -x at -4000, which is x = 4000, and 底 faces -z at 1000, which is z = -1000.
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), kBeamRows.size() + 2);
    // Planes made along -y ("右") or +y ("底") face -x and -z; "前" and "后" along +x with +z face -y.
    ExpectPlanes({
        {L"右", -Vector3d::UnitX, -4000, vexo::PRTRP_Right, {-750, -1400}, {750, 400}},
        {L"底", -Vector3d::UnitZ, 1000, vexo::PRTRP_Bottom, {-800, -400}, {800, 4400}},
        {L"后", -Vector3d::UnitY, -300, vexo::PRTRP_Back, {-400, -1400}, {4400, 400}},
        {L"前", -Vector3d::UnitY, 300, vexo::PRTRP_Front, {-400, -1400}, {4400, 400}},
        {L"左右中心", Vector3d::UnitX, 0, vexo::PRTRP_DefaultY, {-1000, -1000}, {1000, 1000}}, // as the host made it
        {L"前后中心", -Vector3d::UnitY, 0, vexo::PRTRP_DefaultX, {-500, -1500}, {4500, 500}},
        {L"上下中心", Vector3d::UnitZ, 0, vexo::PRTRP_DefaultZ, {-500, -2500}, {4500, 2500}},
    });
    ExpectDimensions(Dimensions(), kBeamDimensions);
    EXPECT_TRUE(Forms<tesk::IFamilySweep>().empty()) << "the template makes no body";

    // The flag changes nothing.
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
    Beam(true);
    ExpectRows(kBeamRows);
    ExpectDimensions(Dimensions(), kBeamDimensions);
    // The four planes the template makes and the three default ones of the host.
    EXPECT_EQ(Planes().size(), 7u);
}

TEST_F(BeamFamily, WithoutALevelOrCentrePlaneTheConstraintsThatNeedItAreLeftOutSilently)
{
    struct Case {
        const char* what;
        int missingPlane; // the n-th default plane the host does not make
        // Indices into kBeamDimensions of the entries that are still made.
        std::vector<std::size_t> dimensions;
    };
    // Without the level plane only the height, entry 1, is lost. Without the plane y = 0 the width
    // goes along with the equal spacing, although it is measured between 后 and 前 alone, so entries
    // 0 and 1 remain.
    const Case cases[] = {{"no level plane", 3, {0, 2, 3}}, {"no centre plane y = 0", 2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        // Armed before the document is created, because the host makes the default planes along
        // with it. The reset comes earlier still, so that nothing from the previous case is left.
        vexo::FaultInjection::Get().FailNth("default-reference-plane", c.missingPlane);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
        Beam();
        EXPECT_TRUE(Warnings().empty());
        std::vector<ExpectedDimension> expected;
        for (std::size_t i : c.dimensions) expected.push_back(kBeamDimensions[i]);
        ExpectDimensions(Dimensions(), expected);
    }
    // The default Y plane is needed: it must answer the query.
    vexo::testing::ResetHost();
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
    // The plane stays in the document and only loses its default mark, so the query for it comes
    // back empty while the count of planes remains seven.
    DefaultPlane(vexo::PRTRP_DefaultY)->SetIsDefaultReferencePlane(false);
    Beam();
    EXPECT_EQ(Warnings(), Warned{L"默认的Y参照平面为空"});
    // The template makes its own planes before it asks for this one and its constraints after, so
    // all planes stand and no constraint does.
    EXPECT_EQ(ConstraintCount(), 0u);
    EXPECT_EQ(Planes().size(), 7u);
}

TEST_F(BeamFamily, EachFailureEndsTheTemplateWithItsWarning)
{
    struct Case {
        const char* what;
        // Runs on the new document, before the template is applied to it.
        std::function<void()> prepare;
        Warned warnings;
        std::size_t dimensions;
        BuiltIn lastRow; // the last row made
    };
    // Both helpers return a function instead of acting at once, so the work is done inside the
    // loop on that case's document and not while the table is being built.
    auto taken = [this](const wchar_t* name) { return [this, name] { ASSERT_TRUE(Taken(name)); }; };
    auto fail = [](const char* kind, int nth) { return [=] { vexo::FaultInjection::Get().FailNth(kind, nth); }; };
    const Warned& refused = templatetest::kRefusedRow;
    // Warnings come in the order they are raised: first those of the refused row, then the one
    // with which the template gives up.
    auto then = [&](const wchar_t* w) {
        Warned out = refused;
        out.push_back(w);
        return out;
    };
    // Rows are made before planes and planes before constraints, so a refused plane leaves the
    // length as last row and no dimension. Refusing the second dimension leaves the first one. The
    // fourth constraint belongs to the equal spacing, after three distances; its dimension exists
    // by then, so four remain.
    const Case cases[] = {
        // A face tag's result is not looked at: the template goes on to the end.
        {"a face tag's name taken", taken(L"ExteriorFaceNodeTag"), refused, 4, &GetParamDef_LineFamilyLengthBuiltInParameter},
        {"the rotation's name taken", taken(L"SectionRotateAngle"), then(L"创建梁模板参数有问题"), 0,
         &GetParamDef_RectSectionHeightBuiltInParameter},
        {"the length's name taken", taken(L"LineFamilyLength"), then(L"创建墙模板参数有问题"), 0,
         &GetParamDef_SectionTypeBuiltInParameter},
        {"the second plane refused", fail("reference-plane-creation", 2), {L"创建参照平面失败"}, 0,
         &GetParamDef_LineFamilyLengthBuiltInParameter},
        {"something in the plane category that is no plane", [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); },
         {L"pRefPlane为空"}, 0, &GetParamDef_LineFamilyLengthBuiltInParameter},
        {"the height distance refused", fail("dimension-creation", 2), {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 1,
         &GetParamDef_LineFamilyLengthBuiltInParameter},
        {"the spacing's ratio refused", fail("constraint-creation", 4), {L"创建等分约束失败"}, 4,
         &GetParamDef_LineFamilyLengthBuiltInParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
        c.prepare();
        Beam();
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Dimensions().size(), c.dimensions);
        // The rows up to the one that failed, with their types corrected.
        const auto rows = fm->GetFamilyParameterDefinitions();
        EXPECT_EQ(rows.back()->GetName(), c.lastRow()->GetName());
        // The row is missing when the rotation fails, since it would have come after it, so the
        // type is checked only where the row exists.
        if (const auto* sectionType = Definition(&GetParamDef_SectionTypeBuiltInParameter)) {
            EXPECT_EQ(sectionType->GetParameterType(), tesk::FPT_Integer);
        }
    }
    vexo::testing::ResetHost();
    Utility::InitBeamFamilyDocument(nullptr, false);
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitBeamFamilyDocument(project.get(), false);
    // Has a manager, but not yet the coordinate system parameter the template looks for. The three
    // calls thus stop at three successive checks: document, manager, definition.
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitBeamFamilyDocument(bare.get(), false);
    EXPECT_EQ(Warnings(), (Warned{L"pDbDoc为空", L"pFamilyManager为空", L"CoordinateSystemBuiltInParameter参数定义为空"}));
}

TEST_F(BeamFamily, TheBodyIsDrawnSmallAndTheSolveDrivesItsSectionToTheParameters)
{
    Beam();
    Body();
    EXPECT_TRUE(Warnings().empty());
    tesk::IFamilySweep* sweep = Sweep();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->GetOption(), 0);
    // The order of the sketches matters: the first is the path and the second the section swept
    // along it.
    tesk::IFamilySketch2D* path = sweep->GetFirstSketch();
    tesk::IFamilySketch2D* profile = sweep->GetSecondSketch();
    ASSERT_TRUE(path && profile);
    EXPECT_FALSE(path->IsActive());
    EXPECT_FALSE(profile->IsActive());
    // On the work planes of the left view and the base level.
    EXPECT_EQ(profile->GetSketchPlane()->GetCoordinate(), vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ));
    // The path lies in XY and the section in YZ. As y cross z is x, the section stands square to
    // the path.
    EXPECT_EQ(path->GetSketchPlane()->GetCoordinate(), vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY));
    EXPECT_EQ(profile->GetSketchPlane()->GetSketchId(), profile->GetElementId());
    EXPECT_EQ(SketchMembers(profile),
              (std::vector<std::string>{"12 line0.end line1.start", "12 line1.end line2.start", "12 line2.end line3.start",
                                        "12 line3.end line0.start", "20 axis0 line2", "8 axis0 line1", "dimension",
                                        "4 line1 axis1 line3"}));
    // Both ends of the path are tied to planes. The length parameter drives the distance between
    // those planes, and that is how a new length reaches the body.
    EXPECT_EQ(SketchMembers(path), (std::vector<std::string>{"20 左右中心 line0.start", "20 右 line0.end"}));

    // The section's distances, offset 50, in the sketch; drawn 300 by 600 they read so until solved.
    const auto made = Dimensions();
    ASSERT_EQ(made.size(), 7u); // the template's four, then width, height and the equal spacing
    const struct {
        Vector3d position;
        double offset;
        BuiltIn driver;
        double drawn, solved;
    } section[] = {{{0, 0, 400}, 50, &GetParamDef_RectSectionWidthBuiltInParameter, 300, 600},
                   {{0, 650, -300}, 50, &GetParamDef_RectSectionHeightBuiltInParameter, 600, 1000},
                   {{0, 0, -1000}, 500, nullptr, 0.5, 0.5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& [dimension, constraint] = made[4 + i];
        EXPECT_EQ(dimension->GetPosition(), section[i].position);
        EXPECT_EQ(dimension->GetOffset(), section[i].offset);
        EXPECT_EQ(dimension->GetSketchId(), profile->GetElementId());
        EXPECT_EQ(constraint->GetSketchId(), profile->GetElementId());
        EXPECT_EQ(constraint->GetCoordinate().Z(), kSideNormal);
        // The equal spacing has no parameter behind it, so only width and height are checked for a
        // driver.
        if (section[i].driver) {
            EXPECT_TRUE(constraint->IsCreationFinished());
            EXPECT_EQ(constraint->GetDrivingParameterId(), Definition(section[i].driver)->GetElementId());
        }
        // The drivers are already attached, yet the sketch still measures 300 by 600, because
        // attaching a parameter does not move anything until the solve.
        EXPECT_NEAR(Measured(constraint), section[i].drawn, 1e-9);
    }
    // 300 * 600 * 4000, regenerated by the body itself.
    ExpectSolid({7.2e8, 1, 6, {0, -150, -600}, {4000, 150, 0}}, "drawn");

    // The solve moves the sketch lines and the regeneration then builds the solid from them, so
    // they are needed in this order.
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    ASSERT_TRUE(Regenerate());
    // The ratio stays at 0.5, so the width grows to both sides, from 150 to 300 each way. The top
    // stays at z = 0 and the whole added height goes down, from -600 to -1000.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Measured(made[4 + i].constraint), section[i].solved, 1e-6) << i;
    // 600 * 1000 * 4000
    ExpectSolid({2.4e9, 1, 6, {0, -300, -1000}, {4000, 300, 0}}, "solved");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BeamFamily, SectionAndLengthChangesReachTheSolid)
{
    struct Row {
        const char* what;
        BuiltIn parameter;
        double value;
        Expected solid;
    };
    // Each row changes one parameter of the 600 by 1000 by 4000 beam. Width 800 shows as 400 to
    // each side in y, height 1200 as a bottom at -1200, and length 5000 as the far end in x.
    const Row rows[] = {
        {"width", &GetParamDef_RectSectionWidthBuiltInParameter, 800, {3.2e9, 1, 6, {0, -400, -1000}, {4000, 400, 0}}},    // 800 * 1000 * 4000
        {"height", &GetParamDef_RectSectionHeightBuiltInParameter, 1200, {2.88e9, 1, 6, {0, -300, -1200}, {4000, 300, 0}}}, // 600 * 1200 * 4000
        {"length", &GetParamDef_LineFamilyLengthBuiltInParameter, 5000, {3e9, 1, 6, {0, -300, -1000}, {5000, 300, 0}}},    // 600 * 1000 * 5000
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new document for each row, so that the changes do not add up.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
        Beam();
        Body();
        // Changed after the body is made, so the value has to travel through the constraints and
        // not through the creation of the body.
        ASSERT_TRUE(Set(r.parameter, r.value));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ASSERT_TRUE(Regenerate());
        ExpectSolid(r.solid, r.what);
    }
}

TEST_F(BeamFamily, TheBodyStopsAtTheFirstMissingPieceWithItsWarning)
{
    struct Case {
        const char* what;
        std::function<void()> prepare; // on a document the template prepared
        Warned warnings;
        // Sketches that remain after the failure; what was made before it is not taken back.
        std::size_t sketches;
    };
    auto fail = [](const char* kind, int nth) { return [=] { vexo::FaultInjection::Get().FailNth(kind, nth); }; };
    // Faults count from the moment they are armed, after the template has run, so only the body's
    // own pieces matter. Curves 1 to 4 are the sides of the section and the fifth is the path.
    // Constraints 1 to 6 are the four corner joins and two ties to an axis, which makes the width
    // the seventh and the height the eighth.
    const Case cases[] = {
        {"no 右: a document the template did not prepare", [this] { NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM); },
         {L"参照平面获取失败！"}, 0},
        {"something in the plane category that is no plane", [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); },
         {L"pRefPlane为空"}, 0},
        {"the profile's sketch plane refused", fail("sketch-plane-creation", 1), {L"无法创建SketchPlane"}, 0},
        {"the path's sketch refused", fail("sketch-creation", 2), {L"无法创建Sketch"}, 1},
        {"a side of the section refused", fail("sketch-curve-creation", 4), {L"Create FamLine1 failed! "}, 2},
        // Nothing is driven when a distance is missing.
        {"the width distance refused", fail("dimension-creation", 1), {L"距离约束创建失败! "}, 2},
        {"the height distance refused", fail("constraint-creation", 8), {L"距离约束创建失败! "}, 2},
        {"the spacing refused", fail("dimension-creation", 3), {L"创建等分约束失败"}, 2},
        {"the path line refused", fail("sketch-curve-creation", 5), {L"Create FamLine1 failed! "}, 2},
        {"the sweep refused", fail("form-creation", 1), {L"放样体创建失败! "}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
        Beam();
        // Comes after Beam, unlike in the template's failure test, so the fault hits the body and
        // not the template. The first case even replaces the prepared document with an empty one.
        c.prepare();
        Body();
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), c.sketches);
        EXPECT_TRUE(Forms<tesk::IFamilySweep>().empty());
    }

    // Without its section parameters the body stops before the equal spacing.
    vexo::testing::ResetHost();
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM);
    // The body finds this plane by its name, so a hand-made 右 is enough to get past the lookup
    // while the section parameters are still absent.
    vexo::IReferencePlane* right = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {4000, 750, 0}, {4000, -750, 0}, Vector3d::UnitZ);
    right->GetBasicInformation()->SetName(L"右");
    Body();
    EXPECT_EQ(Warnings(), Warned{L"pFamParameterDefinition为空"});
    // Width and height are both made before their parameters are looked up. The lookup fails, so
    // the two remain without a driver and the equal spacing is never reached.
    EXPECT_EQ(Dimensions().size(), 2u);
    EXPECT_FALSE(Dimensions()[0].constraint->GetDrivingParameterId().GetIsValidId());

    vexo::testing::ResetHost();
    Utility::CreateBuiltInGeneralBeamBody(nullptr);
    EXPECT_EQ(Warnings(), Warned{L"pDbDoc为空"});
}

} // namespace
