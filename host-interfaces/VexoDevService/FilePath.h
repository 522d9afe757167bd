// File-path joining.
#pragma once

#include <string>

namespace vexo {

struct FilePath {
    // `folder` and `name` joined by exactly one '/'; an empty part gives the other.
    static std::wstring Combine(const std::wstring& folder, const std::wstring& name);
};

} // namespace vexo
