/*
 * Makes the sketch planes, sketches, dimensions and constraints that template bodies are built
 * from, and carries out the steps that initialisers share. The constraint helpers create an
 * element, give it its references and, where there is a dimension, link that to the constraint at
 * the end. Overloads taking elements only check the pointers and pass the ids on to the overloads
 * that do the work. The initialiser steps mostly adapt their arguments and hand them to the
 * general template classes. The document is the shared state: elements are added to it directly,
 * and a later failure does not take them out.
 */
#include "FamArchitectureTemplateHelpers.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/ReferencePlaneUtils.h"

namespace tesk {

namespace {

// Makes a new reference at each call. AddReference takes over the one it is given, so a dimension
// and a constraint on the same geometry each need their own.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const vexo::ElementId& id, const vexo::GraphicsNodeId& node,
                                                        vexo::GraphicsNodeReferenceType type)
{
    return vexo::IGraphicsNodeReference::Create(id, node, type);
}

// An equal spacing's dimension is drawn at the templates' usual offset, whatever its caller passes.
constexpr double kEqualSpacingOffset = 500.0;

} // namespace

// Two elements are made: the dimension that is drawn and the constraint that refers to it. The
// constraint needs the dimension's id when it is created, so the link back can be set only
// afterwards.
FamilyDistanceConstraint* CreateDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                   vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                                   const vexo::Coordinate3d& coordinate, vexo::ElementId first,
                                                   const vexo::GraphicsNodeId& firstNode,
                                                   vexo::GraphicsNodeReferenceType firstType, vexo::ElementId second,
                                                   const vexo::GraphicsNodeId& secondNode,
                                                   vexo::GraphicsNodeReferenceType secondType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    // The dimension takes the plane id before the sketch id, while the constraint below takes the
    // sketch id first. Both have the same type, so the compiler would not notice an exchange.
    FamilyMultiDistanceDimension* dimension =
        FamilyMultiDistanceDimension::Create(document, position, offset, sketchPlaneId, sketchId, coordinate, false, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(L"pMultiDistDim为空");
        return nullptr;
    }
    dimension->AddReference(Reference(first, firstNode, firstType));
    dimension->AddReference(Reference(second, secondNode, secondType));
    FamilyDistanceConstraint* constraint =
        FamilyDistanceConstraint::Create(document, sketchId, sketchPlaneId, dimension->GetElementId(), coordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"pDistanceConstraint为空");
        return nullptr;
    }
    // The same order as in the dimension, so that both measure from the first reference to the
    // second.
    constraint->AddReference(Reference(first, firstNode, firstType));
    constraint->AddReference(Reference(second, secondNode, secondType));
    // Reached only when both elements exist; after an earlier return the dimension has no
    // constraint id set here.
    dimension->SetConstraintId(constraint->GetElementId());
    return constraint;
}

// The elements are tested before their ids are read. A null document is left to the overload by
// ids, so when both an element and the document are null, the warning is the one about the
// parameters.
FamilyDistanceConstraint* CreateDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                   vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                                   const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                                   const vexo::GraphicsNodeId& firstNode,
                                                   vexo::GraphicsNodeReferenceType firstType, vexo::IElement* second,
                                                   const vexo::GraphicsNodeId& secondNode,
                                                   vexo::GraphicsNodeReferenceType secondType)
{
    if (!first || !second) {
        VEXO_DEBUG_WARN(L"无效参数");
        return nullptr;
    }
    return CreateDistanceConstraint(document, position, offset, sketchId, sketchPlaneId, coordinate, first->GetElementId(),
                                    firstNode, firstType, second->GetElementId(), secondNode, secondType);
}

// The offset is left unnamed because it is not used. The sign of the ratio is taken from where the
// three references lie at the time of the call, so they should be in their intended order before
// this runs.
FamilyDistanceRatioConstraint* CreateEqualDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position,
                                                             double, vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                                             const vexo::Coordinate3d& coordinate, vexo::ElementId first,
                                                             const vexo::GraphicsNodeId& firstNode, vexo::ElementId middle,
                                                             const vexo::GraphicsNodeId& middleNode, vexo::ElementId last,
                                                             const vexo::GraphicsNodeId& lastNode)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    FamilyMultiDistanceDimension* dimension = FamilyMultiDistanceDimension::Create(
        document, position, kEqualSpacingOffset, sketchPlaneId, sketchId, coordinate, true, 0);
    if (!dimension) {
        VEXO_DEBUG_WARN(L"pMultiDistDim为空");
        return nullptr;
    }
    // Keeps what a reference is made from, because the first set is given away to the dimension
    // and a second set is needed for the constraint.
    struct Side {
        vexo::ElementId id;
        vexo::GraphicsNodeId node;
    };
    const Side sides[] = {{first, firstNode}, {middle, middleNode}, {last, lastNode}};
    vexo::OwnerPtr<vexo::IGraphicsNodeReference> references[3];
    // This first set serves twice: the sign is calculated from it, then the dimension takes it
    // over.
    for (int i = 0; i < 3; ++i) references[i] = Reference(sides[i].id, sides[i].node, vexo::GNRT_Whole);
    // Handed to the calculation as zero and not read afterwards.
    vexo::Vector3d direction = vexo::Vector3d::Zero;
    // Has to run before the loop below moves the references out of the array, while the pointers
    // taken from it are still good.
    const int sign = ConstraintUtility::CalcRatioSign(document, coordinate, references[0].get(), references[1].get(),
                                                      references[2].get(), direction);
    for (auto& reference : references) dimension->AddReference(std::move(reference));
    FamilyDistanceRatioConstraint* constraint =
        FamilyDistanceRatioConstraint::Create(document, sketchId, sketchPlaneId, dimension->GetElementId(), coordinate);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"pDistEqualConstraint为空");
        return nullptr;
    }
    // New references in the order first, middle, last, the same as in the dimension; the ratio
    // depends on which one is in the middle.
    for (const Side& side : sides) constraint->AddReference(Reference(side.id, side.node, vexo::GNRT_Whole));
    // A sign of 1 gives 0.5 and a sign of -1 gives -0.5. With the outer references at 0 and 1000,
    // the half places the middle one at 500.
    constraint->SetRatio(static_cast<double>(sign) * 0.5);
    dimension->SetConstraintId(constraint->GetElementId());
    return constraint;
}

// All three elements must exist before their ids are read. The offset is passed on for the sake of
// the signature and changes nothing in the result.
FamilyDistanceRatioConstraint* CreateEqualDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position,
                                                             double offset, vexo::ElementId sketchId,
                                                             vexo::ElementId sketchPlaneId,
                                                             const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                                             const vexo::GraphicsNodeId& firstNode, vexo::IElement* middle,
                                                             const vexo::GraphicsNodeId& middleNode, vexo::IElement* last,
                                                             const vexo::GraphicsNodeId& lastNode)
{
    if (!first || !middle || !last) {
        VEXO_DEBUG_WARN(L"无效参数");
        return nullptr;
    }
    return CreateEqualDistanceConstraint(document, position, offset, sketchId, sketchPlaneId, coordinate,
                                         first->GetElementId(), firstNode, middle->GetElementId(), middleNode,
                                         last->GetElementId(), lastNode);
}

// Unlike the distance helpers, this one makes no dimension, so there is no id to link back. It
// also tests the document before the elements.
FamilyAngleConstraint* CreateAngleConstraint(vexo::IDocument* document, vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                             const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                             const vexo::GraphicsNodeId& firstNode, vexo::GraphicsNodeReferenceType firstType,
                                             vexo::IElement* second, const vexo::GraphicsNodeId& secondNode,
                                             vexo::GraphicsNodeReferenceType secondType)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    if (!first || !second) {
        VEXO_DEBUG_WARN(L"无效参数");
        return nullptr;
    }
    FamilyAngleConstraint* constraint = FamilyAngleConstraint::Create(document, sketchId, sketchPlaneId, coordinate, 0);
    if (!constraint) {
        VEXO_DEBUG_WARN(L"pAngleConstraint为空");
        return nullptr;
    }
    // Here the type goes before the node, the reverse of this function's own parameter order. A
    // null answer at this point does not mean that the document is unchanged, since the constraint
    // has already been created.
    return FamTemplateSteps::TieTwoElements(constraint, first, firstType, firstNode, second, secondType, secondNode) ? constraint
                                                                                                                 : nullptr;
}

// The arrays come as bare pointers, so their length cannot be checked: both must have room for
// four entries.
bool CreateRectangle(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                     const vexo::Vector3d* corners, IFamily2DSketchLine** lines)
{
    constexpr OutlinePair parallels[] = {{0, 2}, {1, 3}};
    // A null array becomes an empty span, which lets the shared procedure refuse it by its size
    // instead of reading through it. The function name is passed along so that warnings name the
    // rectangle and not the procedure behind it.
    return CreateSquareOutline(__func__, document, sketchPlane, sketch, {corners, corners ? 4u : 0u},
                               {lines, lines ? 4u : 0u}, parallels);
}

// The plane comes back through the reference parameter and the sketch as the result, so a caller
// has to look at the result: when only the sketch fails, the plane is not null although the answer
// is.
FamilySketch2D* CreatePlaneAndSketch(vexo::IDocument* document, const vexo::Coordinate3d& coordinate, const wchar_t* noPlane,
                                     const wchar_t* noSketch, IFamilySketchPlane*& plane, bool tellPlane)
{
    plane = IFamilySketchPlane::Create(document, coordinate);
    if (!plane) {
        VEXO_DEBUG_WARN(noPlane);
        return nullptr;
    }
    FamilySketch2D* sketch = FamilySketch2D::Create(document, plane->GetElementId());
    if (!sketch) {
        VEXO_DEBUG_WARN(noSketch);
        return nullptr;
    }
    // The sketch knows its plane from its creation, but the plane learns of its sketch only here.
    // A caller that passes false leaves the link one-way.
    if (tellPlane) plane->SetSketchId(sketch->GetElementId());
    return sketch;
}

bool FamArchitectureTemplateSteps::Open(vexo::IDocument* document, const Opening& opening)
{
    // A null document and a document without a manager both come back as null, so one test covers
    // them.
    IFamilyManager* manager = FamTemplateSteps::FamilyOf(document);
    if (!manager) return false;
    // Held by the base type, since the two choices make objects of different classes and either
    // may be handed on. Exactly one of the branches below takes it over.
    vexo::OwnerPtr<vexo::IParameterValueStorage> coordinate =
        opening.coordinate == CoordinateValue::Empty
            ? vexo::IParameterValueCurveByPoints::Create()
            : vexo::NewOwnerPtr<vexo::ParameterValueCurveByPoints>(vexo::Coordinate3d(), vexo::Coordinate3d());
    auto placement = vexo::NewOwnerPtr<vexo::ParameterValueInt>(opening.placement);
    // This way the result is true once the manager was found: SetBuiltInParameter reports nothing
    // back here, so a missing definition does not stop the initialiser.
    if (opening.setting == Setting::ThroughSetBuiltInParameter) {
        FamArchitectureTemplateUtility::SetBuiltInParameter(
            document, GetParamDef_CoordinateSystemBuiltInParameter()->GetUid(), std::move(coordinate));
        FamArchitectureTemplateUtility::SetBuiltInParameter(
            document, GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid(), std::move(placement));
        return true;
    }
    // The second call is made only if the first succeeded. Without a coordinate system definition
    // the placement type is therefore not touched, and its value is freed on return.
    return FamTemplateSteps::SetOnExistingDefinition(manager, &GetParamDef_CoordinateSystemBuiltInParameter,
                                                     std::move(coordinate), L"CoordinateSystemBuiltInParameter参数定义为空") &&
           FamTemplateSteps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                                     std::move(placement),
                                                     L"InstancePlacementTypeBuiltInParamter参数定义为空");
}

// Stops at the first row that fails, so later rows are not tried; an empty table succeeds.
bool FamArchitectureTemplateSteps::AddRows(vexo::IDocument* document, std::span<const ParameterRow> rows)
{
    for (const ParameterRow& r : rows) {
        // Filled by position, so the order must follow the fields of the general row. That row has
        // no formula column; the formula goes as a separate argument.
        const FamTemplateSteps::ParameterRow row{r.parameter, r.kind, r.value, r.isInstance, r.processType, r.parameterType,
                                                 r.failure};
        // A string must not be built from a null pointer, hence the test. A null formula and an
        // empty one arrive the same way, as an empty text.
        if (!FamTemplateSteps::AddRow(document, row, r.formula ? std::wstring(r.formula) : std::wstring())) return false;
    }
    return true;
}

// The planes are compared with the translated name, so callers pass the untranslated key.
vexo::IReferencePlane* FamArchitectureTemplateSteps::FindPlane(vexo::IDocument* document, const wchar_t* text)
{
    return FamTemplateUtility::GetReferencePlane(FamArchitectureTemplateUtility::GetAllReferencePlane(document),
                                                 FamTemplateSteps::Translate(text));
}

// A plane that exists but is not shown in the view of this coordinate system is not found here,
// although FindPlane would return it.
vexo::IReferencePlane* FamArchitectureTemplateSteps::FindVisiblePlane(vexo::IDocument* document,
                                                                      const vexo::Coordinate3d& coordinate,
                                                                      const wchar_t* text)
{
    // Only a list of pointers for the search; the planes themselves belong elsewhere, so the
    // returned one outlives this list.
    std::vector<vexo::IReferencePlane*> visible;
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, coordinate, visible);
    return FamTemplateUtility::GetReferencePlane(visible, FamTemplateSteps::Translate(text));
}

} // namespace tesk
