/*
 * Holds the shared constant vectors and the two in-place normalisations. The constants come from
 * constexpr constructors with constant arguments, so they are ready before any dynamic
 * initialisation runs and other static initialisers may use them.
 */
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

const Vector2d Vector2d::Zero{0, 0};
const Vector2d Vector2d::UnitX{1, 0};
const Vector2d Vector2d::UnitY{0, 1};

const Vector3d Vector3d::Zero{0, 0, 0};
const Vector3d Vector3d::UnitX{1, 0, 0};
const Vector3d Vector3d::UnitY{0, 1, 0};
const Vector3d Vector3d::UnitZ{0, 0, 1};
const Vector3d Vector3d::NegaUnitX{-1, 0, 0};
const Vector3d Vector3d::NegaUnitY{0, -1, 0};
const Vector3d Vector3d::NegaUnitZ{0, 0, -1};

double Vector2d::Normalize()
{
    const double len = Length();
    // Dividing by an infinite length would turn components into 0 or NaN, so the vector is left as
    // it was and the returned length tells the caller.
    if (len > 0.0 && std::isfinite(len)) {
        m_x /= len;
        m_y /= len;
    }
    return len;
}

double Vector3d::Normalize()
{
    const double len = Length();
    if (len > 0.0 && std::isfinite(len)) {
        m_x /= len;
        m_y /= len;
        m_z /= len;
    }
    return len;
}

} // namespace vexo
