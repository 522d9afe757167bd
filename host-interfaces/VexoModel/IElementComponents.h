// The interface views of the components an element installs on itself: regeneration (hands
// calculators to the regenerator), transformation (moves the element) and copy strategy.
#pragma once

#include "VexoDatabase/DbObjectUtils.h"
#include "VexoFoundation/Guid.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector3d.h"

namespace vexo {

// The element is passed around here as a pointer or a reference to a declared class, so an
// implementation has to include the full definitions itself. One base carries identity, storage
// behavior and the link to the owner, and each derived interface adds a single task on top of it.
class IElement;
class ICalculatorCollection;
class IElementMoveContext;
class ICopyContext;
class ICopyStrategyReporter;

class IElementComponent {
public:
    virtual ~IElementComponent() = default;
    virtual const char* ObjectKind() const = 0;
    // The result is untyped, so the caller must cast it to exactly the type it asked for.
    virtual void* QueryObject(const char* classType) const = 0;
    virtual Guid GetClassGuid() const = 0;
    virtual NdbSerializationBehavior GetSerializationBehavior() const = 0;
    virtual NdbCloneBehavior GetCloneBehavior() const = 0;
    virtual void SetOwnerElement(IElement* owner) = 0;
    virtual IElement* GetOwnerElement() = 0;
    // A const component hands out its owner for reading only.
    virtual const IElement* GetOwnerElement() const = 0;
};

class IElementRegenerationComponent : public IElementComponent {
public:
    virtual bool CanHaveRegenData() const = 0;
    virtual bool CanHaveCalculators() const = 0;
    // Calculators go into the collection passed in; nothing is returned.
    virtual void GetCalculators(ICalculatorCollection* calculators) const = 0;
};

class IElementTransformationComponent : public IElementComponent {
public:
    virtual bool Translate(const IElementMoveContext& move) = 0;
    virtual bool Rotate(const Vector3d& point, const Vector3d& axis, double angle) = 0;
    // The factor is a float, unlike the double angle of Rotate, and an override must keep that
    // type.
    virtual bool Scale(const Vector3d& center, float factor) = 0;
    virtual bool Transform(const Matrix4d& matrix) = 0;
    virtual bool CanBeMoved() const = 0;
    virtual bool CanBeRotated() const = 0;
    virtual bool CanBeScaled() const = 0;
};

class IElementCopyStrategyComponent : public IElementComponent {
public:
    virtual void Report(const ICopyContext& context, ICopyStrategyReporter& reporter) const = 0;
};

} // namespace vexo
