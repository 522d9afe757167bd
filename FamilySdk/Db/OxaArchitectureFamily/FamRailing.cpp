#include "FamRailing.h"

#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IDocument.h"

namespace tesk {

IFamilySketch2D* GetFamilySketchOfGenericElement(vexo::IDocument* document, vexo::ElementId id)
{
    vexo::IElement* element = document->GetElement(id);
    if (!element) return nullptr;
    auto* generic = static_cast<vexo::IGenericElement*>(element->QueryObject(vexo::IGenericElement::ClassType()));
    if (!generic) return nullptr;
    vexo::IExternalObject* external = generic->GetExternalObject();
    if (!external) return nullptr;
    return static_cast<IFamilySketch2D*>(external->QueryObject(IFamilySketch2D::ClassType()));
}

} // namespace tesk
