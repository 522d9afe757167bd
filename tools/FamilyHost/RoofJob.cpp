/*
 * Turns a roof request, read from the command line or set up by the demo, into a family document
 * with a regenerated roof and a report on it. BuildRoofFamily runs the template, applies the
 * settings, draws the boundary sketch and passes its id to the creation function looked up in the
 * module. That order counts: settings need a prepared document, and the roof is found again
 * through the sketch. An edge has the same index in the outline and among the drawn lines, which
 * is how its settings reach it. Requests hold angles in degrees, the document gets radians.
 */
#include "RoofJob.h"

#include "FamilyOutputs.h"
#include "ModuleLoader.h"
#include "TemplateJob.h"

#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamCustomDataParameterValidateHelper.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDatabase/NdbPropertyAccess.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/OxaModelViewUtil.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace tesk {
// A declaration is enough: the pointer that creation returns is tested for null and not used
// further.
class FamRoof;
}

namespace familyhost {

namespace {

using vexo::StringUtil;

// tesk::FamRoof::Create(vexo::IDocument*, const vexo::ElementId&) as the compiler exports it.
constexpr const char* kCreateRoofSymbol = "_ZN4tesk7FamRoof6CreateEPN4vexo9IDocumentERKNS1_9ElementIdE";
using CreateRoof = tesk::FamRoof* (*)(vexo::IDocument*, const vexo::ElementId&);

// How far a slope arrow reaches into the roof from the middle of its edge; only its angle counts.
constexpr double kArrowLength = 1000.0;

// A decimal number, as every number of the command line.
bool ParseNumber(const std::string& text, double& value)
{
    // The parser's own message is dropped; callers word one that names the option or point at
    // fault.
    std::string error;
    return ParseParameterValue(text, false, value, error);
}

// Reads points parted by white space, so "0,0 4000,0 4000,3000" gives three; a blank after a comma
// would split one point into two tokens. `outline` is replaced only once every check has passed,
// so a refused text leaves the former outline in place.
bool ParseOutline(const std::string& text, std::vector<RoofPoint>& outline, std::string& error)
{
    std::istringstream in(text);
    std::string token;
    std::vector<RoofPoint> points;
    while (in >> token) {
        const auto comma = token.find(',');
        RoofPoint p;
        // The missing comma has to be tested first: npos + 1 wraps to 0, and the whole token would
        // then be read as Y.
        if (comma == std::string::npos || !ParseNumber(token.substr(0, comma), p.x) ||
            !ParseNumber(token.substr(comma + 1), p.y)) {
            error = "malformed outline point '" + token + "' (want X,Y)";
            return false;
        }
        points.push_back(p);
    }
    if (points.size() < 3) {
        error = "malformed outline '" + text + "': it needs at least three points";
        return false;
    }
    // The modulo pairs the last point with the first, so an outline must not repeat its start to
    // close itself: in "0,0 9,0 9,9 0,0" point 3 is reported. Only neighbours are compared, and
    // exactly. AddArrow divides by the edge length, so it relies on no edge having length zero.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RoofPoint& a = points[i];
        const RoofPoint& b = points[(i + 1) % points.size()];
        if (a.x == b.x && a.y == b.y) {
            error = "malformed outline '" + text + "': point " + std::to_string(i) + " repeats";
            return false;
        }
    }
    outline = std::move(points);
    return true;
}

// Splits at the first colon and then at the first equals sign: "2:slope=35" gives index "2", key
// "slope" and value "35". On failure `setting` may already hold a new kind, so the caller has to
// drop it.
bool ParseEdge(const std::string& text, RoofEdgeSetting& setting, std::string& error)
{
    const auto colon = text.find(':');
    const std::string index = text.substr(0, colon);
    const std::string what = colon == std::string::npos ? "" : text.substr(colon + 1);
    const auto eq = what.find('=');
    // Without an equals sign the whole rest is the key, which is how a bare "gable" is told from
    // "gable=1"; the latter is refused.
    const std::string key = what.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : what.substr(eq + 1);
    // At most eight digits, so the largest index, 99999999, fits the int that std::stoi returns.
    // Digits alone also rule out a negative index, which would turn huge in the later cast to
    // size_t.
    const bool wholeIndex = !index.empty() && index.find_first_not_of("0123456789") == std::string::npos && index.size() < 9;
    bool known = wholeIndex;
    if (key == "gable" && eq == std::string::npos) setting.kind = RoofEdgeSetting::Gable;
    else if (key == "slope" && eq != std::string::npos) setting.kind = RoofEdgeSetting::Slope;
    else if (key == "height" && eq != std::string::npos) setting.kind = RoofEdgeSetting::Height;
    else if (key == "arrow" && eq != std::string::npos) setting.kind = RoofEdgeSetting::Arrow;
    else known = false;
    // One message serves a bad index and a bad key: the chain above can clear `known` but not set
    // it again.
    if (!known) {
        error = "malformed edge setting '" + text + "' (want N:slope=DEG, N:gable, N:height=MM or N:arrow=DEG)";
        return false;
    }
    // A gable has no value to read, so its `value` stays 0.
    if (setting.kind != RoofEdgeSetting::Gable && !ParseNumber(value, setting.value)) {
        error = "'" + value + "' is no number (edge setting '" + text + "')";
        return false;
    }
    setting.edge = std::stoi(index);
    return true;
}

// For example 30 degrees become about 0.5236.
double Radians(double degrees) { return degrees * vexo::Constants::MATH_PI / 180.0; }

// x and y are measured in the sketch plane's own axes, so the drawn edge follows the level plane
// wherever it lies.
vexo::Vector3d World(const vexo::Coordinate3d& plane, double x, double y) { return plane.GetWorldPoint({x, y, 0.0}); }

// Writes one parameter of a boundary line's element and hands the value over to it. An edge
// without an element or without parameters is passed over, and the caller is not told.
void SetBoundary(tesk::IFamily2DSketchCurve* edge, const vexo::IParameterDefinition* definition,
                 vexo::OwnerPtr<vexo::IParameterValueStorage> value)
{
    if (vexo::IElementParameters* p = edge->GetElement() ? edge->GetElement()->GetElementParameters() : nullptr)
        p->SetParameter(definition->GetUid(), std::move(value));
}

// A slope arrow from the middle of the edge into the roof, square to the edge, by its angle.
bool AddArrow(vexo::IDocument* doc, const tesk::IFamilySketch2D& sketch, const vexo::Coordinate3d& plane,
              tesk::IFamily2DSketchCurve* edge, const RoofPoint& a, const RoofPoint& b, bool counterClockwise,
              double degrees)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // The direction is turned a quarter to the side where the roof lies: left of the edge when the
    // outline runs counterclockwise, right when clockwise. For the edge from 0,0 to 10000,0 the
    // normal is 0,1 counterclockwise and 0,-1 clockwise. Without the flag a clockwise outline
    // would get arrows pointing outwards.
    const double nx = (counterClockwise ? -dy : dy) / length, ny = (counterClockwise ? dx : -dx) / length;
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    auto* line = tesk::IFamily2DSketchSlopeLine::Create(doc, sketch.GetElementId(), sketch.GetSketchPlaneId(),
                                                        World(plane, mx, my),
                                                        World(plane, mx + nx * kArrowLength, my + ny * kArrowLength));
    // Mode and angle are set through the concrete class. The cast of a null pointer is null too,
    // so the test below covers a failed creation as well.
    auto* arrow = dynamic_cast<tesk::Family2DSketchSlopeLine*>(line);
    if (!arrow) return false;
    arrow->SetDefinitionMode(tesk::Family2DSketchSlopeLine::BySlopeAngle);
    arrow->SetSlopeAngle(Radians(degrees));
    // The edge refers to its arrow by id; this is the step that ties the two together.
    edge->SetSlopeArrowId(arrow->GetElementId());
    return true;
}

// The shoelace sum, positive for a counterclockwise outline and negative for a clockwise one. The
// default rectangle adds 0, 60000000, 60000000 and 0, which halves to 60000000 square millimetres.
double SignedArea(const std::vector<RoofPoint>& p)
{
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const RoofPoint& a = p[i];
        const RoofPoint& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The boundary sketch on the level plane: one line per edge, each with its roof settings.
tesk::FamilySketch2D* DrawRoofSketch(vexo::IDocument* doc, const RoofRequest& request, std::string& error)
{
    const vexo::IModelView* level = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc, L"BMVI_BaseLevel");
    const vexo::Coordinate3d coordinate = vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(level);
    tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc, coordinate);
    // The sketch is tried only on an existing plane, so the one test below covers both, and
    // `plane` is not null after it.
    tesk::FamilySketch2D* sketch = plane ? tesk::FamilySketch2D::Create(doc, plane->GetElementId()) : nullptr;
    if (!sketch) {
        error = "cannot create the roof sketch";
        return nullptr;
    }
    plane->SetReferencePlaneId(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(level));
    plane->SetSketchId(sketch->GetElementId());

    const std::vector<RoofPoint>& p = request.outline;
    std::vector<tesk::IFamily2DSketchLine*> edges;
    // The modulo closes the loop with an edge from the last point to the first. Lines are appended
    // in outline order, and a failed one ends the function, so `edges` has no gaps.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const RoofPoint& a = p[i];
        const RoofPoint& b = p[(i + 1) % p.size()];
        auto* line = tesk::IFamily2DSketchLine::Create(doc, sketch->GetElementId(), plane->GetElementId(),
                                                       World(coordinate, a.x, a.y), World(coordinate, b.x, b.y));
        if (!line) {
            error = "cannot draw edge " + std::to_string(i);
            return nullptr;
        }
        // Each edge starts with the roof's common slope; the edge settings are applied over it
        // once all the lines exist.
        SetBoundary(line, GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter(),
                    vexo::NewOwnerPtr<vexo::ParameterValueBool>(true));
        SetBoundary(line, GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter(),
                    vexo::NewOwnerPtr<vexo::ParameterValueDouble>(Radians(request.slopeDegrees)));
        edges.push_back(line);
    }
    const bool counterClockwise = SignedArea(p) > 0;
    // Settings are applied in the order given, so for one parameter of one edge the last one wins,
    // while a height and a slope on the same edge both take effect. `s.edge` must lie inside the
    // outline; ParseRoofArguments checks that, this loop does not.
    for (const RoofEdgeSetting& s : request.edges) {
        tesk::IFamily2DSketchLine* edge = edges[static_cast<std::size_t>(s.edge)];
        switch (s.kind) {
        case RoofEdgeSetting::Slope:
            // The flag is set again because an earlier gable setting for this edge may have
            // cleared it.
            SetBoundary(edge, GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter(),
                        vexo::NewOwnerPtr<vexo::ParameterValueBool>(true));
            SetBoundary(edge, GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter(),
                        vexo::NewOwnerPtr<vexo::ParameterValueDouble>(Radians(s.value)));
            break;
        case RoofEdgeSetting::Height:
            // A height is a length in millimetres and is stored unconverted; the slope flag stays
            // as it was.
            SetBoundary(edge, GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter(),
                        vexo::NewOwnerPtr<vexo::ParameterValueDouble>(s.value));
            break;
        case RoofEdgeSetting::Gable:
        case RoofEdgeSetting::Arrow:
            // Both kinds take the edge's own slope away; an arrow then brings a slope of its own.
            SetBoundary(edge, GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter(),
                        vexo::NewOwnerPtr<vexo::ParameterValueBool>(false));
            if (s.kind == RoofEdgeSetting::Arrow &&
                !AddArrow(doc, *sketch, coordinate, edge, p[static_cast<std::size_t>(s.edge)],
                          p[(static_cast<std::size_t>(s.edge) + 1) % p.size()], counterClockwise, s.value)) {
                error = "cannot draw the slope arrow of edge " + std::to_string(s.edge);
                return nullptr;
            }
            break;
        }
    }
    return sketch;
}

std::string FlagText(bool b) { return b ? "true" : "false"; }

} // namespace

// Options may come in any order. A repeated --outline or --slope replaces the earlier one, while
// each --edge is added to the list. After a failure `request` may be partly filled.
bool ParseRoofArguments(const std::vector<std::string>& args, RoofRequest& request, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--outline" && a != "--slope" && a != "--edge") {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The value is consumed here, so the loop's own step lands on the next option. It is taken
        // as it stands, even when it looks like an option.
        const std::string& value = args[++i];
        if (a == "--outline") {
            if (!ParseOutline(value, request.outline, error)) return false;
        } else if (a == "--slope") {
            if (!ParseNumber(value, request.slopeDegrees)) {
                error = "'" + value + "' is no number (--slope)";
                return false;
            }
        } else {
            RoofEdgeSetting setting;
            if (!ParseEdge(value, setting, error)) return false;
            request.edges.push_back(setting);
        }
    }
    // Checked after the loop because --edge may come before the --outline it belongs to. With the
    // default rectangle the edges are 0 to 3, so "4:gable" is refused.
    for (const RoofEdgeSetting& s : request.edges)
        if (s.edge >= static_cast<int>(request.outline.size())) {
            error = "edge " + std::to_string(s.edge) + " is outside the outline of " +
                    std::to_string(request.outline.size()) + " edges";
            return false;
        }
    return true;
}

RoofReport BuildRoofFamily(const ModuleLoader& module, const RoofRequest& request)
{
    RoofReport report;
    FamilyReport& family = report.family;
    family.kind = request.kind;
    const auto start = std::chrono::steady_clock::now();
    // Marks where this build's warnings begin, since the message manager also holds those of roofs
    // built earlier in the process.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();

    auto create = module.Function<CreateRoof>(kCreateRoofSymbol);
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_ROOF,
                                                         StringUtil::ToWString(request.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!create) {
        family.error = "the module exports no tesk::FamRoof::Create";
        return report;
    }
    if (!fm) {
        family.error = "cannot create a family document";
        return report;
    }
    // The thickness the roof follows, from the module's roof template.
    if (!PrepareRoofFamily(doc.get(), family.error)) return report;
    // Applied after the template, whose parameters they may name, and before the first
    // regeneration, so the roof is built with them from the start.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, family.error)) {
            family.badInput = true;
            return report;
        }
    tesk::FamilySketch2D* sketch = DrawRoofSketch(doc.get(), request, family.error);
    if (!sketch) return report;
    if (!create(doc.get(), sketch->GetElementId())) {
        family.error = "the module made no roof";
        return report;
    }
    // Create links the sketch to its roof.
    vexo::IElement* roof = doc->GetElement(sketch->GetOwnerElementId());
    vexo::IRegenerator* regenerator = doc->GetRegenerator();
    regenerator->RegenerateDocument();
    // The second regeneration shows whether an existing roof follows a new thickness; zero or less
    // skips it.
    if (request.changedThickness > 0) {
        fm->SetDoubleValue(fm->GetFamilyParameterDefinition(GetParamDef_FloorOrRoofThicknessBuiltInParameter()->GetUid()),
                           request.changedThickness);
        regenerator->RegenerateDocument();
    }

    vexo::Bool updated = 0;
    // True only when the roof was found, the property could be read and its value is not zero. The
    // order of the tests keeps a null roof from being dereferenced.
    report.updated = roof && vexo::NdbPropertyAccess::Get(*roof->AsNdbObject(), L"IsSuccessfullyUpdated", updated) && updated;
    std::wstring reason;
    // The check goes through a pointer that may be null. `checked` then stays false, and the
    // verdict below leaves the sketch check out instead of counting it as failed.
    if (tesk::IFamCustomDataParameterValidateHelper* helper = tesk::IFamCustomDataParameterValidateHelper::m_pValidateHelper) {
        report.checked = true;
        report.sketchValid = helper->CheckRoofSketchCurveDataIsValid(doc.get(), sketch->GetElementId(), &reason);
    }
    const auto* form = roof ? vexo::QueryAs<tesk::FamForm>(roof->AsNdbObject()) : nullptr;
    CompleteReport(*doc, form ? form->GetGraphicsBRepBody() : nullptr, warningsBefore, request.outputFolder, family);

    // A built roof needs all of these at once: no error, a successful update, at least one solid
    // and, if the check was made, a valid sketch.
    family.ok = family.error.empty() && report.updated && family.solids > 0 && (!report.checked || report.sketchValid);
    if (!family.ok) {
        // The factory's reason, else the roof's last warning.
        const auto& warnings = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetMessages();
        if (!reason.empty()) report.reason = StringUtil::ToString(reason);
        else if (warnings.size() > warningsBefore) report.reason = StringUtil::ToString(warnings.back());
        else report.reason = family.error.empty() ? "no roof was built" : family.error;
    }
    family.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return report;
}

std::string RoofReportLine(const RoofReport& r)
{
    FamilyReport family = r.family;
    family.error.clear();
    // "none" sets a check that was not made apart from one that answered false; the JSON form
    // writes null for it.
    std::string line = ReportLine(family) + ", updated " + FlagText(r.updated) + ", sketch check " +
                       (r.checked ? FlagText(r.sketchValid) : std::string("none"));
    if (!r.reason.empty()) line += " (" + r.reason + ")";
    return line;
}

std::string RoofReportJson(const RoofReport& r)
{
    FamilyReport family = r.family;
    family.error = r.reason;
    return ReportJson(family, ",\"updated\":" + FlagText(r.updated) +
                                  ",\"sketch_check\":" + (r.checked ? FlagText(r.sketchValid) : std::string("null")));
}

namespace {

void Print(const RoofReport& report, bool json)
{
    // The strings are temporaries that live until the end of this statement, long enough for
    // printf to read them.
    std::printf("%s\n", json ? RoofReportJson(report).c_str() : RoofReportLine(report).c_str());
}

} // namespace

int RunRoofCommand(const ModuleLoader& module, const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& settings, const std::string& outputFolder,
                   bool json)
{
    RoofRequest request;
    std::string error;
    if (!ParseRoofArguments(args, request, error)) {
        std::fprintf(stderr, "oxa-family-host: %s\n", error.c_str());
        return 2;
    }
    request.settings = settings;
    request.outputFolder = outputFolder;
    const RoofReport report = BuildRoofFamily(module, request);
    // Bad input goes to stderr, so standard output carries nothing but reports.
    if (report.family.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.family.error.c_str());
        return 2;
    }
    Print(report, json);
    return report.family.ok ? 0 : 1;
}

int RunRoofDemo(const ModuleLoader& module, const std::string& outputFolder, bool json)
{
    // Keeps the request's defaults: 10000 by 6000 with a slope of 30 degrees on each edge.
    RoofRequest rectangle;
    rectangle.kind = "roof-rectangle";
    RoofRequest l;
    l.kind = "roof-l";
    // Six points, counterclockwise, with the inner corner at 6000,4000.
    l.outline = {{0, 0}, {12000, 0}, {12000, 4000}, {6000, 4000}, {6000, 10000}, {0, 10000}};
    l.slopeDegrees = 45;
    int failures = 0;
    for (RoofRequest* request : {&rectangle, &l}) {
        // Any value above zero brings the second regeneration.
        request->changedThickness = 250;
        request->outputFolder = outputFolder;
        const RoofReport report = BuildRoofFamily(module, *request);
        Print(report, json);
        // A failed roof is counted and the loop goes on, so one failure does not hide the other
        // roof's result.
        if (!report.family.ok) ++failures;
    }
    return failures;
}

} // namespace familyhost
