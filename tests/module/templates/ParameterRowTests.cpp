// Parameter rows of the templates: built-in definitions found or made, their value lists, the
// stale-definition path, user parameters by name, and the two private readers and writers.
#include "TemplateFixture.h"

#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "VexoFoundation/FaultInjection.h"

namespace {

using templatetest::Peer;
using templatetest::TemplateTest;
using templatetest::Warnings;
using Utility = tesk::FamTemplateUtility;

// Checks how parameter rows are added to a family document, through the public add functions and
// the private helpers behind Peer. A built-in row looks its definition up by uid, makes it if
// there is none, and then sets process type, value and, for four parameters, a value list. The
// value is handed over with ownership, so a failed row consumes it too. User parameters are found
// by name, and an existing one is left as it is. Failures return false, with warnings from the
// levels they pass through; a definition that is stale twice is the silent exception.
class ParameterRows : public TemplateTest {};

// Adds the same built-in parameter twice with different arguments, then sorts out which of the
// second set took hold.
TEST_F(ParameterRows, ASecondRowKeepsTheDefinitionAndOverwritesProcessTypeAndValue)
{
    ASSERT_TRUE(Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(200),
                                                       GetParamDef_WallThicknessBuiltInParameter()->GetUid(), true, false,
                                                       L"", vexo::PPT_Value, tesk::FPT_Length));
    tesk::IFamilyParameterDefinition* first = Definition(&GetParamDef_WallThicknessBuiltInParameter);
    ASSERT_NE(first, nullptr);
    // Taken after the first row, so the second must leave it unchanged.
    const std::size_t count = fm->GetFamilyParameterDefinitions().size();

    // Other flags, formula and type: only the process type and the value take effect.
    ASSERT_TRUE(Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(350),
                                                       GetParamDef_WallThicknessBuiltInParameter()->GetUid(), false, true,
                                                       L"DoorOrWindowWidth", vexo::PPT_Formula, tesk::FPT_Angle));
    // The same object, not an equal one: pointers held by other code stay valid after a repeated
    // row.
    EXPECT_EQ(Definition(&GetParamDef_WallThicknessBuiltInParameter), first);
    EXPECT_EQ(fm->GetFamilyParameterDefinitions().size(), count);
    EXPECT_TRUE(first->IsInstance());
    EXPECT_EQ(first->GetFormula(), L"");
    EXPECT_EQ(first->GetParameterType(), tesk::FPT_Length);
    EXPECT_EQ(first->GetProcessType(), vexo::PPT_Formula);
    EXPECT_EQ(Number(&GetParamDef_WallThicknessBuiltInParameter), 350);
    EXPECT_TRUE(Warnings().empty());
}

// Each parameter gets its list on two paths, when the definition is created and when it is found.
TEST_F(ParameterRows, TheFourValueListsAreSetOnNewAndOnExistingDefinitions)
{
    struct Case {
        templatetest::BuiltIn parameter;
        std::vector<std::wstring> entries;
    };
    const Case cases[] = {
        {&GetParamDef_ColumnStructureTypeBuiltInParameter, {L"框架柱", L"构造柱"}},
        {&GetParamDef_ColumnLayingTypeBuiltInParameter, {L"直柱", L"斜柱"}},
        {&GetParamDef_BeamStructureTypeBuiltInParameter, {L"框架梁", L"二次结构梁"}},
        {&GetParamDef_WallStructureTypeBuiltInParameter, {L"剪力墙", L"砌体墙", L"现浇混凝土"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vexo::StringUtil::ToString(c.parameter()->GetName()));
        // The order matters: the first pass creates the definition that the second one strips of
        // its list and fills again.
        for (bool existing : {false, true}) {
            SCOPED_TRACE(existing ? "existing definition" : "new definition");
            if (existing) {
                // An existing definition without list, as another module may have made it.
                tesk::IFamilyParameterDefinition* d = Definition(c.parameter);
                ASSERT_NE(d, nullptr);
                // Without this the list from the first pass would still be there, and the second
                // would prove nothing.
                d->SetStaticValueList(nullptr);
            }
            ASSERT_TRUE(Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueInt>(1),
                                                               c.parameter()->GetUid(), false, false, L"", vexo::PPT_Value,
                                                               tesk::FPT_Length));
            const vexo::ParameterStaticValueList* list = Definition(c.parameter)->GetStaticValueList();
            ASSERT_NE(list, nullptr);
            // Must stop here on a mismatch, since the loop below reads the list by the expected
            // indices.
            ASSERT_EQ(list->GetCount(), c.entries.size());
            for (std::size_t i = 0; i < c.entries.size(); ++i) {
                // An entry carries its text twice, as the stored string value and as the display
                // string, and both must agree with the table.
                const auto* value = dynamic_cast<const vexo::ParameterValueString*>(list->GetValue(i)->GetValue());
                ASSERT_NE(value, nullptr);
                EXPECT_EQ(value->GetValue(), c.entries[i]);
                EXPECT_EQ(list->GetValue(i)->GetDisplayString(), c.entries[i]);
            }
        }
    }
    // Any other parameter gets none.
    ASSERT_TRUE(Row(&GetParamDef_WallHeightBuiltInParameter, 3000));
    EXPECT_EQ(Definition(&GetParamDef_WallHeightBuiltInParameter)->GetStaticValueList(), nullptr);
}

// The name is taken by a parameter that is not built in, so the uid lookup finds nothing and the
// add is then refused because of the name.
TEST_F(ParameterRows, AUserParameterOfTheSameNameRefusesTheRowWithTwoWarnings)
{
    ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"WallThickness", tesk::FPT_Length, true, L"",
                                                      vexo::UniIdentity(), vexo::UniIdentity()));
    // Counted with the user parameter already in place, so that any leftover of the refused row
    // changes the number.
    const std::size_t elements = doc->GetAllElements().size();
    EXPECT_FALSE(Row(&GetParamDef_WallThicknessBuiltInParameter, 200));
    // The first comes from the refused add, the second from the row function, which got no
    // definition back.
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空"}));
    EXPECT_EQ(Definition(&GetParamDef_WallThicknessBuiltInParameter), nullptr);
    EXPECT_EQ(doc->GetAllElements().size(), elements); // the refused definition does not stay behind
}

// A value whose destruction the test can see.
class CountedValue final : public vexo::IParameterValueStorage {
public:
    // Holds a reference to the caller's counter, so that counter must outlive the value.
    explicit CountedValue(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedValue() override { ++m_destroyed; }
    vexo::ParameterStorageType GetStorageType() const override { return vexo::ParameterStorageType::Double; }
    // A clone is a plain double and does not touch the counter, so the count speaks for the object
    // handed over and not for copies of it.
    vexo::OwnerPtr<vexo::IParameterValueStorage> CloneStorage() const override { return vexo::NewOwnerPtr<vexo::ParameterValueDouble>(); }
    bool IsEqualTo(const vexo::IParameterValueStorage&) const override { return false; }
    std::wstring ToDisplayText() const override { return L"counted"; }

private:
    int& m_destroyed;
};

// The row takes the value by owning pointer, so it has to be destroyed on each way out, including
// those that leave before the value is used.
TEST_F(ParameterRows, EveryFailureWarnsAndStillConsumesTheValue)
{
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    struct Case {
        const char* what;
        vexo::IDocument* document;
        vexo::UniIdentity uid;
        std::vector<std::wstring> warnings;
    };
    // A null document is caught at the start and warns once. The other two fail while the
    // definition is being fetched, so the row function adds its own warning that it received none.
    const Case cases[] = {
        {"null document", nullptr, GetParamDef_WallThicknessBuiltInParameter()->GetUid(), {L"pDbDoc为空"}},
        {"no family manager", project.get(), GetParamDef_WallThicknessBuiltInParameter()->GetUid(),
         {L"pFamilyManager为空", L"pFamParameterDefinition为空"}},
        {"no built-in parameter", doc.get(), vexo::UniIdentity(vexo::Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}),
         {L"parameterDefinition为空", L"pFamParameterDefinition为空"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vexo::testing::ResetHost();
        int destroyed = 0;
        EXPECT_FALSE(Utility::AddBuiltInParameterDefination(c.document, vexo::NewOwnerPtr<CountedValue>(destroyed), c.uid, true,
                                                            false, L"", vexo::PPT_Value, tesk::FPT_Length));
        // Exactly one: 0 would mean a leaked value.
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(Warnings(), c.warnings);
    }
    // The host refusing to make the definition.
    vexo::testing::ResetHost();
    // Armed just before the row, so the first element created after it is the new definition.
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_FALSE(Row(&GetParamDef_WallThicknessBuiltInParameter, 200));
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pNewFamParameterDefinition为空", L"pFamParameterDefinition为空"}));
}

// Sets the flag and the text against each other: flag without text, then text without flag.
TEST_F(ParameterRows, OnlyTheFormulaTextCountsNotTheFormulaFlag)
{
    // Has to exist first, because the formula further down refers to this parameter by name.
    ASSERT_TRUE(Row(&GetParamDef_DoorOrWindowWidthBuiltInParameter, 1000));
    ASSERT_TRUE(Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(1),
                                                       GetParamDef_WallThicknessBuiltInParameter()->GetUid(), true, true, L"",
                                                       vexo::PPT_Value, tesk::FPT_Length));
    ASSERT_TRUE(Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(1),
                                                       GetParamDef_WallHeightBuiltInParameter()->GetUid(), true, false,
                                                       L"DoorOrWindowWidth * 3", vexo::PPT_Formula, tesk::FPT_Length));
    EXPECT_EQ(Definition(&GetParamDef_WallThicknessBuiltInParameter)->GetFormula(), L"");
    // The flag was set but the text was empty, so the given value 1 stands.
    EXPECT_EQ(Number(&GetParamDef_WallThicknessBuiltInParameter), 1);
    EXPECT_EQ(Definition(&GetParamDef_WallHeightBuiltInParameter)->GetFormula(), L"DoorOrWindowWidth * 3");
    EXPECT_EQ(Number(&GetParamDef_WallHeightBuiltInParameter), 3000); // 1000 * 3, the value given is overruled
}

// Prepares two ordinary definitions and a distance driven by the first. The tests then make the
// lookup for the wall structure type answer with these definitions, which belong to other built-in
// parameters; that mismatch is what makes them stale.
class StaleDefinitions : public TemplateTest {
protected:
    void SetUp() override
    {
        // Comes first, since the rows below need the document and family manager it sets up.
        TemplateTest::SetUp();
        ASSERT_TRUE(Row(&GetParamDef_WallHeightBuiltInParameter, 3000));
        ASSERT_TRUE(Row(&GetParamDef_ColumnHeightBuiltInParameter, 2800));
        stale = Definition(&GetParamDef_WallHeightBuiltInParameter);
        other = Definition(&GetParamDef_ColumnHeightBuiltInParameter);
        // Kept apart from the pointer, because the tests ask for this id after the element is
        // gone.
        staleId = stale->GetElementId();
        // A distance driven by the definition that goes stale.
        vexo::IReferencePlane* a = PlaneX(-1500, L"a");
        vexo::IReferencePlane* b = PlaneX(1500, L"b");
        tesk::FamilyMultiDistanceDimension* dimension = nullptr;
        // Two planes 3000 apart, the value of the wall height row that drives them.
        driven = Peer::createDistanceConstraint(doc.get(), vexo::Vector3d(0, 0, -400), 500.0,
                                                vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitZ),
                                                a->GetElementId(), vexo::GNRT_Whole, 1, b->GetElementId(), vexo::GNRT_Whole, 1,
                                                dimension);
        ASSERT_NE(driven, nullptr);
        driven->FinishCreation();
        driven->SetDrivingParameterId(staleId);
    }
    // Asks for the parameter whose lookup is redirected. It passes a process type other than the
    // PPT_Value the prepared rows have, and a parameter that takes a value list, so any write to
    // the wrong definition would show.
    bool WallStructureRow()
    {
        return Utility::AddBuiltInParameterDefination(doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueInt>(2),
                                                      GetParamDef_WallStructureTypeBuiltInParameter()->GetUid(), true, false,
                                                      L"", vexo::PPT_Formula, tesk::FPT_Length);
    }
    // Points to an element that the renewal removes; after that, use staleId.
    tesk::IFamilyParameterDefinition* stale = nullptr;
    tesk::IFamilyParameterDefinition* other = nullptr;
    vexo::ElementId staleId;
    tesk::FamilyDistanceConstraint* driven = nullptr;
};

// The stale definition is removed and a new one made for the requested uid, and constraints that
// named the old id are moved to the new one.
TEST_F(StaleDefinitions, AStaleDefinitionIsRenewedAndWhatItDroveIsDrivenByTheNewOne)
{
    const vexo::UniIdentity uid = GetParamDef_WallStructureTypeBuiltInParameter()->GetUid();
    // One id in the list: the first lookup returns the wall height definition, and later ones find
    // the real state of the document.
    ASSERT_TRUE(vexo::testing::AnswerLookupsWith(doc.get(), uid, {staleId}));
    ASSERT_TRUE(WallStructureRow());

    EXPECT_EQ(doc->GetElement(staleId), nullptr); // removed
    tesk::IFamilyParameterDefinition* renewed = Definition(&GetParamDef_WallStructureTypeBuiltInParameter);
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed->GetElementId(), staleId);
    // Carries the uid that was asked for, where the removed one carried that of the wall height.
    EXPECT_EQ(renewed->GetBasicInformation()->GetBuiltInUid(), uid);
    // Without this step the distance would keep the id of a removed element and lose its driver.
    EXPECT_EQ(driven->GetDrivingParameterId(), renewed->GetElementId());
    ASSERT_NE(renewed->GetStaticValueList(), nullptr);
    // A renewed definition goes through the same list step as a new one; the wall structure type
    // has three entries.
    EXPECT_EQ(renewed->GetStaticValueList()->GetCount(), 3u);
    EXPECT_EQ(renewed->GetProcessType(), vexo::PPT_Formula);
    EXPECT_EQ(Number(&GetParamDef_WallStructureTypeBuiltInParameter), 2);
    EXPECT_TRUE(Warnings().empty());
}

// The lookup after the renewal is wrong as well. The row gives up instead of trying again, so
// there is no endless renewal.
TEST_F(StaleDefinitions, ARenewalThatIsStaleAgainFailsSilentlyAndLeavesNothingDrivenByARemovedElement)
{
    const vexo::UniIdentity uid = GetParamDef_WallStructureTypeBuiltInParameter()->GetUid();
    // Two ids, answered in turn: first the wall height definition, then the column height
    // definition.
    ASSERT_TRUE(vexo::testing::AnswerLookupsWith(doc.get(), uid, {staleId, other->GetElementId()}));
    EXPECT_FALSE(WallStructureRow());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(doc->GetElement(staleId), nullptr);
    // The old driver is gone and no new one was accepted, so the reference is cleared instead of
    // being left on a removed id.
    EXPECT_FALSE(driven->GetDrivingParameterId().GetIsValidId());
    // The other definition is untouched: no process type, value or list was set on it.
    EXPECT_EQ(other->GetProcessType(), vexo::PPT_Value);
    EXPECT_EQ(Number(&GetParamDef_ColumnHeightBuiltInParameter), 2800);
    EXPECT_EQ(other->GetStaticValueList(), nullptr);
}

// The removal succeeds and the creation after it fails, so the old definition is not brought back.
TEST_F(StaleDefinitions, ARenewalTheHostCannotMakeLeavesTheDrivenDistanceUndriven)
{
    const vexo::UniIdentity uid = GetParamDef_WallStructureTypeBuiltInParameter()->GetUid();
    ASSERT_TRUE(vexo::testing::AnswerLookupsWith(doc.get(), uid, {staleId}));
    // Set here and not in SetUp, where creating the planes and rows would use it up.
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_FALSE(WallStructureRow());
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pNewFamParameterDefinition为空", L"pFamParameterDefinition为空"}));
    EXPECT_EQ(doc->GetElement(staleId), nullptr);
    // The constraint itself stays in the document and merely loses its driver.
    EXPECT_FALSE(driven->GetDrivingParameterId().GetIsValidId());
    EXPECT_EQ(Definition(&GetParamDef_WallStructureTypeBuiltInParameter), nullptr);
}

class UserParameters : public TemplateTest {};

// Covers both outcomes of the lookup by name: a new definition takes the identities it is given, a
// found one is returned to as it was.
TEST_F(UserParameters, ANewNameIsAddedWithItsIdentitiesAnExistingOneIsLeftAlone)
{
    ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"Depth", tesk::FPT_Length, true, L"",
                                                      vexo::GetUnitUid_Length(), vexo::GetParameterTypeId_None()));
    tesk::IFamilyParameterDefinition* depth = fm->GetFamilyParameterDefinitionByName(L"Depth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetUnitUid(), vexo::GetUnitUid_Length());
    EXPECT_EQ(depth->GetParameterTypeUid(), vexo::GetParameterTypeId_None());
    EXPECT_TRUE(depth->IsInstance());

    // Whatever the other arguments, an existing name changes nothing; invalid identities set nothing.
    EXPECT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"Depth", tesk::FPT_Text, false, L"1",
                                                      vexo::GetUnitUid_Angle(), vexo::UniIdentity()));
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"Depth"), depth);
    EXPECT_EQ(depth->GetParameterType(), tesk::FPT_Length);
    EXPECT_EQ(depth->GetUnitUid(), vexo::GetUnitUid_Length());
    ASSERT_TRUE(Utility::AddFamilyParameterDefination(doc.get(), L"Count", tesk::FPT_Integer, false, L"", vexo::UniIdentity(),
                                                      vexo::UniIdentity()));
    // An invalid unit identity was passed, so the unit of the new definition stays unset.
    EXPECT_FALSE(fm->GetFamilyParameterDefinitionByName(L"Count")->GetUnitUid().IsValid());
    EXPECT_TRUE(Warnings().empty());
}

// Three refusals at different depths: no manager, no element, and a finished definition that the
// family does not accept.
TEST_F(UserParameters, NoFamilyManagerOrADefinitionTheHostCannotMakeIsRefused)
{
    // A project document has no family manager, which makes it the simplest way to reach that
    // guard.
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_FALSE(Utility::AddFamilyParameterDefination(project.get(), L"Depth", tesk::FPT_Length, true, L"",
                                                       vexo::UniIdentity(), vexo::UniIdentity()));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pFamilyManager为空"});

    vexo::testing::ResetHost();
    vexo::FaultInjection::Get().FailNth("element-creation", 1);
    EXPECT_FALSE(Utility::AddFamilyParameterDefination(doc.get(), L"Depth", tesk::FPT_Length, true, L"", vexo::UniIdentity(),
                                                       vexo::UniIdentity()));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pNewFamParameterDefinition为空"});
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"Depth"), nullptr);

    // A formula the family cannot evaluate: the host refuses the add, nothing stays behind.
    vexo::testing::ResetHost();
    // The formula names a parameter that does not exist. The definition is already made when the
    // add is refused, so the element count shows whether it was taken out again.
    const std::size_t elements = doc->GetAllElements().size();
    EXPECT_FALSE(Utility::AddFamilyParameterDefination(doc.get(), L"Depth", tesk::FPT_Length, true, L"Nowhere * 2",
                                                       vexo::UniIdentity(), vexo::UniIdentity()));
    EXPECT_EQ(doc->GetAllElements().size(), elements);
}

class PrivateReaders : public TemplateTest {};

// The type setter does not create anything: it needs a definition that a row has already made.
TEST_F(PrivateReaders, TheParameterTypeIsChangedOnAnExistingDefinitionOnly)
{
    ASSERT_TRUE(Row(&GetParamDef_ProfileFlipBuiltInParameter, 0));
    Peer::SetFamParameterType(doc.get(), GetParamDef_ProfileFlipBuiltInParameter()->GetUid(), tesk::FPT_Bool);
    EXPECT_EQ(Definition(&GetParamDef_ProfileFlipBuiltInParameter)->GetParameterType(), tesk::FPT_Bool);

    // No row was added for the profile height, so the lookup fails. This call and the next two
    // fail at different guards, and their warnings are compared together in call order.
    Peer::SetFamParameterType(doc.get(), GetParamDef_ProfileHeightBuiltInParameter()->GetUid(), tesk::FPT_Bool);
    Peer::SetFamParameterType(nullptr, GetParamDef_ProfileFlipBuiltInParameter()->GetUid(), tesk::FPT_Bool);
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    Peer::SetFamParameterType(project.get(), GetParamDef_ProfileFlipBuiltInParameter()->GetUid(), tesk::FPT_Bool);
    EXPECT_EQ(Warnings(), (std::vector<std::wstring>{L"pParameterDefinition为空", L"pDbDoc为空", L"pFamilyManager为空"}));
}

// The reader returns 0.0 whenever it has nothing to read; what differs is whether it warns.
TEST_F(PrivateReaders, ADoubleIsReadAndAMissingParameterReadsZeroWithoutAWarning)
{
    ASSERT_TRUE(Row(&GetParamDef_WallThicknessBuiltInParameter, 240));
    EXPECT_EQ(Peer::GetDoubleValueFromParameter(doc.get(), GetParamDef_WallThicknessBuiltInParameter()->GetUid()), 240);
    // The wall height was not added here. A missing parameter is an accepted case for this reader,
    // so it gives 0.0 in silence, the same number a stored zero would give.
    EXPECT_EQ(Peer::GetDoubleValueFromParameter(doc.get(), GetParamDef_WallHeightBuiltInParameter()->GetUid()), 0.0);
    EXPECT_TRUE(Warnings().empty());
    auto project = vexo::Document::Create(vexo::Document::Kind::Project);
    // Without a family manager the result is also 0.0, but this time with a warning, since such a
    // document cannot hold family parameters at all.
    EXPECT_EQ(Peer::GetDoubleValueFromParameter(project.get(), GetParamDef_WallThicknessBuiltInParameter()->GetUid()), 0.0);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"无法获得FamilyManager"});
}

} // namespace
