/*
 * Runs two checks of the module's sketch editing, each in a new family document, and turns the
 * outcome into a report line or a JSON object. RunEditModeJobs goes through the kinds, and
 * RunEditModeJob makes the document, hands it to RunTraces or RunProfileViewFilter, saves it after
 * a passed run and fills in warnings and time. The runs share one EditModeReport: Step puts the
 * first failure in it, and facts gather in the order they are found, which is the order they are
 * printed. The steps build on one another, so a failed one returns at once, before the pointers it
 * checked are used. The module has to be loaded beforehand, since the traces run asks it for an
 * exported function and the view run looks up a schema by name.
 */
#include "EditModeJobs.h"
#include "FamilyJobs.h"
#include "FamilyOutputs.h"

#include "ModuleLoader.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbPropertyAccess.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/ElementShapeHandle.h"
#include "VexoModel/IEditMode.h"
#include "VexoModel/IElementVisibilityFilter.h"
#include "VexoModel/IModelLine.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/PureGraphicsElement.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace familyhost {

namespace {

using vexo::ElementId;

// tesk::TracesEditModeBehavior::Create(vexo::IDocument*) as the compiler exports it.
constexpr const char* kCreateTracesEditModeSymbol = "_ZN4tesk22TracesEditModeBehavior6CreateEPN4vexo9IDocumentE";
using CreateTracesEditMode = vexo::IEditMode* (*)(vexo::IDocument*);

// Records the first failed step; answers whether the step passed.
bool Step(EditModeReport& report, const char* step, bool passed)
{
    // The work of a step is often done in the argument for `passed`, so it has already happened
    // when this is called. A name already recorded stays, and the report points at the earliest
    // failure.
    if (!passed && report.failedStep.empty()) report.failedStep = step;
    return passed;
}

// The leading # also keeps the id a string in the JSON report, where a value made of digits alone
// is written as a number: id 42 becomes "#42", not 42.
std::string Id(const ElementId& id) { return "#" + std::to_string(id.AsInt64()); }

// A traces sketch of two lines on a sketch plane of the level, the traces of a general form;
// the mode edits the form, and while it runs the sketch, its plane and its lines are editable.
bool RunTraces(const ModuleLoader& module, vexo::Document& doc, EditModeReport& r)
{
    // Each creation needs the one before: the plane takes its coordinates from the level, and the
    // sketch takes the plane's id. A missing level therefore leaves both null, and a non-null
    // sketch proves that the plane and the level exist too.
    const vexo::IModelView* level = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(&doc, L"BMVI_BaseLevel");
    tesk::IFamilySketchPlane* plane =
        level ? tesk::IFamilySketchPlane::Create(&doc, vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(level)) : nullptr;
    tesk::FamilySketch2D* sketch = plane ? tesk::FamilySketch2D::Create(&doc, plane->GetElementId()) : nullptr;
    auto* form = vexo::DocUtil::CreateElement<tesk::FamGeneralForm>(&doc, 0, nullptr, vexo::UniIdentity());
    int lines = 0;
    if (sketch && form) {
        // The links go both ways: the sketch was created with the plane's id, the plane now gets
        // the sketch's id, and the form becomes the owner of the sketch.
        plane->SetSketchId(sketch->GetElementId());
        plane->SetReferencePlaneId(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(level));
        sketch->SetOwnerElementId(form->GetElementId());
        // Three points give two joined lines, (0,0) to (3000,0) and on to (3000,2000), an open
        // path. The loop stops at i = 1, because each line also reads the point after its own.
        const vexo::Vector3d points[] = {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}};
        for (int i = 0; i + 1 < 3; ++i)
            lines += tesk::IFamily2DSketchLine::Create(&doc, sketch->GetElementId(), plane->GetElementId(), points[i],
                                                       points[i + 1]) != nullptr;
    }
    if (!Step(r, "draw the traces sketch", sketch && form && lines == 2)) return false;
    r.facts.emplace_back("sketch lines", std::to_string(lines));
    // Copied while the sketch exists: ending the mode is expected to delete it, so the last check
    // looks it up by id and not through the pointer.
    const ElementId sketchId = sketch->GetElementId();

    // The function is found by its exported, mangled name and called through the pointer type
    // declared above; name and signature have to change together. Without the symbol, the mode
    // stays null and the next step reports it.
    auto create = module.Function<CreateTracesEditMode>(kCreateTracesEditModeSymbol);
    vexo::IEditMode* mode = create ? create(&doc) : nullptr;
    if (!Step(r, "create the traces edit mode", mode != nullptr)) return false;
    // The host fills the behaviour through its persisted properties.
    vexo::IEditModeBehavior* behavior = mode->GetEditModeBehavior();
    // The property setter works on an NdbObject, so the behaviour is asked for that side of
    // itself. A null behaviour ends up as a null object and fails the step below, which is why
    // `behavior` can be used unchecked later on.
    auto* object = behavior ? static_cast<vexo::NdbObject*>(behavior->QueryObject(vexo::NdbObjectSchematic::ClassType())) : nullptr;
    if (!Step(r, "fill the mode's behaviour",
              object && vexo::NdbPropertyAccess::Set(*object, L"SketchId", sketchId) &&
                  vexo::NdbPropertyAccess::Set(*object, L"SketchPlaneId", plane->GetElementId())))
        return false;
    // The mode starts on the form, not on the sketch; the sketch and its plane are known to the
    // behaviour through the two ids set just before.
    if (!Step(r, "start the mode", mode->StartEditing(&doc, form->GetElementId(), 0, true))) return false;

    // The current sketch is held in an external object attached to some element, so all elements
    // are searched. One holder that names this sketch is enough.
    bool current = false;
    for (vexo::IElement* e : doc.GetAllElements())
        if (auto* holder = vexo::DocUtil::GetExternalObject<tesk::FamilyCurrentSketch>(&doc, e->GetElementId()))
            current = current || holder->GetCurrentSketchId() == sketchId;
    if (!Step(r, "set the current sketch", current)) return false;
    r.facts.emplace_back("current sketch", Id(sketchId));

    const std::vector<vexo::IElement*> all = doc.GetAllElements();
    // Each true answer adds one. With both lines drawn, the expected count is 2 + 2 = 4, however
    // many other elements the document holds.
    int editable = 0;
    for (const vexo::IElement* e : all) editable += behavior->IsElementEditable(e);
    if (!Step(r, "count the editable elements", editable == 2 + lines)) return false; // the sketch, its plane, its lines
    r.facts.emplace_back("editable", std::to_string(editable) + " of " + std::to_string(all.size()));

    // The order matters: the sketch is looked up after the mode has ended, and the step passes
    // when the document no longer knows its id.
    if (!Step(r, "end the mode", mode->EndEditing(&doc))) return false;
    if (!Step(r, "delete the sketch element", doc.GetElement(sketchId) == nullptr)) return false;
    r.facts.emplace_back("mode", "started and ended");
    r.facts.emplace_back("sketch element", "gone");
    return true;
}

// A rectangle of model lines that are curves of the profile, a construction line that is none,
// a shape handle and two pure graphics elements, one of them shown in edit-mode views.
bool RunProfileViewFilter(vexo::Document& doc, EditModeReport& r)
{
    // The new view takes over the work plane of the base level, both its coordinates and its id;
    // without that level no view is made and the step fails.
    const vexo::IModelView* level = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(&doc, L"BMVI_BaseLevel");
    vexo::IModelView* view =
        level ? vexo::OxaModelViewUtil::CreateModelView(&doc, L"ProfileEditModeNewView", level->GetWorkPlaneCoordinate(),
                                                        level->GetWorkPlaneId())
              : nullptr;
    if (!Step(r, "create the view of the profile edit mode", view != nullptr)) return false;
    // The filter is made from its class schema, found by name in the library. An unknown name
    // gives no schema, hence no filter, and the next step fails.
    const vexo::NdbClassSchema* schema =
        vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemaByName(L"ProfileEditModeNewViewGRepFilter");
    const vexo::IElementVisibilityFilter* filter = schema ? view->AddVisibilityFilter(schema) : nullptr;
    if (!Step(r, "add the module's filter to the view", filter != nullptr)) return false;

    // Pairs each element with the visibility expected of it. A failed creation is stored as null,
    // so one check after the drawing covers all eight elements.
    std::vector<std::pair<const vexo::IElement*, bool>> drawn; // element, shown
    const vexo::Vector3d corners[] = {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}};
    // The modulo closes the rectangle: for i = 3 the end is corner 4 % 4 = 0. The profile curve
    // cell is what sets these four lines apart from the construction line below, which gets none
    // and is expected to be hidden.
    for (int i = 0; i < 4; ++i) {
        vexo::IModelLine* line = vexo::IModelLine::Create(&doc, corners[i], corners[(i + 1) % 4]);
        if (line) line->AddProfileCurveCell();
        drawn.emplace_back(line ? line->GetElement() : nullptr, true);
    }
    const vexo::IModelLine* construction = vexo::IModelLine::Create(&doc, corners[0], corners[2]);
    drawn.emplace_back(construction ? construction->GetElement() : nullptr, false);
    drawn.emplace_back(vexo::DocUtil::CreateElement<vexo::ElementShapeHandle>(&doc, 0, nullptr, vexo::UniIdentity()), true);
    for (const bool shown : {true, false}) {
        auto* graphics = vexo::DocUtil::CreateElement<vexo::PureGraphicsElement>(&doc, 0, nullptr, vexo::UniIdentity());
        if (graphics) graphics->SetIsVisibleInEditModeViews(shown);
        drawn.emplace_back(graphics, shown);
    }
    bool allDrawn = true;
    // Has to pass before the view is asked, because the loop after it hands these pointers to
    // IsElementVisible.
    for (const auto& d : drawn) allDrawn = allDrawn && d.first;
    if (!Step(r, "draw the profile", allDrawn)) return false;

    bool asExpected = true;
    for (const auto& [element, shown] : drawn) asExpected = asExpected && view->IsElementVisible(element) == shown;
    // Counts over the whole document, which may hold more than the eight elements drawn here. Pass
    // or fail rests on those eight, six expected visible and two hidden; the totals are reported
    // as facts.
    int visible = 0;
    const std::vector<vexo::IElement*> all = doc.GetAllElements();
    for (const vexo::IElement* e : all) visible += view->IsElementVisible(e);
    if (!Step(r, "ask the view about every element", asExpected)) return false;
    r.facts.emplace_back("elements", std::to_string(all.size()));
    r.facts.emplace_back("visible", std::to_string(visible));
    r.facts.emplace_back("hidden", std::to_string(all.size() - visible));
    r.facts.emplace_back("filter", filter->IsFilterEnabled() ? "enabled" : "disabled");
    return true;
}

} // namespace

// The order here is the order of the runs. RunEditModeJob compares against the same strings, so a
// new kind needs a branch there as well.
std::vector<std::string> EditModeKinds() { return {"traces-edit-mode", "profile-view-filter"}; }

EditModeReport RunEditModeJob(const std::string& kind, const ModuleLoader& module, const std::string& outputFolder)
{
    EditModeReport r;
    r.kind = kind;
    const auto start = std::chrono::steady_clock::now();
    // The message manager's warnings are counted before and after, so the report holds the
    // difference: 3 before and 5 after give 2.
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();
    const bool traces = kind == "traces-edit-mode";
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(
        traces ? vexo::BuiltInCategoryUniIdentities::BICU_RAILING : vexo::BuiltInCategoryUniIdentities::BICU_PROFILE,
        vexo::StringUtil::ToWString(kind));
    // An unknown kind fails at this step even though a document was made for it. The null test
    // comes first, and the document is dereferenced after the step has passed.
    if (Step(r, "create the family document", doc != nullptr && (traces || kind == "profile-view-filter"))) {
        r.ok = traces ? RunTraces(module, *doc, r) : RunProfileViewFilter(*doc, r);
    }
    // A document is saved after a passed run and when a folder was given. A failed save turns `ok`
    // back to false and becomes the failed step. The null argument stands for the geometry, as
    // these runs have no solid to write.
    if (r.ok && !outputFolder.empty()) {
        std::string why;
        r.ok = Step(r, "save the document", WriteFamilyOutputs(outputFolder, kind, nullptr, *doc, r.files, why));
        // The report names steps only; the file system's reason goes with the other errors.
        if (!r.ok) std::fprintf(stderr, "oxa-family-host: %s\n", why.c_str());
    }
    r.warnings = static_cast<int>(vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size() - warningsBefore);
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return r;
}

int RunEditModeJobs(const ModuleLoader& module, const std::string& outputFolder, bool json)
{
    int failures = 0;
    for (const std::string& kind : EditModeKinds()) {
        const EditModeReport report = RunEditModeJob(kind, module, outputFolder);
        std::printf("%s\n", json ? EditModeReportJson(report).c_str() : EditModeReportLine(report).c_str());
        failures += !report.ok;
    }
    return failures;
}

std::string EditModeReportLine(const EditModeReport& r)
{
    std::ostringstream s;
    s << r.kind << ": ";
    // Facts gathered before a failure are still printed, so the line shows how far the run came,
    // with the failed step in brackets at its end.
    for (const auto& [name, value] : r.facts) s << name << " " << value << ", ";
    s << "warnings " << r.warnings << ", " << MillisecondsText(r.milliseconds) << " ms";
    if (!r.failedStep.empty()) s << " (failed: " << r.failedStep << ")";
    return s.str();
}

std::string EditModeReportJson(const EditModeReport& r)
{
    // Names, steps and values are plain ASCII of this file: nothing to escape.
    auto key = [](std::string name) {
        // Turns a fact's name into a JSON key: "sketch lines" becomes "sketch_lines".
        for (char& c : name)
            if (c == ' ') c = '_';
        return "\"" + name + "\"";
    };
    std::ostringstream s;
    s << "{\"kind\":\"" << r.kind << "\",\"ok\":" << (r.ok ? "true" : "false");
    for (const auto& [name, value] : r.facts) {
        // Values made of digits alone go out as JSON numbers: "2" is written as 2, while "4 of 9"
        // stays a quoted string. An empty value is quoted too.
        const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        s << "," << key(name) << ":" << (number ? value : "\"" + value + "\"");
    }
    s << ",\"warnings\":" << r.warnings << ",\"milliseconds\":" << MillisecondsText(r.milliseconds);
    if (!r.failedStep.empty()) s << ",\"failed_step\":\"" << r.failedStep << "\"";
    s << "}";
    return s.str();
}

} // namespace familyhost
