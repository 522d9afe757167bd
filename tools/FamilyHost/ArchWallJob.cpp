/*
 * Builds the wall, split-top wall and strip foundation families with the module's templates, and
 * also routes the whole arch command to the job that knows the named family. BuildArchWall creates
 * the document, lets RunTemplates fill it, applies settings, solves, commits and then measures,
 * with FaceTags matching the faces of the solids to the node ids held in the document's
 * parameters. A requested change is solved in the same transaction, so there is one report per
 * family, showing the last state. RunArchCommand only peeks at the family name and hands the
 * untouched arguments on.
 */
#include "ArchWallJob.h"

#include "ArchBeamJob.h"
#include "ArchColumnJob.h"
#include "ArchJob.h"
#include "FamilyJobs.h"
#include "ModuleLoader.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/IBody.h"
#include "VexoGeometryInterface/IFace.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/TransactionError.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace familyhost {

namespace {

using vexo::StringUtil;

// Chooses the branch in RunTemplates. The two walls share one template function and differ in its
// flag and in the parameters made beforehand.
enum class Call { Wall, SplitTopWall, StripFoundation };

// The demo's change is kept as text because ApplySetting takes it like a setting from the command
// line.
struct ArchFamily {
    const char* name; // as --family takes it; "arch-" before it names the report and the output files
    const vexo::UniIdentity* category;
    Call call;
    const char* demoChanged; // the demo's change before its second solve
    const char* demoChangedTo;
};

// The row order is the order of the names in messages and of the demo's output.
const ArchFamily kFamilies[] = {
    {"wall", &vexo::BuiltInCategoryUniIdentities::BICU_WALL, Call::Wall, "WallThickness", "300"},
    {"split-top-wall", &vexo::BuiltInCategoryUniIdentities::BICU_WALL, Call::SplitTopWall, "EndTopHeight", "3500"},
    {"strip-foundation", &vexo::BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION, Call::StripFoundation,
     "RectSectionWidth", "800"},
};

// The module's exported members, as the compiler names them.
constexpr const char* kWall = "_ZN4tesk30FamArchitectureTemplateUtility22InitWallFamilyDocumentEPN4vexo9IDocumentEb";
// Parameter types are part of such a symbol: the wall's ends in b for its bool, while this one
// ends after the document pointer. A changed parameter list in the module therefore needs a new
// string here. The return type is not part of it, so the function types below have to be kept in
// step by hand.
constexpr const char* kStripFoundation =
    "_ZN4tesk30FamArchitectureTemplateUtility33InitStripFoundationFamilyDocumentEPN4vexo9IDocumentE";
constexpr const char* kStripFoundationBody =
    "_ZN4tesk30FamArchitectureTemplateUtility25CreateStripFoundationBodyEPN4vexo9IDocumentE";

using WallTemplate = bool (*)(vexo::IDocument*, bool);
using Template = bool (*)(vexo::IDocument*);
using Body = void (*)(vexo::IDocument*);

// What a host gives a split-top wall's document before the template: the wall's height and the
// heights of its top at the start and the end, instance lengths.
bool MakeSplitTopParameters(vexo::IDocument* document, std::string& error)
{
    // The document must already be a family document, since the manager is used without a check.
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    // Creates nothing twice and stops early: a null definition, a refused addition or a refused
    // value each give false, and the chain below then skips the remaining parameters.
    auto add = [&](tesk::IFamilyParameterDefinition* definition, double value) {
        return definition && fm->AddFamilyParameterDefinition(definition) && fm->SetDoubleValue(definition, value);
    };
    // The height is the built-in parameter, while the two top heights are found by these exact
    // names. The demo later sets EndTopHeight from 2500 to 3500, so renaming it here would break
    // that row of kFamilies.
    const bool made =
        add(tesk::IFamilyParameterDefinition::Create(document, GetParamDef_WallHeightBuiltInParameter(), tesk::FPT_Length, true, L""),
            3000) &&
        add(tesk::IFamilyParameterDefinition::Create(document, L"StartTopHeight", tesk::FPT_Length, true, L""), 2000) &&
        add(tesk::IFamilyParameterDefinition::Create(document, L"EndTopHeight", tesk::FPT_Length, true, L""), 2500);
    if (!made) error = "cannot make the split-top wall's height parameters";
    return made;
}

// Runs the family's template and body; false with the reason when the module lacks them or the
// template says the document was not filled.
bool RunTemplates(const ArchFamily& family, vexo::IDocument* document, std::string& error)
{
    bool filled = false;
    switch (family.call) {
    case Call::Wall:
    case Call::SplitTopWall: {
        const auto init = ModuleLoader::LoadedFunction<WallTemplate>(kWall);
        // Leaving the switch with filled still false leads to the general message at the end, so a
        // missing function and a template that answers false read the same.
        if (!init) break;
        // The parameters have to exist before the template runs, as the host's part of the work.
        // On failure the error is already set, so the function returns at once.
        if (family.call == Call::SplitTopWall && !MakeSplitTopParameters(document, error)) return false;
        // The flag asks the template for the split-top form.
        filled = init(document, family.call == Call::SplitTopWall); // the wall template builds its body itself
        break;
    }
    case Call::StripFoundation: {
        const auto init = ModuleLoader::LoadedFunction<Template>(kStripFoundation);
        const auto body = ModuleLoader::LoadedFunction<Body>(kStripFoundationBody);
        // Both functions are required before either is called, so the document is never filled
        // without a way to build its body.
        if (!init || !body) break;
        filled = init(document);
        // The body builder runs only on a document the initialiser accepted.
        if (filled) body(document);
        break;
    }
    }
    // The general reason is used only where no more exact one has been recorded.
    if (!filled && error.empty())
        error = std::string("the module's template did not fill the ") + family.name + " family";
    return filled;
}

// Each face tag of the family, with the faces of its solids that carry the node id it holds.
std::vector<ArchWallReport::FaceTag> FaceTags(vexo::IDocument* document)
{
    // Works on a document that already has a family manager. Voids are fetched because
    // GetFamilyBodies returns both lists, but they are not searched.
    std::vector<ArchWallReport::FaceTag> tags;
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    tesk::FamilyFormUtils::GetFamilyBodies(document, solids, voids);
    // The list holds the two accessor functions themselves; each is called in the loop to get its
    // built-in definition.
    for (const auto parameter : {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, &GetParamDef_InteriorFaceNodeTagBuiltInParameter}) {
        const tesk::IFamilyParameterDefinition* definition = fm->GetFamilyParameterDefinition(parameter()->GetUid());
        ArchWallReport::FaceTag tag;
        tag.name = StringUtil::ToString(parameter()->GetName());
        // A family without the parameter, or without a value for it, gets no entry at all. That
        // differs from a tag whose id matches no face, which is listed with zero faces.
        if (!definition || !fm->GetIntValue(definition, tag.node)) continue;
        vexo::Vector3d weighted;
        for (const vexo::IGraphicsBRepBody* solid : solids) {
            const vexo::IBody* g = solid->GetGeometry();
            // The test of g inside the condition skips a solid without geometry.
            for (int i = 0; g && i < g->GetFaceCount(); ++i) {
                double area = 0.0;
                vexo::Vector3d centroid;
                // A face counts when it carries the tag's id and can also be measured, so the face
                // count, area and centroid describe the same set of faces.
                if (g->GetFace(i)->GetGraphicsNodeId() != vexo::GraphicsNodeId(tag.node) ||
                    !vexo::GBodyMeasure::GetFaceAreaAndCentroid(g, i, area, centroid))
                    continue;
                ++tag.faces;
                tag.area += area;
                // Each centroid is weighted by its area, so a large face counts for more: area 1
                // at x = 0 and area 3 at x = 4 sum to 12, and 12 / 4 puts the common centroid at x
                // = 3.
                weighted = weighted + centroid * area;
            }
        }
        // Avoids dividing by zero. A tag without faces keeps the centroid at its initial zeros, so
        // the face count tells whether the position means anything.
        if (tag.area > 0) {
            const vexo::Vector3d c = weighted / tag.area;
            tag.centroid[0] = c.X();
            tag.centroid[1] = c.Y();
            tag.centroid[2] = c.Z();
        }
        tags.push_back(tag);
    }
    return tags;
}

// A number as the reports write it, without the rounding noise of a solve.
std::string Rounded(double value) { return NumberText(std::round(value * 1e6) / 1e6); }

} // namespace

std::vector<std::string> ArchWallFamilies()
{
    std::vector<std::string> out;
    for (const ArchFamily& f : kFamilies) out.push_back(f.name);
    return out;
}

// An unknown family or a refused setting is marked as bad input; other failures leave only an
// error in the report.
ArchWallReport BuildArchWall(const ArchWallRequest& request)
{
    ArchWallReport out;
    // A reference into the result, so whatever is written to it before an early return reaches the
    // caller.
    TemplateReport& report = out.report;
    const auto start = std::chrono::steady_clock::now();
    const ArchFamily* family = nullptr;
    for (const ArchFamily& f : kFamilies)
        if (request.family == f.name) family = &f;
    report.kind = "arch-" + request.family; // apart from the toolkit's families of the same kind
    if (!family) {
        report.error = "unknown family '" + request.family + "' (" + JoinedNames(ArchWallFamilies()) + ")";
        report.badInput = true;
        return out;
    }
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(*family->category, StringUtil::ToWString(report.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return out;
    }
    // Set on the family as well, before the template runs.
    fm->GetCategoryInfo()->SetCategoryUid(*family->category);
    auto transaction = vexo::IUserTransaction::Create(doc.get(), L"architecture template");
    const bool filled = RunTemplates(*family, doc.get(), report.error);
    if (filled) {
        // The templates have already built the body by now, unlike in the floor job, so a setting
        // reaches the shape through the solve and regeneration that follow.
        for (const auto& [name, value] : request.settings)
            if (!ApplySetting(fm, name, value, report.error)) {
                report.badInput = true;
                return out;
            }
        report.solve = SolveAndRegenerate(doc.get());
        if (request.changeAfterFirstSolve) {
            if (!ApplySetting(fm, family->demoChanged, family->demoChangedTo, report.error)) return out;
            // Overwrites the first solve's result: the report gives the state after the change,
            // and a caller cannot see how the first solve went.
            report.solve = SolveAndRegenerate(doc.get());
        }
    }
    // An unfilled document also gets here, with the settings and the solve skipped and the reason
    // from RunTemplates still in the report.
    transaction->Commit();

    CompleteTemplateReport(*doc, warningsBefore, request.outputFolder, start, report);
    out.tags = FaceTags(doc.get());
    // Turns an otherwise good report into a failure, and leaves an earlier error as it is.
    if (report.ok && report.solids == 0) {
        report.error = "the family has no solid";
        report.ok = false;
    }
    return out;
}

std::string ArchWallReportLine(const ArchWallReport& r)
{
    std::ostringstream s;
    s << TemplateReportLine(r.report);
    // Tags follow the template's line, "; " before the first and ", " before the next. The
    // position is printed only when faces were found, as the zeros of an unmatched tag would look
    // like a real point.
    for (std::size_t i = 0; i < r.tags.size(); ++i) {
        const ArchWallReport::FaceTag& t = r.tags[i];
        s << (i ? ", " : "; ") << t.name << " " << t.node << ": " << t.faces << (t.faces == 1 ? " face" : " faces");
        if (t.faces) s << " at (" << Rounded(t.centroid[0]) << ", " << Rounded(t.centroid[1]) << ", " << Rounded(t.centroid[2]) << ")";
    }
    return s.str();
}

std::string ArchWallReportJson(const ArchWallReport& r)
{
    std::string json = TemplateReportJson(r.report);
    std::ostringstream tags;
    tags << ",\"face_tags\":[";
    for (std::size_t i = 0; i < r.tags.size(); ++i) {
        const ArchWallReport::FaceTag& t = r.tags[i];
        tags << (i ? "," : "") << "{\"name\":" << JsonText(t.name) << ",\"node\":" << t.node << ",\"faces\":" << t.faces
             << ",\"area_mm2\":" << Rounded(t.area) << ",\"centroid\":[" << Rounded(t.centroid[0]) << ","
             << Rounded(t.centroid[1]) << "," << Rounded(t.centroid[2]) << "]}";
    }
    tags << "]";
    // The insertion point is just before the last character, which must be the closing brace:
    // {"a":1} becomes {"a":1,"face_tags":[]}. Anything after that brace, even a line break, would
    // put the member outside the object. The leading comma relies on the object having members
    // already.
    json.insert(json.size() - 1, tags.str()); // inside the report's object
    return json;
}

int RunArchWallCommand(const std::vector<std::string>& arguments)
{
    ArchBeamRequest read;
    bool json = false;
    if (!ParseArchArgumentsWithoutOutline(arguments, read, json)) return 2;
    ArchWallRequest request;
    request.family = read.family;
    request.settings = read.settings;
    request.outputFolder = read.outputFolder;
    // An empty family name needs no test of its own, because it matches no row and comes back as
    // bad input.
    const ArchWallReport report = BuildArchWall(request);
    if (report.report.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.report.error.c_str());
        return 2;
    }
    std::printf("%s\n", json ? ArchWallReportJson(report).c_str() : ArchWallReportLine(report).c_str());
    return report.report.ok ? 0 : 1;
}

int RunArchCommand(const std::vector<std::string>& arguments)
{
    std::string family;
    // Looks ahead without checking the other arguments, which the chosen job parses in full. The
    // bound i + 1 leaves out a last "--family" without a value and is also correct for an empty
    // list. When the option is repeated, the last one decides.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--family") family = arguments[i + 1];
    // Collected from every job before anything is dispatched, so both error messages below list
    // the same names.
    std::vector<std::string> families = ArchBeamFamilies();
    for (const auto& kind : {ArchWallFamilies(), ArchColumnFamilies(), ArchFloorFamilies()})
        families.insert(families.end(), kind.begin(), kind.end());
    const std::string all = JoinedNames(families);
    if (family.empty()) {
        std::fprintf(stderr, "oxa-family-host: arch wants --family (%s)\n", all.c_str());
        return 2;
    }
    if (IsArchBeamFamily(family)) return RunArchBeamCommand(arguments);
    if (IsArchColumnFamily(family)) return RunArchColumnCommand(arguments);
    if (IsArchFloorFamily(family)) return RunArchFloorCommand(arguments);
    // The swept families come last and are compared against the table directly.
    for (const ArchFamily& f : kFamilies)
        if (family == f.name) return RunArchWallCommand(arguments);
    std::fprintf(stderr, "oxa-family-host: unknown family '%s' (%s)\n", family.c_str(), all.c_str());
    return 2;
}

int RunArchWallDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const ArchFamily& f : kFamilies) {
        ArchWallRequest request;
        request.family = f.name;
        // Makes BuildArchWall apply the row's own change, so the printed figures are those after
        // it.
        request.changeAfterFirstSolve = true;
        request.outputFolder = outputFolder;
        const ArchWallReport report = BuildArchWall(request);
        std::printf("%s\n", json ? ArchWallReportJson(report).c_str() : ArchWallReportLine(report).c_str());
        if (!report.report.ok) ++failures;
    }
    return failures;
}

} // namespace familyhost
