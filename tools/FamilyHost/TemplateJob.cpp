/*
 * Builds a family document for a category by running the module's own template for it, then
 * solves, regenerates, measures and reports it. BuildTemplate picks a row of kCategories, whose
 * call kind tells RunTemplate which exported function to use. Settings follow the template, and
 * the solve follows the settings. CompleteTemplateReport then reads the document into a
 * TemplateReport, writes the output files and judges the result; the line and JSON writers work
 * from that report alone. The argument reader is general, taking its options as tables of names
 * and targets, and the two Prepare functions set up roof and stair documents without solving them.
 */
#include "TemplateJob.h"

#include "BuiltInJob.h"
#include "FamilyJobs.h"
#include "FamilyOutputs.h"
#include "ModuleLoader.h"

#include "StairData.h"

#include "OxaFamilyService/IFamilySketch.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Family.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/IEditMode.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/TransactionError.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace familyhost {

namespace {

using vexo::StringUtil;

// How a category's template is reached: the category dispatcher, or its template called directly.
enum class Call { ByCategory, Floor, CastStair, Wall, SlopedWall, Beam, Column, CircularColumn, RectangularColumn, BasedOnProfile };

// One way to build a template. A name may stand in several rows, which are then told apart by
// `stairType` or by the sloped wall's call, so a new row must differ in one of these from the
// others of its name.
struct TemplateCategory {
    const char* name;      // as --category takes it
    const char* stairType; // as --type takes it; null: no --type
    const char* kind;      // the report's and the output file's name
    const vexo::UniIdentity* category;
    Call call;
    const char* demoChanged; // the demo's change before its second solve; null: none
    const char* demoChangedTo;
};

// The order is that of the demo's output and of the names in error messages. Each `kind` is
// different, because it names the document and its output files.
const TemplateCategory kCategories[] = {
    {"Door", nullptr, "door", &vexo::BuiltInCategoryUniIdentities::BICU_DOOR, Call::ByCategory, "DoorOrWindowWidth", "1200"},
    {"Window", nullptr, "window", &vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, Call::ByCategory, "DoorOrWindowWidth", "1200"},
    {"Roof", nullptr, "roof", &vexo::BuiltInCategoryUniIdentities::BICU_ROOF, Call::ByCategory, nullptr, nullptr},
    {"Floor", nullptr, "floor", &vexo::BuiltInCategoryUniIdentities::BICU_FLOOR, Call::Floor, nullptr, nullptr},
    {"Stair", "assembly", "stair-template", &vexo::BuiltInCategoryUniIdentities::BICU_STAIR, Call::ByCategory, nullptr, nullptr},
    {"Stair", "cast", "stair-cast-template", &vexo::BuiltInCategoryUniIdentities::BICU_STAIR, Call::CastStair, nullptr, nullptr},
    {"Railing", nullptr, "railing", &vexo::BuiltInCategoryUniIdentities::BICU_RAILING, Call::ByCategory, nullptr, nullptr},
    {"Line", nullptr, "line", &vexo::BuiltInCategoryUniIdentities::BICU_LINE_FAMILY, Call::ByCategory, "LineFamilyLength", "3000"},
    {"Profile", nullptr, "profile", &vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, Call::ByCategory, nullptr, nullptr},
    {"NebrixFamily", nullptr, "nebrix-family", &vexo::BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY, Call::ByCategory, nullptr,
     nullptr},
    {"Wall", nullptr, "wall", &vexo::BuiltInCategoryUniIdentities::BICU_WALL, Call::Wall, "WallThickness", "300"},
    {"Wall", nullptr, "wall-sloped", &vexo::BuiltInCategoryUniIdentities::BICU_WALL, Call::SlopedWall, "WallThickness", "300"},
    {"Beam", nullptr, "beam", &vexo::BuiltInCategoryUniIdentities::BICU_BEAM, Call::Beam, "RectSectionWidth", "800"},
    {"Column", nullptr, "column", &vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, Call::Column, "ColumnHeight", "3600"},
    {"CircularColumn", nullptr, "column-circular", &vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, Call::CircularColumn,
     "ColumnHeight", "3600"},
    {"RectangularColumn", nullptr, "column-rectangular", &vexo::BuiltInCategoryUniIdentities::BICU_COLUMN, Call::RectangularColumn,
     "ColumnHeight", "3600"},
    // What a floor family is based on.
    {"FamilyBasedOnProfile", nullptr, "family-based-on-profile", &vexo::BuiltInCategoryUniIdentities::BICU_FLOOR,
     Call::BasedOnProfile, nullptr, nullptr},
};

// The module's exported members, as the compiler names them.
constexpr const char* kByCategory =
    "_ZN4tesk18FamTemplateUtility28InitFamilyDocumentByCategoryEPN4vexo9IDocumentERKNS1_11UniIdentityEb";
// Used by PrepareRoofFamily; the Roof row above goes through the category dispatcher instead.
constexpr const char* kRoof = "_ZN4tesk18FamTemplateUtility22InitRoofFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kFloor = "_ZN4tesk18FamTemplateUtility23InitFloorFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kStair =
    "_ZN4tesk18FamTemplateUtility23InitStairFamilyDocumentEPN4vexo9IDocumentENS_9StairData11EnStairTypeE";
// The two stair bodies are functions apart from the template; PrepareStairFamily chooses between
// them by stair type.
constexpr const char* kAssemblyBody = "_ZN4tesk18FamTemplateUtility30CreateBuiltInAssemblyStairBodyEPN4vexo9IDocumentE";
constexpr const char* kCastingBody = "_ZN4tesk18FamTemplateUtility29CreateBuiltInCastingStairBodyEPN4vexo9IDocumentE";
// A mangled name ends with the parameter types, here a document pointer and "bb" for two bools.
// The function pointer type used for the lookup has to agree with it, as WallTemplate does, since
// the compiler cannot check the match.
constexpr const char* kWall = "_ZN4tesk18FamTemplateUtility22InitWallFamilyDocumentEPN4vexo9IDocumentEbb";
constexpr const char* kBeam = "_ZN4tesk18FamTemplateUtility22InitBeamFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kBeamBody = "_ZN4tesk18FamTemplateUtility28CreateBuiltInGeneralBeamBodyEPN4vexo9IDocumentE";
constexpr const char* kColumn = "_ZN4tesk18FamTemplateUtility24InitColumnFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kCircularColumn = "_ZN4tesk18FamTemplateUtility32InitCircularColumnFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kRectangularColumn = "_ZN4tesk18FamTemplateUtility33InitRectangleColumnFamilyDocumentEPN4vexo9IDocumentEb";
constexpr const char* kBasedOnProfile = "_ZN4tesk18FamTemplateUtility38InitFamilyBasedOnProfileFamilyDocumentEPN4vexo9IDocumentEb";

using ByCategory = void (*)(vexo::IDocument*, const vexo::UniIdentity&, bool);
using WithFlag = void (*)(vexo::IDocument*, bool);
using StairTemplate = void (*)(vexo::IDocument*, tesk::StairData::EnStairType);
using StairBody = void (*)(vexo::IDocument*);
using WallTemplate = void (*)(vexo::IDocument*, bool, bool);
using BeamBody = void (*)(vexo::IDocument*);

// Runs the category's template; false when the module does not export it.
bool RunTemplate(const TemplateCategory& c, vexo::IDocument* document, bool parametersOnly)
{
    // Each case looks its function up first and leaves the document untouched when it is missing.
    switch (c.call) {
    case Call::ByCategory:
        // The templates return nothing, so the comma runs the call and then yields true as the
        // result.
        if (auto f = ModuleLoader::LoadedFunction<ByCategory>(kByCategory)) return f(document, *c.category, parametersOnly), true;
        return false;
    case Call::Floor:
        if (auto f = ModuleLoader::LoadedFunction<WithFlag>(kFloor)) return f(document, parametersOnly), true;
        return false;
    case Call::CastStair:
        // The stair template takes a stair type and no flag, so `parametersOnly` has no effect in
        // this case.
        if (auto f = ModuleLoader::LoadedFunction<StairTemplate>(kStair)) return f(document, tesk::StairData::UTypeCasting), true;
        return false;
    case Call::Wall:
    case Call::SlopedWall:
        // The template builds the wall body itself.
        if (auto f = ModuleLoader::LoadedFunction<WallTemplate>(kWall)) return f(document, false, c.call == Call::SlopedWall), true;
        return false;
    case Call::Beam: {
        // The beam's body is a call of its own, after the template.
        const auto init = ModuleLoader::LoadedFunction<WithFlag>(kBeam);
        const auto body = ModuleLoader::LoadedFunction<BeamBody>(kBeamBody);
        // Both functions are looked up before either runs, so a missing body does not leave a
        // document with the template half applied.
        if (!init || !body) return false;
        init(document, false);
        body(document);
        return true;
    }
    case Call::Column:
    case Call::CircularColumn:
    case Call::RectangularColumn: {
        // The three column templates share one signature, so only the symbol has to be chosen.
        const char* symbol = c.call == Call::Column           ? kColumn
                             : c.call == Call::CircularColumn ? kCircularColumn
                                                              : kRectangularColumn;
        if (auto f = ModuleLoader::LoadedFunction<WithFlag>(symbol)) return f(document, parametersOnly), true;
        return false;
    }
    case Call::BasedOnProfile:
        if (auto f = ModuleLoader::LoadedFunction<WithFlag>(kBasedOnProfile)) return f(document, parametersOnly), true;
        return false;
    }
    return false;
}

// Measures one body; `body` itself must not be null. The list position of a body says nothing
// about its sort, so the void flag is stored with its figures.
TemplateReport::Body Measured(const vexo::IGraphicsBRepBody* body, bool isVoid)
{
    TemplateReport::Body out;
    out.isVoid = isVoid;
    const vexo::IBody* geometry = body->GetGeometry();
    out.solids = vexo::GBodyMeasure::GetSolidCount(geometry);
    out.faces = geometry ? geometry->GetFaceCount() : 0;
    out.volume = vexo::GBodyMeasure::GetVolume(geometry);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(geometry);
    // An empty box has no usable corners, so `out.box` keeps its initial values then.
    if (!box.IsEmpty()) {
        const double b[6] = {box.GetMin().X(), box.GetMin().Y(), box.GetMin().Z(),
                             box.GetMax().X(), box.GetMax().Y(), box.GetMax().Z()};
        std::copy(b, b + 6, out.box);
    }
    return out;
}

// The figures of the solids together: summed, and their boxes joined.
TemplateReport::Body SolidFigures(const TemplateReport& report)
{
    // Voids are left out and not subtracted. The first solid's box is taken as it is, because
    // joining it to a zero box would pull the origin in: solids from 100 to 200 and from 300 to
    // 500 give 100 to 500, not 0 to 500. Indices 0 to 2 are the minimum corner, 3 to 5 the
    // maximum.
    TemplateReport::Body all;
    bool first = true;
    for (const TemplateReport::Body& b : report.bodies) {
        if (b.isVoid) continue;
        all.solids += b.solids;
        all.faces += b.faces;
        all.volume += b.volume;
        for (int k = 0; k < 6; ++k)
            all.box[k] = first ? b.box[k] : k < 3 ? std::min(all.box[k], b.box[k]) : std::max(all.box[k], b.box[k]);
        first = false;
    }
    return all;
}

// Leaves out a name that already occurs in the text, which drops the second Stair and the second
// Wall. The search also finds parts of names, so Column has to stand before CircularColumn in the
// table, and Profile before FamilyBasedOnProfile, or the shorter name would not be listed.
std::string CategoryNames()
{
    std::string out;
    for (const TemplateCategory& c : kCategories)
        if (out.find(c.name) == std::string::npos) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

std::string Narrow(const std::wstring& w) { return StringUtil::ToString(w); }

// An element that is missing or has no name is shown by its id, for example "#123", so a reference
// in the report is not left blank.
std::string ElementName(const vexo::IDocument* doc, const vexo::ElementId& id)
{
    const vexo::IElement* e = doc->GetElement(id);
    const std::wstring name = e ? e->GetBasicInformation()->GetName() : L"";
    return name.empty() ? "#" + std::to_string(id.AsInt64()) : Narrow(name);
}

// These words appear in the JSON report, so changing one changes what its readers see. Types
// without a word of their own become "other".
const char* ConstraintKind(tesk::FamilyConstraintType type)
{
    switch (type) {
    case tesk::FCT_Distance: return "distance";
    case tesk::FCT_Angle: return "angle";
    case tesk::FCT_Diameter: return "diameter";
    case tesk::FCT_DistanceRatio: return "ratio";
    case tesk::FCT_Parallel: return "parallel";
    case tesk::FCT_Align: return "align";
    case tesk::FCT_Perpendicular: return "perpendicular";
    case tesk::FCT_CoincidentPoints: return "coincident";
    case tesk::FCT_LiesOn: return "lies-on";
    default: return "other";
    }
}

// Reads the document into the report, one kind of element after another, and appends to the
// report's lists, so it expects a fresh report. `skeleton` has to be set beforehand, as it decides
// whether the last part runs.
void Describe(vexo::IDocument* doc, tesk::IFamilyManager* fm, TemplateReport& report)
{
    for (tesk::IFamilyParameterDefinition* d : fm->GetFamilyParameterDefinitions()) {
        TemplateReport::Parameter p;
        p.name = Narrow(d->GetName());
        const vexo::IParameterValueStorage* v = fm->GetParameterValueStorage(d);
        // A parameter may have no stored value; it is still listed, with an empty text.
        p.value = v ? Narrow(v->ToDisplayText()) : "";
        p.formula = Narrow(d->GetFormula());
        p.isInstance = d->IsInstance();
        p.processType = d->GetProcessType();
        p.parameterType = d->GetParameterType();
        // Only parameters with a fixed list of values get entries here; for the others the list
        // stays empty.
        if (const vexo::ParameterStaticValueList* list = d->GetStaticValueList())
            for (std::size_t i = 0; i < list->GetCount(); ++i) p.allowedValues.push_back(Narrow(list->GetValue(i)->GetDisplayString()));
        report.parameters.push_back(std::move(p));
    }
    const auto planes =
        vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true);
    for (vexo::IElement* e : planes) {
        const auto* plane = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject());
        if (!plane) continue;
        TemplateReport::Plane p;
        p.name = Narrow(plane->GetBasicInformation()->GetName());
        p.projectReferenceType = plane->GetProjectReferenceType();
        p.isDefault = plane->IsDefaultReferencePlane();
        // The signed distance of the plane from the world origin along its normal. An origin of
        // 0,500,0 with the normal 0,-1,0 gives -500, so the sign depends on which way the plane
        // faces.
        p.position = plane->GetOrigin().Dot(plane->GetNormal());
        // The order is minimum X, minimum Y, maximum X, maximum Y; the JSON array keeps it.
        const double extent[4] = {plane->GetMinPoint().X(), plane->GetMinPoint().Y(), plane->GetMaxPoint().X(),
                                  plane->GetMaxPoint().Y()};
        std::copy(extent, extent + 4, p.extent);
        report.planes.push_back(p);
    }
    const auto constraints =
        vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true);
    for (vexo::IElement* e : constraints) {
        const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc, e->GetElementId());
        if (!c) continue; // a dimension: its constraint is listed
        TemplateReport::Constraint out;
        out.kind = ConstraintKind(c->GetConstraintType());
        for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) out.references.push_back(ElementName(doc, r->GetElementId()));
        // Only dimension constraints have a driving parameter and a measure. For the other kinds
        // the driver stays empty and the JSON report writes null.
        if (const auto* dimension = vexo::DocUtil::GetExternalObject<tesk::IFamilyDimensionConstraint>(doc, e->GetElementId())) {
            if (dimension->GetDrivingParameterId().GetIsValidId()) out.driver = ElementName(doc, dimension->GetDrivingParameterId());
            tesk::FamilyDimensionMeasure measure;
            // The value is measured from the references as they now stand, so it shows what the
            // solve achieved. It counts only when `measured` is true.
            out.measured = tesk::FamilySolverHelper::MeasureReferences(doc, c->GetConstraintType(), c->GetReferences(),
                                                                       c->GetCoordinate(), measure);
            out.value = measure.value;
        }
        report.constraints.push_back(std::move(out));
    }
    // The edit modes are collected once, ahead of the sketches, so that each sketch can look for
    // the mode that is editing it.
    std::vector<const vexo::IEditMode*> modes;
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_EDIT_MODE, true))
        if (const auto* mode = vexo::QueryAs<vexo::IEditMode>(e->AsNdbObject())) modes.push_back(mode);
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true)) {
        const auto* sketch = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch>(doc, e->GetElementId());
        const tesk::IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
        // Covers both an element that is no family sketch and a sketch without a plane; neither is
        // listed.
        if (!plane) continue;
        TemplateReport::Sketch out;
        const vexo::Vector3d o = plane->GetCoordinate().Origin(), n = plane->GetCoordinate().Z();
        const double values[6] = {o.X(), o.Y(), o.Z(), n.X(), n.Y(), n.Z()};
        std::copy(values, values + 3, out.origin);
        std::copy(values + 3, values + 6, out.normal);
        if (plane->GetReferencePlaneId().GetIsValidId()) out.referencePlane = ElementName(doc, plane->GetReferencePlaneId());
        out.curves = static_cast<int>(sketch->GetCurveIds().size());
        // A mode counts only while it is editing this very sketch. If several match, the last one
        // is reported.
        for (const vexo::IEditMode* mode : modes)
            if (mode->IsEditing() && mode->GetEditedElementId() == e->GetElementId()) out.editedBy = Narrow(mode->GetEditModeType());
        report.sketches.push_back(std::move(out));
    }
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    tesk::FamilyFormUtils::GetFamilyBodies(doc, solids, voids);
    for (const vexo::IGraphicsBRepBody* b : solids) report.bodies.push_back(Measured(b, false));
    for (const vexo::IGraphicsBRepBody* b : voids) report.bodies.push_back(Measured(b, true));
    // Needs the bodies filled in above, and counts the solids without the voids.
    report.solids = SolidFigures(report).solids;
    // Loaded families are searched for among all elements of the document, not by category.
    for (vexo::IElement* e : doc->GetAllElements())
        if (const auto* family = vexo::QueryAs<vexo::Family>(e->AsNdbObject())) {
            TemplateReport::LoadedFamily loaded{Narrow(family->GetBasicInformation()->GetName()), {}};
            for (const vexo::InstanceType* type : family->GetInstanceTypes())
                loaded.instanceTypes.push_back(Narrow(type->GetBasicInformation()->GetName()));
            report.loadedFamilies.push_back(std::move(loaded));
        }
    if (const auto* manager = tesk::FamilyManager::Get(doc); manager && manager->GetBuiltInProfileInstanceType().GetIsValidId())
        report.profileInstanceType = ElementName(doc, manager->GetBuiltInProfileInstanceType());
    // Read for each document, but both report forms print it only when a loaded family is listed.
    fm->GetIntValue(fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid()), report.placement);
    // Component name and reference lines belong to skeleton reports; the others end here.
    if (!report.skeleton) return;
    report.componentName = Narrow(fm->GetCategoryInfo() ? fm->GetCategoryInfo()->GetComponentName() : L"");
    // What the solve leaves of a zero is rounding; it is told as zero.
    auto tidy = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    auto copy = [&](const vexo::Vector3d& v, double* out) { out[0] = tidy(v.X()), out[1] = tidy(v.Y()), out[2] = tidy(v.Z()); };
    for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true)) {
        const auto* line = vexo::DocUtil::GetExternalObject<tesk::IFamilyReferenceLine>(doc, e->GetElementId());
        const vexo::IGraphicsCurve3d* curve = line ? line->GetGeometryCurve() : nullptr;
        if (!curve) continue;
        TemplateReport::ReferenceLine out;
        out.name = ElementName(doc, e->GetElementId());
        copy(curve->GetStartPoint(), out.start);
        copy(curve->GetEndPoint(), out.end);
        // Centre and radius are filled in for arcs alone, and `arc` tells the JSON writer whether
        // to print them.
        if (const auto* arc = dynamic_cast<const vexo::IGraphicsArc*>(curve)) {
            out.arc = true;
            copy(arc->GetCenter(), out.center);
            out.radius = arc->GetRadius();
        }
        report.referenceLines.push_back(std::move(out));
    }
}

// The family's solids side by side in one body, for the solid files; null when it has none.
vexo::OwnerPtr<vexo::IGraphicsBRepBody> JoinedSolids(vexo::IDocument* doc)
{
    // The voids are fetched because the call delivers both lists; they take no part in the join. A
    // failed merge answers null just like a family without solids, so a partly joined body is not
    // handed out.
    std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
    tesk::FamilyFormUtils::GetFamilyBodies(doc, solids, voids);
    if (solids.empty()) return nullptr;
    auto joined = vexo::IGraphicsBRepBody::Create(nullptr);
    for (const vexo::IGraphicsBRepBody* b : solids)
        if (!joined->Merge(b)) return nullptr;
    return joined;
}

std::string Quoted(const std::string& s) { return JsonText(s); }

} // namespace

TemplateReport BuildTemplate(const TemplateRequest& request)
{
    TemplateReport report;
    const auto start = std::chrono::steady_clock::now();
    const TemplateCategory* category = nullptr;
    bool known = false;
    // Looks for the row that fits name, stair type and slope together. Without a stair type, Stair
    // takes its assembly row; with "cast" it takes the other. `known` remembers that the name
    // itself exists, so the message can tell an unknown category from options that do not go with
    // it.
    for (const TemplateCategory& c : kCategories) {
        if (request.category != c.name) continue;
        known = true;
        // The flag must equal the row's, so Wall without --sloped skips the sloped row, and Door
        // with --sloped finds no row at all.
        if (request.sloped != (c.call == Call::SlopedWall)) continue;
        if ((request.stairType.empty() && (!c.stairType || std::string(c.stairType) == "assembly")) ||
            (c.stairType && request.stairType == c.stairType))
            category = &c;
    }
    if (!category) {
        report.kind = request.category;
        report.error = !known           ? "unknown category '" + request.category + "' (" + CategoryNames() + ")"
                       : request.sloped ? "--sloped does not go with --category " + request.category + " (only Wall)"
                                        : "--type " + request.stairType + " does not go with --category " + request.category +
                                              (request.category == "Stair" ? " (assembly or cast)" : "");
        report.badInput = true;
        return report;
    }
    report.kind = category->kind;
    // Taken before the document is created, so that warnings from its creation are reported too.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();

    auto doc = tesk::FamDocUtility::CreateFamilyDocument(*category->category, StringUtil::ToWString(report.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return report;
    }
    fm->GetCategoryInfo()->SetCategoryUid(*category->category);
    // One transaction spans the template, the settings and both solves. The returns below leave
    // before Commit is reached.
    auto transaction = vexo::IUserTransaction::Create(doc.get(), L"template");
    // The family based on a profile saves its built-in profile into the logs folder.
    std::optional<LogsFolderScope> logs;
    // The optional keeps the scope alive until the function returns, and for this category alone;
    // declared inside the if, it would end before the template runs.
    if (category->call == Call::BasedOnProfile) logs.emplace(request.outputFolder);
    if (!RunTemplate(*category, doc.get(), request.parametersOnly)) {
        report.error = std::string("the module exports no template for ") + category->name;
        return report;
    }
    // The template has to run first, because settings name parameters that it brings. A refused
    // setting counts as bad input and ends the build before solving or writing.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, report.error)) {
            report.badInput = true;
            return report;
        }
    report.solve = SolveAndRegenerate(doc.get());
    // The demo's change is made only if the template brought that parameter; a document without it
    // keeps its first solve.
    if (request.changeAfterFirstSolve && category->demoChanged &&
        fm->GetFamilyParameterDefinitionByName(StringUtil::ToWString(category->demoChanged))) {
        // The name and value come from the table, not from the user, so a refusal here is an
        // ordinary failure and not bad input.
        if (!ApplySetting(fm, category->demoChanged, category->demoChangedTo, report.error)) return report;
        // Replaces the first code, so the report tells how the changed document solved.
        report.solve = SolveAndRegenerate(doc.get());
    }
    transaction->Commit();
    CompleteTemplateReport(*doc, warningsBefore, request.outputFolder, start, report);
    return report;
}

// Solves first, so that the elements are regenerated from the solved positions. The answer is the
// solver's code; the document is regenerated whatever that code is.
int SolveAndRegenerate(vexo::IDocument* doc)
{
    const int solve = tesk::FamilySolverHelper::SolveDocument(doc, nullptr);
    doc->GetRegenerator()->RegenerateDocument();
    return solve;
}

// Expects `kind`, `solve` and `skeleton` to be set, and `warningsBefore` and `start` to be taken
// before the document was made. The verdict comes last because writing the files may still add an
// error.
void CompleteTemplateReport(vexo::IDocument& doc, std::size_t warningsBefore, const std::string& outputFolder,
                            std::chrono::steady_clock::time_point start, TemplateReport& report)
{
    Describe(&doc, tesk::IFamilyManager::Get(&doc), report);
    const auto& warnings = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
    // Only the warnings since the mark are copied: with 5 before and 7 now, entries 5 and 6 are
    // taken.
    for (std::size_t i = warningsBefore; i < warnings.size(); ++i) report.warnings.push_back(Narrow(warnings[i].message));

    if (!outputFolder.empty()) {
        // The joined body has to stay alive through the call, since the geometry handed over is
        // obtained from it. A family without solids passes null.
        const auto solids = JoinedSolids(&doc);
        WriteFamilyOutputs(outputFolder, report.kind, solids ? solids->GetGeometry() : nullptr, doc, report.files,
                           report.error);
    }
    // An error that is already there is kept, because it came first and the solver's code stands
    // in the report anyway.
    if (report.error.empty() && report.solve != tesk::OXA_SOLVE_SUCCESS)
        report.error = "the document does not solve (" + std::to_string(report.solve) + ")";
    // Success is the lack of an error text, so a step that fails has to leave one.
    report.ok = report.error.empty();
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string TemplateReportLine(const TemplateReport& r, const std::string& figures)
{
    // A constraint counts as driven when a parameter controls its dimension, that is, when its
    // driver has a name.
    std::size_t driven = 0;
    for (const auto& c : r.constraints) driven += c.driver.empty() ? 0 : 1;
    std::ostringstream s;
    s << r.kind << ": parameters " << r.parameters.size() << ", reference planes " << r.planes.size() << ", constraints "
      << r.constraints.size() << " (" << driven << " driven), sketches " << r.sketches.size();
    if (r.skeleton) s << ", reference lines " << r.referenceLines.size() << ", component " << r.componentName;
    s << ", solve " << r.solve << ", solids " << r.solids;
    if (!r.bodies.empty()) {
        const TemplateReport::Body all = SolidFigures(r);
        s << ", faces " << all.faces << ", volume " << NumberText(all.volume) << " mm3";
    }
    // `figures` is the caller's own text, put in as it stands, so it has to begin with its own
    // comma and blank.
    s << figures << ", warnings "
      << r.warnings.size() << ", " << MillisecondsText(r.milliseconds) << " ms";
    for (const auto& f : r.loadedFamilies)
        s << ", placement " << r.placement << ", loaded family " << f.name << " (instance types " << f.instanceTypes.size()
          << "), profile instance type " << (r.profileInstanceType.empty() ? "none" : r.profileInstanceType);
    if (!r.error.empty()) s << " (" << r.error << ")";
    return s.str();
}

// Builds the object by hand, with each separator written ahead of every item but the first.
// `members` is inserted raw after the warnings and must be complete JSON members with a leading
// comma.
std::string TemplateReportJson(const TemplateReport& r, const std::string& members)
{
    auto list = [](const std::vector<std::string>& items) {
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Quoted(items[i]);
        return out + "]";
    };
    std::ostringstream s;
    s << "{\"kind\":" << Quoted(r.kind) << ",\"ok\":" << (r.ok ? "true" : "false") << ",\"parameters\":[";
    for (std::size_t i = 0; i < r.parameters.size(); ++i) {
        const auto& p = r.parameters[i];
        s << (i ? "," : "") << "{\"name\":" << Quoted(p.name) << ",\"value\":" << Quoted(p.value)
          << ",\"formula\":" << Quoted(p.formula) << ",\"instance\":" << (p.isInstance ? "true" : "false")
          << ",\"process_type\":" << p.processType << ",\"parameter_type\":" << p.parameterType
          << ",\"allowed_values\":" << list(p.allowedValues) << "}";
    }
    s << "],\"reference_planes\":[";
    for (std::size_t i = 0; i < r.planes.size(); ++i) {
        const auto& p = r.planes[i];
        s << (i ? "," : "") << "{\"name\":" << Quoted(p.name) << ",\"project_reference_type\":" << p.projectReferenceType
          << ",\"default\":" << (p.isDefault ? "true" : "false") << ",\"position\":" << NumberText(p.position) << ",\"extent\":[";
        for (int k = 0; k < 4; ++k) s << (k ? "," : "") << NumberText(p.extent[k]);
        s << "]}";
    }
    s << "],\"constraints\":[";
    for (std::size_t i = 0; i < r.constraints.size(); ++i) {
        const auto& c = r.constraints[i];
        // A missing driver and a value that was not measured are written as null, so that a
        // measured 0 stays distinct from no measure.
        s << (i ? "," : "") << "{\"kind\":" << Quoted(c.kind) << ",\"references\":" << list(c.references)
          << ",\"driven_by\":" << (c.driver.empty() ? "null" : Quoted(c.driver))
          << ",\"value\":" << (c.measured ? NumberText(c.value) : "null") << "}";
    }
    s << "],\"sketches\":[";
    for (std::size_t i = 0; i < r.sketches.size(); ++i) {
        const auto& k = r.sketches[i];
        s << (i ? "," : "") << "{\"origin\":[" << NumberText(k.origin[0]) << "," << NumberText(k.origin[1]) << ","
          << NumberText(k.origin[2]) << "],\"normal\":[" << NumberText(k.normal[0]) << "," << NumberText(k.normal[1]) << ","
          << NumberText(k.normal[2]) << "],\"reference_plane\":" << (k.referencePlane.empty() ? "null" : Quoted(k.referencePlane))
          << ",\"curves\":" << k.curves << ",\"edited_by\":" << (k.editedBy.empty() ? "null" : Quoted(k.editedBy)) << "}";
    }
    // The reference to an array of six makes the compiler refuse a box of another size.
    auto box = [](const double (&b)[6]) {
        std::string out = "[";
        for (int k = 0; k < 6; ++k) out += (k ? "," : "") + NumberText(b[k]);
        return out + "]";
    };
    s << "]";
    if (r.skeleton) {
        auto point = [](const double* p) { return "[" + NumberText(p[0]) + "," + NumberText(p[1]) + "," + NumberText(p[2]) + "]"; };
        s << ",\"component_name\":" << Quoted(r.componentName) << ",\"reference_lines\":[";
        for (std::size_t i = 0; i < r.referenceLines.size(); ++i) {
            const auto& l = r.referenceLines[i];
            s << (i ? "," : "") << "{\"name\":" << Quoted(l.name) << ",\"start\":" << point(l.start) << ",\"end\":" << point(l.end);
            if (l.arc) s << ",\"center\":" << point(l.center) << ",\"radius\":" << NumberText(l.radius);
            s << "}";
        }
        s << "]";
    }
    s << ",\"solve\":" << r.solve << ",\"solids\":" << r.solids;
    // The figures of the solids together, as the other families report theirs.
    if (r.solids) {
        // Faces, volume and box appear only when there are solids; readers have to allow for their
        // absence.
        const TemplateReport::Body all = SolidFigures(r);
        s << ",\"faces\":" << all.faces << ",\"volume_mm3\":" << NumberText(all.volume) << ",\"bounding_box\":" << box(all.box);
    }
    s << ",\"bodies\":[";
    for (std::size_t i = 0; i < r.bodies.size(); ++i) {
        const auto& b = r.bodies[i];
        s << (i ? "," : "") << "{\"void\":" << (b.isVoid ? "true" : "false") << ",\"solids\":" << b.solids
          << ",\"faces\":" << b.faces << ",\"volume_mm3\":" << NumberText(b.volume) << ",\"bounding_box\":" << box(b.box) << "}";
    }
    s << "],\"warnings\":" << list(r.warnings) << members
      << ",\"milliseconds\":" << NumberText(r.milliseconds);
    // Placement and profile instance type are left out as well when no family is loaded.
    if (!r.loadedFamilies.empty()) {
        s << ",\"placement\":" << r.placement << ",\"loaded_families\":[";
        for (std::size_t i = 0; i < r.loadedFamilies.size(); ++i)
            s << (i ? "," : "") << "{\"name\":" << Quoted(r.loadedFamilies[i].name)
              << ",\"instance_types\":" << list(r.loadedFamilies[i].instanceTypes) << "}";
        s << "],\"profile_instance_type\":" << (r.profileInstanceType.empty() ? "null" : Quoted(r.profileInstanceType));
    }
    if (!r.error.empty()) s << ",\"error\":" << Quoted(r.error);
    s << "}";
    return s.str();
}

bool AddSetting(const std::string& text, std::vector<std::pair<std::string, std::string>>& settings)
{
    // Splits at the first equals sign, so the value may contain more of them: "A=b=c" sets A to
    // "b=c". "A=" is accepted with an empty value, while "=5" is refused for lack of a name.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "oxa-family-host: --set wants NAME=VALUE, got '%s'\n", text.c_str());
        return false;
    }
    settings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    return true;
}

// Matches each argument against the caller's tables and writes straight through their pointers, so
// the targets must outlive the call and may be partly set when it fails. A repeated option keeps
// its last value, while --set collects. A null `settings` means the command does not take --set.
bool ReadArguments(const char* command, const std::vector<std::string>& arguments, const std::vector<ValuedOption>& valued,
                   const std::vector<FlagOption>& flags, std::vector<std::pair<std::string, std::string>>* settings)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        std::string* value = nullptr;
        for (const ValuedOption& o : valued)
            if (a == o.name) value = o.value;
        const bool isSet = settings && a == "--set";
        // Tested before the index moves on, so the reads below stay inside the list.
        if ((value || isSet) && i + 1 >= arguments.size()) {
            std::fprintf(stderr, "oxa-family-host: %s needs a value\n", a.c_str());
            return false;
        }
        bool* flag = nullptr;
        for (const FlagOption& o : flags)
            if (a == o.name) flag = o.value;
        if (value) {
            *value = arguments[++i];
        } else if (isSet) {
            // AddSetting has already printed its reason, so nothing is added here.
            if (!AddSetting(arguments[++i], *settings)) return false;
        } else if (flag) {
            *flag = true;
        } else {
            std::fprintf(stderr, "oxa-family-host: %s does not take '%s'\n", command, a.c_str());
            return false;
        }
    }
    return true;
}

int RunTemplateCommand(const std::vector<std::string>& arguments)
{
    TemplateRequest request;
    bool json = false;
    if (!ReadArguments("template", arguments,
                       {{"--category", &request.category}, {"--type", &request.stairType}, {"--out", &request.outputFolder}},
                       {{"--params-only", &request.parametersOnly}, {"--sloped", &request.sloped}, {"--json", &json}},
                       &request.settings))
        return 2;
    // Checked apart from an unknown name, so that a bare call lists the categories to choose from.
    if (request.category.empty()) {
        std::fprintf(stderr, "oxa-family-host: template wants --category (%s)\n", CategoryNames().c_str());
        return 2;
    }
    const TemplateReport report = BuildTemplate(request);
    // Answers 2 for input the job refuses, against 1 below for a template that was run or looked
    // up and failed.
    if (report.badInput) {
        std::fprintf(stderr, "oxa-family-host: %s\n", report.error.c_str());
        return 2;
    }
    std::printf("%s\n", json ? TemplateReportJson(report).c_str() : TemplateReportLine(report).c_str());
    return report.ok ? 0 : 1;
}

int RunTemplateDemo(const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const TemplateCategory& c : kCategories) {
        if (c.call == Call::CastStair) continue; // one line per category
        TemplateRequest request;
        // The stair type stays empty, which selects the assembly row for Stair.
        request.category = c.name;
        // Both wall rows share a name, so the flag is what makes the second one build the sloped
        // wall.
        request.sloped = c.call == Call::SlopedWall;
        request.changeAfterFirstSolve = true;
        request.outputFolder = outputFolder;
        const TemplateReport report = BuildTemplate(request);
        std::printf("%s\n", json ? TemplateReportJson(report).c_str() : TemplateReportLine(report).c_str());
        // The demo goes on after a failure, so each remaining category still gets its report.
        if (!report.ok) ++failures;
    }
    return failures;
}

// Only runs the template; settings, sketch and regeneration are left to the caller, as
// BuildRoofFamily does them.
bool PrepareRoofFamily(vexo::IDocument* document, std::string& error)
{
    const auto init = ModuleLoader::LoadedFunction<WithFlag>(kRoof);
    if (!init) {
        error = "the module exports no roof template";
        return false;
    }
    init(document, false);
    return true;
}

// Any type other than assembly gets the casting body, while the template receives the number as it
// was given, so the caller should pass a value of EnStairType.
bool PrepareStairFamily(vexo::IDocument* document, int stairType, std::string& error)
{
    const auto init = ModuleLoader::LoadedFunction<StairTemplate>(kStair);
    const auto body = ModuleLoader::LoadedFunction<StairBody>(stairType == tesk::StairData::UTypeAssembly ? kAssemblyBody : kCastingBody);
    // Tested together before the first call, so a module that lacks one of the two leaves the
    // document unchanged.
    if (!init || !body) {
        error = "the module exports no stair template or stair body";
        return false;
    }
    init(document, static_cast<tesk::StairData::EnStairType>(stairType));
    // The body comes after the template, in the same order as for the beam.
    body(document);
    return true;
}

} // namespace familyhost
