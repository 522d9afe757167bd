/*
 * Turns a polygon outline and its slope data into a roof body, and holds the factory that does so
 * in one process-wide manager. LoopsOf reduces the outline to corner points, RoofSolidBuilder
 * makes the solid, and occ::MakeBody wraps it as a body. Each stage that gives nothing ends in an
 * empty pointer with a reason.
 */
#include "VexoGeometryInterface/GeometryFactoryManager.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"
#include "VexoGeometryInterface/roof/RoofSolidBuilder.h"

#include <Standard_Failure.hxx>

#include <exception>

namespace vexo {
namespace {

// One corner per curve of each loop, at the curve's start, and the end of the last curve when
// the polygon closes the loop with a segment of its own: every curve is one edge of the roof, so
// an arc edge rises from its chord.
std::vector<std::vector<Vector2d>> LoopsOf(const IPolygon& polygon)
{
    std::vector<std::vector<Vector2d>> loops;
    for (int i = 0; i < polygon.GetLoopCount(); ++i) {
        std::vector<Vector2d> points;
        const IPolyCurve* loop = polygon.GetLoop(i);
        const int count = loop ? loop->GetCurveCount() : 0;
        for (int j = 0; j < count; ++j)
            if (const ICurve2d* curve = loop->GetCurve(j)) points.push_back(curve->GetStartPoint());
        // Three lines (0,0)-(10,0)-(10,10)-(0,10) give three start points, and the last end (0,10)
        // differs from (0,0), so it becomes the fourth corner. With a fourth line back to (0,0)
        // nothing is added, which avoids a zero-length edge. The last curve being non-null means
        // that points holds at least its start, so front() has something to read.
        if (count > 0 && loop->GetCurve(count - 1) &&
            !loop->GetCurve(count - 1)->GetEndPoint().IsAlmostEqualTo(points.front(), GeometryTolerances::POINT_EPS))
            points.push_back(loop->GetCurve(count - 1)->GetEndPoint());
        // A null or empty loop still adds an empty list, so loop indices match those of the
        // polygon.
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
        // The interface promises never to throw, so reading the outline, building and wrapping all
        // run inside the try.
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
            // A null solid is the builder's refusal, and its own reason is passed on unchanged.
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
    // Built on the first call and kept until the program ends; callers share it and must not
    // delete it.
    static GeometryFactoryManager manager;
    return &manager;
}

// Replacing the factory destroys the one held before, so a pointer taken earlier from
// GetBodyFactory must not be used afterwards.
void GeometryFactoryManager::Reset() { m_bodyFactory = NewOwnerPtr<RoofBodyFactory>(); }

} // namespace vexo
