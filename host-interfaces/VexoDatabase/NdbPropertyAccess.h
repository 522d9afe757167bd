// Reading and writing a persisted member of an object by its property name, through the class
// schemas (any level of the object's class chain), as a host does for objects whose classes it
// does not know at compile time. Writes are announced like every persisted write.
#pragma once

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbPropertyType.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace vexo {

class NdbObject;

struct NdbPropertyAccess {
    // The address of the named property's member and its schema; null when the object's classes
    // register no property of that name.
    static void* Locate(const NdbObject& object, const std::wstring& name, const NdbPropertySchema** schema);

    // False (nothing read or written) when there is no such property or it is stored otherwise
    // than T (another kind or width).
    template <typename T>
    static bool Get(const NdbObject& object, const std::wstring& name, T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "fixed-width values only");
        const NdbPropertySchema* p = nullptr;
        void* at = Locate(object, name, &p);
        if (!at || !Fits<T>(*p)) return false;
        std::memcpy(&value, at, sizeof(T));
        return true;
    }

    template <typename T>
    static bool Set(NdbObject& object, const std::wstring& name, const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "fixed-width values only");
        const NdbPropertySchema* p = nullptr;
        void* at = Locate(object, name, &p);
        if (!at || !Fits<T>(*p)) return false;
        NdbDataChangeUtils::ValidatePropertyChange(&object);
        NdbDataChangeUtils::NotifyElementPreChange(&object);
        std::memcpy(at, &value, sizeof(T));
        NdbDataChangeUtils::NotifyElementPostChange(&object);
        return true;
    }

private:
    template <typename T>
    static bool Fits(const NdbPropertySchema& p)
    {
        constexpr NdbPropertyCodes c = NdbPropertyTypeTraits<T>::codes;
        return p.kind == c.kind && p.width == c.width && static_cast<std::size_t>(p.width) == sizeof(T);
    }
};

} // namespace vexo
