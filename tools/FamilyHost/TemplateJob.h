// The `template` command: a new family document of a category, prepared by the module's family
// template (reached through the loaded module, as a host reaches it), solved, regenerated and
// reported: its parameters, reference planes, dimension constraints, sketches, the solve, the
// family's solids and voids and warnings. The module must be loaded first.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vexo {
class IDocument;
}

namespace familyhost {

struct TemplateRequest {
    std::string category;                                      // "Door", "Window", "Stair", ...
    std::string stairType;                                     // "assembly" (or empty), "cast"
    bool sloped = false;                                       // the wall's sloped top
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
    // A body the family's forms hand on, measured.
    struct Body {
        bool isVoid = false;
        int solids = 0;
        int faces = 0;
        double volume = 0.0; // mm^3
        double box[6] = {0, 0, 0, 0, 0, 0}; // min x y z, max x y z
    };
    struct Sketch {
        double origin[3] = {0, 0, 0}; // of its sketch plane
        double normal[3] = {0, 0, 0};
        std::string referencePlane;   // the plane the sketch plane lies on; empty: none
        int curves = 0;
        std::string editedBy;         // the edit mode editing it; empty: none
    };

    struct ReferenceLine {
        std::string name;
        bool arc = false;
        double start[3] = {0, 0, 0};
        double end[3] = {0, 0, 0};
        double center[3] = {0, 0, 0}; // arcs only
        double radius = 0.0;
    };

    std::string kind;
    bool ok = false;
    bool badInput = false;
    std::string error;
    std::vector<Parameter> parameters;
    std::vector<Plane> planes;
    std::vector<Constraint> constraints;
    std::vector<Sketch> sketches;
    bool skeleton = false; // the report also tells the component name and the reference lines
    std::string componentName;
    std::vector<ReferenceLine> referenceLines;
    // Families loaded into the document, and the one whose type a family based on a profile is made on.
    struct LoadedFamily {
        std::string name;
        std::vector<std::string> instanceTypes;
    };
    std::vector<LoadedFamily> loadedFamilies;
    std::string profileInstanceType; // empty: none
    int placement = -1;              // the instance placement type
    int solve = -1;
    int solids = 0; // of the bodies that are no voids
    std::vector<Body> bodies;
    std::vector<std::string> warnings;
    double milliseconds = 0.0;
    std::vector<std::string> files;
};

TemplateReport BuildTemplate(const TemplateRequest& request);
// Solves the family document, then regenerates it; the solve's result.
int SolveAndRegenerate(vexo::IDocument* doc);
// The report of a family document a template prepared: what the document holds, the warnings
// since `warningsBefore`, the document file (and the solids as STEP and STL) written to
// `outputFolder` when one is given, the error of a failed solve (unless an error is told
// already) and the time since `start`.
void CompleteTemplateReport(vexo::IDocument& doc, std::size_t warningsBefore, const std::string& outputFolder,
                            std::chrono::steady_clock::time_point start, TemplateReport& report);
// `figures` goes after the solids' figures of the line; `members` (each with its leading comma)
// after the warnings of the object.
std::string TemplateReportLine(const TemplateReport& report, const std::string& figures = {});
std::string TemplateReportJson(const TemplateReport& report, const std::string& members = {});

// NAME=VALUE of a --set added to `settings`; false after a message on the error output when the
// text is no such pair.
bool AddSetting(const std::string& text, std::vector<std::pair<std::string, std::string>>& settings);

// The arguments of `command` after its name: each option of `valued` sets its text to the next
// argument, --set (when `settings` is given) adds to `settings`, each of `flags` and --json
// (when `json` is given) set their flag. False after a message on the error output for an
// option without its value, a malformed --set or an argument the command does not take.
struct ValuedOption {
    const char* name;
    std::string* value;
};
struct FlagOption {
    const char* name;
    bool* value;
};
bool ReadArguments(const char* command, const std::vector<std::string>& arguments, const std::vector<ValuedOption>& valued,
                   const std::vector<FlagOption>& flags, std::vector<std::pair<std::string, std::string>>* settings);

// `template --category C [--type assembly|cast] [--sloped] [--params-only] [--set NAME=VALUE]...
// [--json] [--out DIR]`, the arguments after the command's name; the exit code (2 for bad
// arguments). With --out the document is written, and the family's solids as STEP and STL.
int RunTemplateCommand(const std::vector<std::string>& arguments);
// The demo's template families (door, window, line, wall, beam and columns changed and solved
// again); prints one line or JSON object per family and answers how many failed.
int RunTemplateDemo(const std::string& outputFolder, bool json);

// A roof family document as the module's roof template prepares it (the thickness the roof
// follows). False with the reason when the module lacks it.
bool PrepareRoofFamily(vexo::IDocument* document, std::string& error);
// A stair family document as the module makes it: the stair template of the type (0 assembled,
// 1 cast), then its built-in stair body. False with the reason when the module lacks them.
bool PrepareStairFamily(vexo::IDocument* document, int stairType, std::string& error);

} // namespace familyhost
