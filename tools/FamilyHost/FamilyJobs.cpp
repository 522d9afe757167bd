/*
 * Builds a stair or stair step family in a new document, regenerates it, measures the solid and
 * reports the result as a text line or JSON. BuildFamily leads: it finds the kind in a table,
 * creates the parameters, applies the caller's settings, gets hold of the element, regenerates
 * once or twice and passes the body to CompleteReport. Parameters and settings come before the
 * first regeneration, so the first solid already reflects them. Errors travel as text in
 * FamilyReport, and badInput marks those caused by the request itself. The functions outside the
 * unnamed namespaces can be called from other jobs, as the edit mode runs do with
 * MillisecondsText.
 */
#include "FamilyJobs.h"
#include "FamilyOutputs.h"
#include "TemplateJob.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaFamilyService/FamilyManager.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IRegenerator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace familyhost {

namespace {

using vexo::StringUtil;

// One family parameter as a family template makes it: built-in name, value, formula, kind.
struct Row {
    const char* name;
    // Used when the formula is empty; a row with a formula never has this value set.
    double value;
    const char* formula; // operands are display names, which are the built-in names
    tesk::FamilyParameterType type;
};

constexpr auto L = tesk::FPT_Length;
constexpr auto I = tesk::FPT_Integer;
constexpr auto B = tesk::FPT_Bool;

// The stair step's rows; stair families come from the module's stair template.
const Row kStepRows[] = {
    {"StairStepInsertPoint", 0, "", I}, {"StairStepBottomSurfaceType", 0, "", I},
    {"StairStepStartPointConnentType", 0, "", I}, {"StairStepEndPointConnentType", 0, "", I},
    {"StairStepHeight", 1800, "", L}, {"StairStepWidthType", 1000, "", L}, {"StairStepStairRiserNum", 12, "", I},
    {"StairStepStairRiserHeight", 0, "StairStepHeight / StairStepStairRiserNum", L},
    {"StairStepStairTreadDepth", 300, "", L}, {"StairStepStairTreadNosing", 0, "", L},
    {"StairStepStairTreadRealDepth", 0, "StairStepStairTreadDepth+StairStepStairTreadNosing", L},
    {"IsStairStepStartAtRiser", 1, "", B}, {"IsStairStepEndAtRiser", 1, "", B}, {"StairStepStructureDepth", 150, "", L},
};

// One row per kind that can be asked for. A stairType of 0 or more also selects the way the family
// is built: parameters from PrepareStairFamily and an element already in the document, as against
// kStepRows and an element created here.
struct FamilyKind {
    const char* kind;
    const wchar_t* className;
    int stairType; // -1: the element has no stair type
    // Has to be a parameter without a formula, since ApplySetting refuses the others.
    const char* changed; // the parameter the demo changes before its second regeneration
    double changedTo;
};

// For the step, the change from 1800 to 2100 also moves the riser height that follows by formula,
// from 150 to 2100 / 12 = 175.
const FamilyKind kKinds[] = {
    {"stair-assembly", L"FamStair", 0, "StairHeight", 3300},
    {"stair-cast", L"FamStair", 1, "StairHeight", 3300},
    {"stair-step", L"FamStairStep", -1, "StairStepHeight", 2100},
};

// Stops at the first row that fails and names it in `error`; the rows added before it stay in the
// family.
bool AddRows(tesk::IFamilyManager* fm, vexo::IDocument* doc, const Row* rows, std::size_t count, std::string& error)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        // The definition is based on the built-in parameter of the same name, so a name the
        // library doesn't know fails the row.
        const vexo::IParameterDefinition* builtIn =
            vexo::ParameterDefinitionLibrary::GetParameterDefinitionLibrary(doc)->GetParameterDefinitionByName(
                StringUtil::ToWString(r.name));
        auto* d = builtIn ? tesk::IFamilyParameterDefinition::Create(doc, builtIn, r.type, true, StringUtil::ToWString(r.formula))
                          : nullptr;
        std::wstring why;
        // The conditions run in order: the definition joins the family first and gets its value
        // after that. A formula row skips the value, and `why` stays empty unless setting the
        // value gave a reason.
        if (!d || !fm->AddFamilyParameterDefinition(d) || (!*r.formula && !fm->SetDoubleValue(d, r.value, &why))) {
            error = std::string("cannot create the parameter ") + r.name + (why.empty() ? "" : ": " + StringUtil::ToString(why));
            return false;
        }
        // Marks the source of the parameter's value: its formula, or the number just set.
        fm->SetParameterProcessType(d, *r.formula ? vexo::PPT_Formula : vexo::PPT_Value);
    }
    return true;
}

} // namespace

// Checks in the order name, formula, text, value, and touches the family in the last step alone,
// so a setting refused earlier leaves it unchanged. `error` then names the parameter.
bool ApplySetting(tesk::IFamilyManager* fm, const std::string& name, const std::string& text, std::string& error)
{
    tesk::IFamilyParameterDefinition* d = fm->GetFamilyParameterDefinitionByName(StringUtil::ToWString(name));
    if (!d) {
        error = "the family has no parameter " + name;
        return false;
    }
    // The family would take the value and put its formula's result back in its place.
    if (!d->GetFormula().empty()) {
        error = name + " is driven by its formula " + StringUtil::ToString(d->GetFormula()) + "; set what the formula reads";
        return false;
    }
    double value = 0;
    // The parameter's type decides whether the text is parsed as an integer. The parser's own
    // message is kept, with the parameter's name added behind it.
    if (!ParseParameterValue(text, d->GetParameterType() == tesk::FPT_Integer, value, error)) {
        error += " (parameter " + name + ")";
        return false;
    }
    std::wstring why;
    if (!fm->SetDoubleValue(d, value, &why)) {
        error = "cannot set " + name + " to " + text + ": " + StringUtil::ToString(why);
        return false;
    }
    return true;
}

namespace {

std::string Number(double v)
{
    return StringUtil::ToString(StringUtil::ToWString(v, 12));
}

// The body may be null: BuildFamily passes null after a refused regeneration or when the element
// is no FamForm. The face count is then 0, and an empty box leaves the report's box as it was.
void Measure(const vexo::IGraphicsBRepBody* body, FamilyReport& report)
{
    const vexo::IBody* geometry = body ? body->GetGeometry() : nullptr;
    report.solids = vexo::GBodyMeasure::GetSolidCount(geometry);
    report.faces = geometry ? geometry->GetFaceCount() : 0;
    report.volume = vexo::GBodyMeasure::GetVolume(geometry);
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(geometry);
    if (!box.IsEmpty()) {
        const double b[6] = {box.GetMin().X(), box.GetMin().Y(), box.GetMin().Z(),
                             box.GetMax().X(), box.GetMax().Y(), box.GetMax().Z()};
        std::copy(b, b + 6, report.box);
    }
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    // Read as unsigned char, so the bytes of non-ASCII characters count as 128 and above and are
    // copied unchanged; as negative values they would pass the test for control characters below.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string out;
    // The separator depends on the text gathered so far, so there is none in front: "a" and "b"
    // give "a, b", and an empty list gives an empty string.
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::vector<std::string> FamilyKinds()
{
    std::vector<std::string> out;
    for (const FamilyKind& k : kKinds) out.push_back(k.kind);
    return out;
}

FamilyReport BuildFamily(const FamilyRequest& request)
{
    FamilyReport report;
    report.kind = request.kind;
    const auto start = std::chrono::steady_clock::now();
    // An unknown kind is turned away before any document is created, and marked as bad input.
    const FamilyKind* kind = nullptr;
    for (const FamilyKind& k : kKinds)
        if (request.kind == k.kind) kind = &k;
    if (!kind) {
        report.error = "unknown family kind " + request.kind;
        report.badInput = true;
        return report;
    }
    const std::size_t warningsBefore = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size();

    const vexo::UniIdentity category = vexo::BuiltInCategoryUniIdentities::BICU_STAIR;
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(category, vexo::StringUtil::ToWString(request.kind));
    tesk::IFamilyManager* fm = doc ? tesk::IFamilyManager::Get(doc.get()) : nullptr;
    if (!fm) {
        report.error = "cannot create a family document";
        return report;
    }
    const bool isStair = kind->stairType >= 0;
    // Either way the reason for a failure goes straight into report.error, so the return below
    // needs no message of its own.
    const bool rows = isStair ? PrepareStairFamily(doc.get(), kind->stairType, report.error)
                              : AddRows(fm, doc.get(), kStepRows, std::size(kStepRows), report.error);
    if (!rows) return report;
    // Placed by one point, as the stair template sets it.
    if (tesk::IFamilyParameterDefinition* placement =
            fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid()))
        fm->SetIntValue(placement, 4);
    // Applied in the caller's order on top of the default values, so for a parameter given twice
    // the later value stays. The first refused setting ends the build as bad input.
    for (const auto& [name, value] : request.settings)
        if (!ApplySetting(fm, name, value, report.error)) {
            report.badInput = true;
            return report;
        }

    // The stair is the one its built-in body made; the step comes from the module's registered
    // class, as the host makes any element.
    const vexo::NdbClassSchema* schema = vexo::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemaByName(kind->className);
    vexo::IElement* element = nullptr;
    // For a stair, the document is searched for an element of the wanted class, and the last match
    // is taken. For a step the list is empty, the loop does nothing and the element is created
    // below.
    for (vexo::IElement* e : isStair ? doc->GetAllElements() : std::vector<vexo::IElement*>{})
        if (e->AsNdbObject()->GetClassSchema() == schema) element = e;
    if (!isStair && schema) element = vexo::DocUtil::CreateElementBySchema(doc.get(), schema, 0, nullptr, category);
    if (!element) {
        report.error = "the module made no " + StringUtil::ToString(kind->className);
        return report;
    }
    doc->GetRegenerator()->RegenerateDocument();
    // The second build shows that the family follows a changed parameter: the report then
    // describes the changed solid, not the first one. The number is turned into text because
    // ApplySetting takes its value as text.
    if (request.changeAfterFirstBuild) {
        if (!ApplySetting(fm, kind->changed, Number(kind->changedTo), report.error)) return report;
        doc->GetRegenerator()->RegenerateDocument();
    }

    // A refused regeneration leaves the last solid in place: it is not the family's, so it is
    // neither measured nor written.
    const auto* form = vexo::QueryAs<tesk::FamForm>(element->AsNdbObject());
    const bool refused = !doc->GetTransactionErrors().empty();
    if (refused) report.error = "the module refused a build: " + StringUtil::ToString(doc->GetTransactionErrors().front().text);
    // Called after a refusal too: with a null body the report still gets its parameters and
    // counts, and the document is still handed on for writing.
    CompleteReport(*doc, form && !refused ? form->GetGraphicsBRepBody() : nullptr, warningsBefore, request.outputFolder,
                   report);
    // Decided after CompleteReport, because writing the outputs can also leave an error. The text
    // about the missing solid is used when nothing else was reported, so it doesn't hide an
    // earlier reason.
    report.ok = report.error.empty() && report.solids > 0;
    if (report.error.empty() && !report.ok) report.error = "no solid was built";
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return report;
}

// Expects a regenerated document, and a `warningsBefore` read before the work began; the report
// then counts the warnings added since. An empty output folder means that nothing is written.
void CompleteReport(vexo::IDocument& doc, const vexo::IGraphicsBRepBody* body, std::size_t warningsBefore,
                    const std::string& outputFolder, FamilyReport& report)
{
    Measure(body, report);
    if (const tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(&doc))
        for (tesk::IFamilyParameterDefinition* d : fm->GetFamilyParameterDefinitions()) {
            const vexo::IParameterValueStorage* v = fm->GetParameterValueStorage(d);
            // A parameter without stored value is listed with empty text and not left out, so the
            // number of parameters in the report matches the family's.
            report.parameters.emplace_back(StringUtil::ToString(d->GetName()), v ? StringUtil::ToString(v->ToDisplayText()) : "");
        }
    report.elements = static_cast<int>(doc.GetAllElements().size());
    report.transactionErrors = static_cast<int>(doc.GetTransactionErrors().size());
    report.warnings =
        static_cast<int>(vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings().size() - warningsBefore);

    if (!outputFolder.empty())
        WriteFamilyOutputs(outputFolder, report.kind, body ? body->GetGeometry() : nullptr, doc, report.files, report.error);
}

// `figures` is placed as it is between the transaction errors and the time, so it has to bring its
// own leading comma and space, or be empty.
std::string ReportLine(const FamilyReport& r, const std::string& figures)
{
    std::ostringstream s;
    s << r.kind << ": elements " << r.elements << ", parameters " << r.parameters.size() << ", solids " << r.solids
      << ", faces " << r.faces << ", volume " << Number(r.volume) << " mm3, warnings " << r.warnings
      << ", transaction errors " << r.transactionErrors << figures << ", " << MillisecondsText(r.milliseconds) << " ms";
    if (!r.error.empty()) s << " (" << r.error << ")";
    return s.str();
}

// `members` goes in unescaped just before the closing brace: it has to be finished JSON that
// starts with a comma, or be empty.
std::string ReportJson(const FamilyReport& r, const std::string& members)
{
    std::ostringstream s;
    s << "{\"kind\":" << JsonString(r.kind) << ",\"ok\":" << (r.ok ? "true" : "false") << ",\"parameters\":{";
    // Parameter values are display texts and are therefore written as strings, numbers included.
    // The comma comes before all but the first, so an empty list gives a valid empty object.
    for (std::size_t i = 0; i < r.parameters.size(); ++i)
        s << (i ? "," : "") << JsonString(r.parameters[i].first) << ":" << JsonString(r.parameters[i].second);
    s << "},\"elements\":" << r.elements << ",\"solids\":" << r.solids << ",\"faces\":" << r.faces
      << ",\"volume_mm3\":" << Number(r.volume) << ",\"bounding_box\":[";
    for (int i = 0; i < 6; ++i) s << (i ? "," : "") << Number(r.box[i]);
    s << "],\"warnings\":" << r.warnings << ",\"transaction_errors\":" << r.transactionErrors
      << ",\"milliseconds\":" << Number(r.milliseconds);
    // The key is left out when there is no error, so a reader can test for its presence.
    if (!r.error.empty()) s << ",\"error\":" << JsonString(r.error);
    s << members << "}";
    return s.str();
}

// Gives other jobs the same escaping and number format as the reports here, while the helpers
// themselves stay private to the unnamed namespace.
std::string JsonText(const std::string& text) { return JsonString(text); }
std::string NumberText(double value) { return Number(value); }
// Rounds to a tenth: 12.34 becomes 123.4, is rounded to 123 and gives 12.3.
std::string MillisecondsText(double milliseconds) { return Number(std::round(milliseconds * 10) / 10); }

} // namespace familyhost
