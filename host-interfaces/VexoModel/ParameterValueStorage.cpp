#include "VexoModel/ParameterValueStorage.h"

#include "VexoDevService/StringUtil.h"

#include <cmath>

namespace vexo {

namespace {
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
    return d && d->m_value == m_value;
}
std::wstring ParameterValueDouble::ToDisplayText() const { return StringUtil::ToWString(m_value, 17); }

OwnerPtr<IParameterValueStorage> ParameterValueInt::CloneStorage() const { return std::make_unique<ParameterValueInt>(m_value); }
bool ParameterValueInt::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueInt>(o);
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

void ParameterValueCurveByPoints::SetPoints(const std::vector<Vector3d>& points) { SetPoints(points, {}); }

void ParameterValueCurveByPoints::SetPoints(const std::vector<Vector3d>& points, const std::vector<std::int32_t>& pointTypes)
{
    auto& items = m_points.GetItemsFW();
    items.clear();
    for (std::size_t i = 0; i < points.size(); ++i) items.emplace_back(points[i], i < pointTypes.size() ? pointTypes[i] : 0);
}

bool ParameterValueCurveByPoints::GetCoordinates(Coordinate3d& first, Coordinate3d& second) const
{
    const std::vector<Vector3d> p = GetPoints();
    if (p.size() != 6) return false;
    const Vector3d axes[4] = {p[1] - p[0], p[2] - p[0], p[4] - p[3], p[5] - p[3]};
    for (const Vector3d& a : axes)
        if (std::fabs(a.Length() - 1.0) > 1e-9) return false;
    if (std::fabs(axes[0].Dot(axes[1])) > 1e-9 || std::fabs(axes[2].Dot(axes[3])) > 1e-9) return false;
    first = Coordinate3d(p[0], axes[0], axes[1]);
    second = Coordinate3d(p[3], axes[2], axes[3]);
    return true;
}

OwnerPtr<IParameterValueStorage> ParameterValueCurveByPoints::CloneStorage() const
{
    return std::make_unique<ParameterValueCurveByPoints>(GetPoints(), GetPointTypes());
}

bool ParameterValueCurveByPoints::IsEqualTo(const IParameterValueStorage& o) const
{
    const auto* d = As<ParameterValueCurveByPoints>(o);
    return d && d->GetPoints() == GetPoints() && d->GetPointTypes() == GetPointTypes();
}

std::wstring ParameterValueCurveByPoints::ToDisplayText() const
{
    std::wstring out;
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
    if (!value) return nullptr;
    auto d = std::make_unique<IParameterValueDisplayString>();
    d->m_value.Reset(std::move(value));
    d->m_display = displayString;
    return d;
}

void ParameterStaticValueList::AddValue(OwnerPtr<IParameterValueDisplayString> value)
{
    if (value) m_values.Items().push_back(std::move(value));
}

OwnerPtr<ParameterStaticValueList> ParameterStaticValueList::Clone() const
{
    auto copy = std::make_unique<ParameterStaticValueList>();
    for (const auto& v : m_values.Items())
        copy->AddValue(IParameterValueDisplayString::CreateParameterValueDisplayString(v->GetValue()->CloneStorage(),
                                                                                      v->GetDisplayString()));
    return copy;
}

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
