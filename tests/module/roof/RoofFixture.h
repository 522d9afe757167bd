// Roof family documents for the roof tests: outlines drawn as boundary sketches (on the level
// plane or any plane), each edge's roof settings, slope arrows, a body factory that records what
// the roof hands it, fake bodies, and the host log the roof writes its input to.
#pragma once

#include "FamRoof.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoModel/Document.h"

#include <functional>
#include <string>
#include <vector>

namespace rooftest {

using Outline = std::vector<vexo::Vector2d>;

// A sketch and its boundary lines, edge i running from point i to point i + 1 of its loop.
struct RoofSketch {
    tesk::FamilySketch2D* sketch = nullptr;
    tesk::IFamilySketchPlane* plane = nullptr;
    std::vector<tesk::IFamily2DSketchLine*> edges;
    vexo::ElementId Id() const { return sketch ? sketch->GetElementId() : vexo::ElementId::InvalidID; }
};

// A new sketch on a new sketch plane at `coordinate`, the outer loop first, then each hole.
RoofSketch DrawSketch(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                      const std::vector<Outline>& loops);
// The same on the document's level plane (the work plane of the base-level view).
RoofSketch DrawOnLevel(vexo::IDocument* document, const std::vector<Outline>& loops);

// Roof settings of one boundary curve's owner.
void SetEdge(tesk::IFamily2DSketchCurve* curve, double offset, bool defineSlope, double slopeAngle);
// Every edge of the sketch defines `angle`.
void SlopeAll(const RoofSketch& s, double angle);

// A slope arrow from `start` to `end` (points of the sketch plane) linked to `edge`; mode 0
// rises from `startHeight` to `endHeight`, mode 1 by `angle`.
tesk::Family2DSketchSlopeLine* AddArrow(vexo::IDocument* document, const RoofSketch& s, tesk::IFamily2DSketchCurve* edge,
                                        const vexo::Vector2d& start, const vexo::Vector2d& end, int mode,
                                        double startHeight, double endHeight, double angle);

// Builds in the plane `coordinate` a point given in its own coordinates.
vexo::Vector3d World(const vexo::Coordinate3d& coordinate, const vexo::Vector2d& local);

Outline Rect(double x0, double y0, double x1, double y1);

// What the roof handed the body factory in one call.
struct FactoryCall {
    vexo::Coordinate3d coordinate;
    std::wstring outline;
    int loops = 0;
    std::vector<double> angles;
    std::vector<double> heights;
    double thickness = 0;
    std::wstring* errorText = nullptr;
    int eaveMode = -1;
    double fascia = -1;
    std::vector<int> coedgeIds;
    std::vector<vexo::SlopeArrowData> slopeArrows;
};

// A body factory that records each call and answers what `answer` makes (nothing by default),
// writing `reason` into the error text.
class RecordingFactory final : public vexo::IBodyFactory {
public:
    RecordingFactory(std::vector<FactoryCall>& calls, std::function<vexo::OwnerPtr<vexo::IBody>()> answer,
                     std::wstring reason)
        : m_calls(calls), m_answer(std::move(answer)), m_reason(std::move(reason))
    {
    }
    vexo::OwnerPtr<vexo::IBody> CreateRoofBody(const vexo::Coordinate3d& coordinate, const vexo::IPolygon* outline,
                                               const std::vector<double>& angles, const std::vector<double>& heights,
                                               double thickness, std::wstring* errorText, int eaveMode, double fascia,
                                               const std::vector<int>& coedgeIds,
                                               const std::vector<vexo::SlopeArrowData>& slopeArrows) const override;

private:
    std::vector<FactoryCall>& m_calls;
    std::function<vexo::OwnerPtr<vexo::IBody>()> m_answer;
    std::wstring m_reason;
};

// Installs a recording factory as the host's body factory.
void RecordFactoryCalls(std::vector<FactoryCall>& calls, std::function<vexo::OwnerPtr<vexo::IBody>()> answer = nullptr,
                        std::wstring reason = L"");

// A body of `faces` faces and `edges` edges without geometry; `missingFace` (when >= 0) is a face
// the body does not give.
vexo::OwnerPtr<vexo::IBody> FakeBody(int faces, int edges, int missingFace = -1);
// The graphics node ids of a body's faces, then its edges.
std::vector<std::int64_t> NodeIds(const vexo::IBody& body);

// The lines the host log holds.
std::vector<std::wstring> LogLines();

class RoofFamilyTest : public vexo::testing::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A roof on the sketch, regenerated once.
    tesk::FamRoof* MakeRoof(const RoofSketch& s, bool regenerate = true);
    // Adds the family parameter FloorOrRoofThickness with `value`, as the roof template makes it.
    void AddThicknessParameter(double value);
    bool SetThicknessParameter(double value);

    vexo::OwnerPtr<vexo::Document> doc;
};

// The volume of the roof's body, 0 without one.
double Volume(const tesk::FamRoof& roof);

} // namespace rooftest
