#include "VexoDatabase/TypeNameUtils.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vexo {

std::string TypeNameUtils::GetRuntimeClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return std::string("class ") + (status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace vexo
