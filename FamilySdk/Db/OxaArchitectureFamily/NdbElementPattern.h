// The element side of the persisted-class pattern: regeneration-tracked properties, the built-in
// answers of components, and the start-up registrations of element classes (classification,
// implementation-uid link).
#pragma once

#include "NdbClassPattern.h"
#include "VexoDatabase/DbObjectUtils.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/RegenDataId.h"

namespace tesk::ndb {

// The class name without namespace, wide: the class part of a tracked property's data index.
std::wstring ShortClassName(const char* qualifiedName);

// Registers the classification of element class `Class` under `name` with parent `Parent`;
// nothing on a host without classification manager.
template <typename Class, typename Parent>
void RegisterClassification(const wchar_t* name)
{
    // The manager is fetched anew on each call and nothing is remembered here. A registration made
    // while the host has no manager is therefore dropped for good unless it is made again. Unlike
    // LinkImplementationUid, this path gives no warning, so a class that lacks its classification
    // leaves no message from here.
    vexo::IElementClassificationManager* manager = vexo::IElementClassificationManager::Get();
    if (!manager) return;
    // Both classes are identified by the guid of their static GetClassId(), so any type used as
    // `Class` or `Parent` must provide one. The order of the arguments matters: own guid, name,
    // parent guid. Swapping the two guids would still compile and would turn the hierarchy upside
    // down. This call does not itself check that `Parent` has been registered.
    manager->RegisterClassification(Class::GetClassId().GetGuid(), name, Parent::GetClassId().GetGuid());
}

// Links `child` under `parent` in the host's implementation-uid tree; warns when the host has none.
void LinkImplementationUid(const vexo::UniIdentity& child, const vexo::UniIdentity& parent);

} // namespace tesk::ndb

// Regeneration-tracked property `Name` of an element: every getter first validates the use of
// the property's data id; the public setter also marks it. Without a document neither happens.
#define OXA_NDB_TRACKED_PROPERTY_AS(Type, Name, TypeText)                                                      \
    OXA_NDB_PROPERTY_ADDER(Type, Name, std::wstring(TypeText), true)                                           \
    using NdbType##Name = Type;                                                                               \
    NdbType##Name Name{};                                                                                     \
    void ValidateRegenData##Name##Use() const                                                                 \
    {                                                                                                         \
        if (::vexo::IDocument* document = this->GetDocument())                                                \
            document->GetRegenerator()->ValidateRegenDataUse(Get##Name##RdId(), false);                        \
    }                                                                                                         \
    static int Name##RegenDataIndex__()                                                                       \
    {                                                                                                         \
        static const std::wstring s_className = ::tesk::ndb::ShortClassName(DeclaredQualifiedName());         \
        static const int s_index =                                                                            \
            ::vexo::IRegeneratorDataIdCreator::CreateRegenDataId(OXA_NDB_WIDE(OXA_NDB_STR(Name)), s_className); \
        return s_index;                                                                                       \
    }                                                                                                         \
                                                                                                              \
protected:                                                                                                    \
    const NdbType##Name& Get##Name##__() const                                                                \
    {                                                                                                         \
        ValidateRegenData##Name##Use();                                                                       \
        return Name;                                                                                          \
    }                                                                                                         \
    NdbType##Name& Get##Name##FW__()                                                                          \
    {                                                                                                         \
        ValidateRegenData##Name##Use();                                                                       \
        ::tesk::ndb::OpenWrite(this);                                                                         \
        return Name;                                                                                          \
    }                                                                                                         \
    void Set##Name##__(const NdbType##Name& value) { ::tesk::ndb::Store(this, Name, value); }                                                                                                         \
                                                                                                              \
public:                                                                                                       \
    NdbType##Name Get##Name() const                                                                           \
    {                                                                                                         \
        ValidateRegenData##Name##Use();                                                                       \
        return Name;                                                                                          \
    }                                                                                                         \
    NdbType##Name Get##Name##FW()                                                                             \
    {                                                                                                         \
        ValidateRegenData##Name##Use();                                                                       \
        ::tesk::ndb::OpenWrite(this);                                                                         \
        return Name;                                                                                          \
    }                                                                                                         \
    void Set##Name(const NdbType##Name& value)                                                                \
    {                                                                                                         \
        Set##Name##__(value);                                                                                 \
        Mark##Name##RdId();                                                                                   \
    }                                                                                                         \
    RegenDataId Get##Name##RdId() const                                                                       \
    {                                                                                                         \
        return RegenDataId{this->GetOwnerElementId().AsInt64(), Name##RegenDataIndex__(), -1};                \
    }                                                                                                         \
    void Mark##Name##RdId()                                                                                   \
    {                                                                                                         \
        if (::vexo::IDocument* document = this->GetDocument())                                                \
            document->GetRegenerator()->MarkRegenDataId(Get##Name##RdId());                                   \
    }

// The short form takes the stored type text from NdbPropertyTypeTraits; a type without a typeText
// there needs the _AS form. A type with a comma outside parentheses, such as a two-argument
// template, must get an alias first, because the preprocessor would split it. The expansion ends
// in a public section, so members declared after it are public until the next access label. Its
// data index is created once, on first use, and shared by all objects of the class; the owner
// element's id tells them apart. The protected setter stores without marking, so code that uses it
// must call the Mark method itself when dependents have to regenerate.
#define OXA_NDB_TRACKED_PROPERTY(Type, Name) \
    OXA_NDB_TRACKED_PROPERTY_AS(Type, Name, ::vexo::NdbPropertyTypeTraits<Type>::typeText)

// The three answers a component gives on its interface view, through the host's built-in methods.
#define OXA_NDB_COMPONENT_BUILTINS()                                                                           \
public:                                                                                                       \
    ::vexo::Guid GetClassGuid() const override { return ::vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); } \
    ::vexo::NdbSerializationBehavior GetSerializationBehavior() const override                                \
    {                                                                                                         \
        return ::vexo::DbObjectUtils::GetBuiltInSerializationBehavior(this);                                  \
    }                                                                                                         \
    ::vexo::NdbCloneBehavior GetCloneBehavior() const override                                                \
    {                                                                                                         \
        return ::vexo::DbObjectUtils::GetBuiltInCloneBehavior(this);                                          \
    }
