/*
 * Checks that a family document survives being written to disk and read back, and that bad files
 * and failed saves are turned away without harm. The tests share a fixture that registers two test
 * element classes, picks a file path and can fill the document with known values; they then save,
 * load and compare, or damage something first and look for a fragment of the error text. The
 * schema registry outlives a single test, so the fixture restores what one test removes from it.
 */
#include "FamilyFixture.h"

#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/InstanceType.h"

#include <filesystem>
#include <fstream>

namespace filetest {

// An element of the test that persists a coordinate system and a name list.
class Placed : public vexo::Element {
    VEXO_NDB_HOST_CLASS(Placed, "filetest::Placed", vexo::Element, L"F3000000-0000-4000-8000-000000000001")
public:
    Placed() = default;
    vexo::Coordinate3d placement;
    std::wstring label;
    static void Register()
    {
        // The function-local static runs the lambda once per process, although SetUp calls
        // Register before every test.
        static const bool once = [] {
            if (auto* s = vexo::RegisterHostClassSchema<Placed, vexo::Element>(L"vexo::Element", L"Placed")) {
                // Properties are bound to members by offset; a member added to the class needs its
                // own line here to get a property in the schema.
                vexo::AddHostPropertySchema<vexo::Coordinate3d>(s, L"Placement", VEXO_MEMBER_OFFSET(Placed, placement));
                vexo::AddHostPropertySchema<std::wstring>(s, L"Label", VEXO_MEMBER_OFFSET(Placed, label));
            }
            return true;
        }();
        (void)once;
    }
};

// An element whose class schema a test takes away.
class Unarchivable : public vexo::Element {
    VEXO_NDB_HOST_CLASS(Unarchivable, "filetest::Unarchivable", vexo::Element, L"F3000000-0000-4000-8000-000000000002")
public:
    Unarchivable() = default;
};

} // namespace filetest

namespace {

using familytest::FamilyTest;
using filetest::Placed;
using filetest::Unarchivable;

// Adds a target path and known contents to the document (`doc`) and family manager (`fm`) used
// from FamilyTest. Fill is not part of SetUp, so a test that needs only a bare family can skip it.
class DocumentFiles : public FamilyTest {
protected:
    void SetUp() override
    {
        FamilyTest::SetUp();
        Placed::Register();
        // Checked on each SetUp rather than once per process, because
        // AFailedSaveLeavesThePreviousFile removes this schema and a later test in the same run
        // needs it back.
        if (!Unarchivable::GetStaticClassSchema())
            vexo::RegisterHostClassSchema<Unarchivable, vexo::Element>(L"vexo::Element", L"Unarchivable");
        folder = vexo::testing::MakeTempFolder("document-files");
        path = folder + "/family" + vexo::DocumentFile::FamilyDocumentSuffix();
    }
    // A family with values in two types, a formula and a placed element.
    void Fill()
    {
        // These first values belong to the type that is current at the start: width 900, Count 7,
        // Flag false. Half is given 0 but is driven by its formula.
        auto* w = Add(L"宽度", tesk::FPT_Length, 900.0);
        Add(L"Half", tesk::FPT_Length, 0, L"宽度/2");
        auto* count = Add(L"Count", tesk::FPT_Integer, 7.0);
        auto* label = tesk::IFamilyParameterDefinition::Create(doc.get(), L"Label", tesk::FPT_Text, false, L"");
        // A failing ASSERT leaves only Fill, not the test that called it; the test then goes on
        // with a half-filled document.
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(label));
        ASSERT_TRUE(fm->SetStringValue(label, L"第一"));
        auto* flag = Add(L"Flag", tesk::FPT_Bool, 0.0);
        const vexo::IParameterDefinition* curveDef = GetParamDef_CoordinateSystemBuiltInParameter();
        // Made from a built-in definition instead of a name, so the tests find it again by that
        // definition's Uid.
        auto* curve = tesk::IFamilyParameterDefinition::Create(
            doc.get(), curveDef, static_cast<tesk::FamilyParameterType>(curveDef->GetDefaultFamilyParameterType()), false, L"");
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(curve));
        tesk::IFamilyType* second = fm->AddFamilyType(L"Second");
        // From here on values go to Second, leaving the first type's as they were. Label is not
        // set again, yet the load test expects its text under Second, so the new type must start
        // with it.
        ASSERT_TRUE(fm->SetCurrentFamilyType(second));
        ASSERT_TRUE(fm->SetDoubleValue(w, 1200.0));
        ASSERT_TRUE(fm->SetIntValue(count, 9));
        ASSERT_TRUE(fm->SetBoolValue(flag, true));
        ASSERT_TRUE(fm->SetParameterValueStorage(curve, vexo::IParameterValueCurveByPoints::Create(kCurve)));
        // Differs from the placed element's category below, so mixing up the two on saving or
        // loading would show.
        fm->GetCategoryInfo()->SetCategoryUid(vexo::BuiltInCategoryUniIdentities::BICU_STAIR);

        auto* placed = vexo::DocUtil::CreateElement<Placed>(doc.get(), 0, nullptr, vexo::BuiltInCategoryUniIdentities::BICU_ROOF);
        ASSERT_NE(placed, nullptr);
        // Origin, X and Y axis; Z follows as (1, 0, 0). No part equals the world system, so a
        // placement left at its default cannot pass.
        placed->placement = vexo::Coordinate3d({10, 20, 30}, {0, 1, 0}, {0, 0, 1});
        placed->label = L"屋顶 A";
        placed->GetBasicInformation()->SetName(L"named");
        placedId = placed->GetElementId();
    }
    std::string folder, path;
    vexo::ElementId placedId;
    const std::vector<vexo::Vector3d> kCurve{{0, 0, 0}, {1500.5, 0, 0}, {1500.5, -20, 300}};
};

// Compares the loaded document with the values Fill set, then edits the loaded copy to show that
// formulas and types still work, and last compares two saved files byte for byte.
TEST_F(DocumentFiles, AFamilySavesAndLoadsBackEqual)
{
    Fill();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    EXPECT_TRUE(loaded->IsFamilyDocument());
    // Catches elements lost or added on the way, which the lookups of single elements below would
    // miss.
    ASSERT_EQ(loaded->GetAllElements().size(), doc->GetAllElements().size());

    // The lookup uses the id from the original document, so ids must survive the file unchanged.
    auto* placed = vexo::DocUtil::GetElement<Placed>(loaded.get(), placedId);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->placement, vexo::Coordinate3d({10, 20, 30}, {0, 1, 0}, {0, 0, 1}));
    EXPECT_EQ(placed->label, L"屋顶 A");
    EXPECT_EQ(placed->GetBasicInformation()->GetName(), L"named");
    EXPECT_EQ(placed->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_ROOF);

    tesk::IFamilyManager* lfm = tesk::IFamilyManager::Get(loaded.get());
    ASSERT_NE(lfm, nullptr);
    EXPECT_EQ(lfm->GetCategoryInfo()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR);
    EXPECT_EQ(lfm->GetCurrentFamilyType()->GetName(), L"Second");
    // Reads through the current type, so the same name gives other values once the type is
    // switched further down.
    auto value = [&](const wchar_t* name) { return lfm->GetDoubleValue(lfm->GetFamilyParameterDefinitionByName(name)); };
    EXPECT_EQ(value(L"宽度"), 1200.0);
    // The formula under Second: 1200 / 2.
    EXPECT_EQ(value(L"Half"), 600.0);
    EXPECT_EQ(value(L"Count"), 9.0);
    EXPECT_EQ(lfm->GetFamilyParameterDefinitionByName(L"Half")->GetFormula(), L"宽度/2");
    std::wstring label;
    ASSERT_TRUE(lfm->GetStringValue(lfm->GetFamilyParameterDefinitionByName(L"Label"), label));
    EXPECT_EQ(label, L"第一");
    bool flag = false;
    ASSERT_TRUE(lfm->GetBoolValue(lfm->GetFamilyParameterDefinitionByName(L"Flag"), flag));
    EXPECT_TRUE(flag);
    const vexo::IParameterValueStorage* curve =
        lfm->GetParameterValueStorage(lfm->GetFamilyParameterDefinition(GetParamDef_CoordinateSystemBuiltInParameter()->GetUid()));
    ASSERT_NE(curve, nullptr);
    // The static_cast on the next line is valid only for this storage type, so a mismatch has to
    // end the test here.
    ASSERT_EQ(curve->GetStorageType(), vexo::ParameterStorageType::CurveByPoints);
    EXPECT_EQ(static_cast<const vexo::ParameterValueCurveByPoints*>(curve)->GetPoints(), kCurve);
    // The formula still drives after loading.
    ASSERT_TRUE(lfm->SetDoubleValue(lfm->GetFamilyParameterDefinitionByName(L"宽度"), 100.0));
    // 100 / 2, recomputed from the new width without any explicit call.
    EXPECT_EQ(value(L"Half"), 50.0);
    // The 100 above was written to Second, so the first type must still show its own 900.
    ASSERT_TRUE(lfm->SetCurrentFamilyType(lfm->GetFamilyTypes()[0]));
    EXPECT_EQ(value(L"宽度"), 900.0);
    EXPECT_EQ(value(L"Count"), 7.0);
    ASSERT_TRUE(lfm->GetBoolValue(lfm->GetFamilyParameterDefinitionByName(L"Flag"), flag));
    EXPECT_FALSE(flag);

    // Save, load, save again: the same records.
    const std::string again = folder + "/again.oxafam";
    // Loaded afresh because `loaded` has been edited by now and would give other bytes.
    auto reloaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_TRUE(vexo::DocumentFile::Save(*reloaded, again, &error));
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    // Holds only while saving is deterministic: a time stamp or a varying record order in the file
    // would break it.
    EXPECT_EQ(bytes(path), bytes(again));
}

// Each case makes its bytes from one good file, writes them out and expects Load to answer null
// with a message containing the case's `reason`.
TEST_F(DocumentFiles, DamagedTruncatedAndForeignFilesAreRefused)
{
    Fill();
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> good((std::istreambuf_iterator<char>(in)), {});
    struct Case { const char* what; std::function<std::vector<char>()> make; const wchar_t* reason; };
    const Case cases[] = {
        {"truncated", [&] { return std::vector<char>(good.begin(), good.begin() + good.size() / 2); }, L""},
        {"value changed", [&] {
             std::vector<char> bad = good;
             // Change one stored text without touching the file's structure.
             const std::string needle = vexo::StringUtil::ToString(L"屋顶 A");
             auto it = std::search(bad.begin(), bad.end(), needle.begin(), needle.end());
             // Only the last byte changes, A to B, so the length and everything around it stay the
             // same. If the text were not found, the bytes would stay good, Load would succeed and
             // the case would fail, so it cannot pass by accident.
             if (it != bad.end()) *(it + needle.size() - 1) = 'B';
             return bad;
         }, L"digest"},
        {"foreign", [] { std::string t = "plain text, no database"; return std::vector<char>(t.begin(), t.end()); }, L""},
        {"empty", [] { return std::vector<char>(); }, L"not a document"},
    };
    for (const Case& c : cases) {
        const std::string bad = folder + "/bad.oxafam";
        const std::vector<char> bytes = c.make();
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before Load opens it. Opening also truncates, so nothing of a longer previous case
        // remains.
        std::ofstream(bad, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Declared inside the loop so that a message left by the previous case cannot satisfy the
        // checks.
        std::wstring error;
        EXPECT_EQ(vexo::DocumentFile::Load(bad, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.what << ": " << vexo::StringUtil::ToString(error);
    }
    std::wstring error;
    EXPECT_EQ(vexo::DocumentFile::Load(folder + "/missing.oxafam", &error), nullptr);
    EXPECT_NE(error.find(L"no such file"), std::wstring::npos);
    // `error` still holds the message of the missing file, so the next check also shows that Load
    // replaced it.
    EXPECT_EQ(vexo::DocumentFile::Load(folder, &error), nullptr);
    EXPECT_NE(error.find(L"is a folder"), std::wstring::npos) << vexo::StringUtil::ToString(error);
}

// Makes a save fail in two ways, by a target that cannot be replaced and by an element that cannot
// be archived, and checks what is on disk after each.
TEST_F(DocumentFiles, AFailedSaveLeavesThePreviousFile)
{
    Fill();
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path));
    const auto size = std::filesystem::file_size(path);
    // The target is a folder now: writing cannot replace it.
    const std::string blocked = folder + "/blocked.oxafam";
    // The inner folder makes the target non-empty, so it cannot simply be removed or renamed over;
    // its survival is checked below.
    std::filesystem::create_directories(blocked + "/inside");
    std::wstring error;
    EXPECT_FALSE(vexo::DocumentFile::Save(*doc, blocked, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    // The failed save must not leave a partial file under this name beside the target.
    EXPECT_FALSE(std::filesystem::exists(blocked + ".writing"));
    // A file of another path is untouched by a failed save elsewhere.
    EXPECT_EQ(std::filesystem::file_size(path), size);

    // A save of the same path that cannot archive an element leaves the previous file as it was.
    std::ifstream before(path, std::ios::binary);
    // The whole contents are kept, since comparing sizes alone would miss an overwrite of equal
    // length.
    const std::vector<char> previous((std::istreambuf_iterator<char>(before)), {});
    ASSERT_NE(vexo::DocUtil::CreateElement<Unarchivable>(doc.get(), 0, nullptr, vexo::UniIdentity()), nullptr);
    // Taken away only after the element exists, so that the failure falls in Save and not in
    // creating the element.
    vexo::NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(Unarchivable::GetClassId());
    EXPECT_FALSE(vexo::DocumentFile::Save(*doc, path, &error));
    EXPECT_NE(error.find(L"no class schema"), std::wstring::npos) << vexo::StringUtil::ToString(error);
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(after)), {}), previous);
}

// Follows one id through the setter, the file, a file naming the wrong kind of element, and the
// deletion of the element it names.
TEST_F(DocumentFiles, TheBuiltInProfileInstanceTypeIsKeptThroughAFileAndMustBeAnInstanceType)
{
    auto* manager = tesk::FamilyManager::Get(doc.get());
    auto* type = vexo::DocUtil::CreateElement<vexo::InstanceType>(doc.get(), 0, nullptr,
                                                                 vexo::BuiltInCategoryUniIdentities::BICU_FAMILY_TYPE);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(manager->GetBuiltInProfileInstanceType().GetIsValidId());
    // The family element exists in the document but is of another class, so existence alone is not
    // enough for the setter.
    EXPECT_FALSE(manager->SetBuiltInProfileInstanceType(manager->GetFamilyElementId())); // no instance type
    ASSERT_TRUE(manager->SetBuiltInProfileInstanceType(type->GetElementId()));
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path));
    std::wstring error;
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    EXPECT_EQ(tesk::FamilyManager::Get(loaded.get())->GetBuiltInProfileInstanceType(), type->GetElementId());

    // A file whose family names another element there is refused.
    auto* family = vexo::DocUtil::GetElement<tesk::FamilyElement>(doc.get(), manager->GetFamilyElementId());
    // Writes the id straight to the family element, past the manager's check. The save below
    // accepts it, which leaves the refusal to Load.
    family->SetBuiltInProfileInstanceTypeId(family->GetCurrentTypeId());
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path));
    EXPECT_EQ(vexo::DocumentFile::Load(path, &error), nullptr);
    EXPECT_NE(error.find(L"built-in profile instance type names element"), std::wstring::npos)
        << vexo::StringUtil::ToString(error);

    // Deleting the type clears it.
    ASSERT_TRUE(manager->SetBuiltInProfileInstanceType(type->GetElementId()));
    ASSERT_TRUE(doc->DeleteElement(type->GetElementId()));
    EXPECT_FALSE(manager->GetBuiltInProfileInstanceType().GetIsValidId());
}

// Covers the value class by itself first, then sends one typed curve through a family parameter
// and a file.
TEST_F(DocumentFiles, ACurveValueKeepsItsPointTypesAndItsTwoCoordinateSystemsThroughAFile)
{
    const vexo::Coordinate3d a({10, 20, 30}, {0, 1, 0}, {0, 0, 1});
    const vexo::Coordinate3d b; // the world system
    vexo::ParameterValueCurveByPoints systems(a, b);
    // Origin and the ends of the unit X and Y axes of each.
    EXPECT_EQ(systems.GetPoints(), (std::vector<vexo::Vector3d>{{10, 20, 30}, {10, 21, 30}, {10, 20, 31}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    vexo::Coordinate3d first, second;
    ASSERT_TRUE(systems.GetCoordinates(first, second));
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);

    // Types follow their points; a missing type is 0, a type without a point is dropped.
    const vexo::ParameterValueCurveByPoints typed({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, {2, 7});
    // Three points with two types: the third is padded with 0. In the next check one point with
    // three types keeps only the first.
    EXPECT_EQ(typed.GetPointTypes(), (std::vector<std::int32_t>{2, 7, 0}));
    EXPECT_EQ(vexo::ParameterValueCurveByPoints({{0, 0, 0}}, {1, 2, 3}).GetPointTypes(), std::vector<std::int32_t>{1});
    const vexo::ParameterValueCurveByPoints empty(std::vector<vexo::Vector3d>{}, std::vector<std::int32_t>{});
    EXPECT_TRUE(empty.GetPoints().empty());
    EXPECT_FALSE(empty.GetCoordinates(first, second));
    // Three points would describe only one system, so reading two is refused, as it is for the
    // empty value.
    EXPECT_FALSE(typed.GetCoordinates(first, second));
    EXPECT_TRUE(typed.CloneStorage()->IsEqualTo(typed));
    EXPECT_FALSE(vexo::ParameterValueCurveByPoints(typed.GetPoints()).IsEqualTo(typed)); // same points, other types

    auto* curve = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_CoordinateSystemBuiltInParameter(),
                                                           tesk::FPT_None, false, L"");
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(curve));
    // A clone is handed over, so `typed` stays here for the comparison after loading.
    ASSERT_TRUE(fm->SetParameterValueStorage(curve, typed.CloneStorage()));
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    tesk::IFamilyManager* lfm = tesk::IFamilyManager::Get(loaded.get());
    const vexo::IParameterValueStorage* value =
        lfm->GetParameterValueStorage(lfm->GetFamilyParameterDefinition(GetParamDef_CoordinateSystemBuiltInParameter()->GetUid()));
    ASSERT_NE(value, nullptr);
    // Equality takes in the point types, as shown above, so this also proves that 2, 7 and the
    // padded 0 were stored.
    EXPECT_TRUE(value->IsEqualTo(typed));
}

} // namespace
