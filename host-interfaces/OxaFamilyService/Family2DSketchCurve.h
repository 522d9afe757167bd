// What every curve of a 2-D family sketch keeps and does, shared by the concrete curve classes:
// its sketch, coedge id, slope arrow and reference flag (persisted by each concrete class), its
// place in the sketch plane, the cached curve in space, and the marks of the sketch's data id.
#pragma once

#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoFoundation/Bool.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IElementParentReporter.h"

#include <cstdint>

namespace tesk {

struct Family2DSketchCurveData {
    vexo::ElementId sketchId;
    std::int32_t coedgeId = -1;
    vexo::ElementId slopeArrowId;
    vexo::Bool isReference = 0;
};

namespace sketchcurve {
// The sketch `sketchId` of the document of `owner`, or null.
IFamilySketch2D* SketchOf(const vexo::IElement* owner, const vexo::ElementId& sketchId);
// The coordinate system of that sketch's plane; the world system when there is none.
vexo::Coordinate3d PlaneOf(const vexo::IElement* owner, const vexo::ElementId& sketchId);
void MarkSketch(const vexo::IElement* owner, const vexo::ElementId& sketchId);
void Announce(const vexo::NdbObject* object, bool post);
vexo::Vector2d ToPlane(const vexo::Coordinate3d& frame, const vexo::Vector3d& world);
vexo::Vector3d ToWorld(const vexo::Coordinate3d& frame, const vexo::Vector2d& local);
} // namespace sketchcurve

template <typename Interface>
class Family2DSketchCurveImpl : public vexo::IExternalObject, public Interface {
public:
    vexo::ElementId GetElementId() const override
    {
        const vexo::IElement* owner = IExternalObject::GetOwnerElement();
        return owner ? owner->GetElementId() : vexo::ElementId::InvalidID;
    }
    vexo::IElement* GetElement() const override { return IExternalObject::GetOwnerElement(); }
    vexo::IElement* GetOwnerElement() const override { return IExternalObject::GetOwnerElement(); }
    vexo::ElementId GetSketchId() const override { return m_common.sketchId; }
    IFamilySketch2D* GetSketch() const override { return sketchcurve::SketchOf(GetElement(), m_common.sketchId); }

    const vexo::IGraphicsCurve3d* GetGeometryCurve() const override
    {
        const vexo::Coordinate3d frame = PlaneCoordinate();
        if (!m_cacheBuilt || m_cacheVersion != m_version || m_cacheFrame != frame) {
            m_cache = MakeCurve3d(frame);
            if (m_cache) m_cache->SetId(IFamily2DSketchCurve::CurveNodeId);
            m_cacheFrame = frame;
            m_cacheVersion = m_version;
            m_cacheBuilt = true;
        }
        return m_cache.get();
    }

    int GetCoedgeId() const override { return m_common.coedgeId; }
    void SetCoedgeId(int coedgeId) override
    {
        Write([&] { m_common.coedgeId = coedgeId; });
    }
    vexo::ElementId GetSlopeArrowId() const override { return m_common.slopeArrowId; }
    void SetSlopeArrowId(const vexo::ElementId& slopeArrowId) override
    {
        Write([&] { m_common.slopeArrowId = slopeArrowId; });
    }
    bool IsReferenceLine() const override { return m_common.isReference != 0; }

    // Host side: set once when the curve is made.
    void InitializeCurve(const vexo::ElementId& sketchId, bool isReference)
    {
        m_common.sketchId = sketchId;
        m_common.isReference = isReference ? 1 : 0;
    }

    void ReportParents(vexo::IElementParentReporter& reporter) const override
    {
        reporter.ReportStrongParent(m_common.sketchId);
        if (m_common.slopeArrowId.GetIsValidId()) reporter.ReportParent(m_common.slopeArrowId);
    }
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds) override
    {
        if (deletedIds.count(m_common.slopeArrowId)) SetSlopeArrowId(vexo::ElementId::InvalidID);
    }
    void OnOwnerParametersChanged() override { sketchcurve::MarkSketch(GetElement(), m_common.sketchId); }

protected:
    vexo::Coordinate3d PlaneCoordinate() const { return sketchcurve::PlaneOf(GetElement(), m_common.sketchId); }
    virtual vexo::OwnerPtr<vexo::IGraphicsCurve3d> MakeCurve3d(const vexo::Coordinate3d& frame) const = 0;

    // A persisted change: announced, then the sketch's data id marked.
    template <typename F>
    void Write(F&& change)
    {
        sketchcurve::Announce(this, false);
        change();
        ++m_version;
        sketchcurve::Announce(this, true);
        sketchcurve::MarkSketch(GetElement(), m_common.sketchId);
    }

    Family2DSketchCurveData m_common;

private:
    std::uint64_t m_version = 0;
    mutable vexo::OwnerPtr<vexo::IGraphicsCurve3d> m_cache;
    mutable vexo::Coordinate3d m_cacheFrame;
    mutable std::uint64_t m_cacheVersion = 0;
    mutable bool m_cacheBuilt = false;
};

} // namespace tesk
