// The wall and floor openings: void extrusions that the element the family is placed in loses.
#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
constexpr auto kDouble = vexo::ParameterStorageType::Double;

// The defaults have to agree with the corners below: 750 - (-750) = 1500 for the width and 1800 -
// 0 = 1800 for the height. A change to one side calls for the same change to the other.
const Steps::ParameterRow kRectWallHoleRows[] = {
    {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 1500.0, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 1800.0, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
};

// Top left, top right, bottom right, bottom left in the front view: lines top, right, bottom, left.
const vexo::Vector3d kRectWallHoleCorners[4] = {{-750, 0, 1800}, {750, 0, 1800}, {750, 0, 0}, {-750, 0, 0}};
// Indexes the lines in the order of the corners. TopLine runs from corner 0 to corner 1 at z =
// 1800, and LeftLine closes the outline from corner 3 at z = 0 back up to corner 0.
enum RectangleLine { TopLine, RightLine, BottomLine, LeftLine };

// Finishes a sketch distance and has the family parameter drive it; false after `missing`
// when the family lacks the parameter.
bool DriveBy(IFamilyManager* manager, FamilyDistanceConstraint* constraint, FamTemplateSteps::BuiltInAccessor parameter,
             const wchar_t* missing)
{
    // The constraint is finished before the parameter is looked up, so after a false result it
    // still exists in the sketch as an undriven distance.
    constraint->FinishCreation();
    IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(parameter()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(missing);
        return false;
    }
    // The link is made through the element id of the definition, which is why the definition has
    // to be found in this family first.
    constraint->SetDrivingParameterId(definition->GetElementId());
    return true;
}

} // namespace

// Sets up the document and its two size parameters only. CreateRectWallHole finds those parameters
// by uid and gives up when one is absent, so this has to run first.
bool FamArchitectureTemplateUtility::InitRectWallHoleFamilyDocument(vexo::IDocument* document)
{
    if (!Steps::Open(document, {Steps::Setting::ThroughSetBuiltInParameter, Steps::CoordinateValue::Empty, 2})) return false;
    return Steps::AddRows(document, kRectWallHoleRows);
}

// Works in two stages. The outline is drawn and dimensioned in the front view and extruded; after
// regeneration, the extrusion's end-face sketch is used to dimension the depth and centre it. The
// second stage reads what the first produced, so the order cannot be swapped. A failure warns or
// returns without undoing earlier steps.
void FamArchitectureTemplateUtility::CreateRectWallHole(vexo::IDocument* document)
{
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return;
    const vexo::IModelView* frontView = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_Front");
    if (!frontView) {
        VEXO_DEBUG_WARN(L"pModelView为空");
        return;
    }
    // This one frame serves the sketch plane, the search for reference planes and the two outline
    // dimensions, so they share the same axes.
    const vexo::Coordinate3d front = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(frontView);
    IFamilySketchPlane* sketchPlane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, front, L"pSketchPlane为空", L"pSketch为空", sketchPlane);
    if (!sketch) return;
    const vexo::ElementId sketchId = sketch->GetElementId(), sketchPlaneId = sketchPlane->GetElementId();

    const vexo::IReferencePlane* leftRight = Steps::FindVisiblePlane(document, front, L"左右中心");
    const vexo::IReferencePlane* topBottom = Steps::FindVisiblePlane(document, front, L"上下中心");
    if (!leftRight || !topBottom) {
        VEXO_DEBUG_WARN(L"pLeftRightCenterPlane && pTopBottomCenterPlane为空");
        return;
    }
    IFamily2DSketchLine* lines[4] = {};
    // A false result stops here, so the code below can index the four lines without testing them.
    if (!CreateRectangle(document, sketchPlane, sketch, kRectWallHoleCorners, lines)) return;
    // Ties the sill to the reference plane, which gives the height a fixed end: raising it from
    // 1800 to 2100 moves the top line and leaves the bottom one where it is.
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, lines[BottomLine]->GetElementId(), vor::DRT_Whole,
                                     topBottom->GetElementId(), vor::DRT_Whole, sketchPlane, sketch, -1);

    FamilyDistanceConstraint* width =
        CreateDistanceConstraint(document, {0, 0, 2500}, 500, sketchId, sketchPlaneId, front, lines[LeftLine]->GetElement(), 1,
                                 vexo::GNRT_Whole, lines[RightLine]->GetElement(), 1, vexo::GNRT_Whole);
    if (!width || !DriveBy(manager, width, &GetParamDef_RectSectionWidthBuiltInParameter, L"pWidthParameter为空")) return;
    FamilyDistanceConstraint* height =
        CreateDistanceConstraint(document, {1000, 0, 0}, 500, sketchId, sketchPlaneId, front, lines[TopLine]->GetElement(), 1,
                                 vexo::GNRT_Whole, lines[BottomLine]->GetElement(), 1, vexo::GNRT_Whole);
    if (!height || !DriveBy(manager, height, &GetParamDef_RectSectionHeightBuiltInParameter, L"pHeightParameter为空")) return;

    // Extends 150 to either side of the front view's work plane, a total depth of 300.
    IFamilyExtrusion* extrusion = IFamilyExtrusion::Create(document, sketchId, -150.0, 150.0);
    if (!extrusion) {
        VEXO_DEBUG_WARN(L"pExtrusion为空");
        return;
    }
    // Fetched and tested early because the regeneration below goes through the owner for both its
    // document and its id.
    vexo::IElement* owner = extrusion->GetOwnerElement();
    if (!owner) {
        VEXO_DEBUG_WARN(L"pOwnerElement为空");
        return;
    }
    sketch->SetActive(false);
    extrusion->SetIsVoid(true);
    // The outline is dimensioned and the void flag set before this call, so the body tested next
    // is built from the finished state.
    owner->GetDocument()->GetRegenerator()->RegenerateElement(owner->GetElementId());
    if (!extrusion->GetBody()) {
        VEXO_DEBUG_WARN(L"无法得到拉伸体的Gbody");
        return;
    }

    // The end-face sketch is asked for its lines only once it is known to be there.
    auto* endFace = dynamic_cast<FamilySketch2D*>(extrusion->GetEndFaceSketch());
    if (!endFace) {
        VEXO_DEBUG_WARN(L"pEndFaceSketch && pEndFaceSketchPlane为空");
        return;
    }
    // The end-face lines are found by the names the extrusion class defines for them. They mark
    // the two ends of the extrusion, and both the depth and the centring need the pair.
    const IFamily2DSketchCurve* bottomLine = endFace->GetCurveByName(IFamilyExtrusion::BottomLocationLineName);
    const IFamily2DSketchCurve* topLine = endFace->GetCurveByName(IFamilyExtrusion::TopLocationLineName);
    if (!bottomLine || !topLine) {
        VEXO_DEBUG_WARN(L"pBottomLine && pTopLine为空");
        return;
    }
    const IFamilySketchPlane* endFacePlane = endFace->GetSketchPlane();
    if (!endFacePlane) {
        VEXO_DEBUG_WARN(L"pEndFaceSketch && pEndFaceSketchPlane为空");
        return;
    }
    // The depth runs square to the front view and cannot be measured in that view's plane, so the
    // base level's work plane supplies the frame for it.
    const vexo::IModelView* baseView = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_BaseLevel");
    if (!baseView) {
        VEXO_DEBUG_WARN(L"pBaseModelView为空");
        return;
    }
    const vexo::Coordinate3d base = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(baseView);
    const vexo::IReferencePlane* frontBack = Steps::FindVisiblePlane(document, base, L"前后中心");
    if (!frontBack) {
        VEXO_DEBUG_WARN(L"pFrontBackCenterPlane为空");
        return;
    }

    const vexo::ElementId endFaceId = endFace->GetElementId(), endFacePlaneId = endFacePlane->GetElementId();
    // Measures from one end of the extrusion to the other, 300 as created. No parameter drives it,
    // so it is finished directly and does not go through DriveBy.
    FamilyDistanceConstraint* depth =
        CreateDistanceConstraint(document, {0, 0, 2500}, 500, endFaceId, endFacePlaneId, base, bottomLine->GetElementId(), 1,
                                 vexo::GNRT_Whole, topLine->GetElementId(), 1, vexo::GNRT_Whole);
    if (!depth) return;
    depth->FinishCreation();
    // Names the front-back centre between the two end lines, so the opening stays centred on it: a
    // depth of 300 puts 150 on each side, and a depth of 400 would put 200.
    CreateEqualDistanceConstraint(document, {0, 0, 1000}, 500, endFaceId, endFacePlaneId, endFacePlane->GetCoordinate(),
                                  topLine->GetElementId(), 1, frontBack->GetElementId(), 1, bottomLine->GetElementId(), 1);
}

// Adds no parameter rows of its own; the profile-based setup follows once the document is open.
// The result depends on Open alone.
bool FamArchitectureTemplateUtility::InitFloorHoleFamilyDocument(vexo::IDocument* document)
{
    if (!Steps::Open(document, {Steps::Setting::ThroughSetBuiltInParameter, Steps::CoordinateValue::Empty, 2})) return false;
    FamTemplateUtility::InitFamilyBasedOnProfileFamilyDocument(document, false);
    return true;
}

// Draws no outline here: the shape of the opening comes from a profile instance placed on the
// extrusion, and this function fixes the two ends. As in the wall opening, a failed step ends the
// work and leaves earlier elements in place.
void FamArchitectureTemplateUtility::CreateFloorHole(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    if (!FamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }
    const vexo::Coordinate3d downwards = Steps::Downwards();
    // Through the level, 500 to either side, whatever floor the opening is placed in.
    IFamilyExtrusion* extrusion = Steps::CreateDownwardExtrusion(document, -500.0, 500.0);
    if (!extrusion) return;
    vexo::IElement* owner = extrusion->GetOwnerElement();
    // Used twice: as the datum for both end distances and as the plane the profile instance is
    // placed with.
    vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    if (!level) {
        VEXO_DEBUG_WARN(L"pTopBottomCenterPlane为空");
        return;
    }
    // The sketch, plane and line ids in it are read only after GetEndFace has returned true.
    Steps::EndFace endFace;
    if (!Steps::GetEndFace(extrusion, endFace)) return;
    const vexo::ElementId endFaceId = endFace.sketch->GetElementId(), endFacePlaneId = endFace.plane->GetElementId();
    const vexo::ElementId levelId = level->GetBasicInformation()->GetElementId();
    // Both ends held where they are from the level, by no parameter.
    const struct {
        vexo::Vector3d position;
        vexo::ElementId lineId;
    } ends[] = {{{-200, 0, -250}, endFace.bottomLineId}, {{-200, 0, 250}, endFace.topLineId}};
    // Each end has its own distance from the level instead of one overall length, so the 500 on
    // one side is held independently of the 500 on the other.
    for (const auto& end : ends) {
        FamilyDistanceConstraint* distance = CreateDistanceConstraint(document, end.position, 500, endFaceId, endFacePlaneId,
                                                                      downwards, levelId, 1, vexo::GNRT_Whole, end.lineId, 1,
                                                                      vexo::GNRT_Whole);
        if (!distance) return;
        distance->FinishCreation();
    }
    vexo::InstanceType* profile = Steps::ProfileInstanceType(document);
    // The test for null comes first, so the placement is never called without a profile type.
    if (!profile || !Steps::PlaceProfileInstance(document, profile, level, extrusion)) return;
    // Flagged as a void after the profile is placed and before the regeneration, so that the
    // single rebuild takes in both.
    extrusion->SetIsVoid(true);
    owner->GetDocument()->GetRegenerator()->RegenerateElement(owner->GetElementId());
}

} // namespace tesk
