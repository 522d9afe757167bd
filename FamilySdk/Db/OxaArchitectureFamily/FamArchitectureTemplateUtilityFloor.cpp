// The floor, slope floor and floor foundation: one document layout, based on the built-in profile,
// whose instance outlines an extrusion that the floor thickness drives.
#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyExtrusion.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IInstance.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ReferencePlaneUtils.h"

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;

// Each row holds the address of a definition getter, so the definition is fetched only when the
// row is used. The two face tags start at 0 and stay so until SetFaceTags writes them at the end
// of body creation. The thickness starts at 400 and is the value that later drives the distance
// constraint in either kind of body.
const Steps::ParameterRow kFloorCommonRows[] = {
    {&GetParamDef_FloorTopFaceNodeTagBuiltInParameter, kInt, 0, true, nullptr, vexo::PPT_Formula, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_FloorBottomFaceNodeTagBuiltInParameter, kInt, 0, true, nullptr, vexo::PPT_Formula, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_FloorOrRoofThicknessBuiltInParameter, kDouble, 400.0, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
};
// Kept apart from the common rows because the floor and the slope floor add it, while the floor
// foundation does not.
const Steps::ParameterRow kIsHighFormworkRow[] = {
    {&GetParamDef_IsHighFormworkBuiltInParameter, kInt, 0, true, nullptr, vexo::PPT_Value, FPT_Length,
     L"添加梁是否为高支模属性失败"},
};

// The top and bottom faces of the floor's extrusion carry the graphics node ids 1 and 2.
bool SetFaceTags(IFamilyManager* manager)
{
    IFamilyParameterDefinition* top = manager->GetFamilyParameterDefinition(GetParamDef_FloorTopFaceNodeTagBuiltInParameter()->GetUid());
    IFamilyParameterDefinition* bottom =
        manager->GetFamilyParameterDefinition(GetParamDef_FloorBottomFaceNodeTagBuiltInParameter()->GetUid());
    if (!top || !bottom) {
        VEXO_DEBUG_WARN(L"上下表面参数为空");
        return false;
    }
    manager->SetParameterValueStorage(top, vexo::NewOwnerPtr<vexo::ParameterValueInt>(1));
    manager->SetParameterValueStorage(bottom, vexo::NewOwnerPtr<vexo::ParameterValueInt>(2));
    return true;
}

// A level cutting plane of the slope floor at height `z`, named and sized as the template sizes it;
// null after "创建参照平面失败".
vexo::IReferencePlane* CuttingPlane(vexo::IDocument* document, double z, const wchar_t* name)
{
    // The two points lie along X at the same height and the third direction is Y, which makes the
    // plane horizontal. With z = -1000 it passes through (-1000, 0, -1000) and (1000, 0, -1000).
    vexo::IReferencePlane* plane =
        vexo::ReferencePlaneUtils::CreateByPoints(document, {-1000, 0, z}, {1000, 0, z}, vexo::Vector3d::UnitY, 0);
    if (!plane) {
        VEXO_DEBUG_WARN(L"创建参照平面失败");
        return nullptr;
    }
    plane->SetReferenceKind(2);
    plane->GetBasicInformation()->SetName(FamTemplateSteps::Translate(name));
    // The extent runs from -5000 to 5000 both ways, a 10000 by 10000 patch centred on the origin
    // of the plane.
    plane->SetMinPoint({-5000, -5000});
    plane->SetMaxPoint({5000, 5000});
    return plane;
}

// The caller owns the returned reference. CreateSlopeFloorBody passes it as a temporary, so there
// it lives only until the Create call that receives it has returned.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> WholePlane(const vexo::IReferencePlane* plane)
{
    return vexo::IGraphicsNodeReference::Create(plane->GetElementId(), 1, vexo::GNRT_Whole);
}

} // namespace

// X crossed with negative Y gives negative Z, so a positive extrusion distance in this frame leads
// down. Changing either axis would flip the floor to the other side of its level.
vexo::Coordinate3d FamArchitectureTemplateSteps::Downwards()
{
    return vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::NegaUnitY);
}

// Returns null after a failure at any step. A non-null result has an owner element, which
// CreateFloorBody relies on when it uses the owner without a further check. The sketch is
// deactivated only once the extrusion has been built from it.
IFamilyExtrusion* FamArchitectureTemplateSteps::CreateDownwardExtrusion(vexo::IDocument* document, double start, double end)
{
    IFamilySketchPlane* sketchPlane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, Downwards(), L"sketchPlane创建失败！", L"famSketch创建失败！", sketchPlane);
    if (!sketch) return nullptr;
    IFamilyExtrusion* extrusion = IFamilyExtrusion::Create(document, sketch->GetElementId(), start, end);
    if (!extrusion) {
        VEXO_DEBUG_WARN(L"创建拉伸体失败! ");
        return nullptr;
    }
    if (!extrusion->GetOwnerElement()) {
        VEXO_DEBUG_WARN(L"pOwnerElement为空？ ");
        return nullptr;
    }
    sketch->SetActive(false);
    return extrusion;
}

// Gathers what the constraints need: the end face sketch, its plane and the ids of the two
// location lines. Bottom and top follow the extrusion's own direction, so for a downward extrusion
// the bottom line is at the floor's upper face and the top line at its underside. On failure
// endFace is left untouched and must not be used.
bool FamArchitectureTemplateSteps::GetEndFace(IFamilyExtrusion* extrusion, EndFace& endFace)
{
    // A dynamic_cast of null yields null, so a missing sketch and one of another type both end in
    // the single check below.
    auto* sketch = dynamic_cast<FamilySketch2D*>(extrusion->GetEndFaceSketch());
    IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    const IFamily2DSketchLine* bottom = extrusion->GetBottomLocationLine();
    const IFamily2DSketchLine* top = extrusion->GetTopLocationLine();
    if (!plane || !bottom || !top) {
        VEXO_DEBUG_WARN(L"pEndFaceSketch && pEndFaceSketchPlane为空");
        return false;
    }
    endFace = {sketch, plane, bottom->GetElementId(), top->GetElementId()};
    return true;
}

// Goes through the concrete FamilyManager, where the body methods otherwise work with
// IFamilyManager, to get the id of the built-in profile's type. The type is looked up in the
// document and returned as a plain pointer, null after a warning.
vexo::InstanceType* FamArchitectureTemplateSteps::ProfileInstanceType(vexo::IDocument* document)
{
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pRealFamilyManager为空");
        return nullptr;
    }
    auto* type = vexo::DocUtil::GetElement<vexo::InstanceType>(document, manager->GetBuiltInProfileInstanceType());
    if (!type) {
        VEXO_DEBUG_WARN(L"pInstanceType为空");
        return nullptr;
    }
    return type;
}

// Places an instance of the profile at the origin of the given plane, resets its coordinate system
// and makes it the outline of the extrusion. The type is identified by its family id together with
// its name, so both must come from the same profile.
bool FamArchitectureTemplateSteps::PlaceProfileInstance(vexo::IDocument* document, const vexo::InstanceType* profile,
                                                        const vexo::IReferencePlane* plane, IFamilyExtrusion* extrusion)
{
    vexo::OwnerPtr<vexo::IOnePointInstanceInput> input = vexo::IOnePointInstanceInput::Create(
        document, plane->GetElementId(), profile->GetFamilyId(), profile->GetBasicInformation()->GetName());
    if (input) input->SetPosition(vexo::Vector3d::Zero);
    vexo::IInstance* instance = vexo::IInstance::CreateByOnePoint(input.get(), true, true);
    if (!instance) {
        VEXO_DEBUG_WARN(L"pInstance为空");
        return false;
    }
    instance->GetBasicInformation()->SetName(FamTemplateSteps::Translate(L"拉伸体轮廓"));
    vexo::IElementParameters* parameters = instance->GetElementParameters();
    vexo::OwnerPtr<vexo::IParameter> coordinate =
        parameters ? parameters->GetParameterByUid(GetParamDef_CoordinateSystemBuiltInParameter()->GetUid()) : nullptr;
    // Three cases end in the same warning: no parameter, an invalid one, or a value of a type
    // other than ParameterValueCurveByPoints.
    auto* value = coordinate && coordinate->IsValidParameter()
                      ? dynamic_cast<vexo::ParameterValueCurveByPoints*>(coordinate->GetParameterValueStorage())
                      : nullptr;
    if (!value) {
        VEXO_DEBUG_WARN(L"没有预期的坐标参数参数");
        return false;
    }
    value->SetValue(vexo::Coordinate3d());
    // The new value was set on the parameter object held here, so it has to be handed back to the
    // element's parameters.
    parameters->SetParameter(coordinate.get(), nullptr);
    // SetProfileInstanceId is called on the concrete class, hence the cast. It comes last, so the
    // extrusion is tied only to an instance whose coordinate system has been set.
    if (auto* outlined = dynamic_cast<FamilyExtrusion*>(extrusion)) outlined->SetProfileInstanceId(instance->GetElementId());
    return true;
}

bool FamArchitectureTemplateUtilityAccess::InitFloorCommonFamilyDocument(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::InitFloorCommonFamilyDocument(document);
}

// The shared base of all three layouts. The document is opened first, then the common rows are
// added, and the profile-based setup runs only if both succeeded.
bool FamArchitectureTemplateUtility::InitFloorCommonFamilyDocument(vexo::IDocument* document)
{
    if (!Steps::Open(document, {Steps::Setting::Direct, Steps::CoordinateValue::Empty, 4})) return false;
    if (!Steps::AddRows(document, kFloorCommonRows)) return false;
    FamTemplateUtility::InitFamilyBasedOnProfileFamilyDocument(document, false);
    return true;
}

bool FamArchitectureTemplateUtility::InitFloorFamilyDocument(vexo::IDocument* document)
{
    // Tested here because AddRows uses the document before the common initialisation opens it.
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return false;
    }
    if (!Steps::AddRows(document, kIsHighFormworkRow)) return false;
    return InitFloorCommonFamilyDocument(document);
}

// Unlike the plain floor, this adds the high formwork row after the common layout, and only once
// the document is known to have a family manager.
bool FamArchitectureTemplateUtility::InitSlopeFloorFamilyDocument(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return false;
    }
    if (!InitFloorCommonFamilyDocument(document)) {
        VEXO_DEBUG_WARN(L"InitFloorFamilyDocument失败");
        return false;
    }
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    return Steps::AddRows(document, kIsHighFormworkRow);
}

bool FamArchitectureTemplateUtility::InitFloorFoundationFamilyDocument(vexo::IDocument* document)
{
    if (!InitFloorCommonFamilyDocument(document)) {
        VEXO_DEBUG_WARN(L"InitFloorFamilyDocument失败");
        return false;
    }
    return true;
}

// Builds the extrusion, pins its upper face to the level, lets the thickness drive its depth, then
// gives it the profile outline and the face tags. Nothing is returned, so a caller is not told
// when a step fails and the rest is skipped.
void FamArchitectureTemplateUtility::CreateFloorBody(vexo::IDocument* document)
{
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return;
    // The floor is extruded downwards from its top.
    const vexo::Coordinate3d downwards = Steps::Downwards();
    // In the downward frame, start 0 is the upper face at z = 0 and end 500 is the underside at z
    // = -500.
    IFamilyExtrusion* extrusion = Steps::CreateDownwardExtrusion(document, 0.0, 500.0);
    if (!extrusion) return;
    vexo::IElement* owner = extrusion->GetOwnerElement();
    IFamilyParameterDefinition* thickness =
        manager->GetFamilyParameterDefinition(GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid());
    if (!thickness) {
        VEXO_DEBUG_WARN(L"pFloorThickParam为空");
        return;
    }
    vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    if (!level) {
        VEXO_DEBUG_WARN(L"pTopBottomCenterPlane为空");
        return;
    }
    Steps::EndFace endFace;
    if (!Steps::GetEndFace(extrusion, endFace)) return;

    // The floor's top (the extrusion's start) lies on the level; its depth is the thickness.
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, level->GetBasicInformation()->GetElementId(), vor::DRT_Whole,
                                     endFace.bottomLineId, vor::DRT_Whole, endFace.plane, endFace.sketch, -1);
    // The 500 matches the drawn extrusion depth, and the point at z = -250 puts the dimension
    // halfway down it. It measures from the bottom line, the floor's upper face, to the top line,
    // its underside.
    FamilyDistanceConstraint* depth =
        CreateDistanceConstraint(document, {-200, 0, -250}, 500, endFace.sketch->GetElementId(), endFace.plane->GetElementId(),
                                 downwards, endFace.bottomLineId, 1, vexo::GNRT_Whole, endFace.topLineId, 1, vexo::GNRT_Whole);
    if (!depth) return;
    // From here the parameter governs the depth in place of the drawn 500.
    depth->SetDrivingParameterId(thickness->GetElementId());

    vexo::InstanceType* profile = Steps::ProfileInstanceType(document);
    if (!profile || !Steps::PlaceProfileInstance(document, profile, level, extrusion)) return;
    // The tags are written before the regeneration, so that it runs with the final parameter
    // values.
    if (!SetFaceTags(manager)) return;
    owner->GetDocument()->GetRegenerator()->RegenerateElement(owner->GetElementId());
}

// Needs the same thickness and face tag parameters as the floor, which
// InitFloorFoundationFamilyDocument adds through the common layout.
void FamArchitectureTemplateUtility::CreateFloorFoundationBody(vexo::IDocument* document) { CreateFloorBody(document); }

// Takes another route than CreateFloorBody: the thickness drives the distance between two cutting
// planes and not the extrusion's end face. The order matters, since the cuts need the column's
// owner element and both planes, and the second cut works on the result of the first.
void FamArchitectureTemplateUtility::CreateSlopeFloorBody(vexo::IDocument* document)
{
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return;
    IFamilySketchPlane* sketchPlane = nullptr;
    FamilySketch2D* sketch =
        CreatePlaneAndSketch(document, vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitY),
                             L"pSketchPlane为空", L"pSketch为空", sketchPlane);
    if (!sketch) return;
    // A column through the level, far longer than any floor is thick; the two cuts leave the slab.
    IFamilyExtrusion* column = IFamilyExtrusion::Create(document, sketch->GetElementId(), -100000.0, 100000.0);
    if (!column) {
        VEXO_DEBUG_WARN(L"pBody为空");
        return;
    }
    vexo::IElement* owner = column->GetOwnerElement();
    if (!owner) {
        VEXO_DEBUG_WARN(L"pOwnerElement为空");
        return;
    }
    sketch->SetActive(false);
    vexo::InstanceType* profile = Steps::ProfileInstanceType(document);
    if (!profile) return;
    vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    if (!level) {
        VEXO_DEBUG_WARN(L"pTopBottomCenterPlane为空");
        return;
    }
    if (!Steps::PlaceProfileInstance(document, profile, level, column)) return;
    // Brings the column up to date with its newly assigned profile before it is cut.
    owner->GetDocument()->GetRegenerator()->RegenerateElement(owner->GetElementId());

    // The upper plane starts at the level's height of 0 and the lower one at -1000, below it. The
    // order must hold, because the cuts keep what is under the first and over the second.
    vexo::IReferencePlane* upper = CuttingPlane(document, 0, L"单一坡度楼板上切面");
    if (!upper) return;
    vexo::IReferencePlane* lower = CuttingPlane(document, -1000, L"单一坡度楼板下切面");
    if (!lower) return;
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* thickness = FamTemplateUtility::createDistanceConstraint(
        document, {0, 0, 1000}, 500, vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitZ),
        upper->GetElementId(), vexo::GNRT_Whole, 1, lower->GetElementId(), vexo::GNRT_Whole, 1, dimension);
    if (!thickness) return;
    thickness->FinishCreation();
    IFamilyParameterDefinition* definition =
        manager->GetFamilyParameterDefinition(GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(L"pFamParameterDefinition为空");
        return;
    }
    // Ties the gap between the planes to the thickness, so a new value moves the cuts while the
    // column keeps its length.
    thickness->SetDrivingParameterId(definition->GetElementId());
    // Only the presence of this plane is tested. Without it the method stops before any cut is
    // made.
    if (!Steps::FindPlane(document, L"前后中心")) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }

    // Below the upper plane, then above the lower one: the slab between them.
    IFamilyPlaneSplitForm* belowUpper = IFamilyPlaneSplitForm::Create(document, WholePlane(upper).get(), false, owner->GetElementId());
    if (!belowUpper) {
        VEXO_DEBUG_WARN(L"splitForm为空");
        return;
    }
    belowUpper->SetActive(false);
    // Takes the first cut's element id, not the column's. Cutting the column again would give a
    // body reaching up to 100000 and lose the upper cut.
    IFamilyPlaneSplitForm* slab = IFamilyPlaneSplitForm::Create(document, WholePlane(lower).get(), true, belowUpper->GetElementId());
    if (!slab) {
        VEXO_DEBUG_WARN(L"splitResult为空");
        return;
    }
    slab->SetActive(false);
    if (!SetFaceTags(manager)) return;
    // The whole document is regenerated here, not just one element as for the plain floor, since
    // the result hangs on the planes, their constraint, the column and both cuts.
    document->GetRegenerator()->RegenerateAll();
}

} // namespace tesk
