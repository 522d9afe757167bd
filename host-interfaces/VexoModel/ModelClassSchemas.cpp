// Schemas of the element model's persisted classes, parents first, made when the library loads.
#include "VexoModel/EditMode.h"
#include "VexoModel/Element.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ElementShapeHandle.h"
#include "VexoModel/Family.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/Instance.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/ModelLine.h"
#include "VexoModel/ModelView.h"
#include "VexoModel/PureGraphicsElement.h"
#include "VexoModel/ReferencePlane.h"

namespace vexo {

// Defined in ParameterValueStorage.cpp beside the classes it describes, and called below so that
// one call registers both groups.
void RegisterParameterValueSchemas();

// Each block registers a class under its parent's name and then adds its persisted members to the
// returned schema; a null schema skips the members. A property is described by a type, a stored
// name and a byte offset, so the type given here must agree with the declared member: the call has
// no other view of it. The offsets reach private members, which is why the classes name this
// function as a friend.
void RegisterModelClassSchemas()
{
    using Impl = ElementDefaultImpl<IElement>;
    RegisterHostClassSchema<NdbElement, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"NdbElement");
    // The template arguments and the two texts state the same relation twice, parent and class, so
    // a renamed or re-parented class needs both changed.
    if (NdbClassSchema* s = RegisterHostClassSchema<Impl, NdbElement>(L"vexo::NdbElement", L"ElementDefaultImpl<IElement>")) {
        constexpr NdbPropertyCodes id = NdbPropertyTypeTraits<ElementId>::codes;
        // The element's own id takes the longer call because it carries the identity flag as well.
        // Other ElementId members, such as WorkPlaneId or FamilyId, are references to elements and
        // go through the plain helper without that flag.
        NdbClassSchema::AddPropertySchema(id.kind, id.numberKind, id.integerBase, id.width, s, L"ElementId",
                                          NdbPropertyTypeTraits<ElementId>::typeText, VEXO_MEMBER_OFFSET(Impl, m_elementId),
                                          0x111 | NDB_PROPERTY_FLAG_ELEMENT_IDENTITY);
        AddHostPropertySchema<Guid>(s, L"CategoryUid", VEXO_MEMBER_OFFSET(Impl, m_categoryGuid));
        AddHostPropertySchema<std::wstring>(s, L"Name", VEXO_MEMBER_OFFSET(Impl, m_name));
        AddHostPropertySchema<Guid>(s, L"ImplementationUid", VEXO_MEMBER_OFFSET(Impl, m_implementationUid));
        AddHostPropertySchema<Guid>(s, L"ClassificationUid", VEXO_MEMBER_OFFSET(Impl, m_classificationUid));
        AddHostPropertySchema<Guid>(s, L"BuiltInUid", VEXO_MEMBER_OFFSET(Impl, m_builtInUid));
        AddHostPropertySchema<NdbOwnerVector<ElementParameterValue>>(s, L"Parameters",
                                                                     VEXO_MEMBER_OFFSET(Impl, m_parameterValues));
        // The plain vector passes its type text explicitly, whereas the owner vector above does
        // without. The text has to be kept in step with the template argument.
        AddHostPropertySchema<NdbVector<NdbElementIdItem>>(s, L"ConstraintIds", VEXO_MEMBER_OFFSET(Impl, m_constraintIds),
                                                           L"vexo::NdbVector<NdbElementIdItem>");
    }
    // Registered after the class whose Parameters list holds it. The parents-first order concerns
    // base classes; a class used only as a member's item type may follow, as
    // IParameterValueStorage does for the Value below.
    if (NdbClassSchema* s = RegisterHostClassSchema<ElementParameterValue, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                            L"ElementParameterValue")) {
        AddHostPropertySchema<Guid>(s, L"Definition", VEXO_MEMBER_OFFSET(ElementParameterValue, m_definition));
        AddHostPropertySchema<NdbOwnedObject<IParameterValueStorage>>(s, L"Value",
                                                                     VEXO_MEMBER_OFFSET(ElementParameterValue, m_value));
    }
    // Adds no members of its own, but must stand before the element classes below, which give it
    // as their parent.
    RegisterHostClassSchema<Element, Impl>(L"vexo::ElementDefaultImpl<vexo::IElement>", L"Element");
    // Base of ModelLine and the type of GenericElement's owned object, so it is registered ahead
    // of both.
    RegisterHostClassSchema<IExternalObject, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"IExternalObject");
    if (NdbClassSchema* s = RegisterHostClassSchema<GenericElement, Element>(L"vexo::Element", L"GenericElement"))
        AddHostPropertySchema<NdbOwnedObject<IExternalObject>>(s, L"ExternalObject",
                                                              VEXO_MEMBER_OFFSET(GenericElement, m_external));
    if (NdbClassSchema* s = RegisterHostClassSchema<GraphicsStyleElement, Element>(L"vexo::Element", L"GraphicsStyleElement"))
        AddHostPropertySchema<Guid>(s, L"StyledCategory", VEXO_MEMBER_OFFSET(GraphicsStyleElement, m_styledCategory));
    if (NdbClassSchema* s = RegisterHostClassSchema<ReferencePlane, Element>(L"vexo::Element", L"ReferencePlane")) {
        // The plane's system and its two corner points are stored as separate properties; the
        // corners are 2D while the system is 3D.
        AddHostPropertySchema<Coordinate3d>(s, L"Coordinate", VEXO_MEMBER_OFFSET(ReferencePlane, m_coordinate));
        AddHostPropertySchema<Vector2d>(s, L"MinPoint", VEXO_MEMBER_OFFSET(ReferencePlane, m_minPoint));
        AddHostPropertySchema<Vector2d>(s, L"MaxPoint", VEXO_MEMBER_OFFSET(ReferencePlane, m_maxPoint));
        AddHostPropertySchema<std::int32_t>(s, L"ProjectReferenceType", VEXO_MEMBER_OFFSET(ReferencePlane, m_projectReferenceType));
        AddHostPropertySchema<Bool>(s, L"IsDefault", VEXO_MEMBER_OFFSET(ReferencePlane, m_isDefault));
        AddHostPropertySchema<std::int32_t>(s, L"ReferenceKind", VEXO_MEMBER_OFFSET(ReferencePlane, m_referenceKind));
    }
    if (NdbClassSchema* s = RegisterHostClassSchema<ModelView, Element>(L"vexo::Element", L"ModelView")) {
        AddHostPropertySchema<std::wstring>(s, L"BuiltInIndex", VEXO_MEMBER_OFFSET(ModelView, m_builtInIndex));
        AddHostPropertySchema<Coordinate3d>(s, L"WorkPlaneCoordinate", VEXO_MEMBER_OFFSET(ModelView, m_workPlaneCoordinate));
        AddHostPropertySchema<ElementId>(s, L"WorkPlaneId", VEXO_MEMBER_OFFSET(ModelView, m_workPlaneId));
        // The items are typed by the general base because filters are created from whatever schema
        // the caller supplies. ModelView asks each item for the filter interface when it reads the
        // list.
        AddHostPropertySchema<NdbOwnerVector<NdbObjectSchematic>>(s, L"VisibilityFilters",
                                                                  VEXO_MEMBER_OFFSET(ModelView, m_visibilityFilters));
    }
    if (NdbClassSchema* s = RegisterHostClassSchema<EditMode, Element>(L"vexo::Element", L"EditMode")) {
        // Held through the general base too, so the schema does not tie an edit mode to one
        // behavior class.
        AddHostPropertySchema<NdbOwnedObject<NdbObjectSchematic>>(s, L"Behavior", VEXO_MEMBER_OFFSET(EditMode, m_behavior));
        AddHostPropertySchema<ElementId>(s, L"EditedElementId", VEXO_MEMBER_OFFSET(EditMode, m_editedElementId));
        AddHostPropertySchema<Bool>(s, L"IsEditing", VEXO_MEMBER_OFFSET(EditMode, m_isEditing));
    }
    RegisterHostClassSchema<ElementShapeHandle, Element>(L"vexo::Element", L"ElementShapeHandle");
    if (NdbClassSchema* s = RegisterHostClassSchema<PureGraphicsElement, Element>(L"vexo::Element", L"PureGraphicsElement"))
        AddHostPropertySchema<Bool>(s, L"IsVisibleInEditModeViews",
                                    VEXO_MEMBER_OFFSET(PureGraphicsElement, m_isVisibleInEditModeViews));
    // Has no properties: the presence of the cell in a line's ProfileCurveCell is the whole
    // information.
    RegisterHostClassSchema<ModelLineProfileCurveCell, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                           L"ModelLineProfileCurveCell");
    // The parent is IExternalObject and not Element, since a line is stored as the ExternalObject
    // of a GenericElement. The IModelLine interface is a second C++ base and has no place in the
    // schema chain.
    if (NdbClassSchema* s = RegisterHostClassSchema<ModelLine, IExternalObject>(L"vexo::IExternalObject", L"ModelLine")) {
        AddHostPropertySchema<Vector3d>(s, L"StartPoint", VEXO_MEMBER_OFFSET(ModelLine, m_start));
        AddHostPropertySchema<Vector3d>(s, L"EndPoint", VEXO_MEMBER_OFFSET(ModelLine, m_end));
        AddHostPropertySchema<NdbOwnedObject<ModelLineProfileCurveCell>>(s, L"ProfileCurveCell",
                                                                         VEXO_MEMBER_OFFSET(ModelLine, m_profileCurveCell));
    }
    // The component classes from here to the copy strategies store no properties. They are
    // registered with their class relations alone, each derived component after its base.
    RegisterHostClassSchema<ElementRegenerationBehavior, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                             L"ElementRegenerationBehavior");
    RegisterHostClassSchema<ElementTransformationComponent, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                L"ElementTransformationComponent");
    RegisterHostClassSchema<GenericElementTransformationComponent, ElementTransformationComponent>(
        L"vexo::ElementTransformationComponent", L"GenericElementTransformationComponent");
    RegisterHostClassSchema<ElementCopyStrategyComponent, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                              L"ElementCopyStrategyComponent");
    RegisterHostClassSchema<ElementCopyWithConstraintsStrategyComponent, ElementCopyStrategyComponent>(
        L"vexo::ElementCopyStrategyComponent", L"ElementCopyWithConstraintsStrategyComponent");
    // Brings in the storage base and its value classes, which the InstanceTypeValue and
    // ElementParameterValue properties own through IParameterValueStorage.
    RegisterParameterValueSchemas();
    // One flat record serves every kind of curve: all seven members are registered whatever Kind
    // holds, so a new kind that needs further data needs a new member and a property here.
    if (NdbClassSchema* s = RegisterHostClassSchema<FamilyProfileCurve, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                         L"FamilyProfileCurve")) {
        AddHostPropertySchema<std::int32_t>(s, L"Kind", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_kind));
        AddHostPropertySchema<Vector2d>(s, L"Point", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_point));
        AddHostPropertySchema<Vector2d>(s, L"Direction", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_direction));
        AddHostPropertySchema<double>(s, L"Radius", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_radius));
        AddHostPropertySchema<double>(s, L"CrossRadius", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_crossRadius));
        AddHostPropertySchema<double>(s, L"StartAngle", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_startAngle));
        AddHostPropertySchema<double>(s, L"Span", VEXO_MEMBER_OFFSET(FamilyProfileCurve, m_span));
    }
    // The profile is an owner vector, so its curves are stored as part of the family and not as
    // elements with ids of their own.
    if (NdbClassSchema* s = RegisterHostClassSchema<Family, Element>(L"vexo::Element", L"Family")) {
        AddHostPropertySchema<Guid>(s, L"FamilyCategory", VEXO_MEMBER_OFFSET(Family, m_familyCategory));
        AddHostPropertySchema<NdbOwnerVector<FamilyProfileCurve>>(s, L"Profile", VEXO_MEMBER_OFFSET(Family, m_profile));
    }
    // The parameter is identified by its name as text here, unlike ElementParameterValue, which
    // stores a Guid as its Definition.
    if (NdbClassSchema* s = RegisterHostClassSchema<InstanceTypeValue, NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                        L"InstanceTypeValue")) {
        AddHostPropertySchema<std::wstring>(s, L"Name", VEXO_MEMBER_OFFSET(InstanceTypeValue, m_name));
        AddHostPropertySchema<NdbOwnedObject<IParameterValueStorage>>(s, L"Value",
                                                                     VEXO_MEMBER_OFFSET(InstanceTypeValue, m_value));
    }
    // FamilyId is what ReportParents reads to name the strong parent. The IFamilyOrTypeElement
    // base is left out of the chain, which follows Element only.
    if (NdbClassSchema* s = RegisterHostClassSchema<InstanceType, Element>(L"vexo::Element", L"InstanceType")) {
        AddHostPropertySchema<ElementId>(s, L"FamilyId", VEXO_MEMBER_OFFSET(InstanceType, m_familyId));
        AddHostPropertySchema<NdbOwnerVector<InstanceTypeValue>>(s, L"Values", VEXO_MEMBER_OFFSET(InstanceType, m_values));
    }
    // The family and the plane are stored as element ids but the type as text, so no id of an
    // InstanceType element is kept here.
    if (NdbClassSchema* s = RegisterHostClassSchema<Instance, Element>(L"vexo::Element", L"Instance")) {
        AddHostPropertySchema<ElementId>(s, L"FamilyId", VEXO_MEMBER_OFFSET(Instance, m_familyId));
        AddHostPropertySchema<std::wstring>(s, L"TypeName", VEXO_MEMBER_OFFSET(Instance, m_typeName));
        AddHostPropertySchema<ElementId>(s, L"PlaneId", VEXO_MEMBER_OFFSET(Instance, m_planeId));
        AddHostPropertySchema<Bool>(s, L"First", VEXO_MEMBER_OFFSET(Instance, m_first));
        AddHostPropertySchema<Bool>(s, L"Second", VEXO_MEMBER_OFFSET(Instance, m_second));
    }
}

namespace {
// The constructor runs during static initialization of this source file. C++ gives no order
// between the initializers of different source files, so whatever the registration calls use must
// be ready on first use and must not wait for another global.
const struct ModelSchemaRegistrar {
    ModelSchemaRegistrar() { RegisterModelClassSchemas(); }
} g_modelSchemaRegistrar;
} // namespace

} // namespace vexo
