/*
 * Supplies the steps from which a family template document is put together: parameters, reference
 * planes, constraints, sketched sections and sweeps. Parameters are added from rows and must exist
 * before the steps that set their values or let them drive a distance, because those look the
 * definition up in the document's family manager. Planes are created, scanned or listed, and then
 * serve as references for the distance and equal-spacing steps. A step that fails answers false or
 * null, usually with a debug warning, and does not itself undo what it made before that point.
 */
#include "FamTemplateSteps.h"

#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/ReferencePlaneUtils.h"

namespace tesk {

namespace {

// Used for the dimensions that EqualSpacing makes; the distance steps take their offset from the
// caller.
constexpr double kDimensionOffset = 500;

vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const FamTemplateSteps::Ref& r)
{
    return vexo::IGraphicsNodeReference::Create(r.element, r.node, r.type);
}

} // namespace

std::wstring FamTemplateSteps::Translate(const wchar_t* text)
{
    return vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain, text);
}

// The three systems share the origin and differ in the two axes they are given: X and Y, X and Z,
// Y and Z.
const vexo::Coordinate3d FamTemplateSteps::PlanSystem(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitY);
const vexo::Coordinate3d FamTemplateSteps::FrontSystem(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitZ);
const vexo::Coordinate3d FamTemplateSteps::SideSystem(vexo::Vector3d::Zero, vexo::Vector3d::UnitY, vexo::Vector3d::UnitZ);

// Links a constraint with two elements in both directions: the constraint receives a reference to
// each element, and each element's constraint behaviour receives the constraint's id. The
// constraint itself must not be null. Side A is finished before side B is looked at, so a false
// caused by B comes after A has been tied.
bool FamTemplateSteps::TieTwoElements(IFamilyConstraint* constraint, vexo::IElement* elementA,
                                      vexo::GraphicsNodeReferenceType typeA, const vexo::GraphicsNodeId& nodeA,
                                      vexo::IElement* elementB, vexo::GraphicsNodeReferenceType typeB,
                                      const vexo::GraphicsNodeId& nodeB)
{
    struct Side {
        vexo::IElement* element;
        vexo::GraphicsNodeReferenceType type;
        vexo::GraphicsNodeId node;
        // One text serves both failures of a side, a null element and an element without a
        // constraint behaviour.
        const wchar_t* missing;
    };
    const Side sides[] = {{elementA, typeA, nodeA, L"pElementConstraintBehavior1为空"},
                          {elementB, typeB, nodeB, L"pElementConstraintBehavior2为空"}};
    for (const Side& side : sides) {
        if (!side.element) {
            VEXO_DEBUG_WARN(side.missing);
            return false;
        }
        constraint->AddReference(Reference({side.element->GetElementId(), side.type, side.node}));
        vexo::IElementConstraintBehavior* behavior = side.element->GetElementConstraintBehaviorFW();
        if (!behavior) {
            VEXO_DEBUG_WARN(side.missing);
            return false;
        }
        behavior->AddConstraintId(constraint->GetElementId());
    }
    return true;
}

// Null either for a null document or for a document without a family manager; the warning text
// tells the two apart.
IFamilyManager* FamTemplateSteps::FamilyOf(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return nullptr;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) VEXO_DEBUG_WARN(L"pFamilyManager为空");
    return manager;
}

// Both tags start at 0, and TagWallFaces can write the real values once the definitions exist.
// With no failure text, AddRow reports a failure of these rows only through its result.
const FamTemplateSteps::ParameterRow FamTemplateSteps::FaceTagRows[2] = {
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, vexo::ParameterStorageType::Int, 0, false, vexo::PPT_Formula, FPT_Length,
     nullptr},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, vexo::ParameterStorageType::Int, 0, false, vexo::PPT_Formula, FPT_Length,
     nullptr},
};

// Converts the plain number of a row into storage of the wanted kind. An Int drops the fraction,
// so 2.9 is stored as 2; a Bool is true for anything but 0; every other kind falls to the default
// and is stored as a double.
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
    // The formula flag is derived from the text, so an empty formula means a parameter without
    // one. The value is moved in here and cannot be used afterwards.
    const bool added = FamTemplateUtility::AddBuiltInParameterDefination(document, std::move(value), row.parameter()->GetUid(),
                                                                         row.isInstance, !formula.empty(), formula,
                                                                         row.processType, row.parameterType);
    if (!added && row.failure) VEXO_DEBUG_WARN(row.failure);
    return added;
}

// Changes the value of a parameter that the document already has and never adds one. When the
// definition is missing, the storage passed in is simply released on return.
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

bool FamTemplateSteps::SetCoordinateSystemAndPlacement(IFamilyManager* manager, int placement)
{
    // The coordinate system goes first, and the && stops there if its definition is missing, so
    // the placement type is then left unwritten.
    return SetOnExistingDefinition(manager, &GetParamDef_CoordinateSystemBuiltInParameter,
                                   vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(vexo::Coordinate3d(), vexo::Coordinate3d()),
                                   L"CoordinateSystemBuiltInParameter参数定义为空") &&
           SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                   vexo::NewOwnerPtr<vexo::ParameterValueInt>(placement),
                                   L"InstancePlacementTypeBuiltInParamter参数定义为空");
}

vexo::IReferencePlane* FamTemplateSteps::CreatePlane(vexo::IDocument* document, const PlaneRow& row, const wchar_t* failure)
{
    vexo::IReferencePlane* plane = vexo::ReferencePlaneUtils::CreateByPoints(document, row.start, row.end, row.direction, 0);
    if (!plane) {
        VEXO_DEBUG_WARN(failure);
        return nullptr;
    }
    // The name is stored translated. FindPlanes translates its names in the same way, so both must
    // be given the same source text for the lookup to match.
    plane->GetBasicInformation()->SetName(Translate(row.name));
    // PRTRP_None leaves the plane with the reference type it was created with, and a row without
    // an extent likewise keeps the created end points.
    if (row.type != vexo::PRTRP_None) plane->SetProjectReferenceType(row.type);
    if (row.hasExtent) {
        plane->SetMinPoint(row.lower);
        plane->SetMaxPoint(row.upper);
    }
    return plane;
}

// Tries every rule on every reference plane of the document, so one plane may satisfy several
// rules. If two planes match a rule with slot 0, the later one stays in slots[0]. A slot that no
// plane matches keeps what the caller put there, so callers should set the slots to null
// beforehand and test them afterwards.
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
            // Keep leaves the extent alone, Both moves the two end points, and any other setting
            // moves only the lower one.
            if (rule.resize != DefaultPlaneRule::Keep) plane->SetMinPoint(rule.lower);
            if (rule.resize == DefaultPlaneRule::Both) plane->SetMaxPoint(rule.upper);
            // A negative slot marks a rule that only resizes. Other slot numbers must lie within
            // the caller's span, as they are not checked.
            if (rule.slot >= 0) slots[rule.slot] = plane;
        }
    }
    return true;
}

// Picks among the default planes of type PRTRP_DefaultZ that are visible in the given system. With
// `first` set the search ends at the first match; otherwise it runs on and the last match wins.
// Null when there is none.
vexo::IReferencePlane* FamTemplateSteps::VisibleLevelPlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                           bool first)
{
    std::vector<vexo::IReferencePlane*> visible;
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, coordinate, visible);
    vexo::IReferencePlane* level = nullptr;
    for (vexo::IReferencePlane* plane : visible) {
        if (!plane->IsDefaultReferencePlane() || plane->GetProjectReferenceType() != vexo::PRTRP_DefaultZ) continue;
        level = plane;
        if (first) break;
    }
    return level;
}

// The `dimension` reference is handed on to createDistanceConstraint, so the caller can get at the
// dimension as well as the constraint.
FamilyDistanceConstraint* FamTemplateSteps::Distance(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                     const vexo::Coordinate3d& coordinate, const Ref& a, const Ref& b,
                                                     FamilyMultiDistanceDimension*& dimension)
{
    FamilyDistanceConstraint* constraint = FamTemplateUtility::createDistanceConstraint(
        document, position, offset, coordinate, a.element, a.type, a.node, b.element, b.type, b.node, dimension);
    if (!constraint) VEXO_DEBUG_WARN(L"创建距离约束失败");
    return constraint;
}

bool FamTemplateSteps::Drive(vexo::IDocument* document, IFamilyDimensionConstraint* constraint, const vexo::UniIdentity& uid,
                             const wchar_t* missingDriver)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(uid);
    if (!definition) {
        VEXO_DEBUG_WARN(missingDriver);
        return false;
    }
    // The constraint refers to the parameter by the element id of the family's own definition, not
    // by the built-in uid, which is why the definition must be found first.
    constraint->SetDrivingParameterId(definition->GetElementId());
    return true;
}

FamilyDistanceConstraint* FamTemplateSteps::DrivenDistance(vexo::IDocument* document, const vexo::Vector3d& position,
                                                           const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                           const vexo::IReferencePlane* b, BuiltInAccessor driver,
                                                           const wchar_t* missingDriver, double offset)
{
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* constraint = Distance(document, position, offset, coordinate, Whole(a), Whole(b), dimension);
    if (!constraint) return nullptr;
    // Creation is finished before the driving parameter is attached. If attaching fails the result
    // is null although the constraint has been made, so null here does not prove that the document
    // is unchanged.
    constraint->FinishCreation();
    return Drive(document, constraint, driver()->GetUid(), missingDriver) ? constraint : nullptr;
}

bool FamTemplateSteps::DrivenDistance(vexo::IDocument* document, std::span<vexo::IReferencePlane* const> planes,
                                      const DistanceRow& row, const wchar_t* missingDriver)
{
    // The row's a and b are indices into `planes` and must be smaller than its size; its
    // coordinate pointer must not be null.
    return DrivenDistance(document, row.position, *row.coordinate, planes[row.a], planes[row.b], row.driver, missingDriver) !=
           nullptr;
}

bool FamTemplateSteps::EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position,
                                    const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* first,
                                    const vexo::IReferencePlane* middle, const vexo::IReferencePlane* last, double ratio,
                                    const wchar_t* noDimension, const wchar_t* noConstraint)
{
    const Ref references[] = {Whole(first), Whole(middle), Whole(last)};
    // Outside a sketch the dimension and the ratio constraint share one system, and the null
    // sketch makes the ratio go in unchanged.
    return EqualSpacing(document, position, coordinate, coordinate, references, ratio, nullptr, noDimension, noConstraint);
}

// Builds a dimension over three references and a ratio constraint upon it. The dimension must come
// first, because the constraint is created with its id; the dimension learns the constraint's id
// only at the end. The middle entry of `references` is the one between the two distances, so the
// order of the three matters.
bool FamTemplateSteps::EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position,
                                    const vexo::Coordinate3d& dimensionCoordinate, const vexo::Coordinate3d& ratioCoordinate,
                                    const Ref (&references)[3], double ratio, const SpacingSketch* sketch,
                                    const wchar_t* noDimension, const wchar_t* noConstraint)
{
    // Without a sketch both ids are invalid, and the dimension and constraint are created with
    // those.
    const vexo::ElementId sketchId = sketch ? sketch->sketch->GetElementId() : vexo::ElementId::InvalidID;
    const vexo::ElementId planeId = sketch ? sketch->sketchPlaneId : vexo::ElementId::InvalidID;
    FamilyMultiDistanceDimension* dimension =
        FamilyMultiDistanceDimension::Create(document, position, kDimensionOffset, sketchId, planeId, dimensionCoordinate, true, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(noDimension);
        return false;
    }
    for (const Ref& r : references) dimension->AddReference(Reference(r));
    FamilyDistanceRatioConstraint* constraint =
        FamilyDistanceRatioConstraint::Create(document, sketchId, planeId, dimension->GetElementId(), ratioCoordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(noConstraint);
        return false;
    }
    // The dimension consumed its own set of node references above, so the constraint needs a
    // second set.
    vexo::OwnerPtr<vexo::IGraphicsNodeReference> own[3];
    for (int i = 0; i < 3; ++i) own[i] = Reference(references[i]);
    // In a sketch the lines may have been drawn either way round about the middle reference.
    if (sketch) {
        vexo::Vector3d direction(0, 0, 0);
        // This reads the three references through raw pointers and therefore has to run before the
        // loop below moves them away. The result is multiplied in: a ratio of 1 with a result of
        // -1 is stored as -1.
        ratio *= ConstraintUtility::CalcRatioSign(document, ratioCoordinate, own[0].get(), own[1].get(), own[2].get(), direction);
    }
    for (auto& r : own) constraint->AddReference(std::move(r));
    constraint->SetRatio(ratio);
    dimension->SetConstraintId(constraint->GetElementId());
    if (sketch) {
        // Within a sketch both new elements are also registered with it, the dimension as well as
        // the constraint.
        sketch->sketch->AddConstraintId(dimension->GetElementId());
        sketch->sketch->AddConstraintId(constraint->GetElementId());
    }
    return true;
}

// Collects the planes that FindPlanes searches by name. The vector is emptied first, so earlier
// content is lost; on false it holds the planes gathered before the element that was no reference
// plane.
bool FamTemplateSteps::ListPlanes(vexo::IDocument* document, std::vector<vexo::IReferencePlane*>& planes)
{
    planes.clear();
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true)) {
        auto* plane = e ? vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()) : nullptr;
        if (!plane) {
            VEXO_DEBUG_WARN(L"pRefPlane为空");
            return false;
        }
        planes.push_back(plane);
    }
    return true;
}

// Fills found[i] with the plane called names[i], so `found` must be at least as long as `names`.
// The search ends at the first missing name: if the third of three is absent, found[0] and
// found[1] are set and found[2] is untouched.
bool FamTemplateSteps::FindPlanes(const std::vector<vexo::IReferencePlane*>& planes, std::span<const wchar_t* const> names,
                                  std::span<vexo::IReferencePlane*> found)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        vexo::IReferencePlane* plane = FamTemplateUtility::GetReferencePlane(planes, Translate(names[i]));
        if (!plane) {
            VEXO_DEBUG_WARN(L"参照平面获取失败！");
            return false;
        }
        found[i] = plane;
    }
    return true;
}

// Draws a rectangle in the sketch and ties it to the X axis of the sketch plane: line `onAxis` is
// made to lie on the axis and line `across` to stand perpendicular to it. Both are indices into
// `lines` and must be from 0 to 3.
bool FamTemplateSteps::Section(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane, const FamilySketch2D* sketch,
                               const vexo::Vector3d (&corners)[4], IFamily2DSketchLine* (&lines)[4], int onAxis, int across,
                               const vexo::Coordinate3d& coordinate)
{
    FamTemplateUtility::CreateAndAddRectangle(document, sketchPlane, sketch, corners, lines);
    // All four lines are required, because the ties below ask two of them for their ids without a
    // further check.
    for (const IFamily2DSketchLine* line : lines)
        if (!line) return false;
    const vexo::ElementId planeId = sketchPlane->GetElementId();
    const auto axis = vexo::IGraphicsNodeReference::Create(planeId, IFamilySketchPlane::XAxisNodeId, vexo::GNRT_Whole);
    const struct {
        FamilyConstraintType type;
        int line;
    } ties[] = {{FCT_LiesOn, onAxis}, {FCT_Perpendicular, across}};
    for (const auto& tie : ties) {
        const auto side = vexo::IGraphicsNodeReference::Create(lines[tie.line]->GetElementId(), 1, vexo::GNRT_Whole);
        ConstraintUtility::AddGeometryConstraint(document, tie.type, axis.get(), side.get(), planeId, sketch->GetElementId(),
                                                 coordinate);
    }
    return true;
}

IFamilySweep* FamTemplateSteps::Sweep(vexo::IDocument* document, const FamilySketch2D* path, const FamilySketch2D* profile,
                                      const wchar_t* failure)
{
    IFamilySweep* sweep = IFamilySweep::Create(document, path->GetElementId(), profile->GetElementId(), 0);
    if (!sweep) {
        VEXO_DEBUG_WARN(failure);
        return nullptr;
    }
    // Both sketches are taken from the new sweep rather than from the arguments and are made
    // inactive; one that the sweep does not return is passed over.
    for (IFamilySketch2D* sketch : {sweep->GetFirstSketch(), sweep->GetSecondSketch()})
        if (sketch) sketch->SetActive(false);
    return sweep;
}

bool FamTemplateSteps::TagWallFaces(vexo::IDocument* document)
{
    constexpr int kExteriorFace = 6;
    constexpr int kInteriorFace = 4;
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    IFamilyParameterDefinition* exterior =
        manager->GetFamilyParameterDefinition(GetParamDef_ExteriorFaceNodeTagBuiltInParameter()->GetUid());
    IFamilyParameterDefinition* interior =
        manager->GetFamilyParameterDefinition(GetParamDef_InteriorFaceNodeTagBuiltInParameter()->GetUid());
    // Both definitions are checked before either value is written, so a missing one never leaves
    // just one of the two tags set.
    if (!exterior || !interior) {
        VEXO_DEBUG_WARN(L"内外墙面参数为空");
        return false;
    }
    manager->SetParameterValueStorage(exterior, vexo::NewOwnerPtr<vexo::ParameterValueInt>(kExteriorFace));
    manager->SetParameterValueStorage(interior, vexo::NewOwnerPtr<vexo::ParameterValueInt>(kInteriorFace));
    return true;
}

} // namespace tesk
