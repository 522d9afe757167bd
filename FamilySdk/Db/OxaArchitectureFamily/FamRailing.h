// The railing of a railing family document and the sketch lookup it shares with the roof: both
// elements name their sketch by the id of the generic element that carries it.
#pragma once

#include "VexoFoundation/ElementId.h"

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;

// The 2D family sketch carried by the generic element `id` of `document`; null when there is no
// such element, it is no generic element, it carries nothing or what it carries is no 2D family
// sketch. `document` must not be null: every caller passes the document of an existing element.
IFamilySketch2D* GetFamilySketchOfGenericElement(vexo::IDocument* document, vexo::ElementId id);

} // namespace tesk
