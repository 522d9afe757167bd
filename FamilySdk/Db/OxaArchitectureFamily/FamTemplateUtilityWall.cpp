// The wall family template and the built-in wall body it ends with.
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

#include <array>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
// Process types 3 and 4; the host gives them their meaning.
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
const wchar_t* const kRowsFailed = L"创建墙模板参数有问题";
const wchar_t* const kNoDefinition = L"pFamParameterDefinition为空";

// References instead of copies: binding one does not read the object, so the order in which static
// objects of different sources are constructed does not matter. The distance rows below take
// addresses through these names for the same reason.
const Coordinate3d& kXY = Steps::PlanSystem;
const Coordinate3d& kXZ = Steps::FrontSystem;
const Coordinate3d& kYZ = Steps::SideSystem;

// With the two face tags before them, five rows tried as one group; the length on its own after them.
const Steps::ParameterRow kWallRows[] = {
    {&GetParamDef_WallThicknessBuiltInParameter, kDouble, 200, false, kValue, FPT_Length, nullptr},
    {&GetParamDef_WallHeightBuiltInParameter, kDouble, 3000, true, kValue, FPT_Length, nullptr},
    {&GetParamDef_WallStructureTypeBuiltInParameter, kInt, 0, true, kValue, FPT_Length, nullptr},
};
// Carries its own failure text because it is added outside the group, whose rows share a single
// warning.
const Steps::ParameterRow kLengthRow = {&GetParamDef_LineFamilyLengthBuiltInParameter, kDouble, 4000, true, kFormula, FPT_Length,
                                        kRowsFailed};

// The planes by their part in the constraints: four made here, three of the document.
enum Slot { Right, Top, Back, Front, DefaultY, DefaultX, DefaultZ, SlotCount };

constexpr Vector3d kUp{0, 0, 1};
const Steps::PlaneRow kWallPlanes[] = {
    {L"右", {4000, 750, 0}, {4000, -750, 0}, kUp, vexo::PRTRP_Right, true, {-750, -400}, {750, 3400}},
    {L"顶", {0, -800, 3000}, {0, 800, 3000}, {1, 0, 0}, vexo::PRTRP_Top, true, {-800, -400}, {800, 4400}},
    {L"后", {-400, 100, 0}, {400, 100, 0}, kUp, vexo::PRTRP_Back, true, {-400, -400}, {4400, 3400}},
    {L"前", {-400, -100, 0}, {400, -100, 0}, kUp, vexo::PRTRP_Front, true, {-400, -400}, {4400, 3400}},
};
// The last field is the slot in which the scan puts the plane. DefaultY is the wall's start at x =
// 0, DefaultX its middle at y = 0 and DefaultZ its base at z = 0.
const Steps::DefaultPlaneRule kWallDefaults[] = {
    {vexo::PRTRP_DefaultY, true, Steps::DefaultPlaneRule::Both, {-2500, -500}, {2500, 3500}, DefaultY},
    {vexo::PRTRP_DefaultX, false, Steps::DefaultPlaneRule::Both, {-500, -500}, {4500, 3500}, DefaultX},
    {vexo::PRTRP_DefaultZ, false, Steps::DefaultPlaneRule::Both, {-500, -2500}, {4500, 2500}, DefaultZ},
};
// In the order they are checked.
const struct {
    Slot slot;
    const wchar_t* missing;
} kRequiredDefaults[] = {
    {DefaultY, L"默认的Y参照平面为空"}, {DefaultX, L"默认的X参照平面为空"}, {DefaultZ, L"默认的Z参照平面为空"}};

// Length, thickness, then (after the equal spacing of the thickness) height.
const Steps::DistanceRow kLength = {Right, DefaultY, {2000, 600, 0}, &kXY, &GetParamDef_LineFamilyLengthBuiltInParameter};
// The planes at y = 100 and y = -100 lie 200 apart, which is the value of the thickness row.
// Changing one number means changing the other.
const Steps::DistanceRow kThickness = {Back, Front, {-400, 0, 0}, &kXY, &GetParamDef_WallThicknessBuiltInParameter};
// Measured in the side system, from the top at z = 3000 down to the level plane, to match the
// height row's 3000.
const Steps::DistanceRow kHeight = {Top, DefaultZ, {0, 600, 1500}, &kYZ, &GetParamDef_WallHeightBuiltInParameter};

// The sloped top: a reference line in y = 0, each end held at its height above the level plane
// and on its end plane.
const Vector3d kLineStart{0, 0, 2000};
// The line rises by 500 over the wall's length of 4000. Both ends stay below the top plane at
// 3000, so the line runs through the body and not above it.
const Vector3d kLineEnd{4000, 0, 2500};
const struct {
    vexo::GraphicsNodeReferenceType end;
    // Where the height dimension is drawn: 500 outside the wall at either end, x = -500 and x =
    // 4500.
    Vector3d position;
    // The plane that holds this end along the wall: x = 0 for the start and the right plane, at x
    // = 4000, for the end. When the length changes, the line's end goes with the right plane.
    Slot endPlane;
} kLineEnds[] = {{vexo::GNRT_StartPoint, {-500, 0, 1000}, DefaultY}, {vexo::GNRT_EndPoint, {4500, 0, 1000}, Right}};

// ---- the body ----

constexpr const wchar_t* kSideNames[] = {L"左右中心", L"上下中心"};
// Looked up by name because the body can be built in a document whose planes were made earlier,
// with no slots to hand.
constexpr const wchar_t* kWallPlaneNames[] = {L"顶", L"前", L"后"};
constexpr const wchar_t* kRightName[] = {L"右"};

// Lines 0 bottom (z = 0), 1 at y = 100, 2 top (z = 3000), 3 at y = -100.
const Vector3d kSectionCorners[4] = {{0, -100, 0}, {0, 100, 0}, {0, 100, 3000}, {0, -100, 3000}};
const Vector3d kPathStart{0, 0, 0};
// The length of 4000 matches the right plane, on which this end is later placed.
const Vector3d kPathEnd{4000, 0, 0};

// A sketch and the plane it lies on, which are needed together wherever a constraint is
// registered. Both pointers are set once MakeSketch has returned true.
struct Sketch {
    IFamilySketchPlane* plane = nullptr;
    FamilySketch2D* sketch = nullptr;
};

// A sketch plane on `coordinate` lying on `referencePlane`, with a sketch on it.
bool MakeSketch(vexo::IDocument* document, const Coordinate3d& coordinate, const vexo::IReferencePlane* referencePlane,
                const wchar_t* noPlane, const wchar_t* noSketch, Sketch& out)
{
    // The order is fixed by the ids: the sketch is created from the id of its plane, and only then
    // can the plane be given the id of its sketch.
    out.plane = IFamilySketchPlane::Create(document, coordinate);
    if (!out.plane) {
        VEXO_DEBUG_WARN(noPlane);
        return false;
    }
    out.sketch = FamilySketch2D::Create(document, out.plane->GetElementId());
    if (!out.sketch) {
        VEXO_DEBUG_WARN(noSketch);
        return false;
    }
    out.plane->SetSketchId(out.sketch->GetElementId());
    // Fastens the sketch plane to a reference plane of the document, so that the sketch belongs to
    // that plane and not just to fixed coordinates.
    out.plane->SetReferencePlaneId(referencePlane->GetElementId());
    return true;
}

// A distance between two lines of the section, living in its sketch, driven by `uid`.
bool SectionDistance(vexo::IDocument* document, const Sketch& profile, const IFamily2DSketchLine* a,
                     const IFamily2DSketchLine* b, const Vector3d& position, const vexo::UniIdentity& uid)
{
    // Distance hands back two elements, the constraint as its result and the dimension through
    // this pointer. Both have to be tied to the sketch below.
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* constraint =
        Steps::Distance(document, position, 500, kYZ, {a->GetElementId()}, {b->GetElementId()}, dimension);
    if (!constraint) return false;
    constraint->FinishCreation();
    const vexo::ElementId planeId = profile.plane->GetElementId(), sketchId = profile.sketch->GetElementId();
    // Dimension and constraint each need the ids of the sketch plane and the sketch, and the
    // sketch in turn needs the ids of both. Leaving out one side would leave the link between them
    // incomplete.
    dimension->SetSketchPlaneId(planeId);
    dimension->SetSketchId(sketchId);
    constraint->SetSketchPlaneId(planeId);
    constraint->SetSketchId(sketchId);
    profile.sketch->AddConstraintId(dimension->GetElementId());
    profile.sketch->AddConstraintId(constraint->GetElementId());
    // Driving comes last, on a completed constraint that already belongs to its sketch. The result
    // decides whether the caller goes on with the body.
    return Steps::Drive(document, constraint, uid, kNoDefinition);
}

// The path's end `end` on the plane.
void PathEndOn(vexo::IDocument* document, const Sketch& path, const IFamily2DSketchLine* line, const vexo::IReferencePlane* plane,
               vexo::GraphicsNodeReferenceType end)
{
    // The reference to the plane takes it whole, the one to the line just the end given by the
    // caller. The constraint is recorded under the path's sketch plane and sketch.
    const auto onPlane = vexo::IGraphicsNodeReference::Create(plane->GetElementId(), 1, vexo::GNRT_Whole);
    const auto lineEnd = vexo::IGraphicsNodeReference::Create(line->GetElementId(), 1, end);
    ConstraintUtility::AddGeometryConstraint(document, FCT_LiesOn, onPlane.get(), lineEnd.get(), path.plane->GetElementId(),
                                             path.sketch->GetElementId(), Coordinate3d());
}

// The body cut along the document's only reference line, the part under it kept.
bool SplitAlongReferenceLine(vexo::IDocument* document, const IFamilySweep* sweep)
{
    // The line is searched for by category instead of being passed in, so the number found has to
    // be exactly one: with none there is nothing to cut along, and with two the choice would be
    // open.
    const auto lines = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
        document, vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true);
    if (lines.size() != 1) {
        VEXO_DEBUG_WARN(L"参照线有且只有一条");
        return false;
    }
    if (!lines.front()) {
        VEXO_DEBUG_WARN(L"参照线不能为空");
        return false;
    }
    // Refers not to the line itself but to the plane through it, since the split needs a surface
    // to cut with.
    const auto reference = vexo::IGraphicsNodeReference::Create(lines.front()->GetElementId(),
                                                                IFamilyReferenceLine::PlaneThroughLineNodePath(), vexo::GNRT_Whole);
    IFamilyPlaneSplitForm* split = IFamilyPlaneSplitForm::Create(document, reference.get(), false, sweep->GetElementId());
    if (!split) {
        VEXO_DEBUG_WARN(L"splitForm为空");
        return false;
    }
    split->SetActive(false);
    return true;
}

} // namespace

// Goes from parameters to planes, constraints, an optional sloping line and finally the body. The
// order is needed: the distances are driven by the parameters and refer to the planes, while the
// body looks up the same planes by name and follows them.
void FamTemplateUtility::InitWallFamilyDocument(vexo::IDocument* document, bool, bool slopedTop)
{
    IFamilyManager* manager = Steps::FamilyOf(document);
    if (!manager || !Steps::SetCoordinateSystemAndPlacement(manager, 4)) return;
    bool allMade = true;
    // Both loops feed one flag and call AddRow before &&, so all five rows are tried and a failure
    // in either loop gives the same single warning.
    for (const Steps::ParameterRow& row : Steps::FaceTagRows) allMade = Steps::AddRow(document, row) && allMade;
    for (const Steps::ParameterRow& row : kWallRows) allMade = Steps::AddRow(document, row) && allMade;
    if (!allMade) {
        VEXO_DEBUG_WARN(kRowsFailed);
        return;
    }
    if (!Steps::AddRow(document, kLengthRow)) return;

    std::array<vexo::IReferencePlane*, SlotCount> planes{};
    // Fills the first four slots by index, in the order of kWallPlanes. The last three are filled
    // by the scan from the slots in its rules.
    for (std::size_t i = 0; i < std::size(kWallPlanes); ++i)
        if (!(planes[i] = Steps::CreatePlane(document, kWallPlanes[i]))) return;
    if (!Steps::ScanDefaultPlanes(document, kWallDefaults, planes)) return;
    // The scan can succeed without having found each plane, so the three slots are checked one by
    // one before a constraint uses them.
    for (const auto& required : kRequiredDefaults)
        if (!planes[required.slot]) {
            VEXO_DEBUG_WARN(required.missing);
            return;
        }

    // The length goes from x = 0 to the right plane at 4000, the thickness from y = 100 to y =
    // -100. If the length fails, the thickness is not tried.
    if (!Steps::DrivenDistance(document, planes, kLength, kNoDefinition) ||
        !Steps::DrivenDistance(document, planes, kThickness, kNoDefinition))
        return;
    // The ratio is held in the section's system, the dimension drawn in plan.
    const Steps::Ref spacing[] = {Steps::Whole(planes[Front]), Steps::Whole(planes[DefaultX]), Steps::Whole(planes[Back])};
    // With the ratio 0.5 the plane y = 0 stays in the middle: a thickness of 300 puts front and
    // back at -150 and 150.
    if (!Steps::EqualSpacing(document, {4400, 0, 0}, kXY, kYZ, spacing, 0.5)) return;
    if (!Steps::DrivenDistance(document, planes, kHeight, kNoDefinition)) return;
    if (slopedTop) {
        // The line is made on the plane y = 0, and it must exist before the body is built, because
        // the split searches the document for it.
        IFamilyReferenceLine* line = IFamilyReferenceLine::CreateAsStraightLine(
            document, planes[DefaultX]->GetElementId(), kLineStart, kLineEnd, vexo::ElementCreationOptions::Normal);
        if (!line) {
            VEXO_DEBUG_WARN(L"创建参照线失败");
            return;
        }
        // Each end at its measured height above the level plane and aligned with its end plane.
        for (const auto& e : kLineEnds) {
            FamilyMultiDistanceDimension* dimension = nullptr;
            FamilyDistanceConstraint* height = Steps::Distance(document, e.position, 500, kXZ, {line->GetElementId(), e.end},
                                                               Steps::Whole(planes[DefaultZ]), dimension);
            if (!height) return;
            // No parameter is attached to this distance, unlike the wall's height. The ends
            // therefore keep 2000 and 2500 above the level plane when the wall's height parameter
            // changes.
            height->FinishCreation();
            createEqualConstraint(document, kXZ, planes[e.endPlane]->GetElement(), vexo::GNRT_Whole, 1, line->GetElement(), e.end,
                                  1);
        }
    }

    // The sloped top doubles as the request to split: the line made above is the one the body is
    // cut along.
    CreateBuiltInWallBody(document, GetParamDef_WallThicknessBuiltInParameter()->GetUid(), slopedTop);
}

// Sweeps a rectangular section along a straight path to form the wall. The caller chooses the
// parameter that drives the thickness, but the height is bound to the wall height parameter, which
// must exist in the family. With split set, the document must hold exactly one reference line.
void FamTemplateUtility::CreateBuiltInWallBody(vexo::IDocument* document, vexo::UniIdentity thicknessUid, bool split)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    std::vector<vexo::IReferencePlane*> list;
    if (!Steps::ListPlanes(document, list)) return;
    vexo::IReferencePlane* sides[2] = {};    // x = 0, z = 0
    vexo::IReferencePlane* wallPlanes[3] = {}; // none of them is used further; the wall must have them
    // The results come back in the order of the names, so sides[0] is the plane x = 0 and sides[1]
    // is z = 0.
    if (!Steps::FindPlanes(list, kSideNames, sides) || !Steps::FindPlanes(list, kWallPlaneNames, wallPlanes)) return;

    Sketch profile, path;
    // The section stands in the plane x = 0 and the path lies in z = 0, running along x. The path
    // thus leaves the section at a right angle.
    if (!MakeSketch(document, kYZ, sides[0], L"轮廓草图平面创建失败！", L"轮廓草图创建失败！", profile) ||
        !MakeSketch(document, kXY, sides[1], L"路径草图平面创建失败", L"路径草图创建失败！", path))
        return;

    IFamily2DSketchLine* lines[4] = {};
    if (!Steps::Section(document, profile.plane, profile.sketch, kSectionCorners, lines, 0, 1, kYZ)) return;
    if (!SectionDistance(document, profile, lines[3], lines[1], {0, 0, -400}, thicknessUid)) return;
    // Passed to EqualSpacing so that the spacing is kept with the section's sketch, as the two
    // section distances are.
    const Steps::SpacingSketch inProfile{profile.sketch, profile.plane->GetElementId()};
    // The middle of the spacing is the sketch plane's own Y axis, not a reference plane. It keeps
    // the two edges at equal distances from y = 0, and the section grows to both sides.
    const Steps::Ref spacing[] = {{lines[1]->GetElementId()},
                                  {profile.plane->GetElementId(), vexo::GNRT_Whole, IFamilySketchPlane::YAxisNodeId},
                                  {lines[3]->GetElementId()}};
    if (!Steps::EqualSpacing(document, {0, 0, 3400}, kYZ, kYZ, spacing, 0.5, &inProfile)) return;
    // Bottom and top edge, z = 0 and z = 3000, driven by the same parameter as the distance
    // between the wall's level and top planes, so section and planes change together.
    if (!SectionDistance(document, profile, lines[0], lines[2], {0, 600, 1500}, GetParamDef_WallHeightBuiltInParameter()->GetUid()))
        return;

    IFamily2DSketchLine* pathLine =
        IFamily2DSketchLine::Create(document, path.sketch->GetElementId(), path.plane->GetElementId(), kPathStart, kPathEnd);
    if (!pathLine) {
        VEXO_DEBUG_WARN(L"Create FamLine1 failed! ");
        return;
    }
    vexo::IReferencePlane* right[1] = {};
    if (!Steps::FindPlanes(list, kRightName, right)) return;
    // The path gets no length parameter of its own. Its start is held on x = 0 and its end on the
    // right plane, which the length parameter moves, so the swept body stretches with the wall.
    PathEndOn(document, path, pathLine, sides[0], vexo::GNRT_StartPoint);
    PathEndOn(document, path, pathLine, right[0], vexo::GNRT_EndPoint);

    IFamilySweep* sweep = Steps::Sweep(document, path.sketch, profile.sketch, L"pSweepWall为空! ");
    // The faces can be tagged only once the sweep exists. This is done on the uncut body, before
    // the split.
    if (!sweep || !Steps::TagWallFaces(document)) return;
    if (split && !SplitAlongReferenceLine(document, sweep)) return;

    vexo::IRegenerator* regenerator = document->GetRegenerator();
    if (!regenerator) {
        VEXO_DEBUG_WARN(L"pRegenerator为空");
        return;
    }
    // Comes last, when sweep, tags and the optional split are all in place. The earlier returns
    // leave without regenerating.
    regenerator->RegenerateAll();
}

} // namespace tesk
