// Archive files: the records of an archive and a few named texts (meta data) in one SQLite file.
// Writing goes to a temporary file in one transaction and replaces the target only when complete
// and flushed (AtomicFile), so a failed write leaves the previous file as it was. Reading checks
// that the file is an archive of a known format and that its content, meta data included, matches
// the digest written with it, so a damaged, truncated or foreign file is refused with a reason and
// nothing is half read. The digest finds damage, not intent: whoever edits a file can write a new
// one (Reseal).
#pragma once

#include "VexoDatabase/NdbArchive.h"

#include <map>
#include <string>
#include <vector>

namespace vexo {

struct NdbArchiveFile {
    static bool Write(const std::string& path, const std::map<std::string, std::string>& meta,
                      const std::vector<NdbArchiveObject>& records, std::wstring& error);
    static bool Read(const std::string& path, std::map<std::string, std::string>& meta,
                     std::vector<NdbArchiveObject>& records, std::wstring& error);
    // Writes the digest of the file's content as it stands (after an edit outside the host),
    // in the current version of the format.
    static bool Reseal(const std::string& path, std::wstring& error);
};

} // namespace vexo
