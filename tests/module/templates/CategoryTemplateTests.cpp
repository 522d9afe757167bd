// The templates chosen by category and the two dispatchers, the floor and roof templates, the
// line family and the profile family.
#include "TemplateFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/IEditMode.h"

#include <functional>

namespace {

using templatetest::Footprint;
using templatetest::TemplateTest;
using templatetest::Warnings;
using vexo::Vector2d;
using vexo::Vector3d;
using Utility = tesk::FamTemplateUtility;
using Ids = vexo::BuiltInCategoryUniIdentities;

// A new family document: two parameters, three default planes, placement type 0.
const Footprint kUntouched{2, 3, 0, 0, 0};

// Covers the two entry points that pick a template from a category, InitFamilyDocumentByCategory
// and InitFamilyDocument. One table drives both, because they must build the same content; they
// differ in whether the document's own category is rewritten and in who notices a missing
// document.
class Dispatchers : public TemplateTest {};

// Nine cases, two flag values and two dispatchers give 36 runs, each on a document of its own, so
// no run can lean on parameters or planes left by the one before.
TEST_F(Dispatchers, EachCategoryGetsItsTemplateWithTheFlagWhereItCounts)
{
    struct Case {
        const char* name;
        const vexo::UniIdentity* category;
        // The numbers are totals for the whole document, not what the template added. For the
        // window with false: 2 + 4 parameters, 3 + 5 planes, 5 dimensions plus 5 constraints, and
        // placement type 2 at the end. With true the planes fall back to the 3 defaults and the
        // third number to 0, while parameters and placement stay.
        Footprint withFalse, withTrue;
    };
    const Case cases[] = {
        {"window", &Ids::BICU_WINDOW, {6, 8, 10, 0, 2}, {6, 3, 0, 0, 2}},   // 5 planes, 5 dimensions with constraints
        {"door", &Ids::BICU_DOOR, {5, 8, 10, 0, 2}, {5, 3, 0, 0, 2}},
        {"roof", &Ids::BICU_ROOF, {3, 3, 0, 0, 0}, {3, 3, 0, 0, 0}},        // the thickness; placement as it was
        {"line", &Ids::BICU_LINE_FAMILY, {3, 4, 2, 0, 1}, {3, 3, 0, 0, 1}}, // "右" and one driven distance
        {"stair", &Ids::BICU_STAIR, {27, 3, 0, 0, 4}, {27, 3, 0, 0, 4}},    // the assembled type's 25 rows either way
        {"railing", &Ids::BICU_RAILING, {21, 3, 0, 0, 3}, {21, 3, 0, 0, 3}},
        {"profile", &Ids::BICU_PROFILE, {2, 3, 0, 1, 5}, {2, 3, 0, 1, 5}},   // always run with false
        {"nebrix family", &Ids::BICU_NEBRIX_FAMILY, kUntouched, kUntouched},
        {"wall (no template)", &Ids::BICU_WALL, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        for (bool flag : {false, true}) {
            for (bool byCategory : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (flag ? ", true" : ", false") +
                             (byCategory ? ", by category" : ", document only"));
                // Warnings gathered in an earlier run would break the emptiness check below, so
                // the host is reset before the document is made.
                vexo::testing::ResetHost();
                // The document starts as a floor, a category that no row of the table uses. That
                // makes it visible whether a dispatcher wrote the requested category or left the
                // document's own.
                NewDocument(Ids::BICU_FLOOR);
                // InitFamilyDocumentByCategory receives the same category and flag as the other
                // call, which also takes a structure type argument, here SST_None. Whatever
                // differs afterwards comes from the dispatcher and not from the input.
                if (byCategory) Utility::InitFamilyDocumentByCategory(doc.get(), *c.category, flag);
                else Utility::InitFamilyDocument(doc.get(), *c.category, vexo::SST_None, flag);
                EXPECT_EQ(Print(), flag ? c.withTrue : c.withFalse);
                // The category is written even when no template belongs to it: the wall row ends
                // with BICU_WALL here although its footprint is untouched. Through
                // InitFamilyDocument the document remains BICU_FLOOR.
                EXPECT_EQ(fm->GetCategoryInfo()->GetCategoryUid(), byCategory ? *c.category : Ids::BICU_FLOOR);
                EXPECT_TRUE(Warnings().empty());
            }
        }
    }
    // The stair is the assembled one: its riser type row exists.
    NewDocument(Ids::BICU_STAIR);
    // The footprint compares counts alone, so a different template with equally many rows would
    // pass the table. Asking for one particular row settles which stair template ran.
    Utility::InitFamilyDocument(doc.get(), Ids::BICU_STAIR, vexo::SST_None, true);
    EXPECT_NE(Definition(&GetParamDef_StairRiserTypeBuiltInParameter), nullptr);
}

// Null and a project document are the two inputs without a family manager. The category dispatcher
// reports them with two texts of its own, before any template is reached.
TEST_F(Dispatchers, OnlyTheCategoryDispatcherChecksItsDocument)
{
    Utility::InitFamilyDocumentByCategory(nullptr, Ids::BICU_ROOF, false);
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitFamilyDocumentByCategory(project.get(), Ids::BICU_ROOF, false);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc不应该为空", L"pFamilyManager指针为空"}));

    // The other passes the document on; the roof template warns for itself.
    vexo::testing::ResetHost();
    // The text differs from the dispatcher's wording above, which is how the test tells that the
    // warning was raised further down, in the roof template.
    Utility::InitFamilyDocument(nullptr, Ids::BICU_ROOF, vexo::SST_None, false);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDbDoc为空"});
}

// The two templates that add rows but no planes or dimensions. They share the thickness parameter;
// the floor also has an align plane row and sets a placement type.
class FloorAndRoof : public TemplateTest {};

// One table checks both templates twice: first on a new document for the rows and their
// properties, then on the same document for what a repeated call does.
TEST_F(FloorAndRoof, TheRowsTheirTypesAndProcessTypes)
{
    struct Row {
        templatetest::BuiltIn parameter;
        double value;
        bool isInstance;
        // The storage type is checked apart from the parameter type. The align plane row stores an
        // Int yet still has parameter type FPT_Length, so neither can be derived from the other.
        vexo::ParameterStorageType kind;
    };
    struct Case {
        const char* name;
        void (*init)(vexo::IDocument*, bool);
        std::vector<Row> rows;
        int placement;
    };
    const Case cases[] = {
        {"floor", &Utility::InitFloorFamilyDocument,
         {{&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 400, false, vexo::ParameterStorageType::Double},
          {&GetParamDef_FloorAlignPlaneBuiltInParameter, 0, true, vexo::ParameterStorageType::Int}},
         4},
        {"roof", &Utility::InitRoofFamilyDocument,
         {{&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 400, false, vexo::ParameterStorageType::Double}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(Ids::BICU_FLOOR);
        c.init(doc.get(), true);
        EXPECT_TRUE(Warnings().empty());
        // The template's rows come on top of the two parameters a new document has: 2 + 2 = 4 for
        // the floor, 2 + 1 = 3 for the roof. Planes stay at 3 although the flag is true here.
        EXPECT_EQ(Print(), (Footprint{2 + c.rows.size(), 3, 0, 0, c.placement}));
        for (const Row& r : c.rows) {
            tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
            // An assertion, because the lines below dereference the definition; a missing row has
            // to stop the test at this point.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(Number(r.parameter), r.value);
            EXPECT_EQ(fm->GetParameterValueStorage(d)->GetStorageType(), r.kind);
            EXPECT_EQ(d->IsInstance(), r.isInstance);
            EXPECT_EQ(d->GetProcessType(), vexo::PPT_Value);
            EXPECT_EQ(d->GetParameterType(), tesk::FPT_Length);
            EXPECT_EQ(d->GetFormula(), L"");
        }

        // A second run resets the values and changes nothing else.
        for (const Row& r : c.rows) ASSERT_TRUE(Set(r.parameter, 250));
        // The vector holds definition pointers. Comparing it later checks identity and order, not
        // just the count: a row deleted and created anew would fail even with equal properties.
        const std::vector<tesk::IFamilyParameterDefinition*> before = fm->GetFamilyParameterDefinitions();
        // The second run uses the other flag value, so the comparison also shows that the flag
        // makes no difference to these two templates.
        c.init(doc.get(), false);
        EXPECT_EQ(fm->GetFamilyParameterDefinitions(), before);
        for (const Row& r : c.rows) EXPECT_EQ(Number(r.parameter), r.value);
    }
}

// The roof creates its thickness as a type parameter. When the row already exists as an instance
// parameter, the template takes it over: the value goes from 150 to 400, the instance setting is
// left alone.
TEST_F(FloorAndRoof, AnExistingInstanceThicknessStaysAnInstanceParameter)
{
    ASSERT_TRUE(Row(&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 150, true));
    Utility::InitRoofFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Definition(&GetParamDef_FloorOrRoofThicknessBuiltInParameter)->IsInstance());
    EXPECT_EQ(Number(&GetParamDef_FloorOrRoofThicknessBuiltInParameter), 400);
}

// Goes through the stops in the order in which the templates meet them: no document, no family
// manager, no placement definition, a refused row.
TEST_F(FloorAndRoof, WhatEndsEachTemplate)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitFloorFamilyDocument(nullptr, false);
    Utility::InitFloorFamilyDocument(project.get(), false);
    Utility::InitRoofFamilyDocument(nullptr, false);
    Utility::InitRoofFamilyDocument(project.get(), false);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空", L"pDbDoc为空", L"pFamilyManager为空"}));

    // No placement definition: the floor makes no parameter.
    vexo::testing::ResetHost();
    // CreateFamilyDocument alone yields a family manager but none of the parameters that
    // NewDocument provides. The floor looks up the placement definition before creating rows, so
    // the parameter list is still empty afterwards.
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitFloorFamilyDocument(bare.get(), false);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"InstancePlacementTypeBuiltInParamter参数定义为空"});
    EXPECT_TRUE(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().empty());

    // A refused row: both rows of the floor report one text; the placement type stays set.
    for (templatetest::BuiltIn taken : {&GetParamDef_FloorOrRoofThicknessBuiltInParameter, &GetParamDef_FloorAlignPlaneBuiltInParameter}) {
        SCOPED_TRACE(vexo::StringUtil::ToString(taken()->GetName()));
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_FLOOR);
        // A user parameter with empty identities occupies the name of the built-in one. The
        // template does not find it as its own row, tries to add the row and is refused because of
        // the name.
        ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), taken()->GetName(), tesk::FPT_Length, true, L"",
                                                          vexo::UniIdentity(), vexo::UniIdentity()));
        Utility::InitFloorFamilyDocument(doc.get(), false);
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空",
                                                         L"创建楼板模板参数有问题"}));
        // The floor writes the placement type before its rows, so 4 survives a refused row. Moving
        // that step behind the rows would change what a failed call leaves.
        EXPECT_EQ(Print().placement, 4);
    }
    vexo::testing::ResetHost();
    NewDocument(Ids::BICU_ROOF);
    ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"FloorOrRoofThickness", tesk::FPT_Length, true, L"",
                                                      vexo::UniIdentity(), vexo::UniIdentity()));
    Utility::InitRoofFamilyDocument(doc.get(), false);
    // Looks at the last warning alone, the one naming the roof template; the general texts of a
    // refused row are compared in full for the floor above.
    EXPECT_EQ(Warnings().back(), L"创建屋顶模板参数有问题");
}

// The line family has a coordinate system, a length and, unless parameters alone are asked for,
// one plane whose distance from the default Y plane is driven by that length.
class LineFamily : public TemplateTest {};

TEST_F(LineFamily, ParametersOnlyGivesTheCoordinateSystemPlacementAndLength)
{
    Utility::InitLineFamilyDocument(doc.get(), true);
    EXPECT_TRUE(Warnings().empty());
    // The document's two parameters plus the length make 3. The coordinate system is not an extra
    // row; the template gives the existing one a value.
    EXPECT_EQ(Print(), (Footprint{3, 3, 0, 0, 1}));
    // The cast checks the stored kind as well: a coordinate system kept in another storage class
    // gives null here and stops the test before its two coordinates are read.
    const auto* coordinate = dynamic_cast<const vexo::ParameterValueCurveByPoints*>(
        fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter)));
    ASSERT_NE(coordinate, nullptr);
    vexo::Coordinate3d first, second;
    ASSERT_TRUE(coordinate->GetCoordinates(first, second));
    EXPECT_EQ(first, vexo::Coordinate3d());
    EXPECT_EQ(second, vexo::Coordinate3d());
    tesk::IFamilyParameterDefinition* length = Definition(&GetParamDef_LineFamilyLengthBuiltInParameter);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(Number(&GetParamDef_LineFamilyLengthBuiltInParameter), 2000);
    EXPECT_TRUE(length->IsInstance());
    EXPECT_EQ(length->GetParameterType(), tesk::FPT_Length);
    // The process type is PPT_Formula although the formula is empty. The two are separate
    // settings, so one must not be inferred from the other.
    EXPECT_EQ(length->GetProcessType(), vexo::PPT_Formula);
    EXPECT_EQ(length->GetFormula(), L"");
}

// Checks the finished geometry first and then its behaviour: the length parameter has to move the
// plane through the solver, which a plane merely placed at 2000 would not do.
TEST_F(LineFamily, ThePlaneRightIsHeldAtTheLengthFromTheDefaultYPlane)
{
    Utility::InitLineFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    const vexo::IReferencePlane* right = Plane(L"右");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetOrigin().X(), 2000);
    EXPECT_EQ(right->GetProjectReferenceType(), vexo::PRTRP_Right);
    EXPECT_EQ(right->GetMinPoint(), Vector2d(-900, -900));
    EXPECT_EQ(right->GetMaxPoint(), Vector2d(900, 900));
    // The default X and level planes get a lower corner of their own, the Y plane keeps its extent.
    for (const wchar_t* name : {L"前后中心", L"上下中心"}) {
        EXPECT_EQ(Plane(name)->GetMinPoint(), Vector2d(-500, -2500)) << vexo::StringUtil::ToString(name);
        EXPECT_EQ(Plane(name)->GetMaxPoint(), Vector2d(1000, 1000)) << vexo::StringUtil::ToString(name);
    }
    EXPECT_EQ(Plane(L"左右中心")->GetMinPoint(), Vector2d(-1000, -1000));

    const auto made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(ReferenceNames(made[0].constraint->GetReferences()), (std::vector<std::wstring>{L"右", L"左右中心"}));
    // The x of 1000 is halfway between the default Y plane at 0 and the new plane at 2000.
    EXPECT_EQ(made[0].dimension->GetPosition(), Vector3d(1000, 700, 0));
    EXPECT_EQ(made[0].dimension->GetOffset(), 500);
    // This link is what makes the later solve work. Without the driving parameter the distance
    // would not follow a new length.
    EXPECT_EQ(made[0].constraint->GetDrivingParameterId(), Definition(&GetParamDef_LineFamilyLengthBuiltInParameter)->GetElementId());
    EXPECT_TRUE(made[0].constraint->IsCreationFinished());

    ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, 3500));
    ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
    // Changing the parameter does not move the plane by itself; SolveDocument does. The new plane
    // goes from 2000 to 3500 while the centre plane stays at the origin, so the distance grows to
    // one side.
    EXPECT_NEAR(Plane(L"右")->GetOrigin().X(), 3500, 1e-6);
    EXPECT_EQ(Plane(L"左右中心")->GetOrigin(), Vector3d::Zero);
}

// Reaches the same warning in two ways: the plane is missing, or it exists without the default
// flag. Both type and flag are therefore needed for the lookup to find it.
TEST_F(LineFamily, WithoutADefaultYPlaneTheExtentsChangeButNoDistanceIsMade)
{
    for (bool dropped : {true, false}) {
        SCOPED_TRACE(dropped ? "no plane of type 4" : "a plane of type 4 that is no default plane");
        vexo::testing::ResetHost();
        // Must be armed before NewDocument, which creates the default planes; the first of them is
        // the Y plane. The flag in the other branch can be cleared only once the plane exists.
        if (dropped) vexo::FaultInjection::Get().FailNth("default-reference-plane", 1);
        NewDocument(Ids::BICU_LINE_FAMILY);
        if (!dropped) DefaultPlane(vexo::PRTRP_DefaultY)->SetIsDefaultReferencePlane(false);
        Utility::InitLineFamilyDocument(doc.get(), false);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"默认的Y参照平面为空"});
        // The new plane and the changed extents are there despite the warning, which shows that
        // the Y plane is needed for the distance alone and is not a condition for the earlier
        // steps.
        EXPECT_NE(Plane(L"右"), nullptr);
        EXPECT_EQ(Plane(L"上下中心")->GetMinPoint(), Vector2d(-500, -2500));
        EXPECT_EQ(ConstraintCount(), 0u);
    }
}

TEST_F(LineFamily, TheDistanceStartsAtTheLastDefaultYPlane)
{
    // A second plane at x = -300 is given the type and the flag of a default Y plane. The flag is
    // set through the concrete ReferencePlane, reached from the element's database object.
    auto* second = vexo::QueryAs<vexo::ReferencePlane>(PlaneX(-300, L"second")->GetElement()->AsNdbObject());
    second->SetProjectReferenceType(vexo::PRTRP_DefaultY);
    second->SetIsDefaultReferencePlane(true);
    Utility::InitLineFamilyDocument(doc.get(), false);
    ASSERT_EQ(Dimensions().size(), 1u);
    // With two candidates the later one wins, so the distance runs from the new plane to "second"
    // and not to the document's own centre plane.
    EXPECT_EQ(ReferenceNames(Dimensions()[0].constraint->GetReferences()), (std::vector<std::wstring>{L"右", L"second"}));
}

TEST_F(LineFamily, EachFailureEndsTheTemplateWithItsWarning)
{
    struct Case {
        const char* what;
        // Runs after NewDocument because some steps change the current document. They reach it
        // through the fixture when called, not when the table is built.
        std::function<void()> prepare;
        std::vector<std::wstring> warnings;
        // A distance consists of a dimension and a constraint, both counted here. When the
        // constraint is refused, the dimension made just before it stays, hence 1 and not 0.
        std::size_t constraints;
    };
    const Case cases[] = {
        {"a user parameter of the length's name",
         [this] {
             Utility::AddFamilyParameterDefination(doc.get(), L"LineFamilyLength", tesk::FPT_Length, true, L"",
                                                   vexo::UniIdentity(), vexo::UniIdentity());
         },
         {L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空", L"创建墙模板参数有问题"}, 0},
        {"the plane refused", [] { vexo::FaultInjection::Get().FailNth("reference-plane-creation", 1); },
         {L"创建参照平面失败"}, 0},
        {"the distance refused", [] { vexo::FaultInjection::Get().FailNth("constraint-creation", 1); },
         {L"无法创建FamilyDistanceConstraint", L"创建距离约束失败"}, 1},
        {"something in the plane category that is no plane",
         [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); }, {L"pRefPlane为空"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_LINE_FAMILY);
        c.prepare();
        Utility::InitLineFamilyDocument(doc.get(), false);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(ConstraintCount(), c.constraints);
    }
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitLineFamilyDocument(project.get(), false);
    Utility::InitLineFamilyDocument(nullptr, false);
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitLineFamilyDocument(bare.get(), false);
    // Project, null, bare: the warnings follow the order of the three calls. The bare document
    // fails at the coordinate system, the first definition this template asks for.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pFamManager为空", L"pDbDoc为空", L"CoordinateSystemBuiltInParameter参数定义为空"}));
    EXPECT_TRUE(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().empty());
}

// The profile family differs from the others in leaving the document in sketch editing. The two
// helpers read that edit mode and the sketch planes from the current document.
class ProfileFamily : public TemplateTest {
protected:
    vexo::IEditMode* SketchMode() const { return vexo::IEditMode::Get(doc.get(), vexo::FamEditModeTypes::SketchModeType); }
    // Collects sketch planes by category, leaving out families and types, so that the tests count
    // instances alone. They are fetched again on each call, as the document may have been
    // replaced.
    std::vector<tesk::IFamilySketchPlane*> SketchPlanes() const
    {
        std::vector<tesk::IFamilySketchPlane*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE, true))
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamilySketchPlane>(doc.get(), e->GetElementId()));
        return out;
    }
};

TEST_F(ProfileFamily, AnEmptySketchOnTheLevelPlaneIsBeingEdited)
{
    Utility::InitProfileFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Print(), (Footprint{2, 3, 0, 1, 5}));
    const auto planes = SketchPlanes();
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0]->GetCoordinate().Origin(), Vector3d::Zero);
    EXPECT_EQ(planes[0]->GetCoordinate().Z(), Vector3d::UnitZ);
    EXPECT_EQ(planes[0]->GetReferencePlaneId(), Plane(L"上下中心")->GetElementId());
    // Plane and sketch refer to each other by id. The sketch is looked up from the plane, and its
    // own plane id is then compared, so a link set on one side alone would fail.
    auto* sketch = vexo::DocUtil::GetExternalObject<tesk::FamilySketch2D>(doc.get(), planes[0]->GetSketchId());
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->GetSketchPlaneId(), planes[0]->GetElementId());
    EXPECT_TRUE(sketch->GetCurveIds().empty());
    ASSERT_NE(SketchMode(), nullptr);
    // The template returns with the sketch still open for editing. Closing it is left to whoever
    // called.
    EXPECT_TRUE(SketchMode()->IsEditing());
    EXPECT_EQ(SketchMode()->GetEditedElementId(), sketch->GetElementId());
}

TEST_F(ProfileFamily, TheFlagChangesNothing)
{
    Utility::InitProfileFamilyDocument(doc.get(), false);
    // Taken before NewDocument, because Print reads the fixture's current document and the first
    // one is gone after that call.
    const Footprint withFalse = Print();
    NewDocument(Ids::BICU_PROFILE);
    Utility::InitProfileFamilyDocument(doc.get(), true);
    EXPECT_EQ(Print(), withFalse);
    EXPECT_TRUE(SketchMode()->IsEditing());
}

TEST_F(ProfileFamily, TheSketchPlaneRecordsTheLastLevelPlane)
{
    // The extra plane lies at z = 300, away from the document's level plane at 0. That height
    // separates the two results below: the recorded id and the position of the sketch plane.
    vexo::IReferencePlane* second = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-100, 0, 300}, {100, 0, 300}, Vector3d::UnitY);
    second->SetProjectReferenceType(vexo::PRTRP_DefaultZ); // no default flag: not asked
    Utility::InitProfileFamilyDocument(doc.get(), false);
    ASSERT_EQ(SketchPlanes().size(), 1u);
    EXPECT_EQ(SketchPlanes()[0]->GetReferencePlaneId(), second->GetElementId());
    EXPECT_EQ(SketchPlanes()[0]->GetCoordinate().Origin(), Vector3d::Zero); // the plane z = 0 all the same
}

// The steps build on one another: placement type, level plane, sketch plane, sketch, editing. A
// failure leaves the results of the steps before it and skips those after it.
TEST_F(ProfileFamily, EachFailureEndsTheTemplateWithItsWarningAndKeepsWhatCameBefore)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::wstring> warnings;
        int placement;
        std::size_t sketchPlanes;
    };
    const Case cases[] = {
        {"no reference planes",
         [this] {
             // The document from the loop already has its planes, so the fault is armed first and
             // a new document is made to replace it.
             vexo::FaultInjection::Get().FailAlways("default-reference-plane");
             NewDocument(Ids::BICU_PROFILE);
         },
         {L"参照平面获取失败！"}, 5, 0},
        {"no level plane",
         [this] {
             // The level plane is the third default plane to be created. The other two exist, and
             // the warning is the same as with no planes at all.
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 3);
             NewDocument(Ids::BICU_PROFILE);
         },
         {L"参照平面获取失败！"}, 5, 0},
        {"something in the plane category that is no plane",
         [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); }, {L"pRefPlane为空"}, 5, 0},
        {"the sketch plane refused", [] { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); },
         {L"轮廓草图平面创建失败"}, 5, 0},
        {"the sketch refused", [] { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); }, {L"轮廓草图创建失败！"}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_PROFILE);
        c.prepare();
        Utility::InitProfileFamilyDocument(doc.get(), false);
        EXPECT_EQ(Warnings(), c.warnings);
        // The expected value is 5 in each row: the placement type is written before the planes are
        // read, so no failure in this table undoes it.
        EXPECT_EQ(Print().placement, c.placement);
        EXPECT_EQ(SketchPlanes().size(), c.sketchPlanes);
        // Editing starts after the sketch exists. With the sketch refused, one sketch plane
        // remains but the edit mode is still off.
        EXPECT_FALSE(SketchMode()->IsEditing());
    }
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitProfileFamilyDocument(project.get(), false);
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    Utility::InitProfileFamilyDocument(bare.get(), false);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"无法获得FamilyManager", L"InstancePlacementTypeBuiltInParamter参数定义为空"}));
}

} // namespace
