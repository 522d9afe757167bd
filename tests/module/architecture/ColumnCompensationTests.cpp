// The length a tilted column needs: the value functions against hand-computed figures, the
// formula texts as the host evaluates them, and the customized column's measured diameter.
#include "ColumnFixture.h"

#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/IArc2d.h"

#include <cmath>
#include <functional>

namespace {

using columntest::ColumnTest;
using columntest::kPi;
using columntest::Warnings;

// The six value functions over the reach of their section: the diameter or the diagonal of p, q.
struct ValueFunction {
    const char* name;
    std::function<double(double angle)> at; // of the Parts' sizes
    double reach;
};

const ValueFunction kValueFunctions[] = {
    {"circle, diameter 600", [](double a) { return tesk::GetCircleColumnLengthCompensation(600, a); }, 600},
    {"customized, diameter 500", [](double a) { return tesk::GetCustomizedProfileColumnLengthCompensation(500, a); }, 500},
    {"rectangle 600 by 800", [](double a) { return tesk::GetRectColumnLengthCompensation(600, 800, a); }, 1000},
    {"L 600 by 600", [](double a) { return tesk::GetModelLColumnLengthCompensation(600, 600, a); }, 600 * std::sqrt(2.0)},
    {"T 600 by 200 + 400", [](double a) { return tesk::GetModelTColumnLengthCompensation(600, 600, a); }, 600 * std::sqrt(2.0)},
    // sqrt(825^2 + 880^2) = sqrt(680625 + 774400) = sqrt(1455025) = 1206.2
    {"Z 825 by 880", [](double a) { return tesk::GetModelZColumnLengthCompensation(825, 880, a); }, std::sqrt(1455025.0)},
};

TEST(ColumnCompensation, TheReachTimesTheTangentOfTheAbsoluteAngleAndAThousand)
{
    struct Angle {
        const char* name;
        double angle;
        double tangent; // of its absolute value
    };
    const Angle angles[] = {
        {"upright", 0, 0},
        {"a quarter turn's half", kPi / 4, 1},
        {"the same the other way", -kPi / 4, 1},
        {"a sixth of a half turn", kPi / 6, 1 / std::sqrt(3.0)},
        {"near upright", 1e-3, std::tan(1e-3)},
    };
    for (const ValueFunction& f : kValueFunctions) {
        SCOPED_TRACE(f.name);
        for (const Angle& a : angles) {
            SCOPED_TRACE(a.name);
            EXPECT_NEAR(f.at(a.angle), f.reach * a.tangent + 1000, 1e-9 * f.reach);
        }
        EXPECT_EQ(f.at(0.3), f.at(-0.3));
        // At pi/4 the rectangle's 2000, the circle's 1600 and the Z's 1206.2 + 1000 of the Parts.
        EXPECT_NEAR(f.at(kPi / 4), f.reach + 1000, 1e-9 * f.reach);
        // Nothing bounds the angle: near a quarter turn the length grows without limit.
        EXPECT_GT(f.at(kPi / 2 - 1e-6), f.reach * 1e5);
    }
}

TEST(ColumnCompensation, TheFormulaTextsJoinTheNamesAsTheyStand)
{
    EXPECT_EQ(tesk::GetCircleColumnLengthCompensationFormula(L"D", L"A"), L"D*tan(sqrt(A*A))+1000");
    EXPECT_EQ(tesk::GetRectColumnLengthCompensationFormula(L"W", L"H", L"A"), L"sqrt(W*W+H*H)*tan(sqrt(A*A))+1000");
    EXPECT_EQ(tesk::GetModelLColumnLengthCompensationFormula(L"B", L"H", L"A"), L"sqrt(B*B+H*H)*tan(sqrt(A*A))+1000");
    EXPECT_EQ(tesk::GetModelTColumnLengthCompensationFormula(L"B", L"H2", L"H3", L"A"),
              L"sqrt(B*B+(H2+H3)*(H2+H3))*tan(sqrt(A*A))+1000");
    EXPECT_EQ(tesk::GetModelZColumnLengthCompensationFormula(L"a", L"b", L"c", L"d", L"e", L"f", L"g"),
              L"sqrt((a+b+c)*(a+b+c)+(d+e+f)*(d+e+f))*tan(sqrt(g*g))+1000");
    EXPECT_EQ(tesk::GetCustomizedProfileColumnLengthCompensationFormula(500, L"A"), L"500*tan(sqrt(A*A))+1000");
}

// Each formula over family parameters of those names, evaluated by the host, gives what its value
// function gives, at a tilt either way.
TEST_F(ColumnTest, EachFormulaEvaluatesToItsValueFunction)
{
    struct Row {
        const char* name;
        std::vector<std::pair<const wchar_t*, double>> sizes;
        std::function<std::wstring()> formula;
        std::function<double(double)> value;
    };
    const Row rows[] = {
        {"circle", {{L"D", 650}}, [] { return tesk::GetCircleColumnLengthCompensationFormula(L"D", L"A"); },
         [](double a) { return tesk::GetCircleColumnLengthCompensation(650, a); }},
        {"rectangle", {{L"W", 450}, {L"H", 700}}, [] { return tesk::GetRectColumnLengthCompensationFormula(L"W", L"H", L"A"); },
         [](double a) { return tesk::GetRectColumnLengthCompensation(450, 700, a); }},
        {"L", {{L"B", 500}, {L"H", 640}}, [] { return tesk::GetModelLColumnLengthCompensationFormula(L"B", L"H", L"A"); },
         [](double a) { return tesk::GetModelLColumnLengthCompensation(500, 640, a); }},
        {"T", {{L"B", 600}, {L"H2", 150}, {L"H3", 420}},
         [] { return tesk::GetModelTColumnLengthCompensationFormula(L"B", L"H2", L"H3", L"A"); },
         [](double a) { return tesk::GetModelTColumnLengthCompensation(600, 150 + 420, a); }},
        {"Z",
         {{L"Ha", 150}, {L"Hb", 400}, {L"Hc", 300}, {L"Wd", 320}, {L"We", 200}, {L"Wf", 360}},
         [] { return tesk::GetModelZColumnLengthCompensationFormula(L"Ha", L"Hb", L"Hc", L"Wd", L"We", L"Wf", L"A"); },
         [](double a) { return tesk::GetModelZColumnLengthCompensation(850, 880, a); }},
        // a diameter of many digits, written into the text as a number
        {"customized", {}, [] { return tesk::GetCustomizedProfileColumnLengthCompensationFormula(std::sqrt(2.0) * 500, L"A"); },
         [](double a) { return tesk::GetCustomizedProfileColumnLengthCompensation(std::sqrt(2.0) * 500, a); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        auto add = [&](const wchar_t* name, tesk::FamilyParameterType type, const std::wstring& formula = L"") {
            tesk::IFamilyParameterDefinition* d = tesk::IFamilyParameterDefinition::Create(doc.get(), name, type, true, formula);
            EXPECT_TRUE(fm->AddFamilyParameterDefinition(d));
            return d;
        };
        for (const auto& [name, value] : row.sizes) ASSERT_TRUE(fm->SetDoubleValue(add(name, tesk::FPT_Length), value));
        tesk::IFamilyParameterDefinition* angle = add(L"A", tesk::FPT_Angle);
        tesk::IFamilyParameterDefinition* compensation = add(L"C", tesk::FPT_Length, row.formula());
        for (double a : {0.0, 0.4, -0.4, kPi / 4}) {
            ASSERT_TRUE(fm->SetDoubleValue(angle, a));
            double value = 0;
            ASSERT_TRUE(fm->GetDoubleValue(compensation, value));
            EXPECT_NEAR(value, row.value(a), 1e-9 * row.value(a)) << a;
        }
    }
}

TEST_F(ColumnTest, TheCircumcircleIsTheDiagonalOfTheOutlinesBox)
{
    auto rectangle = columntest::Outline({{0, 0}, {300, 0}, {300, 400}, {0, 400}});
    EXPECT_EQ(tesk::GetLoopCircumcircleDiameter(rectangle.get()), 500); // sqrt(300^2 + 400^2)
    // A circle of radius 250 about the origin: its box 500 by 500, diagonal 500 sqrt 2 = 707.1.
    auto circle = vexo::IPolyCurve::Create();
    circle->AddCurve(vexo::IArc2d::Create({0, 0}, 250, 0, kPi, true));
    circle->AddCurve(vexo::IArc2d::Create({0, 0}, 250, kPi, 2 * kPi, true));
    EXPECT_NEAR(tesk::GetLoopCircumcircleDiameter(circle.get()), 500 * std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(tesk::GetLoopCircumcircleDiameter(nullptr), 1.0);
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"pLoop为空"});
}

} // namespace
