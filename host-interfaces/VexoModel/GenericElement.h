// Generic elements: elements whose meaning lies in an external object they carry (a sketch, a
// sketch curve, a constraint). The external object is a persisted object owned by its element;
// the element hands its parents, the deletion of weak parents, parameter changes and moves on to it.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoModel/Element.h"
#include "VexoModel/ElementComponents.h"

#include <set>

namespace vexo {

class IElementParentReporter;

class IExternalObject : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(IExternalObject, "vexo::IExternalObject", NdbObjectSchematic, L"A83F5C12-6D9E-4B07-B2A4-E57C1D39F806")
public:
    IElement* GetOwnerElement() const { return m_owner; }
    void SetOwnerElement(IElement* owner) { m_owner = owner; }

    // What the owning element asks of the object it carries; by default nothing.
    virtual void ReportParents(IElementParentReporter& reporter) const {}
    virtual void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) {}
    virtual void OnOwnerParametersChanged() {}
    // Moves the object rigidly; false (nothing moved) when it cannot be moved.
    virtual bool Transform(const Matrix4d& matrix) { return false; }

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
    // Installs the transformation component that moves the external object.
    GenericElement();
    void* QueryObject(const char* classType) const override;
    IExternalObject* GetExternalObject() const override { return m_external.Get(); }
    void SetExternalObject(OwnerPtr<IExternalObject> object) override;
    void OnUnserialized() override;

    void ReportParents(IElementParentReporter& reporter) const override;
    void UpdateForWeakParentDeletion(const std::set<ElementId>& deletedIds) override;

protected:
    void OnParametersChanged() override;

private:
    friend void RegisterModelClassSchemas();
    NdbOwnedObject<IExternalObject> m_external;
};

// Moves a generic element by moving its external object. Scaling is not offered.
class GenericElementTransformationComponent final : public ElementTransformationComponent {
    VEXO_NDB_HOST_CLASS(GenericElementTransformationComponent, "vexo::GenericElementTransformationComponent",
                        ElementTransformationComponent, L"D5A71C38-9E24-4B6F-8C03-7A1E5B9D2F61")
public:
    bool Translate(const IElementMoveContext& move) override;
    bool Rotate(const Vector3d& point, const Vector3d& axis, double angle) override;
    bool Transform(const Matrix4d& matrix) override;
    bool CanBeScaled() const override { return false; }
};

} // namespace vexo
