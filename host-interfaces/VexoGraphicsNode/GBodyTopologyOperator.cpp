/*
 * Unites and cuts bodies by reading the operands' geometry, letting the occ functions compute new
 * bodies and dressing those in the attributes of an operand through WrapLike. Each operation
 * builds its whole outcome in local pointers and assigns the caller's outputs as its last step, so
 * an early return leaves them as they were.
 */
#include "VexoGraphicsNode/GBodyTopologyOperator.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/internal/BodyOperations.h"

namespace vexo {
namespace {

bool HasGeometry(const IGraphicsBRepBody* b) { return b && b->GetGeometry(); }

// A null body stays null, which is how SplitBody reports an empty side while still returning true.
OwnerPtr<IGraphicsBRepBody> WrapLike(OwnerPtr<IBody> body, const IGraphicsBRepBody& like)
{
    if (!body) return nullptr;
    OwnerPtr<IGraphicsBRepBody> out = IGraphicsBRepBody::Create(std::move(body));
    out->SetId(like.GetId());
    out->SetGraphicsStyleId(like.GetGraphicsStyleId());
    out->SetGraphicsMaterialId(like.GetGraphicsMaterialId());
    return out;
}

} // namespace

bool GBodyTopologyOperator::BoolUnite(const IGraphicsBRepBody* a, const IGraphicsBRepBody* b,
                                      OwnerPtr<IGraphicsBRepBody>& result)
{
    if (FaultInjection::Get().ShouldFail("body-boolean")) return false;
    const bool hasA = HasGeometry(a), hasB = HasGeometry(b);
    if (!hasA && !hasB) return false;
    OwnerPtr<IGraphicsBRepBody> united;
    // With one usable operand the kernel is not called at all.
    if (!hasA || !hasB) {
        united = CloneAs<IGraphicsBRepBody>(hasA ? a : b);
    } else {
        united = WrapLike(occ::Unite(*a->GetGeometry(), *b->GetGeometry()), *a);
    }
    if (!united) return false;
    result = std::move(united);
    return true;
}

bool GBodyTopologyOperator::SplitBody(const IGraphicsPlane* plane, const IGraphicsBRepBody* body,
                                      OwnerPtr<IGraphicsBRepBody>& onNormalSide, OwnerPtr<IGraphicsBRepBody>& otherSide)
{
    if (FaultInjection::Get().ShouldFail("body-boolean")) return false;
    if (!plane || !HasGeometry(body)) return false;
    const Coordinate3d frame = plane->GetCoordinate();
    const occ::CutPlane cut{plane->GetOrigin(), plane->GetNormal(), frame.X(), frame.Y(), plane->GetURange(),
                            plane->GetVRange()};
    OwnerPtr<IBody> above, below;
    if (!occ::Split(*body->GetGeometry(), cut, above, below)) return false;
    // Both halves are wrapped before either output is assigned: WrapLike reads the id, style and
    // material from `body`, which the first assignment may destroy.
    OwnerPtr<IGraphicsBRepBody> first = WrapLike(std::move(above), *body);
    OwnerPtr<IGraphicsBRepBody> second = WrapLike(std::move(below), *body);
    onNormalSide = std::move(first);
    otherSide = std::move(second);
    return true;
}

} // namespace vexo
