// What the roof hands the body factory (recorded through the host's factory slot), what stops it
// before the factory, how a body it gets back is numbered and installed, and the log lines of
// its input.
#include "RoofFixture.h"
#include "RoofInspector.h"

#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

using rooftest::RoofFamilyTest;
using rooftest::RoofSketch;
using tesk::FamRoof;
using vexo::Constants;
using vexo::Vector2d;

// In the expected lists a right angle stands for an edge without a usable slope, so kWall fills
// each slot where no angle is taken over.
constexpr double kWall = Constants::MATH_PI_2;
constexpr double kEps = Constants::ANGLE_EPS;

// A slope arrow of another implementation than the host's.
class ForeignSlopeLine final : public vexo::IExternalObject, public tesk::IFamily2DSketchSlopeLine {
public:
    // The cast to the slope line interface has to come before the conversion to void*: with two
    // base classes the interface can sit at another address than the object, and the caller casts
    // the bare pointer straight back. Other types are left to the base class.
    void* QueryObject(const char* classType) const override
    {
        if (classType == tesk::IFamily2DSketchSlopeLine::ClassType())
            return static_cast<tesk::IFamily2DSketchSlopeLine*>(const_cast<ForeignSlopeLine*>(this));
        return vexo::IExternalObject::QueryObject(classType);
    }
    tesk::FamilySketchCurveType GetCurveType() const override { return tesk::FamilySketchCurveType::SlopeLine; }
    // The identity comes from the owning element, so the object has to be attached to an element
    // before this is called.
    vexo::ElementId GetElementId() const override { return vexo::IExternalObject::GetOwnerElement()->GetElementId(); }
    vexo::IElement* GetElement() const override { return vexo::IExternalObject::GetOwnerElement(); }
    vexo::IElement* GetOwnerElement() const override { return vexo::IExternalObject::GetOwnerElement(); }
    vexo::ElementId GetSketchId() const override { return vexo::ElementId::InvalidID; }
    tesk::IFamilySketch2D* GetSketch() const override { return nullptr; }
    const vexo::IGraphicsCurve3d* GetGeometryCurve() const override { return nullptr; }
    vexo::OwnerPtr<vexo::ICurve2d> GetCurve2d() const override { return nullptr; }
    // Start and end are what the roof can still read through the interface. From (1000, 0) to
    // (1000, 500) gives the start (1000, 0) and the unit direction (0, 1) that the foreign arrow's
    // row expects.
    vexo::Vector3d GetStartPoint() const override { return {1000, 0, 0}; }
    vexo::Vector3d GetEndPoint() const override { return {1000, 500, 0}; }
    int GetCoedgeId() const override { return -1; }
    void SetCoedgeId(int) override {}
    vexo::ElementId GetSlopeArrowId() const override { return vexo::ElementId::InvalidID; }
    void SetSlopeArrowId(const vexo::ElementId&) override {}
    bool IsReferenceLine() const override { return false; }
    bool SetStartAndEndPoint(const vexo::Vector3d&, const vexo::Vector3d&) override { return false; }
};

// The expected form of one arrow as the factory gets it. The index is the position of the arrow's
// edge in the lists, start and direction are in the sketch plane's coordinates, and the direction
// has unit length whatever the length of the arrow drawn.
struct Arrow {
    int index;
    Vector2d start, direction;
    double angle;
};

// One row: how the 10000 x 6000 rectangle's sketch (edges 0 to 3 counter-clockwise from the
// origin) is set up, and the lists the factory must receive.
struct InputCase {
    const char* name;
    // Runs after the outline is drawn and before the roof is created, so it may change edges and
    // add arrows but must keep the edges themselves.
    std::function<void(vexo::IDocument*, const RoofSketch&)> setup;
    std::vector<double> angles;
    // Its length also chooses the sketch: a row with eight heights gets a second loop, the hole,
    // and must see two loops reported.
    std::vector<double> heights;
    std::vector<int> coedgeIds;
    std::vector<Arrow> arrows;
    // Compared as a whole list, so an empty one demands that the row causes no warning.
    std::vector<std::wstring> warnings;
};

const double kUp = std::atan2(1000.0, 1000.0);   // rises 1000 over 1000: pi/4
const double kDown = std::atan2(-500.0, 1000.0); // falls 500 over 1000

std::vector<InputCase> InputCases()
{
    std::vector<InputCase> c;
    c.push_back({"no edge defines a slope", [](auto*, const RoofSketch&) {}, {kWall, kWall, kWall, kWall},
                 {0, 0, 0, 0}, {0, 1, 2, 3}, {}, {}});
    // Of the four defined angles just 0.5 lies strictly between 0 and a right angle and is taken
    // over; 0, the right angle itself and -0.3 all end up as kWall. The heights pass through
    // whatever becomes of the angle.
    c.push_back({"defined angles 0, a right angle, negative, inside; heights per edge",
                 [](auto*, const RoofSketch& s) {
                     rooftest::SetEdge(s.edges[0], 100, true, 0.0);
                     rooftest::SetEdge(s.edges[1], 200, true, kWall);
                     rooftest::SetEdge(s.edges[2], 300, true, -0.3);
                     rooftest::SetEdge(s.edges[3], 400, true, 0.5);
                 },
                 {kWall, kWall, kWall, 0.5}, {100, 200, 300, 400}, {0, 1, 2, 3}, {}, {}});
    // Half the tolerance away from either limit counts as being on it and becomes kWall, while
    // twice the tolerance away is kept unchanged. The pairs pin both ends of the range.
    c.push_back({"angles within the angle tolerance of 0 and of a right angle",
                 [](auto*, const RoofSketch& s) {
                     rooftest::SetEdge(s.edges[0], 0, true, kEps / 2);
                     rooftest::SetEdge(s.edges[1], 0, true, kWall - kEps / 2);
                     rooftest::SetEdge(s.edges[2], 0, true, 2 * kEps);
                     rooftest::SetEdge(s.edges[3], 0, true, kWall - 2 * kEps);
                 },
                 {kWall, kWall, 2 * kEps, kWall - 2 * kEps}, {0, 0, 0, 0}, {0, 1, 2, 3}, {}, {}});
    // The hole's edges are set to 41, 42, 43, 44 in drawing order but arrive as 41, 44, 43, 42,
    // because the loop is walked the other way round from the same first edge. The coedge ids 4,
    // 7, 6, 5 follow the same order. The 0.5 set on these edges is not passed on: the angle list
    // covers the outer loop alone.
    c.push_back({"a hole: heights and coedge ids of its edges, clockwise, no angles",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     for (int i = 0; i < 4; ++i) rooftest::SetEdge(s.edges[4 + i], 41 + i, true, 0.5);
                 },
                 {kWall, kWall, kWall, kWall}, {0, 0, 0, 0, 41, 44, 43, 42}, {0, 1, 2, 3, 4, 7, 6, 5}, {}, {}});
    // The angle comes from the end heights over the arrow's length in plan: from 0 to 1000 over
    // 1000 gives pi/4. It shows up twice, in the arrow and in the slot of the edge that carries
    // it.
    c.push_back({"an arrow by end heights that rises",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     rooftest::AddArrow(d, s, s.edges[0], {5000, 0}, {5000, 1000}, 0, 0, 1000, 0);
                 },
                 {kUp, kWall, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {{0, {5000, 0}, {0, 1}, kUp}}, {}});
    // From 500 down to 0 over 1000 gives atan2(-500, 1000), about -0.464. An arrow's negative
    // angle is kept, whereas a negative angle defined on the edge itself becomes kWall in the row
    // further up.
    c.push_back({"an arrow by end heights that falls",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     rooftest::AddArrow(d, s, s.edges[1], {10000, 3000}, {9000, 3000}, 0, 500, 0, 0);
                 },
                 {kWall, kDown, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {{1, {10000, 3000}, {-1, 0}, kDown}}, {}});
    // In mode 1 the given 0.6 is used as it is and the end heights play no part. The arrow is 2000
    // long, which shows that the direction (0, -1) is normalized.
    c.push_back({"an arrow by its own angle",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     rooftest::AddArrow(d, s, s.edges[2], {5000, 6000}, {5000, 4000}, 1, 0, 0, 0.6);
                 },
                 {kWall, kWall, 0.6, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {{2, {5000, 6000}, {0, -1}, 0.6}}, {}});
    // Both end heights and an angle are supplied, yet neither is used in mode 2. The arrow is
    // still handed over, with a right angle, and its edge stays without a slope.
    c.push_back({"an arrow of a mode that defines no slope",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     rooftest::AddArrow(d, s, s.edges[3], {0, 3000}, {1000, 3000}, 2, 0, 1000, 0.6);
                 },
                 {kWall, kWall, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {{3, {0, 3000}, {1, 0}, kWall}}, {}});
    c.push_back({"an arrow of a foreign implementation",
                 [](vexo::IDocument* d, const RoofSketch& s) {
                     // The foreign object becomes the external object of a generic element, so the
                     // edge can refer to it by element id like any other arrow. It passes the
                     // interface query but not the step to the host's own class, which leaves a
                     // warning and a right angle.
                     auto* e = vexo::DocUtil::CreateElement<vexo::GenericElement>(
                         d, vexo::ElementCreationOptions::Normal, std::make_unique<ForeignSlopeLine>(),
                         vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_CURVE);
                     s.edges[0]->SetSlopeArrowId(e->GetElementId());
                 },
                 {kWall, kWall, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {{0, {1000, 0}, {0, 1}, kWall}},
                 {L"pSlopLineImpl为空"}});
    // The edge refers to another edge, which exists but is no slope arrow. It is treated as an
    // edge without an arrow, and no warning is raised.
    c.push_back({"an arrow id naming an element that is no slope arrow",
                 [](vexo::IDocument* d, const RoofSketch& s) { s.edges[0]->SetSlopeArrowId(s.edges[1]->GetElementId()); },
                 {kWall, kWall, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3}, {}, {}});
    return c;
}

// Compares one recorded call with a row. Heights and coedge ids must match exactly, since they are
// passed through; angles, starts and directions are calculated and get small tolerances.
void ExpectInput(const rooftest::FactoryCall& got, const InputCase& c)
{
    EXPECT_EQ(got.angles.size(), c.angles.size());
    // Bounded by the shorter list, so that a wrong number of angles is reported by the size check
    // and the remaining ones can still be compared without reading past an end.
    for (std::size_t i = 0; i < std::min(got.angles.size(), c.angles.size()); ++i)
        EXPECT_NEAR(got.angles[i], c.angles[i], 1e-15) << "angle " << i;
    EXPECT_EQ(got.heights, c.heights);
    EXPECT_EQ(got.coedgeIds, c.coedgeIds);
    // Stops here on a mismatch, because the loop below indexes the received arrows by the expected
    // count. The assertion leaves this helper but not the test that called it.
    ASSERT_EQ(got.slopeArrows.size(), c.arrows.size());
    for (std::size_t i = 0; i < c.arrows.size(); ++i) {
        const vexo::SlopeArrowData& a = got.slopeArrows[i];
        EXPECT_EQ(a.index, c.arrows[i].index);
        EXPECT_TRUE(a.start.IsAlmostEqualTo(c.arrows[i].start, 1e-9)) << a.start.X() << ", " << a.start.Y();
        EXPECT_TRUE(a.direction.IsAlmostEqualTo(c.arrows[i].direction, 1e-12)) << a.direction.X() << ", " << a.direction.Y();
        EXPECT_NEAR(a.angle, c.arrows[i].angle, 1e-15);
    }
    // These values do not depend on the row. The thickness is 400 although the callers set no
    // thickness parameter themselves.
    EXPECT_EQ(got.eaveMode, 0);
    EXPECT_EQ(got.fascia, 0.0);
    EXPECT_EQ(got.thickness, 400.0);
    EXPECT_EQ(got.loops, c.heights.size() == 8 ? 2 : 1);
}

TEST_F(RoofFamilyTest, TheFactoryReceivesEachEdgesHeightSlopeAndArrow)
{
    for (const InputCase& c : InputCases()) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // A new vector per row, which is why the recorder is registered anew below: the factory
        // writes into the vector it was given, and the previous row's is gone by then.
        std::vector<rooftest::FactoryCall> calls;
        rooftest::RecordFactoryCalls(calls);
        std::vector<rooftest::Outline> loops{rooftest::Rect(0, 0, 10000, 6000)};
        if (c.heights.size() == 8) loops.push_back(rooftest::Rect(4000, 2000, 6000, 4000));
        const RoofSketch s = rooftest::DrawOnLevel(doc.get(), loops);
        c.setup(doc.get(), s);
        // The rows share one document, but each has its own sketch and roof, so edges changed by
        // an earlier row do not matter.
        FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
        // A marker text. The recorder returns no body and sets no reason here, so any change to
        // the string would have to come from the roof.
        std::wstring error = L"untouched";
        EXPECT_EQ(roof->GetRoofBody(&error), nullptr);
        ASSERT_EQ(calls.size(), 1u);
        ExpectInput(calls[0], c);
        // The caller's pointer itself must reach the factory, not the address of some local string
        // that is copied back later.
        EXPECT_EQ(calls[0].errorText, &error);
        EXPECT_EQ(error, L"untouched"); // the roof writes no reason of its own
        EXPECT_EQ(calls[0].coordinate, s.plane->GetCoordinate());
        EXPECT_EQ(vexo::testing::WarningMessages(), c.warnings);
    }
}

// On the level's plane a mix-up between world and plane coordinates could go unnoticed. Here the
// plane's y direction is (-cos 0.3, 0, sin 0.3) in the world, so a start or direction taken in
// world coordinates cannot match the expected (5000, 0) and (0, 1).
TEST_F(RoofFamilyTest, ArrowsAreTakenInTheSketchPlanesOwnCoordinates)
{
    std::vector<rooftest::FactoryCall> calls;
    rooftest::RecordFactoryCalls(calls);
    // A plane turned a quarter about z, tilted and moved: points are given in its coordinates.
    const double tilt = 0.3;
    // The two axes are perpendicular and of unit length, as (-cos 0.3)^2 + (sin 0.3)^2 = 1, so
    // lengths in the plane equal lengths in the world.
    const vexo::Coordinate3d plane({1000, 2000, 300}, {0, 1, 0}, {-std::cos(tilt), 0, std::sin(tilt)});
    const RoofSketch s = rooftest::DrawSketch(doc.get(), plane, {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::AddArrow(doc.get(), s, s.edges[0], {5000, 0}, {5000, 2000}, 1, 0, 0, 0.5);
    FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
    EXPECT_EQ(roof->GetRoofBody(nullptr), nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].coordinate.IsAlmostEqualTo(plane, 1e-12));
    // The row is built on the spot for its expected lists. Its setup is an empty function, which
    // is fine as long as ExpectInput does not call it.
    ExpectInput(calls[0], {"turned", nullptr, {0.5, kWall, kWall, kWall}, {0, 0, 0, 0}, {0, 1, 2, 3},
                           {{0, {5000, 0}, {0, 1}, 0.5}}, {}});
    // A caller may pass no string at all, and the null pointer goes through to the factory
    // unchanged.
    EXPECT_EQ(calls[0].errorText, nullptr);
}

// Each case must end before two later steps, the log of the input and the factory call, and must
// leave exactly one warning. The crossing outline is closed like a proper one, but its sides from
// (1000, 0) to (0, 1000) and from (1000, 1000) to (0, 0) meet at (500, 500).
TEST_F(RoofFamilyTest, WhatStopsTheRoofBeforeTheFactoryIsWarnedAndNotLogged)
{
    const struct {
        const char* name;
        std::function<vexo::ElementId(vexo::IDocument*)> sketch;
        std::wstring warning;
    } cases[] = {
        {"no sketch", [](vexo::IDocument*) { return vexo::ElementId::InvalidID; }, L"GetSketch()返回空指针"},
        {"an open outline",
         [](vexo::IDocument* d) {
             const RoofSketch s = rooftest::DrawOnLevel(d, {});
             const std::vector<std::pair<vexo::Vector3d, vexo::Vector3d>> threeSides{
                 {{0, 0, 0}, {1000, 0, 0}}, {{1000, 0, 0}, {1000, 1000, 0}}, {{1000, 1000, 0}, {0, 1000, 0}}};
             // The last line ends at (0, 1000) and nothing leads back to (0, 0), so the chain has
             // a gap of one side.
             for (const auto& [a, b] : threeSides) tesk::IFamily2DSketchLine::Create(d, s.Id(), s.plane->GetElementId(), a, b);
             return s.Id();
         },
         L"屋顶轮廓线轮廓不合法"},
        {"a crossing outline",
         [](vexo::IDocument* d) { return rooftest::DrawOnLevel(d, {{{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}}}).Id(); },
         L"屋顶轮廓线轮廓不合法"},
        {"only a slope arrow",
         [](vexo::IDocument* d) {
             const RoofSketch s = rooftest::DrawOnLevel(d, {});
             // The arrow belongs to the sketch but is no boundary curve, so the outline counts as
             // empty and the warning is the one for a bad outline.
             tesk::IFamily2DSketchSlopeLine::Create(d, s.Id(), s.plane->GetElementId(), {0, 0, 0}, {0, 1000, 0});
             return s.Id();
         },
         L"屋顶轮廓线轮廓不合法"},
        {"an edge with both an arrow and a defined slope",
         [](vexo::IDocument* d) {
             const RoofSketch s = rooftest::DrawOnLevel(d, {rooftest::Rect(0, 0, 1000, 1000)});
             // Either definition alone would be accepted; that both give the same 0.5 does not
             // help.
             rooftest::SetEdge(s.edges[0], 0, true, 0.5);
             rooftest::AddArrow(d, s, s.edges[0], {500, 0}, {500, 500}, 1, 0, 0, 0.5);
             return s.Id();
         },
         L"不能同时在屋顶边界线上和屋顶坡段箭头上定义坡度"},
        {"a boundary curve whose owner has no parameters",
         [](vexo::IDocument* d) {
             // The plane's element, the sketch's, then the first line's.
             vexo::FaultInjection::Get().FailNth("element-parameters", 3);
             // The outline has to be drawn directly after the fault is set, since the failure is
             // counted from there. Creating another element in between would move it to a
             // different element.
             return rooftest::DrawOnLevel(d, {rooftest::Rect(0, 0, 1000, 1000)}).Id();
         },
         L"屋顶边界线参数定义不正确"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        std::vector<rooftest::FactoryCall> calls;
        rooftest::RecordFactoryCalls(calls);
        FamRoof* roof = FamRoof::Create(doc.get(), c.sketch(doc.get()));
        // Creating the sketch and the roof may log lines of its own, so the log is emptied right
        // before the call under test.
        vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
        EXPECT_EQ(roof->GetRoofBody(nullptr), nullptr);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(rooftest::LogLines().empty());
        EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{c.warning}));
    }
}

// Two ways to end without a body once the input is accepted: with no factory the roof warns
// itself, and with a factory that returns nothing the reason comes from the factory.
TEST_F(RoofFamilyTest, WithoutBodyFactoryOrBodyTheRoofGetsNothingAfterLoggingItsInput)
{
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
    vexo::GeometryFactoryManager::Get()->SetBodyFactory(nullptr);
    EXPECT_EQ(roof->GetRoofBody(nullptr), nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"体工厂创建失败"}));
    // The coordinate heading comes first in the log even though there is no factory, so the input
    // is logged before the factory is needed.
    EXPECT_EQ(rooftest::LogLines().front(), L"CCoordinates3d: ");

    std::vector<rooftest::FactoryCall> calls;
    // Puts a recording factory into the slot emptied above; it returns no body and writes the
    // given reason into the caller's string.
    rooftest::RecordFactoryCalls(calls, nullptr, L"the factory's reason");
    std::wstring error;
    EXPECT_EQ(roof->GetRoofBody(&error), nullptr);
    EXPECT_EQ(error, L"the factory's reason");
    // Still the one warning from the first half: a factory that returns nothing adds none.
    EXPECT_EQ(vexo::testing::WarningMessages().size(), 1u);
}

const vexo::IGraphicsElementShape* Shape(const FamRoof& roof)
{
    return roof.GetElementModelShape()->GetGraphicsElementShape();
}

// Follows a body from the factory into the element: its nodes get consecutive ids, it becomes the
// form's body, and a clone of it becomes the sole child of the shape.
TEST_F(RoofFamilyTest, ABodyIsNumberedFacesFirstAndBecomesTheFormsBodyAndShape)
{
    AddThicknessParameter(400);
    std::vector<rooftest::FactoryCall> calls;
    // Three faces and five further nodes make eight ids: the faces take 0 to 2 and the others go
    // on from 3 to 7.
    rooftest::RecordFactoryCalls(calls, [] { return rooftest::FakeBody(3, 5); });
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    FamRoof* roof = MakeRoof(s);
    // Making the roof must ask the factory once; a second call would mean that the same input is
    // built twice.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(roof->IsSuccessfullyUpdated());
    ASSERT_NE(roof->GetGraphicsBRepBody(), nullptr);
    EXPECT_EQ(rooftest::NodeIds(*roof->GetGraphicsBRepBody()->GetGeometry()),
              (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    const vexo::IGraphicsElementShape* shape = Shape(*roof);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetChildCount(), 1u);
    EXPECT_NE(shape->GetChild(0), roof->GetGraphicsBRepBody()); // a clone
    EXPECT_EQ(shape->GetElementId(), roof->GetElementId());
    EXPECT_EQ(shape->GetGraphicsStyleId(), vexo::GraphicsSettingsElement::CategoryIdToGStyleId(
                                               doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF, 0, L""));
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

// Failed updates may come from a bad body, a missing body or unusable sketch data. In each of them
// the success flag must drop while the last body and shape stay the same objects.
TEST_F(RoofFamilyTest, AnUpdateThatGetsNoBodyIsNoSuccessAndKeepsTheLastBodyAndShape)
{
    AddThicknessParameter(400);
    // Captured by reference in the factory's callback, so changing it between updates changes the
    // next body without registering the factory again.
    int answer = 0; // 0: a good body; 1: a body without its face 1; 2: nothing
    std::vector<rooftest::FactoryCall> calls;
    rooftest::RecordFactoryCalls(calls, [&answer]() -> vexo::OwnerPtr<vexo::IBody> {
        if (answer == 2) return nullptr;
        return rooftest::FakeBody(3, 5, answer == 1 ? 1 : -1);
    });
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    FamRoof* roof = MakeRoof(s);
    ASSERT_TRUE(roof->IsSuccessfullyUpdated());
    const vexo::IGraphicsBRepBody* body = roof->GetGraphicsBRepBody();
    const vexo::IGraphicsElementShape* shape = Shape(*roof);

    const struct {
        const char* what;
        int answer;
        std::vector<std::wstring> warnings;
    } cases[] = {
        {"a face missing", 1, {L"pFace无效"}},
        {"no body", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer = 0;
        // Raised again for each case, because the case before has left it false and the drop could
        // not be seen otherwise.
        roof->SetIsSuccessfullyUpdated(true);
        answer = c.answer;
        vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
        // Cleared after the flag was raised, so that the notifications of that write do not mix
        // with those of the update under test.
        vexo::HostJournal::Get().Clear();
        // Runs the roof's calculation directly, without the regenerator, so the log and journal
        // hold what this one step causes.
        tesk::FamRoofInspector::ComputeGRep(*roof);
        EXPECT_FALSE(roof->IsSuccessfullyUpdated());
        EXPECT_EQ(roof->GetGraphicsBRepBody(), body);
        EXPECT_EQ(Shape(*roof), shape);
        EXPECT_EQ(vexo::testing::WarningMessages(), c.warnings);
        // The flag is written with its notifications.
        std::vector<std::string> own;
        // The journal also holds entries of other objects. The cast gives the address of the
        // roof's NdbObject base, the form in which the journal names an object.
        for (const auto& e : vexo::HostJournal::Get().Filter({"validate", "pre-change", "post-change"}))
            if (e.object == static_cast<const vexo::NdbObject*>(roof)) own.push_back(e.kind);
        // One group of three in this order means that the flag was written once, and that it was
        // validated and announced before the change.
        EXPECT_EQ(own, (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    }

    // Sketch data that cannot make a roof: no call at all.
    const std::size_t before = calls.size();
    roof->SetIsSuccessfullyUpdated(true);
    roof->SetSketchId(rooftest::DrawOnLevel(doc.get(), {}).Id());
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_FALSE(roof->IsSuccessfullyUpdated());
    // The flag drops here as well, but the unchanged count shows that the factory was never asked,
    // unlike in the two cases above.
    EXPECT_EQ(calls.size(), before);
    EXPECT_EQ(roof->GetGraphicsBRepBody(), body);
}

std::string GoldenPath(const std::string& name) { return std::string(OXA_ROOF_GOLDEN_DIR) + "/" + name; }

// Adds nothing to the fixture; the separate class gives the test a suite name of its own, by which
// it can be selected.
class RoofDump : public RoofFamilyTest {};

// Compares the whole log of one roof with a stored text, so a changed word, number format or line
// order shows up. No recording factory is set here, and a real body must come back.
TEST_F(RoofDump, TheRectanglesInputIsLoggedLineByLine)
{
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::SlopeAll(s, Constants::MATH_PI / 6);
    // The slope set by the line above is taken back from edge 1 before the arrow is added, since
    // an edge with both is refused before anything is logged.
    rooftest::SetEdge(s.edges[1], 0, false, 0);
    rooftest::AddArrow(doc.get(), s, s.edges[1], {10000, 3000}, {9000, 3000}, 1, 0, 0, Constants::MATH_PI / 4);
    FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
    ASSERT_NE(roof->GetRoofBody(nullptr), nullptr);
    const std::vector<std::wstring> lines = rooftest::LogLines();
    std::wstring text;
    for (const std::wstring& l : lines) text += l + L"\n";
    const std::string golden = GoldenPath("rectangle-dump.txt");
    // Just the value 1 rewrites the stored text. The test then returns without comparing, so such
    // a run passes whatever was logged.
    if (const char* update = std::getenv("OXA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        // Binary mode here and in the reading below keeps line ends as they are, so the comparison
        // does not depend on the platform.
        std::ofstream(golden, std::ios::binary) << vexo::StringUtil::ToString(text);
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function and not a string.
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(vexo::StringUtil::ToString(text), expected) << "OXA_UPDATE_GOLDEN=1 ctest -R golden rewrites " << golden;
}

} // namespace
