/*
 * Implements the stored data of an element and the helper objects through which callers reach it.
 * The helpers write into the element's own fields, and those writes are wrapped in validation and
 * change notices issued in the element's name. Parameter and shape changes also mark regeneration
 * data, provided the element is in a document. Components come from the ElementImpl made in the
 * constructor, and a category change is passed on to the document.
 */
#include "VexoModel/ElementDefaultImpl.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/Document.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {

const char* IElement::ClassType()
{
    static const char* const type = InternClassType("vexo::IElement");
    return type;
}

namespace {

// Writes to host-kept element data are announced like every persisted write.
template <typename T>
void WriteAnnounced(const NdbObject* owner, T& member, const T& value)
{
    // The order matters: the pre-change notice goes out while the old value is in place, the
    // post-change notice once the new one is. Nothing compares the two, so writing an equal value
    // is announced as well.
    NdbDataChangeUtils::ValidatePropertyChange(owner);
    NdbDataChangeUtils::NotifyElementPreChange(owner);
    member = value;
    NdbDataChangeUtils::NotifyElementPostChange(owner);
}

// Reads Double, Int and Bool storages as a number, with Bool giving 1.0 or 0.0. For null or
// another type, such as String, it answers false and leaves `out` untouched. The casts rely on
// GetStorageType() matching the concrete class.
bool AsNumber(const IParameterValueStorage* v, double& out)
{
    if (!v) return false;
    switch (v->GetStorageType()) {
    case ParameterStorageType::Double: out = static_cast<const ParameterValueDouble*>(v)->GetValue(); return true;
    case ParameterStorageType::Int: out = static_cast<const ParameterValueInt*>(v)->GetValue(); return true;
    case ParameterStorageType::Bool: out = static_cast<const ParameterValueBool*>(v)->GetValue() ? 1.0 : 0.0; return true;
    default: return false;
    }
}

// A detached snapshot of one parameter. GetParameterByUid fills it with a clone, so changing its
// storage does not change the element; that takes SetParameter. With no value it is not valid and
// reads as 0.0, 0, false or an empty string.
class Parameter final : public IParameter {
public:
    Parameter(const UniIdentity& uid, OwnerPtr<IParameterValueStorage> value) : m_uid(uid), m_value(std::move(value)) {}
    bool IsValidParameter() const override { return m_value != nullptr; }
    UniIdentity GetParameterDefinitionUid() const override { return m_uid; }
    const IParameterValueStorage* GetParameterValueStorage() const override { return m_value.get(); }
    IParameterValueStorage* GetParameterValueStorage() override { return m_value.get(); }
    double GetValueAsDouble() const override
    {
        double v = 0.0;
        return AsNumber(m_value.get(), v) ? v : 0.0;
    }
    int GetValueAsInt() const override
    {
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested before
        // the cast because converting an out-of-range double to int is undefined. With a 32-bit
        // int, 3e9 gives 0, and NaN fails both comparisons and gives 0 too.
        const double r = std::round(GetValueAsDouble());
        return r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max() ? static_cast<int>(r) : 0;
    }
    // Tests the unrounded number, so 0.4 is true here although GetValueAsInt gives 0.
    bool GetValueAsBool() const override { return GetValueAsDouble() != 0.0; }
    std::wstring GetValueAsString() const override
    {
        // Numbers are not formatted as text; a storage that is not a String gives an empty result.
        return m_value && m_value->GetStorageType() == ParameterStorageType::String
                   ? static_cast<const ParameterValueString*>(m_value.get())->GetValue()
                   : std::wstring();
    }

private:
    UniIdentity m_uid;
    OwnerPtr<IParameterValueStorage> m_value;
};

} // namespace

// Works directly on the owner's m_parameterValues, so the values belong to the element and not to
// this helper.
class ElementDefaultImpl<IElement>::Parameters final : public IElementParameters {
public:
    explicit Parameters(ElementDefaultImpl& owner) : m_owner(owner) {}
    using IElementParameters::SetParameter;

    OwnerPtr<IElementParametersCustomizer> SetCustomizer(OwnerPtr<IElementParametersCustomizer> customizer) override
    {
        // After the swap the argument holds the previous customizer, which goes back to the caller
        // with its ownership; the first call returns null.
        std::swap(customizer, m_customizer);
        return customizer;
    }
    IElementParametersCustomizer* GetCustomizer() const override { return m_customizer.get(); }

    OwnerPtr<IParameter> GetParameterByUid(const UniIdentity& uid) const override
    {
        const ElementParameterValue* v = Find(uid);
        return NewOwnerPtr<Parameter>(uid, v && v->GetValue() ? v->GetValue()->CloneStorage() : nullptr);
    }
    std::vector<UniIdentity> GetParameterUids() const override
    {
        std::vector<UniIdentity> out;
        for (const auto& v : m_owner.m_parameterValues.Items()) out.emplace_back(v->GetDefinitionGuid());
        return out;
    }
    bool SetParameter(const UniIdentity& uid, OwnerPtr<IParameterValueStorage> value) override
    {
        if (!uid.IsValid() || !value) return false;
        ElementParameterValue* existing = Find(uid);
        // The first value fixes the storage type: once a Double is stored, an Int is refused. An
        // entry that has no value yet takes any type. All refusals come before the notices, so a
        // failed call announces nothing.
        if (existing && existing->GetValue() && existing->GetValue()->GetStorageType() != value->GetStorageType())
            return false;
        NdbDataChangeUtils::ValidatePropertyChange(&m_owner);
        NdbDataChangeUtils::NotifyElementPreChange(&m_owner);
        if (!existing) {
            auto item = NewOwnerPtr<ElementParameterValue>();
            item->SetDefinitionGuid(uid.GetGuid());
            // The raw pointer is taken before the move and stays good, since the vector takes over
            // the owner while the item itself stays where it is on the heap.
            existing = item.get();
            m_owner.m_parameterValues.Items().push_back(std::move(item));
        }
        existing->SetValue(std::move(value));
        NdbDataChangeUtils::NotifyElementPostChange(&m_owner);
        // Marked only after the value is stored. An element outside a document has no regenerator
        // to tell, but OnParametersChanged still runs and sees the new value.
        if (IDocument* doc = m_owner.GetDocument()) doc->GetRegenerator()->MarkRegenDataId(m_owner.GetParametersRegenDataId());
        m_owner.OnParametersChanged();
        return true;
    }

private:
    ElementParameterValue* Find(const UniIdentity& uid) const
    {
        for (const auto& v : m_owner.m_parameterValues.Items())
            if (v->GetDefinitionGuid() == uid.GetGuid()) return v.get();
        return nullptr;
    }

    ElementDefaultImpl& m_owner;
    OwnerPtr<IElementParametersCustomizer> m_customizer;
};

class ElementDefaultImpl<IElement>::ConstraintBehavior final : public IElementConstraintBehavior {
public:
    explicit ConstraintBehavior(ElementDefaultImpl& owner) : m_owner(owner) {}

    bool AddConstraintId(const ElementId& id) override
    {
        // An invalid id, or one already listed, is refused before anything is announced. Ids added
        // here are therefore unique, which is why RemoveConstraintId erases a single match.
        std::vector<NdbElementIdItem>& items = m_owner.m_constraintIds.GetItemsFW();
        if (!id.GetIsValidId() ||
            std::any_of(items.begin(), items.end(), [&](const NdbElementIdItem& i) { return i.Get() == id; }))
            return false;
        NdbDataChangeUtils::ValidatePropertyChange(&m_owner);
        NdbDataChangeUtils::NotifyElementPreChange(&m_owner);
        items.emplace_back(id);
        NdbDataChangeUtils::NotifyElementPostChange(&m_owner);
        return true;
    }
    bool RemoveConstraintId(const ElementId& id) override
    {
        std::vector<NdbElementIdItem>& items = m_owner.m_constraintIds.GetItemsFW();
        auto it = std::find_if(items.begin(), items.end(), [&](const NdbElementIdItem& i) { return i.Get() == id; });
        if (it == items.end()) return false;
        NdbDataChangeUtils::ValidatePropertyChange(&m_owner);
        NdbDataChangeUtils::NotifyElementPreChange(&m_owner);
        items.erase(it);
        NdbDataChangeUtils::NotifyElementPostChange(&m_owner);
        return true;
    }
    std::vector<ElementId> GetConstraintIds() const override { return ToIds(m_owner.m_constraintIds); }

private:
    ElementDefaultImpl& m_owner;
};

ElementDefaultImpl<IElement>::ElementDefaultImpl()
{
    // Each helper is skipped when FaultInjection says so, and its pointer then stays null. The
    // getters pass that null on, so callers have to check what they get.
    if (!FaultInjection::Get().ShouldFail("element-impl")) m_impl = std::make_unique<ElementImpl>();
    if (!FaultInjection::Get().ShouldFail("element-parameters")) m_parameters = std::make_unique<Parameters>(*this);
    if (!FaultInjection::Get().ShouldFail("element-constraint-behavior"))
        m_constraintBehavior = std::make_unique<ConstraintBehavior>(*this);
}

// Defaulted here because OwnerPtr needs the complete helper types and ElementImpl to delete them,
// and the header only declares those.
ElementDefaultImpl<IElement>::~ElementDefaultImpl() = default;

void* ElementDefaultImpl<IElement>::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<ElementDefaultImpl*>(this);
    if (classType == ClassType()) return self;
    // IElement is the second base, so its address can differ from that of `self`. The caller casts
    // the void* straight to IElement*, so the conversion has to happen here.
    if (classType == IElement::ClassType()) return static_cast<IElement*>(self);
    return NdbElement::QueryObject(classType);
}

IElementParameters* ElementDefaultImpl<IElement>::GetElementParameters() { return m_parameters.get(); }

IElementConstraintBehavior* ElementDefaultImpl<IElement>::GetElementConstraintBehaviorFW()
{
    return m_constraintBehavior.get();
}

const IElementConstraintBehavior* ElementDefaultImpl<IElement>::GetElementConstraintBehavior() const
{
    return m_constraintBehavior.get();
}

// Without an implementation object the element answers as having no component; the two getters
// below do the same.
IElementRegenerationComponent* ElementDefaultImpl<IElement>::GetElementRegenerationComponent() const
{
    return m_impl ? m_impl->GetRegenerationComponent() : nullptr;
}

IElementTransformationComponent* ElementDefaultImpl<IElement>::GetElementTransformationComponent() const
{
    return m_impl ? m_impl->GetTransformationComponent() : nullptr;
}

IElementCopyStrategyComponent* ElementDefaultImpl<IElement>::GetElementCopyStrategyComponent() const
{
    return m_impl ? m_impl->GetCopyStrategyComponent() : nullptr;
}

RegenDataId ElementDefaultImpl<IElement>::GetParametersRegenDataId() const
{
    // The index is created once, on the first call, and shared by all elements; the element id
    // tells them apart. Elements 5 and 8 get the same index but different RegenDataIds.
    static const int index = IRegeneratorDataIdCreator::CreateRegenDataId(L"Parameters", L"Element");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

// Sets both fields without any change notice, unlike the setters below. Until this runs
// GetDocument() is null, and regeneration marks are skipped.
void ElementDefaultImpl<IElement>::AttachToDocument(IDocument* document, const ElementId& id)
{
    m_document = document;
    m_elementId = id;
}

void ElementDefaultImpl<IElement>::SetClassificationGuid(const Guid& guid)
{
    WriteAnnounced(this, m_classificationUid, guid);
}

void ElementDefaultImpl<IElement>::BasicInformation::SetCategoryUid(const UniIdentity& category)
{
    // A copy, because the write below overwrites the field and the document needs the old category
    // as well as the new one.
    const Guid before = m_owner.m_categoryGuid;
    WriteAnnounced(&m_owner, m_owner.m_categoryGuid, category.GetGuid());
    // The document is told after the write, and only when the guid differs: setting the same
    // category again sends the notices but not this call. The cast gives null for an element with
    // no document.
    if (auto* document = dynamic_cast<Document*>(m_owner.m_document); document && before != m_owner.m_categoryGuid)
        document->OnCategoryChanged(m_owner, before);
}

void ElementDefaultImpl<IElement>::BasicInformation::SetName(const std::wstring& name)
{
    WriteAnnounced(&m_owner, m_owner.m_name, name);
}

void ElementDefaultImpl<IElement>::BasicInformation::SetImplementationUid(const UniIdentity& uid)
{
    WriteAnnounced(&m_owner, m_owner.m_implementationUid, uid.GetGuid());
}

void ElementDefaultImpl<IElement>::BasicInformation::SetBuiltInUid(const UniIdentity& uid)
{
    WriteAnnounced(&m_owner, m_owner.m_builtInUid, uid.GetGuid());
}

// Defined where IGraphicsElementShape is complete, as deleting m_shape requires.
ElementDefaultImpl<IElement>::ModelShape::~ModelShape() = default;

RegenDataId ElementDefaultImpl<IElement>::ModelShape::GetRegenDataId() const
{
    static const int index = IRegeneratorDataIdCreator::CreateRegenDataId(L"ModelShape", L"Element");
    return RegenDataId{m_owner.GetElementId().AsInt64(), index, -1};
}

void ElementDefaultImpl<IElement>::ModelShape::SetGraphicsElementShape(OwnerPtr<IGraphicsElementShape> shape)
{
    // Replaces and destroys the previous shape; null simply clears it. No property change is
    // announced, only the regeneration data is marked.
    m_shape = std::move(shape);
    if (IDocument* doc = m_owner.GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetRegenDataId());
}

} // namespace vexo
