/*
 * Exercises the schema library, property registration, change notifications, kind queries and
 * archive reading of the database layer. Tests that need a schema go through the fixture, which
 * notes the id of each schema it was given, because the library is one shared instance that would
 * carry those schemas into the next test. The archive tests take another path: one reads a stored
 * file into plain records, checks their structure and restores objects from them, while the other
 * builds records by hand and asks only whether they form whole trees.
 */
#include "Testing/HostTesting.h"
#include "VexoDatabase/ClassId.h"
#include "VexoDatabase/DbObjectUtils.h"
#include "VexoDatabase/NdbArchive.h"
#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoDatabase/TypeNameUtils.h"
#include "VexoDevService/StringUtil.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>

namespace {

using vexo::ClassId;
using vexo::NdbClassSchema;
using vexo::NdbClassSchemaLibraryOfCode;

class Database : public vexo::testing::HostTest {
protected:
    // Takes this test's schemas out of the shared library. An id left behind would make a later
    // Create with the same id return null, since the library refuses an id it already holds.
    void TearDown() override
    {
        for (const ClassId& id : m_registered) NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(id);
        HostTest::TearDown();
    }
    // Goes straight to the library and hands back its answer, so null means the schema was
    // refused. Callers vary the id, name, size and parent id; the remaining arguments are fixed.
    NdbClassSchema* Create(const wchar_t* idText, const wchar_t* name, std::size_t size = 64,
                           const ClassId& parent = vexo::NdbObjectSchematic::GetClassId())
    {
        ClassId id(idText);
        NdbClassSchema* s = NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
            parent, id, L"vexo::NdbObjectSchematic", name, nullptr, vexo::GetHostModuleGuid(), L"Test", size);
        // A refused id is not remembered. For a duplicate, the id is already in the list from the
        // first creation, and noting it again would remove it twice.
        if (s) m_registered.push_back(id);
        return s;
    }
    std::vector<ClassId> m_registered;
};

TEST_F(Database, ClassIdsCompareByValueWhateverTheirText)
{
    EXPECT_EQ(ClassId(L"DE7D3FD9 - 9847 - 4E79 - 9802 - 7C1DDDA0F3E6"), ClassId(L"de7d3fd9-9847-4e79-9802-7c1ddda0f3e6"));
    EXPECT_EQ(ClassId(L"DBE6FEED - 699E-4843 - 8FC9 - 569176CAE32A"), ClassId(L"{DBE6FEED-699E-4843-8FC9-569176CAE32A}"));
    EXPECT_NE(ClassId(L"DBE6FEED-699E-4843-8FC9-569176CAE32A"), ClassId(L"DBE6FEED-699E-4843-8FC9-569176CAE32B"));
    EXPECT_FALSE(ClassId(L"not a guid").IsValid());
    // The text form is normalised: whatever blanks and case went in, ToString gives braces, upper
    // case and plain dashes. Going through the Guid and back must also keep the value.
    const ClassId id(L"6d90851e - a71d - 4011 - a036 - f2ea61584674");
    EXPECT_EQ(ClassId(id.GetGuid()), id);
    EXPECT_EQ(id.ToString(), L"{6D90851E-A71D-4011-A036-F2EA61584674}");
}

TEST_F(Database, ASchemaIsCreatedOncePerClassIdAndFoundByIdAndName)
{
    NdbClassSchema* s = Create(L"11111111-0000-0000-0000-000000000001", L"First");
    ASSERT_NE(s, nullptr);
    // The second call uses a fresh name, so the id alone causes the refusal. The lookups below
    // then show that the first schema is still the one registered.
    EXPECT_EQ(Create(L"11111111-0000-0000-0000-000000000001", L"Again"), nullptr);
    EXPECT_EQ(Create(L"not a guid", L"Invalid"), nullptr);
    EXPECT_EQ(NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(ClassId(L"11111111-0000-0000-0000-000000000001")), s);
    EXPECT_EQ(NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemaByName(L"First"), s);

    // Makes the next schema creation fail once. The same id is then accepted on the second try,
    // which proves that a failed creation leaves no half-registered entry behind.
    vexo::FaultInjection::Get().FailNth("class-schema", 1);
    EXPECT_EQ(Create(L"11111111-0000-0000-0000-000000000002", L"Refused"), nullptr);
    EXPECT_NE(Create(L"11111111-0000-0000-0000-000000000002", L"Second"), nullptr);
}

TEST_F(Database, DerivationFollowsRegisteredParents)
{
    Create(L"22222222-0000-0000-0000-000000000001", L"Base");
    // The parent is given by id, and Base has to be registered first for the chain Derived, Base,
    // NdbObjectSchematic to be complete.
    Create(L"22222222-0000-0000-0000-000000000002", L"Derived", 64, ClassId(L"22222222-0000-0000-0000-000000000001"));
    auto* lib = NdbClassSchemaLibraryOfCode::GetInstance();
    // Derived names only Base as its parent, so this answer needs a walk over two steps. The last
    // check below makes sure that the relation does not hold in reverse.
    EXPECT_TRUE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000002"), vexo::NdbObjectSchematic::GetClassId()));
    EXPECT_TRUE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000002"), ClassId(L"22222222-0000-0000-0000-000000000001")));
    EXPECT_FALSE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000001"), ClassId(L"22222222-0000-0000-0000-000000000002")));
}

TEST_F(Database, PropertyRegistrationAnswers)
{
    // The object size of 40 is the bound for the offsets below: Elem ends at 24 + 8 = 32 and fits,
    // while Past would end at 36 + 8 = 44 and is refused.
    NdbClassSchema* s = Create(L"33333333-0000-0000-0000-000000000001", L"Props", 40);
    struct Case { const wchar_t* name; const wchar_t* type; std::size_t offset; int width; int answer; };
    // The rows build on each other and must stay in order. The second A is a duplicate only
    // because the first was accepted, and Doc may then use offset 16 because the refused row did
    // not claim it. Raw has the same offset and width as Elem, so its pointer type is what gets it
    // refused.
    const Case cases[] = {
        {L"A", L"double", 8, 8, vexo::NDB_PROPERTY_OK},
        {L"A", L"double", 16, 8, vexo::NDB_PROPERTY_DUPLICATE_NAME},
        {L"Doc", L"vexo::IDocument*", 16, 8, vexo::NDB_PROPERTY_OK},
        {L"Elem", L"vexo::IElement *", 24, 8, vexo::NDB_PROPERTY_OK},
        {L"Raw", L"tesk::StairData*", 24, 8, vexo::NDB_PROPERTY_RAW_POINTER},
        {L"Past", L"double", 36, 8, vexo::NDB_PROPERTY_OUT_OF_OBJECT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NdbClassSchema::AddPropertySchema(1, 2, 0, c.width, s, c.name, c.type, c.offset, 0x111), c.answer)
            << vexo::StringUtil::ToString(c.name);
    EXPECT_EQ(NdbClassSchema::AddPropertySchema(1, 2, 0, 8, nullptr, L"X", L"double", 0, 0x111), vexo::NDB_PROPERTY_NO_SCHEMA);
    // Refused rows leave no trace: of the six, A, Doc and Elem remain, in the order they were
    // added, which puts Elem at index 2.
    ASSERT_EQ(s->GetPropertySchemas().size(), 3u);
    EXPECT_EQ(s->GetPropertySchemas()[2].name, L"Elem");
}

TEST_F(Database, ChangeBookkeepingIsJournaledAndValidationCanBeSwitched)
{
    vexo::NdbObjectSchematic object;
    EXPECT_TRUE(vexo::NdbDataChangeUtils::ValidatePropertyChange(&object));
    // Switches the answer that validation gives from here on. The switch itself writes no journal
    // entry, so the four entries expected below come from two validations and two notifications.
    vexo::NdbDataChangeUtils::SetValidationAnswer(false);
    EXPECT_FALSE(vexo::NdbDataChangeUtils::ValidatePropertyChange(&object));
    vexo::NdbDataChangeUtils::NotifyElementPreChange(&object);
    vexo::NdbDataChangeUtils::NotifyElementPostChange(&object);
    const auto& e = vexo::HostJournal::Get().Entries();
    // Stops here on a wrong count. The refused validation is journaled like the granted one, and
    // the count holds only if the journal was empty when the test began.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"validate", "validate", "pre-change", "post-change"}));
    for (const auto& entry : e) EXPECT_EQ(entry.object, &object);
}

TEST_F(Database, HostClassesAnswerTheirKindByInternedPointer)
{
    vexo::NdbObjectSchematic object;
    EXPECT_EQ(object.QueryObject(vexo::NdbObjectSchematic::ClassType()), &object);
    EXPECT_EQ(object.QueryObject(vexo::NdbObject::ClassType()), &object);
    // Same characters at another address. QueryObject compares pointers, not text, so a caller
    // must pass what ClassType() returns; an equal string gets null.
    const std::string copy = "vexo::NdbObjectSchematic";
    EXPECT_EQ(object.QueryObject(copy.c_str()), nullptr);
    EXPECT_EQ(object.QueryObject(nullptr), nullptr);
    ASSERT_NE(vexo::NdbObjectSchematic::GetStaticClassSchema(), nullptr);
    EXPECT_EQ(vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(&object), vexo::NdbObjectSchematic::GetClassId().GetGuid());
    EXPECT_EQ(vexo::TypeNameUtils::Of<vexo::NdbObjectSchematic>(), "class vexo::NdbObjectSchematic");
}

TEST_F(Database, ArchiveFilesOfTheFirstVersionStillRead)
{
    // Written by the version 1 writer: two integer items, a digest of the records only.
    const std::string folder = vexo::testing::MakeTempFolder("archive-version-1");
    const std::string path = folder + "/old.archive";
    // Works on a copy because the test later changes the file with SQL, and the stored sample must
    // stay as it was written.
    std::filesystem::copy_file(std::string(OXA_TEST_DATA) + "/version-1-two-integers.archive", path);
    std::map<std::string, std::string> meta;
    std::vector<vexo::NdbArchiveObject> records;
    std::wstring error;
    ASSERT_TRUE(vexo::NdbArchiveFile::Read(path, meta, records, error)) << vexo::StringUtil::ToString(error);
    EXPECT_EQ(meta["version"], "1");
    EXPECT_EQ(meta["written-by"], "version 1");
    // Reading gives flat records linked by parent ids. The structure is checked before anything is
    // restored, and objects are then rebuilt starting from the top-level ids.
    vexo::NdbArchive archive(records);
    ASSERT_TRUE(archive.CheckStructure(error));
    std::vector<std::int64_t> values;
    for (std::int64_t id : archive.TopLevel()) {
        auto object = archive.Restore(id, error);
        ASSERT_NE(object, nullptr) << vexo::StringUtil::ToString(error);
        values.push_back(vexo::QueryAs<vexo::NdbInt64Item>(object.get())->Get());
    }
    // Order counts here: the top-level objects must come back in the sequence 42, -7.
    EXPECT_EQ(values, (std::vector<std::int64_t>{42, -7}));

    // Its digest still finds a changed record.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Read as a little-endian 64-bit integer the new bytes are 43, a well-formed value, so it is
    // the digest that has to reveal the change. Without an open transaction SQLite commits the
    // update at once, so it is in the file before the next Read.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE properties SET bytes = X'2B00000000000000' WHERE object = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(vexo::NdbArchiveFile::Read(path, meta, records, error));
    EXPECT_NE(error.find(L"does not match its digest"), std::wstring::npos) << vexo::StringUtil::ToString(error);
    // A folder is no archive file, and says so.
    EXPECT_FALSE(vexo::NdbArchiveFile::Read(folder, meta, records, error));
    EXPECT_NE(error.find(L"is a folder"), std::wstring::npos) << vexo::StringUtil::ToString(error);
}

// Records of a made-up shape: each holds objects in its property "Items".
vexo::NdbArchiveObject Record(std::int64_t id, std::int64_t parent, const wchar_t* slot = L"Items")
{
    vexo::NdbArchiveObject r;
    r.id = id;
    r.parent = parent;
    // Parent 0 marks a top-level record, and the slot argument is then ignored in favour of "top".
    r.slot = parent ? slot : L"top";
    vexo::NdbArchiveProperty items;
    items.ownerClass = L"Holder";
    items.name = L"Items";
    items.kind = vexo::NDB_PROPERTY_OWNER_VECTOR;
    vexo::NdbArchiveProperty value;
    value.ownerClass = L"Holder";
    value.name = L"Count";
    // Count is a plain value that cannot own objects. It gives the structure check a property that
    // exists but must still be refused as a slot, unlike a name that is absent altogether.
    value.kind = vexo::NDB_PROPERTY_VALUE;
    r.properties = {items, value};
    return r;
}

TEST_F(Database, ArchiveRecordsMustFormWholeObjects)
{
    std::vector<vexo::NdbArchiveObject> deep{Record(1, 0)};
    // Builds one chain in which each record sits in the one before. With the limit of 64 the ids
    // run to 66, which puts the last record 65 levels below the top.
    for (std::int64_t id = 2; id <= vexo::NdbArchive::kMaxNesting + 2; ++id) deep.push_back(Record(id, id - 1));
    // Dropping the last record leaves 65 in the chain, the top one and 64 levels below it, which
    // is the deepest shape still accepted.
    std::vector<vexo::NdbArchiveObject> deepest(deep.begin(), deep.end() - 1);
    struct Case { const char* what; std::vector<vexo::NdbArchiveObject> records; const wchar_t* reason; };
    // A null reason means the records must be accepted; otherwise the text is a fragment the error
    // has to contain. In the own-parent and loop rows each parent id does exist, so those faults
    // show only when the check follows the links and never arrives at a top-level record.
    const Case cases[] = {
        {"whole", {Record(1, 0), Record(2, 1), Record(3, 2), Record(4, 0)}, nullptr},
        {"as deep as allowed", deepest, nullptr},
        {"missing parent", {Record(1, 0), Record(2, 7)}, L"object 2 ({00000000-0000-0000-0000-000000000000}) belongs to object 7"},
        {"own parent", {Record(1, 0), Record(2, 2)}, L"object 2 ({00000000-0000-0000-0000-000000000000}) is reached from no top-level object"},
        {"parents in a loop", {Record(1, 0), Record(2, 3), Record(3, 2)}, L"its parents form a loop"},
        {"in a value", {Record(1, 0), Record(2, 1, L"Count")}, L"sits in object 1 ({00000000-0000-0000-0000-000000000000}).Count, which holds no objects"},
        {"in no property", {Record(1, 0), Record(2, 1, L"Gone")}, L".Gone, which holds no objects"},
        {"too deep", deep, L"nests deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        std::wstring error;
        const bool whole = vexo::NdbArchive(c.records).CheckStructure(error);
        EXPECT_EQ(whole, c.reason == nullptr) << c.what << ": " << vexo::StringUtil::ToString(error);
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.what << ": " << vexo::StringUtil::ToString(error);
        }
    }
}

} // namespace
