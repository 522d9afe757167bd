// Fuzz target of the railing type text: any input, taken as UTF-8, is read, written and read
// again; a broken property aborts with what broke.
#include "RailingTextCheck.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = vexo::StringUtil::ToWString(std::string(reinterpret_cast<const char*>(data), size));
    const std::string fault = railingcheck::CheckReadWriteRead(text);
    // Every refused text leaves a warning behind; keep the run's memory flat.
    vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
    if (!fault.empty()) {
        std::fprintf(stderr, "railing type text: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
