#include "VexoGeometryInterface/GeometryFactoryManager.h"

#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"
#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"

#include <Standard_Failure.hxx>

#include <exception>

namespace vexo {
namespace {

// The polygon's loops as plain points; a loop that repeats its first point at the end is
// closed already, so the repetition is no edge.
std::vector<std::vector<Vector2d>> LoopsOf(const IPolygon& polygon)
{
    std::vector<std::vector<Vector2d>> loops;
    for (int i = 0; i < polygon.GetLoopCount(); ++i) {
        std::vector<Vector2d> points = polygon.GetLoopPoints(i);
        if (points.size() > 1 && points.front() == points.back()) points.pop_back();
        loops.push_back(std::move(points));
    }
    return loops;
}

class RoofBodyFactory final : public IBodyFactory {
public:
    OwnerPtr<IBody> CreateRoofBody(const Coordinate3d& coordinate, const IPolygon* outline,
                                   const std::vector<double>& angles, const std::vector<double>& heights,
                                   double thickness, std::wstring* errorText, int eaveMode, double fascia,
                                   const std::vector<int>& coedgeIds,
                                   const std::vector<SlopeArrowData>& slopeArrows) const override
    {
        auto fail = [errorText](const std::wstring& reason) {
            if (errorText) *errorText = reason;
            return OwnerPtr<IBody>();
        };
        if (!outline) return fail(L"there is no outline polygon");
        try {
            roof::RoofSolidInput in;
            in.frame = coordinate;
            in.loops = LoopsOf(*outline);
            in.angles = angles;
            in.heights = heights;
            in.thickness = thickness;
            in.eaveMode = eaveMode;
            in.fascia = fascia;
            in.coedgeIds = coedgeIds;
            in.slopeArrows = slopeArrows;
            const roof::RoofSolidResult built = roof::RoofSolidBuilder::Build(in);
            if (built.solid.IsNull()) return fail(built.reason);
            OwnerPtr<IBody> body = occ::MakeBody(built.solid);
            if (!body) return fail(L"the roof solid could not be made a body");
            return body;
        } catch (const Standard_Failure&) {
            return fail(L"the kernel failed while making the roof body");
        } catch (const std::exception&) {
            return fail(L"making the roof body failed");
        }
    }
};

} // namespace

GeometryFactoryManager::GeometryFactoryManager() { Reset(); }

GeometryFactoryManager* GeometryFactoryManager::Get()
{
    static GeometryFactoryManager manager;
    return &manager;
}

void GeometryFactoryManager::Reset() { m_bodyFactory = NewOwnerPtr<RoofBodyFactory>(); }

} // namespace vexo
