// Finding planes by name, the work planes of built-in views, sketches placed on them, and
// solving a sketch or the whole document.
#include "TemplateFixture.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace {

using templatetest::Peer;
using templatetest::TemplateTest;
using templatetest::Warnings;
using vexo::Vector3d;

// Checks the helpers that find a plane by name, place a sketch on a view's work plane and solve,
// calling them directly through Peer. Lookups return null for a miss without a warning, while a
// null document warns. Placement writes its two results through reference arguments, so the tests
// look at what these hold after success and after a refusal. Solving takes a document and an
// optional sketch: without one the whole document is solved and the planes move.
class Lookups : public TemplateTest {};

TEST_F(Lookups, ANameMatchesExactlyAndTheFirstOfTwoWins)
{
    // Two planes share a name at different positions, so the result shows which one the search
    // stops at.
    vexo::IReferencePlane* first = PlaneX(-300, L"左");
    vexo::IReferencePlane* second = PlaneX(300, L"左");
    vexo::IReferencePlane* latin = PlaneX(600, L"Left");
    // Null entries stand before and between the planes; the search has to step over them.
    const std::vector<vexo::IReferencePlane*> planes = {nullptr, first, second, nullptr, latin};
    struct Case {
        std::wstring name;
        vexo::IReferencePlane* expected;
    };
    // Case and a trailing space both count, so neither L"left" nor L"Left " finds the plane named
    // L"Left".
    const Case cases[] = {
        {L"左", first}, {L"Left", latin}, {L"left", nullptr}, {L"Left ", nullptr}, {L"左 ", nullptr}, {L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.name));
        EXPECT_EQ(Peer::GetReferencePlane(planes, c.name), c.expected);
    }
    EXPECT_EQ(Peer::GetReferencePlane(std::vector<vexo::IReferencePlane*>{}, std::wstring(L"左")), nullptr);

    // Among the planes a view shows edge-on: the front view shows the planes x = const, the left view not.
    const vexo::Coordinate3d front(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);
    EXPECT_EQ(Peer::GetReferencePlane(doc.get(), front, std::wstring(L"左")), first);
    EXPECT_EQ(Peer::GetReferencePlane(doc.get(), front, std::wstring(L"上下中心")), Plane(L"上下中心"));
    // This view looks along Y × Z = X, straight at the planes x = const, so they are filtered out
    // before names are compared.
    const vexo::Coordinate3d left(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
    EXPECT_EQ(Peer::GetReferencePlane(doc.get(), left, std::wstring(L"左")), nullptr);
    // Misses, including a plane hidden by the view, are ordinary results and stay silent.
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Peer::GetReferencePlane(static_cast<vexo::IDocument*>(nullptr), front, std::wstring(L"左")), nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDoc为空"});
}

TEST_F(Lookups, ASketchGoesOnTheWorkPlaneOfItsViewOrOnTheDefaultSystemWithoutOne)
{
    struct Case {
        std::wstring view;
        Vector3d normal;
        std::vector<std::wstring> warnings;
    };
    // The last view does not exist: it costs one warning, and the sketch and its plane are still
    // made, on the default coordinate system.
    const Case cases[] = {
        {L"BMVI_Left", Vector3d::UnitX, {}},
        {L"BMVI_Front", Vector3d(0, -1, 0), {}},
        {L"BMVI_BaseLevel", Vector3d::UnitZ, {}},
        {L"BMVI_Nowhere", vexo::Coordinate3d().Z(), {L"无法获得ModelView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.view));
        vexo::testing::ResetHost();
        EXPECT_EQ(Peer::GetModelViewCoordinate3d(doc.get(), c.view).Z(), c.normal);
        // The coordinate lookup above has already warned about an unknown view; without this reset
        // that warning would be counted twice.
        vexo::testing::ResetHost();
        tesk::FamilySketch2D* sketch = nullptr;
        tesk::IFamilySketchPlane* plane = nullptr;
        Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), c.view, sketch, plane);
        ASSERT_NE(plane, nullptr);
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(plane->GetCoordinate().Z(), c.normal);
        // The two elements point at each other by id, so both directions are checked.
        EXPECT_EQ(plane->GetSketchId(), sketch->GetElementId());
        EXPECT_EQ(sketch->GetSketchPlaneId(), plane->GetElementId());
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(Lookups, ARefusedSketchPlaneOrSketchEndsThePlacementWithWhatWasWritten)
{
    // A marker address that is compared and not dereferenced. It tells an argument that was left
    // alone from one that was set to null.
    auto* const previous = reinterpret_cast<tesk::FamilySketch2D*>(0x1);
    tesk::FamilySketch2D* sketch = previous;
    tesk::IFamilySketchPlane* plane = reinterpret_cast<tesk::IFamilySketchPlane*>(0x1);
    vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1);
    Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), L"BMVI_Left", sketch, plane);
    EXPECT_EQ(plane, nullptr);
    // The sketch plane is made first; when it is refused, the call ends before it writes the
    // sketch argument.
    EXPECT_EQ(sketch, previous);

    vexo::FaultInjection::Get().FailNth("sketch-creation", 1);
    Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), L"BMVI_Left", sketch, plane);
    ASSERT_NE(plane, nullptr); // stays in the document
    EXPECT_EQ(sketch, nullptr);
    // The link to the sketch is missing because there was no sketch to take an id from.
    EXPECT_FALSE(plane->GetSketchId().GetIsValidId());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"无法创建SketchPlane", L"无法创建Sketch"}));
}

class Solving : public TemplateTest {};

// Solves the door layout as a whole, then one sketch, then a layout that contradicts itself.
TEST_F(Solving, TheDocumentOrOneSketchIsSolvedAndAFailureIsMinusOne)
{
    tesk::FamTemplateUtility::InitDoorFamilyDocument(doc.get(), false);
    ASSERT_TRUE(Set(&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1400));
    EXPECT_EQ(Peer::SolveSketchOrDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(Plane(L"右")->GetOrigin().X(), 700, 1e-6); // 1400 / 2

    // A sketch solve moves that sketch's lines only, never the planes.
    tesk::FamilySketch2D* sketch = nullptr;
    tesk::IFamilySketchPlane* plane = nullptr;
    Peer::CreateFamSketchAndSketchPlaneBasedOnModelView(doc.get(), L"BMVI_BaseLevel", sketch, plane);
    const Vector3d corners[4] = {{0, 0, 0}, {800, 0, 0}, {800, 500, 0}, {0, 500, 0}};
    tesk::IFamily2DSketchLine* lines[4] = {};
    Peer::CreateAndAddRectangle(doc.get(), plane, sketch, corners, lines);
    // A document solve would now bring the right plane to 1000 / 2 = 500; staying at 700 shows
    // that only the sketch was solved.
    ASSERT_TRUE(Set(&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1000));
    EXPECT_EQ(Peer::SolveSketchOrDocument(doc.get(), sketch), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(Plane(L"右")->GetOrigin().X(), 700, 1e-6);
    EXPECT_TRUE(Warnings().empty());

    // Two driven distances between the same planes that cannot both hold.
    tesk::FamilyMultiDistanceDimension* dimension = nullptr;
    // A second distance between left and right, tied to the wall thickness: the planes would have
    // to be 1000 and 200 apart at once.
    tesk::FamilyDistanceConstraint* contradiction = Peer::createDistanceConstraint(
        doc.get(), Vector3d(), 500.0, vexo::Coordinate3d(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ),
        Plane(L"左")->GetElementId(), vexo::GNRT_Whole, 1, Plane(L"右")->GetElementId(), vexo::GNRT_Whole, 1, dimension);
    ASSERT_NE(contradiction, nullptr);
    contradiction->FinishCreation();
    contradiction->SetDrivingParameterId(Definition(&GetParamDef_WallThicknessBuiltInParameter)->GetElementId());
    EXPECT_EQ(Peer::SolveSketchOrDocument(doc.get(), nullptr), -1);
    EXPECT_NEAR(Plane(L"右")->GetOrigin().X(), 700, 1e-6); // a failed solve changes nothing
    EXPECT_EQ(Peer::SolveSketchOrDocument(nullptr, nullptr), -1);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"解算失败! ", L"pDbDoc为空"}));
}

} // namespace
