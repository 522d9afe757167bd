// The host's default implementation of an element: identity within its document, basic
// information, parameters, model shape, constraint behaviour, components (through its element
// implementation) and classification. Module elements derive from it through vexo::Element and
// the family forms.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoFoundation/Guid.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/IElementModelShape.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/NdbElement.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>

namespace vexo {

// Declared only, so code that deletes or looks inside these two types has to be in a source file
// that includes their headers.
class ElementImpl;
class IGraphicsElementShape;

// The value of one parameter an element carries.
class ElementParameterValue final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(ElementParameterValue, "vexo::ElementParameterValue", NdbObjectSchematic,
                        L"3F6A9D20-8C4B-4E17-A5D3-91B7E0C2F865")
public:
    ElementParameterValue() = default;
    const Guid& GetDefinitionGuid() const { return m_definition; }
    void SetDefinitionGuid(const Guid& guid) { m_definition = guid; }
    const IParameterValueStorage* GetValue() const { return m_value.Get(); }
    // Replaces the held value without a type check or a notice; Parameters::SetParameter does both
    // around this call.
    void SetValue(OwnerPtr<IParameterValueStorage> value) { m_value.Reset(std::move(value)); }

private:
    // Gives schema registration access to the private fields, so a change to their names or types
    // has to be matched there.
    friend void RegisterModelClassSchemas();
    Guid m_definition;
    NdbOwnedObject<IParameterValueStorage> m_value;
};

// The primary template has no body, so using it with an interface that has no specialization does
// not compile.
template <typename I>
class ElementDefaultImpl;

template <>
class ElementDefaultImpl<IElement> : public NdbElement, public IElement {
    VEXO_NDB_HOST_CLASS_STATICS(ElementDefaultImpl, "vexo::ElementDefaultImpl<vexo::IElement>",
                                L"3F6A9D20-8C4B-4E17-A5D3-91B7E0C2F864")
    // Answers both views: the element chain and vexo::IElement.
    void* QueryObject(const char* classType) const override;

    ElementDefaultImpl();
    // The helpers keep a reference to the element that made them, so a copy could end up working
    // on the original. Declaring these also rules out implicit moves.
    ElementDefaultImpl(const ElementDefaultImpl&) = delete;
    ElementDefaultImpl& operator=(const ElementDefaultImpl&) = delete;
    ~ElementDefaultImpl() override;

    IDocument* GetDocument() const override { return m_document; }
    ElementId GetElementId() const override { return m_elementId; }
    // The element counts as its own owner, so this equals GetElementId().
    ElementId GetOwnerElementId() const override { return m_elementId; }

    // The returned object is a member of the element, so it is never null and must not be used
    // after the element is gone.
    IElementBasicInformation* GetBasicInformation() override { return &m_basicInformation; }
    const IElementBasicInformation* GetBasicInformation() const override { return &m_basicInformation; }
    IElementParameters* GetElementParameters() override;
    IElementModelShape* GetElementModelShape() override { return &m_modelShape; }
    const IElementModelShape* GetElementModelShape() const override { return &m_modelShape; }
    Guid GetClassificationUid() const override { return m_classificationUid; }
    IElementConstraintBehavior* GetElementConstraintBehaviorFW() override;
    const IElementConstraintBehavior* GetElementConstraintBehavior() const override;

    IElementRegenerationComponent* GetElementRegenerationComponent() const override;
    IElementTransformationComponent* GetElementTransformationComponent() const override;
    IElementCopyStrategyComponent* GetElementCopyStrategyComponent() const override;

    // By default an element reports no parents and ignores their deletion; EditMode overrides both
    // and forwards them to its behaviour.
    void ReportParents(IElementParentReporter& reporter) const override {}
    void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) override {}

    // Leads from an IElement pointer to the persisted object, which is what IEditMode::Get queries
    // for another interface.
    NdbObject* AsNdbObject() override { return this; }
    const NdbObject* AsNdbObject() const override { return this; }

    // Marked whenever a parameter of the element changes.
    RegenDataId GetParametersRegenDataId() const;

    // Called by the document when it takes the element.
    void AttachToDocument(IDocument* document, const ElementId& id);

protected:
    ElementImpl* GetElementImplObject() const { return m_impl.get(); }
    // Protected here; Element::SetClassificationUid is the public way in.
    void SetClassificationGuid(const Guid& guid);
    // Told after a parameter of the element changed.
    virtual void OnParametersChanged() {}

private:
    friend class ElementImpl;
    friend void RegisterModelClassSchemas();

    // A view with no data of its own: getters read the element's fields, and setters announce each
    // write in the element's name.
    class BasicInformation final : public IElementBasicInformation {
    public:
        explicit BasicInformation(ElementDefaultImpl& owner) : m_owner(owner) {}
        UniIdentity GetCategoryUid() const override { return UniIdentity(m_owner.m_categoryGuid); }
        void SetCategoryUid(const UniIdentity& category) override;
        std::wstring GetName() const override { return m_owner.m_name; }
        void SetName(const std::wstring& name) override;
        UniIdentity GetImplementationUid() const override { return UniIdentity(m_owner.m_implementationUid); }
        void SetImplementationUid(const UniIdentity& uid) override;
        ElementId GetElementId() const override { return m_owner.m_elementId; }
        UniIdentity GetBuiltInUid() const override { return UniIdentity(m_owner.m_builtInUid); }
        void SetBuiltInUid(const UniIdentity& uid) override;

    private:
        ElementDefaultImpl& m_owner;
    };

    // Unlike BasicInformation it owns something, the current shape, and uses the element only for
    // its id and document.
    class ModelShape final : public IElementModelShape {
    public:
        explicit ModelShape(ElementDefaultImpl& owner) : m_owner(owner) {}
        ~ModelShape() override;
        RegenDataId GetRegenDataId() const override;
        void SetGraphicsElementShape(OwnerPtr<IGraphicsElementShape> shape) override;
        const IGraphicsElementShape* GetGraphicsElementShape() const override { return m_shape.get(); }

    private:
        ElementDefaultImpl& m_owner;
        OwnerPtr<IGraphicsElementShape> m_shape;
    };

    // Defined in the source file, so the members below can only hold them by pointer, and those
    // pointers can be null.
    class Parameters;
    class ConstraintBehavior;

    // Persisted state.
    ElementId m_elementId;
    Guid m_categoryGuid;
    std::wstring m_name;
    Guid m_implementationUid;
    Guid m_classificationUid;
    Guid m_builtInUid;
    // Searched from the front by definition guid. SetParameter appends an entry only when the
    // search finds none, so it never adds a second one for the same guid.
    NdbOwnerVector<ElementParameterValue> m_parameterValues;
    // AddConstraintId keeps out invalid and repeated ids.
    NdbVector<NdbElementIdItem> m_constraintIds;

    // Not owned. Null until AttachToDocument sets it.
    IDocument* m_document = nullptr;
    // Passing *this before construction has finished works because the helper constructors only
    // store the reference and read nothing through it.
    BasicInformation m_basicInformation{*this};
    ModelShape m_modelShape{*this};
    // Members are destroyed in reverse order, so m_impl goes first, then these two helpers, while
    // the fields they refer to still exist. Keep them below the state they use.
    OwnerPtr<Parameters> m_parameters;
    OwnerPtr<ConstraintBehavior> m_constraintBehavior;
    OwnerPtr<ElementImpl> m_impl;
};

} // namespace vexo
