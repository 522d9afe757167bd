/*
 * Joins loose plane curves into poly curves by matching their end points. Both chaining methods
 * check the input, have Meet build a table of which ends touch, then walk that table with Next,
 * collecting Steps that say which curve follows and which way it runs. ChainOf turns the Steps
 * into copies, reversed where needed, so the input curves stay unchanged. Next looks at one
 * partner per end, so both methods must reject ends with several partners before they walk.
 */
#include "VexoGeometryInterface/CurveChains.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"

#include <algorithm>
#include <numeric>

namespace vexo {

OwnerPtr<ICurve2d> ReversedCurve(const ICurve2d& curve)
{
    switch (curve.GetType()) {
    case Curve2dType::Line: return ILine2d::Create(curve.GetEndPoint(), curve.GetStartPoint());
    case Curve2dType::Arc: {
        const auto& a = static_cast<const IArc2d&>(curve);
        // The span is signed, so this gives the true end angle for either sense. Swapping the
        // angles and flipping the sense retraces the same arc: start 0 with span pi/2 becomes
        // start pi/2 with span -pi/2. A full circle has equal angles modulo a turn, which Create
        // sweeps as a full turn again.
        const double end = a.GetStartAngle() + a.GetSpan();
        return IArc2d::Create(a.GetCenter(), a.GetRadius(), end, a.GetStartAngle(), a.GetSpan() < 0);
    }
    case Curve2dType::Ellipse: {
        const auto& e = static_cast<const IEllipse2d&>(curve);
        const double end = e.GetStartAngle() + e.GetSpan();
        return IEllipse2d::Create(e.GetCenter(), e.GetAxisDirection(), e.GetAxisRadius(), e.GetCrossRadius(), end,
                                  e.GetStartAngle(), e.GetSpan() < 0);
    }
    }
    // Reached by a curve type that has no case above; the caller gets null.
    return nullptr;
}

namespace {

constexpr double kEps = GeometryTolerances::POINT_EPS;

// End 2 i is the start of curve i, end 2 i + 1 its end.
Vector2d EndPoint(const std::vector<const ICurve2d*>& curves, int end)
{
    const ICurve2d* c = curves[static_cast<size_t>(end / 2)];
    return end % 2 ? c->GetEndPoint() : c->GetStartPoint();
}

struct Meetings {
    std::vector<std::vector<int>> partners; // per end, the ends of other curves that meet it
    // Such a pair is kept out of `partners`, so a full circle that touches nothing else has two
    // empty lists there.
    std::vector<bool> closed;               // per curve, its ends meet each other
};

// Returns false so that a caller can set the reason and leave in one statement; `why` may be null
// and is written on failure only.
bool Fail(std::wstring* why, const wchar_t* reason)
{
    if (why) *why = reason;
    return false;
}

// Has to run first: later steps dereference each pointer unchecked, and ChainPath reads the entry
// of curve 0.
bool Usable(const std::vector<const ICurve2d*>& curves, std::wstring* why)
{
    if (curves.empty()) return Fail(why, L"there are no curves");
    for (const ICurve2d* c : curves)
        if (!c || !c->IsValid()) return Fail(why, L"a curve is missing or invalid");
    return true;
}

// Ends sorted along x, so that each end is compared only with the ends within reach of it.
Meetings Meet(const std::vector<const ICurve2d*>& curves)
{
    const int ends = static_cast<int>(curves.size()) * 2;
    Meetings m;
    m.partners.resize(static_cast<size_t>(ends));
    m.closed.assign(curves.size(), false);
    std::vector<Vector2d> at(static_cast<size_t>(ends));
    for (int e = 0; e < ends; ++e) at[static_cast<size_t>(e)] = EndPoint(curves, e);
    std::vector<int> order(static_cast<size_t>(ends));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return at[static_cast<size_t>(a)].X() < at[static_cast<size_t>(b)].X(); });
    for (size_t i = 0; i < order.size(); ++i) {
        const int a = order[i];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const int b = order[j];
            // The x values ascend from here on, so once one is out of reach all later ones are
            // too.
            if (at[static_cast<size_t>(b)].X() - at[static_cast<size_t>(a)].X() > kEps) break;
            // Being close in x says nothing about y, so the real distance decides.
            if ((at[static_cast<size_t>(a)] - at[static_cast<size_t>(b)]).Length() > kEps) continue;
            if (a / 2 == b / 2) {
                m.closed[static_cast<size_t>(a / 2)] = true;
                continue;
            }
            // Each pair is visited once, so the meeting is entered on both sides; the walks rely
            // on this symmetry.
            m.partners[static_cast<size_t>(a)].push_back(b);
            m.partners[static_cast<size_t>(b)].push_back(a);
        }
    }
    return m;
}

struct Step {
    int curve;
    bool forward;
};

// From `from`, run on to the curve that meets the end it leaves by; false at a free end.
bool Next(const Meetings& m, const Step& from, Step& to)
{
    // A curve run forward leaves by its end (odd number), a reversed one by its start (even
    // number).
    const int leave = 2 * from.curve + (from.forward ? 1 : 0);
    const std::vector<int>& p = m.partners[static_cast<size_t>(leave)];
    if (p.empty()) return false;
    // The partner's parity gives the direction: an even end is a start, so that curve runs
    // forward. Partner 5 means curve 2 entered at its end, hence run in reverse.
    to = Step{p.front() / 2, p.front() % 2 == 0};
    return true;
}

OwnerPtr<IPolyCurve> ChainOf(const std::vector<const ICurve2d*>& curves, const std::vector<Step>& steps)
{
    OwnerPtr<IPolyCurve> chain = IPolyCurve::Create();
    if (!chain) return nullptr;
    for (const Step& s : steps) {
        const ICurve2d& c = *curves[static_cast<size_t>(s.curve)];
        chain->AddCurve(s.forward ? c.Clone() : ReversedCurve(c));
    }
    return chain;
}

} // namespace

bool CurveChains::ChainLoops(const std::vector<const ICurve2d*>& curves, std::vector<OwnerPtr<IPolyCurve>>& loops,
                             std::vector<std::vector<int>>* members, std::wstring* why)
{
    if (!Usable(curves, why)) return false;
    const Meetings m = Meet(curves);
    for (size_t c = 0; c < curves.size(); ++c) {
        const size_t a = 2 * c, b = a + 1;
        // A self-closing curve must touch nothing else, and any other curve needs exactly one
        // partner at each end. After this check the ends are paired one to one, so a walk from any
        // open curve comes back to it.
        if (m.closed[c] ? !m.partners[a].empty() || !m.partners[b].empty()
                        : m.partners[a].size() != 1 || m.partners[b].size() != 1)
            return Fail(why, m.partners[a].size() > 1 || m.partners[b].size() > 1
                                 ? L"more than two curves meet at one point"
                                 : L"the curves do not close into loops");
    }
    std::vector<OwnerPtr<IPolyCurve>> found;
    std::vector<std::vector<int>> foundMembers;
    std::vector<bool> used(curves.size(), false);
    for (int c = 0; c < static_cast<int>(curves.size()); ++c) {
        if (used[static_cast<size_t>(c)]) continue;
        std::vector<Step> steps{{c, true}};
        used[static_cast<size_t>(c)] = true;
        Step at = steps.front(), next;
        // For curves A-B, C-B and C-A the walk leaves curve 0 by end 1, meets end 3 (curve 1,
        // reversed), leaves by end 2, meets end 4 (curve 2, forward), then meets end 0 and stops
        // at curve 0. A self-closing curve skips the walk and forms a loop alone.
        while (!m.closed[static_cast<size_t>(c)] && Next(m, at, next) && next.curve != c) {
            if (used[static_cast<size_t>(next.curve)]) return Fail(why, L"the curves do not close into loops");
            used[static_cast<size_t>(next.curve)] = true;
            steps.push_back(next);
            at = next;
        }
        OwnerPtr<IPolyCurve> loop = ChainOf(curves, steps);
        if (!loop) return Fail(why, L"a loop could not be made");
        found.push_back(std::move(loop));
        std::vector<int> ids;
        for (const Step& s : steps) ids.push_back(s.curve);
        foundMembers.push_back(std::move(ids));
    }
    // The outputs are replaced only here, after every loop has been made, so a failure leaves the
    // caller's `loops` and `members` as they were.
    loops = std::move(found);
    if (members) *members = std::move(foundMembers);
    return true;
}

bool CurveChains::ChainPath(const std::vector<const ICurve2d*>& curves, OwnerPtr<IPolyCurve>& path, bool* closed,
                            std::wstring* why)
{
    if (!Usable(curves, why)) return false;
    const Meetings m = Meet(curves);
    for (const std::vector<int>& p : m.partners)
        if (p.size() > 1) return Fail(why, L"more than two curves meet at one point");
    // A self-closing first curve is a whole chain already, so it is accepted only when it is the
    // sole curve.
    const bool alone = m.closed[0];
    if (alone && curves.size() > 1) return Fail(why, L"the curves make more than one chain");

    // Forward from curve 0 to a free end (or round to curve 0 again), then backward from its start.
    std::vector<Step> forward{{0, true}}, backward;
    std::vector<bool> used(curves.size(), false);
    used[0] = true;
    bool isClosed = alone;
    Step at = forward.front(), next;
    while (!alone && Next(m, at, next)) {
        if (next.curve == 0) {
            isClosed = true;
            break;
        }
        if (used[static_cast<size_t>(next.curve)]) return Fail(why, L"the curves make more than one chain");
        used[static_cast<size_t>(next.curve)] = true;
        forward.push_back(next);
        at = next;
    }
    // Pretending to run curve 0 in reverse makes Next leave by its start. A closed chain skips
    // this, since the forward walk has already gone all the way round.
    at = Step{0, false};
    while (!isClosed && Next(m, at, next)) {
        if (used[static_cast<size_t>(next.curve)]) return Fail(why, L"the curves make more than one chain");
        used[static_cast<size_t>(next.curve)] = true;
        backward.push_back(next);
        at = next;
    }
    // A curve neither walk reached belongs to a separate chain.
    if (std::find(used.begin(), used.end(), false) != used.end()) return Fail(why, L"the curves make more than one chain");

    std::vector<Step> steps;
    // These steps lead away from curve 0, so both their order and their directions are flipped to
    // lead up to it. With curve 0 as B-C and curve 1 as A-B, the walk records curve 1 reversed,
    // and the path becomes curve 1 forward, then curve 0.
    for (auto s = backward.rbegin(); s != backward.rend(); ++s) steps.push_back(Step{s->curve, !s->forward});
    steps.insert(steps.end(), forward.begin(), forward.end());
    OwnerPtr<IPolyCurve> chain = ChainOf(curves, steps);
    if (!chain) return Fail(why, L"the chain could not be made");
    path = std::move(chain);
    if (closed) *closed = isClosed;
    return true;
}

} // namespace vexo
