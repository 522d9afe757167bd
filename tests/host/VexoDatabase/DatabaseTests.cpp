#include "Testing/HostTesting.h"
#include "VexoDatabase/ClassId.h"
#include "VexoDatabase/DbObjectUtils.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDatabase/NdbHostClasses.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDatabase/TypeNameUtils.h"
#include "VexoDevService/StringUtil.h"

namespace {

using vexo::ClassId;
using vexo::NdbClassSchema;
using vexo::NdbClassSchemaLibraryOfCode;

class Database : public vexo::testing::HostTest {
protected:
    void TearDown() override
    {
        for (const ClassId& id : m_registered) NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(id);
        HostTest::TearDown();
    }
    NdbClassSchema* Create(const wchar_t* idText, const wchar_t* name, std::size_t size = 64,
                           const ClassId& parent = vexo::NdbObjectSchematic::GetClassId())
    {
        ClassId id(idText);
        NdbClassSchema* s = NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
            parent, id, L"vexo::NdbObjectSchematic", name, nullptr, vexo::GetHostModuleGuid(), L"Test", size);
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
    const ClassId id(L"6d90851e - a71d - 4011 - a036 - f2ea61584674");
    EXPECT_EQ(ClassId(id.GetGuid()), id);
    EXPECT_EQ(id.ToString(), L"{6D90851E-A71D-4011-A036-F2EA61584674}");
}

TEST_F(Database, ASchemaIsCreatedOncePerClassIdAndFoundByIdAndName)
{
    NdbClassSchema* s = Create(L"11111111-0000-0000-0000-000000000001", L"First");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Create(L"11111111-0000-0000-0000-000000000001", L"Again"), nullptr);
    EXPECT_EQ(Create(L"not a guid", L"Invalid"), nullptr);
    EXPECT_EQ(NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(ClassId(L"11111111-0000-0000-0000-000000000001")), s);
    EXPECT_EQ(NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemaByName(L"First"), s);

    vexo::FaultInjection::Get().FailNth("class-schema", 1);
    EXPECT_EQ(Create(L"11111111-0000-0000-0000-000000000002", L"Refused"), nullptr);
    EXPECT_NE(Create(L"11111111-0000-0000-0000-000000000002", L"Second"), nullptr);
}

TEST_F(Database, DerivationFollowsRegisteredParents)
{
    Create(L"22222222-0000-0000-0000-000000000001", L"Base");
    Create(L"22222222-0000-0000-0000-000000000002", L"Derived", 64, ClassId(L"22222222-0000-0000-0000-000000000001"));
    auto* lib = NdbClassSchemaLibraryOfCode::GetInstance();
    EXPECT_TRUE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000002"), vexo::NdbObjectSchematic::GetClassId()));
    EXPECT_TRUE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000002"), ClassId(L"22222222-0000-0000-0000-000000000001")));
    EXPECT_FALSE(lib->IsDerivedFrom(ClassId(L"22222222-0000-0000-0000-000000000001"), ClassId(L"22222222-0000-0000-0000-000000000002")));
}

TEST_F(Database, PropertyRegistrationAnswers)
{
    NdbClassSchema* s = Create(L"33333333-0000-0000-0000-000000000001", L"Props", 40);
    struct Case { const wchar_t* name; const wchar_t* type; std::size_t offset; int width; int answer; };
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
    ASSERT_EQ(s->GetPropertySchemas().size(), 3u);
    EXPECT_EQ(s->GetPropertySchemas()[2].name, L"Elem");
}

TEST_F(Database, ChangeBookkeepingIsJournaledAndValidationCanBeSwitched)
{
    vexo::NdbObjectSchematic object;
    EXPECT_TRUE(vexo::NdbDataChangeUtils::ValidatePropertyChange(&object));
    vexo::NdbDataChangeUtils::SetValidationAnswer(false);
    EXPECT_FALSE(vexo::NdbDataChangeUtils::ValidatePropertyChange(&object));
    vexo::NdbDataChangeUtils::NotifyElementPreChange(&object);
    vexo::NdbDataChangeUtils::NotifyElementPostChange(&object);
    const auto& e = vexo::HostJournal::Get().Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"validate", "validate", "pre-change", "post-change"}));
    for (const auto& entry : e) EXPECT_EQ(entry.object, &object);
}

TEST_F(Database, HostClassesAnswerTheirKindByInternedPointer)
{
    vexo::NdbObjectSchematic object;
    EXPECT_EQ(object.QueryObject(vexo::NdbObjectSchematic::ClassType()), &object);
    EXPECT_EQ(object.QueryObject(vexo::NdbObject::ClassType()), &object);
    const std::string copy = "vexo::NdbObjectSchematic";
    EXPECT_EQ(object.QueryObject(copy.c_str()), nullptr);
    EXPECT_EQ(object.QueryObject(nullptr), nullptr);
    ASSERT_NE(vexo::NdbObjectSchematic::GetStaticClassSchema(), nullptr);
    EXPECT_EQ(vexo::DbObjectUtils::GetClassGuidThroughBuiltInMethod(&object), vexo::NdbObjectSchematic::GetClassId().GetGuid());
    EXPECT_EQ(vexo::TypeNameUtils::Of<vexo::NdbObjectSchematic>(), "class vexo::NdbObjectSchematic");
}

} // namespace
