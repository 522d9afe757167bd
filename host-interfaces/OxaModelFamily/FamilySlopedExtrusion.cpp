/*
 * Extrudes a profile sketch along a direction tilted away from the sketch's normal. Create checks
 * the numbers, makes the element and takes ownership of the sketch; MakeBody later reads the
 * sketch afresh as a section and builds the solid from it. The sketch is held by id and looked up
 * at each use, so the methods must cope with its absence. DirectionIn is shared by GetDirection
 * and MakeBody, which keeps the reported direction and the built one in agreement.
 */
#include "OxaModelFamily/FamilySlopedExtrusion.h"

#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"

#include <cmath>

namespace tesk {

IFamilySlopedExtrusion* IFamilySlopedExtrusion::Create(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                       const vexo::ElementId& sketchId, double startOffset, double tiltAboutX,
                                                       double tiltAboutY, double length)
{
    // Infinite or NaN input is refused before an element is made, so nothing is left in the
    // document. A zero length does pass here; MakeBody is what reports it.
    for (double v : {startOffset, tiltAboutX, tiltAboutY, length})
        if (!std::isfinite(v)) return nullptr;
    if (!coordinate.Origin().IsFinite() || !coordinate.X().IsFinite() || !coordinate.Y().IsFinite()) return nullptr;
    auto* form = CreateFormElement<FamilySlopedExtrusion>(document, {sketchId});
    if (!form) return nullptr;
    form->m_coordinate = coordinate;
    form->m_profileSketchId = sketchId;
    form->m_startOffset = startOffset;
    form->m_tiltAboutX = tiltAboutX;
    form->m_tiltAboutY = tiltAboutY;
    form->m_length = length;
    form->Own(sketchId);
    return form;
}

IFamilySketch2D* FamilySlopedExtrusion::GetProfileSketch() const
{
    return formsketch::Sketch(GetDocument(), m_profileSketchId);
}

// The result has length 1 for any angles, given in radians, so the start offset and the length are
// measured along the slope and not along the normal. Both angles zero give the frame's Z axis.
vexo::Vector3d FamilySlopedExtrusion::DirectionIn(const vexo::Coordinate3d& frame) const
{
    // The normal turned about Y by c, then about X by b: (sin c, -sin b cos c, cos b cos c).
    const double b = m_tiltAboutX, c = m_tiltAboutY;
    return frame.GetWorldVector({std::sin(c), -std::sin(b) * std::cos(c), std::cos(b) * std::cos(c)});
}

// Without a sketch or its plane, the direction is given in the axes of a default coordinate
// system.
vexo::Vector3d FamilySlopedExtrusion::GetDirection() const
{
    const IFamilySketch2D* sketch = GetProfileSketch();
    const IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    return DirectionIn(plane ? plane->GetCoordinate() : vexo::Coordinate3d());
}

void FamilySlopedExtrusion::ReportBodyInputs(std::vector<RegenDataId>& ids) const
{
    if (const IFamilySketch2D* profile = GetProfileSketch()) ids.push_back(profile->GetRegenDataId());
}

void FamilySlopedExtrusion::ReportParents(vexo::IElementParentReporter& reporter) const
{
    if (m_profileSketchId.GetIsValidId()) reporter.ReportParent(m_profileSketchId);
}

vexo::OwnerPtr<vexo::IGraphicsBRepBody> FamilySlopedExtrusion::MakeBody(std::wstring& why) const
{
    formsketch::Section section;
    if (!formsketch::ReadSection(GetDocument(), m_profileSketchId, section, why)) return nullptr;
    // The absolute value is tested, so a negative length is let through to the kernel.
    if (std::fabs(m_length) <= vexo::GeometryTolerances::POINT_EPS) {
        why = L"the extrusion has no length";
        return nullptr;
    }
    const vexo::Vector3d direction = DirectionIn(section.frame);
    // The dot product is cos b cos c. A tilt of pi/2 about either axis makes it zero, and the
    // sweep would then enclose no volume.
    if (std::fabs(direction.Dot(section.frame.Z())) <= vexo::GeometryTolerances::PARALLEL_EPS) {
        why = L"the direction lies in the profile's plane";
        return nullptr;
    }
    vexo::Coordinate3d frame = section.frame;
    // The polygon's points are relative to the frame, so moving the origin carries the whole
    // profile. With c = pi/6 and b = 0 the direction is (0.5, 0, 0.866), and an offset of 2 moves
    // the origin by (1, 0, 1.73) in the frame's axes.
    frame.SetOrigin(frame.Origin() + direction * m_startOffset);
    auto body = vexo::GBodyCreator::CreateExtrudeBody(frame, section.polygon.get(), direction, m_length, vexo::SweptFaceIds{});
    if (!body) why = L"the kernel could not extrude the profile";
    return body;
}

} // namespace tesk
