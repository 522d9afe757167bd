// An element with its implementation object. Module elements derive from it (through the
// family forms).
#pragma once

#include "VexoDatabase/ClassId.h"
#include "VexoModel/ElementDefaultImpl.h"

namespace vexo {

class Element : public ElementDefaultImpl<IElement> {
    VEXO_NDB_HOST_CLASS(Element, "vexo::Element", ElementDefaultImpl<IElement>, L"C4D81E6B-27A9-4B3F-9E05-6F2D8A1B7C39")
public:
    Element() = default;

    // Null when the host could not make the implementation object.
    ElementImpl* GetElementImpl() const { return GetElementImplObject(); }
    void SetClassificationUid(const ClassId& classId) { SetClassificationGuid(classId.GetGuid()); }
};

} // namespace vexo
