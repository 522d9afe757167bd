/*
 * Moves a builder's single result body into and out of its slot, and defines the base's virtual
 * destructor.
 */
#include "VexoModel/BodyBuilder.h"

#include <utility>

namespace vexo {

BodyBuilder::~BodyBuilder() = default;

OwnerPtr<IGraphicsBRepBody> BodyBuilder::ReleaseResultBody() { return std::move(m_resultBody); }

void BodyBuilder::SetResultBody(OwnerPtr<IGraphicsBRepBody> body) { m_resultBody = std::move(body); }

} // namespace vexo
