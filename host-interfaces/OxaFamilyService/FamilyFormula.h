// Evaluation of family parameter formulas (host-internal).
#pragma once

#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace tesk {

struct FormulaParameter {
    std::wstring name;
    std::wstring formula;                  // empty: a plain value
    vexo::IParameterValueStorage* value;   // read for operands, written for formula results
};

// Evaluates every formula in dependency order (operands before the formulas that read them) and
// stores each result in its parameter's storage: rounded for an int, non-zero for a bool. Text
// and curve parameters are no operands. False with a reason, and the storages partly written, on
// an unknown name, a cycle, a formula that does not parse, a non-finite result or a result that
// an int cannot hold; the caller restores.
bool EvaluateFormulas(std::vector<FormulaParameter>& parameters, std::wstring& error);

// The names a formula refers to (unknown names included); false with a reason when it does not
// parse or is not one expression (an assignment, or expressions joined by commas).
bool GetFormulaOperands(const std::wstring& formula, std::vector<std::wstring>& operands, std::wstring& error);

} // namespace tesk
