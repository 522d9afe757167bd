#include "VexoModel/ElementDefaultImpl.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGraphicsNode/IGraphicsElementShape.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

namespace vexo {

const char* IElement::ClassType()
{
    static const char* const type = InternClassType("vexo::IElement");
    return type;
}

namespace {

class ElementParameters final : public IElementParameters {
public:
    OwnerPtr<IElementParametersCustomizer> SetCustomizer(OwnerPtr<IElementParametersCustomizer> customizer) override
    {
        std::swap(customizer, m_customizer);
        return customizer;
    }
    IElementParametersCustomizer* GetCustomizer() const override { return m_customizer.get(); }

private:
    OwnerPtr<IElementParametersCustomizer> m_customizer;
};

// Writes to host-kept element data are announced like every persisted write.
template <typename T>
void WriteAnnounced(const NdbObject* owner, T& member, const T& value)
{
    NdbDataChangeUtils::ValidatePropertyChange(owner);
    NdbDataChangeUtils::NotifyElementPreChange(owner);
    member = value;
    NdbDataChangeUtils::NotifyElementPostChange(owner);
}

} // namespace

ElementDefaultImpl<IElement>::ElementDefaultImpl()
{
    if (!FaultInjection::Get().ShouldFail("element-impl")) m_impl = std::make_unique<ElementImpl>();
    if (!FaultInjection::Get().ShouldFail("element-parameters")) m_parameters = std::make_unique<ElementParameters>();
}

ElementDefaultImpl<IElement>::~ElementDefaultImpl() = default;

void* ElementDefaultImpl<IElement>::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<ElementDefaultImpl*>(this);
    if (classType == ClassType()) return self;
    if (classType == IElement::ClassType()) return static_cast<IElement*>(self);
    return NdbElement::QueryObject(classType);
}

IElementParameters* ElementDefaultImpl<IElement>::GetElementParameters() { return m_parameters.get(); }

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
    WriteAnnounced(&m_owner, m_owner.m_categoryGuid, category.GetGuid());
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

ElementDefaultImpl<IElement>::ModelShape::~ModelShape() = default;

RegenDataId ElementDefaultImpl<IElement>::ModelShape::GetRegenDataId() const
{
    static const int index = IRegeneratorDataIdCreator::CreateRegenDataId(L"ModelShape", L"Element");
    return RegenDataId{m_owner.GetElementId().AsInt64(), index, -1};
}

void ElementDefaultImpl<IElement>::ModelShape::SetGraphicsElementShape(OwnerPtr<IGraphicsElementShape> shape)
{
    m_shape = std::move(shape);
    if (IDocument* doc = m_owner.GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetRegenDataId());
}

} // namespace vexo
