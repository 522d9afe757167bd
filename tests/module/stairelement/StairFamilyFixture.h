// Stair family documents for the element tests: the family parameters a stair template makes,
// for either stair type, and the stair step's fourteen.
#pragma once

#include "FamStair.h"
#include "FamStairStep.h"
#include "OxaFamilyService/FamilyDocument.h"
#include "OxaFamilyService/FamilyManager.h"
#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbPropertyAccess.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/ICalculator.h"

#include <string>
#include <vector>

namespace stairtest {

// Adds the stair's built-in parameters for `stairType` (the assembled-only ones for type 0),
// with the record's values and no formulas.
void AddStairParameters(vexo::IDocument* document, tesk::StairData::EnStairType stairType, const tesk::StairData& values);
void AddStairStepParameters(vexo::IDocument* document, const tesk::StairStepData& values);

// One family parameter as a template makes it: the built-in parameter's name, its value and its
// formula (empty for none).
struct TemplateRow {
    std::wstring name;
    double value;
    std::wstring formula;
};
// Adds the rows' parameters with their values, then their formulas, once every operand exists.
void AddTemplateRows(vexo::IDocument* document, const std::vector<TemplateRow>& rows);

double ParameterValue(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn);
bool SetParameterValue(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, double value);

// The volume of a form's body, 0 without one.
double FormVolume(const tesk::FamForm& form);

class StairFamilyTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        doc = tesk::FamilyDocumentUtils::CreateFamilyDocument();
        ASSERT_NE(doc, nullptr);
        fm = tesk::IFamilyManager::Get(doc.get());
    }
    tesk::FamStair* MakeStair(tesk::StairData::EnStairType type, const tesk::StairData& data = tesk::StairData())
    {
        AddStairParameters(doc.get(), type, data);
        return tesk::FamStair::Create(doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_STAIR, type, vexo::Coordinate3d(), data);
    }
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
};

// Dimensions every builder accepts: the defaults with a riser height that fits them.
tesk::StairData BuildableStair();
tesk::StairStepData BuildableStep();

} // namespace stairtest
