// The family service's question whether an edited roof sketch still yields a roof.
#include "RoofFixture.h"

#include "FamCustomDataParameterValidateHelper.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamCustomDataParameterValidateHelper.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/DocUtil.h"

#include <algorithm>

namespace {

using rooftest::RoofFamilyTest;
using rooftest::RoofSketch;
using tesk::FamRoof;
using tesk::IFamCustomDataParameterValidateHelper;

// Reads the slot anew on each call, so no test holds on to an old pointer.
IFamCustomDataParameterValidateHelper* Helper() { return IFamCustomDataParameterValidateHelper::m_pValidateHelper; }

TEST_F(RoofFamilyTest, TheModulesHelperSitsInTheFamilyServicesSlot)
{
    ASSERT_NE(Helper(), nullptr);
    // The cast tells the module's own class from some other helper in the slot.
    EXPECT_NE(dynamic_cast<tesk::FamCustomDataParameterValidateHelper*>(Helper()), nullptr);
}

TEST_F(RoofFamilyTest, OnlyARoofsSketchIsCheckedAndItPassesWhileTheRoofBuilds)
{
    const RoofSketch good = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::SlopeAll(good, 0.5);
    // No regeneration is run for these roofs, so the check cannot lean on one made by the test.
    FamRoof::Create(doc.get(), good.Id());
    const RoofSketch conflict = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::SetEdge(conflict.edges[0], 0, true, 0.5);
    // Mode 1 defines a slope by angle while edge 0 already defines its own, which gives the edge
    // two slopes.
    rooftest::AddArrow(doc.get(), conflict, conflict.edges[0], {5000, 0}, {5000, 1000}, 1, 0, 0, 0.5);
    FamRoof::Create(doc.get(), conflict.Id());
    // No roof is created on this sketch, so it has no owner; the next one has an owner of the
    // wrong type. The two cases cover both ways of finding no roof.
    const RoofSketch ownerless = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    const RoofSketch ownedByPlane = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    ownedByPlane.sketch->SetOwnerElementId(ownedByPlane.plane->GetElementId());
    const vexo::ElementId bare = vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); // carries nothing

    const struct {
        const char* what;
        vexo::IDocument* document;
        vexo::ElementId id;
        bool valid;
        std::vector<std::wstring> warnings;
        // Stays 0 where the check stops before the roof data is written.
        std::size_t dumps; // sets of roof-data lines in the log
    } cases[] = {
        {"no document", nullptr, good.Id(), false, {L"pDoc为空"}, 0},
        {"no element", doc.get(), vexo::ElementId(987654), false, {L"pGenericElement为空"}, 0},
        {"no generic element", doc.get(), tesk::IFamilyManager::Get(doc.get())->GetFamilyElementId(), false,
         {L"pGenericElement为空"}, 0},
        {"a generic element carrying nothing", doc.get(), bare, false, {L"pSketch为空"}, 0},
        {"a sketch line", doc.get(), good.edges[0]->GetElementId(), false, {L"pSketch为空"}, 0},
        {"a sketch plane", doc.get(), good.plane->GetElementId(), false, {L"pSketch为空"}, 0},
        {"a sketch owned by no element", doc.get(), ownerless.Id(), false, {L"pRoof为空"}, 0},
        {"a sketch owned by an element that is no roof", doc.get(), ownedByPlane.Id(), false, {L"pRoof为空"}, 0},
        {"a roof's sketch with an edge sloped twice", doc.get(), conflict.Id(), false,
         {L"不能同时在屋顶边界线上和屋顶坡段箭头上定义坡度"}, 0},
        {"a roof's sketch that builds", doc.get(), good.Id(), true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
        // Warnings are cleared for each case, but the log file keeps growing. Its length is noted
        // so that only new lines count: with 40 lines before, counting starts at index 40.
        const std::size_t before = rooftest::LogLines().size();
        std::wstring error;
        EXPECT_EQ(Helper()->CheckRoofSketchCurveDataIsValid(c.document, c.id, &error), c.valid);
        EXPECT_EQ(vexo::testing::WarningMessages(), c.warnings);
        // The text stays empty even for the refused cases, which give their reason as a warning
        // instead.
        EXPECT_TRUE(error.empty());
        const std::vector<std::wstring> lines = rooftest::LogLines();
        // Compares whole lines, trailing space included, and takes this line as the mark of one
        // set.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                                      L"CCoordinates3d: ")),
                  c.dumps);
    }
}

TEST_F(RoofFamilyTest, ARefusedRoofFailsTheCheckWithTheFactorysReason)
{
    // A downhill arrow: the roof passes its angle on and the factory refuses it.
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::SlopeAll(s, 0.5);
    // Edge 0 has to lose the slope SlopeAll gave it; otherwise the roof would be refused for two
    // slopes on one edge, and the factory's reason would not be what is tested.
    rooftest::SetEdge(s.edges[0], 0, false, 0);
    // In mode 1 the angle counts, so the two heights are 0 and the negative angle makes the arrow
    // fall.
    rooftest::AddArrow(doc.get(), s, s.edges[0], {5000, 0}, {5000, 1000}, 1, 0, 0, -0.2);
    FamRoof::Create(doc.get(), s.Id());
    std::wstring error;
    EXPECT_FALSE(Helper()->CheckRoofSketchCurveDataIsValid(doc.get(), s.Id(), &error));
    EXPECT_FALSE(error.empty());
    // The factory's refusal travels in the text alone, unlike the refusals above, which come as
    // warnings.
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    // Without a text to write into, the answer is the same.
    EXPECT_FALSE(Helper()->CheckRoofSketchCurveDataIsValid(doc.get(), s.Id(), nullptr));
}

} // namespace
