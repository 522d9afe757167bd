// The stair step: one straight run of steps, built as a slab with a stepped top and a sloped
// underside, extruded over the run's width. StairStepData carries its dimensions (millimetres);
// StairStepBulider turns them into the solid the way a stair builder makes one flight, except
// that every riser is a full riser and the run ends with a tread on its last riser.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3d.h"
#include "VexoModel/BodyBuilder.h"

#include <cstdint>
#include <vector>

namespace vexo {
class Element;
}

namespace tesk {

class StairStepData {
public:
    StairStepData() = default;
    StairStepData(const StairStepData&) = default;
    StairStepData& operator=(const StairStepData&) = default;
    ~StairStepData() = default;

    std::int32_t InsertPoint = 0;
    std::int32_t BottomSurfaceType = 0;
    std::int32_t StartPointConnentType = 0;
    std::int32_t EndPointConnentType = 0;
    double Height = 1800.0;
    double Width = 1000.0;
    std::int32_t StairRiserNum = 12;
    double StairRiserHeight = 150.0; // Height over StairRiserNum
    double StairRiserThickness = 30.0;
    double StairTreadDepth = 300.0;
    double StairTreadThickness = 30.0;
    double StairTreadNosing = 0.0;
    double StairTreadRealDepth = 300.0; // StairTreadDepth plus StairTreadNosing
    bool IsStartAtRiser = true;
    bool IsEndAtRiser = true;
    double StructureDepth = 150.0;
};

class StairStepBulider : public vexo::BodyBuilder {
public:
    // Front-bottom, back-bottom, back-top, front-top corner of a board in the run's side section
    // (x along the run, y up, x = 0 at the first tread's front edge, y = 0 at the start level).
    struct StairBoard {
        vexo::Vector2d P0, P1, P2, P3;
    };

    // A null owner is allowed.
    explicit StairStepBulider(vexo::Element* owner);
    ~StairStepBulider() override;

    void SetStairStepData(const StairStepData& data) { m_data = data; }
    StairStepData GetStairStepData() const { return m_data; }

    // The run climbs along the base's Y axis, rising along Z, and is Width wide along X from the
    // origin moved by the insert point (1: centred on the base point, 2: ending at it). A riser
    // count, width, riser height or tread depth that is not positive empties `body`, warns which
    // and answers false; a riser count above 1000 does the same without a message.
    virtual bool CreateStairStep(const vexo::Coordinate3d& base, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

protected:
    // Riser k and tread k for k = 0 .. n - 1, tread k lying on riser k; raked risers when there is a
    // nosing. No risers: both lists are emptied.
    virtual void CreateStairBoard(int riserCount, std::vector<StairBoard>& treads,
                                  std::vector<StairBoard>& risers) const;
    // The section poly curve warns "opPolyCurve为空！" when it could not be made and
    // "opPolyCurve不合法！" when it is not a valid chain, and answers false.
    virtual bool CreateFlight(int riserCount, const vexo::Coordinate3d& frame,
                              vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body);

    // The closed outline of the run's side section; unchanged when there are no boards. The
    // underside never reaches deeper than twice the structure depth below the start level.
    void GetFlightPolygonVertexs(int riserCount, std::vector<vexo::Vector2d>& points) const;
    // As StairBulider::GetTrimPts; the lines must not be null.
    std::vector<vexo::Vector3d> GetTrimPts(const vexo::IGraphicsLine* left, const vexo::IGraphicsLine* right,
                                           const vexo::IGraphicsLine* upper, const vexo::IGraphicsLine* lower,
                                           const vexo::IGraphicsLine* soffit) const;
    // As StairBulider::CreateExtrusion.
    bool CreateExtrusion(const vexo::Coordinate3d& frame, vexo::OwnerPtr<vexo::IPolygon> section, double length,
                         vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body) const;

private:
    StairStepData m_data;
};

} // namespace tesk
