// The host's base components. A module component derives from one of them, overrides what it
// needs, and is installed on its element through ElementImpl, which makes the element its owner.
#pragma once

#include "VexoDatabase/DbObjectUtils.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementComponents.h"

namespace vexo {

// Owner handling and the built-in answers shared by every component.
template <typename Interface>
class ElementComponentImpl : public NdbObjectSchematic, public Interface {
public:
    void SetOwnerElement(IElement* owner) override { m_owner = owner; }
    IElement* GetOwnerElement() override { return m_owner; }
    const IElement* GetOwnerElement() const override { return m_owner; }
    IDocument* GetDocument() const { return m_owner ? m_owner->GetDocument() : nullptr; }
    ElementId GetOwnerElementId() const { return m_owner ? m_owner->GetElementId() : ElementId::InvalidID; }

    Guid GetClassGuid() const override { return DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
    NdbSerializationBehavior GetSerializationBehavior() const override
    {
        return DbObjectUtils::GetBuiltInSerializationBehavior(this);
    }
    NdbCloneBehavior GetCloneBehavior() const override { return DbObjectUtils::GetBuiltInCloneBehavior(this); }

protected:
    ElementComponentImpl() = default;

private:
    IElement* m_owner = nullptr;
};

class ElementRegenerationBehavior : public ElementComponentImpl<IElementRegenerationComponent> {
    VEXO_NDB_HOST_CLASS(ElementRegenerationBehavior, "vexo::ElementRegenerationBehavior", NdbObjectSchematic,
                        L"8B2E4F61-3D7A-4C95-B108-5E9F2A6C1D47")
public:
    bool CanHaveRegenData() const override { return true; }
    bool CanHaveCalculators() const override { return true; }
    // The host's own behaviour contributes no calculator of its own.
    void GetCalculators(ICalculatorCollection* calculators) const override {}
};

// Moves nothing: elements that can be moved install a component that knows how.
class ElementTransformationComponent : public ElementComponentImpl<IElementTransformationComponent> {
    VEXO_NDB_HOST_CLASS(ElementTransformationComponent, "vexo::ElementTransformationComponent", NdbObjectSchematic,
                        L"D5A71C38-9E24-4B6F-8C03-7A1E5B9D2F60")
public:
    bool Translate(const IElementMoveContext& move) override { return false; }
    bool Rotate(const Vector3d& point, const Vector3d& axis, double angle) override { return false; }
    bool Scale(const Vector3d& center, float factor) override { return false; }
    bool Transform(const Matrix4d& matrix) override { return false; }
    bool CanBeMoved() const override { return true; }
    bool CanBeRotated() const override { return true; }
    bool CanBeScaled() const override { return false; }
};

// Copies the element alone.
class ElementCopyStrategyComponent : public ElementComponentImpl<IElementCopyStrategyComponent> {
    VEXO_NDB_HOST_CLASS(ElementCopyStrategyComponent, "vexo::ElementCopyStrategyComponent", NdbObjectSchematic,
                        L"19C6E3A7-4B80-4D2E-A7F5-0C8B3D6E9A12")
public:
    void Report(const ICopyContext& context, ICopyStrategyReporter& reporter) const override {}
};

// Copies the element together with the constraints that hold it.
class ElementCopyWithConstraintsStrategyComponent : public ElementCopyStrategyComponent {
    VEXO_NDB_HOST_CLASS(ElementCopyWithConstraintsStrategyComponent, "vexo::ElementCopyWithConstraintsStrategyComponent",
                        ElementCopyStrategyComponent, L"6E4D2B19-A7C3-4F85-9B60-D1E8C5A3F274")
};

} // namespace vexo
