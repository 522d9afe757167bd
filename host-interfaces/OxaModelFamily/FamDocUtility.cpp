/*
 * Builds a family document in stages: the bare document first, then its category and name, then
 * the default content, and last the extension function if one is set. The default content goes in
 * as type parameters, planes, views and edit mode, in that order, because each view takes the id
 * of a plane made just before it. A part that fails does not stop the later ones; it only turns
 * the result of AddDefaultContent false. The extension function is shared by the whole process, so
 * it applies to every document made while it is set.
 */
#include "OxaModelFamily/FamDocUtility.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamilySketchEditModeBehavior.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ReferencePlane.h"

namespace tesk {

namespace {

using vexo::Coordinate3d;
using vexo::Vector3d;

// A definition that is already there counts as success and keeps its present value; the value
// passed in is then dropped.
bool AddTypeParameter(IFamilyManager* manager, const vexo::IParameterDefinition* builtIn,
                      vexo::OwnerPtr<vexo::IParameterValueStorage> value)
{
    if (manager->GetFamilyParameterDefinition(builtIn->GetUid())) return true;
    auto* definition = IFamilyParameterDefinition::Create(
        manager->GetDocument(), builtIn, static_cast<FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), false, L"");
    // The chain stops at the first failure, so the value is set only on a definition the manager
    // has accepted.
    return definition && manager->AddFamilyParameterDefinition(definition) &&
           manager->SetParameterValueStorage(definition, std::move(value));
}

// A function-local static is built on first use, so a setter that runs during static
// initialisation still finds it ready. The reference lets the setter and the creation code work on
// the same object.
std::function<void(vexo::IDocument*)>& NewDocumentExtension()
{
    static std::function<void(vexo::IDocument*)> extend;
    return extend;
}

vexo::ElementId AddDefaultPlane(vexo::IDocument* document, const wchar_t* name, const Coordinate3d& coordinate,
                                vexo::ProjectReferenceTypeOfReferencePlane type)
{
    // Tested before anything is created, so a forced failure leaves no half-made plane in the
    // document.
    if (vexo::FaultInjection::Get().ShouldFail("default-reference-plane")) return vexo::ElementId::InvalidID;
    auto* plane = vexo::DocUtil::CreateElement<vexo::ReferencePlane>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                                    vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
    if (!plane) return vexo::ElementId::InvalidID;
    // The stored name is the translated one, so a search by the untranslated literal can miss the
    // plane.
    plane->GetBasicInformation()->SetName(vexo::TranslatorManager::Get()->Translate(FamDocUtility::NameDomain, name));
    plane->SetCoordinate(coordinate);
    plane->SetMinPoint({-1000.0, -1000.0});
    plane->SetMaxPoint({1000.0, 1000.0});
    plane->SetProjectReferenceType(type);
    plane->SetIsDefaultReferencePlane(true);
    return plane->GetElementId();
}

bool AddView(vexo::IDocument* document, const wchar_t* index, const Coordinate3d& coordinate, const vexo::ElementId& plane)
{
    if (vexo::FaultInjection::Get().ShouldFail("default-model-view")) return false;
    return vexo::OxaModelViewUtil::CreateModelView(document, index, coordinate, plane) != nullptr;
}

} // namespace

vexo::OwnerPtr<vexo::Document> FamDocUtility::CreateFamilyDocument(const vexo::UniIdentity& category, const std::wstring& name)
{
    auto document = FamilyDocumentUtils::CreateFamilyDocument();
    if (!document) return nullptr;
    IFamilyManager* manager = IFamilyManager::Get(document.get());
    manager->GetCategoryInfo()->SetCategoryUid(category);
    if (auto* family = document->GetElement(manager->GetFamilyElementId())) family->GetBasicInformation()->SetName(name);
    AddDefaultContent(document.get());
    // Runs after the default content so that the extension can already find the planes and views.
    // The test is needed because calling an empty std::function throws.
    if (NewDocumentExtension()) NewDocumentExtension()(document.get());
    return document;
}

vexo::IDocument* FamDocUtility::CreateFamilyDocument(const vexo::UniIdentity& category, const std::wstring& name,
                                                     vexo::EnSectionShapeType)
{
    // Two arguments select the overload that returns an owning pointer, and the temporary hands
    // that ownership straight to the manager.
    return vexo::DocumentManager::Get()->AddDocument(CreateFamilyDocument(category, name));
}

void FamDocUtility::SetNewDocumentExtension(std::function<void(vexo::IDocument*)> extend)
{
    NewDocumentExtension() = std::move(extend);
}

bool FamDocUtility::AddDefaultContent(vexo::IDocument* document)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) return false;
    bool complete = AddTypeParameter(manager, GetParamDef_CoordinateSystemBuiltInParameter(),
                                     vexo::IParameterValueCurveByPoints::Create({}));
    // The &= operator does not short-circuit as && would: the right side still runs when
    // `complete` is already false, so one failure does not suppress the remaining parts.
    complete &= AddTypeParameter(manager, GetParamDef_InstancePlacementTypeBuiltInParamter(),
                                 vexo::NewOwnerPtr<vexo::ParameterValueInt>(0));

    const Vector3d o = Vector3d::Zero;
    // The two axes span the plane, so the one left out is its normal direction: +Y and +Z give the
    // plane x = 0. The same system later serves the matching view, which keeps plane and view
    // aligned.
    const Coordinate3d leftRight(o, Vector3d::UnitY, Vector3d::UnitZ);
    const Coordinate3d frontBack(o, Vector3d::UnitX, Vector3d::UnitZ);
    const Coordinate3d level(o, Vector3d::UnitX, Vector3d::UnitY);
    const vexo::ElementId x0 = AddDefaultPlane(document, L"左右中心", leftRight, vexo::PRTRP_DefaultY);
    const vexo::ElementId y0 = AddDefaultPlane(document, L"前后中心", frontBack, vexo::PRTRP_DefaultX);
    const vexo::ElementId z0 = AddDefaultPlane(document, L"上下中心", level, vexo::PRTRP_DefaultZ);
    complete &= x0.GetIsValidId() && y0.GetIsValidId() && z0.GetIsValidId();

    // A plane that failed passes InvalidID here, and the view is still attempted with it.
    complete &= AddView(document, L"BMVI_Front", frontBack, y0);
    complete &= AddView(document, L"BMVI_Left", leftRight, x0);
    complete &= AddView(document, L"BMVI_BaseLevel", level, z0);

    if (!vexo::IEditMode::Get(document, vexo::FamEditModeTypes::SketchModeType))
        complete &= FamilySketchEditModeBehavior::Create(document) != nullptr;
    return complete;
}

} // namespace tesk
