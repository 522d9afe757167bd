// Test seam of the host: makes the n-th request of a kind fail ("element-creation",
// "class-schema", ...). Host services ask ShouldFail(kind) at the point where they would
// otherwise succeed; with nothing armed every request succeeds.
#pragma once

#include <map>
#include <set>
#include <string>

namespace vexo {

class FaultInjection {
public:
    static FaultInjection& Get();

    // The n-th request of `kind` from now on (1 = the next one) fails.
    void FailNth(const std::string& kind, int n);
    // Every request of `kind` fails until Reset.
    void FailAlways(const std::string& kind);
    // Counts the request and answers whether it must fail.
    bool ShouldFail(const std::string& kind);
    void Reset();

private:
    std::map<std::string, int> m_countdown;
    std::set<std::string> m_always;
};

} // namespace vexo
