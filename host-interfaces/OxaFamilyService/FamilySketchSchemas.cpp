// Schemas of the sketch planes, sketch curves and reference lines.
#include "OxaFamilyService/Family2DSketchArc.h"
#include "OxaFamilyService/Family2DSketchEllipse.h"
#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/FamilyReferenceLine.h"
#include "OxaFamilyService/FamilySketchPlane.h"

#include <cstddef>

namespace tesk {

namespace {

// Registers T under its name with IExternalObject as the base schema. The callers test the result
// and add properties only when it is not null.
template <typename T>
vexo::NdbClassSchema* RegisterExternal(const wchar_t* name)
{
    return vexo::RegisterHostClassSchema<T, vexo::IExternalObject>(L"vexo::IExternalObject", name);
}

// The members every curve class keeps, at the class's own offsets.
template <typename Curve>
void AddCurveProperties(vexo::NdbClassSchema* s, std::size_t common)
{
    using D = Family2DSketchCurveData;
    // The shared data is a member struct of each curve class, so a property's offset is the sum of
    // two: where the struct starts in the class, plus where the field starts in the struct. With
    // the struct at 64 and a field at 8 the property lies at 72.
    vexo::AddHostPropertySchema<vexo::ElementId>(s, L"SketchId", common + offsetof(D, sketchId));
    vexo::AddHostPropertySchema<std::int32_t>(s, L"CoedgeId", common + offsetof(D, coedgeId));
    vexo::AddHostPropertySchema<vexo::ElementId>(s, L"SlopeArrowId", common + offsetof(D, slopeArrowId));
    vexo::AddHostPropertySchema<vexo::Bool>(s, L"IsReference", common + offsetof(D, isReference));
}

} // namespace

// Describes each class to the database as a list of named properties, each with a value type and a
// byte offset. The type given here has to be the member's own type, because the offset alone says
// nothing about what lies there.
void RegisterFamilySketchSchemas()
{
    using vexo::AddHostPropertySchema;
    using vexo::Vector2d;
    if (auto* s = RegisterExternal<FamilySketchPlane>(L"FamilySketchPlane")) {
        // The coordinate system is registered whole, as one value, and the two links beside it as
        // plain element ids.
        AddHostPropertySchema<vexo::Coordinate3d>(s, L"Coordinate", VEXO_MEMBER_OFFSET(FamilySketchPlane, m_coordinate));
        AddHostPropertySchema<vexo::ElementId>(s, L"SketchId", VEXO_MEMBER_OFFSET(FamilySketchPlane, m_sketchId));
        AddHostPropertySchema<vexo::ElementId>(s, L"ReferencePlaneId", VEXO_MEMBER_OFFSET(FamilySketchPlane, m_referencePlaneId));
    }
    if (auto* s = RegisterExternal<Family2DSketchLine>(L"Family2DSketchLine")) {
        // Adds the four shared curve properties first; the ends that follow are the line's own.
        AddCurveProperties<Family2DSketchLine>(s, VEXO_MEMBER_OFFSET(Family2DSketchLine, m_common));
        AddHostPropertySchema<Vector2d>(s, L"Start", VEXO_MEMBER_OFFSET(Family2DSketchLine, m_start));
        AddHostPropertySchema<Vector2d>(s, L"End", VEXO_MEMBER_OFFSET(Family2DSketchLine, m_end));
    }
    if (auto* s = RegisterExternal<Family2DSketchArc>(L"Family2DSketchArc")) {
        using A = Family2DSketchArc;
        // As for the line, the offset handed over is that of the shared struct inside this class,
        // so it differs from class to class.
        AddCurveProperties<A>(s, VEXO_MEMBER_OFFSET(A, m_common));
        AddHostPropertySchema<Vector2d>(s, L"Center", VEXO_MEMBER_OFFSET(A, m_center));
        AddHostPropertySchema<double>(s, L"Radius", VEXO_MEMBER_OFFSET(A, m_radius));
        AddHostPropertySchema<double>(s, L"StartAngle", VEXO_MEMBER_OFFSET(A, m_startAngle));
        AddHostPropertySchema<double>(s, L"EndAngle", VEXO_MEMBER_OFFSET(A, m_endAngle));
        // The flag is a vexo::Bool, not a C++ bool, and is registered as such so that its size
        // matches.
        AddHostPropertySchema<vexo::Bool>(s, L"CounterClockwise", VEXO_MEMBER_OFFSET(A, m_counterClockwise));
    }
    if (auto* s = RegisterExternal<Family2DSketchEllipse>(L"Family2DSketchEllipse")) {
        using E = Family2DSketchEllipse;
        AddCurveProperties<E>(s, VEXO_MEMBER_OFFSET(E, m_common));
        AddHostPropertySchema<Vector2d>(s, L"Center", VEXO_MEMBER_OFFSET(E, m_center));
        // The axis is a 2D vector beside the two radii, so the ellipse's direction is kept apart
        // from its size.
        AddHostPropertySchema<Vector2d>(s, L"Axis", VEXO_MEMBER_OFFSET(E, m_axis));
        AddHostPropertySchema<double>(s, L"AxisRadius", VEXO_MEMBER_OFFSET(E, m_axisRadius));
        AddHostPropertySchema<double>(s, L"CrossRadius", VEXO_MEMBER_OFFSET(E, m_crossRadius));
        AddHostPropertySchema<double>(s, L"StartAngle", VEXO_MEMBER_OFFSET(E, m_startAngle));
        AddHostPropertySchema<double>(s, L"EndAngle", VEXO_MEMBER_OFFSET(E, m_endAngle));
        AddHostPropertySchema<vexo::Bool>(s, L"CounterClockwise", VEXO_MEMBER_OFFSET(E, m_counterClockwise));
    }
    if (auto* s = RegisterExternal<Family2DSketchSlopeLine>(L"Family2DSketchSlopeLine")) {
        using L = Family2DSketchSlopeLine;
        // The slope line keeps its ends as the plain line does, and adds its mode, two heights and
        // an angle.
        AddCurveProperties<L>(s, VEXO_MEMBER_OFFSET(L, m_common));
        AddHostPropertySchema<Vector2d>(s, L"Start", VEXO_MEMBER_OFFSET(L, m_start));
        AddHostPropertySchema<Vector2d>(s, L"End", VEXO_MEMBER_OFFSET(L, m_end));
        // Registered as a 32-bit integer, not as an enum type.
        AddHostPropertySchema<std::int32_t>(s, L"DefinitionMode", VEXO_MEMBER_OFFSET(L, m_definitionMode));
        AddHostPropertySchema<double>(s, L"StartHeight", VEXO_MEMBER_OFFSET(L, m_startHeight));
        AddHostPropertySchema<double>(s, L"EndHeight", VEXO_MEMBER_OFFSET(L, m_endHeight));
        AddHostPropertySchema<double>(s, L"SlopeAngle", VEXO_MEMBER_OFFSET(L, m_slopeAngle));
    }
    // The reference line is no sketch curve: it has a work plane instead of a sketch and does not
    // get the shared curve properties.
    if (auto* s = RegisterExternal<FamilyReferenceLine>(L"FamilyReferenceLine")) {
        using R = FamilyReferenceLine;
        AddHostPropertySchema<vexo::ElementId>(s, L"WorkPlaneId", VEXO_MEMBER_OFFSET(R, m_workPlaneId));
        // Line and arc share one schema. The ends and the arc values are both registered, and this
        // flag tells which of them hold the geometry.
        AddHostPropertySchema<vexo::Bool>(s, L"IsArc", VEXO_MEMBER_OFFSET(R, m_isArc));
        AddHostPropertySchema<Vector2d>(s, L"Start", VEXO_MEMBER_OFFSET(R, m_start));
        AddHostPropertySchema<Vector2d>(s, L"End", VEXO_MEMBER_OFFSET(R, m_end));
        AddHostPropertySchema<Vector2d>(s, L"Center", VEXO_MEMBER_OFFSET(R, m_center));
        AddHostPropertySchema<double>(s, L"Radius", VEXO_MEMBER_OFFSET(R, m_radius));
        AddHostPropertySchema<double>(s, L"StartAngle", VEXO_MEMBER_OFFSET(R, m_startAngle));
        AddHostPropertySchema<double>(s, L"EndAngle", VEXO_MEMBER_OFFSET(R, m_endAngle));
        AddHostPropertySchema<vexo::Bool>(s, L"CounterClockwise", VEXO_MEMBER_OFFSET(R, m_counterClockwise));
        // The members for the cached curve, its frame and its validity get no property, as they
        // can be worked out again from the ones registered here.
        AddHostPropertySchema<vexo::Bool>(s, L"IsActive", VEXO_MEMBER_OFFSET(R, m_isActive));
    }
}

} // namespace tesk
