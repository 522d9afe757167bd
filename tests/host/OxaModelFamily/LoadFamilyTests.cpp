// Loading a saved family into a document: one family with one instance type per family type,
// reloaded in place by name, and nothing added for a file that cannot be loaded.
#include "DocumentText.h"
#include "FamilyDocumentFixture.h"

#include "OxaModelFamily/FamilyUtils.h"
#include "VexoModel/ModelView.h"
#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/Family.h"
#include "VexoModel/InstanceType.h"

#include <fstream>

namespace {

using familydoc::Narrow;

std::wstring Wide(const std::string& s) { return vexo::StringUtil::ToWString(s); }

// Each test starts with an empty project and a folder that takes the running test's name. Families
// reach the project through files: SaveFamily writes one into the folder, then Load reads it back
// by path.
class LoadFamily : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        folder = vexo::testing::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        project = vexo::Document::Create(vexo::Document::Kind::Project);
    }
    // A profile family "圆" with a width parameter and the types "A" (width 100) and "B" (250).
    std::wstring SaveFamily(const std::string& file, const std::vector<std::pair<std::wstring, double>>& types)
    {
        // The family document is local to this method, so the tests work from the saved file
        // alone. The name 圆 is fixed here, which is why files with different names still hold
        // families of the same name.
        auto family = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, L"圆");
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(family.get());
        auto* width = tesk::IFamilyParameterDefinition::Create(family.get(), L"Width", tesk::FPT_Length, false, L"");
        EXPECT_TRUE(fm->AddFamilyParameterDefinition(width));
        // A new family document already has a current type, so the first entry renames that one
        // instead of adding another. Without this the file would hold an extra type and the name
        // lists in the tests would not match. The list must not be empty, since types[0] is read
        // unchecked.
        EXPECT_TRUE(fm->RenameFamilyType(fm->GetCurrentFamilyType(), types[0].first));
        EXPECT_TRUE(fm->SetDoubleValue(width, types[0].second));
        for (std::size_t i = 1; i < types.size(); ++i) {
            // The value is set for the current type, so the added type has to become current
            // first. Otherwise the 250 meant for B would overwrite the 100 of A.
            EXPECT_TRUE(fm->SetCurrentFamilyType(fm->AddFamilyType(types[i].first)));
            EXPECT_TRUE(fm->SetDoubleValue(width, types[i].second));
        }
        const std::string path = folder + "/" + file;
        std::wstring why;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. If the
        // save fails, the failure is recorded and the path is still returned.
        EXPECT_TRUE(vexo::DocumentFile::Save(*family, path, &why)) << Narrow(why);
        return Wide(path);
    }
    // With the defaults, a typeIndex of -1 takes all the types in the file and a familyId of -1
    // leaves the match to the family's name. A refused load returns null and puts the reason in
    // error.
    vexo::IElement* Load(const std::wstring& path, std::wstring& error, int typeIndex = -1, std::int64_t familyId = -1,
                         const vexo::LoadFamilyOptions* options = nullptr, vexo::LoadFamilyResult* result = nullptr)
    {
        return vexo::FamilyUtils::LoadFamily(project.get(), vexo::LoadFamilyInfos(path, typeIndex, familyId, {}), error, options,
                                             result);
    }
    static double Width(const vexo::InstanceType* type)
    {
        // The cast gives null both for a missing value and for one that is not a double. The -1
        // then fails the comparison, since no test saves a negative width.
        const auto* v = dynamic_cast<const vexo::ParameterValueDouble*>(type->GetValue(L"Width"));
        return v ? v->GetValue() : -1;
    }
    // Keeps the order of the list, so comparing the result checks the order of the types as well
    // as their names.
    static std::vector<std::wstring> Names(const std::vector<vexo::InstanceType*>& types)
    {
        std::vector<std::wstring> out;
        for (const vexo::InstanceType* t : types) out.push_back(t->GetBasicInformation()->GetName());
        return out;
    }

    std::string folder;
    // Owns the elements the tests hold as raw pointers, so those pointers are good only while the
    // project lives and the element has not been deleted.
    vexo::OwnerPtr<vexo::Document> project;
};

TEST_F(LoadFamily, AddsTheFamilyWithOneInstanceTypePerFamilyTypeAndItsValues)
{
    const std::wstring path = SaveFamily("round.oxafam", {{L"A", 100}, {L"B", 250}});
    vexo::IElement* told = nullptr;
    vexo::LoadFamilyResult result;
    std::wstring error;
    // Calls LoadFamily directly because the Load helper passes an empty callback, and here the
    // callback has to record the family it is given.
    vexo::IElement* loaded = vexo::FamilyUtils::LoadFamily(
        project.get(), vexo::LoadFamilyInfos(path, -1, -1, [&](vexo::IElement* f) { told = f; }), error, nullptr, &result);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    auto* family = vexo::QueryAs<vexo::Family>(loaded->AsNdbObject());
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(told, loaded);
    EXPECT_EQ(family->GetBasicInformation()->GetName(), L"圆");
    EXPECT_EQ(family->GetFamilyCategory(), vexo::BuiltInCategoryUniIdentities::BICU_PROFILE);
    const std::vector<vexo::InstanceType*> types = family->GetInstanceTypes();
    // ASSERT, since the lines below index types[0] and types[1].
    ASSERT_EQ(Names(types), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(Width(types[0]), 100);
    EXPECT_EQ(Width(types[1]), 250);
    EXPECT_EQ(types[1]->GetFamilyId(), family->GetElementId());
    // The default parameters of a family document come along by name too.
    EXPECT_NE(types[0]->GetValue(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetName()), nullptr);
    EXPECT_EQ(result.familyId, family->GetElementId());
    // The ids are expected in the same order as GetInstanceTypes: A, then B.
    EXPECT_EQ(result.instanceTypeIds, (std::vector<vexo::ElementId>{types[0]->GetElementId(), types[1]->GetElementId()}));
    EXPECT_FALSE(result.reloaded);
    // They are family and type elements, not content of the document.
    EXPECT_TRUE(vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(project.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAMILY,
                                                                        true)
                    .empty());

    // The project keeps them through its file.
    const std::string saved = folder + "/project.oxaprj";
    ASSERT_TRUE(vexo::DocumentFile::Save(*project, saved));
    auto reloaded = vexo::DocumentFile::Load(saved, &error);
    ASSERT_NE(reloaded, nullptr) << Narrow(error);
    // Element ids survive the file, so the id from the first document finds the family in the
    // second.
    auto* again = vexo::DocUtil::GetElement<vexo::Family>(reloaded.get(), family->GetElementId());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(Names(again->GetInstanceTypes()), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(Width(again->GetInstanceTypes()[1]), 250);
}

TEST_F(LoadFamily, OneTypeOfTheFileIsLoadedByItsIndex)
{
    const std::wstring path = SaveFamily("round.oxafam", {{L"A", 100}, {L"B", 250}});
    std::wstring error;
    // The index counts from 0, so 1 picks B and leaves A out.
    auto* family = vexo::QueryAs<vexo::Family>(Load(path, error, 1)->AsNdbObject());
    ASSERT_EQ(Names(family->GetInstanceTypes()), (std::vector<std::wstring>{L"B"}));
    const std::size_t elements = project->GetAllElements().size();
    // Index 2 is one past the end, as the file has types 0 and 1. The message gives the index
    // asked for and then the number of types.
    EXPECT_EQ(Load(path, error, 2), nullptr);
    EXPECT_NE(error.find(L"has no family type 2 (it has 2)"), std::wstring::npos) << Narrow(error);
    EXPECT_EQ(project->GetAllElements().size(), elements);
}

TEST_F(LoadFamily, ASecondLoadOfTheSameNameReloadsTheFamilyInPlace)
{
    std::wstring error;
    vexo::IElement* first = Load(SaveFamily("round.oxafam", {{L"A", 100}, {L"B", 250}}), error);
    ASSERT_NE(first, nullptr);
    auto* family = vexo::QueryAs<vexo::Family>(first->AsNdbObject());
    // The id is kept rather than the pointer, because the reload deletes this element and the id
    // is looked up again afterwards.
    const vexo::ElementId oldType = family->GetInstanceTypes()[0]->GetElementId();
    // An element that names the old type has the id cleared when the type is renewed.
    auto* holder = vexo::DocUtil::CreateElement<vexo::ModelView>(project.get(), vexo::ElementCreationOptions::Normal, nullptr,
                                                                 vexo::BuiltInCategoryUniIdentities::BICU_MODEL_VIEW);
    ASSERT_NE(holder, nullptr);
    holder->Set(L"view", vexo::Coordinate3d(), oldType);

    vexo::LoadFamilyResult result;
    // Another file name and another type, but the same family name, so this load meets the family
    // already there. C replaces both A and B; the type lists are not merged.
    vexo::IElement* second = Load(SaveFamily("round-2.oxafam", {{L"C", 300}}), error, -1, -1, nullptr, &result);
    // The same element comes back, so the family pointer taken before the reload can still be used
    // below.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(result.reloaded);
    ASSERT_EQ(Names(family->GetInstanceTypes()), (std::vector<std::wstring>{L"C"}));
    EXPECT_EQ(Width(family->GetInstanceTypes()[0]), 300);
    EXPECT_EQ(project->GetElement(oldType), nullptr);
    EXPECT_FALSE(holder->GetWorkPlaneId().GetIsValidId());

    // By id it is reloaded whatever its name; options may refuse a reload by name instead.
    EXPECT_EQ(Load(SaveFamily("round-3.oxafam", {{L"D", 1}}), error, -1, family->GetElementId().AsInt64()), first);
    EXPECT_EQ(Names(family->GetInstanceTypes()), (std::vector<std::wstring>{L"D"}));
    // With reloading by name turned off, a load without a family id fails on the name clash. D
    // must then still be there, not E.
    const vexo::LoadFamilyOptions refuse{false};
    EXPECT_EQ(Load(SaveFamily("round-4.oxafam", {{L"E", 1}}), error, -1, -1, &refuse), nullptr);
    EXPECT_EQ(error, L"the document holds a family named 圆 already");
    EXPECT_EQ(Names(family->GetInstanceTypes()), (std::vector<std::wstring>{L"D"}));

    // Deleting the family deletes its instance types.
    ASSERT_TRUE(project->DeleteElement(family->GetElementId()));
    // Looks through the whole project rather than for one id, so a type left over from any of the
    // earlier loads would be found.
    for (vexo::IElement* e : project->GetAllElements()) EXPECT_EQ(vexo::QueryAs<vexo::InstanceType>(e->AsNdbObject()), nullptr);
}

TEST_F(LoadFamily, AFileThatCannotBeLoadedAddsNothing)
{
    const std::wstring good = SaveFamily("round.oxafam", {{L"A", 100}});
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // a load reads it.
    std::ofstream(folder + "/damaged.oxafam") << "no archive at all";
    // The family's file turned into a project's.
    auto projectFile = vexo::Document::Create(vexo::Document::Kind::Project);
    // A readable archive with the family extension, so the refusal has to come from the kind of
    // document inside and not from the file name or a read error.
    ASSERT_TRUE(vexo::DocumentFile::Save(*projectFile, folder + "/project.oxafam"));
    auto otherProject = vexo::Document::Create(vexo::Document::Kind::Project);
    std::wstring error;
    const vexo::ElementId someElement = Load(good, error)->GetElementId();
    const std::size_t elements = project->GetAllElements().size();

    struct Row {
        const char* name;
        std::wstring path;
        std::int64_t familyId;
        const wchar_t* why;
    };
    // The last row uses the good file, so the id alone can be the reason for refusal: it is one
    // above that of the loaded family.
    const Row rows[] = {
        {"empty path", L"", -1, L"no family file given"},
        {"missing file", Wide(folder + "/missing.oxafam"), -1, L"cannot load the family"},
        {"damaged file", Wide(folder + "/damaged.oxafam"), -1, L"cannot load the family"},
        {"a project's file", Wide(folder + "/project.oxafam"), -1, L"holds no family document"},
        {"a family id that names no family", good, someElement.AsInt64() + 1, L"is no family of the document"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that the message of an earlier row cannot satisfy the search.
        error.clear();
        EXPECT_EQ(Load(row.path, error, -1, row.familyId), nullptr);
        EXPECT_NE(error.find(row.why), std::wstring::npos) << Narrow(error);
        EXPECT_EQ(project->GetAllElements().size(), elements);
    }
    // The Load helper always passes the project, so a null document needs the direct call.
    EXPECT_EQ(vexo::FamilyUtils::LoadFamily(nullptr, vexo::LoadFamilyInfos(good, -1, -1, {}), error, nullptr, nullptr), nullptr);
    EXPECT_EQ(error, L"no document to load the family into");
}

TEST_F(LoadFamily, AnInstanceTypeTheDocumentCannotMakeLeavesNothingBehind)
{
    const std::wstring path = SaveFamily("round.oxafam", {{L"A", 100}, {L"B", 250}});
    std::wstring error;
    // The order matters: the first pass ends with a successful load, and that gives the second
    // pass a family to reload.
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reload" : "first load");
        // The document's text is compared rather than its element count, because a reload could
        // swap elements and leave the count unchanged.
        const std::wstring before = familydoc::DocumentText(project.get());
        // The second creation of an element (the first instance type when reloading, the first
        // after the family when loading anew) is refused.
        vexo::FaultInjection::Get().FailNth("element-creation", reload ? 1 : 2);
        EXPECT_EQ(Load(path, error), nullptr);
        // Both passes fail on A: a first load creates the family as element 1 and A as 2, while a
        // reload keeps the family, so A is 1.
        EXPECT_NE(error.find(L"could not make the instance type A"), std::wstring::npos) << Narrow(error);
        EXPECT_EQ(familydoc::DocumentText(project.get()), before);
        // The fault has to be cleared before the next load, which shows that the same file loads
        // once creation works again.
        vexo::FaultInjection::Get().Reset();
        ASSERT_NE(Load(path, error), nullptr) << Narrow(error);
    }
}

} // namespace
