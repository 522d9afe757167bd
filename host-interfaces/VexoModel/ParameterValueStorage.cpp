/*
 * Implements the typed values a parameter can hold, their copies, comparison and display text, and
 * registers their schemas. Callers work through IParameterValueStorage; comparison finds the
 * concrete class with a cast, so values of different classes are unequal. The points value also
 * stores one or two coordinate systems as plain points and checks their shape when reading them
 * back. Display strings pair a value with text, and a static list owns such pairs and copies them
 * deeply.
 */
#include "VexoModel/ParameterValueStorage.h"

#include "VexoDevService/StringUtil.h"

#include <cmath>

namespace vexo {

namespace {
// Yields null when the storage is of another class, which the comparisons below turn into "not
// equal" instead of an error.
template <typename T>
const T* As(const IParameterValueStorage& s)
{
    return dynamic_cast<const T*>(&s);
}
} // namespace

OwnerPtr<IParameterValueStorage> ParameterValueDouble::CloneStorage() const { return std::make_unique<ParameterValueDouble>(m_value); }
bool ParameterValueDouble::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueDouble>(o);
    // Exact comparison without tolerance: a stored 0.1 + 0.2 is not equal to a stored 0.3.
    return d && d->m_value == m_value;
}
std::wstring ParameterValueDouble::ToDisplayText() const { return StringUtil::ToWString(m_value, 17); }

OwnerPtr<IParameterValueStorage> ParameterValueInt::CloneStorage() const { return std::make_unique<ParameterValueInt>(m_value); }
bool ParameterValueInt::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueInt>(o);
    // The class counts as well as the number, so an integer 3 is not equal to a double 3.0.
    return d && d->m_value == m_value;
}
std::wstring ParameterValueInt::ToDisplayText() const { return std::to_wstring(m_value); }

OwnerPtr<IParameterValueStorage> ParameterValueBool::CloneStorage() const { return std::make_unique<ParameterValueBool>(GetValue()); }
bool ParameterValueBool::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueBool>(o);
    return d && d->GetValue() == GetValue();
}
std::wstring ParameterValueBool::ToDisplayText() const { return GetValue() ? L"true" : L"false"; }

OwnerPtr<IParameterValueStorage> ParameterValueString::CloneStorage() const { return std::make_unique<ParameterValueString>(m_value); }
bool ParameterValueString::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueString>(o);
    return d && d->m_value == m_value;
}

OwnerPtr<IParameterValueStorage> IParameterValueString::Create(const std::wstring& text)
{
    return std::make_unique<ParameterValueString>(text);
}

ParameterValueCurveByPoints::ParameterValueCurveByPoints(const std::vector<Vector3d>& points) { SetPoints(points); }

ParameterValueCurveByPoints::ParameterValueCurveByPoints(const std::vector<Vector3d>& points,
                                                         const std::vector<std::int32_t>& pointTypes)
{
    SetPoints(points, pointTypes);
}

// Writes six points, three for each system: the origin, the end of X and the end of Y. An origin
// of (1,2,3) with world axes gives (1,2,3), (2,2,3) and (1,3,3). The third axis is not stored.
// GetCoordinates depends on this order.
ParameterValueCurveByPoints::ParameterValueCurveByPoints(const Coordinate3d& first, const Coordinate3d& second)
{
    SetPoints({first.Origin(), first.Origin() + first.X(), first.Origin() + first.Y(), second.Origin(),
               second.Origin() + second.X(), second.Origin() + second.Y()});
}

std::vector<Vector3d> ParameterValueCurveByPoints::GetPoints() const
{
    std::vector<Vector3d> out;
    for (const auto& p : m_points.GetItems()) out.push_back(p.GetPoint());
    return out;
}

std::vector<std::int32_t> ParameterValueCurveByPoints::GetPointTypes() const
{
    std::vector<std::int32_t> out;
    for (const auto& p : m_points.GetItems()) out.push_back(p.GetType());
    return out;
}

// Passing no types resets the type of every point to 0, including those set earlier.
void ParameterValueCurveByPoints::SetPoints(const std::vector<Vector3d>& points) { SetPoints(points, {}); }

void ParameterValueCurveByPoints::SetPoints(const std::vector<Vector3d>& points, const std::vector<std::int32_t>& pointTypes)
{
    auto& items = m_points.GetItemsFW();
    items.clear();
    // Missing types become 0 and surplus ones are ignored: three points with the types {5} are
    // stored with 5, 0 and 0.
    for (std::size_t i = 0; i < points.size(); ++i) items.emplace_back(points[i], i < pointTypes.size() ? pointTypes[i] : 0);
}

namespace {

// The system whose origin and unit axis ends are points `at`, `at` + 1 and `at` + 2; false when
// the axes are not unit and square.
bool SystemAt(const std::vector<Vector3d>& p, std::size_t at, Coordinate3d& out)
{
    // Reads three points from `at` without checking the size, so callers must test the count
    // first.
    const Vector3d x = p[at + 1] - p[at], y = p[at + 2] - p[at];
    // The axes come from subtracting points that were made by addition, so rounding can leave them
    // slightly off. A length of 1.0000000005 passes the 1e-9 limit, while 1.00000001 does not.
    if (std::fabs(x.Length() - 1.0) > 1e-9 || std::fabs(y.Length() - 1.0) > 1e-9 || std::fabs(x.Dot(y)) > 1e-9) return false;
    out = Coordinate3d(p[at], x, y);
    return true;
}

} // namespace

bool ParameterValueCurveByPoints::GetCoordinates(Coordinate3d& first, Coordinate3d& second) const
{
    const std::vector<Vector3d> p = GetPoints();
    Coordinate3d a, b;
    // The count is tested first because SystemAt indexes up to point 5. Both systems are read into
    // locals, so a bad second one leaves the caller's `first` unchanged too.
    if (p.size() != 6 || !SystemAt(p, 0, a) || !SystemAt(p, 3, b)) return false;
    first = a;
    second = b;
    return true;
}

void ParameterValueCurveByPoints::SetValue(const Coordinate3d& c)
{
    // The same three-point layout as one half of the six-point form, which lets SystemAt read
    // either.
    SetPoints({c.Origin(), c.Origin() + c.X(), c.Origin() + c.Y()});
}

bool ParameterValueCurveByPoints::GetValue(Coordinate3d& coordinate) const
{
    const std::vector<Vector3d> p = GetPoints();
    // Nothing records that the points were meant as a system: three points set as a curve also
    // read as one if they happen to be unit and square. On failure `coordinate` is left as it was.
    return p.size() == 3 && SystemAt(p, 0, coordinate);
}

OwnerPtr<IParameterValueStorage> ParameterValueCurveByPoints::CloneStorage() const
{
    // The types are passed along because the constructor that takes points alone would set them to
    // 0.
    return std::make_unique<ParameterValueCurveByPoints>(GetPoints(), GetPointTypes());
}

bool ParameterValueCurveByPoints::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueCurveByPoints>(o);
    // Order matters, and equal points with different types make different values.
    return d && d->GetPoints() == GetPoints() && d->GetPointTypes() == GetPointTypes();
}

std::wstring ParameterValueCurveByPoints::ToDisplayText() const
{
    std::wstring out;
    // Points are written as "(x,y,z)" with one space between them; the test for empty text keeps
    // the space from the first. No points give an empty text.
    for (const Vector3d& p : GetPoints())
        out += (out.empty() ? L"(" : L" (") + StringUtil::ToWString(p.X(), 17) + L"," + StringUtil::ToWString(p.Y(), 17) +
               L"," + StringUtil::ToWString(p.Z(), 17) + L")";
    return out;
}

OwnerPtr<IParameterValueStorage> IParameterValueCurveByPoints::Create(const std::vector<Vector3d>& points)
{
    return std::make_unique<ParameterValueCurveByPoints>(points);
}

OwnerPtr<IParameterValueDisplayString> IParameterValueDisplayString::CreateParameterValueDisplayString(
    OwnerPtr<IParameterValueStorage> value, const std::wstring& displayString)
{
    // Refusing a null value here is what lets ParameterStaticValueList::Clone use the value of a
    // pair without a test.
    if (!value) return nullptr;
    auto d = std::make_unique<IParameterValueDisplayString>();
    d->m_value.Reset(std::move(value));
    d->m_display = displayString;
    return d;
}

void ParameterStaticValueList::AddValue(OwnerPtr<IParameterValueDisplayString> value)
{
    // A null is dropped silently, so the result of a refused creation can be passed straight in
    // and the list gains no empty entry.
    if (value) m_values.Items().push_back(std::move(value));
}

OwnerPtr<ParameterStaticValueList> ParameterStaticValueList::Clone() const
{
    auto copy = std::make_unique<ParameterStaticValueList>();
    // Each value is cloned and paired again with its text, so the copy shares no storage with the
    // original and keeps the order.
    for (const auto& v : m_values.Items())
        copy->AddValue(IParameterValueDisplayString::CreateParameterValueDisplayString(v->GetValue()->CloneStorage(),
                                                                                      v->GetDisplayString()));
    return copy;
}

// Called from RegisterModelClassSchemas. The storage base comes first because the value classes
// name it as their parent.
void RegisterParameterValueSchemas()
{
    RegisterHostClassSchema<IParameterValueStorage, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"IParameterValueStorage");
    if (auto* s = RegisterHostClassSchema<ParameterValueDouble, IParameterValueStorage>(L"vexo::IParameterValueStorage",
                                                                                      L"ParameterValueDouble"))
        AddHostPropertySchema<double>(s, L"Value", VEXO_MEMBER_OFFSET(ParameterValueDouble, m_value));
    if (auto* s = RegisterHostClassSchema<ParameterValueInt, IParameterValueStorage>(L"vexo::IParameterValueStorage",
                                                                                   L"ParameterValueInt"))
        AddHostPropertySchema<std::int32_t>(s, L"Value", VEXO_MEMBER_OFFSET(ParameterValueInt, m_value));
    if (auto* s = RegisterHostClassSchema<ParameterValueBool, IParameterValueStorage>(L"vexo::IParameterValueStorage",
                                                                                    L"ParameterValueBool"))
        AddHostPropertySchema<Bool>(s, L"Value", VEXO_MEMBER_OFFSET(ParameterValueBool, m_value));
    if (auto* s = RegisterHostClassSchema<ParameterValueString, IParameterValueStorage>(L"vexo::IParameterValueStorage",
                                                                                      L"ParameterValueString"))
        AddHostPropertySchema<std::wstring>(s, L"Value", VEXO_MEMBER_OFFSET(ParameterValueString, m_value));
    // Not a value class itself but the item of the points list, so its parent is the general base.
    // Point and type are stored together, which keeps the two lists in step.
    if (auto* s = RegisterHostClassSchema<ParameterCurvePoint, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                 L"ParameterCurvePoint"))
    {
        AddHostPropertySchema<Vector3d>(s, L"Point", VEXO_MEMBER_OFFSET(ParameterCurvePoint, m_point));
        AddHostPropertySchema<std::int32_t>(s, L"Type", VEXO_MEMBER_OFFSET(ParameterCurvePoint, m_type));
    }
    if (auto* s = RegisterHostClassSchema<ParameterValueCurveByPoints, IParameterValueStorage>(
            L"vexo::IParameterValueStorage", L"ParameterValueCurveByPoints"))
        AddHostPropertySchema<NdbVector<ParameterCurvePoint>>(s, L"Points",
                                                              VEXO_MEMBER_OFFSET(ParameterValueCurveByPoints, m_points),
                                                              L"vexo::NdbVector<ParameterCurvePoint>");
    // Despite its prefix this is a concrete class that is created directly, so it has members to
    // register.
    if (auto* s = RegisterHostClassSchema<IParameterValueDisplayString, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                          L"IParameterValueDisplayString")) {
        AddHostPropertySchema<NdbOwnedObject<IParameterValueStorage>>(s, L"Value",
                                                                      VEXO_MEMBER_OFFSET(IParameterValueDisplayString, m_value));
        AddHostPropertySchema<std::wstring>(s, L"DisplayString", VEXO_MEMBER_OFFSET(IParameterValueDisplayString, m_display));
    }
    if (auto* s = RegisterHostClassSchema<ParameterStaticValueList, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                      L"ParameterStaticValueList"))
        AddHostPropertySchema<NdbOwnerVector<IParameterValueDisplayString>>(
            s, L"Values", VEXO_MEMBER_OFFSET(ParameterStaticValueList, m_values));
}

} // namespace vexo
