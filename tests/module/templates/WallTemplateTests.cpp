// The wall family template and the built-in wall body: rows, planes, default planes, driven
// distances, the sloped top's reference line, the sweep with its sketches, constraints and face
// tags, the split, the solids after changes and solves, and what each failure leaves.
#include "StructuralFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "VexoModel/DocumentFile.h"
#include "VexoFoundation/FaultInjection.h"

#include <functional>

namespace {

using templatetest::BuiltIn;
using templatetest::ExpectedDimension;
using templatetest::ExpectedPlane;
using templatetest::ExpectedRow;
using templatetest::Warnings;
using vexo::Vector3d;
using vexo::bodytest::Expected;
using Utility = tesk::FamTemplateUtility;
using Warned = std::vector<std::wstring>;

const Vector3d kPlanNormal = Vector3d::UnitZ;   // XY
// The comparisons with these axes are exact, so the sign matters: the front system looks along -y,
// not +y.
const Vector3d kFrontNormal(0, -1, 0);          // XZ: X × Z
const Vector3d kSideNormal = Vector3d::UnitX;   // YZ

// The tests build a wall in one of two ways: Wall() runs the whole template, while
// PrepareForBody() followed by Body() runs the sweep's construction alone on hand-made planes and
// rows, which lets a test leave one of them out.
class WallFamily : public templatetest::StructuralTest {
protected:
    void SetUp() override
    {
        StructuralTest::SetUp();
        // The base has just made a door document; this replaces it, and with it doc and fm.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
    }
    // The middle argument is the flag that TheFirstFlagChangesNothing shows to have no effect on
    // the result, so it is fixed to false here.
    void Wall(bool sloped) { Utility::InitWallFamilyDocument(doc.get(), false, sloped); }
    std::vector<tesk::IFamilyReferenceLine*> ReferenceLines() const
    {
        std::vector<tesk::IFamilyReferenceLine*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true))
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamilyReferenceLine>(doc.get(), e->GetElementId()));
        return out;
    }
    tesk::IFamilyReferenceLine* LineOnCentrePlane(const Vector3d& a, const Vector3d& b)
    {
        // Needs the default plane "前后中心" in the document, since the result of Plane() is used
        // without a test. The points are in document coordinates with y = 0, on that plane.
        auto* line = tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), Plane(L"前后中心")->GetElementId(), a, b);
        EXPECT_NE(line, nullptr);
        return line;
    }
    // Row() stores a double under process type PPT_Value; the face tags need an integer under
    // PPT_Formula, although their formula text stays empty.
    bool IntRow(BuiltIn parameter, int value)
    {
        return Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueInt>(value),
                                                      parameter()->GetUid(), false, false, L"", vexo::PPT_Formula,
                                                      tesk::FPT_Length);
    }
    // What the wall body reads, made by hand on a new document: the thickness, height and face-tag
    // rows and the planes "顶", "前", "后" and "右" where the template puts them; nothing ties them.
    void PrepareForBody(const std::vector<std::wstring>& withoutPlanes = {}, BuiltIn withoutRow = nullptr)
    {
        struct PlaneAt {
            const wchar_t* name;
            Vector3d a, b, direction;
        };
        // The direction of a line and its second vector fix the sign of the normal: "右" runs
        // towards -y, and -y × z = -x; "顶" gives y × x = -z; "后" and "前" give x × z = -y. The
        // extents are smaller than those the template leaves, as nothing resizes these planes.
        const PlaneAt planes[] = {{L"右", {4000, 750, 0}, {4000, -750, 0}, Vector3d::UnitZ},
                                  {L"顶", {0, -800, 3000}, {0, 800, 3000}, Vector3d::UnitX},
                                  {L"后", {-400, 100, 0}, {400, 100, 0}, Vector3d::UnitZ},
                                  {L"前", {-400, -100, 0}, {400, -100, 0}, Vector3d::UnitZ}};
        for (const PlaneAt& p : planes) {
            // std::find compares the wide string with the name's text, not its address. A left-out
            // plane is never created, so the body's search by name finds nothing.
            if (std::find(withoutPlanes.begin(), withoutPlanes.end(), p.name) != withoutPlanes.end()) continue;
            vexo::IReferencePlane* plane = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), p.a, p.b, p.direction);
            ASSERT_NE(plane, nullptr);
            plane->GetBasicInformation()->SetName(p.name);
        }
        // Accessors are compared by address. The default null equals none of them, so without that
        // argument no row is left out.
        const auto wanted = [&](BuiltIn parameter) { return parameter != withoutRow; };
        if (wanted(&GetParamDef_WallThicknessBuiltInParameter)) {
            ASSERT_TRUE(Row(&GetParamDef_WallThicknessBuiltInParameter, 200));
        }
        if (wanted(&GetParamDef_WallHeightBuiltInParameter)) {
            ASSERT_TRUE(Row(&GetParamDef_WallHeightBuiltInParameter, 3000, true));
        }
        if (wanted(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter)) {
            ASSERT_TRUE(IntRow(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, 0));
        }
        // Made whatever withoutRow says, so a case without tags is built by leaving out the
        // exterior one.
        ASSERT_TRUE(IntRow(&GetParamDef_InteriorFaceNodeTagBuiltInParameter, 0));
    }
    // Passes the uid of the thickness row, which the body resolves in the document; if the row is
    // missing, the body stops at its thickness distance.
    void Body(bool split) { Utility::CreateBuiltInWallBody(doc.get(), GetParamDef_WallThicknessBuiltInParameter()->GetUid(), split); }
};

// ExpectRows looks up each row by its definition, so the order here does not matter. The same
// table serves a new wall, a wall with its body and one loaded from a file, because none of these
// changes a value.
const std::vector<ExpectedRow> kWallRows = {
    // The tags as the body leaves them (the template creates them with 0).
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, 6, false, vexo::PPT_Formula, tesk::FPT_Length},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, 4, false, vexo::PPT_Formula, tesk::FPT_Length},
    {&GetParamDef_WallThicknessBuiltInParameter, 200, false, vexo::PPT_Value, tesk::FPT_Length},
    {&GetParamDef_WallHeightBuiltInParameter, 3000, true, vexo::PPT_Value, tesk::FPT_Length},
    {&GetParamDef_WallStructureTypeBuiltInParameter, 0, true, vexo::PPT_Value, tesk::FPT_Length, {L"剪力墙", L"砌体墙", L"现浇混凝土"}},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, 4000, true, vexo::PPT_Formula, tesk::FPT_Length},
};

// Reads the document straight after the template, with no solve in between. A plane's position is
// measured along its own normal: "右" stands at x = 4000 but has the normal -x, hence -4000 in the
// table, and "前" at y = -100 with the normal -y gives +100.
TEST_F(WallFamily, RowsPlanesDefaultPlanesAndDimensionsAsTheTemplateLaysThemOut)
{
    Wall(false);
    EXPECT_TRUE(Warnings().empty());
    ExpectRows(kWallRows);
    EXPECT_EQ(Placement(), 4);
    // The two beyond the table are the instance placement and the coordinate system, both read in
    // this test: six rows and two make eight.
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), kWallRows.size() + 2);
    // The cast gives null for a value of another kind as well as for none, and the ASSERT below
    // covers both.
    const auto* coordinate = dynamic_cast<const vexo::ParameterValueCurveByPoints*>(
        fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter)));
    ASSERT_NE(coordinate, nullptr);
    vexo::Coordinate3d first, second;
    ASSERT_TRUE(coordinate->GetCoordinates(first, second));
    EXPECT_EQ(first, vexo::Coordinate3d());
    EXPECT_EQ(second, vexo::Coordinate3d());

    // "前" and "后" are made along +x with +z: their normal is x × z = -y; "顶" along +y with +x.
    ExpectPlanes({
        {L"右", -Vector3d::UnitX, -4000, vexo::PRTRP_Right, {-750, -400}, {750, 3400}}, // made towards -y
        {L"顶", -Vector3d::UnitZ, -3000, vexo::PRTRP_Top, {-800, -400}, {800, 4400}},
        {L"后", -Vector3d::UnitY, -100, vexo::PRTRP_Back, {-400, -400}, {4400, 3400}},
        {L"前", -Vector3d::UnitY, 100, vexo::PRTRP_Front, {-400, -400}, {4400, 3400}},
        {L"左右中心", Vector3d::UnitX, 0, vexo::PRTRP_DefaultY, {-2500, -500}, {2500, 3500}},
        {L"前后中心", -Vector3d::UnitY, 0, vexo::PRTRP_DefaultX, {-500, -500}, {4500, 3500}},
        {L"上下中心", Vector3d::UnitZ, 0, vexo::PRTRP_DefaultZ, {-500, -2500}, {4500, 2500}},
    });
    // Three default planes and the template's four.
    EXPECT_EQ(Planes().size(), 7u);

    auto made = Dimensions();
    // The size has to be asserted before the resize: on a shorter list, resize(4) would append
    // pairs of null pointers. The three it drops are checked in the test of the sweep.
    ASSERT_EQ(made.size(), 7u); // four of the template, three of the body's section
    made.resize(4);
    ExpectDimensions(made, {
        {{L"右", L"左右中心"}, {2000, 600, 0}, 500, kPlanNormal, &GetParamDef_LineFamilyLengthBuiltInParameter, 4000},
        {{L"后", L"前"}, {-400, 0, 0}, 500, kPlanNormal, &GetParamDef_WallThicknessBuiltInParameter, 200},
        {{L"前", L"前后中心", L"后"}, {4400, 0, 0}, 500, kPlanNormal, nullptr, 0.5},
        {{L"顶", L"上下中心"}, {0, 600, 1500}, 500, kSideNormal, &GetParamDef_WallHeightBuiltInParameter, 3000},
    });
    // The equal spacing's ratio is held in the section's system under its plan dimension.
    EXPECT_EQ(made[2].constraint->GetCoordinate().Z(), kSideNormal);
    // These four belong to the document itself; the section's three carry the id of the profile
    // sketch instead.
    for (const auto& d : made) EXPECT_FALSE(d.dimension->GetSketchId().GetIsValidId());
    EXPECT_TRUE(ReferenceLines().empty());
}

// Builds the same sloped wall with the flag on and off and compares a textual summary of each. The
// sloped form is used because it runs the extra steps, the reference line and the split, as well
// as the plain ones.
TEST_F(WallFamily, TheFirstFlagChangesNothing)
{
    auto summary = [this](bool flag) {
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        Utility::InitWallFamilyDocument(doc.get(), flag, true);
        std::vector<std::wstring> out;
        // std::to_wstring keeps six decimals, so differences below that do not count as a change.
        for (const auto* p : Planes()) out.push_back(p->GetBasicInformation()->GetName() + L" " + std::to_wstring(p->GetMaxPoint().X()));
        for (const auto& d : Dimensions()) out.push_back(std::to_wstring(Measured(d.constraint)));
        for (auto* def : fm->GetFamilyParameterDefinitions())
            out.push_back(def->GetName() + L"=" + fm->GetParameterValueStorage(def)->ToDisplayText());
        // The counts catch an added constraint or sketch that leaves the names, measures and
        // volume as they were.
        out.push_back(std::to_wstring(Print().constraints) + L" " + std::to_wstring(Print().sketches));
        // at(0) throws when there is no solid, so a missing body fails the test instead of being
        // read out of bounds.
        out.push_back(std::to_wstring(vexo::GBodyMeasure::GetVolume(Solids().at(0)->GetGeometry())));
        return out;
    };
    EXPECT_EQ(summary(true), summary(false));
    EXPECT_TRUE(Warnings().empty());
}

// Follows the sloped top from the line to the cut: the line's geometry, the constraints that hold
// its ends, then the split form and the solid that is left.
TEST_F(WallFamily, TheSlopedTopHasItsLineHeldByItsEndsAndTheBodyCutUnderIt)
{
    Wall(true);
    EXPECT_TRUE(Warnings().empty());
    const auto lines = ReferenceLines();
    ASSERT_EQ(lines.size(), 1u);
    const tesk::IFamilyReferenceLine* line = lines[0];
    EXPECT_EQ(line->GetWorkPlaneId(), Plane(L"前后中心")->GetElementId());
    // From (0, 0, 2000) to (4000, 0, 2500) the line rises 500 over 4000, so its height is z = 2000
    // + x / 8.
    const auto* curve = dynamic_cast<const vexo::IGraphicsLine*>(line->GetGeometryCurve());
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->GetStartPoint().IsAlmostEqualTo({0, 0, 2000}, 1e-9));
    EXPECT_TRUE(curve->GetEndPoint().IsAlmostEqualTo({4000, 0, 2500}, 1e-9));

    // Constraints 5 to 8 after the template's four: height of each end, then its end plane.
    std::vector<std::string> sloped;
    const auto all = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true);
    for (vexo::IElement* e : all) {
        const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), e->GetElementId());
        // A dimension in the category is no constraint and gives null here; constraints with a
        // sketch id belong to the profile or the path. What remains are the constraints of the
        // document itself.
        if (!c || c->GetSketchId().GetIsValidId()) continue;
        const auto refs = c->GetReferences();
        // Leaves out the template's four, which tie planes to planes and never name the line.
        if (std::none_of(refs.begin(), refs.end(), [&](auto* r) { return r->GetElementId() == line->GetElementId(); })) continue;
        std::string text = std::to_string(c->GetConstraintType());
        for (const auto* r : refs)
            text += " " + (r->GetElementId() == line->GetElementId() ? std::string("line")
                                                                      : vexo::StringUtil::ToString(ReferenceNames({r}).front())) +
                    (r->GetGraphicsNodeReferenceType() == 1 ? ".start" : r->GetGraphicsNodeReferenceType() == 2 ? ".end" : "");
        EXPECT_EQ(c->GetCoordinate().Z(), kFrontNormal) << text;
        // The two heights are finished but driven by no parameter, so the line keeps its end
        // heights while thickness, length or wall height change.
        if (const auto* d = dynamic_cast<const tesk::IFamilyDimensionConstraint*>(c)) {
            EXPECT_TRUE(d->IsCreationFinished());
            EXPECT_FALSE(d->GetDrivingParameterId().GetIsValidId());
            // Rounded to a whole number so that the expected text does not depend on the last
            // digits of a measured value.
            text += " = " + std::to_string(static_cast<int>(std::lround(d->GetMeasure().value)));
        }
        sloped.push_back(text);
    }
    // The list is in creation order, start before end. The start is tied to "左右中心" and the end to
    // "右", which is why a new length carries the end along while its height stays at 2500.
    EXPECT_EQ(sloped, (std::vector<std::string>{"1 line.start 上下中心 = 2000", "6 左右中心 line.start", "1 line.end 上下中心 = 2500",
                                                "6 右 line.end"}));
    const auto positions = Dimensions();
    ASSERT_EQ(positions.size(), 9u); // 4 + 2 + the section's 3
    // The two height dimensions stand 500 outside the ends of the wall at x = 0 and x = 4000, both
    // at z = 1000, half the height of the line's start.
    EXPECT_EQ(positions[4].dimension->GetPosition(), Vector3d(-500, 0, 1000));
    EXPECT_EQ(positions[5].dimension->GetPosition(), Vector3d(4500, 0, 1000));

    // The document now has two forms, the sweep and the split, but ExpectSolid below accepts a
    // single solid: the uncut sweep must not show up beside the cut one.
    const auto splits = Forms<tesk::IFamilyPlaneSplitForm>();
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(splits[0]->GetTargetFormId(), Sweep()->GetElementId());
    // Not keeping the side along the normal leaves the part under the line: the solid's top is
    // 2500, although the height parameter is 3000.
    EXPECT_FALSE(splits[0]->GetKeepAlongNormal());
    EXPECT_FALSE(splits[0]->IsActive());
    EXPECT_EQ(splits[0]->GetReference()->GetElementId(), line->GetElementId());
    // The split refers to the plane through the line and not to a fixed plane, so the cut moves
    // when a solve moves the line.
    EXPECT_EQ(splits[0]->GetReference()->GetGraphicsNodeIdPath(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath());
    // 200 * 4000 * (2000 + 2500) / 2
    ExpectSolid({1.8e9, 1, 6, {0, -100, 0}, {4000, 100, 2500}}, "sloped wall");
}

// Checks the sweep from the inside out: its two sketches and their planes, the constraints in
// them, the section's dimensions, then the face tags and the solid.
TEST_F(WallFamily, TheBodyIsASweepOfItsDrivenSectionAlongAPathHeldToTheEndPlanes)
{
    Wall(false);
    // Null also when there are several sweeps, so the check below means exactly one.
    tesk::IFamilySweep* sweep = Sweep();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->GetOption(), 0);
    EXPECT_FALSE(sweep->IsVoid());
    tesk::IFamilySketch2D* path = sweep->GetFirstSketch();
    tesk::IFamilySketch2D* profile = sweep->GetSecondSketch();
    ASSERT_TRUE(path && profile);
    // Both sketches are inactive once the sweep uses them, yet they stay in the document and can
    // still be read and solved.
    EXPECT_FALSE(path->IsActive());
    EXPECT_FALSE(profile->IsActive());
    EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), 2u);

    // The section is drawn in the YZ plane at x = 0 and the path runs along x in the XY plane.
    // Four section sides and one path line make the five curves that the failure tests count.
    const struct {
        const tesk::IFamilySketch2D* sketch;
        vexo::Coordinate3d frame;
        const wchar_t* on;
        std::size_t curves;
    } sketches[] = {{profile, {Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ}, L"左右中心", 4},
                    {path, {Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY}, L"上下中心", 1}};
    for (const auto& s : sketches) {
        const tesk::IFamilySketchPlane* plane = s.sketch->GetSketchPlane();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->GetCoordinate(), s.frame);
        // Sketch and sketch plane must name each other; the loop checks the link back from the
        // plane.
        EXPECT_EQ(plane->GetSketchId(), s.sketch->GetElementId());
        EXPECT_EQ(plane->GetReferencePlaneId(), Plane(s.on)->GetElementId());
        EXPECT_EQ(s.sketch->GetCurveIds().size(), s.curves);
    }
    EXPECT_EQ(SketchMembers(profile),
              (std::vector<std::string>{"12 line0.end line1.start", "12 line1.end line2.start", "12 line2.end line3.start",
                                        "12 line3.end line0.start", "20 axis0 line0", "8 axis0 line1", "dimension",
                                        "1 line3 line1", "dimension", "4 line1 axis1 line3", "dimension", "1 line0 line2"}));
    // The path has no dimension of its own. Its ends lie on the planes "左右中心" and "右", so the
    // length parameter reaches the sweep by moving "右".
    EXPECT_EQ(SketchMembers(path), (std::vector<std::string>{"20 左右中心 line0.start", "20 右 line0.end"}));

    // The section's dimensions, in the sketch, after the template's four.
    const auto made = Dimensions();
    // Guards the index 4 + i used below.
    ASSERT_EQ(made.size(), 7u);
    const struct {
        Vector3d position;
        BuiltIn driver;
        double value;
    } section[] = {{{0, 0, -400}, &GetParamDef_WallThicknessBuiltInParameter, 200},
                   {{0, 0, 3400}, nullptr, 0.5},
                   {{0, 600, 1500}, &GetParamDef_WallHeightBuiltInParameter, 3000}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& [dimension, constraint] = made[4 + i];
        EXPECT_EQ(dimension->GetPosition(), section[i].position);
        EXPECT_EQ(dimension->GetOffset(), 500);
        EXPECT_EQ(dimension->GetSketchId(), profile->GetElementId());
        EXPECT_EQ(dimension->GetSketchPlaneId(), profile->GetSketchPlaneId());
        EXPECT_EQ(constraint->GetSketchId(), profile->GetElementId());
        EXPECT_EQ(constraint->GetSketchPlaneId(), profile->GetSketchPlaneId());
        EXPECT_EQ(constraint->GetCoordinate().Z(), kSideNormal);
        // A null driver marks the equal spacing, which is held by a ratio instead of a parameter:
        // 0.5 puts the middle axis halfway between the two sides.
        if (section[i].driver) {
            EXPECT_EQ(constraint->GetDrivingParameterId(), Definition(section[i].driver)->GetElementId());
        } else {
            EXPECT_EQ(dynamic_cast<const tesk::FamilyDistanceRatioConstraint*>(constraint)->GetRatio(), 0.5);
        }
        EXPECT_NEAR(Measured(constraint), section[i].value, 1e-9);
    }
    ExpectRows(kWallRows); // the face tags 6 and 4
    // 200 * 3000 * 4000; the exterior face (6) at y = -100, the interior one (4) at y = 100.
    ExpectSolid({2.4e9, 1, 6, {0, -100, 0}, {4000, 100, 3000}}, "wall");
    // Ties the tag values to real faces. If the sweep numbered its faces differently, the rows
    // could still read 6 and 4 while exterior and interior were swapped; the centroids at y = -100
    // and y = 100 rule that out.
    EXPECT_NEAR(vexo::bodytest::FacesWithId(Solids()[0], 6).centroid.Y(), -100, 1e-9);
    EXPECT_NEAR(vexo::bodytest::FacesWithId(Solids()[0], 4).centroid.Y(), 100, 1e-9);
}

TEST_F(WallFamily, AChangedParameterAndASolveGiveTheSolidItsNewSize)
{
    // Hides the fixture's Row() inside this test.
    struct Row {
        const char* what;
        bool sloped;
        BuiltIn parameter;
        double value;
        Expected solid;
    };
    // The bounds tell which parts moved: a thickness of 300 gives y from -150 to 150, since the
    // equal spacing keeps the wall centred. In the sloped rows the top is the lower of the line's
    // end at 2500 and the height parameter, hence 2500 with a height of 3000 but 2200 in the last
    // row.
    const Row rows[] = {
        {"thickness", false, &GetParamDef_WallThicknessBuiltInParameter, 300, {3.6e9, 1, 6, {0, -150, 0}, {4000, 150, 3000}}}, // 300 * 3000 * 4000
        {"length", false, &GetParamDef_LineFamilyLengthBuiltInParameter, 5000, {3e9, 1, 6, {0, -100, 0}, {5000, 100, 3000}}}, // 200 * 3000 * 5000
        {"height", false, &GetParamDef_WallHeightBuiltInParameter, 3500, {2.8e9, 1, 6, {0, -100, 0}, {4000, 100, 3500}}},     // 200 * 3500 * 4000
        // 300 * 4000 * 2250
        {"sloped thickness", true, &GetParamDef_WallThicknessBuiltInParameter, 300, {2.7e9, 1, 6, {0, -150, 0}, {4000, 150, 2500}}},
        // The line's end follows "右" at its height: 200 * 5000 * (2000 + 2500) / 2
        {"sloped length", true, &GetParamDef_LineFamilyLengthBuiltInParameter, 5000, {2.25e9, 1, 6, {0, -100, 0}, {5000, 100, 2500}}},
        // The top at 2200 meets the line z = 2000 + x / 8 at x = 1600:
        // 200 * ((2000 * 1600 + 1600^2 / 16) + 2400 * 2200) = 200 * 8640000, one face more
        {"sloped height under the line", true, &GetParamDef_WallHeightBuiltInParameter, 2200,
         {1.728e9, 1, 7, {0, -100, 0}, {4000, 100, 2200}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new wall for every row, so the changes do not add up.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        Wall(r.sloped);
        ASSERT_TRUE(Set(r.parameter, r.value));
        // The order is needed: the solve moves planes and sketch lines to the new value, and the
        // regeneration builds the solid from where they then stand.
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ASSERT_TRUE(Regenerate());
        ExpectSolid(r.solid, r.what);
        EXPECT_TRUE(Warnings().empty());
    }
}

// A wall read back from a file has to keep more than its shape: the drivers, the line's
// constraints and the split must still work together after the load.
TEST_F(WallFamily, ASavedSlopedWallLoadsAndStillFollowsItsParameters)
{
    Wall(true);
    const std::string path = vexo::testing::MakeTempFolder("wall-family") + "/wall.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    // The old document dies here and its family manager with it, so fm is fetched from the loaded
    // one before any helper is used.
    doc = std::move(loaded);
    fm = tesk::IFamilyManager::Get(doc.get());
    ASSERT_NE(fm, nullptr);
    // Checked before the changes below, so a value lost in the file is not hidden by setting it
    // again.
    ExpectRows(kWallRows);
    // Two changes go into one solve. The line's end must follow "右" to x = 5000 at its old height
    // of 2500 while the thickness grows on both sides.
    ASSERT_TRUE(Set(&GetParamDef_WallThicknessBuiltInParameter, 300));
    ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, 5000));
    ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    // 300 * 5000 * (2000 + 2500) / 2
    ExpectSolid({3.375e9, 1, 6, {0, -150, 0}, {5000, 150, 2500}}, "loaded, changed and solved");
}

TEST_F(WallFamily, EveryMatchingDefaultPlaneIsResizedTheLastUsedAndAYPlaneMustAnswerTheQuery)
{
    // Two planes of type 3: both resized, the later one in the middle of the equal spacing.
    vexo::ReferencePlane* first = DefaultPlane(vexo::PRTRP_DefaultX);
    vexo::IReferencePlane* second = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-500, 0, 0}, {500, 0, 0}, Vector3d::UnitZ);
    second->GetBasicInformation()->SetName(L"second");
    // The project reference type alone makes this plane a match for the template; the test does
    // not set its default flag.
    second->SetProjectReferenceType(vexo::PRTRP_DefaultX);
    Wall(false);
    EXPECT_TRUE(Warnings().empty());
    // The casts give both pointers one type, which the braced list of the loop needs.
    for (const vexo::IReferencePlane* p : {static_cast<const vexo::IReferencePlane*>(first), static_cast<const vexo::IReferencePlane*>(second)}) {
        EXPECT_EQ(p->GetMinPoint(), vexo::Vector2d(-500, -500));
        EXPECT_EQ(p->GetMaxPoint(), vexo::Vector2d(4500, 3500));
    }
    // Index 2 is the equal spacing, whose middle reference shows which of the two planes the
    // template went on with.
    EXPECT_EQ(ReferenceNames(Dimensions()[2].dimension->GetReferences()), (std::vector<std::wstring>{L"前", L"second", L"后"}));

    // The only plane of type 4 no longer answers the query: there is no default Y plane.
    vexo::testing::ResetHost();
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
    // The plane and its type remain; just the flag is cleared, and that is enough for the template
    // to stop.
    DefaultPlane(vexo::PRTRP_DefaultY)->SetIsDefaultReferencePlane(false);
    Wall(false);
    EXPECT_EQ(Warnings(), Warned{L"默认的Y参照平面为空"});
    // The four new planes are made before the default ones are looked up, so they are there beside
    // the three defaults although no constraint follows.
    EXPECT_EQ(Planes().size(), 7u);
    EXPECT_EQ(ConstraintCount(), 0u);
    EXPECT_TRUE(Forms<tesk::IFamilySweep>().empty());
}

// Each case breaks one step of the template and checks what is left: no rollback of earlier planes
// and dimensions, and no body unless the broken step is one the later ones can do without.
TEST_F(WallFamily, EachFailureEndsTheTemplateWithItsWarningAndKeepsWhatCameBefore)
{
    struct Case {
        const char* what;
        bool sloped;
        std::function<void()> prepare;
        Warned warnings;
        std::size_t newPlanes;
        std::size_t dimensions;
        bool body;
    };
    // Captures by value, because the returned function runs later, in the loop, after the host was
    // reset and the document made.
    auto fail = [](const char* kind, int nth) { return [=] { vexo::FaultInjection::Get().FailNth(kind, nth); }; };
    // The default planes are created together with the document, so the fault has to be armed
    // first and a second document made after it. By creation order 1 is "左右中心", 2 the X plane and
    // 3 the level plane.
    auto fresh = [this](int plane) {
        return [this, plane] {
            vexo::FaultInjection::Get().FailNth("default-reference-plane", plane);
            NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        };
    };
    // A dimension is created before its constraint, which explains the counts: refusing the second
    // constraint leaves 2 dimensions, one of them without a constraint, while refusing the third
    // dimension also leaves 2. In the sloped cases the fifth dimension is the height of the line's
    // start and the sixth constraint its alignment, after which all 9 dimensions are still made.
    const Case cases[] = {
        {"the second plane refused", false, fail("reference-plane-creation", 2), {L"创建参照平面失败"}, 1, 0, false},
        {"no default X plane", false, fresh(2), {L"默认的X参照平面为空"}, 4, 0, false},
        {"no level plane", false, fresh(3), {L"默认的Z参照平面为空"}, 4, 0, false},
        {"something in the plane category that is no plane", false,
         [this] { vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); }, {L"pRefPlane为空"}, 4, 0, false},
        // Never finished or driven when it is not there.
        {"the length distance refused", false, fail("dimension-creation", 1),
         {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 4, 0, false},
        {"the thickness distance refused", false, fail("constraint-creation", 2),
         {L"无法创建FamilyDistanceConstraint", L"创建距离约束失败"}, 4, 2, false},
        {"the spacing's dimension refused", false, fail("dimension-creation", 3), {L"创建等分约束失败"}, 4, 2, false},
        {"the spacing's ratio refused", false, fail("constraint-creation", 3), {L"创建等分约束失败"}, 4, 3, false},
        // Nothing is held to a line that is not there.
        {"the reference line refused", true, fail("reference-line-creation", 1), {L"创建参照线失败"}, 4, 4, false},
        {"the height of the line's start refused", true, fail("dimension-creation", 5),
         {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 4, 4, false},
        // The align constraint is no step the later ones need: the body goes on.
        {"the start's align constraint refused", true, fail("constraint-creation", 6), {L"无法创建pEqualConstraint"}, 4, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        c.prepare();
        // Counted after prepare(), which may have replaced the document by one with a default
        // plane less, or added an element that Planes() counts as well.
        const std::size_t planes = Planes().size();
        Wall(c.sloped);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Planes().size() - planes, c.newPlanes);
        EXPECT_EQ(Dimensions().size(), c.dimensions);
        EXPECT_EQ(Forms<tesk::IFamilySweep>().size(), c.body ? 1u : 0u);
        // The rows are made before the planes, so the length is present in all of these cases.
        EXPECT_EQ(Number(&GetParamDef_LineFamilyLengthBuiltInParameter), 4000);
    }
}

// Covers the stops that come before any plane is made, from a null document to a row that cannot
// be added.
TEST_F(WallFamily, NoDocumentNoFamilyManagerNoCoordinateSystemOrAFailedRowStopsBeforeThePlanes)
{
    Wall(false);
    vexo::testing::ResetHost();
    Utility::InitWallFamilyDocument(nullptr, false, true);
    // A project document has no family manager, while the bare family document below has one but
    // lacks the coordinate system parameter: the three calls stop one step further each time.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Utility::InitWallFamilyDocument(project.get(), false, true);
    auto bare = tesk::FamilyDocumentUtils::CreateFamilyDocument(); // no default content
    Utility::InitWallFamilyDocument(bare.get(), false, true);
    EXPECT_EQ(Warnings(), (Warned{L"pDbDoc为空", L"pFamilyManager为空", L"CoordinateSystemBuiltInParameter参数定义为空"}));
    // The stop comes before the first row is added, so the bare document stays empty.
    EXPECT_TRUE(tesk::IFamilyManager::Get(bare.get())->GetFamilyParameterDefinitions().empty());

    // A user parameter holds the thickness's name: the other four rows of the group are made,
    // one warning of the template follows, and the length row is not tried.
    vexo::testing::ResetHost();
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
    // Takes the name that the thickness row would get, so that adding the built-in row is refused
    // as a duplicate.
    ASSERT_TRUE(Taken(L"WallThickness"));
    Wall(false);
    // The refused row reports two messages of its own; the template adds one for the whole group.
    Warned warned = templatetest::kRefusedRow;
    warned.push_back(L"创建墙模板参数有问题");
    EXPECT_EQ(Warnings(), warned);
    EXPECT_EQ(Definition(&GetParamDef_LineFamilyLengthBuiltInParameter), nullptr);
    EXPECT_NE(Definition(&GetParamDef_WallStructureTypeBuiltInParameter), nullptr);
    // The default planes alone.
    EXPECT_EQ(Planes().size(), 3u);
}

// The body looks up its planes by name and runs here without the template, so a missing plane can
// be set up directly. The sketch count shows how far it came.
TEST_F(WallFamily, TheBodyFindsItsPlanesOrStopsWithItsWarning)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Warned warnings;
        std::size_t sketches;
    };
    const Case cases[] = {
        {"no 左右中心", [this] {
             // Default planes cannot be left out through PrepareForBody(), so the fault is armed
             // before a new document is made, which replaces the one from the loop.
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 1);
             NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
             PrepareForBody();
         }, {L"参照平面获取失败！"}, 0},
        {"no 上下中心", [this] {
             // The third default plane is "上下中心", the one that carries the path sketch.
             vexo::FaultInjection::Get().FailNth("default-reference-plane", 3);
             NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
             PrepareForBody();
         }, {L"参照平面获取失败！"}, 0},
        {"no 顶", [this] { PrepareForBody({L"顶"}); }, {L"参照平面获取失败！"}, 0},
        {"no 后", [this] { PrepareForBody({L"后"}); }, {L"参照平面获取失败！"}, 0},
        // The sketches are made before "右" is asked for.
        {"no 右", [this] { PrepareForBody({L"右"}); }, {L"参照平面获取失败！"}, 2},
        {"something in the plane category that is no plane", [this] {
             // The five planes and all rows are in place before the stray element is added, so the
             // warning can come from that element alone.
             PrepareForBody();
             vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
         }, {L"pRefPlane为空"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        c.prepare();
        Body(false);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), c.sketches);
        EXPECT_TRUE(Forms<tesk::IFamilySweep>().empty());
        if (c.sketches) {
            // Profile and path are drawn, only the sweep is missing.
            std::size_t curves = 0;
            for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
                curves += vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc.get(), e->GetElementId())->GetCurveIds().size();
            // Four sides of the section and one path line.
            EXPECT_EQ(curves, 5u);
        }
    }
    vexo::testing::ResetHost();
    // The uid is valid, so the null document is what stops the call.
    Utility::CreateBuiltInWallBody(nullptr, GetParamDef_WallThicknessBuiltInParameter()->GetUid(), false);
    EXPECT_EQ(Warnings(), Warned{L"pDbDoc为空"});
}

// Refuses one creation after another and counts the constraints in the profile sketch, which tells
// how far the section had been drawn and held when the body stopped.
TEST_F(WallFamily, TheBodyStopsAtTheFirstStepTheHostRefuses)
{
    struct Case {
        const char* what;
        const char* kind;
        int nth;
        Warned warnings;
        std::size_t constraints; // in the profile sketch, when there is one
    };
    // Both sketches exist before the first side is drawn, so a failure at the path's sketch leaves
    // an empty profile. Corners are joined while the sides are drawn: without the third side there
    // is one coincidence. A refused thickness leaves 6 members, a refused spacing 8, and the fifth
    // curve is the path line, drawn after the section is complete with 12.
    const Case cases[] = {
        {"the profile's sketch plane", "sketch-plane-creation", 1, {L"轮廓草图平面创建失败！"}, 0},
        {"the profile's sketch", "sketch-creation", 1, {L"轮廓草图创建失败！"}, 0},
        {"the path's sketch plane", "sketch-plane-creation", 2, {L"路径草图平面创建失败"}, 0},
        {"the path's sketch", "sketch-creation", 2, {L"路径草图创建失败！"}, 0},
        // No step after it uses a missing side: the first two sides' coincidence and nothing else.
        {"the section's third side", "sketch-curve-creation", 3, {L"Create FamLine1 failed! "}, 1},
        {"the thickness distance", "dimension-creation", 1, {L"无法创建FamilyMultiDistanceDimension", L"创建距离约束失败"}, 6},
        {"the section's equal spacing", "dimension-creation", 2, {L"创建等分约束失败"}, 8},
        {"the path line", "sketch-curve-creation", 5, {L"Create FamLine1 failed! "}, 12},
        {"the sweep", "form-creation", 1, {L"pSweepWall为空! "}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        PrepareForBody();
        // Armed after the preparation, which makes planes and rows but no sketch, dimension or
        // form, so the nth creation of a kind is the body's own.
        vexo::FaultInjection::Get().FailNth(c.kind, c.nth);
        Body(false);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_TRUE(Forms<tesk::IFamilySweep>().empty());
        std::size_t constraints = 0;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true)) {
            const auto* s = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc.get(), e->GetElementId());
            // Tells the two sketches apart by their planes: the profile's normal is +x, the path's
            // +z. Without a profile sketch the count stays 0.
            if (s->GetSketchPlane()->GetCoordinate().Z() == kSideNormal) constraints = s->GetConstraintIds().size();
        }
        EXPECT_EQ(constraints, c.constraints);
    }
}

// The rows are needed at different moments: thickness and height when their distances are driven,
// before the sweep exists, the tags after it.
TEST_F(WallFamily, WithoutItsParametersTheBodyStopsAtTheDistanceOrTheTags)
{
    struct Case {
        const char* what;
        BuiltIn without;
        Warned warnings;
        bool sweep;
    };
    // A missing tag row is noticed late: the sweep form is already in the document, but the body
    // stops before the regeneration that would give it a solid.
    const Case cases[] = {
        {"no height", &GetParamDef_WallHeightBuiltInParameter, {L"pFamParameterDefinition为空"}, false},
        {"no thickness", &GetParamDef_WallThicknessBuiltInParameter, {L"pFamParameterDefinition为空"}, false},
        {"no exterior tag", &GetParamDef_ExteriorFaceNodeTagBuiltInParameter, {L"内外墙面参数为空"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        // The empty list leaves out no plane, so the missing row is the one difference from a
        // complete preparation.
        PrepareForBody({}, c.without);
        Body(false);
        EXPECT_EQ(Warnings(), c.warnings);
        const auto sweeps = Forms<tesk::IFamilySweep>();
        // Also protects the access to sweeps[0] below.
        ASSERT_EQ(sweeps.size(), c.sweep ? 1u : 0u);
        // The regeneration never came: the sweep has no body yet.
        if (c.sweep) {
            EXPECT_EQ(sweeps[0]->GetBody(), nullptr);
        }
    }
}

// The split needs one unambiguous line to cut along. With none or several the body stops after the
// sweep and its tags; without a split the number of lines is not looked at.
TEST_F(WallFamily, TheSplitWantsExactlyOneReferenceLine)
{
    struct Case {
        const char* what;
        int lines;
        bool split;
        Warned warnings;
        bool built; // the regeneration came
    };
    const Case cases[] = {
        {"no line", 0, true, {L"参照线有且只有一条"}, false},
        {"two lines", 2, true, {L"参照线有且只有一条"}, false},
        {"two lines, no split asked", 2, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
        PrepareForBody();
        // The starts differ by 100 in height, so the second line is a distinct one and not a
        // duplicate of the first.
        for (int i = 0; i < c.lines; ++i) LineOnCentrePlane({0, 0, 2000.0 + i * 100}, {4000, 0, 2500});
        Body(c.split);
        EXPECT_EQ(Warnings(), c.warnings);
        tesk::IFamilySweep* sweep = Sweep();
        ASSERT_NE(sweep, nullptr);
        EXPECT_TRUE(Forms<tesk::IFamilyPlaneSplitForm>().empty());
        // The tags are set before the split is tried.
        EXPECT_EQ(Number(&GetParamDef_ExteriorFaceNodeTagBuiltInParameter), 6);
        EXPECT_EQ(Number(&GetParamDef_InteriorFaceNodeTagBuiltInParameter), 4);
        // The regeneration follows the split, so a body that stops there leaves a sweep without
        // geometry.
        EXPECT_EQ(sweep->GetBody() != nullptr, c.built);
    }

    // One line, but the host refuses the split form.
    vexo::testing::ResetHost();
    NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL);
    PrepareForBody();
    LineOnCentrePlane({0, 0, 2000}, {4000, 0, 2500});
    // The sweep is the first form created and the split the second, so this fault lets the sweep
    // through.
    vexo::FaultInjection::Get().FailNth("form-creation", 2);
    Body(true);
    EXPECT_EQ(Warnings(), Warned{L"splitForm为空"});
    ASSERT_NE(Sweep(), nullptr);
    // The refused split ends the body before the regeneration, just as a wrong number of lines
    // does.
    EXPECT_EQ(Sweep()->GetBody(), nullptr);
}

} // namespace
