// The assembled stair's flight beams: stringers beside the flights, carriages under them.
#include "StairBulider.h"

#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tesk {

using vexo::Coordinate3d;
using vexo::IGraphicsBRepBody;
using vexo::IGraphicsLine;
using vexo::OwnerPtr;
using vexo::Vector2d;
using vexo::Vector3d;

namespace {

// Construction lines are used as unbounded lines through their start point, so they are drawn
// with a unit run whatever the distance that places them: a cut placed at no distance from its
// reference would otherwise have no direction and meet nothing.
OwnerPtr<IGraphicsLine> Vertical(const Vector2d& start) { return StairSection::Line(start, start + Vector2d(0, 1)); }
OwnerPtr<IGraphicsLine> Horizontal(const Vector2d& start) { return StairSection::Line(start, start + Vector2d(1, 0)); }

// Lines from dimensions that are not finite meet nothing and would leave points at the origin in
// an outline that may still look valid.
bool AllFinite(std::initializer_list<const IGraphicsLine*> lines)
{
    for (const IGraphicsLine* line : lines)
        if (!line->GetStartPoint().IsFinite() || !line->GetEndPoint().IsFinite()) return false;
    return true;
}

// Shifts the frame along its own Z, the direction sections are extruded in, so a beam keeps its
// outline and moves sideways across the flight.
Coordinate3d Moved(const Coordinate3d& frame, double alongZ)
{
    return Coordinate3d(frame.Origin() + frame.Z() * alongZ, frame.X(), frame.Y());
}

void Append(std::vector<Vector2d>& outline, const std::vector<Vector3d>& points)
{
    for (const Vector3d& p : points) outline.emplace_back(p.X(), p.Y());
}

} // namespace

// Needs at least three risers, which the callers check first. The line follows the slope between
// risers 1 and 2; `depth` sets how far from it the beam's edge lies.
OwnerPtr<IGraphicsLine> UTypeAssemblyStairBuilder::CreateBeamLine(const std::vector<StairBoard>& risers, double depth)
{
    return CreateSoffitLine(risers[1].P1, risers[2].P1, depth);
}

// The left beam has to come first: it replaces `body`, and the right one is merged into it,
// failing if there is none. `apart` is an optional second outline extruded together with the
// first.
bool UTypeAssemblyStairBuilder::AddBeam(bool isUp, bool isLeft, const std::vector<Vector2d>& outline,
                                        const Coordinate3d& frame, double length, OwnerPtr<IGraphicsBRepBody>& body,
                                        const std::vector<Vector2d>& apart)
{
    OwnerPtr<vexo::IPolygon> section = StairSection::Section(outline);
    if (!apart.empty() && section->GetLoopCount() == 1) section->AddLoop(vexo::IPolyCurve::Create(apart));
    OwnerPtr<IGraphicsBRepBody> beam;
    if (!CreateExtrusion(frame, std::move(section), length, beam)) return false;
    if (!FlightCarriageOrStringerTopoName(isUp, isLeft, beam)) return false;
    if (isLeft) {
        body = std::move(beam);
        return true;
    }
    return body && body->Merge(beam.get());
}

bool UTypeAssemblyStairBuilder::CreateFlightStringer(bool isUp, int riserCount, const Coordinate3d& frame,
                                                     OwnerPtr<IGraphicsBRepBody>& body)
{
    std::vector<StairBoard> treads, risers;
    // The boards are counted, not riserCount: a down flight of 3 risers can lose the one at the
    // landing in CreateStairBoard and is then refused with 2. Below 3 no boards are made and the
    // same test refuses.
    if (riserCount >= 3) CreateStairBoard(isUp, riserCount, treads, risers);
    // The underside line needs riser boards 1 and 2.
    if (risers.size() < 3) {
        body.reset();
        return false;
    }
    const StairData d = GetStairData();
    const OwnerPtr<IGraphicsLine> bottom = CreateBeamLine(risers, d.FlightStructureDepth);
    // The top edge is the same line at a depth less by the beam's height: structure depth 250 and
    // beam height 300 give 250 for the bottom and -50 for the top.
    const OwnerPtr<IGraphicsLine> top = CreateBeamLine(risers, d.FlightStructureDepth - d.StairBeamHeight);
    if (!bottom || !top) return false;
    std::vector<Vector2d> outline;
    if (isUp) return CreateUpFlightStringer(risers, treads, outline, *bottom, *top, riserCount, frame, body);
    return CreateDownFlightStringer(risers, treads, outline, *bottom, *top, frame, body);
}

bool UTypeAssemblyStairBuilder::CreateDownFlightStringer(const std::vector<StairBoard>& risers,
                                                         const std::vector<StairBoard>& treads,
                                                         std::vector<Vector2d>& outline, const IGraphicsLine& bottom,
                                                         const IGraphicsLine& top, const Coordinate3d& frame,
                                                         OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const StairBoard& lastTread = treads.back();
    // From the last tread one riser up to the landing's top, then down through slab and structure:
    // 150 - 200 - 100 = -150, so the landing's underside lies 150 below the tread's point P2.
    const double h = d.StairRiserHeight - d.LandingThickness - d.LandingStructureDepth;
    // From the last tread's P3 to the landing's far edge: offset 20, tread 280 and landing 1200
    // make 1500. The near cut lies one landing width back, at 300.
    const double s = d.LandingBottomOffset + d.StairTreadDepth + d.LandingWidth;
    const Vector2d farEdge(lastTread.P3.X() + s, lastTread.P3.Y());

    const auto floor = Horizontal(risers.front().P0);
    const auto startCut = Vertical(treads.front().P3);
    const auto landingBottom = Horizontal(lastTread.P2 + Vector2d(0, h));
    const auto landingTop = Horizontal(lastTread.P2 + Vector2d(0, h + d.StairBeamHeight));
    const auto farCut = Vertical(farEdge);
    const auto nearCut = Vertical(farEdge - Vector2d(d.LandingWidth, 0));
    if (!AllFinite({&bottom, &top, floor.get(), startCut.get(), landingBottom.get(), landingTop.get(), farCut.get(),
                    nearCut.get()}))
        return false;

    // The left stringer runs on to the landing's far edge, the right one stops at its near edge.
    for (const bool isLeft : {true, false}) {
        const IGraphicsLine& cut = isLeft ? *farCut : *nearCut;
        outline.clear();
        // Both edges are trimmed between the same cuts, the upper at the line one beam height
        // higher. The upper points are then added in reverse, so the outline goes out along the
        // bottom and comes back along the top; in the same order it would cross itself.
        const std::vector<Vector3d> lower = GetTrimPts(*startCut, cut, *landingBottom, *floor, bottom);
        const std::vector<Vector3d> upper = GetTrimPts(*startCut, cut, *landingTop, *floor, top);
        Append(outline, lower);
        Append(outline, std::vector<Vector3d>(upper.rbegin(), upper.rend()));
        if (!lower.empty()) outline.emplace_back(lower.front().X(), lower.front().Y());
        // Both stringers stand outside the flight: the left is extruded backwards from its edge,
        // the right forwards from the other. FlightWidth 1000 and beams of 50 give -50 to 0 and
        // 1000 to 1050.
        const Coordinate3d beamFrame = isLeft ? frame : Moved(frame, d.FlightWidth);
        const double length = isLeft ? -d.StairBeamWidth : d.StairBeamWidth;
        if (!AddBeam(false, isLeft, outline, beamFrame, length, body)) return false;
    }
    return true;
}

bool UTypeAssemblyStairBuilder::CreateUpFlightStringer(const std::vector<StairBoard>& risers,
                                                       const std::vector<StairBoard>& treads,
                                                       std::vector<Vector2d>& outline, const IGraphicsLine& bottom,
                                                       const IGraphicsLine& top, int riserCount,
                                                       const Coordinate3d& frame, OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    // The landing lies before this flight, so distances to it are subtracted: with landing width
    // 1200 and offset 20 the far cut is 1220 before the first tread's P3 and the near cut 20
    // before it.
    const double s = d.LandingWidth + d.LandingTopOffset;
    // The landing's underside, measured down from the first riser's foot: slab 200 and structure
    // 100 put it 300 lower.
    const Vector2d underLanding = risers.front().P0 - Vector2d(0, d.LandingStructureDepth + d.LandingThickness);
    const Vector2d farEdge(treads.front().P3.X() - s, treads.front().P3.Y());

    const auto upperFloor = Horizontal({0, riserCount * d.StairRiserHeight});
    const auto endCut = Vertical(risers.back().P3);
    const auto landingBottom = Horizontal(underLanding);
    const auto landingTop = Horizontal(underLanding + Vector2d(0, d.StairBeamHeight));
    const auto farCut = Vertical(farEdge);
    const auto nearCut = Vertical(farEdge + Vector2d(d.LandingWidth, 0));
    if (!AllFinite({&bottom, &top, upperFloor.get(), endCut.get(), landingBottom.get(), landingTop.get(), farCut.get(),
                    nearCut.get()}))
        return false;

    for (const bool isLeft : {true, false}) {
        const IGraphicsLine& cut = isLeft ? *farCut : *nearCut;
        outline.clear();
        // Mirrored against the down flight: the landing cut is now the left limit and the
        // landing's line the lower one, with the upper floor on top.
        const std::vector<Vector3d> lower = GetTrimPts(cut, *endCut, *upperFloor, *landingBottom, bottom);
        const std::vector<Vector3d> upper = GetTrimPts(cut, *endCut, *upperFloor, *landingTop, top);
        Append(outline, lower);
        Append(outline, std::vector<Vector3d>(upper.rbegin(), upper.rend()));
        if (!lower.empty()) outline.emplace_back(lower.front().X(), lower.front().Y());
        const Coordinate3d beamFrame = isLeft ? frame : Moved(frame, d.FlightWidth);
        const double length = isLeft ? -d.StairBeamWidth : d.StairBeamWidth;
        if (!AddBeam(true, isLeft, outline, beamFrame, length, body)) return false;
    }
    return true;
}

bool UTypeAssemblyStairBuilder::CreateFlightCarriage(bool isUp, int riserCount, const Coordinate3d& frame,
                                                     OwnerPtr<IGraphicsBRepBody>& body)
{
    std::vector<StairBoard> treads, risers;
    if (riserCount >= 3) CreateStairBoard(isUp, riserCount, treads, risers);
    if (risers.size() < 3) return false;
    // One line suffices, for the lower edge; the upper edge follows the risers step by step.
    const OwnerPtr<IGraphicsLine> carriageLine = CreateBeamLine(risers, GetStairData().FlightStructureDepth);
    if (!carriageLine) return false;
    std::vector<Vector2d> outline;
    if (isUp) return CreateUpFlightCarriage(risers, treads, outline, *carriageLine, frame, body);
    return CreateDownFlightCarriage(risers, treads, outline, *carriageLine, frame, body);
}

bool UTypeAssemblyStairBuilder::CreateDownFlightCarriage(const std::vector<StairBoard>& risers,
                                                         const std::vector<StairBoard>& treads,
                                                         std::vector<Vector2d>& outline,
                                                         const IGraphicsLine& carriageLine, const Coordinate3d& frame,
                                                         OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const StairBoard& lastTread = treads.back();
    const double h = d.StairRiserHeight - d.LandingThickness - d.LandingStructureDepth;
    const double BW = d.StairBeamWidth, LO = d.LeftStairBeamOffset, RO = d.RightStairBeamOffset;
    // The carriages end flush with the landing's beams: offset 20, tread 280, landing 1200, both
    // side offsets 100 and beam width 50 put the left cut 20 + 280 + 1200 - 100 = 1400 past the
    // last tread's P3 and the right cut 450 past it.
    const double toLeftCut = d.LandingBottomOffset + d.StairTreadDepth + d.LandingWidth - LO;
    const double toRightCut = d.LandingBottomOffset + d.StairTreadDepth + RO + BW;

    const auto startCut = Vertical(risers.front().P1);
    const auto floor = Horizontal(risers.front().P0);
    const auto landingBottom = Horizontal(lastTread.P2 + Vector2d(0, h));
    // Underside of the slab, one structure depth above landingBottom; under the landing the
    // carriage fills the space between the two.
    const auto landingSlab = Horizontal(lastTread.P2 + Vector2d(0, h + d.LandingStructureDepth));
    const auto leftCut = Vertical({lastTread.P3.X() + toLeftCut, lastTread.P3.Y()});
    const auto rightCut = Vertical({lastTread.P3.X() + toRightCut, lastTread.P3.Y()});
    if (!AllFinite({&carriageLine, startCut.get(), floor.get(), landingBottom.get(), landingSlab.get(), leftCut.get(),
                    rightCut.get()}))
        return false;

    // A cut on or in front of the last riser's back face would make the outline cross itself (a
    // nosing and a riser thicker than the beam and its offset put the face there): that carriage
    // ends at the face's foot instead, under the riser.
    const StairBoard& lastRiser = risers.back();
    const auto atLastRiser = Vertical(lastRiser.P1);
    // A leaning riser has its back face furthest out at one end or the other, so the larger x of
    // the two is taken.
    const double lastRiserBack = std::max(lastRiser.P1.X(), lastRiser.P2.X());

    for (const bool isLeft : {true, false}) {
        const IGraphicsLine* cut = isLeft ? leftCut.get() : rightCut.get();
        const bool endsAtRiser = cut->GetStartPoint().X() <= lastRiserBack + vexo::Constants::DOUBLE_EPS;
        // Swapped before the trimming, so that the lower edge ends at the riser too and not at the
        // original cut.
        if (endsAtRiser) cut = atLastRiser.get();
        outline.clear();
        const std::vector<Vector3d> lower = GetTrimPts(*startCut, *cut, *landingBottom, *floor, carriageLine);
        Append(outline, lower);
        if (!endsAtRiser) outline.push_back(StairSection::Intersect2d(*cut, *landingSlab));
        // The stepped underside, from the landing slab down to the floor.
        for (auto riser = risers.rbegin(); riser != risers.rend(); ++riser) {
            // For a carriage ending at the riser the point P2 of that face is left out: the lower
            // edge already ends on the line through its foot. Three risers then give five points
            // here, not six.
            if (!(endsAtRiser && riser == risers.rbegin())) outline.push_back(riser->P2);
            outline.push_back(riser->P1);
        }
        if (!lower.empty()) outline.emplace_back(lower.front().X(), lower.front().Y());
        // Unlike stringers, carriages stay inside the flight's width: with width 1100, offsets 100
        // and beams of 50 they take 100 to 150 and 950 to 1000.
        const Coordinate3d beamFrame = Moved(frame, isLeft ? LO : d.FlightWidth - RO - BW);
        if (!AddBeam(false, isLeft, outline, beamFrame, BW, body)) return false;
    }
    return true;
}

bool UTypeAssemblyStairBuilder::CreateUpFlightCarriage(const std::vector<StairBoard>& risers,
                                                       const std::vector<StairBoard>& treads,
                                                       std::vector<Vector2d>& outline,
                                                       const IGraphicsLine& carriageLine, const Coordinate3d& frame,
                                                       OwnerPtr<IGraphicsBRepBody>& body)
{
    const StairData d = GetStairData();
    const double BW = d.StairBeamWidth, LO = d.LeftStairBeamOffset, RO = d.RightStairBeamOffset;
    // Distances back from the first tread's P3: landing 1200, offset 20, side offsets 100 and beam
    // width 50 give 1120 for the left cut and 170 for the right.
    const double toLeftCut = d.LandingWidth + d.LandingTopOffset - LO;
    const double toRightCut = d.LandingTopOffset + RO + BW;
    const Vector2d underLanding = risers.front().P0 - Vector2d(0, d.LandingStructureDepth + d.LandingThickness);
    const Vector2d front = treads.front().P3;

    const auto endCut = Vertical(risers.back().P3);
    const auto landingBottom = Horizontal(underLanding);
    const auto landingSlab = Horizontal(underLanding + Vector2d(0, d.LandingStructureDepth));
    const auto firstRiserBack = StairSection::Line(risers.front().P1, risers.front().P2);
    const auto upperFloor = Horizontal({0, d.StairHeight * 0.5});
    const auto leftCut = Vertical({front.X() - toLeftCut, front.Y()});
    const auto rightCut = Vertical({front.X() - toRightCut, front.Y()});
    if (!AllFinite({&carriageLine, endCut.get(), landingBottom.get(), landingSlab.get(), firstRiserBack.get(),
                    upperFloor.get(), leftCut.get(), rightCut.get()}))
        return false;
    // A first riser of no height has no back face to bring the carriage down along.
    if (firstRiserBack->GetLength() < vexo::Constants::DOUBLE_EPS) return false;

    // A landing thick against the flight structure depth lets the carriage line rise above the
    // landing slab before it reaches the first riser's back face: the carriage would run through
    // the landing and its outline cross itself. It is then two pieces: the flight's from where the
    // line meets that face, and the landing's, under the slab up to where the line rises into it.
    const Vector2d faceOnSlab = StairSection::Intersect2d(*firstRiserBack, *landingSlab);
    // The carriage line's height is compared right where the face meets the slab. With the slab at
    // -200 a line at -190 runs into the landing, one at -260 passes below; equal height counts as
    // running in.
    const auto atFace = Vertical(faceOnSlab);
    const bool intoLanding =
        StairSection::Intersect2d(carriageLine, *atFace).Y() >= faceOnSlab.Y() - vexo::Constants::DOUBLE_EPS;
    const Vector2d lineOnFace = StairSection::Intersect2d(carriageLine, *firstRiserBack);
    const auto fromFace = Vertical(lineOnFace);
    const Vector2d lineOnSlab = StairSection::Intersect2d(carriageLine, *landingSlab);
    const auto intoSlab = Vertical(lineOnSlab);

    for (const bool isLeft : {true, false}) {
        const IGraphicsLine& cut = isLeft ? *leftCut : *rightCut;
        outline.clear();
        const std::vector<Vector3d> lower =
            GetTrimPts(intoLanding ? *fromFace : cut, *endCut, *upperFloor, *landingBottom, carriageLine);
        Append(outline, lower);
        outline.push_back(risers.back().P0);
        // The last riser has given its P0 already, so the loop starts below it: with 4 risers it
        // visits 2, 1 and 0, from the top down.
        for (size_t k = risers.size() - 1; k-- > 0;) outline.insert(outline.end(), {risers[k].P2, risers[k].P1});
        // In one piece the outline goes on down the face to the slab and along it to the cut; when
        // split it closes at the face instead.
        if (!intoLanding) {
            outline.push_back(faceOnSlab);
            outline.push_back(StairSection::Intersect2d(cut, *landingSlab));
        }
        if (!lower.empty()) outline.emplace_back(lower.front().X(), lower.front().Y());
        // Inside the loop this name is the landing piece's outline and hides the point of the same
        // name above.
        std::vector<Vector2d> underLanding;
        // No second piece when the line reaches the slab at or before the cut, since nothing is
        // left under the slab there; the list stays empty and AddBeam ignores it.
        if (intoLanding && lineOnSlab.X() > cut.GetStartPoint().X() + vexo::Constants::DOUBLE_EPS) {
            Append(underLanding, GetTrimPts(cut, *intoSlab, *landingSlab, *landingBottom, carriageLine));
            underLanding.push_back(StairSection::Intersect2d(cut, *landingSlab));
        }
        const Coordinate3d beamFrame = Moved(frame, isLeft ? LO : d.FlightWidth - RO - BW);
        // A failed left beam ends the method, since the right one would have nothing to merge
        // into.
        if (!AddBeam(true, isLeft, outline, beamFrame, BW, body, underLanding)) return false;
    }
    return true;
}

} // namespace tesk
