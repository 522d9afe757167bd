// The section sketches of the columns as drawn, before any solve: the plane they lie on, the
// outline's corners, the location lines, and every constraint and dimension in the order made
// with what drives it; then what each refused step leaves.
#include "ColumnFixture.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/FaultInjection.h"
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
using columntest::Profile;
using columntest::Warnings;
using vexo::Vector3d;
using Log = std::vector<std::string>;
using Warned = std::vector<std::wstring>;

// The plane z = 0 with its x along world +y and its y along world -x, normal +z. A sketch point
// (u, v) is therefore (-v, u, 0) in the world: (0, -300) lies at (300, 0, 0).
const vexo::Coordinate3d kLevel(Vector3d::Zero, Vector3d::UnitY, {-1, 0, 0});

// A BuiltIn is a function that returns the parameter's definition, so it is called before the name
// is read and narrowed.
std::string Name(BuiltIn p) { return vexo::StringUtil::ToString(p()->GetName()); }

// A closed outline's joints, its parallels and its right angle, as the outline helpers make them.
Log Outline(int n, const std::vector<std::pair<int, int>>& parallels)
{
    Log out;
    // The index wraps, so the last joint closes the outline: with n = 4 it reads "coincident
    // line3.end line0.start".
    for (int i = 0; i < n; ++i)
        out.push_back("coincident line" + std::to_string(i) + ".end line" + std::to_string((i + 1) % n) + ".start");
    for (auto [a, b] : parallels) out.push_back("parallel line" + std::to_string(a) + " line" + std::to_string(b));
    // One right angle is enough, since the parallels carry it to the other edges. The rectangle's
    // outline thus makes 4 + 2 + 1 = 7 entries, the L's 6 + 4 + 1 = 11 and the T's and Z's 8 + 6 +
    // 1 = 15; tests below count on these numbers.
    out.push_back("perpendicular line0 line1");
    return out;
}
// Takes its left side by value and appends to that copy, so the shared lists below can be chained
// in the table without being changed.
Log operator+(Log a, const Log& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The entry of a constraint driven by a parameter, in the form the log writes it.
std::string Driven(const std::string& what, BuiltIn p) { return what + " <- " + Name(p); }

// R1 and R2 both start on both axes, which pins them to the origin. These are the sketch's axes
// and not the centre planes: the Z has the same entries though it looks up no plane.
const Log kOnAxes = {"lies-on axis0 R1.start", "lies-on axis1 R1.start", "lies-on axis0 R2.start", "lies-on axis1 R2.start"};
// The first distance is R1's length. The second runs from R1 to the end of R2 and, with R2 square
// to R1, is R2's length. Neither is driven, so both keep the 1000 they were drawn with.
const Log kHeldLocations = {"distance R1.start R1.end", "distance R1 R2.end"};
// The single driven angle of a section. The outline is tied to R1 and R2 by right angles, so
// turning R1 against the axis turns the whole section.
const std::string kTurned = Driven("angle R1 axis0", &GetParamDef_SectionRotateAngleBuiltInParameter);

// What one section is expected to hold straight after it is drawn: the two functions that make it,
// then its geometry, its log and where its dimensions stand.
struct Shaped {
    const char* name;
    Init init;
    Profile profile;
    std::vector<Vector3d> corners;
    std::vector<Vector3d> locations; // the ends of R1, R2 (and R3)
    Log log;
    std::vector<Vector3d> dimensions; // where each dimension is drawn, in the order made
    Vector3d anglePosition;
};

// The table is built at the first call and shared after that. Its logs are written in creation
// order, so a step moved in a section's code has to be moved in its row too.
const std::vector<Shaped>& ShapedSections()
{
    // R1 and the T's R3 run 1000 along world -y and R2 runs 1000 along world -x, all from the
    // origin.
    const Vector3d down(0, -1000, 0), left(-1000, 0, 0);
    // Line i runs from corner i to the next. In the rectangle line3 lies at x = -300 and line1 at
    // x = 300, so their distance is the width 600. Distances and ratios each draw one dimension
    // and the angle draws none here: the rectangle has 2 sizes, 2 held lengths and 2 ratios, hence
    // 6 positions; the L has 8, the T 12 and the Z 10. The Z has no ratios: its edges are measured
    // from R1 and R2, as with line1 at 460 from R1.
    static const std::vector<Shaped> all = {
        {"rectangle",
         &Arch::InitRectColumnFamilyDocument,
         &Access::CreateRectColumnProfile,
         {{-300, 400, 0}, {300, 400, 0}, {300, -400, 0}, {-300, -400, 0}},
         {down, left},
         Outline(4, {{0, 2}, {1, 3}}) +
             Log{Driven("distance line3 line1", &GetParamDef_RectSectionWidthBuiltInParameter),
                 Driven("distance line0 line2", &GetParamDef_RectSectionHeightBuiltInParameter)} +
             kOnAxes + Log{"perpendicular R1 line2", "perpendicular R2 line3"} + kHeldLocations +
             Log{"ratio line3 R1 line1", "ratio line0 R2 line2", kTurned},
         {{0, 800, 0}, {600, 0, 0}, {0, -500, 0}, {-500, 0, 0}, {0, 1200, 0}, {1000, 0, 0}},
         {1000, 1000, 0}},
        {"L",
         &Arch::InitModelLColumnFamilyDocument,
         &Access::CreateModelLColumnProfile,
         {{-100, 100, 0}, {500, 100, 0}, {500, -100, 0}, {100, -100, 0}, {100, -500, 0}, {-100, -500, 0}},
         {down, left},
         Outline(6, {{0, 2}, {0, 4}, {1, 3}, {1, 5}}) +
             Log{Driven("distance line5 line1", &GetParamDef_ProfileBreadthBuiltInParameter),
                 Driven("distance line0 line4", &GetParamDef_ProfileHeightBuiltInParameter),
                 Driven("distance line5 line3", &GetParamDef_ProfileBreadthPart1BuiltInParameter),
                 Driven("distance line0 line2", &GetParamDef_ProfileHeightPart1BuiltInParameter)} +
             kOnAxes + Log{"perpendicular R1 line0", "perpendicular R2 line1"} + kHeldLocations +
             Log{"ratio line5 R1 line3", "ratio line0 R2 line2", kTurned},
         {{0, 500, 0}, {500, 0, 0}, {-200, -500, 0}, {500, 200, 0}, {0, -500, 0}, {-500, 0, 0}, {0, 800, 0}, {800, 0, 0}},
         {0, 1000, 0}},
        {"T",
         &Arch::InitModelTColumnFamilyDocument,
         &Access::CreateModelTColumnProfile,
         {{-300, 100, 0}, {300, 100, 0}, {300, -100, 0}, {100, -100, 0}, {100, -500, 0}, {-100, -500, 0}, {-100, -100, 0}, {-300, -100, 0}},
         {down, left, down},
         Outline(8, {{0, 2}, {0, 4}, {0, 6}, {1, 3}, {1, 5}, {1, 7}}) +
             Log{Driven("distance line7 line1", &GetParamDef_ProfileBreadthBuiltInParameter),
                 Driven("distance line6 line0", &GetParamDef_ProfileHeightPart1BuiltInParameter),
                 Driven("distance line5 line3", &GetParamDef_ProfileBreadthPart1BuiltInParameter),
                 Driven("distance line2 line0", &GetParamDef_ProfileHeightPart2BuiltInParameter),
                 Driven("distance line4 line2", &GetParamDef_ProfileHeightPart3BuiltInParameter)} +
             kOnAxes +
             Log{"parallel R1 R3", "lies-on R2 R3.start", "perpendicular R1 line0", "perpendicular R2 line1",
                 "distance R1.start R1.end", "distance R2 R3.end", "distance R1 R2.end", "ratio line1 R1 line7",
                 "ratio line3 R3 line5", "parallel line0 line2", "parallel line0 line6", "ratio line0 R2 line6", kTurned,
                 Driven("distance R1 R3", &GetParamDef_ProfileBreadthOffsetBuiltInParameter)},
         {{0, 500, 0}, {500, 0, 0}, {-200, -500, 0}, {500, 200, 0}, {-500, 200, 0}, {0, -500, 0}, {0, -500, 0}, {-500, 0, 0},
          {0, 800, 0}, {0, 800, 0}, {800, 0, 0}, {-200, -500, 0}},
         {0, 1000, 0}},
        {"Z",
         &Arch::InitModelZColumnFamilyDocument,
         &Access::CreateModelZColumnProfile,
         {{-100, 487.5, 0}, {460, 487.5, 0}, {460, 187.5, 0}, {100, 187.5, 0}, {100, -337.5, 0}, {-420, -337.5, 0}, {-420, -187.5, 0},
          {-100, -187.5, 0}},
         {down, left},
         Outline(8, {{0, 2}, {0, 4}, {0, 6}, {1, 3}, {1, 5}, {1, 7}}) + kOnAxes +
             Log{"perpendicular R1 line0", "perpendicular R2 line1"} + kHeldLocations +
             Log{"distance line4 R2 <- Line4Dim", "distance line6 R2 <- Line6And2Dim", "distance line2 R2 <- Line6And2Dim",
                 "distance line0 R2 <- Line0Dim", "distance line5 R1 <- Line5Dim", "distance line7 R1 <- Line7And3Dim",
                 "distance line3 R1 <- Line7And3Dim", "distance line1 R1 <- Line1Dim", kTurned},
         // each edge's dimension at its start
         {{0, -500, 0}, {-500, 0, 0}, {100, -337.5, 0}, {-420, -187.5, 0}, {460, 187.5, 0}, {-100, 487.5, 0}, {-420, -337.5, 0},
          {-100, -187.5, 0}, {100, 187.5, 0}, {460, 487.5, 0}},
         {0, 1000, 0}},
    };
    return all;
}

// Compares every shape with its table row before any solve, so the positions are those the code
// draws and not those a solver would find.
TEST_F(ColumnTest, EachShapedSectionHoldsItsOutlineLocationLinesAndConstraintsInTheOrderMade)
{
    for (const Shaped& k : ShapedSections()) {
        SCOPED_TRACE(k.name);
        Fresh();
        ASSERT_TRUE(k.init(doc.get()));
        tesk::FamilySketch2D* sketch = k.profile(doc.get());
        ASSERT_NE(sketch, nullptr);
        EXPECT_TRUE(Warnings().empty());
        EXPECT_EQ(sketch->GetSketchPlane()->GetCoordinate(), kLevel);
        // The link between plane and sketch goes both ways: the plane must name the sketch that
        // lies on it.
        EXPECT_EQ(sketch->GetSketchPlane()->GetSketchId(), sketch->GetElementId());
        EXPECT_TRUE(sketch->IsActive()); // the body builder switches it off
        ExpectCorners(sketch, k.corners);
        // In the order of the locations in the table. The third name belongs to the T's second
        // left-right line, and the loop below reaches it only for a row with three locations.
        const wchar_t* names[] = {L"左右中心定位线", L"前后中心定位线", L"第二左右中心定位线"};
        std::size_t locations = 0;
        // Adds a bool per curve, so it counts the reference lines and leaves out the edges of the
        // outline.
        for (const tesk::IFamily2DSketchCurve* c : sketch->GetAllCurves()) locations += c->IsReferenceLine();
        ASSERT_EQ(locations, k.locations.size());
        for (std::size_t i = 0; i < k.locations.size(); ++i) {
            const tesk::IFamily2DSketchCurve* line = Location(sketch, names[i]);
            ASSERT_NE(line, nullptr) << i;
            EXPECT_TRUE(line->IsReferenceLine());
            EXPECT_EQ(line->GetStartPoint(), Vector3d::Zero);
            EXPECT_TRUE(line->GetEndPoint().IsAlmostEqualTo(k.locations[i], kTol));
        }
        // Compared as a whole list: order, operands and driver must all agree, and an extra
        // constraint fails as well.
        EXPECT_EQ(Contents(sketch), k.log);

        std::vector<Vector3d> positions;
        // The offset and the owning sketch are the same for every dimension, so they are tested in
        // passing, and the positions are gathered to be compared by index.
        for (const templatetest::Dimensioned& d : Dimensions()) {
            EXPECT_EQ(d.dimension->GetOffset(), 500);
            EXPECT_EQ(d.dimension->GetSketchId(), sketch->GetElementId());
            positions.push_back(d.dimension->GetPosition());
        }
        ASSERT_EQ(positions.size(), k.dimensions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_TRUE(positions[i].IsAlmostEqualTo(k.dimensions[i], kTol)) << "dimension " << i + 1;
        const auto angles = Constraints<tesk::FamilyAngleConstraint>(sketch);
        ASSERT_EQ(angles.size(), 1u);
        EXPECT_EQ(angles[0]->GetDimensionPosition(), k.anglePosition);
        EXPECT_TRUE(angles[0]->GetDimensionFlag());
        EXPECT_EQ(angles[0]->GetDimensionMode(), 2);
        EXPECT_EQ(angles[0]->GetDimensionRadius(), 100);
        EXPECT_EQ(angles[0]->GetDimensionOffset(), 0);
        // Only the T's offset, its last distance, is a signed distance.
        const auto distances = Constraints<tesk::FamilyDistanceConstraint>(sketch);
        // Compared by address: in the T the last distance, R1 to R3, must be signed and the ones
        // before it not; in the other shapes no distance may be signed.
        for (const auto* c : distances) EXPECT_EQ(c->IsSignedDistance(), c == distances.back() && std::string(k.name) == "T");
    }
}

// The Z's edges are bound to parameters that the section itself makes, with formulas over the
// family's sizes. This checks their text, kind and values, then how the values follow the flip and
// a changed size.
TEST_F(ColumnTest, TheZMakesItsSixFormulaParametersOverTheSectionsNames)
{
    ASSERT_TRUE(Arch::InitModelZColumnFamilyDocument(doc.get()));
    ASSERT_NE(Access::CreateModelZColumnProfile(doc.get()), nullptr);
    // A formula refers to parameters by name, so the expected text is put together from the
    // definitions' names and not written out.
    const std::wstring a = GetParamDef_ProfileHeightABuiltInParameter()->GetName(),
                       b = GetParamDef_ProfileHeightBBuiltInParameter()->GetName(),
                       c = GetParamDef_ProfileHeightCBuiltInParameter()->GetName(),
                       d = GetParamDef_ProfileWidthDBuiltInParameter()->GetName(),
                       e = GetParamDef_ProfileWidthEBuiltInParameter()->GetName(),
                       f = GetParamDef_ProfileWidthFBuiltInParameter()->GetName(), p = GetParamDef_ProfileFlipBuiltInParameter()->GetName();
    // The flipped column is the value once the flip parameter is true.
    struct Row {
        const wchar_t* name;
        std::wstring formula;
        double value, flipped;
    };
    // The formulas are compared as text, so the blank after "/2" counts. Flipping negates the
    // three widths and leaves the heights: with e = 200, Line7And3Dim goes from 100 to -100, which
    // carries the edges to the other side of R1 and mirrors the section.
    const Row rows[] = {
        {L"Line4Dim", a + L"+" + b + L"/2 ", 337.5, 337.5}, // 150 + 375 / 2
        {L"Line6And2Dim", b + L"/2 ", 187.5, 187.5},
        {L"Line0Dim", c + L"+" + b + L"/2 ", 487.5, 487.5}, // 300 + 187.5
        {L"Line5Dim", L"if(" + p + L",(" + d + L"+" + e + L"/2 )*-1," + d + L"+" + e + L"/2 )", 420, -420}, // 320 + 100
        {L"Line7And3Dim", L"if(" + p + L",(" + e + L"/2 )*-1," + e + L"/2 )", 100, -100},
        {L"Line1Dim", L"if(" + p + L",(" + f + L"+" + e + L"/2 )*-1," + f + L"+" + e + L"/2 )", 460, -460}, // 360 + 100
    };
    const auto all = fm->GetFamilyParameterDefinitions();
    // Fourteen definitions stand before the section's own, which follow in the order made; that is
    // why the loop reads from index 14.
    ASSERT_EQ(all.size(), 2 + 12 + 6u);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(vexo::StringUtil::ToString(rows[i].name));
        tesk::IFamilyParameterDefinition* def = all[14 + i];
        EXPECT_EQ(def->GetName(), rows[i].name);
        EXPECT_EQ(def->GetFormula(), rows[i].formula);
        EXPECT_TRUE(def->IsInstance());
        EXPECT_EQ(def->GetParameterType(), tesk::FPT_Length);
        EXPECT_EQ(def->GetUnitUid(), vexo::GetUnitUid_Length());
        EXPECT_EQ(def->GetParameterTypeUid(), vexo::GetParameterTypeId_None());
        double v = 0;
        ASSERT_TRUE(fm->GetDoubleValue(def, v));
        EXPECT_EQ(v, rows[i].value);
    }
    ASSERT_TRUE(SetBool(&GetParamDef_ProfileFlipBuiltInParameter, true));
    // Looked up by name this time, with the overload that returns the value.
    for (const Row& r : rows) EXPECT_EQ(fm->GetDoubleValue(fm->GetFamilyParameterDefinitionByName(r.name)), r.flipped);
    // The Part's change: b = 400 gives 150 + 200, 200 and 300 + 200.
    ASSERT_TRUE(Set(&GetParamDef_ProfileHeightBBuiltInParameter, 400));
    // These are the three formulas that contain b. The flip is still on, which does not matter
    // here because none of them depends on it.
    const std::pair<const wchar_t*, double> changed[] = {{L"Line4Dim", 350}, {L"Line6And2Dim", 200}, {L"Line0Dim", 500}};
    for (const auto& [name, value] : changed) EXPECT_EQ(fm->GetDoubleValue(fm->GetFamilyParameterDefinitionByName(name)), value);
}

// Drawing the section twice in one family must reuse the six parameters by name; a second set
// would clash with the first.
TEST_F(ColumnTest, ASecondZSectionIsDrivenByTheFormulaParametersOfTheFirst)
{
    ASSERT_TRUE(Arch::InitModelZColumnFamilyDocument(doc.get()));
    tesk::FamilySketch2D* first = Access::CreateModelZColumnProfile(doc.get());
    ASSERT_NE(first, nullptr);
    const std::size_t parameters = fm->GetFamilyParameterDefinitions().size();
    // Counts the definitions among the document's elements, not in the family's list. A definition
    // that was created and then not taken into the family would show up here while the list kept
    // its size.
    auto definitionElements = [&] {
        std::size_t n = 0;
        for (vexo::IElement* e : doc->GetAllElements()) n += vexo::QueryAs<tesk::IFamilyParameterDefinition>(e->AsNdbObject()) != nullptr;
        return n;
    };
    const std::size_t elements = definitionElements();
    tesk::FamilySketch2D* second = Access::CreateModelZColumnProfile(doc.get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_NE(second, first);
    // No second parameter of a name, and none left over outside the family.
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), parameters);
    EXPECT_EQ(definitionElements(), elements);
    // The log names lines by their place in their own sketch, so two equal sections give equal
    // logs, drivers included.
    EXPECT_EQ(Contents(second), Contents(first));
}

// The circle: two half arcs of radius 300, each with its diameter, then the three joints.
TEST_F(ColumnTest, TheCircleIsTwoHalvesHeldByTheirDiametersAndJoined)
{
    ASSERT_TRUE(Arch::InitCircleColumnFamilyDocument(doc.get()));
    tesk::FamilySketch2D* sketch = Access::CreateCircleColumnProfile(doc.get());
    ASSERT_NE(sketch, nullptr);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(sketch->GetSketchPlane()->GetCoordinate(), kLevel);
    // Just the two arcs: the circle has no location lines and so no angle to turn it.
    const auto curves = sketch->GetAllCurves();
    ASSERT_EQ(curves.size(), 2u);
    // In the plane's axes (x along world y) -pi/2 is world +x: the first half runs through +y.
    const Vector3d ends[2][3] = {{{300, 0, 0}, {-300, 0, 0}, {0, 300, 0}}, {{-300, 0, 0}, {300, 0, 0}, {0, -300, 0}}};
    for (int i = 0; i < 2; ++i) {
        const auto* arc = dynamic_cast<const tesk::IFamily2DSketchArc*>(curves[static_cast<std::size_t>(i)]);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetCenter(), Vector3d::Zero);
        EXPECT_EQ(arc->GetRadius(), 300);
        EXPECT_TRUE(arc->IsCounterClockwise());
        EXPECT_TRUE(arc->GetStartPoint().IsAlmostEqualTo(ends[i][0], kTol));
        EXPECT_TRUE(arc->GetEndPoint().IsAlmostEqualTo(ends[i][1], kTol));
        // The curve is given in the plane's own axes. The first half's middle is at angle 0, the
        // sketch point (300, 0), which the plane carries to world (0, 300, 0).
        const vexo::Vector2d mid = arc->GetCurve2d()->GetPointAt(0.5);
        EXPECT_TRUE(kLevel.GetWorldPoint({mid.X(), mid.Y(), 0}).IsAlmostEqualTo(ends[i][2], kTol));
        const auto ids = arc->GetElement()->GetElementConstraintBehavior()->GetConstraintIds();
        const auto diameters = Constraints<tesk::FamilyDiameterConstraint>(sketch);
        ASSERT_EQ(diameters.size(), 2u);
        // The arc's own element must list the diameter that holds it. Matching by index also shows
        // that diameter i belongs to arc i and not to the other half.
        EXPECT_NE(std::find(ids.begin(), ids.end(), diameters[static_cast<std::size_t>(i)]->GetElementId()), ids.end());
        EXPECT_EQ(diameters[static_cast<std::size_t>(i)]->GetDimensionOffset(), 600);
    }
    // Both diameters are driven by the same parameter, so the halves change size together, and the
    // joined centres keep them on one circle. The log calls an arc a line as well.
    EXPECT_EQ(Contents(sketch), (Log{Driven("diameter line0", &GetParamDef_CircSectionDiameterBuiltInParameter),
                                    Driven("diameter line1", &GetParamDef_CircSectionDiameterBuiltInParameter),
                                    "coincident line0.end line1.start", "coincident line0.start line1.end",
                                    "coincident line0.centre line1.centre"}));
}

// ---- refused steps ----

struct Section {
    const char* name;
    Init init;
    Profile profile;
    // False for the Z alone, which is drawn without the centre planes; the cases about planes and
    // sizes are then left out.
    bool looksUpPlanes;
    int outlineLines;
    int locationLines;
    // Null for the Z, whose edges are driven by formula parameters rather than directly by a size.
    BuiltIn firstSize; // the first dimension's parameter
    const wchar_t* noFirstSize;
};

const Section kSections[] = {
    {"rectangle", &Arch::InitRectColumnFamilyDocument, &Access::CreateRectColumnProfile, true, 4, 2,
     &GetParamDef_RectSectionWidthBuiltInParameter, L"pWidthParameter为空"},
    {"L", &Arch::InitModelLColumnFamilyDocument, &Access::CreateModelLColumnProfile, true, 6, 2,
     &GetParamDef_ProfileBreadthBuiltInParameter, L"pBreadthParameter为空"},
    {"T", &Arch::InitModelTColumnFamilyDocument, &Access::CreateModelTColumnProfile, true, 8, 3,
     &GetParamDef_ProfileBreadthBuiltInParameter, L"pBreadthParameter为空"},
    {"Z", &Arch::InitModelZColumnFamilyDocument, &Access::CreateModelZColumnProfile, false, 8, 2, nullptr, nullptr},
};

// A refused section returns null but its sketch stays with the lines made so far. The number of
// lines left shows that the section went as far as the refused step and no further.
TEST_F(ColumnTest, ARefusedStepEndsTheSectionAfterItsWarningAndKeepsWhatWasMade)
{
    // Indexed by location line in the order drawn; the third is reached for the T alone.
    const wchar_t* const noLocation[] = {L"pLeftRightCenterLocationLine为空", L"pFrontBackCenterLocationLine为空",
                                         L"pLeftRightCenterLocationLine2为空"};
    for (const Section& k : kSections) {
        SCOPED_TRACE(k.name);
        struct Case {
            std::string name;
            std::function<void()> arrange;
            Warned warnings;
            std::size_t lines; // left in the sketch (0: no sketch)
        };
        // These hold for all four sections. The turn's parameter is looked up after all lines are
        // drawn, so dropping it leaves them all: 4 + 2 = 6 in the rectangle and 8 + 3 = 11 in the
        // T.
        std::vector<Case> cases = {
            {"no sketch plane", [] { vexo::FaultInjection::Get().FailNth("sketch-plane-creation", 1); }, {L"pBaseSketchPlane为空"}, 0},
            {"no sketch", [] { vexo::FaultInjection::Get().FailNth("sketch-creation", 1); }, {L"pBaseSketch为空"}, 0},
            // the outline's second line refused: the helper says so and the section ends
            {"a line of the outline", [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 2); }, {L"pFamLine为空"}, 1},
            {"the section's angle", [this] { Drop(&GetParamDef_SectionRotateAngleBuiltInParameter); }, {L"pProfileAngleParameter为空"},
             static_cast<std::size_t>(k.outlineLines + k.locationLines)},
        };
        for (int i = 0; i < k.locationLines; ++i) {
            // The location lines are curves made after the outline. In the rectangle the first is
            // curve 5, and refusing it leaves 4 lines; the second is curve 6 and leaves 5.
            const int n = k.outlineLines + i + 1;
            // The number is captured by value because the lambda runs after this loop has ended.
            cases.push_back({"location line " + std::to_string(i + 1),
                             [n] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", n); },
                             {noLocation[i]},
                             static_cast<std::size_t>(k.outlineLines + i)});
        }
        if (k.looksUpPlanes) {
            cases.push_back({"no centre plane", [this] { Plane(L"前后中心")->GetBasicInformation()->SetName(L"elsewhere"); },
                             {L"pLeftRightCenterPlane && pFrontBackCenterPlane为空"}, 0});
            // The sizes are bound before the location lines are drawn, so just the outline is
            // left.
            cases.push_back({"no first size", [this, &k] { Drop(k.firstSize); }, {k.noFirstSize},
                             static_cast<std::size_t>(k.outlineLines)});
            // the first dimension's constraint refused after its dimension: the helper's warning
            const int joints = k.outlineLines + (k.outlineLines == 4 ? 3 : k.outlineLines == 6 ? 5 : 7);
            cases.push_back({"the first dimension's constraint",
                             [joints] { vexo::FaultInjection::Get().FailNth("constraint-creation", joints + 1); },
                             {L"pDistanceConstraint为空"}, static_cast<std::size_t>(k.outlineLines)});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Fresh();
            ASSERT_TRUE(k.init(doc.get()));
            // Runs once the parameter rows exist, since Drop takes one of them away, and before
            // the section is drawn.
            c.arrange();
            EXPECT_EQ(k.profile(doc.get()), nullptr);
            EXPECT_EQ(Warnings(), c.warnings);
            const auto sketches = Sketches();
            // The plane stays when the sketch is refused.
            EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE), c.name == "no sketch plane" ? 0u : 1u);
            if (c.lines == 0) {
                // With no lines expected, either the sketch was not made or it was made and stayed
                // empty; both are accepted.
                EXPECT_TRUE(sketches.empty() || sketches.front()->GetCurveIds().empty());
                continue;
            }
            ASSERT_EQ(sketches.size(), 1u);
            EXPECT_EQ(sketches.front()->GetCurveIds().size(), c.lines);
        }
    }
}

// A parameter is looked up after its constraint is made, so a dropped row leaves that constraint
// in the sketch without a driver and ends the section there.
TEST_F(ColumnTest, AMissingSizeLeavesItsDimensionUndrivenAndTheTurnLeavesItsAngleUndriven)
{
    // The rectangle without its height: the width driven, the height drawn and left.
    ASSERT_TRUE(Arch::InitRectColumnFamilyDocument(doc.get()));
    Drop(&GetParamDef_RectSectionHeightBuiltInParameter);
    EXPECT_EQ(Access::CreateRectColumnProfile(doc.get()), nullptr);
    EXPECT_EQ(Warnings(), Warned{L"pHeightParameter为空"});
    const Log log = Contents(OnlySketch());
    // The 7 entries of the outline and the two sizes: entry 7 is the width, entry 8 the height.
    // Nothing of the location lines follows, because they come after the sizes.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[7], Driven("distance line3 line1", &GetParamDef_RectSectionWidthBuiltInParameter));
    EXPECT_EQ(log[8], "distance line0 line2");
    // The L without its turn: everything but the angle's driver.
    Fresh();
    ASSERT_TRUE(Arch::InitModelLColumnFamilyDocument(doc.get()));
    Drop(&GetParamDef_SectionRotateAngleBuiltInParameter);
    EXPECT_EQ(Access::CreateModelLColumnProfile(doc.get()), nullptr);
    // The angle is the L's last constraint, so it is the last entry, here without the " <- "
    // ending.
    EXPECT_EQ(Contents(OnlySketch()).back(), "angle R1 axis0");
    // The T without its offset: the offset's distance made, undriven, and not signed.
    Fresh();
    ASSERT_TRUE(Arch::InitModelTColumnFamilyDocument(doc.get()));
    Drop(&GetParamDef_ProfileBreadthOffsetBuiltInParameter);
    EXPECT_EQ(Access::CreateModelTColumnProfile(doc.get()), nullptr);
    EXPECT_EQ(Warnings(), Warned{L"pBreadth1Parameter为空"});
    EXPECT_EQ(Contents(OnlySketch()).back(), "distance R1 R3");
    // In the finished T this same distance is signed, so the flag is set after the parameter has
    // been found.
    EXPECT_FALSE(Constraints<tesk::FamilyDistanceConstraint>(OnlySketch()).back()->IsSignedDistance());
}

// Two things that set the Z apart: it does not depend on the centre planes, and it makes all its
// formula parameters before it binds an edge.
TEST_F(ColumnTest, TheZSectionLooksUpNoPlaneAndStopsAtAFormulaParameterNotMade)
{
    // Without the centre planes it draws all the same.
    ASSERT_TRUE(Arch::InitModelZColumnFamilyDocument(doc.get()));
    for (const wchar_t* name : {L"左右中心", L"前后中心"}) Plane(name)->GetBasicInformation()->SetName(L"elsewhere");
    EXPECT_NE(Access::CreateModelZColumnProfile(doc.get()), nullptr);
    EXPECT_TRUE(Warnings().empty());

    // The fourth formula parameter refused by the host: the three before it stay, no edge is bound.
    const int place = PlaceOf([this] { Arch::InitModelZColumnFamilyDocument(doc.get()); },
                              [this] { Access::CreateModelZColumnProfile(doc.get()); },
                              [](vexo::IElement* e) { return e->GetBasicInformation()->GetName() == L"Line5Dim"; });
    ASSERT_GT(place, 0);
    ASSERT_TRUE(Arch::InitModelZColumnFamilyDocument(doc.get()));
    // The place is counted from the section's first element, so the fault is set after the
    // family's own rows are made.
    vexo::testing::ResetHost();
    vexo::FaultInjection::Get().FailNth("element-creation", place);
    EXPECT_EQ(Access::CreateModelZColumnProfile(doc.get()), nullptr);
    EXPECT_EQ(Warnings(), Warned{L"pParameter为空"});
    // Line5Dim is the fourth in the order made, so the three height parameters come before it.
    for (const wchar_t* made : {L"Line4Dim", L"Line6And2Dim", L"Line0Dim"}) EXPECT_NE(fm->GetFamilyParameterDefinitionByName(made), nullptr);
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"Line5Dim"), nullptr);
    // An entry with "<-" would mean that some constraint was already bound to a parameter when the
    // section stopped.
    for (const std::string& entry : Contents(OnlySketch())) EXPECT_EQ(entry.find("<-"), std::string::npos) << entry;
}

// The circle finishes its first half, arc, diameter and driver, before it draws the second. The
// three counts of each case follow that order.
TEST_F(ColumnTest, ARefusedStepOfTheCircleEndsItAfterItsWarning)
{
    // Every element the section makes asks for its constraint behaviour when made.
    const int firstHalf = PlaceOf([this] { Arch::InitCircleColumnFamilyDocument(doc.get()); },
                                  [this] { Access::CreateCircleColumnProfile(doc.get()); },
                                  [this](vexo::IElement* e) {
                                      return vexo::DocUtil::GetExternalObject<tesk::IFamily2DSketchArc>(doc.get(), e->GetElementId());
                                  });
    ASSERT_GT(firstHalf, 0);
    struct Case {
        const char* name;
        std::function<void()> arrange; // after the rows
        Warned warnings;
        std::size_t arcs;
        std::size_t diameters; // made
        // Diameters bound to a parameter; below the number made when the section stops between
        // making a diameter and binding it.
        std::size_t driven;
    };
    // Arcs, diameters and driven diameters grow step by step. Refusing the second arc leaves 1, 1,
    // 1; refusing the second diameter leaves 2, 1, 1. The diameters are constraints 1 and 2, as
    // the joints are made after both halves.
    const Case cases[] = {
        {"no first half", [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 1); }, {L"pArc为空"}, 0, 0, 0},
        {"no first diameter", [] { vexo::FaultInjection::Get().FailNth("constraint-creation", 1); }, {L"pDiameterConstraint1为空"}, 1, 0, 0},
        {"no diameter parameter", [this] { Drop(&GetParamDef_CircSectionDiameterBuiltInParameter); }, {L"pDiameterParameter为空"}, 1, 1, 0},
        {"no second half", [] { vexo::FaultInjection::Get().FailNth("sketch-curve-creation", 2); }, {L"pArc2为空"}, 1, 1, 1},
        {"no second diameter", [] { vexo::FaultInjection::Get().FailNth("constraint-creation", 2); }, {L"pDiameterConstraint为空"}, 2, 1, 1},
        // the first half made without a constraint behaviour: its diameter stays unregistered
        {"a half without constraint behaviour", [firstHalf] { vexo::FaultInjection::Get().FailNth("element-constraint-behavior", firstHalf); },
         {L"pElementConstraintBehavior1为空"}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_TRUE(Arch::InitCircleColumnFamilyDocument(doc.get()));
        // The faults count the section's own creations, so they are set after the family's rows
        // are in place.
        vexo::testing::ResetHost();
        c.arrange();
        EXPECT_EQ(Access::CreateCircleColumnProfile(doc.get()), nullptr);
        EXPECT_EQ(Warnings(), c.warnings);
        tesk::FamilySketch2D* sketch = OnlySketch();
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(sketch->GetAllCurves().size(), c.arcs);
        const auto diameters = Constraints<tesk::FamilyDiameterConstraint>(sketch);
        EXPECT_EQ(diameters.size(), c.diameters);
        std::size_t driven = 0;
        // A diameter without a driver has an invalid parameter id and adds 0.
        for (const auto* d : diameters) driven += d->GetDrivingParameterId().GetIsValidId();
        EXPECT_EQ(driven, c.driven);
    }
}

// Each section looks for the family manager before it makes anything, so a project document does
// not even get a sketch plane.
TEST_F(ColumnTest, WithoutAFamilyEachSectionStopsAtOnce)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    const Profile profiles[] = {&Access::CreateRectColumnProfile, &Access::CreateCircleColumnProfile, &Access::CreateModelLColumnProfile,
                                &Access::CreateModelTColumnProfile, &Access::CreateModelZColumnProfile};
    for (Profile p : profiles) EXPECT_EQ(p(project.get()), nullptr);
    EXPECT_TRUE(project->GetAllElements().empty());
    // Five copies, one warning from each of the five sections.
    EXPECT_EQ(Warnings(), Warned(5, L"pFamilyManager为空"));
}

} // namespace
