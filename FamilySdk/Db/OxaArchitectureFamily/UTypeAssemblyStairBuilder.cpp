/*
 * Builds one solid for a stair of two flights joined by a landing, with beams either beside the
 * flights or under them. CreateStair checks the dimensions, places the frames, has the parts built
 * one after another and merges them. Parts are drawn as outlines and extruded; flight outlines
 * come from tread and riser boards, and the landing is united from up to three pieces. The
 * builders read the dimensions again through GetStairData, so these must not change during a
 * build.
 */
#include "StairBulider.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include <algorithm>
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

// The landing's pieces are only united where there is a stair wide enough for one.
constexpr double kMinLandingStairWidth = 10.0;
constexpr double kMinCenterThickness = 1.0;
constexpr double kMaxCenterThickness = 100000.0;
// An extruded four-sided outline has 4 sides and 2 ends, so 6 faces; a wedge with a triangular
// outline has 5 and is turned down.
constexpr int kMinFaceCount = 6;

bool HasGeometry(const IGraphicsBRepBody* body) { return body && body->GetGeometry(); }

// A missing piece counts as nothing, as the host's union takes it; a union of two pieces that
// fails must not pass for a landing of fewer pieces.
bool UnitePieces(const IGraphicsBRepBody* a, const IGraphicsBRepBody* b, OwnerPtr<IGraphicsBRepBody>& result)
{
    const bool united = vexo::GBodyTopologyOperator::BoolUnite(a, b, result);
    return united || !(HasGeometry(a) && HasGeometry(b));
}

// The tests must keep this order, as the face count reads the geometry behind the body. Flights
// and landings have their faces counted, beams do not.
bool CheckPiece(const OwnerPtr<IGraphicsBRepBody>& body, bool countFaces)
{
    if (!body) {
        VEXO_DEBUG_WARN(L"体为空");
        return false;
    }
    if (!body->GetGeometry()) {
        VEXO_DEBUG_WARN(L"OxaBody指针为空");
        return false;
    }
    if (countFaces && body->GetGeometry()->GetFaceCount() < kMinFaceCount) {
        VEXO_DEBUG_WARN(L"体的面数过少");
        return false;
    }
    return true;
}

// The width the flights and landing share. Type 0 puts a stringer along either side inside
// StairWidth: 2400 with beams 50 wide leaves 2300; for other types the whole 2400 counts.
double EffectiveWidth(const StairData& d)
{
    return d.StairBeamType == 0 ? d.StairWidth - 2.0 * d.StairBeamWidth : d.StairWidth;
}

} // namespace

UTypeAssemblyStairBuilder::UTypeAssemblyStairBuilder(vexo::IElement* owner) : StairBulider(owner) {}

UTypeAssemblyStairBuilder::~UTypeAssemblyStairBuilder() = default;

bool UTypeAssemblyStairBuilder::CreateStair(const Coordinate3d& base, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const bool stringers = d.StairBeamType == 0;
    if (!IsBuildable(d, stringers ? Beams::Stringers : Beams::Carriages)) return false;
    const StairFrames frames = PlaceStair(base, d, stringers);

    OwnerPtr<IGraphicsBRepBody> downFlight, landing, upFlight, landingBeam, downBeam, upBeam;
    // Results are kept one by one instead of joined with &&, so a part that fails does not stop
    // the later ones from being built.
    const bool downBuilt = CreateFlight(false, d.UndersideRiserNum, frames.downFlight, downFlight);
    const bool landingBuilt = CreateLanding(frames.landing, landing);
    const bool upBuilt = CreateFlight(true, d.UpsideRiserNum, frames.upFlight, upFlight);
    bool landingBeamBuilt = false, downBeamBuilt = false, upBeamBuilt = false;
    if (stringers) {
        landingBeamBuilt = CreateLandingStringer(frames.landingBeam, landingBeam);
        downBeamBuilt = CreateFlightStringer(false, d.UndersideRiserNum, frames.downFlight, downBeam);
        upBeamBuilt = CreateFlightStringer(true, d.UpsideRiserNum, frames.upFlight, upBeam);
    } else {
        landingBeamBuilt = CreateLandingCarriage(frames.landingBeam, landingBeam);
        downBeamBuilt = CreateFlightCarriage(false, d.UndersideRiserNum, frames.downFlight, downBeam);
        upBeamBuilt = CreateFlightCarriage(true, d.UpsideRiserNum, frames.upFlight, upBeam);
    }

    // The pointers are borrowed from the local owners above. The order decides which part starts
    // the result: the first one built, beams before flights and landing.
    const std::pair<bool, const IGraphicsBRepBody*> parts[] = {
        {downBeamBuilt, downBeam.get()}, {landingBeamBuilt, landingBeam.get()}, {upBeamBuilt, upBeam.get()},
        {downBuilt, downFlight.get()},   {landingBuilt, landing.get()},         {upBuilt, upFlight.get()},
    };
    bool complete = true;
    bool first = true;
    for (const auto& [built, part] : parts) {
        if (!built) {
            complete = false;
            continue;
        }
        if (first) {
            // Cloned because the part dies with its local owner. `first` is cleared even when the
            // clone fails, so no later part takes its place and the result counts as incomplete.
            body = vexo::CloneAs<IGraphicsBRepBody>(part);
            first = false;
            if (!body) complete = false;
        } else if (!body || !body->Merge(part)) {
            complete = false;
        }
    }
    // False may come with a partial stair in `body`: the parts that did merge stay in it.
    return complete;
}

bool UTypeAssemblyStairBuilder::CreateFlight(bool isUp, int riserCount, const Coordinate3d& frame,
                                             OwnerPtr<IGraphicsBRepBody>& body)
{
    if (riserCount < 1) {
        body.reset();
        return false;
    }
    const StairData d = GetStairData();
    std::vector<StairBoard> treads, risers;
    CreateStairBoard(isUp, riserCount, treads, risers);
    std::vector<Vector2d> points;
    GetFlightPolygonVertexs(treads, risers, points);

    OwnerPtr<vexo::IPolygon> section = vexo::IPolygon::Create();
    // RiserType 2 gives four points per tread plus the foot. With 3 treads that is 13 points:
    // loops start at 0, 4 and 8, and at 12 the test 13 < 13 ends the loop before the foot.
    if (d.RiserType == 2) {
        // Every tread a loop of its own; the closing foot point is left over.
        for (size_t start = 0; start + 1 < points.size(); start += 4) {
            const auto first = points.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = points.begin() + static_cast<std::ptrdiff_t>(std::min(start + 4, points.size()));
            section->AddLoop(vexo::IPolyCurve::Create(std::vector<Vector2d>(first, last)));
        }
    } else {
        section->AddLoop(vexo::IPolyCurve::Create(points));
    }
    const bool extruded = CreateExtrusion(frame, std::move(section), d.FlightWidth, body);
    const bool checked = FlightTopoName(isUp, body);
    return extruded && checked;
}

void UTypeAssemblyStairBuilder::CreateStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                                 std::vector<StairBoard>& risers) const
{
    StairBulider::CreateStairBoard(isUp, riserCount, treads, risers);
    if (riserCount == 0 || isUp || risers.empty()) return;
    // With riser height 150, tread thickness 40 and landing thickness 200 the last riser keeps 150
    // - (200 - 40) = -10 and is dropped; a landing of 120 leaves 70 and it stays. Code that uses
    // the boards must therefore not take riserCount for the number of risers.
    const StairData d = GetStairData();
    // The riser that meets the landing, when the landing leaves it no height.
    if (d.StairRiserHeight - (d.LandingThickness - d.StairTreadThickness) <= vexo::Constants::DOUBLE_EPS)
        risers.pop_back();
}

// Goes up along the risers, over the joint to the last tread, then back down along the treads to
// the foot it started from. Points are added to `points`, which CreateFlight passes in empty;
// without risers it stays so.
void UTypeAssemblyStairBuilder::GetFlightPolygonVertexs(const std::vector<StairBoard>& treads,
                                                        const std::vector<StairBoard>& risers,
                                                        std::vector<Vector2d>& points) const
{
    if (risers.empty()) return;
    const StairData d = GetStairData();
    const Vector2d foot = risers.front().P0;
    if (d.RiserType == 2) {
        for (const StairBoard& tread : treads) points.insert(points.end(), {tread.P0, tread.P1, tread.P2, tread.P3});
        points.push_back(foot);
        return;
    }
    const bool notched = d.RiserType == 0 && d.StairNosing != 0.0;
    // The notched way down reads risers[k] for tread k, so fewer risers than treads would read
    // past the end; no outline is made then.
    if (notched && risers.size() < treads.size()) return;

    const Vector2d joint =
        !treads.empty() && treads.size() == risers.size() ? treads.back().P1 : risers.back().P3;
    points.push_back(foot);
    for (const StairBoard& riser : risers) points.insert(points.end(), {riser.P1, riser.P2});
    points.push_back(joint);
    // k is tested before it is lowered, so the unsigned count runs 2, 1, 0 for 3 treads and stops.
    // A nosing adds two points per tread for the step back under it: with 3 risers and 3 treads 21
    // points instead of 15.
    for (size_t k = treads.size(); k-- > 0;) {
        points.insert(points.end(), {treads[k].P2, treads[k].P3});
        if (notched) points.insert(points.end(), {treads[k].P0, risers[k].P3});
    }
    points.push_back(foot);
}

std::vector<Vector3d> UTypeAssemblyStairBuilder::GetTrimPts(const IGraphicsLine& left, const IGraphicsLine& right,
                                                            const IGraphicsLine& upper, const IGraphicsLine& lower,
                                                            const IGraphicsLine& soffit) const
{
    return StairSection::TrimPoints(left, right, upper, lower, soffit);
}

bool UTypeAssemblyStairBuilder::CreateLanding(const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    if (d.StairWidth < kMinLandingStairWidth) return false;

    OwnerPtr<IGraphicsBRepBody> landing;
    const OwnerPtr<IGraphicsBRepBody> center = CreateCenterSectionBody(frame, d);
    const OwnerPtr<IGraphicsBRepBody> overDown = CreateDownFlightConnectSectionBody(frame, d);
    if (!UnitePieces(center.get(), overDown.get(), landing)) return false;
    const OwnerPtr<IGraphicsBRepBody> underUp = CreateUpFlightConnectSectionBody(frame, d);
    if (!UnitePieces(landing.get(), underUp.get(), landing)) return false;
    // Missing pieces pass both unions, so a landing of which nothing was made is caught here.
    if (!landing) {
        VEXO_DEBUG_WARN(L"GBody指针为空!");
        return false;
    }
    landing->FinalProcess();
    LandingTopoName(landing);
    body = std::move(landing);
    return true;
}

OwnerPtr<IGraphicsBRepBody> UTypeAssemblyStairBuilder::CreateCenterSectionBody(const Coordinate3d& frame,
                                                                               const StairData& d)
{
    const double FW = d.FlightWidth, LBO = d.LandingBottomOffset, LW = d.LandingWidth, LT = d.LandingThickness;
    if (LT < kMinCenterThickness || LT > kMaxCenterThickness) return nullptr;
    // The flights take FW at either side and this rectangle fills the rest: effective width 2400
    // and FW 1100 give x from 1100 to 1300. At FW 1200 nothing is left and null is returned.
    const double x1 = EffectiveWidth(d) - FW;
    // Flights that fill the stair's width leave no room for it.
    if (x1 - FW <= vexo::Constants::DOUBLE_EPS) return nullptr;
    OwnerPtr<IGraphicsBRepBody> piece;
    CreateExtrusion(frame, StairSection::Section({{FW, LBO}, {x1, LBO}, {x1, LBO + LW}, {FW, LBO + LW}, {FW, LBO}}), LT,
                    piece);
    return piece;
}

OwnerPtr<IGraphicsBRepBody> UTypeAssemblyStairBuilder::CreateDownFlightConnectSectionBody(const Coordinate3d& frame,
                                                                                          const StairData& d)
{
    const double LT = d.LandingThickness, TT = d.StairTreadThickness, N = d.StairNosing;
    const double depth = d.LandingWidth + d.LandingBottomOffset;
    // Runs from the landing's back edge over the top to the front, at 0. For RiserType 0 with LT
    // 200, TT 40 and nosing 25 the front steps in from 0 to 25 at height 160. For RiserType 1 it
    // leans: nosing 30 and riser height 150 put its foot at 200 * 30 / 150 = 40.
    std::vector<Vector2d> outline{{depth, 0}, {depth, LT}, {0, LT}};
    // The front repeats the front of the flight's treads.
    if (d.RiserType == 0 && N != 0.0)
        outline.insert(outline.end(), {{0, LT - TT}, {N, LT - TT}, {N, 0}});
    else if (d.RiserType == 1)
        outline.emplace_back(LT * std::tan(std::atan(N / d.StairRiserHeight)), 0);
    else
        outline.emplace_back(0, 0);
    outline.emplace_back(depth, 0);

    OwnerPtr<IGraphicsBRepBody> piece;
    // The section's x and y are the frame's Y and Z, so the extrusion runs along X, across the
    // flight.
    CreateExtrusion(Coordinate3d(frame.Origin(), frame.Y(), frame.Z()), StairSection::Section(outline),
                    d.FlightWidth, piece);
    return piece;
}

OwnerPtr<IGraphicsBRepBody> UTypeAssemblyStairBuilder::CreateUpFlightConnectSectionBody(const Coordinate3d& frame,
                                                                                        const StairData& d)
{
    const double LT = d.LandingThickness, N = d.StairNosing, LW = d.LandingWidth, LTO = d.LandingTopOffset;
    const double RT = d.StairRiserThickness;
    // Origin at the landing's back edge, beside the up flight: at x = 1300 with effective width
    // 2400 and FW 1100. Distances toward the flight are therefore negative in the outline.
    const Coordinate3d section(frame.Origin() + frame.X() * (EffectiveWidth(d) - d.FlightWidth) +
                                   frame.Y() * (d.LandingBottomOffset + LW),
                               frame.Y(), frame.Z());
    // Forward from the landing's back edge to the far face of the up flight's first riser.
    double top = -(LW + LTO + N + RT), bottom = top;
    // A leaning riser is crossed horizontally, so its thickness counts as RT / cos(rake), and the
    // lower edge lies LT * tan(rake) further on: 40 for LT 200, N 30 and riser height 150.
    if (d.RiserType == 1) {
        const double rake = std::atan(N / d.StairRiserHeight);
        top = -(LW + LTO + N) - RT / std::cos(rake);
        bottom = top - LT * std::tan(rake);
    }
    OwnerPtr<IGraphicsBRepBody> piece;
    CreateExtrusion(section, StairSection::Section({{0, 0}, {0, LT}, {top, LT}, {bottom, 0}, {0, 0}}), d.FlightWidth,
                    piece);
    return piece;
}

// The back beam spans the whole stair behind the landing; the front one fits between the flights'
// inner stringers. With W 2400, BW 50 and FW 1000 it runs from 1050 to 1250: the gap of 300 less
// two stringers.
bool UTypeAssemblyStairBuilder::CreateLandingStringer(const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const double W = d.StairWidth, FW = d.FlightWidth, BW = d.StairBeamWidth;
    const double back = d.LandingBottomOffset + d.LandingWidth, front = d.LandingBottomOffset;
    // In this frame the stair's base lies at x = -BW: the stringers' origin shift.
    return CreateLandingBeams(frame, {{-BW, back}, {W - BW, back}, {W - BW, back + BW}, {-BW, back + BW}},
                              {{FW + BW, front - BW}, {W - 3 * BW - FW, front - BW}, {W - 3 * BW - FW, front},
                               {FW + BW, front}},
                              d.StairBeamHeight, body);
}

// The beams reach from carriage to carriage, not over them. With W 2400, FW 1100, BW 50 and both
// offsets 100 the down flight's carriages lie at 100 to 150 and 950 to 1000 across the flight; the
// back beam starts at 150, the front one at 1000.
bool UTypeAssemblyStairBuilder::CreateLandingCarriage(const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const double W = d.StairWidth, FW = d.FlightWidth, BW = d.StairBeamWidth;
    const double L = d.LeftStairBeamOffset, R = d.RightStairBeamOffset;
    const double back = d.LandingBottomOffset + d.LandingWidth - L, front = d.LandingBottomOffset + R;
    return CreateLandingBeams(frame, {{BW + L, back - BW}, {W - L - BW, back - BW}, {W - L - BW, back}, {BW + L, back}},
                              {{FW - R, front}, {W - FW + R, front}, {W - FW + R, front + BW}, {FW - R, front + BW}},
                              d.LandingStructureDepth, body);
}

bool UTypeAssemblyStairBuilder::CreateLandingBeams(const Coordinate3d& frame, std::vector<Vector2d> back,
                                                   std::vector<Vector2d> front, double length,
                                                   OwnerPtr<IGraphicsBRepBody>& body)
{
    // Outlines are closed by repeating their first point. front[0] and front[1] have to be the two
    // ends of the edge along x, since their difference is used below as the beam's span; no span
    // means success with the back beam alone.
    back.push_back(back.front());
    front.push_back(front.front());
    OwnerPtr<IGraphicsBRepBody> backBeam;
    if (!CreateExtrusion(frame, StairSection::Section(back), length, backBeam)) return false;
    LandingCarriageOrStringerTopoName(true, backBeam);
    body = std::move(backBeam);

    // Between flights that fill the stair's width there is no front beam.
    if (front[1].X() - front[0].X() <= vexo::Constants::DOUBLE_EPS) return true;
    OwnerPtr<IGraphicsBRepBody> frontBeam;
    if (!CreateExtrusion(frame, StairSection::Section(front), length, frontBeam)) return false;
    LandingCarriageOrStringerTopoName(false, frontBeam);
    return body->Merge(frontBeam.get());
}

bool UTypeAssemblyStairBuilder::FlightTopoName(bool isUp, OwnerPtr<IGraphicsBRepBody>& body)
{
    return CheckPiece(body, true);
}

bool UTypeAssemblyStairBuilder::LandingTopoName(OwnerPtr<IGraphicsBRepBody>& body) { return CheckPiece(body, true); }

// A beam passes with a body that has geometry, whatever its number of faces.
bool UTypeAssemblyStairBuilder::FlightCarriageOrStringerTopoName(bool isUp, bool isLeft,
                                                                 OwnerPtr<IGraphicsBRepBody>& body)
{
    return CheckPiece(body, false);
}

bool UTypeAssemblyStairBuilder::LandingCarriageOrStringerTopoName(bool isBack, OwnerPtr<IGraphicsBRepBody>& body)
{
    return CheckPiece(body, false);
}

} // namespace tesk
