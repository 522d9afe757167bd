// Railing family documents for the element tests: the nineteen family parameters a railing
// template makes (the default type's text and neutral values), and profile sketches of lines or
// arcs on the level plane.
#pragma once

#include "FamRailing.h"
#include "FamRailingCalculators.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoMathInterface/Vector3d.h"
#include "VexoModel/Document.h"
#include "VexoModel/ICalculator.h"

#include <string>
#include <vector>

namespace railingtest {

// The rows in the template's order, each with its value; a row named in `without` is left out.
void AddRailingParameters(vexo::IDocument* document, const std::vector<std::wstring>& without = {});

// A sketch on the level plane of `document` with lines through the points; an arc where a
// middle point is given (start, middle, end).
tesk::FamilySketch2D* MakeSketch(vexo::IDocument* document, const std::vector<vexo::Vector3d>& points);
// The same with one arc from `points[index]` to `points[index + 1]` through `middle`.
tesk::FamilySketch2D* MakeSketchWithArc(vexo::IDocument* document, const std::vector<vexo::Vector3d>& points,
                                        std::size_t index, const vexo::Vector3d& middle);

// Typed access to the family parameters by built-in definition; -99999 / empty when missing.
double DoubleParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn);
int IntParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn);
std::wstring TextParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn);
bool SetIntParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, int value);
bool SetDoubleParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, double value);
bool SetTextParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, const std::wstring& value);

// Collects the calculators an element's regeneration behaviour hands out.
struct CalculatorList : vexo::ICalculatorCollection {
    void AddCalculator(vexo::OwnerPtr<vexo::ICalculator> calculator, const void*) override
    {
        calculators.push_back(std::move(calculator));
    }
    std::vector<vexo::OwnerPtr<vexo::ICalculator>> calculators;
};

double FormVolume(const tesk::FamForm& form);
int FormSolids(const tesk::FamForm& form);

class RailingFamilyTest : public vexo::testing::HostTest {
protected:
    void SetUp() override;
    // A railing of the default type on one straight trace of `length` along x.
    tesk::FamRailing* MakeRailing(double length = 3000);
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
};

} // namespace railingtest
