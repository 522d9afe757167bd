// The run-time name of a class as schema checks compare it: the demangled qualified name with
// the prefix "class ", for example "class tesk::StairDataObject".
#pragma once

#include <string>
#include <typeinfo>

namespace vexo {

struct TypeNameUtils {
    static std::string GetRuntimeClassName(const std::type_info& type);
    template <typename T>
    static std::string Of()
    {
        return GetRuntimeClassName(typeid(T));
    }
};

} // namespace vexo
