/*
 * Builds the skeletons of four fitting families (cross, tee, elbow and transition) from reference
 * planes, reference lines, constraints and the parameters that drive them. Each Init routine names
 * the component, adds its parameters, draws planes and lines at fixed starting positions, ties
 * them together and solves the document last, so that the parameter values take hold. Cross and
 * tee share one skeleton, which the cross extends by a fourth leg. Definitions, planes and lines
 * travel between the steps in lists read by position, so the order of appending is part of the
 * contract. Most steps return nothing: a failure shows up later as a missing list entry, and what
 * was already made stays in the document.
 */
#include "FamMEPTemplates.h"

#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ParameterValueStorage.h"

#include <cmath>
#include <iterator>

namespace tesk {

namespace {

using vexo::Vector3d;

constexpr double kDimensionOffset = 500.0;
// A plane is given by a start-end line and a direction; with this one it stands upright on that
// line.
constexpr Vector3d kUp{0, 0, 1};
constexpr Vector3d kCentre{0, 0, 0};
const wchar_t* const kPlaneName = L"参照平面";
const wchar_t* const kMissingPlane = L"获取不到参照平面! ";
const wchar_t* const kDistanceFailed = L"距离约束创建失败! ";
const wchar_t* const kNoCurve = L"参照线的几何曲线不存在";
const wchar_t* const kLineFailed = L"参照线创建失败";

// Lists hold only what was made; an entry a failed builder did not make reads as null.
template <typename T>
T* At(const std::vector<T*>& list, std::size_t index)
{
    return index < list.size() ? list[index] : nullptr;
}

// Parameter rows hold the address of these functions and call it when the row is added, so the
// unit is looked up at that moment.
const vexo::UniIdentity& Length() { return vexo::GetUnitUid_Length(); }
const vexo::UniIdentity& Angle() { return vexo::GetUnitUid_Angle(); }

} // namespace

// Bounds in the plane's own two coordinates, 3600 by 4500, shared by the tee, cross and elbow
// planes.
const FamMEPTemplates::PlaneExtent FamMEPTemplates::kSkeletonExtent{{-1800, -2250}, {1800, 2250}};

// Assignment changes nothing: the steps below keep their state in the lists handed to them and
// read no per-object member.
FamMEPTemplates& FamMEPTemplates::operator=(const FamMEPTemplates&) { return *this; }
FamMEPTemplates& FamMEPTemplates::operator=(FamMEPTemplates&&) { return *this; }

// ---- parameters ---------------------------------------------------------------------------

IFamilyParameterDefinition* FamMEPTemplates::AddFamilyParameter(IFamilyManager* manager, const std::wstring& name,
                                                                double defaultValue, const vexo::UniIdentity& unit,
                                                                bool hasFormula, const std::wstring& formula)
{
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    FamilyParameterType type;
    // The unit picks the parameter type. A unit other than length or angle is refused here, before
    // anything is created in the document.
    if (unit == vexo::GetUnitUid_Length()) {
        type = FPT_Length;
    } else if (unit == vexo::GetUnitUid_Angle()) {
        type = FPT_Angle;
    } else {
        VEXO_DEBUG_WARN(L"该类型参数暂时未定义! ");
        return nullptr;
    }
    IFamilyParameterDefinition* definition = IFamilyParameterDefinition::Create(manager->GetDocument(), name, type, true, L"");
    if (!definition) {
        VEXO_DEBUG_WARN(L"参数添加不成功! ");
        return nullptr;
    }
    if (!manager->AddFamilyParameterDefinition(definition)) {
        // A second run meets its own names: the refused definition must not stay behind as a
        // parameter the family does not know.
        VEXO_DEBUG_WARN(L"参数添加不成功! ");
        manager->GetDocument()->DeleteElement(definition->GetElementId());
        return nullptr;
    }
    manager->SetParameterProcessType(definition, vexo::PPT_Value);
    // The formula goes in first, then the process type changes from the value type just set to the
    // formula type.
    if (hasFormula) {
        manager->SetParameterFormula(definition, formula);
        manager->SetParameterProcessType(definition, vexo::PPT_Formula);
    }
    // Formula parameters get a starting number too, so a row's default should equal what its
    // formula yields, as the tee's 155 does for 150 + 5.
    manager->SetParameterValueStorage(definition, vexo::NewOwnerPtr<vexo::ParameterValueDouble>(defaultValue));
    return definition;
}

// Adds the rows in order and appends each definition to the list. Formula operands are positions
// in that list, not in the rows, and must lie before the row that uses them; the two countings
// agree because callers pass an empty list. The first failure stops the loop, which leaves the
// earlier entries at their right positions.
bool FamMEPTemplates::AddParameterRows(IFamilyManager* manager, Definitions& definitions, const std::vector<ParameterRow>& rows)
{
    // The formula names two rows made before by the names they were stored under.
    auto storedName = [&](int row) { return definitions[static_cast<std::size_t>(row)]->GetBasicInformation()->GetName(); };
    for (const ParameterRow& row : rows) {
        // A negative first operand marks a row without a formula; its second operand and its null
        // text pieces are then not read.
        const bool hasFormula = row.formulaFirst >= 0;
        const std::wstring formula =
            hasFormula ? storedName(row.formulaFirst) + row.between + storedName(row.formulaSecond) + row.after : L"";
        // The name is translated before it is stored, which is why formulas ask the definition for
        // its name instead of using the row's text.
        IFamilyParameterDefinition* definition =
            AddFamilyParameter(manager, TranslatedText(row.name), row.defaultValue, row.unit(), hasFormula, formula);
        if (!definition) {
            VEXO_DEBUG_WARN(row.failure);
            return false;
        }
        definitions.push_back(definition);
    }
    return true;
}

void FamMEPTemplates::AddMEPThicknessParameter(IFamilyManager* manager)
{
    // These definitions go into a list of their own so that they cannot shift the positions by
    // which callers pick their length parameters. The result is not passed on: a fitting goes on
    // without its thickness parameters.
    Definitions notKept;
    AddParameterRows(manager, notKept,
                     {{L"内衬厚度", 0.0, &Length, -1, nullptr, -1, nullptr, L"创建“内衬厚度”参数不成功"},
                      {L"隔热层厚度", 0.0, &Length, -1, nullptr, -1, nullptr, L"创建“隔热层厚度”参数不成功"}});
}

void FamMEPTemplates::AddCrossLengthParameters(IFamilyManager* manager, Definitions& definitions,
                                               const CrossParametersValue& values)
{
    // Positions matter: 肩部 is 0, 长度3 is 1 and 长度1 is 2. The cross drives its fourth leg by
    // position 1, while the run finds 长度1 by name.
    AddParameterRows(manager, definitions,
                     {{L"肩部", values.shoulder, &Length, -1, nullptr, -1, nullptr, L"创建“肩部”参数不成功"},
                      {L"长度3", values.length3, &Length, -1, nullptr, -1, nullptr, L"创建“长度3”参数不成功"},
                      {L"长度1", values.length1, &Length, -1, nullptr, -1, nullptr, L"创建“长度1”参数不成功"}});
}

void FamMEPTemplates::AddTeeLengthParameters(IFamilyManager* manager, Definitions& definitions, const TeeParametersValue& values)
{
    // Positions 0 to 4 are 肩部, 长度3a, 长度3, 长度1a and 长度1. The third row's operands 1 and 0 give the
    // formula 长度3a+肩部, the fifth row's 3 and 0 give 长度1a+肩部. Moving a row means renumbering these
    // operands and the index 2 by which the tee drives its branch.
    AddParameterRows(manager, definitions,
                     {{L"肩部", values.shoulder, &Length, -1, nullptr, -1, nullptr, L"创建三通构件“肩部”参数不成功"},
                      {L"长度3a", values.length3a, &Length, -1, nullptr, -1, nullptr, L"创建三通构件“长度3a”参数不成功"},
                      {L"长度3", values.length3, &Length, 1, L"+", 0, L"", L"创建三通构件“长度3”参数不成功"},
                      {L"长度1a", values.length1a, &Length, -1, nullptr, -1, nullptr, L"创建三通构件“长度1a”参数不成功"},
                      {L"长度1", values.length1, &Length, 3, L"+", 0, L"", L"创建“长度1”参数不成功"}});
}

void FamMEPTemplates::AddElbowLengthParameters(IFamilyManager* manager, Definitions& definitions,
                                               const ElbowParametersValue& values)
{
    // The third row joins positions 0 and 1 into 中心半径*tan(角度/2), the tangent length of the bend.
    // For radius 450 and 45 degrees that is 450 * 0.4142, about 186.4.
    AddParameterRows(manager, definitions,
                     {{L"中心半径", values.centerRadius, &Length, -1, nullptr, -1, nullptr, L"创建“中心半径”参数不成功"},
                      {L"角度", values.angle, &Angle, -1, nullptr, -1, nullptr, L"创建“角度”参数不成功"},
                      {L"长度1", values.length1, &Length, 0, L"*tan(", 1, L"/2)", L"创建“长度1”参数不成功"}});
}

// ---- construction steps -------------------------------------------------------------------

std::wstring FamMEPTemplates::TranslatedText(const wchar_t* text) { return FamTemplateSteps::Translate(text); }

// Expects a manager already tested for null, as FittingManager does.
bool FamMEPTemplates::SetComponentName(IFamilyManager* manager, const wchar_t* name)
{
    IFamilyCategoryInfo* category = manager->GetCategoryInfo();
    if (!category) {
        VEXO_DEBUG_WARN(L"pCategoryInfo为空");
        return false;
    }
    category->SetComponentName(name);
    return true;
}

IFamilyManager* FamMEPTemplates::FittingManager(vexo::IDocument* document, const wchar_t* componentName)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    // A component that cannot be named also yields null, so the caller stops before it adds a
    // parameter.
    return SetComponentName(manager, componentName) ? manager : nullptr;
}

// Writes one plane per type, in the order of the types, so the caller's array needs at least that
// many slots. A missing plane does not stop the loop: its slot becomes null and the result false,
// so callers may use the slots only after true.
bool FamMEPTemplates::FindDefaultPlanes(vexo::IDocument* document,
                                        std::initializer_list<vexo::ProjectReferenceTypeOfReferencePlane> types,
                                        vexo::IReferencePlane** planes)
{
    bool found = true;
    for (vexo::ProjectReferenceTypeOfReferencePlane type : types) {
        *planes = GetReferencePlane(document, type);
        found = found && *planes;
        ++planes;
    }
    if (!found) VEXO_DEBUG_WARN(kMissingPlane);
    return found;
}

// Guards the code that reads a curve's id without a test, such as AddCoincidentEnds. The first
// pass finds null lines so that the second can dereference them; a null line fails without a
// warning, a line without a curve with one.
bool FamMEPTemplates::HaveCurves(std::initializer_list<const IFamilyReferenceLine*> lines)
{
    for (const IFamilyReferenceLine* line : lines)
        if (!line) return false;
    for (const IFamilyReferenceLine* line : lines)
        if (!line->GetGeometryCurve()) {
            VEXO_DEBUG_WARN(kNoCurve);
            return false;
        }
    return true;
}

// Returns the first plane of the type. An entry of the category that is no reference plane ends
// the search with null, even if a match would follow it.
vexo::IReferencePlane* FamMEPTemplates::GetReferencePlane(vexo::IDocument* document,
                                                          vexo::ProjectReferenceTypeOfReferencePlane type)
{
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true)) {
        vexo::IReferencePlane* plane = e ? vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()) : nullptr;
        if (!plane) {
            VEXO_DEBUG_WARN(L"其他非参照平面对象使用了BIC_REFERENCE_PLANE! ");
            return nullptr;
        }
        if (plane->GetProjectReferenceType() == type) return plane;
    }
    VEXO_DEBUG_WARN(kMissingPlane);
    return nullptr;
}

// The view supplies two things that belong together: the id of the work plane the lines are drawn
// on and the coordinate system their constraints use.
const vexo::IModelView* FamMEPTemplates::BaseLevelView(vexo::IDocument* document)
{
    const vexo::IModelView* view = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_BaseLevel");
    if (!view) VEXO_DEBUG_WARN(L"无法获得ModelView");
    return view;
}

vexo::IReferencePlane* FamMEPTemplates::CreateNamedReferencePlane(vexo::IDocument* document, const Vector3d& start,
                                                                  const Vector3d& end, const Vector3d& direction,
                                                                  const wchar_t* name, const PlaneExtent* extent)
{
    // Without an extent the flag is false and the two default points only fill the row.
    return FamTemplateSteps::CreatePlane(document, {name, start, end, direction, vexo::PRTRP_None, extent != nullptr,
                                                    extent ? extent->lower : vexo::Vector2d(),
                                                    extent ? extent->upper : vexo::Vector2d()});
}

IFamilyReferenceLine* FamMEPTemplates::CreateReferenceLine(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                           const Vector3d& start, const Vector3d& end)
{
    IFamilyReferenceLine* line = IFamilyReferenceLine::CreateAsStraightLine(document, workPlaneId, start, end, 0);
    // No warning on null here; the caller gives it.
    if (line) line->SetActive(false);
    return line;
}

vexo::OwnerPtr<vexo::IGraphicsNodeReference> FamMEPTemplates::PlaneReference(const vexo::IReferencePlane* plane)
{
    return vexo::IGraphicsNodeReference::Create(plane->GetBasicInformation()->GetElementId(), 1, vexo::GNRT_Whole);
}

// Refers to the line through its curve's id, so a line without a curve gives null. Callers either
// run HaveCurves first or test the result.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> FamMEPTemplates::LineReference(const IFamilyReferenceLine* line,
                                                                            vexo::GraphicsNodeReferenceType type)
{
    const vexo::IGraphicsCurve3d* curve = line->GetGeometryCurve();
    if (!curve) return nullptr;
    return vexo::IGraphicsNodeReference::Create(line->GetElement()->GetBasicInformation()->GetElementId(), curve->GetId(), type);
}

void FamMEPTemplates::AddLiesOnConstraint(vexo::IDocument* document, const vexo::IGraphicsNodeReference* first,
                                          const vexo::IGraphicsNodeReference* second, const vexo::Coordinate3d& coordinate)
{
    // The two invalid ids take the places where a constraint inside a sketch names its sketch
    // plane and its sketch; these planes and lines belong to neither.
    ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, first, second, vexo::ElementId::InvalidID,
                                             vexo::ElementId::InvalidID, coordinate);
}

// Both lines must have passed HaveCurves, since their curves are dereferenced untested. The casts
// rely on both enumerations using the same values for the ends of a line.
void FamMEPTemplates::AddCoincidentEnds(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                        const IFamilyReferenceLine* lineA, vexo::GraphicsNodeReferenceType endA,
                                        const IFamilyReferenceLine* lineB, vexo::GraphicsNodeReferenceType endB)
{
    ConstraintUtility::AddCoincidentConstraintOutOfSketch(
        document, coordinate, lineA->GetElement()->GetBasicInformation()->GetElementId(), static_cast<vor::EnDimRefType>(endA),
        lineA->GetGeometryCurve()->GetId(), lineB->GetElement()->GetBasicInformation()->GetElementId(),
        static_cast<vor::EnDimRefType>(endB), lineB->GetGeometryCurve()->GetId());
}

FamilyDistanceConstraint* FamMEPTemplates::AddDistance(vexo::IDocument* document, const Vector3d& position,
                                                       const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                       const vexo::IReferencePlane* b)
{
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* distance = FamTemplateUtility::createDistanceConstraint(
        document, position, kDimensionOffset, coordinate, a->GetBasicInformation()->GetElementId(), vexo::GNRT_Whole, 1,
        b->GetBasicInformation()->GetElementId(), vexo::GNRT_Whole, 1, dimension);
    if (!distance) {
        VEXO_DEBUG_WARN(kDistanceFailed);
        return nullptr;
    }
    // The constraint is finished before it is returned, so a driving parameter is attached only to
    // a finished one.
    distance->FinishCreation();
    return distance;
}

// False without a warning when the list is too short, which happens when an earlier parameter row
// failed. The distance then exists but nothing drives it.
bool FamMEPTemplates::DriveBy(FamilyDistanceConstraint* distance, const Definitions& definitions, std::size_t index)
{
    const IFamilyParameterDefinition* driver = At(definitions, index);
    if (!driver) return false;
    distance->SetDrivingParameterId(driver->GetElementId());
    return true;
}

// Holds m halfway between a and b. A dimension and a ratio constraint each receive the three
// planes in the same order, and the dimension is then linked to the constraint by id. With the
// tee's planes at -155, 0 and 155, the first gap is 155 of 310, the ratio 0.5 set below.
bool FamMEPTemplates::AddEqualSpacing(vexo::IDocument* document, const Vector3d& position, const vexo::Coordinate3d& coordinate,
                                      const vexo::IReferencePlane* a, const vexo::IReferencePlane* m,
                                      const vexo::IReferencePlane* b)
{
    FamilyMultiDistanceDimension* dimension = FamilyMultiDistanceDimension::Create(
        document, position, kDimensionOffset, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, coordinate, true, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(kDistanceFailed);
        return false;
    }
    const vexo::IReferencePlane* planes[] = {a, m, b};
    // Makes a new owned reference on each call, because the dimension and the constraint each get
    // their own set.
    auto reference = [](const vexo::IReferencePlane* p) {
        return vexo::NewOwnerPtr<vexo::GraphicsNodeReference>(p->GetBasicInformation()->GetElementId(), 1, vexo::GNRT_Whole);
    };
    for (const vexo::IReferencePlane* p : planes) dimension->AddReference(reference(p));
    FamilyDistanceRatioConstraint* ratio = FamilyDistanceRatioConstraint::Create(
        document, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, dimension->GetElementId(), coordinate);
    if (!ratio) {
        VEXO_DEBUG_WARN(kDistanceFailed);
        return false;
    }
    for (const vexo::IReferencePlane* p : planes) ratio->AddReference(reference(p));
    ratio->SetDistanceRatio(0.5);
    dimension->SetConstraintId(ratio->GetElementId());
    return true;
}

void FamMEPTemplates::SolveDocument(vexo::IDocument* document)
{
    // A failed solve only warns; callers are not told and the document keeps its elements and
    // constraints.
    if (FamilySolverHelper::SolveDocument(document, nullptr) != OXA_SOLVE_SUCCESS) VEXO_DEBUG_WARN(L"解算失败! ");
}

// ---- tee skeleton -------------------------------------------------------------------------

void FamMEPTemplates::CreateTeeTemplate(vexo::IDocument* document, Planes& planes, Lines& lines, double, double)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }
    // Planes, then lines, then constraints: the constraints refer to both. A planes or lines step
    // that fails leaves its list empty, which the position lookups further down turn into an early
    // return.
    CreateTeeReferencePlane(document, planes);
    const vexo::IModelView* view = BaseLevelView(document);
    if (!view) return;
    CreateTeeReferenceLine(document, lines, vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view));
    vexo::IReferencePlane* centres[2];
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX, vexo::PRTRP_DefaultY}, centres)) return;
    // PRTRP_DefaultY marks the plane x = 0 and PRTRP_DefaultX the plane y = 0, so the second slot
    // is the middle of the run.
    vexo::IReferencePlane* const p4 = centres[1];
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    AddTeeReferenceLineConstraint(document, planes, lines, work);

    // The planes are listed right, left, branch.
    vexo::IReferencePlane* right = At(planes, 0);
    vexo::IReferencePlane* left = At(planes, 1);
    if (!right || !left) return;
    // p4 midway between the run's ends, so that one driven half places both.
    if (!AddEqualSpacing(document, {0, 1200, 0}, work, left, p4, right)) return;
    FamilyDistanceConstraint* run = AddDistance(document, {0, 1500, 0}, work, left, p4);
    if (!run) return;
    // Looked up by name because the position differs: 长度1 is entry 2 for the cross and entry 4 for
    // the tee. The text goes through the same translation as when the parameter was made, and the
    // parameter must exist before this step runs.
    const IFamilyParameterDefinition* length1 = manager->GetFamilyParameterDefinitionByName(TranslatedText(L"长度1"));
    if (!length1) {
        VEXO_DEBUG_WARN(L"参数获取不成功");
        return;
    }
    // Only the left half is driven; the right end follows from the equal spacing. In the cross,
    // 长度1 starts at 225, so the ends drawn at -155 and 155 go to -225 and 225 in the solve.
    run->SetDrivingParameterId(length1->GetElementId());
}

// Draws the three end planes at 155 for tee and cross alike; the parameters move them later.
void FamMEPTemplates::CreateTeeReferencePlane(vexo::IDocument* document, Planes& planes)
{
    const std::pair<Vector3d, Vector3d> spans[] = {
        {{155, -1800, 0}, {155, 1800, 0}},   // right run end, x = 155
        {{-155, -1800, 0}, {-155, 1800, 0}}, // left run end, x = -155
        {{-1800, -155, 0}, {1800, -155, 0}}, // branch end, y = -155
    };
    Planes made;
    for (const auto& [start, end] : spans) {
        vexo::IReferencePlane* plane = CreateNamedReferencePlane(document, start, end, kUp, kPlaneName, &kSkeletonExtent);
        if (!plane) return;
        made.push_back(plane);
    }
    // Handed over only as a complete set, since readers go by position and could not tell which
    // plane a shorter list lacks.
    planes.insert(planes.end(), made.begin(), made.end());
}

// All three lines start at the centre, so a start point is the joint and an end point the open
// end. They are listed left, right, branch, while the planes are listed right, left, branch.
void FamMEPTemplates::CreateTeeReferenceLine(vexo::IDocument* document, Lines& lines, const vexo::ElementId& workPlaneId)
{
    const Vector3d ends[] = {{-155, 0, 0}, {155, 0, 0}, {0, -155, 0}}; // left run, right run, branch
    Lines made;
    for (const Vector3d& end : ends) {
        IFamilyReferenceLine* line = IFamilyReferenceLine::CreateAsStraightLine(document, workPlaneId, kCentre, end, 0);
        if (!line) return;
        made.push_back(line);
    }
    for (IFamilyReferenceLine* line : made) line->SetActive(false);
    // As with the planes, the caller gets all three lines or none.
    lines.insert(lines.end(), made.begin(), made.end());
}

void FamMEPTemplates::AddTeeReferenceLineConstraint(vexo::IDocument* document, const Planes& planes, const Lines& lines,
                                                    const vexo::Coordinate3d& coordinate)
{
    vexo::IReferencePlane* centres[2];
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX, vexo::PRTRP_DefaultY}, centres)) return;
    vexo::IReferencePlane* const p3 = centres[0];
    vexo::IReferencePlane* const p4 = centres[1];
    const IFamilyReferenceLine* run[] = {At(lines, 0), At(lines, 1), At(lines, 2)};
    // Past this test each line has a curve, so the references made below are not null.
    if (!HaveCurves({run[0], run[1], run[2]})) return;
    const auto onY0 = PlaneReference(p3);
    const auto onX0 = PlaneReference(p4);
    vexo::OwnerPtr<vexo::IGraphicsNodeReference> lineRefs[3];
    for (int i = 0; i < 3; ++i) lineRefs[i] = LineReference(run[i], vexo::GNRT_Whole);
    // First the direction: the two run lines are held on y = 0 and the branch on x = 0, each as a
    // whole line.
    AddLiesOnConstraint(document, onY0.get(), lineRefs[0].get(), coordinate);
    AddLiesOnConstraint(document, onY0.get(), lineRefs[1].get(), coordinate);
    AddLiesOnConstraint(document, onX0.get(), lineRefs[2].get(), coordinate);

    // Each line ends on its end plane: left on planes[1], right on planes[0], branch on planes[2].
    const vexo::IReferencePlane* endPlanes[] = {At(planes, 1), At(planes, 0), At(planes, 2)};
    // Tested only now, so the lines stay tied to their axes even when the end planes are missing.
    for (const vexo::IReferencePlane* plane : endPlanes)
        if (!plane) return;
    vexo::OwnerPtr<vexo::IGraphicsNodeReference> planeRefs[3];
    for (int i = 0; i < 3; ++i) planeRefs[i] = PlaneReference(endPlanes[i]);
    // The same references are switched from the whole line to its end point, so the three axis
    // constraints above must come before this.
    for (auto& reference : lineRefs) reference->SetGraphicsNodeReferenceType(vexo::GNRT_EndPoint);
    for (int i = 0; i < 3; ++i) AddLiesOnConstraint(document, planeRefs[i].get(), lineRefs[i].get(), coordinate);
}

// Common start of cross and tee. The length rows have to come before the skeleton, which looks up
// 长度1 by name. Null means that the manager, the component's category or the view is missing; a
// skeleton that failed halfway still returns the view, so callers must also test the lists.
template <typename Values>
const vexo::IModelView* FamMEPTemplates::StartOnTeeSkeleton(vexo::IDocument* document, const wchar_t* componentName,
                                                            const Values& values,
                                                            void (*lengthRows)(IFamilyManager*, Definitions&, const Values&),
                                                            Definitions& definitions, Planes& planes, Lines& lines)
{
    IFamilyManager* manager = FittingManager(document, componentName);
    if (!manager) return nullptr;
    lengthRows(manager, definitions, values);
    AddMEPThicknessParameter(manager);
    CreateTeeTemplate(document, planes, lines, values.length1, values.length3);
    return BaseLevelView(document);
}

// ---- cross --------------------------------------------------------------------------------

void FamMEPTemplates::InitCrossFamilyDocument(vexo::IDocument* document)
{
    // Both lengths are 225, where the fourth leg and its plane are drawn; the other three legs
    // start at 155 and reach 225 in the solve.
    const CrossParametersValue values{75, 225, 225};
    Definitions definitions;
    Planes planes;
    Lines lines;
    const vexo::IModelView* view =
        StartOnTeeSkeleton(document, L"MEPCrossComponent", values, &AddCrossLengthParameters, definitions, planes, lines);
    if (!view) return;
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    // Runs along +Y from the centre, opposite the branch, which runs along -Y.
    IFamilyReferenceLine* fourth = CreateReferenceLine(document, vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view),
                                                       kCentre, {0, values.length3, 0});
    if (!fourth) {
        VEXO_DEBUG_WARN(kLineFailed);
        return;
    }
    // The skeleton adds three lines or none, so fewer means that it failed.
    if (lines.size() < 3) return;
    AddCrossReferenceLineConstraint(document, lines, fourth, work);

    // Kept apart from the skeleton's list, whose entry 2 remains the branch's end.
    vexo::IReferencePlane* fourthPlane = CreateCrossReferencePlane(document);
    if (!fourthPlane) return;
    vexo::IReferencePlane* centres[2];
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX, vexo::PRTRP_DefaultY}, centres)) return;
    vexo::IReferencePlane* const p3 = centres[0];
    vexo::IReferencePlane* const p4 = centres[1];
    // Graphics node 0, not the curve's: the host resolves it to the line all the same.
    auto fourthRef = vexo::IGraphicsNodeReference::Create(fourth->GetElement()->GetBasicInformation()->GetElementId(), 0,
                                                          vexo::GNRT_Whole);
    // The temporary plane reference lives until the call is over, so the raw pointer taken from it
    // is valid throughout.
    AddLiesOnConstraint(document, PlaneReference(p4).get(), fourthRef.get(), work);
    const auto onFourthPlane = PlaneReference(fourthPlane);
    // From here the reference means the line's end, so the constraint on the whole line had to be
    // added first.
    fourthRef->SetGraphicsNodeReferenceType(vexo::GNRT_EndPoint);
    AddLiesOnConstraint(document, onFourthPlane.get(), fourthRef.get(), work);

    // Entry 2 is the branch's end plane, drawn at y = -155.
    vexo::IReferencePlane* branch = At(planes, 2);
    if (!branch) return;
    // p3 midway between the branch's end and the fourth leg's, so that one driven half places both.
    if (!AddEqualSpacing(document, {-1200, 0, 0}, work, branch, p3, fourthPlane)) return;
    FamilyDistanceConstraint* leg = AddDistance(document, {-1500, 0, 0}, work, fourthPlane, p3);
    // Entry 1 is 长度3. Driving the fourth leg to 225 also takes the branch from -155 to -225
    // through the equal spacing.
    if (!leg || !DriveBy(leg, definitions, 1)) return;
    SolveDocument(document);
}

// At y = 225, the starting value of 长度3, so the fourth line already ends on it when drawn.
vexo::IReferencePlane* FamMEPTemplates::CreateCrossReferencePlane(vexo::IDocument* document)
{
    return CreateNamedReferencePlane(document, {-1800, 225, 0}, {1800, 225, 0}, kUp, kPlaneName, &kSkeletonExtent);
}

void FamMEPTemplates::AddCrossReferenceLineConstraint(vexo::IDocument* document, const Lines& lines,
                                                      const IFamilyReferenceLine* fourthLine,
                                                      const vexo::Coordinate3d& coordinate)
{
    const IFamilyReferenceLine* all[] = {At(lines, 0), At(lines, 1), At(lines, 2), fourthLine};
    if (!HaveCurves({all[0], all[1], all[2], all[3]})) return;
    AddCoincidentEnds(document, coordinate, all[0], vexo::GNRT_StartPoint, all[2], vexo::GNRT_StartPoint);
    AddCoincidentEnds(document, coordinate, all[1], vexo::GNRT_StartPoint, all[3], vexo::GNRT_StartPoint);
}

// ---- tee ----------------------------------------------------------------------------------

void FamMEPTemplates::InitTeeFamilyDocument(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return;
    }
    // The values satisfy the formulas of the rows: 150 + 5 = 155, which is also where the
    // skeleton's planes are drawn.
    const TeeParametersValue values{5, 150, 155, 150, 155};
    Definitions definitions;
    Planes planes;
    Lines lines;
    const vexo::IModelView* view =
        StartOnTeeSkeleton(document, L"MEPTeeComponent", values, &AddTeeLengthParameters, definitions, planes, lines);
    if (!view) return;
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    vexo::IReferencePlane* p3 = nullptr;
    // One type needs one slot, so the address of a single pointer serves as the array.
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX}, &p3)) return;
    vexo::IReferencePlane* branch = At(planes, 2);
    if (!branch) return;
    FamilyDistanceConstraint* leg = AddDistance(document, {-1200, 0, 0}, work, branch, p3);
    // Entry 2 is 长度3, a formula parameter, so the branch follows changes to 长度3a and 肩部. With no
    // leg opposite, it needs no equal spacing.
    if (!leg || !DriveBy(leg, definitions, 2)) return;

    const IFamilyReferenceLine* run[] = {At(lines, 0), At(lines, 1), At(lines, 2)};
    if (!HaveCurves({run[0], run[1], run[2]})) return;
    // Both run lines are joined to the branch's start, which puts all three starts on one point.
    AddCoincidentEnds(document, work, run[0], vexo::GNRT_StartPoint, run[2], vexo::GNRT_StartPoint);
    AddCoincidentEnds(document, work, run[1], vexo::GNRT_StartPoint, run[2], vexo::GNRT_StartPoint);
    SolveDocument(document);
}

// ---- elbow --------------------------------------------------------------------------------

void FamMEPTemplates::InitElbowFamilyDocument(vexo::IDocument* document)
{
    IFamilyManager* manager = FittingManager(document, L"MEPElbowComponent");
    if (!manager) return;
    ElbowParametersValue values;
    values.centerRadius = 450;
    // The angle is kept in radians: 45 degrees is about 0.785.
    values.angle = vexo::Constants::MATH_PI * 45 / 180;
    // The same expression as the formula of 长度1, so the starting number and the formula agree:
    // tan(22.5 degrees) * 450, about 186.4.
    values.length1 = std::tan(values.angle * 0.5) * values.centerRadius;
    Definitions definitions;
    AddElbowLengthParameters(manager, definitions, values);
    AddMEPThicknessParameter(manager);

    const double l = values.length1, r = values.centerRadius;
    // x = -L carries the radius 01 and the arc's centre; y = R the centre and the start of 01.
    vexo::IReferencePlane* legPlane =
        CreateNamedReferencePlane(document, {-l, -1800, 0}, {-l, 1800, 0}, kUp, kPlaneName, &kSkeletonExtent);
    if (!legPlane) return;
    vexo::IReferencePlane* radiusPlane =
        CreateNamedReferencePlane(document, {-1800, r, 0}, {1800, r, 0}, kUp, kPlaneName, &kSkeletonExtent);
    if (!radiusPlane) return;
    vexo::IReferencePlane* centres[2];
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX, vexo::PRTRP_DefaultY}, centres)) return;
    vexo::IReferencePlane* const p3 = centres[0];
    vexo::IReferencePlane* const p4 = centres[1];
    const vexo::IModelView* view = BaseLevelView(document);
    if (!view) return;
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    FamilyDistanceConstraint* radius = AddDistance(document, {-1200, 0, 0}, work, p3, radiusPlane);
    // Entry 0 is 中心半径, held between y = 0 and the plane y = R.
    if (!radius || !DriveBy(radius, definitions, 0)) return;
    FamilyDistanceConstraint* leg = AddDistance(document, {0, 1200, 0}, work, p4, legPlane);
    // Entry 2 is 长度1. Its formula uses radius and angle, so this plane moves when either of them
    // changes.
    if (!leg || !DriveBy(leg, definitions, 2)) return;

    Lines lines;
    CreateElbowReferenceLine(document, lines, view);
    const IFamilyReferenceLine* radius01 = At(lines, 0);
    const IFamilyReferenceLine* leg02 = At(lines, 1);
    const IFamilyReferenceLine* radius04 = At(lines, 3);
    const IFamilyReferenceLine* arc05 = At(lines, 4);
    if (!radius01 || !leg02 || !radius04 || !arc05) return;
    auto ref01 = LineReference(radius01, vexo::GNRT_Whole);
    auto ref02 = LineReference(leg02, vexo::GNRT_Whole);
    if (!ref01 || !ref02) return;
    const auto onLegPlane = PlaneReference(legPlane);
    AddLiesOnConstraint(document, onLegPlane.get(), ref01.get(), work);
    AddLiesOnConstraint(document, PlaneReference(p3).get(), ref02.get(), work);
    ref01->SetGraphicsNodeReferenceType(vexo::GNRT_StartPoint);
    const auto onRadiusPlane = PlaneReference(radiusPlane);
    AddLiesOnConstraint(document, onRadiusPlane.get(), ref01.get(), work);
    const auto centre = LineReference(arc05, vexo::GNRT_CenterPoint);
    if (!centre) return;
    // The arc's own centre is pinned to the same crossing, (-L, R), because the joints between the
    // lines tie only the arc's two ends.
    AddLiesOnConstraint(document, onLegPlane.get(), centre.get(), work);
    AddLiesOnConstraint(document, onRadiusPlane.get(), centre.get(), work);

    // The angle is taken between the two radii that bound the arc, which equals the bend of the
    // fitting.
    FamilyAngleConstraint* opening = FamTemplateUtility::createAngleConstraint(
        document, work, radius01->GetElement(), vexo::GNRT_Whole, 1, radius04->GetElement(), vexo::GNRT_Whole, 1);
    if (!opening) {
        VEXO_DEBUG_WARN(L"角度约束创建失败! ");
        return;
    }
    opening->SetDimensionRadius(1200.0);
    opening->SetDimensionMode(2);
    // Entry 1 is 角度. It acts twice: here on the opening between the radii, and through the formula
    // of 长度1 on the leg's plane, so that the legs remain tangent to the arc.
    const IFamilyParameterDefinition* angle = At(definitions, 1);
    if (!angle) return;
    opening->SetDrivingParameterId(angle->GetElementId());
    SolveDocument(document);
}

void FamMEPTemplates::CreateElbowReferenceLine(vexo::IDocument* document, Lines& lines, const vexo::IModelView* view)
{
    // Always a 45 degree bend of radius 450: the family's own values reach it through the solve.
    const double a = vexo::Constants::MATH_PI * 45 / 180;
    const double l = std::tan(a / 2) * 450;
    const vexo::ElementId workPlaneId = vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view);
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    // Drawn with the arc's centre on y = 0 and the leg on y = -450, that is 450 below its final
    // place. The constraints added by the caller hold the centre on y = R and the leg on y = 0,
    // and the solve brings it there.
    const Vector3d centre(-l, 0, 0), foot(-l, -450, 0), corner(0, -450, 0);
    // The arc's far end, about (131.8, -318.2). From the corner (0, -450) that is 131.8 along both
    // axes, a distance of 186.4, so both legs are equally long.
    const Vector3d bend(450 * std::cos(a) - l, -450 * std::sin(a), 0);
    const std::pair<Vector3d, Vector3d> straight[] = {{centre, foot}, {foot, corner}, {corner, bend}, {bend, centre}};

    IFamilyReferenceLine* made[5] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] = IFamilyReferenceLine::CreateAsStraightLine(document, workPlaneId, straight[i].first, straight[i].second, 0);
        if (!made[i]) {
            VEXO_DEBUG_WARN(kLineFailed);
            return;
        }
    }
    // Runs from 270 degrees, straight below the centre at the foot, to 315 degrees at the bend, so
    // its start meets the end of 01 and its end the start of 04.
    made[4] = IFamilyReferenceLine::CreateAsArcByAngle(document, workPlaneId, centre, 450, 3 * vexo::Constants::MATH_PI / 2,
                                                       2 * vexo::Constants::MATH_PI - a, 1, 0);
    if (!made[4]) {
        VEXO_DEBUG_WARN(kLineFailed);
        return;
    }
    // Named as they stand, whatever the translation.
    const wchar_t* const names[] = {L"01", L"02", L"03", L"04", L"05"};
    for (int i = 0; i < 5; ++i) made[i]->GetElement()->GetBasicInformation()->SetName(names[i]);
    for (IFamilyReferenceLine* line : made) line->SetActive(false);
    // The joints below read each curve's id, so all five curves must exist.
    if (!HaveCurves({made[0], made[1], made[2], made[3], made[4]})) return;
    // The first four joints close the loop 01, 02, 03, 04; the last two hang the arc between the
    // end of 01 and the start of 04.
    const struct {
        int a;
        vexo::GraphicsNodeReferenceType endA;
        int b;
        vexo::GraphicsNodeReferenceType endB;
    } joints[] = {
        {0, vexo::GNRT_EndPoint, 1, vexo::GNRT_StartPoint}, {1, vexo::GNRT_EndPoint, 2, vexo::GNRT_StartPoint},
        {2, vexo::GNRT_EndPoint, 3, vexo::GNRT_StartPoint}, {3, vexo::GNRT_EndPoint, 0, vexo::GNRT_StartPoint},
        {0, vexo::GNRT_EndPoint, 4, vexo::GNRT_StartPoint}, {4, vexo::GNRT_EndPoint, 3, vexo::GNRT_StartPoint},
    };
    for (const auto& j : joints) AddCoincidentEnds(document, work, made[j.a], j.endA, made[j.b], j.endB);
    // Reached only with all lines made and joined, so the caller's positions hold whenever the
    // list is not empty.
    lines.insert(lines.end(), std::begin(made), std::end(made));
}

// ---- transition ---------------------------------------------------------------------------

void FamMEPTemplates::InitTransitionFamilyDocument(vexo::IDocument* document)
{
    IFamilyManager* manager = FittingManager(document, L"MEPTransitionComponent");
    if (!manager) return;
    Definitions notKept;
    // Unlike the thickness rows, these two are required: if one fails, no plane is drawn.
    if (!AddParameterRows(manager, notKept,
                          {{L"偏移宽度", 300.0, &Length, -1, nullptr, -1, nullptr, L"创建“偏移宽度”参数不成功"},
                           {L"偏移高度", 300.0, &Length, -1, nullptr, -1, nullptr, L"创建“偏移高度”参数不成功"}}))
        return;
    AddMEPThicknessParameter(manager);

    Planes planes;
    CreateTransitionReferencePlane(document, planes);
    vexo::IReferencePlane* centres[2];
    // The planes y = 0 and z = 0, from which the width and the height are measured.
    if (!FindDefaultPlanes(document, {vexo::PRTRP_DefaultX, vexo::PRTRP_DefaultZ}, centres)) return;
    vexo::IReferencePlane* const p3 = centres[0];
    vexo::IReferencePlane* const p5 = centres[1];
    const vexo::IModelView* view = BaseLevelView(document);
    if (!view) return;
    const vexo::Coordinate3d work = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
    // The height distance runs along Z, so it needs an XZ coordinate system in place of the work
    // plane's.
    const vexo::Coordinate3d front(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);
    vexo::IReferencePlane* farWidth = At(planes, 0);
    // Entry 0 is the plane y = -3000; it is null when plane creation stopped before reaching it.
    if (!farWidth || !AddDistance(document, {-2800, 0, 0}, work, p3, farWidth)) return;
    vexo::IReferencePlane* farHeight = At(planes, 1);
    // Entry 1 is the plane z = -3000, the last row of the table.
    if (!farHeight || !AddDistance(document, {-2800, 0, 0}, front, p5, farHeight)) return;
    SolveDocument(document);
}

void FamMEPTemplates::CreateTransitionReferencePlane(vexo::IDocument* document, Planes& planes)
{
    // The document's named plane, "参照平面".
    auto plane = [document](const Vector3d& start, const Vector3d& end, const Vector3d& direction) {
        // No extent is passed because each row sets its own right after the plane is made.
        return CreateNamedReferencePlane(document, start, end, direction, kPlaneName, nullptr);
    };
    const Vector3d across(1, 0, 0);
    const struct {
        Vector3d start, end, direction;
        PlaneExtent extent;
        // True for the two planes at -3000, the only ones the caller measures to. They enter the
        // list in table order, width before height, so swapping these rows would swap the caller's
        // distances.
        bool listed;
    } rows[] = {
        {{-2250, 300, 0}, {2250, 300, 0}, kUp, {{-2250, -1500}, {2250, 1500}}, false},     // y = 300
        {{-2250, 150, 0}, {2250, 150, 0}, kUp, {{-2250, -1800}, {2250, 1800}}, false},     // y = 150
        {{-2250, -150, 0}, {2250, -150, 0}, kUp, {{-2250, -1800}, {2250, 1800}}, false},   // y = -150
        {{-2250, -300, 0}, {2250, -300, 0}, kUp, {{-2250, -1500}, {2250, 1500}}, false},   // y = -300
        {{-2250, -3000, 0}, {2250, -3000, 0}, kUp, {{-2250, -2250}, {2250, 2250}}, true},  // y = -3000
        {{300, -1800, 0}, {300, 1800, 0}, kUp, {{-1800, -2250}, {1800, 2250}}, false},     // x = 300
        {{0, -2250, 300}, {0, 2250, 300}, across, {{-1500, -2250}, {1500, 2250}}, false},  // z = 300
        {{0, -2250, 150}, {0, 2250, 150}, across, {{-1800, -2250}, {1800, 2250}}, false},  // z = 150
        {{0, -2250, -150}, {0, 2250, -150}, across, {{-1800, -2250}, {1800, 2250}}, false}, // z = -150
        {{0, -2250, -300}, {0, 2250, -300}, across, {{-1500, -2250}, {1500, 2250}}, false}, // z = -300
        {{0, -2250, -3000}, {0, 2250, -3000}, across, {{-2250, -2250}, {2250, 2250}}, true}, // z = -3000
    };
    for (const auto& row : rows) {
        vexo::IReferencePlane* made = plane(row.start, row.end, row.direction);
        if (!made) return;
        made->SetMinPoint(row.extent.lower);
        made->SetMaxPoint(row.extent.upper);
        if (row.listed) planes.push_back(made);
    }
    // The centre planes of the other end, y = 0 and z = 0, under their own names.
    const std::pair<Vector3d, const wchar_t*> centres[] = {{kUp, L"另一端宽度中心面"}, {Vector3d(0, 1, 0), L"另一端高度中心面"}};
    // Both planes are drawn along the same line on the X axis, and the direction tells them apart:
    // Z gives the plane y = 0, Y the plane z = 0.
    for (const auto& [direction, name] : centres)
        if (!CreateNamedReferencePlane(document, {2250, 0, 0}, {-2250, 0, 0}, direction, name, nullptr)) return;
}

} // namespace tesk
