/*
 * Builds a beam family document through functions looked up by symbol name in the loaded module,
 * then solves it and reports on it. A request's family name leads to a table row whose Kind
 * selects the initialiser and the body builder. Inside one open transaction the order is fixed:
 * initialise, apply the settings, build the body, solve, commit; the report is completed from the
 * document after that. An unknown family or a bad outline is refused before a document exists,
 * while a rejected setting shows only once the initialiser has run. The column job reuses the
 * outline parser, the symbol speller and the argument parser defined here.
 */
#include "ArchBeamJob.h"

#include "FamilyJobs.h"
#include "FamilyOutputs.h"
#include "ModuleLoader.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/TransactionError.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace tesk {
// Only pointers to this type pass from one module function to the next, so a declaration is
// enough.
class FamilySketch2D;
}

namespace familyhost {

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// The module's members, as the compiler names them.
constexpr const char* kInitBeam = "_ZN4tesk30FamArchitectureTemplateUtility22InitBeamFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kInitArc = "_ZN4tesk30FamArchitectureTemplateUtility25InitArcBeamFamilyDocumentEPN4vexo9IDocumentE";
constexpr const char* kInitCustomized =
    "_ZN4tesk30FamArchitectureTemplateUtility39InitCustomizedProfileBeamFamilyDocumentEPN4vexo9IDocumentE";
constexpr const char* kInitT = "_ZN4tesk30FamArchitectureTemplateUtility28InitModelTBeamFamilyDocumentEPN4vexo9IDocumentE";
constexpr const char* kBeamBody = "_ZN4tesk30FamArchitectureTemplateUtility14CreateBeamBodyEPN4vexo9IDocumentEb";
constexpr const char* kArcBody = "_ZN4tesk30FamArchitectureTemplateUtility17CreateArcBeamBodyEPN4vexo9IDocumentE";
constexpr const char* kCustomizedBody =
    "_ZN4tesk30FamArchitectureTemplateUtility31CreateCustomizedProfileBeamBodyEPN4vexo9IDocumentEPKNS1_10IPolyCurveE";
constexpr const char* kTBody = "_ZN4tesk30FamArchitectureTemplateUtility20CreateModelTBeamBodyEPN4vexo9IDocumentE";
// The sloped beam's pieces have no public road; the access struct forwards to them.
constexpr const char* kSlopedPath = "_ZN4tesk36FamArchitectureTemplateUtilityAccess20CreateSlopedBeamPathEPN4vexo9IDocumentE";
// The two closing S7_ repeat the ElementId spelled just before them, so the symbol takes three
// ids. The RectProfile alias has to list the same parameters by hand, because the lookup goes by
// name alone.
constexpr const char* kRectProfile =
    "_ZN4tesk36FamArchitectureTemplateUtilityAccess21CreateRectBeamProfileEPN4vexo9IDocumentERKNS1_12Coordinate3dENS1_"
    "9ElementIdES7_S7_";
constexpr const char* kSlopedBody =
    "_ZN4tesk36FamArchitectureTemplateUtilityAccess20CreateSlopedBeamBodyEPN4vexo9IDocumentEPKNS_14FamilySketch2DES6_";

using InitWithFlag = bool (*)(vexo::IDocument*, bool);
using Init = bool (*)(vexo::IDocument*);
using BodyWithFlag = void (*)(vexo::IDocument*, bool);
using Body = void (*)(vexo::IDocument*);
using CustomizedBody = void (*)(vexo::IDocument*, const vexo::IPolyCurve*);
using SlopedPath = tesk::FamilySketch2D* (*)(vexo::IDocument*);
using RectProfile = tesk::FamilySketch2D* (*)(vexo::IDocument*, const vexo::Coordinate3d&, vexo::ElementId, vexo::ElementId,
                                              vexo::ElementId);
using SlopedBody = void (*)(vexo::IDocument*, const tesk::FamilySketch2D*, const tesk::FamilySketch2D*);

// Selects the call signatures as well as the functions. Straight, Tapered and Sloped share one
// initialiser, Straight and Tapered share one body builder, and Sloped is assembled from three
// calls.
enum class Kind { Straight, Tapered, Sloped, Arc, Customized, T };

// One row of the family table. The demo fields are strings because they go through the same
// settings path as a --set argument.
struct BeamFamily {
    const char* name; // as --family takes it
    Kind kind;
    const char* demoChanged; // the parameter the demo changes, and its value
    const char* demoChangedTo;
};

// The row order is the order of the names in error messages and of the demo's output. A new Kind
// also needs a case in Initialise and in BuildBody, otherwise its family is reported as absent
// from the module.
const BeamFamily kFamilies[] = {
    {"beam", Kind::Straight, "RectSectionWidth", "800"},
    {"tapered-beam", Kind::Tapered, "RectSectionWidth", "800"},
    {"sloped-beam", Kind::Sloped, "EndOffset", "500"},
    {"arc-beam", Kind::Arc, "RectSectionHeight", "800"},
    // the outline is the section: no parameter sizes it
    {"customized-beam", Kind::Customized, "LineFamilyLength", "5000"},
    {"t-beam", Kind::T, "ProfileBreadthOffset", "50"},
};

// The pointer leads into the static table, so it stays valid for the whole run; null means an
// unknown name. The match is exact and case-sensitive.
const BeamFamily* Find(const std::string& name)
{
    for (const BeamFamily& f : kFamilies)
        if (name == f.name) return &f;
    return nullptr;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone has no first character to start from, so it becomes empty here and the
    // substr below can rely on both searches succeeding.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The initialiser of the family's kind; false when it reports a document it did not fill, or
// when the module lacks it (with `missing` set).
bool Initialise(Kind kind, vexo::IDocument* doc, bool& missing)
{
    missing = false;
    switch (kind) {
    case Kind::Straight:
    case Kind::Tapered:
    case Kind::Sloped:
        // The flag is true for the sloped beam alone. The tapered beam is initialised exactly as
        // the straight one and differs only from the body on.
        if (const auto init = ModuleLoader::LoadedFunction<InitWithFlag>(kInitBeam)) return init(doc, kind == Kind::Sloped);
        break;
    case Kind::Arc:
        if (const auto init = ModuleLoader::LoadedFunction<Init>(kInitArc)) return init(doc);
        break;
    case Kind::Customized:
        if (const auto init = ModuleLoader::LoadedFunction<Init>(kInitCustomized)) return init(doc);
        break;
    case Kind::T:
        if (const auto init = ModuleLoader::LoadedFunction<Init>(kInitT)) return init(doc);
        break;
    }
    // Reached when the lookup gave null, since an initialiser that is found returns from its case.
    // The caller can thus tell an absent function from one that ran and answered false.
    missing = true;
    return false;
}

// The body builder of the family's kind; false when the module lacks it.
bool BuildBody(Kind kind, vexo::IDocument* doc, const vexo::IPolyCurve* outline)
{
    switch (kind) {
    case Kind::Straight:
    case Kind::Tapered:
        // The builders return void, so the comma expression calls one and then yields true. The
        // result says that the builder was found, not that it made a solid; BuildArchBeam checks
        // the solid count for that.
        if (const auto body = ModuleLoader::LoadedFunction<BodyWithFlag>(kBeamBody)) return body(doc, kind == Kind::Tapered), true;
        return false;
    case Kind::Arc:
        if (const auto body = ModuleLoader::LoadedFunction<Body>(kArcBody)) return body(doc), true;
        return false;
    case Kind::Customized:
        // BuildArchBeam has parsed an outline for this kind before it gets here; for the other
        // kinds the pointer is null and goes unused.
        if (const auto body = ModuleLoader::LoadedFunction<CustomizedBody>(kCustomizedBody)) return body(doc, outline), true;
        return false;
    case Kind::T:
        if (const auto body = ModuleLoader::LoadedFunction<Body>(kTBody)) return body(doc), true;
        return false;
    case Kind::Sloped: {
        const auto path = ModuleLoader::LoadedFunction<SlopedPath>(kSlopedPath);
        const auto profile = ModuleLoader::LoadedFunction<RectProfile>(kRectProfile);
        const auto body = ModuleLoader::LoadedFunction<SlopedBody>(kSlopedBody);
        // All three pieces are checked before the first is called, so an absent one cannot leave a
        // lone path or profile sketch in the document.
        if (!path || !profile || !body) return false;
        // The section on the plane x = 0, its width driven; the sloped document has no height, so
        // the drawn one holds.
        const tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
        // Without a family manager or a width definition the section is still drawn, with
        // InvalidID in place of the driving parameter.
        const tesk::IFamilyParameterDefinition* width =
            fm ? fm->GetFamilyParameterDefinition(GetParamDef_RectSectionWidthBuiltInParameter()->GetUid()) : nullptr;
        const vexo::Coordinate3d across(vexo::Vector3d::Zero, vexo::Vector3d::UnitY, vexo::Vector3d::UnitZ);
        const tesk::FamilySketch2D* pathSketch = path(doc);
        const tesk::FamilySketch2D* section = profile(doc, across, width ? width->GetElementId() : vexo::ElementId::InvalidID,
                                                      vexo::ElementId::InvalidID, vexo::ElementId::InvalidID);
        // Path first, section second: both have the same pointer type, so swapping them would
        // still compile.
        body(doc, pathSketch, section);
        return true;
    }
    }
    return false;
}

void Print(const TemplateReport& report, bool json)
{
    std::printf("%s\n", json ? TemplateReportJson(report).c_str() : TemplateReportLine(report).c_str());
}

} // namespace

std::vector<std::string> ArchBeamFamilies()
{
    std::vector<std::string> out;
    for (const BeamFamily& f : kFamilies) out.emplace_back(f.name);
    return out;
}

bool IsArchBeamFamily(const std::string& family) { return Find(family) != nullptr; }

// Spells the symbol by the Itanium C++ ABI, where each name is preceded by its length:
// "CreateRectColumnBody" has 20 characters and gives
// "...Utility20CreateRectColumnBodyEPN4vexo9IDocumentE". Extra arguments must already be in
// mangled form, and may refer back to the vexo namespace as NS1_ because the document argument has
// introduced it.
std::string ArchTemplateMember(const char* name, const char* moreArguments)
{
    return "_ZN4tesk30FamArchitectureTemplateUtility" + std::to_string(std::strlen(name)) + name + "EPN4vexo9IDocumentE" +
           moreArguments;
}

// The header's extern declaration gives this constant external linkage, which a const at namespace
// scope would otherwise lack; the column job reads it too.
const char* const kArchDefaultOutline = "-150,-400;150,-400;150,0;-150,0";

// Reads all the points first, then joins them into lines. The default outline gives four points
// and four lines, the last running from -150,0 back to -150,-400. On failure `outline` is left as
// it was and `error` says why.
bool ParseBeamOutline(const std::string& text, vexo::OwnerPtr<vexo::IPolyCurve>& outline, std::string& error)
{
    std::vector<vexo::Vector2d> points;
    std::istringstream in(text);
    std::string token;
    // A closing ';' adds no token, but an empty stretch between two separators does, and it fails
    // below for want of a comma.
    while (std::getline(in, token, ';')) {
        const auto comma = token.find(',');
        double x = 0, y = 0;
        std::string why;
        // The comma test has to come first: with npos, comma + 1 wraps to 0 and the whole token
        // would be read as y.
        if (comma == std::string::npos || !ParseParameterValue(Trimmed(token.substr(0, comma)), false, x, why) ||
            !ParseParameterValue(Trimmed(token.substr(comma + 1)), false, y, why)) {
            error = "malformed outline point '" + token + "' (want x,y)";
            return false;
        }
        points.emplace_back(x, y);
    }
    // Drops one repeated closing point, since the loop below closes the outline itself. The count
    // is checked afterwards, so "0,0;1,0;0,0" is left with two points and refused.
    if (points.size() > 1 && points.front() == points.back()) points.pop_back();
    if (points.size() < 3) {
        error = "malformed outline '" + text + "': it needs at least three points";
        return false;
    }
    auto chain = vexo::IPolyCurve::Create();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const vexo::Vector2d& a = points[i];
        // The modulo leads the last point back to the first: with four points, i = 3 pairs point 3
        // with point 0.
        const vexo::Vector2d& b = points[(i + 1) % points.size()];
        if (a == b) {
            error = "malformed outline '" + text + "': point " + std::to_string(i) + " repeats";
            return false;
        }
        chain->AddCurve(vexo::ILine2d::Create(a, b));
    }
    outline = std::move(chain);
    return true;
}

// Requests that fail return early with `error` set; badInput marks those the user can correct, as
// opposed to a module or document failure. A false answer from the initialiser does not stop the
// run: the settings and the body still follow, and the error goes into the completed report.
TemplateReport BuildArchBeam(const ArchBeamRequest& request)
{
    TemplateReport report;
    const auto start = std::chrono::steady_clock::now();
    const BeamFamily* family = Find(request.family);
    report.kind = request.family;
    if (!family) {
        report.error = "unknown family '" + request.family + "' (" + JoinedNames(ArchBeamFamilies()) + ")";
        report.badInput = true;
        return report;
    }
    if (!request.outline.empty() && family->kind != Kind::Customized) {
        report.error = "--outline goes with --family customized-beam only";
        report.badInput = true;
        return report;
    }
    vexo::OwnerPtr<vexo::IPolyCurve> outline;
    if (family->kind == Kind::Customized &&
        !ParseBeamOutline(request.outline.empty() ? kArchDefaultOutline : request.outline, outline, report.error)) {
        report.badInput = true;
        return report;
    }
    // Beside the template command's families of the same names.
    report.kind = std::string("arch-") + family->name;

    // Taken before the document is created, so that warnings raised from its creation onwards lie
    // past this mark.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM,
                                                         vexo::StringUtil::ToWString(report.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return report;
    }
    // Declared after the document and so destroyed before it, on the early returns too. Those
    // returns leave the transaction uncommitted.
    auto transaction = vexo::IUserTransaction::Create(doc.get(), vexo::StringUtil::ToWString(report.kind));
    bool missing = false;
    const bool filled = Initialise(family->kind, doc.get(), missing);
    if (missing) {
        report.error = std::string("the module exports no template for the ") + family->name;
        return report;
    }
    // Settings are applied in the order given, and the first one rejected ends the build with its
    // reason in the report.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, report.error)) {
            report.badInput = true;
            return report;
        }
    if (!BuildBody(family->kind, doc.get(), outline.get())) {
        report.error = std::string("the module exports no body for the ") + family->name;
        return report;
    }
    // Solving happens while the transaction is still open, so its results are committed together
    // with the body.
    report.solve = SolveAndRegenerate(doc.get());
    transaction->Commit();

    // Set before the report is completed, so that CompleteTemplateReport receives the error along
    // with the rest.
    if (!filled) report.error = "the initialiser did not fill the document";
    CompleteTemplateReport(*doc, warningsBefore, request.outputFolder, start, report);
    // The tapered beam has no body of its own; every other family must have built one.
    if (report.ok && family->kind != Kind::Tapered && report.solids == 0) {
        report.error = "no body was built";
        report.ok = false;
    }
    return report;
}

bool ParseArchArguments(const std::vector<std::string>& arguments, ArchBeamRequest& request, bool& json)
{
    return ReadArguments("arch", arguments,
                         {{"--family", &request.family}, {"--outline", &request.outline}, {"--out", &request.outputFolder}},
                         {{"--json", &json}}, &request.settings);
}

// The test is for an empty outline, so giving --outline an empty text counts as not giving it.
bool ParseArchArgumentsWithoutOutline(const std::vector<std::string>& arguments, ArchBeamRequest& request, bool& json)
{
    if (!ParseArchArguments(arguments, request, json)) return false;
    if (request.outline.empty()) return true;
    std::fprintf(stderr, "oxa-family-host: --outline goes with --family customized-beam or customized-column only\n");
    return false;
}

// Bad input goes to the error output with code 2 and prints no report. Any other result is
// printed, and the code is 0 or 1 by its ok flag.
int RunArchBeamCommand(const std::vector<std::string>& arguments)
{
    ArchBeamRequest request;
    bool json = false;
    if (!ParseArchArguments(arguments, request, json)) return 2;
    if (request.family.empty()) {
        std::fprintf(stderr, "oxa-family-host: arch wants --family (%s)\n", JoinedNames(ArchBeamFamilies()).c_str());
        return 2;
    }
    const TemplateReport report = BuildArchBeam(request);
    if (report.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.error.c_str());
        return 2;
    }
    Print(report, json);
    return report.ok ? 0 : 1;
}

// Runs each table row with its one demo setting and the default outline. A failure is printed and
// counted, and the remaining families are still built.
int RunArchBeamDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const BeamFamily& f : kFamilies) {
        const TemplateReport report = BuildArchBeam({f.name, "", {{f.demoChanged, f.demoChangedTo}}, outputFolder});
        Print(report, json);
        if (!report.ok) ++failures;
    }
    return failures;
}

} // namespace familyhost
