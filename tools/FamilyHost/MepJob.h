// The `mep` command: a new family document filled by one of the module's MEP fitting templates
// (cross, tee, elbow, transition; reached through the loaded module, as a host reaches them),
// which solves it once; then the settings and, when there are any, a second solve. Reported as
// the `template` command reports, with the component name and the reference lines. The module
// must be loaded first.
#pragma once

#include <string>
#include <vector>

namespace familyhost {

// `mep --fitting cross|tee|elbow|transition [--set NAME=VALUE]... [--json] [--out DIR]`, the
// arguments after the command's name; the exit code (2 for bad arguments).
int RunMepCommand(const std::vector<std::string>& arguments);
// The demo's fittings, each with one length or its angle changed and solved again; prints one
// line or JSON object per fitting and answers how many failed.
int RunMepDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
