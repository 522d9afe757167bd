// The roof solid through the geometry factory manager, as the roof builder asks for it.
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IPolygon.h"

#include <cmath>

namespace {

using vexo::Constants;
using vexo::Vector2d;

// Checks roof creation through the body factory that the geometry factory manager hands out. One
// test builds a hip roof and measures the body; the other passes input that must be refused, then
// removes and restores the factory. Both get their plan polygon from Outline, and both work on the
// manager reached through the static Get(), so a factory change made there outlasts the statement
// that makes it.
class RoofFactory : public vexo::testing::HostTest {};

// The first point is not repeated at the end: four points stand for four edges, matching the four
// angles. The caller owns the polygon.
vexo::OwnerPtr<vexo::IPolygon> Outline(const std::vector<Vector2d>& points)
{
    auto polygon = vexo::IPolygon::Create();
    polygon->AddLoop(vexo::IPolyCurve::Create(points));
    return polygon;
}

TEST_F(RoofFactory, AHipRoofThroughTheFactory)
{
    // 12000 x 8000 outline at 45 degrees, thickness 100: the lower surface is the hip roof of
    // ridge height 4000; the solid is its 100 (perpendicular) thick shell:
    // volume = plan area * t / cos 45 = 96e6 * 100 * sqrt(2).
    auto outline = Outline({{-6000, -4000}, {6000, -4000}, {6000, 4000}, {-6000, 4000}});
    const std::vector<double> angles(4, Constants::MATH_PI / 4);
    const std::vector<double> heights(4, 0.0);
    const vexo::Coordinate3d plane({0, 0, 3000}, {1, 0, 0}, {0, 1, 0});
    std::wstring error;
    vexo::OwnerPtr<vexo::IBody> body = vexo::GeometryFactoryManager::Get()->GetBodyFactory()->CreateRoofBody(
        plane, outline.get(), angles, heights, 100.0, &error, 0, 0.0, {1, 2, 3, 4}, {});
    // Stops here on null, since the measurements below need a body.
    ASSERT_NE(body, nullptr) << vexo::StringUtil::ToString(error);
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body.get()));
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(body.get()), 96e6 * 100 * std::sqrt(2.0), 1e-6 * 96e6 * 100);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(body.get());
    EXPECT_NEAR(box.GetMin().Z(), 3000, 1e-6);
    // Half the 8000 width times tan 45 gives 4000; the shell adds 100 / cos 45 = 141.42
    // vertically, so the top is at 7141.42.
    EXPECT_NEAR(box.GetMax().Z(), 3000 + 4000 + 100 * std::sqrt(2.0), 1e-6);
}

TEST_F(RoofFactory, BadInputAndAMissingFactory)
{
    auto outline = Outline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    const std::vector<double> angles(4, Constants::MATH_PI / 4);
    std::wstring error;
    auto* factory = vexo::GeometryFactoryManager::Get()->GetBodyFactory();
    // Three heights for four edges must yield null and a reason.
    EXPECT_EQ(factory->CreateRoofBody({}, outline.get(), angles, std::vector<double>(3, 0.0), 100, &error, 0, 0, {1, 2, 3, 4}, {}),
              nullptr);
    EXPECT_FALSE(error.empty());
    // A null error pointer must be tolerated even when the call fails.
    EXPECT_EQ(factory->CreateRoofBody({}, nullptr, angles, std::vector<double>(4, 0.0), 100, nullptr, 0, 0, {1, 2, 3, 4}, {}),
              nullptr);
    vexo::GeometryFactoryManager::Get()->SetBodyFactory(nullptr);
    EXPECT_EQ(vexo::GeometryFactoryManager::Get()->GetBodyFactory(), nullptr);
    // An explicit null stays null until Reset brings a body factory back.
    vexo::GeometryFactoryManager::Get()->Reset();
    EXPECT_NE(vexo::GeometryFactoryManager::Get()->GetBodyFactory(), nullptr);
}

} // namespace
