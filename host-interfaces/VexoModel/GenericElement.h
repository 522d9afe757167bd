// Generic elements: elements whose meaning lies in an external object they carry (a sketch, for
// one). The external object is a persisted object owned by its element.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoModel/Element.h"

namespace vexo {

class IExternalObject : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(IExternalObject, "vexo::IExternalObject", NdbObjectSchematic, L"A83F5C12-6D9E-4B07-B2A4-E57C1D39F806")
public:
    IElement* GetOwnerElement() const { return m_owner; }
    void SetOwnerElement(IElement* owner) { m_owner = owner; }

private:
    IElement* m_owner = nullptr;
};

class IGenericElement {
public:
    static const char* ClassType();
    virtual ~IGenericElement() = default;
    virtual IExternalObject* GetExternalObject() const = 0;
    // Takes the object and makes this element its owner.
    virtual void SetExternalObject(OwnerPtr<IExternalObject> object) = 0;
};

class GenericElement : public Element, public IGenericElement {
    VEXO_NDB_HOST_CLASS_STATICS(GenericElement, "vexo::GenericElement", L"2D7B9E40-C156-4A83-9F2E-8B05D6A1C73E")
public:
    void* QueryObject(const char* classType) const override;
    IExternalObject* GetExternalObject() const override { return m_external.Get(); }
    void SetExternalObject(OwnerPtr<IExternalObject> object) override;
    void OnUnserialized() override;

private:
    friend void RegisterModelClassSchemas();
    NdbOwnedObject<IExternalObject> m_external;
};

} // namespace vexo
