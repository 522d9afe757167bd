// Host log files. Logs go to a logs folder: $VEXO_LOGS_DIR when set, else "./logs"; tests point
// it elsewhere with SetLogsFolder. Files are UTF-8 and created on first write.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace vexo {

class LogFile {
public:
    explicit LogFile(std::string path) : m_path(std::move(path)) {}
    // Writes the line, followed by a line break when `newLine`; `flush` pushes it to disk at once.
    bool DumpLine(const std::wstring& line, bool newLine, bool flush);
    const std::string& GetPath() const { return m_path; }

private:
    friend class LogManager;
    std::string m_path;
    std::ofstream m_out;
    bool m_truncate = false;
};

class LogManager {
public:
    static LogManager* Get();

    const std::wstring& GetLogsFolder() const { return m_folder; }
    // Closes the open logs; later writes go to the new folder.
    void SetLogsFolder(const std::wstring& folder);

    // The log named `name` (empty: the host's main log "vexo") with `extension` (empty: ".log"),
    // opened for writing; `truncate` starts the file anew on first open.
    static LogFile* CreateOrGetForWrite(const std::wstring& name, const std::wstring& extension, bool truncate);

private:
    LogManager();
    std::wstring m_folder;
    std::map<std::string, std::unique_ptr<LogFile>> m_files;
};

} // namespace vexo
