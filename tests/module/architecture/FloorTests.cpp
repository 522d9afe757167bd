// The floor, floor foundation and slope floor: their documents based on the built-in profile, the
// profile instance that outlines their extrusion, the solid after the host's solve (and again after
// the thickness changes), the face tags, every stop of their builders, and a saved document.
#include "ArchitectureFixture.h"

#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaModelFamily/FamilyExtrusion.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"
#include "VexoModel/Family.h"
#include "VexoModel/IInstance.h"
#include "VexoModel/InstanceType.h"

#include <set>

namespace {

using archtest::Access;
using archtest::Arch;
using archtest::Bodies;
using archtest::BuiltIn;
using archtest::Measured;
using archtest::ProfileTest;
using archtest::Warnings;
using Ids = vexo::BuiltInCategoryUniIdentities;

constexpr double kPi = vexo::Constants::MATH_PI;
// The built-in profile is a circle of radius 100 about the origin.
constexpr double kDisc = kPi * 100 * 100;

// A floor 400 thick under the level: the disc extruded down from z = 0.
Measured Slab(double thickness, double top = 0) { return {kDisc * thickness, 3, {-100, -100, top - thickness}, {100, 100, top}, true}; }

// Adds nothing to ProfileTest; it only gives these tests a suite name of their own, so doc, fm and
// the lookup helpers all come from the base.
class Floors : public ProfileTest {};

// Runs one set of checks over three initialisers. Each definition is found by its index, not by
// its name, so moving a row in an initialiser fails the test even when its values stay right.
TEST_F(Floors, TheRowsOfEachFloorDocumentInTheirOrder)
{
    // What one parameter row should look like. The parameter is held as a getter function, called
    // to get the name and passed on to Definition and Number to find the same row in the document.
    struct Row {
        BuiltIn parameter;
        vexo::ParameterStorageType kind;
        double value;
        bool isInstance;
        vexo::ParameterProcessType process;
    };
    // The high formwork row and the thickness are plain values, while the two face tags are
    // formula rows. Even so, the formula text of every row is expected to be empty below.
    const Row isHigh{&GetParamDef_IsHighFormworkBuiltInParameter, vexo::ParameterStorageType::Int, 0, true, vexo::PPT_Value};
    const Row top{&GetParamDef_FloorTopFaceNodeTagBuiltInParameter, vexo::ParameterStorageType::Int, 0, true, vexo::PPT_Formula};
    const Row bottom{&GetParamDef_FloorBottomFaceNodeTagBuiltInParameter, vexo::ParameterStorageType::Int, 0, true,
                     vexo::PPT_Formula};
    // The one row that belongs to the type and not to the instance, and the one stored as a
    // double. Its 400 is the depth the later tests expect before they set another thickness.
    const Row thickness{&GetParamDef_FloorOrRoofThicknessBuiltInParameter, vexo::ParameterStorageType::Double, 400, false,
                        vexo::PPT_Value};
    struct Case {
        const char* name;
        bool (*init)(vexo::IDocument*);
        std::vector<Row> rows;
    };
    // The same rows in different places: the floor adds the formwork row before the shared ones,
    // the slope floor adds it after them, and the foundation leaves it out.
    const Case cases[] = {
        {"floor", &Arch::InitFloorFamilyDocument, {isHigh, top, bottom, thickness}},
        {"slope floor", &Arch::InitSlopeFloorFamilyDocument, {top, bottom, thickness, isHigh}},
        {"floor foundation", &Arch::InitFloorFoundationFamilyDocument, {top, bottom, thickness}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset host and a new document, so that the warnings and the
        // definitions counted below come from this initialiser alone.
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_FLOOR);
        ASSERT_TRUE(c.init(doc.get()));
        EXPECT_TRUE(Warnings().empty());
        const auto all = fm->GetFamilyParameterDefinitions();
        // Two definitions come before the rows, so the floor has 2 + 4 = 6 and the foundation 2 +
        // 3 = 5. This has to be an ASSERT, because the loop then indexes all[2 + i] without
        // another bounds check.
        ASSERT_EQ(all.size(), 2 + c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            SCOPED_TRACE(r.parameter()->GetName());
            EXPECT_EQ(all[2 + i], Definition(r.parameter));
            EXPECT_EQ(fm->GetParameterValueStorage(all[2 + i])->GetStorageType(), r.kind);
            EXPECT_EQ(Number(r.parameter), r.value);
            EXPECT_EQ(all[2 + i]->IsInstance(), r.isInstance);
            EXPECT_EQ(all[2 + i]->GetProcessType(), r.process);
            // Holds for the integer rows too: the formwork flag and the face tags are also
            // declared with the length type.
            EXPECT_EQ(all[2 + i]->GetParameterType(), tesk::FPT_Length);
            EXPECT_EQ(all[2 + i]->GetFormula(), L"");
        }
        // Based on the built-in profile: placement 6, the profile family loaded, its type kept.
        EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 6);
        EXPECT_TRUE(CoordinateSystem()->GetPoints().empty());
        ASSERT_NE(ProfileType(), nullptr);
        EXPECT_EQ(All<vexo::Family>().size(), 1u); // the loaded profile family
    }
}

// Tells two kinds of failure apart. Without a profile the common part still returns true and
// leaves only warnings, whereas a row that cannot be added makes the whole initialiser return
// false.
TEST_F(Floors, AFailedProfileStepDoesNotFailTheCommonPartButARowDoes)
{
    // The profile family cannot be saved: the document is filled, without a profile type.
    BlockLogsFolder();
    // Called directly on the common part, so the result is not mixed with the rows each
    // initialiser adds. The placement value must still be 6 although no profile type came out of
    // it.
    EXPECT_TRUE(Access::InitFloorCommonFamilyDocument(doc.get()));
    EXPECT_EQ(ProfileType(), nullptr);
    EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 6);
    EXPECT_FALSE(Warnings().empty());

    struct Case {
        const char* name;
        bool (*init)(vexo::IDocument*);
        BuiltIn taken;
        std::vector<std::wstring> tail; // the last warnings
    };
    // The length of the tail shows where the failure happened. For the slope floor, a refused
    // thickness fails inside the shared step, so the caller adds a third message; a refused
    // formwork row comes after that step has succeeded, so there are only two.
    const Case cases[] = {
        {"floor, IsHighFormwork", &Arch::InitFloorFamilyDocument, &GetParamDef_IsHighFormworkBuiltInParameter,
         {L"pFamParameterDefinition为空", L"添加梁是否为高支模属性失败"}},
        {"floor, thickness", &Arch::InitFloorFamilyDocument, &GetParamDef_FloorOrRoofThicknessBuiltInParameter,
         {L"pFamParameterDefinition为空", L"创建参数失败"}},
        {"slope floor, thickness", &Arch::InitSlopeFloorFamilyDocument, &GetParamDef_FloorOrRoofThicknessBuiltInParameter,
         {L"pFamParameterDefinition为空", L"创建参数失败", L"InitFloorFamilyDocument失败"}},
        {"slope floor, IsHighFormwork", &Arch::InitSlopeFloorFamilyDocument, &GetParamDef_IsHighFormworkBuiltInParameter,
         {L"pFamParameterDefinition为空", L"添加梁是否为高支模属性失败"}},
        {"floor foundation, a face tag", &Arch::InitFloorFoundationFamilyDocument, &GetParamDef_FloorBottomFaceNodeTagBuiltInParameter,
         {L"pFamParameterDefinition为空", L"创建参数失败", L"InitFloorFamilyDocument失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexo::testing::ResetHost();
        NewDocument(Ids::BICU_FLOOR);
        // Has to come between NewDocument and the initialiser: the document must exist, and the
        // row must not have been added yet, for its creation to be the step that fails.
        TakeName(c.taken);
        EXPECT_FALSE(c.init(doc.get()));
        const auto w = Warnings();
        // Guards the iterator arithmetic below: with fewer warnings than the tail holds, w.end()
        // minus its size would point before the start of the vector.
        ASSERT_GE(w.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::wstring>(w.end() - static_cast<std::ptrdiff_t>(c.tail.size()), w.end()), c.tail);
    }

    // No family document at all.
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(Arch::InitFloorFamilyDocument(nullptr));
    EXPECT_FALSE(Arch::InitSlopeFloorFamilyDocument(nullptr));
    EXPECT_FALSE(Arch::InitFloorFoundationFamilyDocument(nullptr));
    EXPECT_FALSE(Access::InitFloorCommonFamilyDocument(project.get()));
    // Four calls give five warnings: the foundation, given null, reports the null document and
    // then adds that its shared step failed, while the floor and the slope floor stop at one
    // message each. The last message comes from the project document, which has no family manager.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pDbDoc为空", L"pDbDoc为空", L"InitFloorFamilyDocument失败",
                                                     L"pFamilyManager为空"}));
    EXPECT_TRUE(project->GetAllElements().empty());
}

TEST_F(Floors, TheFloorIsTheProfileExtrudedDownByItsThickness)
{
    // The document must be initialised before the body is built, because the builder looks up the
    // thickness, the face tags and the profile type that this step puts there.
    ASSERT_TRUE(Arch::InitFloorFamilyDocument(doc.get()));
    Arch::CreateFloorBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    SolveAndRegenerate();
    // Slab(400) leaves the top at its default 0, so the box runs from z = -400 to z = 0 and the
    // volume is 4 000 000 pi.
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(400)}, {}})); // pi * 100^2 * 400
    EXPECT_EQ(Int(&GetParamDef_FloorTopFaceNodeTagBuiltInParameter), 1);
    EXPECT_EQ(Int(&GetParamDef_FloorBottomFaceNodeTagBuiltInParameter), 2);
    // The tags name the top and bottom faces.
    EXPECT_NEAR(FaceCentroid(1).Z(), 0, 1e-6);
    EXPECT_NEAR(FaceCentroid(2).Z(), -400, 1e-6);

    ASSERT_TRUE(Set(&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 250));
    SolveAndRegenerate();
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(250)}, {}})); // pi * 100^2 * 250
    // The tag still has to name the bottom face after the solid was rebuilt at another depth: tag
    // 2 moves from -400 to -250.
    EXPECT_NEAR(FaceCentroid(2).Z(), -250, 1e-6);

    // The loaded document is first only regenerated, which must give back the saved 250. Setting
    // 300 afterwards shows that the thickness still drives the depth after loading, not just that
    // the old shape was stored.
    SaveAndLoad("floor");
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(250)}, {}}));
    ASSERT_TRUE(Set(&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 300));
    SolveAndRegenerate();
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(300)}, {}}));
}

// Looks at what the builder leaves behind before any solve, so positions here are those of
// creation and not yet those of the thickness.
TEST_F(Floors, TheProfileInstanceTheLevelConstraintAndTheDrivenDepth)
{
    ASSERT_TRUE(Arch::InitFloorFamilyDocument(doc.get()));
    Arch::CreateFloorBody(doc.get());
    const std::vector<vexo::IInstance*> instances = Instances();
    ASSERT_EQ(instances.size(), 1u);
    vexo::IInstance* profile = instances[0];
    EXPECT_EQ(profile->GetBasicInformation()->GetName(), L"拉伸体轮廓");
    EXPECT_EQ(profile->GetInstanceTypeId(), ProfileType()->GetElementId());
    EXPECT_EQ(profile->GetFamilyId(), ProfileType()->GetFamilyId());
    EXPECT_EQ(profile->GetHostPlaneId(), Plane(L"上下中心")->GetElementId());
    EXPECT_EQ(profile->GetPlacement(), vexo::Coordinate3d());
    const auto* extrusion = Extrusions().at(0);
    // The static_cast is not checked at run time; it relies on the extrusion behind the interface
    // being a FamilyExtrusion.
    EXPECT_EQ(static_cast<const tesk::FamilyExtrusion*>(extrusion)->GetProfileInstanceId(), profile->GetElementId());
    EXPECT_FALSE(extrusion->GetProfileSketch()->IsActive());
    EXPECT_TRUE(extrusion->GetProfileSketch()->GetCurveIds().empty()); // the outline is the instance's

    const auto dims = Dimensions();
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(ReferenceNames(dims[0].constraint->GetReferences()),
              (std::vector<std::wstring>{tesk::IFamilyExtrusion::BottomLocationLineName, tesk::IFamilyExtrusion::TopLocationLineName}));
    EXPECT_EQ(dims[0].constraint->GetDrivingParameterId(), Definition(&GetParamDef_FloorOrRoofThicknessBuiltInParameter)->GetElementId());
    EXPECT_FALSE(dims[0].constraint->IsCreationFinished()); // driven, so never measured
    EXPECT_EQ(dims[0].dimension->GetOffset(), 500);
    // Still the place given at creation: -250 is halfway down a depth of 500, whereas halfway down
    // the driven 400 would be -200.
    EXPECT_EQ(dims[0].dimension->GetPosition(), vexo::Vector3d(-200, 0, -250));
    // The level holds its end by a lies-on constraint, not by a distance, which is why only one
    // dimension was counted above. The end it holds is the one named bottom: the extrusion starts
    // at the level and grows downward, so its bottom line lies at z = 0 and its top line at -400
    // once solved.
    const auto liesOn = EndFaceConstraints(extrusion, tesk::FCT_LiesOn);
    ASSERT_EQ(liesOn.size(), 1u);
    EXPECT_EQ(ReferenceNames(liesOn[0]->GetReferences()),
              (std::vector<std::wstring>{L"上下中心", tesk::IFamilyExtrusion::BottomLocationLineName}));
}

// The foundation has its own initialiser and builder, but must end in the same solid as the floor,
// with one dimension and one profile instance.
TEST_F(Floors, TheFoundationIsTheFloorWithoutItsFormworkRow)
{
    ASSERT_TRUE(Arch::InitFloorFoundationFamilyDocument(doc.get()));
    Arch::CreateFloorFoundationBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Definition(&GetParamDef_IsHighFormworkBuiltInParameter), nullptr);
    SolveAndRegenerate();
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(400)}, {}}));
    EXPECT_EQ(Dimensions().size(), 1u);
    EXPECT_EQ(Instances().size(), 1u);
}

// The thickness here does not drive the extrusion's depth. It drives the distance between two
// reference planes, and two splits in a chain cut the slab out of a tall column between them.
TEST_F(Floors, TheSlopeFloorIsTheSlabBetweenItsTwoCuttingPlanes)
{
    ASSERT_TRUE(Arch::InitSlopeFloorFamilyDocument(doc.get()));
    Arch::CreateSlopeFloorBody(doc.get());
    EXPECT_TRUE(Warnings().empty());
    vexo::IReferencePlane* upper = Plane(L"单一坡度楼板上切面");
    vexo::IReferencePlane* lower = Plane(L"单一坡度楼板下切面");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    for (const vexo::IReferencePlane* p : {upper, lower}) {
        EXPECT_EQ(p->GetReferenceKind(), 2);
        EXPECT_EQ(p->GetMinPoint(), vexo::Vector2d(-5000, -5000));
        EXPECT_EQ(p->GetMaxPoint(), vexo::Vector2d(5000, 5000));
        EXPECT_EQ(p->GetNormal(), vexo::Vector3d::UnitZ);
    }
    // Made 1000 apart; the thickness drives them.
    EXPECT_EQ(upper->GetOrigin().Z() - lower->GetOrigin().Z(), 1000);
    const auto dims = Dimensions();
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(ReferenceNames(dims[0].constraint->GetReferences()),
              (std::vector<std::wstring>{L"单一坡度楼板上切面", L"单一坡度楼板下切面"}));
    EXPECT_EQ(dims[0].constraint->GetDrivingParameterId(), Definition(&GetParamDef_FloorOrRoofThicknessBuiltInParameter)->GetElementId());
    // Unlike the floor's depth constraint, this one is both driven by the thickness and finished.
    EXPECT_TRUE(dims[0].constraint->IsCreationFinished());

    // The column below the upper plane, then what of it lies above the lower one.
    const std::vector<tesk::IFamilyPlaneSplitForm*> splits = Splits();
    ASSERT_EQ(splits.size(), 2u);
    const tesk::IFamilyExtrusion* column = Extrusions().at(0);
    // The order of the chain matters: the first split cuts the column, and the second takes the
    // first split's result as its target, not the column. Both planes have their normal along +Z,
    // so keeping against the normal leaves what is below the upper plane, and keeping along it
    // leaves what is above the lower one.
    EXPECT_EQ(splits[0]->GetTargetFormId(), column->GetElementId());
    EXPECT_EQ(splits[0]->GetReference()->GetElementId(), upper->GetElementId());
    EXPECT_FALSE(splits[0]->GetKeepAlongNormal());
    EXPECT_EQ(splits[1]->GetTargetFormId(), splits[0]->GetElementId());
    EXPECT_EQ(splits[1]->GetReference()->GetElementId(), lower->GetElementId());
    EXPECT_TRUE(splits[1]->GetKeepAlongNormal());
    for (const auto* s : splits) EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(Int(&GetParamDef_FloorTopFaceNodeTagBuiltInParameter), 1);
    EXPECT_EQ(Int(&GetParamDef_FloorBottomFaceNodeTagBuiltInParameter), 2);

    // Wherever the solve leaves the two planes, the slab between them is the thickness.
    SolveAndRegenerate();
    // Only the distance is fixed, not the height of the pair, so the expected slab takes its top
    // from the upper plane. With the top at z and a thickness of 150 it runs from z - 150 to z.
    EXPECT_NEAR(upper->GetOrigin().Z() - lower->GetOrigin().Z(), 400, 1e-6);
    Bodies bodies = FamilyBodies();
    ASSERT_EQ(bodies.solids.size(), 1u);
    EXPECT_EQ(bodies, (Bodies{{Slab(400, upper->GetOrigin().Z())}, {}})); // pi * 100^2 * 400
    ASSERT_TRUE(Set(&GetParamDef_FloorOrRoofThicknessBuiltInParameter, 150));
    SolveAndRegenerate();
    EXPECT_NEAR(upper->GetOrigin().Z() - lower->GetOrigin().Z(), 150, 1e-6);
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(150, upper->GetOrigin().Z())}, {}}));

    SaveAndLoad("slope-floor");
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    // Looked up again by name, because the earlier pointer was taken from the document as it was
    // before loading.
    upper = Plane(L"单一坡度楼板上切面");
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(150, upper->GetOrigin().Z())}, {}}));
}

} // namespace

namespace {

using archtest::BuilderStops;
using archtest::Stop;

TEST_F(BuilderStops, TheFloorBuilderStopsInItsOrder)
{
    // Each row breaks one step and lists the warning and what is left in the document. Where a
    // named step is made to fail, the number after it picks which call fails. Among the closing
    // figures, the third rises once the depth's dimension exists and the fourth once the profile
    // instance does. The row lacking both level plane and profile type fixes their order: the
    // level is asked for first.
    Run(&Arch::InitFloorFamilyDocument, &Arch::CreateFloorBody,
        {
            {"no sketch plane", nullptr, "sketch-plane-creation", 1, {L"sketchPlane创建失败！"}, 0, 0, 0, 0, 0},
            {"no sketch", nullptr, "sketch-creation", 1, {L"famSketch创建失败！"}, 0, 0, 0, 0, 0},
            {"no extrusion", nullptr, "form-creation", 1, {L"创建拉伸体失败! "}, 1, 0, 0, 0, 0},
            {"no owner element", nullptr, "form-owner-element", 1, {L"pOwnerElement为空？ "}, 2, 1, 0, 0, 0, false},
            {"no thickness", &BuilderStops::DropThickness, nullptr, 0, {L"pFloorThickParam为空"}, 2, 1, 0, 0, 0},
            {"no level plane", &BuilderStops::RenameLevel, nullptr, 0, {L"pTopBottomCenterPlane为空"}, 2, 1, 0, 0, 0},
            {"the depth's dimension refused", nullptr, "dimension-creation", 1, {L"pMultiDistDim为空"}, 2, 1, 0, 0, 0},
            // The first constraint made is the level's, whose result is not read.
            {"the depth's constraint refused", nullptr, "constraint-creation", 2, {L"pDistanceConstraint为空"}, 2, 1, 1, 0, 0},
            {"no profile type", &BuilderStops::NoProfileType, nullptr, 0, {L"pInstanceType为空"}, 2, 1, 1, 0, 0},
            {"the level plane before the profile type", &BuilderStops::RenameLevelWithoutProfileType, nullptr, 0,
             {L"pTopBottomCenterPlane为空"}, 2, 1, 0, 0, 0},
            {"the instance refused", nullptr, "element-creation", 0, {L"pInstance为空"}, 2, 1, 1, 0, 0},
            {"the instance without parameters", nullptr, "element-parameters", 0, {L"没有预期的坐标参数参数"}, 2, 1, 1, 1, 0},
            {"no face tag", &BuilderStops::DropTopTag, nullptr, 0, {L"上下表面参数为空"}, 2, 1, 1, 1, 0},
        });
    // A missing tag sets neither.
    EXPECT_EQ(Int(&GetParamDef_FloorBottomFaceNodeTagBuiltInParameter), 0);

    // Null and a project document must each stop the builder at its first checks with one warning,
    // and the project must stay without elements.
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Arch::CreateFloorBody(nullptr);
    Arch::CreateFloorBody(project.get());
    Arch::CreateFloorFoundationBody(nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pDbDoc为空", L"pFamilyManager为空", L"pDbDoc为空"}));
    EXPECT_TRUE(project->GetAllElements().empty());
}

TEST_F(BuilderStops, TheSlopeFloorBuilderStopsInItsOrder)
{
    // The order differs from the floor's: the profile type is asked for before the level plane,
    // and the thickness parameter only after the dimension exists, so its absence leaves one
    // dimension behind. Form creations are counted across kinds: the first is the column, the
    // second and third are the splits, which is why the last figure goes 0, 1, 2 towards the end.
    Run(&Arch::InitSlopeFloorFamilyDocument, &Arch::CreateSlopeFloorBody,
        {
            {"no sketch plane", nullptr, "sketch-plane-creation", 1, {L"pSketchPlane为空"}, 0, 0, 0, 0, 0},
            {"no sketch", nullptr, "sketch-creation", 1, {L"pSketch为空"}, 0, 0, 0, 0, 0},
            {"no column", nullptr, "form-creation", 1, {L"pBody为空"}, 1, 0, 0, 0, 0},
            {"no owner element", nullptr, "form-owner-element", 1, {L"pOwnerElement为空"}, 2, 1, 0, 0, 0, false},
            {"no profile type", &BuilderStops::NoProfileType, nullptr, 0, {L"pInstanceType为空"}, 2, 1, 0, 0, 0},
            {"the profile type before the level plane", &BuilderStops::RenameLevelWithoutProfileType, nullptr, 0,
             {L"pInstanceType为空"}, 2, 1, 0, 0, 0},
            {"no level plane", &BuilderStops::RenameLevel, nullptr, 0, {L"pTopBottomCenterPlane为空"}, 2, 1, 0, 0, 0},
            {"the instance refused", nullptr, "element-creation", 0, {L"pInstance为空"}, 2, 1, 0, 0, 0},
            {"the upper plane refused", nullptr, "reference-plane-creation", 1, {L"创建参照平面失败"}, 2, 1, 0, 1, 0},
            {"the lower plane refused", nullptr, "reference-plane-creation", 2, {L"创建参照平面失败"}, 2, 1, 0, 1, 0},
            {"the thickness refused", nullptr, "dimension-creation", 1, {L"无法创建FamilyMultiDistanceDimension"}, 2, 1, 0, 1, 0},
            {"no thickness", &BuilderStops::DropThickness, nullptr, 0, {L"pFamParameterDefinition为空"}, 2, 1, 1, 1, 0},
            {"no front-back plane", &BuilderStops::RenameFrontBack, nullptr, 0, {L"参照平面获取失败！"}, 2, 1, 1, 1, 0},
            {"the first split refused", nullptr, "form-creation", 2, {L"splitForm为空"}, 2, 1, 1, 1, 0},
            {"the second split refused", nullptr, "form-creation", 3, {L"splitResult为空"}, 2, 1, 1, 1, 1},
            {"no face tag", &BuilderStops::DropTopTag, nullptr, 0, {L"上下表面参数为空"}, 2, 1, 1, 1, 2},
        });
}

// Follows one stop of the table above further, through the solve, to show what a half-built slope
// floor looks like as a solid.
TEST_F(BuilderStops, TheSlopeFloorWithoutItsFrontBackPlaneKeepsItsCuttingPlanesAndThickness)
{
    ASSERT_TRUE(Arch::InitSlopeFloorFamilyDocument(doc.get()));
    // Done after the initialiser and before the builder, so that the document is complete and only
    // the builder's lookup of this plane by name fails.
    RenameFrontBack(*this, doc.get());
    Arch::CreateSlopeFloorBody(doc.get());
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"参照平面获取失败！"});
    EXPECT_NE(Plane(L"单一坡度楼板上切面"), nullptr);
    EXPECT_NE(Plane(L"单一坡度楼板下切面"), nullptr);
    ASSERT_EQ(Dimensions().size(), 1u);
    EXPECT_TRUE(Dimensions()[0].constraint->GetDrivingParameterId().GetIsValidId());
    EXPECT_TRUE(Splits().empty());
    // Not split, the column through the level stays whole: 200 000 tall.
    SolveAndRegenerate();
    // Slab(200000, 100000) runs from z = -100 000 to z = 100 000. The cutting planes and their
    // driven distance exist, but without splits they take nothing off the column.
    EXPECT_EQ(FamilyBodies(), (Bodies{{Slab(200000, 100000)}, {}}));
}

} // namespace
