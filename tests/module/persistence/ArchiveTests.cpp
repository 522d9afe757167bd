// Module objects through the document archive: restored through their registered schemas.
#include "StairData.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoDevService/StringUtil.h"

namespace {

class StairDataArchive : public vexo::testing::HostTest {};

TEST_F(StairDataArchive, AStairDataObjectLoadsBackFieldByField)
{
    // Fields left unset here keep their defaults and are archived like the rest, which is why
    // StairTreadRealDepth is expected back as 275.0 at the end.
    tesk::StairData data;
    data.InsertPoint = 2;
    data.StairHeight = 3600.25;
    data.StairRiserNum = 22;
    data.StairTreadThickness = 31.5;
    data.StairNosing = 13.5;
    data.StairRiserThickness = 21.5;
    data.RiserType = 2;
    data.LandingThickness = 61.5;
    data.RightStairBeamOffset = -15.5;
    tesk::StairDataObject object;
    object.SetStairDataObj(data);

    std::vector<vexo::NdbArchiveObject> records;
    std::wstring error;
    // The steps below need the records, so a failure stops the test here and prints the error text
    // that Flatten filled in.
    ASSERT_TRUE(vexo::NdbArchive::Flatten(object, 0, L"object", 0, records, error)) << vexo::StringUtil::ToString(error);
    const std::string path = vexo::testing::MakeTempFolder("stair-archive") + "/stair.archive";
    ASSERT_TRUE(vexo::NdbArchiveFile::Write(path, {}, records, error));
    std::map<std::string, std::string> meta;
    std::vector<vexo::NdbArchiveObject> read;
    ASSERT_TRUE(vexo::NdbArchiveFile::Read(path, meta, read, error)) << vexo::StringUtil::ToString(error);

    // Built from the records read back from disk, not from those Flatten made, so the file format
    // is part of the round trip.
    vexo::NdbArchive archive(read);
    // Must hold before TopLevel()[0] is used: one flattened object is expected to give one
    // top-level entry.
    ASSERT_EQ(archive.TopLevel().size(), 1u);
    auto restored = archive.Restore(archive.TopLevel()[0], error);
    ASSERT_NE(restored, nullptr) << vexo::StringUtil::ToString(error);
    // A plain pointer into the object that restored holds, so restored has to stay alive until the
    // values are copied out by AsStairData.
    auto* back = vexo::QueryAs<tesk::StairDataObject>(restored.get());
    ASSERT_NE(back, nullptr);
    const tesk::StairData d = back->AsStairData();
    EXPECT_EQ(d.InsertPoint, 2);
    EXPECT_EQ(d.StairHeight, 3600.25);
    EXPECT_EQ(d.StairRiserNum, 22);
    EXPECT_EQ(d.StairTreadThickness, 31.5);
    EXPECT_EQ(d.StairNosing, 13.5);
    EXPECT_EQ(d.StairRiserThickness, 21.5);
    EXPECT_EQ(d.RiserType, 2);
    EXPECT_EQ(d.LandingThickness, 61.5);
    EXPECT_EQ(d.RightStairBeamOffset, -15.5);
    EXPECT_EQ(d.StairTreadRealDepth, 275.0);
}

TEST_F(StairDataArchive, ARecordOfAnotherShapeIsRefused)
{
    tesk::StairDataObject object;
    std::vector<vexo::NdbArchiveObject> records;
    std::wstring error;
    ASSERT_TRUE(vexo::NdbArchive::Flatten(object, 0, L"object", 0, records, error));
    // damage edits one property of a record in place; reason is a fragment that the error text
    // must contain, not the whole message.
    struct Case { const char* what; std::function<void(vexo::NdbArchiveProperty&)> damage; const wchar_t* reason; };
    // Each row spoils one aspect of the same double property and leaves the others as they were.
    // Changing the type text alone therefore reports float with the untouched width of 8 bytes,
    // and changing the width alone reports double with 4 bytes.
    const Case cases[] = {
        {"type text", [](vexo::NdbArchiveProperty& p) { p.typeText = L"float"; }, L"stored as float (8 bytes)"},
        {"width", [](vexo::NdbArchiveProperty& p) { p.bytes.resize(3); }, L"wrong size"},
        // The value's bytes intact: the stored width alone tells the record is of another shape.
        {"stored width", [](vexo::NdbArchiveProperty& p) { p.width = 4; }, L"stored as double (4 bytes) but is registered as double (8 bytes)"},
        {"name", [](vexo::NdbArchiveProperty& p) { p.name = L"Gone"; }, L"not registered"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one damage cannot hide behind or add to the one
        // before.
        std::vector<vexo::NdbArchiveObject> bad = records;
        // The expected messages speak of a double, so the property at index 1 has to be one before
        // it is damaged.
        ASSERT_EQ(bad[0].properties[1].typeText, L"double");
        c.damage(bad[0].properties[1]);
        vexo::NdbArchive archive(bad);
        // Emptied so that the reason found below can only come from this Restore and not from the
        // previous case.
        error.clear();
        EXPECT_EQ(archive.Restore(1, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.what << ": " << vexo::StringUtil::ToString(error);
    }
    std::vector<vexo::NdbArchiveObject> unknown = records;
    // Only the class id is replaced, by a well-formed id that no class here registers. The
    // properties stay intact, so it is the class and not a property that has no schema.
    unknown[0].classId = vexo::ClassId(L"01234567-89AB-4CDE-8F01-23456789ABCD");
    EXPECT_EQ(vexo::NdbArchive(unknown).Restore(1, error), nullptr);
    EXPECT_NE(error.find(L"not registered"), std::wstring::npos);
}

} // namespace
