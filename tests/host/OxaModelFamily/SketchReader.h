// An element of the tests whose one calculator reads a sketch's data id, as a form built from the
// sketch does, and counts its runs.
#pragma once

#include "VexoModel/Element.h"
#include "VexoModel/RegenDataId.h"

namespace familydoc {

class SketchReader : public vexo::Element {
    VEXO_NDB_HOST_CLASS(SketchReader, "familydoc::SketchReader", vexo::Element, L"F5000000-0000-4000-8000-000000000001")
public:
    SketchReader();
    static void Register();
    RegenDataId OutputId() const;

    RegenDataId input;
    int runs = 0;
};

} // namespace familydoc
