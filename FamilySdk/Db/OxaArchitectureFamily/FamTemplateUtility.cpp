/*
 * Builds the pieces that family templates are made of: family parameters, distance, angle and
 * align constraints, sketch rectangles, and sketches placed on a model view. Work runs through the
 * document: elements are created in it, tied together by element id, and parameter definitions are
 * then registered with the family manager. Most steps check their inputs first, and a failure
 * usually logs a warning and comes back as null, false or a default value, so callers have to look
 * at results. A distance needs its dimension before its constraint, and a sketch needs its plane
 * first, because the later object is created with the earlier one's id. Solving is a separate last
 * step, over one sketch or the whole document.
 */
#include "FamTemplateUtility.h"

#include "FamTemplateSteps.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "OxaModelFamily/IFamilyAlignConstraint.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ReferencePlaneUtils.h"
#include "Vorsolver/VorSolver3dFactory.h"

namespace tesk {

namespace {

struct ValueListRow {
    // Kept as an accessor and called at lookup, so building the table at program start does not
    // depend on the parameter definitions being ready by then.
    const vexo::IParameterDefinition* (*parameter)();
    // Source texts in the order in which they enter the value list.
    std::vector<const wchar_t*> entries;
};

// The four built-in parameters that allow only these texts, in this order.
const ValueListRow kValueLists[] = {
    {&GetParamDef_ColumnStructureTypeBuiltInParameter, {L"框架柱", L"构造柱"}},
    {&GetParamDef_ColumnLayingTypeBuiltInParameter, {L"直柱", L"斜柱"}},
    {&GetParamDef_BeamStructureTypeBuiltInParameter, {L"框架梁", L"二次结构梁"}},
    {&GetParamDef_WallStructureTypeBuiltInParameter, {L"剪力墙", L"砌体墙", L"现浇混凝土"}},
};

// A fresh list on every call, also for a definition that has one.
void SetValueList(IFamilyParameterDefinition* definition, const vexo::UniIdentity& uid)
{
    // A uid that matches no row falls through the loop and leaves the definition as it was, so
    // callers can pass any parameter. For the beam structure type the third row matches and the
    // definition gets two entries.
    for (const ValueListRow& row : kValueLists) {
        if (row.parameter()->GetUid() != uid) continue;
        auto list = vexo::NewOwnerPtr<vexo::ParameterStaticValueList>();
        // Each text serves twice, as the stored string value and as the display string beside it.
        // Changing a text in the table therefore changes what is stored as well as what is shown.
        for (const wchar_t* text : row.entries)
            list->AddValue(vexo::IParameterValueDisplayString::CreateParameterValueDisplayString(
                vexo::IParameterValueString::Create(text), text));
        // The definition takes over the list, which is why one list cannot be built once and
        // shared between definitions.
        definition->SetStaticValueList(std::move(list));
        return;
    }
}

// The dimension constraints driven by the definition `definitionId`. They are listed before the
// definition goes, since its removal clears it from them.
std::vector<vexo::ElementId> ConstraintsDrivenBy(vexo::IDocument* document, const vexo::ElementId& definitionId)
{
    // Collects ids rather than pointers: the caller uses them after a definition has been removed
    // and looks each constraint up again.
    std::vector<vexo::ElementId> out;
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
             document, vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true)) {
        // The category can hold constraints of other kinds. For those the typed lookup gives null
        // and they are skipped, as are dimension constraints driven by another parameter.
        auto* c = vexo::DocUtil::GetExternalObject<IFamilyDimensionConstraint>(document, e->GetElementId());
        if (c && c->GetDrivingParameterId() == definitionId) out.push_back(e->GetElementId());
    }
    return out;
}

// The node comes before the type here, while createDistanceConstraint and its relatives take the
// type before the node, so watch the order when passing arguments on. Every call makes a new
// reference with its own owner; a dimension and its constraint thus need one each, even for the
// same element.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const vexo::ElementId& id, const vexo::GraphicsNodeId& node,
                                                        vexo::GraphicsNodeReferenceType type)
{
    return vexo::IGraphicsNodeReference::Create(id, node, type);
}

// Collineation and point-on-curve: an align constraint in the sketch over two references.
void AddSketchAlign(vexo::IDocument* document, FamilySketch2D* sketch, const IFamilySketchPlane* sketchPlane,
                    const vexo::ElementId& firstId, const vexo::ElementId& secondId,
                    vexo::GraphicsNodeReferenceType secondType, const wchar_t* failure)
{
    // All three inputs are checked before anything is created, so a null argument leaves the
    // document unchanged.
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pSketch为空");
        return;
    }
    if (!sketchPlane) {
        VEXO_DEBUG_WARN(L"pSketchPlane为空");
        return;
    }
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = sketchPlane->GetElementId();
    const vexo::Coordinate3d coordinate = sketchPlane->GetCoordinate();
    IFamilyAlignConstraint* constraint = IFamilyAlignConstraint::Create(document, sketchId, 0);
    if (!constraint) {
        VEXO_DEBUG_WARN(failure);
        return;
    }
    // The constraint is created with the sketch id alone; the plane and its coordinate system have
    // to be set separately.
    constraint->SetSketchPlaneId(planeId);
    constraint->SetCoordinate(coordinate);
    // The first element is always taken as a whole, through its node 1. Only the second one's type
    // varies, and that is what separates the two uses: whole against whole makes two lines
    // collinear, whole against a point puts that point on the curve.
    constraint->AddReference(Reference(firstId, 1, vexo::GNRT_Whole));
    constraint->AddReference(Reference(secondId, 1, secondType));
    // Creating the constraint with the sketch's id is not relied on for membership; the sketch is
    // also given the constraint's id, once both references are in place.
    sketch->AddConstraintId(constraint->GetElementId());
}

bool SameName(const vexo::IReferencePlane* plane, const std::wstring& name)
{
    // A null plane or one without basic information counts as not matching, so lists with empty
    // slots can be searched.
    const vexo::IElementBasicInformation* info = plane ? plane->GetBasicInformation() : nullptr;
    return info && info->GetName() == name;
}

} // namespace

// A sketch line perpendicular to (or parallel with) the sketch plane's reference, its start held
// to the previous line's end when `join` is set. No header declares it: the module has no caller.
IFamily2DSketchLine* CreateFamSketchLine(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane,
                                         const FamilySketch2D* sketch, const vexo::Vector3d& start,
                                         const vexo::Vector3d& end, bool perpendicular, bool join,
                                         const vexo::ElementId& previousLineId)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空 ");
        return nullptr;
    }
    if (!sketchPlane) {
        VEXO_DEBUG_WARN(L"pSketchPlane为空 ");
        return nullptr;
    }
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pSketch为空 ");
        return nullptr;
    }
    IFamily2DSketchLine* line =
        IFamily2DSketchLine::Create(document, sketch->GetElementId(), sketchPlane->GetElementId(), start, end);
    if (!line) {
        VEXO_DEBUG_WARN(L"Create FamLine1 failed! ");
        return nullptr;
    }
    // The direction is held between the sketch plane element and the whole line, not between two
    // lines, so it does not depend on any line drawn earlier.
    ConstraintUtility::AddConstraint(document, perpendicular ? FCT_Perpendicular : FCT_Parallel, sketchPlane->GetElementId(),
                                     vor::DRT_Whole, line->GetElementId(), vor::DRT_Whole, sketchPlane, sketch, 1);
    // The previous line's id is read only when joining; without `join` it may be an invalid id.
    if (join)
        ConstraintUtility::AddConstraintAsCoincidentPoints(document, previousLineId, vor::DRT_EndPoint, line->GetElementId(),
                                                           vor::DRT_StartPoint, sketchPlane, sketch);
    return line;
}

const int FamTemplateUtility::iReferencePlaneLength = 5000;

// Assignment copies nothing and leaves the target as it is. A data member added to the class later
// would not be carried over unless these two operators are changed.
FamTemplateUtility& FamTemplateUtility::operator=(const FamTemplateUtility&) { return *this; }
FamTemplateUtility& FamTemplateUtility::operator=(FamTemplateUtility&&) { return *this; }

// Finds or creates the definition for `uid`, replaces it once if it records another identity, then
// gives it its allowed texts, process type and value. The value is taken by ownership, so the
// caller no longer has it even when the result is false.
bool FamTemplateUtility::AddBuiltInParameterDefination(vexo::IDocument* document,
                                                       vexo::OwnerPtr<vexo::IParameterValueStorage> value,
                                                       const vexo::UniIdentity& uid, bool isInstance, bool isFormula,
                                                       const std::wstring& formula, vexo::ParameterProcessType processType,
                                                       FamilyParameterType parameterType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return false;
    }
    // This may return a definition the family already had. In that case the instance flag, formula
    // and parameter type passed here have no effect, while the process type and value further down
    // are still overwritten.
    IFamilyParameterDefinition* definition =
        CreateParameterDefination(document, uid, isInstance, isFormula, formula, parameterType);
    if (!definition) {
        VEXO_DEBUG_WARN(L"pFamParameterDefinition为空");
        return false;
    }
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    vexo::IElementBasicInformation* info = definition->GetBasicInformation();
    if (!info) {
        VEXO_DEBUG_WARN(L"pElementBasicInformation为空");
        return false;
    }
    if (info->GetBuiltInUid() != uid) {
        // Stale: the family holds the identity under a definition that records another one.
        const vexo::ElementId oldId = info->GetElementId();
        // Must run before the removal, after which the constraints no longer tell which parameter
        // drove them.
        const std::vector<vexo::ElementId> driven = ConstraintsDrivenBy(document, oldId);
        manager->RemoveFamilyParameterDefinition(definition);
        // With the old definition removed, the lookup by `uid` should no longer find it, so this
        // second call builds a new one from the document's parameter library, this time using the
        // instance flag, formula and type passed in.
        definition = CreateParameterDefination(document, uid, isInstance, isFormula, formula, parameterType);
        if (!definition) {
            VEXO_DEBUG_WARN(L"pFamParameterDefinition为空");
            return false;
        }
        // The earlier pointer belonged to the removed definition, so the information has to be
        // fetched again before it is read.
        info = definition->GetBasicInformation();
        if (!info) {
            VEXO_DEBUG_WARN(L"pElementBasicInformation为空");
            return false;
        }
        // There is one replacement and no further attempt: if the new definition also records
        // another identity, the call gives up here without a value being set.
        if (info->GetBuiltInUid() != uid) return false;
        // The new definition has a new element id, so every constraint listed earlier is pointed
        // at it; otherwise those dimensions would stay undriven. A constraint that can no longer
        // be found is skipped.
        for (const vexo::ElementId& id : driven)
            if (auto* c = vexo::DocUtil::GetExternalObject<IFamilyDimensionConstraint>(document, id))
                c->SetDrivingParameterId(definition->GetElementId());
    }
    // The renewed definition needs its allowed values as much as the found one.
    SetValueList(definition, uid);
    manager->SetParameterProcessType(definition, processType);
    manager->SetParameterValueStorage(definition, std::move(value));
    // True means that the definition is in place and the setters were called; it says nothing
    // about whether the manager accepted the value.
    return true;
}

// Returns the family's definition for `uid`, or makes one from the built-in definition in the
// document's library. The unnamed flag is ignored: whether there is a formula shows only in the
// `formula` text handed to the new definition.
IFamilyParameterDefinition* FamTemplateUtility::CreateParameterDefination(vexo::IDocument* document,
                                                                          const vexo::UniIdentity& uid, bool isInstance,
                                                                          bool, const std::wstring& formula,
                                                                          FamilyParameterType parameterType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return nullptr;
    }
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    // An existing definition is returned untouched, even if its type, instance flag or formula
    // differ from the arguments. Callers that need those changed must do it themselves, for
    // instance with SetFamParameterType.
    if (IFamilyParameterDefinition* found = manager->GetParameterDefinition(uid)) return found;
    const vexo::ParameterDefinitionLibrary* library = vexo::ParameterDefinitionLibrary::GetParameterDefinitionLibrary(document);
    // A missing library and a uid the library does not know end in the same warning and a null
    // result.
    const vexo::IParameterDefinition* builtIn = library ? library->GetParameterDefinitionByUid(uid) : nullptr;
    if (!builtIn) {
        VEXO_DEBUG_WARN(L"parameterDefinition为空");
        return nullptr;
    }
    IFamilyParameterDefinition* created = IFamilyParameterDefinition::Create(document, builtIn, parameterType, isInstance, formula);
    if (!created) {
        VEXO_DEBUG_WARN(L"pNewFamParameterDefinition为空");
        return nullptr;
    }
    if (!manager->AddFamilyParameterDefinition(created)) {
        // The refused definition never became part of the family; it does not stay behind.
        document->DeleteElement(created->GetElementId());
        VEXO_DEBUG_WARN(L"族参数添加失败，已经有同名参数？");
        return nullptr;
    }
    return created;
}

// Adds a parameter of the template's own, identified by its name instead of a built-in uid. It
// sets no value and no process type.
bool FamTemplateUtility::AddFamilyParameterDefination(vexo::IDocument* document, const std::wstring& name,
                                                      FamilyParameterType parameterType, bool isInstance,
                                                      const std::wstring& formula, const vexo::UniIdentity& unitUid,
                                                      const vexo::UniIdentity& parameterTypeUid)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }
    // A parameter of that name counts as success and keeps its type, formula and units, so
    // repeating the call adds no second one.
    if (manager->GetFamilyParameterDefinitionByName(name)) return true;
    IFamilyParameterDefinition* definition = IFamilyParameterDefinition::Create(document, name, parameterType, isInstance, formula);
    if (!definition) {
        VEXO_DEBUG_WARN(L"pNewFamParameterDefinition为空");
        return false;
    }
    // An invalid uid means that none was given, and the definition keeps what its creation set.
    // Both uids are applied before the family takes the definition in.
    if (unitUid.IsValid()) definition->SetUnitUid(unitUid);
    if (parameterTypeUid.IsValid()) definition->SetParameterTypeUid(parameterTypeUid);
    if (manager->AddFamilyParameterDefinition(definition)) return true;
    document->DeleteElement(definition->GetElementId());
    return false;
}

void FamTemplateUtility::SetFamParameterType(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                             FamilyParameterType parameterType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }
    // Looks the definition up and does not create it, so the parameter has to be added before its
    // type can be changed.
    IFamilyParameterDefinition* definition = manager->GetParameterDefinition(uid);
    if (!definition) {
        VEXO_DEBUG_WARN(L"pParameterDefinition为空");
        return;
    }
    definition->SetParameterType(parameterType);
}

double FamTemplateUtility::GetDoubleValueFromParameter(vexo::IDocument* document, const vexo::UniIdentity& uid)
{
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return 0.0;
    }
    const IFamilyParameterDefinition* definition = manager->GetParameterDefinition(uid);
    // A parameter the family does not have gives 0.0 without a warning, so the caller cannot tell
    // it from one whose value is zero.
    return definition ? manager->GetDoubleValue(definition) : 0.0;
}

// Makes a dimension and the distance constraint it shows, outside any sketch, hence the invalid
// ids for sketch and sketch plane. FinishCreation is left to the caller, unlike in
// CreateAndAddDistanceConstraint.
FamilyDistanceConstraint* FamTemplateUtility::createDistanceConstraint(
    vexo::IDocument* document, const vexo::Vector3d& position, double offset, const vexo::Coordinate3d& coordinate,
    const vexo::ElementId& elementA, vexo::GraphicsNodeReferenceType typeA, const vexo::GraphicsNodeId& nodeA,
    const vexo::ElementId& elementB, vexo::GraphicsNodeReferenceType typeB, const vexo::GraphicsNodeId& nodeB,
    FamilyMultiDistanceDimension*& dimension)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    FamilyMultiDistanceDimension* made = FamilyMultiDistanceDimension::Create(
        document, position, offset, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, coordinate, false, 0);
    if (!made) {
        VEXO_DEBUG_WARN(L"无法创建FamilyMultiDistanceDimension");
        return nullptr;
    }
    // The dimension and the constraint each hold their own pair of references, added in the same
    // order, A then B.
    made->AddReference(Reference(elementA, nodeA, typeA));
    made->AddReference(Reference(elementB, nodeB, typeB));
    FamilyDistanceConstraint* constraint = FamilyDistanceConstraint::Create(
        document, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, made->GetElementId(), coordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"无法创建FamilyDistanceConstraint");
        return nullptr;
    }
    constraint->AddReference(Reference(elementA, nodeA, typeA));
    constraint->AddReference(Reference(elementB, nodeB, typeB));
    // The link runs both ways: the constraint got the dimension's id at creation, and the
    // dimension can learn the constraint's id only now that it exists.
    made->SetConstraintId(constraint->GetElementId());
    // Assigned only on success. After a null result the caller's pointer still holds whatever it
    // held before the call.
    dimension = made;
    return constraint;
}

// The sketch counterpart of createDistanceConstraint: the offset is fixed at 50, both elements are
// referred to through node 1, and the dimension is not handed back, though it can be reached
// through the constraint's link.
FamilyDistanceConstraint* FamTemplateUtility::CreateAndAddDistanceConstraint(
    vexo::IDocument* document, const vexo::Coordinate3d& coordinate, const vexo::ElementId& sketchId,
    const vexo::ElementId& sketchPlaneId, const vexo::Vector3d& position, const vexo::ElementId& elementA,
    vexo::GraphicsNodeReferenceType typeA, const vexo::ElementId& elementB, vexo::GraphicsNodeReferenceType typeB)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return nullptr;
    }
    FamilyMultiDistanceDimension* dimension =
        FamilyMultiDistanceDimension::Create(document, position, 50, sketchPlaneId, sketchId, coordinate, false, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(L"距离约束创建失败! ");
        return nullptr;
    }
    dimension->AddReference(Reference(elementA, 1, typeA));
    dimension->AddReference(Reference(elementB, 1, typeB));
    FamilyDistanceConstraint* constraint =
        FamilyDistanceConstraint::Create(document, sketchId, sketchPlaneId, dimension->GetElementId(), coordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"距离约束创建失败! ");
        return nullptr;
    }
    constraint->AddReference(Reference(elementA, 1, typeA));
    constraint->AddReference(Reference(elementB, 1, typeB));
    dimension->SetConstraintId(constraint->GetElementId());
    // Comes last, when both references are in and the dimension knows its constraint, so callers
    // receive a finished constraint.
    constraint->FinishCreation();
    return constraint;
}

// Takes elements rather than ids because the tie also enters the constraint in each element's own
// constraint behaviour. The invalid ids place it outside any sketch.
FamilyAngleConstraint* FamTemplateUtility::createAngleConstraint(vexo::IDocument* document,
                                                                 const vexo::Coordinate3d& coordinate,
                                                                 vexo::IElement* elementA,
                                                                 vexo::GraphicsNodeReferenceType typeA,
                                                                 const vexo::GraphicsNodeId& nodeA, vexo::IElement* elementB,
                                                                 vexo::GraphicsNodeReferenceType typeB,
                                                                 const vexo::GraphicsNodeId& nodeB)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    FamilyAngleConstraint* constraint =
        FamilyAngleConstraint::Create(document, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, coordinate, 0);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"无法创建pAngleConstraint");
        return nullptr;
    }
    // Null also comes back when the constraint was made but an element is null or has no
    // constraint behaviour.
    return FamTemplateSteps::TieTwoElements(constraint, elementA, typeA, nodeA, elementB, typeB, nodeB) ? constraint : nullptr;
}

IFamilyGeometryConstraint* FamTemplateUtility::createEqualConstraint(vexo::IDocument* document,
                                                                     const vexo::Coordinate3d& coordinate,
                                                                     vexo::IElement* elementA,
                                                                     vexo::GraphicsNodeReferenceType typeA,
                                                                     const vexo::GraphicsNodeId& nodeA,
                                                                     vexo::IElement* elementB,
                                                                     vexo::GraphicsNodeReferenceType typeB,
                                                                     const vexo::GraphicsNodeId& nodeB)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    // Equality is expressed as an align constraint, here without a sketch; the coordinate system
    // set below is what places it.
    IFamilyAlignConstraint* constraint = IFamilyAlignConstraint::Create(document, vexo::ElementId::InvalidID, 0);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"无法创建pEqualConstraint");
        return nullptr;
    }
    constraint->SetCoordinate(coordinate);
    if (!FamTemplateSteps::TieTwoElements(constraint, elementA, typeA, nodeA, elementB, typeB, nodeB)) return nullptr;
    return constraint;
}

void FamTemplateUtility::CreateAndAddCollineationConstraint(vexo::IDocument* document, const vexo::ElementId& firstLineId,
                                                            const vexo::ElementId& secondLineId, FamilySketch2D* sketch,
                                                            const IFamilySketchPlane* sketchPlane)
{
    AddSketchAlign(document, sketch, sketchPlane, firstLineId, secondLineId, vexo::GNRT_Whole, L"创建共线约束失败! ");
}

void FamTemplateUtility::CreateAndAddPtOnCurveConstraint(vexo::IDocument* document, const vexo::ElementId& curveId,
                                                         const vexo::ElementId& pointElementId,
                                                         vexo::GraphicsNodeReferenceType pointType, FamilySketch2D* sketch,
                                                         const IFamilySketchPlane* sketchPlane)
{
    // The curve goes first because the first reference is taken whole; `pointType` says which
    // point of the other element has to lie on it.
    AddSketchAlign(document, sketch, sketchPlane, curveId, pointElementId, pointType, L"创建点在线上失败! ");
}

// Draws four lines through the corners in order and joins them into a closed loop. The corners
// must be four points in running order around the rectangle. Only the joints are constrained here;
// right angles and directions are left to the caller.
void FamTemplateUtility::CreateAndAddRectangle(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane,
                                               const FamilySketch2D* sketch, const vexo::Vector3d* const corners,
                                               IFamily2DSketchLine** const lines)
{
    // A caller that reads the slots after an early return finds no stale lines there.
    if (lines)
        for (int i = 0; i < 4; ++i) lines[i] = nullptr;
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    if (!sketchPlane) {
        VEXO_DEBUG_WARN(L"pSketchPlane为空");
        return;
    }
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pSketch为空");
        return;
    }
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = sketchPlane->GetElementId();
    for (int i = 0; i < 4; ++i) {
        lines[i] = IFamily2DSketchLine::Create(document, sketchId, planeId, corners[i], corners[(i + 1) % 4]);
        if (!lines[i]) {
            VEXO_DEBUG_WARN(L"Create FamLine1 failed! ");
            return;
        }
        if (i > 0)
            ConstraintUtility::AddConstraintAsCoincidentPoints(document, lines[i - 1]->GetElementId(), vor::DRT_EndPoint,
                                                               lines[i]->GetElementId(), vor::DRT_StartPoint, sketchPlane,
                                                               sketch);
    }
    ConstraintUtility::AddConstraintAsCoincidentPoints(document, lines[3]->GetElementId(), vor::DRT_EndPoint,
                                                       lines[0]->GetElementId(), vor::DRT_StartPoint, sketchPlane, sketch);
}

vexo::IReferencePlane* FamTemplateUtility::GetReferencePlane(const std::vector<vexo::IReferencePlane*>& planes,
                                                             const std::wstring& name)
{
    // The first match in list order wins when several planes share a name. The comparison is
    // exact, so the name must be in the language the planes were named in.
    for (vexo::IReferencePlane* plane : planes)
        if (SameName(plane, name)) return plane;
    return nullptr;
}

vexo::IReferencePlane* FamTemplateUtility::GetReferencePlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                             const std::wstring& name)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    std::vector<vexo::IReferencePlane*> planes;
    // Only planes visible in `coordinate` are searched, so a plane that exists but is not visible
    // there gives null, the same as a name that does not exist.
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, coordinate, planes);
    return GetReferencePlane(planes, name);
}

vexo::Coordinate3d FamTemplateUtility::GetModelViewCoordinate3d(vexo::IDocument* document, const std::wstring& viewName)
{
    const vexo::IModelView* view = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, viewName);
    if (!view) {
        VEXO_DEBUG_WARN(L"无法获得ModelView");
        // A missing view gives a default coordinate system, which the caller cannot tell from a
        // real one except by the warning.
        return vexo::Coordinate3d();
    }
    return vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view);
}

// Works in dependency order: the view's work plane, a sketch plane on it, then a sketch on that
// plane. Both results go out through the reference parameters, so callers should start them at
// null and test both.
void FamTemplateUtility::CreateFamSketchAndSketchPlaneBasedOnModelView(vexo::IDocument* document,
                                                                       const std::wstring& viewName,
                                                                       FamilySketch2D*& sketch,
                                                                       IFamilySketchPlane*& sketchPlane)
{
    const vexo::Coordinate3d coordinate = GetModelViewCoordinate3d(document, viewName);
    sketchPlane = IFamilySketchPlane::Create(document, coordinate);
    if (!sketchPlane) {
        VEXO_DEBUG_WARN(L"无法创建SketchPlane");
        // `sketch` is not written on this path and keeps the caller's value.
        return;
    }
    sketch = FamilySketch2D::Create(document, sketchPlane->GetElementId());
    if (!sketch) {
        VEXO_DEBUG_WARN(L"无法创建Sketch");
        return;
    }
    // The sketch was created with the plane's id; this sets the opposite link, which had to wait
    // for the sketch to exist.
    sketchPlane->SetSketchId(sketch->GetElementId());
}

// A null sketch is a valid choice here, not an error: it asks for the whole document to be solved
// instead of one sketch.
EnOXASolveResult FamTemplateUtility::SolveSketchOrDocument(vexo::IDocument* document, const FamilySketch2D* sketch)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return static_cast<EnOXASolveResult>(-1);
    }
    EnOXASolveResult result;
    if (!sketch) {
        result = FamilySolverHelper::SolveDocument(document, nullptr);
    } else {
        // The factory is a local, so it stays alive until the solve with its solver has returned.
        vor::VorSolver3dFactory factory;
        result = FamilySolverHelper::SolveSketch(factory.GetSolver3d(), sketch, nullptr);
    }
    // Every result other than success becomes -1, so callers can test for success but cannot learn
    // which kind of failure occurred.
    if (result != OXA_SOLVE_SUCCESS) {
        VEXO_DEBUG_WARN(L"解算失败! ");
        return static_cast<EnOXASolveResult>(-1);
    }
    return OXA_SOLVE_SUCCESS;
}

} // namespace tesk
