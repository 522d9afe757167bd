/*
 * Builds and rebuilds the body of a family form. The constructor gives the element a regeneration
 * behaviour, which hands the regenerator a calculator keyed by the form's body data id; the
 * calculator asks the form for its inputs and, when run, calls RegenerateBody, which stores what
 * the form kind's MakeBody returns or keeps the reason for its failure. The formsketch functions
 * serve that building step: they read sketches, or a family instance's profile, into closed loops
 * or a path, and pass a readable reason back through `why`.
 */
#include "OxaModelFamily/FamilyFormBase.h"

#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoGeometryInterface/CurveChains.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/Family.h"
#include "VexoModel/IInstance.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>

namespace tesk {

const char* FamilyFormBase::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::FamilyFormBase");
    return type;
}

FamilyFormBase::FamilyFormBase()
{
    // Without this component the form would hand the regenerator no calculator, and its body would
    // not be rebuilt.
    if (vexo::ElementImpl* impl = GetElementImpl())
        impl->SetElementRegenerationComponent(this, std::make_unique<FamilyFormRegenerationBehavior>());
}

// Write calls this with false before a change and with true after it, so the change is bracketed
// by notifications; a member set outside Write goes unannounced.
void FamilyFormBase::Announce(bool post) const
{
    if (post) {
        vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
    } else {
        vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    }
}

RegenDataId FamilyFormBase::GetBodyDataId() const
{
    // The index is created once and shared by all forms; the element id tells them apart and is
    // what FamilyFormBodyCalculator::Form turns back into the form.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Body", L"FamilyForm");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

void FamilyFormBase::MarkBodyDataId() const
{
    if (vexo::IDocument* doc = GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetBodyDataId());
}

bool FamilyFormBase::IsVoidForm() const { return m_isVoid != 0; }

void FamilyFormBase::SetIsVoidForm(bool isVoid)
{
    Write([&] { m_isVoid = isVoid ? 1 : 0; });
}

void FamilyFormBase::Own(const vexo::ElementId& sketchId)
{
    if (IFamilySketch2D* sketch = formsketch::Sketch(GetDocument(), sketchId)) sketch->SetOwnerElementId(GetElementId());
}

void FamilyFormBase::RegenerateBody()
{
    std::wstring why;
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    if (vexo::FaultInjection::Get().ShouldFail("form-body")) why = L"the build was refused";
    else body = MakeBody(why);
    if (body) {
        m_failure.clear();
    } else {
        // A MakeBody that returns null without a reason still leaves a text here, so an empty
        // m_failure after a build means that it succeeded.
        m_failure = why.empty() ? std::wstring(L"the body could not be built") : why;
        vexo::HostJournal::Get().Record("form-body-failure", this, m_failure, GetElementId().AsInt64());
    }
    // Runs after a failure too: the null body then replaces the previous one, so no outdated shape
    // remains.
    SetGraphicsBRepBody(std::move(body));
}

void FamilyFormRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const vexo::IElement* owner = GetOwnerElement();
    const auto* form = owner ? vexo::QueryAs<FamilyFormBase>(owner->AsNdbObject()) : nullptr;
    if (!form || !calculators) return;
    calculators->AddCalculator(std::make_unique<FamilyFormBodyCalculator>(form->GetDocument(), form->GetBodyDataId()));
}

FamilyFormBase* FamilyFormBodyCalculator::Form() const
{
    // Looked up by id at each call instead of held as a pointer, since the form may be gone by
    // then; the callers then report no inputs and build nothing.
    return vexo::DocUtil::GetElement<FamilyFormBase>(GetDocument(), vexo::ElementId(GetRegenDataId().ObjectId));
}

void FamilyFormBodyCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
{
    if (const FamilyFormBase* form = Form()) form->ReportBodyInputs(ids);
}

void FamilyFormBodyCalculator::Execute()
{
    if (FamilyFormBase* form = Form()) form->RegenerateBody();
}

vexo::IElement* FamilyFormBodyCalculator::GetTargetElement() const { return Form(); }

namespace formsketch {

IFamilySketch2D* Sketch(vexo::IDocument* document, const vexo::ElementId& sketchId)
{
    return vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, sketchId);
}

// Curves that give no 2-D geometry are left out as well, so the result can be shorter than the
// sketch's own list, or empty.
std::vector<vexo::OwnerPtr<vexo::ICurve2d>> DrawnCurves(const IFamilySketch2D& sketch)
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    for (const IFamily2DSketchCurve* c : sketch.GetAllCurves())
        if (!c->IsReferenceLine() && c->GetCurveType() != FamilySketchCurveType::SlopeLine)
            if (vexo::OwnerPtr<vexo::ICurve2d> curve = c->GetCurve2d()) curves.push_back(std::move(curve));
    return curves;
}

namespace {

// The sketch `sketchId` with its plane's coordinates, or null with `why` when the sketch or its
// plane is gone; `what` names the sketch in the reason.
IFamilySketch2D* SketchInPlane(vexo::IDocument* document, const vexo::ElementId& sketchId, vexo::Coordinate3d& frame,
                               const wchar_t* what, std::wstring& why)
{
    IFamilySketch2D* sketch = Sketch(document, sketchId);
    IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    if (!plane) {
        why = std::wstring(L"the ") + what + (sketch ? L" sketch has no sketch plane" : L" sketch is gone");
        return nullptr;
    }
    frame = plane->GetCoordinate();
    return sketch;
}

// The drawn curves of the sketch in its plane's coordinates; false with `why` also when it has none.
bool ReadDrawnCurves(vexo::IDocument* document, const vexo::ElementId& sketchId, vexo::Coordinate3d& frame,
                     std::vector<vexo::OwnerPtr<vexo::ICurve2d>>& curves, const wchar_t* what, std::wstring& why)
{
    const IFamilySketch2D* sketch = SketchInPlane(document, sketchId, frame, what, why);
    if (!sketch) return false;
    curves = DrawnCurves(*sketch);
    if (curves.empty()) {
        why = std::wstring(L"the ") + what + L" sketch has no curves";
        return false;
    }
    return true;
}

// The pointers are borrowed: `curves` must outlive the result.
std::vector<const vexo::ICurve2d*> Views(const std::vector<vexo::OwnerPtr<vexo::ICurve2d>>& curves)
{
    std::vector<const vexo::ICurve2d*> out;
    for (const auto& c : curves) out.push_back(c.get());
    return out;
}

// The closed loops of `curves` as the polygon of `section`.
bool LoopsOf(const std::vector<vexo::OwnerPtr<vexo::ICurve2d>>& curves, Section& section, std::wstring& why)
{
    std::vector<vexo::OwnerPtr<vexo::IPolyCurve>> loops;
    std::wstring reason;
    if (!vexo::CurveChains::ChainLoops(Views(curves), loops, nullptr, &reason)) {
        why = L"the profile has no closed loop: " + reason;
        return false;
    }
    section.polygon = vexo::IPolygon::Create();
    for (auto& loop : loops) section.polygon->AddLoop(std::move(loop));
    // When this check fails, section.polygon still holds the rejected polygon, so a caller may use
    // the section on true alone.
    if (!section.polygon->IsValid()) {
        why = L"the profile's loops cross, touch or enclose nothing";
        return false;
    }
    return true;
}

// A curve of the plane (u, v) of `from` in the plane of `to`, the two planes parallel: `mirrored`
// when their normals are opposite, which turns the sense of arcs.
vexo::OwnerPtr<vexo::ICurve2d> Moved(const vexo::ICurve2d& curve, const vexo::Coordinate3d& from, const vexo::Coordinate3d& to,
                                      bool mirrored)
{
    // Goes through world coordinates and drops the local Z, which projects the point along the
    // normal of `to`; the distance between the two parallel planes therefore has no effect.
    const auto point = [&](const vexo::Vector2d& p) {
        const vexo::Vector3d local = to.GetLocalPoint(from.GetWorldPoint({p.X(), p.Y(), 0}));
        return vexo::Vector2d(local.X(), local.Y());
    };
    // Directions use the vector transforms, so that the planes' origins do not shift them.
    const auto direction = [&](const vexo::Vector2d& d) {
        const vexo::Vector3d local = to.GetLocalVector(from.GetWorldVector({d.X(), d.Y(), 0}));
        return vexo::Vector2d(local.X(), local.Y());
    };
    const double sense = mirrored ? -1.0 : 1.0;
    switch (curve.GetType()) {
    case vexo::Curve2dType::Line: return vexo::ILine2d::Create(point(curve.GetStartPoint()), point(curve.GetEndPoint()));
    case vexo::Curve2dType::Arc: {
        const auto& arc = static_cast<const vexo::IArc2d&>(curve);
        // An arc's angles count from its plane's X axis, so the start has to be turned as a
        // direction and measured again, while the span keeps its size and at most changes sign.
        // For planes with the same X and opposite normals, an arc from 30 degrees with span 90
        // starts at -30 and ends at -120, which is the old end of 120 seen with Y reversed.
        const vexo::Vector2d start = direction({std::cos(arc.GetStartAngle()), std::sin(arc.GetStartAngle())});
        const double startAngle = std::atan2(start.Y(), start.X()), span = sense * arc.GetSpan();
        return vexo::IArc2d::Create(point(arc.GetCenter()), arc.GetRadius(), startAngle, startAngle + span, span > 0);
    }
    case vexo::Curve2dType::Ellipse: {
        // The axis maps onto the axis; seen mirrored, the parameter runs the other way.
        const auto& e = static_cast<const vexo::IEllipse2d&>(curve);
        // Ellipse angles count from the ellipse's own axis, which is moved along with it, so they
        // need no new measuring: unmirrored they stay as they are, and mirrored a start of 30
        // degrees with span 90 becomes -30 with span -90.
        const double startAngle = sense * e.GetStartAngle(), span = sense * e.GetSpan();
        return vexo::IEllipse2d::Create(point(e.GetCenter()), direction(e.GetAxisDirection()), e.GetAxisRadius(),
                                        e.GetCrossRadius(), startAngle, startAngle + span, span > 0);
    }
    }
    return nullptr;
}

} // namespace

bool ReadSection(vexo::IDocument* document, const vexo::ElementId& sketchId, Section& section, std::wstring& why)
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    if (!ReadDrawnCurves(document, sketchId, section.frame, curves, L"profile", why)) return false;
    return LoopsOf(curves, section, why);
}

bool ReadInstanceSection(vexo::IDocument* document, const vexo::ElementId& sketchId, const vexo::ElementId& instanceId,
                         Section& section, std::wstring& why)
{
    // The sketch supplies just its plane here; its curves are not read, so it may be empty.
    if (!SketchInPlane(document, sketchId, section.frame, L"profile", why)) return false;
    const auto* instance = vexo::DocUtil::GetElement<vexo::IInstance>(document, instanceId);
    if (!instance) {
        why = L"the profile instance is gone";
        return false;
    }
    const auto* family = vexo::DocUtil::GetElement<vexo::Family>(document, instance->GetFamilyId());
    if (!family) {
        why = L"the profile instance's family is gone";
        return false;
    }
    const std::vector<vexo::OwnerPtr<vexo::ICurve2d>> profile = family->GetProfile();
    if (profile.empty()) {
        why = L"the profile instance's family has no profile";
        return false;
    }
    const vexo::Coordinate3d placement = instance->GetPlacement();
    // The dot product of the two unit normals is 1 when they face the same way and -1 when they
    // are opposite. Both pass, and a negative sign later makes Moved mirror the curves. Normals 60
    // degrees apart give 0.5, which is far from 1, and the instance is refused.
    const double facing = placement.Z().Dot(section.frame.Z());
    if (std::fabs(std::fabs(facing) - 1.0) > vexo::GeometryTolerances::PARALLEL_EPS) {
        why = L"the profile instance does not lie parallel to the sketch plane";
        return false;
    }
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    for (const vexo::OwnerPtr<vexo::ICurve2d>& c : profile) curves.push_back(Moved(*c, placement, section.frame, facing < 0));
    return LoopsOf(curves, section, why);
}

bool ReadPath(vexo::IDocument* document, const vexo::ElementId& sketchId, Path& path, std::wstring& why)
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    if (!ReadDrawnCurves(document, sketchId, path.frame, curves, L"path", why)) return false;
    std::wstring reason;
    // Unlike in LoopsOf, no polygon is made and checked: the chain itself is the result.
    if (!vexo::CurveChains::ChainPath(Views(curves), path.chain, nullptr, &reason)) {
        why = L"the path does not chain: " + reason;
        return false;
    }
    return true;
}

} // namespace formsketch

bool CanCreateForm(vexo::IDocument* document, const std::vector<vexo::ElementId>& sketchIds)
{
    if (!document) return false;
    for (const vexo::ElementId& id : sketchIds)
        if (!formsketch::Sketch(document, id)) return false;
    // Asked last, so that a request with a null document or an unknown sketch is refused before
    // the injected failure is consulted. An empty id list gets this far.
    return !vexo::FaultInjection::Get().ShouldFail("form-creation");
}

} // namespace tesk
