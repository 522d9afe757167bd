// Base of the builders that make an element's solids: a builder is made for one build, knows the
// element it builds for, and hands its bodies out through its own entry points. The owner may be
// null (a builder used without an element); the builder never owns it.
#pragma once

namespace vexo {

class IElement;

class BodyBuilder {
public:
    explicit BodyBuilder(IElement* owner) : m_owner(owner) {}
    virtual ~BodyBuilder();

    BodyBuilder(const BodyBuilder&) = delete;
    BodyBuilder& operator=(const BodyBuilder&) = delete;

    IElement* GetOwner() const { return m_owner; }

private:
    IElement* m_owner;
};

} // namespace vexo
