// Debug warnings: a module reports a failed precondition here and goes on. Every warning is kept
// in order (and copied into the host journal) so that it can be shown or read back.
#pragma once

#include <string>
#include <vector>

namespace vexo {

struct DebugWarning {
    std::wstring file;
    int line = 0;
    std::wstring function;
    std::wstring message;
    std::wstring author;
    std::wstring date;
};

class DebugMessageMgr {
public:
    static DebugMessageMgr* GetDebugMessageMgr();

    void ShowDebugWarn(const std::wstring& file, int line, const std::wstring& function, const std::wstring& message,
                       const std::wstring& author = {}, const std::wstring& date = {});
    // The same for callers that hold narrow (UTF-8) source locations.
    void ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message);

    const std::vector<DebugWarning>& GetWarnings() const { return m_warnings; }
    std::vector<std::wstring> GetMessages() const;
    void Clear() { m_warnings.clear(); }

private:
    std::vector<DebugWarning> m_warnings;
};

} // namespace vexo

// Reports a debug warning from the calling place.
#define VEXO_DEBUG_WARN(message) \
    ::vexo::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(__FILE__, __LINE__, __func__, (message))
