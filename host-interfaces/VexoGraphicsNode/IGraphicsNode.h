// Base of everything the host draws or keeps as graphics: bodies, curves, planes, element shapes.
// A node can be cloned; a clone is cast to the kind the caller needs (dynamic_cast), and a cast
// that does not fit gives null. Each node carries its id within its owner and the graphics style
// and material it is shown with.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoFoundation/OwnerPtr.h"

namespace vexo {

class IGraphicsNode {
public:
    virtual ~IGraphicsNode() = default;

    virtual OwnerPtr<IGraphicsNode> Clone() const = 0;

    const GraphicsNodeId& GetId() const { return m_id; }
    void SetId(const GraphicsNodeId& id) { m_id = id; }
    const ElementId& GetGraphicsStyleId() const { return m_styleId; }
    void SetGraphicsStyleId(const ElementId& id) { m_styleId = id; }
    const ElementId& GetGraphicsMaterialId() const { return m_materialId; }
    void SetGraphicsMaterialId(const ElementId& id) { m_materialId = id; }

protected:
    IGraphicsNode() = default;
    IGraphicsNode(const IGraphicsNode&) = default;
    IGraphicsNode& operator=(const IGraphicsNode&) = default;

private:
    GraphicsNodeId m_id;
    ElementId m_styleId;
    ElementId m_materialId;
};

// Clones `node` as the kind T; null when the node is null or not a T.
template <typename T>
OwnerPtr<T> CloneAs(const IGraphicsNode* node)
{
    if (!node) return nullptr;
    OwnerPtr<IGraphicsNode> copy = node->Clone();
    if (T* typed = dynamic_cast<T*>(copy.get())) {
        copy.release();
        return OwnerPtr<T>(typed);
    }
    return nullptr;
}

} // namespace vexo
