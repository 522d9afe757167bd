// The families the command-line host builds: a family document prepared as a family template
// would prepare it, the module's element made through its registered class schema, regenerated,
// changed and regenerated again, then measured and written out.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace vexo {
class Document;
class IElement;
} // namespace vexo

namespace tesk {
class IFamilyManager;
}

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

// The kinds BuildFamily knows.
std::vector<std::string> FamilyKinds();
FamilyReport BuildFamily(const FamilyRequest& request);

// What the other jobs share with BuildFamily. Sets the family parameter `name` to the number
// `text`; false with the reason in `error`.
bool ApplySetting(tesk::IFamilyManager* fm, const std::string& name, const std::string& text, std::string& error);
// Measures the form body of `element`, lists the family parameters, counts elements, the
// warnings since `warningsBefore` and the transaction errors, writes the solid (STEP, STL) and the
// document named `baseName` into `outputFolder` (none when empty; no solid without form body),
// and sets `ok`, `error` and the time since `start`.
void CompleteReport(vexo::Document& document, const vexo::IElement* element, const std::string& outputFolder,
                    const std::string& baseName, std::size_t warningsBefore,
                    std::chrono::steady_clock::time_point start, FamilyReport& report);

std::string ReportLine(const FamilyReport& report);
std::string ReportJson(const FamilyReport& report);

} // namespace familyhost
