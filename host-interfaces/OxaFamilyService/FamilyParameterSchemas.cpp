// Schemas of the family data classes.
#include "OxaFamilyService/FamilyElement.h"
#include "OxaFamilyService/FamilyParameterDefinition.h"

namespace tesk {

// Ties each stored property name to a member's type and offset. The template argument has to match
// the member's declared type, so changing a member's type means changing its line here too.
// Private members of FamilyParameterDefinition are reachable because that class names this
// function a friend. When a registration returns null, the properties of that class are skipped
// and the next class is still tried.
void RegisterFamilyParameterSchemas()
{
    using vexo::AddHostPropertySchema;
    using vexo::RegisterHostClassSchema;
    using D = FamilyParameterDefinition;
    if (auto* s = RegisterHostClassSchema<D, vexo::Element>(L"vexo::Element", L"FamilyParameterDefinition")) {
        AddHostPropertySchema<std::int32_t>(s, L"ParameterType", VEXO_MEMBER_OFFSET(D, m_type));
        AddHostPropertySchema<vexo::Bool>(s, L"IsInstance", VEXO_MEMBER_OFFSET(D, m_isInstance));
        AddHostPropertySchema<std::wstring>(s, L"Formula", VEXO_MEMBER_OFFSET(D, m_formula));
        AddHostPropertySchema<std::int32_t>(s, L"ProcessType", VEXO_MEMBER_OFFSET(D, m_processType));
        AddHostPropertySchema<std::int32_t>(s, L"StorageType", VEXO_MEMBER_OFFSET(D, m_storageType));
        AddHostPropertySchema<vexo::Guid>(s, L"UnitUid", VEXO_MEMBER_OFFSET(D, m_unitUid));
        AddHostPropertySchema<vexo::Guid>(s, L"ParameterTypeUid", VEXO_MEMBER_OFFSET(D, m_parameterTypeUid));
        AddHostPropertySchema<vexo::Bool>(s, L"InFamily", VEXO_MEMBER_OFFSET(D, m_inFamily));
        // Registered with its owning wrapper type, as the member is declared, not as a bare
        // ParameterStaticValueList.
        AddHostPropertySchema<vexo::NdbOwnedObject<vexo::ParameterStaticValueList>>(s, L"StaticValues",
                                                                                   VEXO_MEMBER_OFFSET(D, m_staticValues));
    }
    // A value is no element of its own: its base is NdbObjectSchematic, and it is held in the
    // Values vector of a family type.
    if (auto* s = RegisterHostClassSchema<FamilyParameterValue, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                        L"FamilyParameterValue")) {
        // The value refers to its definition by element id but owns its storage through the
        // wrapper below.
        AddHostPropertySchema<vexo::ElementId>(s, L"DefinitionId", VEXO_MEMBER_OFFSET(FamilyParameterValue, m_definitionId));
        AddHostPropertySchema<vexo::NdbOwnedObject<vexo::IParameterValueStorage>>(
            s, L"Value", VEXO_MEMBER_OFFSET(FamilyParameterValue, m_value));
    }
    if (auto* s = RegisterHostClassSchema<FamilyTypeElement, vexo::Element>(L"vexo::Element", L"FamilyTypeElement"))
        AddHostPropertySchema<vexo::NdbOwnerVector<FamilyParameterValue>>(s, L"Values",
                                                                          VEXO_MEMBER_OFFSET(FamilyTypeElement, m_values));
    // The current type and the profile instance type are kept as ids, so the family element refers
    // to them without owning them.
    if (auto* s = RegisterHostClassSchema<FamilyElement, vexo::Element>(L"vexo::Element", L"FamilyElement")) {
        AddHostPropertySchema<vexo::Guid>(s, L"CategoryUid", VEXO_MEMBER_OFFSET(FamilyElement, m_categoryUid));
        AddHostPropertySchema<std::wstring>(s, L"ComponentName", VEXO_MEMBER_OFFSET(FamilyElement, m_componentName));
        AddHostPropertySchema<vexo::ElementId>(s, L"CurrentTypeId", VEXO_MEMBER_OFFSET(FamilyElement, m_currentTypeId));
        AddHostPropertySchema<vexo::ElementId>(s, L"BuiltInProfileInstanceTypeId",
                                               VEXO_MEMBER_OFFSET(FamilyElement, m_builtInProfileInstanceTypeId));
    }
}

} // namespace tesk
