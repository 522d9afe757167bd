/*
 * Makes, copies and changes graphics bodies that own a kernel body. Merging, final processing and
 * transforming share one path: an occ function builds a new kernel body from the old one, and only
 * a non-null result replaces m_body. A failed kernel call therefore leaves the old geometry in
 * place.
 */
#include "VexoGraphicsNode/IGraphicsBRepBody.h"

#include "VexoGeometryInterface/internal/BodyOperations.h"

namespace vexo {

OwnerPtr<IGraphicsBRepBody> IGraphicsBRepBody::Create(OwnerPtr<IBody> body)
{
    return OwnerPtr<IGraphicsBRepBody>(new IGraphicsBRepBody(std::move(body)));
}

IGraphicsBRepBody::IGraphicsBRepBody(OwnerPtr<IBody> body) : m_body(std::move(body)) {}

// OwnerPtr has a single owner, so the kernel body is cloned rather than shared. A failed clone
// leaves m_body null here; Clone() detects that.
IGraphicsBRepBody::IGraphicsBRepBody(const IGraphicsBRepBody& other)
    : IGraphicsNode(other), m_body(other.m_body ? other.m_body->Clone() : nullptr)
{
}

IGraphicsBRepBody::~IGraphicsBRepBody() = default;

OwnerPtr<IGraphicsNode> IGraphicsBRepBody::Clone() const
{
    OwnerPtr<IGraphicsBRepBody> copy(new IGraphicsBRepBody(*this));
    // A kernel body that could not be copied would turn the copy into an empty body unnoticed.
    if (m_body && !copy->m_body) return nullptr;
    return copy;
}

bool IGraphicsBRepBody::Merge(const IGraphicsBRepBody* body)
{
    if (!body || !body->m_body) return true;
    // m_body may be null here, and is then passed to Collect as a null first part.
    OwnerPtr<IBody> merged = occ::Collect({m_body.get(), body->m_body.get()});
    if (!merged) return false;
    m_body = std::move(merged);
    return true;
}

bool IGraphicsBRepBody::Merge(const std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies)
{
    std::vector<const IBody*> parts{m_body.get()};
    for (const auto& b : bodies)
        if (b && b->m_body) parts.push_back(b->m_body.get());
    // Slot 0 is this body's own part, even when null, so a size of 1 means the list added nothing
    // and the kernel call is skipped.
    if (parts.size() == 1) return true;
    OwnerPtr<IBody> merged = occ::Collect(parts);
    if (!merged) return false;
    m_body = std::move(merged);
    return true;
}

bool IGraphicsBRepBody::FinalProcess()
{
    if (!m_body) return false;
    OwnerPtr<IBody> unified = occ::UnifySameDomain(*m_body);
    if (!unified) return false;
    m_body = std::move(unified);
    return true;
}

bool IGraphicsBRepBody::Transform(const Matrix4d& matrix)
{
    if (!m_body) return false;
    OwnerPtr<IBody> moved = occ::Transformed(*m_body, matrix);
    if (!moved) return false;
    m_body = std::move(moved);
    return true;
}

} // namespace vexo
