/*
 * Sets up the family data of a document: a family element and one type element, linked by making
 * that type the current one.
 */
#include "OxaFamilyService/FamilyDocument.h"

#include "OxaFamilyService/FamilyManager.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IElementBasicInformation.h"

namespace tesk {

vexo::OwnerPtr<vexo::Document> FamilyDocumentUtils::CreateFamilyDocument(const std::wstring& firstTypeName)
{
    auto document = vexo::Document::Create(vexo::Document::Kind::Family);
    // On failure the owning pointer destroys the half-made document, so the caller gets either a
    // complete one or null.
    if (!InitializeFamilyData(document.get(), firstTypeName)) return nullptr;
    return document;
}

bool FamilyDocumentUtils::InitializeFamilyData(vexo::IDocument* document, const std::wstring& firstTypeName)
{
    // An existing manager means the data is already there, so a second call changes nothing.
    if (!document || !document->IsFamilyDocument() || FamilyManager::Get(document)) return false;
    auto* family = vexo::DocUtil::CreateElement<FamilyElement>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                               vexo::BuiltInCategoryUniIdentities::BICU_FAMILY);
    if (!family) return false;
    auto* type = vexo::DocUtil::CreateElement<FamilyTypeElement>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                                 vexo::BuiltInCategoryUniIdentities::BICU_FAMILY_TYPE);
    if (!type) {
        // Takes back the family element, as one left without a type would remain in the document.
        document->DeleteElement(family->GetElementId());
        return false;
    }
    type->GetBasicInformation()->SetName(firstTypeName);
    family->SetCurrentTypeId(type->GetElementId());
    return FamilyManager::Get(document) != nullptr;
}

} // namespace tesk
