// Files that are replaced whole or not at all. The new content goes to a temporary file next to the
// target (the same folder, so the rename never crosses file systems), is flushed to the disk, and
// only then takes the target's name; a write that fails at any point removes the temporary file
// and leaves the previous file as it was. Paths are UTF-8.
#pragma once

#include <functional>
#include <string>

namespace vexo {

struct AtomicFile {
    // Fills the file at the path it is given; false when it could not, with a reason when it
    // knows one (an empty reason is replaced by what the file system tells).
    using Writer = std::function<bool(const std::string& temporaryPath, std::wstring& error)>;

    // False with a reason naming `path` and the cause ("is a folder", "No space left on device").
    static bool Write(const std::string& path, const Writer& write, std::wstring& error);
    // The temporary file a write of `path` goes to.
    static std::string TemporaryPathOf(const std::string& path);

    // Why `path` cannot be read as a file ("no such file: P", "P is a folder", "P cannot be read:
    // Permission denied"); empty when it can.
    static std::wstring WhyNotReadable(const std::string& path);
};

} // namespace vexo
