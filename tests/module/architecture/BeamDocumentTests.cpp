// The beam family documents: the rows of the straight, sloped, arc, customized-profile and T beams,
// the skeleton of planes they share with its three constraints, where the planes lie once solved,
// and the warnings of every step that can fail.
#include "BeamFixture.h"

#include "VexoModel/Document.h"

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::BeamTest;
using archtest::Warnings;
using templatetest::BuiltIn;
using templatetest::Footprint;
using vexo::Vector3d;

// These tags only pick the reader in BeamDocument::Value. They are not the document's own
// parameter type: that is checked through parameterType, which is 2 in every row here, integer and
// double alike.
constexpr int kInt = 1, kDouble = 0;

// The tables fill this by position, so a new or moved field shifts the meaning of each row below.
// An integer row keeps its expected value as a double as well, so that one comparison serves both
// kinds.
struct RowExpected {
    BuiltIn parameter;
    int kind; // kInt or kDouble
    double value;
    bool isInstance;
    int processType;
    int parameterType;
};

// Rows every beam document shares in its own order, by family.
const RowExpected kExterior{&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 0, false, 4, 2};
const RowExpected kInterior{&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 0, false, 4, 2};
// The default width does not match the planes as made: front and back start 400 apart, at -200 and
// 200, and only a solve brings them to -300 and 300.
const RowExpected kWidth{&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 600, false, 3, 2};
const RowExpected kHeight{&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 1000, false, 3, 2};
const RowExpected kRectangular{&GetParamDef_SectionTypeBuiltInParameter, kInt, 2, false, 4, 2};
// An instance row, unlike the section rows above. Its 4000 is also where the right plane is first
// made, so with the default length a solve leaves that plane in place.
const RowExpected kLength{&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, 4, 2};
const RowExpected kHighFormwork{&GetParamDef_IsHighFormworkBuiltInParameter, kInt, 0, true, 3, 2};

using Init = bool (*)(vexo::IDocument*);

// One family's whole expectation. The rows must stand in the order the document creates them,
// because the test compares them by index, and width decides how many dimensions and constraints
// are expected.
struct Family {
    const char* name;
    Init init;
    std::vector<RowExpected> rows; // after CoordinateSystem and InstancePlacementType
    BuiltIn width;                 // drives "后" to "前"; null: nothing does
};

// The section type tells the families apart: 2 for the rectangular ones, 6 for the customized
// profile, 5 for the T beam. The sloped beam has two offset rows in place of the height, so eight
// rows against seven. The T beam puts its length second, before the profile rows.
// InitBeamFamilyDocument takes a second argument, so it is wrapped in lambdas without captures,
// which convert to Init.
const Family kFamilies[] = {
    {"beam", [](vexo::IDocument* d) { return Arch::InitBeamFamilyDocument(d, false); },
     {kExterior, kInterior, kWidth, kHeight, kRectangular, kLength, kHighFormwork}, &GetParamDef_RectSectionWidthBuiltInParameter},
    {"sloped beam", [](vexo::IDocument* d) { return Arch::InitBeamFamilyDocument(d, true); },
     {kExterior, kInterior, kWidth, {&GetParamDef_StartOffsetBuiltInParameter, kDouble, 0, true, 3, 2},
      {&GetParamDef_EndOffsetBuiltInParameter, kDouble, 0, true, 3, 2}, kRectangular, kLength, kHighFormwork},
     &GetParamDef_RectSectionWidthBuiltInParameter},
    {"arc beam", &Arch::InitArcBeamFamilyDocument,
     {kExterior, kInterior, kWidth, kHeight, kRectangular, kLength, kHighFormwork}, &GetParamDef_RectSectionWidthBuiltInParameter},
    {"customized beam", &Arch::InitCustomizedProfileBeamFamilyDocument,
     {{&GetParamDef_SectionTypeBuiltInParameter, kInt, 6, false, 3, 2}, kLength, kHighFormwork}, nullptr},
    {"T beam", &Arch::InitModelTBeamFamilyDocument,
     {{&GetParamDef_SectionTypeBuiltInParameter, kInt, 5, false, 4, 2},
      kLength,
      {&GetParamDef_ProfileBreadthBuiltInParameter, kDouble, 600, false, 3, 2},
      {&GetParamDef_ProfileHeightPart1BuiltInParameter, kDouble, 200, false, 3, 2},
      {&GetParamDef_ProfileBreadthPart1BuiltInParameter, kDouble, 200, false, 3, 2},
      {&GetParamDef_ProfileHeightPart2BuiltInParameter, kDouble, 200, false, 3, 2},
      {&GetParamDef_ProfileHeightPart3BuiltInParameter, kDouble, 400, false, 3, 2},
      {&GetParamDef_ProfileBreadthOffsetBuiltInParameter, kDouble, 0, false, 3, 2},
      kHighFormwork},
     &GetParamDef_ProfileBreadthBuiltInParameter},
};

// SetUp has already made a beam document when a test body starts. Tests that run a table of cases
// reset the host and make a new document on each pass, so what one case leaves in its document
// cannot count in the next.
class BeamDocument : public BeamTest {
protected:
    // An integer value converts to double exactly, so the caller can compare with plain equality
    // for both kinds.
    double Value(const RowExpected& r) const { return r.kind == kInt ? Int(r.parameter) : Number(r.parameter); }
    std::vector<std::wstring> Names(const std::vector<const vexo::IGraphicsNodeReference*>& references) const
    {
        return ReferenceNames(references);
    }
};

// Runs the same checks on all five families. Values, flags and types are read back through the
// family manager after the init, before any solve.
TEST_F(BeamDocument, EachFamilyHasItsRowsInOrderAfterTheCoordinateSystemAndPlacement)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(f.init(doc.get()));
        EXPECT_TRUE(Warnings().empty());
        EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 4);
        vexo::Coordinate3d first, second;
        ASSERT_NE(CoordinateSystem(), nullptr);
        ASSERT_TRUE(CoordinateSystem()->GetCoordinates(first, second)); // two default systems
        EXPECT_EQ(first, vexo::Coordinate3d());
        EXPECT_EQ(second, vexo::Coordinate3d());

        const std::vector<tesk::IFamilyParameterDefinition*> definitions = fm->GetFamilyParameterDefinitions();
        // Has to be an ASSERT: the loop below indexes up to 2 + rows - 1, and a shorter list would
        // be read past its end.
        ASSERT_EQ(definitions.size(), 2 + f.rows.size());
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const RowExpected& r = f.rows[i];
            SCOPED_TRACE(r.parameter()->GetName());
            // Compares pointers: the definition found by its built-in parameter must be the very
            // object at this position, which proves the order as well as the presence of the row.
            EXPECT_EQ(definitions[2 + i], Definition(r.parameter));
            EXPECT_EQ(Value(r), r.value);
            EXPECT_EQ(definitions[2 + i]->IsInstance(), r.isInstance);
            EXPECT_EQ(definitions[2 + i]->GetProcessType(), r.processType);
            EXPECT_EQ(definitions[2 + i]->GetParameterType(), r.parameterType);
            EXPECT_EQ(definitions[2 + i]->GetFormula(), L"");
        }
        // 3 default planes and 4 of the beam; the length, and with a width its distance and spacing,
        // each a dimension and its constraint
        EXPECT_EQ(Print(), (Footprint{2 + f.rows.size(), 7, f.width ? 6u : 2u, 0, 4}));
    }
}

// Looks at the planes as the init leaves them, with no solve, so front and back are still at 200
// either side although the width row says 600.
TEST_F(BeamDocument, FourPlanesOfTheirTypesAndExtentsAndTheDefaultPlanesResized)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    struct PlaneExpected {
        const wchar_t* name;
        // The default types are not named after the normal: the plane of type DefaultY has its
        // normal along X and marks the start of the beam, and the one of type DefaultX has its
        // normal along Y.
        vexo::ProjectReferenceTypeOfReferencePlane type;
        bool isDefault;
        Vector3d normal; // either way
        double at;       // along the normal's axis
        vexo::Vector2d lower, upper;
    };
    const PlaneExpected planes[] = {
        {L"左右中心", vexo::PRTRP_DefaultY, true, Vector3d::UnitX, 0, {-1000, -1000}, {1000, 1000}},
        {L"前后中心", vexo::PRTRP_DefaultX, true, Vector3d::UnitY, 0, {-500, -1100}, {4500, 500}},
        {L"上下中心", vexo::PRTRP_DefaultZ, true, Vector3d::UnitZ, 0, {-500, -2500}, {4500, 2500}},
        {L"右", vexo::PRTRP_Right, false, Vector3d::UnitX, 4000, {-2500, -1000}, {2500, 400}},
        {L"底", vexo::PRTRP_Bottom, false, Vector3d::UnitZ, -600, {-2500, -400}, {2500, 4400}},
        {L"后", vexo::PRTRP_Back, false, Vector3d::UnitY, 200, {-400, -1000}, {4400, 400}},
        {L"前", vexo::PRTRP_Front, false, Vector3d::UnitY, -200, {-400, -1000}, {4400, 400}},
    };
    const std::vector<vexo::IReferencePlane*> all = Planes();
    // The loop indexes the table by the document's planes, so the counts must agree before it
    // starts.
    ASSERT_EQ(all.size(), std::size(planes));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlaneExpected& e = planes[i];
        SCOPED_TRACE(vexo::StringUtil::ToString(e.name));
        const vexo::IReferencePlane* p = all[i]; // made in this order
        EXPECT_EQ(p->GetBasicInformation()->GetName(), e.name);
        EXPECT_EQ(p->GetProjectReferenceType(), e.type);
        EXPECT_EQ(p->IsDefaultReferencePlane(), e.isDefault);
        // For unit normals an absolute dot product of 1 means parallel, whichever way the plane
        // faces. The position below is measured along the expected normal instead of the plane's
        // own, so the bottom reads -600 even if its normal points down.
        EXPECT_NEAR(std::fabs(p->GetNormal().Dot(e.normal)), 1, 1e-12);
        EXPECT_NEAR(p->GetOrigin().Dot(e.normal), e.at, 1e-9);
        EXPECT_EQ(p->GetMinPoint(), e.lower);
        EXPECT_EQ(p->GetMaxPoint(), e.upper);
    }
}

// Relies on the order of creation: length, then width, then centring. The fault numbers in the
// failure test below count in the same order.
TEST_F(BeamDocument, TheLengthTheDrivenWidthAndTheCentringAreTheThreeConstraints)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    const std::vector<templatetest::Dimensioned> made = Dimensions();
    ASSERT_EQ(made.size(), 3u);
    const vexo::Coordinate3d plan;
    // Spanned by Y and Z, thus square to the beam's length. The width and centring dimensions are
    // placed in it, at heights 400 and -800, while the length lies in the default coordinate.
    const vexo::Coordinate3d across(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
    struct ConstraintExpected {
        const char* name;
        tesk::FamilyConstraintType type;
        // Compared in order. The centring names the centre plane between front and back, and that
        // middle place is what the ratio of 0.5 refers to.
        std::vector<std::wstring> references; // in the dimension and the constraint alike
        BuiltIn driver;                       // null: none
        Vector3d position;
        const vexo::Coordinate3d* coordinate;
        bool equalSpacing;
    };
    const ConstraintExpected expected[] = {
        {"length", tesk::FCT_Distance, {L"右", L"左右中心"}, &GetParamDef_LineFamilyLengthBuiltInParameter, {2000, 700, 0}, &plan, false},
        {"width", tesk::FCT_Distance, {L"后", L"前"}, &GetParamDef_RectSectionWidthBuiltInParameter, {0, 0, 400}, &across, false},
        {"centring", tesk::FCT_DistanceRatio, {L"前", L"前后中心", L"后"}, nullptr, {0, 0, -800}, &across, true},
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        const ConstraintExpected& e = expected[i];
        SCOPED_TRACE(e.name);
        ASSERT_NE(made[i].constraint, nullptr);
        EXPECT_EQ(made[i].constraint->GetConstraintType(), e.type);
        EXPECT_EQ(Names(made[i].dimension->GetReferences()), e.references);
        EXPECT_EQ(Names(made[i].constraint->GetReferences()), e.references);
        for (const vexo::IGraphicsNodeReference* r : made[i].constraint->GetReferences()) {
            EXPECT_EQ(r->GetGraphicsNodeId(), vexo::GraphicsNodeId(1));
            EXPECT_EQ(r->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);
        }
        // Only the two distances have a driving parameter; the centring must hold the invalid id,
        // as it follows from the planes alone.
        EXPECT_EQ(made[i].constraint->GetDrivingParameterId(),
                  e.driver ? ParameterId(e.driver) : vexo::ElementId::InvalidID);
        EXPECT_EQ(made[i].dimension->GetPosition(), e.position);
        EXPECT_EQ(made[i].dimension->GetOffset(), 500);
        EXPECT_EQ(made[i].dimension->GetCoordinate(), *e.coordinate);
        EXPECT_EQ(made[i].constraint->GetCoordinate(), *e.coordinate);
        EXPECT_EQ(made[i].dimension->IsEqualSpacing(), e.equalSpacing);
        EXPECT_FALSE(made[i].dimension->GetSketchId().GetIsValidId()); // in space
    }
    // With the centre plane halfway between front and back, a width of 600 falls as 300 on each
    // side. The width constraint alone would fix their distance but not where the pair lies.
    EXPECT_EQ(dynamic_cast<tesk::FamilyDistanceRatioConstraint*>(made[2].constraint)->GetRatio(), 0.5);
    EXPECT_TRUE(made[0].constraint->IsCreationFinished());
    EXPECT_TRUE(made[1].constraint->IsCreationFinished());
}

// A missing centre plane or width id is no failure for the plane builder: it returns true without
// a warning, ties the length, and leaves front and back where they were made, tied to nothing.
TEST_F(BeamDocument, WithoutAWidthToDriveOnlyTheLengthIsTied)
{
    struct Case {
        const char* name;
        int missingDefault; // the default plane the document is made without; 0: none
        vexo::ElementId width;
    };
    // The first case passes an id other than InvalidID, so that the missing plane is the reason
    // the width is left out. Number 2 is the front-back centre plane, as the default planes are
    // made in the order left-right, front-back, top-bottom.
    const Case cases[] = {
        {"no front-back centre plane", 2, vexo::ElementId(1)},
        {"the invalid width id", 0, vexo::ElementId::InvalidID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // Must stand between the reset and the new document: the default planes are made along
        // with the document, so a fault set later would come too late.
        if (c.missingDefault) vexo::FaultInjection::Get().FailNth("default-reference-plane", c.missingDefault);
        NewBeamDocument();
        // The plane builder drives the length constraint from this row and returns false without
        // it. Here the row is added by hand, because the builder is called directly and not
        // through the init.
        ASSERT_TRUE(Row(&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true));
        EXPECT_TRUE(Access::AddBeamFamilyReferencePlane(doc.get(), c.width));
        EXPECT_TRUE(Warnings().empty());
        const std::vector<templatetest::Dimensioned> made = Dimensions();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(ReferenceNames(made[0].constraint->GetReferences()), (std::vector<std::wstring>{L"右", L"左右中心"}));
        EXPECT_NE(Plane(L"前"), nullptr);
        EXPECT_NE(Plane(L"后"), nullptr);
    }
}

TEST_F(BeamDocument, AnElementOfThePlaneCategoryThatIsNoPlaneIsPassedOver)
{
    // Added before the init, so that it is already in the category while the beam's planes are
    // made and tied. All three constraints must still come out.
    vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Dimensions().size(), 3u);
}

// The start of the beam needs both the DefaultY type and the default flag. The plane made here has
// the type and lies at x = 0, yet it is not accepted.
TEST_F(BeamDocument, APlaneOfTheStartTypeThatIsNoDefaultPlaneIsNoStart)
{
    vexo::testing::ResetHost();
    vexo::FaultInjection::Get().FailNth("default-reference-plane", 1); // no "左右中心"
    NewBeamDocument();
    vexo::IReferencePlane* own = PlaneX(0, L"x = 0");
    ASSERT_NE(own, nullptr);
    own->SetProjectReferenceType(vexo::PRTRP_DefaultY);
    ASSERT_TRUE(Row(&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true));
    EXPECT_FALSE(Access::AddBeamFamilyReferencePlane(doc.get(), vexo::ElementId::InvalidID));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"默认的Y参照平面为空"});
    // Two default planes are left, one was made by the test and four by the builder. The start is
    // looked for only after the beam's planes exist, so failing there does not take them back.
    EXPECT_EQ(Planes().size(), 2u + 1 + 4); // the four planes stay
    EXPECT_EQ(ConstraintCount(), 0u);
}

// The builder does not look for planes it made before. After a second call the names are no longer
// unique, and finding a plane by name cannot tell the two sets apart.
TEST_F(BeamDocument, ASecondCallMakesASecondSetOfPlanesOfTheSameNames)
{
    ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false));
    const vexo::ElementId width = ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter);
    ASSERT_TRUE(Access::AddBeamFamilyReferencePlane(doc.get(), width));
    std::vector<std::wstring> names;
    for (const vexo::IReferencePlane* p : Planes()) names.push_back(p->GetBasicInformation()->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"左右中心", L"前后中心", L"上下中心", L"右", L"底", L"后", L"前", L"右", L"底",
                                                L"后", L"前"}));
    EXPECT_EQ(Dimensions().size(), 6u);
}

// Setting a parameter does not move a plane by itself; the solve does. A width of 900 must put
// front and back at -450 and 450, and a length of 5500 must put the right plane at x = 5500. Even
// the default case moves planes, from 200 to 300 on each side.
TEST_F(BeamDocument, OnceSolvedTheFrontAndBackLieHalfTheWidthOutTheRightAtTheLengthTheBottomUnmoved)
{
    struct Case {
        const char* name;
        bool sloped;
        double width, length; // set before the solve
    };
    const Case cases[] = {{"defaults", false, 600, 4000}, {"changed", false, 900, 5500}, {"sloped, changed", true, 450, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), c.sloped));
        ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, c.width));
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, c.length));
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);
        // A plane that cannot be found reads as -99999, so a missing plane fails these comparisons
        // too.
        EXPECT_NEAR(At(L"前", 1), -c.width / 2, 1e-6);
        EXPECT_NEAR(At(L"后", 1), c.width / 2, 1e-6);
        EXPECT_NEAR(At(L"右", 0), c.length, 1e-6);
        // None of the constraints refers to the bottom plane, so neither the width nor the length
        // reaches it.
        EXPECT_NEAR(At(L"底", 2), -600, 1e-9);
        EXPECT_NEAR(At(L"前后中心", 1), 0, 1e-12);
    }
}

TEST_F(BeamDocument, TheWarningsOfEachStepThatFailsAndWhatThatStepLeaves)
{
    using Setup = void (*)(BeamDocument&);
    struct Case {
        const char* name;
        // Takes the fixture as an argument because a lambda converted to a function pointer cannot
        // capture it. Calls through that reference need public access, which is why BeamTest
        // republishes TakeName.
        Setup setup;
        bool sloped;
        std::vector<std::wstring> warnings;
        // Shows how far the init came, since nothing is rolled back: 3 when a row fails before the
        // planes, 5 when the third of the four planes fails, 7 when a dimension, a constraint or
        // the last row fails.
        std::size_t planes; // afterwards, the three default ones included
    };
    const std::wstring taken = L"族参数添加失败，已经有同名参数？";
    const std::wstring noDefinition = L"pFamParameterDefinition为空";
    // Warnings run from the innermost step outwards: a taken name first reports the failed add,
    // then the missing definition, then the init's own message. The high-formwork row is added
    // after the planes, so its failure leaves 7 where the other rows leave 3.
    const Case cases[] = {
        {"a face tag row", [](BeamDocument& t) { t.TakeName(&GetParamDef_InteriorFaceNodeTagBuiltInParameter); }, false,
         {taken, noDefinition, L"创建梁模板参数有问题"}, 3},
        {"the height row", [](BeamDocument& t) { t.TakeName(&GetParamDef_RectSectionHeightBuiltInParameter); }, false,
         {taken, noDefinition, L"创建梁模板参数有问题"}, 3},
        // the sloped document's own failure ends it too
        {"an offset row", [](BeamDocument& t) { t.TakeName(&GetParamDef_EndOffsetBuiltInParameter); }, true,
         {taken, noDefinition, L"创建梁模板参数有问题"}, 3},
        {"the length row", [](BeamDocument& t) { t.TakeName(&GetParamDef_LineFamilyLengthBuiltInParameter); }, false,
         {taken, noDefinition, L"创建梁模板参数有问题"}, 3},
        {"a plane", [](BeamDocument&) { vexo::FaultInjection::Get().FailNth("reference-plane-creation", 3); }, false,
         {L"创建参照平面失败", L"添加梁族文档参照平面失败"}, 5},
        {"the length's dimension", [](BeamDocument&) { vexo::FaultInjection::Get().FailNth("dimension-creation", 1); }, false,
         {L"无法创建FamilyMultiDistanceDimension", L"添加梁族文档参照平面失败"}, 7},
        {"the width's constraint", [](BeamDocument&) { vexo::FaultInjection::Get().FailNth("constraint-creation", 2); }, false,
         {L"无法创建FamilyDistanceConstraint", L"添加梁族文档参照平面失败"}, 7},
        {"the centring dimension", [](BeamDocument&) { vexo::FaultInjection::Get().FailNth("dimension-creation", 3); }, false,
         {L"pMultiDistDim为空", L"添加梁族文档参照平面失败"}, 7},
        {"the centring ratio", [](BeamDocument&) { vexo::FaultInjection::Get().FailNth("constraint-creation", 3); }, false,
         {L"pDistEqualConstraint为空", L"添加梁族文档参照平面失败"}, 7},
        {"the high-formwork row", [](BeamDocument& t) { t.TakeName(&GetParamDef_IsHighFormworkBuiltInParameter); }, false,
         {taken, noDefinition, L"添加梁是否为高支模属性失败"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        // Comes after the new document, so the three default planes are already there and a plane
        // fault counts only the beam's own.
        c.setup(*this);
        EXPECT_FALSE(Arch::InitBeamFamilyDocument(doc.get(), c.sloped));
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Planes().size(), c.planes);
    }

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // Every entry is wrapped in Init because the list needs a single element type, and a lambda
    // and a function pointer are different types.
    for (Init init : {Init{[](vexo::IDocument* d) { return Arch::InitBeamFamilyDocument(d, false); }},
                      Init{&Arch::InitArcBeamFamilyDocument}, Init{&Arch::InitCustomizedProfileBeamFamilyDocument},
                      Init{&Arch::InitModelTBeamFamilyDocument}}) {
        EXPECT_FALSE(init(nullptr));
        EXPECT_FALSE(init(project.get()));
    }
    // The sloped builder is also called directly, as it checks for a null document itself and adds
    // a warning of its own.
    EXPECT_FALSE(Access::InitSlopedBeamFamilyDocument(nullptr));
    EXPECT_TRUE(project->GetAllElements().empty());
    std::vector<std::wstring> expected;
    // Each of the four inits warns once for null and once for the project, which has no family
    // manager. With the sloped builder's single warning that makes nine, in call order.
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {L"pDbDoc为空", L"pFamilyManager为空"});
    expected.push_back(L"pDbDoc为空");
    EXPECT_EQ(Warnings(), expected);
}

// The T beam has its own texts for a failed profile row and a failed plane, but shares those for
// the length and high-formwork rows. The customized beam uses the straight beam's texts.
TEST_F(BeamDocument, TheOtherFamiliesWarnInTheirOwnWords)
{
    struct Case {
        const char* name;
        Init init;
        BuiltIn taken; // null: a plane refused instead
        std::vector<std::wstring> warnings;
    };
    const std::wstring taken = L"族参数添加失败，已经有同名参数？";
    const std::wstring noDefinition = L"pFamParameterDefinition为空";
    const Case cases[] = {
        {"customized, its section type", &Arch::InitCustomizedProfileBeamFamilyDocument, &GetParamDef_SectionTypeBuiltInParameter,
         {taken, noDefinition, L"创建梁模板参数有问题"}},
        {"customized, a plane", &Arch::InitCustomizedProfileBeamFamilyDocument, nullptr,
         {L"创建参照平面失败", L"添加梁族文档参照平面失败"}},
        {"T, its flange width", &Arch::InitModelTBeamFamilyDocument, &GetParamDef_ProfileBreadthBuiltInParameter,
         {taken, noDefinition, L"创建参数失败"}},
        {"T, its length", &Arch::InitModelTBeamFamilyDocument, &GetParamDef_LineFamilyLengthBuiltInParameter,
         {taken, noDefinition, L"创建梁模板参数有问题"}},
        {"T, a plane", &Arch::InitModelTBeamFamilyDocument, nullptr, {L"创建参照平面失败", L"创建参照面失败"}},
        {"T, the high-formwork row", &Arch::InitModelTBeamFamilyDocument, &GetParamDef_IsHighFormworkBuiltInParameter,
         {taken, noDefinition, L"添加梁是否为高支模属性失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        // Either way exactly one step fails. The fault hits the first beam plane, as the default
        // ones were made with the document.
        if (c.taken) TakeName(c.taken);
        else vexo::FaultInjection::Get().FailNth("reference-plane-creation", 1);
        EXPECT_FALSE(c.init(doc.get()));
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(BeamDocument, ALengthTheFamilyLacksOrNoFamilyEndsThePlaneBuilderAfterItsPlanes)
{
    // The fresh document has no length row. The length's dimension and constraint are made before
    // the parameter is looked up, so both stay behind without a driver when the call returns
    // false.
    EXPECT_FALSE(Access::AddBeamFamilyReferencePlane(doc.get(), vexo::ElementId::InvalidID)); // no LineFamilyLength
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFamParameterDefinition为空"});
    EXPECT_EQ(Planes().size(), 7u);
    EXPECT_EQ(Dimensions().size(), 1u); // the length stays undriven
    EXPECT_FALSE(Dimensions()[0].constraint->GetDrivingParameterId().GetIsValidId());

    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // The start is looked for before the length parameter, so this call ends with the start's
    // warning alone, although a project has no length row either.
    EXPECT_FALSE(Access::AddBeamFamilyReferencePlane(project.get(), vexo::ElementId::InvalidID));
    // a project has no default planes either: the planes are made, no start is found
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"默认的Y参照平面为空"});
}

TEST_F(BeamDocument, ADefinitionTheDocumentHasAlreadyKeepsItsOwnTypeAndTakesTheRowsValue)
{
    // Sets up a definition that differs from the init's row on purpose: value 9 instead of 6, an
    // instance parameter instead of a type one, and the formula process type.
    ASSERT_TRUE(tesk::FamTemplateUtility::AddBuiltInParameterDefination(
        doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueInt>(9), GetParamDef_SectionTypeBuiltInParameter()->GetUid(), true, false,
        L"", vexo::PPT_Formula, tesk::FPT_Integer));
    const tesk::IFamilyParameterDefinition* before = Definition(&GetParamDef_SectionTypeBuiltInParameter);
    ASSERT_TRUE(Arch::InitCustomizedProfileBeamFamilyDocument(doc.get()));
    // The same object must still be there: the row reuses the definition with its uid and does not
    // fail as a taken name does. Value and process type are overwritten, to 6 and PPT_Value, while
    // the parameter type and the instance flag stay as first given.
    EXPECT_EQ(Definition(&GetParamDef_SectionTypeBuiltInParameter), before);
    EXPECT_EQ(Int(&GetParamDef_SectionTypeBuiltInParameter), 6);
    EXPECT_EQ(before->GetProcessType(), vexo::PPT_Value);
    EXPECT_EQ(before->GetParameterType(), tesk::FPT_Integer);
    EXPECT_TRUE(before->IsInstance());
}

} // namespace
