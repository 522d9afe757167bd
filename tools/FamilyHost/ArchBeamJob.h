// The beam families of the `arch` command: a family document of the beam category filled by the
// module's architecture templates as a host fills it (the initialiser, the settings, the body
// builder), solved, regenerated and reported as the `template` command reports, with the
// family's solids and voids apart. The module must be loaded first.
#pragma once

#include "TemplateJob.h"

#include "VexoFoundation/OwnerPtr.h"

#include <string>
#include <utility>
#include <vector>

namespace vexo {
class IPolyCurve;
}

namespace familyhost {

struct ArchBeamRequest {
    std::string family;                                        // "beam", "sloped-beam", ...
    std::string outline;                                       // the customized section; empty: the default
    std::vector<std::pair<std::string, std::string>> settings; // applied after the initialiser, before the body
    std::string outputFolder;                                  // empty: write nothing
};

// The beam families `arch --family` takes, in the demo's order.
std::vector<std::string> ArchBeamFamilies();
bool IsArchBeamFamily(const std::string& family);

// A closed outline "x,y;x,y;..." (millimetres, blanks allowed around the numbers; the last point
// may repeat the first) as the chain of its edges, the last edge back to the first point. False
// with the reason for fewer than three points, a malformed or non-finite number, or two
// consecutive points that coincide.
bool ParseBeamOutline(const std::string& text, vexo::OwnerPtr<vexo::IPolyCurve>& outline, std::string& error);
// A static member of the module's architecture template class taking the document, then the
// arguments `moreArguments` spells, as the compiler names it.
std::string ArchTemplateMember(const char* name, const char* moreArguments = "");

// The customized section unless --outline gives one: 300 wide, 400 deep under the outline's x axis.
extern const char* const kArchDefaultOutline;

// The family built and reported; a bad request gives a report with badInput.
TemplateReport BuildArchBeam(const ArchBeamRequest& request);

// The arguments of `arch` after the command's name: --family, --outline, --set and --out into
// `request`, --json into `json`. False after a message on the error output for a malformed one.
bool ParseArchArguments(const std::vector<std::string>& arguments, ArchBeamRequest& request, bool& json);
// `ParseArchArguments` for a family that takes no section: false after a message as well when
// --outline is given.
bool ParseArchArgumentsWithoutOutline(const std::vector<std::string>& arguments, ArchBeamRequest& request, bool& json);

// `arch --family F [--outline "x,y;..."] [--set NAME=VALUE]... [--json] [--out DIR]` for a beam
// family, the arguments after the command's name; the exit code (2 for bad arguments).
int RunArchBeamCommand(const std::vector<std::string>& arguments);
// Every beam family built with one of its parameters changed; prints one line or JSON object
// per family and answers how many failed.
int RunArchBeamDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
