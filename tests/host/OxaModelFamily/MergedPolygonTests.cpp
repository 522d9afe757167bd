/*
 * Checks how FamilySketchHelper merges a list of sketch curves into a polygon, and which state it
 * returns when they form no valid outline. Outlines are written as Seg values in plane
 * coordinates; Draw turns them into sketch curves in world space, and the helper gets the same
 * frame to bring them back. The merge map is then compared with the expected pieces: it leads from
 * a place in the polygon to the index of the source curve. A table covers the states, and a
 * separate test follows an arc whose direction is reversed.
 */
#include "FamilyDocumentFixture.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "OxaModelFamily/FamilySketchHelper.h"
#include "VexoGeometryInterface/IArc2d.h"

#include <optional>

namespace {

using familydoc::FamilyDocumentTest;
using vexo::Vector2d;
using vexo::Vector3d;

// One curve of an outline, in the coordinates of the sketch plane.
struct Seg {
    // Null stands for a missing curve: Draw creates nothing for it and puts a null pointer in the
    // list.
    enum Kind { Line, Arc3, Circle, Ellipse, Arrow, Null } kind;
    Vector2d a, b, c; // Line, Arrow: a-b; Arc3: a to b through c; Circle, Ellipse: centre a, radius b.x
};
Seg L(Vector2d a, Vector2d b) { return {Seg::Line, a, b, {}}; }
// The point on the arc comes last: A({40, 0}, {40, 20}, {50, 10}) is the half circle of radius 10
// about (40, 10) that bulges to the right.
Seg A(Vector2d a, Vector2d b, Vector2d through) { return {Seg::Arc3, a, b, through}; }

// Sides of the rectangle [x0, x1] x [y0, y1], counter-clockwise from (x0, y0).
std::vector<Seg> Box(double x0, double y0, double x1, double y1)
{
    // The order is bottom, right, top, left, so in the expected loops a box's curves have the
    // indices 0 to 3 in that order, plus the number of curves before it.
    return {L({x0, y0}, {x1, y0}), L({x1, y0}, {x1, y1}), L({x1, y1}, {x0, y1}), L({x0, y1}, {x0, y0})};
}
std::vector<Seg> Join(std::vector<Seg> a, const std::vector<Seg>& b)
{
    // The curves of b are numbered after those of a. In square_with_hole the hole is therefore 0
    // to 3 and the outer square 4 to 7.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Piece {
    int curve;      // index in the list
    Vector2d start; // where the piece starts in the polygon
};

// For a state other than FSS_Valid the loops stay empty, and the test then expects a polygon
// without loops and an empty map.
struct MergeRow {
    const char* name;
    std::vector<Seg> curves;
    tesk::FamilySketchState state;
    std::vector<std::vector<Piece>> loops; // expected for FSS_Valid
};

class MergedPolygon : public FamilyDocumentTest {
protected:
    // The curves drawn in a new sketch on a plane with the coordinate system `frame`.
    std::vector<tesk::IFamily2DSketchCurve*> Draw(const std::vector<Seg>& segs, const vexo::Coordinate3d& frame)
    {
        tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc.get(), frame);
        tesk::FamilySketch2D* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
        const vexo::ElementId s = sketch->GetElementId(), p = plane->GetElementId();
        // Lifts a plane point into the world at height 0 above the plane. In the second frame of
        // the table test, (40, 0) becomes (300, -160, 1500), as that plane's x axis points along
        // world y.
        auto w = [&](const Vector2d& v) { return frame.GetWorldPoint({v.X(), v.Y(), 0}); };
        std::vector<tesk::IFamily2DSketchCurve*> out;
        for (const Seg& g : segs) {
            tesk::IFamily2DSketchCurve* c = nullptr;
            switch (g.kind) {
            case Seg::Line: c = tesk::IFamily2DSketchLine::Create(doc.get(), s, p, w(g.a), w(g.b)); break;
            case Seg::Arc3: c = tesk::IFamily2DSketchArc::Create(doc.get(), s, p, w(g.a), w(g.b), w(g.c)); break;
            case Seg::Circle:
                // The axes come from the frame, so the circle lies in the sketch plane and starts
                // on its x axis: radius 50 about the origin gives the start (50, 0).
                c = tesk::IFamily2DSketchArc::Create(doc.get(), s, p, w(g.a), frame.X(), frame.Y(), g.b.X(), 0, 0, true);
                break;
            case Seg::Ellipse:
                // The second radius is half the first, here 50 and 25, so the curve cannot pass
                // for a circle.
                c = tesk::IFamily2DSketchEllipse::Create(doc.get(), s, p, w(g.a), frame.Z(), frame.X(), g.b.X(), g.b.X() / 2, 0,
                                                         0, true);
                break;
            case Seg::Arrow: c = tesk::IFamily2DSketchSlopeLine::Create(doc.get(), s, p, w(g.a), w(g.b)); break;
            case Seg::Null: break;
            }
            // A curve that failed to be created would otherwise look like the null_curve row and
            // hide the real cause.
            EXPECT_TRUE(c != nullptr || g.kind == Seg::Null);
            // Null is added too, so an index in this list is also the index in segs.
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(MergedPolygon, BoundaryCurvesBecomeOneCounterClockwiseOutlineWithClockwiseHoles)
{
    const Vector2d o(0, 0);
    // A piece's start shows its direction. In the scrambled row curve 0 is drawn upwards from (0,
    // 0), but counter-clockwise the left side runs down, so it starts at (0, 30). The bow tie's
    // diagonals cross at (20, 15), and the square with a diagonal has three curves meeting at (0,
    // 0).
    const MergeRow rows[] = {
        {"rectangle", Box(0, 0, 40, 30), tesk::FSS_Valid, {{{0, {0, 0}}, {1, {40, 0}}, {2, {40, 30}}, {3, {0, 30}}}}},
        // Drawn clockwise, out of order, ends mixed: run counter-clockwise from the first curve.
        {"rectangle_clockwise_scrambled",
         {L({0, 0}, {0, 30}), L({40, 0}, {40, 30}), L({0, 30}, {40, 30}), L({0, 0}, {40, 0})},
         tesk::FSS_Valid,
         {{{0, {0, 30}}, {3, {0, 0}}, {1, {40, 0}}, {2, {40, 30}}}}},
        {"l_shape",
         {L({0, 0}, {60, 0}), L({60, 0}, {60, 20}), L({60, 20}, {20, 20}), L({20, 20}, {20, 50}), L({20, 50}, {0, 50}),
          L({0, 50}, {0, 0})},
         tesk::FSS_Valid,
         {{{0, {0, 0}}, {1, {60, 0}}, {2, {60, 20}}, {3, {20, 20}}, {4, {20, 50}}, {5, {0, 50}}}}},
        {"rounded_end",
         {L({0, 0}, {40, 0}), A({40, 0}, {40, 20}, {50, 10}), L({40, 20}, {0, 20}), L({0, 20}, {0, 0})},
         tesk::FSS_Valid,
         {{{0, {0, 0}}, {1, {40, 0}}, {2, {40, 20}}, {3, {0, 20}}}}},
        // The hole is listed first; the outer loop still comes first, the hole runs clockwise.
        {"square_with_hole",
         Join(Box(30, 30, 60, 60), Box(0, 0, 100, 100)),
         tesk::FSS_Valid,
         {{{4, {0, 0}}, {5, {100, 0}}, {6, {100, 100}}, {7, {0, 100}}},
          {{0, {60, 30}}, {3, {30, 30}}, {2, {30, 60}}, {1, {60, 60}}}}},
        {"full_circle", {{Seg::Circle, o, {50, 0}, {}}}, tesk::FSS_Valid, {{{0, {50, 0}}}}},
        {"empty", {}, tesk::FSS_NoCurve, {}},
        {"open_three_sides", {L({0, 0}, {40, 0}), L({40, 0}, {40, 30}), L({40, 30}, {0, 30})}, tesk::FSS_Open, {}},
        {"bow_tie", {L({0, 0}, {40, 30}), L({40, 30}, {40, 0}), L({40, 0}, {0, 30}), L({0, 30}, {0, 0})}, tesk::FSS_Crossing, {}},
        {"square_with_diagonal", Join(Box(0, 0, 40, 30), {L({0, 0}, {40, 30})}), tesk::FSS_Branching, {}},
        {"two_separate_squares", Join(Box(0, 0, 10, 10), Box(20, 0, 30, 10)), tesk::FSS_BadNesting, {}},
        {"island_in_hole", Join(Join(Box(0, 0, 100, 100), Box(20, 20, 80, 80)), Box(40, 40, 60, 60)), tesk::FSS_BadNesting, {}},
        {"overlapping_squares", Join(Box(0, 0, 10, 10), Box(5, 5, 15, 15)), tesk::FSS_Crossing, {}},
        {"ellipse", {{Seg::Ellipse, o, {50, 0}, {}}}, tesk::FSS_UnsupportedCurve, {}},
        {"slope_arrow_in_the_list", Join(Box(0, 0, 40, 30), {{Seg::Arrow, {10, 10}, {10, 20}, {}}}), tesk::FSS_UnsupportedCurve, {}},
        {"null_curve", Join(Box(0, 0, 40, 30), {{Seg::Null, {}, {}, {}}}), tesk::FSS_InvalidCurve, {}},
    };
    // Each row also in a plane raised and turned about z: the result is the same in its coordinates.
    const vexo::Coordinate3d frames[] = {vexo::Coordinate3d(), vexo::Coordinate3d({300, -200, 1500}, {0, 1, 0}, {-1, 0, 0})};
    for (const vexo::Coordinate3d& frame : frames) {
        for (const MergeRow& row : rows) {
            SCOPED_TRACE(row.name);
            tesk::FamilySketchHelper helper;
            // Must be the frame Draw used, or the helper would read the world points in the wrong
            // plane and the starts would not match.
            helper.SetCoordinate(frame);
            helper.SetCurves(Draw(row.curves, frame));
            auto polygon = vexo::IPolygon::Create();
            tesk::FamilySketchHelper::MergeMap map;
            ASSERT_EQ(helper.GenMergedPolygon(polygon.get(), map), row.state);
            ASSERT_EQ(polygon->GetLoopCount(), static_cast<int>(row.loops.size()));
            std::size_t pieces = 0;
            for (std::size_t k = 0; k < row.loops.size(); ++k) {
                const vexo::IPolyCurve* loop = polygon->GetLoop(static_cast<int>(k));
                ASSERT_EQ(loop->GetCurveCount(), static_cast<int>(row.loops[k].size()));
                for (std::size_t i = 0; i < row.loops[k].size(); ++i) {
                    // The key is loop, piece and a third number that is 0 for the pieces checked
                    // here.
                    const auto key = std::make_tuple(static_cast<int>(k), static_cast<int>(i), 0);
                    // Checked first because at() throws when the key is missing.
                    ASSERT_EQ(map.count(key), 1u);
                    EXPECT_EQ(map.at(key), row.loops[k][i].curve) << "loop " << k << " piece " << i;
                    // Compared with a tolerance, since the points have gone to world coordinates
                    // and back.
                    EXPECT_TRUE(loop->GetCurve(static_cast<int>(i))->GetStartPoint().IsAlmostEqualTo(row.loops[k][i].start, 1e-9))
                        << "loop " << k << " piece " << i;
                }
                pieces += row.loops[k].size();
            }
            // The expected keys were all found above, so an equal size means the map holds no
            // others.
            EXPECT_EQ(map.size(), pieces);
            if (row.state == tesk::FSS_Valid) {
                EXPECT_TRUE(polygon->IsValid());
            }
        }
    }
}

TEST_F(MergedPolygon, AnArcKeepsItsBulgeWhenItsLoopIsTurnedRound)
{
    // Drawn clockwise: the rounded end must still bulge outwards, through (50, 10).
    tesk::FamilySketchHelper helper;
    // An empty frame is the default coordinate system, so this helper needs no SetCoordinate call.
    helper.SetCurves(Draw({L({0, 0}, {0, 20}), L({0, 20}, {40, 20}), A({40, 20}, {40, 0}, {50, 10}), L({40, 0}, {0, 0})}, {}));
    auto polygon = vexo::IPolygon::Create();
    tesk::FamilySketchHelper::MergeMap map;
    ASSERT_EQ(helper.GenMergedPolygon(polygon.get(), map), tesk::FSS_Valid);
    // Turned round from the first curve: left side, bottom, arc, top.
    EXPECT_EQ(map.at(std::make_tuple(0, 2, 0)), 2);
    const vexo::ICurve2d* arc = polygon->GetLoop(0)->GetCurve(2);
    ASSERT_EQ(arc->GetType(), vexo::Curve2dType::Arc);
    // Halfway along the half circle is its outermost point. Had the ends been swapped without
    // turning the sweep, the arc would bulge inwards and pass through (30, 10).
    EXPECT_TRUE(arc->GetPointAt(0.5).IsAlmostEqualTo({50, 10}, 1e-9));
    EXPECT_TRUE(arc->GetStartPoint().IsAlmostEqualTo({40, 0}, 1e-9));
    // The cast relies on the type check above, which ends the test if the curve is no arc.
    EXPECT_GT(static_cast<const vexo::IArc2d*>(arc)->GetSpan(), 0.0); // counter-clockwise now
    // The helper still holds its valid curves, so the missing polygon alone decides the state.
    EXPECT_EQ(helper.GenMergedPolygon(nullptr, map), tesk::FSS_NoPolygon);
}

} // namespace
