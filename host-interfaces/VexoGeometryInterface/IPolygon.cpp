/*
 * Holds the loops of a polygon and turns them on demand into checked outlines. Verdict and
 * outlines come from one computation, made at the first question about validity and remembered
 * until a loop is added. ValidOutlines gives other geometry code that remembered result, or
 * computes into the caller's scratch vector when the polygon is another implementation of the
 * interface. The text form reads the loops directly and does not depend on the verdict.
 */
#include "VexoGeometryInterface/IPolygon.h"

#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/internal/LoopOutline.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace vexo {
namespace {

// The shortest text that reads back as the same double.
std::wstring Num(double v)
{
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the buffer cannot run out. to_chars writes no terminator, which is why the string is
    // built up to result.ptr; it also ignores the locale, so the decimal sign stays a point.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::wstring(buffer, result.ptr);
}
std::wstring Pt(const Vector2d& p) { return Num(p.X()) + L", " + Num(p.Y()); }

std::wstring CurveText(const ICurve2d& c)
{
    switch (c.GetType()) {
    case Curve2dType::Line:
        return L"Line(" + Pt(c.GetStartPoint()) + L"; " + Pt(c.GetEndPoint()) + L")";
    case Curve2dType::Arc: {
        // The unchecked cast relies on GetType telling the truth about the class.
        const auto& a = static_cast<const IArc2d&>(c);
        return L"Arc(" + Pt(a.GetCenter()) + L"; r " + Num(a.GetRadius()) + L"; a " + Num(a.GetStartAngle()) +
               L"; span " + Num(a.GetSpan()) + L")";
    }
    case Curve2dType::Ellipse: {
        const auto& e = static_cast<const IEllipse2d&>(c);
        return L"Ellipse(" + Pt(e.GetCenter()) + L"; axis " + Pt(e.GetAxisDirection()) + L"; r " +
               Num(e.GetAxisRadius()) + L", " + Num(e.GetCrossRadius()) + L"; a " + Num(e.GetStartAngle()) +
               L"; span " + Num(e.GetSpan()) + L")";
    }
    }
    return L"?";
}

class Polygon final : public IPolygon {
public:
    Polygon() = default;
    // The loops are cloned, so the copy shares no curve with the original. The outlines describe
    // the same geometry and are copied along, which spares the clone a second check.
    Polygon(const Polygon& other) : IPolygon(other), m_outlines(other.m_outlines)
    {
        for (const auto& l : other.m_loops) m_loops.push_back(l->Clone());
    }
    Polygon& operator=(const Polygon&) = delete;

    OwnerPtr<IPolygon> Clone() const override { return NewOwnerPtr<Polygon>(*this); }
    bool AddLoop(OwnerPtr<IPolyCurve> loop) override
    {
        if (!loop) return false;
        m_loops.push_back(std::move(loop));
        // The verdict covers the loops as a set, so one more loop voids it. This also destroys the
        // outlines, and a pointer obtained earlier from Outlines must not be used after it.
        m_outlines.reset();
        return true;
    }
    int GetLoopCount() const override { return static_cast<int>(m_loops.size()); }
    const IPolyCurve* GetLoop(int index) const override
    {
        return index >= 0 && index < GetLoopCount() ? m_loops[static_cast<size_t>(index)].get() : nullptr;
    }
    bool IsValid() const override { return Outlines() != nullptr; }

    // Loops are only ever added, never changed in place, so the verdict holds until the next one.
    const std::vector<loops::Outline>* Outlines() const
    {
        if (!m_outlines) {
            std::vector<const IPolyCurve*> loops;
            for (const auto& l : m_loops) loops.push_back(l.get());
            std::vector<loops::Outline> outlines;
            const bool valid = loops::MakeValidOutlines(loops, outlines);
            // A negative verdict is stored as well, so an invalid polygon is not checked again at
            // every call.
            m_outlines.emplace(valid, std::move(outlines));
        }
        return m_outlines->first ? &m_outlines->second : nullptr;
    }
    std::wstring ToString() const override
    {
        std::wstring text = L"Polygon{";
        for (const auto& loop : m_loops) {
            text += L"Loop{";
            for (int i = 0; i < loop->GetCurveCount(); ++i) {
                if (i) text += L" ";
                text += CurveText(*loop->GetCurve(i));
            }
            text += L"}";
        }
        return text + L"}";
    }

private:
    std::vector<OwnerPtr<IPolyCurve>> m_loops;
    // An empty optional means not yet checked, which differs from a stored false.
    mutable std::optional<std::pair<bool, std::vector<loops::Outline>>> m_outlines; // verdict, outlines
};

} // namespace

namespace loops {

// The result points either into the polygon, where it lasts until the next AddLoop or the
// polygon's end, or at `scratch`, which the caller must then keep alive. Entry i belongs to loop i
// in both cases. The scratch vector is untouched when the polygon has its own outlines.
const std::vector<Outline>* ValidOutlines(const IPolygon& polygon, std::vector<Outline>& scratch)
{
    if (const auto* own = dynamic_cast<const Polygon*>(&polygon)) return own->Outlines();
    std::vector<const IPolyCurve*> loops;
    for (int i = 0; i < polygon.GetLoopCount(); ++i) loops.push_back(polygon.GetLoop(i));
    return MakeValidOutlines(loops, scratch) ? &scratch : nullptr;
}

} // namespace loops

OwnerPtr<IPolygon> IPolygon::Create() { return NewOwnerPtr<Polygon>(); }

} // namespace vexo
