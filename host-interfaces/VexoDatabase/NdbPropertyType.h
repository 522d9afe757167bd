// The four codes a property registration passes for each member type: property-schema kind,
// integer-or-float kind, integer base, width in bytes. Enums are stored as 32-bit integers.
#pragma once

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoFoundation/Bool.h"
#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/Guid.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace vexo {

// The member order matters: the specialisations below fill the codes by position.
struct NdbPropertyCodes {
    int kind;
    int numberKind;
    int integerBase;
    int width;
};

// Declared without a definition, so asking for the codes of an unsupported type stops compilation.
// Enable lets the enum specialisation apply to enums alone.
template <typename T, typename Enable = void>
struct NdbPropertyTypeTraits; // no codes: such a member cannot be persisted

template <>
struct NdbPropertyTypeTraits<double> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_FLOAT, 0, 8};
    static constexpr const wchar_t* typeText = L"double";
};
template <>
struct NdbPropertyTypeTraits<std::int32_t> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_INT, 1, 4};
    static constexpr const wchar_t* typeText = L"int32_t";
};
template <>
struct NdbPropertyTypeTraits<std::int64_t> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_INT, 1, 8};
    static constexpr const wchar_t* typeText = L"int64_t";
};
// Has the same codes as int32_t, so NdbPropertyAccess reads such a property as either type. There
// is no typeText, so a registration must pass its own text.
template <typename E>
struct NdbPropertyTypeTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(sizeof(E) == 4, "persisted enums are 32-bit");
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_INT, 1, 4};
};
template <>
struct NdbPropertyTypeTraits<Bool> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_BOOL, 1, 1};
    static constexpr const wchar_t* typeText = L"Bool";
};
template <>
struct NdbPropertyTypeTraits<ElementId> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_ELEMENT_ID, NDB_NUMBER_ID, 1, 8};
    static constexpr const wchar_t* typeText = L"ElementId";
};
template <>
struct NdbPropertyTypeTraits<std::wstring> {
    // 32 is the size of the string object itself, whatever the length of its text; the assertion
    // at the end checks it.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_WSTRING, NDB_NUMBER_NONE, 0, 32};
    static constexpr const wchar_t* typeText = L"std::wstring";
};
template <>
struct NdbPropertyTypeTraits<Coordinate3d> {
    // 96 bytes are 12 doubles of 8: an origin and three axes of 3 each. As the number code says
    // integer, NdbPropertyWalker::DoubleCount recognises this type by its exact typeText and
    // width, so a change to either must be made there too.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_INT, 1, 96};
    static constexpr const wchar_t* typeText = L"vexo::Coordinate3d";
};
template <>
struct NdbPropertyTypeTraits<Vector3d> {
    // With the float code, the width alone gives the number of doubles: 24 / 8 = 3 here, 16 / 8 =
    // 2 for Vector2d.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_FLOAT, 0, 24};
    static constexpr const wchar_t* typeText = L"vexo::Vector3d";
};
template <>
struct NdbPropertyTypeTraits<Vector2d> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_FLOAT, 0, 16};
    static constexpr const wchar_t* typeText = L"vexo::Vector2d";
};
template <>
struct NdbPropertyTypeTraits<Guid> {
    // As wide as a Vector2d, but the number code NDB_NUMBER_NONE keeps it from being counted as
    // two doubles.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_NONE, 0, 16};
    static constexpr const wchar_t* typeText = L"vexo::Guid";
};
// Raw pointers get codes so that a registration can reach the host, which refuses every raw
// pointer but the document and element ones (answer NDB_PROPERTY_RAW_POINTER).
template <typename P>
struct NdbPropertyTypeTraits<P*> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VALUE, NDB_NUMBER_NONE, 0, 8};
};
template <typename Item>
struct NdbPropertyTypeTraits<NdbVector<Item>> {
    // The width is that of the vector object, not of its items, and is the same for each item
    // class. Without a typeText here, the registration has to supply one.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_VECTOR, NDB_NUMBER_NONE, 0, 32};
};

template <typename T>
struct NdbPropertyTypeTraits<NdbOwnedObject<T>> {
    // The width comes from sizeof because it covers the whole wrapper, virtual table pointer
    // included, and not the object it owns.
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_OWNED_OBJECT, NDB_NUMBER_NONE, 0, sizeof(NdbOwnedObject<T>)};
    static constexpr const wchar_t* typeText = L"vexo::NdbOwnedObject";
};
template <typename T>
struct NdbPropertyTypeTraits<NdbOwnerVector<T>> {
    static constexpr NdbPropertyCodes codes{NDB_PROPERTY_OWNER_VECTOR, NDB_NUMBER_NONE, 0, sizeof(NdbOwnerVector<T>)};
    static constexpr const wchar_t* typeText = L"vexo::NdbOwnerVector";
};

// The literal 32s above depend on the standard library's layout; a build where they differ stops
// here instead of registering wrong widths.
static_assert(sizeof(std::wstring) == 32 && sizeof(NdbVector<NdbObjectSchematic>) == 32,
              "widths registered for strings and vectors");

} // namespace vexo
