// The wall family: a straight wall swept along +X from the origin, its section following the wall's
// thickness and height and its ends the family's length; the split-top wall cuts that sweep's top
// along a line whose two heights are family parameters.
#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IRegenerator.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
using vexo::Vector2d;
using vexo::Vector3d;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr const wchar_t* kRowFailed = L"创建墙模板参数有问题";
constexpr const wchar_t* kNoDefinition = L"pFamParameterDefinition为空";
constexpr double kDimensionOffset = 500;

const vexo::Coordinate3d kXY;
const vexo::Coordinate3d kYZ(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
const vexo::Coordinate3d kXZ(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// The last row only without the split top: that wall's height comes from the host.
const Steps::ParameterRow kRows[] = {
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 0, false, nullptr, vexo::PPT_Formula, FPT_Length, kRowFailed},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 0, false, nullptr, vexo::PPT_Formula, FPT_Length, kRowFailed},
    {&GetParamDef_WallThicknessBuiltInParameter, kDouble, 200, false, nullptr, vexo::PPT_Value, FPT_Length, kRowFailed},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, nullptr, vexo::PPT_Formula, FPT_Length, kRowFailed},
    {&GetParamDef_WallHeightBuiltInParameter, kDouble, 3000, true, nullptr, vexo::PPT_Value, FPT_Length, kRowFailed},
};

enum WallPlane { Right, Top, Back, Front, WallPlaneCount };

const FamTemplateSteps::PlaneRow kPlanes[WallPlaneCount] = {
    {L"右", {4000, 2000, 0}, {4000, -2000, 0}, Vector3d::UnitZ, vexo::PRTRP_Right, true, {-2000, -400}, {2000, 3400}},
    {L"顶", {0, -2000, 3000}, {0, 2000, 3000}, Vector3d::UnitX, vexo::PRTRP_Top, true, {-2000, -400}, {2000, 4400}},
    {L"后", {-400, 300, 0}, {400, 300, 0}, Vector3d::UnitZ, vexo::PRTRP_Back, true, {-400, -400}, {4400, 3400}},
    {L"前", {-400, -300, 0}, {400, -300, 0}, Vector3d::UnitZ, vexo::PRTRP_Front, true, {-400, -400}, {4400, 3400}},
};

// The default planes the wall is tied to, by project reference type; the plane x = 0 only when it
// calls itself a default plane. A later match replaces an earlier one.
enum DefaultPlane { PlaneX0, PlaneY0, Level, DefaultPlaneCount };
struct DefaultPlaneRule {
    vexo::ProjectReferenceTypeOfReferencePlane type;
    bool askDefault;
    Vector2d lower, upper;
};
const DefaultPlaneRule kDefaultPlanes[DefaultPlaneCount] = {
    {vexo::PRTRP_DefaultY, true, {-2500, -500}, {2500, 3500}},
    {vexo::PRTRP_DefaultX, false, {-500, -500}, {4500, 3500}},
    {vexo::PRTRP_DefaultZ, false, {-500, -2500}, {4500, 2500}},
};

// The section as drawn: line i from corner i to corner i + 1, bottom, y = 100 side, top, y = -100 side.
const Vector3d kSection[4] = {{0, -100, 0}, {0, 100, 0}, {0, 100, 3000}, {0, -100, 3000}};
enum SectionLine { Bottom, InnerSide, TopLine, OuterSide };

vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const vexo::ElementId& id, std::int64_t node,
                                                        vexo::GraphicsNodeReferenceType type)
{
    return vexo::IGraphicsNodeReference::Create(id, node, type);
}

// Registers a constraint and the dimension that shows it with the sketch, dimension first.
void Register(FamilySketch2D* sketch, const IFamilyDimensionConstraint* constraint)
{
    sketch->AddConstraintId(constraint->GetAssociatedElementId());
    sketch->AddConstraintId(constraint->GetElementId());
}

} // namespace

bool FamArchitectureTemplateUtility::InitWallFamilyDocument(vexo::IDocument* document, bool splitTop)
{
    if (!Steps::Open(document, {Steps::Setting::Direct, Steps::CoordinateValue::TwoDefaultCoordinates, 4})) return false;
    if (!Steps::AddRows(document, std::span(kRows).first(splitTop ? std::size(kRows) - 1 : std::size(kRows)))) return false;
    if (!AddWallFamilyReferencePlane(document)) {
        VEXO_DEBUG_WARN(L"添加墙族文档参照面失败");
        return false;
    }
    CreateWallBody(document, splitTop);
    return true;
}

bool FamArchitectureTemplateUtility::AddWallFamilyReferencePlane(vexo::IDocument* document)
{
    std::array<vexo::IReferencePlane*, WallPlaneCount> planes{};
    for (int i = 0; i < WallPlaneCount; ++i)
        if (!(planes[i] = FamTemplateSteps::CreatePlane(document, kPlanes[i]))) return false;

    std::array<vexo::IReferencePlane*, DefaultPlaneCount> defaults{};
    for (vexo::IReferencePlane* plane : GetAllReferencePlane(document)) {
        if (!plane) continue; // an element of the category that is no plane
        for (int i = 0; i < DefaultPlaneCount; ++i) {
            const DefaultPlaneRule& rule = kDefaultPlanes[i];
            if (rule.askDefault && !plane->IsDefaultReferencePlane()) continue;
            if (plane->GetProjectReferenceType() != rule.type) continue;
            defaults[i] = plane;
            plane->SetMinPoint(rule.lower);
            plane->SetMaxPoint(rule.upper);
        }
    }
    if (!defaults[PlaneX0]) {
        VEXO_DEBUG_WARN(L"默认的Y参照平面为空");
        return false;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }

    // A distance between two planes, finished and driven; the toolkit has warned when it cannot be made.
    const auto drivenDistance = [&](const Vector3d& position, const vexo::Coordinate3d& coordinate,
                                    const vexo::IReferencePlane* a, const vexo::IReferencePlane* b,
                                    FamTemplateSteps::BuiltInAccessor driver) {
        FamilyMultiDistanceDimension* dimension = nullptr;
        FamilyDistanceConstraint* distance = FamTemplateUtility::createDistanceConstraint(
            document, position, kDimensionOffset, coordinate, a->GetElementId(), vexo::GNRT_Whole, 1, b->GetElementId(),
            vexo::GNRT_Whole, 1, dimension);
        if (!distance) return false;
        distance->FinishCreation();
        const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(driver()->GetUid());
        if (!definition) {
            VEXO_DEBUG_WARN(kNoDefinition);
            return false;
        }
        distance->SetDrivingParameterId(definition->GetElementId());
        return true;
    };

    if (!drivenDistance({2000, 800, 0}, kXY, planes[Right], defaults[PlaneX0], &GetParamDef_LineFamilyLengthBuiltInParameter))
        return false;
    if (vexo::IReferencePlane* centre = defaults[PlaneY0]) {
        if (!drivenDistance({-400, 0, 0}, kXY, planes[Back], planes[Front], &GetParamDef_WallThicknessBuiltInParameter))
            return false;
        // Front, centre and back equally spaced, drawn in plan and held across: the wall stays
        // centred on y = 0.
        const FamTemplateSteps::Ref spaced[] = {FamTemplateSteps::Whole(planes[Front]), FamTemplateSteps::Whole(centre),
                                                FamTemplateSteps::Whole(planes[Back])};
        if (!FamTemplateSteps::EqualSpacing(document, {4400, 0, 0}, kXY, kYZ, spaced, 0.5, nullptr, L"pMultiDistDim为空",
                                            L"pDistEqualConstraint为空"))
            return false;
    }
    if (defaults[Level] &&
        !drivenDistance({0, 800, 1500}, kYZ, planes[Top], defaults[Level], &GetParamDef_WallHeightBuiltInParameter))
        return false;
    return true;
}

void FamArchitectureTemplateUtility::CreateWallBody(vexo::IDocument* document, bool splitTop)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    IFamilySweep* sweep = CreateWallSweepBody(document, splitTop);
    if (!sweep) {
        VEXO_DEBUG_WARN(L"pSweepWall为空");
        return;
    }
    if (!splitTop) return;

    vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    vexo::IReferencePlane* centre = Steps::FindPlane(document, L"前后中心");
    vexo::IReferencePlane* start = Steps::FindPlane(document, L"左右中心");
    vexo::IReferencePlane* end = Steps::FindPlane(document, L"右");
    if (!level || !centre || !start || !end) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }

    // A line on the plane y = 0 from (0, startHeight) to (4000, endHeight), its ends held above the
    // level by finished distances (driven by the parameters `drivers` names, when given) and on
    // the wall's start and end planes; null after a warning.
    struct Driver {
        const wchar_t* name;
        const wchar_t* missing;
    };
    const auto cutLine = [&](double startHeight, double endHeight, const Driver* drivers) -> IFamilyReferenceLine* {
        IFamilyReferenceLine* line = IFamilyReferenceLine::CreateAsStraightLine(document, centre->GetElementId(),
                                                                                {0, 0, startHeight}, {4000, 0, endHeight}, 0);
        if (!line) {
            VEXO_DEBUG_WARN(L"pRefLine为空");
            return nullptr;
        }
        const std::pair<Vector3d, vexo::GraphicsNodeReferenceType> ends[2] = {{{-500, 0, 1000}, vexo::GNRT_StartPoint},
                                                                              {{4500, 0, 1000}, vexo::GNRT_EndPoint}};
        for (int i = 0; i < 2; ++i) {
            FamilyMultiDistanceDimension* dimension = nullptr;
            FamilyDistanceConstraint* height = FamTemplateUtility::createDistanceConstraint(
                document, ends[i].first, kDimensionOffset, kXZ, line->GetElementId(), ends[i].second, 1,
                level->GetElementId(), vexo::GNRT_Whole, 1, dimension);
            if (!height) return nullptr;
            height->FinishCreation();
            if (!drivers) continue;
            const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinitionByName(drivers[i].name);
            if (!definition) {
                VEXO_DEBUG_WARN(drivers[i].missing);
                return nullptr;
            }
            height->SetDrivingParameterId(definition->GetElementId());
        }
        const std::pair<vexo::IReferencePlane*, vexo::GraphicsNodeReferenceType> ties[2] = {{start, vexo::GNRT_StartPoint},
                                                                                            {end, vexo::GNRT_EndPoint}};
        for (const auto& [plane, lineEnd] : ties)
            if (!FamTemplateUtility::createEqualConstraint(document, kXZ, plane->GetElement(), vexo::GNRT_Whole, 1,
                                                           line->GetElement(), lineEnd, 1))
                return nullptr;
        return line;
    };
    // The plane through the line cutting `target`, keeping what lies below it.
    const auto cut = [&](const IFamilyReferenceLine* line, const vexo::ElementId& target) {
        const vexo::OwnerPtr<vexo::IGraphicsNodeReference> reference = vexo::IGraphicsNodeReference::Create(
            line->GetElementId(), IFamilyReferenceLine::PlaneThroughLineNodePath(), vexo::GNRT_Whole);
        return IFamilyPlaneSplitForm::Create(document, reference.get(), false, target);
    };

    // The lower line runs along the sweep's top, whose height nothing drives: the first cut keeps
    // the whole sweep, and the sweep caps the wall where the upper line rises above it.
    const IFamilyReferenceLine* lower = cutLine(3000, 3000, nullptr);
    if (!lower) return;
    IFamilyPlaneSplitForm* first = cut(lower, sweep->GetElementId());
    if (!first) {
        VEXO_DEBUG_WARN(L"splitForm为空");
        return;
    }
    first->SetActive(false);

    // The upper line is the wall's top.
    const Driver drivers[2] = {{L"StartTopHeight", L"pStartTopOffsetParamDef为空"},
                               {L"EndTopHeight", L"pEndBottomOffsetParamDef为空"}};
    const IFamilyReferenceLine* upper = cutLine(2000, 2500, drivers);
    if (!upper) return;
    IFamilyPlaneSplitForm* second = cut(upper, first->GetElementId());
    if (!second) {
        VEXO_DEBUG_WARN(L"splitResult为空");
        return;
    }
    second->SetActive(false);

    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return;
    }
    regenerator->RegenerateAll();
}

IFamilySweep* FamArchitectureTemplateUtility::CreateWallSweepBody(vexo::IDocument* document, bool splitTop)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return nullptr;
    }
    vexo::IReferencePlane* start = Steps::FindPlane(document, L"左右中心");
    vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    vexo::IReferencePlane* front = Steps::FindPlane(document, L"前");
    vexo::IReferencePlane* end = Steps::FindPlane(document, L"右");
    if (!start || !level || !front || !end) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return nullptr;
    }

    IFamilySketchPlane* profilePlane = nullptr;
    FamilySketch2D* profile = CreatePlaneAndSketch(document, kYZ, L"轮廓草图平面创建失败！", L"轮廓草图创建失败！", profilePlane);
    if (!profile) return nullptr;
    profilePlane->SetReferencePlaneId(start->GetElementId());
    IFamilySketchPlane* pathPlane = nullptr;
    FamilySketch2D* path = CreatePlaneAndSketch(document, kXY, L"路径草图平面创建失败", L"路径草图创建失败！", pathPlane);
    if (!path) return nullptr;
    pathPlane->SetReferencePlaneId(level->GetElementId());

    // The bottom on the section's horizontal axis, the y = 100 side square to it; a side the
    // toolkit could not draw ends the body after its warning.
    IFamily2DSketchLine* lines[4] = {nullptr, nullptr, nullptr, nullptr};
    if (!FamTemplateSteps::Section(document, profilePlane, profile, kSection, lines, Bottom, InnerSide, kYZ)) return nullptr;
    const vexo::ElementId profileId = profile->GetElementId();
    const vexo::ElementId profilePlaneId = profilePlane->GetElementId();

    // A distance between two sides of the section, registered with it; null when it cannot be made.
    const auto sectionDistance = [&](const Vector3d& position, SectionLine a, SectionLine b) {
        FamilyDistanceConstraint* distance =
            CreateDistanceConstraint(document, position, kDimensionOffset, profileId, profilePlaneId, kYZ,
                                     lines[a]->GetElement(), 1, vexo::GNRT_Whole, lines[b]->GetElement(), 1, vexo::GNRT_Whole);
        if (!distance) return distance;
        distance->FinishCreation();
        Register(profile, distance);
        return distance;
    };
    FamilyDistanceConstraint* thickness = sectionDistance({0, 0, -400}, OuterSide, InnerSide);
    if (!thickness || !FamTemplateSteps::Drive(document, thickness, GetParamDef_WallThicknessBuiltInParameter()->GetUid(), kNoDefinition))
        return nullptr;

    // Both sides equally far from the section's vertical axis (node 1).
    FamilyDistanceRatioConstraint* centred =
        CreateEqualDistanceConstraint(document, {0, 0, 3400}, kDimensionOffset, profileId, profilePlaneId, kYZ,
                                      lines[OuterSide]->GetElement(), 1, profilePlane->GetElement(), 1,
                                      lines[InnerSide]->GetElement(), 1);
    if (!centred) return nullptr;
    Register(profile, centred);

    // The split-top wall keeps the height as drawn: its top is cut instead.
    FamilyDistanceConstraint* height = sectionDistance({0, 600, 1500}, Bottom, TopLine);
    if (!height) return nullptr;
    if (!splitTop && !FamTemplateSteps::Drive(document, height, GetParamDef_WallHeightBuiltInParameter()->GetUid(), kNoDefinition))
        return nullptr;

    IFamily2DSketchLine* pathLine =
        IFamily2DSketchLine::Create(document, path->GetElementId(), pathPlane->GetElementId(), {0, 0, 0}, {4000, 0, 0});
    if (!pathLine) {
        VEXO_DEBUG_WARN(L"pBodyLine为空");
        return nullptr;
    }
    const std::pair<const vexo::IReferencePlane*, vexo::GraphicsNodeReferenceType> pathEnds[] = {
        {start, vexo::GNRT_StartPoint}, {end, vexo::GNRT_EndPoint}};
    for (const auto& [plane, pathEnd] : pathEnds)
        ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, Reference(plane->GetElementId(), 1, vexo::GNRT_Whole).get(),
                                                 Reference(pathLine->GetElementId(), 1, pathEnd).get(),
                                                 pathPlane->GetElementId(), path->GetElementId(), vexo::Coordinate3d());

    // Once the sweep exists a failure leaves it in the document: the caller makes no cuts of it.
    IFamilySweep* sweep = FamTemplateSteps::Sweep(document, path, profile, L"pSweepWall为空! ");
    if (!sweep || !FamTemplateSteps::TagWallFaces(document)) return nullptr;

    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return sweep;
    }
    regenerator->RegenerateElement(sweep->GetElementId());
    return sweep;
}

bool FamArchitectureTemplateUtilityAccess::AddWallFamilyReferencePlane(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::AddWallFamilyReferencePlane(document);
}

IFamilySweep* FamArchitectureTemplateUtilityAccess::CreateWallSweepBody(vexo::IDocument* document, bool splitTop)
{
    return FamArchitectureTemplateUtility::CreateWallSweepBody(document, splitTop);
}

} // namespace tesk
