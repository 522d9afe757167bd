#include "FamilyFixture.h"

#include "VexoDevService/StringUtil.h"
#include "VexoModel/ParameterValueStorage.h"

#include <cmath>
#include <random>

namespace {

using familytest::FamilyTest;
using tesk::FPT_Angle;
using tesk::FPT_Bool;
using tesk::FPT_Integer;
using tesk::FPT_Length;

constexpr double kPi = 3.14159265358979323846;

TEST_F(FamilyTest, FormulaDefaultsEqualTheirResults)
{
    Add(L"A", FPT_Length, 450.0);
    Add(L"角度", FPT_Angle, kPi / 8);
    Add(L"长度1", FPT_Length, 200.0);
    Add(L"P", FPT_Bool, 1.0);
    Add(L"N", FPT_Integer, 18.0);
    struct Row { const wchar_t* name; tesk::FamilyParameterType type; const wchar_t* formula; double expected; };
    const Row rows[] = {
        {L"Tan", FPT_Length, L"A*tan(角度)", 450 * std::tan(kPi / 8)},
        {L"Root", FPT_Length, L"sqrt(A*A)+1000", 1450},
        {L"Sum", FPT_Length, L"长度1+A", 650},
        {L"Neg", FPT_Length, L"-(长度1)*-1", 200},
        {L"Cond", FPT_Length, L"if(P,(长度1+A/2 )*-1,长度1+A/2 )", -425},
        {L"CondFalse", FPT_Length, L"if(A<100, 1, 2)", 2},
        {L"Riser", FPT_Length, L"3000/N", 3000.0 / 18},
        {L"Count", FPT_Integer, L"A/100", 5}, // 4.5 rounds to 5
        {L"Quarter", FPT_Angle, L"_pi/4", kPi / 4},
        {L"Trig", FPT_Length, L"sin(0)+cos(0)", 1},
        // Comparisons are no assignments, commas between arguments no comma operators.
        {L"Compare", FPT_Length, L"if(A==450, if(P, 1, 0), 9) + (A<=450) + (A>=451) + (A!=450)", 2}, // 1+1+0+0
    };
    for (const Row& r : rows) {
        auto* d = Add(r.name, r.type, 0, r.formula);
        EXPECT_NEAR(Value(d), r.expected, 1e-9) << vexo::StringUtil::ToString(r.name);
    }
}

TEST_F(FamilyTest, ChangingAnOperandUpdatesEveryDependentInOrder)
{
    auto* w = Add(L"W", FPT_Length, 1000.0);
    // Added with the dependents before the level they read, to show the order comes from the formulas.
    auto* quarter = Add(L"Quarter", FPT_Length, 0, L"W/4");
    auto* half = Add(L"Half", FPT_Length, 0, L"Quarter*2");
    auto* label = Add(L"Steps", FPT_Integer, 0, L"Half/100");
    ASSERT_TRUE(fm->SetDoubleValue(w, 2000.0));
    EXPECT_EQ(Value(quarter), 500.0);
    EXPECT_EQ(Value(half), 1000.0);
    EXPECT_EQ(Value(label), 10.0);
    // A formula parameter's value is its formula's result, whatever is written to it.
    ASSERT_TRUE(fm->SetDoubleValue(half, 1.0));
    EXPECT_EQ(Value(half), 1000.0);
    // Removing the formula keeps the value and frees the parameter.
    ASSERT_TRUE(fm->SetParameterFormula(half, L""));
    ASSERT_TRUE(fm->SetDoubleValue(half, 7.0));
    EXPECT_EQ(Value(half), 7.0);
}

// A change evaluates only the formulas that read what differs from their last evaluation. What
// differs is found from the values and definitions as they stand, so that values written past the
// manager (as a file may hold them), a renamed parameter or a removed one are handled as a full
// evaluation would.
TEST_F(FamilyTest, AChangeEvaluatesWhatDiffersFromTheLastEvaluation)
{
    auto* a = Add(L"A", FPT_Length, 10.0);
    auto* b = Add(L"B", FPT_Length, 20.0);
    auto* twice = Add(L"Twice", FPT_Length, 0, L"A*2");
    auto* sum = Add(L"Sum", FPT_Length, 0, L"Twice+B");
    auto* other = Add(L"Other", FPT_Length, 1.0);
    auto* type = vexo::DocUtil::GetElement<tesk::FamilyTypeElement>(doc.get(), fm->GetCurrentFamilyType()->GetElementId());
    ASSERT_NE(type, nullptr);
    double step = 1.0;
    const auto changeOther = [&] { ASSERT_TRUE(fm->SetDoubleValue(other, ++step)); };

    // An operand and a formula's own value written straight into the type.
    type->SetValue(a->GetElementId(), std::make_unique<vexo::ParameterValueDouble>(50.0));
    type->SetValue(sum->GetElementId(), std::make_unique<vexo::ParameterValueDouble>(-1.0));
    changeOther();
    EXPECT_EQ(Value(twice), 100.0); // 50*2
    EXPECT_EQ(Value(sum), 120.0);   // 100+20

    // A and B swap names: Twice now reads the former B.
    a->GetBasicInformation()->SetName(L"Old A");
    b->GetBasicInformation()->SetName(L"A");
    a->GetBasicInformation()->SetName(L"B");
    changeOther();
    EXPECT_EQ(Value(twice), 40.0); // 20*2
    EXPECT_EQ(Value(sum), 90.0);   // 40+50

    // Without the parameter Twice reads, every change is refused as before.
    ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(b));
    std::wstring error;
    EXPECT_FALSE(fm->SetDoubleValue(other, 99.0, &error));
    EXPECT_NE(error.find(L"unknown parameter A"), std::wstring::npos) << vexo::StringUtil::ToString(error);
    EXPECT_EQ(Value(other), step);
}

TEST_F(FamilyTest, RefusedFormulasChangeNothing)
{
    auto* a = Add(L"A", FPT_Length, 100.0);
    auto* b = Add(L"B", FPT_Length, 0, L"A*2");
    auto* zero = Add(L"Zero", FPT_Length, 0.0);
    auto* x = Add(L"X", FPT_Length, 100.0);
    auto* c = Add(L"C", FPT_Length, 0, L"1/(A-101)"); // -1 while A is 100
    struct Case { const wchar_t* formula; const wchar_t* reason; };
    const Case cases[] = {
        {L"B+1", L"cycle"},               // A would read B, which reads A
        {L"Missing*2", L"unknown"},
        {L"100/Zero", L"finite"},
        {L"sqrt(-1)", L"finite"},
        {L"(1+", L"parse"},
        {L"B=1", L"assigns"},            // would write B while A is read
        {L"Zero+=1", L"assigns"},
        {L"(B=3)*2", L"assigns"},
        {L"1,2", L"one expression"},      // the parser's comma operator gives the last value
        {L"(Zero, 3)", L"one expression"},
        {L"if(Zero, 1, 2), 4", L"one expression"},
        // A's own result, 101, is stored before its dependent C fails on 1/0.
        {L"X+1", L"the formula of C"},
    };
    for (const Case& k : cases) {
        std::wstring error;
        EXPECT_FALSE(fm->SetParameterFormula(a, k.formula, &error)) << vexo::StringUtil::ToString(k.formula);
        EXPECT_NE(error.find(k.reason), std::wstring::npos) << vexo::StringUtil::ToString(error);
        EXPECT_EQ(a->GetFormula(), L"");
        EXPECT_EQ(Value(a), 100.0);
        EXPECT_EQ(Value(b), 200.0);
        EXPECT_EQ(Value(c), -1.0);
        EXPECT_EQ(Value(x), 100.0);
    }
    // A definition whose own formula names nothing known stays out of the family.
    auto* ratio = tesk::IFamilyParameterDefinition::Create(doc.get(), L"Ratio", FPT_Length, true, L"A/Zero1");
    EXPECT_FALSE(fm->AddFamilyParameterDefinition(ratio));
    EXPECT_EQ(fm->GetFamilyParameterDefinitionByName(L"Ratio"), nullptr);
    // An operand change that makes a formula fail is refused as well.
    auto* divisor = Add(L"D", FPT_Length, 4.0);
    auto* q = Add(L"Q", FPT_Length, 0, L"A/D");
    std::wstring error;
    EXPECT_FALSE(fm->SetDoubleValue(divisor, 0.0, &error));
    EXPECT_EQ(Value(divisor), 4.0);
    EXPECT_EQ(Value(q), 25.0);
    EXPECT_EQ(Value(zero), 0.0);
}

} // namespace

namespace {

// A number written with ToWString(value, 20), as a template writes a measured size into a formula,
// reads back as the very same double.
TEST_F(FamilyTest, ANumberWrittenWithTwentyDigitsReadsBackAsTheSameDouble)
{
    std::vector<double> values = {500, 0.1, 1.0 / 3, 707.10678118654755, std::sqrt(2.0) * 1e6, 123456789.123456789, 1e-7,
                                  2.5e21, 4.9406564584124654e-324, 1.7976931348623157e308};
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> sizes(0, 1e5);
    for (int i = 0; i < 100; ++i) values.push_back(sizes(random));
    Add(L"A", FPT_Angle, 0);
    int n = 0;
    for (double v : values) {
        const std::wstring text = vexo::StringUtil::ToWString(v, 20);
        auto* d = Add(L"D" + std::to_wstring(n++), FPT_Length, 0, text);
        EXPECT_EQ(Value(d), v) << vexo::StringUtil::ToString(text);
    }
    // Inside a formula too: d*tan(sqrt(A*A))+1000 at A = 0 is 1000, and d*1 is d.
    auto* d = Add(L"Whole", FPT_Length, 0, vexo::StringUtil::ToWString(values[3], 20) + L"*tan(sqrt(A*A))+1000");
    EXPECT_EQ(Value(d), 1000);
    auto* e = Add(L"Product", FPT_Length, 0, vexo::StringUtil::ToWString(values[3], 20) + L"*cos(A)");
    EXPECT_EQ(Value(e), values[3]);
}

} // namespace
