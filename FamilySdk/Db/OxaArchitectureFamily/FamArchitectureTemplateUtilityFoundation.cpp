// The strip foundation family: a rectangular beam hanging from the level, centred on y = 0, swept
// along a line on the level from the origin along +X.
#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IRegenerator.h"

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
using vexo::Vector3d;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
// Passed as the offset of both driven distances and the equal-distance dimension, so the
// dimensions of the two sketches share one value.
constexpr double kDimensionOffset = 500;

// The face tags name the sides of the profile's lines 3 (y = 250) and 1 (y = -250) as swept.
const Steps::ParameterRow kRows[] = {
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 6, false, nullptr, vexo::PPT_Formula, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 4, false, nullptr, vexo::PPT_Formula, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 500, false, nullptr, vexo::PPT_Value, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 300, false, nullptr, vexo::PPT_Value, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 1000, true, nullptr, vexo::PPT_Formula, FPT_Length, Steps::kRowFailed},
};

const vexo::Coordinate3d kPath;
// The section's horizontal axis is world Y and its vertical axis world Z, so the sketch plane is x
// = 0, where the path starts. Y cross Z gives +X, the direction of the path, which leaves the
// section square to the line it is swept along.
const vexo::Coordinate3d kProfile(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);

// Line i from corner i to corner i + 1: top, y = -250 side, bottom, y = 250 side.
const Vector3d kSection[4] = {{0, 250, 0}, {0, -250, 0}, {0, -250, -300}, {0, 250, -300}};
// The values index the lines made from kSection, so this order has to follow the corners. LeftSide
// is 3, the line that closes the outline from corner 3 (y = 250, z = -300) back to corner 0 (y =
// 250, z = 0). Reordering the corners would attach the width, height and top constraints to the
// wrong sides.
enum SectionLine { Top, RightSide, Bottom, LeftSide };

} // namespace

// Prepares the document without drawing anything; the rows are added only once Open has succeeded,
// and false from either step is the result. It belongs before CreateStripFoundationBody, because
// the length, width and height rows are the parameters that drive the dimensions there.
bool FamArchitectureTemplateUtility::InitStripFoundationFamilyDocument(vexo::IDocument* document)
{
    return Steps::Open(document, {Steps::Setting::ThroughSetBuiltInParameter, Steps::CoordinateValue::TwoDefaultCoordinates, 4}) &&
           Steps::AddRows(document, kRows);
}

// Builds the path, then the profile, and hands both to the sweep. A failed step ends the build
// with a return and nothing already made is removed here. Since there is no result, a caller
// learns of a failure only through the warnings.
void FamArchitectureTemplateUtility::CreateStripFoundationBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    const FamilySketch2D* path = CreateStripFoundationPath(document);
    if (!path) {
        VEXO_DEBUG_WARN(L"pBaseSketch为空");
        return;
    }
    const FamilySketch2D* profile = CreateStripFoundationProfile(document);
    if (!profile) {
        VEXO_DEBUG_WARN(L"pLeftSketch为空");
        return;
    }
    // The warning text travels with the call, so a null result needs no further message here.
    const IFamilySweep* sweep = FamTemplateSteps::Sweep(document, path, profile, L"pSweep为空!");
    if (!sweep) return;
    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return;
    }
    // Regeneration comes last, when both sketches carry their constraints and dimensions, and it
    // is asked for the sweep element alone.
    regenerator->RegenerateElement(sweep->GetElementId());
}

// Returns the sketch only when the line, its constraints and its driven length are in place; a
// failure on the way gives null even though the sketch may already exist in the document. The
// caller relies on this to avoid sweeping along a path that the length parameter does not control.
FamilySketch2D* FamArchitectureTemplateUtility::CreateStripFoundationPath(vexo::IDocument* document)
{
    // The document itself is not asked first: a null one has no family manager either.
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    // Filled in by CreatePlaneAndSketch. Only the sketch is tested afterwards and the plane is
    // then dereferenced, so the helper has to deliver both or return null.
    IFamilySketchPlane* plane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, kPath, L"pBaseSketchPlane为空", L"pBaseSketch为空", plane);
    if (!sketch) return nullptr;
    // The names are lookup keys and must match the reference planes of the document exactly. The
    // left-right centre stands for x = 0 and the front-back centre for y = 0.
    const vexo::IReferencePlane* start = Steps::FindVisiblePlane(document, plane->GetCoordinate(), L"左右中心");
    const vexo::IReferencePlane* centre = Steps::FindVisiblePlane(document, plane->GetCoordinate(), L"前后中心");
    if (!start || !centre) {
        VEXO_DEBUG_WARN(L"pLeftRightCenterPlane && pFrontBackCenterPlane为空");
        return nullptr;
    }
    // Drawn at the 1000 that the length row starts with, so the geometry and the driven dimension
    // agree from the outset.
    IFamily2DSketchLine* line =
        IFamily2DSketchLine::Create(document, sketch->GetElementId(), plane->GetElementId(), {0, 0, 0}, {1000, 0, 0});
    if (!line) {
        VEXO_DEBUG_WARN(L"pBodyLine为空");
        return nullptr;
    }
    // The start on x = 0, both ends on y = 0.
    const std::pair<vor::EnDimRefType, const vexo::IReferencePlane*> ends[] = {
        {vor::DRT_StartPoint, start}, {vor::DRT_StartPoint, centre}, {vor::DRT_EndPoint, centre}};
    // Each plane takes one coordinate away from a point. The start lies on two planes and is
    // fixed; the end lies on one and can still move along X, which is the freedom the length
    // dimension below controls.
    for (const auto& [end, on] : ends)
        ConstraintUtility::AddConstraint(document, FCT_LiesOn, line->GetElementId(), end, on->GetElementId(), vor::DRT_Whole,
                                         plane, sketch, -1);
    // Both references name the same line element and differ only in the point they pick, start
    // against end, so this measures the line's own length.
    FamilyDistanceConstraint* length =
        CreateDistanceConstraint(document, {500, 0, 500}, kDimensionOffset, sketch->GetElementId(), plane->GetElementId(),
                                 plane->GetCoordinate(), line->GetElement(), 1, vexo::GNRT_StartPoint, line->GetElement(), 1,
                                 vexo::GNRT_EndPoint);
    if (!length) return nullptr;
    length->FinishCreation();
    // The dimension is finished before a parameter is attached to it, and the profile's dimensions
    // follow the same order.
    if (!FamTemplateSteps::Drive(document, length, GetParamDef_LineFamilyLengthBuiltInParameter()->GetUid(), L"pLengthParameter为空"))
        return nullptr;
    return sketch;
}

// Draws the 500 by 300 section and constrains it so that it resizes from the middle of its top
// edge. With a width of 800 the sides go to y = 400 and y = -400; with a height of 400 the top
// stays at z = 0 and the bottom goes to z = -400.
FamilySketch2D* FamArchitectureTemplateUtility::CreateStripFoundationProfile(vexo::IDocument* document)
{
    // The document itself is not asked first: a null one has no family manager either.
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    IFamilySketchPlane* plane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, kProfile, L"pLeftSketchPlane为空", L"pLeftSketch为空", plane);
    if (!sketch) return nullptr;
    const vexo::Coordinate3d& coordinate = plane->GetCoordinate();
    // The two planes are only required to exist. The section itself is tied to the axis nodes of
    // its sketch plane further down.
    if (!Steps::FindVisiblePlane(document, coordinate, L"上下中心") || !Steps::FindVisiblePlane(document, coordinate, L"前后中心")) {
        VEXO_DEBUG_WARN(L"pTopBottomCenterPlane && pFrontBackCenterPlane为空");
        return nullptr;
    }
    IFamily2DSketchLine* lines[4] = {nullptr, nullptr, nullptr, nullptr};
    // The return value is not looked at; because the array starts out as nulls, the loop after it
    // finds a side that was not made.
    CreateRectangle(document, plane, sketch, kSection, lines);
    for (const IFamily2DSketchLine* line : lines)
        if (!line) return nullptr; // the helper has warned
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = plane->GetElementId();

    // One row per driven dimension: the two lines it measures between, the accessor of the
    // parameter that drives it, and the warning for a family without that parameter. The accessor
    // is called in the loop, not when the table is built.
    struct Dimension {
        Vector3d position;
        SectionLine a, b;
        FamTemplateSteps::BuiltInAccessor driver;
        const wchar_t* missing;
    };
    // The drawn distances match the defaults in kRows: 250 - (-250) = 500 between the sides and 0
    // - (-300) = 300 from top to bottom.
    const Dimension dimensions[] = {
        {{0, 0, 100}, LeftSide, RightSide, &GetParamDef_RectSectionWidthBuiltInParameter, L"pWidthParameter为空"},
        {{500, 0, 0}, Top, Bottom, &GetParamDef_RectSectionHeightBuiltInParameter, L"pHeightParameter为空"},
    };
    for (const Dimension& d : dimensions) {
        FamilyDistanceConstraint* distance =
            CreateDistanceConstraint(document, d.position, kDimensionOffset, sketchId, planeId, coordinate,
                                     lines[d.a]->GetElement(), 1, vexo::GNRT_Whole, lines[d.b]->GetElement(), 1, vexo::GNRT_Whole);
        if (!distance) return nullptr;
        distance->FinishCreation();
        if (!FamTemplateSteps::Drive(document, distance, d.driver()->GetUid(), d.missing)) return nullptr;
    }
    // The top on the section's horizontal axis (node 0): the foundation hangs from the level.
    ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn,
                                             vexo::IGraphicsNodeReference::Create(planeId, IFamilySketchPlane::XAxisNodeId,
                                                                                  vexo::GNRT_Whole)
                                                 .get(),
                                             vexo::IGraphicsNodeReference::Create(lines[Top]->GetElementId(), 1, vexo::GNRT_Whole)
                                                 .get(),
                                             planeId, sketchId, coordinate);
    // Both sides equally far from the section's vertical axis (node 1).
    if (!CreateEqualDistanceConstraint(document, {0, 0, 200}, kDimensionOffset, sketchId, planeId, coordinate,
                                       lines[LeftSide]->GetElement(), 1, plane->GetElement(), 1, lines[RightSide]->GetElement(), 1))
        return nullptr;
    return sketch;
}

// Passes the call straight on and adds no check of its own, so a null result means the same as it
// does in the utility; the profile forwarder below works alike.
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateStripFoundationPath(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateStripFoundationPath(document);
}

FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateStripFoundationProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateStripFoundationProfile(document);
}

} // namespace tesk
