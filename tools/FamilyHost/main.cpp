// oxa-family-host: loads the architecture family module and runs its families.
//
//   oxa-family-host [--module PATH] schemas
//       the class schemas the module registered, with their properties
//   oxa-family-host [--module PATH] demo [--out DIR] [--json]
//       the main job: every family built, changed and rebuilt, written to DIR; then the traces
//       edit mode run and a view of the profile edit mode asked through its filter
//   oxa-family-host [--module PATH] stair --type assembly|cast [--set NAME=VALUE]... [--out DIR] [--json]
//   oxa-family-host [--module PATH] step [--set NAME=VALUE]... [--out DIR] [--json]
//       one family with family parameters set by name
//   oxa-family-host [--module PATH] roof [--outline "X,Y X,Y ..."] [--slope DEG]
//                   [--edge N:slope=DEG|gable|height=MM|arrow=DEG]... [--set NAME=VALUE]... [--out DIR] [--json]
//       a roof family from an outline, with the roof sketch checked
//   oxa-family-host [--module PATH] railing --trace straight|polyline|arc|stair [--type round|panel|handrail]
//                   [--length MM] [--set NAME=VALUE]... [--out DIR] [--json]
//       a railing family on traces of one kind, with a built-in railing type
//   oxa-family-host [--module PATH] template --category C [--type assembly|cast] [--sloped] [--params-only] [--set NAME=VALUE]...
//                   [--json] [--out DIR]
//       a family document prepared by the module's template of that category, solved
//   oxa-family-host [--module PATH] mep --fitting cross|tee|elbow|transition [--set NAME=VALUE]... [--json] [--out DIR]
//       a family document filled by the module's MEP fitting template, solved
//   oxa-family-host [--module PATH] arch --family wall|split-top-wall|strip-foundation|beam|tapered-beam|sloped-beam|
//                   arc-beam|customized-beam|t-beam|rect-column|circle-column|l-column|t-column|z-column|customized-column|
//                   floor|slope-floor|floor-foundation|wall-opening|floor-opening
//                   [--outline "x,y;x,y;..."] [--set NAME=VALUE]... [--json] [--out DIR]
//       an architecture family filled and built by the module's templates, solved (the walls with their
//       face tags, the columns with their length compensation, the floors and openings with their voids
//       apart from their solids; --outline for the customized beam and column)
//   oxa-family-host [--module PATH] builtin --family window|profile [--name NAME] [--json] [--out DIR]
//       a built-in family document of the module, saved into DIR (the logs folder), opened again
#include "ArchBeamJob.h"
#include "ArchColumnJob.h"
#include "ArchJob.h"
#include "ArchWallJob.h"
#include "BuiltInJob.h"
#include "EditModeJobs.h"
#include "FamilyJobs.h"
#include "MepJob.h"
#include "ModuleLoader.h"
#include "RailingJob.h"
#include "RoofJob.h"
#include "TemplateJob.h"

#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbObject.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& w) { return vexo::StringUtil::ToString(w); }

int PrintSchemas()
{
    const auto* library = vexo::NdbClassSchemaLibraryOfCode::GetInstance();
    const vexo::Guid hostGuid = vexo::NdbObjectSchematic::GetStaticClassSchema()->GetModuleGuid();
    int count = 0;
    for (const vexo::NdbClassSchema* s : library->GetSchemas()) {
        if (s->GetModuleGuid() == hostGuid) continue;
        ++count;
        std::printf("%s %s parent %s %s module %s %s size %zu\n", Narrow(s->GetClassName()).c_str(),
                    Narrow(s->GetClassId().ToString()).c_str(), Narrow(s->GetParentClassName()).c_str(),
                    Narrow(s->GetParentClassId().ToString()).c_str(), Narrow(s->GetModuleName()).c_str(),
                    Narrow(vexo::GuidUtils::ToString(s->GetModuleGuid())).c_str(), s->GetObjectSize());
        for (const auto& p : s->GetPropertySchemas())
            std::printf("  %-24s %-36s %d %d %d %3d  offset %4zu  flags 0x%x\n", Narrow(p.name).c_str(),
                        Narrow(p.typeText).c_str(), p.kind, p.numberKind, p.integerBase, p.width, p.offset, p.flags);
    }
    std::printf("%d class schemas registered by the module\n", count);
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: oxa-family-host [--module PATH] schemas\n"
                 "       oxa-family-host [--module PATH] demo [--out DIR] [--json]\n"
                 "       oxa-family-host [--module PATH] stair --type assembly|cast [--set NAME=VALUE]... [--out DIR] [--json]\n"
                 "       oxa-family-host [--module PATH] step [--set NAME=VALUE]... [--out DIR] [--json]\n"
                 "       oxa-family-host [--module PATH] roof [--outline \"X,Y X,Y ...\"] [--slope DEG]\n"
                 "                       [--edge N:slope=DEG|gable|height=MM|arrow=DEG]... [--set NAME=VALUE]... [--out DIR] [--json]\n"
                 "       oxa-family-host [--module PATH] railing --trace straight|polyline|arc|stair [--type round|panel|handrail]\n"
                 "                       [--length MM] [--set NAME=VALUE]... [--out DIR] [--json]\n"
                 "       oxa-family-host [--module PATH] template --category C [--type assembly|cast] [--sloped] [--params-only] [--set NAME=VALUE]...\n"
                 "                       [--json] [--out DIR]\n"
                 "       oxa-family-host [--module PATH] mep --fitting cross|tee|elbow|transition [--set NAME=VALUE]... [--json] [--out DIR]\n"
                 "       oxa-family-host [--module PATH] arch --family wall|split-top-wall|strip-foundation|beam|tapered-beam|sloped-beam|\n"
                 "                       arc-beam|customized-beam|t-beam|rect-column|circle-column|l-column|t-column|z-column|customized-column|\n"
                 "                       floor|slope-floor|floor-foundation|wall-opening|floor-opening\n"
                 "                       [--outline \"x,y;x,y;...\"] [--set NAME=VALUE]... [--json] [--out DIR]\n"
                 "       oxa-family-host [--module PATH] builtin --family window|profile [--name NAME] [--json] [--out DIR]\n");
    return 2;
}

void Print(const familyhost::FamilyReport& report, bool json)
{
    std::printf("%s\n", json ? familyhost::ReportJson(report).c_str() : familyhost::ReportLine(report).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::string modulePath = OXA_DEFAULT_MODULE_PATH;
    std::string command, outFolder, stairType;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> roofArgs, railingArgs;
    std::vector<std::string> templateArguments;
    std::vector<std::string> archArguments;
    std::vector<std::string> mepArguments;
    std::vector<std::string> builtInArguments;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "oxa-family-host: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--module") {
            const char* v = value("--module");
            if (!v) return 2;
            modulePath = v;
        } else if (a == "--out") {
            const char* v = value("--out");
            if (!v) return 2;
            outFolder = v;
        } else if (a == "--type") {
            const char* v = value("--type");
            if (!v) return 2;
            stairType = v;
        } else if (a == "--set") {
            const char* v = value("--set");
            if (!v) return 2;
            const std::string s = v;
            const auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::fprintf(stderr, "oxa-family-host: --set wants NAME=VALUE, got '%s'\n", v);
                return 2;
            }
            settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "--json") {
            json = true;
        } else if (command.empty() && a == "template") {
            command = a;
            templateArguments.assign(argv + i + 1, argv + argc);
            break;
        } else if (command.empty() && a == "arch") {
            command = a;
            archArguments.assign(argv + i + 1, argv + argc);
            break;
        } else if (command.empty() && a == "mep") {
            command = a;
            mepArguments.assign(argv + i + 1, argv + argc);
            break;
        } else if (command.empty() && a == "builtin") {
            command = a;
            builtInArguments.assign(argv + i + 1, argv + argc);
            break;
        } else if (command.empty()) {
            command = a;
        } else if (command == "roof") {
            roofArgs.push_back(a);
        } else if (command == "railing") {
            railingArgs.push_back(a);
        } else {
            std::fprintf(stderr, "oxa-family-host: unexpected argument '%s'\n", a.c_str());
            return Usage();
        }
    }
    if (command.empty()) return Usage();

    familyhost::ModuleLoader loader;
    std::string error;
    if (!loader.Load(modulePath, error)) {
        std::fprintf(stderr, "oxa-family-host: %s\n", error.c_str());
        return 1;
    }
    if (command == "schemas") return PrintSchemas();
    if (command == "roof") return familyhost::RunRoofCommand(loader, roofArgs, settings, outFolder, json);
    if (command == "railing") return familyhost::RunRailingCommand(loader, railingArgs, stairType, settings, outFolder, json);
    if (command == "template") return familyhost::RunTemplateCommand(templateArguments);
    if (command == "arch") return familyhost::RunArchCommand(archArguments);
    if (command == "mep") return familyhost::RunMepCommand(mepArguments);
    if (command == "builtin") return familyhost::RunBuiltInCommand(builtInArguments);

    std::vector<familyhost::FamilyRequest> requests;
    if (command == "demo") {
        for (const std::string& kind : familyhost::FamilyKinds())
            requests.push_back(familyhost::FamilyRequest{kind, settings, true, outFolder});
    } else if (command == "stair") {
        if (stairType != "assembly" && stairType != "cast") {
            std::fprintf(stderr, "oxa-family-host: stair wants --type assembly or --type cast\n");
            return 2;
        }
        requests.push_back(familyhost::FamilyRequest{"stair-" + stairType, settings, false, outFolder});
    } else if (command == "step") {
        requests.push_back(familyhost::FamilyRequest{"stair-step", settings, false, outFolder});
    } else {
        return Usage();
    }

    int failures = 0;
    for (const auto& request : requests) {
        const familyhost::FamilyReport report = familyhost::BuildFamily(request);
        if (report.badInput) {
            std::fprintf(stderr, "oxa-family-host: %s\n", report.error.c_str());
            return 2;
        }
        Print(report, json);
        if (!report.ok) ++failures;
    }
    if (command == "demo") failures += familyhost::RunRoofDemo(loader, outFolder, json);
    if (command == "demo") failures += familyhost::RunRailingDemo(loader, outFolder, json);
    if (command == "demo") failures += familyhost::RunEditModeJobs(loader, outFolder, json);
    if (command == "demo") failures += familyhost::RunTemplateDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunArchWallDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunMepDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunArchBeamDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunArchColumnDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunBuiltInDemo(outFolder, json);
    if (command == "demo") failures += familyhost::RunArchFloorDemo(outFolder, json);
    return failures ? 1 : 0;
}
