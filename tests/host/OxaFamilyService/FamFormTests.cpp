/*
 * Checks the body, the subcategory and the sketch-editing flag of a general family form held by a
 * family document. Each test hands a new form to the document and goes on through a raw pointer,
 * which is good only as long as the fixture's document. The flag test also reads the host journal
 * to see which datum the setter marked.
 */
#include "FamilyFixture.h"

#include "OxaFamilyService/FamForm.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoModel/DocUtil.h"

namespace {

using familytest::FamilyTest;

// Opens the inherited SetSubCategoryId__ to the tests; nothing else of the form is changed.
class FormOfTheTest : public tesk::FamGeneralForm {
public:
    void SetSubCategory(const vexo::UniIdentity& id) { SetSubCategoryId__(id); }
};

vexo::OwnerPtr<vexo::IGraphicsBRepBody> Box(double size)
{
    return vexo::GBodyCreator::CreateExtrudeBodyByPoints({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}},
                                                         vexo::Vector3d::UnitZ, size);
}

TEST_F(FamilyTest, AFormKeepsOneBodyAndItsSubCategory)
{
    auto owned = std::make_unique<FormOfTheTest>();
    // Taken before the move below, which leaves owned empty.
    FormOfTheTest* form = owned.get();
    doc->AddElement(std::move(owned));
    EXPECT_EQ(form->GetGraphicsBRepBody(), nullptr);
    auto first = Box(10);
    ASSERT_NE(first, nullptr);
    const vexo::IGraphicsBRepBody* firstRaw = first.get();
    form->SetGraphicsBRepBody(std::move(first));
    EXPECT_EQ(form->GetGraphicsBRepBody(), firstRaw);
    // The second box is built while the form still holds the first, so the two cannot share an
    // address and the inequality below proves a replacement.
    form->SetGraphicsBRepBody(Box(20));
    EXPECT_NE(form->GetGraphicsBRepBody(), firstRaw);
    form->SetGraphicsBRepBody(nullptr);
    EXPECT_EQ(form->GetGraphicsBRepBody(), nullptr);

    form->SetSubCategory(vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
    EXPECT_EQ(form->GetSubCategoryId(), vexo::BuiltInCategoryUniIdentities::BICU_RAILING);
}

TEST_F(FamilyTest, TheSketchEditingFlagIsARegenerationDatum)
{
    auto owned = std::make_unique<FormOfTheTest>();
    FormOfTheTest* form = owned.get();
    doc->AddElement(std::move(owned));
    // Drops whatever was logged while the form was added, so the single mark expected below can
    // only come from the setter.
    vexo::HostJournal::Get().Clear();
    form->SetIsEditingSketch(true);
    EXPECT_TRUE(form->GetIsEditingSketch());
    const auto marks = vexo::HostJournal::Get().Filter({"mark"});
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].a, form->GetElementId().AsInt64());
    EXPECT_EQ(marks[0].b, form->GetIsEditingSketchRdId().DataId);
    EXPECT_EQ(tesk::FamGeneralForm::GetImplementationUid(), tesk::FamGeneralForm::GetImplementationUid());
    EXPECT_TRUE(tesk::FamGeneralForm::GetImplementationUid().IsValid());
}

} // namespace
