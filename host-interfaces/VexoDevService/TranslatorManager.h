// Translation of user-visible texts by domain. A key without a translation translates to itself,
// so a host without tables shows the source texts.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace vexo {

class TranslatorManager {
public:
    static TranslatorManager* Get();

    std::wstring Translate(const std::string& domain, const std::wstring& key) const;

    void AddTranslation(const std::string& domain, const std::wstring& key, const std::wstring& text);
    // Loads a UTF-8 table, one "domain<TAB>key<TAB>text" entry per line; lines starting with '#'
    // and blank lines are skipped. False when the file cannot be read or a line is malformed
    // (entries before the bad line stay loaded).
    bool LoadTable(const std::string& path);
    void Clear() { m_table.clear(); }

private:
    std::map<std::pair<std::string, std::wstring>, std::wstring> m_table;
};

} // namespace vexo
