/*
 * Tests the family manager through its public calls: definitions are created on the document,
 * added to the family, and only then given values. Values belong to the current family type, so
 * several tests switch types and read the same definition again to show which type a write
 * reached. Refused calls are checked twice over, by their return value and by the state they must
 * leave as it was. One test also runs the document's regeneration to count how often dependent
 * calculators are triggered.
 */
#include "FamilyFixture.h"

#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IRegenerator.h"

#include <functional>

namespace {

using familytest::FamilyTest;
using tesk::FPT_Bool;
using tesk::FPT_Integer;
using tesk::FPT_Length;
using tesk::FPT_Text;

TEST_F(FamilyTest, ANewFamilyDocumentHasItsManagerAndOneCurrentType)
{
    ASSERT_EQ(fm->GetFamilyTypes().size(), 1u);
    EXPECT_EQ(fm->GetCurrentFamilyType(), fm->GetFamilyTypes()[0]);
    EXPECT_TRUE(fm->GetFamilyElementId().GetIsValidId());
    EXPECT_TRUE(fm->GetFamilyParameterDefinitions().empty());
    // A project document has no family manager, and the lookup answers null for it just as it does
    // for a null document, so callers can test the result instead of the document kind.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_EQ(tesk::IFamilyManager::Get(project.get()), nullptr);
    EXPECT_EQ(tesk::IFamilyManager::Get(nullptr), nullptr);
    EXPECT_FALSE(tesk::FamilyDocumentUtils::InitializeFamilyData(doc.get())); // has its family already
}

TEST_F(FamilyTest, DefinitionsAreFoundByBuiltInUidAndByNameAndNamesAreUnique)
{
    const vexo::IParameterDefinition* height = GetParamDef_StairHeightBuiltInParameter();
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->GetName(), L"StairHeight");
    EXPECT_EQ(vexo::ParameterDefinitionLibrary::GetParameterDefinitionLibrary(doc.get())->GetParameterDefinitionByUid(height->GetUid()),
              height);
    // Both spellings of the accessor must give the same definition object, so code may use either.
    EXPECT_EQ(GetParamDef_InstancePlacementTypeBuiltInParamter(), GetParamDef_InstancePlacementTypeBuiltInParameter());

    tesk::IFamilyParameterDefinition* d = AddBuiltIn(height, 3000.0);
    EXPECT_EQ(fm->GetFamilyParameterDefinition(height->GetUid()), d);
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"StairHeight"), d);
    EXPECT_EQ(d->GetBasicInformation()->GetBuiltInUid(), height->GetUid());
    EXPECT_EQ(fm->GetFamilyParameterDefinition(GetParamDef_StairWidthBuiltInParameter()->GetUid()), nullptr);
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"nothing"), nullptr);

    // A second definition of the same name stays out of the family.
    auto* twin = tesk::IFamilyParameterDefinition::Create(doc.get(), height, FPT_Length, false, L"");
    // The twin is made from the same built-in definition as d, so it clashes by name although it
    // is a separate object. Create succeeds all the same; it is the adding that refuses it.
    EXPECT_FALSE(fm->AddFamilyParameterDefinition(twin));
    EXPECT_FALSE(fm->AddFamilyParameterDefinition(d)); // already in
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), 1u);
    EXPECT_FALSE(fm->SetDoubleValue(twin, 1.0)); // not part of the family: a clear failure
    double v = 0;
    EXPECT_FALSE(fm->GetDoubleValue(twin, v));
    EXPECT_FALSE(fm->GetDoubleValue(nullptr, v));
    // This overload has no way to report failure and returns 0.0 instead, which cannot be told
    // from a stored zero. Use the form with an output argument where that matters.
    EXPECT_EQ(fm->GetDoubleValue(nullptr), 0.0);

    // Removal must clear both the lookup by uid and the claim on the name; if the name stayed
    // taken, the twin refused above could not be added below.
    EXPECT_TRUE(fm->RemoveFamilyParameterDefinition(d));
    EXPECT_EQ(fm->GetFamilyParameterDefinition(height->GetUid()), nullptr);
    EXPECT_TRUE(fm->AddFamilyParameterDefinition(twin)); // the name is free again
}

TEST_F(FamilyTest, TypedValuesConvertByHowTheyAreStored)
{
    // One definition per kind of storage: a double, an int, a bool and a text. The text one is
    // created by hand because Add writes a double default, which a text parameter refuses.
    auto* length = Add(L"Length", FPT_Length, 1234.5);
    auto* count = Add(L"Count", FPT_Integer, 0);
    auto* flag = Add(L"Flag", FPT_Bool, 0);
    auto* text = tesk::IFamilyParameterDefinition::Create(doc.get(), L"Label", FPT_Text, false, L"");
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(text));

    EXPECT_TRUE(fm->SetDoubleValue(count, 2.6)); // an int target is rounded
    int n = 0;
    ASSERT_TRUE(fm->GetIntValue(count, n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(fm->GetParameterValueStorage(count)->GetStorageType(), vexo::ParameterStorageType::Int);
    // Any nonzero int counts as true for a bool parameter, so 5 reads back as true.
    EXPECT_TRUE(fm->SetIntValue(flag, 5));
    bool b = false;
    ASSERT_TRUE(fm->GetBoolValue(flag, b));
    EXPECT_TRUE(b);
    // Reading a double as an int rounds too, and a half goes up: 1234.5 gives 1235, where
    // truncation would give 1234.
    ASSERT_TRUE(fm->GetIntValue(length, n));
    EXPECT_EQ(n, 1235);

    EXPECT_TRUE(fm->SetStringValue(text, L"主体"));
    std::wstring s;
    ASSERT_TRUE(fm->GetStringValue(text, s));
    EXPECT_EQ(s, L"主体");
    double d = 0;
    // Text and numbers do not convert into each other in either direction; the calls fail and do
    // not parse or format.
    EXPECT_FALSE(fm->GetDoubleValue(text, d));
    EXPECT_FALSE(fm->SetDoubleValue(text, 1.0));
    EXPECT_FALSE(fm->SetStringValue(length, L"x"));
    EXPECT_FALSE(fm->SetDoubleValue(length, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(fm->SetDoubleValue(count, 1e20)); // no int holds it
    // The refused text and NaN writes above must leave the length at its first value.
    EXPECT_EQ(Value(length), 1234.5);
}

TEST_F(FamilyTest, ValuesArePerTypeAndANewTypeCopiesTheCurrentOne)
{
    auto* width = Add(L"Width", FPT_Length, 900.0);
    tesk::IFamilyType* first = fm->GetCurrentFamilyType();
    tesk::IFamilyType* second = fm->AddFamilyType(L"Wide");
    ASSERT_NE(second, nullptr);
    // Type names are unique and not empty; a breach gives null rather than a renamed type.
    EXPECT_EQ(fm->AddFamilyType(L"Wide"), nullptr);
    EXPECT_EQ(fm->AddFamilyType(L""), nullptr);
    EXPECT_EQ(fm->GetCurrentFamilyType(), first); // adding does not switch

    // Switching is needed before the write, since SetDoubleValue takes no type and works on the
    // current one. The 1500 then lands in the second type alone, and the first still reads 900.
    ASSERT_TRUE(fm->SetCurrentFamilyType(second));
    EXPECT_EQ(Value(width), 900.0); // copied
    ASSERT_TRUE(fm->SetDoubleValue(width, 1500.0));
    ASSERT_TRUE(fm->SetCurrentFamilyType(first));
    EXPECT_EQ(Value(width), 900.0);
    ASSERT_TRUE(fm->SetCurrentFamilyType(second));
    EXPECT_EQ(Value(width), 1500.0);

    EXPECT_TRUE(fm->RenameFamilyType(second, L"Extra wide"));
    EXPECT_EQ(second->GetName(), L"Extra wide");
    // Renaming keeps the same uniqueness rule as adding, so a type cannot take the name of another
    // one.
    EXPECT_FALSE(fm->RenameFamilyType(second, first->GetName()));
    // A definition added later gets a value in every type.
    auto* depth = Add(L"Depth", FPT_Length, 300.0);
    ASSERT_TRUE(fm->SetCurrentFamilyType(first));
    // Depth was added while the second type was current, so Add wrote its 300 there. The first
    // type got only the initial 0.
    EXPECT_EQ(Value(depth), 0.0);
}

TEST_F(FamilyTest, ATypeIsMadeCurrentByItsExactName)
{
    auto* width = Add(L"Width", FPT_Length, 900.0);
    tesk::IFamilyType* first = fm->GetCurrentFamilyType();
    tesk::IFamilyType* window = fm->AddFamilyType(L"Window-0610×1220mm");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(fm->SetCurrentFamilyTypeByName(L"Window-0610×1220mm"));
    EXPECT_EQ(fm->GetCurrentFamilyType(), window);
    ASSERT_TRUE(fm->SetDoubleValue(width, 610.0)); // the value goes to the type made current
    // A different case, a trailing space and an empty name must each miss. The current type is
    // checked after every miss, because a failed lookup must not move it.
    for (const wchar_t* other : {L"window-0610×1220mm", L"Window-0610×1220mm ", L""}) {
        EXPECT_FALSE(fm->SetCurrentFamilyTypeByName(other)) << vexo::StringUtil::ToString(other);
        EXPECT_EQ(fm->GetCurrentFamilyType(), window);
    }
    EXPECT_TRUE(fm->SetCurrentFamilyTypeByName(first->GetName()));
    // Still 900: the 610 was written while the window type was current.
    EXPECT_EQ(Value(width), 900.0);
}

// Element calculators read the manager's data id, the current type's or both: every change must
// mark each of them, so that a calculator reading either one alone runs again.
TEST_F(FamilyTest, EveryChangeMarksTheManagersAndTheCurrentTypesDataIds)
{
    auto* width = Add(L"Width", FPT_Length, 900.0);
    auto* half = Add(L"Half", FPT_Length, 0, L"Width/2");
    tesk::IFamilyType* first = fm->GetCurrentFamilyType();
    // Gives the "current type" change below a second type to switch to.
    tesk::IFamilyType* other = fm->AddFamilyType(L"Other");
    // The family element carries the reader, so it is part of the document's regeneration.
    vexo::IElement* familyElement = doc->GetElement(fm->GetFamilyElementId());
    vexo::IRegenerator* regen = doc->GetRegenerator();

    // The ids are fetched by a call rather than stored, because the current type, and with it the
    // id of TypeReader, changes while the loop runs.
    struct Reads { const wchar_t* name; std::function<RegenDataId()> datum; };
    const Reads readers[] = {
        {L"ManagerReader", [&] { return fm->GetRegenDataId(); }},
        {L"TypeReader", [&] { return fm->GetCurrentFamilyType()->GetRegenDataId(); }},
    };
    for (const Reads& r : readers) {
        SCOPED_TRACE(vexo::StringUtil::ToString(r.name));
        vexo::testing::DataReader reader{r.name, vexo::testing::ReaderDataId(*familyElement, r.name),
                                         [&] { return std::vector<RegenDataId>{r.datum()}; }};
        ASSERT_TRUE(vexo::testing::InstallDataReader(familyElement, reader));
        // The first regeneration runs the new reader once and settles the document, so each later
        // run can be put down to one change.
        ASSERT_TRUE(regen->RegenerateDocument());
        EXPECT_EQ(reader.runs, 1);

        struct Change { const char* what; std::function<bool()> apply; };
        const Change changes[] = {
            {"value", [&] { return fm->SetDoubleValue(width, 1000.0 + reader.runs); }},
            {"formula", [&] { return fm->SetParameterFormula(half, reader.runs % 2 ? L"Width/4" : L"Width/2"); }},
            {"current type", [&] { return fm->SetCurrentFamilyType(fm->GetCurrentFamilyType() == first ? other : first); }},
            {"value storage", [&] { return fm->SetParameterValueStorage(width, std::make_unique<vexo::ParameterValueDouble>(5.0)); }},
        };
        for (const Change& c : changes) {
            // Counted afresh for each change, so one extra or missing run is blamed on the right
            // change and not carried on to the next.
            const int before = reader.runs;
            ASSERT_TRUE(c.apply()) << c.what;
            ASSERT_TRUE(regen->RegenerateDocument());
            EXPECT_EQ(reader.runs, before + 1) << c.what;
        }
        // A refused change marks nothing.
        const int before = reader.runs;
        // Nope names no parameter, so the formula is refused. Regenerating afterwards must find
        // nothing to do for the reader.
        EXPECT_FALSE(fm->SetParameterFormula(half, L"Nope*2"));
        ASSERT_TRUE(regen->RegenerateDocument());
        EXPECT_EQ(reader.runs, before);
    }
}

TEST_F(FamilyTest, StaticValueListsAndUnitsStayWithTheDefinition)
{
    auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_WallStructureTypeBuiltInParameter(),
                                                       tesk::FPT_Length, false, L"");
    ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
    auto list = std::make_unique<vexo::ParameterStaticValueList>();
    for (const wchar_t* t : {L"剪力墙", L"砌体墙", L"现浇混凝土"})
        list->AddValue(vexo::IParameterValueDisplayString::CreateParameterValueDisplayString(vexo::IParameterValueString::Create(t), t));
    // The definition takes the list over; from here on it is reached through GetStaticValueList.
    d->SetStaticValueList(std::move(list));
    d->SetUnitUid(vexo::GetUnitUid_Length());
    ASSERT_NE(d->GetStaticValueList(), nullptr);
    ASSERT_EQ(d->GetStaticValueList()->GetCount(), 3u);
    // Indexes start at zero and follow the order of adding, so 1 is the second of the three texts.
    EXPECT_EQ(d->GetStaticValueList()->GetValue(1)->GetDisplayString(), L"砌体墙");
    EXPECT_EQ(d->GetUnitUid(), vexo::GetUnitUid_Length());
    EXPECT_NE(vexo::GetUnitUid_Length(), vexo::GetUnitUid_Angle());
}

} // namespace
