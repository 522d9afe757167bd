/*
 * Turns the stair's dimensions into solids by drawing side sections in a plane and extruding them.
 * IsBuildable screens the stored stair data, PlaceStair derives a frame for each part, and the
 * board routines lay out treads and risers from which the flight outlines are traced. The outlines
 * get their sloped underside from a soffit line clipped between trim lines, then pass through
 * Section and Extrude. The cast stair builds down flight, landing and up flight in that order and
 * unites them. The methods read the same stored data, so SetStairData has to come before
 * CreateStair.
 */
#include "StairBulider.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GGeoDistance.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoMathInterface/Vector3dUtils.h"

#include <cmath>
#include <utility>

namespace tesk {

using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::IGraphicsLine;
using vexo::OwnerPtr;
using vexo::Vector2d;
using vexo::Vector3d;

namespace StairSection {

OwnerPtr<IGraphicsLine> Line(const Vector2d& start, const Vector2d& end)
{
    return IGraphicsLine::Create({start.X(), start.Y(), 0.0}, {end.X(), end.Y(), 0.0});
}

Vector3d Intersect(const IGraphicsLine& a, const IGraphicsLine& b)
{
    Vector3d point;
    // The hit-or-miss result is dropped, so a miss looks the same as a real meeting at the origin.
    // Callers have to pass lines that cross.
    vexo::GGeoDistance::IsLineLineIntersected(a.GetGeometry(), b.GetGeometry(), point, true,
                                              vexo::Constants::DOUBLE_EPS);
    return point;
}

Vector2d Intersect2d(const IGraphicsLine& a, const IGraphicsLine& b)
{
    const Vector3d p = Intersect(a, b);
    return {p.X(), p.Y()};
}

OwnerPtr<IGraphicsLine> SoffitLine(const Vector2d& foot, const Vector2d& top, double depth)
{
    const OwnerPtr<IGraphicsLine> pitch = Line(foot, top);
    Vector3d normal = vexo::Vector3dUtils::RotateVectorAroundAxis(pitch->GetDirection(), Vector3d::UnitZ,
                                                                  vexo::Constants::MATH_2PI * -0.25);
    normal.Normalize();
    return IGraphicsLine::Create(pitch->GetStartPoint() + normal * depth, pitch->GetEndPoint() + normal * depth);
}

std::vector<Vector3d> TrimPoints(const IGraphicsLine& left, const IGraphicsLine& right, const IGraphicsLine& upper,
                                 const IGraphicsLine& lower, const IGraphicsLine& soffit)
{
    // Just the start point of each trim line is read here, and likewise the start height of the
    // level lines below. A slanted line would therefore be judged by one end alone.
    const double xl = left.GetStartPoint().X();
    const double xr = right.GetStartPoint().X();
    if (xr <= xl) {
        VEXO_DEBUG_WARN(L"左侧裁剪线在右侧裁剪线右侧");
        return {};
    }
    const Vector3d soffitUpper = Intersect(soffit, upper);
    const Vector3d soffitLower = Intersect(soffit, lower);
    // With the lower line above the upper one there is no band for the soffit to cross, so the
    // underside follows the upper line alone.
    if (lower.GetStartPoint().Y() > upper.GetStartPoint().Y()) return {Intersect(left, upper), Intersect(right, upper)};
    // The soffit has reached the upper line before the left trim. One point comes back, without
    // the right end, so a caller that needs that corner has to add it.
    if (xl >= soffitUpper.X()) return {Intersect(left, upper)};
    // The soffit is still under the lower line at the right trim, which leaves a flat underside.
    if (soffitLower.X() >= xr) return {Intersect(left, lower), Intersect(right, lower)};

    std::vector<Vector3d> points;
    // The two ends are decided independently, giving two to four points. With trims at 0 and 1200
    // and the soffit crossing lower at 300 and upper at 900, the points lie at x = 0, 300, 900 and
    // 1200. With the right trim at 600 there are three, the last on the soffit at 600.
    if (soffitLower.X() > xl) {
        points.push_back(Intersect(left, lower));
        points.push_back(soffitLower);
    } else {
        points.push_back(Intersect(left, soffit));
    }
    if (soffitUpper.X() < xr) {
        points.push_back(soffitUpper);
        points.push_back(Intersect(right, upper));
    } else {
        points.push_back(Intersect(right, soffit));
    }
    return points;
}

bool Extrude(const Coordinate3d& frame, OwnerPtr<vexo::IPolygon> section, double length,
             OwnerPtr<IGraphicsBRepBody>& body)
{
    if (!section || !section->IsValid()) {
        body.reset();
        return false;
    }
    const OwnerPtr<IGraphicsBRepBody> created =
        vexo::GBodyCreator::CreateExtrudeBody(frame, section.get(), frame.Z(), length);
    // `body` takes a clone of the created solid. The null test that follows covers both a failed
    // creation and a failed clone.
    body = created ? vexo::CloneAs<IGraphicsBRepBody>(created.get()) : nullptr;
    return body != nullptr;
}

OwnerPtr<vexo::IPolygon> Section(const std::vector<Vector2d>& points)
{
    OwnerPtr<vexo::IPolygon> section = vexo::IPolygon::Create();
    // The callers repeat the first point at the end of their lists.
    section->AddLoop(vexo::IPolyCurve::Create(points));
    return section;
}

bool ArePositive(std::initializer_list<PositiveDimension> dimensions)
{
    for (const PositiveDimension& d : dimensions)
        if (!(d.value > 0.0)) {
            // The test above is written as a negated "greater than" because NaN fails every
            // comparison. "value <= 0" would let NaN through.
            VEXO_DEBUG_WARN(std::wstring(d.name) + L" must be greater than 0");
            return false;
        }
    return true;
}

} // namespace StairSection

namespace {

// Equals two flights at their own minimum of 3 risers.
constexpr int kMinRiserCount = 6;
constexpr int kMinFlightRiserCount = 3;
constexpr int kMaxFlightRiserCount = 1000;

bool IsFlightRiserCountAccepted(int count) { return count >= kMinFlightRiserCount && count <= kMaxFlightRiserCount; }

} // namespace

StairBulider::StairBulider(vexo::IElement* owner) : vexo::BodyBuilder(owner) {}

StairBulider::~StairBulider() = default;

bool StairBulider::IsRiserCountAccepted(const StairData& data)
{
    return data.StairRiserNum >= kMinRiserCount && IsFlightRiserCountAccepted(data.UndersideRiserNum) &&
           IsFlightRiserCountAccepted(data.UpsideRiserNum);
}

bool StairBulider::IsBuildable(const StairData& d, Beams beams)
{
    using StairSection::ArePositive;
    // Counts come first and apart from the lengths. A count of 0 is refused with a warning here,
    // while a count of 2 passes this test and is refused silently by the next one.
    if (!ArePositive({{L"StairTotalSteps", static_cast<double>(d.StairRiserNum)},
                      {L"StairLowerSteps", static_cast<double>(d.UndersideRiserNum)},
                      {L"StairUpSteps", static_cast<double>(d.UpsideRiserNum)}}))
        return false;
    if (!IsRiserCountAccepted(d)) return false;
    const bool assembled = beams != Beams::None;
    // The landing thickness is the same field for both stair kinds; just the parameter name shown
    // in the warning differs.
    if (!ArePositive({{L"StairHeight", d.StairHeight},
                      {L"StairRiserHeight", d.StairRiserHeight},
                      {L"StairTreadWidth", d.StairTreadDepth},
                      {L"StairWidth", d.StairWidth},
                      {L"StairFlightsWidth", d.FlightWidth},
                      {L"StairLandingWidth", d.LandingWidth},
                      {assembled ? L"StairLandingThickness" : L"StairLandingStructureDepth", d.LandingThickness}}))
        return false;
    if (!assembled && !ArePositive({{L"StairFlightStructureDepth", d.FlightStructureDepth}})) return false;
    if (assembled && !ArePositive({{L"StairTreadThickness", d.StairTreadThickness},
                                   {L"StairRiserThickness", d.StairRiserThickness},
                                   {L"StairBeamWidth", d.StairBeamWidth}}))
        return false;
    if (beams == Beams::Stringers && !ArePositive({{L"StairBeamHeight", d.StairBeamHeight}})) return false;

    // Side by side: the flights, and beside stringers also the four stringers along them.
    const double stringers = beams == Beams::Stringers ? 4.0 * d.StairBeamWidth : 0.0;
    // For flights 1200 wide and beams 100 wide, a stair on stringers needs 2 * 1200 + 4 * 100 =
    // 2800. The tolerance keeps rounding from refusing exactly that width, and the negated form
    // also refuses NaN.
    if (!(d.StairWidth - 2.0 * d.FlightWidth - stringers >= -vexo::Constants::DOUBLE_EPS)) {
        VEXO_DEBUG_WARN(beams == Beams::Stringers
                            ? L"StairWidth must be at least 2 * StairFlightsWidth + 4 * StairBeamWidth: the flights "
                              L"and their stringers would overlap"
                            : L"StairWidth must be at least 2 * StairFlightsWidth: the flights would overlap");
        return false;
    }
    return true;
}

StairBulider::StairFrames StairBulider::PlaceStair(const Coordinate3d& base, const StairData& d, bool besideStringers)
{
    const Vector3d& X = base.X();
    const Vector3d& Y = base.Y();
    const Vector3d& Z = base.Z();
    const double beamWidth = besideStringers ? d.StairBeamWidth : 0.0;
    const int nd = d.UndersideRiserNum;

    Vector3d o = base.Origin() + X * beamWidth;
    // Insert point 1 moves the stair back by its run to the landing's far edge (without a bottom
    // offset). With 3 risers, treads 300 deep, a 1200 landing and no stringers that is 2 * 300 +
    // 1200 = 1800. Insert point 2 shifts it across by the full width; other values leave the
    // origin in place.
    if (d.InsertPoint == 1) o -= Y * ((nd - 1) * d.StairTreadDepth + d.LandingWidth + beamWidth);
    else if (d.InsertPoint == 2) o += X * -d.StairWidth + Y * d.StairRiserThickness;

    const double width = d.StairWidth - 2.0 * beamWidth;
    // The landing top is the down flight's last step, so it takes all nd rises but nd - 1 tread
    // depths. 10 risers of 150 put it at 1500.
    const double landingHeight = nd * d.StairRiserHeight;
    StairFrames frames;
    frames.downFlight = Coordinate3d(o, Y, Z);
    frames.landing =
        Coordinate3d(o + Y * ((nd - 1) * d.StairTreadDepth) + Z * (landingHeight - d.LandingThickness), X, Y);
    // The origin sits on the far side of the stair because this frame's z axis is -X, so the
    // extrusion runs back towards the down flight. The difference of the two offsets shifts the
    // flight's start relative to the landing's front.
    frames.upFlight = Coordinate3d(
        o + X * width + Y * ((nd - 1) * d.StairTreadDepth + d.LandingBottomOffset - d.LandingTopOffset) +
            Z * landingHeight,
        -Y, Z);
    frames.landingBeam = Coordinate3d(frames.landing.Origin() - Z * d.LandingStructureDepth, X, Y);
    return frames;
}

void StairBulider::CreateStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                    std::vector<StairBoard>& risers) const
{
    if (riserCount == 0) {
        treads.clear();
        risers.clear();
        return;
    }
    const StairData d = GetStairData();
    // Without a nosing the rake would be zero, so riser type 1 then falls back to square boards.
    if (d.RiserType == 1 && d.StairNosing >= vexo::Constants::DOUBLE_EPS)
        CreateTiltedStairBoard(isUp, riserCount, treads, risers);
    else
        CreateNormalStairBoard(isUp, riserCount, treads, risers);
}

void StairBulider::CreateNormalStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                          std::vector<StairBoard>& risers) const
{
    const StairData d = GetStairData();
    const double RH = d.StairRiserHeight, TD = d.StairTreadDepth, TT = d.StairTreadThickness;
    const double RT = d.StairRiserThickness, NO = d.StairNosing;
    // Underside of tread k, set so that its top lies at k * RH. With a rise of 150 and treads 30
    // thick, tread 1 spans 120 to 150.
    const auto level = [&](int k) { return k * RH - TT; };

    // The first riser stands on the floor and stops under tread 1, so it is one tread thickness
    // shorter than a full rise.
    risers.push_back({{NO, 0.0}, {NO + RT, 0.0}, {NO + RT, level(1)}, {NO, level(1)}});
    for (int k = 1; k < riserCount; ++k) {
        const double x = NO + k * TD, y = level(k);
        // A tread runs from the nosing line to the front of the next riser. With depth 280 and
        // nosing 20, tread 1 covers x = 0 to 300 and riser 2 starts at 300, while tread 2 starts
        // at 280 and overhangs it by 20.
        treads.push_back({{(k - 1) * TD, y}, {x, y}, {x, y + TT}, {(k - 1) * TD, y + TT}});
        // The down flight's last riser stops under the landing.
        const double rise = (!isUp && k == riserCount - 1) ? RH - (d.LandingThickness - TT) : RH;
        // With 3 risers of 150, treads 30 thick and a landing 100 thick, the last riser starts at
        // 270 and rises 150 - (100 - 30) = 80. It ends at 350, which is the landing top at 450
        // less its thickness.
        risers.push_back({{x, y}, {x + RT, y}, {x + RT, y + rise}, {x, y + rise}});
    }
}

void StairBulider::CreateTiltedStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                          std::vector<StairBoard>& risers) const
{
    const StairData d = GetStairData();
    const double RH = d.StairRiserHeight, TD = d.StairTreadDepth, TT = d.StairTreadThickness;
    const double RT = d.StairRiserThickness, NO = d.StairNosing;
    const double rake = std::atan(NO / RH);
    const double tanRake = std::tan(rake);
    // Level width of a raked riser whose thickness square to the rake is RT. A nosing of 75 over a
    // rise of 100 has cosine 0.8, so a board 20 thick measures 25 level.
    const double width = RT / std::cos(rake);
    const auto level = [&](int k) { return k * RH - TT; };

    // Risers lean towards the walker as they go up. With nosing 75, rise 100 and treads 40 thick,
    // the front goes from x = 75 at the floor to 75 - 60 * 0.75 = 30, exactly the front-bottom
    // corner of tread 1.
    risers.push_back({{NO, 0.0},
                      {NO + width, 0.0},
                      {NO + width - (RH - TT) * tanRake, level(1)},
                      {NO - (RH - TT) * tanRake, level(1)}});
    for (int k = 1; k < riserCount; ++k) {
        const double x = NO + TT * tanRake + k * TD, y = level(k);
        // The tread's front and back edges carry the same rake, so its top corners land where
        // those of a square tread would: tread 1 has its front top at x = 0 and its back top at NO
        // + TD.
        treads.push_back({{x - TD - NO, y}, {x, y}, {x - TT * tanRake, y + TT}, {x - TT * tanRake - TD - NO, y + TT}});
        // The same cut as for square boards; the lean below is scaled by the shortened rise so
        // that the last riser keeps its rake.
        const double rise = (!isUp && k == riserCount - 1) ? RH - (d.LandingThickness - TT) : RH;
        risers.push_back(
            {{x, y}, {x + width, y}, {x + width - rise * tanRake, y + rise}, {x - rise * tanRake, y + rise}});
    }
}

OwnerPtr<IGraphicsLine> StairBulider::CreateSoffitLine(const Vector2d& foot, const Vector2d& top, double depth)
{
    const Vector2d run = top - foot;
    // The negated form makes a NaN run fail as well. Both components need a real length, which
    // rules out a level or upright pitch.
    if (!std::isfinite(depth) || !(run.X() >= vexo::Constants::DOUBLE_EPS && run.Y() >= vexo::Constants::DOUBLE_EPS))
        return nullptr;
    return StairSection::SoffitLine(foot, top, depth);
}

std::vector<Vector3d> StairBulider::GetTrimPts(const IGraphicsLine& left, const IGraphicsLine& right,
                                               const IGraphicsLine& upper, const IGraphicsLine& lower,
                                               const IGraphicsLine& soffit) const
{
    return StairSection::TrimPoints(left, right, upper, lower, soffit);
}

bool StairBulider::CreateExtrusion(const Coordinate3d& frame, OwnerPtr<vexo::IPolygon> section, double length,
                                   OwnerPtr<IGraphicsBRepBody>& body) const
{
    return StairSection::Extrude(frame, std::move(section), length, body);
}

// ---------------------------------------------------------------------------------------------
// Cast stair

UTypeCastingStairBuilder::UTypeCastingStairBuilder(vexo::IElement* owner) : StairBulider(owner) {}

UTypeCastingStairBuilder::~UTypeCastingStairBuilder() = default;

bool UTypeCastingStairBuilder::CreateStair(const Coordinate3d& base, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    // Must precede placement and the parts: the outlines below rely on positive dimensions and at
    // least 3 risers per flight.
    if (!IsBuildable(d, Beams::None)) return false;
    const StairFrames frames = PlaceStair(base, d, false);

    OwnerPtr<IGraphicsBRepBody> downFlight, landing, upFlight;
    if (!CreateFlight(false, d.UndersideRiserNum, frames.downFlight, downFlight)) return false;
    if (!CreateLanding(frames.landing, landing)) return false;
    if (!CreateFlight(true, d.UpsideRiserNum, frames.upFlight, upFlight)) return false;

    // United apart from `body`: a union that fails must not leave a stair without a part in it.
    OwnerPtr<IGraphicsBRepBody> stair = vexo::CloneAs<IGraphicsBRepBody>(downFlight.get());
    if (!stair) return false;
    // The landing joins first because it is the piece both flights meet.
    if (!vexo::GBodyTopologyOperator::BoolUnite(stair.get(), landing.get(), stair)) return false;
    if (!vexo::GBodyTopologyOperator::BoolUnite(stair.get(), upFlight.get(), stair)) return false;
    stair->FinalProcess();
    body = std::move(stair);
    return true;
}

bool UTypeCastingStairBuilder::CreateFlight(bool isUp, int riserCount, const Coordinate3d& frame,
                                            OwnerPtr<IGraphicsBRepBody>& body)
{
    if (riserCount <= 0) {
        body.reset();
        return false;
    }
    std::vector<Vector2d> points;
    GetFlightPolygonVertexs(isUp, riserCount, points);
    // An outline that could not be traced leaves `body` as passed, unlike a flight without risers,
    // which empties it.
    if (points.empty()) return false;
    points.push_back(points.front());
    return CreateExtrusion(frame, StairSection::Section(points), GetStairData().FlightWidth, body);
}

void UTypeCastingStairBuilder::GetFlightPolygonVertexs(bool isUp, int riserCount, std::vector<Vector2d>& points) const
{
    std::vector<StairBoard> treads, risers;
    CreateStairBoard(isUp, riserCount, treads, risers);
    // A single riser yields no tread, and without a first tread there is no pitch to take the
    // soffit from.
    if (treads.empty() || risers.empty()) return;
    // These two corners are exactly one step apart for square and raked boards alike. With nosing
    // 20, depth 280 and rise 150 they are (20, 0) and (300, 150).
    const OwnerPtr<IGraphicsLine> soffit =
        CreateSoffitLine(risers.front().P0, treads.front().P2, GetStairData().FlightStructureDepth);
    if (!soffit) return;
    if (isUp)
        GetUpFlightPolygonVertexs(risers, treads, *soffit, points);
    else
        GetDownFlightPolygonVertexs(risers, treads, *soffit, points);
}

void UTypeCastingStairBuilder::GetDownFlightPolygonVertexs(const std::vector<StairBoard>& risers,
                                                           const std::vector<StairBoard>& treads,
                                                           const IGraphicsLine& soffit,
                                                           std::vector<Vector2d>& points) const
{
    using StairSection::Line;
    const StairData d = GetStairData();
    const Vector2d foot = risers.front().P0;
    const StairBoard& lastRiser = risers.back();
    // The landing's far edge.
    const double farX = treads.back().P3.X() + d.LandingBottomOffset + d.StairTreadDepth + d.LandingWidth;

    const auto left = Line(foot, foot + Vector2d(0, 1));
    const auto floor = Line(foot, foot + Vector2d(1, 0));
    // The slab may run on beneath the landing as far as its far edge. With 10 risers, depth 280, a
    // 1200 landing and no offset that is 2240 + 280 + 1200 = 3720.
    const auto right = Line({farX, 0}, {farX, 1});
    // Level lines are drawn with a unit run: a board edge can have no length (no riser thickness).
    const auto landingUnderside = Line(lastRiser.P3, lastRiser.P3 + Vector2d(1, 0));

    const std::vector<Vector3d> trim = GetTrimPts(*left, *right, *landingUnderside, *floor, soffit);
    // Four points mean the soffit met the landing's underside before the far edge. The fourth is
    // the far corner on that level; leaving it out ends the slab where the soffit met the
    // underside.
    for (size_t i = 0; i < trim.size() && i < 3; ++i) points.emplace_back(trim[i].X(), trim[i].Y());
    // With fewer points the slab is cut off at the far edge, and its upper corner there still has
    // to be added.
    if (trim.size() < 4) points.push_back(StairSection::Intersect2d(*right, *landingUnderside));
    points.push_back(lastRiser.P3);
    // Walks the steps from the top down to keep the outline in one direction. The segment from one
    // tread's P3 to the next lower P2 is the step face, leaning by the nosing: (280, 300) to (300,
    // 150) for depth 280, rise 150, nosing 20.
    for (auto tread = treads.rbegin(); tread != treads.rend(); ++tread) {
        points.push_back(tread->P2);
        points.push_back(tread->P3);
    }
}

void UTypeCastingStairBuilder::GetUpFlightPolygonVertexs(const std::vector<StairBoard>& risers,
                                                         const std::vector<StairBoard>& treads,
                                                         const IGraphicsLine& soffit,
                                                         std::vector<Vector2d>& points) const
{
    using StairSection::Line;
    const StairData d = GetStairData();
    const double RH = d.StairRiserHeight, TD = d.StairTreadDepth;
    const Vector2d foot = risers.front().P0;
    const Vector2d underLanding = foot + Vector2d(0, -d.LandingThickness);
    const StairBoard& lastTread = treads.back();
    const Vector2d arrival = lastTread.P3 + Vector2d(0, RH);
    // The slab continues one tread depth past the back of the last tread, under the upper floor.
    const double endX = lastTread.P1.X() + TD;

    const auto left = Line(foot, foot + Vector2d(0, 1));
    const auto landingUnderside = Line(underLanding, underLanding + Vector2d(1, 0));
    const auto right = Line({endX, 0}, {endX, 1});
    const auto upperFloor = Line(arrival, arrival + Vector2d(1, 0));

    // The landing's underside is the lower line, so the start depends on the slab depth. On a 4:3
    // pitch a depth of 120 puts the soffit 150 below the foot. A landing 100 thick makes the
    // outline start along its underside; one 210 thick makes it start on the soffit.
    const std::vector<Vector3d> trim = GetTrimPts(*left, *right, *upperFloor, *landingUnderside, soffit);
    for (const Vector3d& p : trim) points.emplace_back(p.X(), p.Y());
    points.push_back(StairSection::Intersect2d(*right, *upperFloor));
    // Front edge of the upper floor, one step beyond the last tread's front; from here the steps
    // are traced downwards.
    points.push_back(lastTread.P3 + Vector2d(TD, RH));
    for (auto tread = treads.rbegin(); tread != treads.rend(); ++tread) {
        points.push_back(tread->P2);
        points.push_back(tread->P3);
    }
    // The underside starts straight below the foot, so the closing segment forms the upright face
    // towards the landing.
    points.push_back(foot);
}

bool UTypeCastingStairBuilder::CreateLanding(const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    using StairSection::Line;
    const StairData d = GetStairData();
    const double SW = d.StairWidth, FW = d.FlightWidth, LW = d.LandingWidth, LT = d.LandingThickness;
    const double LBO = d.LandingBottomOffset, NO = d.StairNosing, RH = d.StairRiserHeight;
    const double depth = LW + LBO;

    // Flights that fill the stair's width leave no middle slab.
    OwnerPtr<IGraphicsBRepBody> middle;
    auto middleSection = StairSection::Section({{FW, LBO}, {SW - FW, LBO}, {SW - FW, depth}, {FW, depth}, {FW, LBO}});
    // The width test comes first, so a gap of no width skips the extrusion and is no failure;
    // `middle` then stays null.
    if (SW - 2.0 * FW > vexo::Constants::DOUBLE_EPS && !CreateExtrusion(frame, std::move(middleSection), LT, middle))
        return false;

    // The front face under the down flight's last tread is raked like the risers.
    OwnerPtr<IGraphicsBRepBody> overDown;
    const Coordinate3d downFrame(frame.Origin(), frame.Y(), frame.Z());
    // Level offset of the raked face across the landing's thickness. With thickness 100, nosing 30
    // and rise 150 the bottom edge lies 20 behind the top edge.
    const double footX = LT * std::tan(std::atan(NO / RH));
    auto overDownSection = StairSection::Section({{depth, 0}, {depth, LT}, {0, LT}, {footX, 0}, {depth, 0}});
    if (!CreateExtrusion(downFrame, std::move(overDownSection), FW, overDown))
        return false;

    // Under the up flight, from the landing's far edge to the foot of the up flight's first riser;
    // its underside carries on the up flight's soffit.
    OwnerPtr<IGraphicsBRepBody> underUp;
    // Has the same axes as the up flight's frame but starts at the landing's far edge, so x counts
    // back towards the flight's foot.
    const Coordinate3d upFrame(frame.Origin() + frame.X() * SW + frame.Y() * depth, -frame.Y(), frame.Z());
    // The up flight's origin lies LandingWidth + LandingTopOffset from the far edge and its first
    // riser one nosing further, so v0 is that riser's foot.
    const Vector2d v0(LW + d.LandingTopOffset + NO, LT), v1(0, LT), v2(0, 0);
    const auto left = Line(v2, v1);
    const auto right = Line(v0, v0 + Vector2d(0, 1));
    const auto upper = Line(v1, v0);
    const auto lower = Line(v2, v2 + Vector2d(1, 0));
    // Starts at the riser's foot with the same run, rise and depth as the up flight's own soffit,
    // so both undersides lie on one line. Changing one without the other would leave a step at the
    // joint.
    const auto soffit = CreateSoffitLine(v0, v0 + Vector2d(d.StairTreadDepth, RH), d.FlightStructureDepth);
    if (!soffit) return false;
    std::vector<Vector2d> outline{v0, v1};
    // The clipped points run from the far edge back to below v0. With a 210 landing and a soffit
    // 150 below the foot on a 4:3 pitch, the underside stays level until 80 before the foot, then
    // rises 60.
    for (const Vector3d& p : GetTrimPts(*left, *right, *upper, *lower, *soffit)) outline.emplace_back(p.X(), p.Y());
    outline.push_back(v0);
    if (!CreateExtrusion(upFrame, StairSection::Section(outline), FW, underUp)) return false;

    OwnerPtr<IGraphicsBRepBody> united;
    // `middle` is null when the flights fill the width, so this step relies on BoolUnite accepting
    // a null first operand. The result is kept apart from `body`, which stays as passed if a union
    // fails.
    if (!vexo::GBodyTopologyOperator::BoolUnite(middle.get(), overDown.get(), united)) return false;
    if (!vexo::GBodyTopologyOperator::BoolUnite(united.get(), underUp.get(), united)) return false;
    united->FinalProcess();
    body = std::move(united);
    return true;
}

} // namespace tesk
