/*
 * Checks that a change to a family document rebuilds the bodies that depend on it and leaves the
 * others alone, and that forms come back from a saved file with the same bodies. The fixture draws
 * one family of seven forms; the tests change it, regenerate it and compare the ids the
 * regenerator reports with those expected. Bodies are compared through a small record of measures,
 * which can be kept while the body itself is rebuilt or belongs to another document. A solve moves
 * lines and planes but builds nothing, so a regeneration has to follow it before a body is
 * measured.
 */
#include "DocumentText.h"
#include "FormFixture.h"

#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/DocumentFile.h"

#include <map>

namespace {

using familydoc::DocumentText;
using familydoc::FormTest;
using familydoc::Narrow;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;
// A sketch on this frame has world y as its x and world z as its y: Rect(-300, -600, 300, 0) is a
// section 600 wide hanging 600 below z = 0 in the plane x = 0.
const Coordinate3d kYZ(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
const Coordinate3d kXZ(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// What a body measures: enough to tell two bodies apart.
struct Measure {
    double volume = 0;
    int solids = 0;
    std::vector<std::int64_t> faceIds; // one per face, sorted
    vexo::Box3d box;
};

// Without a body or its geometry the result is the default record, with no volume, solids or
// faces, so it cannot pass for a real body in ExpectSame.
Measure MeasureOf(const vexo::IGraphicsBRepBody* body)
{
    Measure m;
    const vexo::IBody* g = body ? body->GetGeometry() : nullptr;
    if (!g) return m;
    m.volume = vexo::GBodyMeasure::GetVolume(g);
    m.solids = vexo::GBodyMeasure::GetSolidCount(g);
    for (int i = 0; i < g->GetFaceCount(); ++i) m.faceIds.push_back(g->GetFace(i)->GetGraphicsNodeId().AsInt64());
    // ExpectSame compares the ids position by position; sorted, they match whatever order the two
    // bodies store their faces in.
    std::sort(m.faceIds.begin(), m.faceIds.end());
    m.box = vexo::GBodyMeasure::GetBoundingBox(g);
    return m;
}

void ExpectSame(const Measure& a, const Measure& b, const std::string& what)
{
    // The tolerance grows with the volume: the column, 4000 * 3000 * 200000 = 2.4e12, may differ
    // by 2400. The floor of 1.0 keeps it above zero when there is no volume.
    EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::max(1.0, a.volume)) << what;
    EXPECT_EQ(a.solids, b.solids) << what;
    EXPECT_EQ(a.faceIds, b.faceIds) << what;
    EXPECT_TRUE(a.box.GetMin().IsAlmostEqualTo(b.box.GetMin(), 1e-6) && a.box.GetMax().IsAlmostEqualTo(b.box.GetMax(), 1e-6)) << what;
}

class FormRegeneration : public FormTest {
protected:
    // Every kind of form: an extrusion with a hole held between two planes, a void, a sloped
    // extrusion, a sweep along an L with an arc, and a chain of two splits of a column.
    void Family()
    {
        const Sketch frame = SketchOn(L"BMVI_Front");
        Loop(frame, Rect(0, 0, 1000, 1500));
        // The inner rectangle, drawn the other way round, is the hole: the section is 1000 * 1500
        // - 800 * 1300 = 460000.
        Loop(frame, Rect(100, 100, 900, 1400), true);
        window = tesk::IFamilyExtrusion::Create(doc.get(), frame.Id(), -50, 50);
        // The window is made 100 deep, and the 240 reaches it only through a solve. A test that
        // regenerates without solving first measures the 100.
        depth = Parameter(L"Depth", tesk::FPT_Length, 240);
        tesk::IFamilySketch2D* endFace = window->GetEndFaceSketch();
        Distance(Front(), window->GetBottomLocationLine()->GetElementId(), window->GetTopLocationLine()->GetElementId(), depth, 1, 1,
                 endFace->GetElementId(), endFace->GetSketchPlaneId());

        const Sketch hole = SketchOn(L"BMVI_Front");
        Loop(hole, Rect(0, 0, 1000, 1500));
        opening = tesk::IFamilyExtrusion::Create(doc.get(), hole.Id(), -400, 400);
        opening->SetIsVoid(true);

        const Sketch section = SketchAt(kYZ);
        Loop(section, Rect(-300, -600, 300, 0));
        beam = tesk::IFamilySlopedExtrusion::Create(doc.get(), kYZ, section.Id(), 0, 0.1, 0, 4000);

        path = SketchAt(Coordinate3d());
        Line(path, {4000, 0, 0}, {0, 0, 0});
        // The arc runs from (4000, 0) to (5000, 1000), joining the end of one line to the start of
        // the other. The first line is drawn towards the origin, so the sweep has to turn it round
        // to chain the path.
        Arc(path, {4000, 1000}, 1000, -0.5 * kPi, 0);
        pathEnd = Line(path, {5000, 1000, 0}, {5000, 3000, 0});
        const Sketch wallSection = SketchAt(kYZ);
        Loop(wallSection, Rect(-100, 0, 100, 3000));
        wall = tesk::IFamilySweep::Create(doc.get(), path.Id(), wallSection.Id(), 0);

        const Sketch base = SketchAt(Coordinate3d());
        Loop(base, Rect(0, 0, 4000, 3000));
        // The column reaches so far both ways that the level plane and the slope always cut right
        // through it, and neither of its own ends is left in the slab.
        column = tesk::IFamilyExtrusion::Create(doc.get(), base.Id(), -100000, 100000);
        level = PlaneZ(0, L"上切面");
        auto* slope = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), Plane(L"前后中心")->GetElementId(), {0, 0, -1500},
                                                                       {4000, 0, -500});
        const auto top = vexo::IGraphicsNodeReference::Create(level->GetElementId(), 1, vexo::GNRT_Whole);
        const auto bottom = vexo::IGraphicsNodeReference::Create(slope->GetElementId(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath(),
                                                                 vexo::GNRT_Whole);
        // False keeps the part below the level plane; the next split takes that part and keeps
        // what lies above the slope. The order matters, as the second split names the first as its
        // target.
        under = tesk::IFamilyPlaneSplitForm::Create(doc.get(), top.get(), false, column->GetElementId());
        over = tesk::IFamilyPlaneSplitForm::Create(doc.get(), bottom.get(), true, under->GetElementId());
        // Switching a split off does not undo its cut: the volume expected of this form further
        // down is still that of the slab between both planes.
        over->SetActive(false);
        ASSERT_TRUE(window && opening && beam && wall && column && under && over);
    }
    std::vector<const tesk::IFamilyForm*> Forms() const { return {window, opening, beam, wall, column, under, over}; }

    tesk::IFamilyExtrusion *window = nullptr, *opening = nullptr, *column = nullptr;
    tesk::IFamilySlopedExtrusion* beam = nullptr;
    tesk::IFamilySweep* wall = nullptr;
    tesk::IFamilyPlaneSplitForm *under = nullptr, *over = nullptr;
    tesk::IFamilyParameterDefinition* depth = nullptr;
    vexo::IReferencePlane* level = nullptr;
    Sketch path;
    tesk::IFamily2DSketchLine* pathEnd = nullptr;
};

// The steps run one after another on the same document, so the state compared with a full
// regeneration at the end carries all the changes together.
TEST_F(FormRegeneration, AMovedPlaneOrAChangedSketchRebuildsOnlyTheFormsThatReadIt)
{
    Family();
    ASSERT_TRUE(RegenerateAll());
    for (const tesk::IFamilyForm* f : Forms()) ASSERT_NE(f->GetBody(), nullptr) << Narrow(f->GetBodyFailureReason());
    // With nothing changed since the full run, nothing may run here. This also gives the first
    // step a clean start, so that the ids it reports come from its own change.
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_TRUE(Executed().empty());

    struct Step {
        const char* name;
        std::function<void()> change;
        // In the order the forms are expected to run, since the ids are compared as a list: a form
        // stands before the splits that cut it.
        std::vector<const tesk::IFamilyForm*> rebuilt;
    };
    // Two rows are less plain than the rest. Turning the void into a solid rebuilds nothing,
    // because the flag does not enter the body's shape. Redrawing the column's side with its own
    // end points rebuilds three forms, because writing the line counts as a change even when the
    // values stay equal.
    const Step steps[] = {
        {"the cutting plane moves", [&] { ASSERT_TRUE(level->MoveAlongNormal(-100)); }, {under, over}},
        {"the path's last line grows", [&] { ASSERT_TRUE(pathEnd->SetStartAndEndPoint({5000, 1000, 0}, {5000, 3500, 0})); }, {wall}},
        {"the depth is solved", [&] {
             ASSERT_TRUE(fm->SetDoubleValue(depth, 300));
             ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
         }, {window}},
        {"a void becomes a solid", [&] { opening->SetIsVoid(false); }, {}},
        {"the column's profile is redrawn", [&] {
             auto* side = dynamic_cast<tesk::IFamily2DSketchLine*>(column->GetProfileSketch()->GetAllCurves().front());
             ASSERT_TRUE(side->SetStartAndEndPoint(side->GetStartPoint(), side->GetEndPoint()));
         }, {column, under, over}},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument()) << step.name;
        std::vector<std::int64_t> expected;
        for (const tesk::IFamilyForm* f : step.rebuilt) expected.push_back(Id(f));
        EXPECT_EQ(Executed(), expected) << step.name;
    }

    // What the partial regenerations left equals a full one.
    std::map<std::int64_t, Measure> partial;
    // Measured before the full run, which may replace the bodies; the element id then pairs each
    // record with its form.
    for (const tesk::IFamilyForm* f : Forms()) partial[Id(f)] = MeasureOf(f->GetBody());
    ASSERT_TRUE(RegenerateAll());
    for (const tesk::IFamilyForm* f : Forms()) ExpectSame(MeasureOf(f->GetBody()), partial[Id(f)], "form " + std::to_string(Id(f)));
    EXPECT_NEAR(partial[Id(window)].volume, (1000.0 * 1500 - 800 * 1300) * 300, 1e-3);           // the frame, 300 deep
    // Between z = -100 and the slope, 1400 under it at x = 0 and 400 at x = 4000.
    EXPECT_NEAR(partial[Id(over)].volume, 4000.0 * 3000 * (1400 + 400) / 2, 1e-3);
}

TEST_F(FormRegeneration, SavedAndLoadedFormsRegenerateToTheSameBodies)
{
    Family();
    // Solving first makes the window 240 deep, so the file holds a depth that came from the
    // parameter and not the 100 it was created with.
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    ASSERT_TRUE(RegenerateAll());
    std::map<std::int64_t, Measure> before;
    for (const tesk::IFamilyForm* f : Forms()) {
        ASSERT_NE(f->GetBody(), nullptr) << Narrow(f->GetBodyFailureReason());
        before[Id(f)] = MeasureOf(f->GetBody());
    }

    const std::string folder = vexo::testing::MakeTempFolder("family-forms");
    const std::string file = folder + "/forms" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, file, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(file, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    // Compared before the loaded document regenerates, so the text shows what the file brought
    // back and not what a rebuild made of it.
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateAll());
    for (const auto& [id, m] : before) {
        // A form keeps its element id through the file, which is why the ids noted from the first
        // document find their counterparts here.
        const auto* form = vexo::DocUtil::GetElement<tesk::IFamilyForm>(loaded.get(), vexo::ElementId(id));
        ASSERT_NE(form, nullptr) << id;
        ExpectSame(MeasureOf(form->GetBody()), m, "form " + std::to_string(id));
    }
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    ASSERT_TRUE(tesk::FamilyFormUtils::GetFamilyBodies(loaded.get(), solids, voids));
    EXPECT_EQ(solids.size(), 4u); // window, beam, wall and the column's chain
    // The opening. Of the seven forms the column and the first split appear in neither list, as
    // the last split stands for the whole chain.
    EXPECT_EQ(voids.size(), 1u);

    // The loaded extrusion still takes its depth from its lines, which the solver still moves.
    auto* extrusion = vexo::DocUtil::GetElement<tesk::IFamilyExtrusion>(loaded.get(), window->GetElementId());
    tesk::IFamilyManager* loadedFm = tesk::IFamilyManager::Get(loaded.get());
    // The parameter is looked up by name because `depth` belongs to the document that was saved,
    // not to this one.
    ASSERT_TRUE(loadedFm->SetDoubleValue(loadedFm->GetFamilyParameterDefinitionByName(L"Depth"), 100));
    ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(loaded.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateDocument());
    // The parameter holds the distance between the two lines and not where they lie, so the
    // difference is checked and not the ends.
    EXPECT_NEAR(extrusion->GetEnd() - extrusion->GetStart(), 100, 1e-6);
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(extrusion->GetBody()->GetGeometry()), (1000.0 * 1500 - 800 * 1300) * 100, 1e-3);
}

} // namespace
