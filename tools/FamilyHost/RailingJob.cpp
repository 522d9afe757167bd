/*
 * Builds a railing family along traces drawn in a sketch, calling functions looked up by symbol in
 * the loaded module, and reports the pieces it counts. RunRailingCommand and RunRailingDemo fill a
 * RailingRequest for BuildRailing, which checks the input, prepares a family document, draws the
 * traces, creates the railing, sets parameters, regenerates and measures. The order matters: the
 * template makes the parameters, the creation needs the sketch's id, and the settings go over the
 * type that the creation wrote.
 */
#include "RailingJob.h"

#include "FamilyOutputs.h"
#include "ModuleLoader.h"

#include "FamRailing.h"
#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "RailingData.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/IElementModelShape.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/OxaModelViewUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>

namespace familyhost {

namespace {

using vexo::StringUtil;
using vexo::Vector3d;

// The module's exports the job calls, as the compiler names them. Member functions take the
// object as their first argument, references as pointers.
constexpr const char* kRailingDataConstructor = "_ZN4tesk11RailingDataC1Ev";
// These names encode the parameter types but not the return type. A changed parameter list in the
// module therefore shows up as a failed lookup, while a changed return type does not and has to be
// followed by hand in the function types below.
constexpr const char* kInitRailingType = "_ZN4tesk11RailingData15InitRailingTypeENS_14EnRailingStyleE";
constexpr const char* kCreateRailing = "_ZN4tesk10FamRailing6CreateEPN4vexo9IDocumentERKNS1_9ElementIdERKNS_11RailingDataE";
constexpr const char* kInitRailingFamilyDocument =
    "_ZN4tesk18FamTemplateUtility25InitRailingFamilyDocumentEPN4vexo9IDocumentE";
using ConstructRailingData = void (*)(tesk::RailingData*);
using InitRailingType = void (*)(tesk::RailingData*, tesk::EnRailingStyle);
using CreateRailing = tesk::FamRailing* (*)(vexo::IDocument*, const vexo::ElementId*, const tesk::RailingData*);
using InitRailingFamilyDocument = void (*)(vexo::IDocument*);

// A railing type made by the module: its constructor and built-in types are the module's own.
class ModuleRailingData {
public:
    // When either export is missing nothing is constructed and Get answers null, which the caller
    // must check before InitType.
    explicit ModuleRailingData(const ModuleLoader& module)
    {
        auto construct = module.Function<ConstructRailingData>(kRailingDataConstructor);
        m_init = module.Function<InitRailingType>(kInitRailingType);
        if (!construct || !m_init) return;
        construct(reinterpret_cast<tesk::RailingData*>(&m_storage));
        // The object was made by a call the compiler cannot see as a construction in m_storage;
        // launder gives a pointer that may be used to reach it.
        m_data = std::launder(reinterpret_cast<tesk::RailingData*>(&m_storage));
    }
    // m_data points into this object's own m_storage, so a copy would point at, and later destroy,
    // the object of the original.
    ModuleRailingData(const ModuleRailingData&) = delete;
    ModuleRailingData& operator=(const ModuleRailingData&) = delete;
    ~ModuleRailingData()
    {
        // Storage that was never constructed must not be destroyed, hence the test.
        if (m_data) m_data->~RailingData();
    }
    const tesk::RailingData* Get() const { return m_data; }
    void InitType(tesk::EnRailingStyle style) { m_init(m_data, style); }

private:
    // Size and alignment come from the header this host is built with, while the module's
    // constructor fills the storage, so both must agree on the layout of RailingData.
    alignas(tesk::RailingData) unsigned char m_storage[sizeof(tesk::RailingData)];
    tesk::RailingData* m_data = nullptr;
    InitRailingType m_init = nullptr;
};

// The railing on the outer edge of the default U-type stair (3000 high, 18 risers, 9 a flight,
// treads of 275, landing 1000 deep, stair 2250 wide, assembled boards 30 thick, beams 50 by 300)
// stands on its treads.
const std::pair<const char*, double> kStairSettings[] = {
    {"RailingPlaceMode", 1},          {"RailingRiserHeight", 3000.0 / 18}, {"RailingUpSideRiserNum", 9},
    {"RailingUnderSideRiserNum", 9},  {"RailingLandingWidth", 1000},       {"RailingTreadDepth", 275},
    {"RailingBeamWidth", 50},         {"RailingBeamHeight", 300},          {"RailingFlightStructureDepth", 150},
    {"RailingLandingStructureDepth", 150}, {"RailingTreadThickness", 30},  {"RailingLandingThickness", 30},
    {"RailingRiserThickness", 30},
};

// The names a request's type is matched against. BuildRailing's message lists them by hand, so a
// new row needs a change there too.
const std::pair<const char*, tesk::EnRailingStyle> kTypes[] = {
    {"round", tesk::CircleBaluster}, {"panel", tesk::Panel}, {"handrail", tesk::CircleHandrail}};

// The traces of `kind` in a sketch on the level plane; null when the host could not draw them.
tesk::FamilySketch2D* DrawTraces(vexo::Document& doc, const std::string& kind, double length)
{
    // Each step needs the one before it: the view gives the plane its coordinates and the plane's
    // id makes the sketch. A null on the way passes through to the single test of `sketch`, after
    // which `level` and `plane` are known to be set.
    const vexo::IModelView* level = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(&doc, L"BMVI_BaseLevel");
    tesk::IFamilySketchPlane* plane =
        level ? tesk::IFamilySketchPlane::Create(&doc, vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(level)) : nullptr;
    tesk::FamilySketch2D* sketch = plane ? tesk::FamilySketch2D::Create(&doc, plane->GetElementId()) : nullptr;
    if (!sketch) return nullptr;
    // The sketch is created from the plane's id, so the link back from the plane can only be set
    // once both exist.
    plane->SetSketchId(sketch->GetElementId());
    plane->SetReferencePlaneId(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(level));
    const vexo::ElementId s = sketch->GetElementId(), p = plane->GetElementId();
    if (kind == "arc") {
        // A quarter circle of radius 2000 about the origin, from the x axis to the y axis.
        return tesk::IFamily2DSketchArc::Create(&doc, s, p, {0, 0, 0}, Vector3d::UnitX, Vector3d::UnitY, 2000, 0,
                                                vexo::Constants::MATH_PI / 2, true)
                   ? sketch
                   : nullptr;
    }
    // The stair's points follow from its settings: 9 risers a flight leave 8 treads, 8 * 275 =
    // 2200 along y; the landing adds 1000 to reach 3200; the stair's width puts the upper flight
    // at x = 2250.
    std::vector<Vector3d> points;
    if (kind == "straight") points = {{0, 0, 0}, {length, 0, 0}};
    if (kind == "polyline") points = {{0, 0, 0}, {2000, 0, 0}, {2000, 1500, 0}};
    // The stair on the right: the lower flight up along y, the landing's three edges, the upper
    // flight back down.
    if (kind == "stair") points = {{0, 0, 0}, {0, 2200, 0}, {0, 3200, 0}, {2250, 3200, 0}, {2250, 2200, 0}, {2250, 0, 0}};
    // Neighbouring points share an end, so the stair's 6 points give 5 joined lines. A kind
    // without points would come back as an empty sketch; BuildRailing refuses unknown kinds
    // beforehand.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!tesk::IFamily2DSketchLine::Create(&doc, s, p, points[i - 1], points[i])) return nullptr;
    return sketch;
}

// A baluster stands taller than it is wide; a handrail piece runs longer than it is high.
void CountPieces(const tesk::FamRailing& railing, RailingReport& report)
{
    // A null shape counts as no pieces, and children that are not BRep bodies are passed over.
    const vexo::IGraphicsElementShape* shape = railing.GetElementModelShape()->GetGraphicsElementShape();
    for (std::size_t i = 0; shape && i < shape->GetChildCount(); ++i) {
        const auto* body = dynamic_cast<const vexo::IGraphicsBRepBody*>(shape->GetChild(i));
        if (!body) continue;
        const vexo::Vector3d size = vexo::GBodyMeasure::GetBoundingBox(body->GetGeometry()).GetSize();
        // The box is measured along the axes. A straight piece over a stair flight climbs about 9
        // * 166.67 = 1500 over a run of 2200, so it still counts as a handrail piece; so does a
        // body whose height only equals its width.
        if (size.Z() > std::max(size.X(), size.Y())) ++report.balusters;
        else ++report.handrailPieces;
    }
}

void Print(const RailingReport& report, bool json)
{
    std::printf("%s\n", json ? RailingReportJson(report).c_str() : RailingReportLine(report).c_str());
}

} // namespace

// Both the check in BuildRailing and the demo's run follow this list. A kind added here also needs
// its traces in DrawTraces and its name in the message for an unknown trace.
std::vector<std::string> RailingTraceKinds() { return {"straight", "polyline", "arc", "stair"}; }

RailingReport BuildRailing(const ModuleLoader& module, const RailingRequest& request)
{
    RailingReport out;
    FamilyReport& report = out.family;
    report.kind = "railing-" + request.trace;
    const auto start = std::chrono::steady_clock::now();
    // Marks the failure as the caller's input, which the command turns into exit code 2; the other
    // failures set only `error` and end in 1.
    auto bad = [&](const std::string& why) {
        report.error = why;
        report.badInput = true;
        return out;
    };
    const std::vector<std::string> traces = RailingTraceKinds();
    if (std::find(traces.begin(), traces.end(), request.trace) == traces.end())
        return bad("unknown trace '" + request.trace + "' (straight, polyline, arc or stair)");
    const tesk::EnRailingStyle* style = nullptr;
    // Bound by reference, so `style` points into the static kTypes; bound to a copy it would
    // dangle after the loop.
    for (const auto& [name, s] : kTypes)
        if (request.type == name) style = &s;
    if (!style) return bad("unknown railing type '" + request.type + "' (round, panel or handrail)");
    // The length of a straight trace when none is given; the other traces have fixed sizes.
    double length = 3000;
    if (!request.length.empty() && request.trace != "straight") return bad("--length is for --trace straight only");
    std::string why;
    // The text is parsed first and `length` compared only when that succeeded, so "abc" is refused
    // by the parser and "0" or "-5" by the comparison.
    if (!request.length.empty() && (!ParseParameterValue(request.length, false, length, why) || !(length > 0)))
        return bad("'" + request.length + "' is no length (--length wants a positive number of mm)");

    ModuleRailingData type(module);
    auto create = module.Function<CreateRailing>(kCreateRailing);
    auto prepare = module.Function<InitRailingFamilyDocument>(kInitRailingFamilyDocument);
    if (!type.Get() || !create || !prepare) {
        report.error = "the module exports no railing creation or railing template";
        return out;
    }
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING,
                                                         StringUtil::ToWString(report.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return out;
    }
    // The module's railing template makes the family parameters the railing keeps its type in.
    prepare(doc.get());
    // The template returns nothing, so looking for one of its parameters is how its success is
    // told. Without them the railing would have nowhere to keep its type.
    if (!fm->GetFamilyParameterDefinition(GetParamDef_RailingAllStructureDataBuiltInParameter()->GetUid())) {
        report.error = "the railing template made no railing parameters";
        return out;
    }
    tesk::FamilySketch2D* sketch = DrawTraces(*doc, request.trace, length);
    if (!sketch) {
        report.error = "cannot draw the " + request.trace + " traces";
        return out;
    }
    // The built-in type has to be filled in before the creation, which reads it and writes it to
    // the family parameters.
    type.InitType(*style);
    // The export's reference parameters are passed as pointers, so the id is kept in a local that
    // has an address.
    const vexo::ElementId sketchId = sketch->GetElementId();
    tesk::FamRailing* railing = create(doc.get(), &sketchId, type.Get());
    if (!railing) {
        report.error = "the module made no railing";
        return out;
    }
    // The creation wrote the type; the stair context and the settings come after it.
    if (request.trace == "stair")
        for (const auto& [name, value] : kStairSettings) {
            // These names and values are the host's own, so a failure here is not marked as bad
            // input.
            tesk::IFamilyParameterDefinition* d = fm->GetFamilyParameterDefinitionByName(StringUtil::ToWString(name));
            if (!d || !fm->SetDoubleValue(d, value)) {
                report.error = std::string("cannot set ") + name;
                return out;
            }
        }
    // Applied after the stair context, so a setting that names one of the kStairSettings
    // parameters wins. The reason is already in report.error; handing it to `bad` only assigns the
    // string to itself.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, report.error)) return bad(report.error);

    doc->GetRegenerator()->RegenerateDocument();
    // Changing a parameter after the first build and regenerating again shows whether the railing
    // follows a change, not only whether it can be made once.
    if (request.changeAfterFirstBuild) {
        if (!ApplySetting(fm, "RailingAlignmentType", "1", report.error)) return out;
        doc->GetRegenerator()->RegenerateDocument();
    }
    // Only the latest transaction error is quoted. The job still goes on to count and measure, so
    // a refused railing is reported with whatever was built.
    if (!doc->GetTransactionErrors().empty())
        report.error = "the module refused the railing: " + StringUtil::ToString(doc->GetTransactionErrors().back().text);
    CountPieces(*railing, out);
    CompleteReport(*doc, railing->GetGraphicsBRepBody(), warningsBefore, request.outputFolder, report);
    // Decided after CompleteReport because that fills in `solids`. An earlier reason is kept; "no
    // solid was built" is given only when there is no other.
    report.ok = report.error.empty() && report.solids > 0;
    if (report.error.empty() && !report.ok) report.error = "no solid was built";
    // Taken last, so the time includes measuring and writing the files.
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return out;
}

bool ParseRailingArguments(const std::vector<std::string>& args, RailingRequest& request, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--trace" && a != "--length") {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--length --trace"
        // stores "--trace" as the length, which BuildRailing then refuses. An option given twice
        // keeps its last value.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        (a == "--trace" ? request.trace : request.length) = args[++i];
    }
    return true;
}

int RunRailingCommand(const ModuleLoader& module, const std::vector<std::string>& args, const std::string& type,
                      const std::vector<std::pair<std::string, std::string>>& settings, const std::string& outputFolder,
                      bool json)
{
    RailingRequest request;
    // Drops any default trace, so a command without --trace is refused as an unknown trace instead
    // of building one nobody asked for.
    request.trace.clear();
    std::string error;
    if (!ParseRailingArguments(args, request, error)) {
        std::fprintf(stderr, "oxa-family-host: %s\n", error.c_str());
        return 2;
    }
    // Without a type the request keeps its default.
    if (!type.empty()) request.type = type;
    request.settings = settings;
    request.outputFolder = outputFolder;
    const RailingReport report = BuildRailing(module, request);
    if (report.family.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.family.error.c_str());
        return 2;
    }
    Print(report, json);
    return report.family.ok ? 0 : 1;
}

int RunRailingDemo(const ModuleLoader& module, const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const std::string& trace : RailingTraceKinds()) {
        // A fresh request each time, so nothing carries over between traces. The trace is part of
        // the report's kind, which names the output files, so the four results do not overwrite
        // each other.
        RailingRequest request;
        request.trace = trace;
        request.changeAfterFirstBuild = true;
        request.outputFolder = outputFolder;
        const RailingReport report = BuildRailing(module, request);
        Print(report, json);
        if (!report.family.ok) ++failures;
    }
    return failures;
}

std::string RailingReportLine(const RailingReport& r)
{
    // The text brings its own leading comma, since ReportLine puts it straight after its counts.
    return ReportLine(r.family, ", handrail pieces " + std::to_string(r.handrailPieces) + ", balusters " +
                                    std::to_string(r.balusters));
}

std::string RailingReportJson(const RailingReport& r)
{
    return ReportJson(r.family, ",\"handrail_pieces\":" + std::to_string(r.handrailPieces) +
                                    ",\"balusters\":" + std::to_string(r.balusters));
}

} // namespace familyhost
