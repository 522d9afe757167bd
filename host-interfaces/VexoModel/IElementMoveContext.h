// The host's description of a move: what a transformation component's Translate receives.
#pragma once

#include "VexoMathInterface/Vector3d.h"

namespace vexo {

class IElementMoveContext {
public:
    virtual ~IElementMoveContext() = default;
    virtual Vector3d GetMoveVector() const = 0;
};

class ElementMoveContext : public IElementMoveContext {
public:
    explicit ElementMoveContext(const Vector3d& move) : m_move(move) {}
    Vector3d GetMoveVector() const override { return m_move; }

private:
    Vector3d m_move;
};

} // namespace vexo
