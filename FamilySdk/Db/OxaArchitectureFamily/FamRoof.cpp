/*
 * Builds a roof solid from one boundary sketch and a thickness, and records whether the last
 * attempt gave a body. ComputeGRep checks the sketch, has GetRoofBody turn the outline, edge
 * offsets and slopes into lists for the builder, numbers the faces and edges of the result and
 * only then installs it. A miss on that way ends the attempt and leaves the earlier body in place.
 * The sketch is held by id alone and looked up on each use, so every user of it has to deal with a
 * null sketch.
 */
#include "FamRoof.h"

#include "FamRailing.h"
#include "FamRoofCalculators.h"
#include "FormRegeneration.h"
#include "OxaRoofBuilder.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamily2DSketchSlopeLine.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilySketchHelper.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoMathInterface/Vector3dUtils.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IElementParentReporter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tesk {

namespace {

using vexo::Constants;

// The slope arrow carried by the generic element `id`; null at the first miss.
IFamily2DSketchSlopeLine* GetFamilySketchSlopeLineOfGenericElement(vexo::IDocument* document, vexo::ElementId id)
{
    return vexo::DocUtil::GetExternalObject<IFamily2DSketchSlopeLine>(document, id);
}

// The parameter `definition` of the element that owns `curve`; null, with a warning, when the
// curve has no owner, the owner has no parameters, or it does not carry a valid one.
vexo::OwnerPtr<vexo::IParameter> BoundaryParameter(const IFamily2DSketchCurve& curve,
                                                   const vexo::IParameterDefinition* definition)
{
    vexo::IElement* owner = curve.GetOwnerElement();
    vexo::IElementParameters* parameters = owner ? owner->GetElementParameters() : nullptr;
    vexo::OwnerPtr<vexo::IParameter> parameter =
        parameters && definition ? parameters->GetParameterByUid(definition->GetUid()) : nullptr;
    // A missing parameter and an invalid one end alike. GetRoofBody gives up the whole body on
    // this null instead of assuming a height or slope for a single edge.
    if (!parameter || !parameter->IsValidParameter()) {
        VEXO_DEBUG_WARN(L"屋顶边界线参数定义不正确");
        return nullptr;
    }
    return parameter;
}

// A slope arrow's point in the sketch plane's coordinates.
vexo::Vector2d InPlane(const vexo::Coordinate3d& coordinate, const vexo::Vector3d& world)
{
    // The local Z is dropped, so an arrow point off the sketch plane counts as its projection
    // along the plane's normal.
    const vexo::Vector3d local = coordinate.GetLocalPoint(world);
    return {local.X(), local.Y()};
}

// A direction shorter than the length tolerance is no direction.
vexo::Vector2d Direction(vexo::Vector2d v)
{
    // Tested before Normalize, because a vector of almost no length has no meaningful unit vector.
    // The zero vector goes on to the builder as the arrow's direction.
    if (v.Length() <= Constants::DOUBLE_EPS) return vexo::Vector2d::Zero;
    v.Normalize();
    return v;
}

// Faces 0 .. F-1, then edges F .. F+E-1: the form finds its faces and edges by these ids. False,
// with a warning, at a face or edge the body does not give.
bool NumberFacesAndEdges(vexo::IGraphicsBRepBody& body)
{
    vexo::IBody* geometry = body.GetGeometry();
    // A body without geometry counts as 0 faces and 0 edges, so both loops are skipped and the
    // answer is true.
    const int faces = geometry ? geometry->GetFaceCount() : 0;
    const int edges = geometry ? geometry->GetEdgeCount() : 0;
    for (int i = 0; i < faces; ++i) {
        vexo::IFace* face = geometry->GetFace(i);
        if (!face) {
            VEXO_DEBUG_WARN(L"pFace无效");
            return false;
        }
        face->SetGraphicsNodeId(vexo::GraphicsNodeId(i));
    }
    for (int j = 0; j < edges; ++j) {
        vexo::IEdge* edge = geometry->GetEdge(j);
        if (!edge) {
            VEXO_DEBUG_WARN(L"pEdge无效");
            return false;
        }
        // Edge ids go on where the face ids stop, so no id is given twice: a box with 6 faces and
        // 12 edges gets 0 to 5 for its faces and 6 to 17 for its edges.
        edge->SetGraphicsNodeId(vexo::GraphicsNodeId(faces + j));
    }
    return true;
}

// The log is asked for again on each line. When there is none the line is dropped, so logging
// cannot stop a roof from being built.
void DumpLine(const std::wstring& line)
{
    if (vexo::LogFile* log = vexo::LogManager::CreateOrGetForWrite(std::wstring(), std::wstring(), false))
        log->DumpLine(line, true, true);
}

std::wstring Real(double value) { return vexo::StringUtil::ToWString(value, 20); }

std::wstring Whole(int value)
{
    std::wostringstream s;
    s << value;
    return s.str();
}

// Nothing is put between the name and the bracket, so callers bring their own colon and space: "X:
// " gives "X: (1, 0, 0)", apart from the number format.
std::wstring Point(const wchar_t* name, const vexo::Vector3d& v)
{
    return std::wstring(name) + L"(" + Real(v.X()) + L", " + Real(v.Y()) + L", " + Real(v.Z()) + L")";
}

} // namespace

FamRoof::FamRoof()
{
    SketchId = vexo::ElementId::InvalidID;
    m_isSuccessfullyUpdated = 0;
    InitializeObject();
}

void FamRoof::InitializeObject()
{
    // A start value only: in a family document the thickness calculator replaces it as soon as the
    // family holds a readable thickness.
    SetThickness(400);
    regen::InstallSketchFormComponents<FamRoofCopyStrategyComponent, FamRoofTransformationComponent,
                                       FamRoofRegenerationBehavior>(*this, GetClassId());
}

FamRoof* FamRoof::Create(vexo::IDocument* document, const vexo::ElementId& sketchId)
{
    if (!document) {
        VEXO_DEBUG_WARN(L"pDoc为空");
        return nullptr;
    }
    FamRoof* roof = vexo::DocUtil::CreateElement<FamRoof>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                                          vexo::UniIdentity(vexo::GuidUtils::GetInvalid()));
    if (!roof) {
        VEXO_DEBUG_WARN(L"无法创建FamRoof");
        return nullptr;
    }
    roof->GetBasicInformation()->SetCategoryUid(vexo::BuiltInCategoryUniIdentities::BICU_ROOF);
    // Has to come before GetSketch below, which looks the sketch up through this very id.
    roof->SetSketchId(sketchId);
    // The owner link is how a sketch finds its roof again.
    if (IFamilySketch2D* sketch = roof->GetSketch()) sketch->SetOwnerElementId(roof->GetElementId());
    // A project document has no family whose category could give the sub-category.
    const IFamilyManager* fm = IFamilyManager::Get(document);
    if (const IFamilyCategoryInfo* category = fm ? fm->GetCategoryInfo() : nullptr)
        roof->SetSubCategoryId__(category->GetCategoryUid());
    // No solid is built here; that happens in ComputeGRep, when the graphics calculator runs.
    return roof;
}

// The flag is stored as a number: the setter writes 0 or 1, and whatever is not 0 reads as true.
bool FamRoof::IsSuccessfullyUpdated() { return GetIsSuccessfullyUpdated__() != 0; }

void FamRoof::SetIsSuccessfullyUpdated(bool updated) { SetIsSuccessfullyUpdated__(updated ? 1 : 0); }

IFamilySketch2D* FamRoof::GetSketch() const
{
    vexo::IDocument* document = GetDocument();
    if (!document) return nullptr;
    const vexo::ElementId id = GetSketchId();
    // The constructor leaves the invalid id in place until a sketch is set, so this is an ordinary
    // state and gives no warning.
    if (!id.GetIsValidId()) return nullptr;
    return GetFamilySketchOfGenericElement(document, id);
}

std::vector<vexo::ElementId> FamRoof::GetProfileSketchIds() const { return {GetSketchId()}; }

FamRoof::EnRoofDataErrorType FamRoof::CheckDataIsValidDetailed() const
{
    const IFamilySketch2D* sketch = GetSketch();
    if (!sketch) return RDET_NoSketch;
    // Slope arrows are counted here, so a sketch that holds nothing but an arrow passes as valid.
    // It is left to the outline test in GetRoofBody, which works on the boundary curves alone.
    if (sketch->GetAllCurves().empty()) return RDET_NoCurve;
    return RDET_Valid;
}

bool FamRoof::CheckSketchDataIsValid(std::vector<IFamily2DSketchCurve*>& curves) const
{
    return CheckDataIsValidDetailed() == RDET_Valid;
}

bool FamRoof::CheckSketchDataIsValid() const
{
    // The list is only there to reach the virtual overload, so a class that overrides that one
    // changes this answer as well.
    std::vector<IFamily2DSketchCurve*> curves;
    return CheckSketchDataIsValid(curves);
}

void FamRoof::ReportParents(vexo::IElementParentReporter& reporter) const
{
    FamGeneralForm::ReportParents(reporter);
    // Not weak: deleting the sketch deletes the roof.
    reporter.ReportStrongParent(GetSketchId());
    regen::ReportFamilyParent(*this, reporter);
}

std::vector<IFamily2DSketchCurve*> FamRoof::GetRoofBoundaryCurves(const IFamilySketch2D* sketch) const
{
    // The sketch must not be null; GetRoofBody tests it first. The list is the function's own, so
    // the removal below does not touch the sketch.
    std::vector<IFamily2DSketchCurve*> curves = sketch->GetAllCurves();
    // remove_if keeps the order of the curves that stay. GetRoofBody relies on the finished list,
    // since it uses the merge map's indices as positions in it.
    curves.erase(std::remove_if(curves.begin(), curves.end(),
                                [](const IFamily2DSketchCurve* c) { return dynamic_cast<const IFamily2DSketchSlopeLine*>(c); }),
                 curves.end());
    return curves;
}

void FamRoof::GetSlopeArrowAngle(const IFamily2DSketchSlopeLine* line, double& angle) const
{
    // The definition mode, heights and angle are read from the implementation class, hence the
    // cast. When it fails, the caller's angle stays as it was.
    const auto* impl = dynamic_cast<const Family2DSketchSlopeLine*>(line);
    if (!impl) {
        VEXO_DEBUG_WARN(L"pSlopLineImpl为空");
        return;
    }
    switch (impl->GetDefinitionMode()) {
    case Family2DSketchSlopeLine::ByEndHeights:
        // Rise over the arrow's length: heights 0 and 1000 over a length of 1000 give atan2(1000,
        // 1000), which is pi/4. An arrow that falls gives a negative angle, and atan2 needs no
        // special case for a length of 0.
        angle = std::atan2(impl->GetEndHeight() - impl->GetStartHeight(),
                           (line->GetEndPoint() - line->GetStartPoint()).Length());
        break;
    case Family2DSketchSlopeLine::BySlopeAngle:
        angle = impl->GetSlopeAngle();
        break;
    // Another mode keeps the caller's value, which is the right angle that GetRoofBody starts
    // with.
    default:
        break;
    }
}

vexo::OwnerPtr<vexo::IGraphicsBRepBody> FamRoof::GetRoofBody(std::wstring* errorText)
{
    const IFamilySketch2D* sketch = GetSketch();
    if (!sketch) {
        VEXO_DEBUG_WARN(L"GetSketch()返回空指针");
        return nullptr;
    }
    const IFamilySketchPlane* plane = sketch->GetSketchPlane();
    if (!plane) {
        VEXO_DEBUG_WARN(L"草图平面为空");
        return nullptr;
    }
    const vexo::Coordinate3d coordinate = plane->GetCoordinate();
    const std::vector<IFamily2DSketchCurve*> curves = GetRoofBoundaryCurves(sketch);

    FamilySketchHelper helper;
    helper.SetCoordinate(coordinate);
    helper.SetCurves(curves);
    vexo::OwnerPtr<vexo::IPolygon> outline = vexo::IPolygon::Create();
    // The indices in this map are positions in the list given to SetCurves, so `curves` must stay
    // unchanged until the loop below has used them.
    FamilySketchHelper::MergeMap pieces;
    if (helper.GenMergedPolygon(outline.get(), pieces) != FSS_Valid || outline->GetLoopCount() < 1) {
        VEXO_DEBUG_WARN(L"屋顶轮廓线轮廓不合法");
        return nullptr;
    }
    const double thickness = GetThickness();

    // The lists differ in length. Ids and heights get one entry per piece of the outline, angles
    // one per piece of the outer loop, and slopeArrows one per arrow found there. An outer loop of
    // 4 pieces and an inner one of 3 give 7 ids, 7 heights and 4 angles.
    std::vector<int> coedgeIds;
    std::vector<double> heights;
    std::vector<double> angles;
    std::vector<vexo::SlopeArrowData> slopeArrows;
    for (const auto& [key, index] : pieces) {
        const IFamily2DSketchCurve* curve =
            index >= 0 && index < static_cast<int>(curves.size()) ? curves[static_cast<std::size_t>(index)] : nullptr;
        // An index outside the list comes out as null too. One such piece ends the build, because
        // skipping it would leave the lists an entry short of the outline's pieces.
        if (!curve) {
            VEXO_DEBUG_WARN(L"pBoundaryCurve为空");
            return nullptr;
        }
        coedgeIds.push_back(curve->GetCoedgeId());
        const vexo::OwnerPtr<vexo::IParameter> offset =
            BoundaryParameter(*curve, GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter());
        if (!offset) return nullptr;
        heights.push_back(offset->GetValueAsDouble());
        // Read before the loop test, so inner edges must carry this parameter as well, although
        // their answer is not used.
        const vexo::OwnerPtr<vexo::IParameter> defineSlope =
            BoundaryParameter(*curve, GetParamDef_RoofBoundaryCurveDefineSlopeBuiltInParameter());
        if (!defineSlope) return nullptr;
        const bool definesSlope = defineSlope->GetValueAsBool();
        // Only the outer loop's edges carry slopes.
        if (std::get<0>(key) != 0) continue;

        // Set anew for each piece. The right angle stands for no slope and remains when the edge
        // has neither an arrow nor a slope of its own, or when its arrow defines none.
        double angle = Constants::MATH_PI_2;
        const IFamily2DSketchSlopeLine* arrow =
            GetFamilySketchSlopeLineOfGenericElement(GetDocument(), curve->GetSlopeArrowId());
        // Two sources for one edge's slope are refused; neither takes precedence over the other.
        if (arrow && definesSlope) {
            VEXO_DEBUG_WARN(L"不能同时在屋顶边界线上和屋顶坡段箭头上定义坡度");
            return nullptr;
        }
        if (arrow) {
            vexo::SlopeArrowData data;
            // This piece's height is already in the list, so the size less 1 is its own position:
            // after the third height it is 3 - 1 = 2. The same number finds its id in coedgeIds.
            data.index = static_cast<int>(heights.size()) - 1;
            data.start = InPlane(coordinate, arrow->GetStartPoint());
            data.direction = Direction(InPlane(coordinate, arrow->GetEndPoint()) - data.start);
            GetSlopeArrowAngle(arrow, angle);
            // The angle is handed over twice: here with the arrow, and below in `angles` as the
            // slope of the edge.
            data.angle = angle;
            slopeArrows.push_back(data);
        } else if (definesSlope) {
            const vexo::OwnerPtr<vexo::IParameter> slope =
                BoundaryParameter(*curve, GetParamDef_RoofBoundaryCurveSlopeAngleBuiltInParameter());
            if (!slope) return nullptr;
            // An angle of 0 or a right angle defines no slope: the edge stands as a wall.
            const double v = slope->GetValueAsDouble();
            // With both tolerances, pi/6 is taken as it is, while 0, a negative angle or one
            // within ANGLE_EPS of pi/2 leaves the default. A slope of 0 therefore reaches the
            // builder as pi/2.
            if (vexo::MathUtils::IsGreaterThan(v, 0.0, Constants::ANGLE_EPS) &&
                vexo::MathUtils::IsLessThan(v, Constants::MATH_PI_2, Constants::ANGLE_EPS))
                angle = v;
        }
        angles.push_back(angle);
    }

    // Both values are fixed for every roof and named here so that the log and the builder receive
    // the same ones.
    const int eaveMode = 0;
    const double fascia = 0.0;
    // Written before the builder runs, so its input is on record even when no body comes out.
    DumpFamRoofData(coordinate, outline.get(), angles, heights, thickness, eaveMode, fascia, coedgeIds, slopeArrows);
    vexo::RoofBuilder builder(this, coordinate, outline.get(), angles, heights, thickness, errorText, eaveMode, fascia,
                              coedgeIds, slopeArrows);
    return builder.ReleaseResultBody();
}

void FamRoof::DumpFamRoofData(const vexo::Coordinate3d& coordinate, const vexo::IPolygon* outline,
                              const std::vector<double>& angles, const std::vector<double>& heights, double thickness,
                              int eaveMode, double fascia, const std::vector<int>& coedgeIds,
                              const std::vector<vexo::SlopeArrowData>& slopeArrows) const
{
    // Each label has its own line and its values follow, one line per entry. Lists are written
    // without a count, so the next label is what ends them.
    DumpLine(L"CCoordinates3d: ");
    DumpLine(Point(L"Origin: ", coordinate.Origin()));
    DumpLine(Point(L"X: ", coordinate.X()));
    DumpLine(Point(L"Y: ", coordinate.Y()));
    DumpLine(Point(L"Z: ", coordinate.Z()));
    DumpLine(L"polygon string: ");
    DumpLine(outline ? outline->ToString() : std::wstring());
    DumpLine(L"inAngles: ");
    for (double a : angles) DumpLine(Real(a));
    DumpLine(L"inHeights: ");
    for (double h : heights) DumpLine(Real(h));
    DumpLine(L"inThickness: ");
    DumpLine(Real(thickness));
    DumpLine(L"inEaveMode: ");
    DumpLine(Whole(eaveMode));
    DumpLine(L"inFascia: ");
    DumpLine(Real(fascia));
    DumpLine(L"inCoedgeIds: ");
    for (int id : coedgeIds) DumpLine(Whole(id));
    DumpLine(L"inSlopeArrows: ");
    for (const vexo::SlopeArrowData& a : slopeArrows)
        DumpLine(Whole(a.index) + L"; (" + Real(a.start.X()) + L", " + Real(a.start.Y()) + L"); (" +
                 Real(a.direction.X()) + L", " + Real(a.direction.Y()) + L"); " + Real(a.angle));
    // A line with a single space closes the record and sets it apart from the next build's.
    DumpLine(L" ");
}

void FamRoof::ComputeGRep()
{
    if (!CheckSketchDataIsValid()) {
        SetIsSuccessfullyUpdated(false);
        return;
    }
    std::wstring errorText;
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body = GetRoofBody(&errorText);
    // A regeneration that gets no body is no successful update; the last body and shape stay.
    if (!body || !NumberFacesAndEdges(*body)) {
        SetIsSuccessfullyUpdated(false);
        return;
    }
    // The body is given away here, so its faces and edges have to be numbered before this call.
    regen::InstallBody(*this, std::move(body), GetBasicInformation()->GetCategoryUid());
    // Set last, so that true is recorded only after the new body has been installed.
    SetIsSuccessfullyUpdated(true);
}

} // namespace tesk
