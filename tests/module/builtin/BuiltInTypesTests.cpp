// The built-in family types: each operation adds its type, makes it current and sets its values
// in order; a missing parameter stops the values after it.
#include "BuiltInFixture.h"

#include "VexoDevService/TranslatorManager.h"

#include <functional>

namespace {

using builtintest::BuiltIn;
using builtintest::BuiltInTest;
using builtintest::Warnings;
using tesk::BuiltInFamilies;

// Every parameter the three operations set, the two face tags and the structure type as integers.
const BuiltIn kLengths[] = {&GetParamDef_RectSectionWidthBuiltInParameter, &GetParamDef_RectSectionHeightBuiltInParameter,
                            &GetParamDef_WallThicknessBuiltInParameter, &GetParamDef_DoorOrWindowWidthBuiltInParameter,
                            &GetParamDef_DoorOrWindowHeightBuiltInParameter};
// AddParameters gives these ParameterValueInt storage where kLengths gets doubles. Tests still
// read both kinds through Number, so GetDoubleValue must also answer for an integer parameter.
const BuiltIn kIntegers[] = {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, &GetParamDef_ExteriorFaceNodeTagBuiltInParameter,
                             &GetParamDef_WallStructureTypeBuiltInParameter};

// One expected reading after an operation. The number is a double for the integer parameters too,
// because Number returns a double. Inside BuiltInTypes the method of the same name hides this
// type.
struct Value {
    BuiltIn parameter;
    double value;
};

// One row of the table the first test runs through. The name serves as the trace label and,
// converted to a wide string, as the name of the type that is added.
struct Operation {
    const char* name;
    // Takes only the manager and the type name. The dimensions are fixed inside each lambda, so a
    // change there needs the same change in the expected values beside it.
    std::function<void(tesk::IFamilyManager*, const std::wstring&)> add;
    std::vector<Value> values; // in the order they are set
};

// Built on the first call and shared by reference afterwards. The beam row passes 300 and 600 and
// expects them as width and height, followed by tags 4 and 6. The wall row expects structure type
// 0 because "wall" is not the brick wall name.
const std::vector<Operation>& Operations()
{
    static const std::vector<Operation> operations = {
        {"beam", [](tesk::IFamilyManager* m, const std::wstring& n) { BuiltInFamilies::AddBeamType(m, n, 300, 600); },
         {{&GetParamDef_RectSectionWidthBuiltInParameter, 300},
          {&GetParamDef_RectSectionHeightBuiltInParameter, 600},
          {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, 4},
          {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, 6}}},
        {"wall", [](tesk::IFamilyManager* m, const std::wstring& n) { BuiltInFamilies::AddWallType(m, n, 240); },
         {{&GetParamDef_WallThicknessBuiltInParameter, 240},
          {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, 4},
          {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, 6},
          {&GetParamDef_WallStructureTypeBuiltInParameter, 0}}},
        {"window or door", [](tesk::IFamilyManager* m, const std::wstring& n) { BuiltInFamilies::AddWindowOrDoorType(m, n, 915, 1830); },
         {{&GetParamDef_DoorOrWindowWidthBuiltInParameter, 915}, {&GetParamDef_DoorOrWindowHeightBuiltInParameter, 1830}}},
    };
    return operations;
}

// Gives each test a new family document and its manager. The document is of the wall category for
// beams and windows as well, so what an operation can set depends on the parameters AddParameters
// put in, not on the category.
class BuiltInTypes : public BuiltInTest {
protected:
    void SetUp() override
    {
        // The base goes first: it starts the host and points the logs folder at the test's own
        // folder before a document exists.
        BuiltInTest::SetUp();
        NewDocument();
    }
    // Also called in the middle of a test to start over. Replacing doc releases the document held
    // before, and fm came from that one, so the manager has to be fetched again before anything
    // uses it.
    void NewDocument()
    {
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WALL, L"类型");
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }
    // The family parameters the operations set, each -1 to start with, except `omitted`.
    void AddParameters(BuiltIn omitted = nullptr)
    {
        // Skipping the omitted parameter leaves the document without its definition, which is what
        // makes an operation stop there. The assertion returns from this lambda only, so the
        // remaining rows are still added after a failure.
        auto row = [&](BuiltIn p, vexo::OwnerPtr<vexo::IParameterValueStorage> v) {
            if (p == omitted) return;
            ASSERT_TRUE(tesk::FamTemplateUtility::AddBuiltInParameterDefination(doc.get(), std::move(v), p()->GetUid(), false, false,
                                                                                L"", vexo::PPT_Value, tesk::FPT_Length));
        };
        // No operation sets -1, so reading -1 later means the operation never reached that
        // parameter. It also differs from the -99999 that Number starts from, which stands for a
        // value that could not be read.
        for (BuiltIn p : kLengths) row(p, vexo::NewOwnerPtr<vexo::ParameterValueDouble>(-1.0));
        for (BuiltIn p : kIntegers) row(p, vexo::NewOwnerPtr<vexo::ParameterValueInt>(-1));
    }
    // Reads from whichever type is current, so the same parameter can answer differently after
    // SetCurrentFamilyTypeByName.
    double Value(BuiltIn p) const { return Number(doc.get(), p); }
    // Needs a current type, since the pointer is used unchecked. A new family document already has
    // one.
    std::wstring Current() const { return fm->GetCurrentFamilyType()->GetName(); }

    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
};

// The three operations share one document, so types pile up: the count goes from 1 to 2, 3 and 4.
// Beam and wall both set the tags without disturbing each other because each writes to its own
// type.
TEST_F(BuiltInTypes, EachOperationAddsItsTypeMakesItCurrentAndSetsItsValues)
{
    AddParameters();
    // Kept now because every operation changes the current type; the name is the way back to the
    // starting type at the end.
    const std::wstring first = Current();
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // Taken anew in each round, since earlier rounds have already added their types.
        const std::size_t types = fm->GetFamilyTypes().size();
        const std::wstring name = vexo::StringUtil::ToWString(op.name);
        op.add(fm, name);
        EXPECT_EQ(fm->GetFamilyTypes().size(), types + 1);
        EXPECT_EQ(Current(), name);
        for (const auto& [parameter, value] : op.values) EXPECT_EQ(Value(parameter), value) << vexo::StringUtil::ToString(parameter()->GetName());
    }
    // The values went to the new types only.
    ASSERT_TRUE(fm->SetCurrentFamilyTypeByName(first));
    // Back on the starting type the five lengths still read -1, although the operations wrote 300,
    // 600, 240, 915 and 1830 to them.
    for (BuiltIn p : kLengths) EXPECT_EQ(Value(p), -1);
    EXPECT_TRUE(Warnings().empty());
}

// The structure type is 1 when the given name equals the translation of "BrickWall-200mm", and 0
// otherwise. The comparison takes case and blanks into account.
TEST_F(BuiltInTypes, OnlyTheExactTranslatedBrickWallNameIsABrickWall)
{
    AddParameters();
    vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", L"BrickWall-200mm", L"砖墙-200mm");
    // After the exact match, each row departs in one way: the untranslated key, capital letters in
    // the unit, and a trailing blank.
    const std::pair<const wchar_t*, double> rows[] = {
        {L"砖墙-200mm", 1}, {L"BrickWall-200mm", 0}, {L"砖墙-200MM", 0}, {L"砖墙-200mm ", 0},
    };
    for (const auto& [name, structure] : rows) {
        SCOPED_TRACE(vexo::StringUtil::ToString(name));
        BuiltInFamilies::AddWallType(fm, name, 200);
        EXPECT_EQ(Current(), name); // the type name itself is not translated
        EXPECT_EQ(Value(&GetParamDef_WallStructureTypeBuiltInParameter), structure);
    }
    // Without a translation the key stands for itself. The type "BrickWall-200mm" already exists
    // from the second row with structure 0, so the next call rewrites that type to 1 instead of
    // adding one.
    vexo::TranslatorManager::Get()->Clear();
    BuiltInFamilies::AddWallType(fm, L"BrickWall-200mm", 200); // untranslated it is the text itself
    EXPECT_EQ(Value(&GetParamDef_WallStructureTypeBuiltInParameter), 1);
    // The lower-case name shows that case still counts without a translation. The 0 is a written
    // value, as the parameter started at -1.
    BuiltInFamilies::AddWallType(fm, L"brickwall-200mm", 200);
    EXPECT_EQ(Value(&GetParamDef_WallStructureTypeBuiltInParameter), 0);
}

// Shows the order of the values by leaving out one parameter at a time: those before it have been
// written, those after it still read -1.
TEST_F(BuiltInTypes, AMissingParameterStopsTheValuesAfterIt)
{
    // The omitted parameter belongs in neither list. It has no definition, so Number would return
    // -99999, which differs from -1 and would pass as set without proving anything.
    struct Row {
        const char* name;
        std::function<void(tesk::IFamilyManager*)> add;
        BuiltIn omitted;
        const wchar_t* warning;
        std::vector<BuiltIn> set, unset;
    };
    // A beam is set in the order width, height, interior tag, exterior tag. Without the height,
    // the width is therefore written and the interior tag stays -1. Both tags of a wall share one
    // warning text, so the lists, not the message, show which tag stopped it.
    const Row rows[] = {
        {"beam without interior tag", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddBeamType(m, L"B", 300, 600); },
         &GetParamDef_InteriorFaceNodeTagBuiltInParameter, L"无法获得墙Tag参数",
         {&GetParamDef_RectSectionWidthBuiltInParameter, &GetParamDef_RectSectionHeightBuiltInParameter},
         {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter}},
        {"beam without width", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddBeamType(m, L"B", 300, 600); },
         &GetParamDef_RectSectionWidthBuiltInParameter, L"pWidth为空", {},
         {&GetParamDef_RectSectionHeightBuiltInParameter, &GetParamDef_InteriorFaceNodeTagBuiltInParameter}},
        {"beam without height", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddBeamType(m, L"B", 300, 600); },
         &GetParamDef_RectSectionHeightBuiltInParameter, L"pHeight为空", {&GetParamDef_RectSectionWidthBuiltInParameter},
         {&GetParamDef_InteriorFaceNodeTagBuiltInParameter}},
        {"wall without thickness", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddWallType(m, L"W", 240); },
         &GetParamDef_WallThicknessBuiltInParameter, L"无法获得墙厚度参数", {}, {&GetParamDef_InteriorFaceNodeTagBuiltInParameter}},
        {"wall without exterior tag", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddWallType(m, L"W", 240); },
         &GetParamDef_ExteriorFaceNodeTagBuiltInParameter, L"无法获得墙Tag参数",
         {&GetParamDef_WallThicknessBuiltInParameter, &GetParamDef_InteriorFaceNodeTagBuiltInParameter},
         {&GetParamDef_WallStructureTypeBuiltInParameter}},
        {"wall without structure type", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddWallType(m, L"W", 240); },
         &GetParamDef_WallStructureTypeBuiltInParameter, L"没有墙的结构类型参数",
         {&GetParamDef_WallThicknessBuiltInParameter, &GetParamDef_ExteriorFaceNodeTagBuiltInParameter}, {}},
        {"window without width", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddWindowOrDoorType(m, L"D", 915, 1830); },
         &GetParamDef_DoorOrWindowWidthBuiltInParameter, L"无法获得宽度参数", {}, {&GetParamDef_DoorOrWindowHeightBuiltInParameter}},
        {"window without height", [](tesk::IFamilyManager* m) { BuiltInFamilies::AddWindowOrDoorType(m, L"D", 915, 1830); },
         &GetParamDef_DoorOrWindowHeightBuiltInParameter, L"无法获得高度参数", {&GetParamDef_DoorOrWindowWidthBuiltInParameter}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A definition is left out while the parameters are being added, so every row needs a
        // document of its own.
        NewDocument();
        AddParameters(row.omitted);
        // Empties the recorded warnings, so that the comparison below sees those of this operation
        // alone. The document made just before stays usable.
        vexo::testing::ResetHost();
        row.add(fm);
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{row.warning});
        // The starting type plus the added one: adding comes before the values and is not undone
        // when they stop.
        EXPECT_EQ(fm->GetFamilyTypes().size(), 2u); // the type stays
        // Only tells written from untouched; the exact numbers are checked by the first test.
        for (BuiltIn p : row.set) EXPECT_NE(Value(p), -1) << vexo::StringUtil::ToString(p()->GetName());
        for (BuiltIn p : row.unset) EXPECT_EQ(Value(p), -1) << vexo::StringUtil::ToString(p()->GetName());
    }
}

// Adding under a name already in use is an update: no third type appears, the existing one becomes
// current and its width goes from 610 to 700.
TEST_F(BuiltInTypes, ATakenNameGivesItsValuesToTheExistingType)
{
    AddParameters();
    BuiltInFamilies::AddWindowOrDoorType(fm, L"Window-0610×1220mm", 610, 1220);
    // Leaves the window type first; otherwise it would be current anyway and the check after the
    // second call would prove nothing.
    ASSERT_TRUE(fm->SetCurrentFamilyTypeByName(fm->GetFamilyTypes()[0]->GetName()));
    BuiltInFamilies::AddWindowOrDoorType(fm, L"Window-0610×1220mm", 700, 1300);
    EXPECT_EQ(fm->GetFamilyTypes().size(), 2u);
    EXPECT_EQ(Current(), L"Window-0610×1220mm");
    EXPECT_EQ(Value(&GetParamDef_DoorOrWindowWidthBuiltInParameter), 700);
}

// Each operation checks the manager before using it and reports one warning. The beam operation
// words it differently from the other two.
TEST_F(BuiltInTypes, ANullFamilyManagerOnlyWarns)
{
    const std::pair<const char*, std::function<void()>> rows[] = {
        {"pFamilyManager为空", [] { BuiltInFamilies::AddBeamType(nullptr, L"B", 1, 1); }},
        {"无法获得FamilyManager", [] { BuiltInFamilies::AddWallType(nullptr, L"W", 1); }},
        {"无法获得FamilyManager", [] { BuiltInFamilies::AddWindowOrDoorType(nullptr, L"D", 1, 1); }},
    };
    for (const auto& [warning, add] : rows) {
        vexo::testing::ResetHost();
        add();
        EXPECT_EQ(Warnings(), std::vector<std::wstring>{vexo::StringUtil::ToWString(warning)});
    }
    // The fixture's own document still has just its starting type.
    EXPECT_EQ(fm->GetFamilyTypes().size(), 1u);
}

} // namespace
