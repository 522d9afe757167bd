// Base of the builders that make an element's solids: a builder is made for one build, knows the
// element it builds for, and hands its bodies out through its own entry points. The owner may be
// null (a builder used without an element); the builder never owns it. A builder that builds in
// its constructor leaves its body in the result slot, from which the caller takes it.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"

namespace vexo {

class IElement;

class BodyBuilder {
public:
    explicit BodyBuilder(IElement* owner) : m_owner(owner) {}
    virtual ~BodyBuilder();

    BodyBuilder(const BodyBuilder&) = delete;
    BodyBuilder& operator=(const BodyBuilder&) = delete;

    IElement* GetOwner() const { return m_owner; }

    // Hands the result body over; empty when the builder made none or it was taken already.
    OwnerPtr<IGraphicsBRepBody> ReleaseResultBody();

protected:
    // Replaces the result body (an empty one clears the slot).
    void SetResultBody(OwnerPtr<IGraphicsBRepBody> body);

private:
    IElement* m_owner;
    OwnerPtr<IGraphicsBRepBody> m_resultBody;
};

} // namespace vexo
