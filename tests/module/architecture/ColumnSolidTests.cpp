// The column solids: each kind built through its initialiser and body, solved and regenerated as
// the host does, at its defaults and after the section parameters change, turned, and tilted
// (which changes only the compensation); the customized column from its outline; and what the
// body builders do when the document, the section or the form is missing.
#include "ColumnFixture.h"

#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoModel/Document.h"

#include <functional>

namespace {

using columntest::Access;
using columntest::Arch;
using columntest::BuiltIn;
using columntest::ColumnTest;
using columntest::Init;
using columntest::kPi;
using columntest::kTol;
using columntest::Warnings;
using vexo::Vector3d;
using Solid = vexo::bodytest::Expected;
using Warned = std::vector<std::wstring>;

// The axes are given a quarter turn round: the plane's x runs along world +y and its y along world
// -x, so its normal is still +Z. A plane point (100, 50) is therefore the world point (-50, 100,
// 0), which matters when a comparison mixes plane and world coordinates.
const vexo::Coordinate3d kLevel(Vector3d::Zero, Vector3d::UnitY, {-1, 0, 0});

// A prism 3000 high over a section of `area`, `edges` sides, between the box's corners in plan.
Solid Prism(double area, int edges, double x0, double y0, double x1, double y1)
{
    // The face count is one per outline edge plus the two ends, so a rectangle gives 4 + 2 = 6.
    // The circle is passed as 2 edges and so expects 4 faces.
    return {area * 3000, 1, edges + 2, {x0, y0, 0}, {x1, y1, 3000}};
}

// Every value in `set` is written before a single solve. Values are doubles even for a yes/no
// parameter, where anything but 0 means true. Empty `corners` skips the corner check.
struct Step {
    const char* name;
    std::vector<std::pair<BuiltIn, double>> set;
    Solid solid;
    std::vector<Vector3d> corners = {}; // of the outline, when the box does not tell the change
};

// Steps share one document, so each expected solid includes the changes of the steps before it.
// Reordering or removing a step changes what the later ones must expect.
struct ColumnKind {
    const char* name;
    Init init;
    void (*body)(vexo::IDocument*);
    Solid defaults;
    std::vector<Step> steps; // applied in order, each solved and regenerated
};

// Both are set during start-up, before a test can make the first call to Kinds(), whose table
// reads them.
const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);

// An expected box follows from the section's own dimensions. For Z the web is centred on the
// origin: 375 / 2 = 187.5, plus the upper flange 300 gives 487.5, and plus the lower flange 150
// gives -337.5. With a web of 400 the same sums give 200 + 300 = 500 and -(200 + 150) = -350.
const std::vector<ColumnKind>& Kinds()
{
    // Corners are listed where volume and box could miss the change. Moving the T's stem by 100
    // keeps the area at 200000 and the box at the flange's width, so only the corners from (200,
    // -100) to (0, -100) show it.
    static const std::vector<ColumnKind> all = {
        {"rectangle",
         &Arch::InitRectColumnFamilyDocument,
         &Arch::CreateRectColumnBody,
         Prism(600 * 800, 4, -300, -400, 300, 400),
         {{"1000 by 500",
           {{&GetParamDef_RectSectionWidthBuiltInParameter, 1000}, {&GetParamDef_RectSectionHeightBuiltInParameter, 500}},
           Prism(1000 * 500, 4, -500, -250, 500, 250)},
          // half extents 500 cos 30 + 250 sin 30 = 558.01 and 500 sin 30 + 250 cos 30 = 466.51
          {"turned 30 degrees",
           {{&GetParamDef_SectionRotateAngleBuiltInParameter, kPi / 6}},
           Prism(1000 * 500, 4, -(500 * c30 + 250 * s30), -(500 * s30 + 250 * c30), 500 * c30 + 250 * s30, 500 * s30 + 250 * c30),
           // the top edge's left corner (-500, 250) turned counter-clockwise
           {{-500 * c30 - 250 * s30, -500 * s30 + 250 * c30, 0},
            {500 * c30 - 250 * s30, 500 * s30 + 250 * c30, 0},
            {500 * c30 + 250 * s30, 500 * s30 - 250 * c30, 0},
            {-500 * c30 + 250 * s30, -500 * s30 - 250 * c30, 0}}}}},
        {"circle",
         &Arch::InitCircleColumnFamilyDocument,
         &Arch::CreateCircleColumnBody,
         Prism(kPi * 300 * 300, 2, -300, -300, 300, 300),
         {{"diameter 800", {{&GetParamDef_CircSectionDiameterBuiltInParameter, 800}}, Prism(kPi * 400 * 400, 2, -400, -400, 400, 400)}}},
        {"L",
         &Arch::InitModelLColumnFamilyDocument,
         &Arch::CreateModelLColumnBody,
         Prism(600 * 200 + 200 * 400, 6, -100, -500, 500, 100),
         // the vertical arm stays centred on R1 (-150 .. 150), the overall breadth 600: 300 * 600 + 300 * 200
         {{"a vertical arm 300 thick", {{&GetParamDef_ProfileBreadthPart1BuiltInParameter, 300}},
           Prism(300 * 600 + 300 * 200, 6, -150, -500, 450, 100)},
          // a quarter turn counter-clockwise: (x, y) to (-y, x)
          {"turned a quarter", {{&GetParamDef_SectionRotateAngleBuiltInParameter, kPi / 2}},
           Prism(300 * 600 + 300 * 200, 6, -100, -150, 500, 450)}}},
        {"T",
         &Arch::InitModelTColumnFamilyDocument,
         &Arch::CreateModelTColumnBody,
         Prism(600 * 200 + 200 * 400, 8, -300, -500, 300, 100),
         {{"the stem 100 to the right",
           {{&GetParamDef_ProfileBreadthOffsetBuiltInParameter, 100}},
           Prism(600 * 200 + 200 * 400, 8, -300, -500, 300, 100),
           {{-300, 100, 0}, {300, 100, 0}, {300, -100, 0}, {200, -100, 0}, {200, -500, 0}, {0, -500, 0}, {0, -100, 0}, {-300, -100, 0}}},
          // the flange 300 thick on the left, halved about R2 (150 .. -150), 150 on the right
          // (150 .. 0), the stem 400 below that: 300 * 300 + 300 * 150 + 200 * 400
          {"flanges 300 and 150 thick",
           {{&GetParamDef_ProfileHeightPart1BuiltInParameter, 300}, {&GetParamDef_ProfileHeightPart2BuiltInParameter, 150}},
           Prism(300 * 300 + 300 * 150 + 200 * 400, 8, -300, -400, 300, 150),
           {{-300, 150, 0}, {300, 150, 0}, {300, 0, 0}, {200, 0, 0}, {200, -400, 0}, {0, -400, 0}, {0, -150, 0}, {-300, -150, 0}}}}},
        {"Z",
         &Arch::InitModelZColumnFamilyDocument,
         &Arch::CreateModelZColumnBody,
         // web 200 * 375, upper flange 560 * 300, lower flange 520 * 150
         Prism(200 * 375 + 560 * 300 + 520 * 150, 8, -420, -337.5, 460, 487.5),
         {{"a web 400 high", {{&GetParamDef_ProfileHeightBBuiltInParameter, 400}},
           Prism(200 * 400 + 560 * 300 + 520 * 150, 8, -420, -350, 460, 500)},
          // mirrored about R1
          {"flipped", {{&GetParamDef_ProfileFlipBuiltInParameter, 1}}, Prism(200 * 400 + 560 * 300 + 520 * 150, 8, -460, -350, 420, 500),
           {{100, 500, 0}, {-460, 500, 0}, {-460, 200, 0}, {-100, 200, 0}, {-100, -350, 0}, {420, -350, 0}, {420, -200, 0}, {100, -200, 0}}},
          {"flipped back", {{&GetParamDef_ProfileFlipBuiltInParameter, 0}}, Prism(200 * 400 + 560 * 300 + 520 * 150, 8, -420, -350, 460, 500)}}},
    };
    return all;
}

// Runs each row of Kinds() in the order the builders need: initialiser, body, solve with
// regeneration, then the steps. A failed ASSERT ends the whole test, so the kinds after it are not
// checked in that run.
TEST_F(ColumnTest, EachColumnIsItsSectionThreeThousandHighAndFollowsItsParameters)
{
    for (const ColumnKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        Fresh();
        ASSERT_TRUE(k.init(doc.get()));
        k.body(doc.get());
        EXPECT_TRUE(Warnings().empty());
        // This pointer is kept through all the steps, so the corner checks read the sketch the
        // body first made, as the solver has moved it.
        tesk::FamilySketch2D* section = OnlySketch();
        ASSERT_NE(section, nullptr);
        // The body leaves its section switched off once it has finished with it.
        EXPECT_FALSE(section->IsActive());
        SolveAndRegenerate();
        ExpectSolid(k.defaults, "defaults");
        for (const Step& step : k.steps) {
            SCOPED_TRACE(step.name);
            // The parameter's storage type picks the setter, which lets the Z's flip, a Bool, sit
            // in the same table as lengths and angles.
            for (const auto& [parameter, value] : step.set)
                ASSERT_TRUE(parameter()->GetStorageType() == vexo::ParameterStorageType::Bool ? SetBool(parameter, value != 0)
                                                                                              : Set(parameter, value));
            // Solving once per step means that "1000 by 500" goes straight from 600 by 800, with
            // no solve at 1000 by 800 in between.
            SolveAndRegenerate();
            ExpectSolid(step.solid, step.name);
            if (!step.corners.empty()) ExpectCorners(section, step.corners);
        }
        // Checked again because the earlier check came before any solve; this one covers the
        // solves, the regenerations and the parameter changes.
        EXPECT_TRUE(Warnings().empty());
    }
}

// Follows the reference line R1 as well as the outline, since a rectangle turned by half a circle
// has the same corners and box and would hide the error.
TEST_F(ColumnTest, ASectionTurnsCounterClockwiseAboutTheOriginFromWhereItWasDrawn)
{
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    Arch::CreateRectColumnBody(doc.get());
    SolveAndRegenerate();
    // At 0 nothing turns: R1 still runs down -y as drawn, not half round.
    const tesk::IFamily2DSketchCurve* r1 = Location(OnlySketch(), L"左右中心定位线");
    ASSERT_NE(r1, nullptr);
    EXPECT_TRUE(r1->GetEndPoint().IsAlmostEqualTo({0, -1000, 0}, kTol));
    ExpectCorners(OnlySketch(), {{-300, 400, 0}, {300, 400, 0}, {300, -400, 0}, {-300, -400, 0}});
    ASSERT_TRUE(Set(&GetParamDef_SectionRotateAngleBuiltInParameter, kPi / 6));
    SolveAndRegenerate();
    // With sin 30 = 0.5 and cos 30 = 0.866 the end is at (500, -866.03, 0).
    EXPECT_TRUE(r1->GetEndPoint().IsAlmostEqualTo({1000 * s30, -1000 * c30, 0}, kTol)); // -y turned towards +x
    // The start stays at the origin, which is the pivot.
    EXPECT_TRUE(r1->GetStartPoint().IsAlmostEqualTo(Vector3d::Zero, kTol));
    // Set straight from +30 to -30 degrees without going back to 0. The angle counts from the
    // drawn position, so the end lands at (-500, -866.03, 0); a turn added to the last one would
    // bring R1 back to (0, -1000, 0).
    ASSERT_TRUE(Set(&GetParamDef_SectionRotateAngleBuiltInParameter, -kPi / 6));
    SolveAndRegenerate();
    EXPECT_TRUE(r1->GetEndPoint().IsAlmostEqualTo({-1000 * s30, -1000 * c30, 0}, kTol));
    // half extents 300 cos 30 + 400 sin 30 = 459.81 and 300 sin 30 + 400 cos 30 = 496.41
    ExpectSolid(Prism(600 * 800, 4, -459.8076211353316, -496.41016151377545, 459.8076211353316, 496.41016151377545), "turned back");
}

// The compensation is read after a second solve and regeneration, and the solid is then compared
// with the untilted defaults.
TEST_F(ColumnTest, TheTiltChangesOnlyTheCompensation)
{
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    Arch::CreateRectColumnBody(doc.get());
    SolveAndRegenerate();
    ASSERT_TRUE(Set(&GetParamDef_ColumnAngleBuiltInParameter, kPi / 4));
    SolveAndRegenerate();
    EXPECT_NEAR(Number(&GetParamDef_ColumnLengthCompensationBuiltInParameter), 2000, 1e-9); // 1000 tan(pi / 4) + 1000
    // If the angle reached the form, a lean of 45 degrees over a height of 3000 would shift the
    // top by 3000 in plan and the box would show it.
    ExpectSolid(Prism(600 * 800, 4, -300, -400, 300, 400), "tilted");
}

// Looks at the form before anything is solved, so the body builder itself has to leave a usable
// solid.
TEST_F(ColumnTest, TheColumnFormIsAStraightPrismOfTheSectionMadeAtOnce)
{
    ASSERT_TRUE(Arch::InitModelLColumnFamilyDocument(doc.get()));
    Arch::CreateModelLColumnBody(doc.get());
    const auto forms = Forms<tesk::IFamilySlopedExtrusion>();
    ASSERT_EQ(forms.size(), 1u);
    // Matching ids show that the form refers to the section sketch itself, not to a second sketch.
    EXPECT_EQ(forms[0]->GetProfileSketch()->GetElementId(), OnlySketch()->GetElementId());
    EXPECT_EQ(forms[0]->GetCoordinate(), kLevel);
    // World +Z is also the normal of kLevel, so the extrusion stands square to its section.
    EXPECT_TRUE(forms[0]->GetDirection().IsAlmostEqualTo(Vector3d::UnitZ, 1e-12));
    // Regenerated before any solve: the section as drawn.
    ExpectSolid(Prism(600 * 200 + 200 * 400, 6, -100, -500, 500, 100), "as drawn");

    // Either argument missing gives null and one warning, hence exactly two entries below.
    EXPECT_EQ(Access::CreateColumnBodyBySlopedExtrusion(nullptr, OnlySketch()), nullptr);
    EXPECT_EQ(Access::CreateColumnBodyBySlopedExtrusion(doc.get(), nullptr), nullptr);
    EXPECT_EQ(Warnings(), (Warned{L"无效参数", L"无效参数"}));
}

// Takes every body through three failures in turn: no document, a document without a family, and a
// form that cannot be created.
TEST_F(ColumnTest, ABodyWithoutItsDocumentSectionOrFormStopsAfterItsWarning)
{
    // The customized entry's lambda holds this by reference, so it must outlive `bodies`.
    auto outline = columntest::Outline({{0, 0}, {300, 0}, {300, 400}, {0, 400}});
    // `body` is a std::function because the customized entry captures the outline, which a plain
    // function pointer cannot do.
    struct Body {
        const char* name;
        Init init;
        std::function<void(vexo::IDocument*)> body;
        const wchar_t* noDocument;
    };
    const Body bodies[] = {
        {"rectangle", &Arch::InitRectColumnFamilyDocument, &Arch::CreateRectColumnBody, L"pDbDoc为空"},
        {"circle", &Arch::InitCircleColumnFamilyDocument, &Arch::CreateCircleColumnBody, L"pDbDoc为空"},
        {"L", &Arch::InitModelLColumnFamilyDocument, &Arch::CreateModelLColumnBody, L"pDbDoc为空"},
        {"T", &Arch::InitModelTColumnFamilyDocument, &Arch::CreateModelTColumnBody, L"pDbDoc为空"},
        {"Z", &Arch::InitModelZColumnFamilyDocument, &Arch::CreateModelZColumnBody, L"pDbDoc为空"},
        {"customized", [](vexo::IDocument*) { return true; },
         [&outline](vexo::IDocument* d) { Arch::CreateCustomizedProfileColumnBody(d, outline.get()); }, L"无效参数"},
    };
    // One project document serves all the bodies, which works because each of them must leave it
    // empty.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.name);
        Fresh();
        b.body(nullptr);
        EXPECT_EQ(Warnings(), Warned{b.noDocument});
        // No family: the section's own warning, then the body's.
        vexo::testing::ResetHost();
        b.body(project.get());
        EXPECT_EQ(Warnings(), (Warned{L"pFamilyManager为空", L"pSectionSketch为空"}));
        // A body refused for want of a family must add nothing, not even a sketch plane.
        EXPECT_TRUE(project->GetAllElements().empty());
        // No form: the section stays, switched off.
        ASSERT_TRUE(b.init(doc.get()));
        vexo::testing::ResetHost();
        // Armed after the initialiser and right before the body, so that the first form creation
        // counted is the body's own.
        vexo::FaultInjection::Get().FailNth("form-creation", 1);
        b.body(doc.get());
        EXPECT_EQ(Warnings(), Warned{L"pSlopedExtrusion为空!"});
        ASSERT_NE(OnlySketch(), nullptr);
        // The section is switched off even when the form fails, so a failed body does not leave a
        // sketch active.
        EXPECT_FALSE(OnlySketch()->IsActive());
        EXPECT_TRUE(Forms<tesk::IFamilySlopedExtrusion>().empty());
    }
    vexo::testing::ResetHost();
    // The other half of the argument check: here the document is valid and the outline is missing.
    Arch::CreateCustomizedProfileColumnBody(doc.get(), nullptr);
    EXPECT_EQ(Warnings(), Warned{L"无效参数"});
}

// ---- customized ----

TEST_F(ColumnTest, TheCustomizedColumnTakesItsOutlineAsItStands)
{
    // `outline` is a factory, so each case builds its own chain when it runs. `curves` is the
    // number of sketch curves expected, one per outline curve.
    struct Case {
        const char* name;
        std::function<vexo::OwnerPtr<vexo::IPolyCurve>()> outline;
        bool initialised;
        Solid solid;
        std::size_t curves;
    };
    // The second case repeats the first without the initialiser, showing that the body draws the
    // section from the outline alone.
    const Case cases[] = {
        // the outline point (100, 50) is the world point (100, 50, 0)
        {"a rectangle 300 by 400 from (100, 50)", [] { return columntest::Outline({{100, 50}, {400, 50}, {400, 450}, {100, 450}}); }, true,
         Prism(300 * 400, 4, 100, 50, 400, 450), 4},
        {"the same without an initialiser", [] { return columntest::Outline({{100, 50}, {400, 50}, {400, 450}, {100, 450}}); }, false,
         Prism(300 * 400, 4, 100, 50, 400, 450), 4},
        // a line down the y axis closed by a half circle of radius 300 to the right: pi 300^2 / 2
        {"a half disc",
         [] {
             auto c = vexo::IPolyCurve::Create();
             c->AddCurve(vexo::ILine2d::Create({0, 300}, {0, -300}));
             // Starts at -pi / 2, the point (0, -300) where the line ends, and runs
             // counter-clockwise through (300, 0) to (0, 300), where the line began. That closes
             // the chain and puts the box at x from 0 to 300.
             c->AddCurve(vexo::IArc2d::Create({0, 0}, 300, -kPi / 2, kPi / 2, true));
             return c;
         },
         true, Prism(kPi * 300 * 300 / 2, 2, 0, -300, 300, 300), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto outline = c.outline();
        if (c.initialised) {
            ASSERT_TRUE(Arch::InitCustomizedProfileColumnFamilyDocument(doc.get(), outline.get()));
        }
        // The body takes the outline again and does not rely on the initialiser having kept it.
        Arch::CreateCustomizedProfileColumnBody(doc.get(), outline.get());
        EXPECT_TRUE(Warnings().empty());
        tesk::FamilySketch2D* sketch = OnlySketch();
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(sketch->GetSketchPlane()->GetCoordinate(), kLevel);
        EXPECT_TRUE(sketch->GetConstraintIds().empty());
        // Has to stop the test on a mismatch, since front() below needs at least one curve.
        ASSERT_EQ(sketch->GetAllCurves().size(), c.curves);
        const vexo::Vector2d first = outline->GetCurve(0)->GetStartPoint();
        // Tells the outline's system from the plane's: (100, 50) must land on (100, 50, 0), while
        // reading it in the axes of kLevel would give (-50, 100, 0).
        EXPECT_TRUE(sketch->GetAllCurves().front()->GetStartPoint().IsAlmostEqualTo({first.X(), first.Y(), 0}, kTol));
        SolveAndRegenerate();
        ExpectSolid(c.solid, c.name);
    }
}

} // namespace
