// Document files as outside input: a good family file, edited with SQL the way someone with a
// database tool would (digest written anew), must be refused with the reason, never half loaded.
#include "FamStairStep.h"
#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbArchiveFile.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using vexo::StringUtil;

std::string Narrow(const std::wstring& s) { return StringUtil::ToString(s); }

// Reads in binary mode so that no line-end translation alters the bytes compared. A file that
// cannot be opened gives an empty vector rather than an error.
std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Writes two upper-case digits per byte, as an SQL blob literal X'...' needs: 0x0A becomes 0A, not
// A. The buffer holds the two digits and the terminating zero.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char buf[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

// SetUp saves a good family file and reads its raw records back. The tests take record and element
// ids from those records to build SQL, and Craft applies that SQL to a copy, so the good file
// itself stays unchanged for a whole test.
class CraftedFiles : public vexo::testing::HostTest {
protected:
    // A stair-step family: default planes, views and the sketch edit mode, step parameters with a
    // formula, the stair step, and a sketch with one line.
    void SetUp() override
    {
        // The base set-up goes first, before any document is created.
        HostTest::SetUp();
        folder = vexo::testing::MakeTempFolder("crafted-files");
        good = folder + "/good" + vexo::DocumentFile::FamilyDocumentSuffix();
        auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_STAIR, L"step");
        ASSERT_NE(doc, nullptr);
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc.get());
        // Adds one family parameter. The value is set only when the formula is empty, so the 0
        // passed with a formula is ignored. The check reads the first character, so formula must
        // not be null.
        auto add = [&](const vexo::IParameterDefinition* builtIn, double value, const wchar_t* formula) {
            auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), builtIn, tesk::FPT_Length, true, formula);
            ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
            if (!*formula) {
                ASSERT_TRUE(fm->SetDoubleValue(d, value));
            }
        };
        // The third parameter's formula names the first two, which exist by the time it is added.
        // With these values it stands for 1800 / 12 = 150. The cases below break this formula or
        // close it into a cycle.
        add(GetParamDef_StairStepHeightBuiltInParameter(), 1800, L"");
        add(GetParamDef_StairStepStairRiserNumBuiltInParameter(), 12, L"");
        add(GetParamDef_StairStepStairRiserHeightBuiltInParameter(), 0, L"StairStepHeight / StairStepStairRiserNum");
        ASSERT_NE(tesk::FamStairStep::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, vexo::Coordinate3d(),
                                             tesk::StairStepData()),
                  nullptr);
        tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
        ASSERT_NE(plane, nullptr);
        tesk::FamilySketch2D* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
        ASSERT_NE(sketch, nullptr);
        // The line refers to its sketch and plane by element id, which gives the crafted files a
        // stored reference to leave dangling.
        ASSERT_NE(tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(), {0, 0, 0},
                                                    {1000, 0, 0}),
                  nullptr);
        std::wstring error;
        ASSERT_TRUE(vexo::DocumentFile::Save(*doc, good, &error)) << Narrow(error);
        std::map<std::string, std::string> meta;
        // The records are read from the saved file and not taken from the document in memory, so
        // their ids are the ones the SQL statements will find in the tables.
        ASSERT_TRUE(vexo::NdbArchiveFile::Read(good, meta, records, error)) << Narrow(error);
    }

    // Gives the first record of the class. When there is none, the test is marked as failed and
    // the first record stands in, because a reference must be returned; records must therefore not
    // be empty. The reference points into the fixture's vector.
    const vexo::NdbArchiveObject& RecordOf(const vexo::ClassId& classId) const
    {
        for (const auto& r : records)
            if (r.classId == classId) return r;
        ADD_FAILURE() << "no record of class " << Narrow(classId.ToString());
        return records.front();
    }
    // Works like RecordOf for one property: a missing name fails the test and yields the first
    // property, so the record needs at least one.
    static const vexo::NdbArchiveProperty& PropertyOf(const vexo::NdbArchiveObject& record, const wchar_t* name)
    {
        for (const auto& p : record.properties)
            if (p.name == name) return p;
        ADD_FAILURE() << "no property " << Narrow(name);
        return record.properties.front();
    }
    // The element id is a property value inside the record. It is a different number from the
    // record id that Id returns, and the two must not be swapped in the SQL.
    std::int64_t ElementIdOf(const vexo::ClassId& classId) const { return PropertyOf(RecordOf(classId), L"ElementId").integer; }
    // The record id, as text for a statement: it matches objects.id and properties.object.
    std::string Id(const vexo::ClassId& classId) const { return std::to_string(RecordOf(classId).id); }
    // The record of the definition element named `name`.
    std::string DefinitionRecord(const char* name) const
    {
        // Returns a subselect in parentheses, to be placed after "object =" in a larger statement.
        // The name goes between single quotes as it is, so it must not contain one.
        return std::string("(SELECT object FROM properties WHERE owner_class = 'ElementDefaultImpl<IElement>' AND name = 'Name' "
                           "AND text = '") + name + "')";
    }

    // A copy of the good file with `sql` applied, its digest written anew when `reseal`.
    std::string Craft(const std::string& sql, bool reseal = true) const
    {
        const std::string path = folder + "/crafted" + vexo::DocumentFile::FamilyDocumentSuffix();
        // Each call writes to the same path, so an earlier crafted file is replaced and
        // overwriting has to be allowed. A caller must be done with one crafted file before asking
        // for the next.
        std::filesystem::copy_file(good, path, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        // SQLite leaves the message null on success, and a null C string must not be streamed,
        // hence the fallback to an empty text.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "") << "\n" << sql;
        // An UPDATE whose WHERE matches no row still succeeds in SQLite. Without this check, a
        // misspelt name would leave the copy good and the case would test nothing.
        EXPECT_GT(sqlite3_changes(db), 0) << "the statement changed nothing: " << sql;
        sqlite3_free(message);
        // The connection is closed before Reseal works on the same file through its path.
        sqlite3_close(db);
        std::wstring error;
        if (reseal) {
            // With a fresh digest the file gets past the digest check, so the refusal comes from
            // the content check that the case is about.
            EXPECT_TRUE(vexo::NdbArchiveFile::Reseal(path, error)) << Narrow(error);
        }
        return path;
    }

    std::string folder, good;
    std::vector<vexo::NdbArchiveObject> records;
};

TEST_F(CraftedFiles, EachCraftedFileIsRefusedWithItsReason)
{
    const vexo::ClassId step = tesk::FamStairStep::GetClassId();
    const vexo::ClassId line = tesk::Family2DSketchLine::GetClassId();
    const std::string stepId = Id(step);
    // The %s is a plain marker that withId replaces in the string, not a printf format. For
    // example, withId("0") yields SET integer = 0 for the step's ElementId property.
    const std::string elementIdOfStep = "UPDATE properties SET integer = %s WHERE object = " + stepId + " AND name = 'ElementId'";
    auto withId = [&](const std::string& value) {
        std::string sql = elementIdOfStep;
        return sql.replace(sql.find("%s"), 2, value);
    };
    // Serves two cases: given to the step it makes a duplicate id, and given to CurrentTypeId it
    // names an element that exists but is no family type.
    const std::string familyId = std::to_string(ElementIdOf(tesk::FamilyElement::GetClassId()));
    // The marker stands inside SQL quotes, so a formula put there must not contain a single quote.
    const std::string riserHeightFormula =
        "UPDATE properties SET text = '%s' WHERE name = 'Formula' AND object = " + DefinitionRecord("StairStepStairRiserHeight");
    auto riserHeightAs = [&](const std::string& formula) {
        std::string sql = riserHeightFormula;
        return sql.replace(sql.find("%s"), 2, formula);
    };
    // NaN in the step's base origin x, +inf in the line's end x (little-endian doubles).
    std::vector<std::uint8_t> baseCoord = PropertyOf(RecordOf(step), L"BaseCoord").bytes;
    // 96 bytes are twelve doubles. The blob written back keeps this length, so that the record has
    // the right shape and only a value in it is wrong.
    ASSERT_EQ(baseCoord.size(), 96u);
    // Read from the last byte to the first, these are 0x7FF8000000000000 and 0x7FF0000000000000.
    // Both have all exponent bits set; the extra bit makes the first a NaN, and its absence makes
    // the second infinity.
    const std::vector<std::uint8_t> nan{0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, inf{0, 0, 0, 0, 0, 0, 0xF0, 0x7F};
    // Replaces only the first eight bytes, so the other eleven doubles keep the values that were
    // saved.
    std::copy(nan.begin(), nan.end(), baseCoord.begin());
    // Two doubles, 16 bytes: x becomes infinite below and y stays zero.
    std::vector<std::uint8_t> lineEnd(16, 0);
    std::copy(inf.begin(), inf.end(), lineEnd.begin());
    // Goes from the definition's name to its record and from there to its element id, because
    // parameter values refer to their definition by element id and not by record id.
    const std::string heightDefinitionId =
        "(SELECT integer FROM properties WHERE object = " + DefinitionRecord("StairStepHeight") + " AND name = 'ElementId')";

    // One statement per case; reason is a part of the error text. Only the last row leaves the
    // digest as it was, because there the digest check itself has to refuse the file.
    struct Case { const char* what; std::string sql; bool reseal; std::wstring reason; };
    // The id 999999 stands for an element or object that the file does not hold. In the cyclic
    // case the height becomes riser height * 2 while the riser height is still height / riser
    // number, so each needs the other. The NaN parameter case finds records whose DefinitionId is
    // that of StairStepHeight, then their child objects, and changes the ParameterValueDouble
    // among those.
    const Case cases[] = {
        {"id 2^63-1", withId("9223372036854775807"), true, L"beyond the largest id a document holds"},
        {"duplicate id", withId(familyId), true, L"is stored twice"},
        {"id 0", withId("0"), true, L"has the element id 0, which is no valid id"},
        {"dangling current type", "UPDATE properties SET integer = 999999 WHERE name = 'CurrentTypeId'", true,
         L"CurrentTypeId names element 999999, which the file does not hold"},
        {"current type of another class", "UPDATE properties SET integer = " + familyId + " WHERE name = 'CurrentTypeId'",
         true, L"current type names element " + std::wstring(familyId.begin(), familyId.end()) + L", which is no family type"},
        {"missing parent", "UPDATE objects SET parent = 999999 WHERE id = " + stepId, true,
         L"(FamStairStep) belongs to object 999999, which the file does not hold"},
        {"parent loop", "UPDATE objects SET parent = id WHERE id = " + stepId, true, L"its parents form a loop"},
        {"dangling sketch reference",
         "UPDATE properties SET integer = 999999 WHERE object = " + Id(line) + " AND name = 'SketchId'", true,
         L"ExternalObject.SketchId names element 999999"},
        {"dangling id in a list",
         "UPDATE properties SET integer = 999999 WHERE owner_class = 'NdbElementIdItem' AND object IN "
         "(SELECT id FROM objects WHERE slot = 'CurveIds')",
         true, L"CurveIds[0].Id names element 999999"},
        {"cyclic formula",
         "UPDATE properties SET text = 'StairStepStairRiserHeight*2' WHERE name = 'Formula' AND object = " +
             DefinitionRecord("StairStepHeight"),
         true, L"the formulas form a cycle"},
        {"unknown name in a formula", riserHeightAs("Nope/2"), true, L"names the unknown parameter Nope"},
        {"assignment in a formula", riserHeightAs("StairStepHeight=1"), true, L"assigns"},
        {"two parameters of one name",
         "UPDATE properties SET text = 'StairStepHeight' WHERE owner_class = 'ElementDefaultImpl<IElement>' AND "
         "name = 'Name' AND text = 'StairStepStairRiserNum'",
         true, L"two family parameters are named StairStepHeight"},
        {"NaN parameter value",
         "UPDATE properties SET bytes = X'" + Hex(nan) +
             "' WHERE owner_class = 'ParameterValueDouble' AND object IN (SELECT id FROM objects WHERE parent IN "
             "(SELECT object FROM properties WHERE name = 'DefinitionId' AND integer = " + heightDefinitionId + "))",
         true, L"the parameter StairStepHeight holds nan, which is no finite number"},
        {"NaN base coordinate", "UPDATE properties SET bytes = X'" + Hex(baseCoord) + "' WHERE name = 'BaseCoord'", true,
         L"(FamStairStep): BaseCoord holds nan, which is no finite number"},
        {"infinite sketch point",
         "UPDATE properties SET bytes = X'" + Hex(lineEnd) + "' WHERE object = " + Id(line) + " AND name = 'End'", true,
         L"ExternalObject.End holds inf"},
        {"meta changed", "UPDATE meta SET value = 'project' WHERE key = 'document-kind'", false,
         L"does not match its digest"},
    };
    for (const Case& c : cases) {
        const std::string path = Craft(c.sql, c.reseal);
        std::wstring error;
        // A null result alone could have another cause, so the reason is checked as well. The
        // message is declared afresh for each case and cannot carry over.
        EXPECT_EQ(vexo::DocumentFile::Load(path, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.what << ": " << Narrow(error);
    }

    // The good file still loads, and saves back to the same bytes.
    std::wstring error;
    // Loading the untouched file shows that the refusals above come from the edits and not from
    // something in the family itself.
    auto loaded = vexo::DocumentFile::Load(good, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    const std::string again = folder + "/again" + vexo::DocumentFile::FamilyDocumentSuffix();
    ASSERT_TRUE(vexo::DocumentFile::Save(*loaded, again, &error)) << Narrow(error);
    // Equal bytes mean more than equal content: loading must lose nothing, and saving must write
    // the same document in the same way each time.
    EXPECT_EQ(Bytes(again), Bytes(good));
}

TEST_F(CraftedFiles, IdsAfterALoadedIdNearTheLimitAreFreshAndFree)
{
    // The step gets the second-largest id allowed, which leaves exactly one free id above it.
    // Counting upwards can therefore serve one new element and no more.
    const std::string path = Craft("UPDATE properties SET integer = " + std::to_string(vexo::ElementId::MaxValue - 1) +
                                   " WHERE object = " + Id(tesk::FamStairStep::GetClassId()) + " AND name = 'ElementId'");
    std::wstring error;
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    // Starts with the ids of the loaded elements and grows with each new one, so the loop also
    // notices two new elements that share an id.
    std::set<vexo::ElementId> taken;
    for (const vexo::IElement* e : loaded->GetAllElements()) taken.insert(e->GetElementId());
    // Confirms that the edited id was loaded and belongs to the step; otherwise the ids below
    // would not be tested near the limit.
    ASSERT_NE(vexo::DocUtil::GetElement<tesk::FamStairStep>(loaded.get(), vexo::ElementId(vexo::ElementId::MaxValue - 1)), nullptr);

    // The first new element takes the last id of the range; the next ones take free ids.
    std::vector<vexo::ElementId> ids;
    for (const wchar_t* name : {L"P1", L"P2", L"P3"}) {
        auto* d = tesk::IFamilyParameterDefinition::Create(loaded.get(), name, tesk::FPT_Length, true, L"");
        ASSERT_NE(d, nullptr) << Narrow(name);
        // Looking the new id up has to give the new element. Had the id been in use already, the
        // lookup could give the older one.
        EXPECT_EQ(loaded->GetElement(d->GetElementId()), d->GetElement());
        EXPECT_EQ(d->GetName(), name);
        EXPECT_TRUE(d->GetElementId().IsInDocumentRange());
        // insert reports false in second when the id was already in the set.
        EXPECT_TRUE(taken.insert(d->GetElementId()).second) << "id " << d->GetElementId().AsInt64() << " was taken";
        ids.push_back(d->GetElementId());
    }
    EXPECT_EQ(ids[0].AsInt64(), vexo::ElementId::MaxValue);
    // Holds only if each of the three creations added exactly one element and no loaded element
    // was replaced or lost.
    EXPECT_EQ(loaded->GetAllElements().size(), taken.size());
    // A wanted id beyond the range is refused.
    EXPECT_FALSE(loaded->AddElement(vexo::NdbClassSchemaLibraryOfCode::GetInstance()->CreateObject(
                                        tesk::FamilyParameterDefinition::GetClassId()),
                                    vexo::ElementId(vexo::ElementId::MaxValue + 1))
                     .GetIsValidId());
}

} // namespace
