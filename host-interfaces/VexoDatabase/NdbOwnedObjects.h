// Persisted members that own other persisted objects of any class: one object (NdbOwnedObject)
// or an ordered list of them (NdbOwnerVector). The archive stores each owned object with its own
// class and restores it through that class's schema.
#pragma once

#include "VexoDatabase/NdbObject.h"
#include "VexoFoundation/OwnerPtr.h"

#include <cstddef>
#include <vector>

namespace vexo {

// Untyped access the archive uses.
class NdbOwnedObjectBase {
public:
    virtual ~NdbOwnedObjectBase() = default;
    virtual const NdbObject* GetObject() const = 0;
    // Takes `object`; false (object destroyed) when it is not of the member's class.
    virtual bool ResetObject(OwnerPtr<NdbObject> object) = 0;
};

template <typename T>
class NdbOwnedObject final : public NdbOwnedObjectBase {
public:
    NdbOwnedObject() = default;
    NdbOwnedObject(const NdbOwnedObject&) = delete;
    NdbOwnedObject& operator=(const NdbOwnedObject&) = delete;

    T* Get() const { return m_object.get(); }
    void Reset(OwnerPtr<T> object) { m_object = std::move(object); }
    OwnerPtr<T> Release() { return std::move(m_object); }

    const NdbObject* GetObject() const override { return m_object.get(); }
    bool ResetObject(OwnerPtr<NdbObject> object) override
    {
        if (!object) {
            m_object.reset();
            return true;
        }
        T* typed = QueryAs<T>(object.get());
        if (!typed) return false;
        object.release();
        m_object.reset(typed);
        return true;
    }

private:
    OwnerPtr<T> m_object;
};

class NdbOwnerVectorBase {
public:
    virtual ~NdbOwnerVectorBase() = default;
    virtual std::size_t GetCount() const = 0;
    virtual const NdbObject* GetObject(std::size_t i) const = 0;
    virtual void ClearObjects() = 0;
    // Appends `object`; false (object destroyed) when it is not of the item class.
    virtual bool AppendObject(OwnerPtr<NdbObject> object) = 0;
};

template <typename T>
class NdbOwnerVector final : public NdbOwnerVectorBase {
public:
    NdbOwnerVector() = default;
    NdbOwnerVector(const NdbOwnerVector&) = delete;
    NdbOwnerVector& operator=(const NdbOwnerVector&) = delete;

    std::vector<OwnerPtr<T>>& Items() { return m_items; }
    const std::vector<OwnerPtr<T>>& Items() const { return m_items; }

    std::size_t GetCount() const override { return m_items.size(); }
    const NdbObject* GetObject(std::size_t i) const override { return i < m_items.size() ? m_items[i].get() : nullptr; }
    void ClearObjects() override { m_items.clear(); }
    bool AppendObject(OwnerPtr<NdbObject> object) override
    {
        T* typed = object ? QueryAs<T>(object.get()) : nullptr;
        if (!typed) return false;
        object.release();
        m_items.emplace_back(typed);
        return true;
    }

private:
    std::vector<OwnerPtr<T>> m_items;
};

} // namespace vexo
