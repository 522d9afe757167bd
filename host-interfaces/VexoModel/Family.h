// A family loaded into a document (FamilyUtils::LoadFamily): the element that stands for a family
// saved elsewhere, with its name (the element's name) and its category, the instance types made
// from the family's types, and the family's profile (the outline its instances give, see
// IInstance). Like a family document's own family element it carries the category BICU_FAMILY and
// counts as a family or type element, not as content.
#pragma once

#include "VexoDatabase/NdbOwnedObjects.h"
#include "VexoGeometryInterface/ICurve2d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Element.h"
#include "VexoModel/RegenDataId.h"

#include <cstdint>
#include <vector>

namespace vexo {

class InstanceType;

// One curve of a family's profile, kept exactly: a line (start, end), an arc (centre, radius,
// start angle, span) or an ellipse arc (centre, axis direction, the radii along and across it,
// start angle, span).
class FamilyProfileCurve final : public NdbObjectSchematic {
    VEXO_NDB_HOST_CLASS(FamilyProfileCurve, "vexo::FamilyProfileCurve", NdbObjectSchematic,
                        L"3F8C21D6-5A47-4E9B-B013-7D6E2A94C862")
public:
    FamilyProfileCurve() = default;
    explicit FamilyProfileCurve(const ICurve2d& curve);
    // Null for a record of no kind the host knows (a damaged file).
    OwnerPtr<ICurve2d> ToCurve() const;

private:
    friend void RegisterModelClassSchemas();
    std::int32_t m_kind = 0; // Curve2dType
    Vector2d m_point;        // the start, or the centre
    Vector2d m_direction;    // the end, or the ellipse's axis direction
    double m_radius = 0.0;
    double m_crossRadius = 0.0;
    double m_startAngle = 0.0;
    double m_span = 0.0;
};

class Family final : public Element, public IFamilyOrTypeElement {
    VEXO_NDB_HOST_CLASS_STATICS(Family, "vexo::Family", L"3F8C21D6-5A47-4E9B-B013-7D6E2A94C851")
public:
    Family() = default;
    void* QueryObject(const char* classType) const override;

    UniIdentity GetFamilyCategory() const { return UniIdentity(m_familyCategory); }
    void SetFamilyCategory(const UniIdentity& category);
    // The instance types of this family in the document, in the order they were made.
    std::vector<InstanceType*> GetInstanceTypes() const;

    // The drawn curves of the family's profile sketch, in the coordinates of that sketch's plane;
    // empty for a family without one. Setting them marks GetProfileRdId.
    std::vector<OwnerPtr<ICurve2d>> GetProfile() const;
    void SetProfile(const std::vector<OwnerPtr<ICurve2d>>& curves);
    RegenDataId GetProfileRdId() const;

private:
    friend void RegisterModelClassSchemas();
    Guid m_familyCategory;
    NdbOwnerVector<FamilyProfileCurve> m_profile;
};

} // namespace vexo
