// The toolkit's parts of the built-in families: the built-in window body with its opening, and
// the family based on a profile.
#include "BuiltInFamilies.h"
#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "OxaModelFamily/FamilyUtils.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/Family.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/ReferencePlaneUtils.h"

namespace tesk {

namespace {

using Steps = FamTemplateSteps;
using vexo::Vector3d;

// Corners in the front view's work plane (world x, 0, z); side k runs from corner k to k + 1, so
// sides 0 to 3 are bottom, right, top and left. Starting positions only: the solve moves the
// outer sides onto their planes and keeps the inner ones at the frame thickness inside.
const Vector3d kOuterCorners[4] = {{-750, 0, 0}, {750, 0, 0}, {750, 0, 1000}, {-750, 0, 1000}};
// Each inner corner lies 80 inside the outer corner of the same index, as in -750 + 80 = -670 and
// 1000 - 80 = 920. The shared order matters because the frame thickness is later applied between
// outer[side] and inner[side].
const Vector3d kInnerCorners[4] = {{-670, 0, 80}, {670, 0, 80}, {670, 0, 920}, {-670, 0, 920}};
// One position serves all four thickness dimensions; at x 1500 and z -200 it lies outside the
// starting outline.
const Vector3d kFrameDimensionPosition{1500, 0, -200};

// The values index the plane and line arrays, so their order must stay that of the corners: Right
// is 1 and runs from corner 1 (750, 0, 0) to corner 2 (750, 0, 1000).
enum Side { Bottom, Right, Top, Left };

// The rectangle helper hands its lines back through an array that callers fill with nulls first,
// so a side that was not made is still null here.
bool AllMade(IFamily2DSketchLine* const (&lines)[4])
{
    for (const IFamily2DSketchLine* line : lines)
        if (!line) return false;
    return true;
}

// The form's element regenerated, so that the form has its body.
void RegenerateOwner(const vexo::IElement* owner)
{
    owner->GetDocument()->GetRegenerator()->RegenerateElement(owner->GetElementId());
}

} // namespace

// Fills planes by Side with the planes visible in the given view. A failed lookup stops the loop
// with some entries possibly set, so the array may be used only after a true result.
bool FamTemplateUtility::FindWindowOutlinePlanes(vexo::IDocument* document, const vexo::Coordinate3d& view,
                                                 vexo::IReferencePlane* (&planes)[4])
{
    std::vector<vexo::IReferencePlane*> visible;
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, view, visible);
    // The bottom side is held by the plane named as the vertical centre, not by one named after
    // its side; the other three use the plane of their own side.
    const std::pair<Side, const wchar_t*> names[] = {{Left, L"左"}, {Right, L"右"}, {Top, L"顶"}, {Bottom, L"上下中心"}};
    for (const auto& [side, name] : names)
        if (!(planes[side] = GetReferencePlane(visible, Steps::Translate(name)))) {
            VEXO_DEBUG_WARN(L"无法获得参照平面");
            return false;
        }
    return true;
}

// Pairs planes[side] with sides[side], so both arrays must be indexed by Side. The frame and its
// opening both go through here, which keeps them on the same four planes.
void FamTemplateUtility::HoldWindowOutline(vexo::IDocument* document, vexo::IReferencePlane* const (&planes)[4],
                                           IFamily2DSketchLine* const (&sides)[4], FamilySketch2D* sketch,
                                           const IFamilySketchPlane* sketchPlane)
{
    for (Side side : {Left, Top, Right, Bottom})
        CreateAndAddCollineationConstraint(document, planes[side]->GetElementId(), sides[side]->GetElementId(), sketch,
                                           sketchPlane);
}

// Builds the frame from two rectangles, ties its ends to the wall's planes, cuts the opening and
// then solves. The wall thickness, the frame thickness and the named reference planes must already
// be in the document; a missing one ends the method at the step that needs it.
void FamTemplateUtility::CreateBuiltInWindowBody(vexo::IDocument* document)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDbDoc为空");
        return;
    }
    // This one value sets both depths: with 200, the frame runs from -100 to 100 and the opening
    // from -800 to 800.
    const double t = GetDoubleValueFromParameter(document, GetParamDef_WallThicknessBuiltInParameter()->GetUid());
    const vexo::Coordinate3d front = GetModelViewCoordinate3d(document, L"BMVI_Front");
    vexo::IReferencePlane* outline[4] = {};
    // Looked up before the sketch is created, so a document without the outline planes is left
    // with no half-built body.
    if (!FindWindowOutlinePlanes(document, front, outline)) return;

    FamilySketch2D* sketch = nullptr;
    IFamilySketchPlane* sketchPlane = nullptr;
    CreateFamSketchAndSketchPlaneBasedOnModelView(document, L"BMVI_Front", sketch, sketchPlane);
    if (!sketch || !sketchPlane) return; // warned
    IFamily2DSketchLine* outer[4] = {};
    CreateAndAddRectangle(document, sketchPlane, sketch, kOuterCorners, outer);
    if (!AllMade(outer)) return;
    HoldWindowOutline(document, outline, outer, sketch, sketchPlane);
    IFamily2DSketchLine* inner[4] = {};
    // The inner loop goes into the same sketch as the outer one, so a single extrusion takes both
    // as its profile.
    CreateAndAddRectangle(document, sketchPlane, sketch, kInnerCorners, inner);
    if (!AllMade(inner)) return;

    FamilyManager* manager = FamilyManager::Get(document);
    // A missing manager also gives a null definition, so the one test below covers both cases.
    IFamilyParameterDefinition* frameThickness =
        manager ? manager->GetParameterDefinition(GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter()->GetUid()) : nullptr;
    if (!frameThickness) {
        VEXO_DEBUG_WARN(L"获取框架参数失败! ");
        return;
    }
    // Each side gets its own distance constraint, but all four are driven by the same parameter,
    // so one value changes the frame evenly. The drawn distance of 80 is just where the solve
    // starts from.
    for (Side side : {Bottom, Right, Top, Left}) {
        FamilyDistanceConstraint* inset = CreateAndAddDistanceConstraint(
            document, front, sketch->GetElementId(), sketchPlane->GetElementId(), kFrameDimensionPosition,
            outer[side]->GetElementId(), vexo::GNRT_Whole, inner[side]->GetElementId(), vexo::GNRT_Whole);
        if (!inset) return; // warned
        inset->SetDrivingParameterId(frameThickness->GetElementId());
    }

    // The extrusion is centred on the sketch plane, half the wall thickness to each side.
    IFamilyExtrusion* frame = IFamilyExtrusion::Create(document, sketch->GetElementId(), -t / 2, t / 2);
    if (!frame) {
        VEXO_DEBUG_WARN(L"创建拉伸体失败! ");
        return;
    }
    vexo::IElement* owner = frame->GetOwnerElement();
    if (!owner) {
        VEXO_DEBUG_WARN(L"pOwnerElement为空! ");
        return;
    }
    sketch->SetActive(false);
    // The body test and the location lines below depend on this regeneration, so it must stay
    // ahead of them.
    RegenerateOwner(owner);
    // The interior and exterior planes are looked up in the base level view, while the outline
    // planes came from the front view.
    const vexo::Coordinate3d plan = GetModelViewCoordinate3d(document, L"BMVI_BaseLevel");
    if (!frame->GetBody()) {
        VEXO_DEBUG_WARN(L"无法得到拉伸体的Gbody");
        return;
    }
    // The end face sketch carries the named lines that stand for the two ends of the extrusion.
    // Its sketch plane is needed too, because both constraints are expressed in it.
    IFamilySketch2D* location = frame->GetEndFaceSketch();
    IFamily2DSketchCurve* bottomLine = location ? location->GetCurveByName(IFamilyExtrusion::BottomLocationLineName) : nullptr;
    IFamily2DSketchCurve* topLine = location ? location->GetCurveByName(IFamilyExtrusion::TopLocationLineName) : nullptr;
    const IFamilySketchPlane* locationPlane = location ? location->GetSketchPlane() : nullptr;
    if (!bottomLine || !topLine || !locationPlane) {
        VEXO_DEBUG_WARN(L"无法获得拉伸体定位线");
        return;
    }
    std::vector<vexo::IReferencePlane*> planes;
    vexo::ReferencePlaneUtils::GetVisibleReferencePlanes(document, plan, planes);
    vexo::IReferencePlane* interior = GetReferencePlane(planes, Steps::Translate(L"String_Family_Reference_Plane_Interior"));
    vexo::IReferencePlane* exterior = GetReferencePlane(planes, Steps::Translate(L"String_Family_Reference_Plane_Exterior"));
    if (!interior || !exterior) {
        VEXO_DEBUG_WARN(L"无法获得参照平面");
        return;
    }
    // The frame's two ends follow the wall's faces.
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, interior->GetElementId(), vor::DRT_Whole, topLine->GetElementId(),
                                     vor::DRT_Whole, locationPlane, location, -1);
    ConstraintUtility::AddConstraint(document, FCT_LiesOn, exterior->GetElementId(), vor::DRT_Whole,
                                     bottomLine->GetElementId(), vor::DRT_Whole, locationPlane, location, -1);

    // A copy is needed because CreateSubstraction takes a pointer to non-const corners. The
    // opening starts from the frame's outer rectangle, not the inner one.
    Vector3d openingCorners[4] = {kOuterCorners[0], kOuterCorners[1], kOuterCorners[2], kOuterCorners[3]};
    CreateSubstraction(document, L"BMVI_Front", openingCorners, t);
    // A single solve comes last, when the constraints of both the frame and the opening exist. A
    // failure is reported, but the elements stay in the document.
    if (FamilySolverHelper::SolveSketchOrDocument(document, nullptr, nullptr, nullptr) != OXA_SOLVE_SUCCESS)
        VEXO_DEBUG_WARN(L"解算失败! ");
}

// Cuts the opening with a sketch of its own, held on the same outline planes as the frame, so that
// both follow the window's size. The corners must be in Side order, since the sides are matched to
// planes by index.
void FamTemplateUtility::CreateSubstraction(vexo::IDocument* document, const std::wstring& viewName, vexo::Vector3d* corners,
                                            double depth)
{
    FamilySketch2D* sketch = nullptr;
    IFamilySketchPlane* sketchPlane = nullptr;
    CreateFamSketchAndSketchPlaneBasedOnModelView(document, viewName, sketch, sketchPlane);
    if (!sketch || !sketchPlane) return; // warned
    IFamily2DSketchLine* sides[4] = {};
    CreateAndAddRectangle(document, sketchPlane, sketch, corners, sides);
    if (!AllMade(sides)) return;
    vexo::IReferencePlane* outline[4] = {};
    if (!FindWindowOutlinePlanes(document, sketchPlane->GetCoordinate(), outline)) return;
    HoldWindowOutline(document, outline, sides, sketch, sketchPlane);

    // The void reaches four times the depth to each side of the sketch plane, well past the
    // frame's half depth: for 200 it spans 1600 against the frame's 200.
    IFamilyExtrusion* opening = IFamilyExtrusion::Create(document, sketch->GetElementId(), -4 * depth, 4 * depth);
    if (!opening) {
        VEXO_DEBUG_WARN(L"创建扣减体失败! ");
        return;
    }
    vexo::IElement* owner = opening->GetOwnerElement();
    if (!owner) {
        VEXO_DEBUG_WARN(L"pOwnerElement为空？ ");
        return;
    }
    sketch->SetActive(false);
    // Marked as a void before the regeneration, so that the element is regenerated in its final
    // role.
    opening->SetIsVoid(true);
    RegenerateOwner(owner);
}

// Sets the placement type, creates the built-in profile family, loads it into this document and
// records its type with the manager. Any failure ends the method, so the profile type is recorded
// only when every step before it has worked.
void FamTemplateUtility::InitFamilyBasedOnProfileFamilyDocument(vexo::IDocument* document, bool)
{
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return;
    }
    if (!Steps::SetOnExistingDefinition(manager, &GetParamDef_InstancePlacementTypeBuiltInParamter,
                                        vexo::NewOwnerPtr<vexo::ParameterValueInt>(6),
                                        L"InstancePlacementTypeBuiltInParamter参数定义为空"))
        return;
    // The profile family is created as a document of its own first; the returned path is what
    // LoadFamily reads below.
    const std::wstring path = BuiltInFamilies::CreateBuiltInProfileFamilyDocument(Steps::Translate(L"系统内置轮廓族"));
    std::wstring error;
    vexo::IElement* loaded =
        vexo::FamilyUtils::LoadFamily(document, vexo::LoadFamilyInfos(path, -1, -1, {}), error, nullptr, nullptr);
    // A failed load and a loaded element that is not a family both end up as null here.
    auto* family = loaded ? vexo::QueryAs<vexo::Family>(loaded->AsNdbObject()) : nullptr;
    if (!family) {
        VEXO_DEBUG_WARN(L"loadedFamily为空");
        return;
    }
    const std::vector<vexo::InstanceType*> types = family->GetInstanceTypes();
    // types[0] is taken without choosing, so the family must have exactly one type: none would
    // leave nothing to take, and several would make the pick arbitrary.
    if (types.size() != 1) {
        VEXO_DEBUG_WARN(L"InstanceType 数目不为1");
        return;
    }
    manager->SetBuiltInProfileInstanceType(types[0]->GetElementId());
}

} // namespace tesk
