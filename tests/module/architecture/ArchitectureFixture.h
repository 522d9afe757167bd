// Family documents for the architecture template tests: the toolkit's readers of what a template
// left in a document, and the template class's private members through its access struct.
#pragma once

#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"
#include "TemplateFixture.h"

#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace archtest {

using Access = tesk::FamArchitectureTemplateUtilityAccess;
using Arch = tesk::FamArchitectureTemplateUtility;
using templatetest::BuiltIn;
using templatetest::Footprint;
using templatetest::Warnings;

class ArchitectureTest : public templatetest::TemplateTest {
protected:
    int Int(BuiltIn parameter) const
    {
        int v = -99999;
        fm->GetIntValue(Definition(parameter), v);
        return v;
    }
    // The family's CoordinateSystem value as a curve; null when it is of another kind.
    const vexo::ParameterValueCurveByPoints* CoordinateSystem() const
    {
        const vexo::IParameterValueStorage* v =
            fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter));
        return dynamic_cast<const vexo::ParameterValueCurveByPoints*>(v);
    }
    // Takes the built-in definition out of the family, as a document made without it would be.
    void Drop(BuiltIn parameter) { ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(Definition(parameter))); }
    // Takes the display name of a built-in parameter with a user parameter, so that its row is refused.
    void TakeName(BuiltIn parameter)
    {
        ASSERT_TRUE(tesk::FamTemplateUtility::AddFamilyParameterDefination(doc.get(), parameter()->GetName(), tesk::FPT_Length,
                                                                           false, L"", vexo::UniIdentity(),
                                                                           vexo::UniIdentity()));
    }
};

} // namespace archtest
