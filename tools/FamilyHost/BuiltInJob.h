// The `builtin` command: one of the module's built-in family documents (window or profile),
// built by the loaded module into the host's logs folder, opened again from its file, regenerated
// and reported: the path, the family types with their sizes, the solids and voids, the profile
// curves and the warnings. The frame's STEP and STL go to the output folder. The module must be
// loaded first.
#pragma once

#include <string>
#include <vector>

namespace familyhost {

// Points the host's logs folder at `folder` (made when missing) while it lives; an empty folder
// leaves the logs folder as it is (and makes it when missing).
class LogsFolderScope {
public:
    explicit LogsFolderScope(const std::string& folder);
    LogsFolderScope(const LogsFolderScope&) = delete;
    LogsFolderScope& operator=(const LogsFolderScope&) = delete;
    ~LogsFolderScope();

private:
    std::wstring m_previous;
};

struct BuiltInRequest {
    std::string family;       // "window" or "profile"
    std::string name;         // empty: the default name of the family
    std::string outputFolder; // the logs folder for the build and where STEP and STL go; empty: the host's logs folder
};

struct BuiltInReport {
    struct Type {
        std::string name;
        bool current = false;
        // -1: the family has no such parameter
        double width = -1, height = -1, frameThickness = -1;
    };
    struct Form {
        int faces = 0;
        double volume = 0.0;
        double box[6] = {0, 0, 0, 0, 0, 0};
    };
    std::string kind;
    bool ok = false;
    bool badInput = false;
    std::string error;
    std::string path; // the saved family document
    std::vector<Type> types;
    std::vector<Form> solids, voids;
    int profileCurves = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> files;
    double milliseconds = 0.0;
};

BuiltInReport BuildBuiltIn(const BuiltInRequest& request);
std::string BuiltInReportLine(const BuiltInReport& report);
std::string BuiltInReportJson(const BuiltInReport& report);

// `builtin --family window|profile [--name NAME] [--json] [--out DIR]`, the arguments after the
// command's name; the exit code (2 for bad arguments).
int RunBuiltInCommand(const std::vector<std::string>& arguments);
// The demo's built-in documents, both under their default names; prints one line or JSON object
// for each and answers how many failed.
int RunBuiltInDemo(const std::string& outputFolder, bool json);

} // namespace familyhost
