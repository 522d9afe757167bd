/*
 * Builds graphics bodies by handing sections, paths, point outlines or cylinder ends to the occ
 * builders. Each entry point first tests its pointers, then asks Refused(), and then passes the
 * body the builder returns through Wrap. Nothing is kept between calls, and a null from the
 * builder travels to the caller as null.
 */
#include "VexoGraphicsNode/GBodyCreator.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/internal/BodyOperations.h"

namespace vexo {
namespace {

OwnerPtr<IGraphicsBRepBody> Wrap(OwnerPtr<IBody> body)
{
    // The test keeps a failed build from becoming a graphics body without geometry.
    return body ? IGraphicsBRepBody::Create(std::move(body)) : nullptr;
}

bool Refused() { return FaultInjection::Get().ShouldFail("body-creation"); }

} // namespace

OwnerPtr<IGraphicsBRepBody> GBodyCreator::CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* polygon,
                                                            const Vector3d& direction, double length)
{
    // The order matters: a null polygon answers before fault injection is asked, and the
    // dereference below relies on this test.
    if (!polygon || Refused()) return nullptr;
    return Wrap(occ::ExtrudePolygon(frame, *polygon, direction, length));
}

OwnerPtr<IGraphicsBRepBody> GBodyCreator::CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* polygon,
                                                            const Vector3d& direction, double length,
                                                            const SweptFaceIds& faceIds)
{
    if (!polygon || Refused()) return nullptr;
    // The ids go by address; the overload without them leaves that argument at its default.
    return Wrap(occ::ExtrudePolygon(frame, *polygon, direction, length, &faceIds));
}

OwnerPtr<IGraphicsBRepBody> GBodyCreator::CreateSweepBody(const Coordinate3d& sectionFrame, const IPolygon* section,
                                                          const Coordinate3d& pathFrame, const IPolyCurve* path,
                                                          const SweptFaceIds& faceIds)
{
    if (!section || !path || Refused()) return nullptr;
    return Wrap(occ::SweepPolygon(sectionFrame, *section, pathFrame, *path, &faceIds));
}

OwnerPtr<IGraphicsBRepBody> GBodyCreator::CreateExtrudeBodyByPoints(const std::vector<Vector3d>& points,
                                                                    const Vector3d& direction, double length)
{
    if (Refused()) return nullptr;
    // An outline with too few points, even an empty one, is not caught here but left to the
    // builder.
    return Wrap(occ::ExtrudePoints(points, direction, length));
}

OwnerPtr<IGraphicsBRepBody> GBodyCreator::CreateSolidCylinder(const Vector3d& baseCenter, const Vector3d& topCenter,
                                                              double radius)
{
    if (Refused()) return nullptr;
    return Wrap(occ::MakeCylinder(baseCenter, topCenter, radius));
}

} // namespace vexo
