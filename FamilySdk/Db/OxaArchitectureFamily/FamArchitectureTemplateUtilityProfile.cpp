// Section outlines the beam and column templates draw: closed outlines of right angles from their
// corners, and a customized section copied from a chain of curves.
#include "FamArchitectureTemplateHelpers.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoMathInterface/Vector3dUtils.h"

namespace tesk {

namespace {

// A warning that names the outline function it stands for rather than the procedure.
void WarnAs(const char* function, int line, const wchar_t* message)
{
    // The line number is the one the caller passes in, while the name is that of the outline
    // function. A warning can therefore name CreateProfileL and give a line inside
    // CreateSquareOutline, where the check failed.
    vexo::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(__FILE__, line, function, message);
}

constexpr OutlinePair kParallelsL[] = {{0, 2}, {0, 4}, {1, 3}, {1, 5}};
constexpr OutlinePair kParallelsTZ[] = {{0, 2}, {0, 4}, {0, 6}, {1, 3}, {1, 5}, {1, 7}};

} // namespace

// Draws the lines, joins them end to start, then fixes their directions. The corners must go round
// the outline in order with a right angle at each, and `lines` must have room for as many entries
// as there are corners, since the sizes are not compared. When a line cannot be made, the earlier
// ones stay in the sketch and in `lines`.
bool CreateSquareOutline(const char* function, vexo::IDocument* document, IFamilySketchPlane* sketchPlane,
                         FamilySketch2D* sketch, std::span<const vexo::Vector3d> corners,
                         std::span<IFamily2DSketchLine*> lines, std::span<const OutlinePair> parallels)
{
    // The spans are tested by their data pointers because the wrappers turn a null array into an
    // empty span; the test catches that here, under the wrapper's name.
    if (!document || !sketchPlane || !sketch || corners.data() == nullptr || lines.data() == nullptr) {
        WarnAs(function, __LINE__, L"无效参数");
        return false;
    }
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        lines[i] = IFamily2DSketchLine::Create(document, sketch->GetElementId(), sketchPlane->GetElementId(), corners[i],
                                               corners[(i + 1) % n]);
        if (!lines[i]) {
            WarnAs(function, __LINE__, L"pFamLine为空");
            return false;
        }
    }
    const IFamilySketch2D* view = sketch;
    for (std::size_t i = 1; i <= n; ++i)
        ConstraintUtility::AddConstraintAsCoincidentPoints(document, lines[i - 1]->GetElementId(), vor::DRT_EndPoint,
                                                           lines[i % n]->GetElementId(), vor::DRT_StartPoint, sketchPlane, view);
    auto hold = [&](FamilyConstraintType type, const OutlinePair& p) {
        ConstraintUtility::AddConstraint(document, type, lines[p.a]->GetElementId(), vor::DRT_Whole,
                                         lines[p.b]->GetElementId(), vor::DRT_Whole, sketchPlane, view, -1);
    };
    for (const OutlinePair& p : parallels) hold(FCT_Parallel, p);
    hold(FCT_Perpendicular, {0, 1});
    return true;
}

// Needs six corners and room for six lines; a null pointer becomes a span of length 0 and is
// rejected with a warning. `__func__` is taken here so that the warning carries this function's
// name.
bool CreateProfileL(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines)
{
    return CreateSquareOutline(__func__, document, sketchPlane, sketch, {corners, corners ? 6u : 0u},
                               {lines, lines ? 6u : 0u}, kParallelsL);
}

bool CreateProfileT(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines)
{
    return CreateSquareOutline(__func__, document, sketchPlane, sketch, {corners, corners ? 8u : 0u},
                               {lines, lines ? 8u : 0u}, kParallelsTZ);
}

// Differs from the T only in the name it reports; the corner positions alone decide which of the
// two shapes is drawn.
bool CreateProfileZ(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines)
{
    return CreateSquareOutline(__func__, document, sketchPlane, sketch, {corners, corners ? 8u : 0u},
                               {lines, lines ? 8u : 0u}, kParallelsTZ);
}

// Redraws a chain of 2D curves as sketch lines, arcs and ellipses without adding constraints.
// `curveCoordinate` places the curves in space and `planeCoordinate` the sketch plane, so the two
// may differ. Null means that the arguments, the family manager, the plane or the sketch failed; a
// curve that cannot be copied only warns and is left out, so a returned sketch may be incomplete
// or empty.
FamilySketch2D* CreateCustomizedProfile(vexo::IDocument* document, const vexo::Coordinate3d& curveCoordinate,
                                        const vexo::Coordinate3d& planeCoordinate, const vexo::IPolyCurve* profile)
{
    if (!document || !profile) {
        VEXO_DEBUG_WARN(L"无效参数");
        return nullptr;
    }
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    IFamilySketchPlane* sketchPlane = nullptr;
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, planeCoordinate, L"pSketchPlane为空", L"pSketch为空", sketchPlane);
    if (!sketch) return nullptr;
    const vexo::ElementId planeId = sketchPlane->GetElementId(), sketchId = sketch->GetElementId();

    const vexo::Matrix4d world = curveCoordinate.GetWorldMatrix();
    // Points take the origin of the curve system into account and directions do not. With the
    // origin at (100, 0, 0) and unturned axes, (5, 0) becomes (105, 0, 0) as a point and stays (5,
    // 0, 0) as a direction.
    auto point = [&world](const vexo::Vector2d& p) {
        return vexo::Vector3dUtils::TransformPoint(world, {p.X(), p.Y(), 0.0});
    };
    auto direction = [&world](const vexo::Vector2d& d) {
        return vexo::Vector3dUtils::TransformVector(world, {d.X(), d.Y(), 0.0});
    };
    // The outline's own normal: an elliptic arc runs about it, however the plane faces.
    const vexo::Vector3d normal = vexo::Vector3dUtils::TransformVector(world, vexo::Vector3d::UnitZ);

    // Holds its own clones, released with the vector. A null curve keeps its place as a null
    // entry, so the loop below can warn about it.
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    for (int i = 0; i < profile->GetCurveCount(); ++i) {
        const vexo::ICurve2d* curve = profile->GetCurve(i);
        curves.push_back(curve ? curve->Clone() : nullptr);
    }
    for (const vexo::OwnerPtr<vexo::ICurve2d>& curve : curves) {
        if (!curve) {
            VEXO_DEBUG_WARN(L"pCurve2d为空");
            continue;
        }
        const auto* arc = dynamic_cast<const vexo::IArc2d*>(curve.get());
        const auto* ellipse = dynamic_cast<const vexo::IEllipse2d*>(curve.get());
        // `continue` ends the work on a handled curve, whether or not its element was made.
        // `break` is for a curve whose type and class disagree, and it falls to the warning after
        // the switch, as does a type with no case here.
        switch (curve->GetType()) {
        case vexo::Curve2dType::Line:
            if (!IFamily2DSketchLine::Create(document, sketchId, planeId, point(curve->GetStartPoint()),
                                             point(curve->GetEndPoint())))
                VEXO_DEBUG_WARN(L"pLine为空");
            continue;
        case vexo::Curve2dType::Arc:
            if (!arc) break;
            // The middle point settles which of the arcs between the two ends is meant, so neither
            // a radius nor a normal is passed.
            if (!IFamily2DSketchArc::Create(document, sketchId, planeId, point(arc->GetStartPoint()), point(arc->GetEndPoint()),
                                            point(arc->GetMiddlePoint())))
                VEXO_DEBUG_WARN(L"pArc为空");
            continue;
        case vexo::Curve2dType::Ellipse:
            if (!ellipse) break;
            // The end angle is the start plus the signed span, and the sign also sets the last
            // argument: a start of 1.0 with a span of -0.5 gives 1.0 to 0.5 and false.
            if (!IFamily2DSketchEllipse::Create(document, sketchId, planeId, point(ellipse->GetCenter()), normal,
                                                direction(ellipse->GetAxisDirection()), ellipse->GetAxisRadius(),
                                                ellipse->GetCrossRadius(), ellipse->GetStartAngle(),
                                                ellipse->GetStartAngle() + ellipse->GetSpan(), ellipse->GetSpan() > 0))
                VEXO_DEBUG_WARN(L"pEllipse为空");
            continue;
        }
        VEXO_DEBUG_WARN(L"不支持的线型");
    }
    return sketch;
}

} // namespace tesk
