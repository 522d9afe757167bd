// The persisted-class pattern of the module, written once. A persisted class opens its body with
// OXA_NDB_CLASS and declares each persisted member with one property macro, in declaration
// order; AddNdbSchema then registers the schema and runs the property adders as one chain in that
// order. Every write goes through validation, pre-change, store, post-change; writable references
// (Get<P>FW__) make the first two only.
#pragma once

#include "OxaArchitectureFamilyModule.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbPropertyType.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoDatabase/TypeNameUtils.h"
#include "VexoDevService/UniqueString.h"

#include <string>
#include <type_traits>
#include <vector>

namespace tesk::ndb {

// Raises the namespace assertion when `declaredName` is not the run-time qualified name of the class.
void CheckDeclaredName(const char* declaredName, const std::string& runtimeName, const char* file, int line,
                       const char* function);

// Creates the class schema with the module identity; the short name is the declared name
// without its namespace.
vexo::NdbClassSchema* CreateSchema(const vexo::ClassId& parentId, const vexo::ClassId& id, const char* parentName,
                                   const char* qualifiedName, vexo::NdbClassSchema::Factory factory,
                                   std::size_t objectSize);

// Registers one property: warns "pClassSchema是空？" without schema, raises the raw-pointer
// assertion when the host answers so.
void AddProperty(vexo::NdbClassSchema* schema, const vexo::NdbPropertyCodes& codes, const wchar_t* name,
                 const std::wstring& typeText, std::size_t offset, bool tracked, const char* file, int line,
                 const char* function);

// "vexo::NdbVector<" + short class name of Item + ">".
std::wstring VectorTypeText(const char* itemQualifiedName);

// Namespace checks of the class and its parent, then the class schema.
template <typename Class, typename Parent>
vexo::NdbClassSchema* RegisterSchema(const char* qualifiedName, const char* parentQualifiedName, const char* file,
                                     int line, const std::string& function)
{
    CheckDeclaredName(qualifiedName, vexo::TypeNameUtils::Of<Class>(), file, line, function.c_str());
    CheckDeclaredName(parentQualifiedName, vexo::TypeNameUtils::Of<Parent>(), file, line, function.c_str());
    return CreateSchema(Parent::GetClassId(), Class::GetClassId(), parentQualifiedName, qualifiedName,
                        &Class::CreateNdbObject, sizeof(Class));
}

// The change validation and pre-change notification that open every persisted write.
inline void OpenWrite(const vexo::NdbObject* object)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(object);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(object);
}

// One announced write: validation, pre-change, store, post-change.
template <typename T>
void Store(const vexo::NdbObject* object, T& member, const T& value)
{
    OpenWrite(object);
    member = value;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(object);
}

template <typename Item>
const char* QualifiedNameOf()
{
    return Item::DeclaredQualifiedName();
}

// What QueryObject answers past the class itself: the schema parent's answer, else the first
// answer of the interface views, asked in order, each on its own view.
template <typename View, typename Self>
void* QueryView(const Self* self, const char* classType)
{
    return self->View::QueryObject(classType);
}

template <typename Parent, typename... Views, typename Self>
void* QueryParentThenViews(const Self* self, const char* classType)
{
    void* found = self->Parent::QueryObject(classType);
    // Through QueryView: clang does not see the pack in a qualified member call of a fold.
    ((found = found ? found : QueryView<Views>(self, classType)), ...);
    return found;
}

} // namespace tesk::ndb

#define OXA_NDB_WIDE(text) L"" text
#define OXA_NDB_STR(x) #x

// The statics and overrides every persisted class has. `Parent` is the schema parent (the
// direct base of the class); further arguments name interface bases that answer QueryObject for
// themselves (vexo::IEditModeBehavior), asked after the parent.
#define OXA_NDB_CLASS(Class, QualifiedName, Parent, ParentQualifiedName, ClassIdText, ...)                      \
public:                                                                                                       \
    using NdbSelf = Class;                                                                                    \
    using NdbParent = Parent;                                                                                 \
    static const char* DeclaredQualifiedName() { return QualifiedName; }                                      \
    static const char* ClassType()                                                                            \
    {                                                                                                         \
        static const char* const s_classType = ::vexo::UniqueString::Find(QualifiedName, true)->GetCStr();    \
        return s_classType;                                                                                   \
    }                                                                                                         \
    static const ::vexo::ClassId& GetClassId()                                                                \
    {                                                                                                         \
        static const ::vexo::ClassId s_classId(ClassIdText);                                                  \
        return s_classId;                                                                                     \
    }                                                                                                         \
    static ::vexo::NdbClassSchema* GetStaticClassSchema() { return ms_pNdbClassSchema; }                      \
    const char* ObjectKind() const override { return ClassType(); }                                           \
    void* QueryObject(const char* classType) const override                                                   \
    {                                                                                                         \
        if (classType == nullptr) return nullptr;                                                             \
        if (classType == ClassType()) return const_cast<Class*>(this);                                        \
        return ::tesk::ndb::QueryParentThenViews<Parent __VA_OPT__(, ) __VA_ARGS__>(this, classType);         \
    }                                                                                                         \
    const ::vexo::NdbClassSchema* GetClassSchema() const override { return ms_pNdbClassSchema; }              \
    bool CheckClassInheritanceRelationship() const override { return true; }                                  \
    static ::vexo::OwnerPtr<::vexo::NdbObject> CreateNdbObject() { return ::vexo::CreateZeroFilledObject<Class>(); } \
    static void AddNdbSchema()                                                                                \
    {                                                                                                         \
        ms_pNdbClassSchema = ::tesk::ndb::RegisterSchema<Class, Parent>(                                      \
            QualifiedName, ParentQualifiedName, __FILE__, __LINE__, std::string(QualifiedName) + "::AddNdbSchema"); \
        AddNdbPropertyAt(std::integral_constant<int, 1>{});                                                   \
    }                                                                                                         \
                                                                                                              \
private:                                                                                                      \
    inline static ::vexo::NdbClassSchema* ms_pNdbClassSchema = nullptr;                                       \
    enum : int { kNdbPropertyCounterBase = __COUNTER__ };                                                     \
    /* past the last property: the chain ends */                                                              \
    template <int N>                                                                                          \
    static void AddNdbPropertyAt(std::integral_constant<int, N>)                                              \
    {                                                                                                         \
    }                                                                                                         \
                                                                                                              \
public:

// The adder of one property and its place in the chain; the property's member is `Member`.
#define OXA_NDB_PROPERTY_ADDER_AT(Type, Name, Member, TypeTextExpr, Tracked)                                   \
private:                                                                                                      \
    enum : int { kNdbIndex_##Name = __COUNTER__ - kNdbPropertyCounterBase };                                  \
    static void AddNdb##Name##Property()                                                                      \
    {                                                                                                         \
        ::tesk::ndb::AddProperty(ms_pNdbClassSchema, ::vexo::NdbPropertyTypeTraits<Type>::codes,              \
                                 OXA_NDB_WIDE(OXA_NDB_STR(Name)), TypeTextExpr, VEXO_MEMBER_OFFSET(NdbSelf, Member), \
                                 Tracked, __FILE__, __LINE__, __func__);                                      \
        AddNdbPropertyAt(std::integral_constant<int, kNdbIndex_##Name + 1>{});                                \
    }                                                                                                         \
    static void AddNdbPropertyAt(std::integral_constant<int, kNdbIndex_##Name>) { AddNdb##Name##Property(); }

// The adder of a property whose member bears its name.
#define OXA_NDB_PROPERTY_ADDER(Type, Name, TypeTextExpr, Tracked) \
    OXA_NDB_PROPERTY_ADDER_AT(Type, Name, Name, TypeTextExpr, Tracked)

// Untracked property `Name` of type `Type` kept in the member `Member`, registered with the type
// text `TypeText`. A member of another name leaves the property's name free for an operation.
#define OXA_NDB_PROPERTY_MEMBER_AS(Type, Name, Member, TypeText)                                               \
    OXA_NDB_PROPERTY_ADDER_AT(Type, Name, Member, std::wstring(TypeText), false)                               \
    using NdbType##Name = Type;                                                                               \
    NdbType##Name Member{};                                                                                   \
                                                                                                              \
protected:                                                                                                    \
    const NdbType##Name& Get##Name##__() const { return Member; }                                             \
    NdbType##Name& Get##Name##FW__()                                                                          \
    {                                                                                                         \
        ::tesk::ndb::OpenWrite(this);                                                                         \
        return Member;                                                                                        \
    }                                                                                                         \
    void Set##Name##__(const NdbType##Name& value) { ::tesk::ndb::Store(this, Member, value); }               \
                                                                                                              \
public:

// Untracked property `Name` of type `Type`, registered with the type text `TypeText`.
#define OXA_NDB_PROPERTY_AS(Type, Name, TypeText) OXA_NDB_PROPERTY_MEMBER_AS(Type, Name, Name, TypeText)

// Untracked property with the host's own type text ("double", "int32_t", "Bool", ...).
#define OXA_NDB_PROPERTY(Type, Name) OXA_NDB_PROPERTY_AS(Type, Name, ::vexo::NdbPropertyTypeTraits<Type>::typeText)
#define OXA_NDB_PROPERTY_MEMBER(Type, Name, Member) \
    OXA_NDB_PROPERTY_MEMBER_AS(Type, Name, Member, ::vexo::NdbPropertyTypeTraits<Type>::typeText)

// Persisted vector of `Item` objects: accessors give the item vector; the persisted vector
// itself through Get<P>AsNdbVector__.
#define OXA_NDB_VECTOR_PROPERTY(Item, Name)                                                                    \
    OXA_NDB_PROPERTY_ADDER(::vexo::NdbVector<Item>, Name,                                                      \
                           ::tesk::ndb::VectorTypeText(::tesk::ndb::QualifiedNameOf<Item>()), false)           \
    ::vexo::NdbVector<Item> Name;                                                                             \
                                                                                                              \
protected:                                                                                                    \
    const std::vector<Item>& Get##Name##__() const { return Name.GetItems(); }                                \
    const ::vexo::NdbVector<Item>& Get##Name##AsNdbVector__() const { return Name; }                          \
    std::vector<Item>& Get##Name##FW__()                                                                      \
    {                                                                                                         \
        ::tesk::ndb::OpenWrite(this);                                                                         \
        return Name.GetItemsFW();                                                                             \
    }                                                                                                         \
    void Set##Name##__(const std::vector<Item>& items) { ::tesk::ndb::Store(this, Name.GetItemsFW(), items); }                                                                                                         \
                                                                                                              \
public:
