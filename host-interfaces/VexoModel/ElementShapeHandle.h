// Element shape handles: the small elements a view shows on another element's shape for the user
// to grab and drag. They carry nothing of their own beyond what every element keeps.
#pragma once

#include "VexoModel/Element.h"

namespace vexo {

class ElementShapeHandle final : public Element {
    VEXO_NDB_HOST_CLASS(ElementShapeHandle, "vexo::ElementShapeHandle", Element, L"7D24A6E1-0B57-4E3C-9F18-5C2A8E6B4D01")
public:
    ElementShapeHandle() = default;
};

} // namespace vexo
