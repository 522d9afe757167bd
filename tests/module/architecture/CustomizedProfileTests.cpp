// A customized section copied from a chain of curves onto a new sketch: where each kind of curve
// lands through the beam's mirroring systems and the column's plain one, the order an arc's points
// are passed in, an elliptic arc that stays joined to its neighbours, and what is skipped or
// refused.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/Document.h"

#include <cmath>

namespace {

using archtest::ArchitectureTest;
using archtest::Warnings;
using vexo::Vector2d;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;

// The beam's systems: outline (x, y) on the world point (0, -x, y), the sketch plane x = 0 facing +X.
const vexo::Coordinate3d kBeamCurves(Vector3d::Zero, {0, -1, 0}, Vector3d::UnitZ);
const vexo::Coordinate3d kBeamPlane(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
// A column's: outline and sketch plane both the level.
const vexo::Coordinate3d kLevel;

// A curve of a kind the host does not know, or one whose copy comes back empty.
class OddCurve final : public vexo::ICurve2d {
public:
    explicit OddCurve(bool copies) : m_copies(copies) {}
    vexo::Curve2dType GetType() const override { return static_cast<vexo::Curve2dType>(7); }
    vexo::OwnerPtr<vexo::ICurve2d> Clone() const override
    {
        return m_copies ? vexo::NewOwnerPtr<OddCurve>(*this) : vexo::OwnerPtr<vexo::ICurve2d>();
    }
    Vector2d GetStartPoint() const override { return {0, 0}; }
    Vector2d GetEndPoint() const override { return {10, 0}; }
    double GetLength() const override { return 10; }
    Vector2d GetPointAt(double t) const override { return {10 * t, 0}; }
    bool IsValid() const override { return true; }

private:
    bool m_copies;
};

vexo::OwnerPtr<vexo::IPolyCurve> Chain(std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves)
{
    auto chain = vexo::IPolyCurve::Create();
    for (auto& c : curves) EXPECT_TRUE(chain->AddCurve(std::move(c)));
    return chain;
}

vexo::OwnerPtr<vexo::ICurve2d> Line(double x0, double y0, double x1, double y1)
{
    return vexo::ILine2d::Create({x0, y0}, {x1, y1});
}

// A quarter of the ellipse of semi-axes 150 (along x) and 100, from (150, 0) counter-clockwise
// to (0, 100), closed by two lines through the centre: a sector of area pi 150 100 / 4.
std::vector<vexo::OwnerPtr<vexo::ICurve2d>> EllipseSector()
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    curves.push_back(vexo::IEllipse2d::Create({0, 0}, {1, 0}, 150, 100, 0, kPi / 2, true));
    curves.push_back(Line(0, 100, 0, 0));
    curves.push_back(Line(0, 0, 150, 0));
    return curves;
}

class CustomizedProfile : public ArchitectureTest {
protected:
    std::vector<tesk::IFamily2DSketchCurve*> Curves(const tesk::FamilySketch2D* sketch) const
    {
        return sketch->GetAllCurves();
    }
    static Vector3d At(const tesk::IFamily2DSketchCurve* curve, double t)
    {
        const vexo::Coordinate3d& plane = curve->GetSketch()->GetSketchPlane()->GetCoordinate();
        const Vector2d p = curve->GetCurve2d()->GetPointAt(t);
        return plane.GetWorldPoint({p.X(), p.Y(), 0});
    }
};

TEST_F(CustomizedProfile, TheBeamsOutlineLandsMirroredOnThePlaneXZeroWithoutConstraints)
{
    // Four lines of the rectangle (-150, -400) .. (150, 0), an arc on its top from (0, 0) to
    // (200, 0) through (100, 100), and the point (100, 50) as the start of a line.
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    curves.push_back(Line(0, 0, 300, 0));
    curves.push_back(vexo::IArc2d::Create({100, 0}, 100, kPi, 0, false));
    curves.push_back(Line(100, 50, 100, -400));
    auto profile = Chain(std::move(curves));
    tesk::FamilySketch2D* sketch = tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, profile.get());
    ASSERT_NE(sketch, nullptr);
    EXPECT_TRUE(Warnings().empty());

    const tesk::IFamilySketchPlane* plane = sketch->GetSketchPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetCoordinate(), kBeamPlane);
    EXPECT_EQ(plane->GetSketchId(), sketch->GetElementId());
    EXPECT_TRUE(sketch->GetConstraintIds().empty());

    const auto made = Curves(sketch);
    ASSERT_EQ(made.size(), 3u);
    struct Row {
        tesk::FamilySketchCurveType type;
        Vector3d start, end, middle;
    };
    const Row rows[] = {
        {tesk::FamilySketchCurveType::Line, {0, 0, 0}, {0, -300, 0}, {0, -150, 0}},
        // passed start, end, middle: from (0, 0, 0) to (0, -200, 0) through (0, -100, 100)
        {tesk::FamilySketchCurveType::Arc, {0, 0, 0}, {0, -200, 0}, {0, -100, 100}},
        {tesk::FamilySketchCurveType::Line, {0, -100, 50}, {0, -100, -400}, {0, -100, -175}},
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->GetCurveType(), rows[i].type);
        EXPECT_TRUE(made[i]->GetStartPoint().IsAlmostEqualTo(rows[i].start, 1e-9));
        EXPECT_TRUE(made[i]->GetEndPoint().IsAlmostEqualTo(rows[i].end, 1e-9));
        EXPECT_TRUE(At(made[i], 0.5).IsAlmostEqualTo(rows[i].middle, 1e-9));
        EXPECT_FALSE(made[i]->IsReferenceLine());
    }
}

TEST_F(CustomizedProfile, AnEllipticArcStaysJoinedToItsNeighboursThroughEitherSystems)
{
    struct Case {
        const char* name;
        vexo::Coordinate3d curves, plane;
        Vector3d normal;            // the ellipse is made about
        Vector3d start, end, centre; // of the arc, world
    };
    const Case cases[] = {
        // the beam mirrors: the outline's normal is -X, against the plane's +X
        {"beam", kBeamCurves, kBeamPlane, {-1, 0, 0}, {0, -150, 0}, {0, 0, 100}, {0, 0, 0}},
        {"column", kLevel, kLevel, {0, 0, 1}, {150, 0, 0}, {0, 100, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = Chain(EllipseSector());
        tesk::FamilySketch2D* sketch = tesk::CreateCustomizedProfile(doc.get(), c.curves, c.plane, profile.get());
        ASSERT_NE(sketch, nullptr);
        EXPECT_TRUE(Warnings().empty());
        const auto made = Curves(sketch);
        ASSERT_EQ(made.size(), 3u);
        ASSERT_EQ(made[0]->GetCurveType(), tesk::FamilySketchCurveType::Ellipse);
        const auto* ellipse = dynamic_cast<const tesk::IFamily2DSketchEllipse*>(made[0]);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_TRUE(ellipse->GetCenter().IsAlmostEqualTo(c.centre, 1e-9));
        EXPECT_EQ(ellipse->GetAxisRadius(), 150);
        EXPECT_EQ(ellipse->GetCrossRadius(), 100);
        EXPECT_TRUE(made[0]->GetStartPoint().IsAlmostEqualTo(c.start, 1e-9));
        EXPECT_TRUE(made[0]->GetEndPoint().IsAlmostEqualTo(c.end, 1e-9));
        // the sector closes: the arc ends where the first line starts, and starts where the second ends
        EXPECT_TRUE(made[0]->GetEndPoint().IsAlmostEqualTo(made[1]->GetStartPoint(), 1e-9));
        EXPECT_TRUE(made[0]->GetStartPoint().IsAlmostEqualTo(made[2]->GetEndPoint(), 1e-9));
        // halfway along, at parameter pi / 4, on the side of the sector
        const Vector3d middle = At(made[0], 0.5);
        const Vector3d expected = c.centre + (c.start - c.centre) * std::cos(kPi / 4) + (c.end - c.centre) * std::sin(kPi / 4);
        EXPECT_TRUE(middle.IsAlmostEqualTo(expected, 1e-9)) << middle.X() << " " << middle.Y() << " " << middle.Z();
        vexo::testing::ResetHost();
    }
}

TEST_F(CustomizedProfile, DirectionsAreMappedWithoutTheOriginOfTheCurveSystem)
{
    // The beam's system moved to (0, 500, 200): the points move with it, the ellipse's axis does not.
    const vexo::Coordinate3d moved({0, 500, 200}, {0, -1, 0}, Vector3d::UnitZ);
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    curves.push_back(vexo::IEllipse2d::Create({100, 50}, {1, 0}, 150, 100, 0, 0, true));
    auto profile = Chain(std::move(curves));
    tesk::FamilySketch2D* sketch = tesk::CreateCustomizedProfile(doc.get(), moved, kBeamPlane, profile.get());
    ASSERT_NE(sketch, nullptr);
    const auto made = Curves(sketch);
    ASSERT_EQ(made.size(), 1u);
    const auto* ellipse = dynamic_cast<const tesk::IFamily2DSketchEllipse*>(made[0]);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_TRUE(ellipse->GetCenter().IsAlmostEqualTo({0, 400, 250}, 1e-9)); // 500 - 100, 200 + 50
    EXPECT_TRUE(ellipse->GetAxisDirection().IsAlmostEqualTo({0, -1, 0}, 1e-12));
}

TEST_F(CustomizedProfile, CurvesThatCannotBeDrawnAreSkippedAndTheOthersKept)
{
    struct Case {
        const char* name;
        const char* fault; // the host refuses the second curve it is asked for; null: none
        std::vector<std::wstring> warnings;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"a kind the host does not know, and a copy that comes back empty", nullptr, {L"不支持的线型", L"pCurve2d为空"}, 2},
        {"a refused line", "line", {L"pLine为空"}, 2},
        {"a refused arc", "arc", {L"pArc为空"}, 2},
        {"a refused ellipse", "ellipse", {L"pEllipse为空"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
        curves.push_back(Line(-150, 0, 150, 0));
        const std::string second = c.fault ? c.fault : "odd";
        if (second == "line") curves.push_back(Line(150, 0, 150, -400));
        if (second == "arc") curves.push_back(vexo::IArc2d::Create({150, -200}, 200, kPi / 2, -kPi / 2, false));
        if (second == "ellipse") curves.push_back(vexo::IEllipse2d::Create({150, -200}, {0, 1}, 200, 100, 0, kPi, false));
        if (second == "odd") curves.push_back(vexo::NewOwnerPtr<OddCurve>(true));
        if (second == "odd") curves.push_back(vexo::NewOwnerPtr<OddCurve>(false));
        curves.push_back(Line(150, -400, -150, -400));
        if (c.fault) vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 2);
        auto profile = Chain(std::move(curves));
        tesk::FamilySketch2D* sketch = tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, profile.get());
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(Warnings(), c.warnings);
        const auto made = Curves(sketch);
        ASSERT_EQ(made.size(), c.drawn);
        EXPECT_TRUE(made.front()->GetStartPoint().IsAlmostEqualTo({0, 150, 0}, 1e-9));
        EXPECT_TRUE(made.back()->GetEndPoint().IsAlmostEqualTo({0, 150, -400}, 1e-9));
    }
}

TEST_F(CustomizedProfile, AnEmptyOutlineGivesAnEmptySketchOnItsPlane)
{
    auto profile = vexo::IPolyCurve::Create();
    const std::size_t before = Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH);
    tesk::FamilySketch2D* sketch = tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, profile.get());
    ASSERT_NE(sketch, nullptr);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(sketch->GetCurveIds().empty());
    EXPECT_EQ(sketch->GetSketchPlane()->GetCoordinate(), kBeamPlane);
    EXPECT_EQ(sketch->GetSketchPlane()->GetSketchId(), sketch->GetElementId());
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), before + 1);
}

TEST_F(CustomizedProfile, RefusedArgumentsPlaneOrSketchGiveNull)
{
    auto profile = Chain(EllipseSector());
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const std::size_t sketches = Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH);
    const std::size_t planes = Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE);
    EXPECT_EQ(tesk::CreateCustomizedProfile(nullptr, kBeamCurves, kBeamPlane, profile.get()), nullptr);
    EXPECT_EQ(tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, nullptr), nullptr);
    EXPECT_EQ(tesk::CreateCustomizedProfile(project.get(), kBeamCurves, kBeamPlane, profile.get()), nullptr);
    EXPECT_TRUE(project->GetAllElements().empty());
    vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1);
    EXPECT_EQ(tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, profile.get()), nullptr);
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), sketches);
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE), planes);
    vexo::FaultInjection::Get().FailNth("sketch-creation", 1);
    EXPECT_EQ(tesk::CreateCustomizedProfile(doc.get(), kBeamCurves, kBeamPlane, profile.get()), nullptr);
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), sketches);
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE), planes + 1); // the plane stays
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"无效参数", L"无效参数", L"pFamilyManager为空", L"pSketchPlane为空",
                                                     L"pSketch为空"}));
}

} // namespace
