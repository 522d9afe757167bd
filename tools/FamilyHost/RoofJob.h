// The roof families of the command-line host: a roof family document with the family's
// floor-or-roof thickness, a boundary sketch on the level plane with one line per outline edge
// and each edge's roof settings, the roof made by the module's exported FamRoof::Create, a
// regeneration, and the family service's check of the roof sketch.
#pragma once

#include "FamilyJobs.h"

#include <string>
#include <vector>

namespace familyhost {

class ModuleLoader;

struct RoofPoint {
    double x = 0;
    double y = 0;
};

// What one edge (from outline point N to point N + 1) is told; unset parts keep the defaults
// (the roof's slope, height 0).
struct RoofEdgeSetting {
    int edge = 0;
    enum Kind { Slope, Gable, Height, Arrow } kind = Slope;
    double value = 0; // degrees, or millimetres for a height
};

struct RoofRequest {
    std::string kind = "roof";
    std::vector<RoofPoint> outline{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
    double slopeDegrees = 30;
    std::vector<RoofEdgeSetting> edges;
    std::vector<std::pair<std::string, std::string>> settings; // family parameters by name
    double changedThickness = 0; // > 0: set after the first regeneration, then regenerate again
    std::string outputFolder;
};

struct RoofReport {
    FamilyReport family;
    bool updated = false;     // the roof's IsSuccessfullyUpdated
    bool checked = false;     // whether the family service's check was asked
    bool sketchValid = false; // its answer
    std::string reason;       // why no roof was built
};

// Reads the roof command's own arguments (--outline, --slope, --edge) into `request`; false
// with the reason for a malformed outline, edge or number, or an edge outside the outline.
bool ParseRoofArguments(const std::vector<std::string>& args, RoofRequest& request, std::string& error);

// The family built, checked and, with an output folder, written; `family.badInput` for a family
// parameter that is unknown or given no number (nothing is built or written then).
RoofReport BuildRoofFamily(const ModuleLoader& module, const RoofRequest& request);

std::string RoofReportLine(const RoofReport& report);
std::string RoofReportJson(const RoofReport& report);

// The roof command: 0 built, 1 refused by the roof, 2 bad input.
int RunRoofCommand(const ModuleLoader& module, const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& settings, const std::string& outputFolder,
                   bool json);
// The demo's roofs: the default rectangle and an L at 45 degrees, each rebuilt with a thickness
// of 250; answers how many failed.
int RunRoofDemo(const ModuleLoader& module, const std::string& outputFolder, bool json);

} // namespace familyhost
