/*
 * Registers the two one-value item classes, each with its single property, during static
 * initialisation.
 */
#include "VexoDatabase/NdbValueItems.h"

namespace vexo {

void RegisterValueItemSchemas()
{
    // Registration answers null for a class id already known, so calling this again adds no second
    // property.
    if (auto* s = RegisterHostClassSchema<NdbElementIdItem, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"NdbElementIdItem"))
        AddHostPropertySchema<ElementId>(s, L"Id", VEXO_MEMBER_OFFSET(NdbElementIdItem, m_id));
    if (auto* s = RegisterHostClassSchema<NdbInt64Item, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"NdbInt64Item"))
        AddHostPropertySchema<std::int64_t>(s, L"Value", VEXO_MEMBER_OFFSET(NdbInt64Item, m_value));
}

namespace {
const struct ValueItemSchemaRegistrar {
    ValueItemSchemaRegistrar() { RegisterValueItemSchemas(); }
} g_valueItemSchemaRegistrar;
} // namespace

} // namespace vexo
