/*
 * Gathers debug warnings in one process-wide list in order of arrival and copies each message with
 * its line into the host journal. The narrow overload only converts its arguments and calls the
 * wide one, so both leave the same traces.
 */
#include "VexoDevService/DebugMessageMgr.h"

#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"

namespace vexo {

DebugMessageMgr* DebugMessageMgr::GetDebugMessageMgr()
{
    static DebugMessageMgr mgr;
    return &mgr;
}

void DebugMessageMgr::ShowDebugWarn(const std::wstring& file, int line, const std::wstring& function,
                                    const std::wstring& message, const std::wstring& author, const std::wstring& date)
{
    m_warnings.push_back(DebugWarning{file, line, function, message, author, date});
    HostJournal::Get().Record("debug-warn", nullptr, message, line);
}

void DebugMessageMgr::ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message)
{
    // Null becomes "" first, since a std::string cannot be built from a null pointer. Author and
    // date stay empty.
    ShowDebugWarn(StringUtil::ToWString(file ? file : ""), line, StringUtil::ToWString(function ? function : ""), message);
}

// The texts are copies, so they outlive a later Clear.
std::vector<std::wstring> DebugMessageMgr::GetMessages() const
{
    std::vector<std::wstring> out;
    out.reserve(m_warnings.size());
    for (const auto& w : m_warnings) out.push_back(w.message);
    return out;
}

} // namespace vexo
