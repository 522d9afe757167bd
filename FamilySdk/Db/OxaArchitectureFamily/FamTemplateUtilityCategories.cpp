// The templates a new family document gets from its category alone, the two dispatchers that
// choose them, the floor template and the built-in stair bodies.
#include "FamStair.h"
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"
#include "RailingData.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IEditMode.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::ParameterStorageType;

constexpr auto kInt = ParameterStorageType::Int;
constexpr auto kDouble = ParameterStorageType::Double;
constexpr auto kBool = ParameterStorageType::Bool;
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
const wchar_t* const kNoPlacement = L"InstancePlacementTypeBuiltInParamter参数定义为空";
const wchar_t* const kNoCoordinateSystem = L"CoordinateSystemBuiltInParameter参数定义为空";

// ---- dispatch ----

struct DispatchRow {
    // Held by address, so that building the table does not read the identity objects; Dispatch
    // compares the identities themselves by value.
    const vexo::UniIdentity* category;
    // The flag is passed on untouched and its meaning belongs to the template: the line family
    // takes it as parametersOnly, while the stair, railing and profile entries drop it.
    void (*run)(vexo::IDocument* document, bool flag); // null: the category has no template
};

// In the order the categories are tested; the stair always gets the assembled type, the
// profile always false.
const DispatchRow kDispatch[] = {
    {&vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, &FamTemplateUtility::InitWindowFamilyDocument},
    {&vexo::BuiltInCategoryUniIdentities::BICU_DOOR, &FamTemplateUtility::InitDoorFamilyDocument},
    {&vexo::BuiltInCategoryUniIdentities::BICU_ROOF, &FamTemplateUtility::InitRoofFamilyDocument},
    {&vexo::BuiltInCategoryUniIdentities::BICU_LINE_FAMILY, &FamTemplateUtility::InitLineFamilyDocument},
    {&vexo::BuiltInCategoryUniIdentities::BICU_STAIR,
     [](vexo::IDocument* d, bool) { FamTemplateUtility::InitStairFamilyDocument(d, StairData::UTypeAssembly); }},
    {&vexo::BuiltInCategoryUniIdentities::BICU_RAILING, [](vexo::IDocument* d, bool) { FamTemplateUtility::InitRailingFamilyDocument(d); }},
    {&vexo::BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY, nullptr},
    {&vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, [](vexo::IDocument* d, bool) { FamTemplateUtility::InitProfileFamilyDocument(d, false); }},
};

// Runs the template of the first row whose category matches and then stops. A category that is not
// listed ends like a row with a null function: nothing runs and nothing is reported.
void Dispatch(vexo::IDocument* document, const vexo::UniIdentity& category, bool flag)
{
    for (const DispatchRow& row : kDispatch) {
        if (*row.category != category) continue;
        if (row.run) row.run(document, flag);
        return;
    }
}

// ---- stair ----

// A formula of two operands, joined from the display names of their definitions.
struct Formula {
    // The operands are accessor functions, not names, so the names are read from the family when
    // the row is processed. A null here marks a row without a formula.
    Steps::BuiltInAccessor left;
    // Inserted exactly as written between the two names, so any spaces around the sign have to be
    // part of this text.
    const wchar_t* op;
    Steps::BuiltInAccessor right;
};

// A parameter row with the two things that only the stair needs: a limit to the assembled type and
// a formula. Rows are added in table order, so a formula's operands must stand in earlier rows,
// and must not be assembledOnly unless the formula's row is too.
struct StairRow {
    Steps::ParameterRow row;
    // When true, the row is skipped for every stair type other than UTypeAssembly.
    bool assembledOnly;
    Formula formula; // left null: none
};

constexpr Formula kNoFormula{nullptr, nullptr, nullptr};

// The starting values of the formula rows agree with their formulas: 3000 / 18 for the riser
// height, 18 - 9 = 9 for the upper steps and 275 + 0 = 275 for the real tread width. Changing an
// operand's default means changing these too. The riser height is written as 3000.0 / 18 because
// integer division would cut it to 166.
const StairRow kStairRows[] = {
    {{&GetParamDef_StairInsertPointBuiltInParameter, kInt, 1, false, kValue, FPT_Length, L"楼梯插入点位置"}, false, kNoFormula},
    {{&GetParamDef_StairRiserTypeBuiltInParameter, kInt, 0, false, kValue, FPT_Length, L"踢面类型"}, true, kNoFormula},
    {{&GetParamDef_StairBeamTypeBuiltInParameter, kInt, 0, false, kValue, FPT_Length, L"梯梁类型"}, true, kNoFormula},
    {{&GetParamDef_StairHeightBuiltInParameter, kDouble, 3000, true, kValue, FPT_Length, L"创建楼梯高度参数有问题"}, false, kNoFormula},
    {{&GetParamDef_StairWidthBuiltInParameter, kDouble, 2250, true, kValue, FPT_Length, L"创建楼梯宽度参数有问题"}, false, kNoFormula},
    {{&GetParamDef_StairFlightsWidthBuiltInParameter, kDouble, 1000, false, kValue, FPT_Length, L"创建梯段宽度参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairLandingWidthBuiltInParameter, kDouble, 1000, false, kValue, FPT_Length, L"创建平台宽度参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairTotalStepsBuiltInParameter, kInt, 18, true, kValue, FPT_Integer, L"创建踢面总数参数有问题"}, false, kNoFormula},
    {{&GetParamDef_StairRiserHeightBuiltInParameter, kDouble, 3000.0 / 18, true, kFormula, FPT_Length, L"创建踢面高度参数有问题"},
     false,
     {&GetParamDef_StairHeightBuiltInParameter, L" / ", &GetParamDef_StairTotalStepsBuiltInParameter}},
    {{&GetParamDef_StairTreadWidthBuiltInParameter, kDouble, 275, false, kValue, FPT_Length, L"创建踏板深度参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairLowerStepsBuiltInParameter, kInt, 9, true, kValue, FPT_Integer, L"创建下段踢面数参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairUpStepsBuiltInParameter, kInt, 9, true, kFormula, FPT_Integer, L"创建上段踢面数参数有问题"}, false,
     {&GetParamDef_StairTotalStepsBuiltInParameter, L" - ", &GetParamDef_StairLowerStepsBuiltInParameter}},
    {{&GetParamDef_StairLandingUpOffsetBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建平台上部偏移参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairLandingLowerOffsetBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建平台下部偏移参数有问题"},
     false, kNoFormula},
    {{&GetParamDef_StairTreadThicknessBuiltInParameter, kDouble, 30, false, kValue, FPT_Length, L"创建踏板厚度参数有问题"}, true,
     kNoFormula},
    {{&GetParamDef_StairTreadNosingBuiltInParameter, kDouble, 0, false, kValue, FPT_Length, L"创建踏板前檐参数有问题"}, false,
     kNoFormula},
    {{&GetParamDef_StairRiserThicknessBuiltInParameter, kDouble, 30, false, kValue, FPT_Length, L"创建踢面厚度参数有问题"}, true,
     kNoFormula},
    {{&GetParamDef_StairLandingThicknessBuiltInParameter, kDouble, 30, true, kValue, FPT_Length, L"创建平台厚度参数有问题"}, true,
     kNoFormula},
    {{&GetParamDef_StairBeamHeightBuiltInParameter, kDouble, 300, false, kValue, FPT_Length, L"创建梯梁高度参数有问题"}, true,
     kNoFormula},
    {{&GetParamDef_StairBeamWidthBuiltInParameter, kDouble, 50, false, kValue, FPT_Length, L"创建梯梁宽度参数有问题"}, true,
     kNoFormula},
    {{&GetParamDef_StairFlightStructureDepthBuiltInParameter, kDouble, 150, false, kValue, FPT_Length,
      L"创建梯段结构深度参数有问题"},
     false, kNoFormula},
    {{&GetParamDef_StairLandingStructureDepthBuiltInParameter, kDouble, 150, false, kValue, FPT_Length,
      L"创建平台结构深度参数有问题"},
     false, kNoFormula},
    {{&GetParamDef_StairLeftStairBeamOffsetBuiltInParameter, kDouble, 0, false, kValue, FPT_Length,
      L"创建左侧梯梁偏移参数有问题"},
     true, kNoFormula},
    {{&GetParamDef_StairRightStairBeamOffsetBuiltInParameter, kDouble, 0, false, kValue, FPT_Length,
      L"创建右侧梯梁偏移参数有问题"},
     true, kNoFormula},
    {{&GetParamDef_StairTreadRealWidthBuiltInParameter, kDouble, 275, true, kFormula, FPT_Length, L"创建实际踏面深度"}, false,
     {&GetParamDef_StairTreadWidthBuiltInParameter, L"+", &GetParamDef_StairTreadNosingBuiltInParameter}},
};

// The display name of the family's definition of `parameter`; empty when it has none.
std::wstring OperandName(const IFamilyManager* manager, Steps::BuiltInAccessor parameter)
{
    // The definition is found by its identifier, and the name is then read from it, so the formula
    // uses whatever name this family shows. A null at any step of the chain leads to the empty
    // string, which the caller treats as a missing operand.
    IFamilyParameterDefinition* d = manager ? manager->GetFamilyParameterDefinition(parameter()->GetUid()) : nullptr;
    const vexo::IElementBasicInformation* info = d ? d->GetBasicInformation() : nullptr;
    return info ? info->GetName() : std::wstring();
}

// The shared path of the two public stair body methods. The dimensions come from the document's
// parameters, so the stair template has to be applied first. The same type goes to the reading and
// to the creation, and the body is placed at a default-constructed coordinate system.
void CreateBuiltInStairBody(vexo::IDocument* document, StairData::EnStairType stairType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return;
    }
    const StairData data = FamStair::GetStairDataValuesFromParameter(document, stairType);
    FamStair::Create(document, vexo::BuiltInCategoryUniIdentities::BICU_STAIR, stairType, vexo::Coordinate3d(), data);
}

// ---- railing ----

const Steps::ParameterRow kRailingRows[] = {
    {&GetParamDef_RailingTrimLocationBuiltInParameter, kInt, 0, true, kValue, FPT_Integer, L"创建截断位置参数有问题"},
    {&GetParamDef_RailingTrimAngleBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建截断角度值参数有问题"},
    {&GetParamDef_RailingAlignmentTypeBuiltInParameter, kInt, 0, true, kValue, FPT_Integer, L"创建对齐方式参数有问题"},
    {&GetParamDef_RailingTopHandrailHeightBuiltInParameter, kDouble, 900, true, kFormula, FPT_Length, L"创建顶部扶手高度参数有问题"},
    {&GetParamDef_RailingRiserHeightBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手踢面高度参数有问题"},
    {&GetParamDef_RailingUpSideRiserNumBuiltInParameter, kInt, 0, true, kValue, FPT_Integer, L"创建扶手上段踢面数参数有问题"},
    {&GetParamDef_RailingUnderSideRiserNumBuiltInParameter, kInt, 0, true, kValue, FPT_Integer, L"创建扶手下段踢面数参数有问题"},
    {&GetParamDef_RailingLandingWidthBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手平台宽度参数有问题"},
    {&GetParamDef_RailingTreadDepthBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手踏面深度参数有问题"},
    {&GetParamDef_RailingPlaceModeBuiltInParameter, kInt, 0, true, kValue, FPT_Integer, L"创建扶手放置方式参数有问题"},
    {&GetParamDef_RailingOffsetRevertBuiltInParameter, kBool, 0, true, kValue, FPT_Bool, L"创建扶手偏移反转参数有问题"},
    {&GetParamDef_RailingBeamWidthBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手梯梁宽度参数有问题"},
    {&GetParamDef_RailingBeamHeightBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手梯梁高度参数有问题"},
    {&GetParamDef_RailingFlightStructureDepthBuiltInParameter, kDouble, 0, true, kValue, FPT_Length,
     L"创建扶手梯段结构深度参数有问题"},
    {&GetParamDef_RailingLandingStructureDepthBuiltInParameter, kDouble, 0, true, kValue, FPT_Length,
     L"创建扶手平台结构深度参数有问题"},
    {&GetParamDef_RailingTreadThicknessBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手踏面厚度参数有问题"},
    {&GetParamDef_RailingLandingThicknessBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手平台厚度参数有问题"},
    {&GetParamDef_RailingRiserThicknessBuiltInParameter, kDouble, 0, true, kValue, FPT_Length, L"创建扶手踢面厚度参数有问题"},
};
// Its value is the default railing type's text.
const Steps::ParameterRow kRailingTypeRow = {&GetParamDef_RailingAllStructureDataBuiltInParameter,
                                             ParameterStorageType::String, 0, false, kValue, FPT_Text,
                                             L"创建栏杆字符串参数有问题"};

// ---- line family ----

const Steps::PlaneRow kLineRight = {
    L"右", {2000, 900, 0}, {2000, -900, 0}, {0, 0, 1}, vexo::PRTRP_Right, true, {-900, -900}, {900, 900}};
// Names the positions in the array that the plane scan fills. LineSlotCount stays last so that it
// gives the array's size.
enum LineSlot { LineDefaultY, LineSlotCount };
// The default Y plane is the one the line family needs again, as the start of its length, so its
// rule names a slot. The other two carry -1, as the template has no later use for them.
const Steps::DefaultPlaneRule kLineDefaults[] = {
    {vexo::PRTRP_DefaultY, true, Steps::DefaultPlaneRule::Keep, {}, {}, LineDefaultY},
    {vexo::PRTRP_DefaultX, false, Steps::DefaultPlaneRule::LowerOnly, {-500, -2500}, {}, -1},
    {vexo::PRTRP_DefaultZ, false, Steps::DefaultPlaneRule::LowerOnly, {-500, -2500}, {}, -1},
};

// ---- profile ----

const Steps::DefaultPlaneRule kProfileLevel[] = {
    {vexo::PRTRP_DefaultZ, false, Steps::DefaultPlaneRule::Keep, {}, {}, 0},
};

} // namespace

// The entry point that also records the category in the family before it runs the template.
// InitFamilyDocument makes the same choice of template but leaves the recorded category alone.
void FamTemplateUtility::InitFamilyDocumentByCategory(vexo::IDocument* document, const vexo::UniIdentity& category, bool flag)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc不应该为空");
        return;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager指针为空");
        return;
    }
    // A family without category info skips the recording and still gets its template.
    if (IFamilyCategoryInfo* family = manager->GetCategoryInfo()) family->SetCategoryUid(category);
    Dispatch(document, category, flag);
}

// Chooses by category alone; the section shape has no influence. The document is handed on without
// a check here, so the templates do their own.
void FamTemplateUtility::InitFamilyDocument(vexo::IDocument* document, const vexo::UniIdentity& category,
                                            vexo::EnSectionShapeType, bool flag)
{
    Dispatch(document, category, flag);
}

// Sets the placement type first and then adds the thickness and the align plane. The first step
// that fails ends the template, so later parameters are not added after an earlier one is refused.
void FamTemplateUtility::InitFloorFamilyDocument(vexo::IDocument* document, bool)
{
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return;
    if (!Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueInt>(4), kNoPlacement))
        return;
    const Steps::ParameterRow rows[] = {
        {&GetParamDef_FloorOrRoofThicknessBuiltInParameter, kDouble, 400, false, kValue, FPT_Length, L"创建楼板模板参数有问题"},
        {&GetParamDef_FloorAlignPlaneBuiltInParameter, kInt, 0, true, kValue, FPT_Length, L"创建楼板模板参数有问题"},
    };
    for (const Steps::ParameterRow& row : rows)
        if (!Steps::AddRow(document, row)) return;
}

// The roof uses the same thickness parameter and the same default of 400 as the floor. Unlike the
// floor template, it leaves the placement type as it is.
void FamTemplateUtility::InitRoofFamilyDocument(vexo::IDocument* document, bool)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    // The manager is not used further; the test keeps the row from being added to a document that
    // is not a family.
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }
    Steps::AddRow(document, {&GetParamDef_FloorOrRoofThicknessBuiltInParameter, kDouble, 400, false, kValue, FPT_Length,
                             L"创建屋顶模板参数有问题"});
}

// Adds the rows of kStairRows that fit the stair type, in table order, and sets the placement type
// last. A row that fails ends the template, so the placement type is reached only after every
// fitting row has been added.
void FamTemplateUtility::InitStairFamilyDocument(vexo::IDocument* document, StairData::EnStairType stairType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    for (const StairRow& r : kStairRows) {
        // A casting stair therefore gets no riser type, beam, tread thickness or landing thickness
        // parameters, among others.
        if (r.assembledOnly && stairType != StairData::UTypeAssembly) continue;
        std::wstring formula;
        if (r.formula.left) {
            // Joined only from names the family has: a missing operand ends the template at this row.
            const IFamilyManager* manager = IFamilyManager::Get(document);
            // Looked up afresh for each formula, because the operands are parameters that earlier
            // passes of this loop have added.
            const std::wstring left = OperandName(manager, r.formula.left), right = OperandName(manager, r.formula.right);
            // With an empty name the joined text would be something like " / " followed by one
            // operand, which is no formula. The warning is the row's own, so it names the
            // parameter that could not be created.
            if (left.empty() || right.empty()) {
                VEXO_DEBUG_WARN(r.row.failure);
                return;
            }
            // For the riser height this gives the height's display name, " / " and the display
            // name of the total steps.
            formula = left + r.formula.op + right;
        }
        // Rows without a formula pass the empty string.
        if (!Steps::AddRow(document, r.row, formula)) return;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(kNoPlacement);
        return;
    }
    // The last step, so its result does not need to be tested; a missing definition is reported
    // with the text passed in.
    Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                   vexo::NewOwnerPtr<vexo::ParameterValueInt>(4), kNoPlacement);
}

// Goes with the template that the dispatch table applies to stairs, since that row passes
// UTypeAssembly too.
void FamTemplateUtility::CreateBuiltInAssemblyStairBody(vexo::IDocument* document)
{
    CreateBuiltInStairBody(document, StairData::UTypeAssembly);
}

// Goes with InitStairFamilyDocument called for UTypeCasting. The dispatch table does not lead
// there, because its stair row passes the assembled type.
void FamTemplateUtility::CreateBuiltInCastingStairBody(vexo::IDocument* document)
{
    CreateBuiltInStairBody(document, StairData::UTypeCasting);
}

// Adds the plain rows, then the railing type as text, and finally sets the coordinate system and
// the placement type. Each step runs only if the ones before it succeeded.
void FamTemplateUtility::InitRailingFamilyDocument(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    for (const Steps::ParameterRow& row : kRailingRows)
        if (!Steps::AddRow(document, row)) return;
    std::wstring text;
    // A default-constructed RailingData is written out as text, so a new family starts with the
    // default railing type and the text keeps the format that RailingData itself writes.
    RailingData().WriteRailingDataToString(text);
    // A parameter row holds a numeric default, so the string is passed as a separate value and the
    // 0 in kRailingTypeRow is not the text's value.
    if (!Steps::AddRow(document, kRailingTypeRow, vexo::NewOwnerPtr<vexo::ParameterValueString>(text))) return;
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamManager为空");
        return;
    }
    // The coordinate system starts as a curve without points, both lists being empty. The line
    // family gives the same parameter a pair of default coordinate systems instead.
    if (!Steps::SetOnExistingDefinition(manager, &GetParamDef_CoordinateSystemBuiltInParameter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(std::vector<vexo::Vector3d>(),
                                                                                            std::vector<std::int32_t>()),
                                        kNoCoordinateSystem))
        return;
    Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                   vexo::NewOwnerPtr<vexo::ParameterValueInt>(3), kNoPlacement);
}

// Sets the coordinate system and placement type, adds the length, and then builds the geometry
// that the length drives: a right plane and a dimension from the default Y plane to it. With
// parametersOnly the work ends after the length.
void FamTemplateUtility::InitLineFamilyDocument(vexo::IDocument* document, bool parametersOnly)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamManager为空");
        return;
    }
    // The two settings are joined by ||, so the placement type is not touched when the coordinate
    // system could not be set.
    if (!Steps::SetOnExistingDefinition(manager, &GetParamDef_CoordinateSystemBuiltInParameter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(vexo::Coordinate3d(),
                                                                                            vexo::Coordinate3d()),
                                        kNoCoordinateSystem) ||
        !Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueInt>(1), kNoPlacement))
        return;
    // Has to come before the driven distance at the end, which refers to this parameter. Its
    // default of 2000 matches the x at which kLineRight places the right plane.
    if (!Steps::AddRow(document, {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 2000, true, kFormula, FPT_Length,
                                  L"创建墙模板参数有问题"}))
        return;
    // From here on, reference planes and a dimension are added, which a caller asking for
    // parameters alone does not want.
    if (parametersOnly) return;

    vexo::IReferencePlane* right = Steps::CreatePlane(document, kLineRight);
    if (!right) return;
    // Value-initialised to null, so a default plane that the scan does not find can be told apart
    // below.
    std::array<vexo::IReferencePlane*, LineSlotCount> planes{};
    if (!Steps::ScanDefaultPlanes(document, kLineDefaults, planes)) return;
    // A scan that succeeds does not prove that the plane was found, so the slot is tested
    // separately before its pointer is used.
    if (!planes[LineDefaultY]) {
        VEXO_DEBUG_WARN(L"默认的Y参照平面为空");
        return;
    }
    // A coordinate system at the origin with the world's x and y axes, so the dimension lies in
    // the horizontal plane.
    const vexo::Coordinate3d plan(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitY);
    // Ties the distance between the right plane and the default Y plane to the length parameter,
    // so a new length moves the planes apart or together. The dimension is placed at x 1000, half
    // of the default length of 2000.
    Steps::DrivenDistance(document, {1000, 700, 0}, plan, right, planes[LineDefaultY],
                          &GetParamDef_LineFamilyLengthBuiltInParameter, L"pFamParameterDefinition为空");
}

// Prepares an empty sketch on the horizontal plane and opens it for editing, so that the user can
// draw the profile straight away. The order is fixed by the references: the level plane is found
// first, then the sketch plane is made, then the sketch on it.
void FamTemplateUtility::InitProfileFamilyDocument(vexo::IDocument* document, bool)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return;
    }
    if (!Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueInt>(5), kNoPlacement))
        return;
    // The single slot is the 0 named in kProfileLevel, and it receives the default Z plane. It
    // starts as null, so a plane that was not found is caught below.
    std::array<vexo::IReferencePlane*, 1> level{};
    if (!Steps::ScanDefaultPlanes(document, kProfileLevel, level)) return;
    if (!level[0]) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }
    // Lies at the origin with the world's x and y axes, so the profile is drawn at z 0.
    IFamilySketchPlane* sketchPlane =
        IFamilySketchPlane::Create(document, vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitY));
    if (!sketchPlane) {
        VEXO_DEBUG_WARN(L"轮廓草图平面创建失败");
        return;
    }
    FamilySketch2D* sketch = FamilySketch2D::Create(document, sketchPlane->GetElementId());
    if (!sketch) {
        VEXO_DEBUG_WARN(L"轮廓草图创建失败！");
        return;
    }
    // The sketch was created from the sketch plane's id, and the plane now gets the sketch's id in
    // return. This link cannot be set earlier, as the sketch has no id until it exists.
    sketchPlane->SetSketchId(sketch->GetElementId());
    // Records the level plane as the one the sketch plane belongs to; the null test above makes
    // the access valid.
    sketchPlane->SetReferencePlaneId(level[0]->GetElementId());
    // Editing starts after both links are set, so the sketch is opened with its plane complete.
    // Without a sketch mode the method ends quietly, and the sketch stays ready in the document.
    if (vexo::IEditMode* mode = vexo::IEditMode::Get(document, vexo::FamEditModeTypes::SketchModeType))
        mode->StartEditing(document, sketch->GetElementId(), 0, false);
}

} // namespace tesk
