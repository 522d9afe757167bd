// Visibility filters held by model views, and the element kinds that views of edit modes tell
// apart: element shape handles, pure graphics elements, model lines with profile curve cells.
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Document.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/ElementShapeHandle.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementVisibilityFilter.h"
#include "VexoModel/ModelLine.h"
#include "VexoModel/ModelLineProfileCurveCellUtil.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/PureGraphicsElement.h"

#include <limits>

namespace viewfiltertest {

// Hides the elements named as its persisted text says; records every element it is asked about.
class NameFilter final : public vexo::NdbObjectSchematic, public vexo::IElementVisibilityFilter {
    VEXO_NDB_HOST_CLASS_STATICS(NameFilter, "viewfiltertest::NameFilter", L"F6000000-0000-4000-8000-000000000001")
public:
    // Has to run before a view is asked for a filter by this class's schema; later calls do
    // nothing.
    static void Register()
    {
        static const bool once = [] {
            if (auto* s = vexo::RegisterHostClassSchema<NameFilter, vexo::NdbObjectSchematic>(L"vexo::NdbObjectSchematic",
                                                                                           L"NameFilter")) {
                // Ties the persisted name to the member's place in the object. The class is
                // serialized by schema, so a further field that should survive saving needs an
                // entry here as well.
                vexo::AddHostPropertySchema<std::wstring>(s, L"HiddenName", VEXO_MEMBER_OFFSET(NameFilter, hiddenName));
                vexo::AddHostPropertySchema<vexo::Bool>(s, L"Enabled", VEXO_MEMBER_OFFSET(NameFilter, enabled));
            }
            return true;
        }();
        (void)once;
    }
    NameFilter() = default;
    void* QueryObject(const char* classType) const override
    {
        // Asks the class itself first, then the schematic base, and the filter interface last,
        // whose answer is final. Both bases have a QueryObject of their own, and each can give out
        // only its own part of the object.
        if (classType == ClassType()) return const_cast<NameFilter*>(this);
        if (void* p = NdbObjectSchematic::QueryObject(classType)) return p;
        return IElementVisibilityFilter::QueryObject(classType);
    }
    vexo::Guid GetClassGuid() const override { return vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
    vexo::NdbSerializationBehavior GetSerializationBehavior() const override { return vexo::NdbSerializationBehavior::BySchema; }
    vexo::NdbCloneBehavior GetCloneBehavior() const override { return vexo::NdbCloneBehavior::ByCopy; }
    // The hidden name doubles as the filter's name, so tests can recognise a filter by the element
    // it hides.
    const std::wstring& GetUniqueName() const override { return hiddenName; }
    std::wstring GetName() const override { return hiddenName; }
    bool IsElementVisible(const vexo::IModelView*, const vexo::IElement* element) const override
    {
        // Recorded before the answer is worked out, so a filter that hides the element is listed
        // too.
        Asked().push_back(hiddenName);
        return element->GetBasicInformation()->GetName() != hiddenName;
    }
    bool IsElementEditable(const vexo::IModelView*, const vexo::IElement*) const override { return true; }
    // The flag is a vexo::Bool, registered as such in the schema, hence the conversion to 1 or 0
    // and back.
    void EnableFilter(bool enable) override { enabled = enable ? 1 : 0; }
    bool IsFilterEnabled() const override { return enabled != 0; }

    // One list shared by the filters of this class, so it shows the order in which different
    // filters were asked. It lives as long as the process, and the fixture and the tests clear it.
    static std::vector<std::wstring>& Asked()
    {
        static std::vector<std::wstring> asked;
        return asked;
    }

    std::wstring hiddenName;
    vexo::Bool enabled = 1;
};

} // namespace viewfiltertest

namespace {

using viewfiltertest::NameFilter;

class ViewFilters : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        NameFilter::Register();
        NameFilter::Asked().clear();
        doc = vexo::Document::Create(vexo::Document::Kind::Family);
        view = vexo::OxaModelViewUtil::CreateModelView(doc.get(), L"BMVI_Profile", vexo::Coordinate3d(), vexo::ElementId::InvalidID);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the view
        // without checking it.
        ASSERT_NE(view, nullptr);
    }
    // The view creates the filter itself from the class schema, so the name and the flag can only
    // be filled in afterwards.
    NameFilter* AddFilter(const std::wstring& hiddenName, bool enabled)
    {
        auto* filter = dynamic_cast<NameFilter*>(view->AddVisibilityFilter(NameFilter::GetStaticClassSchema()));
        EXPECT_NE(filter, nullptr);
        filter->hiddenName = hiddenName;
        filter->EnableFilter(enabled);
        return filter;
    }
    vexo::IElement* Named(const std::wstring& name)
    {
        auto* e = vexo::DocUtil::CreateElement<vexo::Element>(doc.get(), 0, nullptr, vexo::UniIdentity());
        e->GetBasicInformation()->SetName(name);
        return e;
    }
    // The setter is called only for true, so an element made with false shows the default value.
    vexo::PureGraphicsElement* Graphics(bool visibleInEditModeViews)
    {
        auto* e = vexo::DocUtil::CreateElement<vexo::PureGraphicsElement>(doc.get(), 0, nullptr, vexo::UniIdentity());
        if (visibleInEditModeViews) e->SetIsVisibleInEditModeViews(true);
        return e;
    }

    vexo::OwnerPtr<vexo::Document> doc;
    vexo::IModelView* view = nullptr;
};

TEST_F(ViewFilters, AViewAsksItsEnabledFiltersInOrderUntilOneHides)
{
    vexo::IElement* plain = Named(L"plain");
    vexo::IElement* a = Named(L"a");
    vexo::IElement* b = Named(L"b");
    EXPECT_TRUE(view->IsElementVisible(a)); // no filter yet

    AddFilter(L"a", true);
    AddFilter(L"plain", false); // disabled: never asked
    AddFilter(L"b", true);
    // A disabled filter keeps its place in the list; it is passed over only when visibility is
    // asked for.
    ASSERT_EQ(view->GetVisibilityFilters().size(), 3u);
    EXPECT_EQ(view->GetVisibilityFilters()[1]->GetName(), L"plain");

    struct Row {
        vexo::IElement* element;
        bool visible;
        std::vector<std::wstring> asked;
    };
    // The plain element passes a and b, so both are asked. Element a is hidden by the first
    // filter, which ends the search, and b passes the first and is hidden by the last. The
    // disabled filter would hide the plain element if it were asked.
    for (const Row& r : {Row{plain, true, {L"a", L"b"}}, Row{a, false, {L"a"}}, Row{b, false, {L"a", L"b"}}}) {
        NameFilter::Asked().clear();
        EXPECT_EQ(view->IsElementVisible(r.element), r.visible) << vexo::StringUtil::ToString(r.element->GetBasicInformation()->GetName());
        EXPECT_EQ(NameFilter::Asked(), r.asked);
    }
}

TEST_F(ViewFilters, OnlyFilterClassesBecomeFiltersOfAView)
{
    // A registered class that is no filter, so the refusal below is down to the kind of class and
    // not to an absent schema.
    const vexo::NdbClassSchema* noFilter = vexo::ElementShapeHandle::GetStaticClassSchema();
    ASSERT_NE(noFilter, nullptr);
    vexo::HostJournal::Get().Clear();
    EXPECT_EQ(view->AddVisibilityFilter(nullptr), nullptr);
    EXPECT_EQ(view->AddVisibilityFilter(noFilter), nullptr);
    EXPECT_TRUE(view->GetVisibilityFilters().empty());
    // Both refusals come before the change is announced, so listeners never hear of a change that
    // does not happen.
    EXPECT_TRUE(vexo::testing::JournalKinds({"pre-change", "post-change"}).empty()); // nothing announced

    ASSERT_NE(view->AddVisibilityFilter(NameFilter::GetStaticClassSchema()), nullptr);
    // The journal was not cleared after the refused calls, so the single validate entry shows that
    // they did not get as far as validation either.
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change"}));
}

TEST_F(ViewFilters, OnlyPureGraphicsElementsCanAskToBeShownInEditModeViews)
{
    vexo::PureGraphicsElement* shown = Graphics(true);
    vexo::PureGraphicsElement* plain = Graphics(false);
    shown->GetBasicInformation()->SetName(L"detail"); // the rest of the basic information is the element's own
    EXPECT_TRUE(shown->GetBasicInformation()->IsVisibleInEditModeViews());
    // The cast reads the name through the const base interface, which must lead to the same
    // information as the call on the element itself.
    EXPECT_EQ(static_cast<const vexo::IElement*>(shown)->GetBasicInformation()->GetName(), L"detail");
    EXPECT_EQ(shown->GetBasicInformation()->GetElementId(), shown->GetElementId());
    EXPECT_FALSE(plain->GetBasicInformation()->IsVisibleInEditModeViews());
    // An ordinary element has no such setter and reports false.
    EXPECT_FALSE(Named(L"element")->GetBasicInformation()->IsVisibleInEditModeViews());
    // The flag can be taken back; it does not stay on once it was set.
    shown->SetIsVisibleInEditModeViews(false);
    EXPECT_FALSE(shown->GetBasicInformation()->IsVisibleInEditModeViews());
}

TEST_F(ViewFilters, TheProfileCurveCellIsFoundOnlyOnAModelLineThatHasOne)
{
    vexo::IModelLine* withCell = vexo::IModelLine::Create(doc.get(), {0, 0, 0}, {100, 0, 0});
    vexo::IModelLine* without = vexo::IModelLine::Create(doc.get(), {0, 0, 0}, {0, 100, 0});
    ASSERT_NE(withCell, nullptr);
    ASSERT_NE(without, nullptr);
    const vexo::ModelLineProfileCurveCell* cell = withCell->AddProfileCurveCell();
    ASSERT_NE(cell, nullptr);
    // The lookup starts from the generic element and must arrive at the very cell that the line
    // returned, not at a copy.
    EXPECT_EQ(vexo::ModelLineProfileCurveCellUtil::GetModelLineProfileCurveCell(withCell->GetElement()), cell);

    const vexo::ElementId bare = vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); // carries nothing
    // Each row stops the lookup at a different stage: no element, the wrong kind of element, an
    // element carrying nothing, and a line without a cell. All of them answer null.
    const struct {
        const char* what;
        const vexo::IElement* element;
    } misses[] = {
        {"a null element", nullptr},
        {"an element that is no generic element", Named(L"plain")},
        {"a generic element carrying nothing", doc->GetElement(bare)},
        {"a model line without cell", without->GetElement()},
    };
    for (const auto& m : misses)
        EXPECT_EQ(vexo::ModelLineProfileCurveCellUtil::GetModelLineProfileCurveCell(m.element), nullptr) << m.what;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Creation answers null without a document, for two equal points, and for a coordinate that is
    // not a number.
    EXPECT_EQ(vexo::IModelLine::Create(nullptr, {0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(vexo::IModelLine::Create(doc.get(), {5, 5, 5}, {5, 5, 5}), nullptr);
    EXPECT_EQ(vexo::IModelLine::Create(doc.get(), {0, 0, 0}, {nan, 0, 0}), nullptr);
}

TEST_F(ViewFilters, FiltersAndTheElementKindsLoadBackEqual)
{
    AddFilter(L"a", true);
    AddFilter(L"b", false);
    // The coordinates are sums of powers of two, so a double holds them exactly and they can be
    // compared for equality after loading.
    vexo::IModelLine* line = vexo::IModelLine::Create(doc.get(), {1.5, 2.5, 3.5}, {-4, 5, 6.25});
    line->AddProfileCurveCell();
    // This line gets no cell, so the test also shows that loading does not add one.
    vexo::IModelLine::Create(doc.get(), {0, 0, 0}, {0, 0, 7});
    // Ids are kept instead of pointers because the loaded document has objects of its own, which
    // are found again under the same ids.
    const vexo::ElementId handle =
        vexo::DocUtil::CreateElement<vexo::ElementShapeHandle>(doc.get(), 0, nullptr, vexo::UniIdentity())->GetElementId();
    const vexo::ElementId shown = Graphics(true)->GetElementId();
    const vexo::ElementId plain = Graphics(false)->GetElementId();

    const std::string path = vexo::testing::MakeTempFolder("view-filters") + "/doc" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);

    // The view pointer of the fixture belongs to the saved document, so the loaded view is looked
    // up by its built-in name.
    vexo::IModelView* again = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(loaded.get(), L"BMVI_Profile");
    ASSERT_NE(again, nullptr);
    // Order, name and enabled state must all come back. The second filter is saved disabled, so a
    // flag that fell back to its default of 1 would be noticed.
    const std::vector<vexo::IElementVisibilityFilter*> filters = again->GetVisibilityFilters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0]->GetName(), L"a");
    EXPECT_TRUE(filters[0]->IsFilterEnabled());
    EXPECT_EQ(filters[1]->GetName(), L"b");
    EXPECT_FALSE(filters[1]->IsFilterEnabled());

    // Lines are collected in the order in which the document lists its elements, and the checks by
    // index below expect the line created first to come first.
    std::vector<const vexo::IModelLine*> lines;
    for (vexo::IElement* e : loaded->GetAllElements())
        if (auto* l = vexo::DocUtil::GetExternalObject<vexo::IModelLine>(loaded.get(), e->GetElementId())) lines.push_back(l);
    // Guards the indexing below, and shows that no other element was taken for a model line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetStartPoint(), vexo::Vector3d(1.5, 2.5, 3.5));
    EXPECT_EQ(lines[0]->GetEndPoint(), vexo::Vector3d(-4, 5, 6.25));
    EXPECT_NE(lines[0]->GetProfileCurveCell(), nullptr);
    EXPECT_EQ(lines[1]->GetEndPoint(), vexo::Vector3d(0, 0, 7));
    EXPECT_EQ(lines[1]->GetProfileCurveCell(), nullptr);

    EXPECT_NE(vexo::DocUtil::GetElement<vexo::ElementShapeHandle>(loaded.get(), handle), nullptr);
    auto* shownAgain = vexo::DocUtil::GetElement<vexo::PureGraphicsElement>(loaded.get(), shown);
    auto* plainAgain = vexo::DocUtil::GetElement<vexo::PureGraphicsElement>(loaded.get(), plain);
    ASSERT_NE(shownAgain, nullptr);
    ASSERT_NE(plainAgain, nullptr);
    // Both states are checked, since a flag that was lost would still look right on the plain
    // element.
    EXPECT_TRUE(shownAgain->GetBasicInformation()->IsVisibleInEditModeViews());
    EXPECT_FALSE(plainAgain->GetBasicInformation()->IsVisibleInEditModeViews());
}

} // namespace
