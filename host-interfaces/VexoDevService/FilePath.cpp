/*
 * Joins two path parts, treating '/' and '\' alike where they meet.
 */
#include "VexoDevService/FilePath.h"

namespace vexo {

std::wstring FilePath::Combine(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    // For example "logs//" and "\vexo.log" give "logs/vexo.log"; separators inside either part
    // stay.
    std::wstring f = folder;
    while (f.size() > 1 && (f.back() == L'/' || f.back() == L'\\')) f.pop_back();
    std::size_t start = 0;
    while (start < name.size() && (name[start] == L'/' || name[start] == L'\\')) ++start;
    return f + L"/" + name.substr(start);
}

} // namespace vexo
