/*
 * Keeps armed failures per request kind in one process-wide instance that requests count down.
 */
#include "VexoFoundation/FaultInjection.h"

namespace vexo {

FaultInjection& FaultInjection::Get()
{
    static FaultInjection instance;
    return instance;
}

void FaultInjection::FailNth(const std::string& kind, int n)
{
    if (n >= 1) m_countdown[kind] = n;
}

void FaultInjection::FailAlways(const std::string& kind) { m_always.insert(kind); }

bool FaultInjection::ShouldFail(const std::string& kind)
{
    if (m_always.count(kind)) return true;
    auto it = m_countdown.find(kind);
    if (it == m_countdown.end()) return false;
    // Armed with 2, the first request leaves 1 and succeeds; the second reaches 0, fails and
    // disarms the kind.
    if (--it->second > 0) return false;
    m_countdown.erase(it);
    return true;
}

void FaultInjection::Reset()
{
    m_countdown.clear();
    m_always.clear();
}

} // namespace vexo
