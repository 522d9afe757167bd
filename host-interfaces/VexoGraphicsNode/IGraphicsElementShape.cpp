/*
 * Creates element shapes, gathers their children and copies the whole tree, each child being
 * copied through its own virtual Clone.
 */
#include "VexoGraphicsNode/IGraphicsElementShape.h"

namespace vexo {

OwnerPtr<IGraphicsElementShape> IGraphicsElementShape::Create(int renderLayer)
{
    return OwnerPtr<IGraphicsElementShape>(new IGraphicsElementShape(renderLayer));
}

void IGraphicsElementShape::AddChild(OwnerPtr<IGraphicsNode> child)
{
    if (child) m_children.push_back(std::move(child));
}

OwnerPtr<IGraphicsNode> IGraphicsElementShape::Clone() const
{
    // The constructor sets only the layer, so the remaining fields are carried over one by one; a
    // new member needs its own line here.
    OwnerPtr<IGraphicsElementShape> copy(new IGraphicsElementShape(m_renderLayer));
    copy->SetId(GetId());
    copy->SetGraphicsStyleId(GetGraphicsStyleId());
    copy->SetGraphicsMaterialId(GetGraphicsMaterialId());
    copy->m_elementId = m_elementId;
    for (const auto& c : m_children) copy->m_children.push_back(c->Clone());
    return copy;
}

} // namespace vexo
