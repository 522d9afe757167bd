// The graphics an element shows: a node owning child nodes (bodies, curves), tagged with the
// element's id and the render layer it is drawn on.
#pragma once

#include "VexoGraphicsNode/IGraphicsNode.h"

#include <vector>

namespace vexo {

class IGraphicsElementShape : public IGraphicsNode {
public:
    static OwnerPtr<IGraphicsElementShape> Create(int renderLayer);

    int GetRenderLayer() const { return m_renderLayer; }
    const ElementId& GetElementId() const { return m_elementId; }
    void SetElementId(const ElementId& id) { m_elementId = id; }

    // Takes the child; a null child is ignored.
    void AddChild(OwnerPtr<IGraphicsNode> child);
    std::size_t GetChildCount() const { return m_children.size(); }
    const IGraphicsNode* GetChild(std::size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }

    OwnerPtr<IGraphicsNode> Clone() const override;

private:
    explicit IGraphicsElementShape(int renderLayer) : m_renderLayer(renderLayer) {}
    int m_renderLayer = 0;
    ElementId m_elementId;
    std::vector<OwnerPtr<IGraphicsNode>> m_children;
};

} // namespace vexo
