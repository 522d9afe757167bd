// References to graphics nodes of elements, as dimensions and constraints hold them: an element
// id, the path of graphics node ids to the node (usually one id: a plane's or a line's node 1, a
// sketch plane's axis 0 or 1; {101, 6} names the plane through a reference line), and what part
// of the node is meant. References are persisted with the dimension or constraint that owns them.
#pragma once

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoDatabase/NdbVector.h"
#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoFoundation/OwnerPtr.h"

#include <cstdint>
#include <vector>

namespace vexo {

enum GraphicsNodeReferenceType : std::int32_t {
    GNRT_Whole = 0,       // the node itself: a plane, a line as a whole
    GNRT_StartPoint = 1,  // a line's or arc's start point
    GNRT_EndPoint = 2,    // its end point
    GNRT_CenterPoint = 3, // an arc's centre
};

class IGraphicsNodeReference : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(IGraphicsNodeReference, "vexo::IGraphicsNodeReference", NdbObjectSchematic,
                        L"1C5A9E72-40B3-4D6F-8E21-A9D07F3B6C01")
public:
    static OwnerPtr<IGraphicsNodeReference> Create(const ElementId& elementId, const GraphicsNodeId& nodeId,
                                                   GraphicsNodeReferenceType type);
    static OwnerPtr<IGraphicsNodeReference> Create(const ElementId& elementId, const std::vector<GraphicsNodeId>& nodePath,
                                                   GraphicsNodeReferenceType type);

    virtual ElementId GetElementId() const = 0;
    // The last id of the path; -1 for an empty path.
    virtual GraphicsNodeId GetGraphicsNodeId() const = 0;
    virtual std::vector<GraphicsNodeId> GetGraphicsNodeIdPath() const = 0;
    virtual GraphicsNodeReferenceType GetGraphicsNodeReferenceType() const = 0;
    virtual void SetGraphicsNodeReferenceType(GraphicsNodeReferenceType type) = 0;
    virtual OwnerPtr<IGraphicsNodeReference> Clone() const = 0;
    // Same element, path and type.
    virtual bool IsEqual(const IGraphicsNodeReference& other) const = 0;

protected:
    IGraphicsNodeReference() = default;
};

class GraphicsNodeReference final : public IGraphicsNodeReference {
    VEXO_NDB_HOST_CLASS(GraphicsNodeReference, "vexo::GraphicsNodeReference", IGraphicsNodeReference,
                        L"1C5A9E72-40B3-4D6F-8E21-A9D07F3B6C02")
public:
    GraphicsNodeReference() = default;
    GraphicsNodeReference(const ElementId& elementId, const GraphicsNodeId& nodeId, GraphicsNodeReferenceType type);
    GraphicsNodeReference(const ElementId& elementId, const std::vector<GraphicsNodeId>& nodePath,
                          GraphicsNodeReferenceType type);

    ElementId GetElementId() const override { return m_elementId; }
    GraphicsNodeId GetGraphicsNodeId() const override;
    std::vector<GraphicsNodeId> GetGraphicsNodeIdPath() const override;
    GraphicsNodeReferenceType GetGraphicsNodeReferenceType() const override
    {
        return static_cast<GraphicsNodeReferenceType>(m_type);
    }
    void SetGraphicsNodeReferenceType(GraphicsNodeReferenceType type) override { m_type = type; }
    OwnerPtr<IGraphicsNodeReference> Clone() const override;
    bool IsEqual(const IGraphicsNodeReference& other) const override;

private:
    friend void RegisterGraphicsNodeSchemas();
    ElementId m_elementId;
    NdbVector<NdbInt64Item> m_path;
    std::int32_t m_type = GNRT_Whole;
};

} // namespace vexo
