/*
 * Places family instances on reference planes and works out where they stand. Creation checks the
 * plane, family and type of the input first, then makes the element, writes its fields and stores
 * its local system as a parameter. Nothing derived is cached: placement and instance type are
 * looked up again on each call from the stored ids, the type name and the parameter. When the host
 * plane is deleted, the parameter is rewritten in document coordinates.
 */
#include "VexoModel/Instance.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Family.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/InstanceType.h"

namespace vexo {

namespace {

// Ids, type name and position are held by value, but the document is a plain pointer and must
// outlive the input.
class OnePointInstanceInput final : public IOnePointInstanceInput {
public:
    OnePointInstanceInput(IDocument* document, const ElementId& planeId, const ElementId& familyId, const std::wstring& typeName)
        : m_document(document), m_planeId(planeId), m_familyId(familyId), m_typeName(typeName)
    {
    }
    void SetPosition(const Vector3d& position) override { m_position = position; }
    IDocument* GetDocument() const override { return m_document; }
    const ElementId& GetPlaneId() const override { return m_planeId; }
    const ElementId& GetFamilyId() const override { return m_familyId; }
    const std::wstring& GetTypeName() const override { return m_typeName; }
    const Vector3d& GetPosition() const override { return m_position; }

private:
    IDocument* m_document;
    ElementId m_planeId, m_familyId;
    std::wstring m_typeName;
    Vector3d m_position;
};

// `local`, a system in the coordinates of `frame`, in document coordinates.
Coordinate3d InDocument(const Coordinate3d& frame, const Coordinate3d& local)
{
    // The origin is converted as a point and the axes as directions, so the frame's offset enters
    // only once. With a frame at (0, 0, 5) along the document axes, a local origin (3, 4, 0)
    // becomes (3, 4, 5) and the axes stay the same.
    return Coordinate3d(frame.GetWorldPoint(local.Origin()), frame.GetWorldVector(local.X()), frame.GetWorldVector(local.Y()));
}

const UniIdentity& CoordinateSystemUid() { return GetParamDef_CoordinateSystemBuiltInParameter()->GetUid(); }

OwnerPtr<IParameterValueStorage> SystemValue(const Coordinate3d& coordinate)
{
    auto value = NewOwnerPtr<ParameterValueCurveByPoints>();
    value->SetValue(coordinate);
    return value;
}

// Names are compared exactly and the first match wins. Null covers both an id that names no family
// and a name the family lacks.
InstanceType* TypeNamed(const IDocument* document, const ElementId& familyId, const std::wstring& name)
{
    const Family* family = DocUtil::GetElement<Family>(document, familyId);
    if (!family) return nullptr;
    for (InstanceType* type : family->GetInstanceTypes())
        if (type->GetBasicInformation()->GetName() == name) return type;
    return nullptr;
}

// The pre-change notice has to come before the write and the post-change notice after it, so every
// direct write to an instance's fields here goes through this helper.
template <typename F>
void Announced(const NdbObject* object, F&& change)
{
    NdbDataChangeUtils::ValidatePropertyChange(object);
    NdbDataChangeUtils::NotifyElementPreChange(object);
    change();
    NdbDataChangeUtils::NotifyElementPostChange(object);
}

} // namespace

OwnerPtr<IOnePointInstanceInput> IOnePointInstanceInput::Create(IDocument* document, const ElementId& planeId,
                                                                const ElementId& familyId, const std::wstring& typeName)
{
    // Only the document is checked here; the ids and the type name are checked in
    // CreateByOnePoint.
    if (!document) return nullptr;
    return NewOwnerPtr<OnePointInstanceInput>(document, planeId, familyId, typeName);
}

const char* IInstance::ClassType()
{
    // QueryObject compares class types by address, so callers must pass this interned pointer and
    // not a string of equal text.
    static const char* const type = InternClassType("vexo::IInstance");
    return type;
}

IInstance* IInstance::CreateByOnePoint(const IOnePointInstanceInput* input, bool first, bool second)
{
    if (!input) return nullptr;
    IDocument* document = input->GetDocument();
    const auto* plane = DocUtil::GetElement<IReferencePlane>(document, input->GetPlaneId());
    const auto* family = DocUtil::GetElement<Family>(document, input->GetFamilyId());
    // All lookups come before CreateElement, so a refused input leaves no half-filled element in
    // the document.
    if (!plane || !family || !TypeNamed(document, input->GetFamilyId(), input->GetTypeName())) return nullptr;
    auto* instance = DocUtil::CreateElement<Instance>(document, ElementCreationOptions::Normal, nullptr, family->GetFamilyCategory());
    if (!instance) return nullptr;
    Announced(instance, [&] {
        instance->m_familyId = input->GetFamilyId();
        instance->m_typeName = input->GetTypeName();
        instance->m_planeId = input->GetPlaneId();
        instance->m_first = first ? 1 : 0;
        instance->m_second = second ? 1 : 0;
    });
    // On the plane, with its axes.
    const Vector3d at = plane->GetCoordinate().GetLocalPoint(input->GetPosition());
    // Dropping the local Z takes the point onto the plane. For a plane at z = 5 with the
    // document's axes, position (3, 4, 9) is (3, 4, 4) locally, is stored as (3, 4, 0) and stands
    // at (3, 4, 5).
    if (IElementParameters* parameters = instance->GetElementParameters())
        parameters->SetParameter(CoordinateSystemUid(), SystemValue(Coordinate3d(Vector3d(at.X(), at.Y(), 0), Vector3d::UnitX,
                                                                                Vector3d::UnitY)));
    return instance;
}

void* Instance::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Instance*>(this);
    if (classType == ClassType()) return self;
    // The cast matters: IInstance is the second base, so its address can differ from the object's,
    // and a void pointer cannot be adjusted later.
    if (classType == IInstance::ClassType()) return static_cast<IInstance*>(self);
    return Element::QueryObject(classType);
}

ElementId Instance::GetInstanceTypeId() const
{
    const InstanceType* type = TypeNamed(GetDocument(), m_familyId, m_typeName);
    return type ? type->GetElementId() : ElementId::InvalidID;
}

Coordinate3d Instance::LocalSystem() const
{
    Coordinate3d local;
    // The cast is needed because GetElementParameters is not const; the parameters are only read
    // here.
    const IElementParameters* parameters = const_cast<Instance*>(this)->GetElementParameters();
    const OwnerPtr<IParameter> p = parameters ? parameters->GetParameterByUid(CoordinateSystemUid()) : nullptr;
    const auto* value = p ? dynamic_cast<const ParameterValueCurveByPoints*>(p->GetParameterValueStorage()) : nullptr;
    // A fresh system is returned so that nothing a failed GetValue may have left in `local` gets
    // out.
    if (!value || !value->GetValue(local)) return Coordinate3d();
    return local;
}

Coordinate3d Instance::GetPlacement() const
{
    const auto* plane = DocUtil::GetElement<IReferencePlane>(GetDocument(), m_planeId);
    // Without a plane the stored system is taken as document coordinates already, which
    // UpdateForWeakParentDeletion provides for.
    return plane ? InDocument(plane->GetCoordinate(), LocalSystem()) : LocalSystem();
}

void Instance::ReportPlacementInputs(std::vector<RegenDataId>& ids) const
{
    // The parameters id is reported in every case, the plane and the family only while they can be
    // found.
    ids.push_back(GetParametersRegenDataId());
    if (const auto* plane = DocUtil::GetElement<IReferencePlane>(GetDocument(), m_planeId)) ids.push_back(plane->GetRegenDataId());
    if (const auto* family = DocUtil::GetElement<Family>(GetDocument(), m_familyId)) ids.push_back(family->GetProfileRdId());
}

void Instance::ReportParents(IElementParentReporter& reporter) const
{
    if (m_familyId.GetIsValidId()) reporter.ReportStrongParent(m_familyId);
    // A cleared plane id is not reported, so an instance that lost its plane depends on its family
    // alone.
    if (m_planeId.GetIsValidId()) reporter.ReportParent(m_planeId);
}

void Instance::UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds)
{
    if (!deletedIds.count(m_planeId)) return;
    // Must be read before the plane id is cleared, since GetPlacement would then return the local
    // system unconverted. A local (3, 4, 0) on a plane at z = 5 has to be stored as (3, 4, 5).
    const Coordinate3d placement = GetPlacement();
    Announced(this, [&] { m_planeId = ElementId::InvalidID; });
    if (IElementParameters* parameters = GetElementParameters()) parameters->SetParameter(CoordinateSystemUid(), SystemValue(placement));
}

} // namespace vexo
