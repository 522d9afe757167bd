// The builder of a roof solid: it hands the roof's outline, per-edge slopes and heights,
// thickness and slope arrows to the host's body factory and keeps what comes back as its result
// body (ReleaseResultBody). It builds in its constructor and lives for one build.
#pragma once

#include "VexoGeometryInterface/SlopeArrowData.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/BodyBuilder.h"

#include <string>
#include <vector>

namespace vexo {

class IPolygon;

class RoofBuilder : public BodyBuilder {
public:
    // No body for a null owner ("element指针为空!"), a null outline ("pSection指针为空!"), a
    // host without body factory ("体工厂创建失败") or a factory that makes none; the factory
    // may write its reason into `errorText`.
    RoofBuilder(IElement* owner, const Coordinate3d& coordinate, const IPolygon* outline,
                const std::vector<double>& angles, const std::vector<double>& heights, double thickness,
                std::wstring* errorText, int eaveMode, double fascia, const std::vector<int>& coedgeIds,
                const std::vector<SlopeArrowData>& slopeArrows);
    ~RoofBuilder() override;
};

} // namespace vexo
