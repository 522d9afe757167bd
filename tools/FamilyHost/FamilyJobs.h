// The families the command-line host builds: a family document prepared as a family template
// would prepare it, the module's element made through its registered class schema, regenerated,
// changed and regenerated again, then measured and written out.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tesk {
class IFamilyManager;
}
namespace vexo {
class IDocument;
class IGraphicsBRepBody;
} // namespace vexo

namespace familyhost {

struct FamilyRequest {
    std::string kind;                               // "stair-assembly", "stair-cast", "stair-step"
    std::vector<std::pair<std::string, std::string>> settings; // parameter name, value text
    bool changeAfterFirstBuild = false;             // the demo's second regeneration
    std::string outputFolder;                       // empty: write nothing
};

struct FamilyReport {
    std::string kind;
    bool ok = false;
    bool badInput = false;                           // an unknown kind, parameter name or value
    std::string error;                               // why the family could not be made
    std::vector<std::pair<std::string, std::string>> parameters; // every family parameter, name and value
    int elements = 0;
    int solids = 0;
    int faces = 0;
    double volume = 0.0;                             // mm^3
    double box[6] = {0, 0, 0, 0, 0, 0};              // min x y z, max x y z
    int warnings = 0;
    int transactionErrors = 0;
    double milliseconds = 0.0;
    std::vector<std::string> files;
};

// Names as the messages list them: "a, b, c".
std::string JoinedNames(const std::vector<std::string>& names);

// The kinds BuildFamily knows.
std::vector<std::string> FamilyKinds();
FamilyReport BuildFamily(const FamilyRequest& request);

// `figures` goes after the counts of the line, before the time; `members` (each with its leading
// comma) last in the object.
std::string ReportLine(const FamilyReport& report, const std::string& figures = {});
std::string ReportJson(const FamilyReport& report, const std::string& members = {});

// What every family job does alike.
// Sets the family parameter `name` to the number `text`; false with the reason.
bool ApplySetting(tesk::IFamilyManager* fm, const std::string& name, const std::string& text, std::string& error);
// The report of a built family: the body measured, every family parameter, the counts of
// elements, warnings (since `warningsBefore`) and transaction errors; with an output folder the
// body as STEP and STL (when there is one) and the document, named after the report's kind.
void CompleteReport(vexo::IDocument& doc, const vexo::IGraphicsBRepBody* body, std::size_t warningsBefore,
                    const std::string& outputFolder, FamilyReport& report);
// A JSON string literal, and a number as the reports write it.
std::string JsonText(const std::string& text);
std::string NumberText(double value);
// A time as the report lines write it, to a tenth of a millisecond.
std::string MillisecondsText(double milliseconds);

} // namespace familyhost
