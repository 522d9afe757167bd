/*
 * Keeps a chain of plane curves as an owned, ordered list and answers questions about its
 * continuity and extent from those curves. Both factories ask the fault injection first; the one
 * taking points then thins them out and joins the survivors with lines. The box is gathered curve
 * by curve from the two ends and, for arcs and ellipses, from the turning points their span really
 * passes. Nothing is cached, so validity and box are worked out anew on each call.
 */
#include "VexoGeometryInterface/IPolyCurve.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"

#include <cmath>

namespace vexo {
namespace {

void Merge(Box3d& box, const Vector2d& p) { box.MergePoint({p.X(), p.Y(), 0.0}); }

// Merges the points of a curve that runs through the angles start .. start + span at the angles
// `turns` (and half a turn on from each), where it reaches farthest out along x or y.
void MergeTurns(Box3d& box, const ICurve2d& curve, double start, double span, const double (&turns)[2])
{
    const double sweep = std::fabs(span);
    // Written as a negation so that a NaN span leaves here too; a zero span would divide by zero
    // below.
    if (!(sweep > 0)) return;
    for (double turn : turns)
        for (double t : {turn, turn + Constants::MATH_PI}) {
            // The angle travelled from the start to t in the curve's own direction, brought into 0
            // .. 2 pi. With start pi/2 and span -pi, t = 0 gives pi/2, within the sweep of pi and
            // so parameter 0.5; t = pi gives -pi/2, raised to 3 pi/2, and is skipped.
            double past = std::fmod(span > 0 ? t - start : start - t, Constants::MATH_2PI);
            if (past < 0) past += Constants::MATH_2PI;
            if (past <= sweep) Merge(box, curve.GetPointAt(past / sweep));
        }
}

Box3d CurveBox(const ICurve2d& curve)
{
    Box3d box;
    Merge(box, curve.GetStartPoint());
    Merge(box, curve.GetEndPoint());
    // Both the type tag and the cast must agree; a curve that fails either test counts with its
    // ends only.
    if (const auto* arc = curve.GetType() == Curve2dType::Arc ? dynamic_cast<const IArc2d*>(&curve) : nullptr) {
        MergeTurns(box, curve, arc->GetStartAngle(), arc->GetSpan(), {0.0, Constants::MATH_PI / 2});
    } else if (const auto* ellipse = curve.GetType() == Curve2dType::Ellipse ? dynamic_cast<const IEllipse2d*>(&curve) : nullptr) {
        // x = a ux cos t - b uy sin t and y = a uy cos t + b ux sin t stop growing where their
        // derivatives vanish.
        const Vector2d u = ellipse->GetAxisDirection();
        const double a = ellipse->GetAxisRadius(), b = ellipse->GetCrossRadius();
        // Setting x' = 0 gives tan t = -b uy / (a ux), and y' = 0 gives tan t = b ux / (a uy). For
        // an axis along x these are 0 and pi/2, the same angles as for an arc.
        MergeTurns(box, curve, ellipse->GetStartAngle(), ellipse->GetSpan(),
                   {std::atan2(-b * u.Y(), a * u.X()), std::atan2(b * u.X(), a * u.Y())});
    }
    return box;
}

class PolyCurve final : public IPolyCurve {
public:
    PolyCurve() = default;
    PolyCurve(const PolyCurve& other) : IPolyCurve(other)
    {
        m_curves.reserve(other.m_curves.size());
        for (const auto& c : other.m_curves) m_curves.push_back(c->Clone());
    }
    PolyCurve& operator=(const PolyCurve&) = delete;

    OwnerPtr<IPolyCurve> Clone() const override { return NewOwnerPtr<PolyCurve>(*this); }
    bool AddCurve(OwnerPtr<ICurve2d> curve) override
    {
        if (!curve) return false;
        m_curves.push_back(std::move(curve));
        return true;
    }
    int GetCurveCount() const override { return static_cast<int>(m_curves.size()); }
    const ICurve2d* GetCurve(int index) const override
    {
        return index >= 0 && index < GetCurveCount() ? m_curves[static_cast<size_t>(index)].get() : nullptr;
    }
    bool IsValid() const override
    {
        if (m_curves.empty()) return false;
        for (size_t i = 0; i < m_curves.size(); ++i) {
            if (!m_curves[i]->IsValid()) return false;
            // Only joints between consecutive curves are measured. The gap from the last end to
            // the first start is not, so an open path is valid.
            if (i > 0 && (m_curves[i]->GetStartPoint() - m_curves[i - 1]->GetEndPoint()).Length() >
                             GeometryTolerances::POINT_EPS)
                return false;
        }
        return true;
    }
    Box3d GetBox() const override
    {
        Box3d box;
        for (const auto& c : m_curves) box.MergeBox(CurveBox(*c));
        return box;
    }

private:
    std::vector<OwnerPtr<ICurve2d>> m_curves;
};

bool Refused() { return FaultInjection::Get().ShouldFail("curve-creation"); }

} // namespace

OwnerPtr<IPolyCurve> IPolyCurve::Create()
{
    if (Refused()) return nullptr;
    return NewOwnerPtr<PolyCurve>();
}

OwnerPtr<IPolyCurve> IPolyCurve::Create(const std::vector<Vector2d>& points)
{
    if (Refused()) return nullptr;
    auto chain = NewOwnerPtr<PolyCurve>();
    // Each point is measured against the last one kept, not the last one read, so a run of tiny
    // steps adds up until a point is far enough away to stay.
    std::vector<Vector2d> kept;
    kept.reserve(points.size());
    for (const Vector2d& p : points) {
        // A non-finite point is kept: the chain then answers IsValid false instead of hiding it.
        if (!kept.empty() && kept.back().IsFinite() && p.IsFinite() &&
            (p - kept.back()).Length() <= GeometryTolerances::POINT_EPS)
            continue;
        kept.push_back(p);
    }
    // n kept points make n - 1 lines; with none or one the loop does not run and the chain stays
    // empty.
    for (size_t i = 1; i < kept.size(); ++i) chain->AddCurve(ILine2d::Create(kept[i - 1], kept[i]));
    return chain;
}

} // namespace vexo
