// The `template` command: a new family document of a category, prepared by the module's family
// template (reached through the loaded module, as a host reaches it), solved, regenerated and
// reported: its parameters, reference planes, dimension constraints, the solve, solids and
// warnings.
#pragma once

#include <string>
#include <vector>

namespace familyhost {

class ModuleLoader;

struct TemplateRequest {
    std::string category;                                      // "Door", "Window"
    bool parametersOnly = false;
    std::vector<std::pair<std::string, std::string>> settings; // parameter name, value text
    bool changeAfterFirstSolve = false;                        // the demo's second solve
    std::string outputFolder;                                  // empty: write nothing
};

struct TemplateReport {
    struct Parameter {
        std::string name, value, formula;
        bool isInstance = false;
        int processType = 0;
        int parameterType = 0;
        std::vector<std::string> allowedValues;
    };
    struct Plane {
        std::string name;
        int projectReferenceType = 0;
        bool isDefault = false;
        double position = 0.0; // along the normal
        double extent[4] = {0, 0, 0, 0};
    };
    struct Constraint {
        std::string kind;
        std::vector<std::string> references; // by element name
        std::string driver;                  // empty: not driven
        bool measured = false;
        double value = 0.0;                  // after the solve
    };

    std::string kind;
    bool ok = false;
    bool badInput = false;
    std::string error;
    std::vector<Parameter> parameters;
    std::vector<Plane> planes;
    std::vector<Constraint> constraints;
    int solve = -1;
    int solids = 0;
    std::vector<std::string> warnings;
    double milliseconds = 0.0;
    std::vector<std::string> files;
};

TemplateReport BuildTemplate(const ModuleLoader& module, const TemplateRequest& request);
std::string TemplateReportLine(const TemplateReport& report);
std::string TemplateReportJson(const TemplateReport& report);

// `template --category C [--params-only] [--set NAME=VALUE]... [--json] [--out DIR]`, the
// arguments after the command's name; the exit code (2 for bad arguments).
int RunTemplateCommand(const ModuleLoader& module, const std::vector<std::string>& arguments);
// The demo's template families, each changed and solved again; prints one line or JSON object
// per family and answers how many failed.
int RunTemplateDemo(const ModuleLoader& module, const std::string& outputFolder, bool json);

} // namespace familyhost
