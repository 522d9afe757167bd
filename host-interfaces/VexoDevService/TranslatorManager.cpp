/*
 * Looks up texts in one process-wide table under domain and key together, so one key can read
 * differently in two domains. Table files go in through AddTranslation, where a later entry
 * replaces an earlier one.
 */
#include "VexoDevService/TranslatorManager.h"

#include "VexoDevService/StringUtil.h"

#include <fstream>

namespace vexo {

TranslatorManager* TranslatorManager::Get()
{
    static TranslatorManager manager;
    return &manager;
}

std::wstring TranslatorManager::Translate(const std::string& domain, const std::wstring& key) const
{
    auto it = m_table.find({domain, key});
    // An unknown entry gives the key itself, so the caller still has a text to show.
    return it == m_table.end() ? key : it->second;
}

void TranslatorManager::AddTranslation(const std::string& domain, const std::wstring& key, const std::wstring& text)
{
    m_table[{domain, key}] = text;
}

bool TranslatorManager::LoadTable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto t1 = line.find('\t');
        const auto t2 = t1 == std::string::npos ? std::string::npos : line.find('\t', t1 + 1);
        // A line with fewer than two tabs ends the load; entries from earlier lines stay in the
        // table.
        if (t2 == std::string::npos) return false;
        // The text runs to the end of the line, so it may contain tabs itself.
        AddTranslation(line.substr(0, t1), StringUtil::ToWString(line.substr(t1 + 1, t2 - t1 - 1)),
                       StringUtil::ToWString(line.substr(t2 + 1)));
    }
    return true;
}

} // namespace vexo
