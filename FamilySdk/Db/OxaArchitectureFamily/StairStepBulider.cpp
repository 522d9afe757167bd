/*
 * Builds the solid of one straight run of steps from a StairStepData record. CreateStairStep
 * checks the dimensions and places the frame, then CreateFlight has GetFlightPolygonVertexs turn
 * the boards from CreateStairBoard into a closed side outline, which is extruded over the width.
 * The boards serve only as construction geometry: the outline takes their top edges and the foot
 * of the first riser, so the board thicknesses do not change the solid. The total rise is riser
 * count times riser height, 12 * 150 = 1800 by default.
 */
#include "StairStepBulider.h"

#include "StairBulider.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/Element.h"

#include <cmath>
#include <utility>

namespace tesk {

using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::IGraphicsLine;
using vexo::OwnerPtr;
using vexo::Vector2d;
using vexo::Vector3d;

namespace {

// As many risers as one flight of a stair may have; more would only exhaust memory.
constexpr int kMaxRiserCount = 1000;

} // namespace

StairStepBulider::StairStepBulider(vexo::Element* owner) : vexo::BodyBuilder(owner) {}

StairStepBulider::~StairStepBulider() = default;

bool StairStepBulider::CreateStairStep(const Coordinate3d& base, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairStepData d = GetStairStepData();
    // A negative width would build the run on the other side of its base.
    if (!StairSection::ArePositive({{L"StairStepStairRiserNum", static_cast<double>(d.StairRiserNum)},
                                    {L"StairStepWidthType", d.Width},
                                    {L"StairStepStairRiserHeight", d.StairRiserHeight},
                                    {L"StairStepStairTreadDepth", d.StairTreadDepth}})) {
        body.reset();
        return false;
    }
    // The width grows from this origin along X, so a width of 1000 covers -500 to 500 for insert
    // point 1, -1000 to 0 for 2, and 0 to 1000 for other values.
    Vector3d origin = base.Origin();
    if (d.InsertPoint == 1) origin -= base.X() * (0.5 * d.Width);
    else if (d.InsertPoint == 2) origin -= base.X() * d.Width;
    return CreateFlight(d.StairRiserNum, Coordinate3d(origin, base.Y(), base.Z()), body);
}

void StairStepBulider::CreateStairBoard(int riserCount, std::vector<StairBoard>& treads,
                                        std::vector<StairBoard>& risers) const
{
    // Only this case clears the lists; otherwise boards are appended, so callers pass empty lists.
    if (riserCount == 0) {
        treads.clear();
        risers.clear();
        return;
    }
    const StairStepData d = GetStairStepData();
    const double RH = d.StairRiserHeight, TD = d.StairTreadDepth, TT = d.StairTreadThickness;
    const double RT = d.StairRiserThickness, NO = d.StairTreadNosing;
    // Underside of the k-th tread, counted from 1, so that its top lands on k * RH: with RH 150
    // and TT 30, the first spans 120 to 150.
    const auto level = [&](int k) { return k * RH - TT; };

    // With a nosing, risers lean forward by NO over one riser height. For NO 30, RH 150, TT 30 and
    // TD 300 the slope is 0.2: the first riser's front goes from x = 30 to 6 at height 120, and
    // the first tread's top runs from 0 to 330.
    if (NO >= vexo::Constants::DOUBLE_EPS) {
        const double rake = std::atan(NO / RH);
        const double tanRake = std::tan(rake);
        // Horizontal width of a leaning board, widened so that its thickness square to the face
        // stays RT.
        const double width = RT / std::cos(rake);
        risers.push_back({{NO, 0.0},
                          {NO + width, 0.0},
                          {NO + width - (RH - TT) * tanRake, level(1)},
                          {NO - (RH - TT) * tanRake, level(1)}});
        for (int k = 1; k <= riserCount; ++k) {
            const double x = NO + TT * tanRake + k * TD, y = level(k);
            treads.push_back(
                {{x - TD - NO, y}, {x, y}, {x - TT * tanRake, y + TT}, {x - TT * tanRake - TD - NO, y + TT}});
            // The last tread has no riser behind it, which keeps both lists at riserCount boards.
            if (k < riserCount)
                risers.push_back(
                    {{x, y}, {x + width, y}, {x + width - RH * tanRake, y + RH}, {x - RH * tanRake, y + RH}});
        }
        return;
    }
    risers.push_back({{NO, 0.0}, {NO + RT, 0.0}, {NO + RT, level(1)}, {NO, level(1)}});
    for (int k = 1; k <= riserCount; ++k) {
        const double x = NO + k * TD, y = level(k);
        treads.push_back({{(k - 1) * TD, y}, {x, y}, {x, y + TT}, {(k - 1) * TD, y + TT}});
        if (k < riserCount) risers.push_back({{x, y}, {x + RT, y}, {x + RT, y + RH}, {x, y + RH}});
    }
}

bool StairStepBulider::CreateFlight(int riserCount, const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    // Checked before any boards are made, since their number grows with the count.
    if (riserCount <= 0 || riserCount > kMaxRiserCount) {
        body.reset();
        return false;
    }
    std::vector<Vector2d> points;
    GetFlightPolygonVertexs(riserCount, points);
    // CreateStairBoard is virtual, so an override may still deliver no boards for a valid count.
    if (points.empty()) return false;

    OwnerPtr<vexo::IPolygon> section = vexo::IPolygon::Create();
    OwnerPtr<vexo::IPolyCurve> outline = vexo::IPolyCurve::Create(points);
    if (!outline) {
        VEXO_DEBUG_WARN(L"opPolyCurve为空！");
        return false;
    }
    if (!outline->IsValid()) {
        VEXO_DEBUG_WARN(L"opPolyCurve不合法！");
        return false;
    }
    // The polygon takes over the outline here, so the null and validity checks have to come first.
    section->AddLoop(std::move(outline));
    return CreateExtrusion(frame, std::move(section), GetStairStepData().Width, body);
}

void StairStepBulider::GetFlightPolygonVertexs(int riserCount, std::vector<Vector2d>& points) const
{
    using StairSection::Line;
    std::vector<StairBoard> treads, risers;
    CreateStairBoard(riserCount, treads, risers);
    if (treads.empty() || risers.empty()) return;

    const StairStepData d = GetStairStepData();
    const double SD = d.StructureDepth;
    // Both points shift equally with the nosing, so the slope between them stays riser height over
    // tread depth, 150 / 300 by default.
    const auto soffit = StairSection::SoffitLine(risers.front().P0, treads.front().P2, SD);

    const Vector2d foot = risers.front().P0;
    const StairBoard& lastTread = treads.back();
    const double rake = std::atan(d.StairTreadNosing / d.StairRiserHeight);
    // Back edge of the last tread's top, NO + riserCount * TD, or 3600 by default. The lean must
    // match the one in CreateStairBoard.
    const double endX = lastTread.P1.X() - d.StairTreadThickness * std::tan(rake);
    const Vector2d deepest = foot + Vector2d(0, -2.0 * SD);

    const auto left = Line(foot, foot + Vector2d(0, 1));
    const auto right = Line({endX, 0}, {endX, 1});
    const auto top = Line(lastTread.P3, lastTread.P3 + Vector2d(1, 0));
    const auto lower = Line(deepest, deepest + Vector2d(1, 0));

    const std::vector<Vector3d> trim = GetTrimPts(left.get(), right.get(), top.get(), lower.get(), soffit.get());
    for (size_t i = 0; i < trim.size() && i < 3; ++i) points.emplace_back(trim[i].X(), trim[i].Y());
    // Adds the upper back corner, (3600, 1800) by default, when the trim points do not number
    // four.
    if (trim.size() < 4) points.push_back(StairSection::Intersect2d(*right, *top));
    points.push_back(lastTread.P3);
    // Goes down the steps from the second-highest tread, back edge before front edge: by default
    // (3300, 1650), (3000, 1650) and so on to (0, 150). A single tread skips the loop.
    for (int k = static_cast<int>(treads.size()) - 2; k >= 0; --k) {
        points.push_back(treads[static_cast<size_t>(k)].P2);
        points.push_back(treads[static_cast<size_t>(k)].P3);
    }
    points.push_back(foot);
    // Repeating the first point closes the outline.
    points.push_back(points.front());
}

// All five lines share one type, so the compiler will not catch two passed in the wrong order.
std::vector<Vector3d> StairStepBulider::GetTrimPts(const IGraphicsLine* left, const IGraphicsLine* right,
                                                   const IGraphicsLine* upper, const IGraphicsLine* lower,
                                                   const IGraphicsLine* soffit) const
{
    return StairSection::TrimPoints(*left, *right, *upper, *lower, *soffit);
}

// The section is taken by value, so the caller gives up its polygon even if the extrusion fails.
bool StairStepBulider::CreateExtrusion(const Coordinate3d& frame, OwnerPtr<vexo::IPolygon> section, double length,
                                       OwnerPtr<IGraphicsBRepBody>& body) const
{
    return StairSection::Extrude(frame, std::move(section), length, body);
}

} // namespace tesk
