// Railing data objects in a document file: saved and loaded through their class schemas.
#include "RailingData.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbArchive.h"
#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"

#include <algorithm>

namespace railingdoc {

// An element of the test that keeps a railing type as its data object.
class RailingHolder : public vexo::Element {
    VEXO_NDB_HOST_CLASS(RailingHolder, "railingdoc::RailingHolder", vexo::Element, L"F4000000-0000-4000-8000-000000000001")
public:
    RailingHolder() = default;
    // Register ties this member to the element's schema as the property "Railing"; saving and
    // loading reach the data object through that property.
    vexo::NdbOwnedObject<tesk::RailingDataObject> railing;
    static void Register()
    {
        // The initialiser of a function-local static runs once per process, so each test may call
        // Register without adding the schema a second time. The property is added just when the
        // class registration hands back a schema.
        static const bool once = [] {
            if (auto* s = vexo::RegisterHostClassSchema<RailingHolder, vexo::Element>(L"vexo::Element", L"RailingHolder"))
                vexo::AddHostPropertySchema<vexo::NdbOwnedObject<tesk::RailingDataObject>>(
                    s, L"Railing", VEXO_MEMBER_OFFSET(RailingHolder, railing));
            return true;
        }();
        (void)once;
    }
};

} // namespace railingdoc

namespace {

using railingdoc::RailingHolder;

// The persisted state of an object as its records, without the record numbering.
std::vector<vexo::NdbArchiveObject> StateOf(const vexo::NdbObject& object)
{
    std::vector<vexo::NdbArchiveObject> records;
    std::wstring error;
    EXPECT_TRUE(vexo::NdbArchive::Flatten(object, 0, L"state", 0, records, error)) << vexo::StringUtil::ToString(error);
    return records;
}

// Two states are equal when their records match one by one in the same order: class, slot and
// ordinal first, then each property's name and value. Record ids are not compared, because two
// flattenings of equal objects may number their records differently.
bool SameState(const std::vector<vexo::NdbArchiveObject>& a, const std::vector<vexo::NdbArchiveObject>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].classId != b[i].classId || a[i].slot != b[i].slot || a[i].ordinal != b[i].ordinal ||
            a[i].properties.size() != b[i].properties.size())
            return false;
        for (std::size_t p = 0; p < a[i].properties.size(); ++p) {
            const auto &x = a[i].properties[p], &y = b[i].properties[p];
            if (x.name != y.name || x.bytes != y.bytes || x.integer != y.integer || x.text != y.text) return false;
        }
    }
    return true;
}

class RailingDocument : public vexo::testing::HostTest {};

TEST_F(RailingDocument, ADocumentHoldingRailingObjectsLoadsBackEqual)
{
    // The schema has to be in place before the first holder is created and saved.
    RailingHolder::Register();
    auto doc = vexo::Document::Create(vexo::Document::Kind::Family);
    auto* holder = vexo::DocUtil::CreateElement<RailingHolder>(doc.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(holder, nullptr);
    tesk::RailingData type;
    type.InitRailingType(tesk::Panel);
    type.OffsetRevert = true;
    type.RiserHeight = 166.5;
    // The "$" tells the document path from the type's text form, which writes "$" in a name as the
    // full-width "＄". Here the name must come back exactly as set. OffsetRevert and RiserHeight
    // above are likewise fields that the text form does not carry.
    type.HandRailItems[0].Name = L"扶栏 $ 名";
    auto object = std::make_unique<tesk::RailingDataObject>();
    object->SetRailingDataObj(type);
    holder->railing.Reset(std::move(object));
    // Taken before the save, so the loaded object is measured against what went into the file.
    const auto saved = StateOf(*holder->railing.Get());
    ASSERT_GT(saved.size(), 5u); // the type's items are records of their own

    const std::string path = vexo::testing::MakeTempFolder("railing-document") + "/railing.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
    auto* again = vexo::DocUtil::GetElement<RailingHolder>(loaded.get(), holder->GetElementId());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->railing.Get(), nullptr);
    EXPECT_TRUE(SameState(StateOf(*again->railing.Get()), saved));
    // A different type does not pass for the same one.
    tesk::RailingDataObject other;
    // Counter-check: had both flattenings come out empty, or had SameState ignored the values, the
    // comparison above would prove nothing.
    EXPECT_FALSE(SameState(StateOf(other), saved));
}

// Each list of the type keeps its item count beside the item records: a lost record is noticed.
TEST_F(RailingDocument, ARailingWhoseStoredListLostAnItemRestoresAsNothing)
{
    tesk::RailingData type;
    type.InitRailingType(tesk::Panel);
    tesk::RailingDataObject object;
    object.SetRailingDataObj(type);
    const auto saved = StateOf(object);
    for (const wchar_t* list : {L"HandRailItems", L"StyleUnitItems", L"BraceStyleItems"}) {
        SCOPED_TRACE(vexo::StringUtil::ToString(list));
        // Each round starts from the full set of records, so exactly one list is one item short.
        std::vector<vexo::NdbArchiveObject> records = saved;
        auto item = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.slot == list; });
        ASSERT_NE(item, records.end());
        // The owner's record still holds the old count, so count and items now disagree by one.
        records.erase(item);
        std::wstring error;
        EXPECT_EQ(vexo::NdbArchive(records).Restore(saved[0].id, error), nullptr);
        // The message must name the list that was cut; a restore failing for some other reason
        // does not satisfy the test.
        EXPECT_NE(error.find(std::wstring(L"RailingDataObject.") + list + L" lost items"), std::wstring::npos)
            << vexo::StringUtil::ToString(error);
    }
    std::wstring error;
    // The untouched records do restore, so the failures above come from the erased item and not
    // from the way the archive is built here.
    EXPECT_NE(vexo::NdbArchive(saved).Restore(saved[0].id, error), nullptr) << vexo::StringUtil::ToString(error);
}

} // namespace
