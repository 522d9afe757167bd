// The column family templates: plain, circular and rectangular.
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "VexoDevService/BehaviorConfig.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr auto kBool = vexo::ParameterStorageType::Bool;
// Process types 3 and 4; the host gives them their meaning.
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
const wchar_t* const kNoPlacement = L"InstancePlacementTypeBuiltInParamter参数定义为空";
const wchar_t* const kRowsFailed = L"创建柱模板参数有问题";
const wchar_t* const kNoDefinition = L"pFamParameterDefinition为空";
const wchar_t* const kNoLevelPlane = L"默认的Z参照平面为空";

// The one product of the host whose columns get the toothing rows.
const wchar_t* const kToothingProduct = vexo::ProductTypeRecordValues::Structure;

const Coordinate3d& kFront = Steps::FrontSystem;
const Coordinate3d& kPlan = Steps::PlanSystem;

// Laying type and structure type are shared by the plain, circular and rectangular templates. The
// circular table copies both while it is initialised, so they must stay defined above it in this
// source. A row holds the address of the definition's accessor, so no parameter definition is
// fetched during static initialisation.
const Steps::ParameterRow kLayingType = {&GetParamDef_ColumnLayingTypeBuiltInParameter, kInt, 0, true, kFormula, FPT_Length, nullptr};
const Steps::ParameterRow kStructureType = {&GetParamDef_ColumnStructureTypeBuiltInParameter, kInt, 0, true, kValue, FPT_Length,
                                            nullptr};
const Steps::ParameterRow kSectionType2 = {&GetParamDef_SectionTypeBuiltInParameter, kInt, 2, false, kFormula, FPT_Length, nullptr};

// Puts the placement type value 4 on the definition the family already has, where the other rows
// go through AddRow. It returns false on failure, which stops the plain and rectangular templates
// before they add a row.
bool SetPlacement(IFamilyManager* manager)
{
    return Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                          vexo::NewOwnerPtr<vexo::ParameterValueInt>(4), kNoPlacement);
}

// ---- plain ----

const Steps::ParameterRow kPlainHeight = {&GetParamDef_ColumnHeightBuiltInParameter, kDouble, 3000, true, kValue, FPT_Length,
                                          L"创建墙模板参数有问题"};
// The top lies at z = 3000, the same number as the height row above it. The two must be changed
// together, because the height parameter later drives the distance from this plane to the level
// plane.
const Steps::PlaneRow kPlainTop = {L"顶", {5000, 0, 3000}, {-5000, 0, 3000}, {0, 1, 0}, vexo::PRTRP_None, false, {}, {}};

// ---- circular ----

const Steps::ParameterRow kCircularRows[] = {
    kLayingType,
    {&GetParamDef_ColumnHeightBuiltInParameter, kDouble, 3000, true, kValue, FPT_Length, nullptr},
    {&GetParamDef_CircSectionDiameterBuiltInParameter, kDouble, 600, false, kValue, FPT_Length, nullptr},
    kStructureType,
    {&GetParamDef_SectionTypeBuiltInParameter, kInt, 1, false, kFormula, FPT_Length, nullptr},
};
// The plain column's top, drawn the other way.
const Steps::PlaneRow kCircularTop = {L"顶", {-5000, 0, 3000}, {5000, 0, 3000}, {0, 1, 0}, vexo::PRTRP_None, false, {}, {}};

// ---- rectangular ----

const Steps::ParameterRow kToothingRows[] = {
    {&GetParamDef_ColumnHasToothingIndentingBuiltInParameter, kBool, 0, true, kValue, FPT_Length, L"创建马牙槎参数有问题"},
    {&GetParamDef_ColumnToothingIndentingWidthBuiltInParameter, kDouble, 60, true, kValue, FPT_Length, L"创建马牙槎参数有问题"},
};
// Its parameter type stays 2, unlike the beam's.
const Steps::ParameterRow kRotateAngle = {&GetParamDef_SectionRotateAngleBuiltInParameter, kDouble, 0, true, kValue, FPT_Length,
                                          kRowsFailed};

// The order must match kSectionPlanes: planes are stored by their index in that table and read
// back by these names. SlotCount sizes the array, so a new plane needs both a slot and a row at
// the same position.
enum Slot { Left, Right, Front, Back, Top, SlotCount };

constexpr Vector3d kUp{0, 0, 1};
// Half the width 600 and the height 800 either side of the centre planes, the top at 3000.
const struct {
    // The failure text travels beside the row because CreatePlane takes it as a separate argument,
    // which lets each of the five planes report its own part of the section.
    Steps::PlaneRow row;
    const wchar_t* failure;
} kSectionPlanes[] = {
    {{L"左", {-300, -800, 0}, {-300, 800, 0}, kUp, vexo::PRTRP_Left, true, {-800, -400}, {800, 3400}}, L"柱截面宽左侧参照平面"},
    {{L"右", {300, -800, 0}, {300, 800, 0}, kUp, vexo::PRTRP_Right, true, {-800, -400}, {800, 3400}}, L"柱截面宽右侧参照平面"},
    {{L"前", {-700, -400, 0}, {700, -400, 0}, kUp, vexo::PRTRP_Front, true, {-800, -400}, {800, 3400}}, L"柱截面高底侧参照平面"},
    {{L"后", {-700, 400, 0}, {700, 400, 0}, kUp, vexo::PRTRP_Back, true, {-800, -400}, {800, 3400}}, L"柱截面高顶侧参照平面"},
    {{L"顶", {-2500, 0, 3000}, {2500, 0, 3000}, {0, 1, 0}, vexo::PRTRP_None, true, {-2500, -2500}, {2500, 2500}}, L"柱高顶侧参照平面"},
};
// The -1 goes with the empty plane list passed to ScanDefaultPlanes: this template collects no
// default planes in slots. It finds the centre planes by name afterwards, unlike a layout whose
// rules carry a slot.
const Steps::DefaultPlaneRule kColumnDefaults[] = {
    {vexo::PRTRP_DefaultX, false, Steps::DefaultPlaneRule::Both, {-800, -500}, {800, 3500}, -1},
    {vexo::PRTRP_DefaultY, false, Steps::DefaultPlaneRule::Both, {-900, -500}, {900, 3500}, -1},
};

// A side of the section: its driven distance, then the equal spacing that keeps the centre plane
// between its two planes.
const struct {
    // Both must be slots filled from kSectionPlanes. They are the two outer planes of the distance
    // and also the outer planes of the equal spacing.
    Slot a, b;
    // Where the driven dimension is placed. It sits on the opposite edge of the section from
    // spacingAt, for example y = 800 against y = -800 for the width, so that the two dimensions do
    // not overlap.
    Vector3d distanceAt;
    Steps::BuiltInAccessor driver;
    // Untranslated name of the centre plane. It goes through Steps::Translate before the lookup,
    // since the plane is searched for under its translated name.
    const wchar_t* centre;
    Vector3d spacingAt;
    const wchar_t* noCentre;
} kSectionSides[] = {
    {Left, Right, {300, 800, 0}, &GetParamDef_RectSectionWidthBuiltInParameter, L"左右中心", {300, -800, 0}, L"默认的Y参照平面为空"},
    {Front, Back, {700, 400, 0}, &GetParamDef_RectSectionHeightBuiltInParameter, L"前后中心", {-700, 400, 0}, L"默认的X参照平面为空"},
};

// The work plane of the base level, the plan system when the document has no such view.
Coordinate3d BaseLevelCoordinate(vexo::IDocument* document)
{
    // A missing view is not an error here: the plan system stands in for it, so the search for
    // visible planes still has a coordinate system to work with.
    const vexo::IModelView* view = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_BaseLevel");
    return view ? vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view) : kPlan;
}

// Read from the configuration on each call and not cached, so the answer follows the product type
// set at the moment a family is initialised.
bool ToothingWanted()
{
    return vexo::IBehaviorConfig::Get()->GetConfigRecordValueAsString(vexo::BehaviorConfigRecordNames::ProductType) ==
           kToothingProduct;
}

} // namespace

// Builds the plain column in two stages: placement and parameters first, then a top plane whose
// distance to the level plane is driven by the height. A parametersOnly call ends after the first
// stage. Each step returns on failure and leaves what was already made in place.
void FamTemplateUtility::InitColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    IFamilyManager* manager = Steps::FamilyOf(document);
    if (!manager || !SetPlacement(manager) || !Steps::AddRow(document, kPlainHeight)) return;
    // The result is kept so that the structure type row is tried even when this one fails. Both
    // failures then share one warning.
    const bool laid = Steps::AddRow(document, kLayingType);
    if (!Steps::AddRow(document, kStructureType) || !laid) {
        VEXO_DEBUG_WARN(kRowsFailed);
        return;
    }
    if (parametersOnly) return;

    // The lookup relies on the height row having been added above. The element id of this
    // definition is what ties the constraint to the parameter.
    const IFamilyParameterDefinition* height =
        manager->GetFamilyParameterDefinition(GetParamDef_ColumnHeightBuiltInParameter()->GetUid());
    if (!height) {
        VEXO_DEBUG_WARN(kNoDefinition);
        return;
    }
    vexo::IReferencePlane* top = Steps::CreatePlane(document, kPlainTop);
    if (!top) return;
    vexo::IReferencePlane* level = Steps::VisibleLevelPlane(document, kFront, true);
    if (!level) {
        VEXO_DEBUG_WARN(kNoLevelPlane);
        return;
    }
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* constraint =
        Steps::Distance(document, {5000, 0, 750}, 200, kFront, Steps::Whole(top), Steps::Whole(level), dimension);
    if (!constraint) return;
    // The constraint is completed first and only then handed to the height parameter.
    constraint->FinishCreation();
    constraint->SetDrivingParameterId(height->GetElementId());
}

// Only the height shapes geometry in this template: the top plane and one driven distance to the
// level plane. The diameter of 600 is added as a parameter, with no plane or constraint of its own
// here.
void FamTemplateUtility::InitCircularColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    bool allMade = true;
    // AddRow stands on the left of && so that it runs for each row even after a failure. Swapping
    // the operands would skip the rows after the first one that fails.
    for (const Steps::ParameterRow& row : kCircularRows) allMade = Steps::AddRow(document, row) && allMade;
    if (!allMade) {
        VEXO_DEBUG_WARN(kRowsFailed);
        return;
    }
    if (parametersOnly) return;

    vexo::IReferencePlane* top = Steps::CreatePlane(document, kCircularTop);
    if (!top) return;
    // The level plane is looked up by its translated name in the front system, as in the
    // rectangular template; the plain column asks VisibleLevelPlane instead.
    vexo::IReferencePlane* level = GetReferencePlane(document, kFront, Steps::Translate(L"上下中心"));
    if (!level) {
        VEXO_DEBUG_WARN(kNoLevelPlane);
        return;
    }
    FamilyMultiDistanceDimension* dimension = nullptr;
    // A driven distance needs no completion call here: the parameter gives its value.
    FamilyDistanceConstraint* constraint =
        Steps::Distance(document, {-7500, 0, 1500}, 500, kFront, Steps::Whole(top), Steps::Whole(level), dimension);
    if (!constraint) return;
    IFamilyManager* manager = IFamilyManager::Get(document);
    const IFamilyParameterDefinition* height =
        manager ? manager->GetFamilyParameterDefinition(GetParamDef_ColumnHeightBuiltInParameter()->GetUid()) : nullptr;
    if (!height) {
        VEXO_DEBUG_WARN(L"pColumnHeightParameter为空");
        return;
    }
    constraint->SetDrivingParameterId(height->GetElementId());
    SetPlacement(manager);
}

// Adds the three size parameters of a rectangular section with the caller's values. Width and
// height of the section are not instance parameters, the column height is. The order matters on
// failure: a failing width row leaves both heights unadded.
void FamTemplateUtility::AddRectangleColumnParamterDefination(vexo::IDocument* document, double sectionWidth,
                                                              double sectionHeight, double columnHeight)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    const Steps::ParameterRow rows[] = {
        {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, sectionWidth, false, kValue, FPT_Length, L"创建柱模板截面宽参数有问题"},
        {&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, sectionHeight, false, kValue, FPT_Length,
         L"创建柱模板截面高参数有问题"},
        {&GetParamDef_ColumnHeightBuiltInParameter, kDouble, columnHeight, true, kValue, FPT_Length, L"创建柱模板高度参数有问题"},
    };
    for (const Steps::ParameterRow& row : rows)
        if (!Steps::AddRow(document, row)) return;
}

// Adds the parameters, then the five planes, then the constraints that bind them. Width and depth
// are each driven by a parameter and centred on a default plane, and the column height is tied
// last. The planes must exist before the constraints, which refer to them through their slots.
void FamTemplateUtility::InitRectangleColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    IFamilyManager* manager = Steps::FamilyOf(document);
    if (!manager || !SetPlacement(manager)) return;
    // The results of these three rows are not looked at.
    Steps::AddRow(document, kLayingType);
    Steps::AddRow(document, kStructureType);
    // A failing toothing row ends the whole initialisation, not just this loop, so the size rows
    // below are not added either.
    if (ToothingWanted())
        for (const Steps::ParameterRow& row : kToothingRows)
            if (!Steps::AddRow(document, row)) return;
    // These values must agree with kSectionPlanes: left and right at -300 and 300 give 600, front
    // and back at -400 and 400 give 800, and the top lies at 3000.
    AddRectangleColumnParamterDefination(document, 600, 800, 3000);
    Steps::AddRow(document, kSectionType2);
    if (!Steps::AddRow(document, kRotateAngle)) return;
    if (parametersOnly) return;

    std::array<vexo::IReferencePlane*, SlotCount> planes{};
    // The index serves as the slot, so planes[Left] is the first row of the table. After this loop
    // all five entries are set, which is why the constraints below use them without a null check.
    for (std::size_t i = 0; i < std::size(kSectionPlanes); ++i)
        if (!(planes[i] = Steps::CreatePlane(document, kSectionPlanes[i].row, kSectionPlanes[i].failure))) return;
    if (!Steps::ScanDefaultPlanes(document, kColumnDefaults, {})) return;

    for (const auto& side : kSectionSides) {
        if (!Steps::DrivenDistance(document, side.distanceAt, kPlan, planes[side.a], planes[side.b], side.driver, kNoDefinition))
            return;
        std::vector<vexo::IReferencePlane*> visible;
        vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, BaseLevelCoordinate(document), visible);
        // For the width this finds the plane named as the left-right centre. It must be among the
        // planes visible in the base level's system, otherwise the remaining constraints are not
        // made.
        vexo::IReferencePlane* centre = GetReferencePlane(visible, Steps::Translate(side.centre));
        if (!centre) {
            VEXO_DEBUG_WARN(side.noCentre);
            return;
        }
        // The ratio 0.5 puts the centre plane halfway. When the width grows from 600 to 800, the
        // sides move to -400 and 400 instead of one side taking the whole change.
        if (!Steps::EqualSpacing(document, side.spacingAt, kPlan, planes[side.a], centre, planes[side.b], 0.5)) return;
    }
    vexo::IReferencePlane* level = GetReferencePlane(document, kFront, Steps::Translate(L"上下中心"));
    if (!level) {
        VEXO_DEBUG_WARN(kNoLevelPlane);
        return;
    }
    // Ties the level plane at z = 0 to the top at z = 3000. Nothing follows that depends on the
    // result, so it is not examined.
    Steps::DrivenDistance(document, {-1500, 0, 1500}, kFront, level, planes[Top], &GetParamDef_ColumnHeightBuiltInParameter,
                          kNoDefinition);
}

} // namespace tesk
