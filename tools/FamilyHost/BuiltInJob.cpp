/*
 * Has the module make its built-in window or profile family, then opens the saved file again and
 * reports what is in it. BuildBuiltIn finds the maker by symbol, points the logs folder at the
 * output folder while it runs, and passes the reloaded, regenerated document to Describe for
 * types, bodies and sketch curves. The first solid found is also written out as a body.
 * LogsFolderScope, which other jobs use too, changes a setting shared by the whole process and
 * puts it back when it ends.
 */
#include "BuiltInJob.h"

#include "FamilyJobs.h"
#include "FamilyOutputs.h"
#include "ModuleLoader.h"
#include "TemplateJob.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilySketch.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/IRegenerator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace familyhost {

namespace {

using vexo::StringUtil;

// The kind names the report, while the default name is what the maker gets, and what the body
// files are called, when the request has no name.
struct BuiltInFamily {
    const char* family; // as --family takes it
    const char* kind;
    const char* defaultName;
    const char* symbol; // the module's exported maker, as the compiler names it
};

// Each symbol spells out its wide string parameter, including the __cxx11 namespace of libstdc++,
// so a module built with the older string layout would not offer these names and the lookup would
// find nothing.
const BuiltInFamily kFamilies[] = {
    {"window", "builtin-window", "builtin-window",
     "_ZN4tesk15BuiltInFamilies33CreateBuiltInWindowFamilyDocumentERKNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE"},
    {"profile", "builtin-profile", "builtin-profile",
     "_ZN4tesk15BuiltInFamilies34CreateBuiltInProfileFamilyDocumentERKNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE"},
};

using MakeDocument = std::wstring (*)(const std::wstring&);

std::string Narrow(const std::wstring& w) { return StringUtil::ToString(w); }

// To a step of `unit`: what the solver leaves of its tolerance is no part of the figures.
double Rounded(double value, double unit) { return std::round(value / unit) * unit + 0.0; }

// Takes the figures of one body in rounded form, so that repeated runs print the same text. The
// 0.0 added in Rounded turns a negative zero into plain zero: -0.0000001 at a step of 1e-6 would
// otherwise come out as -0.
BuiltInReport::Form Measure(const vexo::IGraphicsBRepBody* body)
{
    BuiltInReport::Form f;
    const vexo::IBody* g = body->GetGeometry();
    f.faces = g ? g->GetFaceCount() : 0;
    // Volumes keep two decimals, so 1234.5678 becomes 1234.57; the box below keeps six.
    f.volume = Rounded(vexo::GBodyMeasure::GetVolume(g), 1e-2);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
    const double values[6] = {box.GetMin().X(), box.GetMin().Y(), box.GetMin().Z(),
                              box.GetMax().X(), box.GetMax().Y(), box.GetMax().Z()};
    for (int k = 0; k < 6; ++k) f.box[k] = Rounded(values[k], 1e-6);
    return f;
}

// Fills the report from an open document. The frame must come in as null, and it goes out pointing
// at geometry that belongs to the document, so it can be used only while the document is alive.
void Describe(vexo::IDocument* doc, BuiltInReport& report, const vexo::IBody*& frame)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
    tesk::IFamilyType* current = fm->GetCurrentFamilyType();
    auto value = [&](const vexo::IParameterDefinition* builtIn) {
        // The -1 stands for "no value" when nothing is read. No real size is negative, so the line
        // leaves such a figure out and the JSON writes null.
        double v = -1;
        fm->GetDoubleValue(fm->GetFamilyParameterDefinition(builtIn->GetUid()), v);
        return v;
    };
    for (tesk::IFamilyType* type : fm->GetFamilyTypes()) {
        // Values are read for the current type, so each type has to be made current before its
        // sizes are asked for. The comparison with the type remembered above marks the one that
        // was current at the start.
        fm->SetCurrentFamilyType(type);
        report.types.push_back({Narrow(type->GetName()), type == current, value(GetParamDef_DoorOrWindowWidthBuiltInParameter()),
                                value(GetParamDef_DoorOrWindowHeightBuiltInParameter()),
                                value(GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter())});
    }
    // Puts the original type back before the bodies are read, so the walk through the types does
    // not leave the last one selected.
    fm->SetCurrentFamilyType(current);
    for (vexo::IElement* e : doc->GetAllElements()) {
        const auto* form = vexo::QueryAs<tesk::IFamilyExtrusion>(e->AsNdbObject());
        // Elements that are not extrusions, and extrusions without a body, are passed over and
        // appear in neither list.
        if (!form || !form->GetBody()) continue;
        (form->IsVoid() ? report.voids : report.solids).push_back(Measure(form->GetBody()));
        // Keeps the first solid in element order; later ones are measured but not written out.
        if (!form->IsVoid() && !frame) frame = form->GetBody()->GetGeometry();
    }
    // Only a profile has its curves counted; for other categories the figure stays as it was. The
    // curves of all its sketches are added together.
    if (fm->GetCategoryInfo()->GetCategoryUid() == vexo::BuiltInCategoryUniIdentities::BICU_PROFILE)
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
            if (const auto* sketch = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc, e->GetElementId()))
                report.profileCurves += static_cast<int>(sketch->GetCurveIds().size());
}

std::string Box(const double (&box)[6])
{
    std::string out = "[";
    for (int k = 0; k < 6; ++k) out += (k ? "," : "") + NumberText(box[k]);
    return out + "]";
}

// Turns the negative "no value" mark from Describe into a JSON null.
std::string Size(double value) { return value < 0 ? "null" : NumberText(value); }

} // namespace

// The current folder is remembered in the initialiser list, before the body can change it.
LogsFolderScope::LogsFolderScope(const std::string& folder) : m_previous(vexo::LogManager::Get()->GetLogsFolder())
{
    // An empty name keeps the folder in use, which is still created below if it does not exist.
    if (!folder.empty()) vexo::LogManager::Get()->SetLogsFolder(StringUtil::ToWString(folder));
    // Taking the error code keeps a folder that cannot be created from throwing; the failure shows
    // later, when something tries to write there.
    std::error_code ec;
    std::filesystem::create_directories(Narrow(vexo::LogManager::Get()->GetLogsFolder()), ec);
}

LogsFolderScope::~LogsFolderScope()
{
    // Sets the folder only if it differs from the remembered one. Scopes that overlap must end in
    // reverse order, as local objects do, or an outer folder would be restored too early.
    if (vexo::LogManager::Get()->GetLogsFolder() != m_previous) vexo::LogManager::Get()->SetLogsFolder(m_previous);
}

// Each failing step leaves its reason in the error, and the outcome follows from whether that is
// empty. Once the maker has been called there is no early return, so warnings and time are
// recorded for failed builds as well.
BuiltInReport BuildBuiltIn(const BuiltInRequest& request)
{
    BuiltInReport report;
    const auto start = std::chrono::steady_clock::now();
    const BuiltInFamily* family = nullptr;
    for (const BuiltInFamily& f : kFamilies)
        if (request.family == f.family) family = &f;
    if (!family) {
        report.kind = request.family;
        report.error = "unknown built-in family '" + request.family + "' (window, profile)";
        report.badInput = true;
        return report;
    }
    report.kind = family->kind;
    // The symbol is the only link to the module, so MakeDocument has to agree with the function's
    // real signature.
    const auto make = ModuleLoader::LoadedFunction<MakeDocument>(family->symbol);
    if (!make) {
        report.error = std::string("the module exports no built-in ") + family->family + " document";
        return report;
    }
    // The warning list is shared by the whole process, so its length is kept to tell this build's
    // entries from earlier ones.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    {
        // The inner block limits the changed logs folder to the maker's call; loading and
        // measuring below run with the earlier setting restored.
        LogsFolderScope logs(request.outputFolder);
        // The maker answers with the path of the file it saved, and an empty path means it made
        // none.
        report.path = Narrow(make(StringUtil::ToWString(request.name.empty() ? family->defaultName : request.name)));
    }
    // What a failed build left open goes, as the host closes its documents at the end.
    vexo::DocumentManager::Get()->CloseAllDocuments();
    if (report.path.empty()) {
        report.error = "the module made no " + std::string(family->family) + " document";
    } else {
        std::wstring why;
        // The figures come from the saved file and not from the document the maker had in memory,
        // so a fault in saving or loading shows up in the report.
        auto doc = vexo::DocumentFile::Load(report.path, &why);
        if (!doc) {
            report.error = "cannot open " + report.path + " again: " + Narrow(why);
        } else {
            report.files.push_back(report.path);
            // Has to come before Describe, which measures the bodies as it finds them.
            doc->GetRegenerator()->RegenerateAll();
            const vexo::IBody* frame = nullptr;
            Describe(doc.get(), report, frame);
            // Without an output folder or without a solid no body files are written. The error
            // member is passed in directly, so a failed write fails the whole report.
            if (frame && !request.outputFolder.empty())
                WriteBodyOutputs(request.outputFolder, request.name.empty() ? family->defaultName : request.name, frame,
                                 report.files, report.error);
        }
    }
    const auto& warnings = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
    // Copies from the remembered length on: with 3 entries before and 5 now, entries 3 and 4
    // belong to this build. Those raised while reloading and regenerating are included.
    for (std::size_t i = warningsBefore; i < warnings.size(); ++i) report.warnings.push_back(Narrow(warnings[i].message));
    report.ok = report.error.empty();
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return report;
}

std::string BuiltInReportLine(const BuiltInReport& r)
{
    std::ostringstream s;
    double volume = 0;
    int faces = 0;
    // The comma joins both sums into the loop's single statement, so faces and volume are totals
    // over all solids, while voids are listed one by one further down.
    for (const auto& f : r.solids) volume += f.volume, faces += f.faces;
    s << r.kind << ": " << (r.path.empty() ? "no file" : r.path) << ", types " << r.types.size();
    if (!r.types.empty()) {
        s << " (";
        for (std::size_t i = 0; i < r.types.size(); ++i) {
            const auto& t = r.types[i];
            s << (i ? "; " : "") << t.name << (t.current ? " current" : "");
            // A type without sizes, such as one that has no width parameter, shows just its name.
            if (t.width >= 0) s << " " << NumberText(t.width) << " x " << NumberText(t.height);
            if (t.frameThickness >= 0) s << " frame " << NumberText(t.frameThickness);
        }
        s << ")";
    }
    s << ", solids " << r.solids.size() << ", faces " << faces << ", volume " << NumberText(volume) << " mm3, voids "
      << r.voids.size();
    for (const auto& v : r.voids) s << " (volume " << NumberText(v.volume) << " mm3)";
    s << ", profile curves " << r.profileCurves << ", warnings " << r.warnings.size() << ", "
      << MillisecondsText(r.milliseconds) << " ms";
    if (!r.error.empty()) s << " (" << r.error << ")";
    return s.str();
}

std::string BuiltInReportJson(const BuiltInReport& r)
{
    std::ostringstream s;
    s << "{\"kind\":" << JsonText(r.kind) << ",\"ok\":" << (r.ok ? "true" : "false")
      << ",\"path\":" << (r.path.empty() ? "null" : JsonText(r.path)) << ",\"types\":[";
    for (std::size_t i = 0; i < r.types.size(); ++i) {
        const auto& t = r.types[i];
        s << (i ? "," : "") << "{\"name\":" << JsonText(t.name) << ",\"current\":" << (t.current ? "true" : "false")
          << ",\"width\":" << Size(t.width) << ",\"height\":" << Size(t.height) << ",\"frame_thickness\":" << Size(t.frameThickness)
          << "}";
    }
    // Solids are given as a count, and their figures follow only when there is exactly one. With
    // two, the object says "solids":2 and has no faces, volume or box members, whereas each void
    // below has its own object.
    s << "],\"solids\":" << r.solids.size();
    // The figures of the solid, as every family reports them; a document without one has none.
    if (r.solids.size() == 1)
        s << ",\"faces\":" << r.solids[0].faces << ",\"volume_mm3\":" << NumberText(r.solids[0].volume)
          << ",\"bounding_box\":" << Box(r.solids[0].box);
    s << ",\"voids\":[";
    for (std::size_t i = 0; i < r.voids.size(); ++i)
        s << (i ? "," : "") << "{\"faces\":" << r.voids[i].faces << ",\"volume_mm3\":" << NumberText(r.voids[i].volume)
          << ",\"bounding_box\":" << Box(r.voids[i].box) << "}";
    s << "],\"profile_curves\":" << r.profileCurves << ",\"warnings\":[";
    for (std::size_t i = 0; i < r.warnings.size(); ++i) s << (i ? "," : "") << JsonText(r.warnings[i]);
    s << "],\"files\":[";
    for (std::size_t i = 0; i < r.files.size(); ++i) s << (i ? "," : "") << JsonText(r.files[i]);
    s << "],\"milliseconds\":" << NumberText(r.milliseconds);
    // The member is present only when there is an error, so its absence goes together with
    // "ok":true.
    if (!r.error.empty()) s << ",\"error\":" << JsonText(r.error);
    s << "}";
    return s.str();
}

int RunBuiltInCommand(const std::vector<std::string>& arguments)
{
    BuiltInRequest request;
    bool json = false;
    // Each option is paired with the variable it fills, so a new option needs only another entry
    // here and a member to hold it.
    if (!ReadArguments("builtin", arguments,
                       {{"--family", &request.family}, {"--name", &request.name}, {"--out", &request.outputFolder}},
                       {{"--json", &json}}, nullptr))
        return 2;
    if (request.family.empty()) {
        std::fprintf(stderr, "oxa-family-host: builtin wants --family window or --family profile\n");
        return 2;
    }
    const BuiltInReport report = BuildBuiltIn(request);
    // A family name that is not in the table ends with code 2 and no report, like unreadable
    // arguments. A known family that could not be built is printed with its error and gives code
    // 1.
    if (report.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.error.c_str());
        return 2;
    }
    std::printf("%s\n", json ? BuiltInReportJson(report).c_str() : BuiltInReportLine(report).c_str());
    return report.ok ? 0 : 1;
}

int RunBuiltInDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const BuiltInFamily& f : kFamilies) {
        // The empty name selects each family's default, which keeps the names of the two families'
        // files apart in a shared output folder.
        const BuiltInReport report = BuildBuiltIn({f.family, "", outputFolder});
        std::printf("%s\n", json ? BuiltInReportJson(report).c_str() : BuiltInReportLine(report).c_str());
        if (!report.ok) ++failures;
    }
    return failures;
}

} // namespace familyhost
