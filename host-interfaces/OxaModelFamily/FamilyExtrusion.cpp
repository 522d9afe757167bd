/*
 * Sweeps a profile along its sketch plane's normal between two heights that are kept as drawn
 * reference lines. Creation adds a second sketch, the end face, upright on the profile plane, with
 * a bottom and a top line in it; later the heights are read back from these lines, and the stored
 * numbers serve when a line is gone. The form reports its sketches and profile instance as inputs,
 * and MakeBody reads a section, shifts it to the start and sweeps it.
 */
#include "OxaModelFamily/FamilyExtrusion.h"

#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/IInstance.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {

constexpr double kEps = vexo::GeometryTolerances::POINT_EPS;

// Where the location lines run along the profile's X axis: across the drawn curves, or a metre
// about the origin for a profile without any.
void ExtentAlongX(const IFamilySketch2D& profile, double& from, double& to)
{
    // The inverted limits let the first sampled point set both ends. Nine points per curve, at
    // steps of 1/8, approximate the extent; it only decides how long the location lines are drawn.
    from = HUGE_VAL;
    to = -HUGE_VAL;
    for (const IFamily2DSketchCurve* c : profile.GetAllCurves()) {
        if (c->IsReferenceLine()) continue;
        const vexo::OwnerPtr<vexo::ICurve2d> curve = c->GetCurve2d();
        for (int i = 0; curve && i <= 8; ++i) {
            const double x = curve->GetPointAt(i / 8.0).X();
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
    // The negated test also catches a profile without samples, where to - from is minus infinity,
    // and one of no width, such as a single line along Y.
    if (!(to - from > kEps)) {
        from = -500.0;
        to = 500.0;
    }
}

} // namespace

IFamilyExtrusion* IFamilyExtrusion::Create(vexo::IDocument* document, const vexo::ElementId& sketchId, double start,
                                           double end)
{
    if (!std::isfinite(start) || !std::isfinite(end)) return nullptr;
    auto* form = CreateFormElement<FamilyExtrusion>(document, {sketchId});
    if (!form) return nullptr;
    // The profile id has to be in place before MakeEndFace, which finds the profile's plane
    // through it.
    form->m_profileSketchId = sketchId;
    form->m_start = start;
    form->m_end = end;
    // A failed end face takes the half-made form with it, so the caller gets a complete extrusion
    // or null. Own(sketchId) comes after this, so the profile is not given a deleted form as its
    // owner.
    if (!form->MakeEndFace(start, end)) {
        vexo::DocUtil::DeleteElement(document, form->GetElementId());
        return nullptr;
    }
    form->Own(sketchId);
    return form;
}

bool FamilyExtrusion::MakeEndFace(double start, double end)
{
    vexo::IDocument* document = GetDocument();
    const IFamilySketch2D* profile = GetProfileSketch();
    const IFamilySketchPlane* profilePlane = profile ? profile->GetSketchPlane() : nullptr;
    if (!profilePlane) return false;
    const vexo::Coordinate3d& p = profilePlane->GetCoordinate();
    // The end-face plane shares the profile's origin and X and has the profile's normal as its
    // second axis, so a height along the extrusion is a Y in this plane. With start 0 and end 3000
    // the bottom line lies at Y 0 and the top one at Y 3000.
    IFamilySketchPlane* plane = IFamilySketchPlane::Create(document, vexo::Coordinate3d(p.Origin(), p.X(), p.Z()));
    if (!plane) return false;
    FamilySketch2D* sketch = FamilySketch2D::Create(document, plane->GetElementId());
    double from, to;
    ExtentAlongX(*profile, from, to);
    auto at = [&](double u, double v) { return p.Origin() + p.X() * u + p.Z() * v; };
    IFamily2DSketchLine* bottom =
        sketch ? IFamily2DSketchLine::CreateAsReference(document, sketch->GetElementId(), plane->GetElementId(), at(from, start),
                                                        at(to, start))
               : nullptr;
    IFamily2DSketchLine* top =
        bottom ? IFamily2DSketchLine::CreateAsReference(document, sketch->GetElementId(), plane->GetElementId(), at(from, end),
                                                        at(to, end))
               : nullptr;
    if (!top) {
        // The plane takes its sketch and the sketch's curves with it.
        vexo::DocUtil::DeleteElement(document, plane->GetElementId());
        return false;
    }
    plane->SetSketchId(sketch->GetElementId());
    bottom->GetElement()->GetBasicInformation()->SetName(BottomLocationLineName);
    top->GetElement()->GetBasicInformation()->SetName(TopLocationLineName);
    m_endFaceSketchId = sketch->GetElementId();
    m_bottomLineId = bottom->GetElementId();
    m_topLineId = top->GetElementId();
    Own(m_endFaceSketchId);
    return true;
}

IFamilySketch2D* FamilyExtrusion::GetProfileSketch() const { return formsketch::Sketch(GetDocument(), m_profileSketchId); }
IFamilySketch2D* FamilyExtrusion::GetEndFaceSketch() const { return formsketch::Sketch(GetDocument(), m_endFaceSketchId); }

IFamily2DSketchLine* FamilyExtrusion::GetBottomLocationLine() const
{
    return vexo::DocUtil::GetExternalObject<IFamily2DSketchLine>(GetDocument(), m_bottomLineId);
}

IFamily2DSketchLine* FamilyExtrusion::GetTopLocationLine() const
{
    return vexo::DocUtil::GetExternalObject<IFamily2DSketchLine>(GetDocument(), m_topLineId);
}

// Averages the two ends, so a line tilted from 2900 to 3100 counts as 3000.
double FamilyExtrusion::LinePosition(const vexo::ElementId& lineId, double kept) const
{
    const auto* line = vexo::DocUtil::GetExternalObject<Family2DSketchLine>(GetDocument(), lineId);
    return line ? 0.5 * (line->GetStartPoint2d().Y() + line->GetEndPoint2d().Y()) : kept;
}

double FamilyExtrusion::GetStart() const { return LinePosition(m_bottomLineId, m_start); }
double FamilyExtrusion::GetEnd() const { return LinePosition(m_topLineId, m_end); }

void FamilyExtrusion::SetProfileInstanceId(const vexo::ElementId& instanceId)
{
    Write([&] { m_profileInstanceId = instanceId; });
    MarkBodyDataId();
}

void FamilyExtrusion::ReportBodyInputs(std::vector<RegenDataId>& ids) const
{
    // The profile stays an input even with an instance set, since MakeBody still takes the frame
    // from its plane. The location lines lie in the end-face sketch, whose id stands for them
    // here.
    if (const IFamilySketch2D* profile = GetProfileSketch()) ids.push_back(profile->GetRegenDataId());
    if (const IFamilySketch2D* endFace = GetEndFaceSketch()) ids.push_back(endFace->GetRegenDataId());
    if (const auto* instance = vexo::DocUtil::GetElement<vexo::IInstance>(GetDocument(), m_profileInstanceId))
        instance->ReportPlacementInputs(ids);
}

void FamilyExtrusion::ReportParents(vexo::IElementParentReporter& reporter) const
{
    for (const vexo::ElementId& id : {m_profileSketchId, m_endFaceSketchId, m_bottomLineId, m_topLineId, m_profileInstanceId})
        if (id.GetIsValidId()) reporter.ReportParent(id);
}

void FamilyExtrusion::UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& deletedIds)
{
    // A line about to go leaves its place behind, so that the extrusion keeps its ends.
    if (deletedIds.count(m_profileInstanceId)) Write([&] { m_profileInstanceId = vexo::ElementId::InvalidID; });
    const bool bottom = deletedIds.count(m_bottomLineId) > 0, top = deletedIds.count(m_topLineId) > 0;
    if (bottom || top) {
        // Both positions are read before the ids are cleared, since LinePosition finds the lines
        // by id. If the bottom line was moved from 0 to 200 and then goes, m_start becomes 200; a
        // top line that stays still decides GetEnd, whatever m_end holds.
        const double start = GetStart(), end = GetEnd();
        Write([&] {
            m_start = start;
            m_end = end;
            if (bottom) m_bottomLineId = vexo::ElementId::InvalidID;
            if (top) m_topLineId = vexo::ElementId::InvalidID;
        });
    }
    MarkBodyDataId();
}

vexo::OwnerPtr<vexo::IGraphicsBRepBody> FamilyExtrusion::MakeBody(std::wstring& why) const
{
    formsketch::Section section;
    const bool read = m_profileInstanceId.GetIsValidId()
                          ? formsketch::ReadInstanceSection(GetDocument(), m_profileSketchId, m_profileInstanceId, section, why)
                          : formsketch::ReadSection(GetDocument(), m_profileSketchId, section, why);
    if (!read) return nullptr;
    const double start = GetStart(), length = GetEnd() - start;
    // The length is signed: an end below the start passes this test and gives a negative length.
    if (std::fabs(length) <= kEps) {
        why = L"the extrusion has no length: it starts where it ends";
        return nullptr;
    }
    vexo::Coordinate3d frame = section.frame;
    // The polygon is in frame coordinates, so moving the origin moves the whole section. With
    // start 200 and end 3000 it is placed 200 along the normal and swept by 2800.
    frame.SetOrigin(frame.Origin() + frame.Z() * start);
    auto body = vexo::GBodyCreator::CreateExtrudeBody(frame, section.polygon.get(), frame.Z(), length, vexo::SweptFaceIds{});
    if (!body) why = L"the kernel could not extrude the profile";
    return body;
}

} // namespace tesk
