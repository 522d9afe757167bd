// Schemas of the model-family classes, made when the library loads.
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "OxaModelFamily/FamilySketchEditModeBehavior.h"

namespace tesk {

void RegisterModelFamilySchemas()
{
    using vexo::AddHostPropertySchema;
    using vexo::RegisterHostClassSchema;
    using S = FamilySketch2D;
    if (auto* s = RegisterHostClassSchema<S, vexo::IExternalObject>(L"vexo::IExternalObject", L"FamilySketch2D")) {
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchPlaneId", VEXO_MEMBER_OFFSET(S, m_sketchPlaneId));
        AddHostPropertySchema<vexo::NdbVector<vexo::NdbElementIdItem>>(s, L"CurveIds", VEXO_MEMBER_OFFSET(S, m_curveIds),
                                                                       L"vexo::NdbVector<NdbElementIdItem>");
        AddHostPropertySchema<vexo::NdbVector<vexo::NdbElementIdItem>>(s, L"ConstraintIds",
                                                                       VEXO_MEMBER_OFFSET(S, m_constraintIds),
                                                                       L"vexo::NdbVector<NdbElementIdItem>");
        AddHostPropertySchema<vexo::ElementId>(s, L"OwnerElementId", VEXO_MEMBER_OFFSET(S, m_ownerElementId));
        AddHostPropertySchema<vexo::Bool>(s, L"IsActive", VEXO_MEMBER_OFFSET(S, m_isActive));
    }
    if (auto* s = RegisterHostClassSchema<FamilyCurrentSketch, vexo::IExternalObject>(L"vexo::IExternalObject",
                                                                                      L"FamilyCurrentSketch"))
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchId", VEXO_MEMBER_OFFSET(FamilyCurrentSketch, m_sketchId));
    RegisterHostClassSchema<FamilySketchEditModeBehavior, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                    L"FamilySketchEditModeBehavior");
}

namespace {
const struct ModelFamilySchemaRegistrar {
    ModelFamilySchemaRegistrar() { RegisterModelFamilySchemas(); }
} g_modelFamilySchemaRegistrar;
} // namespace

} // namespace tesk
