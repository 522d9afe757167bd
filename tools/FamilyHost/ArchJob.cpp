/*
 * Builds the floor, foundation and opening families with template functions looked up by name in
 * the loaded module, then measures and prints them. BuildArchFamily takes a row of kFamilies,
 * creates a document and runs initialiser, settings, body builder and solve in that order inside
 * one transaction; Report reads the document after the commit. A requested change runs on the same
 * document in a second transaction and gives a second report. The command and the demo share this
 * path and differ in where the request comes from and what number they return.
 */
#include "ArchJob.h"

#include "ArchBeamJob.h"
#include "BuiltInJob.h"
#include "FamilyJobs.h"
#include "FamilyOutputs.h"
#include "ModuleLoader.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/TransactionError.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace familyhost {

namespace {

using vexo::StringUtil;
using Ids = vexo::BuiltInCategoryUniIdentities;

// One row per family. The init and body names are bare member names that Exported turns into the
// module's symbols, so a misspelt one shows up at run time, as the "exports no template" error.
struct ArchFamily {
    const char* name;                  // as --family takes it; "arch-" before it names the report and the output files
    const vexo::UniIdentity* category; // of the family document
    const char* init;                  // the members of the template class that fill the document
    const char* body;
    const char* demoChanged; // the demo's change after the first solve; null: none (the floor opening has no parameter)
    const char* demoChangedTo;
};

// The row order is the order of ArchFloorFamilies and of the demo's output. The demo's values are
// text because they go through ApplySetting, the same way as a setting from the command line.
const ArchFamily kFamilies[] = {
    {"floor", &Ids::BICU_FLOOR, "InitFloorFamilyDocument", "CreateFloorBody", "FloorOrRoofThickness", "250"},
    {"slope-floor", &Ids::BICU_FLOOR, "InitSlopeFloorFamilyDocument", "CreateSlopeFloorBody", "FloorOrRoofThickness", "250"},
    {"floor-foundation", &Ids::BICU_STRUCTURAL_FOUNDATION, "InitFloorFoundationFamilyDocument", "CreateFloorFoundationBody", "FloorOrRoofThickness",
     "600"},
    {"wall-opening", &Ids::BICU_OPENING, "InitRectWallHoleFamilyDocument", "CreateRectWallHole", "RectSectionWidth", "1200"},
    {"floor-opening", &Ids::BICU_OPENING, "InitFloorHoleFamilyDocument", "CreateFloorHole", nullptr, nullptr},
};

using Init = bool (*)(vexo::IDocument*);
using Body = void (*)(vexo::IDocument*);

// A fresh folder of this process under the system's temporary folder, removed with what it holds.
struct PrivateFolder {
    // Picks the path but does not create the folder; LogsFolderScope does that when it is given
    // the path.
    PrivateFolder()
    {
        // The process id keeps concurrent processes apart and the counter keeps apart the builds
        // within one process: the first build ends in "-1", the next in "-2".
        static int count = 0;
        path = (std::filesystem::temp_directory_path() /
                ("oxa-family-host-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
                   .string();
    }
    // A copy would remove the folder while the first object still relies on it, so there is one
    // owner.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor; a
        // folder that cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A static member `bool|void name(vexo::IDocument*)` of the template class.
template <typename F>
F Exported(const char* name)
{
    // F has to match the member's real signature, as the lookup goes by name alone. The caller
    // tests the result for null before calling it.
    return ModuleLoader::LoadedFunction<F>(ArchTemplateMember(name).c_str());
}

// The report of the document as it stands (see CompleteTemplateReport), with a file of each body
// (solid or void) and the document when there is an output folder. A family whose initialiser
// refused it, that has no body, or a body the kernel finds faulty is reported as failed.
ArchReport Report(vexo::IDocument* doc, const std::string& kind, int solve, bool filled, std::size_t warningsBefore,
                  const std::string& outputFolder, std::chrono::steady_clock::time_point start)
{
    // The first error set is the one reported, so the checks below run from cause to consequence
    // and each writes only into an empty error. A refused initialiser therefore hides the missing
    // body that may follow from it.
    ArchReport d;
    d.kind = kind;
    d.solve = solve;
    if (!filled) d.error = "the initialiser did not fill the document";
    // The folder argument is left empty because the files are written below, where solids and
    // voids get names of their own.
    CompleteTemplateReport(*doc, warningsBefore, {}, start, d);

    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    tesk::FamilyFormUtils::GetFamilyBodies(doc, solids, voids);
    if (!outputFolder.empty()) {
        std::string error;
        const struct {
            const char* what;
            const std::vector<const vexo::IGraphicsBRepBody*>& bodies;
        } groups[] = {{"solid", solids}, {"void", voids}};
        // Numbers start at 1 within each group, so the first void of the wall opening goes out as
        // "arch-wall-opening-void-1" even when there are solids too.
        for (const auto& group : groups)
            for (std::size_t i = 0; i < group.bodies.size(); ++i)
                WriteBodyOutputs(outputFolder, kind + "-" + group.what + "-" + std::to_string(i + 1), group.bodies[i]->GetGeometry(),
                                 d.files, error);
        WriteFamilyOutputs(outputFolder, kind, nullptr, *doc, d.files, error);
        // A failed write fails the report as well, but does not replace an earlier reason.
        if (d.error.empty()) d.error = error;
    }
    // Voids are checked like solids. One faulty body is enough to make the flag false, and it
    // stays false.
    bool valid = true;
    for (const auto* list : {&solids, &voids})
        for (const vexo::IGraphicsBRepBody* b : *list) valid = valid && vexo::GBodyMeasure::IsValid(b->GetGeometry());
    if (d.error.empty() && d.bodies.empty()) d.error = "no body was built";
    if (d.error.empty() && !valid) d.error = "a body fails the kernel's check";
    // Decided last, after every check has had its chance to set the error.
    d.ok = d.error.empty();
    return d;
}

// The voids together: their count, faces and volume, and the box around them all.
struct VoidFigures {
    int count = 0;
    int faces = 0;
    double volume = 0.0;
    double box[6] = {0, 0, 0, 0, 0, 0};
};
// Sums the bodies marked as voids and leaves the solids out. Volumes are added one by one, so
// space shared by two overlapping voids counts twice. Without voids everything stays zero.
VoidFigures Voids(const ArchReport& report)
{
    VoidFigures v;
    for (const TemplateReport::Body& b : report.bodies) {
        if (!b.isVoid) continue;
        // The first void gives its box as it is, since the zeros in v.box would otherwise pull the
        // box to the origin. After that entries 0 to 2 take the smaller value and 3 to 5 the
        // larger: x ranges 50..100 and 80..300 give 50 and 300. The count must be raised after
        // this line, because zero marks the first void.
        for (int k = 0; k < 6; ++k) v.box[k] = !v.count ? b.box[k] : k < 3 ? std::min(v.box[k], b.box[k]) : std::max(v.box[k], b.box[k]);
        ++v.count;
        v.faces += b.faces;
        v.volume += b.volume;
    }
    return v;
}

} // namespace

std::vector<std::string> ArchFloorFamilies()
{
    std::vector<std::string> out;
    for (const ArchFamily& f : kFamilies) out.emplace_back(f.name);
    return out;
}

bool IsArchFloorFamily(const std::string& family)
{
    for (const ArchFamily& f : kFamilies)
        if (family == f.name) return true;
    return false;
}

// Early failures return a single report holding the reason; otherwise there is one report for the
// build and, with a change, one more.
std::vector<ArchReport> BuildArchFamily(const ArchRequest& request)
{
    const auto start = std::chrono::steady_clock::now();
    const ArchFamily* family = nullptr;
    for (const ArchFamily& f : kFamilies)
        if (request.family == f.name) family = &f;
    // Carries the reason on each early return, and its kind also names the document, the
    // transaction and the output files of a run that succeeds.
    ArchReport refused;
    refused.kind = "arch-" + request.family; // apart from the template command's floor
    if (!family) {
        refused.error = "unknown family '" + request.family + "' (" + JoinedNames(ArchFloorFamilies()) + ")";
        refused.badInput = true;
        return {refused};
    }
    // Both functions are looked up before a document exists, so a module lacking either one is
    // reported without anything half built.
    const auto init = Exported<Init>(family->init);
    const auto body = Exported<Body>(family->body);
    if (!init || !body) {
        refused.error = std::string("the module exports no template for ") + family->name;
        return {refused};
    }
    // Warnings pile up in one list for the whole process; its length now marks where those of this
    // build begin.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    // The built-in profile the floors are based on is saved into the logs folder and loaded from
    // there at once; a folder of this run keeps runs side by side from writing the same file, and
    // the output folder gets only what the family itself is.
    const PrivateFolder scratch;
    // Declared after scratch and so destroyed before it: the earlier logs folder is restored
    // first, and the private folder is removed after that.
    LogsFolderScope logs(scratch.path);
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(*family->category, StringUtil::ToWString(refused.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        refused.error = "cannot create a family document";
        return {refused};
    }
    fm->GetCategoryInfo()->SetCategoryUid(*family->category);

    auto transaction = vexo::IUserTransaction::Create(doc.get(), StringUtil::ToWString(refused.kind));
    // A false result does not stop the build. The body builder and the solve still run, and Report
    // turns the flag into the error.
    const bool filled = init(doc.get());
    // Settings need the parameters the initialiser made and must come before the body builder, so
    // that the body is built with the requested values. The first one refused ends the build as
    // bad input.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, refused.error)) {
            refused.badInput = true;
            return {refused};
        }
    body(doc.get());
    const int solve = SolveAndRegenerate(doc.get());
    // Report measures bodies and writes the document, so the transaction is closed first.
    transaction->Commit();

    std::vector<ArchReport> reports;
    reports.push_back(Report(doc.get(), refused.kind, solve, filled, warningsBefore, request.outputFolder, start));
    if (request.change.first.empty()) return reports;

    // The second report has its own clock and warning mark, so it covers the change and not the
    // first build again.
    const auto changeStart = std::chrono::steady_clock::now();
    const std::size_t changeWarnings = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    ArchReport changed;
    changed.kind = refused.kind + "-changed";
    auto again = vexo::IUserTransaction::Create(doc.get(), L"change");
    // A change that cannot be applied still returns the first report, followed by one with the
    // reason and without figures.
    if (!ApplySetting(fm, request.change.first, request.change.second, changed.error)) {
        reports.push_back(changed);
        return reports;
    }
    const int resolve = SolveAndRegenerate(doc.get());
    again->Commit();
    // The flag from the first build is passed on, so a document the initialiser refused fails here
    // too.
    reports.push_back(Report(doc.get(), changed.kind, resolve, filled, changeWarnings, request.outputFolder, changeStart));
    return reports;
}

std::string ArchReportLine(const ArchReport& r)
{
    const VoidFigures v = Voids(r);
    std::ostringstream figures;
    figures << ", voids " << v.count << " (faces " << v.faces << ", volume " << NumberText(v.volume) << " mm3)";
    return TemplateReportLine(r, figures.str());
}

std::string ArchReportJson(const ArchReport& r)
{
    const VoidFigures v = Voids(r);
    // A family without voids keeps the plain template object, with none of the void members; a
    // reader must treat them as optional.
    if (!v.count) return TemplateReportJson(r);
    std::ostringstream members;
    members << ",\"voids\":" << v.count << ",\"void_faces\":" << v.faces << ",\"void_volume_mm3\":" << NumberText(v.volume)
            << ",\"void_bounding_box\":[";
    // Three lower coordinates, then three upper ones, as Voids keeps them.
    for (int k = 0; k < 6; ++k) members << (k ? "," : "") << NumberText(v.box[k]);
    members << "]";
    return TemplateReportJson(r, members.str());
}

int RunArchFloorCommand(const std::vector<std::string>& arguments)
{
    // The beam request serves as the parser's target; the three members copied below are what this
    // command uses. No change can be given here, so BuildArchFamily returns exactly one report and
    // front() is the whole result.
    ArchBeamRequest read;
    bool json = false;
    if (!ParseArchArgumentsWithoutOutline(arguments, read, json)) return 2;
    ArchRequest request;
    request.family = read.family;
    request.settings = read.settings;
    request.outputFolder = read.outputFolder;
    if (request.family.empty()) {
        std::fprintf(stderr, "oxa-family-host: arch wants --family (%s)\n", JoinedNames(ArchFloorFamilies()).c_str());
        return 2;
    }
    const std::vector<ArchReport> reports = BuildArchFamily(request);
    // Bad input goes to stderr with code 2 and no report, while a family that was built but failed
    // is still printed and gives code 1.
    if (reports.front().badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", reports.front().error.c_str());
        return 2;
    }
    std::printf("%s\n", json ? ArchReportJson(reports.front()).c_str() : ArchReportLine(reports.front()).c_str());
    return reports.front().ok ? 0 : 1;
}

int RunArchFloorDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const ArchFamily& f : kFamilies) {
        ArchRequest request;
        request.family = f.name;
        if (f.demoChanged) request.change = {f.demoChanged, f.demoChangedTo};
        request.outputFolder = outputFolder;
        // Failures are counted by report, not by family: four rows with a change and one without
        // give up to nine reports, and a family can count twice.
        for (const ArchReport& report : BuildArchFamily(request)) {
            std::printf("%s\n", json ? ArchReportJson(report).c_str() : ArchReportLine(report).c_str());
            if (!report.ok) ++failures;
        }
    }
    return failures;
}

} // namespace familyhost
