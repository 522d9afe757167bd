// Moving an element that is placed by a tracked base coordinate system (the stair and the stair
// step): the moves change only the placement, and each stores it through the public setter so
// that the placement's data id is marked.
#pragma once

#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoModel/IElementMoveContext.h"

namespace tesk::basecoord {

// The origin moves by the move vector; the axes stay. A move that is no finite vector, or that
// would carry the origin beyond the finite numbers, stores nothing.
template <typename Element>
bool Translate(Element* element, const vexo::IElementMoveContext& move)
{
    if (!element || !move.GetMoveVector().IsFinite()) return false;
    vexo::Coordinate3d coord = element->GetBaseCoordFW();
    const vexo::Vector3d origin = coord.Origin() + move.GetMoveVector();
    if (!origin.IsFinite()) return false;
    coord.Set(origin, coord.X(), coord.Y());
    element->SetBaseCoord(coord);
    return true;
}

// A matrix that is no rigid motion would leave a broken coordinate system: nothing is stored.
template <typename Element>
bool Transform(Element* element, const vexo::Matrix4d& matrix)
{
    if (!element) return false;
    vexo::Coordinate3d coord = element->GetBaseCoordFW();
    if (!coord.Transform(matrix)) return false;
    element->SetBaseCoord(coord);
    return true;
}

inline vexo::Matrix4d Rotation(const vexo::Vector3d& point, const vexo::Vector3d& axis, double angle)
{
    vexo::Matrix4d matrix;
    matrix.MakeRotate(point, axis, angle);
    return matrix;
}

} // namespace tesk::basecoord
