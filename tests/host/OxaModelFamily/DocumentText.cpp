/*
 * Turns the state of a family document into text, so that two documents can be compared as
 * strings. The small overloads write numbers, points, frames and ids in one fixed form, and
 * DocumentText builds on them: it walks the elements, tries each against a series of interfaces
 * and appends a labelled fragment for every one it answers to. The family parameters follow after
 * the last element. The text shows a difference just in the values written here, so a newly stored
 * property goes unnoticed until a fragment for it is added.
 */
#include "DocumentText.h"

#include "OxaFamilyService/Family2DSketchArc.h"
#include "OxaFamilyService/Family2DSketchEllipse.h"
#include "OxaFamilyService/Family2DSketchLine.h"
#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilyReferenceLine.h"
#include "OxaFamilyService/FamilySketchPlane.h"
#include "OxaFamilyService/IFamilyDimensionConstraint.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IEditMode.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/IModelView.h"
#include "VexoModel/IReferencePlane.h"

#include <sstream>

namespace familydoc {

namespace {

// Asks for 17 digits because 17 significant digits are enough to tell any two different doubles
// apart; with fewer, two nearby values could give the same text and a small change would be
// missed. The overloads for points and frames all end here, so they share this precision.
std::wstring N(double v) { return vexo::StringUtil::ToWString(v, 17); }
std::wstring N(const vexo::Vector2d& v) { return L"(" + N(v.X()) + L" " + N(v.Y()) + L")"; }
std::wstring N(const vexo::Vector3d& v) { return L"(" + N(v.X()) + L" " + N(v.Y()) + L" " + N(v.Z()) + L")"; }
std::wstring N(const vexo::Coordinate3d& c) { return N(c.Origin()) + N(c.X()) + N(c.Y()); }
std::wstring N(const vexo::ElementId& id) { return L"#" + std::to_wstring(id.AsInt64()); }
// No separator is needed because each id brings its own # sign: ids 3 and 7 give [#3#7], and an
// empty list gives []. The ids are not sorted, so two lists with the same ids in another order
// give different texts.
std::wstring N(const std::vector<vexo::ElementId>& ids)
{
    std::wstring s = L"[";
    for (const auto& id : ids) s += N(id);
    return s + L"]";
}

// Writes what all sketch curves share, then adds the part of the concrete class. A cast that does
// not fit gives null and adds nothing, so a curve of none of the three classes, such as a plain
// line, ends after its end points.
std::wstring Curve(const tesk::IFamily2DSketchCurve& c)
{
    std::wstring s = L" sketch " + N(c.GetSketchId()) + L" coedge " + std::to_wstring(c.GetCoedgeId()) + L" arrow " +
                     N(c.GetSlopeArrowId()) + (c.IsReferenceLine() ? L" reference" : L"") + L" from " + N(c.GetStartPoint()) +
                     L" to " + N(c.GetEndPoint());
    // An arc's sense is written as well as its angles, since the same two angles describe
    // different arcs when run counter-clockwise and clockwise.
    if (auto* a = dynamic_cast<const tesk::Family2DSketchArc*>(&c))
        s += L" arc " + N(a->GetCenter2d()) + N(a->GetRadius()) + L" " + N(a->GetStartAngle()) + L" " + N(a->GetEndAngle()) +
             (a->IsCounterClockwise() ? L" ccw" : L" cw");
    if (auto* e = dynamic_cast<const tesk::Family2DSketchEllipse*>(&c))
        s += L" ellipse " + N(e->GetAxis2d()) + N(e->GetAxisRadius()) + L" " + N(e->GetCrossRadius()) + L" " +
             N(e->GetStartAngle()) + L" " + N(e->GetEndAngle());
    if (auto* l = dynamic_cast<const tesk::Family2DSketchSlopeLine*>(&c))
        s += L" slope " + std::to_wstring(l->GetDefinitionMode()) + L" " + N(l->GetStartHeight()) + L" " + N(l->GetEndHeight()) +
             L" " + N(l->GetSlopeAngle());
    return s;
}

// Writes each reference as element id, slash, node path and reference type. Every path node is
// followed by a dot, which also parts the path from the type: element 5 with path 1, 2 and type 3
// gives #5/1.2.3, and with an empty path it gives #5/3.
std::wstring Refs(const std::vector<const vexo::IGraphicsNodeReference*>& refs)
{
    std::wstring s = L" refs";
    for (const vexo::IGraphicsNodeReference* r : refs) {
        s += L" " + N(r->GetElementId()) + L"/";
        for (const vexo::GraphicsNodeId& n : r->GetGraphicsNodeIdPath()) s += std::to_wstring(n.AsInt64()) + L".";
        s += std::to_wstring(r->GetGraphicsNodeReferenceType());
    }
    return s;
}

} // namespace

// Reads the document without changing it. The lines come in the order GetAllElements gives, so two
// documents with equal elements in a different order do not give equal texts. The document must
// not be null, as it is used at once.
std::wstring DocumentText(vexo::IDocument* document)
{
    std::wostringstream out;
    // The tests in this loop do not exclude one another. An element that answers to several
    // interfaces collects several fragments on its line, while one that answers to none still
    // shows its id, kind, name and category.
    for (vexo::IElement* e : document->GetAllElements()) {
        // Basic information is needed for every element, since name and category are read straight
        // from it. Constraint behaviour and parameters are optional and are left out when the
        // element gives null for them.
        const vexo::IElementBasicInformation* info = e->GetBasicInformation();
        out << N(e->GetElementId()) << L" " << vexo::StringUtil::ToWString(e->AsNdbObject()->ObjectKind()) << L" '"
            << info->GetName() << L"' " << vexo::GuidUtils::ToString(info->GetCategoryUid().GetGuid());
        if (const vexo::IElementConstraintBehavior* c = e->GetElementConstraintBehavior()) out << L" held " << N(c->GetConstraintIds());
        if (vexo::IElementParameters* params = e->GetElementParameters())
            for (const vexo::UniIdentity& uid : params->GetParameterUids())
                out << L" param " << params->GetParameterByUid(uid)->GetParameterValueStorage()->ToDisplayText();
        if (auto* p = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()))
            out << L" plane " << N(p->GetCoordinate()) << N(p->GetMinPoint()) << N(p->GetMaxPoint()) << L" type "
                << p->GetProjectReferenceType() << (p->IsDefaultReferencePlane() ? L" default" : L"") << L" kind "
                << p->GetReferenceKind();
        if (auto* v = vexo::QueryAs<vexo::IModelView>(e->AsNdbObject()))
            out << L" view " << v->GetBuiltInIndex() << N(v->GetWorkPlaneCoordinate()) << N(v->GetWorkPlaneId());
        if (auto* m = vexo::QueryAs<vexo::IEditMode>(e->AsNdbObject()))
            out << L" mode " << m->GetEditModeType() << (m->IsEditing() ? L" editing " : L" idle ") << N(m->GetEditedElementId());
        const vexo::ElementId id = e->GetElementId();
        // From here some types are looked up by document and id instead of being queried from the
        // element object, so both kinds of lookup take part in the same line.
        if (auto* p = vexo::DocUtil::GetExternalObject<tesk::FamilySketchPlane>(document, id))
            out << L" sketch plane " << N(p->GetCoordinate()) << N(p->GetSketchId()) << N(p->GetReferencePlaneId());
        if (auto* s = vexo::DocUtil::GetExternalObject<tesk::FamilySketch2D>(document, id))
            out << L" sketch on " << N(s->GetSketchPlaneId()) << L" curves " << N(s->GetCurveIds()) << L" constraints "
                << N(s->GetConstraintIds()) << L" owner " << N(s->GetOwnerElementId()) << (s->IsActive() ? L" active" : L" inactive");
        if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamily2DSketchCurve>(document, id)) out << Curve(*c);
        // Centre and radius are written for an arc alone; a straight reference line shows just its
        // plane and end points. The word hidden marks the inactive case, so an active line carries
        // no mark.
        if (auto* r = vexo::DocUtil::GetExternalObject<tesk::FamilyReferenceLine>(document, id))
            out << L" reference line on " << N(r->GetWorkPlaneId()) << N(r->GetStartPoint2d()) << N(r->GetEndPoint2d())
                << (r->IsArc() ? L" arc " + N(r->GetCenter2d()) + N(r->GetRadius()) : L"") << (r->IsActive() ? L"" : L" hidden");
        if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(document, id))
            out << L" constraint " << c->GetConstraintType() << L" in " << N(c->GetSketchId()) << N(c->GetSketchPlaneId())
                << N(c->GetCoordinate()) << Refs(c->GetReferences());
        if (auto* d = vexo::DocUtil::GetExternalObject<tesk::IFamilyDimensionConstraint>(document, id)) {
            // The value is written just when the measure says it was measured. Otherwise the word
            // unmeasured stands in its place, so a leftover number in an unmeasured dimension
            // cannot make two texts differ.
            const tesk::FamilyDimensionMeasure& m = d->GetMeasure();
            out << L" driven by " << N(d->GetDrivingParameterId()) << L" shown by " << N(d->GetAssociatedElementId())
                << (d->IsCreationFinished() ? L" finished" : L"") << (d->IsSignedDistance() ? L" signed" : L"")
                << (m.measured ? L" holds " + N(m.value) : L" unmeasured") << L" " << m.side << L" " << m.rayA << L" " << m.rayB
                << (m.parallel ? L" parallel" : L"");
        }
        if (auto* a = vexo::DocUtil::GetExternalObject<tesk::FamilyAngleConstraint>(document, id))
            out << L" shown " << N(a->GetDimensionPosition()) << a->GetDimensionFlag() << L" " << a->GetDimensionMode() << L" "
                << N(a->GetDimensionRadius()) << L" " << N(a->GetDimensionOffset());
        if (auto* d = vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(document, id))
            out << L" dimension of " << N(d->GetConstraintId()) << L" at " << N(d->GetPosition()) << N(d->GetOffset()) << L" in "
                << N(d->GetSketchId()) << N(d->GetSketchPlaneId()) << N(d->GetCoordinate()) << (d->IsEqualSpacing() ? L" equal" : L"")
                << Refs(d->GetReferences());
        if (auto* f = vexo::QueryAs<tesk::IFamilyForm>(e->AsNdbObject()))
            out << L" form of " << N(f->GetSketchIds()) << (f->IsVoid() ? L" void" : L"");
        // Both location lines must exist by now, because their ids are read through them. Start
        // and end are written next to those ids, so the text holds the extent as well as the lines
        // that carry it.
        if (auto* x = vexo::QueryAs<tesk::IFamilyExtrusion>(e->AsNdbObject()))
            out << L" extrusion " << N(x->GetStart()) << L" " << N(x->GetEnd()) << N(x->GetBottomLocationLine()->GetElementId())
                << N(x->GetTopLocationLine()->GetElementId());
        if (auto* x = vexo::QueryAs<tesk::IFamilySlopedExtrusion>(e->AsNdbObject()))
            out << L" sloped " << N(x->GetCoordinate()) << N(x->GetDirection());
        if (auto* x = vexo::QueryAs<tesk::IFamilySweep>(e->AsNdbObject())) out << L" sweep " << x->GetOption();
        // The single reference is wrapped in a list so that Refs can write it in the same form as
        // the references of constraints.
        if (auto* x = vexo::QueryAs<tesk::IFamilyPlaneSplitForm>(e->AsNdbObject()))
            out << L" split of " << N(x->GetTargetFormId()) << Refs({x->GetReference()}) << (x->GetKeepAlongNormal() ? L" along" : L" against")
                << (x->IsActive() ? L"" : L" off");
        if (auto* h = vexo::DocUtil::GetExternalObject<tesk::FamilyCurrentSketch>(document, id))
            out << L" current sketch " << N(h->GetCurrentSketchId());
        out << L"\n";
    }
    // A document without a family manager ends after its elements, with no parameter lines.
    if (tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(document))
        for (tesk::IFamilyParameterDefinition* d : fm->GetFamilyParameterDefinitions()) {
            // A parameter definition may have no value stored. A dash is then written, so the
            // definition still shows in the text.
            const vexo::IParameterValueStorage* v = fm->GetParameterValueStorage(d);
            out << d->GetName() << L" = " << (v ? v->ToDisplayText() : L"-") << L"\n";
        }
    return out.str();
}

} // namespace familydoc
