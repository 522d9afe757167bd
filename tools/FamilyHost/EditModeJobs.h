// The main job's runs of the module's sketch edit modes, each in a family document of its own:
// the traces edit mode made through the module's exported creation, filled, started and ended,
// and a view of the profile edit mode holding the module's filter, asked about every element.
// Each run is a list of named steps; the first step that fails ends it and is named.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace familyhost {

class ModuleLoader;

struct EditModeReport {
    std::string kind;
    bool ok = false;
    std::string failedStep;                                 // empty when every step passed
    std::vector<std::pair<std::string, std::string>> facts; // what the run found, in order
    int warnings = 0;
    double milliseconds = 0.0;
    std::vector<std::string> files;
};

// "traces-edit-mode", "profile-view-filter".
std::vector<std::string> EditModeKinds();
// Writes the run's document into `outputFolder` unless it is empty.
EditModeReport RunEditModeJob(const std::string& kind, const ModuleLoader& module, const std::string& outputFolder);
// Runs every kind and prints one line (or JSON object) each; answers how many failed.
int RunEditModeJobs(const ModuleLoader& module, const std::string& outputFolder, bool json);

std::string EditModeReportLine(const EditModeReport& report);
std::string EditModeReportJson(const EditModeReport& report);

} // namespace familyhost
