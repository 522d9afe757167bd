/*
 * Follows an edit mode from creation through start and end, using a behaviour that writes down
 * each start and end it is asked for. The mode is created in a document from a behaviour handed
 * over to it, and is found again by the type that behaviour gives. Because the behaviour logs the
 * edited element's id as the mode shows it during the call, the log proves the order of steps and
 * not just the end state.
 */
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoModel/Document.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IEditMode.h"
#include "VexoModel/IElementParentReporter.h"

namespace editmodetest {

// An edit mode behaviour of the test that records what it is asked and can refuse to start.
class RecordingBehavior final : public vexo::NdbObjectSchematic, public vexo::IEditModeBehavior {
    VEXO_NDB_HOST_CLASS_STATICS(RecordingBehavior, "editmodetest::RecordingBehavior", L"F4000000-0000-4000-8000-000000000001")
public:
    static void Register()
    {
        // A static initialiser runs once per process, so SetUp can call this before every test
        // without registering the class twice.
        static const bool once = [] {
            vexo::RegisterHostClassSchema<RecordingBehavior, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                      L"RecordingBehavior");
            return true;
        }();
        (void)once;
    }
    RecordingBehavior() = default;
    explicit RecordingBehavior(std::wstring type, bool refuse) : m_type(std::move(type)), m_refuse(refuse) {}
    // Answers for this class first and then lets each of the two bases try, so the object can be
    // found as a schematic and as an edit mode behaviour.
    void* QueryObject(const char* classType) const override
    {
        if (classType == ClassType()) return const_cast<RecordingBehavior*>(this);
        if (void* p = NdbObjectSchematic::QueryObject(classType)) return p;
        return IEditModeBehavior::QueryObject(classType);
    }
    vexo::Guid GetClassGuid() const override { return vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
    vexo::NdbSerializationBehavior GetSerializationBehavior() const override { return vexo::NdbSerializationBehavior::BySchema; }
    vexo::NdbCloneBehavior GetCloneBehavior() const override { return vexo::NdbCloneBehavior::ByCopy; }
    std::wstring GetEditModeType() override { return m_type; }
    bool IsElementEditable(const vexo::IElement*) const override { return false; }
    bool IsNotAffectedByViewRange(const vexo::IElement*) const override { return false; }
    bool StartEditing(vexo::IDocument* document, bool isCreating) override
    {
        // Looks the mode up at the moment of the call, so the logged id is the one the mode had
        // stored before asking. A mode of this type must already be in the document, because the
        // result is used directly.
        const vexo::IEditMode* mode = vexo::IEditMode::Get(document, m_type);
        log.push_back(L"start " + std::to_wstring(mode->GetEditedElementId().AsInt64()) + (isCreating ? L" creating" : L""));
        // A refusal leaves its entry in the log as well, since that was written first.
        return !m_refuse;
    }
    bool EndEditing(vexo::IDocument* document) override
    {
        log.push_back(L"end " + std::to_wstring(vexo::IEditMode::Get(document, m_type)->GetEditedElementId().AsInt64()));
        return true;
    }
    void ReportParents(vexo::IDocument*, vexo::IElementParentReporter& reporter) const override
    {
        // A fixed number that is easy to recognise when the mode passes on its behaviour's
        // parents.
        reporter.ReportParent(vexo::ElementId(77));
    }
    void UpdateForWeakParentDeletion(vexo::IDocument*, const std::set<vexo::ElementId>&) override {}

    std::vector<std::wstring> log;

private:
    std::wstring m_type;
    bool m_refuse = false;
};

} // namespace editmodetest

namespace {

using editmodetest::RecordingBehavior;

class EditModes : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        RecordingBehavior::Register();
        doc = vexo::Document::Create(vexo::Document::Kind::Family);
    }
    // The mode hands out only the interface. The cast gives the tests access to the log, and gives
    // null if the mode holds another class.
    RecordingBehavior* Behavior(vexo::IEditMode* mode) { return dynamic_cast<RecordingBehavior*>(mode->GetEditModeBehavior()); }
    vexo::OwnerPtr<vexo::Document> doc;
};

TEST_F(EditModes, ModesAreFoundByTheTypeTheirBehaviourGives)
{
    // No type is passed to Create: the mode gets L"A" from GetEditModeType of the behaviour.
    vexo::IEditMode* a = vexo::IEditMode::Create(doc.get(), vexo::NewOwnerPtr<RecordingBehavior>(L"A", false));
    vexo::IEditMode* b = vexo::IEditMode::Create(doc.get(), vexo::NewOwnerPtr<RecordingBehavior>(L"B", false));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(vexo::IEditMode::Get(doc.get(), L"A"), a);
    EXPECT_EQ(vexo::IEditMode::Get(doc.get(), L"B"), b);
    EXPECT_EQ(b->GetEditModeType(), L"B");
    EXPECT_EQ(vexo::IEditMode::Get(doc.get(), L"C"), nullptr);
    EXPECT_EQ(vexo::IEditMode::Get(nullptr, L"A"), nullptr);
    EXPECT_EQ(vexo::IEditMode::Create(nullptr, vexo::NewOwnerPtr<RecordingBehavior>(L"A", false)), nullptr);
    EXPECT_EQ(vexo::IEditMode::Create(doc.get(), nullptr), nullptr);
}

TEST_F(EditModes, StartingRecordsTheEditedElementBeforeTheBehaviourRunsAndEndingForgetsItAfter)
{
    vexo::IEditMode* mode = vexo::IEditMode::Create(doc.get(), vexo::NewOwnerPtr<RecordingBehavior>(L"A", false));
    EXPECT_EQ(mode->GetEditedElementId(), vexo::ElementId::InvalidID);
    EXPECT_FALSE(mode->EndEditing(doc.get())); // not editing: the behaviour is not asked
    EXPECT_TRUE(mode->StartEditing(doc.get(), vexo::ElementId(42), 0, true));
    EXPECT_TRUE(mode->IsEditing());
    EXPECT_EQ(mode->GetEditedElementId(), vexo::ElementId(42));
    // The refused start must not replace 42 by 43, and the later entry "end 42" shows that it did
    // not.
    EXPECT_FALSE(mode->StartEditing(doc.get(), vexo::ElementId(43), 0, false)); // runs already
    vexo::ElementParentCollector parents;
    // The mode is also an element of the document, so its parents are asked for through that
    // element. ReportParent makes 77 a weak parent.
    doc->GetElement(mode->GetElementId())->ReportParents(parents);
    EXPECT_EQ(parents.weak, (std::vector<vexo::ElementId>{vexo::ElementId(77)}));
    EXPECT_TRUE(mode->EndEditing(doc.get()));
    EXPECT_FALSE(mode->IsEditing());
    EXPECT_EQ(mode->GetEditedElementId(), vexo::ElementId::InvalidID);
    // There are exactly two entries, so the early EndEditing and the second StartEditing were
    // turned away without reaching the behaviour.
    EXPECT_EQ(Behavior(mode)->log, (std::vector<std::wstring>{L"start 42 creating", L"end 42"}));

    auto other = vexo::Document::Create(vexo::Document::Kind::Family);
    // Editing has ended by now, so the refusal is about the foreign document and not about a mode
    // that is still running.
    EXPECT_FALSE(mode->StartEditing(other.get(), vexo::ElementId(42), 0, false));
    EXPECT_FALSE(mode->StartEditing(nullptr, vexo::ElementId(42), 0, false));
}

TEST_F(EditModes, ABehaviourThatRefusesToStartLeavesTheModeNotEditing)
{
    vexo::IEditMode* mode = vexo::IEditMode::Create(doc.get(), vexo::NewOwnerPtr<RecordingBehavior>(L"A", true));
    EXPECT_FALSE(mode->StartEditing(doc.get(), vexo::ElementId(5), 0, false));
    EXPECT_FALSE(mode->IsEditing());
    EXPECT_EQ(mode->GetEditedElementId(), vexo::ElementId::InvalidID);
    // The id 5 was in place while the behaviour ran and was taken back after the refusal.
    EXPECT_EQ(Behavior(mode)->log, (std::vector<std::wstring>{L"start 5"}));
}

} // namespace
