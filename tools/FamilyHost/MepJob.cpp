/*
 * Fills a new family document through a fitting initialiser taken from the loaded module, applies
 * settings and prints a report. RunMepCommand and RunMepDemo both go through BuildFitting, which
 * finds the symbol in kFittings, runs the initialiser and the settings inside one transaction,
 * solves again when settings were given, commits and then has the report completed. The
 * initialiser returns nothing, so its solve result is picked out of the host's journal.
 */
#include "MepJob.h"

#include "FamilyJobs.h"
#include "ModuleLoader.h"
#include "TemplateJob.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/TransactionError.h"

#include <cstdio>

namespace familyhost {

namespace {

// One row per fitting drives the command's lookup, the names listed in messages and the demo.
// demoChanged and demoChangedTo are the single setting the demo applies, as the text --set would
// give.
struct Fitting {
    const char* name;   // as --fitting takes it
    const char* symbol; // the module's initialiser, as the compiler names it
    const char* demoChanged;
    const char* demoChangedTo;
};

// The elbow's 1.5707963267948966 is pi/2, a right angle in radians.
const Fitting kFittings[] = {
    {"cross", "_ZN4tesk15FamMEPTemplates23InitCrossFamilyDocumentEPN4vexo9IDocumentE", "长度3", "300"},
    {"tee", "_ZN4tesk15FamMEPTemplates21InitTeeFamilyDocumentEPN4vexo9IDocumentE", "长度1a", "200"},
    {"elbow", "_ZN4tesk15FamMEPTemplates23InitElbowFamilyDocumentEPN4vexo9IDocumentE", "角度", "1.5707963267948966"},
    {"transition", "_ZN4tesk15FamMEPTemplates28InitTransitionFamilyDocumentEPN4vexo9IDocumentE", "偏移宽度", "400"},
};

using Settings = std::vector<std::pair<std::string, std::string>>;

std::string FittingNames()
{
    std::string out;
    for (const Fitting& f : kFittings) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}

// The result of the solve the initialiser ran, read from the host's journal; false when it ended
// before its solve.
bool RunInitialiser(void (*init)(vexo::IDocument*), vexo::IDocument* document, int& solve)
{
    vexo::HostJournal& journal = vexo::HostJournal::Get();
    // The previous recording state is put back after the call, so a journal that was off does not
    // go on recording later work.
    const bool recording = journal.IsRecording();
    // The search starts at this count, since comparing the document alone could match an earlier
    // document that had the same address.
    const std::size_t before = journal.Entries().size();
    journal.SetRecording(true);
    init(document);
    journal.SetRecording(recording);
    const std::vector<vexo::JournalEntry>& entries = journal.Entries();
    bool solved = false;
    for (std::size_t i = before; i < entries.size(); ++i)
        if (entries[i].kind == "solve" && entries[i].object == document) {
            // The loop goes on after a match, so with several solves the last result stands;
            // without one `solve` keeps its value.
            solved = true;
            solve = static_cast<int>(entries[i].a);
        }
    return solved;
}

TemplateReport BuildFitting(const std::string& name, const Settings& settings, const std::string& outputFolder)
{
    TemplateReport report;
    const auto start = std::chrono::steady_clock::now();
    const Fitting* fitting = nullptr;
    for (const Fitting& f : kFittings)
        if (name == f.name) fitting = &f;
    if (!fitting) {
        report.kind = name;
        report.error = "unknown fitting '" + name + "' (" + FittingNames() + ")";
        report.badInput = true;
        return report;
    }
    report.kind = "mep-" + name;
    report.skeleton = true;
    const auto init = ModuleLoader::LoadedFunction<void (*)(vexo::IDocument*)>(fitting->symbol);
    if (!init) {
        report.error = "the module exports no template for the " + name;
        return report;
    }
    // Counted before the document exists, so warnings from its creation fall to this report too.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    // The fittings have no category of their own; they are generic families.
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY,
                                                         vexo::StringUtil::ToWString(report.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return report;
    }
    auto transaction = vexo::IUserTransaction::Create(doc.get(), L"mep");
    // A missing solve is recorded as an error but does not stop the job: settings are still
    // applied, the second solve is skipped and the report is completed.
    if (!RunInitialiser(init, doc.get(), report.solve)) report.error = "the " + name + " ended before its solve";
    for (const auto& [parameter, value] : settings)
        if (!ApplySetting(fm, parameter, value, report.error)) {
            // Returns before Commit and before anything is measured or written.
            report.badInput = true;
            return report;
        }
    if (!settings.empty() && report.error.empty()) report.solve = tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr);
    transaction->Commit();
    CompleteTemplateReport(*doc, warningsBefore, outputFolder, start, report);
    return report;
}

void Print(const TemplateReport& report, bool json)
{
    std::printf("%s\n", json ? TemplateReportJson(report).c_str() : TemplateReportLine(report).c_str());
}

} // namespace

int RunMepCommand(const std::vector<std::string>& arguments)
{
    std::string fitting, outputFolder;
    Settings settings;
    bool json = false;
    if (!ReadArguments("mep", arguments, {{"--fitting", &fitting}, {"--out", &outputFolder}}, {{"--json", &json}}, &settings))
        return 2;
    if (fitting.empty()) {
        std::fprintf(stderr, "oxa-family-host: mep wants --fitting (%s)\n", FittingNames().c_str());
        return 2;
    }
    const TemplateReport report = BuildFitting(fitting, settings, outputFolder);
    // Bad input prints only its reason, on stderr; a fitting that failed in another way is still
    // printed as a report and gives 1.
    if (report.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.error.c_str());
        return 2;
    }
    Print(report, json);
    return report.ok ? 0 : 1;
}

int RunMepDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const Fitting& f : kFittings) {
        // A failed fitting is printed and counted, and the loop goes on to the next.
        const TemplateReport report = BuildFitting(f.name, {{f.demoChanged, f.demoChangedTo}}, outputFolder);
        Print(report, json);
        if (!report.ok) ++failures;
    }
    return failures;
}

} // namespace familyhost
