// Writes a body to a file for other programs: STEP (exact geometry, millimetres) or STL (a
// triangle mesh within GeometryTolerances::STL_LINEAR_DEFLECTION of the surface). The path is
// UTF-8. The file is written as a whole (AtomicFile): an existing file is replaced only by a
// complete new one, and a write that fails on the way (a full disk, a blocked path) leaves it as
// it was. False, with the reason in `error` when given, for a null body, an empty body or a file
// that could not be written.
#pragma once

#include "VexoGeometryInterface/IBody.h"

#include <string>

namespace vexo {

class GBodyExport {
public:
    static bool ExportStep(const IBody* body, const std::string& path, std::wstring* error = nullptr);
    // Binary STL.
    static bool ExportStl(const IBody* body, const std::string& path, std::wstring* error = nullptr);
};

} // namespace vexo
