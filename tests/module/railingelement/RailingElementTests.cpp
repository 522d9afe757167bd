// The railing element: creation, components, registrations, parents, its sketch and the family
// parameters that hold its railing type.
#include "RailingFamilyFixture.h"

#include "NdbElementPattern.h"
#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaArchitectureFamilyModule.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementModelShape.h"
#include "VexoModel/IElementMoveContext.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IElementParentReporter.h"

#include <algorithm>
#include <cmath>

namespace {

using railingtest::RailingFamilyTest;
using tesk::FamRailing;
using tesk::RailingData;

// The journal entries about the railing and its sketch and the regeneration marks, as "kind",
// "sketch:kind" or "mark:<what>", consecutive repeats once.
std::vector<std::string> OwnJournal(const FamRailing* railing, const vexo::NdbObject* sketch)
{
    std::vector<std::string> out;
    for (const auto& e : vexo::HostJournal::Get().Entries()) {
        // Marks are sorted out first and told apart by the data id in their second field. Whatever
        // does not match the railing's sketch id counts as "mark:other", which covers the marks of
        // the family parameters.
        if (e.kind == "mark")
            out.push_back(e.b == railing->GetProfileSketchIdRdId().DataId ? "mark:sketch id" : "mark:other");
        else if (e.object == static_cast<const vexo::NdbObject*>(railing))
            out.push_back(e.kind);
        else if (e.object == sketch)
            out.push_back("sketch:" + e.kind);
    }
    // std::unique removes neighbours that are equal and leaves a tail, which erase cuts off. A run
    // of parameter marks thus becomes one entry, while repeated writes stay visible because their
    // three steps differ from each other.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST_F(RailingFamilyTest, CreateWritesTheTypeThenSketchCategoriesAndLink)
{
    // The sketch is made before the journal is cleared, so its own creation does not show up among
    // the entries compared below.
    tesk::FamilySketch2D* sketch = railingtest::MakeSketch(doc.get(), {{0, 0, 0}, {3000, 0, 0}});
    ASSERT_NE(sketch, nullptr);
    RailingData type;
    // The values differ from the defaults, so the parameters read back later can come only from
    // this type and not from an untouched family.
    type.CutPosStyle = RailingData::CutAboveAngle;
    type.CutPosStyleAngle = 30;
    type.AlignStyleItem = RailingData::AlignEnd;
    type.HandRailItems[0].Height = 1100;
    vexo::HostJournal::Get().Clear();
    FamRailing* railing = FamRailing::Create(doc.get(), sketch->GetElementId(), type);
    ASSERT_NE(railing, nullptr);

    // Made (classification and implementation uid written while constructing) and added, then
    // the parameter writes (the family's marks), the sketch id with its mark, category,
    // sub-category, and last the sketch's link to its owner.
    const std::vector<std::string> write = {"validate", "pre-change", "post-change"};
    // The list comes to 21 entries: the three-step write stands five times for the railing and
    // once for the sketch, with one add-element and two marks between them. A change in the order
    // of the steps inside Create makes this comparison fail.
    std::vector<std::string> expected = write;
    for (const auto& step : std::vector<std::vector<std::string>>{
             write, {"add-element", "mark:other"}, write, {"mark:sketch id"}, write, write,
             {"sketch:validate", "sketch:pre-change", "sketch:post-change"}})
        expected.insert(expected.end(), step.begin(), step.end());
    EXPECT_EQ(OwnJournal(railing, sketch), expected);
    EXPECT_EQ(railing->GetProfileSketchId(), sketch->GetElementId());
    EXPECT_EQ(railingtest::IntParameter(doc.get(), GetParamDef_RailingTrimLocationBuiltInParameter()), 2);
    EXPECT_EQ(railingtest::DoubleParameter(doc.get(), GetParamDef_RailingTrimAngleBuiltInParameter()), 30);
    EXPECT_EQ(railingtest::IntParameter(doc.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter()), 2);
    // The parameter holds the greatest handrail height of the type, so raising the first handrail
    // to 1100 is enough to change it from 900.
    EXPECT_EQ(railingtest::DoubleParameter(doc.get(), GetParamDef_RailingTopHandrailHeightBuiltInParameter()), 1100);
    std::wstring text;
    // The expected text is produced from the same type by the same writer. The check is thus that
    // Create stores this text unchanged, not what its format looks like.
    type.WriteRailingDataToString(text);
    EXPECT_EQ(railingtest::TextParameter(doc.get(), GetParamDef_RailingAllStructureDataBuiltInParameter()), text);
    EXPECT_EQ(railing->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
    EXPECT_EQ(railing->GetSubCategoryId(), fm->GetCategoryInfo()->GetCategoryUid());
    // The link runs both ways: the railing keeps the sketch's id, and the sketch keeps the railing
    // as its owner.
    EXPECT_EQ(sketch->GetOwnerElementId(), railing->GetElementId());
    EXPECT_EQ(railing->GetProfileSketch(), sketch);
    EXPECT_EQ(railing->GetProfileSketchFW(), sketch);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(RailingFamilyTest, CreateFailsCleanlyOrGoesOnWithoutWhatIsMissing)
{
    // Without a document nothing can be created. The caller gets null and one warning, and no
    // exception.
    EXPECT_EQ(FamRailing::Create(nullptr, vexo::ElementId(1), RailingData()), nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"文档为空"});

    // The reset drops the warning recorded above, so the check for an empty list below sees just
    // this case. The fixture's document stays in use.
    vexo::testing::ResetHost();
    const std::size_t before = doc->GetAllElements().size();
    // The next element creation in the host is made to fail. The element count taken before must
    // be the same afterwards, so no half-made railing stays in the document.
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_EQ(FamRailing::Create(doc.get(), vexo::ElementId(1), RailingData()), nullptr);
    EXPECT_EQ(doc->GetAllElements().size(), before);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // An id that leads to no sketch: everything but the link.
    RailingData type;
    type.AlignStyleItem = RailingData::AlignCenter;
    FamRailing* railing = FamRailing::Create(doc.get(), vexo::ElementId(987654), type);
    ASSERT_NE(railing, nullptr);
    // The id is stored as given although no element has it. Create does not turn it into the
    // invalid id, so having a sketch id does not mean having a sketch.
    EXPECT_EQ(railing->GetProfileSketchId(), vexo::ElementId(987654));
    EXPECT_EQ(railingtest::IntParameter(doc.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter()), 1);
    EXPECT_EQ(railing->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
    EXPECT_EQ(railing->GetSubCategoryId(), fm->GetCategoryInfo()->GetCategoryUid());
    EXPECT_EQ(railing->GetProfileSketch(), nullptr);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // A document without family manager: no type written, no sub-category, a railing still.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    FamRailing* plain = FamRailing::Create(project.get(), vexo::ElementId::InvalidID, RailingData());
    ASSERT_NE(plain, nullptr);
    // The missing family manager gives the one warning. The invalid sketch id passed in the same
    // call adds none.
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"族管理器为空"});
    EXPECT_EQ(plain->GetSubCategoryId(), vexo::UniIdentity());
    EXPECT_EQ(plain->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
}

TEST_F(RailingFamilyTest, InitializeObjectInstallsComponentsOrWarns)
{
    // The object is made through its schema and not through Create, so it has no document and no
    // sketch. The components must be there all the same, since they belong to the object's
    // initialization.
    auto made = FamRailing::GetStaticClassSchema()->CreateObject();
    auto* railing = vexo::QueryAs<FamRailing>(made.get());
    ASSERT_NE(railing, nullptr);
    EXPECT_EQ(railing->GetProfileSketchId(), vexo::ElementId::InvalidID);
    const vexo::IElement* self = railing;
    ASSERT_NE(railing->GetElementCopyStrategyComponent(), nullptr);
    EXPECT_NE(vexo::QueryAs<tesk::FamRailingCopyStrategyComponent>(
                  static_cast<tesk::FamRailingCopyStrategyComponent*>(railing->GetElementCopyStrategyComponent())),
              nullptr);
    // Each component reaches the railing through its owner, so an installed component without the
    // right owner would find nothing to work on. The tests with orphan components below show what
    // then happens.
    EXPECT_EQ(railing->GetElementCopyStrategyComponent()->GetOwnerElement(), self);
    ASSERT_NE(railing->GetElementTransformationComponent(), nullptr);
    EXPECT_EQ(railing->GetElementTransformationComponent()->GetOwnerElement(), self);
    ASSERT_NE(railing->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(railing->GetElementRegenerationComponent()->GetOwnerElement(), self);
    EXPECT_NE(dynamic_cast<const tesk::FamGeneralFormParametersCustomizer*>(railing->GetElementParameters()->GetCustomizer()),
              nullptr);
    EXPECT_EQ(railing->GetClassificationUid(), FamRailing::GetClassId().GetGuid());
    EXPECT_EQ(railing->GetBasicInformation()->GetImplementationUid(), tesk::FamGeneralForm::GetImplementationUid());

    // The count starts at this call: the railing above already has its implementation, and the
    // next one to be made fails. The object still comes into being, but without components and
    // with an empty classification, and one warning tells of it.
    vexo::FaultInjection::Get().FailNth("element-impl", 1);
    auto noImpl = FamRailing::GetStaticClassSchema()->CreateObject();
    auto* bare = vexo::QueryAs<FamRailing>(noImpl.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetElementCopyStrategyComponent(), nullptr);
    EXPECT_EQ(bare->GetElementTransformationComponent(), nullptr);
    EXPECT_EQ(bare->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(bare->GetClassificationUid(), vexo::Guid{});
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"GetElementImpl() 返回空指针"});
}

TEST_F(RailingFamilyTest, RailingGroupRegistersInItsOrder)
{
    std::vector<std::wstring> names;
    for (const vexo::NdbClassSchema* s :
         vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemasOfModule(tesk::ArchitectureFamilyModule::GetGuid()))
        names.push_back(s->GetClassName());
    // The order is part of what is tested. A class registered between two of these, or moved,
    // makes the test fail even if all seven are still there.
    const std::vector<std::wstring> group = {L"FamRailingRegenerationBehavior", L"FamRailingTransformationComponent",
                                             L"HandRailDataObj", L"BanisterDataObj", L"RailingDataObject",
                                             L"FamRailingCopyStrategyComponent", L"FamRailing"};
    // std::search finds the seven names as one unbroken run, wherever it lies in the module's
    // list.
    auto at = std::search(names.begin(), names.end(), group.begin(), group.end());
    ASSERT_NE(at, names.end());
    // Both sides are positions counted from the start of the list, so this says that the railing's
    // run begins before FamStair.
    EXPECT_LT(at - names.begin(), std::find(names.begin(), names.end(), L"FamStair") - names.begin());

    const vexo::NdbClassSchema* s = FamRailing::GetStaticClassSchema();
    EXPECT_EQ(s->GetParentClassName(), L"tesk::FamGeneralForm");
    EXPECT_EQ(s->GetParentClassId(), tesk::FamGeneralForm::GetClassId());
    // The sketch id is the one property that the class itself adds to its schema. A further
    // persisted property has to be entered here as well.
    ASSERT_EQ(s->GetPropertySchemas().size(), 1u);
    EXPECT_EQ(s->GetPropertySchemas()[0].name, L"ProfileSketchId");
    EXPECT_EQ(s->GetPropertySchemas()[0].typeText, L"ElementId");
    EXPECT_EQ(tesk::FamRailingCopyStrategyComponent::GetStaticClassSchema()->GetParentClassName(),
              L"tesk::FamFormCopyStrategyComponent");

    const auto* c = vexo::IElementClassificationManager::Get()->Find(FamRailing::GetClassId().GetGuid());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, L"FamRailing");
    EXPECT_EQ(c->parentGuid, tesk::FamGeneralForm::GetClassId().GetGuid());
    const auto& links = vexo::IImplementationUidTreeManager::Get()->GetLinks();
    const auto& uid = tesk::FamGeneralForm::GetImplementationUid();
    // The uid is linked to itself, so child and parent are the same in the entry that is looked
    // for.
    EXPECT_TRUE(std::any_of(links.begin(), links.end(), [&](const auto& l) { return l.child == uid && l.parent == uid; }));

    // Without the host's uid tree the link is a warning and nothing else.
    const std::size_t linked = links.size();
    vexo::IImplementationUidTreeManager::SetAvailable(false);
    tesk::ndb::LinkImplementationUid(uid, uid);
    // The manager must be available again before the next line, which calls Get and uses the
    // result.
    vexo::IImplementationUidTreeManager::SetAvailable(true);
    EXPECT_EQ(vexo::IImplementationUidTreeManager::Get()->GetLinks().size(), linked);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"Implementation uid tree manager is null."});
}

TEST_F(RailingFamilyTest, ParentsAreTheSketchAndInAFamilyTheFamily)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    vexo::ElementParentCollector parents;
    railing->ReportParents(parents);
    // The order is fixed: first the sketch, then the family element. Both are weak parents, so
    // deleting the sketch does not take the railing along; the next test shows what the railing
    // does instead.
    EXPECT_EQ(parents.weak, (std::vector<vexo::ElementId>{railing->GetProfileSketchId(), fm->GetFamilyElementId()}));
    EXPECT_TRUE(parents.strong.empty());
    EXPECT_EQ(railing->GetProfileSketchIds(), std::vector<vexo::ElementId>{railing->GetProfileSketchId()});

    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    FamRailing* plain = FamRailing::Create(project.get(), vexo::ElementId(5), RailingData());
    ASSERT_NE(plain, nullptr);
    vexo::ElementParentCollector projectParents;
    plain->ReportParents(projectParents);
    // A project document has no family, so the sketch id stands alone. It is reported as stored,
    // although no sketch was made under the id 5.
    EXPECT_EQ(projectParents.weak, std::vector<vexo::ElementId>{vexo::ElementId(5)});

    vexo::testing::ResetHost();
    // An object that was never added to a document still reports its sketch id, here the invalid
    // one. The family cannot be looked up, which gives the warning instead of a second entry.
    auto loose = FamRailing::GetStaticClassSchema()->CreateObject();
    vexo::ElementParentCollector looseParents;
    vexo::QueryAs<FamRailing>(loose.get())->ReportParents(looseParents);
    EXPECT_EQ(looseParents.weak, std::vector<vexo::ElementId>{vexo::ElementId::InvalidID});
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"无效参数"});
}

TEST_F(RailingFamilyTest, DeletingTheSketchLeavesTheInvalidId)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    const vexo::ElementId sketchId = railing->GetProfileSketchId();
    vexo::HostJournal::Get().Clear();
    // An id that is not the sketch's must leave the railing alone. The empty journal shows that no
    // change was even opened, so unrelated deletions cause no writes.
    railing->UpdateForWeakParentDeletion({vexo::ElementId(424242)});
    EXPECT_EQ(railing->GetProfileSketchId(), sketchId);
    EXPECT_TRUE(vexo::testing::JournalKinds({"pre-change", "post-change"}).empty());

    // Here the host does the deletion and the railing is told of it as a weak child, so this
    // covers the way from the host to UpdateForWeakParentDeletion and not just the method.
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), sketchId));
    EXPECT_EQ(railing->GetProfileSketchId(), vexo::ElementId::InvalidID);
    // The list keeps its one entry after the deletion, now the invalid id. Code that walks it must
    // be ready for that and cannot take a non-empty list to mean that a sketch exists.
    EXPECT_EQ(railing->GetProfileSketchIds(), std::vector<vexo::ElementId>{vexo::ElementId::InvalidID});
    EXPECT_EQ(railing->GetProfileSketch(), nullptr);
}

TEST_F(RailingFamilyTest, CopyingTheRailingTakesItsSketchAlong)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    vexo::testing::RecordingCopyReporter reporter;
    vexo::testing::SameDocumentCopyContext context(doc.get());
    railing->GetElementCopyStrategyComponent()->Report(context, reporter);
    // The sketch is an element of its own, so copying the railing has to name it explicitly. It
    // goes on the list of elements to copy and not on the list of those to keep.
    EXPECT_EQ(reporter.toCopy, std::vector<vexo::ElementId>{railing->GetProfileSketchId()});
    EXPECT_TRUE(reporter.toKeep.empty());

    // A component without an owner has no railing to ask for a sketch. It reports nothing and
    // leaves a warning.
    tesk::FamRailingCopyStrategyComponent orphan;
    vexo::testing::RecordingCopyReporter nothing;
    orphan.Report(context, nothing);
    EXPECT_TRUE(nothing.toCopy.empty());
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"获取到的Element指针不应该为空"});
}

TEST_F(RailingFamilyTest, MovesGoToTheSketch)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    const tesk::IFamilySketch2D* sketch = railing->GetProfileSketch();
    auto* move = railing->GetElementTransformationComponent();
    // The three moves build on each other. The first line of the sketch runs from the origin to
    // (3000, 0, 0), so after this step it runs from (0, 500, 0) to (3000, 500, 0).
    ASSERT_TRUE(move->Translate(vexo::ElementMoveContext({0, 500, 0})));
    EXPECT_TRUE(sketch->GetAllCurves()[0]->GetStartPoint().IsAlmostEqualTo({0, 500, 0}, 1e-9));
    // A quarter turn about the z axis takes (x, y) to (-y, x), so the end (3000, 500) becomes
    // (-500, 3000). The tolerance is needed because the cosine of M_PI / 2 is not exactly 0 in
    // floating point.
    ASSERT_TRUE(move->Rotate({0, 0, 0}, {0, 0, 1}, M_PI / 2));
    EXPECT_TRUE(sketch->GetAllCurves()[0]->GetEndPoint().IsAlmostEqualTo({-500, 3000, 0}, 1e-9));
    vexo::Matrix4d shift;
    shift.MakeTranslate({10, 0, 0});
    // The shift by 10 along x takes the end from -500 to -490, which shows that a general matrix
    // reaches the sketch as the two simpler moves do.
    ASSERT_TRUE(move->Transform(shift));
    EXPECT_TRUE(sketch->GetAllCurves()[0]->GetEndPoint().IsAlmostEqualTo({-490, 3000, 0}, 1e-9));

    // No sketch: nothing to move, and nothing refused.
    FamRailing* loose = FamRailing::Create(doc.get(), vexo::ElementId::InvalidID, RailingData());
    // True here means that the move was not refused. A refusal would make a railing without a
    // sketch block the move, although there is nothing to go wrong.
    EXPECT_TRUE(loose->GetElementTransformationComponent()->Rotate({0, 0, 0}, {0, 0, 1}, 1));
    // No railing: refused.
    tesk::FamRailingTransformationComponent orphan;
    // Without an owner there is no railing to move, and all three kinds of move must say so with
    // false.
    EXPECT_FALSE(orphan.Translate(vexo::ElementMoveContext({1, 0, 0})));
    EXPECT_FALSE(orphan.Rotate({0, 0, 0}, {0, 0, 1}, 1));
    EXPECT_FALSE(orphan.Transform(shift));
    // A foreign owner is no railing either.
    orphan.SetOwnerElement(const_cast<vexo::IElement*>(sketch->GetElement()));
    EXPECT_FALSE(orphan.Translate(vexo::ElementMoveContext({1, 0, 0})));
    tesk::FamRailingRegenerationBehavior foreign;
    foreign.SetOwnerElement(sketch->GetElement());
    railingtest::CalculatorList none;
    // For an owner that is no railing the regeneration component adds no calculator and leaves the
    // list as it was.
    foreign.GetCalculators(&none);
    EXPECT_TRUE(none.calculators.empty());
}

TEST_F(RailingFamilyTest, SketchElementThatCannotMoveRefusesTheMove)
{
    // The host makes the sketch's element without its implementation, hence without components.
    auto* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
    ASSERT_NE(plane, nullptr);
    // The fault is set after the plane is made, so it strikes the sketch's implementation. It is
    // used up by then, and the railing made below gets its components as usual.
    vexo::FaultInjection::Get().FailNth("element-impl", 1);
    auto* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
    ASSERT_NE(sketch, nullptr);
    // This is the condition the test rests on. If the sketch had a transformation component, the
    // move below would succeed and prove nothing.
    ASSERT_EQ(sketch->GetElement()->GetElementTransformationComponent(), nullptr);
    FamRailing* railing = FamRailing::Create(doc.get(), sketch->GetElementId(), RailingData());
    // The railing has a component, but its sketch does not, so the refusal is passed on. This
    // differs from a railing without any sketch, whose moves succeed.
    EXPECT_FALSE(railing->GetElementTransformationComponent()->Translate(vexo::ElementMoveContext({1, 0, 0})));
}

// ---------------------------------------------------------------------------------------------
// Family parameters

TEST_F(RailingFamilyTest, TypeGoesIntoTheParametersAndComesBack)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    RailingData type;
    // This style has six handrails and four unit items against two and five in the default type,
    // so a reader that fell back to the defaults would be noticed.
    type.InitRailingType(tesk::CircleHandrail);
    type.CutPosStyle = RailingData::CutAboveAngle;
    type.CutPosStyleAngle = 30;
    type.AlignStyleItem = RailingData::AlignCenter;
    type.ExceedFillStyle = RailingData::ExceedLeaveEmpty;
    // The distance is cut and not rounded: 500.7 is read back as 500, not 501.
    type.ExceedFillStyleDist = 500.7;
    type.CutBraceStyle = RailingData::CutAboveAngle;
    type.CutBraceStyleAngle = 45;
    type.PlaceMode = RailingData::PlaceOnStair;
    type.OffsetRevert = true;
    type.RiserHeight = 175;
    // The tread depth goes straight into its parameter and is not part of the type above. That 280
    // is still there after the update shows that the writer leaves this row alone while the reader
    // takes it.
    ASSERT_TRUE(railingtest::SetDoubleParameter(doc.get(), GetParamDef_RailingTreadDepthBuiltInParameter(), 280));
    railing->UpdateRailingParameter(type);
    const RailingData back = railing->GetRailingDataValuesFromParameter(doc.get());
    std::wstring written, read;
    type.WriteRailingDataToString(written);
    EXPECT_EQ(back.HandRailItems.size(), 6u);
    EXPECT_EQ(back.StyleUnitItems.size(), 4u);
    back.WriteRailingDataToString(read);
    // Both values are compared in their text form. The type still holds 500.7 and the one read
    // back holds 500, so the cut already happens when the text is written.
    EXPECT_EQ(read, written); // lists, fill style, distance cut to 500, brace style
    EXPECT_EQ(back.ExceedFillStyleDist, 500);
    EXPECT_EQ(back.CutPosStyle, RailingData::CutAboveAngle);
    EXPECT_EQ(back.CutPosStyleAngle, 30);
    EXPECT_EQ(back.AlignStyleItem, RailingData::AlignCenter);
    EXPECT_EQ(back.CutBraceStyleAngle, 0);  // carried by nothing
    EXPECT_EQ(back.PlaceMode, RailingData::PlaceOnTraces); // the document's, never written
    EXPECT_FALSE(back.OffsetRevert);
    // The 175 set in the type is not written to the riser height parameter, so the reader finds
    // the row's own 0.
    EXPECT_EQ(back.RiserHeight, 0);
    EXPECT_EQ(back.TreadDepth, 280);
    EXPECT_EQ(railingtest::DoubleParameter(doc.get(), GetParamDef_RailingTopHandrailHeightBuiltInParameter()), 900);
}

TEST_F(RailingFamilyTest, ParameterEdgeCases)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    // In this text a dollar sign separates fields, an at sign ends an item and a hash ends a
    // section: handrails, posts, unit items, then three scalars. The post section has two items
    // where the railing types have three, and that is the error the reader must meet.
    const std::wstring twoPosts =
        L"0$700$扶栏A$1$-1$0$1@#0$6$0$0$起点$2$主体$顶部扶栏图元$-1@0$-6$0$0$终点$2$主体$顶部扶栏图元$-1@#"
        L"0$0$0$0$常规栏杆$2$主体$顶部扶栏图元$-1@#0#100#2#";
    ASSERT_TRUE(railingtest::SetTextParameter(doc.get(), GetParamDef_RailingAllStructureDataBuiltInParameter(), twoPosts));
    ASSERT_TRUE(railingtest::SetDoubleParameter(doc.get(), GetParamDef_RailingRiserHeightBuiltInParameter(), 175));
    ASSERT_TRUE(railingtest::SetIntParameter(doc.get(), GetParamDef_RailingPlaceModeBuiltInParameter(), 1));
    // The reset comes after the parameters are set, so the warnings checked below stem from the
    // reading alone.
    vexo::testing::ResetHost();
    RailingData d = railing->GetRailingDataValuesFromParameter(doc.get());
    // The text's handrail, no posts, the default unit and scalars; the scalar rows read.
    ASSERT_EQ(d.HandRailItems.size(), 1u);
    EXPECT_EQ(d.HandRailItems[0].Name, L"扶栏A");
    EXPECT_TRUE(d.BraceStyleItems.empty());
    EXPECT_EQ(d.StyleUnitItems.size(), 5u);
    EXPECT_EQ(d.ExceedFillStyle, RailingData::ExceedFillWithUnits);
    // The text gives 100, but the default 500 stays. After the faulty post section nothing more is
    // taken from the text, while the handrails read before it are kept.
    EXPECT_EQ(d.ExceedFillStyleDist, 500);
    EXPECT_EQ(d.CutBraceStyle, RailingData::CutEveryJoint);
    // Riser height and place mode have parameter rows of their own, so they are read even though
    // the text could not be parsed to its end.
    EXPECT_EQ(d.RiserHeight, 175);
    EXPECT_EQ(d.PlaceMode, RailingData::PlaceOnStair);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"参数解析错误"});

    // Not a family document: the default type.
    vexo::testing::ResetHost();
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // The railing still belongs to the family document, but the document passed in decides where
    // the parameters are looked up.
    d = railing->GetRailingDataValuesFromParameter(project.get());
    EXPECT_EQ(d.HandRailItems.size(), 2u);
    EXPECT_EQ(d.CutPosStyle, RailingData::CutEveryJoint);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"文档为空"});

    // A type without handrails has a top handrail of 0.
    RailingData bare;
    bare.HandRailItems.clear();
    railing->UpdateRailingParameter(bare);
    EXPECT_EQ(railingtest::DoubleParameter(doc.get(), GetParamDef_RailingTopHandrailHeightBuiltInParameter()), 0);
}

TEST_F(RailingFamilyTest, MissingParametersAreKeptOrSkipped)
{
    // A family without the trim location row: the reader keeps the type's cut style, the writer
    // writes the other rows.
    auto partial = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
    // The names passed here are the rows that the family is to lack. The remaining railing
    // parameters are added as usual.
    railingtest::AddRailingParameters(partial.get(), {L"RailingTrimLocation", L"RailingRiserHeight"});
    tesk::FamilySketch2D* sketch = railingtest::MakeSketch(partial.get(), {{0, 0, 0}, {1000, 0, 0}});
    RailingData type;
    // CutNone has no row to go to and is lost on the way, which is why the value read back further
    // down is the default. The alignment goes through the same writer and survives.
    type.CutPosStyle = RailingData::CutNone;
    type.AlignStyleItem = RailingData::AlignEnd;
    FamRailing* railing = FamRailing::Create(partial.get(), sketch->GetElementId(), type);
    ASSERT_NE(railing, nullptr);
    EXPECT_EQ(railingtest::IntParameter(partial.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter()), 2);
    const RailingData back = railing->GetRailingDataValuesFromParameter(partial.get());
    EXPECT_EQ(back.CutPosStyle, RailingData::CutEveryJoint); // the default's, with no row to read
    EXPECT_EQ(back.AlignStyleItem, RailingData::AlignEnd);
    // A missing scalar row is passed over without a word in both directions. The missing text row
    // below does give a warning.
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // Without the text row: the default type, no scalar read.
    auto textless = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
    railingtest::AddRailingParameters(textless.get(), {L"RailingAllStructureData"});
    // The alignment row is filled with a value that is not the default's. Had the reader gone on
    // to the scalars after missing the text, the result would not be AlignStart.
    ASSERT_TRUE(railingtest::SetIntParameter(textless.get(), GetParamDef_RailingAlignmentTypeBuiltInParameter(), 3));
    const RailingData fallback = railing->GetRailingDataValuesFromParameter(textless.get());
    EXPECT_EQ(fallback.AlignStyleItem, RailingData::AlignStart);
    EXPECT_EQ(vexo::testing::WarningMessages(), std::vector<std::wstring>{L"pFamParameterDefinition为空"});
}

// ---------------------------------------------------------------------------------------------
// Calculators

TEST_F(RailingFamilyTest, CalculatorIsHandedOutUnlessTheSketchIsEdited)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    railingtest::CalculatorList list;
    railing->GetElementRegenerationComponent()->GetCalculators(&list);
    ASSERT_EQ(list.calculators.size(), 1u);
    const vexo::ICalculator& c = *list.calculators[0];
    EXPECT_EQ(c.GetCalculatorName(), L"FamRailingGRepCalculator");
    // The calculator is bound to the regeneration data of the railing's model shape, which is the
    // output it is responsible for.
    EXPECT_EQ(c.GetRegenDataId(), railing->GetElementModelShape()->GetRegenDataId());
    EXPECT_EQ(c.GetDocument(), doc.get());
    EXPECT_EQ(c.GetTargetElement(), static_cast<vexo::IElement*>(railing));

    // While the sketch is being edited the list stays empty, so the railing's shape is not
    // recalculated from a half-drawn sketch.
    railing->SetIsEditingSketch(true);
    railingtest::CalculatorList editing;
    railing->GetElementRegenerationComponent()->GetCalculators(&editing);
    EXPECT_TRUE(editing.calculators.empty());

    tesk::FamRailingRegenerationBehavior orphan;
    railingtest::CalculatorList none;
    // Without an owner there is no railing to ask for its editing state. The call must return with
    // the list untouched.
    orphan.GetCalculators(&none);
    EXPECT_TRUE(none.calculators.empty());
}

TEST_F(RailingFamilyTest, CalculatorReportsItsInputsInOrder)
{
    FamRailing* railing = MakeRailing();
    ASSERT_NE(railing, nullptr);
    const RegenDataId modelShape = railing->GetElementModelShape()->GetRegenDataId();
    const RegenDataId editing = railing->GetIsEditingSketchRdId(), sketchId = railing->GetProfileSketchIdRdId();
    const RegenDataId sketch = railing->GetProfileSketch()->GetRegenDataId();
    const RegenDataId family = fm->GetRegenDataId(), type = fm->GetCurrentFamilyType()->GetRegenDataId();
    // Each call makes a fresh calculator for the given data id and collects what it reports, so
    // the cases below do not influence each other.
    auto inputs = [](vexo::IDocument* d, const RegenDataId& id) {
        std::vector<RegenDataId> ids;
        tesk::CreateFamRailingGRepCalculator(d, id)->ReportInputDataIds(ids);
        return ids;
    };
    // The sketch id and the sketch's own data are separate inputs: the first changes when another
    // sketch is set, the second when the sketch itself changes. Family and current type follow
    // because the railing type is held in family parameters.
    EXPECT_EQ(inputs(doc.get(), modelShape), (std::vector<RegenDataId>{editing, sketchId, sketch, family, type}));

    FamRailing* loose = FamRailing::Create(doc.get(), vexo::ElementId::InvalidID, RailingData());
    // Without a sketch its entry is left out and not replaced by an invalid id, so the list
    // shrinks from five to four.
    EXPECT_EQ(inputs(doc.get(), loose->GetElementModelShape()->GetRegenDataId()),
              (std::vector<RegenDataId>{loose->GetIsEditingSketchRdId(), loose->GetProfileSketchIdRdId(), family, type}));

    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    tesk::FamilySketch2D* projectSketch = railingtest::MakeSketch(project.get(), {{0, 0, 0}, {1000, 0, 0}});
    ASSERT_NE(projectSketch, nullptr);
    FamRailing* plain = FamRailing::Create(project.get(), projectSketch->GetElementId(), RailingData());
    // A project has no family manager, so the last two inputs fall away and the sketch's data ends
    // the list.
    EXPECT_EQ(inputs(project.get(), plain->GetElementModelShape()->GetRegenDataId()),
              (std::vector<RegenDataId>{plain->GetIsEditingSketchRdId(), plain->GetProfileSketchIdRdId(),
                                        projectSketch->GetRegenDataId()}));

    vexo::testing::ResetHost();
    EXPECT_TRUE(inputs(doc.get(), RegenDataId{987654, modelShape.DataId, -1}).empty());
    // A calculator is handed out even for an element that does not exist. The lack shows up when
    // it is used: reporting the inputs and executing each give one warning and do nothing else,
    // hence the same text twice.
    tesk::CreateFamRailingGRepCalculator(doc.get(), RegenDataId{987654, modelShape.DataId, -1})->Execute();
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"目标为空", L"目标为空"}));
}

} // namespace
