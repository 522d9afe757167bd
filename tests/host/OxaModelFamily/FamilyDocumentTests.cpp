/*
 * Checks what a newly created family document contains before anything is drawn in it: the default
 * reference planes, the built-in views, the family type, category and parameters, and the idle
 * sketch mode. Most tests use the document and family manager that the fixture prepares. The tests
 * for translated names and for dropped content make their own documents, because the translation
 * or the fault has to be in place before the default content is created.
 */
#include "FamilyDocumentFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/IEditMode.h"

namespace {

using familydoc::FamilyDocumentTest;
using familydoc::Narrow;
using vexo::Vector3d;

constexpr double kTol = 1e-12;

// One expected default plane. The three directions form a right-handed frame, normal = x cross y:
// for the second row (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which is why that normal points along
// negative y.
struct DefaultPlaneRow {
    const wchar_t* name;
    vexo::ProjectReferenceTypeOfReferencePlane type;
    Vector3d x, y, normal;
};

TEST_F(FamilyDocumentTest, ANewFamilyDocumentHoldsTheThreeDefaultPlanesInOrder)
{
    const DefaultPlaneRow rows[] = {
        {L"左右中心", vexo::PRTRP_DefaultY, Vector3d::UnitY, Vector3d::UnitZ, Vector3d::UnitX},
        {L"前后中心", vexo::PRTRP_DefaultX, Vector3d::UnitX, Vector3d::UnitZ, Vector3d::NegaUnitY},
        {L"上下中心", vexo::PRTRP_DefaultZ, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
    };
    const std::vector<vexo::IReferencePlane*> planes = Planes();
    // Stops the test on a wrong count, since the loop uses the same index for planes and rows and
    // would otherwise run past the table.
    ASSERT_EQ(planes.size(), std::size(rows));
    for (std::size_t i = 0; i < planes.size(); ++i) {
        SCOPED_TRACE(Narrow(rows[i].name));
        ASSERT_NE(planes[i], nullptr);
        EXPECT_EQ(planes[i]->GetBasicInformation()->GetName(), rows[i].name);
        EXPECT_EQ(planes[i]->GetProjectReferenceType(), rows[i].type);
        EXPECT_TRUE(planes[i]->IsDefaultReferencePlane());
        EXPECT_TRUE(planes[i]->GetOrigin().IsAlmostEqualTo(Vector3d::Zero, kTol));
        EXPECT_TRUE(planes[i]->GetCoordinate().X().IsAlmostEqualTo(rows[i].x, kTol));
        EXPECT_TRUE(planes[i]->GetCoordinate().Y().IsAlmostEqualTo(rows[i].y, kTol));
        EXPECT_TRUE(planes[i]->GetNormal().IsAlmostEqualTo(rows[i].normal, kTol));
    }
}

// One expected built-in view: its index, the plane it works on, the axes of that work plane and
// the planes seen edge-on. A view's own work plane is never in its list, as it is seen face-on.
struct ViewRow {
    const wchar_t* index;
    const wchar_t* workPlane;
    Vector3d x, y;
    std::vector<const wchar_t*> visible; // the planes the view shows edge-on, in document order
};

TEST_F(FamilyDocumentTest, TheBuiltInViewsHaveTheirWorkPlanesAndShowThePlanesSeenEdgeOn)
{
    const ViewRow rows[] = {
        {L"BMVI_Front", L"前后中心", Vector3d::UnitX, Vector3d::UnitZ, {L"左右中心", L"上下中心"}},
        {L"BMVI_Left", L"左右中心", Vector3d::UnitY, Vector3d::UnitZ, {L"前后中心", L"上下中心"}},
        {L"BMVI_BaseLevel", L"上下中心", Vector3d::UnitX, Vector3d::UnitY, {L"左右中心", L"前后中心"}},
    };
    // A plane of its own and an element of the plane category that is no plane take part too.
    vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
    // This plane holds the directions (1, 1, 0) and z, so its normal is (1, -1, 0)/√2 up to sign.
    // Against the base-level view's normal z the dot product is 0, which is edge-on; against the
    // normals of the other two views it is about 0.707 in size, so they must leave it out.
    vexo::IReferencePlane* slanted =
        vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {0, 0, 0}, {1, 1, 0}, Vector3d::UnitZ);
    ASSERT_NE(slanted, nullptr);
    slanted->GetBasicInformation()->SetName(L"斜");
    for (const ViewRow& row : rows) {
        SCOPED_TRACE(Narrow(row.index));
        const vexo::IModelView* view = View(row.index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetBasicInformation()->GetName(), row.index);
        EXPECT_EQ(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view), Plane(row.workPlane)->GetElementId());
        const vexo::Coordinate3d c = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
        EXPECT_TRUE(c.Origin().IsAlmostEqualTo(Vector3d::Zero, kTol));
        EXPECT_TRUE(c.X().IsAlmostEqualTo(row.x, kTol));
        EXPECT_TRUE(c.Y().IsAlmostEqualTo(row.y, kTol));

        // Starts with a real plane and a null, so that entries surviving from the caller would
        // show up as a wrong list or a failed access below.
        std::vector<vexo::IReferencePlane*> visible{slanted, nullptr}; // cleared first
        EXPECT_TRUE(vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(doc.get(), c, visible));
        std::vector<std::wstring> names;
        for (vexo::IReferencePlane* p : visible) names.push_back(p->GetBasicInformation()->GetName());
        // The slanted plane was created after the default ones, so in document order its name
        // belongs at the end.
        std::vector<std::wstring> expected(row.visible.begin(), row.visible.end());
        if (row.y == Vector3d::UnitY) expected.push_back(L"斜"); // vertical at 45 degrees: edge-on from above only
        EXPECT_EQ(names, expected);
    }
    // Without a document the call reports failure, yet still empties the list it was given.
    std::vector<vexo::IReferencePlane*> none{slanted};
    EXPECT_FALSE(vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(nullptr, {}, none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), L"BMVI_Top"), nullptr);
    EXPECT_EQ(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(nullptr), vexo::ElementId::InvalidID);
}

TEST_F(FamilyDocumentTest, ANewFamilyDocumentHasItsTypeCategoryPlacementParametersAndSketchMode)
{
    EXPECT_EQ(fm->GetFamilyTypes().size(), 1u);
    EXPECT_EQ(fm->GetCategoryInfo()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_WINDOW);
    EXPECT_EQ(doc->GetElement(fm->GetFamilyElementId())->GetBasicInformation()->GetName(), L"Test family");

    const std::vector<tesk::IFamilyParameterDefinition*> definitions = fm->GetFamilyParameterDefinitions();
    ASSERT_EQ(definitions.size(), 2u);
    tesk::IFamilyParameterDefinition* coordinate = fm->GetFamilyParameterDefinition(GetParamDef_CoordinateSystemBuiltInParameter()->GetUid());
    tesk::IFamilyParameterDefinition* placement = fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid());
    ASSERT_NE(coordinate, nullptr);
    ASSERT_NE(placement, nullptr);
    const vexo::IParameterValueStorage* c = fm->GetParameterValueStorage(coordinate);
    ASSERT_NE(c, nullptr);
    // The type has to be confirmed before the static_cast below, which does no check of its own.
    ASSERT_EQ(c->GetStorageType(), vexo::ParameterStorageType::CurveByPoints);
    EXPECT_TRUE(static_cast<const vexo::ParameterValueCurveByPoints*>(c)->GetPoints().empty());
    // Starts at a value different from the expected 0, so the check proves that GetIntValue wrote
    // to it.
    int value = -1;
    EXPECT_TRUE(fm->GetIntValue(placement, value));
    EXPECT_EQ(value, 0);
    // Templates give these two their values.
    EXPECT_TRUE(fm->SetParameterValueStorage(placement, vexo::NewOwnerPtr<vexo::ParameterValueInt>(2)));
    EXPECT_TRUE(fm->SetParameterValueStorage(coordinate, vexo::IParameterValueCurveByPoints::Create({})));

    const vexo::IEditMode* sketchMode = vexo::IEditMode::Get(doc.get(), vexo::FamEditModeTypes::SketchModeType);
    ASSERT_NE(sketchMode, nullptr);
    EXPECT_FALSE(sketchMode->IsEditing());
}

TEST_F(FamilyDocumentTest, DefaultPlaneNamesGoThroughTheTranslator)
{
    // The translation must be registered before the second document is created. The fixture's
    // document was made in SetUp, too early to be affected. Just one name is translated, which
    // also shows that the other two stay as they are.
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"上下中心", L"Level");
    auto other = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR, L"门");
    std::vector<std::wstring> names;
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             other.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
        names.push_back(e->GetBasicInformation()->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"左右中心", L"前后中心", L"Level"}));
}

TEST_F(FamilyDocumentTest, ADroppedDefaultPlaneOrViewIsMissingAndReported)
{
    // Drops the second plane and the third view. In the default order these are the plane the
    // front view works on and the base-level view, so one failure also has an effect on an item
    // that was itself created.
    vexo::FaultInjection::Get().FailNth("default-reference-plane", 2);
    vexo::FaultInjection::Get().FailNth("default-model-view", 3);
    auto partial = tesk::FamilyDocumentUtils::CreateFamilyDocument();
    // A failure does not stop the filling: the third plane and the left view are still made, and
    // the false result is what tells the caller that something is missing.
    EXPECT_FALSE(tesk::FamDocUtility::AddDefaultContent(partial.get()));
    std::vector<std::wstring> names;
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             partial.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
        names.push_back(e->GetBasicInformation()->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"左右中心", L"上下中心"}));
    // The front view lost its work plane; the base-level view is not there.
    const vexo::IModelView* front = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(partial.get(), L"BMVI_Front");
    // The front view exists although its plane does not; it answers with the invalid id instead of
    // the id of another plane.
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(front), vexo::ElementId::InvalidID);
    EXPECT_NE(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(partial.get(), L"BMVI_Left"), nullptr);
    EXPECT_EQ(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(partial.get(), L"BMVI_BaseLevel"), nullptr);
    EXPECT_EQ(vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(nullptr), vexo::Coordinate3d());

    EXPECT_FALSE(tesk::FamDocUtility::AddDefaultContent(nullptr));
    // Default content belongs to family documents, so a project document is refused before any
    // element is added to it.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(tesk::FamDocUtility::AddDefaultContent(project.get()));
    EXPECT_TRUE(project->GetAllElements().empty());
}

} // namespace
