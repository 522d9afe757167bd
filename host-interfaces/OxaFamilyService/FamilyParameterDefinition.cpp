/*
 * Creates the parameter definition elements of a family and sends each stored change through the
 * database's change notices. Both Create overloads check their input and end in MakeDefinition,
 * which makes the element first and then fills it through the same setters that serve later edits.
 * The setters write through WriteAnnounced, except for the value list, whose ownership has to be
 * moved. Name and built-in identity are kept in the element's basic information, not in members of
 * this class.
 */
#include "OxaFamilyService/FamilyParameterDefinition.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/DocUtil.h"

namespace tesk {

namespace {

// The order matters: validation runs before anything is touched, the pre-change notice goes out
// while the member still holds its old value, and the post-change notice once it holds the new
// one. T is deduced from both member and value, so the two must have the same type; that is why
// the setters cast enums to std::int32_t and name vexo::Bool for flags.
template <typename T>
void WriteAnnounced(const vexo::NdbObject* owner, T& member, const T& value)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(owner);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(owner);
    member = value;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(owner);
}

// Lengths and angles take the default branch, as do FPT_None and any unlisted number, so FPT_Angle
// (3) gives Double.
vexo::ParameterStorageType KindOf(FamilyParameterType type)
{
    switch (type) {
    case FPT_Integer: return vexo::ParameterStorageType::Int;
    case FPT_Bool: return vexo::ParameterStorageType::Bool;
    case FPT_Text: return vexo::ParameterStorageType::String;
    default: return vexo::ParameterStorageType::Double;
    }
}

// The formula is stored as plain text and not evaluated here. Process type and in-family flag keep
// their initial 0.
FamilyParameterDefinition* MakeDefinition(vexo::IDocument* document, const std::wstring& name, const vexo::UniIdentity& uid,
                                          vexo::ParameterStorageType kind, FamilyParameterType type, bool isInstance,
                                          const std::wstring& formula)
{
    auto* d = vexo::DocUtil::CreateElement<FamilyParameterDefinition>(document, vexo::ElementCreationOptions::Normal,
                                                                      nullptr, vexo::UniIdentity());
    if (!d) return nullptr;
    d->GetBasicInformation()->SetName(name);
    // A definition made by name passes a default identity, which is skipped here.
    if (uid.IsValid()) d->GetBasicInformation()->SetBuiltInUid(uid);
    d->SetParameterType(type);
    d->SetInstance(isInstance);
    d->SetStorageType(kind);
    d->SetFormula(formula);
    return d;
}

} // namespace

const char* IFamilyParameterDefinition::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::IFamilyParameterDefinition");
    return type;
}

IFamilyParameterDefinition* IFamilyParameterDefinition::Create(vexo::IDocument* document,
                                                               const vexo::IParameterDefinition* builtIn,
                                                               FamilyParameterType type, bool isInstance,
                                                               const std::wstring& formula)
{
    if (!document || !builtIn) return nullptr;
    // The storage kind comes from the built-in definition, not from KindOf(type), so the two may
    // differ.
    return MakeDefinition(document, builtIn->GetName(), builtIn->GetUid(), builtIn->GetStorageType(), type, isInstance,
                          formula);
}

IFamilyParameterDefinition* IFamilyParameterDefinition::Create(vexo::IDocument* document, const std::wstring& name,
                                                               FamilyParameterType type, bool isInstance,
                                                               const std::wstring& formula)
{
    if (!document || name.empty()) return nullptr;
    return MakeDefinition(document, name, vexo::UniIdentity(), KindOf(type), type, isInstance, formula);
}

// Compares pointers, not text: a caller has to pass the interned pointer that a ClassType()
// returns.
void* FamilyParameterDefinition::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<FamilyParameterDefinition*>(this);
    if (classType == ClassType()) return self;
    // The interface is the second base class, so the cast adjusts the address before it becomes a
    // void pointer.
    if (classType == IFamilyParameterDefinition::ClassType()) return static_cast<IFamilyParameterDefinition*>(self);
    return vexo::Element::QueryObject(classType);
}

std::wstring FamilyParameterDefinition::GetName() const { return vexo::Element::GetBasicInformation()->GetName(); }
vexo::UniIdentity FamilyParameterDefinition::GetUid() const { return vexo::Element::GetBasicInformation()->GetBuiltInUid(); }

void FamilyParameterDefinition::SetParameterType(FamilyParameterType type) { WriteAnnounced(this, m_type, static_cast<std::int32_t>(type)); }
void FamilyParameterDefinition::SetUnitUid(const vexo::UniIdentity& uid) { WriteAnnounced(this, m_unitUid, uid.GetGuid()); }
void FamilyParameterDefinition::SetParameterTypeUid(const vexo::UniIdentity& uid) { WriteAnnounced(this, m_parameterTypeUid, uid.GetGuid()); }
void FamilyParameterDefinition::SetInFamily(bool inFamily) { WriteAnnounced<vexo::Bool>(this, m_inFamily, inFamily ? 1 : 0); }
void FamilyParameterDefinition::SetFormula(const std::wstring& formula) { WriteAnnounced(this, m_formula, formula); }
void FamilyParameterDefinition::SetProcessType(vexo::ParameterProcessType type) { WriteAnnounced(this, m_processType, static_cast<std::int32_t>(type)); }
void FamilyParameterDefinition::SetStorageType(vexo::ParameterStorageType type) { WriteAnnounced(this, m_storageType, static_cast<std::int32_t>(type)); }
void FamilyParameterDefinition::SetInstance(bool isInstance) { WriteAnnounced<vexo::Bool>(this, m_isInstance, isInstance ? 1 : 0); }

// Repeats the steps of WriteAnnounced because that helper copies its value, while this list is
// handed over to m_staticValues.
void FamilyParameterDefinition::SetStaticValueList(vexo::OwnerPtr<vexo::ParameterStaticValueList> list)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_staticValues.Reset(std::move(list));
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
}

} // namespace tesk
