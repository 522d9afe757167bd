/*
 * Hands out log files by name and opens each one on its first write. The manager owns one LogFile
 * per full path, so callers asking for the same log share one stream.
 */
#include "VexoDevService/LogManager.h"

#include "VexoDevService/FilePath.h"
#include "VexoDevService/StringUtil.h"

#include <cstdlib>
#include <filesystem>

namespace vexo {

bool LogFile::DumpLine(const std::wstring& line, bool newLine, bool flush)
{
    if (!m_out.is_open()) {
        std::error_code ec;
        // An error here is not reported by itself; the open that follows fails and gives false.
        std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
        m_out.open(m_path, std::ios::binary | (m_truncate ? std::ios::trunc : std::ios::app));
        if (!m_out) return false;
    }
    m_out << StringUtil::ToString(line);
    if (newLine) m_out << '\n';
    if (flush) m_out.flush();
    return static_cast<bool>(m_out);
}

LogManager::LogManager()
{
    const char* env = std::getenv("VEXO_LOGS_DIR");
    // A variable that is set but empty counts as unset.
    m_folder = StringUtil::ToWString(env && *env ? env : "logs");
}

LogManager* LogManager::Get()
{
    static LogManager manager;
    return &manager;
}

void LogManager::SetLogsFolder(const std::wstring& folder)
{
    // Destroying the LogFile objects closes their streams, so pointers handed out earlier are
    // invalid and must be fetched again.
    m_files.clear();
    m_folder = folder;
}

LogFile* LogManager::CreateOrGetForWrite(const std::wstring& name, const std::wstring& extension, bool truncate)
{
    LogManager* mgr = Get();
    const std::wstring file = (name.empty() ? std::wstring(L"vexo") : name) + (extension.empty() ? L".log" : extension);
    const std::string path = StringUtil::ToString(FilePath::Combine(mgr->m_folder, file));
    auto& slot = mgr->m_files[path];
    if (!slot) {
        slot = std::make_unique<LogFile>(path);
        // Set only for a new entry: a later request for the same path cannot change how the file
        // is opened.
        slot->m_truncate = truncate;
    }
    return slot.get();
}

} // namespace vexo
