/*
 * Evaluates parameter formulas with muParser, in an order that follows their dependencies. Each
 * formula is first screened for assignments and joined expressions, then parsed once just to
 * collect the names it reads. EvaluateFormulas turns those names into indexes, sorts the formulas
 * depth first so that operands come before their readers, and then computes them one by one.
 * Results go into the caller's storages as they are found, while a parallel array of doubles feeds
 * them to later formulas.
 */
#include "OxaFamilyService/FamilyFormula.h"

#include "VexoDevService/StringUtil.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace tesk {

namespace {

// An ordinary function to the parser, so both branches are computed before one is chosen.
double IfFunction(double condition, double whenTrue, double whenFalse) { return condition != 0.0 ? whenTrue : whenFalse; }

// Names may hold any non-ASCII character (parameter names in any script arrive as UTF-8 bytes).
std::string NameChars()
{
    std::string chars = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // In UTF-8 every byte of a non-ASCII character lies in 0x80 to 0xFF, so accepting those bytes
    // accepts whole names in any script.
    for (int c = 0x80; c <= 0xFF; ++c) chars.push_back(static_cast<char>(c));
    return chars;
}

void Configure(mu::Parser& parser)
{
    static const std::string chars = NameChars();
    parser.DefineNameChars(chars.c_str());
    // The last argument lets the parser fold a call with constant arguments while it parses.
    parser.DefineFun("if", IfFunction, true);
    parser.DefineConst("_pi", 3.14159265358979323846);
}

std::wstring Message(const mu::Parser::exception_type& e) { return vexo::StringUtil::ToWString(e.GetMsg()); }

bool IsOperand(const vexo::IParameterValueStorage* v)
{
    // A null storage is no operand, which lets callers test and reject in one step.
    if (!v) return false;
    const auto t = v->GetStorageType();
    return t == vexo::ParameterStorageType::Double || t == vexo::ParameterStorageType::Int ||
           t == vexo::ParameterStorageType::Bool;
}

// Needs a non-null storage. EvaluateFormulas calls it after IsOperand or a successful Store, so it
// does not reach the 0.0 default from there.
double NumberOf(const vexo::IParameterValueStorage* v)
{
    switch (v->GetStorageType()) {
    case vexo::ParameterStorageType::Double: return static_cast<const vexo::ParameterValueDouble*>(v)->GetValue();
    case vexo::ParameterStorageType::Int: return static_cast<const vexo::ParameterValueInt*>(v)->GetValue();
    case vexo::ParameterStorageType::Bool: return static_cast<const vexo::ParameterValueBool*>(v)->GetValue() ? 1.0 : 0.0;
    default: return 0.0;
    }
}

bool Store(vexo::IParameterValueStorage* v, double result, const std::wstring& name, std::wstring& error)
{
    switch (v->GetStorageType()) {
    case vexo::ParameterStorageType::Double: static_cast<vexo::ParameterValueDouble*>(v)->SetValue(result); return true;
    case vexo::ParameterStorageType::Int: {
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The range is tested
        // after rounding, so 2147483647.4 still fits and 2147483647.5 does not. The test must
        // precede the cast, which is undefined for a value out of range.
        const double r = std::round(result);
        if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
            error = L"the formula of " + name + L" gives " + vexo::StringUtil::ToWString(result, 17) +
                    L", which a whole number cannot hold";
            return false;
        }
        static_cast<vexo::ParameterValueInt*>(v)->SetValue(static_cast<std::int32_t>(r));
        return true;
    }
    case vexo::ParameterStorageType::Bool: static_cast<vexo::ParameterValueBool*>(v)->SetValue(result != 0.0); return true;
    default:
        error = L"the formula of " + name + L" gives a number, but it holds no number";
        return false;
    }
}

bool IsNameChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c >= 0x80;
}

// The parser also knows assignment ("=", "+=", ...) and the comma operator, which make a formula
// several expressions or let it write an operand; a formula is one expression over the parameters.
// Commas stay allowed between the arguments of a function call.
bool IsOneExpression(const std::wstring& formula, std::wstring& error)
{
    // One entry per open parenthesis, true when it opens a function call. The innermost one
    // decides about a comma: in "if((a), b, c)" the inner group is popped before the first comma,
    // which then sees the call.
    std::vector<bool> callParentheses;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const wchar_t c = formula[i];
        if (c == L'(') {
            // Looks back over blanks and then over name characters. "if (a, b, c)" finds the name
            // "if", while "(a, b)" finds none and "2(a, b)" finds one that starts with a digit;
            // neither of these counts as a call.
            std::size_t j = i;
            while (j > 0 && (formula[j - 1] == L' ' || formula[j - 1] == L'\t')) --j;
            std::size_t nameStart = j;
            while (nameStart > 0 && IsNameChar(formula[nameStart - 1])) --nameStart;
            callParentheses.push_back(nameStart < j && !(formula[nameStart] >= L'0' && formula[nameStart] <= L'9'));
        } else if (c == L')') {
            // A surplus closing parenthesis is passed over here and left to the parser to report.
            if (!callParentheses.empty()) callParentheses.pop_back();
        } else if (c == L',') {
            if (callParentheses.empty() || !callParentheses.back()) {
                error = L"formula \"" + formula + L"\": \",\" joins several expressions; a formula is one expression";
                return false;
            }
        } else if (c == L'=') {
            // Steps over both characters of "==", so the second is not taken for an assignment.
            if (i + 1 < formula.size() && formula[i + 1] == L'=') {
                ++i;
                continue;
            }
            // What remains is "<=", ">=" or "!=", told by the character before. "a = b" has a
            // blank there and "a += b" a plus, so both are refused.
            const wchar_t before = i > 0 ? formula[i - 1] : L'\0';
            if (before != L'<' && before != L'>' && before != L'!') {
                error = L"formula \"" + formula + L"\": \"=\" assigns to a parameter; a formula only reads them (compare with \"==\")";
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool GetFormulaOperands(const std::wstring& formula, std::vector<std::wstring>& operands, std::wstring& error)
{
    if (!IsOneExpression(formula, error)) return false;
    try {
        mu::Parser parser;
        Configure(parser);
        // Every name becomes a variable for the look at the expression; unknown ones are reported by the caller.
        std::map<std::string, double> slots;
        // The parser keeps the addresses handed out here, and a std::map leaves its entries in
        // place as more names are added. The lambda captures nothing because muParser takes a
        // plain function pointer; the map travels as its user data.
        parser.SetVarFactory(
            [](const char* name, void* data) -> double* { return &(*static_cast<std::map<std::string, double>*>(data))[name]; },
            &slots);
        parser.SetExpr(vexo::StringUtil::ToString(formula));
        operands.clear();
        // GetUsedVar triggers the parse and lists each variable once. Constants such as _pi are
        // not variables and so do not appear.
        for (const auto& [name, address] : parser.GetUsedVar()) operands.push_back(vexo::StringUtil::ToWString(name));
        return true;
    } catch (const mu::Parser::exception_type& e) {
        error = L"formula \"" + formula + L"\": " + Message(e);
        return false;
    }
}

bool EvaluateFormulas(std::vector<FormulaParameter>& parameters, std::wstring& error)
{
    std::map<std::wstring, std::size_t> byName;
    // With duplicate names the last index wins; FamilyManager keeps names unique before it gets
    // here.
    for (std::size_t i = 0; i < parameters.size(); ++i) byName[parameters[i].name] = i;

    // Operands of every formula, checked against the parameters.
    std::vector<std::vector<std::size_t>> operandsOf(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // A plain value keeps an empty operand list, so the ordering below treats it as a leaf.
        if (parameters[i].formula.empty()) continue;
        std::vector<std::wstring> operands;
        if (!GetFormulaOperands(parameters[i].formula, operands, error)) {
            error = L"the formula of " + parameters[i].name + L" does not parse: " + error;
            return false;
        }
        for (const std::wstring& o : operands) {
            auto it = byName.find(o);
            if (it == byName.end()) {
                error = L"the formula of " + parameters[i].name + L" names the unknown parameter " + o;
                return false;
            }
            if (!IsOperand(parameters[it->second].value)) {
                error = L"the formula of " + parameters[i].name + L" names " + o + L", which holds no number";
                return false;
            }
            operandsOf[i].push_back(it->second);
        }
    }

    // Operands first; a formula reached again while its operands are being ordered closes a cycle.
    std::vector<int> state(parameters.size(), 0); // 0 new, 1 in progress, 2 done
    std::vector<std::size_t> order;
    std::vector<std::size_t> path;
    std::function<bool(std::size_t)> visit = [&](std::size_t i) {
        if (state[i] == 2) return true;
        if (state[i] == 1) {
            std::wstring cycle;
            // The path may begin before the cycle. If c reads a, a reads b and b reads a, the path
            // is c, a, b; starting at a gives "a -> b -> a" without c.
            auto from = std::find(path.begin(), path.end(), i);
            for (auto it = from; it != path.end(); ++it) cycle += parameters[*it].name + L" -> ";
            error = L"the formulas form a cycle: " + cycle + parameters[i].name;
            return false;
        }
        state[i] = 1;
        path.push_back(i);
        for (std::size_t o : operandsOf[i])
            if (!visit(o)) return false;
        // Left only after all operands are done, so `path` holds exactly the chain being followed.
        path.pop_back();
        state[i] = 2;
        // Pushed after its operands, which gives the evaluation order; plain values are visited
        // but need no evaluation.
        if (!parameters[i].formula.empty()) order.push_back(i);
        return true;
    };
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!visit(i)) return false;

    // Sized once and not resized, because the parsers below bind variables to the addresses of its
    // entries.
    std::vector<double> numbers(parameters.size(), 0.0);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (IsOperand(parameters[i].value)) numbers[i] = NumberOf(parameters[i].value);
    for (std::size_t i : order) {
        double result;
        try {
            mu::Parser parser;
            Configure(parser);
            for (std::size_t o : operandsOf[i]) parser.DefineVar(vexo::StringUtil::ToString(parameters[o].name), &numbers[o]);
            parser.SetExpr(vexo::StringUtil::ToString(parameters[i].formula));
            result = parser.Eval();
        } catch (const mu::Parser::exception_type& e) {
            error = L"the formula of " + parameters[i].name + L" fails: " + Message(e);
            return false;
        }
        // The parser can return infinity or NaN without throwing, and a double storage would
        // accept either.
        if (!std::isfinite(result)) {
            error = L"the formula of " + parameters[i].name + L" gives no finite number";
            return false;
        }
        if (!Store(parameters[i].value, result, parameters[i].name, error)) return false;
        // Read back from the storage so that later formulas see what was kept. If an int n
        // computes to 2.6 it stores 3, and a formula n*2 then gives 6, not 5.2.
        numbers[i] = NumberOf(parameters[i].value);
    }
    return true;
}

} // namespace tesk
