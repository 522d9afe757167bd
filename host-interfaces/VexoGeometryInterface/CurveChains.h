// Joining plane curves by their end points, whatever order and direction they were drawn in: the
// closed loops of a section, or the one chain of a path. Two ends meet when they lie within
// GeometryTolerances::POINT_EPS of each other; a curve whose ends meet each other (a full circle)
// closes by itself. Curves that need turning round are replaced by reversed copies.
#pragma once

#include "VexoGeometryInterface/ICurve2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"

#include <string>
#include <vector>

namespace vexo {

// The same curve run the other way: the start point becomes the end point.
OwnerPtr<ICurve2d> ReversedCurve(const ICurve2d& curve);

struct CurveChains {
    // Every curve in exactly one closed loop: each end meets exactly one end of another curve.
    // Loops come in the order of their lowest-numbered curve and start with it, run as it was
    // drawn; `members` (when given) receives each loop's curve numbers in loop order. False, with
    // `why` telling the reason, for no curves, a null or invalid curve, or an end that meets no
    // other end or more than one.
    static bool ChainLoops(const std::vector<const ICurve2d*>& curves, std::vector<OwnerPtr<IPolyCurve>>& loops,
                           std::vector<std::vector<int>>* members = nullptr, std::wstring* why = nullptr);

    // Every curve in one chain, open (two free ends) or closed, running the way the lowest-numbered
    // curve was drawn; a closed chain starts with that curve. False, with `why`, for no curves, a
    // null or invalid curve, an end that meets more than one other, or curves that make more than
    // one chain.
    static bool ChainPath(const std::vector<const ICurve2d*>& curves, OwnerPtr<IPolyCurve>& path, bool* closed = nullptr,
                          std::wstring* why = nullptr);
};

} // namespace vexo
