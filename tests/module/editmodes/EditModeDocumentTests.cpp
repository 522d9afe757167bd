// The traces edit mode's behaviour and the profile edit mode's view filter in a document file:
// saved and loaded through their class schemas.
#include "EditModeFixture.h"

#include "ProfileEditModeNewViewGRepFilter.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace {

using editmodes::Narrow;
using tesk::TracesEditModeBehavior;

class EditModeDocument : public editmodes::TracesSketchTest {};

TEST_F(EditModeDocument, TheModesBehaviourAndTheViewsFilterLoadBackEqual)
{
    TracesEditModeBehavior* behavior = MakeMode();
    // The names mix Chinese text, blanks and a dollar sign, so the round trip also tests how text
    // is written and read.
    behavior->SetEditingFamilyName(L"栏杆 $ 族");
    behavior->SetEditingFamilyTypeName(L"900mm 圆管");
    // Started with isCreating true, which differs from the default, so a flag lost in the file
    // would be noticed. The mode is still running when the document is saved.
    ASSERT_TRUE(mode->StartEditing(doc.get(), form->GetElementId(), 0, true));
    vexo::IModelView* view = vexo::OxaModelViewUtil::CreateModelView(doc.get(), L"ProfileEditModeNewView", vexo::Coordinate3d(),
                                                                     vexo::ElementId::InvalidID);
    ASSERT_NE(view, nullptr);
    const vexo::NdbClassSchema* filterSchema = vexo::ProfileEditModeNewViewGRepFilter::GetStaticClassSchema();
    view->AddVisibilityFilter(filterSchema); // enabled
    // A second filter of the same class, switched off: the two can be told apart after loading
    // only by their order and their enabled flag.
    view->AddVisibilityFilter(filterSchema)->EnableFilter(false);

    const std::string path = vexo::testing::MakeTempFolder("edit-mode-document") + "/traces" +
                             vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);

    const vexo::IEditMode* again = vexo::IEditMode::Get(loaded.get(), L"TracesModeType");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEditing());
    // Element ids are unchanged by saving, so ids taken from the original document can be compared
    // with those of the loaded one.
    EXPECT_EQ(again->GetEditedElementId(), form->GetElementId());
    const TracesEditModeBehavior* back = BehaviorOf(again);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->GetIsCreating());
    EXPECT_EQ(back->GetSketchId(), SketchId());
    EXPECT_EQ(back->GetSketchPlaneId(), PlaneId());
    EXPECT_EQ(back->GetEditingFamilyName(), L"栏杆 $ 族");
    EXPECT_EQ(back->GetEditingFamilyTypeName(), L"900mm 圆管");

    const vexo::IModelView* viewAgain = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(loaded.get(), L"ProfileEditModeNewView");
    ASSERT_NE(viewAgain, nullptr);
    const std::vector<vexo::IElementVisibilityFilter*> filters = viewAgain->GetVisibilityFilters();
    // Fatal, because filters[0] and filters[1] are read below.
    ASSERT_EQ(filters.size(), 2u);
    for (const vexo::IElementVisibilityFilter* f : filters)
        EXPECT_NE(dynamic_cast<const vexo::ProfileEditModeNewViewGRepFilter*>(f), nullptr);
    EXPECT_TRUE(filters[0]->IsFilterEnabled());
    EXPECT_FALSE(filters[1]->IsFilterEnabled());

    // What was loaded works: the mode ends, resetting the current sketch and deleting the sketch.
    vexo::IEditMode* running = vexo::IEditMode::Get(loaded.get(), L"TracesModeType");
    // Run on the loaded document only. It needs a sketch and a behaviour that were restored well
    // enough to be looked up and deleted by id.
    ASSERT_TRUE(running->EndEditing(loaded.get()));
    EXPECT_EQ(loaded->GetElement(SketchId()), nullptr);
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

} // namespace
