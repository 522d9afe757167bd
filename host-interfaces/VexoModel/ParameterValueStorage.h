// Values of parameters. A storage holds one value of one kind; storages are persisted objects,
// so a parameter value saves and loads with its document whatever its kind.
#pragma once

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoFoundation/Bool.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexo {

enum class ParameterStorageType { Double, Int, Bool, String, CurveByPoints };

class IParameterValueStorage : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(IParameterValueStorage, "vexo::IParameterValueStorage", NdbObjectSchematic,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F47")
public:
    virtual ParameterStorageType GetStorageType() const = 0;
    virtual OwnerPtr<IParameterValueStorage> CloneStorage() const = 0;
    virtual bool IsEqualTo(const IParameterValueStorage& other) const = 0;
    // A readable form of the value, for messages and listings.
    virtual std::wstring ToDisplayText() const = 0;

protected:
    IParameterValueStorage() = default;
};

class ParameterValueDouble final : public IParameterValueStorage {
    VEXO_NDB_HOST_CLASS(ParameterValueDouble, "vexo::ParameterValueDouble", IParameterValueStorage,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F48")
public:
    explicit ParameterValueDouble(double value = 0.0) : m_value(value) {}
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    ParameterStorageType GetStorageType() const override { return ParameterStorageType::Double; }
    OwnerPtr<IParameterValueStorage> CloneStorage() const override;
    bool IsEqualTo(const IParameterValueStorage& other) const override;
    std::wstring ToDisplayText() const override;

private:
    friend void RegisterParameterValueSchemas();
    double m_value;
};

class ParameterValueInt final : public IParameterValueStorage {
    VEXO_NDB_HOST_CLASS(ParameterValueInt, "vexo::ParameterValueInt", IParameterValueStorage,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F49")
public:
    explicit ParameterValueInt(std::int32_t value = 0) : m_value(value) {}
    std::int32_t GetValue() const { return m_value; }
    void SetValue(std::int32_t value) { m_value = value; }
    ParameterStorageType GetStorageType() const override { return ParameterStorageType::Int; }
    OwnerPtr<IParameterValueStorage> CloneStorage() const override;
    bool IsEqualTo(const IParameterValueStorage& other) const override;
    std::wstring ToDisplayText() const override;

private:
    friend void RegisterParameterValueSchemas();
    std::int32_t m_value;
};

class ParameterValueBool final : public IParameterValueStorage {
    VEXO_NDB_HOST_CLASS(ParameterValueBool, "vexo::ParameterValueBool", IParameterValueStorage,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4A")
public:
    explicit ParameterValueBool(bool value = false) : m_value(value ? 1 : 0) {}
    bool GetValue() const { return m_value != 0; }
    void SetValue(bool value) { m_value = value ? 1 : 0; }
    ParameterStorageType GetStorageType() const override { return ParameterStorageType::Bool; }
    OwnerPtr<IParameterValueStorage> CloneStorage() const override;
    bool IsEqualTo(const IParameterValueStorage& other) const override;
    std::wstring ToDisplayText() const override;

private:
    friend void RegisterParameterValueSchemas();
    Bool m_value;
};

class ParameterValueString : public IParameterValueStorage {
    VEXO_NDB_HOST_CLASS(ParameterValueString, "vexo::ParameterValueString", IParameterValueStorage,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4B")
public:
    explicit ParameterValueString(std::wstring value = {}) : m_value(std::move(value)) {}
    const std::wstring& GetValue() const { return m_value; }
    void SetValue(const std::wstring& value) { m_value = value; }
    ParameterStorageType GetStorageType() const override { return ParameterStorageType::String; }
    OwnerPtr<IParameterValueStorage> CloneStorage() const override;
    bool IsEqualTo(const IParameterValueStorage& other) const override;
    std::wstring ToDisplayText() const override { return m_value; }

private:
    friend void RegisterParameterValueSchemas();
    std::wstring m_value;
};

struct IParameterValueString {
    static OwnerPtr<IParameterValueStorage> Create(const std::wstring& text);
};

// One point of a curve value, with the type the curve gives it (only the number is kept).
class ParameterCurvePoint final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(ParameterCurvePoint, "vexo::ParameterCurvePoint", NdbObjectSchematic,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4C")
public:
    ParameterCurvePoint() = default;
    explicit ParameterCurvePoint(const Vector3d& p, std::int32_t type = 0) : m_point(p), m_type(type) {}
    const Vector3d& GetPoint() const { return m_point; }
    std::int32_t GetType() const { return m_type; }

private:
    friend void RegisterParameterValueSchemas();
    Vector3d m_point;
    std::int32_t m_type = 0;
};

// A curve given by its points in order (a polyline; closed when the last point equals the first),
// each with a point type (0 unless given).
class ParameterValueCurveByPoints final : public IParameterValueStorage {
    VEXO_NDB_HOST_CLASS(ParameterValueCurveByPoints, "vexo::ParameterValueCurveByPoints", IParameterValueStorage,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4D")
public:
    ParameterValueCurveByPoints() = default;
    explicit ParameterValueCurveByPoints(const std::vector<Vector3d>& points);
    // Point i takes type i; a point without a type takes 0, a type without a point is dropped.
    ParameterValueCurveByPoints(const std::vector<Vector3d>& points, const std::vector<std::int32_t>& pointTypes);
    // Two coordinate systems, each kept as its origin and the ends of its unit X and Y axes (six
    // points), so that GetCoordinates gives them back.
    ParameterValueCurveByPoints(const Coordinate3d& first, const Coordinate3d& second);
    std::vector<Vector3d> GetPoints() const;
    std::vector<std::int32_t> GetPointTypes() const;
    void SetPoints(const std::vector<Vector3d>& points);
    void SetPoints(const std::vector<Vector3d>& points, const std::vector<std::int32_t>& pointTypes);
    // The two systems of a value made from two; false (both untouched) for any other value.
    bool GetCoordinates(Coordinate3d& first, Coordinate3d& second) const;
    // One coordinate system, kept as its origin and the ends of its unit X and Y axes (three
    // points); GetValue gives it back, and false (`coordinate` untouched) for any other value.
    void SetValue(const Coordinate3d& coordinate);
    bool GetValue(Coordinate3d& coordinate) const;
    ParameterStorageType GetStorageType() const override { return ParameterStorageType::CurveByPoints; }
    OwnerPtr<IParameterValueStorage> CloneStorage() const override;
    bool IsEqualTo(const IParameterValueStorage& other) const override;
    std::wstring ToDisplayText() const override;

private:
    friend void RegisterParameterValueSchemas();
    NdbVector<ParameterCurvePoint> m_points;
};

struct IParameterValueCurveByPoints {
    static OwnerPtr<IParameterValueStorage> Create(const std::vector<Vector3d>& points = {});
};

// An allowed value of a parameter with the text it is shown with.
class IParameterValueDisplayString final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(IParameterValueDisplayString, "vexo::IParameterValueDisplayString", NdbObjectSchematic,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4E")
public:
    IParameterValueDisplayString() = default;
    static OwnerPtr<IParameterValueDisplayString> CreateParameterValueDisplayString(OwnerPtr<IParameterValueStorage> value,
                                                                                  const std::wstring& displayString);
    const IParameterValueStorage* GetValue() const { return m_value.Get(); }
    const std::wstring& GetDisplayString() const { return m_display; }

private:
    friend void RegisterParameterValueSchemas();
    NdbOwnedObject<IParameterValueStorage> m_value;
    std::wstring m_display;
};

// The list of values a parameter allows, in order.
class ParameterStaticValueList final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(ParameterStaticValueList, "vexo::ParameterStaticValueList", NdbObjectSchematic,
                        L"61F3A8D2-4B09-4E7C-9A15-D83C0E2B5F4F")
public:
    ParameterStaticValueList() = default;
    void AddValue(OwnerPtr<IParameterValueDisplayString> value);
    std::size_t GetCount() const { return m_values.GetCount(); }
    const IParameterValueDisplayString* GetValue(std::size_t i) const
    {
        return i < m_values.Items().size() ? m_values.Items()[i].get() : nullptr;
    }
    OwnerPtr<ParameterStaticValueList> Clone() const;

private:
    friend void RegisterParameterValueSchemas();
    NdbOwnerVector<IParameterValueDisplayString> m_values;
};

} // namespace vexo
