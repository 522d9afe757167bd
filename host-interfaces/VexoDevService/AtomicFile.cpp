/*
 * Replaces a file by writing a temporary neighbour, flushing it and renaming it over the target,
 * and explains failures in readable text. Write checks the target and its folder first, then lets
 * the caller's writer fill the temporary file. If the writer, the flush or the rename fails, the
 * temporary file is removed and the reason goes into the error text.
 */
#include "VexoDevService/AtomicFile.h"

#include "VexoDevService/StringUtil.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vexo {

namespace {

namespace fs = std::filesystem;

std::wstring Wide(const std::string& s) { return StringUtil::ToWString(s); }
std::wstring SystemError(int code) { return Wide(std::strerror(code)); }

fs::path FolderOf(const std::string& path)
{
    // A bare name such as "a.txt" has no parent part, so the current folder stands in for it.
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Flushes a file (or a folder's entries) to the disk; 0 or the error number.
int Sync(const std::string& path, bool folder)
{
    const int fd = ::open(path.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The error number is taken before close, which could overwrite it.
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// What the file system says about a writer that failed without a reason.
std::wstring WhyWriteFailed(const std::string& temporary)
{
    // Opening the file again for writing brings up the error the writer probably met, such as a
    // missing permission. O_APPEND leaves the content alone, and a file created here is removed by
    // Write.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return SystemError(errno);
    ::close(fd);
    struct statvfs space {};
    // f_bavail counts the blocks open to ordinary users, so zero means full for them even if some
    // are reserved.
    if (::statvfs(FolderOf(temporary).c_str(), &space) == 0 && space.f_bavail == 0) return SystemError(ENOSPC);
    return L"the file could not be written completely";
}

} // namespace

std::string AtomicFile::TemporaryPathOf(const std::string& path) { return path + ".writing"; }

bool AtomicFile::Write(const std::string& path, const Writer& write, std::wstring& error)
{
    const std::wstring name = Wide(path);
    std::error_code ec;
    const fs::path folder = FolderOf(path);
    // Tested before the writer runs, because a rename could not put a file in place of a folder.
    if (fs::is_directory(path, ec)) {
        error = L"cannot write " + name + L": it is a folder";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = L"cannot write " + name + L": " +
                (fs::exists(folder, ec) ? L"its folder " + Wide(folder.string()) + L" is no folder"
                                        : L"its folder " + Wide(folder.string()) + L" does not exist");
        return false;
    }
    const std::string temporary = TemporaryPathOf(path);
    // A writer killed before it finished leaves its temporary file behind.
    fs::remove(temporary, ec);

    std::wstring why;
    bool ok = write(temporary, why);
    if (!ok && why.empty()) why = WhyWriteFailed(temporary);
    if (ok) {
        // The content must be on the disk before the rename; otherwise a crash could leave the
        // target's name on incomplete data.
        if (const int rc = Sync(temporary, false)) {
            why = SystemError(rc);
            ok = false;
        }
    }
    // The rename swaps the name in one step, so a reader opening the path finds either the old
    // file or the new one.
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = L"cannot replace " + name + L": " + SystemError(errno);
        fs::remove(temporary, ec);
        return false;
    }
    if (!ok) {
        error = L"cannot write " + name + L": " + why;
        fs::remove(temporary, ec);
        return false;
    }
    // The rename itself reaches the disk with the folder's entries.
    Sync(folder.string(), true);
    return true;
}

std::wstring AtomicFile::WhyNotReadable(const std::string& path)
{
    const std::wstring name = Wide(path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing path may set ec too and would then get the less exact
    // message.
    if (status.type() == fs::file_type::not_found) return L"no such file: " + name;
    if (ec) return name + L" cannot be read: " + Wide(ec.message());
    if (status.type() == fs::file_type::directory) return name + L" is a folder";
    if (status.type() != fs::file_type::regular) return name + L" is no regular file";
    // Actually opening the file takes in every access rule, which reading the permission bits
    // would not.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return name + L" cannot be read: " + SystemError(errno);
    ::close(fd);
    return L"";
}

} // namespace vexo
