// The roof element: its registrations, a new roof, creation, the validity of its sketch data,
// its parents and its tracked properties.
#include "RoofFixture.h"
#include "RoofInspector.h"

#include "FamRoofCalculators.h"
#include "OxaArchitectureFamilyModule.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <algorithm>

namespace {

using rooftest::RoofFamilyTest;
using tesk::FamRoof;
using vexo::ElementId;

TEST_F(RoofFamilyTest, SchemasOfTheRoofGroupCarryTheirIdentitiesInRegistrationOrder)
{
    const vexo::NdbClassSchema* s = FamRoof::GetStaticClassSchema();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassName(), L"FamRoof");
    EXPECT_EQ(s->GetParentClassName(), L"tesk::FamGeneralForm");
    EXPECT_EQ(s->GetParentClassId(), tesk::FamGeneralForm::GetClassId());
    EXPECT_EQ(s->GetClassId(), vexo::ClassId(L"7077B38B-7116-4500-A73C-58CD93040EAA"));
    EXPECT_EQ(s->GetModuleName(), L"OxaArchitectureFamily");
    EXPECT_EQ(s->GetModuleGuid(), tesk::ArchitectureFamilyModule::GetGuid());
    EXPECT_EQ(s->GetObjectSize(), sizeof(FamRoof));
    // Listed in the order in which the schema holds them; the loop below compares by index.
    const struct {
        const wchar_t* name;
        const wchar_t* type;
    } properties[] = {{L"SketchId", L"ElementId"}, {L"Thickness", L"double"}, {L"IsSuccessfullyUpdated", L"Bool"}};
    const auto& p = s->GetPropertySchemas();
    // Must stop the test on a mismatch, because the loop runs over the schema's size and indexes
    // this table with it.
    ASSERT_EQ(p.size(), std::size(properties));
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].name, properties[i].name);
        EXPECT_EQ(p[i].typeText, properties[i].type);
        EXPECT_EQ(p[i].flags, 0x111u);
        // Offsets have to rise strictly, so the schema lists the properties in the order of their
        // place in the object. The first one has no predecessor to compare with.
        if (i > 0) {
            EXPECT_GT(p[i].offset, p[i - 1].offset);
        }
    }

    const struct {
        const vexo::NdbClassSchema* schema;
        const wchar_t* name;
        const wchar_t* parent;
        vexo::ClassId parentId;
        const wchar_t* id;
    } components[] = {
        {tesk::FamRoofRegenerationBehavior::GetStaticClassSchema(), L"FamRoofRegenerationBehavior",
         L"vexo::ElementRegenerationBehavior", vexo::ElementRegenerationBehavior::GetClassId(),
         L"1FBF28ED-126D-490A-BAB1-9A756AF13BC6"},
        {tesk::FamRoofCopyStrategyComponent::GetStaticClassSchema(), L"FamRoofCopyStrategyComponent",
         L"tesk::FamFormCopyStrategyComponent", tesk::FamFormCopyStrategyComponent::GetClassId(),
         L"D11DC8C3-1DAB-4FA7-A3AF-69257530E359"},
        {tesk::FamRoofTransformationComponent::GetStaticClassSchema(), L"FamRoofTransformationComponent",
         L"vexo::ElementTransformationComponent", vexo::ElementTransformationComponent::GetClassId(),
         L"57729A23-1AF8-4943-B4E0-FAB9A4B864A1"},
    };
    for (const auto& c : components) {
        ASSERT_NE(c.schema, nullptr);
        EXPECT_EQ(c.schema->GetClassName(), c.name);
        EXPECT_EQ(c.schema->GetParentClassName(), c.parent);
        EXPECT_EQ(c.schema->GetParentClassId(), c.parentId);
        EXPECT_EQ(c.schema->GetClassId(), vexo::ClassId(c.id));
        // The three components register no properties of their own, unlike the roof with its
        // three.
        EXPECT_TRUE(c.schema->GetPropertySchemas().empty());
    }

    // The group: behaviour, copy strategy, transformation, roof; after the railing's classes,
    // before the stair's.
    std::vector<std::wstring> names;
    for (const auto* schema :
         vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemasOfModule(tesk::ArchitectureFamilyModule::GetGuid()))
        names.push_back(schema->GetClassName());
    const auto first = std::find(names.begin(), names.end(), L"FamRoofRegenerationBehavior");
    // Must hold before going on: the lines below step forward from this iterator, which is not
    // allowed from the end.
    ASSERT_NE(first, names.end());
    // Copies the four names from the group's first one on, so nothing may be registered in
    // between.
    EXPECT_EQ(std::vector<std::wstring>(first, first + 4),
              (std::vector<std::wstring>{L"FamRoofRegenerationBehavior", L"FamRoofCopyStrategyComponent",
                                         L"FamRoofTransformationComponent", L"FamRoof"}));
    // Both iterators point into the same vector, so comparing them compares the order of
    // registration.
    EXPECT_LT(std::find(names.begin(), names.end(), L"RailingDataObject"), first);
    EXPECT_GT(std::find(names.begin(), names.end(), L"FamStairRegenerationBehavior"), first + 3);

    // The classification entry is looked up by the GUID of the roof's class id and names the
    // general form's GUID as its parent.
    const auto* classification = vexo::IElementClassificationManager::Get()->Find(FamRoof::GetClassId().GetGuid());
    ASSERT_NE(classification, nullptr);
    EXPECT_EQ(classification->name, L"FamRoof");
    EXPECT_EQ(classification->parentGuid, tesk::FamGeneralForm::GetClassId().GetGuid());
    const auto& links = vexo::IImplementationUidTreeManager::Get()->GetLinks();
    const vexo::UniIdentity general = tesk::FamGeneralForm::GetImplementationUid();
    // The railing group links the same uid before the roof group.
    EXPECT_EQ(std::count_if(links.begin(), links.end(),
                            [&](const vexo::ImplementationUidLink& l) { return l.child == general && l.parent == general; }),
              2);
}

TEST_F(RoofFamilyTest, ANewRoofHasItsDefaultsAndComponents)
{
    vexo::HostJournal::Get().Clear();
    // Made through the schema and not through Create, so the roof belongs to no document and has
    // neither category nor sketch.
    auto made = FamRoof::GetStaticClassSchema()->CreateObject();
    auto* roof = vexo::QueryAs<FamRoof>(made.get());
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->GetSketchId(), ElementId::InvalidID);
    EXPECT_EQ(roof->GetThickness(), 400.0);
    EXPECT_FALSE(roof->IsSuccessfullyUpdated());
    // The thickness is written through its public setter, announced, with no mark without a document.
    std::vector<std::string> own;
    // Collects the roof's own entries plus marks of whatever object, so that the count of zero
    // marks below is not limited to this roof.
    for (const auto& e : vexo::HostJournal::Get().Entries())
        if (e.object == static_cast<const vexo::NdbObject*>(roof) || e.kind == "mark") own.push_back(e.kind);
    // Guards the range begin() to begin() + 3 in the next check.
    ASSERT_GE(own.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 3),
              (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    EXPECT_EQ(std::count(own.begin(), own.end(), "mark"), 0);

    // The getter returns a component interface, so the pointer is first cast across to NdbObject,
    // the type from which QueryAs looks for the concrete class.
    EXPECT_NE(vexo::QueryAs<tesk::FamRoofCopyStrategyComponent>(
                  dynamic_cast<const vexo::NdbObject*>(roof->GetElementCopyStrategyComponent())),
              nullptr);
    EXPECT_NE(vexo::QueryAs<tesk::FamRoofTransformationComponent>(
                  dynamic_cast<const vexo::NdbObject*>(roof->GetElementTransformationComponent())),
              nullptr);
    ASSERT_NE(roof->GetElementRegenerationComponent(), nullptr);
    EXPECT_NE(vexo::QueryAs<tesk::FamRoofRegenerationBehavior>(
                  dynamic_cast<const vexo::NdbObject*>(roof->GetElementRegenerationComponent())),
              nullptr);
    // The back pointer matters: a behaviour without an owner hands out no calculators.
    EXPECT_EQ(roof->GetElementRegenerationComponent()->GetOwnerElement(), static_cast<vexo::IElement*>(roof));
    EXPECT_NE(dynamic_cast<const tesk::FamGeneralFormParametersCustomizer*>(roof->GetElementParameters()->GetCustomizer()),
              nullptr);
    // The two identities differ on purpose of the check: the classification is the roof's own
    // class, the implementation uid is the one of the general form.
    EXPECT_EQ(roof->GetClassificationUid(), FamRoof::GetClassId().GetGuid());
    EXPECT_EQ(roof->GetBasicInformation()->GetImplementationUid(), tesk::FamGeneralForm::GetImplementationUid());
    // The list has one entry even without a sketch, namely the invalid id, so callers cannot take
    // a non-empty list as proof of a sketch.
    EXPECT_EQ(roof->GetProfileSketchIds(), (std::vector<ElementId>{ElementId::InvalidID}));

    // Without parameters only the customizer is missing; without implementation only the
    // thickness is set.
    vexo::FaultInjection::Get().FailNth("element-parameters", 1);
    auto noParameters = FamRoof::GetStaticClassSchema()->CreateObject();
    auto* r2 = vexo::QueryAs<FamRoof>(noParameters.get());
    EXPECT_EQ(r2->GetElementParameters(), nullptr);
    EXPECT_NE(r2->GetElementCopyStrategyComponent(), nullptr);
    EXPECT_NE(r2->GetElementRegenerationComponent(), nullptr);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // Lets the next element implementation fail. Components, classification and implementation uid
    // are then all missing, while the thickness, a property of the roof itself, still gets its
    // 400. A single warning reports it.
    vexo::FaultInjection::Get().FailNth("element-impl", 1);
    auto noImpl = FamRoof::GetStaticClassSchema()->CreateObject();
    auto* r3 = vexo::QueryAs<FamRoof>(noImpl.get());
    EXPECT_EQ(r3->GetThickness(), 400.0);
    EXPECT_EQ(r3->GetElementCopyStrategyComponent(), nullptr);
    EXPECT_EQ(r3->GetElementTransformationComponent(), nullptr);
    EXPECT_EQ(r3->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(r3->GetClassificationUid(), vexo::Guid{});
    EXPECT_FALSE(r3->GetBasicInformation()->GetImplementationUid().IsValid());
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"GetElementImpl() 返回空指针"}));
}

TEST_F(RoofFamilyTest, CreateSetsCategoryThenSketchThenLinkThenSubCategory)
{
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 10000, 6000)});
    ASSERT_NE(s.sketch, nullptr);
    // Drops the entries made by drawing the sketch, so the journal starts with the creation of the
    // roof.
    vexo::HostJournal::Get().Clear();
    FamRoof* roof = FamRoof::Create(doc.get(), s.Id());
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF);
    EXPECT_EQ(roof->GetSketchId(), s.Id());
    EXPECT_EQ(roof->GetSketch(), s.sketch);
    // The link runs both ways: the roof stores the sketch id, and the sketch stores the roof as
    // its owner.
    EXPECT_EQ(s.sketch->GetOwnerElementId(), roof->GetElementId());
    EXPECT_EQ(roof->GetSubCategoryId(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF); // the family's category
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // From the element's addition on: category, sketch id with its mark, the sketch's owner, sub-category.
    std::vector<std::string> steps;
    bool added = false;
    for (const auto& e : vexo::HostJournal::Get().Entries()) {
        // Entries before the addition belong to the construction of the roof, such as the setting
        // of its default thickness, and are skipped. The addition itself is kept as the first
        // step.
        if (e.kind == "add-element") added = true;
        if (!added || e.kind == "use") continue;
        // The object is tested first, then the kind. Marks of the sketch id are told from others
        // by the data id in field b; entries of other objects that are no marks are dropped.
        if (e.object == static_cast<const vexo::NdbObject*>(roof)) steps.push_back("roof " + e.kind);
        else if (e.object == static_cast<const vexo::NdbObject*>(s.sketch)) steps.push_back("sketch " + e.kind);
        else if (e.kind == "mark") steps.push_back(e.b == roof->GetSketchIdRdId().DataId ? "mark SketchId" : "mark other");
    }
    // Marks of other data may occur in between and are no part of the order under test.
    steps.erase(std::remove(steps.begin(), steps.end(), "mark other"), steps.end());
    // Fourteen steps. The three triples of the roof look alike, so the mark and the sketch's
    // triple fix their places: the triple right before the mark is the sketch id, and the one
    // after the sketch's owner is the sub-category.
    EXPECT_EQ(steps, (std::vector<std::string>{"roof add-element",
                                               "roof validate", "roof pre-change", "roof post-change",          // category
                                               "roof validate", "roof pre-change", "roof post-change",          // sketch id
                                               "mark SketchId",                                                // its mark
                                               "sketch validate", "sketch pre-change", "sketch post-change",    // owner
                                               "roof validate", "roof pre-change", "roof post-change"}));       // sub-category
}

TEST_F(RoofFamilyTest, CreateRefusesWhatItCannotMakeAndStoresAnyId)
{
    EXPECT_EQ(FamRoof::Create(nullptr, ElementId(1)), nullptr);
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"pDoc为空"}));

    // Taken before the injected failure, to show that a failed creation leaves no element behind
    // in the document.
    const std::size_t before = doc->GetAllElements().size();
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_EQ(FamRoof::Create(doc.get(), ElementId(1)), nullptr);
    EXPECT_EQ(doc->GetAllElements().size(), before);
    // The first message is still the one from the null document; the failed creation adds the
    // second.
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"pDoc为空", L"无法创建FamRoof"}));
    vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();

    // Ids that lead to no sketch are stored as given; nothing is linked.
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    // The plane and the line are real elements of the document but no sketches, and the last id
    // belongs to no element. In each case the id is kept as given while GetSketch returns null.
    const struct {
        const char* what;
        ElementId id;
    } cases[] = {
        {"the invalid id", ElementId::InvalidID},
        {"a sketch plane", s.plane->GetElementId()},
        {"a sketch line", s.edges[0]->GetElementId()},
        {"no element", ElementId(987654)},
    };
    for (const auto& c : cases) {
        FamRoof* roof = FamRoof::Create(doc.get(), c.id);
        ASSERT_NE(roof, nullptr) << c.what;
        EXPECT_EQ(roof->GetSketchId(), c.id) << c.what;
        EXPECT_EQ(roof->GetSketch(), nullptr) << c.what;
        EXPECT_EQ(roof->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF);
        EXPECT_TRUE(roof->GetSubCategoryId().IsValid()) << c.what;
        // Code 1 is the same as for a roof with the invalid id: what counts is whether a sketch is
        // found, not whether the id is valid.
        EXPECT_EQ(tesk::FamRoofInspector::DataErrorType(*roof), 1) << c.what;
    }
    // The real sketch keeps no owner, although roofs were created with the ids of its plane and of
    // one of its lines.
    EXPECT_EQ(s.sketch->GetOwnerElementId(), ElementId::InvalidID);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // A project document has no family manager: the roof gets no sub-category.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    FamRoof* inProject = FamRoof::Create(project.get(), ElementId::InvalidID);
    ASSERT_NE(inProject, nullptr);
    // The sub-category is taken from the family, so it stays invalid here, while the category is
    // set in both kinds of document.
    EXPECT_FALSE(inProject->GetSubCategoryId().IsValid());
    EXPECT_EQ(inProject->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(RoofFamilyTest, SketchDataIsValidWithAtLeastOneCurveSlopeArrowsIncluded)
{
    const rooftest::RoofSketch empty = rooftest::DrawOnLevel(doc.get(), {});
    // Has no outline either, but gets a slope arrow from the origin to (0, 1000, 0) below. That
    // one element makes the difference between code 2 and code 0.
    const rooftest::RoofSketch arrowOnly = rooftest::DrawOnLevel(doc.get(), {});
    tesk::IFamily2DSketchSlopeLine::Create(doc.get(), arrowOnly.Id(), arrowOnly.plane->GetElementId(), {0, 0, 0},
                                           {0, 1000, 0});
    const rooftest::RoofSketch outline = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    // Code 1 stands for no sketch, 2 for a sketch without curves and 0 for valid data.
    const struct {
        const char* what;
        ElementId sketch;
        int code;
    } cases[] = {
        {"no sketch", ElementId::InvalidID, 1},
        {"a sketch without curve", empty.Id(), 2},
        {"a sketch with one slope arrow", arrowOnly.Id(), 0},
        {"an outline", outline.Id(), 0},
    };
    for (const auto& c : cases) {
        const FamRoof* roof = FamRoof::Create(doc.get(), c.sketch);
        EXPECT_EQ(tesk::FamRoofInspector::DataErrorType(*roof), c.code) << c.what;
        // The yes-or-no answer has to agree with the code: true for 0, false for 1 and 2.
        EXPECT_EQ(roof->CheckSketchDataIsValid(), c.code == 0) << c.what;
        // The vector is neither read nor filled.
        std::vector<tesk::IFamily2DSketchCurve*> curves{nullptr, nullptr};
        EXPECT_EQ(roof->CheckSketchDataIsValid(curves), c.code == 0) << c.what;
        EXPECT_EQ(curves.size(), 2u);
    }
}

TEST_F(RoofFamilyTest, TheSketchIsAStrongParentAndTheFamilyAWeakOne)
{
    const rooftest::RoofSketch s = rooftest::DrawOnLevel(doc.get(), {rooftest::Rect(0, 0, 1000, 1000)});
    const FamRoof* roof = MakeRoof(s, false);
    vexo::ElementParentCollector family;
    roof->ReportParents(family);
    // The strong parent is the sketch, which is why deleting it at the end of the test deletes the
    // roof.
    EXPECT_EQ(family.strong, (std::vector<ElementId>{s.Id()}));
    EXPECT_EQ(family.weak, (std::vector<ElementId>{tesk::IFamilyManager::Get(doc.get())->GetFamilyElementId()}));

    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    vexo::ElementParentCollector inProject;
    FamRoof::Create(project.get(), ElementId::InvalidID)->ReportParents(inProject);
    // The sketch id is reported without a check, so a roof without sketch has the invalid id as
    // its strong parent. The weak list is empty because a project has no family.
    EXPECT_EQ(inProject.strong, (std::vector<ElementId>{ElementId::InvalidID}));
    EXPECT_TRUE(inProject.weak.empty());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // A roof outside a document still reports its sketch id, then warns once because it has no
    // document in which to look for a family. The project roof above had no family either but
    // caused no warning.
    auto loose = FamRoof::GetStaticClassSchema()->CreateObject();
    vexo::ElementParentCollector withoutDocument;
    vexo::QueryAs<FamRoof>(loose.get())->ReportParents(withoutDocument);
    EXPECT_EQ(withoutDocument.strong, (std::vector<ElementId>{ElementId::InvalidID}));
    EXPECT_TRUE(withoutDocument.weak.empty());
    EXPECT_EQ(vexo::testing::WarningMessages(), (std::vector<std::wstring>{L"无效参数"}));

    // Deleting the sketch takes the roof with it.
    const ElementId roofId = roof->GetElementId();
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), s.Id()));
    EXPECT_EQ(doc->GetElement(roofId), nullptr);
}

TEST_F(RoofFamilyTest, TrackedPropertiesUseOneDataIndexPerPropertyAndMarkOnlyInADocument)
{
    FamRoof* a = FamRoof::Create(doc.get(), ElementId::InvalidID);
    FamRoof* b = FamRoof::Create(doc.get(), ElementId::InvalidID);
    // Runs the same checks on both getters through pointers to member functions.
    for (auto id : {&FamRoof::GetSketchIdRdId, &FamRoof::GetThicknessRdId}) {
        // The two roofs get different object ids but the same data id. The data id stands for the
        // property and the object id for the roof, and both are needed to tell one roof's
        // thickness from another's.
        const RegenDataId ia = (a->*id)(), ib = (b->*id)();
        EXPECT_EQ(ia.ObjectId, a->GetElementId().AsInt64());
        EXPECT_EQ(ib.ObjectId, b->GetElementId().AsInt64());
        EXPECT_EQ(ia.DataId, ib.DataId);
        EXPECT_EQ(ia.ExtendedId, -1);
        EXPECT_EQ(ib.ExtendedId, -1);
    }
    // Different properties need different data ids, or a change of the sketch id could not be told
    // from a change of the thickness.
    EXPECT_NE(a->GetSketchIdRdId().DataId, a->GetThicknessRdId().DataId);
    EXPECT_EQ(vexo::IRegeneratorDataIdCreator::GetRegenDataName(static_cast<int>(a->GetThicknessRdId().DataId)),
              L"FamRoof.Thickness");

    vexo::HostJournal::Get().Clear();
    a->SetThickness(250);
    EXPECT_EQ(a->GetThickness(), 250.0);
    // The order is part of the contract: the change is validated and announced before the value is
    // written, announced again afterwards, and only then is the data marked and used.
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change", "mark", "use"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change", "mark", "use"}));
    const auto entries = vexo::HostJournal::Get().Filter({"mark"});
    ASSERT_EQ(entries.size(), 1u);
    // In a mark entry, a is the object id and b the data id, so this mark belongs to the thickness
    // of this very roof and not to b's.
    EXPECT_EQ(entries[0].a, a->GetElementId().AsInt64());
    EXPECT_EQ(entries[0].b, a->GetThicknessRdId().DataId);

    // Without a document the value is stored and nothing is marked or used.
    auto loose = FamRoof::GetStaticClassSchema()->CreateObject();
    auto* roof = vexo::QueryAs<FamRoof>(loose.get());
    vexo::HostJournal::Get().Clear();
    roof->SetThickness(120);
    // Id 5 cannot be looked up without a document, yet it is stored as given, just as Create
    // stores ids that lead to no sketch.
    roof->SetSketchId(ElementId(5));
    EXPECT_EQ(roof->GetThickness(), 120.0);
    EXPECT_EQ(roof->GetSketchId(), ElementId(5));
    EXPECT_TRUE(vexo::testing::JournalKinds({"mark", "use"}).empty());

    // The success flag is announced but not tracked.
    vexo::HostJournal::Get().Clear();
    // Uses the roof that is in a document, where a tracked property would be marked. The filter
    // below includes marks, so their absence from the result is what shows that the flag is not
    // tracked.
    a->SetIsSuccessfullyUpdated(true);
    EXPECT_TRUE(a->IsSuccessfullyUpdated());
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change", "mark"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change"}));
}

} // namespace
