/*
 * Keeps named text settings in one process-wide map, filled by single calls or from a file.
 * Loading goes through the same setter, so it adds to the records already there and the last value
 * of a name wins.
 */
#include "VexoDevService/BehaviorConfig.h"

#include "VexoDevService/StringUtil.h"

#include <fstream>

namespace vexo {

IBehaviorConfig* IBehaviorConfig::Get()
{
    static IBehaviorConfig config;
    return &config;
}

std::wstring IBehaviorConfig::GetConfigRecordValueAsString(const std::wstring& name) const
{
    auto it = m_records.find(name);
    return it == m_records.end() ? std::wstring() : it->second;
}

void IBehaviorConfig::SetConfigRecordValue(const std::wstring& name, const std::wstring& value)
{
    m_records[name] = value;
}

bool IBehaviorConfig::LoadFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const std::wstring w = StringUtil::TrimSpace(StringUtil::ToWString(line));
        // Trimming comes first, so an indented '#' still marks a comment and the '\r' of a Windows
        // line end is gone.
        if (w.empty() || w[0] == L'#') continue;
        const auto eq = w.find(L'=');
        if (eq == std::wstring::npos) continue;
        // Only the first '=' separates: "a = b=c" gives the name "a" and the value "b=c".
        SetConfigRecordValue(StringUtil::TrimSpace(w.substr(0, eq)), StringUtil::TrimSpace(w.substr(eq + 1)));
    }
    return true;
}

} // namespace vexo
