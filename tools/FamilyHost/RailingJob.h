// The railing families of the command-line host: a railing family document prepared by the
// module's railing template, a profile sketch on the level plane with the traces of one kind,
// the railing made with the module's exported creation and a built-in railing type, regenerated
// and measured; the report also counts the handrail pieces and the balusters (posts included).
#pragma once

#include "FamilyJobs.h"

#include <string>
#include <utility>
#include <vector>

namespace familyhost {

class ModuleLoader;

struct RailingRequest {
    std::string trace = "straight";                             // "straight", "polyline", "arc", "stair"
    std::string type = "round";                                 // "round", "panel", "handrail"
    std::string length;                                         // the straight trace's length; empty: 3000
    std::vector<std::pair<std::string, std::string>> settings; // parameter name, value text
    bool changeAfterFirstBuild = false;                         // the demo's second regeneration
    std::string outputFolder;                                   // empty: write nothing
};

struct RailingReport {
    FamilyReport family;
    int handrailPieces = 0;
    int balusters = 0;
};

// The trace kinds, in the demo's order.
std::vector<std::string> RailingTraceKinds();
// Reads the railing command's own arguments (--trace KIND, --length MM) into `request`; false
// with the reason for anything else or a missing value.
bool ParseRailingArguments(const std::vector<std::string>& args, RailingRequest& request, std::string& error);
// Bad input (a kind, type, length or parameter the job does not know) is reported with
// `family.badInput` before anything is written.
RailingReport BuildRailing(const ModuleLoader& module, const RailingRequest& request);
// The railing command: 0 built, 1 refused by the module, 2 bad input (nothing written then).
// `type` is the --type value (empty: round balusters).
int RunRailingCommand(const ModuleLoader& module, const std::vector<std::string>& args, const std::string& type,
                      const std::vector<std::pair<std::string, std::string>>& settings, const std::string& outputFolder,
                      bool json);
// The demo's railings, one line (or JSON object) each; answers how many failed.
int RunRailingDemo(const ModuleLoader& module, const std::string& outputFolder, bool json);

std::string RailingReportLine(const RailingReport& report);
std::string RailingReportJson(const RailingReport& report);

} // namespace familyhost
