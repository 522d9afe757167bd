// What the command-line host writes of a family and how it reads values from the command line.
#pragma once

#include <string>
#include <vector>

namespace vexo {
class IBody;
class IDocument;
} // namespace vexo

namespace familyhost {

// Writes `<folder>/<base>.step` and `.stl` of `solid` (when there is one) and the document file
// of `document`, each whole or not at all, and appends every file written to `files`. False with
// the reason of the first file that could not be written; the others are still written.
bool WriteFamilyOutputs(const std::string& folder, const std::string& base, const vexo::IBody* solid,
                        const vexo::IDocument& document, std::vector<std::string>& files, std::string& error);
// Writes `<folder>/<base>.step` and `.stl` of one more body, as WriteFamilyOutputs does.
bool WriteBodyOutputs(const std::string& folder, const std::string& base, const vexo::IBody* body,
                      std::vector<std::string>& files, std::string& error);

// A parameter value as typed: a decimal number ("3000", "-2.5", "1e3"), for an integer parameter a
// decimal whole number ("18", "-3"). Hexadecimal, fractions of a whole number, blanks, "inf" and
// "nan" are refused with a reason.
bool ParseParameterValue(const std::string& text, bool wholeNumber, double& value, std::string& error);

} // namespace familyhost
