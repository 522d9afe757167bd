#include "FormFixture.h"

#include <algorithm>

namespace {

using familydoc::FormTest;
using vexo::Coordinate3d;
using vexo::Vector3d;
using vexo::bodytest::ExpectBody;

constexpr double kTol = 1e-6;

class LocationLines : public FormTest {
protected:
    // A frame of 1000 by 1500 on the front view, extruded from -50 to 50 along the view's normal
    // (-y): its bottom line lies at y = 50, its top line at y = -50.
    void Frame()
    {
        front = SketchOn(L"BMVI_Front");
        Loop(front, Rect(0, 0, 1000, 1500));
        extrusion = tesk::IFamilyExtrusion::Create(doc.get(), front.Id(), -50, 50);
        ASSERT_NE(extrusion, nullptr);
        endFace = extrusion->GetEndFaceSketch();
        ASSERT_TRUE(RegenerateAll());
    }
    // The plane y = `y`.
    vexo::IReferencePlane* PlaneY(double y, const std::wstring& name)
    {
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-500, y, 0}, {500, y, 0}, Vector3d::UnitZ);
        EXPECT_NE(p, nullptr);
        p->GetBasicInformation()->SetName(name);
        return p;
    }
    void LiesOn(const vexo::ElementId& plane, const tesk::IFamily2DSketchLine* line, vor::EnDimRefType part = vor::DRT_Whole)
    {
        ASSERT_NE(tesk::ConstraintUtility::AddConstraint(doc.get(), tesk::FCT_LiesOn, plane, vor::DRT_Whole, line->GetElementId(),
                                                         part, endFace->GetSketchPlane(), endFace, -1),
                  nullptr);
    }
    bool Rebuilt() const
    {
        const std::vector<std::int64_t> ran = Executed();
        return std::find(ran.begin(), ran.end(), Id(extrusion)) != ran.end();
    }

    Sketch front;
    tesk::IFamilyExtrusion* extrusion = nullptr;
    tesk::IFamilySketch2D* endFace = nullptr;
};

TEST_F(LocationLines, PlanesTiedToTheLinesMoveTheEndsAfterASolve)
{
    Frame();
    // The window's exterior and interior planes, 300 from the centre plane; the interior one
    // driven by a parameter.
    tesk::IFamilyParameterDefinition* inside = Parameter(L"Inside", tesk::FPT_Length, 300);
    vexo::IReferencePlane* exterior = PlaneY(-300, L"外");
    vexo::IReferencePlane* interior = PlaneY(300, L"内");
    const vexo::ElementId centre = Plane(L"前后中心")->GetElementId();
    Distance(Plan(), centre, exterior->GetElementId());
    Distance(Plan(), centre, interior->GetElementId(), inside);
    LiesOn(interior->GetElementId(), extrusion->GetBottomLocationLine());
    LiesOn(exterior->GetElementId(), extrusion->GetTopLocationLine());

    vexo::HostJournal::Get().Clear();
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(exterior->GetOrigin().Y(), -300, kTol); // the planes are held; the lines went to them
    EXPECT_NEAR(interior->GetOrigin().Y(), 300, kTol);
    EXPECT_NEAR(extrusion->GetStart(), -300, kTol);
    EXPECT_NEAR(extrusion->GetEnd(), 300, kTol);
    EXPECT_TRUE(Marked(endFace->GetRegenDataId()));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(Rebuilt());
    ExpectBody(extrusion->GetBody(), {1000.0 * 1500 * 600, 1, 6, {0, -300, 0}, {1000, 300, 1500}}, "tied"); // 1000*1500*(300+300)

    // The interior plane moves out: its line follows, the other line stays.
    ASSERT_TRUE(fm->SetDoubleValue(inside, 500));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(extrusion->GetStart(), -500, kTol);
    EXPECT_NEAR(extrusion->GetEnd(), 300, kTol);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(extrusion->GetBody(), {1000.0 * 1500 * 800, 1, 6, {0, -300, 0}, {1000, 500, 1500}}, "moved out");
}

TEST_F(LocationLines, ADrivenDistanceBetweenTheLinesSetsTheDepth)
{
    // The floor's body: on the level, normal down, extruded 500 down; its top (the bottom line)
    // on the level plane, its depth the thickness.
    const Coordinate3d floor(Vector3d::Zero, Vector3d::UnitX, Vector3d::NegaUnitY);
    const Sketch s = SketchAt(floor);
    Loop(s, Rect(0, 0, 4000, -3000));
    extrusion = tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 500);
    ASSERT_NE(extrusion, nullptr);
    endFace = extrusion->GetEndFaceSketch();
    tesk::IFamilyParameterDefinition* thickness = Parameter(L"Thickness", tesk::FPT_Length, 400);
    LiesOn(Plane(L"上下中心")->GetElementId(), extrusion->GetBottomLocationLine());
    Distance(floor, extrusion->GetBottomLocationLine()->GetElementId(), extrusion->GetTopLocationLine()->GetElementId(), thickness, 1, 1,
             endFace->GetElementId(), endFace->GetSketchPlaneId());
    for (double depth : {400.0, 250.0}) {
        ASSERT_TRUE(fm->SetDoubleValue(thickness, depth));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        EXPECT_NEAR(extrusion->GetStart(), 0, kTol);
        EXPECT_NEAR(extrusion->GetEnd(), depth, kTol);
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        ExpectBody(extrusion->GetBody(), {4000.0 * 3000 * depth, 1, 6, {0, 0, -depth}, {4000, 3000, 0}}, "floor");
        EXPECT_TRUE(vexo::bodytest::FacesWithId(extrusion->GetBody(), 1).centroid.IsAlmostEqualTo({2000, 1500, 0}, 1e-6));
    }
}

TEST_F(LocationLines, ADistanceFromAPlaneHoldsALine)
{
    Frame();
    // The top line 120 in front of the exterior plane at y = -300, which a held distance keeps there.
    vexo::IReferencePlane* exterior = PlaneY(-300, L"外");
    Distance(Plan(), Plane(L"前后中心")->GetElementId(), exterior->GetElementId());
    Distance(Plan(), exterior->GetElementId(), extrusion->GetTopLocationLine()->GetElementId(),
             Parameter(L"Reveal", tesk::FPT_Length, 120), 1, 1, endFace->GetElementId(), endFace->GetSketchPlaneId());
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(exterior->GetOrigin().Y(), -300, kTol);
    EXPECT_NEAR(extrusion->GetEnd(), 180, kTol); // at y = -180
    EXPECT_NEAR(extrusion->GetStart(), -50, kTol);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(extrusion->GetBody(), {1000.0 * 1500 * 230, 1, 6, {0, -180, 0}, {1000, 50, 1500}}, "held");
}

TEST_F(LocationLines, ALineMovesOnlyAlongTheExtrusionAndFreeLinesStay)
{
    Frame();
    // Another part of the document is solved: the lines nothing holds stay where they are.
    vexo::IReferencePlane* right = PlaneX(900, L"右");
    Distance(Front(), Plane(L"左右中心")->GetElementId(), right->GetElementId(), Parameter(L"W", tesk::FPT_Length, 1200));
    std::vector<vexo::ElementId> moved;
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), nullptr, nullptr, &moved), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_EQ(moved, (std::vector<vexo::ElementId>{right->GetElementId()}));
    EXPECT_DOUBLE_EQ(extrusion->GetStart(), -50);
    EXPECT_DOUBLE_EQ(extrusion->GetEnd(), 50);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_FALSE(Rebuilt());

    // The bottom line's end (at x = 1000) cannot be brought onto the plane x = 0: the line keeps
    // its extent across the profile. A drawn line would have tilted; the solve fails instead and
    // changes nothing.
    LiesOn(Plane(L"左右中心")->GetElementId(), extrusion->GetBottomLocationLine(), vor::DRT_EndPoint);
    EXPECT_NE(Solve(), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_TRUE(extrusion->GetBottomLocationLine()->GetEndPoint().IsAlmostEqualTo({1000, 50, 0}, 1e-9));
    EXPECT_DOUBLE_EQ(extrusion->GetStart(), -50);
}

TEST_F(LocationLines, ASketchSolveOfTheEndFaceMovesItsLines)
{
    Frame();
    tesk::IFamilyParameterDefinition* depth = Parameter(L"Depth", tesk::FPT_Length, 240);
    Distance(Front(), extrusion->GetBottomLocationLine()->GetElementId(), extrusion->GetTopLocationLine()->GetElementId(), depth, 1, 1,
             endFace->GetElementId(), endFace->GetSketchPlaneId());
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketch(nullptr, endFace, nullptr), tesk::OXA_SOLVE_SUCCESS);
    // Both lines move by the least change: 70 each, about the middle.
    EXPECT_NEAR(extrusion->GetStart(), -120, kTol);
    EXPECT_NEAR(extrusion->GetEnd(), 120, kTol);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(extrusion->GetBody(), {1000.0 * 1500 * 240, 1, 6, {0, -120, 0}, {1000, 120, 1500}}, "solved sketch");
}

} // namespace
