// The floor and opening families of the `arch` command: a family document filled by the module's
// architecture templates as a host fills it (the initialiser, the settings, the body builder),
// solved and regenerated, and reported as the `template` command reports, with the family's solids
// and voids measured apart. The module must be loaded first.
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

// The floor and opening families, in the demo's order.
std::vector<std::string> ArchFloorFamilies();
bool IsArchFloorFamily(const std::string& family);
// One report, or two with a change: the family as built, then as changed, solved and regenerated
// again (its kind marked "-changed"). A bad request gives one report with badInput.
std::vector<ArchReport> BuildArchFamily(const ArchRequest& request);
std::string ArchReportLine(const ArchReport& report);
std::string ArchReportJson(const ArchReport& report);

// `arch --family F [--set NAME=VALUE]... [--json] [--out DIR]` for a floor or opening family, the
// arguments after the command's name; the exit code (2 for bad arguments).
int RunArchFloorCommand(const std::vector<std::string>& arguments);
// Every floor and opening family built, changed, solved and regenerated again (the floor opening
// has nothing to change); prints each report and answers how many failed.
int RunArchFloorDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
