// Schemas of the element model's persisted classes, parents first, made when the library loads.
#include "VexoModel/Element.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/GraphicsSettingsElement.h"

namespace vexo {

void RegisterParameterValueSchemas();

void RegisterModelClassSchemas()
{
    using Impl = ElementDefaultImpl<IElement>;
    RegisterHostClassSchema<NdbElement, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"NdbElement");
    if (NdbClassSchema* s = RegisterHostClassSchema<Impl, NdbElement>(L"vexo::NdbElement", L"ElementDefaultImpl<IElement>")) {
        AddHostPropertySchema<ElementId>(s, L"ElementId", VEXO_MEMBER_OFFSET(Impl, m_elementId));
        AddHostPropertySchema<Guid>(s, L"CategoryUid", VEXO_MEMBER_OFFSET(Impl, m_categoryGuid));
        AddHostPropertySchema<std::wstring>(s, L"Name", VEXO_MEMBER_OFFSET(Impl, m_name));
        AddHostPropertySchema<Guid>(s, L"ImplementationUid", VEXO_MEMBER_OFFSET(Impl, m_implementationUid));
        AddHostPropertySchema<Guid>(s, L"ClassificationUid", VEXO_MEMBER_OFFSET(Impl, m_classificationUid));
        AddHostPropertySchema<Guid>(s, L"BuiltInUid", VEXO_MEMBER_OFFSET(Impl, m_builtInUid));
    }
    RegisterHostClassSchema<Element, Impl>(L"vexo::ElementDefaultImpl<vexo::IElement>", L"Element");
    RegisterHostClassSchema<IExternalObject, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"IExternalObject");
    if (NdbClassSchema* s = RegisterHostClassSchema<GenericElement, Element>(L"vexo::Element", L"GenericElement"))
        AddHostPropertySchema<NdbOwnedObject<IExternalObject>>(s, L"ExternalObject",
                                                              VEXO_MEMBER_OFFSET(GenericElement, m_external));
    if (NdbClassSchema* s = RegisterHostClassSchema<GraphicsStyleElement, Element>(L"vexo::Element", L"GraphicsStyleElement"))
        AddHostPropertySchema<Guid>(s, L"StyledCategory", VEXO_MEMBER_OFFSET(GraphicsStyleElement, m_styledCategory));
    RegisterHostClassSchema<ElementRegenerationBehavior, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                             L"ElementRegenerationBehavior");
    RegisterHostClassSchema<ElementTransformationComponent, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                L"ElementTransformationComponent");
    RegisterHostClassSchema<ElementCopyStrategyComponent, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                              L"ElementCopyStrategyComponent");
    RegisterHostClassSchema<ElementCopyWithConstraintsStrategyComponent, ElementCopyStrategyComponent>(
        L"vexo::ElementCopyStrategyComponent", L"ElementCopyWithConstraintsStrategyComponent");
    RegisterParameterValueSchemas();
}

namespace {
const struct ModelSchemaRegistrar {
    ModelSchemaRegistrar() { RegisterModelClassSchemas(); }
} g_modelSchemaRegistrar;
} // namespace

} // namespace vexo
