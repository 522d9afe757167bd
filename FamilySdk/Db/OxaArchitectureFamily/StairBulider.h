// Builders of the U-shaped stair's solid from its dimensions: a down flight, a landing and an up
// flight that runs back beside the down flight. StairBulider holds what both stair kinds share
// (riser-count limits, placement, the side-section boards of a flight, the soffit line, clipping
// a flight's underside, extrusion); UTypeCastingStairBuilder makes the cast stair as one united
// solid and UTypeAssemblyStairBuilder the assembled stair of boards, landing and beams as
// separate solids of one body.
//
// A flight's side section has x along the walking direction (up the stair) and y up; y = 0 is
// the level the flight starts from and x = 0 the front edge of its first tread. Every builder is
// made for one build: given its data once, asked once.
#pragma once

#include "StairData.h"

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3d.h"
#include "VexoModel/BodyBuilder.h"

#include <initializer_list>
#include <vector>

namespace vexo {
class IElement;
}

namespace tesk {

// Side-section geometry that the stair-step builder shares with the stair builders: a straight
// run of steps is built like one flight.
namespace StairSection {

// A line of the section plane (z = 0).
vexo::OwnerPtr<vexo::IGraphicsLine> Line(const vexo::Vector2d& start, const vexo::Vector2d& end);
// Where the two lines, taken as unbounded, meet; the origin when they do not.
vexo::Vector3d Intersect(const vexo::IGraphicsLine& a, const vexo::IGraphicsLine& b);
vexo::Vector2d Intersect2d(const vexo::IGraphicsLine& a, const vexo::IGraphicsLine& b);
// The pitch line from `foot` to `top` moved `depth` square to it, to its right (below a rising
// pitch).
vexo::OwnerPtr<vexo::IGraphicsLine> SoffitLine(const vexo::Vector2d& foot, const vexo::Vector2d& top, double depth);
// See StairBulider::GetTrimPts.
std::vector<vexo::Vector3d> TrimPoints(const vexo::IGraphicsLine& left, const vexo::IGraphicsLine& right,
                                       const vexo::IGraphicsLine& upper, const vexo::IGraphicsLine& lower,
                                       const vexo::IGraphicsLine& soffit);
// See StairBulider::CreateExtrusion.
bool Extrude(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IPolygon> section, double length,
             vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
// A one-loop section through the points (closed implicitly).
vexo::OwnerPtr<vexo::IPolygon> Section(const std::vector<vexo::Vector2d>& points);

// A named dimension (named as its family parameter) that no solid can be built without unless
// it is greater than 0.
struct PositiveDimension {
    const wchar_t* name;
    double value;
};
// True when every value is greater than 0; otherwise warns "<name> must be greater than 0" for
// the first that is not (NaN included) and answers false.
bool ArePositive(std::initializer_list<PositiveDimension> dimensions);

} // namespace StairSection

class StairBulider : public vexo::BodyBuilder {
public:
    // The side-section outline of one tread or riser board: front-bottom, back-bottom, back-top,
    // front-top (counter-clockwise with x right and y up).
    struct StairBoard {
        vexo::Vector2d P0, P1, P2, P3;
    };

    explicit StairBulider(vexo::IElement* owner);
    ~StairBulider() override;

    void SetStairData(const StairData& data) { m_data = data; }
    StairData GetStairData() const { return m_data; }

    // Builds the whole stair into `body` (passed empty) in the stair's base coordinate system.
    // Riser counts outside the limits (at least 6 in all, 3 to 1000 per flight) answer false at
    // once with `body` untouched and no message; dimensions IsBuildable refuses, the same with its
    // warning.
    virtual bool CreateStair(const vexo::Coordinate3d& base, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) = 0;

protected:
    // The frames the three parts are built in, each (origin; x axis, y axis) with z = x * y.
    struct StairFrames {
        vexo::Coordinate3d downFlight;  // (o; Y, Z): climbs along Y, extruded along X
        vexo::Coordinate3d landing;     // (o + ...; X, Y): under the landing top, extruded up
        vexo::Coordinate3d upFlight;    // (o + ...; -Y, Z): climbs back along -Y, extruded along -X
        vexo::Coordinate3d landingBeam; // the landing frame moved down by the landing structure depth
    };

    static bool IsRiserCountAccepted(const StairData& data);
    // How the stair is carried: the beams change the room the flights need across the stair.
    enum class Beams { None, Stringers, Carriages };
    // The riser-count guard, after a warning for a count that is not positive; then every length
    // the stair's solids need positive, and a stair width that leaves the flights (and stringers)
    // side by side. Each refusal but the guard's warns with the rule it breaks. At the width
    // limit itself the stair is built without the piece between the flights that has no width.
    static bool IsBuildable(const StairData& data, Beams beams);
    // The origin moved by the insert point, and the frames. `besideStringers` is the assembled
    // stair's stringer layout, which shifts the origin by the beam width and narrows the stair by
    // two beam widths.
    static StairFrames PlaceStair(const vexo::Coordinate3d& base, const StairData& data, bool besideStringers);

    virtual bool CreateLanding(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) = 0;
    virtual bool CreateFlight(bool isUp, int riserCount, const vexo::Coordinate3d& frame,
                              vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) = 0;

    // Appends the boards of a flight of `riserCount` risers (n risers, n - 1 treads): raked
    // risers for riser type 1 with a nosing, square ones otherwise. No risers: both lists are
    // emptied.
    virtual void CreateStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                  std::vector<StairBoard>& risers) const;
    // Square risers; each tread overhangs the riser under it by the nosing. The last riser of a
    // down flight stops at the landing's underside.
    virtual void CreateNormalStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                        std::vector<StairBoard>& risers) const;
    // Risers raked by atan(nosing / riser height), so that the nosing comes from the rake; a
    // riser keeps its true thickness. The same landing cut as the square boards.
    virtual void CreateTiltedStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                                        std::vector<StairBoard>& risers) const;

    // The soffit of a flight: the pitch line from the first riser's front foot to the first
    // tread's top back edge, moved `depth` square to it, below the flight. Null unless the pitch
    // runs forward and up and the depth is finite: the soffit only ever meets other lines, and a
    // flat, upright or non-finite one would meet them nowhere, leaving points at the origin in an
    // outline that may still look valid.
    static vexo::OwnerPtr<vexo::IGraphicsLine> CreateSoffitLine(const vexo::Vector2d& foot, const vexo::Vector2d& top,
                                                                double depth);

    // The points (z = 0) that trace a flight's underside from the left to the right trim line:
    // along the lower line until the soffit leaves it, along the soffit, along the upper line once
    // the soffit reaches it. The lines are taken as unbounded; the trim lines are vertical and the
    // upper and lower lines horizontal. A right trim line not strictly right of the left one warns
    // "左侧裁剪线在右侧裁剪线右侧" and gives no points. Lines that do not meet give the origin.
    std::vector<vexo::Vector3d> GetTrimPts(const vexo::IGraphicsLine& left, const vexo::IGraphicsLine& right,
                                           const vexo::IGraphicsLine& upper, const vexo::IGraphicsLine& lower,
                                           const vexo::IGraphicsLine& soffit) const;

    // The section, lying in the frame's x-y plane, swept `length` along the frame's z axis. An
    // empty or invalid section, or no solid from the host, empties `body` and answers false.
    bool CreateExtrusion(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IPolygon> section, double length,
                         vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) const;

private:
    StairData m_data;
};

// The cast-in-place U stair: flight slabs with a stepped top and a sloped underside, and the
// landing slab, united into one solid.
class UTypeCastingStairBuilder : public StairBulider {
public:
    explicit UTypeCastingStairBuilder(vexo::IElement* owner);
    ~UTypeCastingStairBuilder() override;

    // The parts are built before `body` is written: a part that fails, or a union of two pieces
    // that fails, answers false with `body` as passed.
    bool CreateStair(const vexo::Coordinate3d& base, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;

protected:
    // Middle slab between the flights (none when they fill the stair's width), the part over the
    // down flight (its front face raked like the risers) and the part under the up flight, united.
    bool CreateLanding(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;
    // One flight slab, the flight width wide. No risers: `body` emptied, false.
    bool CreateFlight(bool isUp, int riserCount, const vexo::Coordinate3d& frame,
                      vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;

    // The closed side-section outline of a flight; unchanged when the flight has no boards or its
    // construction lines are not finite.
    void GetFlightPolygonVertexs(bool isUp, int riserCount, std::vector<vexo::Vector2d>& points) const;
    // The down flight stops at the landing's underside; the landing lies on it.
    void GetDownFlightPolygonVertexs(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                     const vexo::IGraphicsLine& soffit, std::vector<vexo::Vector2d>& points) const;
    // The up flight reaches down through the landing's thickness behind its first riser.
    void GetUpFlightPolygonVertexs(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                   const vexo::IGraphicsLine& soffit, std::vector<vexo::Vector2d>& points) const;
};

// The assembled U stair: flights of separate tread and riser boards, a landing slab of three
// united pieces, and beams under or beside flights and landing (stringers for beam type 0,
// carriages otherwise), all collected side by side in one body without any union between them.
// Every piece is checked before it is handed on: flights and landing must have a body with
// geometry and at least 6 faces, beams a body with geometry.
class UTypeAssemblyStairBuilder : public StairBulider {
public:
    explicit UTypeAssemblyStairBuilder(vexo::IElement* owner);
    ~UTypeAssemblyStairBuilder() override;

    // Builds all six parts (down flight, landing, up flight, and the beams of landing, down and up
    // flight), each attempted whatever became of the others, and collects those that were built.
    // True only when all six were; on false `body` may hold the parts that were built.
    bool CreateStair(const vexo::Coordinate3d& base, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;

protected:
    // The landing slab: the centre piece between the flights, the piece where the down flight
    // arrives and the piece where the up flight leaves, united. A stair narrower than 10 answers
    // false at once; a piece that cannot be built is left out, and only a landing of no piece at
    // all warns "GBody指针为空!".
    bool CreateLanding(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;
    // One flight of boards, the flight width wide; riser type 2 gives one slab per tread and no
    // riser boards. Fails when the flight fails its face check.
    bool CreateFlight(bool isUp, int riserCount, const vexo::Coordinate3d& frame,
                      vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) override;
    // As the framework's, and a down flight loses its last riser when the landing leaves it no
    // height (riser height - (landing thickness - tread thickness) at most DOUBLE_EPS).
    void CreateStairBoard(bool isUp, int riserCount, std::vector<StairBoard>& treads,
                          std::vector<StairBoard>& risers) const override;

    // Appends the flight's side-section outline (closed), by riser type: the boards' common
    // outline, with the nosing notch under each tread for riser type 0 with a nosing; for riser
    // type 2 the treads' corners four by four. No riser boards: nothing.
    void GetFlightPolygonVertexs(const std::vector<StairBoard>& treads, const std::vector<StairBoard>& risers,
                                 std::vector<vexo::Vector2d>& points) const;
    // As StairBulider::GetTrimPts; the beam outlines call this one.
    std::vector<vexo::Vector3d> GetTrimPts(const vexo::IGraphicsLine& left, const vexo::IGraphicsLine& right,
                                           const vexo::IGraphicsLine& upper, const vexo::IGraphicsLine& lower,
                                           const vexo::IGraphicsLine& soffit) const;

    // The landing's pieces in the landing frame; each empty when it cannot be built. The centre
    // piece is also empty for a landing thickness outside 1 .. 100000.
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> CreateCenterSectionBody(const vexo::Coordinate3d& frame,
                                                                   const StairData& data);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> CreateDownFlightConnectSectionBody(const vexo::Coordinate3d& frame,
                                                                              const StairData& data);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> CreateUpFlightConnectSectionBody(const vexo::Coordinate3d& frame,
                                                                            const StairData& data);

    // The landing's two beams (along its back edge and along its front edge between the flights)
    // in the landing-beam frame, merged into `body`. False when either cannot be built; a failed
    // front beam leaves the back beam in `body`. Flights that fill the stair leave no front beam.
    bool CreateLandingStringer(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool CreateLandingCarriage(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

    // The two stringers of a flight, beside it along its pitch, merged into `body` (emptied first
    // when the flight has fewer than 3 risers or riser boards). A false result may leave the left
    // stringer alone in `body`.
    bool CreateFlightStringer(bool isUp, int riserCount, const vexo::Coordinate3d& frame,
                              vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    // The outlines run between the bottom and the top line; `outline` holds the last one written.
    bool CreateDownFlightStringer(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                  std::vector<vexo::Vector2d>& outline, const vexo::IGraphicsLine& bottom,
                                  const vexo::IGraphicsLine& top, const vexo::Coordinate3d& frame,
                                  vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool CreateUpFlightStringer(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                std::vector<vexo::Vector2d>& outline, const vexo::IGraphicsLine& bottom,
                                const vexo::IGraphicsLine& top, int riserCount, const vexo::Coordinate3d& frame,
                                vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

    // The two carriages of a flight, under it and inset by the beam offsets, their tops following
    // the stepped underside, merged into `body` (left as it was when the flight has fewer than 3
    // risers or riser boards). The up carriages' upper floor lies at half the stair height. A down
    // carriage whose landing cut lies on or in front of the last riser's back face ends at that
    // face; an up carriage whose line rises into the landing before the first riser's back face is
    // two pieces, the flight's and the one under the landing.
    bool CreateFlightCarriage(bool isUp, int riserCount, const vexo::Coordinate3d& frame,
                              vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool CreateDownFlightCarriage(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                  std::vector<vexo::Vector2d>& outline, const vexo::IGraphicsLine& carriageLine,
                                  const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool CreateUpFlightCarriage(const std::vector<StairBoard>& risers, const std::vector<StairBoard>& treads,
                                std::vector<vexo::Vector2d>& outline, const vexo::IGraphicsLine& carriageLine,
                                const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

    // The checks warn "体为空" for no body, "OxaBody指针为空" for a body without geometry and,
    // for flights and the landing, "体的面数过少" for fewer than 6 faces, and answer false. The
    // flags name the piece and do not change the check; the body is only read.
    bool FlightTopoName(bool isUp, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool LandingTopoName(vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool FlightCarriageOrStringerTopoName(bool isUp, bool isLeft, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    bool LandingCarriageOrStringerTopoName(bool isBack, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

private:
    // The line through the risers' back-bottom corners 1 and 2, moved `depth` below it: the lower
    // edge of a flight's beams. Null where CreateSoffitLine gives none.
    static vexo::OwnerPtr<vexo::IGraphicsLine> CreateBeamLine(const std::vector<StairBoard>& risers, double depth);
    // The landing's back and front beam (closed here), extruded `length` and merged.
    bool CreateLandingBeams(const vexo::Coordinate3d& frame, std::vector<vexo::Vector2d> back,
                            std::vector<vexo::Vector2d> front, double length,
                            vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);
    // One flight beam outline (with, where given, a second piece apart from it) extruded and
    // checked, then put into `body` (the left beam) or merged into it (the right one).
    bool AddBeam(bool isUp, bool isLeft, const std::vector<vexo::Vector2d>& outline, const vexo::Coordinate3d& frame,
                 double length, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body,
                 const std::vector<vexo::Vector2d>& apart = {});
};

} // namespace tesk
