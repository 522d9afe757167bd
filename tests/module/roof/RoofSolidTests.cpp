// Roofs end to end with the host's own body factory: the solids of the common roof shapes
// against hand-computed volumes and boxes, rebuilds on a thickness change, a move and a changed
// edge, and a saved roof family that regenerates to the same solid.
#include "RoofFixture.h"

#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>
#include <functional>

namespace {

using rooftest::RoofFamilyTest;
using rooftest::RoofSketch;
using tesk::FamRoof;
using vexo::Constants;

const double k45 = Constants::MATH_PI / 4; // tan 1, 1 / cos = sqrt 2
const double k3in4 = std::atan2(3.0, 4.0); // tan 0.75, 1 / cos = 1.25
const double kSqrt2 = std::sqrt(2.0);

// L of a 12000 x 4000 arm along x and a 6000 x 6000 arm along y; reflex corner (6000, 4000).
const rooftest::Outline kL{{0, 0}, {12000, 0}, {12000, 4000}, {6000, 4000}, {6000, 10000}, {0, 10000}};

struct SolidCase {
    const char* name;
    rooftest::Outline outline;
    std::function<void(const RoofSketch&)> edges;
    double thickness;
    double volume;
    double box[6];
    int faces; // top and underside planes, eaves, gables
};

// A roof plane of slope a over plan area A with thickness t measured square to it holds
// A * t / cos a; each volume below is the plan area times that vertical thickness.
std::vector<SolidCase> SolidCases()
{
    return {
        {"hip", rooftest::Rect(0, 0, 10000, 6000), [](const RoofSketch& s) { rooftest::SlopeAll(s, k45); }, 200,
         10000.0 * 6000 * 200 * kSqrt2, {0, 0, 0, 10000, 6000, 3000 + 200 * kSqrt2}, 4 + 4 + 4}, // ridge 3000 * tan 45
        {"gable",
         rooftest::Rect(0, 0, 10000, 6000),
         [](const RoofSketch& s) {
             rooftest::SlopeAll(s, k45);
             rooftest::SetEdge(s.edges[1], 0, false, 0);
             rooftest::SetEdge(s.edges[3], 0, false, 0);
         },
         200, 10000.0 * 6000 * 200 * kSqrt2, {0, 0, 0, 10000, 6000, 3000 + 200 * kSqrt2}, 2 + 2 + 2 + 2},
        {"shed",
         rooftest::Rect(0, 0, 8000, 4000),
         [](const RoofSketch& s) { rooftest::SetEdge(s.edges[0], 0, true, k3in4); },
         200, 8000.0 * 4000 * 250, {0, 0, 0, 8000, 4000, 4000 * 0.75 + 250}, 1 + 1 + 1 + 3}, // high eave 4000 * 0.75, 200 * 1.25
        {"flat on its lowest height",
         rooftest::Rect(0, 0, 6000, 4000),
         [](const RoofSketch& s) {
             for (std::size_t i = 0; i < s.edges.size(); ++i) rooftest::SetEdge(s.edges[i], i == 2 ? 300 : 500, false, 0);
         },
         200, 6000.0 * 4000 * 200, {0, 0, 300, 6000, 4000, 500}, 1 + 1 + 4},
        {"L with equal slopes", kL, [](const RoofSketch& s) { rooftest::SlopeAll(s, k45); }, 250,
         (12000.0 * 4000 + 6000.0 * 6000) * 250 * kSqrt2, // the widest arm, 6000, sets the ridge at 3000
         {0, 0, 0, 12000, 10000, 3000 + 250 * kSqrt2}, 6 + 6 + 6},
    };
}

void ExpectSolid(const FamRoof& roof, double volume, const double box[6], const vexo::Vector3d& shift = {0, 0, 0})
{
    ASSERT_NE(roof.GetGraphicsBRepBody(), nullptr);
    const vexo::IBody* body = roof.GetGraphicsBRepBody()->GetGeometry();
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(body));
    EXPECT_EQ(vexo::GBodyMeasure::GetSolidCount(body), 1);
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(body), volume, volume * 1e-9);
    const vexo::Box3d b = vexo::GBodyMeasure::GetBoundingBox(body);
    EXPECT_TRUE(b.GetMin().IsAlmostEqualTo(vexo::Vector3d(box[0], box[1], box[2]) + shift, 1e-6))
        << b.GetMin().X() << " " << b.GetMin().Y() << " " << b.GetMin().Z();
    EXPECT_TRUE(b.GetMax().IsAlmostEqualTo(vexo::Vector3d(box[3], box[4], box[5]) + shift, 1e-6))
        << b.GetMax().X() << " " << b.GetMax().Y() << " " << b.GetMax().Z();
}

TEST_F(RoofFamilyTest, CommonRoofShapesHaveTheirHandComputedSolids)
{
    for (const SolidCase& c : SolidCases()) {
        SCOPED_TRACE(c.name);
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_ROOF, L"Roof");
        AddThicknessParameter(c.thickness);
        const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {c.outline});
        c.edges(s);
        FamRoof* roof = MakeRoof(s);
        EXPECT_TRUE(doc->GetRegenerator()->GetLastReport().errors.empty());
        EXPECT_TRUE(roof->IsSuccessfullyUpdated());
        EXPECT_EQ(roof->GetThickness(), c.thickness);
        ExpectSolid(*roof, c.volume, c.box);
        EXPECT_EQ(roof->GetGraphicsBRepBody()->GetGeometry()->GetFaceCount(), c.faces);
        EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    }
}

TEST_F(RoofFamilyTest, TheRoofRebuildsWhenItsThicknessEdgesOrSketchPlaceChange)
{
    AddThicknessParameter(400);
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    rooftest::SlopeAll(s, k45);
    FamRoof* roof = MakeRoof(s);
    vexo::IRegenerator* regen = doc->GetRegenerator();
    const double hip[6] = {0, 0, 0, 10000, 6000, 3000 + 400 * kSqrt2};
    ExpectSolid(*roof, 6e7 * 400 * kSqrt2, hip);

    // The family's thickness: the thickness calculator runs, then the graphics calculator.
    ASSERT_TRUE(SetThicknessParameter(250));
    ASSERT_TRUE(regen->RegenerateDocument());
    EXPECT_EQ(regen->GetLastReport().executed,
              (std::vector<std::wstring>{L"FamRoofThicknessParaCalculator", L"FamRoofGRepCalculator"}));
    const double thinner[6] = {0, 0, 0, 10000, 6000, 3000 + 250 * kSqrt2};
    ExpectSolid(*roof, 6e7 * 250 * kSqrt2, thinner);

    // An edge's owner parameters count as the sketch's data: two edges become gables.
    rooftest::SetEdge(s.edges[1], 0, false, 0);
    rooftest::SetEdge(s.edges[3], 0, false, 0);
    ASSERT_TRUE(regen->RegenerateDocument());
    EXPECT_EQ(regen->GetLastReport().executed, (std::vector<std::wstring>{L"FamRoofGRepCalculator"}));
    EXPECT_TRUE(regen->GetLastReport().errors.empty());
    ExpectSolid(*roof, 6e7 * 250 * kSqrt2, thinner); // gables keep the volume of equal slopes

    // Moving the roof moves its sketch, and the roof is rebuilt there.
    ASSERT_TRUE(roof->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({1000, 2000, 300})));
    ASSERT_TRUE(regen->RegenerateDocument());
    ExpectSolid(*roof, 6e7 * 250 * kSqrt2, thinner, {1000, 2000, 300});

    // Nothing changed: nothing runs.
    ASSERT_TRUE(regen->RegenerateDocument());
    EXPECT_TRUE(regen->GetLastReport().executed.empty());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(RoofFamilyTest, ASavedRoofFamilyRegeneratesToTheSameSolid)
{
    AddThicknessParameter(300);
    const RoofSketch s = rooftest::DrawOnLevel(doc.get(), {kL});
    rooftest::SlopeAll(s, k45);
    rooftest::SetEdge(s.edges[0], 0, false, 0);
    rooftest::AddArrow(doc.get(), s, s.edges[0], {3000, 0}, {3000, 1000}, 1, 0, 0, k3in4);
    FamRoof* roof = MakeRoof(s);
    ASSERT_TRUE(roof->IsSuccessfullyUpdated());
    const double volume = rooftest::Volume(*roof);
    ASSERT_GT(volume, 0.0);

    const std::string path = vexo::testing::MakeTempFolder("roof-family") + "/roof.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    auto* again = vexo::DocUtil::GetElement<FamRoof>(loaded.get(), roof->GetElementId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSketchId(), s.Id());
    EXPECT_EQ(again->GetThickness(), 300.0);
    EXPECT_TRUE(again->IsSuccessfullyUpdated());
    EXPECT_EQ(again->GetSubCategoryId(), roof->GetSubCategoryId());
    EXPECT_EQ(again->GetSketch()->GetOwnerElementId(), roof->GetElementId());
    EXPECT_EQ(again->GetGraphicsBRepBody(), nullptr); // bodies are not stored
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateDocument());
    EXPECT_NEAR(rooftest::Volume(*again), volume, volume * 1e-9);
}

} // namespace
