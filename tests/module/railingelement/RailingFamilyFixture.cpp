/*
 * Builds railing family documents for tests and gives typed access to their parameters. A static
 * table drives parameter creation: the setup step makes a document, then walks the table, creating
 * each definition, registering it with the family manager and storing its starting value. Sketch
 * helpers chain points into lines, with one optional arc, and the resulting sketch's id is what a
 * railing is created from. The getters and setters share one lookup by built-in uid, so they find
 * a parameter only once it has been registered in that document.
 */
#include "RailingFamilyFixture.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"

#include <algorithm>

namespace railingtest {

namespace {

struct Row {
    // A function pointer rather than the definition itself, so the definition is fetched when the
    // table is walked and not during static initialisation.
    const vexo::IParameterDefinition* (*definition)();
    // One double serves all the value types: integers are cast from it, booleans test it against
    // zero, and text rows ignore it.
    double value;
    tesk::FamilyParameterType type;
    bool instance;
};

// Rows are created in this order. The text row at the end is the only one that is not an instance
// parameter.
const Row kRows[] = {
    {&GetParamDef_RailingTrimLocationBuiltInParameter, 0, tesk::FPT_Integer, true},
    {&GetParamDef_RailingTrimAngleBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingAlignmentTypeBuiltInParameter, 0, tesk::FPT_Integer, true},
    {&GetParamDef_RailingTopHandrailHeightBuiltInParameter, 900, tesk::FPT_Length, true},
    {&GetParamDef_RailingRiserHeightBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingUpSideRiserNumBuiltInParameter, 0, tesk::FPT_Integer, true},
    {&GetParamDef_RailingUnderSideRiserNumBuiltInParameter, 0, tesk::FPT_Integer, true},
    {&GetParamDef_RailingLandingWidthBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingTreadDepthBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingPlaceModeBuiltInParameter, 0, tesk::FPT_Integer, true},
    {&GetParamDef_RailingOffsetRevertBuiltInParameter, 0, tesk::FPT_Bool, true},
    {&GetParamDef_RailingBeamWidthBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingBeamHeightBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingFlightStructureDepthBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingLandingStructureDepthBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingTreadThicknessBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingLandingThicknessBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingRiserThicknessBuiltInParameter, 0, tesk::FPT_Length, true},
    {&GetParamDef_RailingAllStructureDataBuiltInParameter, 0, tesk::FPT_Text, false},
};

// Returns null when the document has no family manager or the lookup finds nothing; `builtIn`
// itself must not be null.
tesk::IFamilyParameterDefinition* Definition(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    return fm ? fm->GetFamilyParameterDefinition(builtIn->GetUid()) : nullptr;
}

// Each call creates its own plane from a default coordinate system, so two sketches never share a
// plane element.
tesk::FamilySketch2D* SketchOnLevel(vexo::IDocument* document)
{
    auto* plane = tesk::IFamilySketchPlane::Create(document, vexo::Coordinate3d());
    return plane ? tesk::FamilySketch2D::Create(document, plane->GetElementId()) : nullptr;
}

} // namespace

// The ASSERT macros return from this function only. The first failure leaves the earlier rows in
// place and the caller keeps running.
void AddRailingParameters(vexo::IDocument* document, const std::vector<std::wstring>& without)
{
    tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document);
    ASSERT_NE(fm, nullptr);
    for (const Row& r : kRows) {
        const vexo::IParameterDefinition* builtIn = r.definition();
        // The match is on the exact name and comes before creation, so a skipped row leaves no
        // definition behind; an unknown name has no effect.
        if (std::find(without.begin(), without.end(), builtIn->GetName()) != without.end()) continue;
        auto* d = tesk::IFamilyParameterDefinition::Create(document, builtIn, r.type, r.instance, L"");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
        if (r.type == tesk::FPT_Text) {
            // The text is written from a default RailingData, so it follows any change to the
            // defaults or the format.
            std::wstring text;
            tesk::RailingData().WriteRailingDataToString(text);
            ASSERT_TRUE(fm->SetStringValue(d, text));
        } else if (r.type == tesk::FPT_Bool) {
            ASSERT_TRUE(fm->SetBoolValue(d, r.value != 0));
        } else if (r.type == tesk::FPT_Integer) {
            ASSERT_TRUE(fm->SetIntValue(d, static_cast<int>(r.value)));
        } else {
            // Every type without a branch above lands here, so a new kind of row that does not
            // hold a double needs its own branch.
            ASSERT_TRUE(fm->SetDoubleValue(d, r.value));
        }
    }
}

// N points give N - 1 lines, and the chain closes only if the first point is repeated at the end.
// With fewer than two points the sketch comes back empty. A failed line returns null without
// removing what was already created.
tesk::FamilySketch2D* MakeSketch(vexo::IDocument* document, const std::vector<vexo::Vector3d>& points)
{
    tesk::FamilySketch2D* sketch = SketchOnLevel(document);
    if (!sketch) return nullptr;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!tesk::IFamily2DSketchLine::Create(document, sketch->GetElementId(), sketch->GetSketchPlaneId(), points[i - 1],
                                               points[i]))
            return nullptr;
    return sketch;
}

// `index` counts segments from zero: with four points and index 1, the segments are line, arc,
// line. An index past the last segment gives lines only.
tesk::FamilySketch2D* MakeSketchWithArc(vexo::IDocument* document, const std::vector<vexo::Vector3d>& points,
                                        std::size_t index, const vexo::Vector3d& middle)
{
    tesk::FamilySketch2D* sketch = SketchOnLevel(document);
    if (!sketch) return nullptr;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // `i` starts at 1, so the unsigned subtraction cannot wrap. The arc call takes start, end,
        // then middle.
        const bool made = i - 1 == index
                              ? tesk::IFamily2DSketchArc::Create(document, sketch->GetElementId(), sketch->GetSketchPlaneId(),
                                                                 points[i - 1], points[i], middle) != nullptr
                              : tesk::IFamily2DSketchLine::Create(document, sketch->GetElementId(),
                                                                  sketch->GetSketchPlaneId(), points[i - 1], points[i]) != nullptr;
        if (!made) return nullptr;
    }
    return sketch;
}

double DoubleParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn)
{
    double v = -99999;
    // A definition is found only through the manager, so the manager is not tested for null again
    // here.
    if (auto* d = Definition(document, builtIn)) tesk::IFamilyManager::Get(document)->GetDoubleValue(d, v);
    return v;
}

int IntParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn)
{
    int v = -99999;
    if (auto* d = Definition(document, builtIn)) tesk::IFamilyManager::Get(document)->GetIntValue(d, v);
    return v;
}

// A missing parameter and a stored empty text both read as empty.
std::wstring TextParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn)
{
    std::wstring v;
    if (auto* d = Definition(document, builtIn)) tesk::IFamilyManager::Get(document)->GetStringValue(d, v);
    return v;
}

// False means either that the parameter is missing or that the manager refused the value.
bool SetIntParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, int value)
{
    auto* d = Definition(document, builtIn);
    return d && tesk::IFamilyManager::Get(document)->SetIntValue(d, value);
}

bool SetDoubleParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, double value)
{
    auto* d = Definition(document, builtIn);
    return d && tesk::IFamilyManager::Get(document)->SetDoubleValue(d, value);
}

bool SetTextParameter(vexo::IDocument* document, const vexo::IParameterDefinition* builtIn, const std::wstring& value)
{
    auto* d = Definition(document, builtIn);
    return d && tesk::IFamilyManager::Get(document)->SetStringValue(d, value);
}

// A form without a body measures 0, so a zero result does not prove that a body exists.
double FormVolume(const tesk::FamForm& form)
{
    const vexo::IGraphicsBRepBody* body = form.GetGraphicsBRepBody();
    return body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0.0;
}

int FormSolids(const tesk::FamForm& form)
{
    const vexo::IGraphicsBRepBody* body = form.GetGraphicsBRepBody();
    return body ? vexo::GBodyMeasure::GetSolidCount(body->GetGeometry()) : 0;
}

void RailingFamilyTest::SetUp()
{
    // The base setup runs before any document is created.
    HostTest::SetUp();
    doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
    // Stops here on failure, because the lines below use the document. A null manager is caught
    // inside AddRailingParameters.
    ASSERT_NE(doc, nullptr);
    fm = tesk::IFamilyManager::Get(doc.get());
    AddRailingParameters(doc.get());
}

// Two points make a single line from the origin. Null means that either the sketch or the railing
// could not be created, so tests should check the result before using it.
tesk::FamRailing* RailingFamilyTest::MakeRailing(double length)
{
    tesk::FamilySketch2D* sketch = MakeSketch(doc.get(), {{0, 0, 0}, {length, 0, 0}});
    return sketch ? tesk::FamRailing::Create(doc.get(), sketch->GetElementId(), tesk::RailingData()) : nullptr;
}

} // namespace railingtest
