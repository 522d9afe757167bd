// The `arch` command's swept families: the wall, the split-top wall and the strip foundation. Each
// is a new family document prepared by the module's architecture templates (reached through the
// loaded module, as a host reaches them), then solved and regenerated, and reported as the
// `template` command reports, with the wall's two face tags and the faces of the solid they name.
// The module must be loaded first.
#pragma once

#include "TemplateJob.h"

#include <string>
#include <vector>

namespace familyhost {

struct ArchWallRequest {
    std::string family;                                        // "wall", "split-top-wall", "strip-foundation"
    std::vector<std::pair<std::string, std::string>> settings; // parameter name, value text
    bool changeAfterFirstSolve = false;                        // the demo's second solve
    std::string outputFolder;                                  // empty: write nothing
};

struct ArchWallReport {
    // Its kind is the family's name after "arch-" (the toolkit's wall template reports "wall").
    // A face tag and the faces of the family's solid that carry its node id.
    struct FaceTag {
        std::string name;
        int node = 0;
        int faces = 0;
        double area = 0.0;                 // mm^2
        double centroid[3] = {0, 0, 0};    // of their area
    };
    TemplateReport report;
    std::vector<FaceTag> tags;
};

// The families the command knows, in the demo's order.
std::vector<std::string> ArchWallFamilies();
ArchWallReport BuildArchWall(const ArchWallRequest& request);
std::string ArchWallReportLine(const ArchWallReport& report);
std::string ArchWallReportJson(const ArchWallReport& report);

// `arch --family wall|split-top-wall|strip-foundation [--set NAME=VALUE]... [--json] [--out DIR]`,
// the arguments after the command's name; the exit code (2 for bad arguments, an unknown family
// among them).
int RunArchWallCommand(const std::vector<std::string>& arguments);
// `arch`, whichever family it names: the swept families here, the beams, columns, floors and
// openings each by their own job.
// A missing or unknown family exits with code 2, naming every family the command knows.
int RunArchCommand(const std::vector<std::string>& arguments);
// The demo's three: the wall's thickness, the split-top wall's end height and the foundation's
// width changed and solved again; one line or JSON object each; answers how many failed.
int RunArchWallDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
