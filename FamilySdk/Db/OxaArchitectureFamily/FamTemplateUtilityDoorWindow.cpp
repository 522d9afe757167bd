// The door and window family templates: one plan, two sets of numbers.
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "VexoDevService/DebugMessageMgr.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::Vector2d;
using vexo::Vector3d;

// Second direction of the upright planes: with a line drawn in z = 0 it gives a vertical plane.
constexpr Vector3d kUp{0, 0, 1};
// Second direction of the top plane: with a line along x it gives a horizontal plane at the height
// of that line.
constexpr Vector3d kAcross{0, 1, 0};

// The planes of an opening family, by their part in its constraints.
enum Slot { Left, Right, Exterior, Interior, Top, DefaultX, DefaultY, Level, SlotCount };

// One constraint described by slots instead of pointers, so the table can be built before a
// document or its planes exist. LayOut turns the slots into planes.
struct ConstraintRow {
    bool spacing;   // an equal spacing over a, middle, b; else a distance a-b
    // A distance row ignores middle and repeats a there just to fill the field.
    Slot a, middle, b;
    Vector3d position;
    bool front;     // the front coordinate system, else the plan one
    // Null on spacing rows, together with missingDriver: an equal spacing has no parameter of its
    // own and only follows the outer planes.
    Steps::BuiltInAccessor driver;
    const wchar_t* missingDriver;
};

// All that LayOut needs for one kind of opening. The five plane rows must keep the order of the
// first five slots, since each is stored under its index.
struct OpeningLayout {
    std::array<Steps::PlaneRow, 5> planes; // Left, Right, Exterior, Interior, Top
    std::array<Steps::DefaultPlaneRule, 2> defaults;
    std::array<ConstraintRow, 5> constraints;
};

constexpr auto kNone = vexo::PRTRP_None;

// Both share the width, wall-thickness and height distances; only heights differ.
OpeningLayout Layout(double top, double upper, double defaultUpper, double spacingHeight, double heightDimension)
{
    // The fixed numbers match the parameter values that the door and window pass: x from -500 to
    // 500 is the width 1000, and y from -100 to 100 is the wall thickness 200. The top argument
    // must equal the height value in the same way, 2000 for the door and 1500 for the window.
    return OpeningLayout{
        {{
            {L"左", {-500, -500, 0}, {-500, 500, 0}, kUp, vexo::PRTRP_Left, true, {-500, -400}, {500, upper}},
            {L"右", {500, -500, 0}, {500, 500, 0}, kUp, vexo::PRTRP_Right, true, {-500, -400}, {500, upper}},
            {L"String_Family_Reference_Plane_Exterior", {-900, 100, 0}, {900, 100, 0}, kUp, kNone, true, {-900, -400}, {900, upper}},
            {L"String_Family_Reference_Plane_Interior", {-900, -100, 0}, {900, -100, 0}, kUp, kNone, true, {-900, -400}, {900, upper}},
            {L"顶", {-2500, 0, top}, {2500, 0, top}, kAcross, vexo::PRTRP_Top, false, {}, {}},
        }},
        {{
            {vexo::PRTRP_DefaultY, true, Steps::DefaultPlaneRule::Both, {-600, -500}, {600, defaultUpper}, DefaultY},
            {vexo::PRTRP_DefaultX, false, Steps::DefaultPlaneRule::Both, {-1000, -500}, {1000, defaultUpper}, DefaultX},
        }},
        {{
            {false, Left, Left, Right, {0, 0, -400}, true, &GetParamDef_DoorOrWindowWidthBuiltInParameter, L"pDoorWidthParameter为空"},
            {true, Left, DefaultY, Right, {0, 0, spacingHeight}, true, nullptr, nullptr},
            {false, Exterior, Exterior, Interior, {-900, 0, 0}, false, &GetParamDef_WallThicknessBuiltInParameter,
             L"pWallThicknessParameter为空"},
            {true, Exterior, DefaultX, Interior, {900, 0, 0}, false, nullptr, nullptr},
            {false, Top, Top, Level, {-1200, 0, heightDimension}, true, &GetParamDef_DoorOrWindowHeightBuiltInParameter,
             L"pDoorHeightParameter为空"},
        }},
    };
}

// Door: top at 2000, planes drawn up to 2400, default planes resized up to 2500.
const OpeningLayout kDoor = Layout(2000, 2400, 2500, 2400, 1000);
// Window: top at 1500, planes drawn up to 1900, default planes resized up to 2000.
const OpeningLayout kWindow = Layout(1500, 1900, 2000, 1900, 750);

// The instance placement type of both is 2, set before any row.
bool SetPlacement(vexo::IDocument* document)
{
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return false;
    return Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                          vexo::NewOwnerPtr<vexo::ParameterValueInt>(2),
                                          L"InstancePlacementTypeBuiltInParamter参数定义为空");
}

// A length row of an opening family: a plain value, process type 3.
Steps::ParameterRow Length(Steps::BuiltInAccessor parameter, double value, bool isInstance)
{
    // The failure text is null because AddOpeningRows reports one warning for the whole group.
    return {parameter, vexo::ParameterStorageType::Double, value, isInstance, vexo::PPT_Value, FPT_Length, nullptr};
}

// Every row is tried; one warning when any failed.
void AddOpeningRows(vexo::IDocument* document, std::span<const Steps::ParameterRow> rows, const wchar_t* failure)
{
    // A null document is reported here, before a row is tried, because the Add methods can be
    // called directly and not just from the Init methods.
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    bool allMade = true;
    // The call comes before && so that a failed row does not keep the following ones from being
    // tried.
    for (const Steps::ParameterRow& row : rows) allMade = Steps::AddRow(document, row) && allMade;
    if (!allMade) VEXO_DEBUG_WARN(failure);
}

// Planes, default planes and constraints of an opening family.
void LayOut(vexo::IDocument* document, const OpeningLayout& layout)
{
    const vexo::Coordinate3d plan(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitY);
    const vexo::Coordinate3d front(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitZ);

    // Starts with null in each slot. The checks below depend on it: a default plane that the scan
    // did not find is still null afterwards.
    std::array<vexo::IReferencePlane*, SlotCount> planes{};
    for (std::size_t i = 0; i < layout.planes.size(); ++i)
        if (!(planes[i] = Steps::CreatePlane(document, layout.planes[i]))) return;
    // Each rule's last field names the slot in which the scan stores its plane. The default planes
    // must be in place before the constraints run, as they are the middle of both equal spacings.
    if (!Steps::ScanDefaultPlanes(document, layout.defaults, planes)) return;
    if (!planes[DefaultX]) {
        VEXO_DEBUG_WARN(L"默认的X参照平面为空");
        return;
    }
    if (!planes[DefaultY]) {
        VEXO_DEBUG_WARN(L"默认的Y参照平面为空");
        return;
    }
    // May be null without stopping here. The level plane is used by the last constraint row only,
    // so width, thickness and both spacings are made before its absence is reported.
    planes[Level] = Steps::VisibleLevelPlane(document, front);

    for (const ConstraintRow& c : layout.constraints) {
        if (!planes[c.b]) {
            // Only the height reaches the level plane.
            VEXO_DEBUG_WARN(L"默认的Z参照平面为空");
            return;
        }
        const vexo::Coordinate3d& coordinate = c.front ? front : plan;
        // One kind of row yields a bool and the other a pointer; the comparison with nullptr
        // brings both to one result. The 0.5 holds the middle plane halfway, so x = 0 stays
        // centred between -500 and 500.
        const bool made = c.spacing ? Steps::EqualSpacing(document, c.position, coordinate, planes[c.a], planes[c.middle],
                                                          planes[c.b], 0.5)
                                    : Steps::DrivenDistance(document, c.position, coordinate, planes[c.a], planes[c.b],
                                                            c.driver, c.missingDriver) != nullptr;
        // Stops at the first constraint that fails; the ones already made stay.
        if (!made) return;
    }
}

} // namespace

// Adds the door's sizes with the caller's values, also for use without the full template. The wall
// thickness is an instance parameter; height and width are not.
void FamTemplateUtility::AddDoorParameterDefination(vexo::IDocument* document, double wallThickness, double height,
                                                    double width)
{
    const Steps::ParameterRow rows[] = {
        Length(&GetParamDef_WallThicknessBuiltInParameter, wallThickness, true),
        Length(&GetParamDef_DoorOrWindowHeightBuiltInParameter, height, false),
        Length(&GetParamDef_DoorOrWindowWidthBuiltInParameter, width, false),
    };
    AddOpeningRows(document, rows, L"创建门模板参数有问题");
}

// Mind the argument order: the sill height stands between wall thickness and height, all of them
// plain doubles, so a swapped pair compiles unnoticed.
void FamTemplateUtility::AddWindowParameterDefination(vexo::IDocument* document, double wallThickness, double sillHeight,
                                                      double height, double width)
{
    const Steps::ParameterRow rows[] = {
        Length(&GetParamDef_WallThicknessBuiltInParameter, wallThickness, true),
        Length(&GetParamDef_WindowSillHeightBuiltInParameter, sillHeight, true),
        Length(&GetParamDef_DoorOrWindowHeightBuiltInParameter, height, false),
        Length(&GetParamDef_DoorOrWindowWidthBuiltInParameter, width, false),
    };
    AddOpeningRows(document, rows, L"创建窗模板参数有问题");
}

// Placement comes first, and its failure ends the work before a parameter is added. The rows must
// precede LayOut, whose distances are driven by the parameters they create.
void FamTemplateUtility::InitDoorFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    if (!SetPlacement(document)) return;
    AddDoorParameterDefination(document, 200, 2000, 1000);
    if (parametersOnly) return;
    LayOut(document, kDoor);
}

void FamTemplateUtility::InitWindowFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    if (!SetPlacement(document)) return;
    // Thickness 200, sill height 800, height 1500, width 1000. The sill height is a parameter
    // only: no row of the layout is driven by it, and the top at 1500 is measured from the level
    // plane.
    AddWindowParameterDefination(document, 200, 800, 1500, 1000);
    if (parametersOnly) return;
    LayOut(document, kWindow);
}

} // namespace tesk
