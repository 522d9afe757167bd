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
    // once with `body` untouched and no message.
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
    // Middle slab between the flights, the part over the down flight (its front face raked like
    // the risers) and the part under the up flight, united.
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

} // namespace tesk
