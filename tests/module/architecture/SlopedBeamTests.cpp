// The sloped beam: its path solved for equal and different end offsets (the extensions collinear,
// joined and 4000 long), its constraints in order, the body cut to x = 0 .. "右" with vertical end
// faces and the volume of its section times the axis between the cuts, and the warnings of every
// step that can fail.
#include "BeamFixture.h"

#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::BeamTest;
using archtest::NoRegeneratorDocument;
using archtest::Warnings;
using vexo::Vector3d;

// Section plane through the origin with its first axis along world Y and its second along Z, so
// its normal Y x Z = X points along a level beam. The section's width therefore lies along Y,
// which the body test reads back as -300 .. 300.
const vexo::Coordinate3d kAcross(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);

// Fixture for tests that build one sloped document or rebuild it themselves. The order is fixed:
// Prepare, then the path, then Section, then the body, because the body takes both sketches as
// arguments.
class SlopedBeam : public BeamTest {
protected:
    // The sloped document with its offsets, width and length set as a host sets them.
    void Prepare(double start, double end, double width = 600, double length = 4000)
    {
        // True asks for the sloped beam's rows; false, used further down for the straight beam,
        // leaves out the offsets. This must come first, since the values set below belong to rows
        // it creates. The ASSERT macros return from the enclosing function, so Prepare has to stay
        // void.
        ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), true));
        ASSERT_TRUE(Set(&GetParamDef_StartOffsetBuiltInParameter, start));
        ASSERT_TRUE(Set(&GetParamDef_EndOffsetBuiltInParameter, end));
        ASSERT_TRUE(Set(&GetParamDef_RectSectionWidthBuiltInParameter, width));
        ASSERT_TRUE(Set(&GetParamDef_LineFamilyLengthBuiltInParameter, length));
    }
    // The section a host gives it: its width driven, its height as drawn (600).
    tesk::FamilySketch2D* Section(vexo::IDocument* document = nullptr)
    {
        // A default argument cannot name the member doc, so null stands for it. The two InvalidIDs
        // give no driver, which keeps the height at 600 whatever the width is set to; the volume
        // and end-face formulas count on that.
        return Access::CreateRectBeamProfile(document ? document : doc.get(), kAcross,
                                             ParameterId(&GetParamDef_RectSectionWidthBuiltInParameter),
                                             vexo::ElementId::InvalidID, vexo::ElementId::InvalidID);
    }
    // Every constraint that lives in the sketch, in creation order.
    std::vector<tesk::IFamilyConstraint*> InSketch(const tesk::FamilySketch2D* sketch) const
    {
        // Constraints() covers the whole document, so the sketch id picks out this sketch's own.
        // The filter keeps their order, which the test of the ten constraints needs because it
        // compares by index.
        std::vector<tesk::IFamilyConstraint*> out;
        for (tesk::IFamilyConstraint* c : Constraints())
            if (c->GetSketchId() == sketch->GetElementId()) out.push_back(c);
        return out;
    }

    // Both point into the current document. A loop that makes a new document has to assign them
    // again before using them.
    tesk::FamilySketch2D* path = nullptr;
    tesk::FamilySketch2D* section = nullptr;
};

// One beam to try. The offsets are heights of the two ends above the level, and length is measured
// along X, not along the slope: 5000 with a fall of 1000 gives an axis of sqrt(5000^2 + 1000^2),
// about 5099.
struct Offsets {
    const char* name;
    double start, end, length;
};

// Lets one test walk through several documents, building each from nothing so that no solved state
// carries over from the row before.
class SlopedBeamOf : public SlopedBeam {
protected:
    // A new sloped document of those offsets and length.
    void PrepareAnew(const Offsets& o)
    {
        // Comes before the new document because the tests expect an empty warning list in every
        // round, so nothing reported earlier may remain.
        vexo::testing::ResetHost();
        NewBeamDocument();
        Prepare(o.start, o.end, 600, o.length);
    }
};
// The rises are 0, 500, 700 and -1000, so the slope is tried flat, upwards and downwards, with
// offsets on both sides of the level. The last row also changes the length to 5000, which shows
// that the extensions stay 4000 long instead of following it.
const Offsets kOffsets[] = {
    {"level", 0, 0, 4000},
    {"rising", 300, 800, 4000},
    {"from below the level", -200, 500, 4000},
    {"falling, longer", 600, -400, 5000},
};

// Checks the path by its solved coordinates alone; which constraints produce them is the business
// of the next test.
TEST_F(SlopedBeamOf, ThePathRunsBetweenItsOffsetsAndItsExtensionsStayCollinearJoinedAnd4000Long)
{
    for (const Offsets& o : kOffsets) {
        SCOPED_TRACE(o.name);
        PrepareAnew(o);
        path = Access::CreateSlopedBeamPath(doc.get());
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(Warnings().empty());
        // The offsets and the length reach the lines through constraints, so the points are read
        // after the solve. For "rising" the axis must then run from (0, 0, 300) to (4000, 0, 800).
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);

        const auto lines = CurvesOf(path);
        // The sketch lists the axis first, then the extension before it, then the one after it.
        // The fixed indices below rest on this order and on there being exactly three.
        ASSERT_EQ(lines.size(), 3u);
        const auto* axis = lines[0];
        const auto* before = lines[1];
        const auto* after = lines[2];
        // a positive offset lies above the level
        EXPECT_TRUE(axis->GetStartPoint().IsAlmostEqualTo({0, 0, o.start}, 1e-6));
        EXPECT_TRUE(axis->GetEndPoint().IsAlmostEqualTo({o.length, 0, o.end}, 1e-6));
        // The first extension ends where the axis starts and the second starts where the axis
        // ends, so all three lines run the same way along the beam.
        EXPECT_TRUE(before->GetEndPoint().IsAlmostEqualTo(axis->GetStartPoint(), 1e-6));
        EXPECT_TRUE(after->GetStartPoint().IsAlmostEqualTo(axis->GetEndPoint(), 1e-6));
        // Made a unit vector so that the cross product below is a distance: how far an extension's
        // far end strays sideways from the axis line.
        const Vector3d along = (axis->GetEndPoint() - axis->GetStartPoint()).GetNormalized();
        for (const auto* extension : {before, after}) {
            const Vector3d d = extension->GetEndPoint() - extension->GetStartPoint();
            EXPECT_NEAR(d.Length(), 4000, 1e-6);
            EXPECT_NEAR(d.Cross(along).Length(), 0, 1e-6);
            // The cross product is also zero for an extension folded back over the axis. The
            // positive dot product rules that out.
            EXPECT_GT(d.Dot(along), 0);
        }
    }
}

// Guards the kind, order, references and drivers of the constraints. Three free lines in a plane
// have 12 degrees of freedom, four each, and the list takes 1+1+1+1+2+2+1+1+1+1 = 12, so dropping
// one leaves the path undetermined.
TEST_F(SlopedBeam, ThePathHoldsItsTenConstraintsInOrder)
{
    Prepare(0, 0);
    path = Access::CreateSlopedBeamPath(doc.get());
    ASSERT_NE(path, nullptr);
    const auto lines = CurvesOf(path);
    ASSERT_EQ(lines.size(), 3u);
    const vexo::ElementId axis = lines[0]->GetElementId(), before = lines[1]->GetElementId(), after = lines[2]->GetElementId();
    // The plane both offsets are measured from.
    const vexo::ElementId level = Plane(L"上下中心")->GetElementId();
    // Both ends of a line share the line's element id, so the reference type is needed to tell its
    // start from its end or from the whole line.
    struct Ref {
        vexo::ElementId element;
        vexo::GraphicsNodeReferenceType type;
    };
    struct ConstraintExpected {
        tesk::FamilyConstraintType type;
        std::vector<Ref> references;
        templatetest::BuiltIn driver; // null: none
    };
    // Grouped by purpose: the axis ends held in x by two planes, their heights driven by the
    // offsets, the joints, the two angles that keep the extensions in line, and the extension
    // lengths. The angles sit at indices 6 and 7, which the last loop uses directly.
    const ConstraintExpected expected[] = {
        {tesk::FCT_LiesOn, {{Plane(L"左右中心")->GetElementId(), vexo::GNRT_Whole}, {axis, vexo::GNRT_StartPoint}}, nullptr},
        {tesk::FCT_LiesOn, {{Plane(L"右")->GetElementId(), vexo::GNRT_Whole}, {axis, vexo::GNRT_EndPoint}}, nullptr},
        {tesk::FCT_Distance, {{level, vexo::GNRT_Whole}, {axis, vexo::GNRT_StartPoint}}, &GetParamDef_StartOffsetBuiltInParameter},
        {tesk::FCT_Distance, {{level, vexo::GNRT_Whole}, {axis, vexo::GNRT_EndPoint}}, &GetParamDef_EndOffsetBuiltInParameter},
        {tesk::FCT_CoincidentPoints, {{axis, vexo::GNRT_StartPoint}, {before, vexo::GNRT_EndPoint}}, nullptr},
        {tesk::FCT_CoincidentPoints, {{axis, vexo::GNRT_EndPoint}, {after, vexo::GNRT_StartPoint}}, nullptr},
        {tesk::FCT_Angle, {{axis, vexo::GNRT_Whole}, {before, vexo::GNRT_Whole}}, nullptr},
        {tesk::FCT_Angle, {{axis, vexo::GNRT_Whole}, {after, vexo::GNRT_Whole}}, nullptr},
        {tesk::FCT_Distance, {{before, vexo::GNRT_StartPoint}, {before, vexo::GNRT_EndPoint}}, nullptr},
        {tesk::FCT_Distance, {{after, vexo::GNRT_StartPoint}, {after, vexo::GNRT_EndPoint}}, nullptr},
    };
    const auto made = InSketch(path);
    // Fatal on purpose, since the loops below index both lists by the same number.
    ASSERT_EQ(made.size(), std::size(expected));
    // The work plane of the front view. Every distance of the path has to be measured in this
    // coordinate system.
    const vexo::Coordinate3d front =
        vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), L"BMVI_Front"));
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Counts from 1, so trace 7 is expected[6], the first angle.
        SCOPED_TRACE(i + 1);
        const ConstraintExpected& e = expected[i];
        EXPECT_EQ(made[i]->GetConstraintType(), e.type);
        const auto refs = made[i]->GetReferences();
        ASSERT_EQ(refs.size(), e.references.size());
        for (std::size_t k = 0; k < refs.size(); ++k) {
            EXPECT_EQ(refs[k]->GetElementId(), e.references[k].element) << k;
            EXPECT_EQ(refs[k]->GetGraphicsNodeReferenceType(), e.references[k].type) << k;
        }
        // The type is tested as well as the cast so that the angles stay out of this branch; their
        // driver is checked in the loop below.
        if (const auto* d = dynamic_cast<const tesk::IFamilyDimensionConstraint*>(made[i]); d && e.type == tesk::FCT_Distance) {
            // A null driver means the distance must have no driving parameter. That holds for the
            // two extension lengths, which are fixed and follow no family parameter.
            EXPECT_EQ(d->GetDrivingParameterId(), e.driver ? ParameterId(e.driver) : vexo::ElementId::InvalidID);
            EXPECT_EQ(made[i]->GetCoordinate(), front);
        }
    }
    // The two joints of the level path as prepared: the start of the axis and its end at length
    // 4000.
    const Vector3d anglePositions[] = {{0, 0, 0}, {4000, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* angle = dynamic_cast<const tesk::FamilyAngleConstraint*>(made[6 + i]);
        ASSERT_NE(angle, nullptr);
        EXPECT_EQ(angle->GetDimensionPosition(), anglePositions[i]);
        EXPECT_TRUE(angle->GetDimensionFlag());
        EXPECT_EQ(angle->GetDimensionMode(), 1);
        EXPECT_EQ(angle->GetDimensionRadius(), 100);
        EXPECT_EQ(angle->GetDimensionOffset(), 0);
        // Without a driver the angle is held as it was made, so no family parameter can bend an
        // extension out of line.
        EXPECT_FALSE(angle->GetDrivingParameterId().GetIsValidId());
    }
    // The path's plane is not told of its sketch.
    EXPECT_FALSE(path->GetSketchPlane()->GetSketchId().GetIsValidId());
}

// Checks the finished solid by measurement. A section square to a sloping axis leans, so a
// vertical cut gives a whole end face only where there is material past the end, and the
// extensions supply it.
TEST_F(SlopedBeamOf, TheBodyIsCutToTheStartPlaneAndTheRightPlaneWithVerticalEnds)
{
    for (const Offsets& o : kOffsets) {
        SCOPED_TRACE(o.name);
        PrepareAnew(o);
        path = Access::CreateSlopedBeamPath(doc.get());
        section = Section();
        ASSERT_NE(path, nullptr);
        ASSERT_NE(section, nullptr);
        Access::CreateSlopedBeamBody(doc.get(), path, section);
        EXPECT_TRUE(Warnings().empty());
        ASSERT_EQ(SolveAndRegenerate(), tesk::OXA_SOLVE_SUCCESS);

        const vexo::IGraphicsBRepBody* body = Solid();
        ASSERT_NE(body, nullptr);
        // Checked before measuring, because volume and box mean little for an invalid body.
        ASSERT_TRUE(vexo::GBodyMeasure::IsValid(body->GetGeometry()));
        // The section 600 wide (driven) by 600 high (as drawn), square to the axis, over the axis
        // between the cuts: 600 * 600 * sqrt(L^2 + (end - start)^2).
        const double rise = o.end - o.start;
        // Two parallel cuts through a prism leave its square section times the axis length between
        // them, whatever the slope. For "rising" the axis is sqrt(4000^2 + 500^2), about 4031.13,
        // and the volume about 1.4512e9. The tolerance is relative, as the volumes are that large.
        const double axis = std::sqrt(o.length * o.length + rise * rise);
        EXPECT_NEAR(Volume(body), 600.0 * 600 * axis, 1e-9 * 600.0 * 600 * axis);
        const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(body->GetGeometry());
        // In x the solid must stop at the cuts, with nothing left of the 4000 long extensions
        // beyond them.
        EXPECT_NEAR(box.GetMin().X(), 0, 1e-6);
        EXPECT_NEAR(box.GetMax().X(), o.length, 1e-6);
        EXPECT_NEAR(box.GetMin().Y(), -300, 1e-6); // the section's width stays level
        EXPECT_NEAR(box.GetMax().Y(), 300, 1e-6);
        // Each end one vertical face, the section stretched by axis / L.
        for (const double x : {0.0, o.length}) {
            // A vertical cut through the leaning section is longer than the section by axis / L.
            // For "rising" that is 360000 * 4031.13 / 4000, about 362802. A count of 1 also shows
            // that the face is not broken into pieces.
            const auto end = FacesOnPlaneX(body, x);
            EXPECT_EQ(end.count, 1) << x;
            EXPECT_NEAR(end.area, 600.0 * 600 * axis / o.length, 1e-9 * 600.0 * 600 * axis / o.length) << x;
        }
    }
}

// Looks at how the cuts are built rather than at their result: each split uses a plane through a
// reference line, and the line is aligned with an end plane.
TEST_F(SlopedBeam, TwoSplitFormsOfTheSweepThroughReferenceLinesAlignedWithTheEndPlanes)
{
    Prepare(0, 0);
    path = Access::CreateSlopedBeamPath(doc.get());
    section = Section();
    Access::CreateSlopedBeamBody(doc.get(), path, section);
    const auto sweeps = All<tesk::IFamilySweep>();
    ASSERT_EQ(sweeps.size(), 1u);
    // The sweep has taken over both sketches, so neither may stay active beside it.
    EXPECT_FALSE(sweeps[0]->GetFirstSketch()->IsActive());
    EXPECT_FALSE(sweeps[0]->GetSecondSketch()->IsActive());
    const auto splits = All<tesk::IFamilyPlaneSplitForm>();
    ASSERT_EQ(splits.size(), 2u);
    // The beam lies past the first cut and short of the second, so the two splits keep opposite
    // sides of their planes.
    const bool flags[] = {true, false};
    const wchar_t* aligned[] = {L"左右中心", L"右"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Both splits name the sweep itself as their target; the second is not chained to the
        // first one's id.
        EXPECT_EQ(splits[i]->GetTargetFormId(), sweeps[0]->GetElementId());
        EXPECT_EQ(splits[i]->GetKeepAlongNormal(), flags[i]);
        EXPECT_FALSE(splits[i]->IsActive());
        const vexo::IGraphicsNodeReference* through = splits[i]->GetReference();
        // The reference leads to the plane through the line, a node inside the reference line
        // element, so the element id alone would not identify it.
        EXPECT_EQ(through->GetGraphicsNodeIdPath(), tesk::IFamilyReferenceLine::PlaneThroughLineNodePath());
        const auto* line = vexo::DocUtil::GetExternalObject<tesk::IFamilyReferenceLine>(doc.get(), through->GetElementId());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetWorkPlaneId(), Plane(L"前后中心")->GetElementId());
        // the line and its plane held together
        bool held = false;
        // The alignment is what moves a cut with its plane: when the length moves 右, the line
        // follows and the cut with it. The plane must be the first reference and the line the
        // second.
        for (const tesk::IFamilyConstraint* c : Constraints()) {
            if (c->GetConstraintType() != tesk::FCT_Align) continue;
            const auto refs = c->GetReferences();
            held = held || (refs.size() == 2 && refs[0]->GetElementId() == Plane(aligned[i])->GetElementId() &&
                            refs[1]->GetElementId() == line->GetElementId());
        }
        EXPECT_TRUE(held);
    }
}

TEST_F(SlopedBeam, ThePathsWarningsInOrder)
{
    // The document the path is asked of: the sloped beam's; its rows without the planes; the
    // straight beam's, which has no offsets to drive the path; the sloped beam's without a front view.
    enum class Document { Sloped, RowsOnly, Straight, NoFrontView };
    // One way to make the path fail, with the complete list of warnings expected from it.
    struct Case {
        const char* name;
        Document document;
        const char* fault; // the host refuses its n-th request of this kind; null: none
        int nth;
        std::vector<std::wstring> warnings;
    };
    // The second warning of the pair that follows a refused distance, whether it is an offset or
    // an extension's length.
    const std::wstring distance = L"pFamDistanceExtS或者pFamDistanceExtE为空";
    // The counts follow the path's order of work. Curve 3 is the second extension, dimension 2 the
    // end offset, dimension 4 the last extension's length, and constraint 8 the second angle, at
    // index 7 of the ten.
    const Case cases[] = {
        {"no plane 右", Document::RowsOnly, nullptr, 0, {L"参照平面获取失败！"}},
        {"no front view", Document::NoFrontView, nullptr, 0, {L"无法获得ModelView"}},
        {"no sketch plane", Document::Sloped, "sketch-plane-creation", 1, {L"无法创建SketchPlane"}},
        {"no sketch", Document::Sloped, "sketch-creation", 1, {L"无法创建Sketch"}},
        {"no path line", Document::Sloped, "sketch-curve-creation", 1, {L"pBodyLine为空"}},
        {"an offset distance", Document::Sloped, "dimension-creation", 2, {L"距离约束创建失败! ", distance}},
        {"no offsets", Document::Straight, nullptr, 0, {L"pFamParameterDefinition为空"}},
        {"an extension", Document::Sloped, "sketch-curve-creation", 3, {L"pBodyLine为空"}},
        {"an angle", Document::Sloped, "constraint-creation", 8, {L"pAngleConstraint为空"}},
        {"an extension's distance", Document::Sloped, "dimension-creation", 4, {L"距离约束创建失败! ", distance}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        // Armed before the document is made, because the default views are created along with it.
        if (c.document == Document::NoFrontView) vexo::FaultInjection::Get().FailNth("default-model-view", 1);
        NewBeamDocument();
        switch (c.document) {
        // Calls the inner step directly, which adds the rows but not the plane 右 that the path
        // looks up.
        case Document::RowsOnly: ASSERT_TRUE(Access::InitSlopedBeamFamilyDocument(doc.get())); break;
        case Document::Straight: ASSERT_TRUE(Arch::InitBeamFamilyDocument(doc.get(), false)); break;
        default: Prepare(0, 0);
        }
        // Armed after the document is ready, so the count starts with the path's own requests.
        if (c.fault) vexo::FaultInjection::Get().FailNth(c.fault, c.nth);
        EXPECT_EQ(Access::CreateSlopedBeamPath(doc.get()), nullptr);
        EXPECT_EQ(Warnings(), c.warnings);
    }
    // Clears the last case's warnings, so the null document's single warning can be compared as a
    // whole list.
    vexo::testing::ResetHost();
    EXPECT_EQ(Access::CreateSlopedBeamPath(nullptr), nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pDoc为空"});
}

TEST_F(SlopedBeam, TheBodysWarningsInOrderAndWhatEachLeaves)
{
    // The last two numbers are what remains in the document afterwards: a failing step ends the
    // work but does not remove what was made before it.
    struct Case {
        const char* name;
        const char* fault; // the host refuses its n-th request of this kind; null: "右" renamed
        int nth;
        std::vector<std::wstring> warnings;
        std::size_t sweeps, splits;
    };
    // The rows follow the order of work. The sweep is form 1 and the splits are forms 2 and 3, all
    // counted together. Both end planes are looked up before the first split, so a missing 右
    // leaves the sweep and no split.
    const Case cases[] = {
        {"no sweep", "form-creation", 1, {L"放样体创建失败! "}, 0, 0},
        {"no plane 右", nullptr, 0, {L"参照平面获取失败！"}, 1, 0},
        {"no first reference line", "reference-line-creation", 1, {L"pRefLine为空"}, 1, 0},
        {"no first alignment", "constraint-creation", 1, {L"无法创建pEqualConstraint"}, 1, 0},
        {"no first split", "form-creation", 2, {L"splitForm为空"}, 1, 0},
        {"no second reference line", "reference-line-creation", 2, {L"pRefLine为空"}, 1, 1},
        {"no second alignment", "constraint-creation", 2, {L"无法创建pEqualConstraint"}, 1, 1},
        {"no second split", "form-creation", 3, {L"splitResult为空"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewBeamDocument();
        Prepare(0, 0);
        path = Access::CreateSlopedBeamPath(doc.get());
        section = Section();
        ASSERT_NE(path, nullptr);
        ASSERT_NE(section, nullptr);
        // Comes after the path and section, whose own constraints would otherwise use up the
        // count. The renaming has to wait too, because the path itself needs a plane called 右.
        if (c.fault) vexo::FaultInjection::Get().FailNth(c.fault, c.nth);
        else Plane(L"右")->GetBasicInformation()->SetName(L"right");
        Access::CreateSlopedBeamBody(doc.get(), path, section);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(All<tesk::IFamilySweep>().size(), c.sweeps);
        EXPECT_EQ(All<tesk::IFamilyPlaneSplitForm>().size(), c.splits);
    }

    vexo::testing::ResetHost();
    NewBeamDocument();
    Prepare(0, 0);
    path = Access::CreateSlopedBeamPath(doc.get());
    section = Section();
    // Three calls with one null argument each. Every call reports its own argument and stops
    // before making a sweep.
    Access::CreateSlopedBeamBody(nullptr, path, section);
    Access::CreateSlopedBeamBody(doc.get(), nullptr, section);
    Access::CreateSlopedBeamBody(doc.get(), path, nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pathSketch为空", L"profileSketch为空"}));
    EXPECT_TRUE(All<tesk::IFamilySweep>().empty());

    // Handed over without a regenerator: everything made, nothing regenerated.
    NoRegeneratorDocument handed(*doc);
    Access::CreateSlopedBeamBody(&handed, path, section);
    // The three null-argument warnings are still in the list, so the last entry is the one to look
    // at.
    EXPECT_EQ(Warnings().back(), L"pRegenerator为空");
    EXPECT_EQ(All<tesk::IFamilyPlaneSplitForm>().size(), 2u);
}

} // namespace
