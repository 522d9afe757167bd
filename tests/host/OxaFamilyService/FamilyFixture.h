// A family document with a few parameters, for the family tests.
#pragma once

#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/FamilyManager.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ElementImpl.h"

namespace familytest {

// Each test gets its own document from SetUp, so parameters and types added in one test do not
// reach another. The helpers report failures with EXPECT and still return, so a test that depends
// on a result should check it itself.
class FamilyTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The document comes first because the manager is looked up from it. A failed ASSERT here
        // is fatal, and GoogleTest then skips the test body, which would otherwise use null
        // pointers.
        doc = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        ASSERT_NE(doc, nullptr);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }
    // A family parameter by name, with a default and optionally a formula.
    tesk::IFamilyParameterDefinition* Add(const std::wstring& name, tesk::FamilyParameterType type, double value,
                                          const std::wstring& formula = L"")
    {
        auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), name, type, true, formula);
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(fm->AddFamilyParameterDefinition(d)) << vexo::StringUtil::ToString(name);
        // With a formula the value argument is ignored: Add(L"Half", FPT_Length, 0, L"Width/2")
        // takes its value from Width, not from the 0.
        if (formula.empty()) {
            EXPECT_TRUE(fm->SetDoubleValue(d, value));
        }
        return d;
    }
    // A built-in parameter of the family.
    tesk::IFamilyParameterDefinition* AddBuiltIn(const vexo::IParameterDefinition* builtIn, double value)
    {
        auto* d = tesk::IFamilyParameterDefinition::Create(
            doc.get(), builtIn, static_cast<tesk::FamilyParameterType>(builtIn->GetDefaultFamilyParameterType()), false, L"");
        EXPECT_TRUE(fm->AddFamilyParameterDefinition(d));
        EXPECT_TRUE(fm->SetDoubleValue(d, value));
        return d;
    }
    double Value(const tesk::IFamilyParameterDefinition* d) const
    {
        // Far from the values the tests expect, so a read that leaves v untouched also fails the
        // caller's comparison.
        double v = -12345.0;
        EXPECT_TRUE(fm->GetDoubleValue(d, v));
        return v;
    }
    vexo::OwnerPtr<vexo::Document> doc;
    // Borrowed from doc, not owned.
    tesk::IFamilyManager* fm = nullptr;
};

} // namespace familytest
