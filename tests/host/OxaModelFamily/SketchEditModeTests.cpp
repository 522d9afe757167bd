/*
 * Exercises the sketch edit mode together with the two things it changes: the element that holds
 * the current sketch, and the form that owns the edited sketch. Starting points the holder at the
 * sketch and flags the form; ending clears both but leaves the holder in the document for reuse.
 * Since holders are ordinary elements, the tests count them by scanning the document, which also
 * shows that a refused start adds none.
 */
#include "FamilyDocumentFixture.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "VexoModel/IEditMode.h"

namespace {

using familydoc::FamilyDocumentTest;

class SketchEditMode : public FamilyDocumentTest {
protected:
    vexo::IEditMode* Mode() const { return vexo::IEditMode::Get(doc.get(), vexo::FamEditModeTypes::SketchModeType); }
    // Tests every element by type, so the result is empty before the first start and has more than
    // one entry when a test creates several.
    std::vector<tesk::FamilyCurrentSketch*> Holders() const
    {
        std::vector<tesk::FamilyCurrentSketch*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* h = vexo::DocUtil::GetExternalObject<tesk::FamilyCurrentSketch>(doc.get(), e->GetElementId())) out.push_back(h);
        return out;
    }
};

TEST_F(SketchEditMode, StartingMakesTheSketchCurrentAndItsFormEditingItAndEndingUndoesBoth)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchLine* line = Line(s, {0, 0, 0}, {10, 0, 0});
    auto* form = vexo::DocUtil::CreateElement<tesk::FamGeneralForm>(doc.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(form, nullptr);
    // This owner id is the only link the test makes between form and sketch, so it has to be set
    // before editing starts for the form to be flagged.
    s.sketch->SetOwnerElementId(form->GetElementId());
    ASSERT_TRUE(Holders().empty());

    ASSERT_TRUE(Mode()->StartEditing(doc.get(), s.Id(), 0, false));
    ASSERT_EQ(Holders().size(), 1u); // made when there was none
    EXPECT_EQ(Holders()[0]->GetCurrentSketch(), s.sketch);
    EXPECT_TRUE(form->GetIsEditingSketch());
    vexo::IEditModeBehavior* behavior = Mode()->GetEditModeBehavior();
    EXPECT_TRUE(behavior->IsElementEditable(s.sketch->GetElement()));
    EXPECT_TRUE(behavior->IsElementEditable(s.plane->GetElement()));
    EXPECT_TRUE(behavior->IsElementEditable(line->GetElement()));
    // A plane of the same document that the sketch does not use stays locked, unlike the sketch's
    // own plane above.
    EXPECT_FALSE(behavior->IsElementEditable(Plane(L"上下中心")->GetElement()));
    EXPECT_FALSE(behavior->IsElementEditable(nullptr));

    ASSERT_TRUE(Mode()->EndEditing(doc.get()));
    ASSERT_EQ(Holders().size(), 1u); // reused
    EXPECT_EQ(Holders()[0]->GetCurrentSketchId(), vexo::ElementId::InvalidID);
    EXPECT_FALSE(form->GetIsEditingSketch());
    // The behavior object fetched while editing is asked again here, so its answer has to follow
    // the mode's present state.
    EXPECT_FALSE(behavior->IsElementEditable(s.sketch->GetElement()));
}

TEST_F(SketchEditMode, StartingRefusesWhatIsNoSketchAndAnAmbiguousCurrentSketch)
{
    const Sketch s = SketchOn(L"BMVI_Front");
    // The id is valid but names the sketch's plane, not a sketch; the refusal must come without a
    // holder being left behind.
    EXPECT_FALSE(Mode()->StartEditing(doc.get(), s.PlaneId(), 0, false));
    EXPECT_FALSE(Mode()->IsEditing());
    EXPECT_TRUE(Holders().empty());

    // With two holders there is no telling which one is current, so the start is refused and
    // neither is given the sketch.
    tesk::FamilyCurrentSketch::Create(doc.get());
    tesk::FamilyCurrentSketch::Create(doc.get());
    EXPECT_FALSE(Mode()->StartEditing(doc.get(), s.Id(), 0, true));
    EXPECT_FALSE(Mode()->IsEditing());
    for (tesk::FamilyCurrentSketch* h : Holders()) EXPECT_EQ(h->GetCurrentSketch(), nullptr);
}

TEST_F(SketchEditMode, TheCurrentSketchIsSetResetAndForgottenWithTheSketch)
{
    const Sketch s = SketchOn(L"BMVI_Front");
    tesk::FamilyCurrentSketch* holder = tesk::FamilyCurrentSketch::Create(doc.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetCurrentSketch(), nullptr);
    EXPECT_FALSE(holder->Set(nullptr));
    auto otherDoc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR, L"other");
    tesk::IFamilySketchPlane* otherPlane = tesk::IFamilySketchPlane::Create(otherDoc.get(), {});
    // The holder reports its sketch by id, and an id has meaning only within its own document, so
    // a sketch from another one is refused.
    EXPECT_FALSE(holder->Set(tesk::FamilySketch2D::Create(otherDoc.get(), otherPlane->GetElementId())));
    EXPECT_TRUE(holder->Set(s.sketch));
    EXPECT_EQ(holder->GetCurrentSketchId(), s.Id());
    holder->Reset(doc.get());
    EXPECT_EQ(holder->GetCurrentSketch(), nullptr);
    // Set once more after the reset, as otherwise the id would be invalid already and the deletion
    // would show nothing.
    EXPECT_TRUE(holder->Set(s.sketch));
    ASSERT_TRUE(doc->DeleteElement(s.Id()));
    EXPECT_EQ(holder->GetCurrentSketchId(), vexo::ElementId::InvalidID);
    EXPECT_EQ(tesk::FamilyCurrentSketch::Create(nullptr), nullptr);
}

} // namespace
