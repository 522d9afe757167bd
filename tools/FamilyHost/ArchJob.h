// The `arch` command: a family document of an architecture family, filled by the module's
// architecture templates as a host fills it (the initialiser, the settings, the body builder),
// solved and regenerated, and reported as the `template` command reports, with the family's
// solids and voids measured apart. The module must be loaded first.
#pragma once

#include "TemplateJob.h"

#include <string>
#include <utility>
#include <vector>

namespace familyhost {

struct ArchRequest {
    std::string family;                                        // "floor", "wall-opening", ...
    std::vector<std::pair<std::string, std::string>> settings; // applied after the initialiser, before the body
    std::pair<std::string, std::string> change;                // the demo's change after the first solve; empty: none
    std::string outputFolder;                                  // empty: write nothing
};

// An architecture family is reported as a template is, its bodies (solids and voids) measured.
using ArchReport = TemplateReport;

// The families `arch --family` takes, in the demo's order.
std::vector<std::string> ArchFamilies();
// One report, or two with a change: the family as built, then as changed, solved and regenerated
// again (its kind marked "-changed"). A bad request gives one report with badInput.
std::vector<ArchReport> BuildArchFamily(const ArchRequest& request);
std::string ArchReportLine(const ArchReport& report);
std::string ArchReportJson(const ArchReport& report);

// `arch --family F [--set NAME=VALUE]... [--json] [--out DIR]`, the arguments after the command's
// name; the exit code (2 for bad arguments).
int RunArchCommand(const std::vector<std::string>& arguments);
// Every family built, changed, solved and regenerated again; prints both reports of each and
// answers how many failed.
int RunArchDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
