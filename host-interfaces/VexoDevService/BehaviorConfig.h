// The host's behaviour settings: named records with text values. Unset records read as "".
#pragma once

#include <map>
#include <string>

namespace vexo {

struct BehaviorConfigRecordNames {
    static constexpr const wchar_t* ProductType = L"ProductType";
};

struct ProductTypeRecordValues {
    static constexpr const wchar_t* Architecture = L"Architecture";
    static constexpr const wchar_t* Structure = L"Structure";
    static constexpr const wchar_t* MEP = L"MEP";
};

class IBehaviorConfig {
public:
    static IBehaviorConfig* Get();

    std::wstring GetConfigRecordValueAsString(const std::wstring& name) const;
    void SetConfigRecordValue(const std::wstring& name, const std::wstring& value);
    // Reads "name=value" lines (UTF-8); false when the file cannot be read.
    bool LoadFromFile(const std::string& path);
    void Clear() { m_records.clear(); }

private:
    std::map<std::wstring, std::wstring> m_records;
};

} // namespace vexo
