// The column families of the `arch` command: a family document of the column category filled by
// the module's architecture templates as a host fills it (the initialiser, the settings, the body
// builder), solved, regenerated and reported as the beams are, with the length compensation and
// its formula. The module must be loaded first.
#pragma once

#include "TemplateJob.h"

#include <string>
#include <utility>
#include <vector>

namespace familyhost {

struct ArchColumnRequest {
    std::string family;                                        // "rect-column", "z-column", ...
    std::string outline;                                       // the customized section; empty: the default
    std::vector<std::pair<std::string, std::string>> settings; // applied after the initialiser, before the body
    std::vector<std::pair<std::string, std::string>> changes;  // applied after the first solve; empty: none
    std::string outputFolder;                                  // empty: write nothing
};

// The column families `arch --family` takes, in the demo's order.
std::vector<std::string> ArchColumnFamilies();
bool IsArchColumnFamily(const std::string& family);

// The family built and reported; with changes, a second report of the same document changed,
// solved and regenerated again (its kind ending in "-changed"). A bad request gives one report
// with badInput.
std::vector<TemplateReport> BuildArchColumn(const ArchColumnRequest& request);
// The template report's line with ", compensation V = F": the value and formula of
// ColumnLengthCompensation.
std::string ArchColumnReportLine(const TemplateReport& report);

// `arch --family F [--outline "x,y;..."] [--set NAME=VALUE]... [--json] [--out DIR]` for a column
// family, the arguments after the command's name; the exit code (2 for bad arguments).
int RunArchColumnCommand(const std::vector<std::string>& arguments);
// Every column family built, one section parameter changed (the rectangle also turned), solved,
// regenerated and reported again; answers how many reports failed.
int RunArchColumnDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
