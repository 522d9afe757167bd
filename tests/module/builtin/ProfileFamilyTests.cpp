// The built-in profile family document and the family based on a profile that loads it.
#include "BuiltInFixture.h"

#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Family.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/InstanceType.h"

#include <filesystem>

namespace {

using builtintest::BuiltInTest;
using builtintest::Warnings;
using tesk::BuiltInFamilies;
using Utility = tesk::FamTemplateUtility;

// Reads the placement type as an integer. It needs a family document, because the manager is used
// without a null check. The starting -1 lies outside the values 0, 5 and 6 that the tests expect.
int Placement(vexo::IDocument* doc)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
    int v = -1;
    fm->GetIntValue(fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid()), v);
    return v;
}

// Finds elements by the sketch category, then asks each for its sketch object and skips those that
// have none. The pointers belong to the document and are usable only while it lives.
std::vector<tesk::IFamilySketch2D*> Sketches(vexo::IDocument* doc)
{
    std::vector<tesk::IFamilySketch2D*> out;
    for (vexo::IElement* e :
         vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
        if (auto* s = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(doc, e->GetElementId())) out.push_back(s);
    return out;
}

// Walks all elements and keeps those that are families loaded into the document. The pointers stay
// the document's own, which lets a test compare them before and after a reload.
std::vector<vexo::Family*> Families(vexo::IDocument* doc)
{
    std::vector<vexo::Family*> out;
    for (vexo::IElement* e : doc->GetAllElements())
        if (auto* f = vexo::QueryAs<vexo::Family>(e->AsNdbObject())) out.push_back(f);
    return out;
}

using ProfileDocument = BuiltInTest;

// The creating call hands back only a path and leaves no document open, so everything about the
// content is checked on a copy loaded from the file.
TEST_F(ProfileDocument, HoldsOneSketchWithOneFullCircleOfRadius100AboutTheOrigin)
{
    const std::wstring path = BuiltInFamilies::CreateBuiltInProfileFamilyDocument(L"profile");
    EXPECT_EQ(path, PathOf(L"profile"));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(OpenDocuments().empty());
    auto doc = Load(path);
    // Load reports a failure without ending the test, so this fatal check is needed before the
    // document is used.
    ASSERT_NE(doc, nullptr);
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
    EXPECT_EQ(fm->GetCategoryInfo()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_PROFILE);
    // The name argument names the file only.
    EXPECT_EQ(doc->GetElement(fm->GetFamilyElementId())->GetBasicInformation()->GetName(), L"系统内置轮廓族");
    EXPECT_EQ(Placement(doc.get()), 5);
    ASSERT_EQ(Sketches(doc.get()).size(), 1u);
    const auto curves = Sketches(doc.get())[0]->GetAllCurves();
    ASSERT_EQ(curves.size(), 1u);
    // The sketch returns its curves through a general type; the cast proves that this one is an
    // arc and gives access to its centre, radius and angles.
    const auto* circle = dynamic_cast<const tesk::IFamily2DSketchArc*>(curves[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->GetCenter().IsAlmostEqualTo(vexo::Vector3d::Zero, 1e-9));
    EXPECT_EQ(circle->GetRadius(), 100);
    // A full circle is an arc whose angles lie 2π apart. The absolute value accepts either
    // direction, and the start and end points must then coincide.
    EXPECT_NEAR(std::fabs(circle->GetEndAngle() - circle->GetStartAngle()), vexo::Constants::MATH_2PI, 1e-12);
    EXPECT_TRUE(circle->GetStartPoint().IsAlmostEqualTo(circle->GetEndPoint(), 1e-9));
}

// A failure part way returns an empty path and writes no file.
TEST_F(ProfileDocument, WithoutTheTemplatesSketchNothingIsSavedAndTheDocumentIsRolledBack)
{
    // Fails the first sketch creation, the one the template makes. The first warning comes from
    // that failure, the second from the later step that finds no sketch to draw in.
    vexo::FaultInjection::Get().FailNth("sketch-creation", 1);
    EXPECT_EQ(BuiltInFamilies::CreateBuiltInProfileFamilyDocument(L"profile"), L"");
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"轮廓草图创建失败！", L"无法获取Sketch"}));
    EXPECT_FALSE(Exists(PathOf(L"profile")));
    // The document is still open on this path, unlike after a success, so the test can look into
    // it. Its placement type reads 0 where a finished profile has 5.
    ASSERT_EQ(OpenDocuments().size(), 1u);
    // The dropped transaction took the template's work back with it.
    EXPECT_EQ(Placement(OpenDocuments()[0]), 0);
}

// Starts each test from a floor family document. It holds the concrete manager instead of the
// interface because the tests read the built-in profile instance type from it.
class FamilyBasedOnProfile : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, L"楼板");
        fm = tesk::FamilyManager::Get(doc.get());
    }
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::FamilyManager* fm = nullptr;
};

// Follows the whole chain: the placement type is set, the profile document is saved to the logs
// folder and loaded as a family, and the id of its single type is stored in the manager.
TEST_F(FamilyBasedOnProfile, LoadsTheBuiltInProfileAndMakesItsTypeTheProfileInstanceType)
{
    Utility::InitFamilyBasedOnProfileFamilyDocument(doc.get(), false);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Placement(doc.get()), 6);
    EXPECT_TRUE(Exists(PathOf(L"系统内置轮廓族")));
    // The profile document is closed again after loading. The fixture's own document is not
    // counted among the open ones although it is still held.
    EXPECT_TRUE(OpenDocuments().empty());
    ASSERT_EQ(Families(doc.get()).size(), 1u);
    vexo::Family* family = Families(doc.get())[0];
    EXPECT_EQ(family->GetBasicInformation()->GetName(), L"系统内置轮廓族");
    EXPECT_EQ(family->GetFamilyCategory(), vexo::BuiltInCategoryUniIdentities::BICU_PROFILE);
    ASSERT_EQ(family->GetInstanceTypes().size(), 1u);
    const vexo::InstanceType* type = family->GetInstanceTypes()[0];
    EXPECT_EQ(fm->GetBuiltInProfileInstanceType(), type->GetElementId());

    // Again: the file is made anew and the one family reloaded with a new instance type.
    Utility::InitFamilyBasedOnProfileFamilyDocument(doc.get(), true);
    ASSERT_EQ(Families(doc.get()).size(), 1u);
    // The reload keeps the same family object and replaces what is in it. Its type is fetched
    // again below, since the pointer taken before the reload may no longer be valid.
    EXPECT_EQ(Families(doc.get())[0], family);
    ASSERT_EQ(family->GetInstanceTypes().size(), 1u);
    EXPECT_EQ(fm->GetBuiltInProfileInstanceType(), family->GetInstanceTypes()[0]->GetElementId());

    // The family keeps it through its file.
    const std::string path = logs + "/floor.oxafam";
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path));
    auto loaded = Load(vexo::StringUtil::ToWString(path));
    ASSERT_NE(loaded, nullptr);
    // Compares ids across two documents, which works because saving and loading keeps element ids.
    EXPECT_EQ(tesk::FamilyManager::Get(loaded.get())->GetBuiltInProfileInstanceType(), fm->GetBuiltInProfileInstanceType());
}

// The instance type is taken only when there is exactly one to take; with two the id stays
// invalid.
TEST_F(FamilyBasedOnProfile, AProfileFamilyOfTwoTypesSetsNoProfileInstanceType)
{
    // The fixture's document was created in SetUp, before this hook, so only the profile document
    // made inside the next call gets the second type.
    vexo::testing::ExtendNewFamilyDocuments([](vexo::IDocument* d) { tesk::IFamilyManager::Get(d)->AddFamilyType(L"第二"); });
    Utility::InitFamilyBasedOnProfileFamilyDocument(doc.get(), false);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"InstanceType 数目不为1"});
    ASSERT_EQ(Families(doc.get()).size(), 1u); // it stays loaded
    EXPECT_EQ(Families(doc.get())[0]->GetInstanceTypes().size(), 2u);
    EXPECT_FALSE(fm->GetBuiltInProfileInstanceType().GetIsValidId());
    // The placement type is set before the profile is loaded, so it survives the failure.
    EXPECT_EQ(Placement(doc.get()), 6);
}

// The rows fail at successively later points: no manager, no placement definition, and no loaded
// profile.
TEST_F(FamilyBasedOnProfile, EachFailureEndsItKeepingWhatWasDone)
{
    struct Row {
        const char* name;
        // An empty result means the row works on the fixture's document.
        std::function<vexo::OwnerPtr<vexo::Document>()> document;
        std::function<void()> before;
        std::vector<std::wstring> warnings;
        bool profileSaved;
    };
    // In the last row the translation puts a slash into the profile's name. The name is refused,
    // nothing is saved, and the missing family brings the second warning.
    const Row rows[] = {
        {"a project document", [] { return vexo::Document::Create(vexo::Document::Kind::Project); }, [] {},
         {L"无法获得FamilyManager"}, false},
        {"no placement definition", [] { return tesk::FamilyDocumentUtils::CreateFamilyDocument(); }, [] {},
         {L"InstancePlacementTypeBuiltInParamter参数定义为空"}, false},
        {"a profile name the logs folder refuses", [] { return vexo::OwnerPtr<vexo::Document>(); },
         [] { vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"系统内置轮廓族", L"内置/轮廓"); },
         {L"内置族名称无效", L"loadedFamily为空"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vexo::testing::ResetHost();
        auto other = row.document();
        // A raw pointer to either document; `other` has to stay alive until the checks of this
        // round are done.
        vexo::IDocument* target = other ? other.get() : doc.get();
        // Counted before the call, to show that a failure adds no element to the target.
        const std::size_t elements = target->GetAllElements().size();
        row.before();
        Utility::InitFamilyBasedOnProfileFamilyDocument(target, false);
        EXPECT_EQ(Warnings(), row.warnings);
        EXPECT_EQ(target->GetAllElements().size(), elements);
        EXPECT_EQ(Exists(PathOf(L"系统内置轮廓族")), row.profileSaved);
        EXPECT_TRUE(OpenDocuments().empty());
    }
    EXPECT_EQ(Placement(doc.get()), 6); // the last row got as far as the placement type
}

} // namespace
