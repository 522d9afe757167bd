// The persisted-class pattern on small classes of the test: declared names, registration
// failures and their messages, and the chain going on after each failure.
#include "NdbClassPattern.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/Assert.h"

namespace tesk {

// Declares its own name without the namespace.
class PatternWithoutNamespace : public vexo::NdbObjectSchematic {
    // The second argument is the name text that registration checks. The parent's name is complete
    // here, so only the class's own name can raise an assert.
    OXA_NDB_CLASS(PatternWithoutNamespace, "PatternWithoutNamespace", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"A1000000 - 0000 - 0000 - 0000 - 000000000001")
    OXA_NDB_PROPERTY(double, Width)
};

// Declares its parent without the namespace.
class PatternWithBadParentName : public vexo::NdbObjectSchematic {
    // The reverse of the class above: its own name is complete and only the parent's lacks the
    // namespace, so the message has to quote NdbObjectSchematic.
    OXA_NDB_CLASS(PatternWithBadParentName, "tesk::PatternWithBadParentName", vexo::NdbObjectSchematic,
                  "NdbObjectSchematic", L"A1000000 - 0000 - 0000 - 0000 - 000000000002")
    OXA_NDB_PROPERTY(double, Width)
};

// A raw pointer between two archivable properties.
class PatternWithRawPointer : public vexo::NdbObjectSchematic {
    // After is declared behind the pointer on purpose of the chain: it can appear in the schema
    // only if registration went on past the refused property.
    OXA_NDB_CLASS(PatternWithRawPointer, "tesk::PatternWithRawPointer", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"A1000000 - 0000 - 0000 - 0000 - 000000000003")
    OXA_NDB_PROPERTY(double, Before)
    OXA_NDB_PROPERTY_AS(int*, Pointer, L"int*")
    OXA_NDB_PROPERTY(std::wstring, After)
};

// No property macro follows the class macro, so the registration chain has to end right after the
// class itself.
class PatternWithoutProperties : public vexo::NdbObjectSchematic {
    OXA_NDB_CLASS(PatternWithoutProperties, "tesk::PatternWithoutProperties", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"A1000000 - 0000 - 0000 - 0000 - 000000000004")
};

} // namespace tesk

namespace {

using vexo::NdbClassSchemaLibraryOfCode;

class PersistedClassPattern : public vexo::testing::HostTest {
protected:
    // Registers a test class afresh: its schema from an earlier case is taken away first.
    template <typename T>
    const vexo::NdbClassSchema* RegisterAfresh()
    {
        // The library is a single shared instance, so a schema would otherwise still be there when
        // the class is registered again, in a later pass or test.
        NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(T::GetClassId());
        T::AddNdbSchema();
        // Looked up by class id instead of taken from the registration call, so null tells that
        // the schema did not reach the library.
        return NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(T::GetClassId());
    }
};

TEST_F(PersistedClassPattern, AWrongDeclaredNameAssertsAndRegistrationGoesOn)
{
    struct Case { bool assertEnabled; };
    // The same mistake is registered with asserts on and off. Both passes must leave one record
    // and a complete schema; they differ in whether the record is marked as going to the log.
    for (const Case c : {Case{true}, Case{false}}) {
        // Records pile up across registrations, so without clearing them the second pass would
        // find two instead of one.
        vexo::ClearAssertRecords();
        vexo::SetAssertEnabled(c.assertEnabled);
        const vexo::NdbClassSchema* schema = RegisterAfresh<tesk::PatternWithoutNamespace>();

        const auto& records = vexo::GetAssertRecords();
        ASSERT_EQ(records.size(), 1u);
        // The recorded text has two quote characters on each side of the name, and the comparison
        // is exact.
        EXPECT_EQ(records[0].text, L"!\"Please declare \"\"PatternWithoutNamespace\"\" with full namespace\"");
        EXPECT_EQ(records[0].toLog, !c.assertEnabled);
        if (!c.assertEnabled) {
            EXPECT_EQ(records[0].function, L"PatternWithoutNamespace::AddNdbSchema");
        }
        // Any line but zero will do, so moving the test classes within the file does not break the
        // check.
        EXPECT_NE(records[0].line, 0);
        ASSERT_NE(schema, nullptr);
        ASSERT_EQ(schema->GetPropertySchemas().size(), 1u);
        EXPECT_EQ(schema->GetPropertySchemas()[0].name, L"Width");
    }

    // The loop ended with asserts switched off, so this record is made in that mode. Clearing
    // first removes the one left by the last pass.
    vexo::ClearAssertRecords();
    RegisterAfresh<tesk::PatternWithBadParentName>();
    ASSERT_EQ(vexo::GetAssertRecords().size(), 1u);
    EXPECT_EQ(vexo::GetAssertRecords()[0].text, L"!\"Please declare \"\"NdbObjectSchematic\"\" with full namespace\"");
}

TEST_F(PersistedClassPattern, ARawPointerPropertyAssertsAndTheChainContinues)
{
    const vexo::NdbClassSchema* schema = RegisterAfresh<tesk::PatternWithRawPointer>();
    ASSERT_NE(schema, nullptr);
    const auto& records = vexo::GetAssertRecords();
    // One record for three properties: Before and After raise nothing. The records are not cleared
    // in this test, so the count also relies on there being none at its start.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text,
              L"!\"Raw pointer as property who supports archive must be only vexo::IDocument* or IElement*\"");
    // The refused pointer leaves no gap, so After, declared third, sits at index 1.
    ASSERT_EQ(schema->GetPropertySchemas().size(), 2u);
    EXPECT_EQ(schema->GetPropertySchemas()[0].name, L"Before");
    EXPECT_EQ(schema->GetPropertySchemas()[1].name, L"After");
}

TEST_F(PersistedClassPattern, AMissingSchemaWarnsOncePerPropertyAndRegistersNothing)
{
    NdbClassSchemaLibraryOfCode::GetInstance()->RemoveClassSchema(tesk::PatternWithRawPointer::GetClassId());
    // Makes the first class-schema step fail. It has to be armed before AddNdbSchema runs, and the
    // schema removed beforehand, or the lookups below could find one from an earlier test.
    vexo::FaultInjection::Get().FailNth("class-schema", 1);
    tesk::PatternWithRawPointer::AddNdbSchema();

    EXPECT_EQ(tesk::PatternWithRawPointer::GetStaticClassSchema(), nullptr);
    EXPECT_EQ(NdbClassSchemaLibraryOfCode::GetInstance()->GetSchema(tesk::PatternWithRawPointer::GetClassId()), nullptr);
    // Three warnings for three properties: the raw pointer is counted too, since each step finds
    // the schema missing before it looks at the property's type.
    EXPECT_EQ(vexo::testing::WarningMessages(),
              (std::vector<std::wstring>{L"pClassSchema是空？", L"pClassSchema是空？", L"pClassSchema是空？"}));
    EXPECT_TRUE(vexo::GetAssertRecords().empty()); // nothing reached the host, so no raw-pointer answer
    EXPECT_TRUE(vexo::testing::JournalKinds({"property-schema"}).empty());
}

TEST_F(PersistedClassPattern, AClassWithoutPropertiesEndsAfterItsSchema)
{
    const vexo::NdbClassSchema* schema = RegisterAfresh<tesk::PatternWithoutProperties>();
    ASSERT_NE(schema, nullptr);
    EXPECT_TRUE(schema->GetPropertySchemas().empty());
    // The class was declared as tesk::PatternWithoutProperties, but the schema gives its name
    // without the namespace.
    EXPECT_EQ(schema->GetClassName(), L"PatternWithoutProperties");
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());

    auto object = schema->CreateObject();
    ASSERT_NE(object, nullptr);
    // Both sides are C strings, so EXPECT_EQ compares addresses: the object must answer with the
    // very pointer that ClassType returns.
    EXPECT_EQ(object->ObjectKind(), tesk::PatternWithoutProperties::ClassType());
    EXPECT_EQ(object->GetClassSchema(), schema);
}

} // namespace
