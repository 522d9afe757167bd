/*
 * Keeps a family's category and profile as stored data and converts the profile from and to
 * geometry curves. SetProfile flattens curves into FamilyProfileCurve records, and GetProfile
 * builds new curves from them, so changing a returned curve does not change the family. Both
 * setters validate first and make their change between the pre-change and post-change notices.
 * SetProfile then marks the profile's regeneration datum.
 */
#include "VexoModel/Family.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/ILine2d.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/InstanceType.h"

namespace vexo {

void* Family::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<Family*>(this);
    if (classType == ClassType()) return self;
    // The cast yields the address of the IFamilyOrTypeElement base, which can differ from that of
    // the Family; a void pointer taken without it could not be read back as that interface.
    if (classType == IFamilyOrTypeElement::ClassType()) return static_cast<IFamilyOrTypeElement*>(self);
    return Element::QueryObject(classType);
}

void Family::SetFamilyCategory(const UniIdentity& category)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_familyCategory = category.GetGuid();
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

std::vector<InstanceType*> Family::GetInstanceTypes() const
{
    std::vector<InstanceType*> out;
    IDocument* document = GetDocument();
    if (!document) return out;
    for (IElement* e : document->GetElementsOfKind(InstanceType::ClassType()))
        if (auto* type = QueryAs<InstanceType>(e->AsNdbObject()); type && type->GetFamilyId() == GetElementId())
            out.push_back(type);
    return out;
}

FamilyProfileCurve::FamilyProfileCurve(const ICurve2d& curve) : m_kind(static_cast<std::int32_t>(curve.GetType()))
{
    switch (curve.GetType()) {
    case Curve2dType::Line:
        m_point = curve.GetStartPoint();
        // For a line this field holds the end point, not a direction: a line from (1, 2) to (4, 6)
        // stores (4, 6), and ToCurve passes both points to the line factory.
        m_direction = curve.GetEndPoint();
        break;
    case Curve2dType::Arc: {
        const auto& arc = static_cast<const IArc2d&>(curve);
        m_point = arc.GetCenter();
        m_radius = arc.GetRadius();
        m_startAngle = arc.GetStartAngle();
        m_span = arc.GetSpan();
        break;
    }
    case Curve2dType::Ellipse: {
        const auto& ellipse = static_cast<const IEllipse2d&>(curve);
        m_point = ellipse.GetCenter();
        m_direction = ellipse.GetAxisDirection();
        m_radius = ellipse.GetAxisRadius();
        m_crossRadius = ellipse.GetCrossRadius();
        m_startAngle = ellipse.GetStartAngle();
        m_span = ellipse.GetSpan();
        break;
    }
    }
}

OwnerPtr<ICurve2d> FamilyProfileCurve::ToCurve() const
{
    // A span of a whole turn ends where it starts, which the factories take as the whole curve.
    switch (static_cast<Curve2dType>(m_kind)) {
    case Curve2dType::Line: return ILine2d::Create(m_point, m_direction);
    // The sign of the span gives the sense of travel: start 0.5 with span -2 gives end -1.5 and
    // false as the last argument.
    case Curve2dType::Arc: return IArc2d::Create(m_point, m_radius, m_startAngle, m_startAngle + m_span, m_span > 0);
    case Curve2dType::Ellipse:
        return IEllipse2d::Create(m_point, m_direction, m_radius, m_crossRadius, m_startAngle, m_startAngle + m_span, m_span > 0);
    }
    return nullptr;
}

std::vector<OwnerPtr<ICurve2d>> Family::GetProfile() const
{
    std::vector<OwnerPtr<ICurve2d>> out;
    for (const auto& c : m_profile.Items())
        if (OwnerPtr<ICurve2d> curve = c->ToCurve()) out.push_back(std::move(curve));
    return out;
}

void Family::SetProfile(const std::vector<OwnerPtr<ICurve2d>>& curves)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    // The old records go first and null entries are then skipped, so an empty list leaves the
    // family without a profile.
    m_profile.Items().clear();
    for (const OwnerPtr<ICurve2d>& c : curves)
        if (c) m_profile.Items().push_back(NewOwnerPtr<FamilyProfileCurve>(*c));
    NdbDataChangeUtils::NotifyElementPostChange(this);
    if (IDocument* doc = GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetProfileRdId());
}

RegenDataId Family::GetProfileRdId() const
{
    // Made once, on the first call, and shared by all families; the element id in the result tells
    // their profiles apart.
    static const int index = IRegeneratorDataIdCreator::CreateRegenDataId(L"Profile", L"Family");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

} // namespace vexo
