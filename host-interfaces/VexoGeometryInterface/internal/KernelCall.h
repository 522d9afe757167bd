// Host-internal: every call into the kernel goes through KernelCall, which keeps the kernel quiet
// and turns its exceptions into a failed answer recorded in the host journal ("kernel-failure").
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace vexo::occ {

// Removes the kernel's console printers, once per process.
void SilenceKernel();
// Records the failure of `operation` in the host journal.
void RecordKernelFailure(const char* operation, const std::string& reason);
std::string DescribeKernelException();
// Records in the host journal ("body-refused") why `operation` made no body of input it was given.
void RecordRefusal(const char* operation, const std::string& reason);

// Runs `f`; on any exception records it and answers `onFailure`.
template <typename R, typename F>
R KernelCall(const char* operation, R onFailure, F&& f)
{
    SilenceKernel();
    try {
        return std::forward<F>(f)();
    } catch (...) {
        RecordKernelFailure(operation, DescribeKernelException());
        return onFailure;
    }
}

} // namespace vexo::occ
