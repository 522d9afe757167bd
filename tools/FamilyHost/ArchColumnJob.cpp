/*
 * Builds a column family document from two module functions, an initialiser and a body builder,
 * whose names stand in one table row per family. The document is reported as first built; if the
 * request carries changes, they are applied to the same document in a second transaction and it is
 * reported again. Callers therefore get a list whose first entry is the build or its refusal, with
 * a second entry only when changes were asked for and the build got that far. Argument parsing,
 * outline parsing and symbol spelling come from the beam job.
 */
#include "ArchColumnJob.h"

#include "ArchBeamJob.h"
#include "FamilyJobs.h"
#include "ModuleLoader.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/TransactionError.h"

#include <cstdio>

namespace familyhost {

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;
using Init = bool (*)(vexo::IDocument*);
using Body = void (*)(vexo::IDocument*);
using CustomizedInit = bool (*)(vexo::IDocument*, const vexo::IPolyCurve*);
using CustomizedBody = void (*)(vexo::IDocument*, const vexo::IPolyCurve*);

// One row of the family table; `init` and `body` are plain member names, which Exported turns into
// symbols.
struct ColumnFamily {
    const char* name; // as --family takes it
    const char* init; // the members of the template class that fill the document
    const char* body;
    // Selects the function signatures as well: with the flag set, the symbols are spelled and
    // called with the extra curve argument.
    bool customized;  // both take the outline
    // Applied after the first build, not before the body as a request's settings are. Angles are
    // in radians: 0.7853981633974483 is 45 degrees.
    Settings demoChanges;
};

// The demo follows this order. The names in a row have to match the module's members exactly, or
// the family is refused as not exported.
const ColumnFamily kFamilies[] = {
    {"rect-column", "InitRectColumnFamilyDocument", "CreateRectColumnBody", false,
     {{"RectSectionWidth", "1000"}, {"SectionRotateAngle", "0.5235987755982988"}}}, // turned 30 degrees
    {"circle-column", "InitCircleColumnFamilyDocument", "CreateCircleColumnBody", false, {{"CircSectionDiameter", "800"}}},
    {"l-column", "InitModelLColumnFamilyDocument", "CreateModelLColumnBody", false, {{"ProfileBreadthPart1", "300"}}},
    {"t-column", "InitModelTColumnFamilyDocument", "CreateModelTColumnBody", false, {{"ProfileBreadthOffset", "100"}}},
    {"z-column", "InitModelZColumnFamilyDocument", "CreateModelZColumnBody", false, {{"ProfileFlip", "1"}}},
    // the outline is the section: the tilt changes only the compensation
    {"customized-column", "InitCustomizedProfileColumnFamilyDocument", "CreateCustomizedProfileColumnBody", true,
     {{"ColumnAngle", "0.7853981633974483"}}},
};

// A static member of the template class taking the document (and, customized, the outline).
template <typename F>
F Exported(const char* name, bool withOutline)
{
    // F and `withOutline` must agree: the flag only changes the symbol that is looked up, while F
    // decides how the result is called. The temporary string lives until the lookup returns.
    return ModuleLoader::LoadedFunction<F>(ArchTemplateMember(name, withOutline ? "PKNS1_10IPolyCurveE" : "").c_str());
}

const ColumnFamily* Find(const std::string& name)
{
    for (const ColumnFamily& f : kFamilies)
        if (name == f.name) return &f;
    return nullptr;
}

std::string Narrow(const std::wstring& w) { return vexo::StringUtil::ToString(w); }

// The report of the document as it stands; every column must have its solid.
TemplateReport Report(vexo::IDocument& doc, const std::string& kind, int solve, bool filled, std::size_t warningsBefore,
                      const std::string& outputFolder, std::chrono::steady_clock::time_point start)
{
    TemplateReport report;
    report.kind = kind;
    report.solve = solve;
    if (!filled) report.error = "the initialiser did not fill the document";
    // Comes after the initialiser's error is set and before the solid count is read, since the
    // count is filled in by this call.
    CompleteTemplateReport(doc, warningsBefore, outputFolder, start, report);
    if (report.ok && report.solids == 0) {
        report.error = "no body was built";
        report.ok = false;
    }
    return report;
}

void Print(const TemplateReport& report, bool json)
{
    std::printf("%s\n", json ? TemplateReportJson(report).c_str() : ArchColumnReportLine(report).c_str());
}

} // namespace

std::vector<std::string> ArchColumnFamilies()
{
    std::vector<std::string> out;
    for (const ColumnFamily& f : kFamilies) out.emplace_back(f.name);
    return out;
}

bool IsArchColumnFamily(const std::string& family) { return Find(family) != nullptr; }

// A refusal is a list of one report, so front() is valid on every return. Unlike the beam job,
// this one looks up both module functions before creating a document, so an absent function leaves
// nothing half built.
std::vector<TemplateReport> BuildArchColumn(const ArchColumnRequest& request)
{
    const auto start = std::chrono::steady_clock::now();
    TemplateReport refused;
    refused.kind = request.family;
    const ColumnFamily* family = Find(request.family);
    if (!family) {
        refused.error = "unknown family '" + request.family + "'";
        refused.badInput = true;
        return {refused};
    }
    if (!request.outline.empty() && !family->customized) {
        refused.error = "--outline goes with --family customized-column or customized-beam only";
        refused.badInput = true;
        return {refused};
    }
    vexo::OwnerPtr<vexo::IPolyCurve> outline;
    // The default outline stands in for an empty one. The parser writes its reason straight into
    // the refusal.
    if (family->customized && !ParseBeamOutline(request.outline.empty() ? kArchDefaultOutline : request.outline, outline, refused.error)) {
        refused.badInput = true;
        return {refused};
    }
    // Only the pair that fits the family is looked up; the other two pointers stay null and must
    // not be called.
    const auto init = family->customized ? nullptr : Exported<Init>(family->init, false);
    const auto body = family->customized ? nullptr : Exported<Body>(family->body, false);
    const auto customizedInit = family->customized ? Exported<CustomizedInit>(family->init, true) : nullptr;
    const auto customizedBody = family->customized ? Exported<CustomizedBody>(family->body, true) : nullptr;
    // The conditional binds looser than ||, so this reads: for a customized family either
    // customized pointer is null, otherwise either plain one is. badInput stays false, because the
    // request itself was fine.
    if (family->customized ? !customizedInit || !customizedBody : !init || !body) {
        refused.error = std::string("the module exports no template for the ") + family->name;
        return {refused};
    }
    const std::string kind = std::string("arch-") + family->name;
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, vexo::StringUtil::ToWString(kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        refused.error = "cannot create a family document";
        return {refused};
    }
    auto transaction = vexo::IUserTransaction::Create(doc.get(), vexo::StringUtil::ToWString(kind));
    // The same outline goes to the initialiser here and to the body builder below, so it has to
    // outlive both calls. A false answer is kept for the reports and does not stop the build.
    const bool filled = family->customized ? customizedInit(doc.get(), outline.get()) : init(doc.get());
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, refused.error)) {
            // Returns with the transaction uncommitted and no report of the document, only the
            // refusal.
            refused.badInput = true;
            return {refused};
        }
    if (family->customized) customizedBody(doc.get(), outline.get());
    else body(doc.get());
    const int solve = SolveAndRegenerate(doc.get());
    transaction->Commit();
    // Reported after the commit and before any change, so this entry describes the document as
    // first built.
    std::vector<TemplateReport> reports = {Report(*doc, kind, solve, filled, warningsBefore, request.outputFolder, start)};
    if (request.changes.empty()) return reports;

    const auto again = std::chrono::steady_clock::now();
    // A fresh mark and a fresh start time, so the second report does not take in the warnings or
    // the duration of the first build.
    const std::size_t changeWarnings = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    auto change = vexo::IUserTransaction::Create(doc.get(), L"change");
    for (const auto& [name, value] : request.changes) {
        std::string error;
        // A change that fails adds a second, failed report and keeps the first, which still holds
        // for the build. badInput is not set on it, unlike for a rejected setting.
        if (!ApplySetting(fm, name, value, error)) {
            TemplateReport failed;
            failed.kind = kind + "-changed";
            failed.error = error;
            reports.push_back(failed);
            return reports;
        }
    }
    const int resolve = SolveAndRegenerate(doc.get());
    change->Commit();
    // `filled` is passed on again, so an initialiser that answered false marks both reports.
    reports.push_back(Report(*doc, kind + "-changed", resolve, filled, changeWarnings, request.outputFolder, again));
    return reports;
}

// Adds the value and formula of the length compensation to the common report line; a report
// without that parameter keeps the line unchanged.
std::string ArchColumnReportLine(const TemplateReport& report)
{
    std::string line = TemplateReportLine(report);
    const std::string name = Narrow(GetParamDef_ColumnLengthCompensationBuiltInParameter()->GetName());
    for (const TemplateReport::Parameter& p : report.parameters) {
        if (p.name != name) continue;
        const std::string compensation = ", compensation " + p.value + " = " + p.formula;
        // before the error, which closes the line
        const std::size_t at = report.error.empty() ? std::string::npos : line.rfind(" (" + report.error + ")");
        line.insert(at == std::string::npos ? line.size() : at, compensation);
    }
    return line;
}

int RunArchColumnCommand(const std::vector<std::string>& arguments)
{
    ArchBeamRequest parsed;
    bool json = false;
    if (!ParseArchArguments(arguments, parsed, json)) return 2;
    // The changes are left empty, so the command gets a single report and its --set values act
    // before the body is built.
    const ArchColumnRequest request{parsed.family, parsed.outline, parsed.settings, {}, parsed.outputFolder};
    const std::vector<TemplateReport> reports = BuildArchColumn(request);
    if (reports.front().badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", reports.front().error.c_str());
        return 2;
    }
    Print(reports.front(), json);
    return reports.front().ok ? 0 : 1;
}

// Each family is built with its initial values and then changed, so a full run prints two reports
// per family, such as arch-z-column and arch-z-column-changed. Failures are counted by report, so
// one family can add two.
int RunArchColumnDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const ColumnFamily& f : kFamilies) {
        for (const TemplateReport& report : BuildArchColumn({f.name, "", {}, f.demoChanges, outputFolder})) {
            Print(report, json);
            if (!report.ok) ++failures;
        }
    }
    return failures;
}

} // namespace familyhost
