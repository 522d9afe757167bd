// The built-in window body on a document the window template prepared: what it ties to what,
// and where each failure stops it.
#include "BuiltInFixture.h"

#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyConstraint.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"

#include <map>

namespace {

using builtintest::BuiltInTest;
using builtintest::ExpectFigures;
using builtintest::Figures;
using builtintest::Warnings;
using Utility = tesk::FamTemplateUtility;

class WindowBody : public BuiltInTest {
protected:
    // A window family document as the built-in window document has it before its body.
    void Prepare(bool parametersOnly = false, bool frameThickness = true)
    {
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"window");
        Utility::InitWindowFamilyDocument(doc.get(), parametersOnly);
        if (frameThickness) {
            ASSERT_TRUE(Utility::AddBuiltInParameterDefination(
                doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(80.0),
                GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter()->GetUid(), false, false, L"", vexo::PPT_Value,
                tesk::FPT_Length));
        }
        ASSERT_TRUE(Warnings().empty());
    }
    std::vector<tesk::IFamilySketch2D*> Sketches() const
    {
        std::vector<tesk::IFamilySketch2D*> out;
        for (vexo::IElement* e :
             vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
            if (auto* s = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(doc.get(), e->GetElementId())) out.push_back(s);
        return out;
    }
    // The constraints of the document by kind, each as the names of what it references.
    std::multimap<tesk::FamilyConstraintType, std::vector<std::wstring>> Constraints() const
    {
        std::multimap<tesk::FamilyConstraintType, std::vector<std::wstring>> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), e->GetElementId())) {
                std::vector<std::wstring> names;
                for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) {
                    const vexo::IElement* named = doc->GetElement(r->GetElementId());
                    names.push_back(named ? named->GetBasicInformation()->GetName() : L"?");
                }
                out.emplace(c->GetConstraintType(), names);
            }
        return out;
    }
    std::size_t Count(tesk::FamilyConstraintType type) const { return Constraints().count(type); }
    // Where the frame sketch's left side is along x.
    double LeftSideX() const
    {
        const auto* left = dynamic_cast<tesk::IFamily2DSketchLine*>(Sketches().at(0)->GetAllCurves().at(3));
        return left ? left->GetStartPoint().X() : 1e9;
    }
    vexo::IReferencePlane* Plane(const std::wstring& name) const
    {
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            if (e->GetBasicInformation()->GetName() == name) return vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject());
        return nullptr;
    }

    vexo::OwnerPtr<vexo::Document> doc;
};

TEST_F(WindowBody, TiesTheFrameToThePlanesAndTheWallFacesAndSolves)
{
    Prepare();
    const std::size_t templateDistances = Count(tesk::FCT_Distance);
    Utility::CreateBuiltInWindowBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    ASSERT_EQ(Sketches().size(), 4u); // frame, its end-face sketch, opening, its end-face sketch
    EXPECT_EQ(Sketches()[0]->GetAllCurves().size(), 8u);
    EXPECT_FALSE(Sketches()[0]->IsActive());
    // Four collinear sides each for the frame and the opening, four insets driven by the frame
    // thickness, the corners of three rectangles, the two ends held.
    using Names = std::vector<std::wstring>;
    const auto constraints = Constraints();
    EXPECT_EQ(Count(tesk::FCT_Align), 8u);
    EXPECT_EQ(Count(tesk::FCT_Distance), templateDistances + 4);
    EXPECT_EQ(Count(tesk::FCT_CoincidentPoints), 12u);
    std::vector<Names> liesOn;
    for (auto [it, end] = constraints.equal_range(tesk::FCT_LiesOn); it != end; ++it) liesOn.push_back(it->second);
    EXPECT_EQ(liesOn, (std::vector<Names>{{L"String_Family_Reference_Plane_Interior", L"TopLocationLine"},
                                          {L"String_Family_Reference_Plane_Exterior", L"BottomLocationLine"}}));
    // Solved: the left side lies on "左", moved from where it was drawn (x = -750).
    EXPECT_NEAR(LeftSideX(), -500, 1e-6);
    doc->GetRegenerator()->RegenerateDocument();
    ASSERT_EQ(Extrusions(doc.get(), false).size(), 1u);
    // (1000 * 1500 - 840 * 1340) * 200
    ExpectFigures(Extrusions(doc.get(), false)[0], {74880000, 10, {-500, -100, 0}, {500, 100, 1500}}, "frame");
}

TEST_F(WindowBody, WithoutTheFrameThicknessItStopsBeforeTheExtrusionUnsolved)
{
    Prepare(false, false);
    const std::size_t templateDistances = Count(tesk::FCT_Distance);
    Utility::CreateBuiltInWindowBody(doc.get());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"获取框架参数失败! "});
    ASSERT_EQ(Sketches().size(), 1u);
    EXPECT_EQ(Sketches()[0]->GetAllCurves().size(), 8u); // both rectangles
    EXPECT_EQ(Count(tesk::FCT_Align), 4u);                // the four collinear sides
    EXPECT_EQ(Count(tesk::FCT_Distance), templateDistances);
    EXPECT_TRUE(Extrusions(doc.get(), false).empty());
    EXPECT_TRUE(Extrusions(doc.get(), true).empty());
    EXPECT_EQ(LeftSideX(), -750); // where it was drawn: nothing solved
}

TEST_F(WindowBody, WithoutTheTopPlaneItStopsBeforeAnySketch)
{
    Prepare(true);
    ASSERT_EQ(Plane(L"顶"), nullptr);
    Utility::CreateBuiltInWindowBody(doc.get());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"无法获得参照平面"});
    EXPECT_TRUE(Sketches().empty());
    EXPECT_EQ(Count(tesk::FCT_Align), 0u);
}

TEST_F(WindowBody, AFailingOpeningIsStillFollowedByTheSolve)
{
    Prepare();
    vexo::FaultInjection::Get().FailNth("form-creation", 2); // the frame is the first form
    Utility::CreateBuiltInWindowBody(doc.get());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"创建扣减体失败! "});
    EXPECT_TRUE(Extrusions(doc.get(), true).empty());
    EXPECT_NEAR(LeftSideX(), -500, 1e-6);
    doc->GetRegenerator()->RegenerateDocument();
    ExpectFigures(Extrusions(doc.get(), false).at(0), {74880000, 10, {-500, -100, 0}, {500, 100, 1500}}, "frame");
}

TEST_F(WindowBody, AFailedSolveIsShownAfterTheBodyIsMade)
{
    Prepare();
    // Planes move only along their normals: "左" can never be perpendicular to "右".
    ASSERT_NE(tesk::ConstraintUtility::AddConstraint(doc.get(), tesk::FCT_Perpendicular, Plane(L"左")->GetElementId(), vor::DRT_Whole,
                                                     Plane(L"右")->GetElementId(), vor::DRT_Whole, nullptr, nullptr, 0),
              nullptr);
    Utility::CreateBuiltInWindowBody(doc.get());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"解算失败! "});
    EXPECT_EQ(Extrusions(doc.get(), false).size(), 1u);
    EXPECT_EQ(Extrusions(doc.get(), true).size(), 1u);
    EXPECT_EQ(LeftSideX(), -750);
}

TEST_F(WindowBody, ANullDocumentOnlyWarns)
{
    Utility::CreateBuiltInWindowBody(nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDbDoc为空"});
}

} // namespace
