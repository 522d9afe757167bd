// The box of a chain of curves: what the ends of each curve give, and where arcs and elliptic arcs
// reach farther out between their ends.
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vexo::Vector2d;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;

// The fill function adds its curves to an empty chain that the loop provides. The corners are
// plane points, since the box is expected to be flat at z = 0.
struct Row {
    const char* name;
    std::function<void(vexo::IPolyCurve&)> fill;
    Vector2d min, max;
};

TEST(PolyCurveBox, TheBoxHoldsEveryCurveAsItRuns)
{
    // The arcs below end at 45 and 135 degrees, so h is the size of both coordinates of their
    // ends. Counter-clockwise the arc passes 90 degrees and its top is 100. Clockwise it passes 0,
    // -90 and 180 degrees instead, so the top stays at h and the other three sides reach 100.
    const double h = 100 / std::sqrt(2.0); // 70.71
    // An ellipse of semi-axes 200 and 100 turned 45 degrees reaches sqrt(200^2/2 + 100^2/2) = 158.11.
    const double e = std::sqrt(200.0 * 200 / 2 + 100.0 * 100 / 2);
    const Row rows[] = {
        {"a rectangle of lines, 300 by 400",
         [](vexo::IPolyCurve& c) {
             // The temporary chain r owns its curves and goes away with the lambda, so clones are
             // added.
             auto r = vexo::IPolyCurve::Create({{-150, -200}, {150, -200}, {150, 200}, {-150, 200}, {-150, -200}});
             for (int i = 0; i < r->GetCurveCount(); ++i) c.AddCurve(r->GetCurve(i)->Clone());
         },
         {-150, -200},
         {150, 200}},
        {"an arc over its top, from 45 to 135 degrees",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IArc2d::Create({0, 0}, 100, kPi / 4, 3 * kPi / 4, true)); },
         {-h, h},
         {h, 100}},
        {"the same arc the other way round: three quarters below",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IArc2d::Create({0, 0}, 100, kPi / 4, 3 * kPi / 4, false)); },
         {-100, -100},
         {100, h}},
        {"a full circle of radius 250 about (10, 20)",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IArc2d::Create({10, 20}, 250, 1, 1, true)); },
         {-240, -230},
         {260, 270}},
        {"a whole ellipse turned 45 degrees",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IEllipse2d::Create({0, 0}, {1, 1}, 200, 100, 0, 0, true)); },
         {-e, -e},
         {e, e}},
        {"a quarter ellipse whose ends are its extremes",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IEllipse2d::Create({0, 0}, {1, 0}, 150, 100, 0, kPi / 2, true)); },
         {0, 0},
         {150, 100}},
        {"half an ellipse clockwise, from (150, 0) under the centre to (-150, 0)",
         [](vexo::IPolyCurve& c) { c.AddCurve(vexo::IEllipse2d::Create({0, 0}, {1, 0}, 150, 100, 0, -kPi, false)); },
         {-150, -100},
         {150, 0}},
        {"a line and a semicircle closing a D",
         [](vexo::IPolyCurve& c) {
             // The straight side runs down x = 0 and the arc returns from (0, -300) to (0, 300).
             // All the end points lie on x = 0, so the width of 300 comes from the middle of the
             // arc alone.
             c.AddCurve(vexo::ILine2d::Create({0, 300}, {0, -300}));
             c.AddCurve(vexo::IArc2d::Create({0, 0}, 300, -kPi / 2, kPi / 2, true));
         },
         {0, -300},
         {300, 300}},
    };
    for (const Row& row : rows) {
        // Adds the row's name to any failure reported in this pass, including that of the ASSERT.
        SCOPED_TRACE(row.name);
        auto chain = vexo::IPolyCurve::Create();
        row.fill(*chain);
        const vexo::Box3d box = chain->GetBox();
        ASSERT_FALSE(box.IsEmpty());
        EXPECT_TRUE(box.GetMin().IsAlmostEqualTo({row.min.X(), row.min.Y(), 0}, 1e-9))
            << box.GetMin().X() << " " << box.GetMin().Y() << " " << box.GetMin().Z();
        EXPECT_TRUE(box.GetMax().IsAlmostEqualTo({row.max.X(), row.max.Y(), 0}, 1e-9))
            << box.GetMax().X() << " " << box.GetMax().Y() << " " << box.GetMax().Z();
    }
    // A chain without curves must give an empty box and not a point at the origin, and the size of
    // that box must still read as zero.
    EXPECT_TRUE(vexo::IPolyCurve::Create()->GetBox().IsEmpty());
    EXPECT_EQ(vexo::IPolyCurve::Create()->GetBox().GetSize(), Vector3d());
}

} // namespace
