/*
 * Looks up and changes parts of a family document through static calls that keep no state between
 * them. A parameter write goes from the document to its family manager, then to the definition,
 * and stops at the first one missing. The plane query turns a category search into typed pointers.
 * The access struct forwards to the private versions and adds no checks of its own.
 */
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IReferencePlane.h"

namespace tesk {

// The class has no data members, so assignment has nothing to copy.
FamArchitectureTemplateUtility& FamArchitectureTemplateUtility::operator=(const FamArchitectureTemplateUtility&)
{
    return *this;
}

FamArchitectureTemplateUtility& FamArchitectureTemplateUtility::operator=(FamArchitectureTemplateUtility&&)
{
    return *this;
}

void FamArchitectureTemplateUtility::AddCastingStairParameters(vexo::IDocument*) {}

bool FamArchitectureTemplateUtility::SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                                         vexo::OwnerPtr<vexo::IParameterValueStorage> value)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(uid);
    if (!definition) {
        VEXO_DEBUG_WARN(L"parameter为空");
        return false;
    }
    // Ownership is handed over only after both lookups succeed; on an earlier return the by-value
    // parameter still holds the value and releases it.
    return manager->SetParameterValueStorage(definition, std::move(value));
}

std::vector<vexo::IReferencePlane*> FamArchitectureTemplateUtility::GetAllReferencePlane(vexo::IDocument* document)
{
    const std::vector<vexo::IElement*> elements = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
        document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true);
    // Presized with nulls so that index i matches elements[i]: three elements whose second is null
    // give {plane, null, plane}, so callers must test each entry.
    std::vector<vexo::IReferencePlane*> planes(elements.size(), nullptr);
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i]) planes[i] = vexo::QueryAs<vexo::IReferencePlane>(elements[i]->AsNdbObject());
    return planes;
}

bool FamArchitectureTemplateUtilityAccess::SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                                               vexo::OwnerPtr<vexo::IParameterValueStorage> value)
{
    return FamArchitectureTemplateUtility::SetBuiltInParameter(document, uid, std::move(value));
}

std::vector<vexo::IReferencePlane*> FamArchitectureTemplateUtilityAccess::GetAllReferencePlane(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::GetAllReferencePlane(document);
}

} // namespace tesk
