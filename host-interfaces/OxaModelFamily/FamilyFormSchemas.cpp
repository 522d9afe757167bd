// Schemas of the family forms and of their regeneration behaviour.
#include "OxaModelFamily/FamilyExtrusion.h"
#include "OxaModelFamily/FamilyPlaneSplitForm.h"
#include "OxaModelFamily/FamilySlopedExtrusion.h"
#include "OxaModelFamily/FamilySweep.h"

namespace tesk {

namespace {

// Registers Form under the given name as a child of FamGeneralForm. The parent is given twice, as
// a template argument and as a string, and so is the form by its callers, so each pair must be
// changed together.
template <typename Form>
vexo::NdbClassSchema* RegisterForm(const wchar_t* name)
{
    return vexo::RegisterHostClassSchema<Form, FamGeneralForm>(L"tesk::FamGeneralForm", name);
}

} // namespace

// Ties each property name to a member by its offset. The offsets reach private members, so a class
// with private fields must name this function as a friend, as FamilyPlaneSplitForm does.
void RegisterFamilyFormSchemas()
{
    using vexo::AddHostPropertySchema;
    using vexo::ElementId;
    // The parent here is ElementRegenerationBehavior and not FamGeneralForm, so this class cannot
    // go through RegisterForm. No properties are added to it, so the returned schema is not kept.
    vexo::RegisterHostClassSchema<FamilyFormRegenerationBehavior, vexo::ElementRegenerationBehavior>(
        L"vexo::ElementRegenerationBehavior", L"FamilyFormRegenerationBehavior");
    // A null schema skips the properties of this one class; the registrations after it still run.
    if (auto* s = RegisterForm<FamilyExtrusion>(L"FamilyExtrusion")) {
        using E = FamilyExtrusion;
        AddHostPropertySchema<vexo::Bool>(s, L"IsVoid", VEXO_MEMBER_OFFSET(E, m_isVoid));
        AddHostPropertySchema<ElementId>(s, L"ProfileSketchId", VEXO_MEMBER_OFFSET(E, m_profileSketchId));
        AddHostPropertySchema<ElementId>(s, L"EndFaceSketchId", VEXO_MEMBER_OFFSET(E, m_endFaceSketchId));
        // The property name and the member name need not agree: BottomLocationLineId is bound to
        // m_bottomLineId. Renaming the member leaves the property name as it is.
        AddHostPropertySchema<ElementId>(s, L"BottomLocationLineId", VEXO_MEMBER_OFFSET(E, m_bottomLineId));
        AddHostPropertySchema<ElementId>(s, L"TopLocationLineId", VEXO_MEMBER_OFFSET(E, m_topLineId));
        AddHostPropertySchema<double>(s, L"Start", VEXO_MEMBER_OFFSET(E, m_start));
        AddHostPropertySchema<double>(s, L"End", VEXO_MEMBER_OFFSET(E, m_end));
        AddHostPropertySchema<ElementId>(s, L"ProfileInstanceId", VEXO_MEMBER_OFFSET(E, m_profileInstanceId));
    }
    if (auto* s = RegisterForm<FamilySlopedExtrusion>(L"FamilySlopedExtrusion")) {
        using E = FamilySlopedExtrusion;
        AddHostPropertySchema<vexo::Bool>(s, L"IsVoid", VEXO_MEMBER_OFFSET(E, m_isVoid));
        AddHostPropertySchema<vexo::Coordinate3d>(s, L"Coordinate", VEXO_MEMBER_OFFSET(E, m_coordinate));
        AddHostPropertySchema<ElementId>(s, L"ProfileSketchId", VEXO_MEMBER_OFFSET(E, m_profileSketchId));
        AddHostPropertySchema<double>(s, L"StartOffset", VEXO_MEMBER_OFFSET(E, m_startOffset));
        AddHostPropertySchema<double>(s, L"TiltAboutX", VEXO_MEMBER_OFFSET(E, m_tiltAboutX));
        AddHostPropertySchema<double>(s, L"TiltAboutY", VEXO_MEMBER_OFFSET(E, m_tiltAboutY));
        AddHostPropertySchema<double>(s, L"Length", VEXO_MEMBER_OFFSET(E, m_length));
    }
    if (auto* s = RegisterForm<FamilySweep>(L"FamilySweep")) {
        using S = FamilySweep;
        AddHostPropertySchema<vexo::Bool>(s, L"IsVoid", VEXO_MEMBER_OFFSET(S, m_isVoid));
        AddHostPropertySchema<ElementId>(s, L"PathSketchId", VEXO_MEMBER_OFFSET(S, m_pathSketchId));
        AddHostPropertySchema<ElementId>(s, L"ProfileSketchId", VEXO_MEMBER_OFFSET(S, m_profileSketchId));
        AddHostPropertySchema<std::int32_t>(s, L"Option", VEXO_MEMBER_OFFSET(S, m_option));
    }
    if (auto* s = RegisterForm<FamilyPlaneSplitForm>(L"FamilyPlaneSplitForm")) {
        using P = FamilyPlaneSplitForm;
        // The property type is the owning wrapper, as the member is declared, so the reference
        // belongs to the form itself, while the target below is held as an element id.
        AddHostPropertySchema<vexo::NdbOwnedObject<vexo::IGraphicsNodeReference>>(s, L"Reference",
                                                                                  VEXO_MEMBER_OFFSET(P, m_reference));
        AddHostPropertySchema<vexo::Bool>(s, L"KeepAlongNormal", VEXO_MEMBER_OFFSET(P, m_keepAlongNormal));
        AddHostPropertySchema<ElementId>(s, L"TargetFormId", VEXO_MEMBER_OFFSET(P, m_targetId));
        AddHostPropertySchema<vexo::Bool>(s, L"IsActive", VEXO_MEMBER_OFFSET(P, m_isActive));
    }
}

} // namespace tesk
