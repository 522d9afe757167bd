/*
 * Creates constraint and dimension elements and links them to what they constrain. A Create
 * function builds the object, fills its fields while nothing owns it, then hands it to a new
 * generic element and returns a raw pointer to the object that element now owns. References are
 * added after that, under change notices. The Add functions of the utility go further: they attach
 * both references and then register the constraint's id with its sketch and with the referenced
 * elements, an order that matters because registering reads both the id and the references.
 */
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAlignConstraint.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDiameterConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyGeometryConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementConstraintBehavior.h"

#include <cmath>

namespace tesk {

namespace {

// Puts the object into a new generic element of the constraint category.
template <typename T>
T* AddToDocument(vexo::IDocument* document, vexo::OwnerPtr<T> object, int options, const char* fault)
{
    // A failure forced under the name in fault takes the same path as a missing document: null is
    // returned and the object, still owned here, is destroyed.
    if (!document || vexo::FaultInjection::Get().ShouldFail(fault)) return nullptr;
    // The plain pointer is taken first because object is empty once it has been moved into the
    // element.
    T* raw = object.get();
    if (!vexo::DocUtil::CreateElement<vexo::GenericElement>(document, options,
                                                            vexo::TransferOwnership<vexo::IExternalObject>(std::move(object)),
                                                            vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT))
        return nullptr;
    return raw;
}

// Of two ids that name a sketch and its plane, which is which.
void SketchAndPlane(const vexo::IDocument* document, const vexo::ElementId& first, const vexo::ElementId& second,
                    vexo::ElementId& sketch, vexo::ElementId& plane)
{
    // One positive test is enough to swap, so the right order results even if only one id can be
    // resolved. With (plane, sketch) both tests hold and the ids change places; with (sketch,
    // plane) neither holds and they stay. If neither id can be resolved, the given order is kept
    // too, without an error.
    const bool firstIsPlane = vexo::DocUtil::GetExternalObject<IFamilySketchPlane>(document, first) != nullptr;
    const bool secondIsSketch = vexo::DocUtil::GetExternalObject<IFamilySketch>(document, second) != nullptr;
    const bool swap = firstIsPlane || secondIsSketch;
    sketch = swap ? second : first;
    plane = swap ? first : second;
}

template <typename T>
void* QueryDimension(const T* self, const char* classType)
{
    auto* me = const_cast<T*>(self);
    if (classType == nullptr) return nullptr;
    // Types are compared by address, not by text, so classType must be the very pointer that a
    // ClassType call returns.
    if (classType == T::ClassType()) return me;
    // The cast to the interface matters: the interface is a second base whose address can differ
    // from the object's, and a void pointer carries no type by which to correct it later.
    if (classType == IFamilyDimensionConstraint::ClassType()) return static_cast<IFamilyDimensionConstraint*>(me);
    if (classType == IFamilyConstraint::ClassType()) return static_cast<IFamilyConstraint*>(me);
    // The qualified call goes straight to the base version; a virtual call would come back to the
    // override and recurse without end.
    return me->vexo::IExternalObject::QueryObject(classType);
}

vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const vexo::ElementId& id, const vexo::GraphicsNodeId& node,
                                                        vor::EnDimRefType part)
{
    return vexo::IGraphicsNodeReference::Create(id, node, static_cast<vexo::GraphicsNodeReferenceType>(part));
}

// Limits what FamilyGeometryConstraint::Create accepts. Distance, ratio, angle, diameter and align
// are not listed; each of them has a Create function of its own.
bool IsGeometryKind(FamilyConstraintType type)
{
    return type == FCT_Parallel || type == FCT_Perpendicular || type == FCT_CoincidentPoints || type == FCT_LiesOn;
}

// The constraint is registered with its sketch and with the elements it references.
void Register(vexo::IDocument* document, IFamilyConstraint* constraint)
{
    // Must run once the constraint is in an element and has its references: before that the id is
    // InvalidID and the loop below finds nothing to tell.
    const vexo::ElementId id = constraint->GetElementId();
    if (auto* sketch = vexo::DocUtil::GetExternalObject<IFamilySketch>(document, constraint->GetSketchId()))
        sketch->AddConstraintId(id);
    // Elements that are not found or have no constraint behavior are passed over. An element
    // referenced twice, say by both its ends, is given the same id twice.
    for (const vexo::IGraphicsNodeReference* r : constraint->GetReferences())
        if (vexo::IElement* e = document->GetElement(r->GetElementId()))
            if (vexo::IElementConstraintBehavior* behavior = e->GetElementConstraintBehaviorFW()) behavior->AddConstraintId(id);
}

} // namespace

// ---- constraints ----

FamilyDistanceConstraint* FamilyDistanceConstraint::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                           const vexo::ElementId& sketchPlaneId,
                                                           const vexo::ElementId& dimensionId, const vexo::Coordinate3d& coordinate)
{
    // Tested here although AddToDocument tests it too, because SketchAndPlane looks the ids up in
    // the document first.
    if (!document) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyDistanceConstraint>();
    vexo::ElementId sketch, plane;
    SketchAndPlane(document, sketchId, sketchPlaneId, sketch, plane);
    c->InitializeConstraint(FCT_Distance, sketch, plane, coordinate);
    c->InitializeDimension(dimensionId);
    // The constraint returned has no references yet; they are to be added before FinishCreation
    // has it measured.
    return AddToDocument(document, std::move(c), 0, "constraint-creation");
}

void* FamilyDistanceConstraint::QueryObject(const char* classType) const { return QueryDimension(this, classType); }

FamilyDistanceRatioConstraint* FamilyDistanceRatioConstraint::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                                     const vexo::ElementId& sketchPlaneId,
                                                                     const vexo::ElementId& dimensionId,
                                                                     const vexo::Coordinate3d& coordinate)
{
    if (!document) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyDistanceRatioConstraint>();
    vexo::ElementId sketch, plane;
    SketchAndPlane(document, sketchId, sketchPlaneId, sketch, plane);
    c->InitializeConstraint(FCT_DistanceRatio, sketch, plane, coordinate);
    c->InitializeDimension(dimensionId);
    // A new ratio counts as measured from the start: GetMeasure gives value 0.5 and side 1 before
    // any reference is added.
    c->m_dimension.measured = 1;
    c->m_dimension.value = 0.5;
    return AddToDocument(document, std::move(c), 0, "constraint-creation");
}

void* FamilyDistanceRatioConstraint::QueryObject(const char* classType) const { return QueryDimension(this, classType); }

void FamilyDistanceRatioConstraint::SetRatio(double ratio)
{
    // NaN and infinities are dropped without a notice and the old ratio stays. Negative ratios and
    // ratios above 1 are stored as given.
    if (!std::isfinite(ratio)) return;
    Write([&] {
        m_dimension.measured = 1;
        m_dimension.value = ratio;
    });
}

FamilyAngleConstraint* FamilyAngleConstraint::Create(vexo::IDocument* document, const vexo::ElementId& sketchId,
                                                     const vexo::ElementId& sketchPlaneId, const vexo::Coordinate3d& coordinate,
                                                     int options)
{
    if (!document) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyAngleConstraint>();
    vexo::ElementId sketch, plane;
    SketchAndPlane(document, sketchId, sketchPlaneId, sketch, plane);
    c->InitializeConstraint(FCT_Angle, sketch, plane, coordinate);
    // No InitializeDimension call comes before this, so the dimension id keeps its default value.
    return AddToDocument(document, std::move(c), options, "constraint-creation");
}

void* FamilyAngleConstraint::QueryObject(const char* classType) const { return QueryDimension(this, classType); }

// Like the four setters below, this stores one field under its own pair of notices and does not
// measure the angle again. Setting all five sends five pairs.
void FamilyAngleConstraint::SetDimensionPosition(const vexo::Vector3d& position)
{
    Write([&] { m_position = position; });
}
void FamilyAngleConstraint::SetDimensionFlag(bool flag)
{
    Write([&] { m_flag = flag ? 1 : 0; });
}
void FamilyAngleConstraint::SetDimensionMode(int mode)
{
    Write([&] { m_mode = mode; });
}
void FamilyAngleConstraint::SetDimensionRadius(double radius)
{
    Write([&] { m_radius = radius; });
}
void FamilyAngleConstraint::SetDimensionOffset(double offset)
{
    Write([&] { m_offset = offset; });
}

FamilyDiameterConstraint* FamilyDiameterConstraint::Create(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                           const vexo::ElementId& arcId, const vexo::ElementId& sketchId,
                                                           const vexo::ElementId& sketchPlaneId,
                                                           const vexo::Coordinate3d& coordinate, int options)
{
    // The arc is checked before anything is built, so a wrong id leaves no new element behind in
    // the document.
    if (!vexo::DocUtil::GetExternalObject<IFamily2DSketchArc>(document, arcId)) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyDiameterConstraint>();
    vexo::ElementId sketch, plane;
    SketchAndPlane(document, sketchId, sketchPlaneId, sketch, plane);
    c->InitializeConstraint(FCT_Diameter, sketch, plane, coordinate);
    c->m_position = position;
    c->m_offset = offset;
    FamilyDiameterConstraint* raw = AddToDocument(document, std::move(c), options, "constraint-creation");
    if (!raw) return nullptr;
    // AddReference sends notices on behalf of the owning element, so it comes after the object is
    // in the document, and before the measuring, which needs this reference.
    raw->AddReference(Reference(arcId, IFamily2DSketchCurve::CurveNodeId, vor::DRT_Whole));
    // Measured directly and not through FinishCreation, so this function does not itself set
    // finished. The constraint is returned whatever the measuring comes to.
    FamilySolverHelper::MeasureConstraint(document, raw);
    return raw;
}

void* FamilyDiameterConstraint::QueryObject(const char* classType) const { return QueryDimension(this, classType); }

FamilyGeometryConstraint* FamilyGeometryConstraint::Create(vexo::IDocument* document, FamilyConstraintType type,
                                                           const vexo::ElementId& sketchId, const vexo::ElementId& sketchPlaneId,
                                                           const vexo::Coordinate3d& coordinate)
{
    if (!document || !IsGeometryKind(type)) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyGeometryConstraint>();
    // The ids go in as given, without the SketchAndPlane test, so here the caller must pass the
    // sketch first and the plane second.
    c->InitializeConstraint(type, sketchId, sketchPlaneId, coordinate);
    return AddToDocument(document, std::move(c), 0, "constraint-creation");
}

void* FamilyGeometryConstraint::QueryObject(const char* classType) const
{
    auto* me = const_cast<FamilyGeometryConstraint*>(this);
    if (classType == nullptr) return nullptr;
    if (classType == ClassType()) return me;
    if (classType == IFamilyGeometryConstraint::ClassType()) return static_cast<IFamilyGeometryConstraint*>(me);
    if (classType == IFamilyConstraint::ClassType()) return static_cast<IFamilyConstraint*>(me);
    return IExternalObject::QueryObject(classType);
}

const char* IFamilyAlignConstraint::ClassType()
{
    // Interned once, on the first call; later calls return the same pointer, which the address
    // comparisons in QueryObject depend on.
    static const char* const type = vexo::InternClassType("tesk::IFamilyAlignConstraint");
    return type;
}

IFamilyAlignConstraint* IFamilyAlignConstraint::Create(vexo::IDocument* document, const vexo::ElementId& sketchId, int options)
{
    if (!document) return nullptr;
    auto c = vexo::NewOwnerPtr<FamilyAlignConstraint>();
    // An align constraint is tied to a sketch only: it gets no plane and a default coordinate
    // system.
    c->InitializeConstraint(FCT_Align, sketchId, vexo::ElementId::InvalidID, vexo::Coordinate3d());
    return AddToDocument(document, std::move(c), options, "constraint-creation");
}

void* FamilyAlignConstraint::QueryObject(const char* classType) const
{
    auto* me = const_cast<FamilyAlignConstraint*>(this);
    if (classType == nullptr) return nullptr;
    if (classType == ClassType()) return me;
    // Answers for three interfaces, from the most specific to the most general, so code that asks
    // for a geometry constraint is also handed align constraints and must tell them apart by
    // GetConstraintType.
    if (classType == IFamilyAlignConstraint::ClassType()) return static_cast<IFamilyAlignConstraint*>(me);
    if (classType == IFamilyGeometryConstraint::ClassType()) return static_cast<IFamilyGeometryConstraint*>(me);
    if (classType == IFamilyConstraint::ClassType()) return static_cast<IFamilyConstraint*>(me);
    return IExternalObject::QueryObject(classType);
}

// ---- dimensions ----

FamilyMultiDistanceDimension* FamilyMultiDistanceDimension::Create(vexo::IDocument* document, const vexo::Vector3d& position,
                                                                   double offset, const vexo::ElementId& firstId,
                                                                   const vexo::ElementId& secondId,
                                                                   const vexo::Coordinate3d& coordinate, bool equalSpacing,
                                                                   int options)
{
    if (!document) return nullptr;
    auto d = vexo::NewOwnerPtr<FamilyMultiDistanceDimension>();
    // The two ids may come in either order. Writing straight into the members needs no notices, as
    // no element owns the object yet.
    SketchAndPlane(document, firstId, secondId, d->m_sketchId, d->m_sketchPlaneId);
    d->m_position = position;
    d->m_offset = offset;
    d->m_coordinate = coordinate;
    d->m_equalSpacing = equalSpacing ? 1 : 0;
    // The fault name differs from that of the constraints, so dimension creation can be made to
    // fail while constraint creation still works.
    return AddToDocument(document, std::move(d), options, "dimension-creation");
}

vexo::ElementId FamilyMultiDistanceDimension::GetElementId() const
{
    const vexo::IElement* owner = GetOwnerElement();
    return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
}

bool FamilyMultiDistanceDimension::AddReference(vexo::OwnerPtr<vexo::IGraphicsNodeReference> reference)
{
    if (!reference) return false;
    // The same bracket as Write in the constraint templates, written out by hand. The null test
    // stands before it so that a refused call sends no notices.
    constraintimpl::Pre(this);
    m_references.Items().push_back(std::move(reference));
    constraintimpl::Post(this);
    return true;
}

std::vector<const vexo::IGraphicsNodeReference*> FamilyMultiDistanceDimension::GetReferences() const
{
    std::vector<const vexo::IGraphicsNodeReference*> out;
    for (const auto& r : m_references.Items()) out.push_back(r.get());
    return out;
}

void FamilyMultiDistanceDimension::SetConstraintId(const vexo::ElementId& constraintId)
{
    // From here on the constraint is a strong parent, see ReportParents: deleting it deletes this
    // dimension. The other direction is weak, as the constraint template only clears its dimension
    // id when the dimension goes.
    constraintimpl::Pre(this);
    m_constraintId = constraintId;
    constraintimpl::Post(this);
}

void FamilyMultiDistanceDimension::SetSketchId(const vexo::ElementId& sketchId)
{
    constraintimpl::Pre(this);
    m_sketchId = sketchId;
    constraintimpl::Post(this);
}

void FamilyMultiDistanceDimension::SetSketchPlaneId(const vexo::ElementId& sketchPlaneId)
{
    constraintimpl::Pre(this);
    m_sketchPlaneId = sketchPlaneId;
    constraintimpl::Post(this);
}

void FamilyMultiDistanceDimension::ReportParents(vexo::IElementParentReporter& reporter) const
{
    // The constraint and each referenced element are strong parents, so losing any one of them
    // takes the dimension along. Before SetConstraintId has stored a valid id there is no
    // constraint to report.
    if (m_constraintId.GetIsValidId()) reporter.ReportStrongParent(m_constraintId);
    for (const auto& r : m_references.Items())
        if (r->GetElementId().GetIsValidId()) reporter.ReportStrongParent(r->GetElementId());
}

// ---- the utility ----

IFamilyGeometryConstraint* ConstraintUtility::AddConstraint(vexo::IDocument* document, FamilyConstraintType type,
                                                            const vexo::ElementId& firstId, vor::EnDimRefType firstPart,
                                                            const vexo::ElementId& secondId, vor::EnDimRefType secondPart,
                                                            const IFamilySketchPlane* sketchPlane, const IFamilySketch2D* sketch,
                                                            int)
{
    // Sketch and plane may be null; the constraint then gets InvalidID for the missing one, and
    // without a plane also a default coordinate system.
    FamilyGeometryConstraint* c = FamilyGeometryConstraint::Create(
        document, type, sketch ? sketch->GetElementId() : vexo::ElementId::InvalidID,
        sketchPlane ? sketchPlane->GetElementId() : vexo::ElementId::InvalidID,
        sketchPlane ? sketchPlane->GetCoordinate() : vexo::Coordinate3d());
    if (!c) return nullptr;
    // Both references use graphics node id 1, and the part tells which piece of the element is
    // meant. The first element stays first in the stored order.
    c->AddReference(Reference(firstId, 1, firstPart));
    c->AddReference(Reference(secondId, 1, secondPart));
    Register(document, c);
    return c;
}

IFamilyGeometryConstraint* ConstraintUtility::AddConstraintAsCoincidentPoints(vexo::IDocument* document,
                                                                              const vexo::ElementId& firstId,
                                                                              vor::EnDimRefType firstPart,
                                                                              const vexo::ElementId& secondId,
                                                                              vor::EnDimRefType secondPart,
                                                                              const IFamilySketchPlane* sketchPlane,
                                                                              const IFamilySketch2D* sketch)
{
    return AddConstraint(document, FCT_CoincidentPoints, firstId, firstPart, secondId, secondPart, sketchPlane, sketch, 0);
}

IFamilyGeometryConstraint* ConstraintUtility::AddGeometryConstraint(vexo::IDocument* document, FamilyConstraintType type,
                                                                    const vexo::IGraphicsNodeReference* first,
                                                                    const vexo::IGraphicsNodeReference* second,
                                                                    const vexo::ElementId& sketchPlaneId,
                                                                    const vexo::ElementId& sketchId,
                                                                    const vexo::Coordinate3d& coordinate)
{
    // Tested before Create, so a missing reference cannot leave a constraint element without its
    // pair.
    if (!first || !second) return nullptr;
    FamilyGeometryConstraint* c = FamilyGeometryConstraint::Create(document, type, sketchId, sketchPlaneId, coordinate);
    if (!c) return nullptr;
    // Cloned because AddReference takes ownership, while first and second remain the caller's.
    c->AddReference(first->Clone());
    c->AddReference(second->Clone());
    Register(document, c);
    return c;
}

IFamilyGeometryConstraint* ConstraintUtility::AddCoincidentConstraintOutOfSketch(
    vexo::IDocument* document, const vexo::Coordinate3d& coordinate, const vexo::ElementId& firstId, vor::EnDimRefType firstEnd,
    const vexo::GraphicsNodeId& firstNode, const vexo::ElementId& secondId, vor::EnDimRefType secondEnd,
    const vexo::GraphicsNodeId& secondNode)
{
    // No sketch or plane is named, so the coordinate system must come from the caller and not from
    // a plane.
    FamilyGeometryConstraint* c = FamilyGeometryConstraint::Create(document, FCT_CoincidentPoints, vexo::ElementId::InvalidID,
                                                                   vexo::ElementId::InvalidID, coordinate);
    if (!c) return nullptr;
    // Mind the order: the parameters come as end, then node, but Reference takes the node before
    // the part.
    c->AddReference(Reference(firstId, firstNode, firstEnd));
    c->AddReference(Reference(secondId, secondNode, secondEnd));
    Register(document, c);
    return c;
}

int ConstraintUtility::CalcRatioSign(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                     const vexo::IGraphicsNodeReference* first, const vexo::IGraphicsNodeReference* middle,
                                     const vexo::IGraphicsNodeReference* last, vexo::Vector3d& direction)
{
    // Measured into locals, so direction is written only on success and no constraint's stored
    // measure is touched.
    FamilyDimensionMeasure measure;
    vexo::Vector3d along;
    // Null references are caught before the measuring call. On failure the answer is 1, the same
    // as for a positive ratio, and direction keeps what the caller had in it.
    if (!first || !middle || !last ||
        !FamilySolverHelper::MeasureReferences(document, FCT_DistanceRatio, {first, middle, last}, coordinate, measure, &along))
        return 1;
    direction = along;
    // Zero counts as positive: -0.25 gives -1, while 0 and 0.25 give 1.
    return measure.value < 0 ? -1 : 1;
}

} // namespace tesk
