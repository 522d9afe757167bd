// The door and window family templates: rows, planes, default planes, driven distances and equal
// spacings, what each failure leaves, and the planes after a change and a solve.
#include "TemplateFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoFoundation/FaultInjection.h"

#include <cmath>
#include <functional>

namespace {

using templatetest::BuiltIn;
using templatetest::TemplateTest;
using templatetest::Warnings;
using vexo::Vector2d;
using vexo::Vector3d;
using Utility = tesk::FamTemplateUtility;

// Runs the door and the window template through one table, so both meet the same assertions with
// their own numbers. A test makes a document, may arm a fault or alter a plane, calls the
// template's init and reads parameters, planes, dimensions and warnings back through the fixture.
// The expected results follow the order in which a template works: rows first, then five planes,
// then the default planes, then the dimensions with their constraints. A failure therefore keeps
// what earlier steps made, and dimensions are compared by index. Warnings add up until the host is
// reset, so loops that expect some reset it in each round.
struct ExpectedRow {
    BuiltIn parameter;
    double value;
    bool isInstance;
};

// What one of the two templates makes; heights are the only numbers that differ.
struct OpeningTemplate {
    const char* name;
    // True stops after the parameters; false goes on to planes, dimensions and constraints.
    void (*init)(vexo::IDocument*, bool);
    // The wall thickness must stay first: the failed-row test blocks that row and checks the
    // others from index 1.
    std::vector<ExpectedRow> rows;
    double top;           // the plane "顶"
    // The top plus 400: 2000 + 400 = 2400 for the door, 1500 + 400 = 1900 for the window.
    double planeUpper;    // upper extent of the four vertical planes
    // The top plus 500: 2500 for the door, 2000 for the window.
    double defaultUpper;  // upper extent of the resized default planes
    // The Z at which the height dimension sits, half the top: 2000 / 2 = 1000 and 1500 / 2 = 750.
    double heightDimension;
    const wchar_t* rowWarning;
};

// The window has one row more, the sill height, which is an instance parameter like the thickness,
// while height and width belong to the type in both templates.
const OpeningTemplate kTemplates[] = {
    {"door", &Utility::InitDoorFamilyDocument,
     {{&GetParamDef_WallThicknessBuiltInParameter, 200, true},
      {&GetParamDef_DoorOrWindowHeightBuiltInParameter, 2000, false},
      {&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1000, false}},
     2000, 2400, 2500, 1000, L"创建门模板参数有问题"},
    {"window", &Utility::InitWindowFamilyDocument,
     {{&GetParamDef_WallThicknessBuiltInParameter, 200, true},
      {&GetParamDef_WindowSillHeightBuiltInParameter, 800, true},
      {&GetParamDef_DoorOrWindowHeightBuiltInParameter, 1500, false},
      {&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1000, false}},
     1500, 1900, 2000, 750, L"创建窗模板参数有问题"},
};

const wchar_t* const kExterior = L"String_Family_Reference_Plane_Exterior";
const wchar_t* const kInterior = L"String_Family_Reference_Plane_Interior";

class OpeningTemplates : public TemplateTest {
protected:
    // Reads the rows back from the current document, so it can follow any init that got past the
    // rows. The ASSERT inside leaves this helper only; the calling test runs on after a missing
    // definition.
    void ExpectRows(const OpeningTemplate& t)
    {
        // Starts at a value the template does not write, so a read that fails cannot pass for the
        // expected 2.
        int placement = -1;
        fm->GetIntValue(Definition(&GetParamDef_InstancePlacementTypeBuiltInParamter), placement);
        EXPECT_EQ(placement, 2);
        for (const ExpectedRow& r : t.rows) {
            SCOPED_TRACE(vexo::StringUtil::ToString(r.parameter()->GetName()));
            tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(Number(r.parameter), r.value);
            EXPECT_EQ(d->IsInstance(), r.isInstance);
            EXPECT_EQ(d->GetFormula(), L"");
            EXPECT_EQ(d->GetProcessType(), vexo::PPT_Value);
            EXPECT_EQ(d->GetParameterType(), tesk::FPT_Length);
        }
        // The two default parameters and the rows, nothing else.
        EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), t.rows.size() + 2);
    }
    static void ExpectExtent(const vexo::IReferencePlane* p, Vector2d lower, Vector2d upper)
    {
        EXPECT_EQ(p->GetMinPoint(), lower);
        EXPECT_EQ(p->GetMaxPoint(), upper);
    }
    // Signed distance from the world origin along the plane's own normal, so the sign depends on
    // which way the normal points: the exterior plane at y = 100 with normal (0, -1, 0) gives
    // -100.
    static double Along(const vexo::IReferencePlane* p) { return p->GetOrigin().Dot(p->GetNormal()); }
};

// With the flag set, init must leave the geometry as the host made it, so the plane count is
// compared with one taken before the call.
TEST_F(OpeningTemplates, ParametersOnlyGivesThePlacementTypeAndTheRowsAndNothingElse)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        // A new document per template keeps the door's rows and planes out of the window's counts.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
        const std::size_t planes = Planes().size();
        t.init(doc.get(), true);
        ExpectRows(t);
        EXPECT_EQ(Planes().size(), planes);
        EXPECT_EQ(ConstraintCount(), 0u);
        ExpectExtent(DefaultPlane(vexo::PRTRP_DefaultX), {-1000, -1000}, {1000, 1000}); // as the host made it
        EXPECT_TRUE(Warnings().empty());
    }
}

// Goes through the full result in the order it is built: rows, planes, resized default planes,
// then dimensions with their constraints.
TEST_F(OpeningTemplates, TheWholeDocumentHasItsPlanesDefaultPlanesAndConstraints)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
        t.init(doc.get(), false);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(t);

        struct PlaneCase {
            std::wstring name;
            Vector3d normal;
            double position;
            vexo::ProjectReferenceTypeOfReferencePlane type;
            Vector2d lower, upper;
        };
        const double u = t.planeUpper;
        // Positions are half the driving values: 1000 / 2 = 500 for left and right, 200 / 2 = 100
        // for the two wall faces. Both faces share the normal -Y, so their signs are opposite to
        // their y.
        const PlaneCase planes[] = {
            {L"左", Vector3d::UnitX, -500, vexo::PRTRP_Left, {-500, -400}, {500, u}},
            {L"右", Vector3d::UnitX, 500, vexo::PRTRP_Right, {-500, -400}, {500, u}},
            {kExterior, -Vector3d::UnitY, -100, vexo::PRTRP_None, {-900, -400}, {900, u}}, // y = 100, normal x × z
            {kInterior, -Vector3d::UnitY, 100, vexo::PRTRP_None, {-900, -400}, {900, u}},  // y = -100
            {L"顶", Vector3d::UnitZ, t.top, vexo::PRTRP_Top, {-2500, -2500}, {2500, 2500}}, // the host's extent: its 5000 square
        };
        // Three default planes and the five listed above.
        ASSERT_EQ(Planes().size(), 8u);
        for (const PlaneCase& c : planes) {
            SCOPED_TRACE(vexo::StringUtil::ToString(c.name));
            const vexo::IReferencePlane* p = Plane(c.name);
            ASSERT_NE(p, nullptr);
            EXPECT_FALSE(p->IsDefaultReferencePlane());
            // The length of the difference is held to a tolerance because a normal worked out from
            // axes need not match to the last bit.
            EXPECT_NEAR((p->GetNormal() - c.normal).Length(), 0, 1e-12);
            EXPECT_NEAR(Along(p), c.position, 1e-9);
            EXPECT_EQ(p->GetProjectReferenceType(), c.type);
            ExpectExtent(p, c.lower, c.upper);
        }
        ExpectExtent(Plane(L"左右中心"), {-600, -500}, {600, t.defaultUpper});
        ExpectExtent(Plane(L"前后中心"), {-1000, -500}, {1000, t.defaultUpper});
        // This default plane keeps the extent the host gave it; the other two are resized to suit
        // the opening.
        ExpectExtent(Plane(L"上下中心"), {-1000, -1000}, {1000, 1000});

        struct DimensionCase {
            std::vector<std::wstring> references;
            Vector3d position;
            Vector3d viewNormal; // the Z axis of the coordinate system the dimension is drawn in
            BuiltIn driver;      // null: an equal spacing
            double value;        // the distance measured, or the ratio
        };
        const Vector3d frontZ(0, -1, 0); // X × Z
        // Listed in the order the template creates them, since the loop below pairs entry i with
        // made[i]. A ratio of 0.5 puts the centre plane halfway: 500 of the 1000 between left and
        // right.
        const DimensionCase dimensions[] = {
            {{L"左", L"右"}, {0, 0, -400}, frontZ, &GetParamDef_DoorOrWindowWidthBuiltInParameter, 1000},
            {{L"左", L"左右中心", L"右"}, {0, 0, u}, frontZ, nullptr, 0.5},
            {{kExterior, kInterior}, {-900, 0, 0}, Vector3d::UnitZ, &GetParamDef_WallThicknessBuiltInParameter, 200},
            {{kExterior, L"前后中心", kInterior}, {900, 0, 0}, Vector3d::UnitZ, nullptr, 0.5},
            {{L"顶", L"上下中心"}, {-1200, 0, t.heightDimension}, frontZ, &GetParamDef_DoorOrWindowHeightBuiltInParameter, t.top},
        };
        const auto made = Dimensions();
        // Must stop the test on a mismatch, because the loop indexes five entries.
        ASSERT_EQ(made.size(), 5u);
        EXPECT_EQ(ConstraintCount(), 10u);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE("dimension " + std::to_string(i + 1));
            const DimensionCase& c = dimensions[i];
            const auto& [dimension, constraint] = made[i];
            ASSERT_NE(constraint, nullptr);
            EXPECT_EQ(ReferenceNames(dimension->GetReferences()), c.references);
            EXPECT_EQ(ReferenceNames(constraint->GetReferences()), c.references);
            EXPECT_EQ(dimension->GetPosition(), c.position);
            EXPECT_EQ(dimension->GetOffset(), 500);
            EXPECT_EQ(dimension->GetCoordinate().Z(), c.viewNormal);
            EXPECT_EQ(constraint->GetCoordinate().Z(), c.viewNormal);
            // A dimension is either driven by a parameter or equally spaced; the null driver in
            // the table marks the second kind.
            EXPECT_EQ(dimension->IsEqualSpacing(), c.driver == nullptr);
            if (c.driver) {
                EXPECT_EQ(constraint->GetConstraintType(), tesk::FCT_Distance);
                EXPECT_TRUE(constraint->IsCreationFinished());
                EXPECT_EQ(constraint->GetDrivingParameterId(), Definition(c.driver)->GetElementId());
                EXPECT_NEAR(constraint->GetMeasure().value, c.value, 1e-9);
            } else {
                EXPECT_EQ(constraint->GetConstraintType(), tesk::FCT_DistanceRatio);
                EXPECT_FALSE(constraint->IsCreationFinished());
                EXPECT_FALSE(constraint->GetDrivingParameterId().GetIsValidId());
                // The ratio is read through the derived class, as the list hands out constraints
                // by their common type.
                EXPECT_EQ(dynamic_cast<const tesk::FamilyDistanceRatioConstraint*>(constraint)->GetRatio(), c.value);
            }
        }
    }
}

// Changes three parameters and solves once, which shows that the constraints made by the template
// really carry the values to the planes.
TEST_F(OpeningTemplates, AfterAChangeAndASolveThePlanesStandWhereTheParametersSay)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
        t.init(doc.get(), false);
        ASSERT_TRUE(Set(&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1200));
        ASSERT_TRUE(Set(&GetParamDef_WallThicknessBuiltInParameter, 300));
        ASSERT_TRUE(Set(&GetParamDef_DoorOrWindowHeightBuiltInParameter, 2200));
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
        EXPECT_NEAR(Plane(L"左")->GetOrigin().X(), -600, 1e-6); // -1200 / 2
        EXPECT_NEAR(Plane(L"右")->GetOrigin().X(), 600, 1e-6);
        EXPECT_NEAR(Plane(kExterior)->GetOrigin().Y(), 150, 1e-6); // 300 / 2, on its side
        EXPECT_NEAR(Plane(kInterior)->GetOrigin().Y(), -150, 1e-6);
        EXPECT_NEAR(Plane(L"顶")->GetOrigin().Z(), 2200, 1e-6);
        // The default planes are the fixed reference of the layout: the others move symmetrically
        // about them, so their origins are compared exactly and not within a tolerance.
        for (const wchar_t* name : {L"左右中心", L"前后中心", L"上下中心"})
            EXPECT_EQ(Plane(name)->GetOrigin(), Vector3d::Zero) << vexo::StringUtil::ToString(name);
        // The door has no sill parameter, so the lookup returns null and the block runs for the
        // window alone.
        if (Definition(&GetParamDef_WindowSillHeightBuiltInParameter)) {
            // The sill height drives nothing.
            ASSERT_TRUE(Set(&GetParamDef_WindowSillHeightBuiltInParameter, 1000));
            ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
            // If the sill lifted the top plane, it would now stand at 2200 + 1000 = 3200.
            EXPECT_NEAR(Plane(L"顶")->GetOrigin().Z(), 2200, 1e-6);
        }
    }
}

// A user parameter that already holds the thickness name makes the first row fail. The remaining
// rows and all planes are still made, and the layout goes on until the thickness distance needs
// its parameter.
TEST_F(OpeningTemplates, AFailedRowLeavesTheOthersWarnsOnceAndTheLayoutStopsAtItsDistance)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
        // Has to come before init, so that the name is taken when the template adds its own row.
        ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"WallThickness", tesk::FPT_Length, true, L"",
                                                          vexo::UniIdentity(), vexo::UniIdentity()));
        t.init(doc.get(), false);
        // In order of appearance: two from the refused row, one from the template's check of its
        // rows, one from the layout when it looks for the thickness.
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空",
                                                         t.rowWarning, L"pWallThicknessParameter为空"}));
        for (std::size_t i = 1; i < t.rows.size(); ++i) EXPECT_EQ(Number(t.rows[i].parameter), t.rows[i].value);
        EXPECT_EQ(Planes().size(), 8u);
        const auto made = Dimensions();
        ASSERT_EQ(made.size(), 3u); // width, its spacing, the undriven thickness
        // The thickness dimension was already created when its parameter turned out to be missing,
        // so it stays, without a driver; the second spacing and the height are not reached.
        EXPECT_FALSE(made[2].constraint->GetDrivingParameterId().GetIsValidId());
    }
}

// Breaks one step at a time and checks how far the template got.
TEST_F(OpeningTemplates, EachMissingPieceEndsTheTemplateWithItsWarningAndKeepsWhatCameBefore)
{
    struct Case {
        const char* what;
        // Runs after a document exists and may replace it, so the plane count is taken afterwards.
        std::function<void()> prepare;
        std::vector<std::wstring> warnings; // after any of the host
        std::size_t newPlanes;
        std::size_t dimensions;
    };
    // The counts show where a step sits. X and Y planes are needed before the first dimension,
    // hence 5 planes and 0 dimensions; the level plane is needed for the fifth, hence 4. A refused
    // first ratio leaves 2 dimensions, because its spacing dimension was made before the
    // constraint failed; if the dimension itself is refused, 1 is left.
    const Case cases[] = {
        {"no default X plane",
         [this] {
             // The host makes the default planes with the document, so the fault is armed first
             // and a new document then runs into it.
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 2);
             NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
         },
         {L"默认的X参照平面为空"}, 5, 0},
        {"a Y plane that is no default plane",
         [this] { DefaultPlane(vexo::PRTRP_DefaultY)->SetIsDefaultReferencePlane(false); },
         {L"默认的Y参照平面为空"}, 5, 0},
        {"no level plane",
         [this] {
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 3);
             NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
         },
         {L"默认的Z参照平面为空"}, 5, 4},
        {"a level plane that is no default plane",
         [this] { DefaultPlane(vexo::PRTRP_DefaultZ)->SetIsDefaultReferencePlane(false); },
         {L"默认的Z参照平面为空"}, 5, 4},
        {"something in the plane category that is no plane",
         [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); },
         {L"pRefPlane为空"}, 5, 0},
        {"the third plane refused",
         [] { vexo::FaultInjection::Get().FailNth("reference-plane-creation", 3); },
         {L"创建参照平面失败"}, 2, 0},
        {"the first distance refused",
         [] { vexo::FaultInjection::Get().FailNth("dimension-creation", 1); },
         {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 5, 0},
        {"the first ratio refused",
         [] { vexo::FaultInjection::Get().FailNth("constraint-creation", 2); },
         {L"创建等分约束失败"}, 5, 2},
        {"the first spacing dimension refused",
         [] { vexo::FaultInjection::Get().FailNth("dimension-creation", 2); },
         {L"创建等分约束失败"}, 5, 1},
    };
    for (const OpeningTemplate& t : kTemplates) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.what);
            vexo::testing::ResetHost();
            NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
            c.prepare();
            // Taken after prepare: a document that lost a default plane starts with one fewer, and
            // planes made there must not count as the template's.
            const std::size_t planes = Planes().size();
            t.init(doc.get(), false);
            EXPECT_EQ(Warnings(), c.warnings);
            EXPECT_EQ(Planes().size() - planes, c.newPlanes);
            EXPECT_EQ(Dimensions().size(), c.dimensions);
            // Rows come before any geometry, so none of these failures may cost a row.
            ExpectRows(t);
        }
    }
}

// Three inits run without a reset between them, so the warnings appear in call order, one for each
// guard.
TEST_F(OpeningTemplates, NoDocumentNoFamilyManagerOrNoPlacementParameterStopsBeforeTheRows)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        vexo::testing::ResetHost();
        t.init(nullptr, false);
        auto project = vexo::Document::Create(vexo::Document::Kind::Project);
        t.init(project.get(), false);
        // Has a family manager but no placement parameter, which gets it past the second guard and
        // stops it at the third.
        auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument(); // no default content
        t.init(bare.get(), false);
        EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空",
                                                         L"InstancePlacementTypeBuiltInParamter参数定义为空"}));
        EXPECT_TRUE(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().empty());
    }
    // Drops the warnings of the last round, so that the two direct calls are checked alone.
    vexo::testing::ResetHost();
    // The row helpers check the document themselves and do not rely on init having done so.
    templatetest::Peer::AddDoorParameterDefination(nullptr, 200.0, 2000.0, 1000.0);
    templatetest::Peer::AddWindowParameterDefination(nullptr, 200.0, 800.0, 1500.0, 1000.0);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pDbDoc为空"}));
}

// Gives the document two planes of one default type and checks that both are resized while the
// later one becomes the middle of the spacing.
TEST_F(OpeningTemplates, EveryMatchingDefaultPlaneIsResizedAndTheLastOneIsUsed)
{
    struct Case {
        vexo::ProjectReferenceTypeOfReferencePlane type;
        std::size_t spacing; // the dimension whose middle reference it is
    };
    for (const OpeningTemplate& t : kTemplates) {
        // Indices count from 0: 3 is the thickness spacing about the X plane, 1 the width spacing
        // about the Y plane.
        for (const Case& c : {Case{vexo::PRTRP_DefaultX, 3}, Case{vexo::PRTRP_DefaultY, 1}}) {
            SCOPED_TRACE(std::string(t.name) + (c.type == vexo::PRTRP_DefaultX ? ": two X planes" : ": two Y planes"));
            vexo::testing::ResetHost();
            NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
            vexo::ReferencePlane* first = DefaultPlane(c.type);
            auto* second = vexo::QueryAs<vexo::ReferencePlane>(PlaneX(0, L"second")->GetElement()->AsNdbObject());
            second->SetProjectReferenceType(c.type);
            if (c.type == vexo::PRTRP_DefaultY) second->SetIsDefaultReferencePlane(true); // type 4 counts only so
            t.init(doc.get(), false);
            EXPECT_TRUE(Warnings().empty());
            for (const vexo::IReferencePlane* p : {static_cast<vexo::IReferencePlane*>(first), static_cast<vexo::IReferencePlane*>(second)})
                EXPECT_EQ(p->GetMaxPoint().Y(), t.defaultUpper);
            // Reference 1 of the three is the middle one; comparing ids shows that the second
            // plane was taken.
            EXPECT_EQ(Dimensions()[c.spacing].dimension->GetReferences()[1]->GetElementId(), second->GetElementId());
        }
    }
}

// Rows are found again by definition, while planes and dimensions are made anew without looking
// for earlier ones.
TEST_F(OpeningTemplates, ASecondCallResetsTheValuesAndAddsASecondSetOfPlanesAndConstraints)
{
    for (const OpeningTemplate& t : kTemplates) {
        SCOPED_TRACE(t.name);
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
        t.init(doc.get(), false);
        // Moves the width off its default, so that ExpectRows can see the second call put 1000
        // back.
        ASSERT_TRUE(Set(&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1800));
        t.init(doc.get(), false);
        EXPECT_TRUE(Warnings().empty());
        ExpectRows(t);
        EXPECT_EQ(Planes().size(), 13u); // 3 + 5 + 5
        EXPECT_EQ(Dimensions().size(), 10u);
        // Both sets hang on the same parameters and ask for the same distances, so the doubled
        // constraints do not contradict each other.
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
    }
}

} // namespace
