// The persisted mirrors of the railing type: schemas, conversions and the rebuilt lists.
#include "RailingData.h"
#include "RailingTextCheck.h"
#include "StairData.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDevService/TranslatorManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tesk::BanisterDataObj;
using tesk::HandRailDataObj;
using tesk::RailingData;
using tesk::RailingDataObject;

// Gives the tests the railing type an object describes: the lists element by element, the
// scalars through their accessors.
struct RailingDataObjectProbe : RailingDataObject {
    using RailingDataObject::GetBraceStyleItems__;
    using RailingDataObject::GetHandRailItems__;
    using RailingDataObject::GetHandRailItemsFW__;
    using RailingDataObject::GetOffsetRevert__;
    using RailingDataObject::GetStyleUnitItems__;

    // Starts from a default RailingData and overwrites it field by field from the object, so a
    // field left out here keeps its default. With DistinctRailingData as input, whose values are
    // meant to differ from the defaults, the comparison then reports that field by name. A new
    // scalar in the railing type needs a line here too.
    RailingData Described() const
    {
        RailingData d;
        // A default RailingData already holds items, so the three lists are emptied before the
        // stored items are appended. Without the clear, the defaults would stand in front and the
        // comparison would fail.
        d.HandRailItems.clear();
        for (const HandRailDataObj& h : GetHandRailItems__()) d.HandRailItems.push_back(h.AsHandRailItem());
        d.BraceStyleItems.clear();
        for (const BanisterDataObj& p : GetBraceStyleItems__()) d.BraceStyleItems.push_back(p.AsBalusterItem());
        d.StyleUnitItems.clear();
        for (const BanisterDataObj& b : GetStyleUnitItems__()) d.StyleUnitItems.push_back(b.AsBalusterItem());
        d.CutPosStyle = GetCutPosStyle__();
        d.CutBraceStyle = GetCutBraceStyle__();
        d.AlignStyleItem = GetAlignStyleItem__();
        d.ExceedFillStyle = GetExceedFillStyle__();
        d.CutPosStyleAngle = GetCutPosStyleAngle__();
        d.CutBraceStyleAngle = GetCutBraceStyleAngle__();
        d.ExceedFillStyleDist = GetExceedFillStyleDist__();
        d.PlaceMode = GetPlaceMode__();
        d.RiserHeight = GetRiserHeight__();
        d.UpsideRiserNum = GetUpsideRiserNum__();
        d.UndersideRiserNum = GetUndersideRiserNum__();
        d.LandingWidth = GetLandingWidth__();
        d.TreadDepth = GetTreadDepth__();
        // The object keeps this value as a one-byte number and the railing type as a bool, hence
        // the comparison with zero.
        d.OffsetRevert = GetOffsetRevert__() != 0;
        d.BeamWidth = GetBeamWidth__();
        d.BeamHeight = GetBeamHeight__();
        d.FlightStructureDepth = GetFlightStructureDepth__();
        d.LandingStructureDepth = GetLandingStructureDepth__();
        d.TreadThickness = GetTreadThickness__();
        d.LandingThickness = GetLandingThickness__();
        d.RiserThickness = GetRiserThickness__();
        return d;
    }
};

// Builds a handrail whose values depend on n, so an item in the wrong place or a swapped field
// shows up. For n = 4 the offset is 5.5, the height 704.25, the name "rail 4" and the material id
// 104. The fractions are exact in binary, so values can be compared without a tolerance.
RailingData::HandRailItem DistinctHandrail(int n)
{
    RailingData::HandRailItem h;
    h.Offset = 1.5 + n;
    h.Height = 700.25 + n;
    h.Name = L"rail " + std::to_wstring(n);
    // The three enum fields start at 3, 5 and 9, so within one item they hold different numbers
    // and an exchange between them is noticed.
    h.Profile = static_cast<RailingData::EnHandrailProfile>(3 + n);
    h.MaterialId = vexo::ElementId(100 + n);
    h.HeightJoin = static_cast<RailingData::EnHeightJoinStyle>(5 + n);
    h.EndJoin = static_cast<RailingData::EnEndJoinStyle>(9 + n);
    return h;
}

// The baluster counterpart. For n = 7 the offset is 9.5, the distance 157.75, the bottom offset
// 17.5, the top offset -27.5 and the material id 207. The top offset runs negative, which also
// shows that the sign is kept.
RailingData::BalusterItem DistinctBaluster(int n)
{
    RailingData::BalusterItem b;
    b.Offset = 2.5 + n;
    b.Distance = 150.75 + n;
    b.BottomRefOffset = 10.5 + n;
    b.TopRefOffset = -20.5 - n;
    b.Name = L"baluster " + std::to_wstring(n);
    b.Profile = static_cast<RailingData::EnBalusterProfile>(4 + n);
    b.BottomRefName = L"bottom " + std::to_wstring(n);
    b.TopRefName = L"top " + std::to_wstring(n);
    b.MaterialId = vexo::ElementId(200 + n);
    return b;
}

// Every field apart from its default and from the others, the lists of different lengths.
RailingData DistinctRailingData()
{
    RailingData d;
    d.HandRailItems = {DistinctHandrail(0), DistinctHandrail(1), DistinctHandrail(2)};
    // Brace and unit items have the same type, so the lists take separate number ranges, 10 to 12
    // and 20 to 21. If the two lists were exchanged, both the counts and names such as "baluster
    // 20" would give it away.
    d.BraceStyleItems = {DistinctBaluster(10), DistinctBaluster(11), DistinctBaluster(12)};
    d.StyleUnitItems = {DistinctBaluster(20), DistinctBaluster(21)};
    d.ExceedFillStyle = RailingData::ExceedLeaveEmpty;
    d.ExceedFillStyleDist = 321.5;
    d.AlignStyleItem = RailingData::AlignEnd;
    d.CutPosStyle = RailingData::CutAboveAngle;
    d.CutPosStyleAngle = 33.5;
    d.CutBraceStyle = RailingData::CutNone;
    d.CutBraceStyleAngle = 44.5;
    d.RiserHeight = 161.5;
    d.UpsideRiserNum = 11;
    d.UndersideRiserNum = 13;
    d.LandingWidth = 1201.5;
    d.TreadDepth = 281.5;
    d.BeamWidth = 51.5;
    d.BeamHeight = 301.5;
    d.FlightStructureDepth = 151.5;
    d.LandingStructureDepth = 152.5;
    d.TreadThickness = 31.5;
    d.LandingThickness = 61.5;
    d.RiserThickness = 21.5;
    d.PlaceMode = RailingData::PlaceOnStairBeam;
    d.OffsetRevert = true;
    return d;
}

// These texts are compared character by character with the registered type text, and their common
// beginning is what CodesOf recognises as a list.
const std::wstring kVectorOfHandrails = L"vexo::NdbVector<HandRailDataObj>";
const std::wstring kVectorOfBalusters = L"vexo::NdbVector<BanisterDataObj>";

// One expected property: its registered name and the text of its type. The rows stand in
// registration order, because the test compares them by index.
struct PropertyRow {
    const wchar_t* name;
    const std::wstring type;
};

// The four registration codes of a type text.
std::vector<int> CodesOf(const std::wstring& type)
{
    // The numbers stand in the order kind, numberKind, integerBase, width, the same order in which
    // the schema test collects them. The width counts bytes: 8 for a double, 1 for a Bool.
    if (type == L"double") return {1, 2, 0, 8};
    if (type == L"std::wstring") return {3, 0, 0, 32};
    if (type == L"ElementId") return {2, 10, 1, 8};
    if (type == L"Bool") return {1, 3, 1, 1};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that covers both list types whatever their item class.
    if (type.rfind(L"vexo::NdbVector<", 0) == 0) return {10, 0, 0, 32};
    // An unrecognised text also ends here, so a new property type with other codes needs its own
    // line above.
    return {1, 9, 1, 4}; // int32_t and the enums
}

class RailingDataObjectTest : public vexo::testing::HostTest {};

// Compares the registered schemas with a table written out by hand. Renaming, reordering, adding
// or retyping a property therefore fails here until the table is changed on purpose.
TEST_F(RailingDataObjectTest, SchemasCarryTheModuleIdentityAndEveryPropertyInOrder)
{
    struct ClassRow {
        const vexo::NdbClassSchema* schema;
        const char* classType;
        const wchar_t* id;
        const wchar_t* name;
        std::size_t size;
        std::vector<PropertyRow> properties;
    };
    // Ids, names and property types are literals, while the object size comes from sizeof, so a
    // change of size alone needs no edit here.
    const ClassRow classes[] = {
        {HandRailDataObj::GetStaticClassSchema(), HandRailDataObj::ClassType(),
         L"{25F0400F-2FB4-4F23-8408-30996078A5E3}", L"HandRailDataObj", sizeof(HandRailDataObj),
         {{L"Name", L"std::wstring"},
          {L"Profile", L"RailingData::EnHandrailProfile"},
          {L"Height", L"double"},
          {L"Offset", L"double"},
          {L"HeightJoin", L"RailingData::EnHeightJoinStyle"},
          {L"EndJoin", L"RailingData::EnEndJoinStyle"},
          {L"MaterialId", L"ElementId"}}},
        {BanisterDataObj::GetStaticClassSchema(), BanisterDataObj::ClassType(),
         L"{7C6C3883-41BD-40BB-94EB-C47A237B967B}", L"BanisterDataObj", sizeof(BanisterDataObj),
         {{L"Name", L"std::wstring"},
          {L"Profile", L"RailingData::EnBalusterProfile"},
          {L"BottomRefName", L"std::wstring"},
          {L"TopRefName", L"std::wstring"},
          {L"BottomRefOffset", L"double"},
          {L"TopRefOffset", L"double"},
          {L"Distance", L"double"},
          {L"Offset", L"double"},
          {L"MaterialId", L"ElementId"}}},
        {RailingDataObject::GetStaticClassSchema(), RailingDataObject::ClassType(),
         L"{E0363890-6333-4341-8478-046848A50456}", L"RailingDataObject", sizeof(RailingDataObject),
         {{L"HandRailItems", kVectorOfHandrails},
          {L"StyleUnitItems", kVectorOfBalusters},
          {L"BraceStyleItems", kVectorOfBalusters},
          {L"CutPosStyle", L"RailingData::EnCutPosStyle"},
          {L"CutBraceStyle", L"RailingData::EnCutPosStyle"},
          {L"AlignStyleItem", L"RailingData::EnAlignStyle"},
          {L"ExceedFillStyle", L"RailingData::EnExceedFillStyle"},
          {L"CutPosStyleAngle", L"double"},
          {L"CutBraceStyleAngle", L"double"},
          {L"ExceedFillStyleDist", L"double"},
          {L"PlaceMode", L"RailingData::EnRailingPlaceMode"},
          {L"RiserHeight", L"double"},
          {L"UpsideRiserNum", L"int32_t"},
          {L"UndersideRiserNum", L"int32_t"},
          {L"LandingWidth", L"double"},
          {L"TreadDepth", L"double"},
          {L"OffsetRevert", L"Bool"},
          {L"BeamWidth", L"double"},
          {L"BeamHeight", L"double"},
          {L"FlightStructureDepth", L"double"},
          {L"LandingStructureDepth", L"double"},
          {L"TreadThickness", L"double"},
          {L"LandingThickness", L"double"},
          {L"RiserThickness", L"double"}}},
    };
    const auto* library = vexo::NdbClassSchemaLibraryOfCode::GetInstance();
    for (const ClassRow& c : classes) {
        SCOPED_TRACE(c.classType);
        const vexo::NdbClassSchema* s = c.schema;
        // A fatal check, because the schema is dereferenced from here on. It ends the whole test,
        // so the classes after a failing one are not examined.
        ASSERT_NE(s, nullptr);
        // Looking up the id written in the table must lead to the very same schema object, not to
        // an equal one, since the pointers are compared.
        EXPECT_EQ(library->GetSchema(vexo::ClassId(c.id)), s);
        EXPECT_EQ(s->GetParentClassId(), vexo::NdbObjectSchematic::GetClassId());
        EXPECT_EQ(s->GetParentClassName(), L"vexo::NdbObjectSchematic");
        EXPECT_EQ(s->GetClassName(), c.name);
        EXPECT_EQ(vexo::GuidUtils::ToString(s->GetModuleGuid()), L"{59D14F13-2E68-41E4-A5FC-4C94D8D202ED}");
        EXPECT_EQ(s->GetModuleName(), L"OxaArchitectureFamily");
        EXPECT_EQ(s->GetObjectSize(), c.size);
        EXPECT_EQ(std::string(c.classType), "tesk::" + vexo::StringUtil::ToString(c.name));

        const auto& props = s->GetPropertySchemas();
        // Equal counts are required before the loop, which uses one index for both the registered
        // properties and the expected rows.
        ASSERT_EQ(props.size(), c.properties.size());
        for (std::size_t i = 0; i < props.size(); ++i) {
            SCOPED_TRACE(vexo::StringUtil::ToString(c.properties[i].name));
            EXPECT_EQ(props[i].name, c.properties[i].name);
            EXPECT_EQ(props[i].typeText, c.properties[i].type);
            // The outer parentheses keep the commas inside the braces from being taken as
            // separators of macro arguments.
            EXPECT_EQ((std::vector<int>{props[i].kind, props[i].numberKind, props[i].integerBase, props[i].width}),
                      CodesOf(c.properties[i].type));
            EXPECT_EQ(props[i].flags, 0x111u);
            // The value must end within the object: offset plus width in bytes may reach the
            // object size but not pass it.
            EXPECT_LE(props[i].offset + static_cast<std::size_t>(props[i].width), c.size);
            // Offsets must rise strictly, so registration order is also the order in memory: a
            // member moved within the class has to move in the registration as well. The first
            // property has no predecessor to compare with.
            if (i > 0) {
                EXPECT_GT(props[i].offset, props[i - 1].offset);
            }
        }
    }

    // The railing group comes before the stair data object, in the order handrail, baluster, railing.
    const auto schemas = library->GetSchemasOfModule(tesk::ArchitectureFamilyModule::GetGuid());
    // Only class names containing "Data" are kept, so other classes of the module do not affect
    // the expected order.
    std::vector<std::wstring> names;
    for (const auto* s : schemas)
        if (s->GetClassName().find(L"Data") != std::wstring::npos) names.push_back(s->GetClassName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"HandRailDataObj", L"BanisterDataObj", L"RailingDataObject",
                                                L"StairDataObject"}));
}

// Copies the bytes at the registered offset, going round the accessors. T must be trivially
// copyable and as wide as the property: reading the one-byte OffsetRevert as an int32_t would pull
// in three neighbouring bytes.
template <typename T>
T ReadAt(const RailingDataObject& object, const vexo::NdbPropertySchema& p)
{
    T v;
    std::memcpy(&v, reinterpret_cast<const char*>(&object) + p.offset, sizeof v);
    return v;
}

// Writes through the setter and reads back through the registered offsets. An offset that points
// at another member yields that member's number, for example 281.5 where 321.5 is expected.
TEST_F(RailingDataObjectTest, RegisteredOffsetsAreWhereTheArchiveFindsEachValue)
{
    RailingDataObject object;
    const RailingData d = DistinctRailingData();
    object.SetRailingDataObj(d);
    const auto& props = RailingDataObject::GetStaticClassSchema()->GetPropertySchemas();
    // The name must be a registered one, because the result of the search is dereferenced
    // directly.
    auto at = [&](const wchar_t* name) -> const vexo::NdbPropertySchema& {
        return *std::find_if(props.begin(), props.end(), [&](const auto& p) { return p.name == name; });
    };
    // Looks at the list in place through its common base, which gives the count and the item class
    // without naming the item type.
    auto vectorAt = [&](const wchar_t* name) {
        return reinterpret_cast<const vexo::NdbVectorBase*>(reinterpret_cast<const char*>(&object) + at(name).offset);
    };
    EXPECT_EQ(vectorAt(L"HandRailItems")->GetCount(), 3u);
    EXPECT_EQ(vectorAt(L"StyleUnitItems")->GetCount(), 2u);
    EXPECT_EQ(vectorAt(L"BraceStyleItems")->GetCount(), 3u);
    EXPECT_EQ(vectorAt(L"StyleUnitItems")->GetItemClassId(), BanisterDataObj::GetClassId());
    EXPECT_EQ(vectorAt(L"HandRailItems")->GetItemClassId(), HandRailDataObj::GetClassId());
    // Enums are read as four-byte integers, which fixes their stored numbers: CutAboveAngle is 2,
    // CutNone 0, AlignEnd 2 and PlaceOnStairBeam 2. Renumbering an enumerator would fail here.
    EXPECT_EQ(ReadAt<std::int32_t>(object, at(L"CutPosStyle")), 2);
    EXPECT_EQ(ReadAt<std::int32_t>(object, at(L"CutBraceStyle")), 0);
    EXPECT_EQ(ReadAt<std::int32_t>(object, at(L"AlignStyleItem")), 2);
    EXPECT_EQ(ReadAt<std::int32_t>(object, at(L"PlaceMode")), 2);
    EXPECT_EQ(ReadAt<std::int32_t>(object, at(L"UndersideRiserNum")), 13);
    EXPECT_EQ(ReadAt<double>(object, at(L"ExceedFillStyleDist")), 321.5);
    EXPECT_EQ(ReadAt<double>(object, at(L"CutBraceStyleAngle")), 44.5);
    EXPECT_EQ(ReadAt<double>(object, at(L"TreadDepth")), 281.5);
    EXPECT_EQ(ReadAt<double>(object, at(L"RiserThickness")), 21.5);
    EXPECT_EQ(ReadAt<vexo::Bool>(object, at(L"OffsetRevert")), 1);

    HandRailDataObj handrail;
    handrail.SetHandRailDataObj(DistinctHandrail(4));
    const auto& hp = HandRailDataObj::GetStaticClassSchema()->GetPropertySchemas();
    std::int64_t id;
    // The last handrail property is MaterialId, as the schema test requires. Its eight bytes are
    // read as an integer: 100 + 4 gives 104.
    std::memcpy(&id, reinterpret_cast<const char*>(&handrail) + hp.back().offset, sizeof id);
    EXPECT_EQ(id, 104);
    // A string owns memory and cannot be copied as raw bytes, so it is read where it lies, through
    // a pointer. Property 0 is Name.
    const auto* name = reinterpret_cast<const std::wstring*>(reinterpret_cast<const char*>(&handrail) + hp[0].offset);
    EXPECT_EQ(*name, L"rail 4");
}

// Differences of single items, through types that hold only them.
std::string Difference(const RailingData::HandRailItem& a, const RailingData::HandRailItem& b)
{
    // Both types start out equal and get one item each, so a reported difference can come only
    // from the items.
    RailingData x, y;
    x.HandRailItems = {a};
    y.HandRailItems = {b};
    return railingcheck::FirstDifference(x, y);
}

// The same for balusters. They go into the unit list, though the brace list has the same item type
// and would serve equally.
std::string Difference(const RailingData::BalusterItem& a, const RailingData::BalusterItem& b)
{
    RailingData x, y;
    x.StyleUnitItems = {a};
    y.StyleUnitItems = {b};
    return railingcheck::FirstDifference(x, y);
}

TEST_F(RailingDataObjectTest, ItemObjectsGiveBackTheItemTheyWereGiven)
{
    // The translations must be in place before the default objects are built, because their
    // reference names are expected in translated form.
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"主体", L"Host");
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"顶部扶栏图元", L"Top rail");
    EXPECT_EQ(Difference(HandRailDataObj().AsHandRailItem(), RailingData::HandRailItem()), "");
    EXPECT_EQ(Difference(BanisterDataObj().AsBalusterItem(), RailingData::BalusterItem()), "");
    // The comparison above would also hold if both sides lacked the translation, so the two names
    // are checked against literal texts.
    EXPECT_EQ(BanisterDataObj().AsBalusterItem().BottomRefName, L"Host");
    EXPECT_EQ(BanisterDataObj().AsBalusterItem().TopRefName, L"Top rail");
    EXPECT_FALSE(HandRailDataObj().AsHandRailItem().MaterialId.IsValid());

    HandRailDataObj h;
    h.SetHandRailDataObj(DistinctHandrail(7));
    EXPECT_EQ(Difference(h.AsHandRailItem(), DistinctHandrail(7)), "");
    BanisterDataObj b;
    b.SetBanisterDataObj(DistinctBaluster(7));
    EXPECT_EQ(Difference(b.AsBalusterItem(), DistinctBaluster(7)), "");

    // The objects still hold the values for n = 7, so this shows that InitializeObject replaces
    // existing values and does not merely fill a new object.
    h.InitializeObject();
    b.InitializeObject();
    EXPECT_EQ(Difference(h.AsHandRailItem(), RailingData::HandRailItem()), "");
    EXPECT_EQ(Difference(b.AsBalusterItem(), RailingData::BalusterItem()), "");
}

// Runs one object through several types in a row, so that leftovers of an earlier type would show
// up in the comparison with the next.
TEST_F(RailingDataObjectTest, ATypeGoesIntoTheObjectAndComesBackEqual)
{
    RailingDataObjectProbe object;
    EXPECT_EQ(railingcheck::FirstDifference(object.Described(), RailingData()), "");
    EXPECT_EQ(object.GetOffsetRevert__(), 0);

    object.SetRailingDataObj(DistinctRailingData());
    EXPECT_EQ(railingcheck::FirstDifference(object.Described(), DistinctRailingData()), "");
    EXPECT_EQ(object.GetOffsetRevert__(), 1);

    // The lists are rebuilt, never merged.
    RailingData handrails;
    // This type has 6 handrails and the object holds 3 at this point. Appending without emptying
    // would give 9.
    handrails.InitRailingType(tesk::CircleHandrail);
    object.SetRailingDataObj(handrails);
    EXPECT_EQ(object.GetHandRailItems__().size(), 6u);
    EXPECT_EQ(railingcheck::FirstDifference(object.Described(), handrails), "");
    // Covers a list that becomes empty and one that shrinks from 3 to 2, where old items could
    // otherwise stay behind.
    RailingData noUnit = handrails;
    noUnit.StyleUnitItems.clear();
    noUnit.BraceStyleItems.pop_back(); // kept as given, whatever its count
    object.SetRailingDataObj(noUnit);
    EXPECT_TRUE(object.GetStyleUnitItems__().empty());
    EXPECT_EQ(object.GetBraceStyleItems__().size(), 2u);
    EXPECT_EQ(railingcheck::FirstDifference(object.Described(), noUnit), "");

    // The unit list is empty here, so the reset has to bring back the default items as well as the
    // scalars.
    object.InitializeObject();
    EXPECT_EQ(railingcheck::FirstDifference(object.Described(), RailingData()), "");
}

TEST_F(RailingDataObjectTest, FactoryObjectsHoldTheDefaultTypeAndAnswerTheirKind)
{
    for (const vexo::NdbClassSchema* schema :
         {HandRailDataObj::GetStaticClassSchema(), BanisterDataObj::GetStaticClassSchema(),
          RailingDataObject::GetStaticClassSchema()}) {
        auto object = schema->CreateObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassSchema(), schema);
        EXPECT_EQ(object->QueryObject(vexo::NdbObjectSchematic::ClassType()), object.get());
        EXPECT_EQ(object->QueryObject(nullptr), nullptr);
        const std::string sameText(object->ObjectKind());
        // The same characters at another address are refused, so kinds are told apart by pointer
        // and not by text. A caller must pass the pointer that ClassType() returns.
        EXPECT_EQ(object->QueryObject(sameText.c_str()), nullptr);
        EXPECT_TRUE(object->CheckClassInheritanceRelationship());
    }
    auto object = RailingDataObject::GetStaticClassSchema()->CreateObject();
    // The result points at the object itself and does not own it, so it is usable only as long as
    // the factory object lives.
    const auto* railing = vexo::QueryAs<RailingDataObject>(object.get());
    ASSERT_NE(railing, nullptr);
    EXPECT_EQ(vexo::QueryAs<HandRailDataObj>(object.get()), nullptr);
    EXPECT_STREQ(railing->ObjectKind(), "tesk::RailingDataObject");
    RailingDataObjectProbe probe;
    probe.SetRailingDataObj(DistinctRailingData());
    // The factory makes a plain RailingDataObject, which cannot be read through the probe's
    // accessors. Assigning it to the base part of the probe makes it readable, and the distinct
    // values put there first prove that the assignment replaces everything compared.
    static_cast<RailingDataObject&>(probe) = *railing;
    EXPECT_EQ(railingcheck::FirstDifference(probe.Described(), RailingData()), "");
}

// Fixes the exact sequence of notifications from one SetRailingDataObj call. The new object
// already holds the default type, so this also shows that writing an unchanged value is still
// announced.
TEST_F(RailingDataObjectTest, ListWritesAreAnnouncedOnceOpenedAndScalarsEachCompletely)
{
    RailingDataObject object;
    // Removes what was entered before, so that the entries counted belong to the setter call.
    vexo::HostJournal::Get().Clear();
    object.SetRailingDataObj(RailingData());
    std::vector<std::string> kinds;
    for (const auto& e : vexo::HostJournal::Get().Entries())
        if (e.object == &object) kinds.push_back(e.kind);

    // Each list: opened to be emptied, then opened again for every appended item (2, 5, 3);
    // then the 21 scalars, each validated, announced and completed.
    std::vector<std::string> expected;
    // The loop runs to items inclusive, the extra round being the opening that empties the list.
    // That gives 3 + 6 + 4 = 13 openings with two entries each, 26 in total, and no "post-change"
    // among them.
    for (std::size_t items : {2u, 5u, 3u})
        for (std::size_t i = 0; i <= items; ++i) expected.insert(expected.end(), {"validate", "pre-change"});
    // The 21 scalars are the 24 registered properties less the three lists, and they add 63
    // entries. Another scalar property raises the number here.
    for (int i = 0; i < 21; ++i) expected.insert(expected.end(), {"validate", "pre-change", "post-change"});
    EXPECT_EQ(kinds, expected);
}

TEST_F(RailingDataObjectTest, CopiesAreIndependentAndMadeWithoutNotifications)
{
    RailingDataObjectProbe source;
    source.SetRailingDataObj(DistinctRailingData());
    vexo::HostJournal::Get().Clear();
    RailingDataObjectProbe copy(source);
    RailingDataObjectProbe assigned;
    // Drops whatever building the two objects entered, so the check below covers the assignment
    // and the move.
    vexo::HostJournal::Get().Clear();
    assigned = copy;
    // The move comes last because the assignment still needs the contents of copy, which is not
    // read again afterwards.
    RailingDataObjectProbe moved(std::move(copy));
    EXPECT_TRUE(vexo::HostJournal::Get().Entries().empty());
    EXPECT_EQ(railingcheck::FirstDifference(assigned.Described(), DistinctRailingData()), "");
    EXPECT_EQ(railingcheck::FirstDifference(moved.Described(), DistinctRailingData()), "");

    // Changes one item and removes another through the writable list. The source must keep its
    // three handrails, which shows that the items were copied and not shared.
    assigned.GetHandRailItemsFW__()[0].SetHandRailDataObj(DistinctHandrail(9));
    assigned.GetHandRailItemsFW__().pop_back();
    EXPECT_EQ(railingcheck::FirstDifference(source.Described(), DistinctRailingData()), "");
    EXPECT_EQ(assigned.Described().HandRailItems.size(), 2u);
    EXPECT_EQ(assigned.Described().HandRailItems[0].Name, L"rail 9");
}

} // namespace
