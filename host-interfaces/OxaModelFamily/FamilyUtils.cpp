/*
 * Loads a family file into a document in two stages. First the file is opened as a temporary
 * document, and its types, values and profile curves are copied out; then the target's family is
 * found or made, given new instance types and stripped of its old ones. Refusals of the input
 * happen before the target is changed, and a type that cannot be made is undone. The journal
 * entry, the result and the callback come last, when the family is complete.
 */
#include "OxaModelFamily/FamilyUtils.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaModelFamily/FamilyFormBase.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/Family.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/InstanceType.h"

namespace vexo {

namespace {

// Sets the reason and gives null, so that a refusal is a single return statement.
IElement* Refuse(std::wstring& error, const std::wstring& why)
{
    error = why;
    return nullptr;
}

// One type of the file with its values, read before anything is added to the document.
struct TypeToLoad {
    std::wstring name;
    // Parameter name and a cloned value; the clones must outlive both the switch to the next type
    // and the file's document.
    std::vector<std::pair<std::wstring, OwnerPtr<IParameterValueStorage>>> values;
};

// The types of a loaded family document, each made current in turn to read its values.
std::vector<TypeToLoad> ReadTypes(tesk::IFamilyManager& manager)
{
    // Values can be read only for the current type, hence the switching. The manager is left on
    // the last type, which does no harm as the file's document is dropped after the load. A
    // parameter without a value in a type gets no entry.
    std::vector<TypeToLoad> out;
    for (tesk::IFamilyType* type : manager.GetFamilyTypes()) {
        manager.SetCurrentFamilyType(type);
        TypeToLoad t{type->GetName(), {}};
        for (const tesk::IFamilyParameterDefinition* d : manager.GetFamilyParameterDefinitions())
            if (const IParameterValueStorage* v = manager.GetParameterValueStorage(d))
                t.values.emplace_back(d->GetName(), v->CloneStorage());
        out.push_back(std::move(t));
    }
    return out;
}

// The drawn curves of the first sketch of the file that no form owns (a profile family's one
// sketch), in its plane's coordinates; reference lines and slope arrows are no part of it.
std::vector<OwnerPtr<ICurve2d>> ReadProfile(const IDocument& file)
{
    for (IElement* e : DocUtil::GetElementsByCategoryExceptFamilyAndType(&file, BuiltInCategoryUniIdentities::BICU_SKETCH, true)) {
        const auto* sketch = DocUtil::GetExternalObject<tesk::IFamilySketch2D>(&file, e->GetElementId());
        // A sketch with a valid owner shapes a form and is passed over. The first one without an
        // owner ends the search, even if it has no drawn curves.
        if (!sketch || sketch->GetOwnerElementId().GetIsValidId()) continue;
        return tesk::formsketch::DrawnCurves(*sketch);
    }
    return {};
}

// Compares names exactly and gives the first match, or null.
Family* FamilyNamed(const IDocument& document, const std::wstring& name)
{
    for (IElement* e : document.GetElementsOfKind(Family::ClassType()))
        if (auto* f = QueryAs<Family>(e->AsNdbObject()); f && f->GetBasicInformation()->GetName() == name) return f;
    return nullptr;
}

} // namespace

IElement* FamilyUtils::LoadFamily(IDocument* document, const LoadFamilyInfos& infos, std::wstring& error,
                                  const LoadFamilyOptions* options, LoadFamilyResult* result)
{
    if (!document) return Refuse(error, L"no document to load the family into");
    if (infos.filePath.empty()) return Refuse(error, L"no family file given");
    std::wstring why;
    // The loaded document lives only until this function returns, so whatever is kept from it must
    // be a copy.
    OwnerPtr<Document> file = DocumentFile::Load(StringUtil::ToString(infos.filePath), &why);
    if (!file) return Refuse(error, L"cannot load the family " + infos.filePath + L": " + why);
    tesk::IFamilyManager* source = tesk::IFamilyManager::Get(file.get());
    if (!source) return Refuse(error, infos.filePath + L" holds no family document");
    const IElement* sourceFamily = file->GetElement(source->GetFamilyElementId());
    const std::wstring name = sourceFamily ? sourceFamily->GetBasicInformation()->GetName() : L"";
    const UniIdentity category = source->GetCategoryInfo()->GetCategoryUid();

    std::vector<TypeToLoad> types = ReadTypes(*source);
    const std::vector<OwnerPtr<ICurve2d>> profile = ReadProfile(*file);
    // With three types, index 1 keeps only the second, while 3 or -2 is refused.
    if (infos.typeIndex != -1) {
        if (infos.typeIndex < 0 || infos.typeIndex >= static_cast<int>(types.size()))
            return Refuse(error, infos.filePath + L" has no family type " + std::to_wstring(infos.typeIndex) + L" (it has " +
                                     std::to_wstring(types.size()) + L")");
        // Moved out before the clear, which would destroy it.
        TypeToLoad only = std::move(types[infos.typeIndex]);
        types.clear();
        types.push_back(std::move(only));
    }

    Family* family = nullptr;
    // An explicit id skips the search by name, and with it the reloadExisting check.
    if (infos.familyId != -1) {
        family = DocUtil::GetElement<Family>(document, ElementId(infos.familyId));
        // The assignment in the condition below is intended: the family found by name is kept for
        // reloading, and with null options it is never refused. No match leaves null, and a new
        // family is made.
        if (!family) return Refuse(error, L"element " + std::to_wstring(infos.familyId) + L" is no family of the document");
    } else if ((family = FamilyNamed(*document, name)) && options && !options->reloadExisting) {
        return Refuse(error, L"the document holds a family named " + name + L" already");
    }
    const bool reloaded = family != nullptr;
    if (!family) {
        family = DocUtil::CreateElement<Family>(document, ElementCreationOptions::Normal, nullptr,
                                                BuiltInCategoryUniIdentities::BICU_FAMILY);
        if (!family) return Refuse(error, L"the document could not make the family element");
    }
    // Taken before the new types are linked to the family, so that the list for deletion cannot
    // include them.
    const std::vector<InstanceType*> previous = family->GetInstanceTypes();

    // The new types are made before the old ones go, so that a failure leaves the family as it was.
    std::vector<ElementId> made;
    for (TypeToLoad& t : types) {
        auto* type = DocUtil::CreateElement<InstanceType>(document, ElementCreationOptions::Normal, nullptr,
                                                          BuiltInCategoryUniIdentities::BICU_FAMILY_TYPE);
        if (!type) {
            // Undoes this load: the types made so far go, and the family too if it was made here.
            // A reloaded family has not been altered yet.
            for (const ElementId& id : made) document->DeleteElement(id);
            if (!reloaded) document->DeleteElement(family->GetElementId());
            return Refuse(error, L"the document could not make the instance type " + t.name);
        }
        type->GetBasicInformation()->SetName(t.name);
        type->SetFamilyId(family->GetElementId());
        type->SetValues(std::move(t.values));
        made.push_back(type->GetElementId());
    }
    // The ids are collected first, so no type pointer is read once deleting has begun. All former
    // types go, even when only one type was loaded.
    std::vector<ElementId> old;
    for (const InstanceType* t : previous) old.push_back(t->GetElementId());
    for (const ElementId& id : old) document->DeleteElement(id);
    // Also applies to a reload by id, so that family takes the file's name and category.
    family->GetBasicInformation()->SetName(name);
    family->SetFamilyCategory(category);
    family->SetProfile(profile);

    HostJournal::Get().Record(reloaded ? "family-reloaded" : "family-loaded", document, name, family->GetElementId().AsInt64(),
                              static_cast<std::int64_t>(made.size()));
    if (result) *result = LoadFamilyResult{family->GetElementId(), made, reloaded};
    // Calling an empty std::function throws, hence the test. The result is already filled when the
    // callback runs.
    if (infos.onLoaded) infos.onLoaded(family);
    return family;
}

} // namespace vexo
