// The host's geometry factory manager: where host code and modules get the geometry factories.
// Its body factory builds roof solids (the roof builder's only call into it).
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGeometryInterface/SlopeArrowData.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <string>
#include <utility>
#include <vector>

namespace vexo {

class IBody;
class IPolygon;

class IBodyFactory {
public:
    virtual ~IBodyFactory() = default;

    // The roof solid over `outline` (outer loop first, then holes, in the local coordinates of
    // `coordinate`), placed in world coordinates:
    // - `angles`: one slope angle per outer-loop edge, radians in (0, pi/2]; pi/2 defines no
    //   slope (the edge stands as a vertical gable or wall face);
    // - `heights`: one per edge of every loop, outer loop first; an edge's plane leaves the edge
    //   at its height; holes' heights do not shape the roof;
    // - `thickness`: measured perpendicular to each roof plane; eaves are vertical; holes are
    //   vertical openings; an outer loop without slope gives a flat slab on its lowest height;
    // - `eaveMode` 0 and `fascia` 0 (vertical eaves) are the only ones supported;
    // - `coedgeIds`: one per edge of every loop, checked for count only;
    // - `slopeArrows`: an arrow's angle sets the slope of the outer-loop edge it names; a skewed
    //   arrow is taken by its angle alone.
    // Answers one valid closed solid, with coplanar faces merged and faces and edges in an order
    // that depends on the geometry alone, or nothing with the reason in `errorText` (when given):
    // bad sizes, indices, angles, thickness, non-finite values, a zero arrow direction, an
    // outline that is not a simple polygon, a part of the outline that no sloped edge reaches,
    // or a wall inside the outline whose step is higher than the roof is thick. Never throws.
    virtual OwnerPtr<IBody> CreateRoofBody(const Coordinate3d& coordinate, const IPolygon* outline,
                                           const std::vector<double>& angles, const std::vector<double>& heights,
                                           double thickness, std::wstring* errorText, int eaveMode, double fascia,
                                           const std::vector<int>& coedgeIds,
                                           const std::vector<SlopeArrowData>& slopeArrows) const = 0;
};

class GeometryFactoryManager {
public:
    static GeometryFactoryManager* Get();

    // The body factory; null after SetBodyFactory(nullptr), which is how a test reaches a host
    // without one.
    IBodyFactory* GetBodyFactory() const { return m_bodyFactory.get(); }
    void SetBodyFactory(OwnerPtr<IBodyFactory> factory) { m_bodyFactory = std::move(factory); }
    // Puts the host's own body factory back.
    void Reset();

private:
    GeometryFactoryManager();

    OwnerPtr<IBodyFactory> m_bodyFactory;
};

} // namespace vexo
