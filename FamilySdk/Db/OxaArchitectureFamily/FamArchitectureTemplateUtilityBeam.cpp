// The beam families: the documents of the straight, sloped, arc, customized-profile and T beams on
// one skeleton of planes, their section sketches and their bodies.
#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoMathInterface/Vector3dUtils.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/OxaModelViewUtil.h"

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
using Row = Steps::ParameterRow;
using vexo::Vector3d;

constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr const wchar_t* kBeamRowFailed = L"创建梁模板参数有问题";
constexpr const wchar_t* kNoBeamPlanes = L"添加梁族文档参照平面失败";
// One spacing for the dimensions made directly here: the plane distances, the centring ratios and
// the T section's sizes. It places the dimension and is no measure of the beam.
constexpr double kDimensionOffset = 500.0;

// Shared by the three openings below; sloped and arc beams reach it through
// InitBeamFamilyDocument, so all beam documents start from the same settings.
const Steps::Opening kBeamOpening{Steps::Setting::ThroughSetBuiltInParameter, Steps::CoordinateValue::TwoDefaultCoordinates, 4};

// These rows go in right after the document is opened. The width row has to exist before
// FinishBeamDocument looks up the parameter that drives the gap between "前" and "后".
const Row kFaceTagAndWidthRows[] = {
    {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, kInt, 0, false, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, kInt, 0, false, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    {&GetParamDef_RectSectionWidthBuiltInParameter, kDouble, 600, false, nullptr, vexo::PPT_Value, FPT_Length, kBeamRowFailed},
};
// Kept apart from the width because InitBeamFamilyDocument takes either this row or the two offset
// rows, depending on whether the beam is sloped.
const Row kHeightRow{&GetParamDef_RectSectionHeightBuiltInParameter, kDouble, 1000, false, nullptr, vexo::PPT_Value,
                     FPT_Length, kBeamRowFailed};
// The heights of the two ends of a sloped beam's axis above the level plane. CreateSlopedBeamPath
// drives its two end distances with them; at the default 0 and 0 the axis lies flat.
const Row kOffsetRows[] = {
    {&GetParamDef_StartOffsetBuiltInParameter, kDouble, 0, true, nullptr, vexo::PPT_Value, FPT_Length, kBeamRowFailed},
    {&GetParamDef_EndOffsetBuiltInParameter, kDouble, 0, true, nullptr, vexo::PPT_Value, FPT_Length, kBeamRowFailed},
};
// The length default of 4000 equals the x at which "右" is made, so the length constraint agrees
// with the drawn planes from the start. Change one together with the other.
const Row kRectangularSectionRows[] = {
    {&GetParamDef_SectionTypeBuiltInParameter, kInt, 2, false, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
};
// A row of its own because the rectangular and T documents add it after the planes, while the
// customized document has it inside its main table.
const Row kHighFormworkRow{&GetParamDef_IsHighFormworkBuiltInParameter, kInt, 0, true, nullptr, vexo::PPT_Value, FPT_Length,
                           L"添加梁是否为高支模属性失败"};
// No width or height row: the section comes from an outline handed in by the caller, so there is
// no size parameter to drive the front and back planes with.
const Row kCustomizedRows[] = {
    {&GetParamDef_SectionTypeBuiltInParameter, kInt, 6, false, nullptr, vexo::PPT_Value, FPT_Length, kBeamRowFailed},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    kHighFormworkRow,
};
// The size defaults match the corners drawn in CreateModelTBeamProfile: breadth 600 is y from -300
// to 300, part 1 breadth 200 is y from -100 to 100, heights 200 and 400 are z from 0 to -200 and
// on to -600. Keep the two in step, or the first solve has to move the outline.
const Row kTBeamRows[] = {
    {&GetParamDef_SectionTypeBuiltInParameter, kInt, 5, false, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, nullptr, vexo::PPT_Formula, FPT_Length, kBeamRowFailed},
    {&GetParamDef_ProfileBreadthBuiltInParameter, kDouble, 600, false, nullptr, vexo::PPT_Value, FPT_Length, Steps::kRowFailed},
    {&GetParamDef_ProfileHeightPart1BuiltInParameter, kDouble, 200, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_ProfileBreadthPart1BuiltInParameter, kDouble, 200, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_ProfileHeightPart2BuiltInParameter, kDouble, 200, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_ProfileHeightPart3BuiltInParameter, kDouble, 400, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
    {&GetParamDef_ProfileBreadthOffsetBuiltInParameter, kDouble, 0, false, nullptr, vexo::PPT_Value, FPT_Length,
     Steps::kRowFailed},
};

// The beam's own planes, in the order made; "右", "后" and "前" carry its constraints.
enum BeamPlane { Right, Bottom, Back, Front };
// The rows must stay in the order of BeamPlane, since AddBeamFamilyReferencePlane indexes the
// created planes with that enum. The positions are starting values: "后" and "前" are made 400 apart
// and take their real distance from the width parameter.
const FamTemplateSteps::PlaneRow kBeamPlanes[] = {
    {L"右", {4000, 2500, 0}, {4000, -2500, 0}, Vector3d::UnitZ, vexo::PRTRP_Right, true, {-2500, -1000}, {2500, 400}},
    {L"底", {0, -2500, -600}, {0, 2500, -600}, Vector3d::UnitX, vexo::PRTRP_Bottom, true, {-2500, -400}, {2500, 4400}},
    {L"后", {-400, 200, 0}, {400, 200, 0}, Vector3d::UnitZ, vexo::PRTRP_Back, true, {-400, -1000}, {4400, 400}},
    {L"前", {-400, -200, 0}, {400, -200, 0}, Vector3d::UnitZ, vexo::PRTRP_Front, true, {-400, -1000}, {4400, 400}},
};

// The plan (x along the beam, y across it), the cross-section plane x = 0 (y across, z up) and the
// vertical plane y = 0 along the beam.
const vexo::Coordinate3d& kPlan = FamTemplateSteps::PlanSystem;
const vexo::Coordinate3d& kAcross = FamTemplateSteps::SideSystem;
const vexo::Coordinate3d& kAlong = FamTemplateSteps::FrontSystem;

// The caller owns the result. Where it feeds a constraint it is held in a local, so that the raw
// pointer handed over stays valid until the call has returned.
vexo::OwnerPtr<vexo::IGraphicsNodeReference> Reference(const vexo::ElementId& id, const vexo::GraphicsNodeId& node,
                                                        vexo::GraphicsNodeReferenceType type)
{
    return vexo::IGraphicsNodeReference::Create(id, node, type);
}

// The element id of the family parameter of a built-in definition; InvalidID after `missing`.
vexo::ElementId ParameterId(IFamilyManager* manager, FamTemplateSteps::BuiltInAccessor parameter, const wchar_t* missing)
{
    // Looked up by the definition's uid, unlike ParameterByName. The row that creates the
    // parameter must therefore have been added before this is called.
    const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinition(parameter()->GetUid());
    if (!definition) {
        VEXO_DEBUG_WARN(missing);
        return vexo::ElementId::InvalidID;
    }
    return definition->GetElementId();
}

// The family parameter of a built-in definition found by the definition's name, as the section
// builders look their sizes up; null after `missing`.
const IFamilyParameterDefinition* ParameterByName(IFamilyManager* manager, FamTemplateSteps::BuiltInAccessor parameter,
                                                  const wchar_t* missing)
{
    const IFamilyParameterDefinition* definition = manager->GetFamilyParameterDefinitionByName(parameter()->GetName());
    if (!definition) VEXO_DEBUG_WARN(missing);
    return definition;
}


using RectProfile = FamilySketch2D* (*)(vexo::IDocument*, const vexo::Coordinate3d&, vexo::ElementId, vexo::ElementId,
                                        vexo::ElementId);

// The rectangular section of the straight and the arc beam on the plane x = 0, its width and height
// driven by the family parameters of those names; null after "无法获得FamilyManager", "无法获得截面
// 宽度参数", "无法获得截面高度参数" or the profile's warnings and then `noSection`.
const FamilySketch2D* RectangularSection(vexo::IDocument* document, RectProfile profile, const wchar_t* noSection)
{
    // Manager and both parameters are looked up before `profile` runs, so a document without its
    // size rows gets no sketch at all rather than one that cannot be driven.
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return nullptr;
    }
    const IFamilyParameterDefinition* width =
        ParameterByName(manager, &GetParamDef_RectSectionWidthBuiltInParameter, L"无法获得截面宽度参数");
    if (!width) return nullptr;
    const IFamilyParameterDefinition* height =
        ParameterByName(manager, &GetParamDef_RectSectionHeightBuiltInParameter, L"无法获得截面高度参数");
    if (!height) return nullptr;
    // The invalid offset id makes the profile pin its top edge to the sketch's horizontal axis
    // instead of measuring it from the level plane.
    const FamilySketch2D* section =
        profile(document, kAcross, width->GetElementId(), height->GetElementId(), vexo::ElementId::InvalidID);
    if (!section) VEXO_DEBUG_WARN(noSection);
    return section;
}

// Regenerates the whole document, or the one element; false after "pRegenerator为空".
bool Regenerate(vexo::IDocument* document, const vexo::ElementId& element = vexo::ElementId::InvalidID)
{
    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return false;
    }
    // The default argument is the invalid id, so a call with the document alone regenerates
    // everything. The arc beam passes its sweep's id to limit the work to that element; the
    // extrusions and the sloped beam use the full run.
    if (element.GetIsValidId()) regenerator->RegenerateElement(element);
    else regenerator->RegenerateAll();
    return true;
}

// A sketch line, null after "pBodyLine为空".
IFamily2DSketchLine* BodyLine(vexo::IDocument* document, const FamilySketch2D* sketch, const IFamilySketchPlane* plane,
                              const Vector3d& start, const Vector3d& end)
{
    // The line belongs to the sketch and lies in its plane, so both ids are needed. Sketch and
    // plane are dereferenced here; callers test the sketch for null first.
    IFamily2DSketchLine* line = IFamily2DSketchLine::Create(document, sketch->GetElementId(), plane->GetElementId(), start, end);
    if (!line) VEXO_DEBUG_WARN(L"pBodyLine为空");
    return line;
}

// Holds the end `end` of `line` (1 start, 2 end) on the plane: the second lies on the first.
void EndOnPlane(vexo::IDocument* document, const vexo::IReferencePlane* plane, const IFamily2DSketchLine* line,
                vexo::GraphicsNodeReferenceType end, const FamilySketch2D* sketch, const IFamilySketchPlane* sketchPlane)
{
    // Tying both ends of a path to planes is what makes its length parametric. If "右" moves from x
    // = 4000 to 6000, the end point held on it follows and the path grows from 4000 to 6000.
    const auto onPlane = Reference(plane->GetElementId(), 1, vexo::GNRT_Whole);
    const auto atEnd = Reference(line->GetElementId(), 1, end);
    ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, onPlane.get(), atEnd.get(), sketchPlane->GetElementId(),
                                             sketch->GetElementId(), vexo::Coordinate3d());
}

} // namespace

// ---- beam documents ----

bool FamArchitectureTemplateUtility::InitSlopedBeamFamilyDocument(vexo::IDocument* document)
{
    // Adds the two offset rows and nothing else. It does not open the document, so
    // InitBeamFamilyDocument opens it first and calls this in place of adding the height row.
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return false;
    }
    return Steps::AddRows(document, kOffsetRows);
}

namespace {

using PlaneBuilder = bool (*)(vexo::IDocument*, vexo::ElementId);

// What every beam document takes after its own first rows: `rows`, the skeleton of planes with
// the width driven by the family parameter of `width` (null: left free), then `after`.
bool FinishBeamDocument(vexo::IDocument* document, std::span<const Row> rows, FamTemplateSteps::BuiltInAccessor width,
                        const wchar_t* noWidth, PlaneBuilder planes, const wchar_t* noPlanes, std::span<const Row> after)
{
    // The rows come first because both later steps look parameters up: the width just below, and
    // the length inside the plane builder. With the order reversed neither would be found.
    if (!Steps::AddRows(document, rows)) return false;
    vexo::ElementId widthId = vexo::ElementId::InvalidID;
    // With no accessor the id stays invalid, and the plane builder then leaves "前" and "后"
    // unconstrained. With an accessor, a parameter that cannot be found is a failure and not a
    // free width.
    if (width) {
        widthId = ParameterId(IFamilyManager::Get(document), width, noWidth);
        if (!widthId.GetIsValidId()) return false;
    }
    if (!planes(document, widthId)) {
        VEXO_DEBUG_WARN(noPlanes);
        return false;
    }
    // `after` may be empty, as it is for the customized beam. These rows are reached only once the
    // skeleton stands, so they are missing from a document whose planes failed.
    return Steps::AddRows(document, after);
}

} // namespace

bool FamArchitectureTemplateUtility::InitBeamFamilyDocument(vexo::IDocument* document, bool sloped)
{
    // The opening must succeed before any row is added; the short circuit keeps AddRows away from
    // a document that was not opened.
    if (!Steps::Open(document, kBeamOpening) || !Steps::AddRows(document, kFaceTagAndWidthRows)) return false;
    // A sloped document that lacks its offsets is no sloped document: its failure ends this one.
    if (sloped ? !InitSlopedBeamFamilyDocument(document) : !Steps::AddRows(document, {&kHeightRow, 1}))
        return false;
    // A single row is passed as a span of length one over the constant itself, which avoids a
    // one-element table. The constants live for the whole program, so the span cannot outlive
    // them.
    return FinishBeamDocument(document, kRectangularSectionRows, &GetParamDef_RectSectionWidthBuiltInParameter,
                              L"pFamParameterDefinition为空", &AddBeamFamilyReferencePlane, kNoBeamPlanes,
                              {&kHighFormworkRow, 1});
}

bool FamArchitectureTemplateUtility::InitArcBeamFamilyDocument(vexo::IDocument* document)
{
    // The arc beam's rows and planes are the straight beam's, in the same order.
    return InitBeamFamilyDocument(document, false);
}

bool FamArchitectureTemplateUtility::InitCustomizedProfileBeamFamilyDocument(vexo::IDocument* document)
{
    // The null width leaves the front and back planes at y = -200 and y = 200. The high-formwork
    // row is already in kCustomizedRows, hence the empty last span; passing it again would add it
    // twice.
    return Steps::Open(document, kBeamOpening) &&
           FinishBeamDocument(document, kCustomizedRows, nullptr, nullptr, &AddBeamFamilyReferencePlane, kNoBeamPlanes, {});
}

bool FamArchitectureTemplateUtility::InitModelTBeamFamilyDocument(vexo::IDocument* document)
{
    // The planes follow the flange breadth, not a rectangular width. At the default 600 they
    // settle at y = -300 and y = 300, which are the outer edges of the flange drawn by
    // CreateModelTBeamProfile.
    return Steps::Open(document, kBeamOpening) &&
           FinishBeamDocument(document, kTBeamRows, &GetParamDef_ProfileBreadthBuiltInParameter,
                              L"ProfileBreadthBuiltInParameter参数定义为空", &AddBeamFamilyReferencePlane, L"创建参照面失败",
                              {&kHighFormworkRow, 1});
}

bool FamArchitectureTemplateUtility::AddBeamFamilyReferencePlane(vexo::IDocument* document, vexo::ElementId widthParameterId)
{
    // Filled in table order and indexed by BeamPlane further down. The first plane that cannot be
    // made ends the function, so from here on none of the four entries is null.
    vexo::IReferencePlane* own[std::size(kBeamPlanes)] = {};
    for (std::size_t i = 0; i < std::size(kBeamPlanes); ++i)
        if (!(own[i] = FamTemplateSteps::CreatePlane(document, kBeamPlanes[i]))) return false;

    vexo::IReferencePlane* start = nullptr;
    vexo::IReferencePlane* centre = nullptr;
    // The list also holds the four planes just made; their types are right, bottom, back and
    // front, so none of the tests below picks them up. If several planes matched a test, the last
    // one would be kept.
    for (vexo::IReferencePlane* plane : GetAllReferencePlane(document)) {
        if (!plane) continue;
        const vexo::ProjectReferenceTypeOfReferencePlane type = plane->GetProjectReferenceType();
        if (plane->IsDefaultReferencePlane() && type == vexo::PRTRP_DefaultY) start = plane;
        // The plane that the beam is centred on. Its extent runs from -500 to 4500, which leaves
        // 500 beyond each end of the default length of 4000.
        if (type == vexo::PRTRP_DefaultX) {
            centre = plane;
            plane->SetMinPoint({-500, -1100});
            plane->SetMaxPoint({4500, 500});
        }
        if (type == vexo::PRTRP_DefaultZ) {
            plane->SetMinPoint({-500, -2500});
            plane->SetMaxPoint({4500, 2500});
        }
    }
    // The start plane is required because the length is measured from it. A missing centre plane
    // is tolerated: the width block below is then skipped and the result is still true.
    if (!start) {
        VEXO_DEBUG_WARN(L"默认的Y参照平面为空");
        return false;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return false;
    }

    // A distance between two planes, finished; null (after the toolkit's warning) when not made.
    auto distance = [document](const Vector3d& position, const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                               const vexo::IReferencePlane* b) {
        // The creating call demands a place for the dimension it makes, but only the constraint is
        // of use here. FinishCreation comes before the caller attaches a driving parameter.
        FamilyMultiDistanceDimension* dimension = nullptr;
        FamilyDistanceConstraint* constraint = FamTemplateUtility::createDistanceConstraint(
            document, position, kDimensionOffset, coordinate, a->GetElementId(), vexo::GNRT_Whole, 1, b->GetElementId(),
            vexo::GNRT_Whole, 1, dimension);
        if (constraint) constraint->FinishCreation();
        return constraint;
    };
    // Measured between "右" at x = 4000 and the start plane, so the first value equals the
    // parameter's default. Once driven, a new length changes this gap, and with it every path or
    // cut that is tied to the two planes.
    FamilyDistanceConstraint* length = distance({2000, 700, 0}, kPlan, own[Right], start);
    if (!length) return false;
    if (!FamTemplateSteps::Drive(document, length, GetParamDef_LineFamilyLengthBuiltInParameter()->GetUid(),
                                 L"pFamParameterDefinition为空"))
        return false;

    // Without a valid width id the two planes keep the positions they were made at. This is the
    // normal course for the customized beam and not an error.
    if (centre && widthParameterId.AsInt64() >= 0) {
        FamilyDistanceConstraint* width = distance({0, 0, 400}, kAcross, own[Back], own[Front]);
        if (!width) return false;
        width->SetDrivingParameterId(widthParameterId);
        // The width alone fixes the gap, not where it lies. Equal spacing keeps the centre plane
        // midway: for a width of 600 the planes go to y = -300 and 300, where the distance alone
        // would also allow -200 and 400.
        if (!FamTemplateSteps::EqualSpacing(document, {0, 0, -800}, kAcross, own[Front], centre, own[Back], 0.5,
                                            L"pMultiDistDim为空", L"pDistEqualConstraint为空"))
            return false;
    }
    return true;
}

// ---- beam bodies ----

void FamArchitectureTemplateUtility::CreateBeamBody(vexo::IDocument* document, bool tapered)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    // The tapered case leaves before any section is drawn. The straight beam gets a rectangular
    // section and then the extrusion that the customized and T beams use as well.
    if (tapered) {
        CreateTaperedBeamBody(document);
        return;
    }
    // The extrusion is not needed afterwards, and its failures are reported where they occur, so
    // the result is dropped.
    if (const FamilySketch2D* section = RectangularSection(document, &CreateRectBeamProfile, L"pSectionSketch为空"))
        CreateBeamBodyBySlopedExtrusion(document, section);
}

void FamArchitectureTemplateUtility::CreateTaperedBeamBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return;
    }
    // A tapered beam has no body of its own yet: only what it would need is checked.
    ParameterByName(manager, &GetParamDef_RectSectionWidthBuiltInParameter, L"无法获得截面宽度参数");
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateRectBeamProfile(vexo::IDocument* document,
                                                                      const vexo::Coordinate3d& coordinate,
                                                                      vexo::ElementId widthParameterId,
                                                                      vexo::ElementId heightParameterId,
                                                                      vexo::ElementId offsetParameterId)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return nullptr;
    }
    // "前" and "后" are only tested for presence, as proof that the beam's skeleton has been built;
    // the level plane is used again for the offset. Testing before the sketch is made keeps a
    // document without planes unchanged.
    const vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    if (!level || !Steps::FindPlane(document, L"前") || !Steps::FindPlane(document, L"后")) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return nullptr;
    }
    IFamilySketchPlane* plane = nullptr;
    // One call yields both objects: the sketch as the result, its plane through the last argument.
    // The plane is used only after the sketch has been found to be non-null.
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, coordinate, L"无法创建SketchPlane", L"无法创建Sketch", plane);
    if (!sketch) return nullptr;
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = plane->GetElementId();

    // Fixed world corners whatever the system: the bottom edge first, then the side at y = 150.
    const Vector3d corners[4] = {{0, -150, -600}, {0, 150, -600}, {0, 150, 0}, {0, -150, 0}};
    IFamily2DSketchLine* lines[4] = {};
    // Line i runs from corner i to the next one: 0 is the bottom at z = -600, 1 the side at y =
    // 150, 2 the top at z = 0 and 3 the side at y = -150. The constraints below rely on these
    // indices.
    if (!CreateRectangle(document, plane, sketch, corners, lines)) return nullptr;

    // A plane whose x axis stands vertical has its horizontal axis in node 1.
    const bool upright = vexo::Vector3dUtils::IsParallel(coordinate.X(), Vector3d::UnitZ, vexo::Constants::DOUBLE_EPS);
    // The horizontal axis holds the top edge and the vertical one is the line of symmetry. Mixing
    // up the two node ids would pin the top edge to the upright axis and centre the sides about
    // the level one.
    const vexo::GraphicsNodeId horizontal = upright ? 1 : 0;
    const vexo::GraphicsNodeId vertical = upright ? 0 : 1;

    // The top edge gets its height in one of two ways: fixed on the axis here, or at a driven
    // distance from the level plane at the end. Applying both would contradict itself for any
    // offset other than 0.
    if (!offsetParameterId.GetIsValidId()) {
        const auto axis = Reference(planeId, horizontal, vexo::GNRT_Whole);
        const auto top = Reference(lines[2]->GetElementId(), 1, vexo::GNRT_Whole);
        ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, axis.get(), top.get(), planeId, sketchId, coordinate);
    }
    // Measured from end to end of the bottom line, which is drawn from y = -150 to 150 and so
    // starts at 300. The driving parameter then replaces that value, for example with the default
    // 600.
    FamilyDistanceConstraint* width = FamTemplateUtility::CreateAndAddDistanceConstraint(
        document, coordinate, sketchId, planeId, {0, 0, -200}, lines[0]->GetElementId(), vexo::GNRT_StartPoint,
        lines[0]->GetElementId(), vexo::GNRT_EndPoint);
    // The same for the side at y = 150: it is drawn 600 high, from z = -600 to 0, and the height
    // parameter's default makes it 1000. As the top edge is held, the bottom moves down to z =
    // -1000.
    FamilyDistanceConstraint* height = FamTemplateUtility::CreateAndAddDistanceConstraint(
        document, coordinate, sketchId, planeId, {0, 0, -200}, lines[1]->GetElementId(), vexo::GNRT_StartPoint,
        lines[1]->GetElementId(), vexo::GNRT_EndPoint);
    if (!width || !height) {
        VEXO_DEBUG_WARN(L"pFamDistanceW或者pFamDistanceH为空");
        return nullptr;
    }
    // Both constraints are entered in the sketch by id before their parameters are attached. The
    // section's size thus depends on the two ids passed in, not on the drawn corners.
    sketch->AddConstraintId(width->GetElementId());
    sketch->AddConstraintId(height->GetElementId());
    width->SetDrivingParameterId(widthParameterId);
    height->SetDrivingParameterId(heightParameterId);

    // Keeps the side at y = -150 and the side at y = 150 equally far from the sketch's vertical
    // axis. The width constraint fixes only their distance, so without this the section could
    // slide sideways; with it a width of 600 gives -300 and 300.
    const FamilyDistanceRatioConstraint* centring =
        CreateEqualDistanceConstraint(document, {0, 0, -1000}, kDimensionOffset, sketchId, planeId, coordinate,
                                      lines[3]->GetElement(), 1, plane->GetElement(), vertical, lines[1]->GetElement(), 1);
    if (!centring) return nullptr;
    // The ratio constraint comes with a second, associated element, and the sketch has to know
    // both ids.
    sketch->AddConstraintId(centring->GetAssociatedElementId());
    sketch->AddConstraintId(centring->GetElementId());

    // The other way of placing the top edge: its distance from the level plane, driven by the
    // offset parameter. The pin to the axis was left out above for this case, so the edge is free
    // to move.
    if (offsetParameterId.GetIsValidId()) {
        FamilyDistanceConstraint* offset = FamTemplateUtility::CreateAndAddDistanceConstraint(
            document, coordinate, sketchId, planeId, {-100, 0, 0}, level->GetElementId(), vexo::GNRT_Whole,
            lines[2]->GetElementId(), vexo::GNRT_Whole);
        if (!offset) return nullptr;
        offset->SetDrivingParameterId(offsetParameterId);
    }
    return sketch;
}

IFamilySlopedExtrusion* FamArchitectureTemplateUtility::CreateBeamBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                                        const FamilySketch2D* sectionSketch)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc不存在");
        return nullptr;
    }
    if (!sectionSketch) {
        VEXO_DEBUG_WARN(L"横截面草图不存在");
        return nullptr;
    }
    // The common last step of the straight, customized and T beams. What differs between them is
    // the section alone; all of them take the same length parameter.
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    // Looked up by uid, so the length row must be in the document before a body is built. Each
    // beam document adds it with its main rows.
    IFamilyParameterDefinition* length = manager->GetFamilyParameterDefinition(GetParamDef_LineFamilyLengthBuiltInParameter()->GetUid());
    if (!length) {
        VEXO_DEBUG_WARN(L"线式族长度参数不存在");
        return nullptr;
    }
    double value = 0.0;
    // The length enters the extrusion as a number read at this moment: 4000 unless the parameter
    // has been given another value since the document was set up.
    manager->GetDoubleValue(length, value);
    IFamilySlopedExtrusion* extrusion =
        IFamilySlopedExtrusion::Create(document, kAcross, sectionSketch->GetElementId(), 0, 0, 0, value);
    if (!extrusion) {
        VEXO_DEBUG_WARN(L"pSlopedExtrusion为空!");
        return nullptr;
    }
    // The extrusion may have no profile sketch, in which case there is nothing to deactivate. It
    // is done before the regeneration, so that the new state is taken up by it.
    if (IFamilySketch2D* profile = extrusion->GetProfileSketch()) profile->SetActive(false);
    // A missing regenerator is warned about but does not turn the result into null: the extrusion
    // exists by then and is returned all the same.
    Regenerate(document);
    return extrusion;
}

// ---- arc beam ----

void FamArchitectureTemplateUtility::CreateArcBeamBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    IFamilySketchPlane* pathPlane = nullptr;
    FamilySketch2D* path = CreatePlaneAndSketch(document, kPlan, L"路径草图平面创建失败", L"路径草图创建失败！", pathPlane);
    if (!path) return;
    // The path is drawn as a straight line of the default length in the plan, starting at the
    // origin. The section is drawn on the plane x = 0, so it stands at the path's start.
    const IFamily2DSketchLine* line = BodyLine(document, path, pathPlane, {0, 0, 0}, {4000, 0, 0});
    if (!line) return;
    const vexo::IReferencePlane* start = Steps::FindPlane(document, L"左右中心");
    const vexo::IReferencePlane* right = Steps::FindPlane(document, L"右");
    if (!start || !right) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }
    // Start and end go to different planes, so the path takes its length from the distance between
    // them. Swapping the two would ask the line to turn round.
    EndOnPlane(document, start, line, vexo::GNRT_StartPoint, path, pathPlane);
    EndOnPlane(document, right, line, vexo::GNRT_EndPoint, path, pathPlane);

    // The same section as the straight beam's, with the same parameters; only the text of the
    // warning differs. The body is then a sweep along the path instead of an extrusion by a
    // number.
    const FamilySketch2D* section = RectangularSection(document, &CreateRectBeamProfile, L"profileSketch为空");
    if (!section) return;
    const IFamilySweep* sweep = FamTemplateSteps::Sweep(document, path, section, L"放样体创建失败! ");
    // Only the new sweep is regenerated here, in contrast to the extruded beams, which regenerate
    // the whole document.
    if (sweep) Regenerate(document, sweep->GetElementId());
}

// ---- customized-profile beam ----

FamilySketch2D* FamArchitectureTemplateUtility::CreateCustomizedProfileBeamProfile(vexo::IDocument* document,
                                                                                   const vexo::IPolyCurve* profile)
{
    // The outline's y axis up and its x axis towards -Y, on the plane x = 0 facing +X: a mirror.
    const vexo::Coordinate3d curves(Vector3d::Zero, {0, -1, 0}, Vector3d::UnitZ);
    // The first system says how to read the outline, the second where the sketch lies. An outline
    // point (100, 50) becomes 100 along -Y and 50 up, which is (0, -100, 50) in the model.
    return CreateCustomizedProfile(document, curves, kAcross, profile);
}

void FamArchitectureTemplateUtility::CreateCustomizedProfileBeamBody(vexo::IDocument* document, const vexo::IPolyCurve* profile)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    // The outline fixes the shape; what remains parametric through the shared extrusion step is
    // where the beam's length comes from.
    const FamilySketch2D* section = CreateCustomizedProfileBeamProfile(document, profile);
    if (!section) {
        VEXO_DEBUG_WARN(L"pSectionSketch为空");
        return;
    }
    CreateBeamBodyBySlopedExtrusion(document, section);
}

// ---- T beam ----

void FamArchitectureTemplateUtility::CreateModelTBeamBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    const FamilySketch2D* section = CreateModelTBeamProfile(document);
    if (!section) {
        VEXO_DEBUG_WARN(L"pSectionSketch为空");
        return;
    }
    // The T section is parametric by itself, as its sizes are driven inside the sketch. The
    // extrusion adds nothing but the length.
    CreateBeamBodyBySlopedExtrusion(document, section);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateModelTBeamProfile(vexo::IDocument* document)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    IFamilySketchPlane* plane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, kAcross, L"pProfileSketchPlane为空", L"pProfileSketch为空", plane);
    if (!sketch) return nullptr;
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = plane->GetElementId();
    // The same object as `sketch`, seen through the interface type that AddConstraint is given
    // below.
    const IFamilySketch2D* view = sketch;

    // Both planes must be found for the cross-section system before anything is drawn in the
    // sketch. The centre plane is used three times below: for the direction of the web's line, for
    // centring the flange and for the web's offset.
    const vexo::IReferencePlane* level = Steps::FindVisiblePlane(document, kAcross, L"上下中心");
    vexo::IReferencePlane* centre = Steps::FindVisiblePlane(document, kAcross, L"前后中心");
    if (!level || !centre) {
        VEXO_DEBUG_WARN(L"pTopBottomCenterPlane && pFrontBackCenterPlane为空");
        return nullptr;
    }

    // The web's centre line, parallel to the front-back centre plane and 1000 long.
    IFamily2DSketchLine* webLine = IFamily2DSketchLine::CreateAsReference(document, sketchId, planeId, {0, 0, 0}, {0, 0, -1000});
    // This line is a reference and not part of the outline. It gives the web a centre of its own
    // that can leave the beam's centre plane.
    if (!webLine) {
        VEXO_DEBUG_WARN(L"pFrontBackCenterLocationLine为空");
        return nullptr;
    }
    webLine->GetElement()->GetBasicInformation()->SetName(FamTemplateSteps::Translate(L"前后中心定位线"));
    // Keeps the line upright, so that its distance from the centre plane is one number along its
    // whole length. The web offset at the end depends on this.
    ConstraintUtility::AddConstraint(document, FCT_Parallel, centre->GetElementId(), vor::DRT_Whole, webLine->GetElementId(),
                                     vor::DRT_Whole, plane, view, -1);
    // Holds the distance between the line's own ends, 1000 as drawn. No parameter drives it,
    // because the length has no bearing on the section.
    if (!CreateDistanceConstraint(document, {-500, 0, 0}, kDimensionOffset, sketchId, planeId, kAcross, webLine->GetElement(), 1,
                                  vexo::GNRT_StartPoint, webLine->GetElement(), 1, vexo::GNRT_EndPoint))
        return nullptr;

    // Flange 600 by 200 on the level, web 200 by 400 below it, centred: the defaults.
    const Vector3d corners[8] = {{0, -300, 0},   {0, 300, 0},     {0, 300, -200},  {0, 100, -200},
                                 {0, 100, -600}, {0, -100, -600}, {0, -100, -200}, {0, -300, -200}};
    IFamily2DSketchLine* lines[8] = {};
    // Line i starts at corner i: 0 is the top, 1 and 7 the flange's sides at y = 300 and -300, 2
    // and 6 its undersides, 3 and 5 the web's sides at y = 100 and -100, 4 the bottom at z = -600.
    // The dimension table and the centring calls below use these numbers.
    if (!CreateProfileT(document, plane, sketch, corners, lines)) return nullptr;

    {
        // Fixes the top edge at the level of the sketch's x axis. The heights are measured from
        // this edge or from one that hangs on it, so without the pin the whole section could drift
        // up or down.
        const auto axis = Reference(planeId, IFamilySketchPlane::XAxisNodeId, vexo::GNRT_Whole);
        const auto top = Reference(lines[0]->GetElementId(), 1, vexo::GNRT_Whole);
        ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, axis.get(), top.get(), planeId, sketchId,
                                                 vexo::Coordinate3d());
    }
    ConstraintUtility::AddConstraint(document, FCT_Parallel, lines[2]->GetElementId(), vor::DRT_Whole, lines[6]->GetElementId(),
                                     vor::DRT_Whole, plane, view, -1);

    // A distance between two whole elements of the section, finished and driven by `parameter`.
    auto driven = [&](const Vector3d& position, vexo::IElement* a, vexo::IElement* b, FamTemplateSteps::BuiltInAccessor parameter,
                      const wchar_t* missing) -> FamilyDistanceConstraint* {
        // Null stands for either failure, a constraint that was not made or a parameter that could
        // not be attached, so callers need a single test. The constraint is finished before it is
        // driven.
        FamilyDistanceConstraint* constraint = CreateDistanceConstraint(document, position, kDimensionOffset, sketchId, planeId,
                                                                        kAcross, a, 1, vexo::GNRT_Whole, b, 1, vexo::GNRT_Whole);
        if (!constraint) return nullptr;
        constraint->FinishCreation();
        return FamTemplateSteps::Drive(document, constraint, parameter()->GetUid(), missing) ? constraint : nullptr;
    };
    struct Dimension {
        Vector3d position;
        int a, b;
        FamTemplateSteps::BuiltInAccessor parameter;
        const wchar_t* missing;
    };
    // `a` and `b` are indices into `lines`. As drawn, 7 to 1 measures 300 - (-300) = 600, 0 to 6
    // gives 200, 5 to 3 gives 200, 0 to 2 gives 200 and 2 to 4 gives -200 - (-600) = 400, the
    // defaults of the T beam's rows. Renumbering the corners means renumbering this table.
    const Dimension dimensions[] = {
        {{0, 0, 400}, 7, 1, &GetParamDef_ProfileBreadthBuiltInParameter, L"pBreadthParameter为空"},
        {{0, -500, -300}, 0, 6, &GetParamDef_ProfileHeightPart1BuiltInParameter, L"pHeight1Parameter为空"},
        {{0, 0, -800}, 5, 3, &GetParamDef_ProfileBreadthPart1BuiltInParameter, L"pBreadth1Parameter为空"},
        {{0, 400, -100}, 0, 2, &GetParamDef_ProfileHeightPart2BuiltInParameter, L"pHeight2Parameter为空"},
        {{0, 400, -100}, 2, 4, &GetParamDef_ProfileHeightPart3BuiltInParameter, L"pHeightFParameter为空"},
    };
    // The first dimension that fails ends the function with null, so a section is not handed on
    // with some of its sizes undriven.
    for (const Dimension& d : dimensions)
        if (!driven(d.position, lines[d.a]->GetElement(), lines[d.b]->GetElement(), d.parameter, d.missing)) return nullptr;

    // The flange centred on the centre plane, the web on its own centre line.
    CreateEqualDistanceConstraint(document, {0, 0, 500}, kDimensionOffset, sketchId, planeId, kAcross, lines[1]->GetElement(), 1,
                                  centre->GetElement(), 1, lines[7]->GetElement(), 1);
    // Centred on the web's line and not on the centre plane, so that the web can shift while the
    // flange stays. With the line at y = 50 and a web breadth of 200 the web's sides are at y =
    // -50 and 150.
    CreateEqualDistanceConstraint(document, {0, 0, 500}, kDimensionOffset, sketchId, planeId, kAcross, lines[3]->GetElement(), 1,
                                  webLine->GetElement(), 1, lines[5]->GetElement(), 1);

    // The distance between the centre plane and the web's line is the offset itself. Moving the
    // line is enough, because the centring above makes both sides of the web follow it.
    FamilyDistanceConstraint* webOffset = driven({-200, -500, 0}, centre->GetElement(), webLine->GetElement(),
                                                 &GetParamDef_ProfileBreadthOffsetBuiltInParameter, L"pBreadth1Parameter为空");
    if (!webOffset) return nullptr;
    // The offset may go to either side of the centre plane, and its default of 0 lies between the
    // two. The sign tells the sides apart; a bare distance of 50 would fit y = 50 and y = -50
    // alike.
    webOffset->EnableSignedDistance();
    return sketch;
}

// ---- sloped beam ----

FamilySketch2D* FamArchitectureTemplateUtility::CreateSlopedBeamPath(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    // The planes and the front view are fetched before the sketch is made, so a document that
    // lacks one of them gets no path sketch.
    const vexo::IReferencePlane* start = Steps::FindPlane(document, L"左右中心");
    const vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    const vexo::IReferencePlane* right = Steps::FindPlane(document, L"右");
    if (!start || !level || !right) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return nullptr;
    }
    const vexo::IModelView* front = vexo::OxaModelViewUtil::FindViewByBuiltinIndex(document, L"BMVI_Front");
    if (!front) {
        VEXO_DEBUG_WARN(L"无法获得ModelView");
        return nullptr;
    }
    IFamilySketchPlane* plane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, kAlong, L"无法创建SketchPlane", L"无法创建Sketch", plane, false);
    if (!sketch) return nullptr;
    const vexo::ElementId sketchId = sketch->GetElementId();
    const vexo::ElementId planeId = plane->GetElementId();
    const IFamilySketch2D* view = sketch;

    // The beam's own axis, drawn level. It is the middle one of three lines; the two extensions
    // added further down lengthen the path beyond it.
    IFamily2DSketchLine* axis = BodyLine(document, sketch, plane, {0, 0, 0}, {4000, 0, 0});
    if (!axis) return nullptr;
    // These hold the ends in the x direction only: a point on a vertical plane can still move up
    // and down. The two height distances below take away that freedom.
    EndOnPlane(document, start, axis, vexo::GNRT_StartPoint, sketch, plane);
    EndOnPlane(document, right, axis, vexo::GNRT_EndPoint, sketch, plane);

    // A distance in the sketch, drawn in the front view's work plane as it is when asked.
    auto distance = [&](const Vector3d& position, const vexo::ElementId& a, vexo::GraphicsNodeReferenceType typeA,
                        const vexo::ElementId& b, vexo::GraphicsNodeReferenceType typeB) {
        return FamTemplateUtility::CreateAndAddDistanceConstraint(document, vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(front),
                                                                 sketchId, planeId, position, a, typeA, b, typeB);
    };
    // From the level plane to the start point, with the end point done likewise below. With
    // offsets of 0 and 500 the axis rises from z = 0 at x = 0 to z = 500 at x = 4000.
    FamilyDistanceConstraint* startHeight =
        distance({-100, 0, 0}, level->GetElementId(), vexo::GNRT_Whole, axis->GetElementId(), vexo::GNRT_StartPoint);
    FamilyDistanceConstraint* endHeight =
        distance({4100, 0, 0}, level->GetElementId(), vexo::GNRT_Whole, axis->GetElementId(), vexo::GNRT_EndPoint);
    if (!startHeight || !endHeight) {
        VEXO_DEBUG_WARN(L"pFamDistanceExtS或者pFamDistanceExtE为空");
        return nullptr;
    }
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return nullptr;
    }
    // Works only in a document that has the two offset parameters, that is one set up as sloped.
    // In another beam document the lookup fails and no path is returned.
    if (!FamTemplateSteps::Drive(document, startHeight, GetParamDef_StartOffsetBuiltInParameter()->GetUid(),
                                 L"pFamParameterDefinition为空") ||
        !FamTemplateSteps::Drive(document, endHeight, GetParamDef_EndOffsetBuiltInParameter()->GetUid(),
                                 L"pFamParameterDefinition为空"))
        return nullptr;

    // 4000 more before the start and after the end, so that the cuts always find the sweep.
    IFamily2DSketchLine* before = BodyLine(document, sketch, plane, {-4000, 0, 0}, {0, 0, 0});
    if (!before) return nullptr;
    IFamily2DSketchLine* after = BodyLine(document, sketch, plane, {4000, 0, 0}, {8000, 0, 0});
    if (!after) return nullptr;
    // Joins the end of the first extension to the start of the axis, and the next call joins the
    // axis's end to the start of the second. When the offsets move an end of the axis, the
    // extension moves with it and the path stays unbroken.
    ConstraintUtility::AddConstraint(document, FCT_CoincidentPoints, axis->GetElementId(), vor::DRT_StartPoint,
                                     before->GetElementId(), vor::DRT_EndPoint, plane, view, -1);
    ConstraintUtility::AddConstraint(document, FCT_CoincidentPoints, axis->GetElementId(), vor::DRT_EndPoint,
                                     after->GetElementId(), vor::DRT_StartPoint, plane, view, -1);
    // Matched by index with `extensions`: the joint at x = 0 belongs to `before`, the one at x =
    // 4000 to `after`.
    const Vector3d anglePositions[] = {{0, 0, 0}, {4000, 0, 0}};
    IFamily2DSketchLine* extensions[] = {before, after};
    for (int i = 0; i < 2; ++i) {
        // The three lines are drawn in one straight run, and the angle, which no parameter drives,
        // holds each extension to the axis's direction. For a rise of 500 over 4000 the first
        // extension should start near x = -3969, z = -496, still in line with the axis.
        FamilyAngleConstraint* angle = CreateAngleConstraint(document, sketchId, planeId, plane->GetCoordinate(), axis->GetElement(),
                                                             1, vexo::GNRT_Whole, extensions[i]->GetElement(), 1, vexo::GNRT_Whole);
        if (!angle) return nullptr;
        angle->SetDimensionPosition(anglePositions[i]);
        angle->SetDimensionFlag(true);
        angle->SetDimensionMode(1);
        angle->SetDimensionRadius(100);
        angle->SetDimensionOffset(0);
    }
    // Measured between the extension's own ends, so it holds the drawn length of 4000 along the
    // slope. No parameter drives it; together with the joint and the angle it leaves the line no
    // freedom in the sketch.
    const FamilyDistanceConstraint* beforeLength = distance({-250, 0, 200}, before->GetElementId(), vexo::GNRT_StartPoint,
                                                            before->GetElementId(), vexo::GNRT_EndPoint);
    const FamilyDistanceConstraint* afterLength = distance({4250, 0, 200}, after->GetElementId(), vexo::GNRT_StartPoint,
                                                           after->GetElementId(), vexo::GNRT_EndPoint);
    if (!beforeLength || !afterLength) {
        VEXO_DEBUG_WARN(L"pFamDistanceExtS或者pFamDistanceExtE为空");
        return nullptr;
    }
    return sketch;
}

void FamArchitectureTemplateUtility::CreateSlopedBeamBody(vexo::IDocument* document, const FamilySketch2D* pathSketch,
                                                          const FamilySketch2D* profileSketch)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    if (!pathSketch) {
        VEXO_DEBUG_WARN(L"pathSketch为空");
        return;
    }
    if (!profileSketch) {
        VEXO_DEBUG_WARN(L"profileSketch为空");
        return;
    }
    // The sweep covers the extensions too, from about x = -4000 to 8000, and is trimmed
    // afterwards. Ends square to a sloping path would lean: for a rise of 500 over 4000 and a
    // depth of 600 by about 74. The vertical cuts make them plumb.
    const IFamilySweep* sweep = FamTemplateSteps::Sweep(document, pathSketch, profileSketch, L"放样体创建失败! ");
    if (!sweep) return;
    // Looked up by name as in CreateSlopedBeamPath. The start plane and "右" are the ones that hold
    // the path's axis, so the body is cut where the axis begins and ends.
    const vexo::IReferencePlane* level = Steps::FindPlane(document, L"上下中心");
    const vexo::IReferencePlane* centre = Steps::FindPlane(document, L"前后中心");
    vexo::IReferencePlane* start = Steps::FindPlane(document, L"左右中心");
    vexo::IReferencePlane* right = Steps::FindPlane(document, L"右");
    if (!level || !centre || !start || !right) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }

    // Each end is cut by the vertical plane through a reference line on the centre plane that is
    // aligned with the end's plane: the first keeps what lies beyond x = 0, the second what lies
    // before "右".
    struct Cut {
        vexo::IReferencePlane* plane;
        double x;
        bool keepAlongNormal;
        const wchar_t* noSplit;
    };
    // The normal side is kept at the start and dropped at the far end, so what is left lies
    // between x = 0 and x = 4000. Giving both rows the same flag would keep one of the overhangs.
    const Cut cuts[] = {{start, 0, true, L"splitForm为空"}, {right, 4000, false, L"splitResult为空"}};
    for (const Cut& cut : cuts) {
        IFamilyReferenceLine* line =
            IFamilyReferenceLine::CreateAsStraightLine(document, centre->GetElementId(), {cut.x, 0, 0}, {cut.x, 0, 1000}, 0);
        if (!line) {
            VEXO_DEBUG_WARN(L"pRefLine为空");
            return;
        }
        // Makes the cut parametric: when the length changes from 4000 to 6000, "右" moves, the line
        // moves with it and the far cut is made at 6000.
        if (!FamTemplateUtility::createEqualConstraint(document, kAlong, cut.plane->GetElement(), vexo::GNRT_Whole, 1,
                                                       line->GetElement(), vexo::GNRT_Whole, 1))
            return;
        // The reference names the plane that passes through the line, not the line itself, since a
        // split needs a surface to cut with.
        const auto through = vexo::IGraphicsNodeReference::Create(line->GetElementId(), IFamilyReferenceLine::PlaneThroughLineNodePath(),
                                                                  vexo::GNRT_Whole);
        // Both cuts act on the same sweep, each taking away one overhang. The body has its final
        // length only after the second.
        IFamilyPlaneSplitForm* split = IFamilyPlaneSplitForm::Create(document, through.get(), cut.keepAlongNormal, sweep->GetElementId());
        if (!split) {
            VEXO_DEBUG_WARN(cut.noSplit);
            return;
        }
        split->SetActive(false);
    }
    // One regeneration after both cuts. An early return from the loop skips it.
    Regenerate(document);
}

// ---- access for tests and the command-line host ----

bool FamArchitectureTemplateUtilityAccess::InitSlopedBeamFamilyDocument(vexo::IDocument* document)
{
    // The methods of this class hand their arguments on unchanged and give back what they get, so
    // the checks and warnings stay in FamArchitectureTemplateUtility. Keep the parameter lists of
    // the two classes in step.
    return FamArchitectureTemplateUtility::InitSlopedBeamFamilyDocument(document);
}

bool FamArchitectureTemplateUtilityAccess::AddBeamFamilyReferencePlane(vexo::IDocument* document, vexo::ElementId widthParameterId)
{
    // With an invalid width id the result is the skeleton with its length driven and its front and
    // back planes free, as in the customized beam.
    return FamArchitectureTemplateUtility::AddBeamFamilyReferencePlane(document, widthParameterId);
}

FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateRectBeamProfile(vexo::IDocument* document,
                                                                            const vexo::Coordinate3d& coordinate,
                                                                            vexo::ElementId widthParameterId,
                                                                            vexo::ElementId heightParameterId,
                                                                            vexo::ElementId offsetParameterId)
{
    // A valid offset id selects the driven top edge; the section builder of the straight and arc
    // beams passes an invalid one and gets the pinned edge. `coordinate` may be a system other
    // than the cross-section's, but the corners stay at x = 0.
    return FamArchitectureTemplateUtility::CreateRectBeamProfile(document, coordinate, widthParameterId, heightParameterId,
                                                                 offsetParameterId);
}

IFamilySlopedExtrusion* FamArchitectureTemplateUtilityAccess::CreateBeamBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                                              const FamilySketch2D* sectionSketch)
{
    // Null when the document, the section, the manager or the length parameter is missing, or when
    // the extrusion is not made. A section drawn by one of the profile methods can be passed
    // directly.
    return FamArchitectureTemplateUtility::CreateBeamBodyBySlopedExtrusion(document, sectionSketch);
}

FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateCustomizedProfileBeamProfile(vexo::IDocument* document,
                                                                                         const vexo::IPolyCurve* profile)
{
    return FamArchitectureTemplateUtility::CreateCustomizedProfileBeamProfile(document, profile);
}

FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateModelTBeamProfile(vexo::IDocument* document)
{
    // Returns the sketch alone; no body is made until it is passed to the extrusion step.
    return FamArchitectureTemplateUtility::CreateModelTBeamProfile(document);
}

FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateSlopedBeamPath(vexo::IDocument* document)
{
    // The returned sketch is meant as the path of CreateSlopedBeamBody and may be null, which that
    // method answers with a warning.
    return FamArchitectureTemplateUtility::CreateSlopedBeamPath(document);
}

void FamArchitectureTemplateUtilityAccess::CreateSlopedBeamBody(vexo::IDocument* document, const FamilySketch2D* pathSketch,
                                                                const FamilySketch2D* profileSketch)
{
    // Needs a document whose planes are in place and two finished sketches. Nothing is returned,
    // so a failure shows in the warnings alone.
    FamArchitectureTemplateUtility::CreateSlopedBeamBody(document, pathSketch, profileSketch);
}

} // namespace tesk
