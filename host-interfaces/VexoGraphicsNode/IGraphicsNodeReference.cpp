/*
 * Creates, copies and compares node references and registers the schemas they are persisted with.
 * Both factories lead to the path constructor, which stores the ids as 64-bit items in m_path; the
 * getters turn these back into GraphicsNodeId values. Schema registration is run by a static
 * object at the end, during static initialisation.
 */
#include "VexoGraphicsNode/IGraphicsNodeReference.h"

namespace vexo {

OwnerPtr<IGraphicsNodeReference> IGraphicsNodeReference::Create(const ElementId& elementId, const GraphicsNodeId& nodeId,
                                                                 GraphicsNodeReferenceType type)
{
    return NewOwnerPtr<GraphicsNodeReference>(elementId, nodeId, type);
}

OwnerPtr<IGraphicsNodeReference> IGraphicsNodeReference::Create(const ElementId& elementId,
                                                                 const std::vector<GraphicsNodeId>& nodePath,
                                                                 GraphicsNodeReferenceType type)
{
    return NewOwnerPtr<GraphicsNodeReference>(elementId, nodePath, type);
}

// Delegates with a path of one id, so a reference made from id 5 equals one made from the path
// {5}.
GraphicsNodeReference::GraphicsNodeReference(const ElementId& elementId, const GraphicsNodeId& nodeId,
                                             GraphicsNodeReferenceType type)
    : GraphicsNodeReference(elementId, std::vector<GraphicsNodeId>{nodeId}, type)
{
}

GraphicsNodeReference::GraphicsNodeReference(const ElementId& elementId, const std::vector<GraphicsNodeId>& nodePath,
                                             GraphicsNodeReferenceType type)
    : m_elementId(elementId), m_type(type)
{
    for (const GraphicsNodeId& id : nodePath) m_path.GetItemsFW().emplace_back(id.AsInt64());
}

GraphicsNodeId GraphicsNodeReference::GetGraphicsNodeId() const
{
    // For the path {101, 6} this gives 6. The count is tested first because back() must not be
    // called on an empty container.
    return m_path.GetCount() ? GraphicsNodeId(m_path.GetItems().back().Get()) : GraphicsNodeId();
}

std::vector<GraphicsNodeId> GraphicsNodeReference::GetGraphicsNodeIdPath() const
{
    std::vector<GraphicsNodeId> path;
    for (const NdbInt64Item& i : m_path.GetItems()) path.emplace_back(i.Get());
    return path;
}

OwnerPtr<IGraphicsNodeReference> GraphicsNodeReference::Clone() const
{
    // Only element id, path and type travel to the copy, through the path constructor; other state
    // of the base classes is not carried over.
    return NewOwnerPtr<GraphicsNodeReference>(m_elementId, GetGraphicsNodeIdPath(), GetGraphicsNodeReferenceType());
}

bool GraphicsNodeReference::IsEqual(const IGraphicsNodeReference& other) const
{
    // Reads `other` through its virtual getters, so it may be another implementation of the
    // interface. The order of the ids counts: {101, 6} differs from {6, 101}.
    return m_elementId == other.GetElementId() && GetGraphicsNodeIdPath() == other.GetGraphicsNodeIdPath() &&
           GetGraphicsNodeReferenceType() == other.GetGraphicsNodeReferenceType();
}

void RegisterGraphicsNodeSchemas()
{
    // The interface is registered first because the concrete class below names it as its parent.
    RegisterHostClassSchema<IGraphicsNodeReference, NdbObjectSchematic>(L"vexo::NdbObjectSchematic", L"IGraphicsNodeReference");
    // Properties are added only when the registration hands back a schema; on null they are
    // skipped.
    if (NdbClassSchema* s = RegisterHostClassSchema<GraphicsNodeReference, IGraphicsNodeReference>(
            L"vexo::IGraphicsNodeReference", L"GraphicsNodeReference")) {
        // The properties are bound by member offset, which needs access to private fields and
        // hence the friend declaration. The type given in each call has to match the member at
        // that offset, so change both together.
        AddHostPropertySchema<ElementId>(s, L"ElementId", VEXO_MEMBER_OFFSET(GraphicsNodeReference, m_elementId));
        AddHostPropertySchema<NdbVector<NdbInt64Item>>(s, L"NodePath", VEXO_MEMBER_OFFSET(GraphicsNodeReference, m_path),
                                                       L"vexo::NdbVector<NdbInt64Item>");
        AddHostPropertySchema<std::int32_t>(s, L"ReferenceType", VEXO_MEMBER_OFFSET(GraphicsNodeReference, m_type));
    }
}

namespace {
// Constructing this object is what triggers the registration; nothing else refers to it.
const struct GraphicsNodeSchemaRegistrar {
    GraphicsNodeSchemaRegistrar() { RegisterGraphicsNodeSchemas(); }
} g_graphicsNodeSchemaRegistrar;
} // namespace

} // namespace vexo
