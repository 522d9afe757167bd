// The persisted root of every element.
#pragma once

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"

namespace vexo {

class NdbElement : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(NdbElement, "vexo::NdbElement", NdbObjectSchematic, L"7E1B2C94-5A3D-4F6E-8B71-C0D9E2F3A415")
public:
    NdbElement() = default;
};

} // namespace vexo
