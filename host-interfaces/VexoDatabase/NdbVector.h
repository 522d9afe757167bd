// A persisted vector of persisted objects, held by value. The untyped base lets the archive walk
// any such vector through its property schema.
#pragma once

#include "VexoDatabase/NdbObject.h"

#include <cstddef>
#include <vector>

namespace vexo {

// Code that holds only this base reaches items as NdbObject pointers, so an item type must derive
// from NdbObject.
class NdbVectorBase {
public:
    virtual ~NdbVectorBase() = default;
    virtual std::size_t GetCount() const = 0;
    virtual const NdbObject* GetItem(std::size_t i) const = 0;
    virtual NdbObject* GetItem(std::size_t i) = 0;
    virtual void ClearItems() = 0;
    virtual void EraseItem(std::size_t i) = 0;
    // Appends a default-constructed item and answers it.
    virtual NdbObject* AppendDefaultItem() = 0;
    virtual const ClassId& GetItemClassId() const = 0;

protected:
    NdbVectorBase() = default;
    // Copying is protected so that nobody copies a vector through a base reference, which would
    // leave the items behind.
    NdbVectorBase(const NdbVectorBase&) = default;
    NdbVectorBase& operator=(const NdbVectorBase&) = default;
};

template <typename Item>
class NdbVector final : public NdbVectorBase {
public:
    NdbVector() = default;
    NdbVector(const NdbVector&) = default;
    NdbVector(NdbVector&&) noexcept = default;
    NdbVector& operator=(const NdbVector&) = default;
    NdbVector& operator=(NdbVector&&) noexcept = default;

    const std::vector<Item>& GetItems() const { return m_items; }
    // Gives the vector itself for writing, so callers can add, remove or reorder items without
    // going through the base's methods.
    std::vector<Item>& GetItemsFW() { return m_items; }

    std::size_t GetCount() const override { return m_items.size(); }
    // With 3 items, index 3 gives null. The pointer leads into the vector's storage, so adding or
    // erasing items can invalidate it.
    const NdbObject* GetItem(std::size_t i) const override { return i < m_items.size() ? &m_items[i] : nullptr; }
    NdbObject* GetItem(std::size_t i) override { return i < m_items.size() ? &m_items[i] : nullptr; }
    void ClearItems() override { m_items.clear(); }
    void EraseItem(std::size_t i) override
    {
        // Later items move down: erasing index 1 of A, B, C leaves C at index 1, so a forward loop
        // must not advance after erasing.
        if (i < m_items.size()) m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    NdbObject* AppendDefaultItem() override
    {
        m_items.emplace_back();
        return &m_items.back();
    }
    // Asks the item type, not an item, so it also works on an empty vector.
    const ClassId& GetItemClassId() const override { return Item::GetClassId(); }

private:
    std::vector<Item> m_items;
};

} // namespace vexo
