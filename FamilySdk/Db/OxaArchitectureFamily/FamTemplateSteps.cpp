#include "FamTemplateSteps.h"

#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/ReferencePlaneUtils.h"

namespace tesk {

namespace {

constexpr double kDimensionOffset = 500;

vexo::OwnerPtr<vexo::IGraphicsNodeReference> WholePlane(const vexo::IReferencePlane* plane)
{
    return vexo::IGraphicsNodeReference::Create(plane->GetElementId(), 1, vexo::GNRT_Whole);
}

} // namespace

std::wstring FamTemplateSteps::Translate(const wchar_t* text)
{
    return vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain, text);
}

vexo::OwnerPtr<vexo::IParameterValueStorage> FamTemplateSteps::Value(vexo::ParameterStorageType kind, double value)
{
    switch (kind) {
    case vexo::ParameterStorageType::Int: return vexo::NewOwnerPtr<vexo::ParameterValueInt>(static_cast<std::int32_t>(value));
    case vexo::ParameterStorageType::Bool: return vexo::NewOwnerPtr<vexo::ParameterValueBool>(value != 0.0);
    default: return vexo::NewOwnerPtr<vexo::ParameterValueDouble>(value);
    }
}

bool FamTemplateSteps::AddRow(vexo::IDocument* document, const ParameterRow& row, const std::wstring& formula)
{
    return AddRow(document, row, Value(row.kind, row.value), formula);
}

bool FamTemplateSteps::AddRow(vexo::IDocument* document, const ParameterRow& row,
                              vexo::OwnerPtr<vexo::IParameterValueStorage> value, const std::wstring& formula)
{
    const bool added = FamTemplateUtility::AddBuiltInParameterDefination(document, std::move(value), row.parameter()->GetUid(),
                                                                         row.isInstance, !formula.empty(), formula,
                                                                         row.processType, row.parameterType);
    if (!added && row.failure) VEXO_DEBUG_WARN(row.failure);
    return added;
}

bool FamTemplateSteps::SetOnExistingDefinition(IFamilyManager* manager, BuiltInAccessor parameter,
                                               vexo::OwnerPtr<vexo::IParameterValueStorage> value, const wchar_t* missing)
{
    IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(parameter()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(missing);
        return false;
    }
    manager->SetParameterValueStorage(definition, std::move(value));
    return true;
}

vexo::IReferencePlane* FamTemplateSteps::CreatePlane(vexo::IDocument* document, const PlaneRow& row)
{
    vexo::IReferencePlane* plane = vexo::ReferencePlaneUtils::CreateByPoints(document, row.start, row.end, row.direction, 0);
    if (!plane) {
        VEXO_DEBUG_WARN(L"创建参照平面失败");
        return nullptr;
    }
    plane->GetBasicInformation()->SetName(Translate(row.name));
    if (row.type != vexo::PRTRP_None) plane->SetProjectReferenceType(row.type);
    if (row.hasExtent) {
        plane->SetMinPoint(row.lower);
        plane->SetMaxPoint(row.upper);
    }
    return plane;
}

bool FamTemplateSteps::ScanDefaultPlanes(vexo::IDocument* document, std::span<const DefaultPlaneRule> rules,
                                         std::span<vexo::IReferencePlane*> slots)
{
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true)) {
        auto* plane = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject());
        if (!plane) {
            VEXO_DEBUG_WARN(L"pRefPlane为空");
            return false;
        }
        for (const DefaultPlaneRule& rule : rules) {
            if (rule.askDefault && !plane->IsDefaultReferencePlane()) continue;
            if (plane->GetProjectReferenceType() != rule.type) continue;
            if (rule.resize != DefaultPlaneRule::Keep) plane->SetMinPoint(rule.lower);
            if (rule.resize == DefaultPlaneRule::Both) plane->SetMaxPoint(rule.upper);
            if (rule.slot >= 0) slots[rule.slot] = plane;
        }
    }
    return true;
}

vexo::IReferencePlane* FamTemplateSteps::VisibleLevelPlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate)
{
    std::vector<vexo::IReferencePlane*> visible;
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, coordinate, visible);
    vexo::IReferencePlane* level = nullptr;
    for (vexo::IReferencePlane* plane : visible)
        if (plane->IsDefaultReferencePlane() && plane->GetProjectReferenceType() == vexo::PRTRP_DefaultZ) level = plane;
    return level;
}

FamilyDistanceConstraint* FamTemplateSteps::DrivenDistance(vexo::IDocument* document, const vexo::Vector3d& position,
                                                           const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                           const vexo::IReferencePlane* b, BuiltInAccessor driver,
                                                           const wchar_t* missingDriver)
{
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* constraint = FamTemplateUtility::createDistanceConstraint(
        document, position, kDimensionOffset, coordinate, a->GetElementId(), vexo::GNRT_Whole, 1, b->GetElementId(),
        vexo::GNRT_Whole, 1, dimension);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"创建距离约束失败");
        return nullptr;
    }
    constraint->FinishCreation();
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(driver()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(missingDriver);
        return nullptr;
    }
    constraint->SetDrivingParameterId(definition->GetElementId());
    return constraint;
}

bool FamTemplateSteps::EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position,
                                    const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* first,
                                    const vexo::IReferencePlane* middle, const vexo::IReferencePlane* last, double ratio)
{
    FamilyMultiDistanceDimension* dimension = FamilyMultiDistanceDimension::Create(
        document, position, kDimensionOffset, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, coordinate, true, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(L"创建等分约束失败");
        return false;
    }
    const vexo::IReferencePlane* planes[] = {first, middle, last};
    for (const vexo::IReferencePlane* p : planes) dimension->AddReference(WholePlane(p));
    FamilyDistanceRatioConstraint* constraint = FamilyDistanceRatioConstraint::Create(
        document, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, dimension->GetElementId(), coordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"创建等分约束失败");
        return false;
    }
    for (const vexo::IReferencePlane* p : planes) constraint->AddReference(WholePlane(p));
    constraint->SetRatio(ratio);
    dimension->SetConstraintId(constraint->GetElementId());
    return true;
}

} // namespace tesk
