/*
 * Checks how a stair object keeps its record of dimensions: the schema it registers, its defaults,
 * the journal entries its writes leave, copying, and creation through the factory.
 * DistinctStairData supplies a record filled with test values, and kProperties lists the
 * properties in persisted order with a reader for each, so that schema and records can be walked
 * side by side. Values go in through SetStairDataObj and come back through AsStairData, or
 * straight from the object's bytes at the offset in the schema. The host journal is shared by all
 * objects, and constructing one already writes to it, so a test clears it just before the step it
 * wants to measure.
 */
#include "StairData.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"

#include <cstring>

namespace {

using tesk::StairData;
using tesk::StairDataObject;

// Exposes the protected accessors of one property to the tests.
struct StairDataObjectProbe : StairDataObject {
    using StairDataObject::GetStairHeight__;
    using StairDataObject::GetStairHeightFW__;
    using StairDataObject::SetStairHeight__;
};

// A record whose every field differs from its default and from every other field, so that a
// value found in the wrong property gives itself away.
StairData DistinctStairData()
{
    // A field added to StairData needs a value here and a row in kProperties; without the row, the
    // comparisons below pass over it.
    StairData d;
    d.InsertPoint = 2;
    d.StairHeight = 3600.5;
    d.StairWidth = 2400.25;
    d.FlightWidth = 1100.125;
    d.LandingWidth = 1200.0625;
    d.StairRiserNum = 22;
    d.UpsideRiserNum = 10;
    d.UndersideRiserNum = 12;
    // Not the quotient of the values above, since 3600.5 / 22 is about 163.66. An object that
    // worked the riser height out again would therefore be noticed.
    d.StairRiserHeight = 163.5;
    d.StairTreadDepth = 280.5;
    d.LandingTopOffset = 11.5;
    d.LandingBottomOffset = 12.5;
    d.StairTreadThickness = 31.5;
    d.StairNosing = 13.5;
    d.StairRiserThickness = 21.5;
    d.RiserType = 2;
    d.LandingThickness = 61.5;
    d.StairBeamType = 1;
    d.StairBeamHeight = 301.5;
    d.StairBeamWidth = 51.5;
    d.FlightStructureDepth = 151.5;
    d.LandingStructureDepth = 152.5;
    d.LeftStairBeamOffset = 14.5;
    d.RightStairBeamOffset = 15.5;
    d.StairTreadRealDepth = 294.0;
    return d;
}

// field returns a double for both property types, so one comparison serves all rows. A double
// holds every int32_t exactly, so nothing is lost.
struct PropertyRow {
    const wchar_t* name;
    const wchar_t* type;
    double (*field)(const StairData&);
};

// The empty wide literal in front turns the field's name into a wide string. ROW(L"double",
// StairWidth) thus gives the name L"StairWidth", the type L"double" and a lambda that reads
// d.StairWidth; having no capture, it converts to the function pointer.
#define ROW(type, field) {L"" #field, type, [](const StairData& d) { return static_cast<double>(d.field); }}
// The persisted order: rows 13 to 17 differ from the field order of StairData.
const PropertyRow kProperties[] = {
    ROW(L"int32_t", InsertPoint),         ROW(L"double", StairHeight),          ROW(L"double", StairWidth),
    ROW(L"double", FlightWidth),          ROW(L"double", LandingWidth),         ROW(L"int32_t", StairRiserNum),
    ROW(L"int32_t", UpsideRiserNum),      ROW(L"int32_t", UndersideRiserNum),   ROW(L"double", StairRiserHeight),
    ROW(L"double", StairTreadDepth),      ROW(L"double", LandingTopOffset),     ROW(L"double", LandingBottomOffset),
    ROW(L"double", StairRiserThickness),  ROW(L"double", StairTreadThickness),  ROW(L"double", StairNosing),
    ROW(L"double", LandingThickness),     ROW(L"int32_t", RiserType),           ROW(L"int32_t", StairBeamType),
    ROW(L"double", StairBeamHeight),      ROW(L"double", StairBeamWidth),       ROW(L"double", FlightStructureDepth),
    ROW(L"double", LandingStructureDepth), ROW(L"double", LeftStairBeamOffset), ROW(L"double", RightStairBeamOffset),
    ROW(L"double", StairTreadRealDepth),
};
#undef ROW

// The value of a property read from the object's bytes at its registered offset.
double ReadAtOffset(const StairDataObject& object, const vexo::NdbPropertySchema& p)
{
    // The offset counts bytes from the start of the StairDataObject, hence the cast to char before
    // adding.
    const char* base = reinterpret_cast<const char*>(&object) + p.offset;
    if (p.typeText == L"double") {
        double v;
        // Copying the bytes avoids reading the memory through a pointer of another type, which the
        // language does not allow in general.
        std::memcpy(&v, base, sizeof v);
        return v;
    }
    // Whatever is not a double is read as a 32-bit integer, which fits because the table knows
    // only these two types.
    std::int32_t v;
    std::memcpy(&v, base, sizeof v);
    return v;
}

void ExpectEqualRecords(const StairData& a, const StairData& b)
{
    // Compares exactly, without tolerance, because the values are only stored and copied and never
    // calculated.
    for (const PropertyRow& row : kProperties) EXPECT_EQ(row.field(a), row.field(b)) << vexo::StringUtil::ToString(row.name);
}

class StairDataObjectTest : public vexo::testing::HostTest {};

TEST_F(StairDataObjectTest, SchemaCarriesTheModuleIdentityAndEveryPropertyInOrder)
{
    const vexo::NdbClassSchema* s = StairDataObject::GetStaticClassSchema();
    ASSERT_NE(s, nullptr);
    // Compares pointers: the class and the library must share one schema, not hold two equal ones.
    EXPECT_EQ(vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(StairDataObject::GetClassId()), s);
    EXPECT_EQ(s->GetParentClassId(), vexo::NdbObjectSchematic::GetClassId());
    EXPECT_EQ(s->GetClassId(), vexo::ClassId(L"{DE7D3FD9-9847-4E79-9802-7C1DDDA0F3E6}"));
    EXPECT_EQ(s->GetParentClassName(), L"vexo::NdbObjectSchematic");
    EXPECT_EQ(s->GetClassName(), L"StairDataObject");
    EXPECT_EQ(vexo::GuidUtils::ToString(s->GetModuleGuid()), L"{59D14F13-2E68-41E4-A5FC-4C94D8D202ED}");
    EXPECT_EQ(s->GetModuleName(), L"OxaArchitectureFamily");
    EXPECT_EQ(s->GetObjectSize(), sizeof(StairDataObject));

    StairDataObject object;
    // Filled with the test values so that a wrong offset, which lands on another member, is likely
    // to read a different number.
    object.SetStairDataObj(DistinctStairData());
    const StairData expected = DistinctStairData();
    const auto& props = s->GetPropertySchemas();
    // The loop uses one index for both lists, so their sizes must agree before it starts.
    ASSERT_EQ(props.size(), std::size(kProperties));
    for (std::size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(vexo::StringUtil::ToString(kProperties[i].name));
        EXPECT_EQ(props[i].name, kProperties[i].name);
        EXPECT_EQ(props[i].typeText, kProperties[i].type);
        const bool isDouble = props[i].typeText == L"double";
        EXPECT_EQ(props[i].kind, 1);
        EXPECT_EQ(props[i].numberKind, isDouble ? 2 : 9);
        EXPECT_EQ(props[i].integerBase, isDouble ? 0 : 1);
        EXPECT_EQ(props[i].width, isDouble ? 8 : 4);
        EXPECT_EQ(props[i].flags, 0x111u);
        // The registered offset is where the member really lies.
        EXPECT_EQ(ReadAtOffset(object, props[i]), kProperties[i].field(expected));
    }
}

TEST_F(StairDataObjectTest, DefaultsOfTheRecord)
{
    const StairData d;
    EXPECT_EQ(d.StairRiserNum, 18);
    EXPECT_EQ(d.UpsideRiserNum, 9);
    EXPECT_EQ(d.UndersideRiserNum, 9);
    // Derived from the other defaults it would be 3000.0 / 18, about 166.67.
    EXPECT_EQ(d.StairRiserHeight, 0.0); // not derived from height and riser count
    EXPECT_EQ(d.StairTreadDepth, d.StairTreadRealDepth);
    EXPECT_EQ(d.StairTreadRealDepth, 275.0);
    EXPECT_EQ(d.StairHeight, 3000.0);
    EXPECT_EQ(d.StairWidth, 2250.0);
    EXPECT_EQ(d.LandingThickness, 60.0);
    EXPECT_EQ(d.StairBeamHeight, 300.0);
    EXPECT_EQ(d.StairBeamWidth, 50.0);
    EXPECT_EQ(d.FlightStructureDepth, 150.0);
    EXPECT_EQ(d.RiserType, 0);
    EXPECT_EQ(d.InsertPoint, 0);
}

TEST_F(StairDataObjectTest, EveryWriteIsOneValidationPreChangeAndPostChange)
{
    StairDataObjectProbe probe;
    // Constructing the probe has already written its defaults to the journal; they are removed so
    // that only the one write is seen.
    vexo::HostJournal::Get().Clear();
    probe.SetStairHeight__(1234.0);
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    EXPECT_EQ(probe.GetStairHeight__(), 1234.0);

    // A refusing validation is not consulted: the write still happens with all three.
    vexo::HostJournal::Get().Clear();
    // The answer stays in force for the rest of the test, so the write through GetStairHeightFW__
    // below also happens under a refusal.
    vexo::NdbDataChangeUtils::SetValidationAnswer(false);
    probe.SetStairHeight__(99.0);
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    EXPECT_EQ(probe.GetStairHeight__(), 99.0);

    vexo::HostJournal::Get().Clear();
    // The accessor is called first and the value is assigned to what it returns. The journal
    // therefore gets the validation and the pre-change, but nothing after the assignment.
    probe.GetStairHeightFW__() = 7.0;
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"validate", "pre-change"}));
    EXPECT_EQ(probe.GetStairHeight__(), 7.0);
    // The journal holds base-class pointers, so the probe's address is converted to the same type
    // before comparing.
    for (const auto& e : vexo::HostJournal::Get().Entries())
        EXPECT_EQ(e.object, static_cast<const vexo::NdbObject*>(&probe));
}

TEST_F(StairDataObjectTest, ConstructionWritesEveryPropertyCopyingWritesNone)
{
    StairDataObject object;
    const auto kinds = vexo::testing::JournalKinds();
    // Three entries for each of the 25 properties make 75. The size is asserted first because the
    // loop reads three entries at a time.
    ASSERT_EQ(kinds.size(), 3 * std::size(kProperties));
    for (std::size_t i = 0; i < kinds.size(); i += 3)
        EXPECT_EQ((std::vector<std::string>{kinds[i], kinds[i + 1], kinds[i + 2]}),
                  (std::vector<std::string>{"validate", "pre-change", "post-change"}));
    ExpectEqualRecords(object.AsStairData(), StairData());

    // Values other than the defaults are needed here, or a copy that took over nothing would look
    // correct.
    object.SetStairDataObj(DistinctStairData());
    vexo::HostJournal::Get().Clear();
    StairDataObject copy(object);
    StairDataObject assigned;
    // Constructing assigned has just written its defaults to the journal. After this second
    // clearing, only the assignment and the move construction can leave entries.
    vexo::HostJournal::Get().Clear();
    assigned = copy;
    StairDataObject moved(std::move(copy));
    EXPECT_TRUE(vexo::HostJournal::Get().Entries().empty());
    ExpectEqualRecords(assigned.AsStairData(), DistinctStairData());
    ExpectEqualRecords(moved.AsStairData(), DistinctStairData());

    // The object still holds the test values at this point, so equality with a default record
    // shows that they were overwritten.
    assigned.InitializeObject();
    ExpectEqualRecords(assigned.AsStairData(), StairData());
}

TEST_F(StairDataObjectTest, FactoryObjectsHoldTheDefaultsAndAnswerTheirKind)
{
    auto object = StairDataObject::GetStaticClassSchema()->CreateObject();
    ASSERT_NE(object, nullptr);
    // The factory's result is known only by its base type; QueryAs gives the stair type, or null
    // if the object is of another kind.
    auto* stairData = vexo::QueryAs<StairDataObject>(object.get());
    ASSERT_NE(stairData, nullptr);
    ExpectEqualRecords(stairData->AsStairData(), StairData());

    // QueryObject compares interned pointers: an equal text elsewhere is not the class type.
    const std::string sameText(StairDataObject::ClassType());
    // The string holds its own copy of the text, so its address differs from that of the class
    // type although the characters are equal.
    EXPECT_EQ(object->QueryObject(sameText.c_str()), nullptr);
    EXPECT_EQ(object->QueryObject(nullptr), nullptr);
    EXPECT_EQ(object->QueryObject(vexo::NdbObjectSchematic::ClassType()), object.get()); // the base answers
    EXPECT_STREQ(object->ObjectKind(), "tesk::StairDataObject");
    EXPECT_TRUE(object->CheckClassInheritanceRelationship());
}

TEST_F(StairDataObjectTest, SetStairDataObjPutsEachFieldIntoThePropertyOfItsName)
{
    StairDataObject object;
    object.SetStairDataObj(DistinctStairData());
    const StairData back = object.AsStairData();
    // These fields have another order in the schema than in the record. Copied by position, the
    // tread thickness of 31.5 would land in StairRiserThickness, which comes first in the schema.
    // The numbers are written out so that the check does not depend on the table.
    EXPECT_EQ(back.StairTreadThickness, 31.5);
    EXPECT_EQ(back.StairNosing, 13.5);
    EXPECT_EQ(back.StairRiserThickness, 21.5);
    EXPECT_EQ(back.RiserType, 2);
    EXPECT_EQ(back.LandingThickness, 61.5);
    ExpectEqualRecords(back, DistinctStairData());
}

} // namespace
