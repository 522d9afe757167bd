// The host's sole-owner pointer. Everything the host or a module creates (curves, bodies,
// components, objects made by a schema factory) is handed over as one.
#pragma once

#include <memory>
#include <utility>

namespace vexo {

template <typename T>
using OwnerPtr = std::unique_ptr<T>;

template <typename T, typename... Args>
OwnerPtr<T> NewOwnerPtr(Args&&... args)
{
    return OwnerPtr<T>(new T(std::forward<Args>(args)...));
}

// Moves ownership into a pointer of a base type.
template <typename Base, typename Derived>
OwnerPtr<Base> TransferOwnership(OwnerPtr<Derived>&& p)
{
    return OwnerPtr<Base>(p.release());
}

} // namespace vexo
