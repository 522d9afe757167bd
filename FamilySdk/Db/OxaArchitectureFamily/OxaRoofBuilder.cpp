/*
 * Turns roof input into a graphics body in one pass: the constructor checks its pointers, asks the
 * host for a body factory, and wraps the solid it gets back as the result of the base class.
 */
#include "OxaRoofBuilder.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"

namespace vexo {

namespace {

// Covers both a missing geometry manager and a manager without a body factory, with one warning
// for the two cases, so callers need only test for null.
IBodyFactory* GetBodyFactory()
{
    GeometryFactoryManager* manager = GeometryFactoryManager::Get();
    IBodyFactory* factory = manager ? manager->GetBodyFactory() : nullptr;
    if (!factory) VEXO_DEBUG_WARN(L"体工厂创建失败");
    return factory;
}

} // namespace

RoofBuilder::RoofBuilder(IElement* owner, const Coordinate3d& coordinate, const IPolygon* outline,
                         const std::vector<double>& angles, const std::vector<double>& heights, double thickness,
                         std::wstring* errorText, int eaveMode, double fascia, const std::vector<int>& coedgeIds,
                         const std::vector<SlopeArrowData>& slopeArrows)
    : BodyBuilder(owner)
{
    // Each early return leaves the object constructed but without a result body, so a caller has
    // to test the result rather than expect an exception.
    if (!owner) {
        VEXO_DEBUG_WARN(L"element指针为空!");
        return;
    }
    if (!outline) {
        VEXO_DEBUG_WARN(L"pSection指针为空!");
        return;
    }
    const IBodyFactory* factory = GetBodyFactory();
    if (!factory) return;
    OwnerPtr<IBody> body = factory->CreateRoofBody(coordinate, outline, angles, heights, thickness, errorText, eaveMode,
                                                   fascia, coedgeIds, slopeArrows);
    // The solid's ownership moves into the graphics body. When the factory returns null no result
    // is set, and the only explanation is what it may have put into errorText.
    if (body) SetResultBody(IGraphicsBRepBody::Create(std::move(body)));
}

RoofBuilder::~RoofBuilder() = default;

} // namespace vexo
