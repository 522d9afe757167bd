// The beam family template and the built-in beam body, two separate calls of the host.
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
// Process types 3 and 4; the host gives them their meaning.
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
const wchar_t* const kSectionRowFailed = L"创建梁模板参数有问题";
const wchar_t* const kNoDefinition = L"pFamParameterDefinition为空";

// References rather than copies, so the distance rows below, which store &kXY and &kYZ, hold the
// address of the Steps objects themselves.
const Coordinate3d& kXY = Steps::PlanSystem;
const Coordinate3d& kYZ = Steps::SideSystem;

// Every row in the table below is created as FPT_Length. Where that does not fit, correctedType
// replaces it right after the row is added: the rotate angle is made as a length and then becomes
// FPT_Angle.
struct BeamRow {
    Steps::ParameterRow row;
    FamilyParameterType correctedType; // FPT_None: kept as created
};
// The first that fails ends the template; the length row's warning is the wall template's.
const BeamRow kBeamRows[] = {
    {{&GetParamDef_BeamStructureTypeBuiltInParameter, kInt, 0, true, kValue, FPT_Length, kSectionRowFailed}, FPT_Integer},
    {{&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 600, false, kValue, FPT_Length, kSectionRowFailed}, FPT_None},
    {{&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 1000, false, kValue, FPT_Length, kSectionRowFailed}, FPT_None},
    {{&GetParamDef_SectionRotateAngleBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, kSectionRowFailed}, FPT_Angle},
    {{&GetParamDef_SectionTypeBuiltInParameter, kInt, 2, false, kFormula, FPT_Length, kSectionRowFailed}, FPT_Integer},
    {{&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, kFormula, FPT_Length, L"创建墙模板参数有问题"}, FPT_None},
};

// The first four values double as indexes into kBeamPlanes, because the template stores plane i in
// slot i: row 2, "后", lands in Back. Reordering the rows or these four names alone would attach
// the constraints to the wrong planes. The default planes name their slot in their own rule.
enum Slot { Right, Bottom, Back, Front, DefaultY, DefaultX, DefaultZ, SlotCount };

constexpr Vector3d kUp{0, 0, 1};
// The positions agree with the starting values in kBeamRows: x = 4000 is the length, z = -1000 the
// section height, and y = 300 and -300 are 600 apart, the section width. Change a starting value
// and its plane together, or the plane is made away from the distance that drives it.
const Steps::PlaneRow kBeamPlanes[] = {
    {L"右", {4000, 750, 0}, {4000, -750, 0}, kUp, vexo::PRTRP_Right, true, {-750, -1400}, {750, 400}},
    {L"底", {0, -800, -1000}, {0, 800, -1000}, {1, 0, 0}, vexo::PRTRP_Bottom, true, {-800, -400}, {800, 4400}},
    {L"后", {-400, 300, 0}, {400, 300, 0}, kUp, vexo::PRTRP_Back, true, {-400, -1400}, {4400, 400}},
    {L"前", {-400, -300, 0}, {400, -300, 0}, kUp, vexo::PRTRP_Front, true, {-400, -1400}, {4400, 400}},
};
// The default Y plane keeps its extent.
const Steps::DefaultPlaneRule kBeamDefaults[] = {
    {vexo::PRTRP_DefaultY, true, Steps::DefaultPlaneRule::Keep, {}, {}, DefaultY},
    {vexo::PRTRP_DefaultX, false, Steps::DefaultPlaneRule::Both, {-500, -1500}, {4500, 500}, DefaultX},
    {vexo::PRTRP_DefaultZ, false, Steps::DefaultPlaneRule::Both, {-500, -2500}, {4500, 2500}, DefaultZ},
};

// In each of these rows the point lies halfway between the two planes as created, for example x =
// 2000 between 0 and 4000, or z = -500 between 0 and -1000.
const Steps::DistanceRow kLength = {Right, DefaultY, {2000, 800, 0}, &kXY, &GetParamDef_LineFamilyLengthBuiltInParameter};
const Steps::DistanceRow kSectionHeight = {Bottom, DefaultZ, {0, 800, -500}, &kYZ, &GetParamDef_RectSectionHeightBuiltInParameter};
const Steps::DistanceRow kSectionWidth = {Back, Front, {0, 0, 400}, &kYZ, &GetParamDef_RectSectionWidthBuiltInParameter};


// ---- the body ----

constexpr const wchar_t* kBodyPlaneNames[] = {L"左右中心", L"右"};
// Drawn 300 by 600; lines 0 bottom (z = -600), 1 at y = 150, 2 top (z = 0), 3 at y = -150.
const Vector3d kSectionCorners[4] = {{0, -150, -600}, {0, 150, -600}, {0, 150, 0}, {0, -150, 0}};
// The path is drawn at the template's starting length; the constraints on its two ends, not these
// coordinates, tie it to the planes.
const Vector3d kPathStart{0, 0, 0};
const Vector3d kPathEnd{4000, 0, 0};

} // namespace

// Parameters come first, then planes, then the distances, since each driven distance needs both
// its planes and the definition that drives it. A return part way keeps what was already made.
void FamTemplateUtility::InitBeamFamilyDocument(vexo::IDocument* document, bool)
{
    IFamilyManager* manager = Steps::FamilyOf(document);
    if (!manager || !Steps::SetCoordinateSystemAndPlacement(manager, 4)) return;
    // The face tags' results are not looked at.
    for (const Steps::ParameterRow& row : Steps::FaceTagRows) Steps::AddRow(document, row);
    for (const BeamRow& r : kBeamRows) {
        if (!Steps::AddRow(document, r.row)) return;
        if (r.correctedType != FPT_None) SetFamParameterType(document, r.row.parameter()->GetUid(), r.correctedType);
    }

    // Starts as all nulls, so a default plane the scan did not find can be told apart by the
    // checks below.
    std::array<vexo::IReferencePlane*, SlotCount> planes{};
    for (std::size_t i = 0; i < std::size(kBeamPlanes); ++i)
        if (!(planes[i] = Steps::CreatePlane(document, kBeamPlanes[i]))) return;
    if (!Steps::ScanDefaultPlanes(document, kBeamDefaults, planes)) return;
    // This plane is the x = 0 end from which the beam length is measured, so nothing further is
    // constrained without it.
    if (!planes[DefaultY]) {
        VEXO_DEBUG_WARN(L"默认的Y参照平面为空");
        return;
    }
    if (!Steps::DrivenDistance(document, planes, kLength, kNoDefinition)) return;
    // Without a level plane or a centre plane the constraints that need it are left out.
    if (planes[DefaultZ] && !Steps::DrivenDistance(document, planes, kSectionHeight, kNoDefinition)) return;
    if (!planes[DefaultX] || !Steps::DrivenDistance(document, planes, kSectionWidth, kNoDefinition)) return;
    // The width fixes just the distance between front and back; this spacing keeps the centre
    // plane midway. With a width of 800 the two planes go to y = -400 and y = 400 instead of
    // drifting to one side.
    Steps::EqualSpacing(document, {0, 0, -1400}, kYZ, planes[Front], planes[DefaultX], planes[Back], 0.5);
}

// Relies on the planes and parameter definitions that the beam template adds, so that template has
// to run first. Both end planes are looked up before any element is created; a later failure
// leaves the sketches and constraints made so far in the document.
void FamTemplateUtility::CreateBuiltInGeneralBeamBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    std::vector<vexo::IReferencePlane*> list;
    if (!Steps::ListPlanes(document, list)) return;
    vexo::IReferencePlane* ends[2] = {}; // x = 0 and "右"
    if (!Steps::FindPlanes(list, kBodyPlaneNames, ends)) return;

    FamilySketch2D* profile = nullptr;
    IFamilySketchPlane* profilePlane = nullptr;
    CreateFamSketchAndSketchPlaneBasedOnModelView(document, L"BMVI_Left", profile, profilePlane);
    if (!profile || !profilePlane) return;
    // The helper hands back just the two elements, so the view's work plane is asked for again;
    // the profile's dimensions and spacing are laid out in it.
    const Coordinate3d left = GetModelViewCoordinate3d(document, L"BMVI_Left");
    FamilySketch2D* path = nullptr;
    IFamilySketchPlane* pathPlane = nullptr;
    CreateFamSketchAndSketchPlaneBasedOnModelView(document, L"BMVI_BaseLevel", path, pathPlane);
    if (!path || !pathPlane) return;

    IFamily2DSketchLine* lines[4] = {};
    if (!Steps::Section(document, profilePlane, profile, kSectionCorners, lines, 2, 1, left)) return;
    const vexo::ElementId sketchId = profile->GetElementId(), planeId = profilePlane->GetElementId();
    FamilyDistanceConstraint* width = CreateAndAddDistanceConstraint(document, left, sketchId, planeId, {0, 0, 400},
                                                                     lines[1]->GetElementId(), vexo::GNRT_Whole,
                                                                     lines[3]->GetElementId(), vexo::GNRT_Whole);
    if (!width) return;
    FamilyDistanceConstraint* height = CreateAndAddDistanceConstraint(document, left, sketchId, planeId, {0, 650, -300},
                                                                      lines[0]->GetElementId(), vexo::GNRT_Whole,
                                                                      lines[2]->GetElementId(), vexo::GNRT_Whole);
    if (!height) return;
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return;
    }
    const struct {
        FamilyDistanceConstraint* constraint;
        Steps::BuiltInAccessor parameter;
    } drives[] = {{width, &GetParamDef_RectSectionWidthBuiltInParameter}, {height, &GetParamDef_RectSectionHeightBuiltInParameter}};
    // Definitions are found by name here. The width is handled first, so when the height's
    // definition is missing the width is already driven and the height stays undriven.
    for (const auto& d : drives) {
        const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinitionByName(d.parameter()->GetName());
        if (!definition) {
            VEXO_DEBUG_WARN(kNoDefinition);
            return;
        }
        // From here the parameter governs the distance and the drawn 300 by 600 is merely a
        // starting shape; with the template's starting values the section is 600 by 1000.
        d.constraint->SetDrivingParameterId(definition->GetElementId());
    }
    const Steps::SpacingSketch inProfile{profile, planeId};
    // The middle reference is the sketch plane's own Y axis, with a vertical side on either hand,
    // so a width of 600 puts the sides at y = 300 and y = -300.
    const Steps::Ref spacing[] = {
        {lines[1]->GetElementId()}, {planeId, vexo::GNRT_Whole, IFamilySketchPlane::YAxisNodeId}, {lines[3]->GetElementId()}};
    if (!Steps::EqualSpacing(document, {0, 0, -1000}, left, left, spacing, 0.5, &inProfile)) return;

    IFamily2DSketchLine* pathLine =
        IFamily2DSketchLine::Create(document, path->GetElementId(), pathPlane->GetElementId(), kPathStart, kPathEnd);
    if (!pathLine) {
        VEXO_DEBUG_WARN(L"Create FamLine1 failed! ");
        return;
    }
    // The start point is held to ends[0] and the end point to ends[1], in the order of
    // kBodyPlaneNames. As the template drives "右" by the length parameter, a length of 6000
    // carries the path's end, and the sweep with it, to x = 6000.
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, ends[0]->GetElementId(), vor::DRT_Whole, pathLine->GetElementId(),
                                     vor::DRT_StartPoint, pathPlane, path, -1);
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, ends[1]->GetElementId(), vor::DRT_Whole, pathLine->GetElementId(),
                                     vor::DRT_EndPoint, pathPlane, path, -1);

    IFamilySweep* sweep = Steps::Sweep(document, path, profile, L"放样体创建失败! ");
    if (!sweep) return;
    // Without a regenerator the sweep stays in the document but is not regenerated here.
    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return;
    }
    regenerator->RegenerateElement(sweep->GetElementId());
}

} // namespace tesk
