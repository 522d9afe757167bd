#include "VexoGeometryInterface/IPolyCurve.h"

#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/ILine2d.h"

namespace vexo {
namespace {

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
            if (i > 0 && (m_curves[i]->GetStartPoint() - m_curves[i - 1]->GetEndPoint()).Length() >
                             GeometryTolerances::POINT_EPS)
                return false;
        }
        return true;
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
    std::vector<Vector2d> kept;
    kept.reserve(points.size());
    for (const Vector2d& p : points) {
        // A non-finite point is kept: the chain then answers IsValid false instead of hiding it.
        if (!kept.empty() && kept.back().IsFinite() && p.IsFinite() &&
            (p - kept.back()).Length() <= GeometryTolerances::POINT_EPS)
            continue;
        kept.push_back(p);
    }
    for (size_t i = 1; i < kept.size(); ++i) chain->AddCurve(ILine2d::Create(kept[i - 1], kept[i]));
    return chain;
}

} // namespace vexo
