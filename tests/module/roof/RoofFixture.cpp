/*
 * Draws roof boundary sketches into a family document, puts slope data on their edges, swaps the
 * host's body factory for a recorder, and reads results back as volumes, node ids or log lines.
 * SetUp makes the document; a test then draws a sketch, and the RoofSketch it gets carries the
 * pointers that the edge, arrow and roof helpers take. Edges and arrows are set before MakeRoof,
 * whose regeneration should see them. The recorder and the fake bodies stand apart from the
 * document and let a test choose what the factory answers.
 */
#include "RoofFixture.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/OxaModelViewUtil.h"

#include <fstream>
#include <sstream>

namespace rooftest {

// The local z is fixed at 0, so the result lies in the plane itself. With unturned axes and an
// origin at (0, 0, 300), the local point (5000, 1000) becomes (5000, 1000, 300).
vexo::Vector3d World(const vexo::Coordinate3d& coordinate, const vexo::Vector2d& local)
{
    return coordinate.GetWorldPoint({local.X(), local.Y(), 0.0});
}

RoofSketch DrawSketch(vexo::IDocument* document, const vexo::Coordinate3d& coordinate, const std::vector<Outline>& loops)
{
    RoofSketch s;
    s.plane = tesk::IFamilySketchPlane::Create(document, coordinate);
    // A failed plane or sketch ends the drawing with no edges; Id() then gives InvalidID, since
    // the sketch pointer is still null.
    if (!s.plane) return s;
    s.sketch = tesk::FamilySketch2D::Create(document, s.plane->GetElementId());
    if (!s.sketch) return s;
    // The sketch is created from the plane's id, so the link back can only be set once the sketch
    // exists.
    s.plane->SetSketchId(s.sketch->GetElementId());
    // The modulo closes each loop: with 4 points, edge 3 runs from point 3 to point (3 + 1) % 4 =
    // 0. All loops share one flat edge list, so after a 4-point outer loop the first hole starts
    // at edge 4.
    for (const Outline& loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i)
            s.edges.push_back(tesk::IFamily2DSketchLine::Create(document, s.sketch->GetElementId(), s.plane->GetElementId(),
                                                                World(coordinate, loop[i]),
                                                                World(coordinate, loop[(i + 1) % loop.size()])));
    return s;
}

RoofSketch DrawOnLevel(vexo::IDocument* document, const std::vector<Outline>& loops)
{
    const vexo::IModelView* level = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_BaseLevel");
    RoofSketch s = DrawSketch(document, vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(level), loops);
    if (s.plane) s.plane->SetReferencePlaneId(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(level));
    return s;
}

void SetEdge(tesk::IFamily2DSketchCurve* curve, double offset, bool defineSlope, double slopeAngle)
{
    // The settings live on the element that owns the curve. All three are written on each call, so
    // a later call replaces an earlier one: SlopeAll followed by SetEdge(e, 0, false, 0) leaves e
    // without a slope. Angles are in radians.
    vexo::IElementParameters* p = curve->GetElement()->GetElementParameters();
    p->SetParameter(GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid(),
                    vexo::NewOwnerPtr<vexo::ParameterValueDouble>(offset));
    p->SetParameter(GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter()->GetUid(),
                    vexo::NewOwnerPtr<vexo::ParameterValueBool>(defineSlope));
    p->SetParameter(GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter()->GetUid(),
                    vexo::NewOwnerPtr<vexo::ParameterValueDouble>(slopeAngle));
}

void SlopeAll(const RoofSketch& s, double angle)
{
    // This also resets each offset to 0, so settings for single edges must come after it.
    for (tesk::IFamily2DSketchLine* e : s.edges) SetEdge(e, 0.0, true, angle);
}

tesk::Family2DSketchSlopeLine* AddArrow(vexo::IDocument* document, const RoofSketch& s, tesk::IFamily2DSketchCurve* edge,
                                        const vexo::Vector2d& start, const vexo::Vector2d& end, int mode,
                                        double startHeight, double endHeight, double angle)
{
    // The sketch must have been drawn successfully, as its plane and sketch are used here without
    // a test.
    const vexo::Coordinate3d& c = s.plane->GetCoordinate();
    auto* line = tesk::IFamily2DSketchSlopeLine::Create(document, s.sketch->GetElementId(), s.plane->GetElementId(),
                                                        World(c, start), World(c, end));
    // The setters below are reached through the concrete class. A null line or another type ends
    // here, before the edge is linked to anything.
    auto* arrow = dynamic_cast<tesk::Family2DSketchSlopeLine*>(line);
    if (!arrow) return nullptr;
    arrow->SetDefinitionMode(mode);
    arrow->SetStartHeight(startHeight);
    arrow->SetEndHeight(endHeight);
    arrow->SetSlopeAngle(angle);
    // The edge refers to the arrow by id. Its own slope should be off, because a roof whose edge
    // has both a slope and an arrow defining one is refused.
    edge->SetSlopeArrowId(arrow->GetElementId());
    return arrow;
}

// With x0 < x1 and y0 < y1 the points run counter-clockwise, so edge 0 is the side at y0, 1 at x1,
// 2 at y1 and 3 at x0. In Rect(0, 0, 10000, 6000), edges 1 and 3 are the short sides.
Outline Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

vexo::OwnerPtr<vexo::IBody> RecordingFactory::CreateRoofBody(const vexo::Coordinate3d& coordinate,
                                                             const vexo::IPolygon* outline,
                                                             const std::vector<double>& angles,
                                                             const std::vector<double>& heights, double thickness,
                                                             std::wstring* errorText, int eaveMode, double fascia,
                                                             const std::vector<int>& coedgeIds,
                                                             const std::vector<vexo::SlopeArrowData>& slopeArrows) const
{
    // The call is recorded before it is answered, so a refused one is kept too. The outline is
    // stored as text, independent of the polygon's lifetime; a null one becomes an empty text with
    // 0 loops. The errorText pointer shows only what was passed and may dangle after the call.
    m_calls.push_back(FactoryCall{coordinate, outline ? outline->ToString() : L"", outline ? outline->GetLoopCount() : 0,
                                  angles, heights, thickness, errorText, eaveMode, fascia, coedgeIds, slopeArrows});
    // The caller's text stays untouched when there is no reason to give. This does not depend on
    // the answer, so a body and a reason can come together.
    if (errorText && !m_reason.empty()) *errorText = m_reason;
    // An empty std::function would throw when called, hence the test.
    return m_answer ? m_answer() : nullptr;
}

void RecordFactoryCalls(std::vector<FactoryCall>& calls, std::function<vexo::OwnerPtr<vexo::IBody>()> answer,
                        std::wstring reason)
{
    // The factory keeps a reference to `calls`, so the vector must live as long as the factory can
    // be called.
    vexo::GeometryFactoryManager::Get()->SetBodyFactory(
        std::make_unique<RecordingFactory>(calls, std::move(answer), std::move(reason)));
}

namespace {

// A face or edge that keeps the id it is given.
template <typename Part>
class FakePart final : public Part {
public:
    explicit FakePart(int index) : m_index(index) {}
    int GetIndex() const override { return m_index; }
    vexo::GraphicsNodeId GetGraphicsNodeId() const override { return m_id; }
    void SetGraphicsNodeId(const vexo::GraphicsNodeId& id) override { m_id = id; }

private:
    int m_index;
    vexo::GraphicsNodeId m_id;
};

// Holds its parts by value and hands out pointers into its vectors, which keep their size after
// construction, so the pointers last as long as the body.
class Fake final : public vexo::IBody {
public:
    Fake(int faces, int edges, int missingFace) : m_missingFace(missingFace)
    {
        for (int i = 0; i < faces; ++i) m_faces.emplace_back(i);
        for (int j = 0; j < edges; ++j) m_edges.emplace_back(j);
    }
    // The copy has its own parts, so node ids set on it do not reach the original.
    vexo::OwnerPtr<vexo::IBody> Clone() const override { return std::make_unique<Fake>(*this); }
    int GetFaceCount() const override { return static_cast<int>(m_faces.size()); }
    int GetEdgeCount() const override { return static_cast<int>(m_edges.size()); }
    // The missing face still counts: with 6 faces and missingFace 2, GetFaceCount gives 6,
    // GetFace(2) null, and 3 to 5 still work. The default -1 withholds nothing, as Valid has
    // already rejected negative indices.
    vexo::IFace* GetFace(int i) override { return Valid(i, m_faces) && i != m_missingFace ? &m_faces[i] : nullptr; }
    const vexo::IFace* GetFace(int i) const override { return const_cast<Fake*>(this)->GetFace(i); }
    vexo::IEdge* GetEdge(int j) override { return Valid(j, m_edges) ? &m_edges[j] : nullptr; }
    const vexo::IEdge* GetEdge(int j) const override { return const_cast<Fake*>(this)->GetEdge(j); }

private:
    template <typename T>
    static bool Valid(int i, const std::vector<T>& v)
    {
        return i >= 0 && i < static_cast<int>(v.size());
    }
    std::vector<FakePart<vexo::IFace>> m_faces;
    std::vector<FakePart<vexo::IEdge>> m_edges;
    int m_missingFace;
};

} // namespace

vexo::OwnerPtr<vexo::IBody> FakeBody(int faces, int edges, int missingFace)
{
    return std::make_unique<Fake>(faces, edges, missingFace);
}

std::vector<std::int64_t> NodeIds(const vexo::IBody& body)
{
    // Edge ids start at index GetFaceCount(). The body must give each face it counts, so one made
    // with a missing face does not fit here.
    std::vector<std::int64_t> ids;
    for (int i = 0; i < body.GetFaceCount(); ++i) ids.push_back(body.GetFace(i)->GetGraphicsNodeId().AsInt64());
    for (int j = 0; j < body.GetEdgeCount(); ++j) ids.push_back(body.GetEdge(j)->GetGraphicsNodeId().AsInt64());
    return ids;
}

std::vector<std::wstring> LogLines()
{
    // The folder is asked for on each call and so follows the one SetUp chose. A file that cannot
    // be opened gives no lines.
    const std::string path =
        vexo::StringUtil::ToString(vexo::LogManager::Get()->GetLogsFolder()) + "/vexo.log";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::wstring> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(vexo::StringUtil::ToWString(line));
    return lines;
}

void RoofFamilyTest::SetUp()
{
    HostTest::SetUp();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder named after suite and test keeps other tests' lines out of LogLines. It is set
    // before the document is created, so that anything logged from then on lands there.
    vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(
        vexo::testing::MakeTempFolder(std::string("roof-log-") + info->test_suite_name() + "-" + info->name())));
    doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_ROOF, L"Roof");
    ASSERT_NE(doc, nullptr);
}

void RoofFamilyTest::TearDown()
{
    // The document goes first, while the host that the base class set up is still there.
    doc.reset();
    HostTest::TearDown();
}

tesk::FamRoof* RoofFamilyTest::MakeRoof(const RoofSketch& s, bool regenerate)
{
    tesk::FamRoof* roof = tesk::FamRoof::Create(doc.get(), s.Id());
    if (roof && regenerate) doc->GetRegenerator()->RegenerateDocument();
    return roof;
}

void RoofFamilyTest::AddThicknessParameter(double value)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_FloorOrRoofThicknessBuiltInParameter(),
                                                       tesk::FPT_Length, false, L"");
    // A failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
    ASSERT_TRUE(fm->SetDoubleValue(d, value));
}

bool RoofFamilyTest::SetThicknessParameter(double value)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    // The definition is found by its uid, so AddThicknessParameter must have run before. The roof
    // follows the new value only at the next regeneration, which the caller starts.
    return fm->SetDoubleValue(fm->GetFamilyParameterDefinition(GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid()),
                              value);
}

double Volume(const tesk::FamRoof& roof)
{
    const vexo::IGraphicsBRepBody* body = roof.GetGraphicsBRepBody();
    return body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0.0;
}

} // namespace rooftest
