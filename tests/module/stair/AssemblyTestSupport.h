// What the assembled stair tests share: a probe that opens the builder's parts, and the split of
// a body of two beams into its two solids.
#pragma once

#include "StairTestSupport.h"

#include "VexoFoundation/Constants.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"

#include <utility>

namespace stairtest {

class AssemblyProbe : public tesk::UTypeAssemblyStairBuilder {
public:
    explicit AssemblyProbe(const tesk::StairData& d) : UTypeAssemblyStairBuilder(nullptr) { SetStairData(d); }
    using StairBulider::PlaceStair;
    using UTypeAssemblyStairBuilder::CreateCenterSectionBody;
    using UTypeAssemblyStairBuilder::CreateDownFlightCarriage;
    using UTypeAssemblyStairBuilder::CreateDownFlightConnectSectionBody;
    using UTypeAssemblyStairBuilder::CreateDownFlightStringer;
    using UTypeAssemblyStairBuilder::CreateFlight;
    using UTypeAssemblyStairBuilder::CreateFlightCarriage;
    using UTypeAssemblyStairBuilder::CreateFlightStringer;
    using UTypeAssemblyStairBuilder::CreateLanding;
    using UTypeAssemblyStairBuilder::CreateLandingCarriage;
    using UTypeAssemblyStairBuilder::CreateLandingStringer;
    using UTypeAssemblyStairBuilder::CreateStairBoard;
    using UTypeAssemblyStairBuilder::CreateUpFlightCarriage;
    using UTypeAssemblyStairBuilder::CreateUpFlightConnectSectionBody;
    using UTypeAssemblyStairBuilder::CreateUpFlightStringer;
    using UTypeAssemblyStairBuilder::FlightCarriageOrStringerTopoName;
    using UTypeAssemblyStairBuilder::FlightTopoName;
    using UTypeAssemblyStairBuilder::GetFlightPolygonVertexs;
    using UTypeAssemblyStairBuilder::LandingCarriageOrStringerTopoName;
    using UTypeAssemblyStairBuilder::LandingTopoName;
};

using Boards = std::vector<tesk::StairBulider::StairBoard>;

// The parts of the body on either side of the plane through `origin` square to `normal`: for a
// body of two beams, one beam each.
inline std::pair<vexo::OwnerPtr<vexo::IGraphicsBRepBody>, vexo::OwnerPtr<vexo::IGraphicsBRepBody>>
SplitApart(const vexo::IGraphicsBRepBody* body, const Vector3d& origin, const Vector3d& normal)
{
    const vexo::Intervald all(vexo::Constants::MATH_NEGINFINITY, vexo::Constants::MATH_INFINITY);
    auto plane = vexo::IGraphicsPlane::Create();
    plane->Set(origin, normal, all, all);
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> onNormalSide, otherSide;
    EXPECT_TRUE(vexo::GBodyTopologyOperator::SplitBody(plane.get(), body, onNormalSide, otherSide));
    return {std::move(onNormalSide), std::move(otherSide)};
}

// The small stair wide enough for beams: 1400 leaves 300 between the flights beside stringers.
inline tesk::StairData SmallAssembledStair(int beamType)
{
    tesk::StairData d = SmallStair();
    d.StairWidth = 1400;
    d.StairBeamType = beamType;
    d.StairBeamWidth = 50;
    d.StairBeamHeight = 300;
    d.LandingStructureDepth = 150;
    return d;
}

} // namespace stairtest
