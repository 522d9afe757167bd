/*
 * Manages a family document's parameters, types and current type, and keeps formula results in
 * step with the values they read. The manager holds the document and the family element's id and
 * looks elements up again on each call. A change to a formula or value takes a snapshot, applies
 * the change, runs Recompute, and then either restores the old state or marks the regeneration
 * data. The typed setters end in SetParameterValueStorage, and the typed getters read through
 * GetParameterValueStorage. The same formula evaluation also checks a family document on loading,
 * on copies of its values.
 */
#include "OxaFamilyService/FamilyManager.h"

#include "OxaFamilyService/FamilyFormula.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/InstanceType.h"

#include <cmath>
#include <limits>
#include <map>

namespace tesk {

namespace {

// Get both stores and finds the manager under this key.
constexpr const char* kServiceKey = "tesk.FamilyManager";

vexo::OwnerPtr<vexo::IParameterValueStorage> DefaultValue(vexo::ParameterStorageType kind)
{
    switch (kind) {
    case vexo::ParameterStorageType::Int: return std::make_unique<vexo::ParameterValueInt>(0);
    case vexo::ParameterStorageType::Bool: return std::make_unique<vexo::ParameterValueBool>(false);
    case vexo::ParameterStorageType::String: return std::make_unique<vexo::ParameterValueString>();
    case vexo::ParameterStorageType::CurveByPoints: return std::make_unique<vexo::ParameterValueCurveByPoints>();
    // Covers Double and any kind not listed, so the result is not null; Recompute and the load
    // check pass it on without testing.
    default: return std::make_unique<vexo::ParameterValueDouble>(0.0);
    }
}

// Leaves `out` untouched when there is no value or the kind holds no number, such as text or a
// curve.
bool AsDouble(const vexo::IParameterValueStorage* v, double& out)
{
    if (!v) return false;
    switch (v->GetStorageType()) {
    case vexo::ParameterStorageType::Double: out = static_cast<const vexo::ParameterValueDouble*>(v)->GetValue(); return true;
    case vexo::ParameterStorageType::Int: out = static_cast<const vexo::ParameterValueInt*>(v)->GetValue(); return true;
    case vexo::ParameterStorageType::Bool: out = static_cast<const vexo::ParameterValueBool*>(v)->GetValue() ? 1.0 : 0.0; return true;
    default: return false;
    }
}

void SetError(std::wstring* error, const std::wstring& text)
{
    // Callers may pass null when they do not want the reason, as AddFamilyParameterDefinition
    // does.
    if (error) *error = text;
}

// A storage of the same kind as `current` holding `number`; null when that kind holds no number.
vexo::OwnerPtr<vexo::IParameterValueStorage> NumberLike(const vexo::IParameterValueStorage* current,
                                                        vexo::ParameterStorageType fallback, double number)
{
    // The kind of the stored value wins over the definition's kind, which counts only when nothing
    // is stored yet.
    switch (current ? current->GetStorageType() : fallback) {
    case vexo::ParameterStorageType::Double: return std::make_unique<vexo::ParameterValueDouble>(number);
    case vexo::ParameterStorageType::Int: {
        // 2.5 is kept as 3, while 3000000000 exceeds the int range and gives null, which
        // SetDoubleValue reports as a number the parameter cannot hold.
        const double r = std::round(number);
        if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) return nullptr;
        return std::make_unique<vexo::ParameterValueInt>(static_cast<std::int32_t>(r));
    }
    case vexo::ParameterStorageType::Bool: return std::make_unique<vexo::ParameterValueBool>(number != 0.0);
    default: return nullptr;
    }
}

// Every value of `types`, to put back when a change is refused.
struct ValueSnapshot {
    // Holds clones, because Recompute writes formula results into the live storages and would
    // change a mere pointer's target.
    std::vector<std::tuple<FamilyTypeElement*, vexo::ElementId, vexo::OwnerPtr<vexo::IParameterValueStorage>>> values;
    void Take(const std::vector<FamilyTypeElement*>& types, const std::vector<FamilyParameterDefinition*>& definitions)
    {
        for (FamilyTypeElement* t : types)
            for (FamilyParameterDefinition* d : definitions)
                if (const vexo::IParameterValueStorage* v = t->FindValue(d->GetElementId()))
                    values.emplace_back(t, d->GetElementId(), v->CloneStorage());
    }
    void Restore()
    {
        // Moves the clones out, so a snapshot can be restored once.
        for (auto& [t, id, v] : values) t->SetValue(id, std::move(v));
    }
};

// What the manager relies on in a loaded family document, checked as the manager checks a change:
// the current type is a family type, parameter names are unique, values are finite and every
// formula of every type evaluates. A file that fails would leave a family whose every parameter
// change is refused.
bool CheckLoadedFamily(vexo::IDocument& document, std::wstring& error)
{
    FamilyManager* fm = FamilyManager::Get(&document);
    // A document that is no family document, or has no family element, has nothing to check and
    // passes.
    if (!fm) return true;
    if (const auto* family = vexo::DocUtil::GetElement<FamilyElement>(&document, fm->GetFamilyElementId())) {
        const vexo::ElementId current = family->GetCurrentTypeId();
        const vexo::IElement* named = document.GetElement(current);
        // An id that names no element is accepted; only an element of the wrong kind is refused.
        // The profile id below follows the same rule.
        if (named && !vexo::QueryAs<FamilyTypeElement>(named->AsNdbObject())) {
            error = L"the family's current type names element " + std::to_wstring(current.AsInt64()) + L", which is no family type";
            return false;
        }
        const vexo::ElementId profile = family->GetBuiltInProfileInstanceTypeId();
        const vexo::IElement* profileType = document.GetElement(profile);
        if (profileType && !vexo::QueryAs<vexo::InstanceType>(profileType->AsNdbObject())) {
            error = L"the family's built-in profile instance type names element " + std::to_wstring(profile.AsInt64()) +
                    L", which is no instance type";
            return false;
        }
    }
    const std::vector<IFamilyParameterDefinition*> definitions = fm->GetFamilyParameterDefinitions();
    // Counts how often each name occurs; reaching 2 means the second definition with that name, so
    // the check stops at the first duplicate.
    std::map<std::wstring, int> names;
    for (const IFamilyParameterDefinition* d : definitions)
        if (++names[d->GetName()] == 2) {
            error = L"two family parameters are named " + d->GetName();
            return false;
        }
    for (IFamilyType* t : fm->GetFamilyTypes()) {
        const auto* type = vexo::DocUtil::GetElement<FamilyTypeElement>(&document, t->GetElementId());
        if (!type) continue;
        const std::wstring where = L"family type \"" + type->GetName() + L"\": ";
        // Owns the storages that `parameters` points to, so it must live until the evaluation is
        // over. Working on clones leaves the document as it was loaded, whatever the formulas
        // compute.
        std::vector<vexo::OwnerPtr<vexo::IParameterValueStorage>> values;
        std::vector<FormulaParameter> parameters;
        for (const IFamilyParameterDefinition* d : definitions) {
            const vexo::IParameterValueStorage* stored = type->FindValue(d->GetElementId());
            double number = 0.0;
            // AsDouble is false for a missing, text or curve value, so the finite test applies to
            // numbers only.
            if (AsDouble(stored, number) && !std::isfinite(number)) {
                error = where + L"the parameter " + d->GetName() + L" holds " + vexo::StringUtil::ToWString(number, 17) +
                        L", which is no finite number";
                return false;
            }
            // A missing value is judged by its default, the one Recompute would fill in at the
            // next change.
            values.push_back(stored ? stored->CloneStorage() : DefaultValue(d->GetStorageType()));
            parameters.push_back(FormulaParameter{d->GetName(), d->GetFormula(), values.back().get()});
        }
        std::wstring why;
        if (!EvaluateFormulas(parameters, why)) {
            error = where + why;
            return false;
        }
    }
    return true;
}

// Its constructor runs during static initialisation and registers the check without any explicit
// call.
const struct LoadCheckRegistrar {
    LoadCheckRegistrar() { vexo::DocumentFile::AddLoadCheck(&CheckLoadedFamily); }
} g_loadCheckRegistrar;

} // namespace

IFamilyManager* IFamilyManager::Get(vexo::IDocument* document) { return FamilyManager::Get(document); }

FamilyManager* FamilyManager::Get(vexo::IDocument* document)
{
    // Null also means "not a family document", so callers must test the result.
    if (!document || !document->IsFamilyDocument()) return nullptr;
    // The scan below runs only until a manager has been registered for the document.
    if (auto* m = dynamic_cast<FamilyManager*>(document->GetService(kServiceKey))) return m;
    // A loaded document gets its manager on first use.
    for (vexo::IElement* e : document->GetAllElements())
        if (auto* family = vexo::QueryAs<FamilyElement>(e->AsNdbObject())) {
            auto manager = std::make_unique<FamilyManager>(document, family->GetElementId());
            // Taken before the move: the document owns the manager from then on, and callers get a
            // borrowed pointer.
            FamilyManager* raw = manager.get();
            document->SetService(kServiceKey, std::move(manager));
            return raw;
        }
    return nullptr;
}

FamilyManager::FamilyManager(vexo::IDocument* document, const vexo::ElementId& familyElementId)
    : m_document(document), m_familyElementId(familyElementId)
{
}

// Looked up by id on each call instead of keeping a pointer, so callers test for null.
FamilyElement* FamilyManager::Family() const { return vexo::DocUtil::GetElement<FamilyElement>(m_document, m_familyElementId); }

FamilyTypeElement* FamilyManager::CurrentType() const
{
    FamilyElement* f = Family();
    // Null when the family element is gone or its current id names no family type.
    return f ? vexo::DocUtil::GetElement<FamilyTypeElement>(m_document, f->GetCurrentTypeId()) : nullptr;
}

std::vector<FamilyTypeElement*> FamilyManager::Types() const
{
    // Collected anew on each call, so types added or deleted in between are seen without a cache
    // to update.
    std::vector<FamilyTypeElement*> out;
    for (vexo::IElement* e : m_document->GetAllElements())
        if (auto* t = vexo::QueryAs<FamilyTypeElement>(e->AsNdbObject())) out.push_back(t);
    return out;
}

FamilyParameterDefinition* FamilyManager::InFamily(const IFamilyParameterDefinition* definition) const
{
    if (!definition) return nullptr;
    // Finds the document's own element with that id, then requires it to be the very object passed
    // in. A definition from another document that happens to share the id, say 42, is therefore
    // refused, as is one not yet added to the family.
    auto* d = vexo::DocUtil::GetElement<FamilyParameterDefinition>(m_document, definition->GetElementId());
    return d && d->IsInFamily() && static_cast<const IFamilyParameterDefinition*>(d) == definition ? d : nullptr;
}

std::vector<IFamilyParameterDefinition*> FamilyManager::GetFamilyParameterDefinitions() const
{
    std::vector<IFamilyParameterDefinition*> out;
    for (vexo::IElement* e : m_document->GetAllElements())
        if (auto* d = vexo::QueryAs<FamilyParameterDefinition>(e->AsNdbObject()); d && d->IsInFamily()) out.push_back(d);
    return out;
}

IFamilyParameterDefinition* FamilyManager::GetFamilyParameterDefinition(const vexo::UniIdentity& uid) const
{
    if (!uid.IsValid()) return nullptr;
    // Answers queued by AnswerLookupsWith come first and are used up one per lookup. With ids 7
    // and 9 queued, two calls return those definitions in turn and the third falls through to the
    // scan. A queued id that is not in the family gives null, not a scan.
    if (auto answers = m_lookupAnswers.find(uid); answers != m_lookupAnswers.end() && !answers->second.empty()) {
        const vexo::ElementId id = answers->second.front();
        answers->second.pop_front();
        return InFamily(vexo::DocUtil::GetElement<FamilyParameterDefinition>(m_document, id));
    }
    for (IFamilyParameterDefinition* d : GetFamilyParameterDefinitions())
        if (d->GetUid() == uid) return d;
    return nullptr;
}

IFamilyParameterDefinition* FamilyManager::GetFamilyParameterDefinitionByName(const std::wstring& name) const
{
    // Names are compared exactly, including case.
    for (IFamilyParameterDefinition* d : GetFamilyParameterDefinitions())
        if (d->GetName() == name) return d;
    return nullptr;
}

// Evaluates each given type on its own: with area = width*width, a width of 2 in one type gives 4
// and a width of 3 in another gives 9. It stops at the first failure and leaves what was already
// written, so undoing is up to the caller.
bool FamilyManager::Recompute(const std::vector<FamilyTypeElement*>& types, std::wstring* error)
{
    std::vector<FamilyParameterDefinition*> definitions;
    for (IFamilyParameterDefinition* d : GetFamilyParameterDefinitions())
        definitions.push_back(static_cast<FamilyParameterDefinition*>(d));
    for (FamilyTypeElement* t : types) {
        std::vector<FormulaParameter> parameters;
        for (FamilyParameterDefinition* d : definitions) {
            // A value must exist before its pointer is taken, since the evaluation reads and
            // writes through it without a null test.
            if (!t->FindValue(d->GetElementId())) t->SetValue(d->GetElementId(), DefaultValue(d->GetStorageType()));
            // Points into the type's own storage, so results land there directly.
            parameters.push_back(FormulaParameter{d->GetName(), d->GetFormula(), t->FindValue(d->GetElementId())});
        }
        std::wstring why;
        if (!EvaluateFormulas(parameters, why)) {
            SetError(error, why);
            return false;
        }
    }
    return true;
}

// Called once a change has gone through. It needs the document to have a regenerator.
void FamilyManager::MarkChanged()
{
    vexo::IRegenerator* regenerator = m_document->GetRegenerator();
    regenerator->MarkRegenDataId(GetRegenDataId());
    // The current type is looked up now, so after a switch it is the new type that gets marked.
    // Other types are not marked.
    if (FamilyTypeElement* t = CurrentType()) regenerator->MarkRegenDataId(t->GetRegenDataId());
}

bool FamilyManager::AddFamilyParameterDefinition(IFamilyParameterDefinition* definition)
{
    auto* d = definition ? vexo::DocUtil::GetElement<FamilyParameterDefinition>(m_document, definition->GetElementId()) : nullptr;
    // Refuses a definition that belongs to another document, is already in the family, or has a
    // name the family already uses. Unique names matter because formulas find their operands by
    // name.
    if (!d || static_cast<IFamilyParameterDefinition*>(d) != definition || d->IsInFamily() ||
        GetFamilyParameterDefinitionByName(d->GetName()))
        return false;
    // Has to precede Recompute, which gathers only definitions that are in the family; otherwise
    // the new parameter's formula would be left out.
    d->SetInFamily(true);
    const std::vector<FamilyTypeElement*> types = Types();
    for (FamilyTypeElement* t : types) t->SetValue(d->GetElementId(), DefaultValue(d->GetStorageType()));
    // Fails when, for instance, the new definition brings a formula that names an unknown
    // parameter. The values and the flag are then taken back; the reason is not passed on.
    if (!Recompute(types, nullptr)) {
        for (FamilyTypeElement* t : types) t->RemoveValue(d->GetElementId());
        d->SetInFamily(false);
        return false;
    }
    MarkChanged();
    return true;
}

bool FamilyManager::RemoveFamilyParameterDefinition(IFamilyParameterDefinition* definition)
{
    FamilyParameterDefinition* d = InFamily(definition);
    if (!d) return false;
    // Copied first because the definition is not to be used after DeleteElement.
    const vexo::ElementId id = d->GetElementId();
    // The values live in the types, not in the definition, so they are removed from each type
    // separately.
    for (FamilyTypeElement* t : Types()) t->RemoveValue(id);
    m_document->DeleteElement(id);
    MarkChanged();
    return true;
}

bool FamilyManager::SetParameterProcessType(IFamilyParameterDefinition* definition, vexo::ParameterProcessType type)
{
    FamilyParameterDefinition* d = InFamily(definition);
    if (!d) return false;
    // Changes no value and no formula, so nothing is recomputed or marked.
    d->SetProcessType(type);
    return true;
}

bool FamilyManager::SetParameterFormula(IFamilyParameterDefinition* definition, const std::wstring& formula,
                                        std::wstring* error)
{
    FamilyParameterDefinition* d = InFamily(definition);
    if (!d) {
        SetError(error, L"the parameter is not part of the family");
        return false;
    }
    std::vector<FamilyParameterDefinition*> all;
    for (IFamilyParameterDefinition* x : GetFamilyParameterDefinitions()) all.push_back(static_cast<FamilyParameterDefinition*>(x));
    // A formula belongs to the definition and so applies in all types; one type in which it fails
    // is enough to refuse it.
    const std::vector<FamilyTypeElement*> types = Types();
    ValueSnapshot before;
    // Must be taken before the new formula is evaluated, since that overwrites stored values in
    // place.
    before.Take(types, all);
    const std::wstring oldFormula = d->GetFormula();
    // With an empty text the parameter becomes a plain value and keeps the number its last formula
    // stored.
    d->SetFormula(formula);
    if (!Recompute(types, error)) {
        // The formula and the values go back together, so the old results match the old formula
        // again.
        d->SetFormula(oldFormula);
        before.Restore();
        return false;
    }
    MarkChanged();
    return true;
}

bool FamilyManager::SetParameterValueStorage(IFamilyParameterDefinition* definition,
                                             vexo::OwnerPtr<vexo::IParameterValueStorage> value, std::wstring* error)
{
    FamilyParameterDefinition* d = InFamily(definition);
    FamilyTypeElement* type = CurrentType();
    if (!d || !type || !value) {
        SetError(error, !value ? L"no value given" : L"the parameter is not part of the family");
        return false;
    }
    std::vector<FamilyParameterDefinition*> all;
    for (IFamilyParameterDefinition* x : GetFamilyParameterDefinitions()) all.push_back(static_cast<FamilyParameterDefinition*>(x));
    ValueSnapshot before;
    // The snapshot and the recomputation cover the current type alone, because a value belongs to
    // one type. Its other parameters are included since their formulas may read the new value.
    before.Take({type}, all);
    // If the parameter has a formula, Recompute replaces this value with the formula's result, so
    // the setter succeeds but the given number does not stay.
    type->SetValue(d->GetElementId(), std::move(value));
    if (!Recompute({type}, error)) {
        before.Restore();
        return false;
    }
    MarkChanged();
    return true;
}

const vexo::IParameterValueStorage* FamilyManager::GetParameterValueStorage(const IFamilyParameterDefinition* definition) const
{
    FamilyParameterDefinition* d = InFamily(definition);
    FamilyTypeElement* type = CurrentType();
    // Null when the definition is not in the family, there is no current type, or the type stores
    // no value for it. The storage remains owned by the type.
    return d && type ? type->FindValue(d->GetElementId()) : nullptr;
}

bool FamilyManager::GetDoubleValue(const IFamilyParameterDefinition* definition, double& value) const
{
    return AsDouble(GetParameterValueStorage(definition), value);
}

bool FamilyManager::GetIntValue(const IFamilyParameterDefinition* definition, int& value) const
{
    double d;
    if (!AsDouble(GetParameterValueStorage(definition), d)) return false;
    // Rounds as the int storages do, so a double of 2.6 reads as 3. Out of range returns false and
    // leaves `value` alone.
    const double r = std::round(d);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) return false;
    value = static_cast<int>(r);
    return true;
}

bool FamilyManager::GetBoolValue(const IFamilyParameterDefinition* definition, bool& value) const
{
    double d;
    if (!AsDouble(GetParameterValueStorage(definition), d)) return false;
    // Any non-zero number is true: 0.4 reads as true here but as 0 through GetIntValue.
    value = d != 0.0;
    return true;
}

bool FamilyManager::GetStringValue(const IFamilyParameterDefinition* definition, std::wstring& value) const
{
    const vexo::IParameterValueStorage* v = GetParameterValueStorage(definition);
    // Numbers are not converted to text; the stored kind must be String before the cast below is
    // valid.
    if (!v || v->GetStorageType() != vexo::ParameterStorageType::String) return false;
    value = static_cast<const vexo::ParameterValueString*>(v)->GetValue();
    return true;
}

double FamilyManager::GetDoubleValue(const IFamilyParameterDefinition* definition) const
{
    double value = 0.0;
    // Gives 0.0 for a missing or non-numeric value as well; use the overload with the bool result
    // to tell that from a stored zero.
    return GetDoubleValue(definition, value) ? value : 0.0;
}

bool FamilyManager::SetDoubleValue(IFamilyParameterDefinition* definition, double value, std::wstring* error)
{
    FamilyParameterDefinition* d = InFamily(definition);
    if (!d) {
        SetError(error, L"the parameter is not part of the family");
        return false;
    }
    // Checked before a storage is built, because a double storage would take infinity or NaN and
    // the load check refuses a family that holds one.
    if (!std::isfinite(value)) {
        SetError(error, L"the value is not a finite number");
        return false;
    }
    // Converts to the kind already stored: 2.6 becomes 3 in an int parameter and true in a bool
    // one.
    auto storage = NumberLike(GetParameterValueStorage(d), d->GetStorageType(), value);
    if (!storage) {
        SetError(error, L"the parameter " + d->GetName() + L" cannot hold the number");
        return false;
    }
    return SetParameterValueStorage(d, std::move(storage), error);
}

bool FamilyManager::SetIntValue(IFamilyParameterDefinition* definition, int value, std::wstring* error)
{
    // A double holds any 32-bit int exactly, so the detour loses nothing and shares the checks and
    // conversion.
    return SetDoubleValue(definition, value, error);
}

bool FamilyManager::SetBoolValue(IFamilyParameterDefinition* definition, bool value, std::wstring* error)
{
    return SetDoubleValue(definition, value ? 1.0 : 0.0, error);
}

bool FamilyManager::SetStringValue(IFamilyParameterDefinition* definition, const std::wstring& value, std::wstring* error)
{
    FamilyParameterDefinition* d = InFamily(definition);
    const vexo::IParameterValueStorage* current = d ? GetParameterValueStorage(d) : nullptr;
    // As with numbers, the stored kind decides and the definition's kind is the fallback. Testing
    // `d` first keeps the rest from reading through null.
    if (!d || (current ? current->GetStorageType() : d->GetStorageType()) != vexo::ParameterStorageType::String) {
        SetError(error, d ? L"the parameter " + d->GetName() + L" holds no text" : L"the parameter is not part of the family");
        return false;
    }
    return SetParameterValueStorage(d, std::make_unique<vexo::ParameterValueString>(value), error);
}

std::vector<IFamilyType*> FamilyManager::GetFamilyTypes() const
{
    std::vector<IFamilyType*> out;
    for (FamilyTypeElement* t : Types()) out.push_back(t);
    return out;
}

IFamilyType* FamilyManager::GetCurrentFamilyType() const { return CurrentType(); }

bool FamilyManager::SetCurrentFamilyType(IFamilyType* type)
{
    FamilyElement* family = Family();
    // Looked up again by id, so the id that gets stored names a family type of this document.
    auto* t = type ? vexo::DocUtil::GetElement<FamilyTypeElement>(m_document, type->GetElementId()) : nullptr;
    if (!family || !t) return false;
    // Types hold their own values, so switching changes which ones are read and none of the values
    // themselves.
    family->SetCurrentTypeId(t->GetElementId());
    MarkChanged();
    return true;
}

IFamilyType* FamilyManager::AddFamilyType(const std::wstring& name)
{
    if (name.empty()) return nullptr;
    // Names stay unique across types, which SetCurrentFamilyTypeByName relies on when it takes the
    // first match.
    for (FamilyTypeElement* t : Types())
        if (t->GetName() == name) return nullptr;
    auto* t = vexo::DocUtil::CreateElement<FamilyTypeElement>(m_document, vexo::ElementCreationOptions::Normal, nullptr,
                                                              vexo::BuiltInCategoryUniIdentities::BICU_FAMILY_TYPE);
    if (!t) return nullptr;
    t->GetBasicInformation()->SetName(name);
    // The new type starts as a copy of the current one, formula results included, and differs only
    // once it is edited. It does not become current, so nothing is marked.
    if (FamilyTypeElement* current = CurrentType()) t->CopyValuesFrom(*current);
    return t;
}

bool FamilyManager::RenameFamilyType(IFamilyType* type, const std::wstring& name)
{
    auto* t = type ? vexo::DocUtil::GetElement<FamilyTypeElement>(m_document, type->GetElementId()) : nullptr;
    if (!t || name.empty()) return false;
    // Skips the type itself, so renaming it to the name it already has succeeds.
    for (FamilyTypeElement* other : Types())
        if (other != t && other->GetName() == name) return false;
    t->GetBasicInformation()->SetName(name);
    return true;
}

bool FamilyManager::SetCurrentFamilyTypeByName(const std::wstring& name)
{
    for (FamilyTypeElement* t : Types())
        if (t->GetName() == name) return SetCurrentFamilyType(t);
    return false;
}

bool FamilyManager::SetBuiltInProfileInstanceType(const vexo::ElementId& instanceTypeId)
{
    FamilyElement* family = Family();
    if (!family) return false;
    // An invalid id passes and means no profile; a valid one must name an instance type of this
    // document, in line with the check made on loading.
    if (instanceTypeId.GetIsValidId() && !vexo::DocUtil::GetElement<vexo::InstanceType>(m_document, instanceTypeId)) return false;
    family->SetBuiltInProfileInstanceTypeId(instanceTypeId);
    MarkChanged();
    return true;
}

vexo::ElementId FamilyManager::GetBuiltInProfileInstanceType() const
{
    const FamilyElement* family = Family();
    return family ? family->GetBuiltInProfileInstanceTypeId() : vexo::ElementId::InvalidID;
}

void FamilyManager::AnswerLookupsWith(const vexo::UniIdentity& uid, const std::vector<vexo::ElementId>& definitionIds)
{
    // Replaces any answers still queued for this uid. An empty list leaves lookups to the normal
    // scan.
    m_lookupAnswers[uid].assign(definitionIds.begin(), definitionIds.end());
}

RegenDataId FamilyManager::GetRegenDataId() const
{
    // One index serves all managers; the family element's id keeps their data apart.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Parameters", L"FamilyManager");
    return RegenDataId{m_familyElementId.AsInt64(), index, -1};
}

} // namespace tesk
