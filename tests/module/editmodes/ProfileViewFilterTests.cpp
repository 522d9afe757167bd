// The profile edit mode's view filter: what its views show, that every element stays editable,
// its enabled flag, its names and its persisted class.
#include "EditModeFixture.h"

#include "ProfileEditModeNewViewGRepFilter.h"
#include "VexoModel/ElementShapeHandle.h"
#include "VexoModel/IModelLine.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/PureGraphicsElement.h"

namespace {

using vexo::ProfileEditModeNewViewGRepFilter;
using W = std::vector<std::wstring>;

class ProfileViewFilter : public editmodes::TracesSketchTest {
protected:
    // One element of every kind the filter tells apart, with whether it is shown.
    struct Kind {
        // Printed when a check fails, to tell which element gave the wrong answer.
        const char* what;
        const vexo::IElement* element;
        bool visible;
    };
    // Creates new elements on each call, so a test that asks twice about the same elements has to
    // keep the returned list.
    std::vector<Kind> Kinds()
    {
        vexo::IModelLine* profileLine = vexo::IModelLine::Create(doc.get(), {0, 0, 0}, {0, 500, 0});
        vexo::IModelLine* plainLine = vexo::IModelLine::Create(doc.get(), {0, 500, 0}, {500, 500, 0});
        EXPECT_NE(profileLine, nullptr);
        EXPECT_NE(plainLine, nullptr);
        // The one difference between the two lines, and so what makes the first visible and the
        // second not.
        profileLine->AddProfileCurveCell();
            auto* shown = vexo::DocUtil::CreateElement<vexo::PureGraphicsElement>(doc.get(), 0, nullptr, vexo::UniIdentity());
        auto* notShown = vexo::DocUtil::CreateElement<vexo::PureGraphicsElement>(doc.get(), 0, nullptr, vexo::UniIdentity());
        // Only the first element gets the flag; the second keeps its default and is expected to be
        // hidden.
        shown->SetIsVisibleInEditModeViews(true);
        // This element has the category of the reference planes without being one. It shows that
        // the category alone does not make an element visible.
        const vexo::ElementId bare = vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get());
        return {
            {"a reference plane", DefaultPlane(), true},
            {"a model line with a profile curve cell", profileLine->GetElement(), true},
            {"a model line without profile curve cell", plainLine->GetElement(), false},
            {"a generic element carrying a sketch", sketch->GetElement(), false},
            {"a generic element carrying nothing", doc->GetElement(bare), false},
            {"an element shape handle",
             vexo::DocUtil::CreateElement<vexo::ElementShapeHandle>(doc.get(), 0, nullptr, vexo::UniIdentity()), true},
            {"a pure graphics element shown in edit-mode views", shown, true},
            {"a pure graphics element not shown in edit-mode views", notShown, false},
            {"an element of no kind the filter names", form, false},
        };
    }
};

TEST_F(ProfileViewFilter, ItShowsWhatAProfileIsDrawnWithAndLetsEverythingBeEdited)
{
    const ProfileEditModeNewViewGRepFilter filter;
    const vexo::IElementVisibilityFilter& view = filter;
    const vexo::IModelView* anyView = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), L"BMVI_BaseLevel");
    for (const Kind& k : Kinds()) {
        EXPECT_EQ(view.IsElementVisible(anyView, k.element), k.visible) << k.what;
        // The answer depends on the element and not on the view, so a null view changes nothing
        // and, as checked after the loop, raises no warning.
        EXPECT_EQ(view.IsElementVisible(nullptr, k.element), k.visible) << k.what << ", without a view";
        EXPECT_TRUE(view.IsElementEditable(anyView, k.element)) << k.what;
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    // A null element is hidden, with a warning, and yet counts as editable.
    EXPECT_FALSE(view.IsElementVisible(anyView, nullptr));
    EXPECT_EQ(vexo::testing::WarningMessages(), W{L"pElement为空"});
    EXPECT_TRUE(view.IsElementEditable(anyView, nullptr));
}

TEST_F(ProfileViewFilter, DisablingIsAnnouncedAndReportedAndChangesNoAnswer)
{
    // Made through the class's factory and then asked for the filter interface. The object owns
    // the filter, so it has to stay in scope.
    auto object = ProfileEditModeNewViewGRepFilter::CreateNdbObject();
    auto* filter = vexo::QueryAs<vexo::IElementVisibilityFilter>(object.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->IsFilterEnabled());
    // Created before the journal is cleared; otherwise the entries of these new elements would mix
    // with those of the write under test.
    const std::vector<Kind> kinds = Kinds();

    vexo::HostJournal::Get().Clear();
    filter->EnableFilter(false);
    // One write leaves three entries in this order: validation, the notice before the change and
    // the notice after it.
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    EXPECT_FALSE(filter->IsFilterEnabled());
    // The flag is only stored and reported by the filter. Skipping a disabled filter is left to
    // the view, as the next test shows.
    for (const Kind& k : kinds) EXPECT_EQ(filter->IsElementVisible(nullptr, k.element), k.visible) << k.what;
    filter->EnableFilter(true);
    EXPECT_TRUE(filter->IsFilterEnabled());
}

TEST_F(ProfileViewFilter, AViewOfTheProfileEditModeShowsWhatItsFilterLetsBeSeen)
{
    vexo::IModelView* view = vexo::OxaModelViewUtil::CreateModelView(doc.get(), L"ProfileEditModeNewView", vexo::Coordinate3d(),
                                                                     DefaultPlane()->GetElementId());
    ASSERT_NE(view, nullptr);
    // The view is given the class schema and returns the filter it made from it, which starts out
    // enabled.
    vexo::IElementVisibilityFilter* filter = view->AddVisibilityFilter(ProfileEditModeNewViewGRepFilter::GetStaticClassSchema());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetUniqueName(), L"ProfileEditModeNewViewGRepFilter");
    const std::vector<Kind> kinds = Kinds();
    for (const Kind& k : kinds) EXPECT_EQ(view->IsElementVisible(k.element), k.visible) << k.what;
    // The host no longer asks a disabled filter.
    filter->EnableFilter(false);
    // With its only filter off, the view shows even the kinds that were hidden a moment ago.
    for (const Kind& k : kinds) EXPECT_TRUE(view->IsElementVisible(k.element)) << k.what;
}

TEST_F(ProfileViewFilter, TheFilterAnswersForItsClassItsViewAndItsNames)
{
    const ProfileEditModeNewViewGRepFilter filter;
    const vexo::IElementVisibilityFilter& view = filter;
    EXPECT_EQ(view.GetUniqueName(), L"ProfileEditModeNewViewGRepFilter");
    // Compares addresses, not text: two separate instances return a reference to the same string.
    EXPECT_EQ(&view.GetUniqueName(), &ProfileEditModeNewViewGRepFilter().GetUniqueName()); // one text for all
    EXPECT_EQ(view.GetName(), L"ProfileEditModeNewViewGRepFilter");
    EXPECT_STREQ(view.ObjectKind(), "vexo::ProfileEditModeNewViewGRepFilter");
    EXPECT_EQ(filter.QueryObject(nullptr), nullptr);
    EXPECT_EQ(view.QueryObject(ProfileEditModeNewViewGRepFilter::ClassType()), &filter);
    EXPECT_EQ(filter.QueryObject(vexo::IElementVisibilityFilter::ClassType()), &view);
    // The static_cast gives the address of that base within the object, which may differ from the
    // object's own address where there are several bases. QueryObject has to return the adjusted
    // one.
    EXPECT_EQ(filter.QueryObject(vexo::NdbObjectSchematic::ClassType()), static_cast<const vexo::NdbObjectSchematic*>(&filter));
    // An interface that the filter does not implement gives null.
    EXPECT_EQ(filter.QueryObject(vexo::IEditModeBehavior::ClassType()), nullptr);
    EXPECT_EQ(view.GetClassGuid(), ProfileEditModeNewViewGRepFilter::GetClassId().GetGuid());
    // The class id text keeps one dash without blanks; it names the same id.
    EXPECT_EQ(ProfileEditModeNewViewGRepFilter::GetClassId().ToString(), L"{DBE6FEED-699E-4843-8FC9-569176CAE32A}");
    EXPECT_EQ(filter.GetClassSchema()->GetClassName(), L"ProfileEditModeNewViewGRepFilter");

    // Disabled first, because true is the default: a copy, move or assignment that dropped the
    // flag would read as enabled.
    ProfileEditModeNewViewGRepFilter disabled;
    disabled.EnableFilter(false);
    ProfileEditModeNewViewGRepFilter copy(disabled);
    EXPECT_FALSE(copy.IsFilterEnabled());
    ProfileEditModeNewViewGRepFilter moved(std::move(copy));
    EXPECT_FALSE(moved.IsFilterEnabled());
    ProfileEditModeNewViewGRepFilter assigned;
    assigned = disabled;
    EXPECT_FALSE(assigned.IsFilterEnabled());
}

} // namespace
