// The traces edit mode's behaviour: starting and ending, what may be edited, the parents it
// reports and the deletions it is told of, its constant answers, its persisted class.
#include "EditModeFixture.h"

#include "FamArchitectureEditModeTypes.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IElementParentReporter.h"

namespace editmodes {

// A behaviour of another class that gives the traces type name.
class ForeignTracesBehavior final : public vexo::NdbObjectSchematic, public vexo::IEditModeBehavior {
    // Gives the class its own type and id, so that asking it for a TracesEditModeBehavior finds no
    // match although the mode's type name is the same.
    VEXO_NDB_HOST_CLASS_STATICS(ForeignTracesBehavior, "editmodes::ForeignTracesBehavior", L"F7000000-0000-4000-8000-000000000001")
public:
    static void Register()
    {
        // The static's initialiser runs once per process, so repeated calls do not register the
        // schema a second time.
        static const bool once = [] {
            vexo::RegisterHostClassSchema<ForeignTracesBehavior, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                          L"ForeignTracesBehavior");
            return true;
        }();
        (void)once;
    }
    void* QueryObject(const char* classType) const override
    {
        // Compares pointers, not text, so callers have to pass the value of ClassType() itself.
        // The cast drops const because the function is const but returns a plain void pointer.
        if (classType == ClassType()) return const_cast<ForeignTracesBehavior*>(this);
        // After its own class, the two bases are asked in turn, and each returns the pointer
        // adjusted to its own part.
        if (void* p = NdbObjectSchematic::QueryObject(classType)) return p;
        return IEditModeBehavior::QueryObject(classType);
    }
    vexo::Guid GetClassGuid() const override { return {}; }
    vexo::NdbSerializationBehavior GetSerializationBehavior() const override { return vexo::NdbSerializationBehavior::BySchema; }
    vexo::NdbCloneBehavior GetCloneBehavior() const override { return vexo::NdbCloneBehavior::ByCopy; }
    // Reports the same name as the real traces behaviour. A lookup by type therefore finds a mode,
    // and only the step from the mode to its behaviour fails.
    std::wstring GetEditModeType() override { return vexo::FamArchitectureEditModeTypes::TracesModeType; }
    bool IsElementEditable(const vexo::IElement*) const override { return false; }
    bool IsNotAffectedByViewRange(const vexo::IElement*) const override { return false; }
    bool StartEditing(vexo::IDocument*, bool) override { return true; }
    bool EndEditing(vexo::IDocument*) override { return true; }
    void ReportParents(vexo::IDocument*, vexo::IElementParentReporter&) const override {}
    void UpdateForWeakParentDeletion(vexo::IDocument*, const std::set<vexo::ElementId>&) override {}
};

// The ids of a behaviour at every announced write made to it.
class IdRecorder final : public vexo::INdbChangeObserver {
public:
    explicit IdRecorder(const tesk::TracesEditModeBehavior& behavior) : m_behavior(behavior)
    {
        // There is one observer slot, and the destructor empties it instead of restoring an
        // earlier observer. Two recorders must therefore not overlap; the first one in a test has
        // to go out of scope before the second is made.
        vexo::NdbDataChangeUtils::SetObserver(this);
    }
    ~IdRecorder() override { vexo::NdbDataChangeUtils::SetObserver(nullptr); }
    void OnPreChange(const vexo::NdbObject*) override {}
    void OnPostChange(const vexo::NdbObject* object) override
    {
        // Writes to other objects are ignored. The ids are read after the change, so an entry
        // shows the state that the write left behind.
        if (object == &m_behavior) states.emplace_back(m_behavior.GetSketchId(), m_behavior.GetSketchPlaneId());
    }
    std::vector<std::pair<vexo::ElementId, vexo::ElementId>> states;

private:
    const tesk::TracesEditModeBehavior& m_behavior;
};

} // namespace editmodes

namespace {

using editmodes::Narrow;
using tesk::TracesEditModeBehavior;
using vexo::ElementId;
using W = std::vector<std::wstring>;

class TracesEditMode : public editmodes::TracesSketchTest {};

TEST_F(TracesEditMode, TheTypeNamesAreTheirOwnNames)
{
    using T = vexo::FamArchitectureEditModeTypes;
    // Holds pointers to the names, so the table refers to the strings themselves and not to
    // copies.
    const std::pair<const std::wstring*, const wchar_t*> names[] = {
        {&T::TracesModeType, L"TracesModeType"},
        {&T::BrickWallModeType, L"BrickWallModeType"},
        {&T::ProfileModeType, L"ProfileModeType"},
        {&T::HoleProfileModeType, L"HoleProfileModeType"},
        {&T::ProfileConstructionRangeModeType, L"ProfileConstructionRangeModeType"},
    };
    for (const auto& [value, text] : names) EXPECT_EQ(*value, text);
    T a, b;
    // Copy and move assignment both have to return the object assigned to.
    EXPECT_EQ(&(a = b), &a);
    EXPECT_EQ(&(a = T()), &a);
}

// Each row prepares a fresh document; the start runs with isCreating true.
enum class Setup { NullDocument, NoMode, ForeignBehavior, NothingNamed, NoGenericElement, NoSketch, NoHolder, OneHolder, TwoHolders };

// One row holds the expectations for two separate runs, one that only starts and one that only
// ends. The fields for the start are not what the end begins with.
struct StartEndRow {
    const char* what;
    Setup setup;
    bool started;
    W startWarnings;
    // True in some rows where the start fails: the flag is set once the document and its mode are
    // found, before the behaviour and the sketch are looked up.
    bool creatingAfterStart;
    // A start that fails on the sketch leaves no holder behind, as the sketch is looked up before
    // a holder is made.
    std::size_t holdersAfterStart;
    std::size_t holdingAfterStart; // holders whose current sketch is the traces sketch
    bool ended;
    W endWarnings;
    // Ending creates a holder if there is none, so rows without one expect 1 here, even where
    // SketchId names nothing.
    std::size_t holdersAfterEnd;
    std::size_t holdingAfterEnd; // each holder held the traces sketch before the end
    // Ending deletes whatever element the id names, without the checks made at the start: a form
    // or a single sketch line goes as well.
    bool namedElementGone;       // the element SketchId named before the end
};

TEST_F(TracesEditMode, StartingAndEndingAnswerWarnAndChangeAsTheDocumentAllows)
{
    // The foreign class needs its schema registered before a document takes an object of it.
    editmodes::ForeignTracesBehavior::Register();
    const std::wstring severalHolders = L"文档中存在多个同类型EditMode";
    const StartEndRow rows[] = {
        {"a null document", Setup::NullDocument, false, {L"pDoc为空"}, false, 0, 0, false, {L"pDoc为空"}, 0, 0, false},
        {"no traces edit mode", Setup::NoMode, false, {L"pTracesEditMode为空"}, false, 0, 0, false, {L"pTracesEditMode为空"}, 0, 0, false},
        {"a mode with a foreign behaviour", Setup::ForeignBehavior, false, {L"pTracesEditModeBehavior为空"}, true, 0, 0,
         false, {L"pTracesEditModeBehavior为空"}, 0, 0, false},
        {"SketchId naming no element", Setup::NothingNamed, false, {L"pGenericElement为空"}, true, 0, 0, true, {}, 1, 0, false},
        {"SketchId naming a form", Setup::NoGenericElement, false, {L"pGenericElement为空"}, true, 0, 0, true, {}, 1, 0, true},
        {"SketchId naming a sketch line", Setup::NoSketch, false, {L"pEditingSketch为空"}, true, 0, 0, true, {}, 1, 0, true},
        {"no current-sketch holder", Setup::NoHolder, true, {}, true, 1, 1, true, {}, 1, 0, true},
        {"one current-sketch holder", Setup::OneHolder, true, {}, true, 1, 1, true, {}, 1, 0, true},
        {"two current-sketch holders", Setup::TwoHolders, false, {severalHolders}, true, 2, 0, false, {severalHolders}, 2, 2, false},
    };
    for (const StartEndRow& r : rows) {
        SCOPED_TRACE(r.what);
        for (const bool starting : {true, false}) {
            SCOPED_TRACE(starting ? "start" : "end");
            // Start and end each get a new document, so nothing done by the start reaches the end.
            MakeDocument();
            // In the rows without a mode, or with a foreign one, the document has no traces
            // behaviour to call. This one is called instead and has to find the mode through the
            // document.
            TracesEditModeBehavior standalone; // the behaviour asked where the mode holds none of it
            standalone.SetSketchId(SketchId());
            TracesEditModeBehavior* behavior = &standalone;
            if (r.setup == Setup::ForeignBehavior) {
                // The mode takes over the new behaviour; no pointer to it is needed, since the
                // standalone one is called.
                ASSERT_NE(vexo::IEditMode::Create(doc.get(), vexo::NewOwnerPtr<editmodes::ForeignTracesBehavior>()), nullptr);
            } else if (r.setup != Setup::NoMode) {
                behavior = MakeMode();
            }
            ElementId named = SketchId();
            // An id that no element of this small document has. The check at the end of the loop
            // uses the same number.
            if (r.setup == Setup::NothingNamed) named = ElementId(999999);
            if (r.setup == Setup::NoGenericElement) named = form->GetElementId();
            // A sketch line passes the test for a generic element and fails the next one, for a
            // sketch, so it gives a different warning from the form.
            if (r.setup == Setup::NoSketch) named = lines[0]->GetElementId();
            // Replaces the id set by MakeMode or on the standalone behaviour, after the setup has
            // been picked.
            behavior->SetSketchId(named);
            const int holders = r.setup == Setup::OneHolder ? 1 : r.setup == Setup::TwoHolders ? 2 : 0;
            for (int i = 0; i < holders; ++i) {
                tesk::FamilyCurrentSketch* h = tesk::FamilyCurrentSketch::Create(doc.get());
                ASSERT_NE(h, nullptr);
                // Before an end the holders already hold the sketch, so a reset can be seen as 1
                // going to 0. Before a start they are empty, so 0 going to 1 shows that the sketch
                // was set.
                if (!starting) h->Set(sketch);
            }
            // Drops messages from the setup, so the lists below contain only what the one call
            // reports.
            vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();

            vexo::IDocument* target = r.setup == Setup::NullDocument ? nullptr : doc.get();
            const bool answer = starting ? behavior->StartEditing(target, true) : behavior->EndEditing(target);
            std::size_t holding = 0;
            // The comparison adds 0 or 1, which counts the holders whose current sketch is the
            // traces sketch.
            for (const tesk::FamilyCurrentSketch* h : Holders()) holding += h->GetCurrentSketchId() == sketchId;

            EXPECT_EQ(answer, starting ? r.started : r.ended);
            EXPECT_EQ(vexo::testing::WarningMessages(), starting ? r.startWarnings : r.endWarnings);
            // For an end the flag is expected to be false, as no start has run on this behaviour.
            EXPECT_EQ(behavior->GetIsCreating(), starting && r.creatingAfterStart);
            EXPECT_EQ(Holders().size(), starting ? r.holdersAfterStart : r.holdersAfterEnd);
            EXPECT_EQ(holding, starting ? r.holdingAfterStart : r.holdingAfterEnd);
            // Both sides are bools. The unused id is missing after either call; another named
            // element may be gone only after an end, in the rows that say so.
            EXPECT_EQ(doc->GetElement(named) == nullptr, named.AsInt64() == 999999 || (!starting && r.namedElementGone));
        }
    }
}

TEST_F(TracesEditMode, ARunOfTheModeEditsTheSketchThenDeletesItAndForgetsItsId)
{
    TracesEditModeBehavior* behavior = MakeMode();
    // Goes through the mode, which records the edited element and calls the behaviour, unlike the
    // table test, which calls the behaviour directly.
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, false));
    ASSERT_EQ(Holders().size(), 1u);
    EXPECT_EQ(Holders()[0]->GetCurrentSketch(), sketch);
    EXPECT_FALSE(behavior->GetIsCreating());

    // The ids are copied now because the line objects are gone after the end and must not be read
    // then.
    const ElementId lineIds[] = {lines[0]->GetElementId(), lines[1]->GetElementId()};
    ASSERT_TRUE(mode->EndEditing(doc.get()));
    // The holder itself stays in the document; only its current sketch is reset.
    EXPECT_EQ(Holders()[0]->GetCurrentSketchId(), ElementId::InvalidID);
    EXPECT_EQ(doc->GetElement(SketchId()), nullptr);
    for (const ElementId& id : lineIds) EXPECT_EQ(doc->GetElement(id), nullptr); // the sketch's curves go with it
    EXPECT_NE(doc->GetElement(PlaneId()), nullptr);
    // The deletion was reported to the behaviour, which forgot the sketch and kept its plane.
    EXPECT_EQ(behavior->GetSketchId(), ElementId::InvalidID);
    EXPECT_EQ(behavior->GetSketchPlaneId(), PlaneId());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(TracesEditMode, OnlyTheSketchItsPlaneAndItsMembersAreEditableAndNeverTheEditedElement)
{
    TracesEditModeBehavior* behavior = MakeMode();
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, false));
    const struct {
        const char* what;
        const vexo::IElement* element;
        bool editable;
    } rows[] = {
        {"the edited element", form, false},
        {"the sketch's element", sketch->GetElement(), true},
        {"the sketch's plane", plane->GetElement(), true},
        {"a member of the sketch", lines[1]->GetElement(), true},
        {"an unrelated element", DefaultPlane(), false},
    };
    // Asked while the mode runs, because the edited element is known from the running mode.
    for (const auto& r : rows) EXPECT_EQ(behavior->IsElementEditable(r.element), r.editable) << r.what;
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    EXPECT_FALSE(behavior->IsElementEditable(nullptr));
    EXPECT_EQ(vexo::testing::WarningMessages(), W{L"pElement为空"});

    // With SketchId invalid, nothing is.
    behavior->SetSketchId(ElementId::InvalidID);
    // The sketch's plane is refused too, although SketchPlaneId is still set: without a valid
    // sketch id the plane id is not enough.
    for (const auto& r : rows) EXPECT_FALSE(behavior->IsElementEditable(r.element)) << r.what;

    // The edited element is not editable even where it is the sketch's element.
    ASSERT_TRUE(mode->EndEditing(doc.get()));
    // Replaces the document, and with it the old mode and behaviour, so the behaviour pointer is
    // fetched anew before it is used again.
    MakeDocument();
    behavior = MakeMode();
    ASSERT_TRUE(mode->StartEditing(doc.get(), SketchId(), 0, false));
    // The sketch is both the edited element and the one SketchId names. The refusal for the edited
    // element wins, while the plane stays editable.
    EXPECT_FALSE(behavior->IsElementEditable(sketch->GetElement()));
    EXPECT_TRUE(behavior->IsElementEditable(plane->GetElement()));
}

TEST_F(TracesEditMode, ParentsAreTheEditedElementTheSketchAndItsPlaneAllWeakValidOrNot)
{
    TracesEditModeBehavior* behavior = MakeMode();
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, false));
    vexo::ElementParentCollector parents;
    behavior->ReportParents(doc.get(), parents);
    // The order is part of the expectation: edited element, sketch, plane.
    EXPECT_EQ(parents.weak, (std::vector<ElementId>{form->GetElementId(), SketchId(), PlaneId()}));
    EXPECT_TRUE(parents.strong.empty());

    // The mode's element reports them as its own.
    vexo::ElementParentCollector ofMode;
    // The mode's element passes the request on to its behaviour, which is how the document learns
    // whom to tell about a deletion.
    doc->GetElement(mode->GetElementId())->ReportParents(ofMode);
    EXPECT_EQ(ofMode.weak, parents.weak);

    ASSERT_TRUE(mode->EndEditing(doc.get())); // SketchId is forgotten with the sketch
    vexo::ElementParentCollector idle;
    behavior->ReportParents(doc.get(), idle);
    // Invalid ids are reported as well, so the list keeps three entries and their positions. The
    // plane's id outlasts the end.
    EXPECT_EQ(idle.weak, (std::vector<ElementId>{ElementId::InvalidID, ElementId::InvalidID, PlaneId()}));
}

TEST_F(TracesEditMode, DeletedIdsAreClearedInAscendingOrderWithAWarningForTheEditedElement)
{
    TracesEditModeBehavior* behavior = MakeMode();
    // The ids arrive in a std::set, which is walked from the smallest up, so the expected sequence
    // below depends on this relation.
    ASSERT_LT(PlaneId(), SketchId()); // the plane, made first, is cleared first
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, false));

    {
        // Neither id deleted, nor the edited element: nothing changes, no warning.
        editmodes::IdRecorder recorder(*behavior);
        // Called directly, with no element deleted from the document; only the behaviour's
        // reaction is tested.
        behavior->UpdateForWeakParentDeletion(doc.get(), {lines[0]->GetElementId(), ElementId(999999)});
        EXPECT_TRUE(recorder.states.empty());
        EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    }
    // Made after the block above has closed, as the first recorder's destructor would otherwise
    // remove this one.
    editmodes::IdRecorder recorder(*behavior);
    // The order written here does not matter, because the set sorts the ids.
    behavior->UpdateForWeakParentDeletion(doc.get(), {SketchId(), form->GetElementId(), PlaneId()});
    EXPECT_EQ(vexo::testing::WarningMessages(), W{L"不应该在EditMode有效时删除其中引用的Element"});
    using S = std::pair<ElementId, ElementId>;
    // Two writes, one per id. After the first the plane is invalid and the sketch still set; after
    // the second both are invalid.
    EXPECT_EQ(recorder.states, (std::vector<S>{S{SketchId(), ElementId::InvalidID}, S{ElementId::InvalidID, ElementId::InvalidID}}));
}

TEST_F(TracesEditMode, ItCopiesAndPastesNothingAndWarnsForTheCoordinateOnlyWhenNotEditing)
{
    TracesEditModeBehavior* behavior = MakeMode();
    EXPECT_EQ(behavior->GetEditModeType(), L"TracesModeType");
    EXPECT_EQ(mode->GetEditModeType(), L"TracesModeType");
    EXPECT_FALSE(behavior->IsNotAffectedByViewRange(sketch->GetElement()));
    // The list and the map below are given contents beforehand, so a call that cleared or added to
    // them would be noticed.
    std::vector<ElementId> ids{ElementId(7)};
    EXPECT_EQ(behavior->GetEditModeInfo(doc.get(), ids), L"");
    EXPECT_EQ(ids, std::vector<ElementId>{ElementId(7)});
    std::map<ElementId, ElementId> idMap{{ElementId(1), ElementId(2)}};
    EXPECT_FALSE(behavior->GetElementIdMap(doc.get(), doc.get(), ids, idMap));
    EXPECT_EQ(idMap, (std::map<ElementId, ElementId>{{ElementId(1), ElementId(2)}}));

    // The answer is the default coordinate in both states; only the warning tells whether a mode
    // was running.
    EXPECT_EQ(behavior->GetCoordinate(doc.get()), vexo::Coordinate3d());
    EXPECT_EQ(vexo::testing::WarningMessages(), W{L"不在编辑状态下不应调用这个方法"});
    // Without this the earlier warning would still be listed when the running mode is checked to
    // give none.
    vexo::DebugMessageMgr::GetDebugMessageMgr()->Clear();
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, false));
    EXPECT_EQ(behavior->GetCoordinate(doc.get()), vexo::Coordinate3d());
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(TracesEditMode, WithoutARunningModeTheEditedElementIsTakenAsInvalid)
{
    // No traces edit mode in the document: the behaviour answers for itself.
    TracesEditModeBehavior behavior;
    behavior.SetSketchId(SketchId());
    behavior.SetSketchPlaneId(PlaneId());
    // The sketch and its lines are recognised by the behaviour's own ids and need no mode.
    EXPECT_TRUE(behavior.IsElementEditable(sketch->GetElement()));
    EXPECT_TRUE(behavior.IsElementEditable(lines[0]->GetElement()));
    EXPECT_FALSE(behavior.IsElementEditable(form));
    vexo::ElementParentCollector parents;
    behavior.ReportParents(doc.get(), parents);
    // The edited element's place is kept and filled with the invalid id.
    EXPECT_EQ(parents.weak, (std::vector<ElementId>{ElementId::InvalidID, SketchId(), PlaneId()}));
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    // The form's id raises no warning here, because no running mode names it as the edited
    // element. The sketch id is still cleared.
    behavior.UpdateForWeakParentDeletion(doc.get(), {form->GetElementId(), SketchId()});
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    EXPECT_EQ(behavior.GetSketchId(), ElementId::InvalidID);
    EXPECT_EQ(behavior.GetSketchPlaneId(), PlaneId());

    EXPECT_EQ(behavior.GetCoordinate(doc.get()), vexo::Coordinate3d());
    // A null document is treated like one without a running mode: same answer, same warning.
    EXPECT_EQ(behavior.GetCoordinate(nullptr), vexo::Coordinate3d());
    EXPECT_EQ(vexo::testing::WarningMessages(), (W{L"不在编辑状态下不应调用这个方法", L"不在编辑状态下不应调用这个方法"}));
}

TEST_F(TracesEditMode, CreatingAndRemovingTheSketchNeedADocument)
{
    EXPECT_EQ(TracesEditModeBehavior::Create(nullptr), nullptr);
    TracesEditModeBehavior* behavior = MakeMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(vexo::IEditMode::Get(doc.get(), L"TracesModeType"), mode);
    EXPECT_FALSE(behavior->GetIsCreating());
    EXPECT_EQ(behavior->GetEditingFamilyName(), L"");

    // Does nothing and gives no warning; the sketch id is kept for the call that follows.
    behavior->RemoveSketch(nullptr);
    EXPECT_NE(doc->GetElement(SketchId()), nullptr);
    behavior->RemoveSketch(doc.get());
    EXPECT_EQ(doc->GetElement(SketchId()), nullptr);
    EXPECT_EQ(behavior->GetSketchId(), ElementId::InvalidID); // told by the document as a weak parent
    behavior->RemoveSketch(doc.get());                         // nothing left to delete
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

TEST_F(TracesEditMode, StartAndEndFailWhereTheCurrentSketchHolderCannotBeMade)
{
    TracesEditModeBehavior* behavior = MakeMode();
    // Set after MakeMode, which has to create an element itself. From here on the holder that
    // start and end need cannot be made.
    vexo::FaultInjection::Get().FailAlways("element-creation");
    EXPECT_FALSE(behavior->StartEditing(doc.get(), false));
    EXPECT_EQ(vexo::testing::WarningMessages(), W{L"pCurrentSketch为空"});
    EXPECT_TRUE(Holders().empty());
    EXPECT_FALSE(behavior->EndEditing(doc.get()));
    // The messages add up, so the second entry is the one from the end.
    EXPECT_EQ(vexo::testing::WarningMessages(), (W{L"pCurrentSketch为空", L"pCurrentSketch为空"}));
    EXPECT_NE(doc->GetElement(SketchId()), nullptr); // nothing deleted without a holder reset
}

TEST_F(TracesEditMode, SettersAnnounceEveryWriteAndCopiesTakeAllFiveProperties)
{
    TracesEditModeBehavior behavior;
    vexo::HostJournal::Get().Clear();
    // The two ids differ, so a copy that swapped sketch and plane would be noticed.
    behavior.SetSketchId(ElementId(5));
    behavior.SetSketchPlaneId(ElementId(6));
    behavior.SetEditingFamilyName(L"栏杆");
    behavior.SetEditingFamilyTypeName(L"类型 1");
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change"}).size(), 12u); // 4 writes * 3
    TracesEditModeBehavior copy(behavior);
    EXPECT_EQ(copy.GetSketchId(), ElementId(5));
    EXPECT_EQ(copy.GetSketchPlaneId(), ElementId(6));
    EXPECT_EQ(copy.GetEditingFamilyName(), L"栏杆");
    EXPECT_EQ(copy.GetEditingFamilyTypeName(), L"类型 1");
    // Assigned from the copy, so the values have passed through both the copy constructor and the
    // assignment.
    TracesEditModeBehavior assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetEditingFamilyTypeName(), L"类型 1");
    EXPECT_EQ(assigned.GetSketchPlaneId(), ElementId(6));
}

TEST_F(TracesEditMode, TheBehaviourAnswersForItsClassAndBothItsViews)
{
    auto object = TracesEditModeBehavior::CreateNdbObject();
    const auto* behavior = vexo::QueryAs<TracesEditModeBehavior>(object.get());
    // A behaviour fresh from the factory; the checks below pin its defaults, which are not
    // creating and both ids invalid.
    ASSERT_NE(behavior, nullptr);
    EXPECT_FALSE(behavior->GetIsCreating());
    EXPECT_EQ(behavior->GetSketchId(), ElementId::InvalidID);
    EXPECT_EQ(behavior->GetSketchPlaneId(), ElementId::InvalidID);
    EXPECT_EQ(behavior->QueryObject(nullptr), nullptr);
    // The casts give the address of the respective base within the object, which is what
    // QueryObject has to return for it.
    EXPECT_EQ(behavior->QueryObject(vexo::NdbObjectSchematic::ClassType()), static_cast<const vexo::NdbObjectSchematic*>(behavior));
    EXPECT_EQ(behavior->QueryObject(vexo::IEditModeBehavior::ClassType()), static_cast<const vexo::IEditModeBehavior*>(behavior));
    // The behaviour is not itself an edit mode, so this interface gives null.
    EXPECT_EQ(behavior->QueryObject(vexo::IEditMode::ClassType()), nullptr);
    const vexo::IEditModeBehavior* view = behavior;
    EXPECT_STREQ(view->ObjectKind(), "tesk::TracesEditModeBehavior");
    // The way back: from the interface to the complete object.
    EXPECT_EQ(view->QueryObject(TracesEditModeBehavior::ClassType()), behavior);
    EXPECT_EQ(view->GetClassGuid(), TracesEditModeBehavior::GetClassId().GetGuid());
    EXPECT_EQ(TracesEditModeBehavior::GetClassId().ToString(), L"{667933D9-CB98-4832-82BF-6BD8B67D8DD5}");
    // The same schema object, compared by pointer, whether asked of the object or of the class.
    EXPECT_EQ(behavior->GetClassSchema(), TracesEditModeBehavior::GetStaticClassSchema());
    EXPECT_EQ(behavior->GetClassSchema()->GetClassName(), L"TracesEditModeBehavior");
}

} // namespace
