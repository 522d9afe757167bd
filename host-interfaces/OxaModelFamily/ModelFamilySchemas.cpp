// Schemas of the model-family classes, made when the library loads.
#include "OxaModelFamily/FamilyAlignConstraint.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilyDiameterConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyFormBase.h"
#include "OxaModelFamily/FamilyGeometryConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "OxaModelFamily/FamilySketchEditModeBehavior.h"

namespace tesk {

namespace {

using vexo::AddHostPropertySchema;

// Saves repeating the parent for the classes that hang directly under vexo::IExternalObject. The
// schema pointer comes straight from RegisterHostClassSchema, and callers test it before they add
// properties, so a class that gets no schema is skipped and the classes after it are still
// registered.
template <typename T>
vexo::NdbClassSchema* RegisterExternal(const wchar_t* name)
{
    // The parent goes in both as a type and as text, and the two must name the same class:
    // NdbClassLevels::Of later uses the schema's parent name to find where the parent part of an
    // object starts.
    return vexo::RegisterHostClassSchema<T, vexo::IExternalObject>(L"vexo::IExternalObject", name);
}

// The members every constraint keeps, at the offsets of its class.
void AddConstraintProperties(vexo::NdbClassSchema* s, std::size_t data, std::size_t references)
{
    using D = FamilyConstraintData;
    // Offsets add up: `data` leads from the start of the object to its constraint data, and
    // offsetof leads on to the field. With the data at 64 and a field at 8 inside it, the property
    // lies at 72.
    AddHostPropertySchema<vexo::ElementId>(s, L"SketchId", data + offsetof(D, sketchId));
    AddHostPropertySchema<vexo::ElementId>(s, L"SketchPlaneId", data + offsetof(D, sketchPlaneId));
    AddHostPropertySchema<vexo::Coordinate3d>(s, L"Coordinate", data + offsetof(D, coordinate));
    // The width recorded is that of std::int32_t and values are archived as raw bytes, so this
    // field must stay four bytes wide.
    AddHostPropertySchema<std::int32_t>(s, L"ConstraintType", data + offsetof(D, type));
    // This offset comes in separately because the references are a member of the constraint class
    // itself, not of FamilyConstraintData. The archive writes each reference as a record of its
    // own below the constraint.
    AddHostPropertySchema<vexo::NdbOwnerVector<vexo::IGraphicsNodeReference>>(s, L"References", references);
}

// Adds the dimension part to a schema that already has the constraint part. `data` is the offset
// of the FamilyDimensionData member in the class that owns the schema.
void AddDimensionProperties(vexo::NdbClassSchema* s, std::size_t data)
{
    using D = FamilyDimensionData;
    AddHostPropertySchema<vexo::ElementId>(s, L"DimensionId", data + offsetof(D, dimensionId));
    AddHostPropertySchema<vexo::ElementId>(s, L"DrivingParameterId", data + offsetof(D, drivingParameterId));
    AddHostPropertySchema<vexo::Bool>(s, L"IsFinished", data + offsetof(D, finished));
    AddHostPropertySchema<vexo::Bool>(s, L"IsSignedDistance", data + offsetof(D, signedDistance));
    AddHostPropertySchema<vexo::Bool>(s, L"IsMeasured", data + offsetof(D, measured));
    AddHostPropertySchema<double>(s, L"Value", data + offsetof(D, value));
    AddHostPropertySchema<std::int32_t>(s, L"Side", data + offsetof(D, side));
    AddHostPropertySchema<std::int32_t>(s, L"RayA", data + offsetof(D, rayA));
    AddHostPropertySchema<std::int32_t>(s, L"RayB", data + offsetof(D, rayB));
    AddHostPropertySchema<vexo::Bool>(s, L"HoldsParallel", data + offsetof(D, parallel));
}

} // namespace

// A macro rather than a function, because the member offsets have to be taken by name in each
// concrete class, where the same member can lie at a different place.
#define OXA_CONSTRAINT_PROPERTIES(Class, schema)                                                                    \
    AddConstraintProperties(schema, VEXO_MEMBER_OFFSET(Class, m_constraint), VEXO_MEMBER_OFFSET(Class, m_references))
// Expands to two statements, so a use under an `if` needs braces. Without them the second
// statement would fall outside the `if`, where the schema variable no longer exists.
#define OXA_DIMENSION_PROPERTIES(Class, schema)                                                                     \
    OXA_CONSTRAINT_PROPERTIES(Class, schema);                                                                      \
    AddDimensionProperties(schema, VEXO_MEMBER_OFFSET(Class, m_dimension))

// Class and property names given here are part of the stored format. NdbArchive finds a property
// by owner class and name and then compares kind, type text and width, so renaming or retyping one
// makes records written before unreadable. Adding a property is harmless to old records: the
// member then keeps the value its constructor gave it.
void RegisterModelFamilySchemas()
{
    using vexo::RegisterHostClassSchema;
    using S = FamilySketch2D;
    if (auto* s = RegisterHostClassSchema<S, vexo::IExternalObject>(L"vexo::IExternalObject", L"FamilySketch2D")) {
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchPlaneId", VEXO_MEMBER_OFFSET(S, m_sketchPlaneId));
        // The type text is spelled out and stored with each record. Restoring compares it
        // character by character, so even another spelling of the same type would be refused.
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
    // No properties are added, so the returned schema is not needed. Registration alone lets the
    // archive create the class and write a record for it.
    RegisterHostClassSchema<FamilySketchEditModeBehavior, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                    L"FamilySketchEditModeBehavior");

    if (auto* s = RegisterExternal<FamilyDistanceConstraint>(L"FamilyDistanceConstraint")) {
        OXA_DIMENSION_PROPERTIES(FamilyDistanceConstraint, s);
    }
    if (auto* s = RegisterExternal<FamilyDistanceRatioConstraint>(L"FamilyDistanceRatioConstraint")) {
        OXA_DIMENSION_PROPERTIES(FamilyDistanceRatioConstraint, s);
    }
    if (auto* s = RegisterExternal<FamilyAngleConstraint>(L"FamilyAngleConstraint")) {
        using A = FamilyAngleConstraint;
        OXA_DIMENSION_PROPERTIES(A, s);
        // These follow the shared constraint and dimension properties. The diameter class below
        // uses some of the same names without a clash, since a stored property also carries the
        // name of its owner class.
        AddHostPropertySchema<vexo::Vector3d>(s, L"DimensionPosition", VEXO_MEMBER_OFFSET(A, m_position));
        AddHostPropertySchema<vexo::Bool>(s, L"DimensionFlag", VEXO_MEMBER_OFFSET(A, m_flag));
        AddHostPropertySchema<std::int32_t>(s, L"DimensionMode", VEXO_MEMBER_OFFSET(A, m_mode));
        AddHostPropertySchema<double>(s, L"DimensionRadius", VEXO_MEMBER_OFFSET(A, m_radius));
        AddHostPropertySchema<double>(s, L"DimensionOffset", VEXO_MEMBER_OFFSET(A, m_offset));
    }
    if (auto* s = RegisterExternal<FamilyDiameterConstraint>(L"FamilyDiameterConstraint")) {
        using D = FamilyDiameterConstraint;
        OXA_DIMENSION_PROPERTIES(D, s);
        AddHostPropertySchema<vexo::Vector3d>(s, L"DimensionPosition", VEXO_MEMBER_OFFSET(D, m_position));
        AddHostPropertySchema<double>(s, L"DimensionOffset", VEXO_MEMBER_OFFSET(D, m_offset));
    }
    if (auto* s = RegisterExternal<FamilyGeometryConstraint>(L"FamilyGeometryConstraint")) {
        // Constraint part only: this class and the align constraint register no dimension value or
        // parameter.
        OXA_CONSTRAINT_PROPERTIES(FamilyGeometryConstraint, s);
    }
    if (auto* s = RegisterExternal<FamilyAlignConstraint>(L"FamilyAlignConstraint")) {
        OXA_CONSTRAINT_PROPERTIES(FamilyAlignConstraint, s);
    }
    // Keeps sketch, plane, coordinate and references as direct members instead of inside
    // FamilyConstraintData, so the constraint macro does not fit and each offset is taken here.
    if (auto* s = RegisterExternal<FamilyMultiDistanceDimension>(L"FamilyMultiDistanceDimension")) {
        using M = FamilyMultiDistanceDimension;
        AddHostPropertySchema<vexo::NdbOwnerVector<vexo::IGraphicsNodeReference>>(s, L"References", VEXO_MEMBER_OFFSET(M, m_references));
        AddHostPropertySchema<vexo::Vector3d>(s, L"Position", VEXO_MEMBER_OFFSET(M, m_position));
        AddHostPropertySchema<double>(s, L"Offset", VEXO_MEMBER_OFFSET(M, m_offset));
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchId", VEXO_MEMBER_OFFSET(M, m_sketchId));
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchPlaneId", VEXO_MEMBER_OFFSET(M, m_sketchPlaneId));
        AddHostPropertySchema<vexo::Coordinate3d>(s, L"Coordinate", VEXO_MEMBER_OFFSET(M, m_coordinate));
        AddHostPropertySchema<vexo::Bool>(s, L"IsEqualSpacing", VEXO_MEMBER_OFFSET(M, m_equalSpacing));
        AddHostPropertySchema<vexo::ElementId>(s, L"ConstraintId", VEXO_MEMBER_OFFSET(M, m_constraintId));
    }
}

#undef OXA_DIMENSION_PROPERTIES
#undef OXA_CONSTRAINT_PROPERTIES

namespace {
// Its constructor runs while the globals of the library are initialised, before any caller needs
// the schemas. The order between source files is not fixed, so whatever registration reaches must
// already work when other globals are not built yet.
const struct ModelFamilySchemaRegistrar {
    ModelFamilySchemaRegistrar()
    {
        RegisterModelFamilySchemas();
        RegisterFamilyFormSchemas();
    }
} g_modelFamilySchemaRegistrar;
} // namespace

} // namespace tesk
