// The element side of the persisted-class pattern on a small form of the test: tracked
// properties reach the document's regenerator, components answer through the host's built-ins.
#include "NdbElementPattern.h"
#include "OxaFamilyService/FamForm.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/Assert.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Document.h"
#include "VexoModel/ElementImpl.h"

namespace tesk {

// Declares no properties of its own. The form's constructor installs it, and the last test checks
// that it reports this class's id and the form as its owner.
class PatternTestTransformation : public vexo::ElementTransformationComponent {
    OXA_NDB_CLASS(PatternTestTransformation, "tesk::PatternTestTransformation", vexo::ElementTransformationComponent,
                  "vexo::ElementTransformationComponent", L"A2000000 - 0000 - 0000 - 0000 - 000000000002")
    OXA_NDB_COMPONENT_BUILTINS()
};

// Carries one tracked property and one plain one. Their order matters, because the schema test
// expects the coordinate at index 0.
class PatternTestForm : public FamForm {
    OXA_NDB_CLASS(PatternTestForm, "tesk::PatternTestForm", tesk::FamForm, "tesk::FamForm",
                  L"A2000000 - 0000 - 0000 - 0000 - 000000000001")
    OXA_NDB_TRACKED_PROPERTY(vexo::Coordinate3d, BaseCoord)
    OXA_NDB_PROPERTY(std::int32_t, Kind)

public:
    // Hands the component over as a unique_ptr, so the form owns it from here on. Kind is not set
    // here; the zero that the factory test reads comes from how the form is created.
    PatternTestForm()
    {
        vexo::ElementImpl::SetElementTransformationComponent(this, std::make_unique<PatternTestTransformation>());
    }
    // This forwarder and the next expose the accessors with trailing underscores, so that their
    // journal entries can be compared with those of the public accessors.
    vexo::Coordinate3d& BaseCoordFW__() { return GetBaseCoordFW__(); }
    void StoreBaseCoord__(const vexo::Coordinate3d& c) { SetBaseCoord__(c); }
    int KindAsMade() const { return GetKind__(); }
};

} // namespace tesk

namespace {

using tesk::PatternTestForm;

class TrackedProperty : public vexo::testing::HostTest {
protected:
    static void SetUpTestSuite()
    {
        // Each class id is removed before its schema is added, so the suite works with its own
        // registration even if the process already held one.
        vexo::NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(PatternTestForm::GetClassId());
        vexo::NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(tesk::PatternTestTransformation::GetClassId());
        PatternTestForm::AddNdbSchema();
        tesk::PatternTestTransformation::AddNdbSchema();
    }
    void SetUp() override
    {
        // The base fixture sets up the host first, and the document is made after that. GoogleTest
        // builds a new fixture for each test, so no document is shared between tests.
        HostTest::SetUp();
        doc = vexo::Document::Create(vexo::Document::Kind::Family);
    }
    PatternTestForm* Create()
    {
        return vexo::DocUtil::CreateElement<PatternTestForm>(doc.get(), 0, nullptr, vexo::UniIdentity());
    }
    vexo::OwnerPtr<vexo::Document> doc;
};

// A quarter turn about z with a shifted origin. It differs from the default coordinate, so a
// setter that stored nothing would fail the comparison at the end of the accessor test.
const vexo::Coordinate3d kMoved({100, 200, 0}, {0, 1, 0}, {-1, 0, 0});

TEST_F(TrackedProperty, TheDataIdNamesTheElementAndTheProperty)
{
    PatternTestForm* form = Create();
    const RegenDataId id = form->GetBaseCoordRdId();
    EXPECT_EQ(id.ObjectId, form->GetElementId().AsInt64());
    // The id is built from the bare class name, without the namespace that the registered name
    // "tesk::PatternTestForm" carries.
    EXPECT_EQ(id.DataId, vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"BaseCoord", L"PatternTestForm"));
    EXPECT_EQ(id.ExtendedId, -1);
}

TEST_F(TrackedProperty, AccessorsValidateUsesAndThePublicSetterMarks)
{
    PatternTestForm* form = Create();
    const std::vector<std::string> kinds{"use", "validate", "pre-change", "post-change", "mark"};
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> journal;
    };
    // The journals are compared in order. The public setter differs from the inner one by the
    // final "mark". The writable getters announce "pre-change" but no "post-change", because the
    // caller writes through the reference after they have returned.
    const Case cases[] = {
        {"Set", [&] { form->SetBaseCoord(kMoved); }, {"validate", "pre-change", "post-change", "mark"}},
        {"Set__", [&] { form->StoreBaseCoord__(kMoved); }, {"validate", "pre-change", "post-change"}},
        {"Get", [&] { (void)form->GetBaseCoord(); }, {"use"}},
        {"GetFW", [&] { (void)form->GetBaseCoordFW(); }, {"use", "validate", "pre-change"}},
        {"GetFW__", [&] { (void)form->BaseCoordFW__(); }, {"use", "validate", "pre-change"}},
        {"Mark", [&] { form->MarkBaseCoordRdId(); }, {"mark"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the comparison takes the whole journal and would otherwise
        // include entries from creating the form or from earlier cases.
        vexo::HostJournal::Get().Clear();
        c.call();
        EXPECT_EQ(vexo::testing::JournalKinds(kinds), c.journal) << c.what;
    }
    EXPECT_EQ(form->GetBaseCoord(), kMoved);
}

TEST_F(TrackedProperty, WithoutADocumentOnlyTheChangeNoticesGoOut)
{
    // The schema creates the object outside any document. The local variable owns it, and the form
    // pointer is a view that is valid while that variable lives.
    auto object = PatternTestForm::GetStaticClassSchema()->CreateObject();
    auto* form = vexo::QueryAs<PatternTestForm>(object.get());
    ASSERT_NE(form, nullptr);
    vexo::HostJournal::Get().Clear();
    form->SetBaseCoord(kMoved);
    form->MarkBaseCoordRdId();
    (void)form->GetBaseCoordFW();
    // The setter gives the first three entries, the mark call gives none and the writable getter
    // gives the last two. Without a document, both "use" and "mark" drop out.
    EXPECT_EQ(vexo::testing::JournalKinds({"use", "validate", "pre-change", "post-change", "mark"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change", "validate", "pre-change"}));
}

TEST_F(TrackedProperty, FactoryFormsAreZeroFilledAndAnswerBothViews)
{
    PatternTestForm* form = Create();
    EXPECT_EQ(form->KindAsMade(), 0);
    EXPECT_EQ(form->GetBaseCoord(), vexo::Coordinate3d());
    const vexo::NdbObject* object = form;
    // The expected values are cast to the queried type before comparing, because a base subobject
    // can lie at another address than the form itself. The same form is then queried through its
    // IElement view.
    EXPECT_EQ(object->QueryObject(PatternTestForm::ClassType()), form);
    EXPECT_EQ(object->QueryObject(tesk::FamForm::ClassType()), static_cast<tesk::FamForm*>(form));
    EXPECT_EQ(object->QueryObject(vexo::IElement::ClassType()), static_cast<vexo::IElement*>(form));
    const vexo::IElement* view = form;
    EXPECT_EQ(view->QueryObject(PatternTestForm::ClassType()), form);
    EXPECT_STREQ(view->ObjectKind(), "tesk::PatternTestForm");

    const vexo::IElementTransformationComponent* t = form->GetElementTransformationComponent();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetOwnerElement(), view);
    EXPECT_EQ(t->GetClassGuid(), tesk::PatternTestTransformation::GetClassId().GetGuid());
    EXPECT_EQ(t->GetSerializationBehavior(), vexo::NdbSerializationBehavior::BySchema);

    const vexo::NdbClassSchema* schema = PatternTestForm::GetStaticClassSchema();
    // The list holds exactly the two properties declared in the form, in declaration order. The
    // parent class is reached by its id.
    ASSERT_EQ(schema->GetPropertySchemas().size(), 2u);
    EXPECT_EQ(schema->GetPropertySchemas()[0].typeText, L"vexo::Coordinate3d");
    EXPECT_EQ(schema->GetPropertySchemas()[0].width, 96);
    EXPECT_EQ(schema->GetParentClassId(), tesk::FamForm::GetClassId());
    EXPECT_TRUE(vexo::GetAssertRecords().empty());
}

} // namespace
