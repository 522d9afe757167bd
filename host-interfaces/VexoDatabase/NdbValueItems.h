// Items of persisted lists of plain values: an NdbVector holds persisted objects, so a list of
// element ids or of integers is a vector of these one-value items.
#pragma once

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoFoundation/ElementId.h"

#include <cstdint>
#include <vector>

namespace vexo {

class NdbElementIdItem final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(NdbElementIdItem, "vexo::NdbElementIdItem", NdbObjectSchematic,
                        L"9D2C41A7-3E58-4B06-8F1A-C7E5D20B6A31")
public:
    NdbElementIdItem() = default;
    explicit NdbElementIdItem(const ElementId& id) : m_id(id) {}
    const ElementId& Get() const { return m_id; }

private:
    friend void RegisterValueItemSchemas();
    ElementId m_id;
};

class NdbInt64Item final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(NdbInt64Item, "vexo::NdbInt64Item", NdbObjectSchematic, L"9D2C41A7-3E58-4B06-8F1A-C7E5D20B6A32")
public:
    NdbInt64Item() = default;
    explicit NdbInt64Item(std::int64_t value) : m_value(value) {}
    std::int64_t Get() const { return m_value; }

private:
    friend void RegisterValueItemSchemas();
    std::int64_t m_value = 0;
};

// Conversions between such vectors and plain vectors.
inline std::vector<ElementId> ToIds(const NdbVector<NdbElementIdItem>& items)
{
    std::vector<ElementId> ids;
    ids.reserve(items.GetCount());
    for (const NdbElementIdItem& i : items.GetItems()) ids.push_back(i.Get());
    return ids;
}
inline void AssignIds(NdbVector<NdbElementIdItem>& items, const std::vector<ElementId>& ids)
{
    std::vector<NdbElementIdItem>& out = items.GetItemsFW();
    out.clear();
    for (const ElementId& id : ids) out.emplace_back(id);
}

} // namespace vexo
