// Writes a body to a file for other programs: STEP (exact geometry, millimetres) or STL (a
// triangle mesh within GeometryTolerances::STL_LINEAR_DEFLECTION of the surface). The path is
// UTF-8; an existing file is replaced. False for a null body, an empty body or a file that could
// not be written.
#pragma once

#include "VexoGeometryInterface/IBody.h"

#include <string>

namespace vexo {

class GBodyExport {
public:
    static bool ExportStep(const IBody* body, const std::string& path);
    // Binary STL.
    static bool ExportStl(const IBody* body, const std::string& path);
};

} // namespace vexo
